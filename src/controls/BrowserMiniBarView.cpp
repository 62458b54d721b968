/*
 * Paints a gradient bar and its frame from fixed colours and the widget's current size, keeping no
 * state of its own. Observers registered in the constructor ask for a repaint when a window
 * becomes or stops being the main one.
 */
#include "controls/BrowserMiniBarView.h"

#include "hvcore/Geometry.h"
#include "platform/NotificationCenter.h"

#include <QLinearGradient>
#include <QPainter>

namespace controls {

BrowserMiniBarView::BrowserMiniBarView(QWidget* parent)
    : QWidget(parent)
{
    // From every window: the view is not in one yet when it registers.
    auto& centre = platform::NotificationCenter::defaultCenter();
    for (const QString& name :
         {QStringLiteral("NSWindowDidBecomeMainNotification"), QStringLiteral("NSWindowDidResignMainNotification")})
        centre.addObserver(static_cast<QObject*>(this), name, nullptr, [this](const platform::Notification&) { redraw(); });
}

void BrowserMiniBarView::redraw()
{
    // Only queues a repaint, so several notifications arriving close together are merged into one
    // paint.
    update();
}

void BrowserMiniBarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF bounds(rect());
    // The two end points differ only in height, so the shade runs from top to bottom and stretches
    // with the bar.
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0, QColor(233, 233, 233));
    gradient.setColorAt(1, QColor(209, 209, 209));
    painter.fillRect(bounds, gradient);

    // One-point lines on the outermost pixels.
    const QRectF edges = bounds.adjusted(0, 0, -1, -1);
    // The frame's rectangle is one unit smaller each way because a line at x = width would fall
    // outside the widget: in a bar 200 wide the right line is drawn at 199.
    painter.setPen(QPen(QColor(135, 135, 135), 1));
    painter.drawLine(hvcore::bottomLeftOfRect(edges), hvcore::bottomRightOfRect(edges));
    painter.drawLine(hvcore::topLeftOfRect(edges), hvcore::topRightOfRect(edges));
    painter.drawLine(hvcore::topLeftOfRect(edges), hvcore::bottomLeftOfRect(edges));
    painter.drawLine(hvcore::topRightOfRect(edges), hvcore::bottomRightOfRect(edges));
}

} // namespace controls
