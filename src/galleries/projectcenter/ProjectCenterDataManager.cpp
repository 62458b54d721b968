/*
 * Caches a summary for each project URL: its interesting figures, the next to start, the next due
 * and whether the project could be read. A read answers at once, with a blank record if need be,
 * while a serial queue reads the project from disk; tag names are filled in on the main thread and
 * a notice follows the store. Open projects are scanned in memory after a short delay. Opening or
 * closing a project raises its generation, so a disk load begun earlier is dropped. m_mutex guards
 * records and generations and is taken again while held, so it must stay recursive.
 */
#include "galleries/projectcenter/ProjectCenterDataManager.h"

#include "galleries/projectcenter/ProjectCenter.h"

#include "hvcore/DateHelpers.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Bookmark.h"
#include "platform/DocumentControllerBase.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/SerialQueue.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/search/TXSearchUtilities.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"
#include "tavlocore/tasks/TXProxyProject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include <vector>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace galleries {

using tavlocore::TXProject;
using tavlocore::TXProxyFigure;
using FigureList = QList<TXProxyFigure>;

namespace {

const QString kLogTag = QStringLiteral("Project Center");
const QString kQueueLabel = QStringLiteral("com.quenfar.tavlo.projectcenter.datamanager");
// Delayed rescans are filed under this name; scheduling and cancelling must use the same one.
const QString kRescanSelector = QStringLiteral("updateInterestingFiguresForProject:");

// The search utilities' sort codes.
constexpr int kSortByStartDate = 3;
constexpr int kSortByDueDate = 4;

constexpr qsizetype kLongestWholeTitle = 50;
// With the three dots a cut title has 49 units, so it stays below the limit for whole ones.
constexpr qsizetype kCutTitleLength = 46;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

bool isMainThread()
{
    // Without an application object no thread counts as the main one, and callers take their
    // off-main path.
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

QString pathForLog(const QUrl& url)
{
    return hvcore::stringByAbbreviatingWithTildeInPath(url.isLocalFile() ? url.toLocalFile() : url.path());
}

void log(const QString& text, const QUrl& url)
{
    // The text must hold a %1 for the path. The path is shortened only when logging is on.
    if (projectCenterLogIsOn())
        platform::logLine(kLogTag, text.arg(pathForLog(url)));
}

QVariant rescanArgument(const TXProject* project)
{
    // The address serves as a plain number that tells one project's delayed request from
    // another's; it keeps nothing alive and is not followed.
    return QVariant::fromValue(quintptr(project));
}

std::vector<TXProxyFigure> sortedFigures(const FigureList& figures, int sortBy)
{
    return tavlocore::TXSearchUtilities::sortFiguresSortBySortByParameterSubSortBy(
        std::vector<TXProxyFigure>(figures.cbegin(), figures.cend()), sortBy, QString(), 0, {});
}

bool qualifiesAsNextStart(const TXProxyFigure& figure, bool warnIfPastStartAndZeroDone)
{
    // With the warning on, an unticked checkbox figure at 0 percent qualifies whatever its start
    // date. Take one that started three days ago: here it returns true, but with the warning off
    // it reaches the last line and returns false.
    if (warnIfPastStartAndZeroDone && figure.isCheckmarkVisible() && figure.percentComplete() == 0)
        return true;
    if (figure.percentComplete() != 0)
        return false;
    // Not begun and without a start date: nothing says it should have started already.
    if (!figure.startDate().isValid())
        return true;
    if (hvcore::daysFromToday(figure.startDate()) >= 0)
        return true;
    // Started in the past: a checkbox not yet ticked is not what comes next.
    return !figure.isCheckmarkVisible();
}

bool tagSetQualifiesName(const tavlocore::TXAssetTag& tag)
{
    // The preference rules out set names altogether; after that a tag needs a set with a real name
    // of its own.
    if (!defaults().boolForKeyWithDefault(kProxyTagNamesIncludeTagSetKey, true))
        return false;
    const std::shared_ptr<tavlocore::TXAssetTagSet> set = tag.tagSet();
    return set && !set->isLocalUnnamedTagSet() && !set->isGlobalUnnamedTagSet() && !set->name().isEmpty();
}

project::ProjectDocument* openDocumentForURL(const QUrl& url)
{
    platform::DocumentControllerBase* controller = platform::DocumentControllerBase::sharedDocumentController();
    if (!controller)
        return nullptr;
    // Cache keys for folders end in a slash, while the document controller is asked without one.
    const QUrl plain = url.adjusted(QUrl::StripTrailingSlash);
    // Null for a document of another kind as well as for none, so callers test one pointer.
    return dynamic_cast<project::ProjectDocument*>(controller->documentForURL(plain));
}

QList<ProjectCenterProjectPtr> trackedProjectsList()
{
    // projects() hands out a copy, so loops over it are not disturbed when the category changes.
    const ProjectCenterCategoryPtr all = ProjectCenter::sharedProjectCenter().allProjectsCategory();
    return all ? all->projects() : QList<ProjectCenterProjectPtr>();
}

void lowerThreadPriority()
{
#ifdef Q_OS_LINUX
    // Per-thread nice value: summaries never compete with the interface.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}

} // namespace

ProjectCenterDataManager& ProjectCenterDataManager::sharedDataManager()
{
    // Held by pointer and not deleted here, so no destructor runs during static teardown. The
    // static's initialiser runs once even if several threads ask first. Qt lets an object be moved
    // only from the thread it lives on, so the move is made by the thread that created it.
    static ProjectCenterDataManager* manager = [] {
        auto* made = new ProjectCenterDataManager;
        // Its delayed rescans run on the main thread, whoever asked first.
        if (const QCoreApplication* application = QCoreApplication::instance())
            made->moveToThread(application->thread());
        return made;
    }();
    return *manager;
}

ProjectCenterDataManager::ProjectCenterDataManager()
    : m_alive(std::make_shared<std::atomic<bool>>(true)),
      m_operationQueue(std::make_unique<platform::SerialQueue>(kQueueLabel))
{
    // Sent through the queue because it acts on the thread that runs it; called directly it would
    // slow the constructing thread.
    m_operationQueue->async(lowerThreadPriority);
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const QString& name : {tavlocore::kTXProjectSearchableFiguresChanged,
                                tavlocore::kTXProjectSearchableAssetsChanged})
        center.addObserver(this, name, nullptr,
                           [this](const platform::Notification& notification) { updateInterestingFigures(notification); });
}

ProjectCenterDataManager::~ProjectCenterDataManager()
{
    // The flag falls first so that loads still waiting give up, then the sources of new work are
    // cut off, and the queue goes last.
    m_alive->store(false);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (isMainThread())
        platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    // Queued blocks see the flag and return; the running one is waited for.
    m_operationQueue.reset();
}

// Records and generations

QUrl ProjectCenterDataManager::normalizedProjectURL(const QUrl& url)
{
    // Gives the key under which records and generations are filed. An existing folder gets a
    // trailing slash, so "/work/plan" and "/work/plan/" share one entry, while a plain file stays
    // without. A URL that already ends in a slash comes back untouched and without a disk check,
    // so normalizing twice is harmless. An empty result means unusable, and callers stop there.
    if (url.isEmpty() || !url.isValid())
        return {};
    if (url.toString(QUrl::FullyEncoded).endsWith(QLatin1Char('/')))
        return url;
    QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).isDir())
        path += QLatin1Char('/');
    return QUrl::fromLocalFile(path);
}

