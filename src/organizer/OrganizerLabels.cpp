#include "organizer/OrganizerLabels.h"

#include "tavlocore/preferences/TXPreferences.h"

namespace organizer {

int organizerLabelCount()
{
    return tavlocore::TXPreferences::labelCount();
}

QColor organizerLabelColorForIndex(int index)
{
    return tavlocore::TXPreferences::labelColorForIndex(index);
}

QString organizerLabelTextForIndex(int index)
{
    return tavlocore::TXPreferences::labelTextForIndex(index);
}

} // namespace organizer
