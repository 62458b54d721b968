#pragma once

#include <QSet>
#include <QString>

namespace tavlocore {

// The name an exported asset file takes in `folder`: its own name when that
// is exactly one path component, made unique against the folder's files
// and the names already `taken` (" 2", " 3" … before the extension). Empty
// for a name that is no single component ("", ".", "..", a separator or a
// control character in it); such an asset is not exported. The name
// answered is added to `taken`. An empty `folder` checks `taken` alone.
QString uniqueAssetFileNameInFolder(const QString& name, const QString& folder, QSet<QString>& taken);

} // namespace tavlocore
