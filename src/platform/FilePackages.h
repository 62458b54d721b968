#pragma once

#include <QString>
#include <QStringList>

namespace platform {

struct PanelRequest;

// Folders with these extensions are documents: panels show and choose them
// as single items. Projects, libraries and the mind-map packages the import
// reads.
const QStringList& filePackageExtensions();
bool isFilePackage(const QString& path);

// Whether the panel may answer the path: for an open panel an existing file
// or package of an allowed type, or a folder when folders may be chosen; for
// a save panel a name in an existing folder that is not itself a folder
// (a package may be replaced).
bool panelCanChoosePath(const PanelRequest& request, const QString& path);

// The path with the first allowed extension added when it has none of them
// (with other types allowed: when it has no extension at all).
QString pathWithAllowedExtension(const QString& path, const QStringList& allowedFileTypes,
                                 bool allowsOtherFileTypes = false);

} // namespace platform
