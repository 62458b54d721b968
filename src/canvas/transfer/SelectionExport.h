#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QImage>
#include <QRectF>
#include <QString>

namespace canvas {

class IdeaSpaceView;

// The selection as the export, mail, share and print commands take it:
// the figures back to front and a selected piece of the scribble layer.
struct ExportedSelection {
    tavlocore::TXFigureList figures;
    QRectF scribbleRect;

    // Something to render: a figure or a scribble piece.
    bool isExportable() const { return !figures.empty() || !scribbleRect.isEmpty(); }
};

ExportedSelection exportedSelectionOfView(const IdeaSpaceView& view);

// The figures over the rectangle (the area they paint for a zero one),
// drawn by the drawing; null when nothing draws.
QImage bitmapOfSelection(const IdeaSpaceView& view, const tavlocore::TXFigureList& figures, const QRectF& rect,
                         bool transparent);
// Scaled down to the "widest exported image" setting; narrower images and
// a limit of -1 leave it as it is.
QImage imageCappedToMaximumExportWidth(const QImage& image);

// The "JPEG Extension" setting (default "jpeg"), made file-safe: it names
// a file type, never a path.
QString jpegExportExtension();

// The first line of a single selected asset figure, cut to "Export Name Max
// Length" and then trimmed of spaces and tabs; empty otherwise.
QString defaultExportFileNameForSelection(const IdeaSpaceView& view);

// Records {"selector", "title"} in the window's recent shares when the
// user default (true when absent) allows.
void rememberRecentShareOfView(IdeaSpaceView& view, const QString& selector, const char* title,
                               const QString& allowingDefaultsKey);

} // namespace canvas
