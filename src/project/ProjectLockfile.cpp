/*
 * Writes, reads and judges the small property list beside a project package that tells which user,
 * machine and run has it open. The entry points that touch the disk derive the same sibling path
 * from the package URL, and reading sorts what is there into missing, damaged or read. Creating,
 * removing and taking over look at the existing record before they change anything. Ownership is
 * decided in steps: user and machine first, then process number, with the boot identifier telling
 * apart equal numbers from different boots.
 */
#include "project/ProjectLockfile.h"

#include "hvcore/HVSystem.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace project {

namespace {

const QString kLogTag = QStringLiteral("Lockfile");
// These strings are the format on disk: with a changed key, records already written would read as
// having no such value.
const QString kUserKey = QStringLiteral("user");
const QString kMachineKey = QStringLiteral("machine");
const QString kDateKey = QStringLiteral("date");
const QString kPathKey = QStringLiteral("path");
// Which run of the program wrote it, so a lockfile left by a crash of this
// user's program on this machine can be told from one still in use.
const QString kProcessKey = QStringLiteral("process");
const QString kBootKey = QStringLiteral("boot");

// Empty when the file cannot be opened; callers take that as unknown and skip the boot comparison.
// Trimming drops the newline that would otherwise become part of the stored value.
QString currentBootIdentifier()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.read(64)).trimmed() : QString();
}

// A real lockfile is a few hundred bytes; the folder may be shared, so a
// huge or endless file must not be read whole.
constexpr qint64 kMaxLockfileBytes = 64 * 1024;

enum class ReadStatus { Missing, Damaged, Read };

// The default status makes a plain {} mean that there is no lockfile.
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    QVariantMap contents;
};

ReadResult readLockfile(const QString& path)
{
    // O_NONBLOCK so a FIFO planted in its place cannot hang the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        // Only a name that does not exist, or a path through something that is no folder, counts
        // as missing. Other failures, such as ELOOP for a symbolic link under O_NOFOLLOW, mean
        // that something occupies the name, so they report Damaged.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        platform::logLine(kLogTag, QStringLiteral("cannot open %1, treated as no lockfile").arg(path));
        return {ReadStatus::Damaged, {}};
    }
    QByteArray data;
    struct stat info {};
    // Checked on the open descriptor, so the answer concerns the very file that is read next. A
    // FIFO opens without blocking and is turned away here.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxLockfileBytes;
    if (ok) {
        // One byte more than allowed, so a file that grows after fstat is noticed: reading 65537
        // bytes exceeds the limit of 65536 and clears ok.
        data.resize(kMaxLockfileBytes + 1);
        qsizetype total = 0;
        while (total < data.size()) {
            const ssize_t got = ::read(fd, data.data() + total, size_t(data.size() - total));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                // Zero is the end of the file and keeps ok; a negative result is a read error.
                ok = got == 0;
                break;
            }
            total += got;
        }
        ok = ok && total <= kMaxLockfileBytes;
        data.truncate(total);
    }
    ::close(fd);
    if (ok) {
        const QVariant value = platform::propertyListFromData(data);
        if (value.metaType().id() == QMetaType::QVariantMap)
            return {ReadStatus::Read, value.toMap()};
    }
    platform::logLine(kLogTag, QStringLiteral("damaged lockfile %1, treated as no lockfile").arg(path));
    return {ReadStatus::Damaged, {}};
}

// A value of another type counts as absent, so a number stored under a key gives an empty string
// and is not converted.
QString stringValue(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    return value.metaType().id() == QMetaType::QString ? value.toString() : QString();
}

// A file that is already gone counts as removed, since the wanted state is reached.
bool removeFile(const QString& path)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return true;
    platform::logLine(kLogTag, QStringLiteral("cannot remove %1").arg(path));
    return false;
}

enum class ExclusiveResult { Created, Exists, Failed };

// A complete temporary file is hard-linked into place, which fails when the
// name exists; file systems without hard links get an O_EXCL create instead.
ExclusiveResult createExclusively(const QString& path, const QByteArray& data)
{
    const QFileInfo target(path);
    // The temporary file sits in the target's folder because a hard link cannot cross file
    // systems; the UUID keeps concurrent openers from using the same name.
    const QString temporary = target.path() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.')
        + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!platform::writeFileAtomically(temporary, data))
        return ExclusiveResult::Failed;
    const QByteArray encodedPath = QFile::encodeName(path);
    const int linked = ::link(QFile::encodeName(temporary).constData(), encodedPath.constData());
    // Saved before removeFile, whose unlink may overwrite errno.
    const int linkError = errno;
    removeFile(temporary);
    if (linked == 0)
        return ExclusiveResult::Created;
    if (linkError == EEXIST)
        return ExclusiveResult::Exists;
    // Only errors that can mean hard links are unavailable here go on to the O_EXCL create;
    // others, such as ENOSPC, end the attempt.
    if (linkError != EPERM && linkError != ENOTSUP && linkError != EOPNOTSUPP && linkError != EMLINK)
        return ExclusiveResult::Failed;

    const int fd = ::open(encodedPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return errno == EEXIST ? ExclusiveResult::Exists : ExclusiveResult::Failed;
    qsizetype written = 0;
    bool ok = true;
    while (ok && written < data.size()) {
        const ssize_t put = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (put < 0 && errno == EINTR)
            continue;
        ok = put > 0;
        if (ok)
            written += put;
    }
    // fsync comes first in the expression so that it runs even after a failed write, while ok
    // keeps the earlier failure.
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    if (!ok) {
        // The file is this call's own, as O_EXCL has just created it; left behind, a partial
        // record would occupy the name.
        removeFile(path);
        return ExclusiveResult::Failed;
    }
    return ExclusiveResult::Created;
}

} // namespace

