/*
 * Scrolls and scales a document widget inside a viewport. The document frame, the bounds origin
 * and the magnification are the state, and the child's geometry is derived from them. Changes to
 * the document, the scale, the origin or the viewport's size go through setBoundsOrigin, which
 * constrains the origin, lays the child out and emits boundsDidChange. The constraint is virtual,
 * so a subclass can replace the scrolling rule without touching that path.
 */
#include "controls/ClipView.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// Gives 300 for 300.005 and 301 for 300.4. The clamp comes before the cast, so a huge product
// cannot overflow the int, and its upper limit is the largest size a Qt widget accepts.
int pixelExtent(double value)
{
    // A hair below a whole pixel is that pixel: an exact fit must not grow
    // by one and bring up a scroll bar.
    const double rounded = std::ceil(value - 0.01);
    return static_cast<int>(std::clamp(rounded, 0.0, static_cast<double>(QWIDGETSIZE_MAX)));
}

// An unset or negative size is an empty document.
QSizeF validSize(const QSizeF& size)
{
    return QSizeF(std::max(size.width(), 0.0), std::max(size.height(), 0.0));
}

// Rounds to the nearest pixel. The limit applies in both directions because a scrolled document
// has a negative position.
int pixelPosition(double value)
{
    constexpr double limit = QWIDGETSIZE_MAX;
    return static_cast<int>(std::lround(std::clamp(value, -limit, limit)));
}

} // namespace

ClipView::ClipView(QWidget* parent)
    : QWidget(parent)
{
}

void ClipView::setDocumentView(QWidget* view, const QSizeF& frameSize)
{
    if (m_documentView == view) {
        if (view)
            setDocumentFrameSize(frameSize);
        return;
    }
    // The old view is detached, not deleted, and without a parent it is no longer destroyed along
    // with this widget.
    if (m_documentView)
        m_documentView->setParent(nullptr);
    m_documentView = view;
    m_documentFrame = QRectF(QPointF(0, 0), view ? validSize(frameSize) : QSizeF(0, 0));
    if (view) {
        view->setParent(this);
        view->show();
    }
    // The origin carries over from the previous document. The new frame has to be set by now,
    // since the constraint uses it to pull that origin into range.
    setBoundsOrigin(m_boundsOrigin);
    emit documentFrameDidChange();
}

void ClipView::setDocumentFrameSize(const QSizeF& frameSize)
{
    const QSizeF size = validSize(frameSize);
    if (m_documentFrame.size() == size)
        return;
    m_documentFrame.setSize(size);
    setBoundsOrigin(m_boundsOrigin);
    emit documentFrameDidChange();
}

QRectF ClipView::bounds() const
{
    // A viewport 800 wide at magnification 2 shows 400 document units.
    return QRectF(m_boundsOrigin, QSizeF(width() / m_magnification, height() / m_magnification));
}

void ClipView::setMagnificationAndBoundsOrigin(double magnification, const QPointF& origin)
{
    // A zero, negative, infinite or NaN scale leaves the old one in place, because bounds()
    // divides by it. The scale is set before the origin, whose constraint depends on the size of
    // the scaled bounds.
    if (magnification > 0 && std::isfinite(magnification))
        m_magnification = magnification;
    setBoundsOrigin(origin);
}

void ClipView::setBoundsOrigin(const QPointF& origin)
{
    const QRectF constrained = constrainBoundsRect(QRectF(origin, bounds().size()));
    m_boundsOrigin = constrained.topLeft();
    layoutDocumentView();
    emit boundsDidChange();
}

QRectF ClipView::documentVisibleRect() const
{
    return bounds().intersected(m_documentFrame).translated(-m_documentFrame.topLeft());
}

QRectF ClipView::constrainBoundsRect(const QRectF& proposedBounds) const
{
    QRectF result = proposedBounds;
    const QRectF document = m_documentFrame;
    // Bounds 400 wide in a document from 0 to 1000 may start anywhere from 0 to 600. Testing for a
    // smaller document first also keeps the upper limit passed to std::clamp from dropping below
    // the lower one, which is undefined.
    if (result.width() >= document.width())
        result.moveLeft(document.left());
    else
        result.moveLeft(std::clamp(result.left(), document.left(), document.right() - result.width()));
    if (result.height() >= document.height())
        result.moveTop(document.top());
    else
        result.moveTop(std::clamp(result.top(), document.top(), document.bottom() - result.height()));
    return result;
}

void ClipView::viewBoundsChanged(const platform::Notification&)
{
    setBoundsOrigin(m_boundsOrigin);
}

QPointF ClipView::convertPointToDocument(const QPointF& viewPoint) const
{
    return m_boundsOrigin + viewPoint / m_magnification - m_documentFrame.topLeft();
}

QPointF ClipView::convertPointFromDocument(const QPointF& documentPoint) const
{
    return (documentPoint + m_documentFrame.topLeft() - m_boundsOrigin) * m_magnification;
}

void ClipView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setBoundsOrigin(m_boundsOrigin);
}

void ClipView::layoutDocumentView()
{
    if (!m_documentView)
        return;
    // At magnification 2 with the origin at (50, 0) and the frame at (0, 0), the child is placed
    // at (-100, 0).
    const QPointF topLeft = (m_documentFrame.topLeft() - m_boundsOrigin) * m_magnification;
    const QRect geometry(pixelPosition(topLeft.x()), pixelPosition(topLeft.y()),
                         pixelExtent(m_documentFrame.width() * m_magnification),
                         pixelExtent(m_documentFrame.height() * m_magnification));
    if (m_documentView->geometry() != geometry)
        m_documentView->setGeometry(geometry);
}

} // namespace controls
