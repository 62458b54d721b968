#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

// The application's folders. Nothing here creates a folder: callers test
// and create them as the launch steps say.
namespace hvcore {

// The standard support folder is "Tavlo" in $XDG_DATA_HOME. The user may
// move it; the override names where it is in force. "AllowOverride" forms
// with true (and the forms without a flag) answer the folder in force, with
// false always the standard one.
QString applicationSupportFolder();
QString applicationSupportFolderAllowOverride(bool allowOverride);
QUrl applicationSupportFolderURL();
QUrl applicationSupportFolderURLAllowOverride(bool allowOverride);

// Where the user moved the support folder; empty (the default) for none.
void setApplicationSupportFolderOverride(const QString& path);
QString applicationSupportFolderOverride();

// "Version <major>" inside the support folder.
QString applicationVersionSupportFolder();
QString applicationVersionSupportFolderAllowOverride(bool allowOverride);
QUrl applicationVersionSupportFolderURL();
QUrl applicationVersionSupportFolderURLAllowOverride(bool allowOverride);

// "Tavlo" in $XDG_CACHE_HOME.
QString applicationCachesFolder();

// The versioned resources folder, refilled from the built-in repository
// archive whenever the bundle version changes: "Resources" in the caches
// folder, since it can always be made again.
QString applicationVersionResourcesFolder();

// The user's library folder, $XDG_DATA_HOME.
QString libraryFolder();

// NSTemporaryDirectory(): the private per-user temporary folder (0700).
// Empty when it cannot be made.
QString temporaryDirectory();

// The user's home folder; without a sandbox the same as the process's.
QString actualHomeDirectory();

// The user's desktop folder ($XDG_DESKTOP_DIR, else "Desktop" in the home
// folder), whether or not it exists.
QString desktopFolder();

// Nothing runs in a sandbox here.
inline bool isSandboxed() { return false; }

// The bookmarks of the folders a sandboxed user granted. Without a sandbox
// every readable folder is reachable, so there are none to keep.
inline QList<QByteArray> loadAuthorizedFolders() { return {}; }

} // namespace hvcore
