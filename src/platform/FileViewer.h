#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QDBusConnection;

namespace platform {

// Opens a folder on the desktop; true when the desktop took it.
using FolderOpener = std::function<bool(const QUrl& folder)>;

// Shows the file selected in the desktop's file manager, through the
// freedesktop file-manager interface on the session bus; without a file
// manager there (or when it answers with an error) the file's folder is
// opened instead. False only when nothing exists at the path or the folder
// could not be opened. The file manager's answer is not waited for, so a
// slow or stuck one never holds up the caller.
bool selectFileInFileViewer(const QString& path, const FolderOpener& openFolder);
// The same on a given bus.
bool selectFileInFileViewerOnBus(const QString& path, const QDBusConnection& bus, const FolderOpener& openFolder);

// Stands in for the desktop's file manager, which lies outside the program
// (tests): it gets every existing file to show; an empty handler restores
// the desktop's.
using FileViewerHandler = std::function<void(const QString& path)>;
void setFileViewerHandler(FileViewerHandler handler);

} // namespace platform
