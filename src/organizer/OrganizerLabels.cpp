/*
 * Supplies label counts, colours and titles from two sources. The versions that take a project ask
 * it while it is open, and fall back to the preferences when it is null or closed. The count comes
 * from the preferences in either case, so loops over labels have the same bounds whichever project
 * is passed.
 */
#include "organizer/OrganizerLabels.h"

#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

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

// The null test must come first, since isClosed() is called through the pointer.
QColor organizerLabelColorForIndex(int index, const tavlocore::TXProject* project)
{
    return project && !project->isClosed() ? project->organizerLabelColorForIndex(index)
                                           : organizerLabelColorForIndex(index);
}

QString organizerLabelTextForIndex(int index, const tavlocore::TXProject* project)
{
    return project && !project->isClosed() ? project->organizerLabelTextForIndex(index)
                                           : organizerLabelTextForIndex(index);
}

} // namespace organizer
