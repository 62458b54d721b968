#include "platform/FileSearch.h"

#include "platform/FilePackages.h"
#include "platform/Trash.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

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

namespace platform {

namespace {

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
    if (folder.isEmpty())
        return false;
    if (folder == QLatin1String("/"))
        return true;
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// The name's extension, matched without building a QString for every entry.
bool nameHasExtension(const char* name, size_t length, const QByteArray& extension)
{
    const size_t size = size_t(extension.size());
    return size > 0 && length > size + 1 && name[length - size - 1] == '.'
        && ::strncasecmp(name + length - size, extension.constData(), size) == 0;
}

} // namespace

struct FileSearch::Walk {
    FileSearchRequest request;
    // The trash folders, never entered whatever the scope says.
    QStringList trashFolders;

    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::condition_variable stopped;
    // Guarded by `mutex`: the search to report to, cleared by a cancel so
    // the walk can no longer reach it.
    FileSearch* owner = nullptr;
    bool finished = false;
    // A replaced walk that may still be winding down; the destructor
    // waits for it too, so no walk outlives its search unbounded.
    std::shared_ptr<Walk> replaced;

    // On the walk's own thread; reports to the owner unless cancelled.
    static void run(const std::shared_ptr<Walk>& walk);

private:
    FileSearchEnd walk();
    FileSearchEnd walkTree(const QString& root);
    // Offers one item to the matcher; the reason to stop, if any.
    std::optional<FileSearchEnd> offer(const QString& path);
    // Counts one entry; the reason to stop, if any.
    std::optional<FileSearchEnd> entryBound();

    FolderIdentities m_visited;
    FolderIdentities m_excluded;
    QStringList m_excludedPaths;
    QByteArray m_extension;
    QList<QByteArray> m_packageExtensions;
    std::chrono::steady_clock::time_point m_deadline;

public:
    FileSearchResult result;
};

std::optional<FileSearchEnd> FileSearch::Walk::entryBound()
{
    if (cancelled.load(std::memory_order_relaxed))
        return FileSearchEnd::Cancelled;
    if (++result.entries > request.scope.maximumEntries)
        return FileSearchEnd::EntryLimit;
    if (result.entries % kEntriesBetweenClockReadings == 0 && std::chrono::steady_clock::now() >= m_deadline)
        return FileSearchEnd::TimeLimit;
    return std::nullopt;
}

std::optional<FileSearchEnd> FileSearch::Walk::offer(const QString& path)
{
    const FileSearchVerdict verdict = request.matcher ? request.matcher(path) : FileSearchVerdict::Accept;
    if (verdict == FileSearchVerdict::Skip)
        return std::nullopt;
    result.matches.append(path);
    if (verdict == FileSearchVerdict::AcceptAndStop)
        return FileSearchEnd::Stopped;
    return std::nullopt;
}

FileSearchEnd FileSearch::Walk::walk()
{
    m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(request.scope.timeLimitMilliseconds);
    m_extension = request.extension.toUtf8();
    for (const QString& extension : filePackageExtensions())
        m_packageExtensions.append(extension.toUtf8());
    for (const QString& folder : request.scope.excludedFolders + trashFolders) {
        if (const std::optional<FolderIdentity> identity = folderIdentity(folder))
            m_excluded.insert(*identity);
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty())
            m_excludedPaths.append(canonical);
    }
    for (const QString& folder : request.scope.folders) {
        if (cancelled.load())
            return FileSearchEnd::Cancelled;
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (root.isEmpty() || isInTrash(root)
            || std::any_of(m_excludedPaths.cbegin(), m_excludedPaths.cend(),
                           [&](const QString& excluded) { return isSameOrInside(root, excluded); }))
            continue;
        const FileSearchEnd end = walkTree(root);
        if (end != FileSearchEnd::Exhausted)
            return end;
    }
    return FileSearchEnd::Exhausted;
}

