#include "app/ProjectIdentifierSearch.h"

#include "platform/ExtendedAttributes.h"
#include "platform/FilePackages.h"
#include "platform/Log.h"
#include "platform/Trash.h"
#include "project/ProjectDocument.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

const QString kLogTag = QStringLiteral("Project Search");
// Long enough for a walk to notice its cancel flag between two entries,
// short enough that closing the application never hangs on a slow disk.
constexpr auto kStopWait = std::chrono::seconds(2);
// Reading the clock at every entry would cost more than reading the entry.
constexpr qint64 kEntriesBetweenClockReadings = 64;

struct FolderIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderIdentity&) const = default;
};

struct FolderIdentityHash {
    size_t operator()(const FolderIdentity& identity) const
    {
        return std::hash<quint64>()(quint64(identity.inode) * 1'000'003u ^ quint64(identity.device));
    }
};

using FolderIdentities = std::unordered_set<FolderIdentity, FolderIdentityHash>;

std::optional<FolderIdentity> folderIdentity(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return FolderIdentity{info.st_dev, info.st_ino};
}

bool isSameOrInside(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && (path == folder || path.startsWith(folder + QLatin1Char('/')));
}

// The name's extension, matched without building a QString for every entry.
bool nameHasExtension(const char* name, size_t length, const QByteArray& extension)
{
    const size_t size = size_t(extension.size());
    return length > size + 1 && name[length - size - 1] == '.'
        && ::strncasecmp(name + length - size, extension.constData(), size) == 0;
}

enum class WalkEnd { Found, Exhausted, Cancelled, EntryLimit, TimeLimit };

} // namespace

struct ProjectIdentifierSearch::Walk {
    QString identifier;
    ProjectSearchScope scope;
    // The trash folders, never entered whatever the scope says.
    QStringList trashFolders;

    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::condition_variable stopped;
    // Guarded by `mutex`: the search to report to, cleared by a cancel so
    // the walk can no longer reach it.
    ProjectIdentifierSearch* owner = nullptr;
    bool finished = false;
    // A replaced walk that may still be winding down; the destructor
    // waits for it too, so no walk outlives its search unbounded.
    std::shared_ptr<Walk> replaced;

    // On the walk's own thread; reports to the owner unless cancelled.
    static void run(const std::shared_ptr<Walk>& walk);

private:
    QString search();
    WalkEnd walk(QString* found, bool* depthLimited);
    WalkEnd walkTree(const QString& root, QString* found, bool* depthLimited);
    // Counts one entry; the reason to stop, if any.
    std::optional<WalkEnd> entryBound();

    FolderIdentities m_visited;
    FolderIdentities m_excluded;
    QStringList m_excludedPaths;
    QByteArray m_projectExtension;
    QList<QByteArray> m_packageExtensions;
    qint64 m_entries = 0;
    std::chrono::steady_clock::time_point m_deadline;
};

std::optional<WalkEnd> ProjectIdentifierSearch::Walk::entryBound()
{
    if (cancelled.load(std::memory_order_relaxed))
        return WalkEnd::Cancelled;
    if (++m_entries > scope.maximumEntries)
        return WalkEnd::EntryLimit;
    if (m_entries % kEntriesBetweenClockReadings == 0 && std::chrono::steady_clock::now() >= m_deadline)
        return WalkEnd::TimeLimit;
    return std::nullopt;
}

WalkEnd ProjectIdentifierSearch::Walk::walk(QString* found, bool* depthLimited)
{
    m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(scope.timeLimitMilliseconds);
    m_projectExtension = tavlocore::TXProject::projectFileExtension().toUtf8();
    for (const QString& extension : platform::filePackageExtensions())
        m_packageExtensions.append(extension.toUtf8());
    for (const QString& folder : scope.excludedFolders + trashFolders) {
        if (const std::optional<FolderIdentity> identity = folderIdentity(folder))
            m_excluded.insert(*identity);
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty())
            m_excludedPaths.append(canonical);
    }
    for (const QString& folder : scope.folders) {
        if (cancelled.load())
            return WalkEnd::Cancelled;
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (root.isEmpty() || platform::isInTrash(root)
            || std::any_of(m_excludedPaths.cbegin(), m_excludedPaths.cend(),
                           [&](const QString& excluded) { return isSameOrInside(root, excluded); }))
            continue;
        const WalkEnd end = walkTree(root, found, depthLimited);
        if (end != WalkEnd::Exhausted)
            return end;
    }
    return WalkEnd::Exhausted;
}

