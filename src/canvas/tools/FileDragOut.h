#pragma once

#include <QString>

#include <memory>

class QMimeData;

namespace tavlocore {
class TXBaseDrawingView;
class TXBaseFigure;
} // namespace tavlocore

namespace canvas {

// The file of a file figure dragged out of the window. Other applications
// are handed a private copy, never the project's own file, and only to copy:
// a receiver that moves or changes what it was given cannot touch the project.

// Whether the figure is an asset figure whose asset has a file.
bool figureHasFileToDragOut(const tavlocore::TXBaseFigure& figure);

class FileDragOutCopy;

// Files up to this size are copied at the press, before the drag starts: in
// the time such a copy takes no drop can come, and a copy that fails starts
// no drag. Larger files are copied on a worker while the drag runs, since the
// drag has to start at the press.
inline constexpr qint64 kFileDragOutCopyAtPressLimit = 4 * 1024 * 1024;

// A copy of the file in a new private folder of the temporary area. The copy
// of the previous drag is removed first; the receiver of a drop may still be
// reading a copy after the drag ends, so a copy stays until the next drag or
// until the application quits. Empty on failure, with the reason in `error`.
QString makeFileDragOutCopy(const QString& path, QString* error = nullptr);
// The same, made on a worker thread: null with the reason when the file is
// missing, the private folder cannot be made or the temporary area lacks
// the room; a failure later on reaches the copy's failure handler.
std::shared_ptr<FileDragOutCopy> startFileDragOutCopy(const QString& path, QString* error = nullptr);
// Where the last drag's copy is (or is being made); empty when there is none.
QString fileDragOutCopyPath();
void removeFileDragOutCopy();

// What the drag offers: the copy's file URL and the select tool's marker.
// The URL is there only once the copy is ready.
std::unique_ptr<QMimeData> fileDragOutMimeData(const QString& copyPath);
std::unique_ptr<QMimeData> fileDragOutMimeData(const std::shared_ptr<FileDragOutCopy>& copy);

// Drags the figure's file out of the view, from the press just made: copies
// it and runs the drag, which offers only a copy. A file that cannot be
// copied starts no drag; the status bar says why (and says it too when a
// copy made during the drag fails, or is not ready for an early drop).
void dragFileOfFigureOutOfView(tavlocore::TXBaseDrawingView& view, const tavlocore::TXBaseFigure& figure);

} // namespace canvas
