#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Shows the items selected in the desktop's file manager
// (org.freedesktop.FileManager1 ShowItems on the session bus), without
// waiting for it. Where no file manager answers there, the folder that holds
// the first item opens instead. Never opens the items themselves.
void revealInFileViewer(const QStringList& paths);

// Stands in for the desktop's file manager, which lies outside the program
// (tests); an empty handler restores the desktop's.
using FileViewerHandler = std::function<void(const QStringList& paths)>;
void setFileViewerHandler(FileViewerHandler handler);

} // namespace platform
