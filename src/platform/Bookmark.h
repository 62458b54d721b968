#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Bookmark data standing in for security-scoped bookmarks: a small binary
// property list with the item's absolute path, device and inode.

// Fails (empty data) when nothing exists at the path.
QByteArray bookmarkDataForPath(const QString& path, QString* error = nullptr);

// The bookmarked item's path, or empty with an error for damaged data or a
// missing item. Stale when the item at the recorded path is no longer the
// recorded one: when the recorded item is found under another name in the
// same folder (it was renamed), that path is answered; otherwise the recorded
// path, if something exists there (it was replaced). Make a new bookmark for
// a stale answer.
QString resolveBookmarkData(const QByteArray& data, bool* isStale = nullptr, QString* error = nullptr);

// There is no sandbox: access needs no grant, so these only keep the calls.
inline bool startAccessingSecurityScopedResource(const QString&) { return true; }
inline void stopAccessingSecurityScopedResource(const QString&) {}
inline bool startAccessingSecurityScopedResourceIfNecessary(const QString&) { return true; }
inline void stopAccessingSecurityScopedResourceIfNecessary(const QString&) {}

} // namespace platform
