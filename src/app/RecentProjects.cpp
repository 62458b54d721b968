// The recent projects list of DocumentController: bookmarks in
// RecentDocuments.plist, kept on the serial queue "com.quenfar.tavlo.recents".
#include "app/DocumentController.h"
#include "app/RecentProjectsFile.h"

#include "hvcore/FileHelpers.h"
#include "hvcore/Folders.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/SerialQueue.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"

#include <QPointer>

#include <cmath>

namespace app {

namespace {

const QString kRecentsUseNativeKey = QStringLiteral("Recents Use Native");
const QString kRecentsMigrateNativeKey = QStringLiteral("Recents Migrate Native");
const QString kProjectCenterLoadDelayKey = QStringLiteral("Project Center Load Delay");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

void onMain(std::function<void()> work)
{
    platform::RunLoop::main().performOnMainQueue(std::move(work));
}

} // namespace

// On the queue: drops what no longer resolves, refreshes stale bookmarks and
// publishes the locations on the main thread.
void DocumentController::resolveOnQueue(const RecentProjectsFile& file, QPointer<DocumentController> self,
                                        std::function<void()> completion)
{
    QList<QByteArray> items = file.loadBookmarks();
    QList<QUrl> results;
    bool changed = false;
    // The index advances only past items that are kept, because a removal moves the next item into
    // the same place. With A, B, C and B unresolvable, B is removed at index 1, C is read there
    // next, and the results are A, C.
    for (qsizetype index = 0; index < items.size();) {
        bool stale = false;
        const std::optional<QUrl> url = RecentProjectsFile::resolveBookmark(items.at(index), &stale);
        if (!url) {
            items.removeAt(index);
            changed = true;
            continue;
        }
        // When no fresh bookmark can be made the stale one stays, as it still resolved.
        if (stale) {
            if (const std::optional<QByteArray> fresh = RecentProjectsFile::bookmarkForURL(*url)) {
                items[index] = *fresh;
                changed = true;
            }
        }
        results.append(*url);
        ++index;
    }
    if (changed)
        file.saveBookmarks(items);
    // The completion runs after the new list is in place, so it can read it. If the controller is
    // gone, both the update and the completion are dropped.
    onMain([self, results, completion] {
        if (!self)
            return;
        self->setRecentProjectURLs(results);
        if (completion)
            completion();
    });
}

QUrl DocumentController::recentDocumentsURL() const
{
    const QUrl folder = hvcore::applicationSupportFolderURLAllowOverride(false);
    return QUrl::fromLocalFile(folder.toLocalFile() + QStringLiteral("/RecentDocuments.plist"));
}

// The copy is made under the lock, so a reader never sees a list that is half replaced. No value
// differs from an empty list, which is a published result.
std::optional<QList<QUrl>> DocumentController::recentProjectURLs() const
{
    QMutexLocker lock(&m_recentProjectURLsMutex);
    return m_recentProjectURLs;
}

void DocumentController::setRecentProjectURLs(const QList<QUrl>& urls)
{
    QMutexLocker lock(&m_recentProjectURLsMutex);
    m_recentProjectURLs = urls;
}

// Chooses between two sources. For the native list only a delayed notification is scheduled and no
// queue is made here. Otherwise the file and queue are created once, then migration, resolving and
// the ready notification follow in that order. Other methods test m_recentsQueue to see whether
// the file-based list is in use.
void DocumentController::readyRecents()
{
    if (defaults().boolForKeyWithDefault(kRecentsUseNativeKey, false)) {
        // The fraction is dropped and negative values are raised to zero below: 2.9 gives 2 and -3
        // gives 0.
        const double delay = std::trunc(defaults().doubleForKeyWithDefault(kProjectCenterLoadDelayKey, 2.0));
        platform::RunLoop::main().performAfterDelay(this, QStringLiteral("postRecentsReadyNotification"),
                                                    std::max(delay, 0.0), [this] { postRecentsReadyNotification(); });
        return;
    }
    if (m_recentsQueue)
        return;
    m_recentsFile = std::make_shared<RecentProjectsFile>(recentDocumentsURL().toLocalFile());
    m_recentsQueue = std::make_unique<platform::SerialQueue>(QStringLiteral("com.quenfar.tavlo.recents"));
    QPointer<DocumentController> self(this);
    migrateFromAppKitIfEmpty([self](bool) {
        if (self)
            self->resolveAllBookmarksAndPublish([self] {
                if (self)
                    self->postRecentsReadyNotification();
            });
    });
}

void DocumentController::postRecentsReadyNotification()
{
    platform::NotificationCenter::defaultCenter().postNotificationName(kRecentProjectsReadyNotification, nullptr);
}

// Seeds the file from the system list. The existence of the file decides, not its content, so a
// file holding an empty list also prevents migration. The completion gets true only when bookmarks
// were handed over for saving; it runs at once on the early return and otherwise on the main
// thread.
void DocumentController::migrateFromAppKitIfEmpty(std::function<void(bool)> completion)
{
    if (!m_recentsQueue || !defaults().boolForKeyWithDefault(kRecentsMigrateNativeKey, true)) {
        if (completion)
            completion(false);
        return;
    }
    // The system list is read here rather than by a blocking hop from the
    // queue, so the main thread never waits on the queue and the queue
    // never on the main thread.
    const QList<QUrl> systemURLs = recentDocumentURLs();
    const int limit = maximumRecentDocumentCount();
    m_recentsQueue->async([file = m_recentsFile, systemURLs, limit, completion] {
        bool migrated = false;
        if (!file->exists()) {
            QList<QByteArray> items;
            for (const QUrl& url : systemURLs) {
                // The limit counts bookmarks that were kept, so skipped entries use up no places.
                if (items.size() >= limit)
                    break;
                if (!url.isLocalFile())
                    continue;
                const std::optional<QByteArray> bookmark = RecentProjectsFile::bookmarkForURL(url);
                if (!bookmark || items.contains(*bookmark))
                    continue;
                items.append(*bookmark);
            }
            // Nothing is written for an empty result, so a later launch can still migrate.
            if (!items.isEmpty()) {
                file->saveBookmarks(items);
                migrated = true;
            }
        }
        onMain([completion, migrated] {
            if (completion)
                completion(migrated);
        });
    });
}

// Without a queue this returns without calling the completion.
void DocumentController::resolveAllBookmarksAndPublish(std::function<void()> completion)
{
    if (!m_recentsQueue)
        return;
    QPointer<DocumentController> self(this);
    // The task shares ownership of the file, so the file outlives the controller if work is still
    // queued.
    m_recentsQueue->async([file = m_recentsFile, self, completion] { resolveOnQueue(*file, self, completion); });
}

// Adds a document to the system list and to the file-based one; repository documents and untitled
// projects enter neither. The notification is posted right after the addition is queued, so
// observers may hear of the URL before the published list contains it.
void DocumentController::noteNewRecentDocument(platform::Document* document)
{
    auto* projectDocument = qobject_cast<project::ProjectDocument*>(document);
    if (!document || isRepositoryDocument(document) || (projectDocument && projectDocument->isUntitled()))
        return;
    platform::DocumentControllerBase::noteNewRecentDocument(document);
    const QUrl url = document->fileURL();
    addRecentProjectURL(url);
    platform::NotificationCenter::defaultCenter().postNotificationName(kRecentProjectsNewURLNotification, &url,
                                                                       {{QStringLiteral("URL"), url}});
    checkDuplicateProjectUUIDs();
}

void DocumentController::addRecentProjectURL(const QUrl& url)
{
    if (url.isEmpty() || !m_recentsQueue)
        return;
    QPointer<DocumentController> self(this);
    const int limit = maximumRecentDocumentCount();
    m_recentsQueue->async([file = m_recentsFile, self, url, limit] {
        const std::optional<QByteArray> bookmark = RecentProjectsFile::bookmarkForURL(url);
        if (!bookmark)
            return;
        QList<QByteArray> items = file->loadBookmarks();
        // Removing equal bookmarks before prepending moves a known project to the front: A, B, C
        // with C opened again becomes C, A, B. The cut to the limit then drops entries from the
        // old end.
        items.removeAll(*bookmark);
        items.prepend(*bookmark);
        if (items.size() > limit)
            items.resize(limit);
        file->saveBookmarks(items);
        // Resolving within the same task keeps other work on the serial queue from coming between
        // the save and the new list.
        resolveOnQueue(*file, self, [] {
            platform::NotificationCenter::defaultCenter().postNotificationName(kRecentProjectsDidChangeNotification,
                                                                               nullptr);
        });
    });
}

void DocumentController::clearRecentDocuments(QObject* sender)
{
    platform::DocumentControllerBase::clearRecentDocuments(sender);
    clearRecentProjects();
}

void DocumentController::clearRecentProjects()
{
    if (!m_recentsQueue)
        return;
    QPointer<DocumentController> self(this);
    // Clearing goes through the queue too, so additions queued earlier are written first and then
    // wiped, and cannot bring entries back afterwards.
    m_recentsQueue->async([file = m_recentsFile, self] {
        file->saveBookmarks({});
        onMain([self] {
            if (!self)
                return;
            self->setRecentProjectURLs({});
            platform::NotificationCenter::defaultCenter().postNotificationName(kRecentProjectsDidChangeNotification,
                                                                               nullptr);
        });
    });
}

// With a queue this gives the last published list, empty until the first one arrives; without it,
// the system list.
QList<QUrl> DocumentController::safeRecentDocumentURLs() const
{
    if (m_recentsQueue)
        return recentProjectURLs().value_or(QList<QUrl>());
    return recentDocumentURLs();
}

QList<QUrl> DocumentController::existingRecentProjectURLs() const
{
    QList<QUrl> urls = safeRecentDocumentURLs();
    // Only the local copy is filtered, so projects whose files are missing now stay in the stored
    // list.
    urls.removeIf([](const QUrl& url) { return !hvcore::fileExistsAtURL(url); });
    return urls;
}

} // namespace app
