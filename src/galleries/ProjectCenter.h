#pragma once

#include "project/ProjectCenterCategory.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <memory>

namespace galleries {

inline const QString kProjectCenterLoadedNotification = QStringLiteral("Project Center Loaded");

// The registry of tracked projects. For now it tracks the recent projects
// only: the user's categories and the category of every tracked project
// stay empty.
class ProjectCenter {
public:
    static ProjectCenter& sharedProjectCenter();

    // Before launching finishes: starts following the recent projects.
    void setup();
    // The delayed launch load; ends by posting "Project Center Loaded".
    void load();

    bool isSetUp() const { return m_isSetUp; }
    bool hasLoaded() const { return m_hasLoaded; }
    int recentProjectChanges() const { return m_recentProjectChanges; }

    // The recent projects, newest first.
    std::shared_ptr<const project::ProjectCenterCategory> mostRecentCategory() const { return m_mostRecentCategory; }
    QList<std::shared_ptr<const project::ProjectCenterCategory>> categories() const { return {}; }
    std::shared_ptr<const project::ProjectCenterCategory> allProjectsCategory() const { return m_allProjectsCategory; }

    // Takes the recent projects' packages as they stand on disk, then posts
    // "Project Data Updated".
    void setRecentProjectURLs(const QList<QUrl>& urls);
    // A package's entry: its name, and the thumbnail it carries.
    static project::ProjectCenterProject projectForURL(const QUrl& url);

private:
    ProjectCenter();
    void refreshRecentProjects();

    bool m_isSetUp = false;
    bool m_hasLoaded = false;
    int m_recentProjectChanges = 0;
    std::shared_ptr<project::ProjectCenterCategory> m_mostRecentCategory;
    std::shared_ptr<project::ProjectCenterCategory> m_allProjectsCategory;
};

} // namespace galleries