quint64 ProjectCenterDataManager::projectDataGenerationForNormalizedProjectURLLocked(const QUrl& url) const
{
    // The caller holds m_mutex and passes a normalized URL. A project not counted yet is at 0, and
    // asking adds no entry.
    return m_projectDataGenerations.value(url, 0);
}

quint64 ProjectCenterDataManager::projectDataGenerationForProjectURL(const QUrl& url)
{
    const QUrl normalized = normalizedProjectURL(url);
    // An unusable URL answers 0 too, the same as a project that was not raised yet.
    if (normalized.isEmpty())
        return 0;
    std::lock_guard lock(m_mutex);
    return projectDataGenerationForNormalizedProjectURLLocked(normalized);
}

void ProjectCenterDataManager::incrementProjectDataGenerationForProjectURL(const QUrl& url)
{
    const QUrl normalized = normalizedProjectURL(url);
    if (normalized.isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    // A missing entry starts at 0, so the first raise makes it 1. Loads that noted an earlier
    // number can no longer store.
    ++m_projectDataGenerations[normalized];
}

std::optional<ProjectCenterProjectData> ProjectCenterDataManager::recordForNormalizedURL(const QUrl& url) const
{
    std::lock_guard lock(m_mutex);
    // Nothing found means no load was asked for; a blank record means one is under way. Readers
    // depend on this difference. The record is copied out, so it can be used after the lock is
    // gone.
    const auto found = m_projectsInterestingProxyFigures.constFind(url);
    if (found == m_projectsInterestingProxyFigures.cend())
        return std::nullopt;
    return *found;
}

bool ProjectCenterDataManager::setProjectData(const ProjectCenterProjectData& data, const QUrl& url,
                                              bool checkGeneration, quint64 generation)
{
    const QUrl normalized = normalizedProjectURL(url);
    if (normalized.isEmpty())
        return false;
    std::lock_guard lock(m_mutex);
    // Compared and stored under one lock, so no raise can slip in between. A load queued at
    // generation 4 is refused once opening the project has made it 5.
    if (checkGeneration && projectDataGenerationForNormalizedProjectURLLocked(normalized) != generation) {
        log(QStringLiteral("skipped stale store for %1"), normalized);
        return false;
    }
    // True tells the caller that observers need a notice; this method posts none.
    m_projectsInterestingProxyFigures.insert(normalized, data);
    log(QStringLiteral("stored data for %1"), normalized);
    return true;
}

bool ProjectCenterDataManager::setProjectData(const ProjectCenterProjectData& data, const QUrl& url)
{
    return setProjectData(data, url, false, 0);
}

void ProjectCenterDataManager::reset()
{
    std::lock_guard lock(m_mutex);
    // Generations stay. If they went back to 0, a number held by a load from before could match
    // again.
    m_projectsInterestingProxyFigures.clear();
}

// Readers

std::optional<ProjectCenterProjectData> ProjectCenterDataManager::projectDataForProjectURL(const QUrl& url)
{
    // Does not wait for the disk. Null stands for an unusable URL, and a blank record for data
    // still to come, which the update notice announces.
    const QUrl normalized = normalizedProjectURL(url);
    if (normalized.isEmpty())
        return std::nullopt;
    if (std::optional<ProjectCenterProjectData> record = recordForNormalizedURL(normalized))
        return record;
    loadInterestingProxyFiguresIfNecessaryAtProjectURL(normalized);
    return ProjectCenterProjectData();
}

std::optional<FigureList> ProjectCenterDataManager::interestingProxyFiguresForProjectURL(const QUrl& url)
{
    // Null covers both an unusable URL and a record that has no list yet; an empty list means the
    // project was looked at and held nothing of interest.
    const std::optional<ProjectCenterProjectData> data = projectDataForProjectURL(url);
    return data ? data->proxyFigures : std::nullopt;
}

std::optional<TXProxyFigure> ProjectCenterDataManager::nextDueProxyFigureForProjectURL(const QUrl& url)
{
    const std::optional<ProjectCenterProjectData> data = projectDataForProjectURL(url);
    return data ? data->nextDueFigure : std::nullopt;
}

std::optional<TXProxyFigure> ProjectCenterDataManager::nextStartProxyFigureForProjectURL(const QUrl& url)
{
    const std::optional<ProjectCenterProjectData> data = projectDataForProjectURL(url);
    return data ? data->nextStartFigure : std::nullopt;
}

namespace {

// Figure and date are chosen together, so the two readers below apply the same rule.
struct SignificantFigure {
    std::optional<TXProxyFigure> figure;
    QDateTime date;
};

SignificantFigure mostSignificant(const std::optional<ProjectCenterProjectData>& data)
{
    if (!data)
        return {};
    const QDateTime start = data->nextStartFigure ? data->nextStartFigure->startDate() : QDateTime();
    const QDateTime due = data->nextDueFigure ? data->nextDueFigure->dueDate() : QDateTime();
    // The earlier date wins and a tie goes to the start: start on the 10th and due on the 8th
    // gives the due figure, both on the 10th gives the start figure.
    if (start.isValid() && due.isValid())
        return due >= start ? SignificantFigure{data->nextStartFigure, start} : SignificantFigure{data->nextDueFigure, due};
    // A next figure without its date is passed over here, though the record still holds it.
    if (start.isValid())
        return {data->nextStartFigure, start};
    if (due.isValid())
        return {data->nextDueFigure, due};
    return {};
}

} // namespace

std::optional<TXProxyFigure> ProjectCenterDataManager::mostSignificantProxyFigureForProjectURL(const QUrl& url)
{
    return mostSignificant(projectDataForProjectURL(url)).figure;
}

QDateTime ProjectCenterDataManager::mostSignificantDateForProjectURL(const QUrl& url)
{
    return mostSignificant(projectDataForProjectURL(url)).date;
}

bool ProjectCenterDataManager::isProjectURLEncrypted(const QUrl& url)
{
    const std::optional<ProjectCenterProjectData> data = projectDataForProjectURL(url);
    // Unset counts as not encrypted, which includes a project whose load is still running.
    return data && data->isEncrypted.value_or(false);
}

QString ProjectCenterDataManager::tooltipTitle(const QString& title)
{
    if (!hvcore::containsText(title))
        return platform::localizedString("<no title>");
    if (title.size() <= kLongestWholeTitle)
        return title;
    // A title of 51 units becomes 46 plus three dots. If unit 46 opens a surrogate pair, 45 are
    // kept instead.
    qsizetype length = kCutTitleLength;
    // Never half a surrogate pair.
    if (title.at(length - 1).isHighSurrogate())
        --length;
    return title.left(length) + QStringLiteral("...");
}

QString ProjectCenterDataManager::tooltipTextForProjectURL(const QUrl& url)
{
    const QUrl normalized = normalizedProjectURL(url);
    if (normalized.isEmpty())
        return {};
    const std::optional<ProjectCenterProjectData> data = projectDataForProjectURL(normalized);
    // cleanPath drops the trailing slash of a folder key. Without it QFileInfo would give the
    // project's own folder, "/work/plan" for "/work/plan/", instead of the parent "/work".
    const QString path = QDir::cleanPath(normalized.isLocalFile() ? normalized.toLocalFile() : normalized.path());
    QString text = hvcore::friendlyPath(QFileInfo(path).path());
    const QLocale locale;
    // Adds one line, with a break before it only if text is already there. The date is turned to
    // local time first, since a moment near midnight can fall on another day.
    const auto append = [&](const char* lead, const TXProxyFigure& figure, const QDateTime& date) {
        if (hvcore::containsText(text))
            text += QLatin1Char('\n');
        text += platform::localizedString(lead) + tooltipTitle(figure.title());
        if (date.isValid())
            text += platform::localizedString(" on ") + locale.toString(date.toLocalTime().date(), QLocale::ShortFormat);
    };
    if (data && data->nextStartFigure)
        append("Next to start: ", *data->nextStartFigure, data->nextStartFigure->startDate());
    if (data && data->nextDueFigure)
        append("Next due: ", *data->nextDueFigure, data->nextDueFigure->dueDate());
    return text;
}

// Building and storing

ProjectCenterProjectData ProjectCenterDataManager::projectDataForFigures(const FigureList& figures,
                                                                         bool warnIfPastStartAndZeroDone,
                                                                         bool includeToDosWithNoDates)
{
    FigureList list;
    // Figures with neither date are dropped on request before anything is chosen, so they reach
    // neither the next figures nor the stored list.
    if (includeToDosWithNoDates) {
        list = figures;
    } else {
        list.reserve(figures.size());
        for (const TXProxyFigure& figure : figures) {
            if (figure.startDate().isValid() || figure.dueDate().isValid())
                list.append(figure);
        }
    }
    ProjectCenterProjectData data;
    if (!list.isEmpty()) {
        // The next due figure is simply the first in this order and may lack a due date, which
        // readers check before using it. The emptiness test above guards front().
        const std::vector<TXProxyFigure> byDue = sortedFigures(list, kSortByDueDate);
        data.nextDueFigure = byDue.front();
        // The first figure in start order that qualifies wins; if none does, nextStartFigure stays
        // unset.
        for (const TXProxyFigure& figure : sortedFigures(list, kSortByStartDate)) {
            if (qualifiesAsNextStart(figure, warnIfPastStartAndZeroDone)) {
                data.nextStartFigure = figure;
                break;
            }
        }
    }
    // Moved last because both sorts read the list. It keeps the order it came in, not a sorted
    // one.
    data.proxyFigures = std::move(list);
    return data;
}

void ProjectCenterDataManager::storeInterestingProxyFigures(const std::optional<FigureList>& figures, const QUrl& url,
                                                            bool checkGeneration, quint64 generation)
{
    if (url.isEmpty())
        return;
    if (projectCenterLogIsOn())
        platform::logLine(kLogTag, QStringLiteral("storing %1, num figures = %2")
                                       .arg(pathForLog(url))
                                       .arg(figures ? figures->size() : 0));
    ProjectCenterProjectData data;
    const QUrl normalized = normalizedProjectURL(url);
    // A missing list is not an empty one: the project could not be read. If something exists at
    // the path it is marked encrypted; if nothing does, the record is built as for an empty
    // project.
    if (!figures && QFileInfo::exists(normalized.isLocalFile() ? normalized.toLocalFile() : normalized.path())) {
        data.isEncrypted = true;
    } else {
        // Preferences are read at each store, so a change takes effect for a project the next time
        // it is stored.
        const bool warn =
            defaults().boolForKeyWithDefault(tavlocore::kTXPreferencesStatusWarnIfPastStartAndZeroDone, true);
        const bool includeUndated =
            defaults().boolForKeyWithDefault(tavlocore::kTXPreferencesStatusIncludeToDosWithNoDates, false);
        data = projectDataForFigures(figures.value_or(FigureList()), warn, includeUndated);
    }
    // A refused store changes nothing, so no notice goes out. By now the lock taken for the store
    // is free again.
    if (setProjectData(data, url, checkGeneration, generation))
        postProjectDataUpdated(url);
}

void ProjectCenterDataManager::storeInterestingProxyFigures(const std::optional<FigureList>& figures, const QUrl& url)
{
    storeInterestingProxyFigures(figures, url, false, 0);
}

void ProjectCenterDataManager::storeInterestingProxyFiguresIfGenerationMatches(const std::optional<FigureList>& figures,
                                                                               const QUrl& url, quint64 generation)
{
    storeInterestingProxyFigures(figures, url, true, generation);
}

void ProjectCenterDataManager::postProjectDataUpdated(const QUrl& url)
{
    // Always later, on the main thread: observers never run inside a store.
    platform::RunLoop::main().performOnMainQueue([url] {
        // The URL goes out as the caller of the store gave it. The block captures nothing else, so
        // it does not depend on the manager.
        platform::NotificationCenter::defaultCenter().postNotificationName(kProjectDataUpdatedNotification, nullptr,
                                                                           {{kProjectDataUpdatedURLKey, url}});
    });
}

// Loading

void ProjectCenterDataManager::loadInterestingProxyFiguresIfNecessaryAtProjectURL(const QUrl& url)
{
    const QUrl normalized = normalizedProjectURL(url);
    if (normalized.isEmpty())
        return;
    {
        // Check and placeholder share one lock, so two readers asking at once queue a single load.
        // setProjectData locks again inside it.
        std::lock_guard lock(m_mutex);
        if (m_projectsInterestingProxyFigures.contains(normalized)) {
            log(QStringLiteral("already loaded %1"), normalized);
            return;
        }
        // The placeholder makes every later read wait for this one load.
        setProjectData(ProjectCenterProjectData(), normalized);
    }
    queueLoad(normalized, false);
}

void ProjectCenterDataManager::reloadInterestingProxyFiguresAtProjectURL(const QUrl& url)
{
    const QUrl normalized = normalizedProjectURL(url);
    // No placeholder here: the old record stays readable until the reload stores a new one.
    if (!normalized.isEmpty())
        queueLoad(normalized, true);
}

void ProjectCenterDataManager::queueLoad(const QUrl& normalizedURL, bool reload)
{
    quint64 generation = 0;
    {
        std::lock_guard lock(m_mutex);
        // Noted when the load is queued, not when it runs, so an opening or closing that comes
        // while it waits also makes it stale.
        generation = projectDataGenerationForNormalizedProjectURLLocked(normalizedURL);
    }
    log(reload ? QStringLiteral("queued reload %1") : QStringLiteral("queued load %1"), normalizedURL);
    // The block holds the flag weakly and asks it before touching this, as the manager may be
    // going away while the load waits its turn.
    std::weak_ptr<std::atomic<bool>> alive = m_alive;
    m_operationQueue->async([this, alive, normalizedURL, generation, reload] {
        const auto living = alive.lock();
        if (living && *living)
            runLoad(normalizedURL, generation, reload);
    });
}

void ProjectCenterDataManager::runLoad(const QUrl& normalizedURL, quint64 generation, bool reload)
{
    const QString path = normalizedURL.toLocalFile();
    // Access is given back only if this call obtained it, and not before the figures have been
    // read from the path.
    const bool accessing = platform::startAccessingSecurityScopedResourceIfNecessary(path);
    std::optional<FigureList> figures;
    // No proxy leaves the list unset, which the store takes as unreadable.
    if (const auto proxy = tavlocore::TXProxyProject::proxyProjectForProjectAtPath(path))
        figures = proxy->interestingProxyFigures();
    if (accessing)
        platform::stopAccessingSecurityScopedResource(path);
    log(reload ? QStringLiteral("done reloading, storing %1") : QStringLiteral("done loading, storing %1"),
        normalizedURL);
    // With no figures there are no tags to name, so the store happens right here on the queue.
    if (!figures || figures->isEmpty()) {
        storeInterestingProxyFiguresIfGenerationMatches(figures, normalizedURL, generation);
        return;
    }
    // The tag sets live on the main thread: the names are put in there.
    const QSet<QString> uuids = tagUUIDsForProxyFigures(*figures);
    std::weak_ptr<std::atomic<bool>> alive = m_alive;
    // The block gets its own copy of the figures and is mutable so that names can be written into
    // it. The generation is checked at the store, after this hop, so a project opened in the
    // meantime still wins.
    platform::RunLoop::main().performOnMainQueue([this, alive, figures, uuids, normalizedURL, generation]() mutable {
        const auto living = alive.lock();
        if (!living || !*living)
            return;
        refreshTagNamesForProxyFigures(*figures, sharedTagMetadataSnapshotForTagUUIDs(uuids));
        storeInterestingProxyFiguresIfGenerationMatches(figures, normalizedURL, generation);
    });
}

void ProjectCenterDataManager::loadInterestingProxyFiguresForAllTrackedProjects()
{
    std::weak_ptr<std::atomic<bool>> alive = m_alive;
    // The block keeps the project record alive and asks for its URL when it runs, so a location
    // changed meanwhile is followed. The folder check on disk also leaves the caller's thread.
    for (const ProjectCenterProjectPtr& project : trackedProjectsList()) {
        if (!project || project->projectURL().isEmpty())
            continue;
        // Each check queues its load behind the checks already queued.
        m_operationQueue->async([this, alive, project] {
            const auto living = alive.lock();
            if (living && *living)
                loadInterestingProxyFiguresIfNecessaryAtProjectURL(project->projectURL());
        });
    }
}

void ProjectCenterDataManager::refreshInterestingProxyFiguresForAllTrackedProjects()
{
    // Open documents are looked up on the main thread, so the whole walk moves there.
    if (!isMainThread()) {
        platform::RunLoop::main().performOnMainQueue([this] { refreshInterestingProxyFiguresForAllTrackedProjects(); });
        return;
    }
    for (const ProjectCenterProjectPtr& project : trackedProjectsList()) {
        const QUrl url = project ? project->projectURL() : QUrl();
        if (url.isEmpty())
            continue;
        project::ProjectDocument* document = openDocumentForURL(url);
        // An open project may hold changes not saved yet, so it is scanned in memory; the others
        // are read again from disk. The shared pointer keeps the project alive during the scan.
        if (const std::shared_ptr<TXProject> open = document ? document->project() : nullptr)
            updateInterestingFiguresForProject(open.get());
        else
            reloadInterestingProxyFiguresAtProjectURL(url);
    }
}

void ProjectCenterDataManager::waitForQueuedWork()
{
    // The queue is serial, so this empty block runs after the work queued before it. What that
    // work has passed on to the main thread is not waited for.
    m_operationQueue->sync([] {});
}

// Open projects

bool ProjectCenterDataManager::isScannable(const TXProject* project)
{
    // Needs a place to file the result and a library to scan. Projects lying inside a repository
    // are left out.
    if (!project || project->locationURL().isEmpty() || !project->assetLibrary())
        return false;
    const QString path = project->locationURL().toLocalFile();
    return project::ProjectDocumentServices::repositories().repositoryPathContainingFile(path).isEmpty();
}

void ProjectCenterDataManager::cancelDelayedRescan(const TXProject* project)
{
    // Target, name and argument must all match, so rescans waiting for other projects stay.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kRescanSelector,
                                                                                   rescanArgument(project));
}

