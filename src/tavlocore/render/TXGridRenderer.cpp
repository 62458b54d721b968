/*
 * Collects the coordinates of grid lines inside an area, sorted into minor and major, and paints
 * them either as dots at the crossings or as straight lines. The minor step gives way to the major
 * one when it would be too dense on screen, and nothing is drawn when the major step is too dense
 * as well. Positions are worked out in drawing coordinates, while the scale serves to judge
 * density and to size the dots. The painter's pen, brush and render hints are saved before drawing
 * and restored after it.
 */
#include "tavlocore/render/TXGridRenderer.h"

#include "tavlocore/drawing/TXGridConstrainer.h"

#include <QPainter>
#include <QVector>

#include <cmath>

namespace tavlocore {

namespace {

// Lines at multiples of the step inside [from, to]; every `majorEvery`-th is
// a major one. Far too many lines for the area are not drawn at all.
struct Positions {
    QVector<double> minor;
    QVector<double> major;
};

inline constexpr qsizetype kMaximumLines = 20000;

// Area -5 to 55 with steps 10 and 50 gives indexes 0 to 5: 0 and 50 are major, 10 to 40 minor.
// Each place is index times step, not a running sum, so rounding errors do not add up.
Positions positions(double from, double to, double minor, double major)
{
    Positions result;
    const double first = std::ceil(from / minor);
    const double last = std::floor(to / minor);
    // Written as a negation so that NaN, which a zero step can give, also ends here.
    if (!(last >= first) || last - first > kMaximumLines)
        return result;
    for (double index = first; index <= last; ++index) {
        const double at = index * minor;
        const double inMajor = at / major;
        // A tolerance is needed because a quotient such as 0.3 / 0.1 is seldom a whole number in
        // floating point.
        if (std::fabs(inMajor - std::round(inMajor)) < 1e-6)
            result.major.append(at);
        else
            result.minor.append(at);
    }
    return result;
}

QPen cosmeticPen(const QColor& color)
{
    QPen pen(color, 1);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

void TXGridRenderer::drawGrid(QPainter& painter, const TXGridConstrainer& grid, const QRectF& area, double scale)
{
    if (!(grid.isHorizontalDrawn() || grid.isVerticalDrawn()) || area.isEmpty() || scale <= 0)
        return;
    const double major = grid.majorSize();
    // Too fine to see: only the major lines, or nothing.
    const bool minorVisible = grid.minorSize() * scale >= kMinimumSpacingInPixels;
    if (!minorVisible && major * scale < kMinimumSpacingInPixels)
        return;
    // With the major step in both roles each position counts as major, so the minor lists stay
    // empty.
    const double minor = minorVisible ? grid.minorSize() : major;
    const Positions across = positions(area.top(), area.bottom(), minor, major);
    const Positions down = positions(area.left(), area.right(), minor, major);

    painter.save();
    if (grid.style() == 1) {
        // Dots where the lines would cross; one switch stands for the grid.
        const double radius = 1.0 / scale;
        painter.setPen(Qt::NoPen);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const auto dots = [&](const QVector<double>& xs, const QVector<double>& ys, const QColor& color) {
            painter.setBrush(color);
            for (const double y : ys) {
                for (const double x : xs)
                    painter.drawEllipse(QPointF(x, y), radius, radius);
            }
        };
        QVector<double> allX = down.minor + down.major;
        QVector<double> allY = across.minor + across.major;
        // The limit is on the product, since two modest lists can still make a huge number of
        // dots.
        if (qsizetype(allX.size()) * allY.size() <= kMaximumLines * 10) {
            // The three calls split the crossings without overlap; a dot gets the major colour
            // just where two major lines meet.
            dots(allX, across.minor, grid.minorLineColor());
            dots(down.minor, across.major, grid.minorLineColor());
            dots(down.major, across.major, grid.majorLineColor());
        }
    } else {
        painter.setRenderHint(QPainter::Antialiasing, false);
        const auto lines = [&](const QVector<double>& at, bool horizontal, const QColor& color) {
            painter.setPen(cosmeticPen(color));
            for (const double value : at) {
                if (horizontal)
                    painter.drawLine(QPointF(area.left(), value), QPointF(area.right(), value));
                else
                    painter.drawLine(QPointF(value, area.top()), QPointF(value, area.bottom()));
            }
        };
        // Minor lines go first so that major ones lie on top at the crossings.
        if (grid.isHorizontalDrawn())
            lines(across.minor, true, grid.minorLineColor());
        if (grid.isVerticalDrawn())
            lines(down.minor, false, grid.minorLineColor());
        if (grid.isHorizontalDrawn())
            lines(across.major, true, grid.majorLineColor());
        if (grid.isVerticalDrawn())
            lines(down.major, false, grid.majorLineColor());
    }
    painter.restore();
}

} // namespace tavlocore
