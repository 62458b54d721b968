/*
 * Paints the background of a selected row as a translucent wash over the full row.
 */
#include "inspector/LayersRowView.h"

#include "controls/lists/TableViewBase.h"

#include <QPainter>
#include <QPalette>

namespace inspector {

LayersRowView::LayersRowView(QObject* parent)
    : controls::TableRowView(parent)
{
    // Must equal the identifier the popover asks for when it reuses row views.
    setIdentifier(QStringLiteral("LayersRowView"));
}

QColor LayersRowView::selectionColorForPalette(const QPalette& palette)
{
    QColor color = palette.color(QPalette::PlaceholderText);
    // An alpha of 0.18 is about 46 of 255, so what lies beneath shows through.
    color.setAlphaF(float(kSelectionAlpha));
    return color;
}

void LayersRowView::drawBackgroundInRect(QPainter* painter, const QRectF&)
{
    // A table that shows no selection draws none here either.
    controls::TableViewBase* table = tableView();
    if (!isSelected() || !table || table->selectionMode() == QAbstractItemView::NoSelection)
        return;
    // The composition mode is put back afterwards for whatever is painted next.
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->fillRect(bounds(), selectionColorForPalette(table->palette()));
    painter->restore();
}

} // namespace inspector
