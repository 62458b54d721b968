/*
 * Reports zero thickness across the bar's orientation while keeping the standard length along it,
 * so layouts give it no room; the minimum size is zero both ways.
 */
#include "controls/text/HVHiddenScroller.h"

namespace controls {

HVHiddenScroller::HVHiddenScroller(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

qreal HVHiddenScroller::scrollerWidthForControlSizeScrollerStyle(int, int)
{
    return 0;
}

QSize HVHiddenScroller::sizeHint() const
{
    const QSize standard = QScrollBar::sizeHint();
    return orientation() == Qt::Vertical ? QSize(0, standard.height()) : QSize(standard.width(), 0);
}

QSize HVHiddenScroller::minimumSizeHint() const
{
    return QSize(0, 0);
}

} // namespace controls
