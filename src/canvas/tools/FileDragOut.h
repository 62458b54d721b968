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

// A copy of the file in a new private folder of the temporary area. The copy
// of the previous drag is removed first; the receiver of a drop may still be
// reading a copy after the drag ends, so a copy stays until the next drag or
// until the application quits. Empty on failure, with the reason in `error`.
QString makeFileDragOutCopy(const QString& path, QString* error = nullptr);
// The copy the last drag offered; empty when there is none.
QString fileDragOutCopyPath();
void removeFileDragOutCopy();

// What the drag offers: the copy's file URL and the select tool's marker.
std::unique_ptr<QMimeData> fileDragOutMimeData(const QString& copyPath);

// Drags the figure's file out of the view, from the press just made: copies
// it and runs the drag, which offers only a copy. A file that cannot be
// copied starts no drag; the status bar says why.
void dragFileOfFigureOutOfView(tavlocore::TXBaseDrawingView& view, const tavlocore::TXBaseFigure& figure);

} // namespace canvas
