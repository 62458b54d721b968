#pragma once

#include <QString>

namespace platform {

// The freedesktop trash: the home trash in $XDG_DATA_HOME/Trash, or the
// volume's ".Trash/$uid" or ".Trash-$uid" for items on other volumes.
// `resultingPath` receives the item's path inside the trash.
bool trashItem(const QString& path, QString* resultingPath = nullptr, QString* error = nullptr);

// True for items inside a trash's "files" folder, the trash itself excluded.
bool isInTrash(const QString& path);

} // namespace platform
