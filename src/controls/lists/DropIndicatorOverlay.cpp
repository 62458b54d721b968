/*
 * Keeps a layer over the viewport that lets mouse events through and paints by calling its owner.
 */
#include "controls/lists/DropIndicatorOverlay.h"

#include <QPainter>

namespace controls {

DropIndicatorOverlay::DropIndicatorOverlay(QWidget* viewport, std::function<void(QPainter&)> paint)
    : QWidget(viewport)
    , m_paint(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void DropIndicatorOverlay::setShown(bool shown)
{
    setVisible(shown);
    if (shown) {
        // Must follow setVisible, because keepOnTop returns early while the layer is hidden and
        // would leave its old geometry.
        keepOnTop();
        update();
    }
}

void DropIndicatorOverlay::keepOnTop()
{
    if (!isVisible())
        return;
    setGeometry(parentWidget()->rect());
    raise();
}

void DropIndicatorOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_paint(painter);
}

} // namespace controls
