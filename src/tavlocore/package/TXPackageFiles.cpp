/*
 * Does the disk work of a package through open folder descriptors and paths relative to them.
 * openParent walks such a path folder by folder without following links, and reading, removing and
 * opening inner folders build on it. Written files are either synced at once or handed to a
 * PendingSyncs, whose sync must succeed before a rename makes them count. Results come back as an
 * Outcome, a descriptor or an optional, with the reason in an optional Status. The writing,
 * syncing and renaming steps first ask the fault hook, so a test can stop them at a chosen point.
 */
#include "tavlocore/package/TXPackageFiles.h"

#include "tavlocore/package/TXPackageNames.h"

#include "platform/SideBySide.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavlocore::packagefiles {

namespace {

// The root is depth 0, so folders down to depth 64 are swept and one at depth 65 makes the result
// incomplete. Each level holds a descriptor and a stack frame while its children are walked, which
// is why there is a bound.
constexpr int kMaximumSweepDepth = 64;
// One MiB per read, so a large source file is never held in memory whole.
constexpr qsizetype kCopyChunk = 1 << 20;

QByteArray encoded(const QString& name)
{
    return QFile::encodeName(name);
}

// ELOOP is what an open with O_NOFOLLOW reports for a link, hence Unsafe. The raw errno is kept as
// well, because describe() turns it into words.
Status statusFromErrno(int error)
{
    Status status;
    status.error = error;
    switch (error) {
    case ENOENT:
        status.failure = Failure::Missing;
        break;
    case ELOOP:
        status.failure = Failure::Unsafe;
        break;
    default:
        status.failure = Failure::Io;
        break;
    }
    return status;
}

void setStatus(Status* out, const Status& status)
{
    if (out)
        *out = status;
}

// A component that exists but is a link (or not a folder where one is
// expected) is unsafe rather than missing.
Status classifyOpenFailure(int folderFd, const QByteArray& component, int error)
{
    if (error == ENOTDIR || error == ELOOP) {
        // O_DIRECTORY together with O_NOFOLLOW can report a link as ENOTDIR, the same error a
        // regular file gives. A stat that does not follow links tells them apart: a link becomes
        // Unsafe, a regular file in a folder's place becomes NotAFile.
        struct stat info {};
        if (::fstatat(folderFd, component.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
            return Status{Failure::Unsafe, error};
        if (error == ENOTDIR)
            return Status{Failure::NotAFile, error};
    }
    return statusFromErrno(error);
}

// Asks the hook about a step; Fail answers as an EIO would.
std::optional<Outcome> injected(TXPackageStep step, const QString& path, Status* status)
{
    const TXPackageFault answer = packageFaultAt(step, path);
    if (answer == TXPackageFault::Fail) {
        setStatus(status, Status{Failure::Io, EIO});
        return Outcome::Failed;
    }
    if (answer == TXPackageFault::Crash) {
        setStatus(status, Status{Failure::Io, EIO});
        return Outcome::Crashed;
    }
    // Empty means that nothing was injected and the caller goes on with the real step.
    return std::nullopt;
}

// write may take fewer bytes than offered: if 6 of 10 are accepted, the next round offers the
// remaining 4. On false, errno still holds the reason and callers read it straight away. A size of
// zero succeeds without a write.
bool writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

UniqueFd openForWriting(int folderFd, const QString& name, Status* status)
{
    // An existing file of this name is emptied and reused. O_NOFOLLOW guards only the last
    // component, so the folder must already have been reached without following links.
    const int fd = ::openat(folderFd, encoded(name).constData(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        setStatus(status, classifyOpenFailure(folderFd, encoded(name), errno));
    return UniqueFd(fd);
}

// Replacing a file by rename brings another inode, while writing to it in place moves its change
// time, so the two together reveal either kind of change.
FileIdentity identityFromStat(const struct stat& info)
{
    return FileIdentity{static_cast<quint64>(info.st_ino), static_cast<qint64>(info.st_ctim.tv_sec),
                        static_cast<qint64>(info.st_ctim.tv_nsec)};
}

// The empty path is the root itself. Counting it as protected is also what ends the upward climb
// in removeFile.
bool isProtected(const QString& relative, const QSet<QString>& keep)
{
    return relative.isEmpty() || keep.contains(relative);
}

// Walks one folder; answers whether the folder is empty afterwards.
bool sweepFolder(int folderFd, const QString& prefix, int depth,
                 const std::function<bool(const QString&)>& isReferenced, const QSet<QString>& keep,
                 SweepResult* result, bool* removedSomething)
{
    if (depth > kMaximumSweepDepth) {
        result->complete = false;
        return false;
    }
    // closedir closes the descriptor that fdopendir took over. The duplicate leaves folderFd open
    // for the removals and the descent that follow the listing.
    const int listFd = ::dup(folderFd);
    if (listFd < 0) {
        result->complete = false;
        return false;
    }
    DIR* directory = ::fdopendir(listFd);
    if (!directory) {
        ::close(listFd);
        result->complete = false;
        return false;
    }
    bool empty = true;
    // Names are gathered first and acted on after closedir, so the folder does not change while it
    // is being listed and no listing stays open during the recursion.
    QStringList folders;
    QStringList doomed;
    while (dirent* entry = ::readdir(directory)) {
        const char* rawName = entry->d_name;
        if (std::strcmp(rawName, ".") == 0 || std::strcmp(rawName, "..") == 0)
            continue;
        const QString name = QFile::decodeName(rawName);
        // The listing tells the kind on most file systems: a package of
        // thousands of chunk files is swept at every open.
        mode_t kind = entry->d_type == DT_DIR ? S_IFDIR : entry->d_type == DT_REG ? S_IFREG : 0;
        // Some file systems leave the type out of the listing, and only then is a stat per entry
        // needed. It does not follow links, so a link falls to the last branch and stays.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            if (::fstatat(folderFd, rawName, &info, AT_SYMLINK_NOFOLLOW) != 0) {
                // An entry of unknown kind counts as still present, which keeps its folder from
                // being removed.
                empty = false;
                continue;
            }
            kind = info.st_mode & S_IFMT;
        }
        // The prefix is empty at the root and ends in a slash below it, so "a/" and "b" give
        // "a/b", the form isReferenced and keep are asked with. A regular file is removed only if
        // its name is a temporary one, or a generation name that isReferenced denies; other files
        // stay, whatever they are.
        const QString relative = prefix + name;
        if (S_ISDIR(kind)) {
            folders << name;
        } else if (S_ISREG(kind)
                   && (packagenames::isTemporaryFileName(name)
                       || (packagenames::isGenerationFileName(name) && !isReferenced(relative)))) {
            doomed << name;
        } else {
            empty = false;
        }
    }
    ::closedir(directory);

    for (const QString& name : doomed) {
        if (::unlinkat(folderFd, encoded(name).constData(), 0) == 0) {
            ++result->removedFiles;
            *removedSomething = true;
        } else if (errno != ENOENT) {
            // A file that has vanished in the meantime is as good as removed, but one that refuses
            // to go leaves the sweep incomplete and the folder occupied.
            result->complete = false;
            empty = false;
        }
    }
    for (const QString& name : folders) {
        const QString relative = prefix + name;
        // O_NOFOLLOW matters although the listing said folder: the name could have become a link
        // since, and the sweep must not leave the package through it.
        UniqueFd child(::openat(folderFd, encoded(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!child.isValid()) {
            empty = false;
            continue;
        }
        // Tracked for each child, because a folder goes only if this sweep took something out of
        // it; one that was already empty stays. Removal can travel upwards: when "a/b" loses its
        // last file and is removed, "a" counts as changed too and goes if nothing else is in it
        // and keep does not name it.
        bool removedInside = false;
        const bool childEmpty = sweepFolder(child.get(), relative + QLatin1Char('/'), depth + 1, isReferenced, keep,
                                            result, &removedInside);
        child.reset();
        *removedSomething = *removedSomething || removedInside;
        if (childEmpty && removedInside && !isProtected(relative, keep)
            && ::unlinkat(folderFd, encoded(name).constData(), AT_REMOVEDIR) == 0)
            continue;
        empty = false;
    }
    return empty;
}

} // namespace

// The descriptor held so far is closed, and the other object is left with -1, so two objects never
// close the same number.
UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    if (this != &other)
        reset(other.release());
    return *this;
}

// The caller must close the returned descriptor from here on.
int UniqueFd::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void UniqueFd::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

// Refusals decided here may carry an error of 0, for which strerror would speak of success, so
// they get fixed words. Missing and Io use the system's text for the errno.
QString Status::describe() const
{
    switch (failure) {
    case Failure::None:
        return {};
    case Failure::TooLarge:
        return QStringLiteral("file too large");
    case Failure::NotAFile:
        return QStringLiteral("not a regular file");
    case Failure::Unsafe:
        return QStringLiteral("symbolic link");
    case Failure::Missing:
    case Failure::Io:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

// Links in this path are followed, unlike in the relative paths below: it names the starting
// folder, and the stricter walk begins inside it.
UniqueFd openFolder(const QString& path, Status* status)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        setStatus(status, errno == ENOTDIR ? Status{Failure::NotAFile, errno} : statusFromErrno(errno));
    return UniqueFd(fd);
}

QString lastComponent(const QString& relative)
{
    return relative.section(QLatin1Char('/'), -1);
}

// "a/b/c" gives "a/b", and a name without a slash gives the empty path, meaning the root.
QString parentOf(const QString& relative)
{
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relative.left(slash);
}

// Each folder is opened relative to the one before it, since O_NOFOLLOW on a whole path would
// check its last component only. The last component of the relative path is left to the caller and
// need not exist.
UniqueFd openParent(int rootFd, const QString& relative, bool create, Status* status, QSet<QString>* madeFolders)
{
    // Working on a duplicate lets the walk close each folder it leaves without closing the
    // caller's root.
    UniqueFd current(::dup(rootFd));
    if (!current.isValid()) {
        setStatus(status, statusFromErrno(errno));
        return {};
    }
    const QStringList components = relative.split(QLatin1Char('/'));
    QString walked;
    // Stops before the last component: "a/b/c" opens "a" and then "b", while "c" alone opens
    // nothing and yields the duplicate of the root.
    for (qsizetype i = 0; i + 1 < components.size(); ++i) {
        const QByteArray component = encoded(components.at(i));
        walked += (walked.isEmpty() ? QString() : QStringLiteral("/")) + components.at(i);
        int fd = ::openat(current.get(), component.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT && create) {
            // EEXIST is accepted because another process may have made the folder since the failed
            // open. The open below uses the same flags, so a link that turned up there is still
            // refused.
            if (::mkdirat(current.get(), component.constData(), 0755) != 0 && errno != EEXIST) {
                setStatus(status, statusFromErrno(errno));
                return {};
            }
            // Holds paths from the root, such as "a" and then "a/b", not bare names.
            if (madeFolders)
                madeFolders->insert(walked);
            fd = ::openat(current.get(), component.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd < 0) {
            setStatus(status, classifyOpenFailure(current.get(), component, errno));
            return {};
        }
        current.reset(fd);
    }
    return current;
}

std::optional<QByteArray> readFile(int rootFd, const QString& relative, qint64 maximumSize, Status* status,
                                   FileIdentity* identity)
{
    UniqueFd folder = openParent(rootFd, relative, false, status);
    if (!folder.isValid())
        return std::nullopt;
    const QByteArray name = encoded(lastComponent(relative));
    // Without O_NONBLOCK, opening a named pipe would wait for a writer. With it the open returns
    // and the test for a regular file refuses the pipe.
    UniqueFd file(::openat(folder.get(), name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!file.isValid()) {
        setStatus(status, classifyOpenFailure(folder.get(), name, errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        setStatus(status, statusFromErrno(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        setStatus(status, Status{Failure::NotAFile, 0});
        return std::nullopt;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly maximumSize is still read.
    if (info.st_size > maximumSize) {
        setStatus(status, Status{Failure::TooLarge, 0});
        return std::nullopt;
    }
    // Taken from the open descriptor, so it describes the file whose bytes are read even if the
    // name is replaced meanwhile.
    if (identity)
        *identity = identityFromStat(info);
    QByteArray bytes(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            setStatus(status, statusFromErrno(errno));
            return std::nullopt;
        }
        if (got == 0)
            break;
        done += got;
    }
    // A file that shrank while being read is answered as it now stands; the
    // caller's size and checksum tests catch the difference.
    bytes.truncate(done);
    // Success clears the status, so one reused from an earlier call does not keep its old failure.
    setStatus(status, Status{});
    return bytes;
}

// A failed stat yields a default FileIdentity and no error. A link is described itself, not its
// target.
FileIdentity identityOf(int folderFd, const QString& name)
{
    struct stat info {};
    if (::fstatat(folderFd, encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    return identityFromStat(info);
}

// The lock belongs to the open folder, not to the number: duplicates of folderFd share it, and it
// lasts until it is unlocked or the last of them is closed.
bool lockFolder(int folderFd, bool wait)
{
    for (;;) {
        if (::flock(folderFd, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0)
            return true;
        if (errno == EINTR)
            continue;
        // Only a lock held elsewhere counts as refusal. Other errors, such as a file system
        // without flock, answer true, so the caller goes on there without a lock.
        return errno != EWOULDBLOCK;
    }
}

// Takes over the file and usually only queues it: the first 63 return Ok unsynced, the 64th syncs
// the whole batch. Callers must therefore finish with sync(), and an error answered here may
// belong to an earlier file. The batch also bounds how many descriptors are open.
Outcome PendingSyncs::add(UniqueFd file, Status* status)
{
    constexpr size_t kBatch = 64;
    m_files.push_back(std::move(file));
    return m_files.size() >= kBatch ? sync(status) : Outcome::Ok;
}

Outcome PendingSyncs::sync(Status* status)
{
    // One slot per file, so calls running at the same time never write to the same element.
    std::vector<int> errors(m_files.size(), 0);
    platform::runSideBySide(m_files.size(), 1, [&](size_t index) {
        // If fsync fails, close is skipped and the descriptor stays owned until clear() closes it.
        // Otherwise release() gives it up first, so it is not closed twice.
        if (::fsync(m_files[index].get()) != 0 || ::close(m_files[index].release()) != 0)
            errors[index] = errno;
    });
    m_files.clear();
    // Every file has been tried by now; the first error in queue order is the one reported. The
    // queue is empty after a failure too.
    for (const int error : errors) {
        if (error != 0) {
            setStatus(status, statusFromErrno(error));
            return Outcome::Failed;
        }
    }
    return Outcome::Ok;
}

// Ok means that the bytes were written, not that they have reached the disk; that holds only once
// pending has been synced.
Outcome writeForSync(int folderFd, const QString& name, const QByteArray& bytes, TXPackageStep writeStep,
                     TXPackageStep syncStep, const QString& faultPath, PendingSyncs& pending, Status* status)
{
    const std::optional<Outcome> early = injected(writeStep, faultPath, status);
    // Only Fail stops here. Crash goes on to open the file, since it has to leave half of the
    // bytes behind.
    if (early == Outcome::Failed)
        return Outcome::Failed;
    UniqueFd file = openForWriting(folderFd, name, status);
    if (!file.isValid())
        return Outcome::Failed;
    if (early == Outcome::Crashed) {
        // A power cut in the middle of the write leaves a torn file.
        writeAll(file.get(), bytes.constData(), bytes.size() / 2);
        return Outcome::Crashed;
    }
    if (!writeAll(file.get(), bytes.constData(), bytes.size())) {
        setStatus(status, statusFromErrno(errno));
        return Outcome::Failed;
    }
    if (const std::optional<Outcome> injectedSync = injected(syncStep, faultPath, status))
        return *injectedSync;
    return pending.add(std::move(file), status);
}

Outcome writeAndSync(int folderFd, const QString& name, const QByteArray& bytes, TXPackageStep writeStep,
                     TXPackageStep syncStep, const QString& faultPath, Status* status)
{
    // A queue of its own makes this one file durable before the call returns.
    PendingSyncs pending;
    const Outcome outcome = writeForSync(folderFd, name, bytes, writeStep, syncStep, faultPath, pending, status);
    return outcome == Outcome::Ok ? pending.sync(status) : outcome;
}

// Copies in chunks and hands each one to consume after writing it, in file order, so a checksum
// built there covers exactly the copied bytes without a second read. The size is set only on
// success, and consume may already have seen part of a copy that then fails.
Outcome copyAndSync(const QString& sourcePath, int folderFd, const QString& name,
                    const std::function<void(const char*, qsizetype)>& consume, const QString& faultPath,
                    qint64* size, Status* status)
{
    UniqueFd source(::open(encoded(sourcePath).constData(), O_RDONLY | O_CLOEXEC));
    if (!source.isValid()) {
        setStatus(status, statusFromErrno(errno));
        return Outcome::Failed;
    }
    struct stat info {};
    if (::fstat(source.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        setStatus(status, Status{Failure::NotAFile, 0});
        return Outcome::Failed;
    }
    const std::optional<Outcome> early = injected(TXPackageStep::WriteFile, faultPath, status);
    if (early == Outcome::Failed)
        return Outcome::Failed;
    UniqueFd file = openForWriting(folderFd, name, status);
    if (!file.isValid())
        return Outcome::Failed;
    // The file has been created or emptied by now, so this crash leaves it with no bytes.
    if (early == Outcome::Crashed)
        return Outcome::Crashed;
    QByteArray buffer(kCopyChunk, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer.data(), static_cast<size_t>(buffer.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            setStatus(status, statusFromErrno(errno));
            return Outcome::Failed;
        }
        if (got == 0)
            break;
        if (!writeAll(file.get(), buffer.constData(), got)) {
            setStatus(status, statusFromErrno(errno));
            return Outcome::Failed;
        }
        consume(buffer.constData(), got);
        total += got;
    }
    if (const std::optional<Outcome> injectedSync = injected(TXPackageStep::SyncFile, faultPath, status))
        return *injectedSync;
    // Synced directly rather than queued, so Ok means the copy is on disk. Its entry in the folder
    // still needs a sync of the folder.
    if (::fsync(file.get()) != 0 || ::close(file.release()) != 0) {
        setStatus(status, statusFromErrno(errno));
        return Outcome::Failed;
    }
    *size = total;
    return Outcome::Ok;
}

// Syncing a file does not make its name durable; the folder that gained or lost the entry has to
// be synced as well.
Outcome syncFolder(int folderFd, TXPackageStep step, const QString& faultPath, Status* status)
{
    if (const std::optional<Outcome> early = injected(step, faultPath, status))
        return *early;
    if (::fsync(folderFd) != 0) {
        setStatus(status, statusFromErrno(errno));
        return Outcome::Failed;
    }
    return Outcome::Ok;
}

// Takes over the folder's descriptor and lets its fsync run with those of the queued files, so a
// failure may show only at a later add or sync.
Outcome syncFolderLater(UniqueFd folder, TXPackageStep step, const QString& faultPath, PendingSyncs& pending,
                        Status* status)
{
    if (const std::optional<Outcome> early = injected(step, faultPath, status))
        return *early;
    return pending.add(std::move(folder), status);
}

Outcome renameInFolder(int folderFd, const QString& from, const QString& to, TXPackageStep step,
                       const QString& faultPath, Status* status)
{
    if (const std::optional<Outcome> early = injected(step, faultPath, status))
        return *early;
    // Replaces the target in one step, so a reader finds either the old file or the new one. The
    // source must be synced beforehand, or a power cut could leave the new name with incomplete
    // content.
    if (::renameat(folderFd, encoded(from).constData(), folderFd, encoded(to).constData()) != 0) {
        setStatus(status, classifyOpenFailure(folderFd, encoded(to), errno));
        return Outcome::Failed;
    }
    return Outcome::Ok;
}

Outcome removeFile(int rootFd, const QString& relative, const QSet<QString>& keep, std::optional<TXPackageStep> step,
                   Status* status)
{
    // Without a step the hook is not asked, so the removal cannot be made to fail.
    if (step) {
        if (const std::optional<Outcome> early = injected(*step, relative, status))
            return *early;
    }
    UniqueFd folder = openParent(rootFd, relative, false, status);
    if (!folder.isValid())
        return status && status->failure == Failure::Missing ? Outcome::Ok : Outcome::Failed;
    // A file that is already gone counts as removed, which makes it harmless to repeat a removal.
    if (::unlinkat(folder.get(), encoded(lastComponent(relative)).constData(), 0) != 0 && errno != ENOENT) {
        setStatus(status, statusFromErrno(errno));
        return Outcome::Failed;
    }
    folder.reset();
    // Folders of removed assets go with their last file; a folder that still
    // holds something refuses, which ends the climb.
    for (QString parent = parentOf(relative); !isProtected(parent, keep); parent = parentOf(parent)) {
        // For "a/b/c" the climb tries "a/b", then "a", and ends at the root or at a folder in
        // keep. It passes no status, because a folder left behind does not make the removal fail.
        UniqueFd above = openParent(rootFd, parent, false, nullptr);
        if (!above.isValid() || ::unlinkat(above.get(), encoded(lastComponent(parent)).constData(), AT_REMOVEDIR) != 0)
            break;
    }
    return Outcome::Ok;
}

UniqueFd openFolderInside(int rootFd, const QString& relative, Status* status)
{
    // The root has no parent to open it from, so it is duplicated; the caller owns the result in
    // either case.
    if (relative.isEmpty()) {
        UniqueFd copy(::dup(rootFd));
        if (!copy.isValid())
            setStatus(status, statusFromErrno(errno));
        return copy;
    }
    UniqueFd parent = openParent(rootFd, relative, false, status);
    if (!parent.isValid())
        return {};
    const QByteArray name = encoded(lastComponent(relative));
    UniqueFd folder(::openat(parent.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isValid())
        setStatus(status, classifyOpenFailure(parent.get(), name, errno));
    return folder;
}

SweepResult sweep(int rootFd, const std::function<bool(const QString& relative)>& isReferenced,
                  const QSet<QString>& keep)
{
    SweepResult result;
    bool removedSomething = false;
    // The answer whether the root ended up empty is dropped, as the root itself is never removed.
    sweepFolder(rootFd, QString(), 0, isReferenced, keep, &result, &removedSomething);
    return result;
}

} // namespace tavlocore::packagefiles
