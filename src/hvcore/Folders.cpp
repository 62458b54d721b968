/*
 * Works out the application's folder paths from the standard locations, the application name and
 * the major version. The support folder is the one path that can be moved: its override is
 * process-wide state behind a mutex, read afresh on every lookup, so a change applies from the
 * next call. An empty path means that no location was found, and it is passed on as an empty path
 * or URL instead of being extended.
 */
#include "hvcore/Folders.h"

#include "hvcore/Version.h"
#include "platform/TemporaryFolder.h"

#include <QDir>
#include <QStandardPaths>

#include <mutex>

namespace hvcore {

namespace {

// Function-local statics are built on first use, so the lock and the path work even when called
// during static initialisation.
std::mutex& overrideMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The reference is to shared state: hold overrideMutex() for as long as it is used.
QString& supportOverride()
{
    static QString path;
    return path;
}

QString inLocation(QStandardPaths::StandardLocation location, const QString& name)
{
    const QString base = QStandardPaths::writableLocation(location);
    // Without this test an empty base would yield "/" plus the name, a folder at the file system
    // root.
    if (base.isEmpty())
        return {};
    return QDir::cleanPath(base + QLatin1Char('/') + name);
}

QUrl urlFor(const QString& path)
{
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

QString versionFolderIn(const QString& support)
{
    if (support.isEmpty())
        return {};
    // arg() applies to the literal alone, so a "%1" within the support path is left as it is.
    return support + QStringLiteral("/Version %1").arg(majorVersion());
}

} // namespace

QString applicationSupportFolder()
{
    return applicationSupportFolderAllowOverride(true);
}

QString applicationSupportFolderAllowOverride(bool allowOverride)
{
    if (allowOverride) {
        const QString moved = applicationSupportFolderOverride();
        if (!moved.isEmpty())
            return moved;
    }
    return inLocation(QStandardPaths::GenericDataLocation, applicationName());
}

QUrl applicationSupportFolderURL()
{
    return urlFor(applicationSupportFolder());
}

QUrl applicationSupportFolderURLAllowOverride(bool allowOverride)
{
    return urlFor(applicationSupportFolderAllowOverride(allowOverride));
}

void setApplicationSupportFolderOverride(const QString& path)
{
    const std::lock_guard<std::mutex> lock(overrideMutex());
    // A relative path is fixed against the current directory now, so a later change of directory
    // does not move the folder: "../data" set in /home/u is kept as /home/data.
    supportOverride() = path.isEmpty() ? QString() : QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

QString applicationSupportFolderOverride()
{
    // The string is copied while the lock is held, so the caller's value is unaffected by a later
    // override.
    const std::lock_guard<std::mutex> lock(overrideMutex());
    return supportOverride();
}

QString applicationVersionSupportFolder()
{
    return applicationVersionSupportFolderAllowOverride(true);
}

QString applicationVersionSupportFolderAllowOverride(bool allowOverride)
{
    return versionFolderIn(applicationSupportFolderAllowOverride(allowOverride));
}

QUrl applicationVersionSupportFolderURL()
{
    return urlFor(applicationVersionSupportFolder());
}

QUrl applicationVersionSupportFolderURLAllowOverride(bool allowOverride)
{
    return urlFor(applicationVersionSupportFolderAllowOverride(allowOverride));
}

QString applicationCachesFolder()
{
    return inLocation(QStandardPaths::GenericCacheLocation, applicationName());
}

QString applicationVersionResourcesFolder()
{
    const QString caches = applicationCachesFolder();
    return caches.isEmpty() ? QString() : caches + QStringLiteral("/Resources");
}

QString libraryFolder()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString temporaryDirectory()
{
    return platform::TemporaryFolder::root();
}

QString actualHomeDirectory()
{
    return QDir::cleanPath(QDir::homePath());
}

QString desktopFolder()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

} // namespace hvcore
