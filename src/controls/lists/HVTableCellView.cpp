/*
 * Builds the two source list cells from line edits and implements the colour well outlet. The
 * counter cell is laid out here, its two fields becoming children of the cell; the header cell is
 * a base text cell restyled in place.
 */
#include "controls/lists/HVTableCellView.h"

#include "controls/colour/HVColorWell.h"

#include <QHBoxLayout>

namespace controls {

HVTableCellView::HVTableCellView(QWidget* parent)
    : TableCellView(parent)
{
}

HVColorWell* HVTableCellView::colorWell() const
{
    // The downcast holds because setColorWell is the only writer of this pointer and takes nothing
    // but an HVColorWell; it needs the complete class, hence the include above.
    return static_cast<HVColorWell*>(m_colorWell.data());
}

void HVTableCellView::setColorWell(HVColorWell* well)
{
    m_colorWell = well;
}

TableCellView* HVTableCellView::makeSourceListHeaderCell(const QString& identifier)
{
    TableCellView* cell = TableCellView::makeTextCell(identifier);
    QLineEdit* field = cell->textField();
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    QFont font = field->font();
    font.setBold(true);
    field->setFont(font);
    return cell;
}

HVTableCellView* HVTableCellView::makeSourceListCounterCell(const QString& identifier)
{
    // Made without a parent, so the caller has to place it in a widget or delete it.
    auto* cell = new HVTableCellView;
    cell->setIdentifier(identifier);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(2, 0, 4, 0);
    auto* field = new QLineEdit(cell);
    field->setObjectName(QStringLiteral("textField"));
    field->setFrame(false);
    field->setStyleSheet(QStringLiteral("background: transparent;"));
    // Stretch 1 gives the title all the width the counter leaves.
    layout->addWidget(field, 1);
    cell->setTextField(field);
    auto* counter = new QLineEdit(cell);
    counter->setObjectName(QStringLiteral("counterTextField"));
    counter->setFrame(false);
    counter->setReadOnly(true);
    counter->setFocusPolicy(Qt::NoFocus);
    counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counter->setStyleSheet(QStringLiteral("background: transparent;"));
    // Room for five digits plus 6 pixels, measured once in the font of this moment; a later font
    // change does not resize it.
    counter->setFixedWidth(counter->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 6);
    layout->addWidget(counter);
    cell->setCounterTextField(counter);
    return cell;
}

} // namespace controls
