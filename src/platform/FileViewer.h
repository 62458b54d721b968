#pragma once

#include <QString>

#include <functional>

namespace platform {

// Shows the item selected in the desktop's file manager (FileManager1's
// ShowItems over the session bus, else its folder opened); false when
// nothing exists at the path or no file manager answered. `rootPath` is
// where a viewer starts when it cannot select.
bool selectFileInFileViewerRootedAtPath(const QString& path, const QString& rootPath);

// Tests: stands in for the desktop; an empty hook restores it.
using FileViewerHook = std::function<bool(const QString& path)>;
void setFileViewerHook(FileViewerHook hook);

} // namespace platform
