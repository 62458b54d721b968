#pragma once

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/render/TXRenderOptions.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QVector>

class QPainter;

namespace tavlocore {

class TXAssetFigure;
class TXBaseDrawing;
class TXBaseFigure;
class TXCollectionFigure;
struct TXLayoutConnector;

// How much of a figure the live canvas draws at its size on screen.
enum class TXFigureDetail {
    // Exactly as at any size.
    Full,
    // Its bounds filled in one colour.
    Fill,
    // Nothing: smaller than a fraction of a pixel.
    Skipped,
};

// The one QPainter renderer of drawings and figures: the canvas, previews,
// thumbnails and exports all draw through it. Stateless; the functions may
// run on any thread as long as the model is not changed meanwhile.
class TXFigureRenderer {
public:
    // Handles keep this size on screen, whatever the scale.
    static constexpr qreal kHandleSize = 7;

    // Background, then every visible layer back to front; only the figures
    // whose drawing bounds meet the dirty rectangle (an empty one means all).
    static void drawDrawing(QPainter& painter, const TXBaseDrawing& drawing, const QRectF& dirtyRectInDrawing,
                            const TXRenderOptions& options);
    static void drawFigure(QPainter& painter, const TXBaseFigure& figure, const TXRenderOptions& options);
    // The parts of drawDrawing, for a picture drawn over several paints:
    // the ground and grid under the figures, then the figures found in the
    // dirty rectangle (drawFigure each), then the ink. The painter is
    // clipped to the rectangle; an empty one means all.
    static void drawGroundOfDrawing(QPainter& painter, const TXBaseDrawing& drawing, const QRectF& dirtyRectInDrawing,
                                    const TXRenderOptions& options);
    static TXFigureList figuresToDrawInRect(const TXBaseDrawing& drawing, const QRectF& dirtyRectInDrawing,
                                            const TXRenderOptions& options);
    static void drawInkOfDrawing(QPainter& painter, const TXBaseDrawing& drawing, const QRectF& dirtyRectInDrawing,
                                 const TXRenderOptions& options);
    // The handles of the selected figures that meet the dirty rectangle
    // (an empty one means all); drawDrawing ends with them.
    static void drawSelectionOfDrawing(QPainter& painter, const TXBaseDrawing& drawing,
                                       const QRectF& dirtyRectInDrawing, const QSet<QString>& selectedFigureUUIDs,
                                       const QSet<QString>& hiddenFigureUUIDs, qreal scaleFactor,
                                       const QColor& selectionColor);

    // Below these sizes in device pixels (the larger side of the figure's
    // bounds) a figure with levelOfDetail is drawn as a fill, or skipped.
    static constexpr qreal kFillBelowPixels = 4;
    static constexpr qreal kSkipBelowPixels = 0.25;
    // Text whose x-height (about half its font size) is below this many
    // device pixels is drawn as grey bars where its lines lie.
    static constexpr qreal kGreekBelowXHeightPixels = 3;
    // Containers (groups, collections) are never filled: their members are
    // judged one by one.
    static TXFigureDetail detailOfFigure(const TXBaseFigure& figure, qreal pixelsPerUnit);
    static bool isTextGreeked(const TXAssetFigure& figure, qreal pixelsPerUnit);
    // Device pixels per drawing unit of the painter's current transform.
    static qreal pixelsPerUnitOfPainter(const QPainter& painter);
    // The eight handles (the two ends of a line); grey for locked figures.
    static void drawSelectionHandles(QPainter& painter, const TXBaseFigure& figure, qreal scaleFactor, bool locked);
    // The swap badge at the centre of a selected placeholder figure; null
    // for other figures.
    static QRectF placeholderBadgeRectOfFigure(const TXBaseFigure& figure, qreal scaleFactor);
    // As above in a selection colour of the view's (invalid: the default).
    static void drawSelectionHandlesInColor(QPainter& painter, const TXBaseFigure& figure, qreal scaleFactor,
                                            bool locked, const QColor& colour);

    // What the figure paints: stroke, shadow, decorations and room for handles.
    static QRectF drawingBoundsOfFigure(const TXBaseFigure& figure);
    // The area that answers a click, rotation applied.
    static QPainterPath hitShapeOfFigure(const TXBaseFigure& figure, qreal tolerance);
    // hitShapeOfFigure(figure, tolerance).contains(point), without building
    // paths where plain geometry answers.
    static bool figureContainsPoint(const TXBaseFigure& figure, QPointF point, qreal tolerance);
    // Whether the point lies on the figure's outline (its stroke band grown
    // by the tolerance), not merely inside it. Boxes without a shape answer
    // for the edges of their bounds.
    static bool strokeContainsPoint(const TXBaseFigure& figure, QPointF point, qreal tolerance);
    // A soft halo along the figure's outline in the colour, drawn only
    // where it meets `rect`.
    static void drawGlowOfFigureInRect(QPainter& painter, const TXBaseFigure& figure, const QRectF& rect,
                                       const QColor& colour);
    // How far the halo reaches beyond the figure's outline.
    static constexpr qreal kGlowWidth = 6;

    // A mind map's connector in the map's line style, and the pen and the
    // style its collection draws connectors with.
    static QPainterPath connectorPath(const TXLayoutConnector& connector, int style);
    static QPen connectorPenOfCollection(const TXCollectionFigure& collection);
    static int connectorStyleOfCollection(const TXCollectionFigure& collection);

    // Boxes: 0 … 7 clockwise from the top-left corner; lines: 0 tail, 1 head.
    static QVector<QRectF> handleRectsOfFigure(const TXBaseFigure& figure, qreal scaleFactor);
    // -1 when no handle is at the point.
    static int handleAtPoint(const TXBaseFigure& figure, QPointF point, qreal scaleFactor);
};

} // namespace tavlocore
