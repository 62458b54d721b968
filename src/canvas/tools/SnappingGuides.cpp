/*
 * Works out how far a rectangle must move to line up with the board's margin, edge and centre
 * lines or with other figures, and which guide lines show it. Both snap functions return a
 * SnapResult whose adjustment the caller applies; nothing is moved or painted here. For figures,
 * snapCandidatesForRect first narrows the view's figures with the bands of snapReachOfRect, then
 * snapRectToFigures sorts and tests what is left. The bands and those tests must agree on
 * kSnapTolerance and on which edges and centres count, or figures that should pull would be
 * dropped early.
 */
#include "canvas/tools/SnappingGuides.h"

#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include "hvcore/Geometry.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace canvas {

using namespace tavlocore;

// Where a settings field is passed as the fallback, a preference that was never written keeps the
// initial value from the struct. The three line switches spell out their fallback here, so a
// changed default for them has to be made in both places.
SnapSettings SnapSettings::fromUserDefaults()
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    SnapSettings settings;
    settings.guidelines = defaults.boolForKeyWithDefault(kTXPreferencesIdeaspaceEnableGuidelinesSnap, settings.guidelines);
    settings.edges = defaults.boolForKeyWithDefault(kTXPreferencesIdeaspaceEnableEdgeSnap, settings.edges);
    settings.centers = defaults.boolForKeyWithDefault(kTXPreferencesIdeaspaceEnableCenterSnap, settings.centers);
    settings.margin = defaults.doubleForKeyWithDefault(kTXPreferencesIdeaspaceEnableGuidelinesMargin, settings.margin);
    settings.marginLines = defaults.boolForKeyWithDefault(QStringLiteral("Ideaspace Enable Guidelines Margin Snap"), true);
    settings.edgeLines = defaults.boolForKeyWithDefault(QStringLiteral("Ideaspace Enable Guidelines Edge Snap"), true);
    settings.centerLines = defaults.boolForKeyWithDefault(QStringLiteral("Ideaspace Enable Guidelines Center Snap"), true);
    settings.showGuides = defaults.boolForKeyWithDefault(kTXPreferencesIdeaspaceShowSnapGuides, settings.showGuides);
    const QVariant color = defaults.objectForKey(kTXPreferencesIdeaspaceSnapGuideColor);
    // A missing entry holds no colour, while a stored string may convert and still give an invalid
    // QColor, so both tests are needed. A guide without a colour of its own relies on guideColor
    // being valid.
    if (color.canConvert<QColor>()) {
        const QColor stored = color.value<QColor>();
        if (stored.isValid())
            settings.guideColor = stored;
    }
    return settings;
}

QRectF SnapGuide::invalidationRect() const
{
    // A horizontal or vertical guide gives a box with no height or width, which would repaint
    // nothing, hence the growth by the line width. A guide from (20, 20) to (380, 20) of width 1
    // yields 19 to 381 across and 19 to 21 down.
    const QRectF box = QRectF(line.p1(), line.p2()).normalized();
    return box.adjusted(-lineWidth, -lineWidth, lineWidth, lineWidth);
}

