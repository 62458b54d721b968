#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

namespace project {

// What the Project Center (a layer above) tells project windows of the
// projects it tracks.
struct ProjectCenterProject {
    QString title;
    // The package.
    QUrl projectURL;
    // Its thumbnail; null when it has none.
    QImage projectImage;
    // The Project Center's record, stable across launches.
    QString uuid;
};

// A copy taken when asked for: windows never share the Project Center's
// own records.
struct ProjectCenterCategory {
    QString title;
    QList<ProjectCenterProject> projects;
    // "Most Recent" for Recently Opened, "All Projects" for every
    // categorized project.
    QString uuid;
};

// The Project Center's notifications, on the default centre.
inline const QString kProjectCenterLoadedNotification = QStringLiteral("Project Center Loaded");
inline const QString kProjectDataUpdatedNotification = QStringLiteral("Project Data Updated");
inline const QString kProjectCenterCategoriesModifiedNotification = QStringLiteral("Project Center Categories Modified");
inline const QString kCategoryNameChangedNotification = QStringLiteral("Category Name Changed");
inline const QString kCategoryListModifiedNotification = QStringLiteral("Category List Modified");

} // namespace project

Q_DECLARE_METATYPE(project::ProjectCenterProject)
