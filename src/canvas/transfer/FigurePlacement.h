#pragma once

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>

namespace canvas {

class IdeaSpaceView;

// The grid as placement sees it.
struct PlacementGrid {
    bool horizontalSnapEnabled = false;
    bool verticalSnapEnabled = false;
    double minorSize = 0;
};

// Origin of a rect of `rect`'s size in the top third of `container`, centred across it.
QPointF topThirdRectOriginInRect(const QRectF& rect, const QRectF& container);
// Origin of a rect of `rect`'s size stacked under `anchor`, on its left edge.
QPointF leftStackRectOriginUnderRect(const QRectF& rect, const QRectF& anchor);
// Origin of a rect of `rect`'s size stacked over `anchor`, on its left edge.
QPointF leftStackRectOriginOverRect(const QRectF& rect, const QRectF& anchor);

// Where new figures go on a canvas that gives them no geometry of their own:
// into the drop or active collection, or onto the active layer under the
// selection, at the last click or in the visible area, each later figure
// stacked under the one before.
class FigurePlacement {
public:
    explicit FigurePlacement(IdeaSpaceView* view);

    // Without a provider the view's snap states count, with no minor step.
    void setGridProvider(std::function<PlacementGrid()> provider) { m_gridProvider = std::move(provider); }
    // Jitter of the last-resort spot, -50 … 49 on each axis; tests fix it.
    void setJitterSource(std::function<int()> source) { m_jitter = std::move(source); }

    // One figure per asset the builder can show, in order; empty for none.
    static tavlocore::TXFigureList createFiguresForAssets(const tavlocore::TXAssetList& assets);
    // Empty when nothing could be made or placed.
    tavlocore::TXFigureList createFiguresForAssetsToLocation(const tavlocore::TXAssetList& assets,
                                                             const QPointF& location);
    // Adds new figures to the canvas as the only selection, undo named "Add
    // Figures". False only for an empty list.
    bool placeFiguresToLocation(const tavlocore::TXFigureList& figures, const QPointF& location);
    // Re-spreads figures already on the canvas; no selection change, no undo name.
    void cascadeFiguresOverlap(const tavlocore::TXFigureList& figures, bool overlap);
    // Moves one figure into the visible area.
    void positionFigureSoVisible(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    // The origin nearest to `area`'s own where an area of its size covers no
    // figure of the drawing but those ignored: inside the visible area when
    // there is room there, else below the figures in its way.
    QPointF uncoveredOrigin(const QRectF& area, const tavlocore::TXFigureList& ignoring = {}) const;
    // Moves a new figure to its uncovered origin, scrolled into sight when it moved.
    void moveFigureToUncoveredPlace(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);

    // The visible part of the drawing; empty without a scroll view.
    QRectF visibleRect() const;

private:
    PlacementGrid grid() const;
    QPointF jitter() const;
    QPointF anchoredPoint(const QRectF& bounds, const tavlocore::TXBaseFigure& anchor, const QRectF& visible,
                          const PlacementGrid& grid) const;
    void adjustTextFigure(tavlocore::TXBaseFigure& figure, QPointF& point, const PlacementGrid& grid) const;
    void placeIntoCollection(const tavlocore::TXFigureList& figures,
                             const std::shared_ptr<tavlocore::TXBaseFigure>& firstAnchor);

    // Placement does nothing once the view is gone.
    QPointer<IdeaSpaceView> m_view;
    std::function<PlacementGrid()> m_gridProvider;
    std::function<int()> m_jitter;
};

} // namespace canvas
