/*
 * Keeps the tracked projects in a table by uuid and sorts them into listed categories, beside two
 * built-in ones held in members of their own. The launch runs setup, which reads the saved state
 * and listens for recent documents, and then load, which checks tags, listens for changes and
 * announces that the registry is ready. Looking up an unknown URL starts tracking it. Change
 * notifications end in scheduleWriteCategories, which joins them into one write, while adding or
 * removing a category writes at once. The mutex covers the table of tracked projects alone, not
 * the category lists.
 */
#include "galleries/projectcenter/ProjectCenter.h"

#include "galleries/projectcenter/ProjectCenterDataManager.h"
#include "galleries/projectcenter/ProjectCenterImageManager.h"
#include "hvcore/FileHelpers.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocumentServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <algorithm>

namespace galleries {

namespace {

const QString kLoadAllTrackedKey = QStringLiteral("Project Center On Launch Load All Tracked");
const QString kLoadAllTrackedDelayKey = QStringLiteral("Project Center On Launch Load All Tracked Delay");
const QString kVerifyFinderTagsKey = QStringLiteral("Project Center Verify Finder Tags");
const QString kVerifyCategoriesKey = QStringLiteral("Project Center Verify Categories");
const QString kLoadPriorRecentsKey = QStringLiteral("Project Center Load Prior Recents");
const QString kLogKey = QStringLiteral("Project Center Log");

const QString kRecentProjectsReadyNotification = QStringLiteral("RecentProjectsReadyNotification");
const QString kRecentProjectsNewURLNotification = QStringLiteral("RecentProjectsNewURLNotification");

const QString kWriteCategoriesSelector = QStringLiteral("writeCategories");
// How long after the load thumbnails keep their launch pace.
constexpr double kLaunchRestorationSeconds = 3.0;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// With no application object there is no main thread to compare with, and the current one counts
// as it.
bool isMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}

// Only a local, absolute path can name a project package.
QString projectPathOfURL(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    // A file URL can still hold a relative path: "file:notes" gives "notes", which comes back as
    // an empty string, the sign for no project.
    return QDir::isAbsolutePath(path) ? path : QString();
}

} // namespace

bool projectCenterLogIsOn()
{
    return defaults().boolForKeyWithDefault(kLogKey, false);
}

ProjectCenter::ProjectCenter()
    : m_mostRecentCategory(std::make_shared<ProjectCenterMostRecentCategory>())
    , m_allProjectsCategory(new ProjectCenterCategory(
          kAllProjectsCategoryUUID, platform::localizedString("All Categorized Projects"), true))
{
    // The run loop's performs aim at the registry from the main thread.
    if (QCoreApplication* application = QCoreApplication::instance(); application && thread() != application->thread())
        moveToThread(application->thread());
}

// The object is never deleted, so it stays usable while other statics are torn down at exit. The
// first call may come from any thread, which is why the constructor moves the object.
ProjectCenter& ProjectCenter::sharedProjectCenter()
{
    static ProjectCenter* center = new ProjectCenter;
    return *center;
}

void ProjectCenter::setup()
{
    // A launch after a quit in the same process (the journeys) starts over
    // from the file, as a new process would.
    m_hasLoaded = false;
    ProjectCenterImageManager::sharedManager().setLaunchInProgress(true);
    readCategories();
    // A repeated setup has reread the file by now and stops here; registering again would handle
    // each notification twice.
    if (m_isSetUp)
        return;
    m_isSetUp = true;
    // A change made in the quit's last turn is not lost.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            if (m_writePending)
                writeCategories();
        });
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, kRecentProjectsReadyNotification, nullptr,
                       [this](const platform::Notification&) { addProjectsFromOpenRecentList(); });
    center.addObserver(this, kRecentProjectsNewURLNotification, nullptr,
                       [this](const platform::Notification& notification) {
                           newRecentDocument(notification.userInfo.value(QStringLiteral("URL")).toUrl());
                       });
}

