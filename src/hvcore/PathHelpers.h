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
// The name made one file-name component that stays where it is put: path
// separators, colons and control characters become "-", white space and
// dots are trimmed from the start and white space from the end (so neither
// "." nor ".." is left), and a long name is cut to 255 bytes with its
// extension kept. Empty when nothing of the name is left.
QString fileSafe(const QString& name);
// fileSafe cut to at most `maxLength` characters (never inside a surrogate
// pair) and trimmed again; `fallback` when nothing is left.
QString fileSafeTruncatedToMaxLength(const QString& name, qsizetype maxLength, const QString& fallback);
// A name for a new file in the folder: the name itself when nothing there
// has it, else the name with " 2", " 3" … before its extension.
QString uniqueFileNameInFolder(const QString& folder, const QString& name);
// True when `path` is `folder` or lies below it, by whole path components.
bool isPathInsideFolder(const QString& path, const QString& folder);
QString fileNameOnly(const QUrl& url);
// Orders paths by their last component as the file manager lists them;
// true when `first` comes before `second`.
bool comparePathsByName(const QString& first, const QString& second);

} // namespace hvcore
