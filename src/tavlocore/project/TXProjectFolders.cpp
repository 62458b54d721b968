// Where projects live: the user's projects and backups folders, the untitled
// folder in the support folder, and names inside them.
#include "tavlocore/project/TXProject.h"

#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/project/TXProjectFiles.h"

#include "hvcore/Folders.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

namespace tavlocore {

namespace {

// Makes a path absolute and removes "." and ".." parts and doubled slashes, so that two spellings
// can be compared as text. Symbolic links are not resolved.
QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// An empty path, meaning no folder, becomes an empty URL.
QUrl folderURL(const QString& path)
{
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

} // namespace

QString TXProject::projectsFolder()
{
    // The raw object is asked for, not a string, because a key never set and a stored empty path
    // mean different things: the first gives the default folder in Documents, the second none.
    const QVariant stored = platform::UserDefaults::standardUserDefaults().objectForKey(kTXProjectProjectsFolderKey);
    if (!stored.isValid())
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Tavlo");
    // A stored empty path means the user wants none.
    const QString path = stored.toString();
    return path.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(path));
}

QUrl TXProject::projectsURL()
{
    return folderURL(projectsFolder());
}

void TXProject::setProjectsURL(const QUrl& url)
{
    // A URL that is not local, an empty one included, is stored as an empty path. Removing the key
    // instead would bring the default folder back.
    platform::UserDefaults::standardUserDefaults().setObjectForKey(url.isLocalFile() ? url.toLocalFile() : QString(),
                                                                   kTXProjectProjectsFolderKey);
}

QString TXProject::untitledProjectsFolder()
{
    const QString support = hvcore::applicationSupportFolder();
    // Without a support folder the result stays empty; appending anyway would name a folder at the
    // root of the disk.
    return support.isEmpty() ? QString() : support + QLatin1Char('/') + projectfiles::kUntitledFolderName;
}

QUrl TXProject::projectBackupsURL()
{
    // There is no default folder for backups, so a key never set and an empty one both give an
    // empty URL.
    const QString path = platform::UserDefaults::standardUserDefaults().stringForKey(kTXProjectBackupsFolderKey);
    return folderURL(path.isEmpty() ? QString() : QDir::cleanPath(path));
}

void TXProject::setProjectBackupsURL(const QUrl& url)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // Since unset already means none, the key can simply be removed here, unlike in
    // setProjectsURL.
    if (url.isLocalFile())
        defaults.setObjectForKey(url.toLocalFile(), kTXProjectBackupsFolderKey);
    else
        defaults.removeObjectForKey(kTXProjectBackupsFolderKey);
}

// Only picks a free path; neither the file nor the folder is made. projectAtPathWithPassword makes
// the parent folder when the project is created.
QString TXProject::fileNameForUntitledProject()
{
    const QString folder = untitledProjectsFolder();
    if (folder.isEmpty())
        return {};
    // One pass is the normal case; the loop covers a name that is already taken.
    for (;;) {
        const QString name = QStringLiteral("Untitled %1.%2")
                                 .arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                                      projectFileExtension());
        const QString path = folder + QLatin1Char('/') + name;
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool TXProject::isValidUntitledFileName(const QString& path)
{
    const QString folder = untitledProjectsFolder();
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // Judges the path alone, not whether a project lies there. The file must sit directly in the
    // untitled folder: one in a subfolder has another parent and fails. Both sides go through
    // cleanAbsolute, as a relative path or a trailing slash would otherwise spoil the comparison.
    const QFileInfo info(cleanAbsolute(path));
    return info.suffix() == projectFileExtension() && cleanAbsolute(info.path()) == cleanAbsolute(folder);
}

QString TXProject::pathForExternalAssetLibraryFolderForProjectAtPath(const QString& path)
{
    return path.isEmpty() ? QString() : TXPackageStore::externalLibraryPath(cleanAbsolute(path));
}

bool TXProject::projectRequiresPasswordAtPath(const QString& path)
{
    return TXPackageStore::requiresPassword(path);
}

bool TXProject::canProjectBeOpenedAtPathWithPassword(const QString& path, const QString& password)
{
    return TXPackageStore::canBeOpened(path, password);
}

int TXProject::projectWillRequireUpgradingAtPathWithPasswordFormatVersionLastEditedMajorVersion(
    const QString& path, const QString& password, int* formatVersion, int* lastEditedMajorVersion, TXError* error)
{
    return TXPackageStore::willRequireUpgrading(path, password, formatVersion, lastEditedMajorVersion, error);
}

int TXProject::projectAssetLibraryStateForProjectAtPath(const QString& path)
{
    return TXPackageStore::assetLibraryState(path);
}

QVariantMap TXProject::projectPreferencesForProjectAtPath(const QString& path)
{
    // A few keys; anything larger is not ours.
    constexpr qint64 kMaximumSize = 256 * 1024;
    const QString file = path + QLatin1Char('/') + kTXPackageProjectPreferencesName;
    const QFileInfo info(file);
    // isFile follows a symbolic link, hence the separate test for one. A file of exactly 262144
    // bytes is still read.
    if (!info.isFile() || info.isSymLink() || info.size() > kMaximumSize)
        return {};
    const QVariant value = platform::readPropertyListFile(file);
    // A list or string at the root gives an empty map too, so callers cannot tell a missing file
    // from an unusable one.
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

bool TXProject::saveProjectPreferencesForProjectAtPath(const QVariantMap& preferences, const QString& path)
{
    // Preferences lie inside the package folder, so nothing is written where no such folder
    // exists.
    if (!QFileInfo(path).isDir())
        return false;
    return platform::writePropertyListFile(path + QLatin1Char('/') + kTXPackageProjectPreferencesName, preferences);
}

} // namespace tavlocore