QString ProjectLockfile::lockfilePathForProjectAtURL(const QUrl& packageURL)
{
    QString path = packageURL.toLocalFile();
    // With a trailing slash QFileInfo gives an empty file name. "/work/Plan.abc/" becomes
    // "/work/Plan.abc" and yields "/work/Plan.tavloLockfile".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts no extension: ".abc" keeps its whole name, and "Plan" without a dot
    // does too.
    const QString base = dot > 0 ? name.left(dot) : name;
    return info.path() + QLatin1Char('/') + base + QStringLiteral(".tavloLockfile");
}

std::optional<QVariantMap> ProjectLockfile::lockfileParametersForProjectAtURL(const QUrl& packageURL)
{
    if (!packageURL.isLocalFile())
        return std::nullopt;
    ReadResult result = readLockfile(lockfilePathForProjectAtURL(packageURL));
    if (result.status != ReadStatus::Read)
        return std::nullopt;
    // The path is not part of the stored record; it is added for the caller and replaces any value
    // the file has under that key.
    result.contents.insert(kPathKey, packageURL.toLocalFile());
    return result.contents;
}

// Qt has no medium date style: the long one without weekday and with the
// month abbreviated stands in for it.
QString ProjectLockfile::lockfileDateString(const QDateTime& when)
{
    const QLocale locale;
    QString dateFormat = locale.dateFormat(QLocale::LongFormat);
    dateFormat.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    // Longest pattern first: removing the bare "dddd" earlier would leave its comma behind. "dddd,
    // MMMM d, yyyy" ends as "MMM d, yyyy".
    for (const QString& weekday : {QStringLiteral("dddd, "), QStringLiteral("dddd "), QStringLiteral("dddd")})
        dateFormat.remove(weekday);
    return locale.toString(when.date(), dateFormat.trimmed()) + QStringLiteral(", ")
        + locale.toString(when.time(), QLocale::ShortFormat);
}

// The process number is stored as text because stringValue accepts nothing but strings.
QVariantMap ProjectLockfile::currentLockfileContents()
{
    return {
        {kUserKey, hvcore::HVSystem::userShortName()},
        {kMachineKey, hvcore::HVSystem::computerSharingName()},
        {kDateKey, lockfileDateString(QDateTime::currentDateTime())},
        {kProcessKey, QString::number(qint64(::getpid()))},
        {kBootKey, currentBootIdentifier()},
    };
}

// True only on proof that the writing run has ended: another boot, or ESRCH from signal 0, which
// tests for a process without disturbing it. EPERM means the process exists, so the record stands.
bool ProjectLockfile::isAbandonedLockfileOfCurrentUser(const QVariantMap& record)
{
    if (!isLockfileOfCurrentUser(record))
        return false;
    bool valid = false;
    const qint64 process = stringValue(record, kProcessKey).toLongLong(&valid);
    // Lockfiles of older versions say nothing about their process.
    if (!valid || process <= 0)
        return false;
    const QString boot = stringValue(record, kBootKey);
    // No process outlives a reboot, so a differing boot settles it even if the number is in use
    // again. This must precede the comparison with our own number, which may be such a reuse.
    if (!boot.isEmpty() && !currentBootIdentifier().isEmpty() && boot != currentBootIdentifier())
        return true;
    if (process == qint64(::getpid()))
        return false;
    // A process of that number that still runs may be the one that wrote
    // it: only a process that is gone gives the lockfile up.
    return ::kill(pid_t(process), 0) != 0 && errno == ESRCH;
}

bool ProjectLockfile::isLockfileOfCurrentUser(const QVariantMap& record)
{
    return stringValue(record, kUserKey) == hvcore::HVSystem::userShortName()
        && stringValue(record, kMachineKey) == hvcore::HVSystem::computerSharingName();
}

