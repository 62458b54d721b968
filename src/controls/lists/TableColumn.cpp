/*
 * Stores a column's title, width and visibility, and after each such change tells the table
 * holding it, if there is one, to bring its header in line.
 */
#include "controls/lists/TableColumn.h"

#include "controls/lists/TableViewBase.h"

namespace controls {

TableColumn::TableColumn(const QString& identifier, QObject* parent)
    : QObject(parent)
    , m_identifier(identifier)
{
}

void TableColumn::setTitle(const QString& title)
{
    m_title = title;
    if (m_tableView)
        m_tableView->tableColumnDidChange(this);
}

void TableColumn::setWidth(int width)
{
    // Negative widths become 0.
    m_width = qMax(0, width);
    if (m_tableView)
        m_tableView->tableColumnDidChange(this);
}

void TableColumn::setHidden(bool hidden)
{
    m_hidden = hidden;
    if (m_tableView)
        m_tableView->tableColumnDidChange(this);
}

} // namespace controls
