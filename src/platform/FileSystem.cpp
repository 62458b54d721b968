/*
 * Copies, moves, removes and inspects files and folders through direct POSIX calls, reporting
 * failure as false plus an optional message. A copy is first built by copyEntry in a staging
 * folder next to the destination, then renamed into place by copyIntoPlace, so a half-written item
 * does not appear under the final name. A move tries a rename first and falls back to that same
 * copy followed by removal when the two paths lie on different file systems. The recursive helpers
 * work relative to open folder descriptors and pass errors along in errno, so it has to be read or
 * saved before further calls.
 */
#include "platform/FileSystem.h"

#include "platform/Localization.h"
#include "platform/PosixFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <memory>
#include <vector>

namespace platform {

using namespace posix;

namespace {

// Answers false in every case, so a caller can report and leave in one statement. A null `error`
// drops the message.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// `code` is an errno value taken by value: the caller's errno is read before the string work here
// can change it.
QString cannotCopy(const QString& source, const QString& destination, int code)
{
    return localizedString("Cannot copy “%1” to “%2”: %3")
        .arg(source, destination, errnoText(code));
}

QString noSuchItem(const QString& path)
{
    return localizedString("“%1” does not exist.").arg(path);
}

// Without a trailing slash, so a final symbolic link is never followed.
QString cleaned(const QString& path)
{
    return QDir::cleanPath(path);
}

// Works on the text alone and expects a cleaned path: "/a/b" gives "/a", "/a" gives "/", and a
// bare "a" gives ".".
QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole path.
QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Uses lstat, so a dangling link counts as existing. Any lstat failure, not only a missing entry,
// reads as false.
bool lexists(const QByteArray& path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// Entry names of an open folder, without "." and "..".
bool listNames(int dirFd, std::vector<QByteArray>* names)
{
    // closedir also closes the descriptor it was given, so the stream gets a duplicate and the
    // caller's `dirFd` stays open. Both share one read position, hence the rewind before reading.
    const int copy = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return false;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return false;
    }
    ::rewinddir(dir);
    // readdir returns null both at the end and on an error; only errno tells them apart, so it
    // must be zero before each call.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (!(name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))))
            names->emplace_back(name);
        // Storing the name may allocate and touch errno, which would make a normal end look like a
        // failure.
        errno = 0;
    }
    // Kept across closedir, which may overwrite it; callers build their message from errno after a
    // false answer.
    const int readError = errno;
    ::closedir(dir);
    errno = readError;
    return readError == 0;
}

// Best effort: a file system without user attributes still gets the copy.
void copyUserAttributes(int from, int to)
{
    const ssize_t listSize = ::flistxattr(from, nullptr, 0);
    if (listSize <= 0)
        return;
    // The list is a run of names, each ended by a zero byte. The spare zero byte keeps strlen
    // inside the buffer.
    std::vector<char> list(size_t(listSize) + 1, 0);
    // If the list has outgrown the buffer since it was measured, this call fails and no attributes
    // are copied.
    const ssize_t got = ::flistxattr(from, list.data(), list.size() - 1);
    if (got <= 0)
        return;
    for (const char* name = list.data(); name < list.data() + got; name += std::strlen(name) + 1) {
        // Only the "user." namespace is carried over; others, such as "security.", are left
        // behind.
        if (std::strncmp(name, "user.", 5) != 0)
            continue;
        const ssize_t valueSize = ::fgetxattr(from, name, nullptr, 0);
        if (valueSize < 0)
            continue;
        // One byte more than measured, because a size of 0 makes fgetxattr report the length
        // instead of reading. An empty attribute is thus read with size 1, gives 0 and is still
        // copied.
        std::vector<char> value(size_t(valueSize) + 1);
        const ssize_t read = ::fgetxattr(from, name, value.data(), value.size());
        if (read >= 0)
            ::fsetxattr(to, name, value.data(), size_t(read), 0);
    }
}

// Copies from the current position of `in` until a read gives 0. On false errno describes the
// failed read or write, and `out` keeps what was written so far.
bool copyData(int in, int out)
{
    constexpr size_t kChunk = 128 * 1024;
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    for (;;) {
        const ssize_t n = readFully(in, buffer.get(), kChunk);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!writeFully(out, buffer.get(), size_t(n)))
            return false;
    }
}