bool ProjectLockfile::isLockfileOfThisRun(const QVariantMap& record)
{
    if (!isLockfileOfCurrentUser(record) || stringValue(record, kProcessKey) != QString::number(qint64(::getpid())))
        return false;
    // The same number in an earlier boot was another run.
    const QString boot = stringValue(record, kBootKey);
    // If either boot is unknown, the matching process number decides alone.
    return boot.isEmpty() || currentBootIdentifier().isEmpty() || boot == currentBootIdentifier();
}

bool ProjectLockfile::isHeldByAnotherRun(const QVariantMap& record)
{
    if (!isLockfileOfCurrentUser(record))
        return true;
    // Lockfiles of older versions name no process; this user's count as ours.
    if (stringValue(record, kProcessKey).isEmpty())
        return false;
    // Another run of this user's on this machine holds it as much as
    // another user does, until it has ended.
    return !isLockfileOfThisRun(record) && !isAbandonedLockfileOfCurrentUser(record);
}

// The date separates two records by the same user on the same machine; process and boot are not
// compared.
bool ProjectLockfile::isSameHolder(const QVariantMap& record, const QVariantMap& other)
{
    return stringValue(record, kUserKey) == stringValue(other, kUserKey)
        && stringValue(record, kMachineKey) == stringValue(other, kMachineKey)
        && stringValue(record, kDateKey) == stringValue(other, kDateKey);
}

ProjectLockfile::CreateResult ProjectLockfile::createLockfileForProjectAtURL(const QUrl& packageURL)
{
    if (!packageURL.isLocalFile())
        return CreateResult::Failed;
    const QString path = lockfilePathForProjectAtURL(packageURL);
    const QByteArray data = platform::dataFromPropertyList(currentLockfileContents());
    // Stops before the disk is touched, so an existing lockfile is never replaced by an empty one.
    if (data.isEmpty())
        return CreateResult::Failed;

    const ReadResult existing = readLockfile(path);
    if (existing.status == ReadStatus::Read && isHeldByAnotherRun(existing.contents)) {
        platform::logLine(kLogTag, QStringLiteral("%1 is held by %2 on %3; left in place")
                                       .arg(path, stringValue(existing.contents, kUserKey),
                                            stringValue(existing.contents, kMachineKey)));
        return CreateResult::HeldByOther;
    }
    if (existing.status != ReadStatus::Missing) {
        // Ours, or damaged and so no one's: replace it without a gap.
        if (!platform::writeFileAtomically(path, data))
            return CreateResult::Failed;
        return CreateResult::Created;
    }

    switch (createExclusively(path, data)) {
    case ExclusiveResult::Created:
        return CreateResult::Created;
    // Another opener can create the file between the read above and the link, so the record is
    // read again to see whose it is.
    case ExclusiveResult::Exists: {
        const ReadResult winner = readLockfile(path);
        if (winner.status == ReadStatus::Read && isLockfileOfThisRun(winner.contents))
            return CreateResult::Created;
        platform::logLine(kLogTag, QStringLiteral("%1 was created by another opener").arg(path));
        return CreateResult::HeldByOther;
    }
    case ExclusiveResult::Failed:
        break;
    }
    platform::logLine(kLogTag, QStringLiteral("cannot write %1").arg(path));
    return CreateResult::Failed;
}

// Removes only a record of this run. A missing, damaged or foreign lockfile is left as it is and
// still gives true; false means that the removal itself failed.
bool ProjectLockfile::removeLockfileForProjectAtURL(const QUrl& packageURL)
{
    if (!packageURL.isLocalFile())
        return true;
    const QString path = lockfilePathForProjectAtURL(packageURL);
    const ReadResult existing = readLockfile(path);
    if (existing.status != ReadStatus::Read || !isLockfileOfThisRun(existing.contents))
        return true;
    return removeFile(path);
}

// The record is the one the decision was based on; if the file now names another holder it stays.
// Success only clears the name and writes no new record, so createLockfileForProjectAtURL still
// has to follow. A damaged file names no holder and is removed too.
ProjectLockfile::TakeOverResult ProjectLockfile::takeOverLockfileForProjectAtURL(const QUrl& packageURL,
                                                                                 const QVariantMap& record)
{
    if (!packageURL.isLocalFile())
        return TakeOverResult::Failed;
    const QString path = lockfilePathForProjectAtURL(packageURL);
    const ReadResult existing = readLockfile(path);
    if (existing.status == ReadStatus::Missing)
        return TakeOverResult::TakenOver;
    if (existing.status == ReadStatus::Read && !isSameHolder(existing.contents, record)) {
        platform::logLine(kLogTag, QStringLiteral("%1 changed hands since it was shown; left in place").arg(path));
        return TakeOverResult::ChangedHands;
    }
    return removeFile(path) ? TakeOverResult::TakenOver : TakeOverResult::Failed;
}

} // namespace project
