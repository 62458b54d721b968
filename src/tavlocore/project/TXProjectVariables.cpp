// Figures that show organizer variables follow changes of the outline.
#include "tavlocore/project/TXProject.h"

#include "platform/NotificationCenter.h"

namespace tavlocore {

void TXProject::refreshFiguresWithVariables()
{
    if (m_centre)
        m_centre->postNotificationName(kTXProjectFiguresWithVariablesNeedRefresh, this);
}

} // namespace tavlocore
