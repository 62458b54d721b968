#pragma once

#include <QColor>
#include <QString>

namespace tavlocore {
class TXProject;
}

namespace organizer {

// The colour labels of organizer items: 1 to the user default
// kTXPreferencesLabelCount (0 is no label), as the global labels give them
// (TXPreferences). A project's own labels come from the project.
int organizerLabelCount();
QColor organizerLabelColorForIndex(int index);
QString organizerLabelTextForIndex(int index);
// The project's labels where it overrides the global ones; the global ones
// without a project.
QColor organizerLabelColorForIndex(int index, const tavlocore::TXProject* project);
QString organizerLabelTextForIndex(int index, const tavlocore::TXProject* project);

} // namespace organizer
