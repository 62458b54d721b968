/*
 * Offers file operations by path or URL and forwards them to the platform classes, handing their
 * result and error message back unchanged. The functions keep no state and do not depend on each
 * other's order.
 */
#include "hvcore/FileHelpers.h"

#include "hvcore/PathHelpers.h"
#include "platform/FileSystem.h"
#include "platform/TemporaryFolder.h"
#include "platform/Trash.h"
#include "platform/ZipArchive.h"

namespace hvcore {

bool fileExistsAtURL(const QUrl& url)
{
    // The scheme is tested first because toLocalFile() gives an empty string for a URL that is not
    // a local file.
    return url.isLocalFile() && platform::FileSystem::exists(url.toLocalFile());
}

bool directoryExistsAtPath(const QString& path)
{
    return platform::FileSystem::isDirectory(path);
}

bool directoryExistsAtURL(const QUrl& url)
{
    return url.isLocalFile() && platform::FileSystem::isDirectory(url.toLocalFile());
}

bool createPath(const QString& path, QString* error)
{
    return platform::FileSystem::createDirectory(path, error);
}

bool createPathToFile(const QString& filePath, QString* error)
{
    const QString folder = stringByDeletingLastPathComponent(filePath);
    // With no folder part there is nothing to create, so that counts as success and `error` is
    // left untouched.
    return folder.isEmpty() || platform::FileSystem::createDirectory(folder, error);
}

bool copyPathExToPath(const QString& source, const QString& destination, QString* error)
{
    return platform::FileSystem::copyItemReplacing(source, destination, error);
}

bool unzipFileAtPathToDestination(const QString& zipPath, const QString& destination, QString* error)
{
    return platform::ZipArchive::unzip(zipPath, destination, error);
}

bool createZipFileAtPathWithContentsOfDirectory(const QString& zipPath, const QString& path, QString* error)
{
    // The order of the paths turns round here: zipItem() takes the source first and the archive
    // second.
    return platform::ZipArchive::zipItem(path, zipPath, true, error);
}

QString createUniqueDirectoryAtTemplatePath(const QString& templatePath, QString* error)
{
    return platform::TemporaryFolder::createUniqueFolderAtTemplatePath(templatePath, error);
}

bool isFileURLInTrash(const QUrl& url)
{
    return url.isLocalFile() && platform::isInTrash(url.toLocalFile());
}

} // namespace hvcore
