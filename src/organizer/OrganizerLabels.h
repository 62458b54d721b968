#pragma once

#include <QColor>
#include <QString>

namespace organizer {

// The colour labels of organizer items: 1 to the user default
// kTXPreferencesLabelCount (0 is no label). The model keeps no label
// colours or names yet, so every project shows the standard ones.
int organizerLabelCount();
QColor organizerLabelColorForIndex(int index);
QString organizerLabelTextForIndex(int index);

} // namespace organizer
