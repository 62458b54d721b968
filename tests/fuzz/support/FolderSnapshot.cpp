/*
 * Walks a folder tree and records a textual description of each thing found, so that two snapshots
 * can be compared as plain maps. Both public functions start the same recursive walk, which fills
 * one shared map and keeps paths as raw bytes until they become keys. The folder itself gets no
 * entry, and one that cannot be opened adds nothing below it.
 */
#include "FolderSnapshot.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavlo::fuzz {

namespace {

// The mode is written in octal with its type bits, so a plain file with permissions 644 starts
// with "100644 file ". A folder has only its mode.
QByteArray describe(const QByteArray& path, const struct stat& status)
{
    QByteArray description = QByteArray::number(status.st_mode, 8) + ' ';
    if (S_ISLNK(status.st_mode)) {
        QByteArray target(4096, '\0');
        const ssize_t length = ::readlink(path.constData(), target.data(), target.size());
        return description + "link " + target.left(length > 0 ? length : 0);
    }
    if (S_ISREG(status.st_mode)) {
        QFile file(QFile::decodeName(path));
        // An unreadable file still gets a description, so it differs from an empty one.
        return description + "file " + (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return description;
}

void collect(const QByteArray& root, const QByteArray& relative, const QByteArray& skipped, FolderSnapshot& snapshot)
{
    const QByteArray folder = relative.isEmpty() ? root : root + '/' + relative;
    DIR* directory = ::opendir(folder.constData());
    if (!directory)
        return;
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray child = relative.isEmpty() ? name : relative + '/' + name;
        // Both sides are relative to the root, so `skipped` must be spelled like "a/b", without a
        // leading "./" or a trailing slash. Leaving here also keeps the walk out of a skipped
        // folder. An empty `skipped` matches no child.
        if (child == skipped)
            continue;
        const QByteArray path = root + '/' + child;
        struct stat status {};
        // lstat() describes a link itself, so a link to a folder is never taken for a folder below
        // and the walk cannot leave the root or loop through it.
        if (::lstat(path.constData(), &status) != 0)
            continue;
        snapshot.insert(QFile::decodeName(child), describe(path, status));
        if (S_ISDIR(status.st_mode))
            collect(root, child, skipped, snapshot);
    }
    ::closedir(directory);
}

} // namespace

FolderSnapshot snapshotOfFolder(const QString& folder)
{
    return snapshotOfFolderWithout(folder, QString());
}

FolderSnapshot snapshotOfFolderWithout(const QString& folder, const QString& skipped)
{
    FolderSnapshot snapshot;
    collect(QFile::encodeName(folder), QByteArray(), QFile::encodeName(skipped), snapshot);
    return snapshot;
}

} // namespace tavlo::fuzz