void ProjectCenterDataManager::updateInterestingFiguresAfterDelayForProject(TXProject* project)
{
    if (!project)
        return;
    // Weak, so that a waiting scan does not keep a closed project in memory.
    const std::weak_ptr<TXProject> weak = project->weak_from_this();
    if (!isMainThread()) {
        platform::RunLoop::main().performOnMainQueue([this, weak] {
            if (const std::shared_ptr<TXProject> held = weak.lock())
                updateInterestingFiguresAfterDelayForProject(held.get());
        });
        return;
    }
    // An expired pointer means no shared owner, so the delayed block could not hold the project
    // and is not scheduled.
    if (!isScannable(project) || weak.expired())
        return;
    const double delay = double(defaults().unsignedForKeyWithDefault(kProjectCenterScanDelayKey, 2));
    // Each call starts the wait anew. With the default delay of 2, changes at 0 and 1 lead to one
    // scan at 3 instead of two.
    cancelDelayedRescan(project);
    platform::RunLoop::main().performAfterDelay(
        this, kRescanSelector, delay,
        [this, weak] {
            if (const std::shared_ptr<TXProject> held = weak.lock())
                updateInterestingFiguresForProject(held.get());
        },
        rescanArgument(project));
}

void ProjectCenterDataManager::updateInterestingFiguresForProject(TXProject* project)
{
    if (!project)
        return;
    if (!isMainThread()) {
        // The hop uses a weak pointer as well: a project gone before the main thread gets to it is
        // skipped.
        const std::weak_ptr<TXProject> weak = project->weak_from_this();
        platform::RunLoop::main().performOnMainQueue([this, weak] {
            if (const std::shared_ptr<TXProject> held = weak.lock())
                updateInterestingFiguresForProject(held.get());
        });
        return;
    }
    // This scan covers whatever the waiting one would have found.
    cancelDelayedRescan(project);
    if (!isScannable(project))
        return;
    const QUrl url = project->locationURL();
    log(QStringLiteral("scanning loaded project %1"), url);
    const FigureList figures = project->interestingProxyFigures();
    log(QStringLiteral("scan done, storing %1"), url);
    // Stored without a generation check, as what is in memory outranks anything read from disk.
    storeInterestingProxyFigures(figures, url);
}

