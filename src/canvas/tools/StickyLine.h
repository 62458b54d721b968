#pragma once

#include <QPointF>
#include <QRectF>

#include <memory>

class QPainter;

namespace tavlocore {
class TXBaseFigure;
class TXLineFigure;
} // namespace tavlocore

namespace canvas {

// How a new line's first point attaches to the figure it starts on.
enum StickyLineMode : int {
    kStickyLineCenter = 0,
    kStickyLineSpot = 1,
    kStickyLineClosestPoint = 2,
    kStickyLineChosenPoint = 3,
};

struct StickyLineChoice {
    int mode = kStickyLineCenter;
    // The connection point of kStickyLineChosenPoint.
    int pointIndex = 0;
    bool operator==(const StickyLineChoice&) const = default;
};

// A connection point is chosen within this distance on both axes.
inline constexpr double kStickyLineChosenPointReach = 8.0;

// Command forces snapping; Control turns the preference round.
bool isStickySnappingInForce(bool preferenceOn, bool commandDown, bool controlDown);

// Lines and Command attach at the spot; inside a figure, off its outline,
// at the centre; on the outline at a connection point near the pointer, or
// else at the closest one. `tolerance` widens the outline.
StickyLineChoice stickyLineChoiceAtPoint(const tavlocore::TXBaseFigure& figure, const QPointF& point, bool commandDown,
                                         double tolerance);

// The glow and rings that show the choice, over `rect`.
void drawStickyLineFeedback(QPainter& painter, const tavlocore::TXBaseFigure& figure, const QPointF& point,
                            const StickyLineChoice& choice, const QRectF& rect);

// Where the feedback can paint around the figure.
QRectF stickyLineFeedbackArea(const tavlocore::TXBaseFigure& figure, double tolerance);

// Point 0 of the line attaches to the figure as the choice says.
void attachLineStartToFigure(tavlocore::TXLineFigure& line, const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                             const StickyLineChoice& choice, const QPointF& point);

} // namespace canvas
