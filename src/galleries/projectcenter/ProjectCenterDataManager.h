#pragma once

#include "project/ProjectCenterCategory.h"

#include <QObject>
#include <QString>
#include <QUrl>

namespace tavlocore {
class TXProject;
}

namespace galleries {

using project::kProjectDataUpdatedNotification;

// A summary of every known project's tasks, read off the main thread without
// opening the project; lives for one run.
class ProjectCenterDataManager : public QObject {
    Q_OBJECT
public:
    static ProjectCenterDataManager& sharedDataManager();

    void projectWillOpenAtURL(const QUrl& url);
    void projectOpening(tavlocore::TXProject* project);
    void projectClosing(tavlocore::TXProject* project);
    void loadInterestingProxyFiguresForAllTrackedProjects();

    // --- data manager ---
    // --- end of data manager ---

private:
    ProjectCenterDataManager();
};

} // namespace galleries