// Breadth first, so the shallow folders where people keep projects are seen
// before deep trees of other things.
WalkEnd ProjectIdentifierSearch::Walk::walkTree(const QString& root, QString* found, bool* depthLimited)
{
    const std::optional<FolderIdentity> rootIdentity = folderIdentity(root);
    // A folder inside an earlier walked tree was walked with it.
    if (!rootIdentity || m_excluded.contains(*rootIdentity) || !m_visited.insert(*rootIdentity).second)
        return WalkEnd::Exhausted;
    const QByteArray rootName = QFile::encodeName(QFileInfo(root).fileName());
    if (std::any_of(m_packageExtensions.cbegin(), m_packageExtensions.cend(), [&](const QByteArray& extension) {
            return nameHasExtension(rootName.constData(), size_t(rootName.size()), extension);
        })) {
        if (nameHasExtension(rootName.constData(), size_t(rootName.size()), m_projectExtension)
            && packageMatchesIdentifier(root, identifier)) {
            *found = root;
            return WalkEnd::Found;
        }
        return WalkEnd::Exhausted;
    }

    struct Pending {
        QByteArray path;
        int depth;
    };
    std::deque<Pending> pending{{QFile::encodeName(root), 0}};
    while (!pending.empty()) {
        const Pending folder = std::move(pending.front());
        pending.pop_front();
        // The folder was checked when it was queued; refuse one swapped for
        // a link since.
        const int descriptor = ::open(folder.path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        DIR* directory = ::fdopendir(descriptor);
        if (!directory) {
            ::close(descriptor);
            continue;
        }
        const auto closeDirectory = qScopeGuard([directory] { ::closedir(directory); });
        while (const dirent* entry = ::readdir(directory)) {
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            if (const std::optional<WalkEnd> bound = entryBound())
                return *bound;
            if (name[0] == '.')
                continue;
            // Only folders can be packages or hold them; files cost no stat.
            if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)
                continue;
            struct stat info {};
            if (::fstatat(descriptor, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode))
                continue;
            const FolderIdentity identity{info.st_dev, info.st_ino};
            if (m_excluded.contains(identity))
                continue;
            const size_t length = ::strlen(name);
            const QByteArray path = folder.path + '/' + QByteArray(name, qsizetype(length));
            if (nameHasExtension(name, length, m_projectExtension)) {
                const QString packagePath = QFile::decodeName(path);
                if (packageMatchesIdentifier(packagePath, identifier)) {
                    *found = packagePath;
                    return WalkEnd::Found;
                }
                continue;
            }
            if (std::any_of(m_packageExtensions.cbegin(), m_packageExtensions.cend(),
                            [&](const QByteArray& extension) { return nameHasExtension(name, length, extension); }))
                continue;
            if (folder.depth + 1 >= scope.maximumDepth) {
                *depthLimited = true;
                continue;
            }
            // Recording every folder makes a loop through a bind mount end.
            if (m_visited.insert(identity).second)
                pending.push_back({path, folder.depth + 1});
        }
    }
    return WalkEnd::Exhausted;
}

QString ProjectIdentifierSearch::Walk::search()
{
    QString found;
    bool depthLimited = false;
    const WalkEnd end = walk(&found, &depthLimited);
    switch (end) {
    case WalkEnd::EntryLimit:
        platform::logLine(kLogTag, QStringLiteral("Gave up looking for project %1 after %2 entries.")
                                       .arg(identifier)
                                       .arg(scope.maximumEntries));
        break;
    case WalkEnd::TimeLimit:
        platform::logLine(kLogTag, QStringLiteral("Gave up looking for project %1 after %2 ms (%3 entries).")
                                       .arg(identifier)
                                       .arg(scope.timeLimitMilliseconds)
                                       .arg(m_entries));
        break;
    case WalkEnd::Exhausted:
        if (depthLimited)
            platform::logLine(kLogTag, QStringLiteral("Project %1 not found; folders deeper than %2 were not searched.")
                                           .arg(identifier)
                                           .arg(scope.maximumDepth));
        break;
    case WalkEnd::Found:
    case WalkEnd::Cancelled:
        break;
    }
    return found;
}

