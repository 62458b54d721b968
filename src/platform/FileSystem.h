#pragma once

#include <QDateTime>
#include <QString>

namespace platform {

// File operations with Foundation's file-manager semantics. Paths are local
// paths; every failure answers false and, when `error` is given, a message
// naming the item and the reason. Symbolic links are never followed: a link
// is copied, moved or removed as a link.
class FileSystem {
public:
    // Follows a final symbolic link, as fileExistsAtPath: does: a dangling
    // link does not exist.
    static bool exists(const QString& path);
    static bool isDirectory(const QString& path);
    // Also true for a dangling symbolic link.
    static bool existsNoFollow(const QString& path);

    // Creates the folder and any missing intermediate folders; an existing
    // folder is success, an existing file is an error.
    static bool createDirectory(const QString& path, QString* error = nullptr);

    // Copies a file, link or folder tree to a destination that must not
    // exist. Regular files keep their permission bits, modification time and
    // "user." extended attributes. Special files (devices, sockets, pipes)
    // are refused. A failed copy leaves nothing at the destination.
    static bool copyItem(const QString& source, const QString& destination,
                         QString* error = nullptr);

    // Like copyItem, but an existing destination is replaced, and only once
    // the complete copy is on disk: the copy is made beside the destination
    // and swapped into place, so the old item stays until the new one is whole.
    static bool copyItemReplacing(const QString& source, const QString& destination,
                                  QString* error = nullptr);

    // Renames; across file systems copies, then removes the source. Refuses
    // an existing destination.
    static bool moveItem(const QString& source, const QString& destination,
                         QString* error = nullptr);

    // When the file (a final link followed) was made and last changed, in
    // UTC, from one look at it; false when it cannot be read. `created` is
    // invalid where the file system keeps no such date.
    static bool fileTimes(const QString& path, QDateTime* created, QDateTime* modified);
    // Sets the item's own modification time (a link itself, not its target).
    static bool setModificationTime(const QString& path, const QDateTime& time);

    // Removes a file, link or whole folder tree.
    static bool removeItem(const QString& path, QString* error = nullptr);

    // Moves a damaged file to a free name beside it, stamped with the UTC
    // time ("Name.plist.damaged-20261221T120000Z"), so that what it held can
    // still be recovered; answers that name, or empty when the move failed.
    static QString moveDamagedFileAside(const QString& path, QString* error = nullptr);
};

} // namespace platform