// Does its work once for each setup, since setup clears the flag tested here.
void ProjectCenter::load()
{
    if (m_hasLoaded)
        return;
    if (defaults().boolForKeyWithDefault(kLoadAllTrackedKey, true)) {
        // A negative setting is raised to zero: -5 gives 0, and a missing value gives 2 seconds.
        const qint64 delay = std::max<qint64>(defaults().integerForKeyWithDefault(kLoadAllTrackedDelayKey, 2), 0);
        platform::RunLoop::main().performAfterDelay(
            this, QStringLiteral("loadInterestingProxyFiguresForAllTrackedProjects"), double(delay),
            [] { ProjectCenterDataManager::sharedDataManager().loadInterestingProxyFiguresForAllTrackedProjects(); });
    }
    // A copy of the table, so the checks below can start tracking further projects without
    // disturbing the list they walk.
    const QList<ProjectCenterProjectPtr> tracked = trackedProjects().values();
    if (defaults().boolForKeyWithDefault(kVerifyFinderTagsKey, true))
        verifyFinderTagsForProjects(tracked);
    if (defaults().boolForKeyWithDefault(kVerifyCategoriesKey, true))
        verifyCategoriesForProjects(tracked);

    auto& center = platform::NotificationCenter::defaultCenter();
    // Load can run again after another setup, but these observers must be added once. On the first
    // load they come after the checks above, so what is posted during those does not reach the
    // handlers here.
    if (!m_observesChanges) {
        m_observesChanges = true;
    center.addObserver(this, kCategoryListModifiedNotification, nullptr,
                       [this](const platform::Notification&) { categoryListChanged(); });
    center.addObserver(this, kCategoryNameChangedNotification, nullptr,
                       [this](const platform::Notification& notification) {
                           // The notification carries a bare pointer, which categoryForObject
                           // turns back into the shared one. An unknown object becomes null, and
                           // categoryNameChanged accepts that.
                           categoryNameChanged(categoryForObject(notification.object),
                                               notification.userInfo.value(QStringLiteral("categoryOriginalTitle"))
                                                   .toString());
                       });
    center.addObserver(this, kProjectCenterProjectPropertiesModifiedNotification, nullptr,
                       [this](const platform::Notification&) { projectPropertiesModified(); });
    }

    platform::RunLoop::main().performAfterDelay(this, QStringLiteral("launchRestorationComplete"),
                                                kLaunchRestorationSeconds, [] {
                                                    ProjectCenterImageManager::sharedManager().setLaunchInProgress(
                                                        false);
                                                    if (projectCenterLogIsOn())
                                                        platform::logLine(
                                                            QString(), QStringLiteral("[Project Center] Launch "
                                                                                      "restoration complete - "
                                                                                      "enabling full image loading"));
                                                });
    // Set before the notification goes out, so an observer that asks hasLoaded gets true and one
    // that calls load returns at once.
    m_hasLoaded = true;
    platform::NotificationCenter::defaultCenter().postNotificationName(kProjectCenterLoadedNotification, this);
}

ProjectCenterProjectPtr ProjectCenter::projectForUUID(const QString& uuid) const
{
    if (uuid.isEmpty())
        return nullptr;
    std::lock_guard lock(m_trackedProjectsMutex);
    return m_trackedProjects.value(uuid);
}

// The table is keyed by uuid, so a path needs a walk through all entries. Paths are compared as
// exact text. The function must not take the lock itself, as std::mutex cannot be locked twice by
// one thread.
ProjectCenterProjectPtr ProjectCenter::trackedProjectWithPathLocked(const QString& path) const
{
    for (const ProjectCenterProjectPtr& project : m_trackedProjects)
        if (project->projectURL().toLocalFile() == path)
            return project;
    return nullptr;
}

// Answers null for a URL that is not a local absolute path. Otherwise it looks the path up, makes
// a project if there is none, and looks again before inserting, so that two threads asking for one
// path end up with the same object.
ProjectCenterProjectPtr ProjectCenter::projectForURL(const QUrl& url)
{
    const QString path = projectPathOfURL(url);
    if (path.isEmpty())
        return nullptr;
    {
        std::lock_guard lock(m_trackedProjectsMutex);
        if (ProjectCenterProjectPtr project = trackedProjectWithPathLocked(path))
            return project;
    }
    // Made outside the lock: asking for its picture may come back to the
    // registry. Another thread may have entered the same path meanwhile.
    ProjectCenterProjectPtr made = ProjectCenterProject::projectCenterProjectWithURL(url);
    {
        std::lock_guard lock(m_trackedProjectsMutex);
        if (ProjectCenterProjectPtr project = trackedProjectWithPathLocked(path)) {
            // The other thread's project wins; the one made here is dropped, and its picture
            // request is withdrawn first.
            ProjectCenterImageManager::sharedManager().cancelImageRequestForProject(made);
            return project;
        }
        m_trackedProjects.insert(made->uuid(), made);
    }
    // Done with the lock released: a lookup that came back to the registry from here on the same
    // thread would otherwise deadlock.
    m_allProjectsCategory->addProject(made);
    return made;
}

