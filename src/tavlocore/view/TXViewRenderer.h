#pragma once

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/render/TXRenderOptions.h"
#include "tavlocore/view/TXTileCache.h"

#include <QColor>
#include <QPainterPath>
#include <QSet>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPainter;

namespace tavlocore {

class TXBaseDrawing;
class TXCollectionFigure;
class TXFigureIndex;

// The one place where the drawing view meets the figure renderer and the
// spatial index: drawing, hit shapes, handle rectangles and change areas.
class TXViewRenderer {
public:
    struct Options {
        double scaleFactor = 1.0;
        bool fastRender = false;
        bool drawSelection = true;
        QSet<QString> selectedFigureUUIDs;
        QSet<QString> hiddenFigureUUIDs;
        QColor selectionColor;
        bool drawGrid = true;
        bool drawFlags = true;
        bool pdfPagesInBackground = true;
        bool imagesInBackground = false;
        // Output views (exports, prints): see TXRenderOptions.
        quint32 omittedRestrictions = 0;
        bool drawingToScreen = true;
        bool drawBackground = true;
        std::function<bool(const TXBaseFigure& figure)> isDrawingPermitted;
        // --- level of detail ---
        bool levelOfDetail = false;
        // --- end level of detail ---
    };

    TXViewRenderer();
    ~TXViewRenderer();

    void setDrawing(const std::shared_ptr<TXBaseDrawing>& drawing);

    void drawDrawing(QPainter& painter, const QRectF& dirtyRect, const Options& options) const;
    // drawDrawing of the rectangle in steps over several paints, the figures
    // found once; null where one figure may hold most of the work (a
    // collection draws all its items in one go), which is left to pieces.
    std::unique_ptr<TXTileCache::Steps> drawingSteps(const QRectF& dirtyRect, const Options& options) const;
    // --- drawing tiles ---
    // The handles of the selected figures alone, over what drawDrawing drew
    // without them.
    void drawSelection(QPainter& painter, const QRectF& dirtyRect, const Options& options) const;
    // --- end drawing tiles ---
    QRectF drawingBoundsOfFigure(const TXBaseFigure& figure) const;
    QPainterPath hitShapeOfFigure(const TXBaseFigure& figure, double tolerance) const;
    // hitShapeOfFigure(figure, tolerance).contains(point), from plain
    // geometry where it answers.
    bool figureContainsPoint(const TXBaseFigure& figure, QPointF point, double tolerance) const;
    // Clockwise from the top left for boxes, the points for lines.
    QVector<QRectF> handleRectsOfFigure(const TXBaseFigure& figure, double scaleFactor) const;
    // Top-level figures whose drawing bounds meet the rectangle, back to front.
    TXFigureList figuresIntersectingRect(const QRectF& rect) const;
    // Meeting any of the rectangles, back to front, each once.
    TXFigureList figuresIntersectingRects(const std::vector<QRectF>& rects) const;
    // The same without lines.
    TXFigureList figuresExceptLinesIntersectingRects(const std::vector<QRectF>& rects) const;
    // The title and items of a top-level collection whose drawing bounds
    // meet the rectangle, back to front; false when the index keeps none for
    // it (then all of them are to be looked at).
    bool collectionFiguresNearRect(const TXCollectionFigure& collection, const QRectF& rect,
                                   TXFigureList& figures) const;
    // Old and new painted area of the figure since the last call.
    QRectF changedRectForFigureUUID(const QString& uuid);
    void invalidate();

    // Screen size of a handle, in pixels.
    static double handleSize();

private:
    TXRenderOptions renderOptionsOf(const Options& options) const;

    std::shared_ptr<TXBaseDrawing> m_drawing;
    std::unique_ptr<TXFigureIndex> m_index;
};

} // namespace tavlocore