void ProjectCenterDataManager::updateInterestingFigures(const platform::Notification& notification)
{
    // Off the main thread only a project still being read is changed: its
    // window's opening scans it, and a later scan must not race the reader.
    if (!isMainThread())
        return;
    // Only schedules, so a burst of change notices ends in a single scan. A notice about some
    // other kind of object is ignored.
    if (TXProject* project = notification.objectAs<TXProject>())
        updateInterestingFiguresAfterDelayForProject(project);
}

void ProjectCenterDataManager::projectWillOpenAtURL(const QUrl& url)
{
    const QUrl normalized = normalizedProjectURL(url);
    if (normalized.isEmpty())
        return;
    log(QStringLiteral("will open project %1"), normalized);
    // Held across both steps, with the raise locking again inside. An earlier load has either
    // stored by now or will be refused, and the blank record keeps readers from queueing a new one
    // while the project opens.
    std::lock_guard lock(m_mutex);
    incrementProjectDataGenerationForProjectURL(normalized);
    // A record already there stays until the open project's scan replaces it.
    if (!m_projectsInterestingProxyFigures.contains(normalized))
        m_projectsInterestingProxyFigures.insert(normalized, ProjectCenterProjectData());
}

void ProjectCenterDataManager::projectOpening(TXProject* project)
{
    if (!project)
        return;
    const QUrl url = project->locationURL();
    log(QStringLiteral("opening project %1"), url);
    // Raised a second time: a load queued after the first raise still read the file from disk and
    // must not replace the coming scan.
    incrementProjectDataGenerationForProjectURL(url);
    updateInterestingFiguresAfterDelayForProject(project);
}

