#include "galleries/ProjectCenter.h"

#include "platform/NotificationCenter.h"

namespace galleries {

ProjectCenter& ProjectCenter::sharedProjectCenter()
{
    static ProjectCenter center;
    return center;
}

void ProjectCenter::setup()
{
    if (m_isSetUp)
        return;
    m_isSetUp = true;
    platform::NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("RecentProjectsDidChangeNotification"), nullptr,
        [this](const platform::Notification&) { ++m_recentProjectChanges; });
}

void ProjectCenter::load()
{
    m_hasLoaded = true;
    platform::NotificationCenter::defaultCenter().postNotificationName(kProjectCenterLoadedNotification, this);
}

} // namespace galleries
