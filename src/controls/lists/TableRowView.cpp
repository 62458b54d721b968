/*
 * Draws a row's standard background through the callback its table lends during drawRow, and
 * leaves the separator empty for subclasses.
 */
#include "controls/lists/TableRowView.h"

#include "controls/lists/TableViewBase.h"

namespace controls {

TableRowView::TableRowView(QObject* parent)
    : QObject(parent)
{
}

void TableRowView::drawBackgroundInRect(QPainter* painter, const QRectF&)
{
    if (m_standardBackground)
        m_standardBackground(painter);
}

void TableRowView::drawSeparatorInRect(QPainter*, const QRectF&)
{
}

} // namespace controls