void ProjectCenterDataManager::projectClosing(TXProject* project)
{
    if (!project)
        return;
    const QUrl url = project->locationURL();
    log(QStringLiteral("closing project %1"), url);
    // Raised before the final store, so a disk load still waiting cannot overwrite it afterwards.
    incrementProjectDataGenerationForProjectURL(url);
    // Delayed requests are handled on the main run loop, so they are cancelled from that thread
    // alone.
    if (isMainThread())
        cancelDelayedRescan(project);
    // Read straight away rather than after the delay, because the project may not outlast this
    // call.
    if (!url.isEmpty())
        storeInterestingProxyFigures(project->interestingProxyFigures(), url);
}

// Tag names

QSet<QString> ProjectCenterDataManager::tagUUIDsForProxyFigures(const FigureList& figures)
{
    // A set, so a tag shared by many figures is looked up once.
    QSet<QString> uuids;
    for (const TXProxyFigure& figure : figures) {
        for (const QString& uuid : figure.tagUUIDs())
            uuids.insert(uuid);
    }
    return uuids;
}

ProjectCenterTagMetadataSnapshot
ProjectCenterDataManager::sharedTagMetadataSnapshotForTagUUIDs(const QSet<QString>& uuids)
{
    if (uuids.isEmpty())
        return {};
    if (!isMainThread()) {
        ProjectCenterTagMetadataSnapshot snapshot;
        // The caller waits here, which is why the block may write to a local through a reference.
        // On the main thread the same method runs on past this branch.
        platform::RunLoop::main().performOnMainThreadSync(
            [this, &snapshot, uuids] { snapshot = sharedTagMetadataSnapshotForTagUUIDs(uuids); });
        return snapshot;
    }
    const tavlocore::TXAssetTagSetManager& sets = tavlocore::TXAssetTagSetManager::sharedTagSetManager();
    ProjectCenterTagMetadataSnapshot snapshot;
    for (const QString& uuid : uuids) {
        const tavlocore::TXAssetTagPointer tag = sets.tagWithUUID(uuid);
        // Unknown tags get no entry at all. The refresh below takes a missing entry as a sign to
        // keep the old names.
        if (!tag)
            continue;
        ProjectCenterTagMetadata entry;
        if (!tag->name().isEmpty())
            entry.name = tag->name();
        // The longer name is filled in only where the set's name is wanted and real; otherwise the
        // plain name serves.
        if (tagSetQualifiesName(*tag))
            entry.metaName = tag->metaString();
        if (!tag->emoji().isEmpty())
            entry.emoji = tag->emoji();
        snapshot.insert(uuid, entry);
    }
    return snapshot;
}