// Names an entry by an open folder and a name inside it, so the walk does not resolve the whole
// path again at each level. The descriptor is borrowed, not owned. At the top level it is AT_FDCWD
// and `name` holds a full path.
struct CopyItem {
    int dirFd;
    QByteArray name;
    QString path; // for messages only
};

// Copies one entry (recursively for folders) without following links.
bool copyEntry(const CopyItem& from, const CopyItem& to, QString* error)
{
    struct stat st;
    if (::fstatat(from.dirFd, from.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return fail(error, cannotCopy(from.path, to.path, errno));
    // Taken before the source is read, since reading can move its access time.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};

    if (S_ISLNK(st.st_mode)) {
        // Sized for the reported length plus two: one byte for the terminator and one to notice a
        // longer target. A length of 10 gives 12 bytes, so 10 bytes read are accepted and 11 are
        // refused as possibly cut off. Some file systems report 0 for a link, hence the fallback
        // of 255.
        std::vector<char> target(size_t(st.st_size > 0 ? st.st_size : 255) + 2);
        const ssize_t n = ::readlinkat(from.dirFd, from.name.constData(), target.data(), target.size());
        if (n < 0)
            return fail(error, cannotCopy(from.path, to.path, errno));
        if (size_t(n) >= target.size() - 1)
            return fail(error, cannotCopy(from.path, to.path, ENAMETOOLONG));
        // readlinkat does not terminate its result, and symlinkat needs a C string.
        target[size_t(n)] = 0;
        if (::symlinkat(target.data(), to.dirFd, to.name.constData()) != 0)
            return fail(error, cannotCopy(from.path, to.path, errno));
        ::utimensat(to.dirFd, to.name.constData(), times, AT_SYMLINK_NOFOLLOW);
        return true;
    }

    if (S_ISREG(st.st_mode)) {
        // O_NONBLOCK: should the entry have become a pipe meanwhile, opening it
        // must not hang; fstat below refuses it.
        UniqueFd in(::openat(from.dirFd, from.name.constData(),
                             O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (!in.valid())
            return fail(error, cannotCopy(from.path, to.path, errno));
        struct stat opened;
        if (::fstat(in.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
            return fail(error, cannotCopy(from.path, to.path, errno ? errno : EINVAL));
        // O_EXCL refuses to write into an entry that already exists. Mode 0600 keeps the content
        // private to the owner until the real mode is set at the end.
        UniqueFd out(::openat(to.dirFd, to.name.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!out.valid())
            return fail(error, cannotCopy(from.path, to.path, errno));
        if (!copyData(in.get(), out.get()))
            return fail(error, cannotCopy(from.path, to.path, errno));
        // The order matters: attributes need write permission, which a read-only mode would take
        // away, and the times come last because writing changes them. The mask 0777 drops the
        // set-user-ID, set-group-ID and sticky bits, so 04755 becomes 0755.
        copyUserAttributes(in.get(), out.get());
        ::fchmod(out.get(), opened.st_mode & 0777);
        ::futimens(out.get(), times);
        // Closed by hand because some file systems report a failed write only here, and a
        // destructor could not pass that on.
        if (::close(out.release()) != 0)
            return fail(error, cannotCopy(from.path, to.path, errno));
        return true;
    }

    if (S_ISDIR(st.st_mode)) {
        UniqueFd source(::openat(from.dirFd, from.name.constData(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!source.valid())
            return fail(error, cannotCopy(from.path, to.path, errno));
        // Starts as 0700 so that children can be created even when the source folder is read-only,
        // such as 0555. Its own mode follows once it is filled.
        if (::mkdirat(to.dirFd, to.name.constData(), 0700) != 0)
            return fail(error, cannotCopy(from.path, to.path, errno));
        UniqueFd target(::openat(to.dirFd, to.name.constData(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!target.valid())
            return fail(error, cannotCopy(from.path, to.path, errno));
        std::vector<QByteArray> names;
        if (!listNames(source.get(), &names))
            return fail(error, cannotCopy(from.path, to.path, errno));
        // The raw bytes of the name go to the system calls; the decoded form serves messages only.
        // Each level keeps two descriptors open during the recursion. The first failure ends the
        // copy and leaves the partial result for copyIntoPlace to remove.
        for (const QByteArray& name : names) {
            const QString child = QFile::decodeName(name);
            if (!copyEntry({source.get(), name, from.path + QLatin1Char('/') + child},
                           {target.get(), name, to.path + QLatin1Char('/') + child}, error))
                return false;
        }
        // Done after the children, since creating entries changes the folder's modification time
        // and the final mode may forbid writing. Unlike for files, the sticky bit is kept: 01777
        // stays 01777.
        copyUserAttributes(source.get(), target.get());
        ::fchmod(target.get(), st.st_mode & 01777);
        ::futimens(target.get(), times);
        return true;
    }

    return fail(error, localizedString("Cannot copy “%1”: it is not a file, folder or link.")
                           .arg(from.path));
}

// Removes the entry `name` of the folder `dirFd`, folders with all they hold.
// Answers 0 or the first errno met.
int removeEntry(int dirFd, const QByteArray& name)
{
    // Looks at the entry itself, so a link to a folder goes to the plain unlink below and the
    // folder it points to keeps its contents.
    struct stat st;
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ::unlinkat(dirFd, name.constData(), 0) == 0 ? 0 : errno;
    UniqueFd folder(::openat(dirFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid()) {
        // Replaced by a link since the stat: remove the link, never its target.
        if (errno == ELOOP || errno == ENOTDIR)
            return ::unlinkat(dirFd, name.constData(), 0) == 0 ? 0 : errno;
        return errno;
    }
    // Unlinking children needs write and search permission on their folder, so missing owner bits
    // are added first: 0555 becomes 0755. The mask strips the file type bits from st_mode.
    if ((st.st_mode & S_IRWXU) != S_IRWXU)
        ::fchmod(folder.get(), (st.st_mode | S_IRWXU) & 07777);
    // All names are read before anything is deleted, so removal does not disturb a folder that is
    // still being listed.
    std::vector<QByteArray> names;
    if (!listNames(folder.get(), &names))
        return errno;
    // A failing child does not stop the removal of its siblings. The first code is kept, and the
    // folder itself then stays.
    int first = 0;
    for (const QByteArray& child : names) {
        const int code = removeEntry(folder.get(), child);
        if (!first)
            first = code;
    }
    folder.reset();
    if (first)
        return first;
    return ::unlinkat(dirFd, name.constData(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

// For cleanup on paths where another result is already being reported; a failure leaves the item
// behind unannounced.
void removeQuietly(const QString& path)
{
    removeEntry(AT_FDCWD, encoded(path));
}

// True when `inner` is the folder `outer` or lies inside it, compared on the
// real paths of the folders that exist. A link is copied as a link, so only a
// real folder can be copied into itself.
bool isSameOrInside(const QString& inner, const QString& outer)
{
    struct stat st;
    if (::lstat(encoded(outer).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    const QString realOuter = QFileInfo(outer).canonicalFilePath();
    if (realOuter.isEmpty())
        return false;
    // `inner` may not exist yet, and canonicalFilePath is empty for a missing item. So its parent
    // is resolved and the last name appended as text.
    const QString parent = QFileInfo(parentOf(inner)).canonicalFilePath();
    if (parent.isEmpty())
        return false;
    const QString realInner = parent == QLatin1String("/") ? QLatin1Char('/') + nameOf(inner)
                                                           : parent + QLatin1Char('/') + nameOf(inner);
    // The added slash keeps siblings apart: "/a/bc" is not inside "/a/b", while "/a/b/c" is. The
    // root needs its own test because "/" plus a slash would match no real path.
    return realInner == realOuter || realInner.startsWith(realOuter + QLatin1Char('/'))
        || realOuter == QLatin1String("/");
}

// Writes the folder's entries to disk, so that a finished rename survives a crash. Failures are
// ignored, as the item is already in place by then.
void syncFolder(const QString& path)
{
    UniqueFd fd(::open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

// Copies into a hidden staging folder beside the destination, then renames
// the finished copy into place; with `replace`, swaps it with what is there.
bool copyIntoPlace(const QString& sourcePath, const QString& destinationPath, bool replace,
                   QString* error)
{
    const QString source = cleaned(sourcePath);
    const QString destination = cleaned(destinationPath);
    const QByteArray sourceName = encoded(source);
    const QByteArray destinationName = encoded(destination);
    if (!lexists(sourceName))
        return fail(error, noSuchItem(source));
    // Catches the ordinary case before any data is copied. An item that appears during the copy is
    // met again at the rename.
    if (!replace && lexists(destinationName))
        return fail(error, cannotCopy(source, destination, EEXIST));
    if (isSameOrInside(destination, source))
        return fail(error, localizedString("Cannot copy “%1” into itself.").arg(source));

    // Staging sits in the destination's own folder because a rename cannot cross file systems.
    const QString parent = parentOf(destination);
    // mkdtemp replaces the six X characters in this buffer with a unique ending and creates the
    // folder with mode 0700, so other users cannot look into an unfinished copy.
    QByteArray stagingTemplate = encoded(parent + QStringLiteral("/.tavlo-copy-XXXXXX"));
    if (!::mkdtemp(stagingTemplate.data()))
        return fail(error, cannotCopy(source, destination, errno));
    const QString staging = QFile::decodeName(stagingTemplate);
    UniqueFd stagingFd(::open(stagingTemplate.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!stagingFd.valid()) {
        // Saved first, because the cleanup makes system calls that change errno.
        const int code = errno;
        removeQuietly(staging);
        return fail(error, cannotCopy(source, destination, code));
    }
    const QByteArray itemName = encoded(nameOf(destination));
    // The copy already carries its final name inside staging. Messages get the destination path,
    // so the user does not see the staging folder in them.
    if (!copyEntry({AT_FDCWD, sourceName, source}, {stagingFd.get(), itemName, destination}, error)) {
        removeQuietly(staging);
        return false;
    }
    ::syncfs(stagingFd.get());

    // Exactly one of the two is set below: `placed` on success, or `code` with the errno of the
    // failed step.
    bool placed = false;
    int code = 0;
    // Checked again because the destination may have vanished during the copy. With nothing there
    // to swap, even a replacing copy takes the other branch.
    if (replace && lexists(destinationName)) {
        // Swaps both names in one step, so the destination name exists throughout. The old item
        // ends up in staging under `itemName`.
        if (::renameat2(stagingFd.get(), itemName.constData(), AT_FDCWD, destinationName.constData(),
                        RENAME_EXCHANGE) == 0) {
            placed = true;
        } else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
            // No atomic swap here: move the old item aside first.
            static const char kOld[] = "old";
            if (::renameat(AT_FDCWD, destinationName.constData(), stagingFd.get(), kOld) == 0) {
                if (::renameat(stagingFd.get(), itemName.constData(), AT_FDCWD,
                               destinationName.constData()) == 0) {
                    placed = true;
                } else {
                    code = errno;
                    ::renameat(stagingFd.get(), kOld, AT_FDCWD, destinationName.constData());
                }
            } else {
                code = errno;
            }
        } else {
            code = errno;
        }
    } else {
        // The kernel refuses with EEXIST if something has appeared at the destination, so a copy
        // without `replace` does not overwrite it.
        if (::renameat2(stagingFd.get(), itemName.constData(), AT_FDCWD, destinationName.constData(),
                        RENAME_NOREPLACE) == 0) {
            placed = true;
        } else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
            // This file system lacks the no-replace flag, and a plain rename would replace an
            // existing file, so the name is looked up first.
            if (lexists(destinationName))
                code = EEXIST;
            else if (::renameat(stagingFd.get(), itemName.constData(), AT_FDCWD,
                                destinationName.constData()) == 0)
                placed = true;
            else
                code = errno;
        } else {
            code = errno;
        }
    }
    stagingFd.reset();
    // After a swap the staging folder holds the old item.
    removeQuietly(staging);
    if (!placed)
        return fail(error, cannotCopy(source, destination, code));
    // The content was flushed by syncfs before the rename; this makes the new name durable as
    // well.
    syncFolder(parent);
    return true;
}

} // namespace

// Follows links: a dangling link does not exist here, though existsNoFollow reports it.
bool FileSystem::exists(const QString& path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(encoded(path).constData(), &st) == 0;
}

// True for a link that leads to a folder as well, since stat looks at the target.
bool FileSystem::isDirectory(const QString& path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(encoded(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The path is cleaned first because lstat on "link/" would follow the link.
bool FileSystem::existsNoFollow(const QString& path)
{
    return !path.isEmpty() && lexists(encoded(cleaned(path)));
}

// Creates each missing folder from the root down: "/a/b/c" tries "/a", "/a/b" and "/a/b/c".
// Existing folders are fine, so repeating the call succeeds. After a failure the folders already
// made remain.
bool FileSystem::createDirectory(const QString& path, QString* error)
{
    if (path.isEmpty())
        return fail(error, localizedString("No folder path was given."));
    // A relative path is taken from the current directory, so the loop can start each part with a
    // slash.
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString& part : parts) {
        current += QLatin1Char('/') + part;
        const QByteArray name = encoded(current);
        // EEXIST only says that the name is taken. The stat that follows makes sure it is a
        // folder, and accepts a link to one.
        if (::mkdir(name.constData(), 0777) == 0 || errno == EEXIST) {
            struct stat st;
            if (::stat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
                return fail(error, localizedString("Cannot create the folder “%1”: “%2” is not a folder.")
                                       .arg(absolute, current));
            continue;
        }
        return fail(error, localizedString("Cannot create the folder “%1”: %2")
                               .arg(absolute, errnoText(errno)));
    }
    return true;
}

bool FileSystem::copyItem(const QString& source, const QString& destination, QString* error)
{
    return copyIntoPlace(source, destination, false, error);
}

bool FileSystem::copyItemReplacing(const QString& source, const QString& destination, QString* error)
{
    return copyIntoPlace(source, destination, true, error);
}

// Does not replace an existing destination. A false answer does not prove that nothing changed:
// after a copy across file systems, the destination may be complete while the source could not be
// fully removed.
bool FileSystem::moveItem(const QString& sourcePath, const QString& destinationPath, QString* error)
{
    const QString source = cleaned(sourcePath);
    const QString destination = cleaned(destinationPath);
    const QByteArray from = encoded(source);
    const QByteArray to = encoded(destination);
    const auto cannotMove = [&](int code) {
        return fail(error, localizedString("Cannot move “%1” to “%2”: %3")
                               .arg(source, destination, errnoText(code)));
    };
    if (!lexists(from))
        return fail(error, noSuchItem(source));
    if (lexists(to))
        return cannotMove(EEXIST);
    // Checked up front because the copy fallback would otherwise walk into its own output, and to
    // give a clearer message than the system's.
    if (isSameOrInside(destination, source))
        return fail(error, localizedString("Cannot move “%1” into itself.").arg(source));

    int code = 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    code = errno;
    // These codes mean that the flag is not supported here, so the move is retried with a plain
    // rename after a check by hand.
    if (code == EINVAL || code == ENOSYS || code == ENOTSUP) {
        if (lexists(to))
            return cannotMove(EEXIST);
        if (::rename(from.constData(), to.constData()) == 0)
            return true;
        code = errno;
    }
    // EXDEV, a rename across file systems, is the one error that copying can get round.
    if (code != EXDEV)
        return cannotMove(code);

    // The source is touched only after the copy is in place. copyIntoPlace sets its own message on
    // failure.
    if (!copyIntoPlace(source, destination, false, error))
        return false;
    QString removeError;
    if (!FileSystem::removeItem(source, &removeError))
        return fail(error, localizedString("“%1” was copied to “%2”, but the original could not be removed: %3")
                               .arg(source, destination, removeError));
    return true;
}

// A missing item is an error here, not a success. Cleaning drops a trailing slash, so "link/"
// removes the link itself. After a failure inside a folder, some of its contents may already be
// gone.
bool FileSystem::removeItem(const QString& pathIn, QString* error)
{
    const QString path = cleaned(pathIn);
    const QByteArray name = encoded(path);
    if (path.isEmpty() || !lexists(name))
        return fail(error, noSuchItem(path));
    if (const int code = removeEntry(AT_FDCWD, name))
        return fail(error, localizedString("Cannot remove “%1”: %2").arg(path, errnoText(code)));
    return true;
}

// Answers the new path, or an empty string with `error` set when the move fails.
QString FileSystem::moveDamagedFileAside(const QString& path, QString* error)
{
    const QString base = path + QStringLiteral(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString candidate = base;
    // Several files set aside within the same second share the base name; the first keeps it and
    // later ones get "-2", "-3" and so on. moveItem still refuses a name that is taken after this
    // check.
    for (int n = 2; existsNoFollow(candidate); ++n)
        candidate = base + QStringLiteral("-%1").arg(n);
    return moveItem(path, candidate, error) ? candidate : QString();
}

bool FileSystem::setModificationTime(const QString& path, const QDateTime& time)
{
    const qint64 milliseconds = time.toMSecsSinceEpoch();
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is; tv_sec is ignored with this marker.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(milliseconds / 1000);
    // The rest below one second, in nanoseconds: 1500 ms gives 1 s and 500000000 ns.
    times[1].tv_nsec = static_cast<long>((milliseconds % 1000) * 1000000);
    // Sets the time of a link itself, whereas fileTimes reads that of its target.
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// Either pointer may be null when that time is not wanted. On false neither is written.
bool FileSystem::fileTimes(const QString& path, QDateTime* created, QDateTime* modified)
{
    // statx answers in UTC seconds: no conversion through the local zone,
    // which would read the zone data for every file.
    struct statx status {};
    const QByteArray encoded = QFile::encodeName(path);
    if (path.isEmpty() || statx(AT_FDCWD, encoded.constData(), 0, STATX_MTIME | STATX_BTIME, &status) != 0)
        return false;
    const auto utc = [](const struct statx_timestamp& time) {
        // Fractions of a millisecond are cut off, not rounded: 1 s and 999999999 ns give 1999 ms.
        return QDateTime::fromMSecsSinceEpoch(qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000, Qt::UTC);
    };
    // Not every file system records a creation time. The mask tells whether the field was filled;
    // if not, the caller gets an invalid QDateTime and the call still succeeds.
    if (created)
        *created = (status.stx_mask & STATX_BTIME) ? utc(status.stx_btime) : QDateTime();
    if (modified)
        *modified = (status.stx_mask & STATX_MTIME) ? utc(status.stx_mtime) : QDateTime();
    return true;
}

} // namespace platform
