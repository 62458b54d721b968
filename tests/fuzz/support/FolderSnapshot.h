#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace tavlo::fuzz {

// What lies below a folder, for checks that a reader left a place alone:
// every file, folder and link by its relative path, with its kind, mode and
// contents (a file's bytes, a link's target). Links are not followed.
using FolderSnapshot = QMap<QString, QByteArray>;

FolderSnapshot snapshotOfFolder(const QString& folder);

// The same below `folder`, leaving out `skipped` (a relative path) and
// everything inside it.
FolderSnapshot snapshotOfFolderWithout(const QString& folder, const QString& skipped);

} // namespace tavlo::fuzz