void ProjectCenterDataManager::refreshTagNamesForProxyFigures(FigureList& figures,
                                                              const ProjectCenterTagMetadataSnapshot& snapshot)
{
    for (TXProxyFigure& figure : figures) {
        const QStringList uuids = figure.tagUUIDs();
        if (uuids.isEmpty()) {
            // Without tags, leftover names would be wrong, so both lists are cleared.
            figure.setTagNames({});
            figure.setTagEmojis({});
            continue;
        }
        QStringList names;
        QStringList emojis;
        bool allKnown = true;
        for (const QString& uuid : uuids) {
            const auto entry = snapshot.constFind(uuid);
            // One unknown tag spoils the whole figure: with tags A and B and only A known, neither
            // list is replaced, since a list with A alone would lose B's name.
            if (entry == snapshot.cend()) {
                allKnown = false;
                continue;
            }
            if (entry->metaName)
                names.append(*entry->metaName);
            else if (entry->name)
                names.append(*entry->name);
            // A tag without an emoji adds nothing, so positions in the two lists do not match.
            if (entry->emoji)
                emojis.append(*entry->emoji);
        }
        // A tag the shared sets do not know: the names read before stand.
        if (allKnown) {
            figure.setTagNames(names);
            figure.setTagEmojis(emojis);
        }
    }
}

