/*
 * Paints a line across the widget's full width: one row in the border colour when that is valid,
 * otherwise a dark palette row with a light one under it.
 */
#include "controls/StackSeparator.h"

#include <QPainter>

namespace controls {

StackSeparator::StackSeparator(const QColor& borderColor, QWidget* parent)
    : QWidget(parent)
    , m_borderColor(borderColor)
{
}

void StackSeparator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_borderColor.isValid()) {
        painter.fillRect(QRect(0, 0, width(), 1), m_borderColor);
        return;
    }
    painter.fillRect(QRect(0, 0, width(), 1), palette().color(QPalette::Dark));
    painter.fillRect(QRect(0, 1, width(), 1), palette().color(QPalette::Light));
}

} // namespace controls
