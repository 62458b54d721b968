#pragma once

#include <QString>
#include <QUrl>

// The framework's file-manager additions, on platform::FileSystem,
// ZipArchive, TemporaryFolder and Trash. Failures answer false (or an empty
// path) and, when `error` is given, a message.
namespace hvcore {

// Only local file URLs can exist; a final link is followed.
bool fileExistsAtURL(const QUrl& url);
bool directoryExistsAtPath(const QString& path);
bool directoryExistsAtURL(const QUrl& url);

// A folder with all intermediate folders; an existing folder is success.
bool createPath(const QString& path, QString* error = nullptr);
// The missing folders above a file's path.
bool createPathToFile(const QString& filePath, QString* error = nullptr);

// Copies a file or folder tree; an item already at the destination is
// replaced only once the copy is complete.
bool copyPathExToPath(const QString& source, const QString& destination, QString* error = nullptr);

// Extracts the archive into the folder (made when missing); see
// platform::ZipArchive::unzip for what is refused.
bool unzipFileAtPathToDestination(const QString& zipPath, const QString& destination,
                                  QString* error = nullptr);
// A zip archive at `zipPath` holding the item at `path` under its own name,
// so extracting it gives back the folder itself.
bool createZipFileAtPathWithContentsOfDirectory(const QString& zipPath, const QString& path,
                                                QString* error = nullptr);

// A new folder from a template path ending in "XXXXXX", mode 0700; the
// folder holding the template must exist. Empty on failure.
QString createUniqueDirectoryAtTemplatePath(const QString& templatePath, QString* error = nullptr);

bool isFileURLInTrash(const QUrl& url);

} // namespace hvcore