void ProjectCenterDataManager::refreshTagNamesForProxyFigures(FigureList& figures, const TXProject* project)
{
    if (!project || figures.isEmpty())
        return;
    for (TXProxyFigure& figure : figures) {
        QStringList names;
        QStringList emojis;
        // Here the open project's own tags are asked, not the shared sets. A figure without tags
        // skips the loop and has both lists cleared.
        bool allFound = true;
        for (const QString& uuid : figure.tagUUIDs()) {
            const std::shared_ptr<tavlocore::TXAssetTag> tag = project->findTagWithUUID(uuid);
            if (!tag) {
                allFound = false;
                continue;
            }
            names.append(tagSetQualifiesName(*tag) ? tag->metaString() : tag->name());
            if (!tag->emoji().isEmpty())
                emojis.append(tag->emoji());
        }
        // An incomplete result is used only when the figure has no names or emojis yet. With one
        // of two tags found, a blank figure gets that one name, while a figure already named keeps
        // what it has.
        if (allFound || (figure.tagNames().isEmpty() && figure.tagEmojis().isEmpty())) {
            figure.setTagNames(names);
            figure.setTagEmojis(emojis);
        }
    }
}

void ProjectCenterDataManager::refreshCachedTagNamesForAllTrackedProjects()
{
    if (!isMainThread()) {
        platform::RunLoop::main().performOnMainQueue([this] { refreshCachedTagNamesForAllTrackedProjects(); });
        return;
    }
    // Only names are renewed from records already held; no project is read from disk.
    for (const ProjectCenterProjectPtr& project : trackedProjectsList()) {
        if (project)
            refreshCachedTagNamesForProjectURL(project->projectURL());
    }
}