// Breadth first, so the shallow folders where people keep their files are
// seen before deep trees of other things.
FileSearchEnd FileSearch::Walk::walkTree(const QString& root)
{
    const std::optional<FolderIdentity> rootIdentity = folderIdentity(root);
    // A folder inside an earlier walked tree was walked with it.
    if (!rootIdentity || m_excluded.contains(*rootIdentity) || !m_visited.insert(*rootIdentity).second)
        return FileSearchEnd::Exhausted;
    const QByteArray rootName = QFile::encodeName(QFileInfo(root).fileName());
    if (nameHasExtension(rootName.constData(), size_t(rootName.size()), m_extension)) {
        if (const std::optional<FileSearchEnd> end = offer(root))
            return *end;
        return FileSearchEnd::Exhausted;
    }
    if (std::any_of(m_packageExtensions.cbegin(), m_packageExtensions.cend(), [&](const QByteArray& extension) {
            return nameHasExtension(rootName.constData(), size_t(rootName.size()), extension);
        }))
        return FileSearchEnd::Exhausted;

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
        // "/" is the one folder whose path already ends in the separator.
        const QByteArray prefix = folder.path.endsWith('/') ? folder.path : folder.path + '/';
        while (const dirent* entry = ::readdir(directory)) {
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            if (const std::optional<FileSearchEnd> bound = entryBound())
                return *bound;
            if (name[0] == '.')
                continue;
            const size_t length = ::strlen(name);
            const bool hasExtension = nameHasExtension(name, length, m_extension);
            const bool wantedFile = request.includeFiles && hasExtension;
            // Only folders can be packages or hold them; other files cost no
            // stat unless they may be wanted themselves.
            if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN
                && !(wantedFile && entry->d_type == DT_REG))
                continue;
            struct stat info {};
            if (::fstatat(descriptor, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            const QByteArray path = prefix + QByteArray(name, qsizetype(length));
            if (S_ISREG(info.st_mode)) {
                if (wantedFile)
                    if (const std::optional<FileSearchEnd> end = offer(QFile::decodeName(path)))
                        return *end;
                continue;
            }
            if (!S_ISDIR(info.st_mode))
                continue;
            const FolderIdentity identity{info.st_dev, info.st_ino};
            if (m_excluded.contains(identity))
                continue;
            if (hasExtension) {
                // A package that was a root of its own is offered once.
                if (!m_visited.insert(identity).second)
                    continue;
                if (const std::optional<FileSearchEnd> end = offer(QFile::decodeName(path)))
                    return *end;
                continue;
            }
            if (std::any_of(m_packageExtensions.cbegin(), m_packageExtensions.cend(),
                            [&](const QByteArray& extension) { return nameHasExtension(name, length, extension); }))
                continue;
            if (folder.depth + 1 >= request.scope.maximumDepth) {
                result.depthLimited = true;
                continue;
            }
            // Recording every folder makes a loop through a bind mount end.
            if (m_visited.insert(identity).second)
                pending.push_back({path, folder.depth + 1});
        }
    }
    return FileSearchEnd::Exhausted;
}

void FileSearch::Walk::run(const std::shared_ptr<Walk>& walk)
{
    walk->result.end = walk->walk();
    std::lock_guard lock(walk->mutex);
    walk->finished = true;
    if (walk->owner && !walk->cancelled.load()) {
        // Posted while the lock keeps the search alive; a search destroyed
        // before the event is delivered drops it with its other events.
        QMetaObject::invokeMethod(
            walk->owner,
            [search = walk->owner, walk] {
                // Replaced or cancelled on the main thread after posting.
                if (search->m_walk != walk || walk->cancelled.load())
                    return;
                search->m_walk.reset();
                emit search->searchFinished(walk->result);
            },
            Qt::QueuedConnection);
    }
    walk->stopped.notify_all();
}

FileSearch::FileSearch(QObject* parent)
    : QObject(parent)
{
}

FileSearch::~FileSearch()
{
    const auto deadline = std::chrono::steady_clock::now() + kStopWait;
    for (std::shared_ptr<Walk> walk = std::move(m_walk); walk; walk = walk->replaced) {
        std::unique_lock lock(walk->mutex);
        walk->cancelled = true;
        walk->owner = nullptr;
        walk->stopped.wait_until(lock, deadline, [&] { return walk->finished; });
    }
}

void FileSearch::start(const FileSearchRequest& request)
{
    auto walk = std::make_shared<Walk>();
    walk->request = request;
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

void FileSearch::cancel()
{
    for (Walk* walk = m_walk.get(); walk; walk = walk->replaced.get()) {
        std::lock_guard lock(walk->mutex);
        walk->cancelled = true;
        walk->owner = nullptr;
    }
    // Kept, so the destructor still waits for the walks to stop.
}

bool FileSearch::isSearching() const
{
    return m_walk && !m_walk->cancelled.load();
}

} // namespace platform
