/*
 * Writes the data to a randomly named temporary file beside the target, then renames it over the
 * target. The order carries the guarantee: permission bits, data, flush, close, hook, rename,
 * folder flush. A failure up to and including the rename goes through one cleanup lambda that
 * removes the temporary file. The test hook is shared by all threads and guarded by a mutex.
 */
#include "platform/AtomicFile.h"

#include "platform/Localization.h"
#include "platform/PosixFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace platform {

using namespace posix;

namespace {

std::mutex& hookMutex()
{
    static std::mutex mutex;
    return mutex;
}

AtomicWriteHook& hookStorage()
{
    static AtomicWriteHook hook;
    return hook;
}

bool runHook(const QString& temporaryPath)
{
    AtomicWriteHook hook;
    {
        std::lock_guard lock(hookMutex());
        // Copied under the lock and called outside it, so a hook may itself set or remove the hook
        // without deadlock.
        hook = hookStorage();
    }
    return !hook || hook(temporaryPath);
}

bool fail(QString* error, const QString& path, const QString& reason)
{
    if (error)
        *error = localizedString("Cannot write “%1”: %2").arg(path, reason);
    return false;
}

// O_EXCL with a random name rather than mkstemp, so a new file gets the
// usual 0666 less the umask instead of mkstemp's fixed 0600.
UniqueFd createTemporary(const QString& folder, const QString& name, QString* temporaryPath)
{
    // Only a name that is already taken is worth another try. Other errors return at once, with
    // errno left for the caller's message.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString candidate = QDir(folder).filePath(
            QStringLiteral(".%1.%2.tmp").arg(name).arg(QRandomGenerator::global()->generate64(), 16, 16,
                                                      QLatin1Char('0')));
        const int fd = ::open(encoded(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *temporaryPath = candidate;
            return UniqueFd(fd);
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

} // namespace

void setAtomicWriteBeforeRenameHook(AtomicWriteHook hook)
{
    std::lock_guard lock(hookMutex());
    hookStorage() = std::move(hook);
}

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    if (path.isEmpty())
        return fail(error, path, localizedString("no file name was given."));
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QString target = info.absoluteFilePath();

    struct stat existing;
    bool keepMode = false;
    // lstat looks at a link itself, so a link counts as not regular and its mode is not copied.
    // ENOENT just means a new file.
    if (::lstat(encoded(target).constData(), &existing) == 0)
        keepMode = S_ISREG(existing.st_mode);
    else if (errno != ENOENT)
        return fail(error, path, errnoText(errno));

    QString temporaryPath;
    UniqueFd fd = createTemporary(folder, info.fileName(), &temporaryPath);
    if (!fd.valid())
        return fail(error, path, errnoText(errno));
    // Callers turn errno into text before this runs, so closing and unlinking cannot change the
    // reported reason.
    auto abandon = [&](const QString& reason) {
        fd.reset();
        ::unlink(encoded(temporaryPath).constData());
        return fail(error, path, reason);
    };

    // The mask removes the file type: 0100644 becomes 0644. fchmod is not subject to the umask, so
    // the old bits return exactly.
    if (keepMode && ::fchmod(fd.get(), existing.st_mode & 07777) != 0)
        return abandon(errnoText(errno));
    if (!writeFully(fd.get(), data.constData(), size_t(data.size())))
        return abandon(errnoText(errno));
    // Without this the rename could reach the disk before the data, and a crash would leave a
    // short or empty target.
    if (::fsync(fd.get()) != 0)
        return abandon(errnoText(errno));
    // The descriptor is released first, so it is not closed a second time by abandon() or the
    // destructor. close() can still report a write error.
    const int closing = ::close(fd.release());
    if (closing != 0)
        return abandon(errnoText(errno));
    if (!runHook(temporaryPath))
        return abandon(localizedString("the write was stopped before the file was replaced."));
    if (::rename(encoded(temporaryPath).constData(), encoded(target).constData()) != 0)
        return abandon(errnoText(errno));

    // Without this the rename itself may not survive a power cut.
    UniqueFd folderFd(::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // EINVAL comes from file systems that cannot flush a folder and EROFS from read-only ones;
    // neither fails the write.
    if (folderFd.valid() && ::fsync(folderFd.get()) != 0 && errno != EINVAL && errno != EROFS)
        return fail(error, path, errnoText(errno));
    return true;
}

} // namespace platform
