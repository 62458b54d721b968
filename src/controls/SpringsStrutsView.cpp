/*
 * Draws a layout mask as four struts and two springs around and inside an inner box, and lets a
 * left click flip one of them. A left press runs from mousePressEvent() through startTrackingAt()
 * to elementAtPoint(), which finds the bit; the changed mask then schedules a repaint that draws
 * each element from elementLine(). Drawing and hit testing both start from innerBox(), so a change
 * to the box moves both together.
 */
#include "controls/SpringsStrutsView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace controls {

namespace {

// Later entries paint over earlier ones, so the vertical spring lies on top where the springs
// cross.
constexpr qint32 kDrawingOrder[] = {
    SpringsStrutsLeftStrut,        SpringsStrutsRightStrut,     SpringsStrutsTopStrut,
    SpringsStrutsBottomStrut,      SpringsStrutsHorizontalSpring, SpringsStrutsVerticalSpring,
};

bool isHorizontal(qint32 element)
{
    return element == SpringsStrutsLeftStrut || element == SpringsStrutsRightStrut
        || element == SpringsStrutsHorizontalSpring;
}

// The line with its caps: outward arrowheads when set, bars when not.
QPainterPath elementPath(const QLineF& line, bool horizontal, bool set)
{
    // Cap strokes start at the line's end and reach 3.5 to either side. Leaning them 2.5 back
    // along the line makes an arrowhead; with 0 they form a straight bar.
    const qreal a = set ? 2.5 : 0.0;
    QPainterPath path;
    path.moveTo(line.p1());
    path.lineTo(line.p2());
    auto cap = [&path](QPointF from, qreal dx, qreal dy) {
        path.moveTo(from);
        path.lineTo(from.x() + dx, from.y() + dy);
    };
    if (horizontal) {
        const QPointF start(line.x1() - 0.5, line.y1());
        const QPointF end(line.x2() - 0.5, line.y1());
        cap(start, a, -3.5);
        cap(start, a, 3.5);
        cap(end, -a, -3.5);
        cap(end, -a, 3.5);
    } else {
        const QPointF start(line.x1(), line.y1() - 0.5);
        const QPointF end(line.x1(), line.y2() - 0.5);
        cap(start, -3.5, a);
        cap(start, 3.5, a);
        cap(end, -3.5, -a);
        cap(end, 3.5, -a);
    }
    return path;
}

// Left and top edges inside, right and bottom edges outside.
bool pointInRect(const QPointF& p, const QRectF& r)
{
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

} // namespace

SpringsStrutsView::SpringsStrutsView(QWidget* parent)
    : Control(parent)
{
}

// Repaints but sends no action; only a click does that, in startTrackingAt().
void SpringsStrutsView::setAutoLayoutMask(qint32 mask)
{
    m_autoLayoutMask = mask;
    update();
}

void SpringsStrutsView::setToggleableLayoutMask(qint32 mask)
{
    m_toggleableLayoutMask = mask;
    update();
}

QRectF SpringsStrutsView::innerBox(const QSizeF& size)
{
    // floor() keeps the margins whole: a width of 50 gives 12 on each side and a box 26 wide.
    const qreal dx = std::floor(size.width() * 0.25);
    const qreal dy = std::floor(size.height() * 0.25);
    return QRectF(0, 0, size.width(), size.height()).adjusted(dx, dy, -dx, -dy);
}

qint32 SpringsStrutsView::elementAtPoint(const QPointF& point, const QSizeF& size)
{
    const QRectF r = innerBox(size);
    const qreal x = point.x();
    const qreal y = point.y();
    if (pointInRect(point, r)) {
        // In an 80 by 80 view the box spans 20 to 60 and its centre cell 33 to 47, so (25, 40) is
        // the horizontal spring and (40, 25) the vertical one. The centre and corner cells give 0.
        const qreal dx = std::floor(r.width() / 3);
        const qreal dy = std::floor(r.height() / 3);
        const QRectF c = r.adjusted(dx, dy, -dx, -dy);
        if (y > c.top() && y < c.bottom() && (x < c.left() || x > c.right()))
            return SpringsStrutsHorizontalSpring;
        if (x > c.left() && x < c.right() && (y < c.top() || y > c.bottom()))
            return SpringsStrutsVerticalSpring;
        return 0;
    }
    // Outside the box a strut owns the whole margin on its side, not just its line: at 80 by 80,
    // (5, 50) is the left strut. The corners give 0, and so does a point exactly on the right or
    // bottom edge, as these tests are strict.
    if (y > r.top() && y < r.bottom()) {
        if (x < r.left())
            return SpringsStrutsLeftStrut;
        if (x > r.right())
            return SpringsStrutsRightStrut;
        return 0;
    }
    if (x > r.left() && x < r.right()) {
        if (y < r.top())
            return SpringsStrutsTopStrut;
        if (y > r.bottom())
            return SpringsStrutsBottomStrut;
    }
    return 0;
}

QLineF SpringsStrutsView::elementLine(qint32 element, const QSizeF& size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const QRectF r = innerBox(size);
    // The 4 leaves gaps at the ends of the margin: at 80 wide the length is 16, so the left strut
    // runs from 3 to 19 and the right one from 62 to 78.
    const qreal strutWidth = std::floor(w * 0.25) - 4;
    const qreal strutHeight = std::floor(h * 0.25) - 4;
    auto horizontal = [h](qreal x0, qreal length) { return QLineF(x0, h / 2, x0 + length, h / 2); };
    auto vertical = [w](qreal y0, qreal length) { return QLineF(w / 2, y0, w / 2, y0 + length); };
    switch (element) {
    case SpringsStrutsLeftStrut:
        return horizontal(3.0, strutWidth);
    case SpringsStrutsRightStrut:
        return horizontal(r.right() + 2.0, strutWidth);
    case SpringsStrutsTopStrut:
        return vertical(3.0, strutHeight);
    case SpringsStrutsBottomStrut:
        return vertical(r.bottom() + 2.0, strutHeight);
    case SpringsStrutsHorizontalSpring:
        return horizontal(r.left() + 3.0, r.width() - 5);
    case SpringsStrutsVerticalSpring:
        return vertical(r.top() + 3.0, r.height() - 5);
    default:
        return QLineF();
    }
}

bool SpringsStrutsView::startTrackingAt(const QPointF& point)
{
    const qint32 element = elementAtPoint(point, QSizeF(size()));
    // XOR flips just the hit bit: mask 18 with the horizontal spring (16) becomes 2.
    if (element && (m_toggleableLayoutMask & element))
        setAutoLayoutMask(m_autoLayoutMask ^ element);
    // Sent after the flip, so a receiver reads the new mask.
    sendAction();
    return false;
}

void SpringsStrutsView::drawWithFrame(QPainter& painter, const QRectF& frame) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(frame.topLeft());
    const QSizeF size = frame.size();
    const QRectF bounds(QPointF(0, 0), size);

