#pragma once

#include <QString>
#include <QUrl>

// Path operations with Foundation's NSString path semantics: "/" separates,
// a trailing "/" is ignored, and an extension is what follows the last "."
// of the last component unless that "." starts the name (".profile" has none).
namespace hvcore {

QString lastPathComponent(const QString& path);
QString stringByDeletingLastPathComponent(const QString& path);
QString stringByAppendingPathComponent(const QString& path, const QString& component);
QString pathExtension(const QString& path);
QString stringByDeletingPathExtension(const QString& path);
// Empty extensions and extensions holding "/" leave the path unchanged.
QString stringByAppendingPathExtension(const QString& path, const QString& extension);

// The home folder at the start of the path becomes "~" ("/home/ann/x" gives
// "~/x"); a path that only begins with the same letters stays as it is.
QString stringByAbbreviatingWithTildeInPath(const QString& path);
// "~" and "~/…" expand to the home folder, "~name/…" to that user's home
// folder when the user exists; anything else is returned unchanged.
QString stringByExpandingTildeInPath(const QString& path);

// The form shown to the user: tilde-abbreviated.
QString friendlyPath(const QString& path);

// The last component without its extension: "/a/Plan.tavlo" gives "Plan".
QString fileNameOnly(const QString& path);
// True when `path` is `folder` or lies below it, by whole path components.
bool isPathInsideFolder(const QString& path, const QString& folder);
QString fileNameOnly(const QUrl& url);

} // namespace hvcore
