#include "galleries/projectcenter/ProjectCenter.h"

#include "platform/NotificationCenter.h"

namespace galleries {

// A stand-in until the registry lands: tracks nothing.
ProjectCenter::ProjectCenter() = default;

ProjectCenter& ProjectCenter::sharedProjectCenter()
{
    static ProjectCenter* center = new ProjectCenter;
    return *center;
}

void ProjectCenter::setup() {}

void ProjectCenter::load()
{
    m_hasLoaded = true;
    platform::NotificationCenter::defaultCenter().postNotificationName(kProjectCenterLoadedNotification, this);
}

} // namespace galleries
