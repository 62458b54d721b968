/*
 * Moves items to the desktop's trash through QFile and tells whether a path lies in one. The
 * second question is answered from path text: the path is made absolute and clean, then compared
 * as written and again with its parent folder's links resolved.
 */
#include "platform/Trash.h"

#include "platform/FileSystem.h"
#include "platform/Localization.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace platform {

namespace {

// Compares text only, so both paths must already be clean. For "/t/files", the paths "/t/files",
// "/t/files/" and "/t/files-old/a" all fail, while "/t/files/a" passes.
bool isStrictlyInside(const QString& path, const QString& folder)
{
    return path.startsWith(folder + QLatin1Char('/')) && path.size() > folder.size() + 1;
}

// The path with the folders that exist resolved, so links to or inside a
// trash are judged by where they lead; the final component stays as it is.
QString resolvedParentForm(const QString& path)
{
    const QFileInfo info(path);
    const QString parent = QFileInfo(info.path()).canonicalFilePath();
    // A parent that does not exist has no canonical path; the path is then judged as written.
    if (parent.isEmpty())
        return path;
    // The root already ends in a slash; adding another would give "//name".
    return parent == QLatin1String("/") ? parent + info.fileName()
                                        : parent + QLatin1Char('/') + info.fileName();
}

bool inAnyTrash(const QString& path)
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Trash/files");
    if (isStrictlyInside(path, home))
        return true;
    const QString canonicalHome = QFileInfo(home).canonicalFilePath();
    // Without a home trash the canonical path is empty, and an empty folder would match every
    // absolute path below the root.
    if (!canonicalHome.isEmpty() && isStrictlyInside(path, canonicalHome))
        return true;

    // Volume trashes: "<top>/.Trash-<uid>/files" and "<top>/.Trash/<uid>/files".
    const QString uid = QString::number(::getuid());
    const QString volumeTrash = QStringLiteral("/.Trash-") + uid + QStringLiteral("/files/");
    const QString sharedTrash = QStringLiteral("/.Trash/") + uid + QStringLiteral("/files/");
    for (const QString& marker : {volumeTrash, sharedTrash}) {
        const qsizetype at = path.indexOf(marker);
        // Something must follow the marker: in "/mnt/.Trash-1000/files/a" it starts at 4 and is 19
        // long, and the path's 24 characters exceed 23.
        if (at >= 0 && path.size() > at + marker.size())
            return true;
    }
    return false;
}

} // namespace

bool trashItem(const QString& path, QString* resultingPath, QString* error)
{
    const QString clean = QDir::cleanPath(path);
    if (clean.isEmpty() || !FileSystem::existsNoFollow(clean)) {
        if (error)
            *error = localizedString("“%1” does not exist.").arg(clean);
        return false;
    }
    QFile file(clean);
    if (!file.moveToTrash()) {
        if (error)
            *error = localizedString("Cannot move “%1” to the Trash: %2").arg(clean, file.errorString());
        return false;
    }
    // After a successful move, QFile's name is the item's new path in the trash. On failure
    // `resultingPath` is left untouched.
    if (resultingPath)
        *resultingPath = file.fileName();
    return true;
}

bool isInTrash(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    return inAnyTrash(clean) || inAnyTrash(resolvedParentForm(clean));
}

} // namespace platform