void ProjectCenterDataManager::refreshCachedTagNamesForProjectURL(const QUrl& url)
{
    const QUrl normalized = normalizedProjectURL(url);
    if (normalized.isEmpty())
        return;
    if (!isMainThread()) {
        platform::RunLoop::main().performOnMainQueue([this, normalized] { refreshCachedTagNamesForProjectURL(normalized); });
        return;
    }
    project::ProjectDocument* document = openDocumentForURL(normalized);
    if (const std::shared_ptr<TXProject> open = document ? document->project() : nullptr) {
        // Without a record, or with one that has no list, there are no names to renew, and this
        // read starts no load.
        const std::optional<ProjectCenterProjectData> record = recordForNormalizedURL(normalized);
        if (!record || !record->proxyFigures)
            return;
        // Copies: a list a reader holds never changes under it.
        FigureList figures = *record->proxyFigures;
        refreshTagNamesForProxyFigures(figures, open.get());
        // Goes through the normal store, so the next figures are chosen again with the new names
        // and observers hear of it.
        storeInterestingProxyFigures(figures, normalized);
        return;
    }
    quint64 generation = 0;
    {
        std::lock_guard lock(m_mutex);
        // Noted before the two hops below, so a project opened or closed during either makes the
        // result stale.
        generation = projectDataGenerationForNormalizedProjectURLLocked(normalized);
    }
    std::weak_ptr<std::atomic<bool>> alive = m_alive;
    m_operationQueue->async([this, alive, normalized, generation] {
        const auto living = alive.lock();
        if (!living || !*living)
            return;
        const std::optional<ProjectCenterProjectData> record = recordForNormalizedURL(normalized);
        // A blank or encrypted record has no list to work on; storing one for it would turn it
        // into an ordinary empty record.
        if (!record || !record->proxyFigures)
            return;
        FigureList figures = *record->proxyFigures;
        const QSet<QString> uuids = tagUUIDsForProxyFigures(figures);
        platform::RunLoop::main().performOnMainQueue([this, alive, figures, uuids, normalized, generation]() mutable {
            // Asked a second time, since the manager may have gone between the queue and the main
            // thread.
            const auto stillLiving = alive.lock();
            if (!stillLiving || !*stillLiving)
                return;
            refreshTagNamesForProxyFigures(figures, sharedTagMetadataSnapshotForTagUUIDs(uuids));
            // The checked store matters here: the figures were copied earlier, and a scan made
            // since an opening must not be replaced by them.
            storeInterestingProxyFiguresIfGenerationMatches(figures, normalized, generation);
        });
    });
}

} // namespace galleries