ProjectCenterCategoryPtr ProjectCenter::categoryForUUID(const QString& uuid) const
{
    if (uuid.isEmpty())
        return nullptr;
    // The two built-in categories are not in m_categories, so their fixed uuids are answered
    // before the search.
    if (uuid == kAllProjectsCategoryUUID)
        return m_allProjectsCategory;
    if (uuid == kMostRecentCategoryUUID)
        return m_mostRecentCategory;
    for (const ProjectCenterCategoryPtr& category : m_categories)
        if (category->uuid() == uuid)
            return category;
    return nullptr;
}

// Searches the listed categories alone, ignoring case: "work" finds "Work". A built-in category is
// never found by its title.
ProjectCenterCategoryPtr ProjectCenter::categoryForTitle(const QString& title) const
{
    if (title.isEmpty())
        return nullptr;
    for (const ProjectCenterCategoryPtr& category : m_categories)
        if (category->title().compare(title, Qt::CaseInsensitive) == 0)
            return category;
    return nullptr;
}

// Built-in categories are left out of the answer. removeProjectFromCategory depends on this,
// because an empty list there means that the project has no listed category left.
QList<ProjectCenterCategoryPtr> ProjectCenter::categoriesContainingProject(const ProjectCenterProjectPtr& project) const
{
    QList<ProjectCenterCategoryPtr> holding;
    if (!project)
        return holding;
    for (const ProjectCenterCategoryPtr& category : m_categories)
        if (category->containsProject(project))
            holding.append(category);
    return holding;
}

// Compares the shared pointers, not uuid or title, so another object with the same title does not
// count as listed.
bool ProjectCenter::isUserCreatedCategory(const ProjectCenterCategoryPtr& category) const
{
    return category && m_categories.contains(category);
}

QHash<QString, ProjectCenterProjectPtr> ProjectCenter::trackedProjects() const
{
    std::lock_guard lock(m_trackedProjectsMutex);
    return m_trackedProjects;
}

// Compares addresses and never reads through the pointer, so an unknown one is harmless to pass.
// Packaged categories that the user removed are searched too, which lets a notification about one
// of them still be resolved.
ProjectCenterCategoryPtr ProjectCenter::categoryForObject(const void* object) const
{
    if (!object)
        return nullptr;
    if (object == m_allProjectsCategory.get())
        return m_allProjectsCategory;
    if (object == m_mostRecentCategory.get())
        return m_mostRecentCategory;
    for (const QList<ProjectCenterCategoryPtr>* list : {&m_categories, &m_userDeletedCategories})
        for (const ProjectCenterCategoryPtr& category : *list)
            if (category.get() == object)
                return category;
    return nullptr;
}

// A URL that names no project gives null, which addProjectToCategory ignores and the caller
// receives.
ProjectCenterProjectPtr ProjectCenter::addProjectWithURLToCategory(const QUrl& url,
                                                                   const ProjectCenterCategoryPtr& category)
{
    ProjectCenterProjectPtr project = projectForURL(url);
    addProjectToCategory(project, category);
    return project;
}

void ProjectCenter::addProjectToCategory(const ProjectCenterProjectPtr& project,
                                         const ProjectCenterCategoryPtr& category)
{
    if (!project)
        return;
    // Needed even though projectForURL does the same for a new project: removeProject takes a
    // project out of this category but leaves it in the tracked table, so a later lookup finds it
    // there and does not add it again.
    m_allProjectsCategory->addProject(project);
    if (!category || category == m_allProjectsCategory)
        return;
    category->addProject(project);
    // Only a listed category has a tag: Recently Opened would otherwise come
    // back from the files as a category of its own.
    if (isUserCreatedCategory(category))
        addFinderTagsForCategoryTitles({category->title()}, project->projectURL());
}

void ProjectCenter::removeProjectFromCategory(const ProjectCenterProjectPtr& project,
                                              const ProjectCenterCategoryPtr& category)
{
    if (!project || !category)
        return;
    // Leaving All Projects means leaving every listed category as well, so the whole removal takes
    // over.
    if (category == m_allProjectsCategory) {
        removeProject(project);
        return;
    }
    category->removeProject(project);
    if (isUserCreatedCategory(category))
        removeFinderTagForCategoryTitle(category->title(), project->projectURL());
    // A project in A and B stays after it leaves A; once it leaves B the list is empty and it goes
    // from All Projects too. The same test runs after a removal from the recent category, so a
    // project with no listed category goes then as well.
    if (categoriesContainingProject(project).isEmpty())
        removeProject(project);
}

