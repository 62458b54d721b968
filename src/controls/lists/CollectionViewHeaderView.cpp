/*
 * Builds a section header from a label in a horizontal layout and paints the band and hairlines
 * behind it, choosing light or dark greys from the palette on each paint.
 */
#include "controls/lists/CollectionViewHeaderView.h"

#include "controls/Appearance.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>

namespace controls {

CollectionViewHeaderView::CollectionViewHeaderView(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    m_textField = new QLabel(this);
    layout->addWidget(m_textField);
}

bool CollectionViewHeaderView::isDarkAppearance() const
{
    return isDarkPalette(palette());
}

void CollectionViewHeaderView::paintEvent(QPaintEvent* event)
{
    const bool dark = isDarkAppearance();
    const float band = dark ? 0.05f : 0.95f;
    const float line = dark ? 0.35f : 0.75f;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Only the exposed part of the band is filled, while the hairlines below use the full widget
    // size, so a partial repaint doesn't move them to the edges of the exposed area.
    painter.fillRect(event->rect(), QColor::fromRgbF(band, band, band, 0.97f));
    const QColor lineColor = QColor::fromRgbF(line, line, line, 0.97f);
    painter.fillRect(QRectF(0, 0, width(), 1), lineColor);
    painter.fillRect(QRectF(0, height() - 1, width(), 1), lineColor);
}

} // namespace controls
