#pragma once

#include "galleries/projectcenter/ProjectCenterProject.h"

#include <QObject>
#include <QString>

namespace galleries {

inline const QString kProjectCenterProjectImageModifiedNotification =
    QStringLiteral("ProjectCenterProject Image Modified");

// Gives every tracked project its picture: an icon at once, then a thumbnail
// made off the main thread and kept in a memory cache.
class ProjectCenterImageManager : public QObject {
    Q_OBJECT
public:
    static ProjectCenterImageManager& sharedManager();

    void requestImageForProject(const ProjectCenterProjectPtr& project);
    void cancelImageRequestForProject(const ProjectCenterProjectPtr& project);
    void setLaunchInProgress(bool inProgress);
    bool launchInProgress() const { return m_launchInProgress; }

private:
    ProjectCenterImageManager();

    // --- image manager ---
    bool m_launchInProgress = false;
    // --- end of image manager ---
};

} // namespace galleries