    painter.fillRect(bounds, palette().color(QPalette::Base));
    painter.setPen(QPen(Qt::lightGray, 1));
    // A one-unit outline reaches one pixel past its rectangle at the right and bottom, so it is
    // shrunk by 1 to stay inside the frame.
    painter.drawRect(bounds.adjusted(0, 0, -1, -1));

    const QRectF r = innerBox(size);
    painter.fillRect(r, palette().color(QPalette::Button));
    painter.drawRect(r.adjusted(0, 0, -1, -1));

    for (const qint32 element : kDrawingOrder) {
        const bool set = m_autoLayoutMask & element;
        QPen pen(set ? QColor::fromRgbF(0.0, 0.5, 0.0) : QColor::fromRgbF(0.9, 0.0, 0.0), 1);
        // A locked element loses its green or red, but its caps still tell whether the bit is set.
        if (!(m_toggleableLayoutMask & element)) {
            pen.setColor(palette().color(QPalette::Disabled, QPalette::ButtonText));
            pen.setDashPattern({1.0, 1.0});
            pen.setDashOffset(0);
        }
        painter.strokePath(elementPath(elementLine(element, size), isHorizontal(element), set), pen);
    }
    painter.restore();
}

QSize SpringsStrutsView::sizeHint() const
{
    return QSize(80, 80);
}

void SpringsStrutsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawWithFrame(painter, QRectF(rect()));
}

void SpringsStrutsView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        Control::mousePressEvent(event);
        return;
    }
    event->accept();
    startTrackingAt(event->position());
}

} // namespace controls