// Clears the project from the listed categories, their tags on its file, and All Projects. The
// recent category and the tracked table keep their entries, so lookups by uuid or URL still find
// the project.
void ProjectCenter::removeProject(const ProjectCenterProjectPtr& project)
{
    if (!project)
        return;
    const QUrl url = project->projectURL();
    for (const ProjectCenterCategoryPtr& category : m_categories) {
        category->removeProject(project);
        removeFinderTagForCategoryTitle(category->title(), url);
    }
    m_allProjectsCategory->removeProject(project);
}

// Sorts and writes before posting, so observers meet the list in its final order. Titles already
// in use are not checked for; categoryForTitle can tell a caller beforehand.
ProjectCenterCategoryPtr ProjectCenter::addCategoryWithTitle(const QString& title)
{
    ProjectCenterCategoryPtr category = ProjectCenterCategory::projectCenterCategoryWithTitle(title);
    m_categories.append(category);
    sortCategories();
    writeCategories();
    platform::NotificationCenter::defaultCenter().postNotificationName(kProjectCenterCategoriesModifiedNotification,
                                                                       this);
    return category;
}

void ProjectCenter::removeCategory(const ProjectCenterCategoryPtr& category)
{
    if (!isUserCreatedCategory(category))
        return;
    // A packaged category is hidden and kept in a list of its own, where categoryForObject still
    // finds it; any other is just dropped from the registry.
    if (category->isCategoryPackaged()) {
        category->setCategoryHidden(true);
        m_userDeletedCategories.append(category);
    }
    m_categories.removeAll(category);
    writeCategories();
    platform::NotificationCenter::defaultCenter().postNotificationName(kProjectCenterCategoriesModifiedNotification,
                                                                       this);
}

void ProjectCenter::sortCategories()
{
    // The stable sort keeps titles that differ only in case in their present order: "beta",
    // "Alpha", "Beta" becomes "Alpha", "beta", "Beta".
    std::stable_sort(m_categories.begin(), m_categories.end(),
                     [](const ProjectCenterCategoryPtr& a, const ProjectCenterCategoryPtr& b) {
                         return a->title().compare(b->title(), Qt::CaseInsensitive) < 0;
                     });
}

// Callable from any thread: off the main one it queues itself there and returns, so the flag and
// the timer are touched on the main thread alone.
void ProjectCenter::scheduleWriteCategories()
{
    if (!isMainThread()) {
        platform::RunLoop::main().performOnMainQueue([this] { scheduleWriteCategories(); });
        return;
    }
    // Tells the quit handler made in setup that a write is still owed, should the application end
    // before the next turn.
    m_writePending = true;
    // Each call replaces the request still waiting under this selector, so ten changes in one turn
    // lead to one write.
    platform::RunLoop::main().cancelAndPerformSelector(this, kWriteCategoriesSelector, 0.0,
                                                       [this] { writeCategories(); });
}

void ProjectCenter::categoryListChanged()
{
    scheduleWriteCategories();
}

void ProjectCenter::projectPropertiesModified()
{
    scheduleWriteCategories();
}

// The files still carry the tag of the old title, so both titles are needed to rename it. The new
// title can change the category's place, hence the sort: "Beta" renamed to "Aero" moves ahead of
// "Alpha". With a null category the tags are skipped, but sorting and writing still happen.
void ProjectCenter::categoryNameChanged(const ProjectCenterCategoryPtr& category, const QString& originalTitle)
{
    if (category)
        for (const ProjectCenterProjectPtr& project : category->projects())
            renameFinderTagWithCategoryTitle(originalTitle, category->title(), project->projectURL());
    sortCategories();
    scheduleWriteCategories();
}

// Does nothing when the setting is off or there are no document services. Looking up each URL also
// starts tracking it, and one that is not a local absolute path gives null and is passed over.
void ProjectCenter::addProjectsFromOpenRecentList()
{
    if (!defaults().boolForKeyWithDefault(kLoadPriorRecentsKey, true))
        return;
    const project::ProjectDocumentServices* documents = project::ProjectDocumentServices::shared();
    if (!documents)
        return;
    for (const QUrl& url : documents->existingRecentProjectURLs()) {
        if (hvcore::isFileURLInTrash(url))
            continue;
        if (const ProjectCenterProjectPtr project = projectForURL(url))
            m_mostRecentCategory->addProject(project);
    }
}

// A notification without a "URL" entry arrives here as an empty URL and is dropped by the first
// test.
void ProjectCenter::newRecentDocument(const QUrl& url)
{
    // The Trash holds nothing the user means to reopen.
    if (url.isEmpty() || hvcore::isFileURLInTrash(url))
        return;
    if (const ProjectCenterProjectPtr project = projectForURL(url))
        m_mostRecentCategory->addProject(project);
}

} // namespace galleries
