/*
 * Builds cells for view-based tables and recognises their title fields, the editable line edits
 * that TableViewBase treats specially on clicks.
 */
#include "controls/lists/TableCellView.h"

#include "controls/ImageView.h"

#include <QHBoxLayout>

namespace controls {

TableCellView::TableCellView(QWidget* parent)
    : QWidget(parent)
{
}

TableCellView* TableCellView::makeTextCell(const QString& identifier, QWidget* parent)
{
    auto* cell = new TableCellView(parent);
    cell->setIdentifier(identifier);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(2, 0, 2, 0);
    auto* field = new QLineEdit(cell);
    field->setFrame(false);
    // Cells show through their row's background and selection.
    field->setStyleSheet(QStringLiteral("background: transparent;"));
    layout->addWidget(field);
    cell->setTextField(field);
    return cell;
}

void TableCellView::setImageView(ImageView* view)
{
    m_imageView = view;
}

ImageView* TableCellView::imageView() const
{
    // The cast needs the complete ImageView type, which the header merely forward-declares. A view
    // destroyed elsewhere gives null through the QPointer.
    return static_cast<ImageView*>(m_imageView.data());
}

bool isRowTitleField(const QWidget* widget)
{
    // A null widget or another widget type fails the cast and gives false.
    auto* field = qobject_cast<const QLineEdit*>(widget);
    return field && !field->isReadOnly() && field->isEnabled()
        && qobject_cast<const TableCellView*>(field->parentWidget());
}

} // namespace controls
