#pragma once

#include "galleries/projectcenter/ProjectCenterCategory.h"
#include "galleries/projectcenter/ProjectCenterProject.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <memory>
#include <mutex>

namespace galleries {

inline const QString kProjectCenterLoadedNotification = QStringLiteral("Project Center Loaded");
using project::kProjectCenterCategoriesModifiedNotification;
inline const QString kAddCategoriesFromFinderTagsFinishedNotification =
    QStringLiteral("AddCategoriesFromFinderTagsFinished");

inline const QString kAllProjectsCategoryUUID = QStringLiteral("All Projects");
inline const QString kMostRecentCategoryUUID = QStringLiteral("Most Recent");

// "[Project Center] " lines go out only while "Project Center Log" is on.
bool projectCenterLogIsOn();

// The one registry of tracked projects and their categories, kept in
// "Projects.plist". Used on the main thread; the uuid and URL lookups lock
// the table of tracked projects so other threads may call them.
class ProjectCenter : public QObject {
    Q_OBJECT
public:
    static ProjectCenter& sharedProjectCenter();

    // --- registry ---
    void setup();
    void load();
    bool hasLoaded() const { return m_hasLoaded; }

    ProjectCenterProjectPtr projectForUUID(const QString& uuid) const;
    // Starts tracking an unknown URL.
    ProjectCenterProjectPtr projectForURL(const QUrl& url);
    ProjectCenterCategoryPtr categoryForUUID(const QString& uuid) const;
    ProjectCenterCategoryPtr categoryForTitle(const QString& title) const;
    QList<ProjectCenterCategoryPtr> categoriesContainingProject(const ProjectCenterProjectPtr& project) const;
    bool isUserCreatedCategory(const ProjectCenterCategoryPtr& category) const;

    QList<ProjectCenterCategoryPtr> categories() const { return m_categories; }
    std::shared_ptr<ProjectCenterMostRecentCategory> mostRecentCategory() const { return m_mostRecentCategory; }
    ProjectCenterCategoryPtr allProjectsCategory() const { return m_allProjectsCategory; }
    // A copy, taken under the lock.
    QHash<QString, ProjectCenterProjectPtr> trackedProjects() const;
    QList<ProjectCenterCategoryPtr> userDeletedCategories() const { return m_userDeletedCategories; }

    ProjectCenterProjectPtr addProjectWithURLToCategory(const QUrl& url, const ProjectCenterCategoryPtr& category);
    void addProjectToCategory(const ProjectCenterProjectPtr& project, const ProjectCenterCategoryPtr& category);
    void removeProjectFromCategory(const ProjectCenterProjectPtr& project, const ProjectCenterCategoryPtr& category);
    void removeProject(const ProjectCenterProjectPtr& project);
    ProjectCenterCategoryPtr addCategoryWithTitle(const QString& title);
    void removeCategory(const ProjectCenterCategoryPtr& category);
    void sortCategories();

    bool readCategories();
    bool writeCategories();
    // The coalesced write: once, on the next turn of the main run loop.
    void scheduleWriteCategories();

    void addProjectsFromOpenRecentList();
    void newRecentDocument(const QUrl& url);

    // "Projects.plist" in the versioned support folder, where it is written.
    static QString registryFilePath();
    // The root dictionary writeCategories writes; empty with no project and
    // no category.
    QVariantMap registryPropertyList() const;
    // The files written so far this run (tests, benchmarks).
    quint64 writeCount() const { return m_writeCount; }
    // --- end of registry ---

    // --- finder tags ---
    // Category membership mirrored in the file's tags: "Project Category Tag
    // Prefix" (default "Tavlo ") followed by the category title.
    static QString finderTagForCategoryTitle(const QString& title);
    static QString categoryTitleForFinderTag(const QString& tag);
    static QStringList finderTagsAssociatedWithProjectAtURL(const QUrl& url);
    static QStringList categoryFinderTagsAssociatedWithProjectAtURL(const QUrl& url);
    // Sets exactly these tags; answers whether that succeeded.
    static bool setFinderTagsToProjectAtURL(const QStringList& tags, const QUrl& url);
    static void addFinderTagsForCategoryTitles(const QStringList& titles, const QUrl& url);
    static void removeFinderTagForCategoryTitle(const QString& title, const QUrl& url);
    static void renameFinderTagWithCategoryTitle(const QString& oldTitle, const QString& newTitle, const QUrl& url);
    static void removeCategoryFinderTagsForProjectAtURL(const QUrl& url);

    QStringList categoryTitlesAssociatedWithProject(const ProjectCenterProjectPtr& project) const;
    void reapplyCategoryFinderTagsForProject(const ProjectCenterProjectPtr& project) const;
    void verifyFinderTagsForProjects(const QList<ProjectCenterProjectPtr>& projects) const;
    void verifyCategoriesForProjects(const QList<ProjectCenterProjectPtr>& projects);
    // Files as file URLs; backups are never registered.
    void associateCategoriesUsingFinderTagsForFiles(const QList<QUrl>& files, bool canCreateCategories,
                                                    bool canRemoveCategoryAssociations);
    // Path strings; one without text is skipped.
    void associateCategoriesUsingFinderTagsForFiles(const QStringList& paths, bool canCreateCategories,
                                                    bool canRemoveCategoryAssociations);

    // Walks the scope for project files off the main thread, then syncs their
    // tags and posts "AddCategoriesFromFinderTagsFinished" on the main thread.
    void addCategoriesFromFinderTags();
    void stopSearch();
    bool isSearching() const;
    // --- end of finder tags ---

private:
    ProjectCenter();

    // --- registry members ---
    void categoryListChanged();
    void categoryNameChanged(const ProjectCenterCategoryPtr& category, const QString& originalTitle);
    void projectPropertiesModified();
    ProjectCenterCategoryPtr categoryForObject(const void* object) const;
    // The caller holds m_trackedProjectsMutex.
    ProjectCenterProjectPtr trackedProjectWithPathLocked(const QString& path) const;

    bool m_isSetUp = false;
    bool m_observesChanges = false;
    bool m_hasLoaded = false;
    // A coalesced write waits for the next turn.
    bool m_writePending = false;
    quint64 m_writeCount = 0;
    // A damaged file read as absent; moved aside before the next write
    // replaces it.
    QString m_damagedFilePath;
    QList<ProjectCenterCategoryPtr> m_categories;
    std::shared_ptr<ProjectCenterMostRecentCategory> m_mostRecentCategory;
    ProjectCenterCategoryPtr m_allProjectsCategory;
    mutable std::mutex m_trackedProjectsMutex;
    QHash<QString, ProjectCenterProjectPtr> m_trackedProjects;
    QList<ProjectCenterCategoryPtr> m_userDeletedCategories;
    // --- end of registry members ---

    // --- finder tags members ---
    struct FinderTagSearch;
    // The end of the search: the project files that carry category tags.
    void queryFinished(const QStringList& paths);

    // Made on the first search and kept, so a stopped walk winds down on
    // its own instead of being waited for.
    std::shared_ptr<FinderTagSearch> m_query;
    // --- end of finder tags members ---
};

} // namespace galleries
