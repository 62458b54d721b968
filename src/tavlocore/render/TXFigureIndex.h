#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

namespace tavlocore {

class TXBaseDrawing;
class TXCollectionFigure;

// A spatial index over the top-level figures of one drawing's visible layers
// and their drawing bounds (a uniform grid), so that hit tests and redraws
// look at the figures near a spot only. Long lines lie apart, by the boxes
// of their segments in a tree, not by their whole bounding box nor by every
// cell they cross, so the index grows with the figures, not with the length
// of their lines; the items and connectors of each
// top-level collection have a grid of their own. It follows the drawing's
// own notifications: a change to one figure or item updates that entry;
// figures that came into a layer, left it or moved in it are found on the
// next query by comparing the layers' lists with the index (a rebuild only
// when many came or went at once); anything else rebuilds the index on the
// next query.
class TXFigureIndex {
    struct Private;

public:
    // An index built ahead, before anyone queries it: see TXFigureIndexAhead.
    class Built {
    public:
        Built();
        ~Built();
        Built(Built&& other) noexcept;
        Built& operator=(Built&& other) noexcept;
        explicit operator bool() const { return d != nullptr; }

    private:
        friend class TXFigureIndex;
        std::unique_ptr<Private> d;
    };

    // Measures and places every figure of a drawing that no other thread
    // touches meanwhile (one just decoded, not yet handed over), so that it
    // may run on a worker. The index keeps no hold on the drawing.
    static Built buildAhead(const std::shared_ptr<TXBaseDrawing>& drawing);

    // Takes the index built ahead for the drawing when one waits for it,
    // with the changes made since.
    explicit TXFigureIndex(std::shared_ptr<TXBaseDrawing> drawing);
    ~TXFigureIndex();
    TXFigureIndex(const TXFigureIndex&) = delete;
    TXFigureIndex& operator=(const TXFigureIndex&) = delete;

    std::shared_ptr<TXBaseDrawing> drawing() const;

    // Back to front.
    TXFigureList figuresIntersectingRect(const QRectF& rect) const;
    // Meeting any of the rectangles, back to front, each once. A rectangle
    // may reach far past the figures (a band across the whole board): only
    // the part where figures lie is looked at.
    TXFigureList figuresIntersectingRects(const std::vector<QRectF>& rects) const;
    // The same without lines, which the query does not look at at all: long
    // lines cross a band across the board almost everywhere.
    TXFigureList figuresExceptLinesIntersectingRects(const std::vector<QRectF>& rects) const;
    // Exactly by hit shape, front to back; null when nothing answers.
    std::shared_ptr<TXBaseFigure> topmostFigureAtPoint(QPointF point, qreal tolerance, bool includeLocked) const;
    // Figures wholly inside (rubber band), back to front.
    TXFigureList figuresInsideRect(const QRectF& rect) const;
    // What a top-level collection draws in the rectangle: its drawn items
    // that meet it (in drawing order) and the indexes of its connectors that
    // run through it. False when the index keeps no contents for the
    // collection (nested, rotated): then it draws them all.
    bool collectionContentsToDrawInRect(const TXCollectionFigure& collection, const QRectF& rect,
                                        TXFigureList& items, std::vector<int>& connectors) const;
    // The title and items of a top-level collection whose drawing bounds
    // meet the rectangle, collapsed ones too, in the order of the
    // collection's figures (back to front). False as above.
    bool collectionFiguresNearRect(const TXCollectionFigure& collection, const QRectF& rect,
                                   TXFigureList& figures) const;
    // What the figure covered before and covers now, since the last call
    // for it; null when it has not changed.
    QRectF changedRectForFigureUUID(const QString& uuid);
    // Rebuilds on the next query.
    void invalidate();
    // How often this index measured every figure of its drawing itself (one
    // built ahead does not count).
    int wholeBuildCount() const;

private:
    std::unique_ptr<Private> d;
};

} // namespace tavlocore