void ProjectIdentifierSearch::Walk::run(const std::shared_ptr<Walk>& walk)
{
    const QString found = walk->search();
    std::lock_guard lock(walk->mutex);
    walk->finished = true;
    if (walk->owner && !walk->cancelled.load()) {
        // Posted while the lock keeps the search alive; a search destroyed
        // before the event is delivered drops it with its other events.
        QMetaObject::invokeMethod(
            walk->owner,
            [search = walk->owner, walk, found] {
                // Replaced or cancelled on the main thread after posting.
                if (search->m_walk != walk || walk->cancelled.load())
                    return;
                search->m_walk.reset();
                emit search->searchFinished(walk->identifier, found);
            },
            Qt::QueuedConnection);
    }
    walk->stopped.notify_all();
}

ProjectSearchScope ProjectSearchScope::standardScope(const QList<QUrl>& recentProjectURLs)
{
    ProjectSearchScope scope;
    const auto add = [&scope](const QString& folder) {
        const QString clean = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
        if (!clean.isEmpty() && !scope.folders.contains(clean))
            scope.folders.append(clean);
    };
    add(tavlocore::TXProject::projectsFolder());
    for (const QUrl& url : recentProjectURLs)
        if (url.isLocalFile())
            add(QFileInfo(url.toLocalFile()).path());
    for (const QString& folder : tavlocore::TXRepositoryManager::repositoryManager().externalPaths())
        add(folder);
    add(QDir::homePath());
    const QUrl backups = tavlocore::TXProject::projectBackupsURL();
    if (backups.isLocalFile() && !backups.toLocalFile().isEmpty())
        scope.excludedFolders.append(QDir::cleanPath(backups.toLocalFile()));
    return scope;
}

ProjectIdentifierSearch::ProjectIdentifierSearch(QObject* parent)
    : QObject(parent)
{
}

ProjectIdentifierSearch::~ProjectIdentifierSearch()
{
    const auto deadline = std::chrono::steady_clock::now() + kStopWait;
    for (std::shared_ptr<Walk> walk = std::move(m_walk); walk; walk = walk->replaced) {
        std::unique_lock lock(walk->mutex);
        walk->cancelled = true;
        walk->owner = nullptr;
        walk->stopped.wait_until(lock, deadline, [&] { return walk->finished; });
    }
}

void ProjectIdentifierSearch::startSearchForIdentifier(const QString& identifier, const ProjectSearchScope& scope)
{
    auto walk = std::make_shared<Walk>();
    walk->identifier = identifier;
    walk->scope = scope;
    walk->trashFolders = {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                          + QStringLiteral("/Trash")};
    walk->owner = this;
    // Keep only the replaced walks that have not stopped yet.
    std::shared_ptr<Walk>* link = &walk->replaced;
    for (std::shared_ptr<Walk> earlier = std::move(m_walk); earlier; earlier = earlier->replaced) {
        std::lock_guard lock(earlier->mutex);
        earlier->cancelled = true;
        earlier->owner = nullptr;
        if (!earlier->finished) {
            *link = earlier;
            link = &earlier->replaced;
        }
    }
    *link = nullptr;
    m_walk = walk;
    std::thread([walk] { Walk::run(walk); }).detach();
}

void ProjectIdentifierSearch::cancel()
{
    for (Walk* walk = m_walk.get(); walk; walk = walk->replaced.get()) {
        std::lock_guard lock(walk->mutex);
        walk->cancelled = true;
        walk->owner = nullptr;
    }
    // Kept, so the destructor still waits for the walks to stop.
}

bool ProjectIdentifierSearch::isSearching() const
{
    return m_walk && !m_walk->cancelled.load();
}

bool ProjectIdentifierSearch::packageMatchesIdentifier(const QString& path, const QString& identifier)
{
    if (identifier.isEmpty() || path.isEmpty())
        return false;
    platform::ExtendedAttributeStatus status = platform::ExtendedAttributeStatus::Ok;
    const std::optional<QByteArray> value =
        platform::extendedAttribute(path, project::kProjectIdentifierAttribute, nullptr, &status);
    if (value)
        return !value->isEmpty() && QString::fromUtf8(*value).compare(identifier, Qt::CaseInsensitive) == 0;
    if (status != platform::ExtendedAttributeStatus::Unsupported)
        return false;
    const QString stored = tavlocore::TXProject::projectUUIDOfPackageAtPath(path);
    return !stored.isEmpty() && stored.compare(identifier, Qt::CaseInsensitive) == 0;
}

} // namespace app