namespace {

// The limit is inclusive: a difference of exactly 3.0 still pulls, in either direction.
bool within(double difference)
{
    return std::abs(difference) <= kSnapTolerance;
}

SnapGuide guideBetween(const QPointF& from, const QPointF& to, const QColor& color = QColor())
{
    return SnapGuide{QLineF(hvcore::nonIntegralPoint(from), hvcore::nonIntegralPoint(to)), color, 1.0};
}

// Beyond any figure: the idea space is at most a million points a side.
constexpr double kAcrossTheBoard = 1.0e9;
// Room for rounding at the edge of the pull; a figure more is only looked at.
constexpr double kReachSlack = 1.0;

// On each axis at most one of the two differences is positive, and overlap leaves 0. Boxes 3 apart
// across and 4 apart down are 5 apart; boxes that touch or overlap give 0.
double gapBetween(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

} // namespace

// The figures are moved out of the list and back in their new order, so the list keeps its length
// and no reference counts change.
void sortFiguresClosestToRect(TXFigureList& figures, const QRectF& rect)
{
    const QPointF centre = rect.center();
    // Each figure measured once, not at every comparison.
    struct Keyed {
        double gap;
        double centreDistance;
        std::shared_ptr<TXBaseFigure> figure;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(figures.size());
    for (auto& figure : figures) {
        // Must be read before the push_back below, which moves the figure out and leaves a null
        // pointer in the list.
        const QRectF bounds = figure->realizedBounds();
        keyed.push_back({gapBetween(bounds, rect), QLineF(bounds.center(), centre).length(), std::move(figure)});
    }
    // Stable, so figures equal in both measures keep the order they came in and the same one wins
    // each time. The gaps are compared exactly because a tolerance here would break the strict
    // ordering the sort requires.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.gap != b.gap)
            return a.gap < b.gap;
        return a.centreDistance < b.centreDistance;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        figures[i] = std::move(keyed[i].figure);
}

// The settings' guidelines switch is not consulted here; a caller that honours it has to check it
// first. Each axis is handled on its own, so one call can give a guide for both.
SnapResult snapRectToGuidelines(const QRectF& r, const QSizeF& spaceSize, const SnapSettings& s,
                                std::optional<quint32> mask)
{
    SnapResult result;
    const double m = s.margin;
    const double w = spaceSize.width();
    const double h = spaceSize.height();
    const QColor color = mask ? QColor::fromRgbF(0.9f, 0.f, 0.f, 1.f) : QColor();

    // One candidate line: where it lies, which coordinate of the rectangle is held against it, the
    // ends of its guide, and the mask bits to clear and set on a hit.
    struct Test {
        bool on;
        double line;
        double compared;
        QPointF from;
        QPointF to;
        quint32 clear;
        quint32 set;
    };
    // Row order is priority: margin before edge, near side before far side, centre last. With a
    // margin of 20 and a top at 18, the first row hits with d = 2 and the rectangle moves down by
    // 2.
    const Test vertical[] = {
        {s.marginLines, m, r.top(), {m, m}, {w - m, m}, kSnapAutoLayoutTop, 0},
        {s.edgeLines, 1.0, r.top(), {1.0, 1.0}, {w - 1.0, 1.0}, kSnapAutoLayoutTop, 0},
        {s.marginLines, h - m, r.bottom(), {m, h - m}, {w - m, h - m}, kSnapAutoLayoutBottom, 0},
        {s.edgeLines, h - 1.0, r.bottom(), {1.0, h - 1.0}, {w - 1.0, h - 1.0}, kSnapAutoLayoutBottom, 0},
        {s.centerLines, h * 0.5, r.center().y(), {m, h * 0.5}, {w - m, h * 0.5}, 0,
         kSnapAutoLayoutTop | kSnapAutoLayoutBottom},
    };
    const Test horizontal[] = {
        {s.marginLines, m, r.left(), {m, m}, {m, h - m}, kSnapAutoLayoutLeft, 0},
        {s.edgeLines, 1.0, r.left(), {1.0, 1.0}, {1.0, h - 1.0}, kSnapAutoLayoutLeft, 0},
        {s.marginLines, w - m, r.right(), {w - m, m}, {w - m, h - m}, kSnapAutoLayoutRight, 0},
        {s.edgeLines, w - 1.0, r.right(), {w - 1.0, 1.0}, {w - 1.0, h - 1.0}, kSnapAutoLayoutRight, 0},
        {s.centerLines, w * 0.5, r.center().x(), {w * 0.5, m}, {w * 0.5, h - m}, 0,
         kSnapAutoLayoutLeft | kSnapAutoLayoutRight},
    };

    quint32 bits = mask.value_or(0);
    // Takes the first row that is switched on and within reach, even if a later row is closer,
    // then stops. The array reference fixes the length at five, so adding a row to a table means
    // changing it here too.
    const auto run = [&](const Test (&tests)[5], bool isVertical, quint32 noneClear, quint32 noneSet) {
        for (const Test& test : tests) {
            const double d = test.line - test.compared;
            if (!test.on || !within(d))
                continue;
            if (isVertical) {
                result.adjustment.ry() += d;
                result.snappedY = true;
            } else {
                result.adjustment.rx() += d;
                result.snappedX = true;
            }
            result.guides.push_back(guideBetween(test.from, test.to, color));
            // Clearing comes first, so a bit named in both would end up set. A mask of 15 that
            // hits a top row becomes 13; a centre row sets both bits of its axis.
            bits = (bits & ~test.clear) | test.set;
            return;
        }
        // Reached only when no row hit, so the axis still gets a definite answer: starting from 0,
        // two misses give 8 and then 4, together 12.
        bits = (bits & ~noneClear) | noneSet;
    };
    run(vertical, true, kSnapAutoLayoutTop, kSnapAutoLayoutBottom);
    run(horizontal, false, kSnapAutoLayoutLeft, kSnapAutoLayoutRight);
    // The bits are computed in any case, but reported only if a mask was passed in, so an empty
    // autoLayoutMask means the caller gave none.
    if (mask)
        result.autoLayoutMask = bits;
    return result;
}

// The two axes may snap to different figures. Distance to the figure decides, not the quality of
// the match: a near figure 3 points off beats a farther one that lines up exactly. Like edges are
// compared with like, so a top never snaps to a bottom.
SnapResult snapRectToFigures(const QRectF& r, TXFigureList& candidates, const SnapSettings& s)
{
    SnapResult result;
    if (!s.edges && !s.centers)
        return result;
    // The early exit below depends on this order; without it the first hit would not be the
    // nearest figure.
    sortFiguresClosestToRect(candidates, r);
    for (const auto& candidate : candidates) {
        if (result.snappedX && result.snappedY)
            break;
        const QRectF f = candidate->realizedBounds();
        if (!result.snappedY) {
            // Which comparison hit: 0 tops, 1 bottoms, 2 centres.
            int hit = -1;
            double d = 0;
            if (s.edges) {
                if (within(f.top() - r.top())) {
                    hit = 0;
                    d = f.top() - r.top();
                } else if (within(f.bottom() - r.bottom())) {
                    hit = 1;
                    d = f.bottom() - r.bottom();
                }
            }
            // Centres are tried only when no edge of this figure hit, so an edge 3 points off wins
            // over a centre that matches.
            if (hit < 0 && s.centers && within(f.center().y() - r.center().y())) {
                hit = 2;
                d = f.center().y() - r.center().y();
            }
            if (hit >= 0) {
                result.adjustment.ry() = d;
                result.snappedY = true;
                // The rectangle is shifted on this axis only, so the matched edges or centres
                // coincide and the union's own edge or centre is the shared line. A figure from 0
                // to 100 and a rectangle from 31 to 71 give d = -1 and a line at 50. A horizontal
                // snap does not change the ends of this guide.
                const QRectF u = f.united(r.translated(0, d));
                if (hit == 0)
                    result.guides.push_back(guideBetween(u.topLeft(), u.topRight()));
                else if (hit == 1)
                    result.guides.push_back(guideBetween(u.bottomLeft(), u.bottomRight()));
                else
                    result.guides.push_back(guideBetween(QPointF(u.left(), u.center().y()),
                                                         QPointF(u.right(), u.center().y())));
            }
        }
        // Mirrors the vertical test for left, right and centre.
        if (!result.snappedX) {
            int hit = -1;
            double d = 0;
            if (s.edges) {
                if (within(f.left() - r.left())) {
                    hit = 0;
                    d = f.left() - r.left();
                } else if (within(f.right() - r.right())) {
                    hit = 1;
                    d = f.right() - r.right();
                }
            }
            if (hit < 0 && s.centers && within(f.center().x() - r.center().x())) {
                hit = 2;
                d = f.center().x() - r.center().x();
            }
            if (hit >= 0) {
                result.adjustment.rx() = d;
                result.snappedX = true;
                const QRectF u = f.united(r.translated(d, 0));
                if (hit == 0)
                    result.guides.push_back(guideBetween(u.topLeft(), u.bottomLeft()));
                else if (hit == 1)
                    result.guides.push_back(guideBetween(u.topRight(), u.bottomRight()));
                else
                    result.guides.push_back(guideBetween(QPointF(u.center().x(), u.top()),
                                                         QPointF(u.center().x(), u.bottom())));
            }
        }
    }
    return result;
}

// A new comparison in snapRectToFigures needs a matching band here, under the same switch. With
// edges and centres both off the result is empty.
std::vector<QRectF> snapReachOfRect(const QRectF& r, const SnapSettings& s)
{
    std::vector<QRectF> reach;
    // The pull of 3 plus the slack of 1 makes each band 8 deep: a top at 100 is covered from 96 to
    // 104.
    const double depth = kSnapTolerance + kReachSlack;
    const auto rows = [&](double y) {
        reach.emplace_back(-kAcrossTheBoard, y - depth, 2 * kAcrossTheBoard, 2 * depth);
    };
    const auto columns = [&](double x) {
        reach.emplace_back(x - depth, -kAcrossTheBoard, 2 * depth, 2 * kAcrossTheBoard);
    };
    // A figure holds its own edges and centre, so one whose edge or centre
    // lies within the pull meets the band through the matching line.
    if (s.edges) {
        rows(r.top());
        rows(r.bottom());
        columns(r.left());
        columns(r.right());
    }
    if (s.centers) {
        rows(r.center().y());
        columns(r.center().x());
    }
    return reach;
}

TXFigureList snapCandidatesForRect(const TXBaseDrawingView& view, const std::shared_ptr<TXBaseLayer>& layer,
                                   const QRectF& rect, const SnapSettings& settings,
                                   const QSet<const TXBaseFigure*>& excluded)
{
    TXFigureList candidates;
    // The figures of a hidden layer are hidden, and never pull.
    if (!layer || layer->isHidden())
        return candidates;
    // An empty reach means neither edges nor centres may snap, so the view is not queried at all.
    const std::vector<QRectF> reach = snapReachOfRect(rect, settings);
    if (reach.empty())
        return candidates;
    // Lines never pull; long ones cross every band, so the index leaves them out.
    for (const auto& figure : view.figuresExceptLinesIntersectingRects(reach)) {
        // Figures inside another figure are passed over. The excluded pointers serve only for
        // identity and are never dereferenced here. Order is kept as the view gives it, since the
        // later sort falls back on it for ties.
        if (figure->layer() == layer && !figure->containingFigure() && !excluded.contains(figure.get()))
            candidates.push_back(figure);
    }
    return candidates;
}

} // namespace canvas
