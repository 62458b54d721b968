#pragma once

#include <QColor>
#include <QImage>
#include <QSet>
#include <QString>

#include <QtGlobal>

#include <functional>

namespace tavlocore {

class TXBaseFigure;
class TXFigureIndex;

// How strongly figures a search misses are drawn.
inline constexpr double kTXDimmedFigureOpacity = 0.25;

// How one pass of the figure renderer draws.
struct TXRenderOptions {
    qreal scaleFactor = 1;
    // Skip shadows and smoothing while scrolling or zooming.
    bool fastRender = false;
    bool drawSelection = false;
    QSet<QString> selectedFigureUUIDs;
    // Figures not drawn, e.g. the figure being edited in place.
    QSet<QString> hiddenFigureUUIDs;
    // Used by drawDrawing to find the figures of the dirty rectangle; not owned.
    const TXFigureIndex* index = nullptr;
    // An invalid colour draws the default selection colour.
    QColor selectionColor;
    // Restriction bits (kTXRestrictionNoPrint for prints, kTXRestrictionNoExport
    // for exports) whose figures, layers and scribble are left out, whether
    // set on them or inherited.
    quint32 omittedRestrictions = 0;
    // Off for output (prints, exports, pictures for other programs): the
    // flags and the selection are screen-only.
    bool drawingToScreen = true;
    // The drawing's fill colour under the figures.
    bool drawBackground = true;
    // Asked for each figure to be drawn, after the restriction; null draws
    // them all.
    std::function<bool(const TXBaseFigure& figure)> isDrawingPermitted;
    // The drawing's grid, where it draws lines or dots (the canvas; not
    // previews, prints or exports).
    bool drawGrid = false;
    // The figures' flags; they look into the project, so only the main
    // thread asks for them (the canvas).
    bool drawFlags = false;
    // The file an image figure shows, by asset UUID. Without it the project
    // of the figure's drawing is asked, which is only safe on the main
    // thread: renderers on other threads pass their own lookup.
    std::function<QString(const QString& assetUUID)> assetFilePath;
    // The rendered picture a diagram asset shows (TXAsset::isMermaid), by
    // asset UUID; null for none. Renderers that pass assetFilePath pass this
    // too, or show diagrams as their files.
    std::function<QImage(const QString& assetUUID)> assetPreviewImage;
    // PDF pages not rendered yet are queued and drawn as blank pages until
    // they are in (the canvas); otherwise they are rendered before drawing.
    bool pdfPagesInBackground = false;
    // Pictures not decoded yet are queued and drawn as a light ground until
    // they are in (the canvas's paint); otherwise they are decoded before
    // drawing.
    bool imagesInBackground = false;
    // Figures it answers true for are drawn dimmed (those the project's
    // active search misses); a collection's items are asked one by one.
    std::function<bool(const TXBaseFigure& figure)> dimmedFigure;
    // The live canvas only: figures a few device pixels small draw as a
    // patch of their colour or not at all, text too small to read as grey
    // bars, and shadows, flags and decorations too small to see are left
    // out (TXFigureRenderer::detailOfFigure). Output always draws in full.
    bool levelOfDetail = false;
};

} // namespace tavlocore
