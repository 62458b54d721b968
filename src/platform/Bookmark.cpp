/*
 * Turns a path into a small binary property list and back into a path later. The record holds the
 * absolute path with the device and inode numbers, which still identify the item after a rename.
 * Resolving checks every field first, then tries the recorded path, then looks through the same
 * folder for the recorded item. An item moved to another folder is not searched for.
 */
#include "platform/Bookmark.h"

#include "platform/Localization.h"
#include "platform/PosixFiles.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QVariantMap>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

using namespace posix;

namespace {

constexpr int kBookmarkVersion = 1;
// Far above any real bookmark; longer data is not parsed at all.
constexpr qsizetype kMaxBookmarkSize = 64 * 1024;

const QString kVersionKey = QStringLiteral("TavloBookmark");
const QString kPathKey = QStringLiteral("Path");
const QString kDeviceKey = QStringLiteral("Device");
const QString kInodeKey = QStringLiteral("Inode");

struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
};

bool identityOf(const QString& path, Identity* identity)
{
    struct stat st;
    // stat follows links, so a bookmark to a link records the identity of the link's target.
    if (::stat(encoded(path).constData(), &st) != 0)
        return false;
    *identity = {quint64(st.st_dev), quint64(st.st_ino)};
    return true;
}

// Device and inode numbers are unsigned 64-bit; property lists hold signed
// 64-bit integers, so they are stored with the same bits.
bool integerValue(const QVariant& value, quint64* out)
{
    // An inode of 18446744073709551615 is stored as -1, and the cast gives the same bits back. A
    // missing key arrives as an invalid variant and is refused like any other type.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        *out = quint64(value.toLongLong());
        return true;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        *out = value.toULongLong();
        return true;
    default:
        return false;
    }
}

QString damaged()
{
    return localizedString("The bookmark data is damaged.");
}

QString fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return {};
}

// The recorded item under another name in the folder it was in.
QString findRenamed(const QString& folder, const Identity& identity)
{
    DIR* dir = ::opendir(encoded(folder).constData());
    if (!dir)
        return {};
    QString found;
    while (const dirent* entry = ::readdir(dir)) {
        // A cheap first filter that saves a stat call per entry. Inode numbers repeat across
        // devices, so the device is compared below.
        if (quint64(entry->d_ino) != identity.inode)
            continue;
        struct stat st;
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
            && quint64(st.st_dev) == identity.device && quint64(st.st_ino) == identity.inode) {
            const QString name = QFile::decodeName(QByteArray(entry->d_name));
            // These two stand for the folder and its parent, and would give a path that is not in
            // clean form.
            if (name != QLatin1String(".") && name != QLatin1String("..")) {
                // The root folder already ends in a slash; adding another would give "//name".
                found = folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
                break;
            }
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

QByteArray bookmarkDataForPath(const QString& path, QString* error)
{
    if (path.isEmpty()) {
        fail(error, localizedString("No path was given for the bookmark."));
        return {};
    }
    // Cleaning is required, not cosmetic: resolveBookmarkData() refuses a path that differs from
    // its cleaned form.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    Identity identity;
    if (!identityOf(absolute, &identity)) {
        fail(error, localizedString("Cannot make a bookmark for “%1”: %2").arg(absolute, errnoText(errno)));
        return {};
    }
    const QVariantMap record{
        {kVersionKey, kBookmarkVersion},
        {kPathKey, absolute},
        {kDeviceKey, QVariant::fromValue<qint64>(qint64(identity.device))},
        {kInodeKey, QVariant::fromValue<qint64>(qint64(identity.inode))},
    };
    QString plistError;
    const QByteArray data = dataFromPropertyList(record, PropertyListFormat::Binary, &plistError);
    // Empty data is the sign of failure, here and for the caller.
    if (data.isEmpty())
        fail(error, localizedString("Cannot make a bookmark for “%1”: %2").arg(absolute, plistError));
    return data;
}

QString resolveBookmarkData(const QByteArray& data, bool* isStale, QString* error)
{
    // Reset before any check, so the flag is defined on failure too.
    if (isStale)
        *isStale = false;
    // The size is checked before parsing, so oversized data costs no work.
    if (data.isEmpty() || data.size() > kMaxBookmarkSize)
        return fail(error, damaged());
    const QVariant root = propertyListFromData(data);
    if (root.typeId() != QMetaType::QVariantMap)
        return fail(error, damaged());
    const QVariantMap record = root.toMap();

    quint64 version = 0;
    if (!integerValue(record.value(kVersionKey), &version))
        return fail(error, damaged());
    if (version != kBookmarkVersion)
        return fail(error, localizedString("The bookmark was made by another version of Tavlo."));
    const QVariant pathValue = record.value(kPathKey);
    Identity recorded;
    if (pathValue.typeId() != QMetaType::QString || !integerValue(record.value(kDeviceKey), &recorded.device)
        || !integerValue(record.value(kInodeKey), &recorded.inode))
        return fail(error, damaged());
    const QString path = pathValue.toString();
    // The path comes from stored data. A relative path would depend on the current folder, a null
    // character would cut the name short in system calls, and forms such as "/a/../b" or "/a/" are
    // not what bookmarkDataForPath() writes.
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)) || QDir::cleanPath(path) != path)
        return fail(error, damaged());

    Identity current;
    const bool exists = identityOf(path, &current);
    // Same place and same item: the bookmark is current, and isStale stays false.
    if (exists && current.device == recorded.device && current.inode == recorded.inode)
        return path;

    // Searched even when the path exists, because another file may have taken the name. If a.txt
    // became b.txt and a new a.txt was made, b.txt is returned as stale. If the recorded item is
    // gone, as after a save that replaces the file, the new a.txt is returned, also as stale.
    const QString renamed = findRenamed(QFileInfo(path).path(), recorded);
    if (!renamed.isEmpty() || exists) {
        if (isStale)
            *isStale = true;
        return renamed.isEmpty() ? path : renamed;
    }
    return fail(error, localizedString("“%1” no longer exists.").arg(path));
}

} // namespace platform
