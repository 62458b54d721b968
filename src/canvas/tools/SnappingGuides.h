#pragma once

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QSet>
#include <QSizeF>

#include <optional>
#include <vector>

namespace tavlocore {
class TXBaseDrawingView;
class TXBaseLayer;
} // namespace tavlocore

namespace canvas {

// Auto-layout bits the guidelines record in Control mode.
enum SnapAutoLayoutBit : quint32 {
    kSnapAutoLayoutLeft = 1,
    kSnapAutoLayoutTop = 2,
    kSnapAutoLayoutRight = 4,
    kSnapAutoLayoutBottom = 8,
};

// Pull distance of every snap, in points.
inline constexpr double kSnapTolerance = 3.0;

struct SnapSettings {
    bool guidelines = true;
    bool edges = true;
    bool centers = true;
    double margin = 20.0;
    bool marginLines = true;
    bool edgeLines = true;
    bool centerLines = true;
    bool showGuides = true;
    QColor guideColor = QColor(0, 122, 255);

    static SnapSettings fromUserDefaults();
};

struct SnapGuide {
    QLineF line;
    // Invalid: the settings' guide colour.
    QColor color;
    double lineWidth = 1.0;

    QRectF invalidationRect() const;
};

struct SnapResult {
    // What to add to the pointer.
    QPointF adjustment;
    bool snappedX = false;
    bool snappedY = false;
    std::vector<SnapGuide> guides;
    // The auto-layout mask after the guidelines (Control mode only).
    std::optional<quint32> autoLayoutMask;

    bool snapped() const { return snappedX || snappedY; }
};

// Nearest first, by the distance between the figures' realized bounds and
// the rectangle (zero when they touch), then by centre distance.
void sortFiguresClosestToRect(tavlocore::TXFigureList& figures, const QRectF& rect);

// Margin, edge and centre lines of an idea space of the given size. With a
// mask (Control mode) the guides are red and the mask says where the figure
// was pulled.
SnapResult snapRectToGuidelines(const QRectF& rect, const QSizeF& spaceSize, const SnapSettings& settings,
                                std::optional<quint32> mask = std::nullopt);

// Edges (or centres) of the candidates, nearest candidate first; each axis
// snaps at most once. Candidates are sorted in place.
SnapResult snapRectToFigures(const QRectF& rect, tavlocore::TXFigureList& candidates, const SnapSettings& settings);

// Where a figure must lie for snapRectToFigures to pull the rectangle to it,
// however far away: bands across the whole board through the rectangle's
// edges and centre lines, as deep as the pull. A figure outside all of them
// can never snap.
std::vector<QRectF> snapReachOfRect(const QRectF& rect, const SnapSettings& settings);

// The figures of the layer (not lines, not hidden, not excluded) that may
// pull the rectangle, from the view's spatial index, in stacking order: given
// to snapRectToFigures they snap exactly as all of the layer's figures would.
tavlocore::TXFigureList snapCandidatesForRect(const tavlocore::TXBaseDrawingView& view,
                                              const std::shared_ptr<tavlocore::TXBaseLayer>& layer,
                                              const QRectF& rect, const SnapSettings& settings,
                                              const QSet<const tavlocore::TXBaseFigure*>& excluded);

} // namespace canvas
