/*
 * Shows a data source's hierarchy as a flat table by translating between the row numbers the table
 * base works in and the items the data source and delegate know. Expanding or collapsing first
 * changes the marks and rows in m_rows, then tells the base which rows came or went, and last
 * notifies the delegate. Row numbers shift with each such change, so selections are carried across
 * as items. Drops are kept as a parent item and child index, shared by validation, acceptance and
 * the indicator.
 */
#include "controls/lists/OutlineView.h"

#include "controls/lists/KeyCharacters.h"
#include "controls/lists/OutlineViewProtocols.h"
#include "controls/lists/TableColumn.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace controls {

// Reads the view's data source on each call, so replacing the data source needs no new adapter.
// Without one the outline has no rows, and a negative child count is taken as 0.
class OutlineView::ChildSource : public OutlineChildSource {
public:
    explicit ChildSource(OutlineView* view)
        : m_view(view)
    {
    }

    int numberOfChildrenOfItem(OutlineItem item) override
    {
        OutlineViewDataSource* source = m_view->m_dataSource;
        return source ? qMax(0, source->outlineViewNumberOfChildrenOfItem(m_view, item)) : 0;
    }

    OutlineItem childOfItem(int index, OutlineItem item) override
    {
        OutlineViewDataSource* source = m_view->m_dataSource;
        return source ? source->outlineViewChildOfItem(m_view, index, item) : nullptr;
    }

    bool isItemExpandable(OutlineItem item) override
    {
        OutlineViewDataSource* source = m_view->m_dataSource;
        // The null root is never expandable, which makes expanding a null item do nothing.
        return item && source && source->outlineViewIsItemExpandable(m_view, item);
    }

private:
    OutlineView* m_view;
};

OutlineView::OutlineView(QWidget* parent)
    : TableViewBase(parent)
    , m_childSource(std::make_unique<ChildSource>(this))
{
}

OutlineView::~OutlineView()
{
    m_delegate = nullptr;
    m_dataSource = nullptr;
}

void OutlineView::setDataSource(OutlineViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    reloadData();
}

void OutlineView::setDelegate(OutlineViewDelegate* delegate)
{
    m_delegate = delegate;
    // Views, heights and group rows come from the delegate, so a new one needs a full reload,
    // except during teardown.
    if (!isTearingDown())
        reloadData();
}

void OutlineView::reloadData()
{
    // The selection is remembered as items because the reload may renumber rows: an item selected
    // at row 2 may come back at row 5. The remembered pointers are only looked up, not
    // dereferenced, so items that are gone simply drop out.
    const QList<OutlineItem> selected = selectedItems();
    m_rows.reload(*m_childSource);
    QList<int> rows;
    for (OutlineItem item : selected) {
        const int row = m_rows.rowForItem(item);
        if (row >= 0)
            rows.append(row);
    }
    resetRows(rows);
}

void OutlineView::replaceDescendantRows(int row)
{
    // m_rows changes while the arguments are evaluated, so the base hears of a change when the row
    // count already reflects it. If three old rows below row 4 give way to five, the calls are
    // removeRowsAt(5, 3) and insertRowsAt(5, 5).
    removeRowsAt(row + 1, m_rows.removeDescendantRows(row));
    insertRowsAt(row + 1, m_rows.insertDescendantRows(row, *m_childSource));
    viewport()->update();
}

void OutlineView::reloadItemReloadChildren(OutlineItem item, bool reloadChildren)
{
    if (!item) {
        if (reloadChildren)
            reloadData();
        return;
    }
    const int row = rowForItem(item);
    if (row < 0)
        return;
    if (reloadChildren)
        replaceDescendantRows(row);
    reloadDataForRowIndexesColumnIndexes({rowForItem(item)}, {});
}

bool OutlineView::isExpandable(OutlineItem item)
{
    return m_childSource->isItemExpandable(item);
}

void OutlineView::expandItemExpandChildren(OutlineItem item, bool expandChildren)
{
    if (!isExpandable(item))
        return;
    const bool wasExpanded = isItemExpanded(item);
    if (wasExpanded && !expandChildren)
        return;
    // The mark must be set before the rows are replaced, since rows are inserted only under a
    // marked item.
    m_rows.setItemExpanded(item, true);
    if (expandChildren)
        m_rows.expandSubtree(item, *m_childSource);
    // An item inside a collapsed parent has no row. Only its marks change, and its children appear
    // once the parent opens.
    if (const int row = rowForItem(item); row >= 0)
        replaceDescendantRows(row);
    // The delegate hears about the item itself, not about descendants opened with it, and only if
    // the item was collapsed before.
    if (!wasExpanded && m_delegate && m_delegate->respondsToOutlineViewItemDidExpand())
        m_delegate->outlineViewItemDidExpand(this, item);
}

void OutlineView::collapseItemCollapseChildren(OutlineItem item, bool collapseChildren)
{
    if (!item)
        return;
    const bool wasExpanded = isItemExpanded(item);
    if (!wasExpanded && !collapseChildren)
        return;
    const int row = rowForItem(item);
    // Descendants are found through their visible rows, so their marks are cleared before those
    // rows are taken out. For an item without a row only its own mark is cleared.
    if (collapseChildren && row >= 0)
        m_rows.collapseDescendantsOfRow(row);
    m_rows.setItemExpanded(item, false);
    if (row >= 0) {
        removeRowsAt(row + 1, m_rows.removeDescendantRows(row));
        viewport()->update();
    }
    if (wasExpanded && m_delegate && m_delegate->respondsToOutlineViewItemDidCollapse())
        m_delegate->outlineViewItemDidCollapse(this, item);
}

QList<OutlineItem> OutlineView::selectedItems() const
{
    QList<OutlineItem> items;
    for (int row : selectedRowIndexes()) {
        if (OutlineItem item = m_rows.itemAtRow(row))
            items.append(item);
    }
    return items;
}

void OutlineView::selectItems(const QList<OutlineItem>& items)
{
    QList<int> rows;
    for (OutlineItem item : items) {
        const int row = rowForItem(item);
        if (row >= 0)
            rows.append(row);
    }
    selectRowIndexesByExtendingSelection(rows, false);
}

void OutlineView::setIndentationPerLevel(int indentation)
{
    // Cells are placed from the indentation, so their cached layout is dropped along with the
    // repaint.
    m_indentationPerLevel = qMax(0, indentation);
    invalidateCells();
    viewport()->update();
}

TableColumn* OutlineView::outlineTableColumn() const
{
    // The chosen column counts only while it is alive and still in the table; otherwise the first
    // column takes over, or null when there are no columns.
    if (m_outlineColumn && tableColumns().contains(m_outlineColumn.data()))
        return m_outlineColumn;
    return tableColumns().value(0);
}

void OutlineView::setOutlineTableColumn(TableColumn* column)
{
    m_outlineColumn = column;
    invalidateCells();
}

int OutlineView::outlineColumnIndex() const
{
    return int(tableColumns().indexOf(outlineTableColumn()));
}

bool OutlineView::delegateCallsGroupItem(OutlineItem item) const
{
    return m_delegate && item && m_delegate->outlineViewIsGroupItem(const_cast<OutlineView*>(this), item);
}

QRect OutlineView::frameOfCellAtColumnRow(int column, int row) const
{
    QRect frame = TableViewBase::frameOfCellAtColumnRow(column, row);
    const int outlineColumn = outlineColumnIndex();
    // A negative column, as for a group row spanning the table, is indented like the outline
    // column; other columns keep the base frame.
    if (frame.isEmpty() || outlineColumn < 0 || (column >= 0 && column != outlineColumn))
        return frame;
    const int columnLeft = header()->sectionViewportPosition(outlineColumn);
    // Only the left edge moves, so the cell gets narrower with depth. At level 2 with an
    // indentation of 16 and the column at 0, it starts at 32 + 16 = 48.
    frame.setLeft(columnLeft + levelForRow(row) * m_indentationPerLevel + kOutlineCellWidth);
    return frame;
}

QRect OutlineView::frameOfOutlineCellAtRow(int row) const
{
    OutlineItem item = itemAtRow(row);
    const int outlineColumn = outlineColumnIndex();
    if (!item || outlineColumn < 0 || !const_cast<OutlineView*>(this)->isExpandable(item))
        return {};
    if (m_delegate && m_delegate->respondsToOutlineViewShouldShowOutlineCellForItem()
        && !m_delegate->outlineViewShouldShowOutlineCellForItem(const_cast<OutlineView*>(this), item))
        return {};
    const QRect rowRect = rectOfRow(row);
    // The triangle fills the strip just before the cell: in the same example it starts at 32 and
    // is 16 wide, ending where the cell begins.
    const int left = header()->sectionViewportPosition(outlineColumn) + levelForRow(row) * m_indentationPerLevel;
    return QRect(left, rowRect.y(), kOutlineCellWidth, rowRect.height());
}

void OutlineView::setDropItemDropChildIndex(OutlineItem item, int index)
{
    m_dropItem = item;
    m_dropChildIndex = index;
}

// Rows from the data source

int OutlineView::numberOfRowsFromSource()
{
    return m_rows.count();
}

QWidget* OutlineView::viewFromSourceForColumnRow(TableColumn* column, int row)
{
    OutlineItem item = itemAtRow(row);
    return m_delegate && item ? m_delegate->outlineViewViewForTableColumnItem(this, column, item) : nullptr;
}

TableRowView* OutlineView::rowViewFromSourceForRow(int row)
{
    OutlineItem item = itemAtRow(row);
    if (!item || !m_delegate || !m_delegate->respondsToOutlineViewRowViewForItem())
        return nullptr;
    return m_delegate->outlineViewRowViewForItem(this, item);
}

bool OutlineView::answersGroupRows() const
{
    return m_delegate && m_delegate->respondsToOutlineViewIsGroupItem();
}

bool OutlineView::isGroupRowFromSource(int row)
{
    OutlineItem item = itemAtRow(row);
    return answersGroupRows() && item && m_delegate->outlineViewIsGroupItem(this, item);
}

bool OutlineView::answersRowHeights() const
{
    return m_delegate && m_delegate->respondsToOutlineViewHeightOfRowByItem();
}

int OutlineView::heightOfRowFromSource(int row)
{
    OutlineItem item = itemAtRow(row);
    return answersRowHeights() && item ? m_delegate->outlineViewHeightOfRowByItem(this, item) : rowHeight();
}

bool OutlineView::shouldSelectRowFromSource(int row)
{
    OutlineItem item = itemAtRow(row);
    if (item && m_delegate && m_delegate->respondsToOutlineViewShouldSelectItem())
        return m_delegate->outlineViewShouldSelectItem(this, item);
    return true;
}

void OutlineView::selectionDidChangeInSource()
{
    if (m_delegate && m_delegate->respondsToOutlineViewSelectionDidChange())
        m_delegate->outlineViewSelectionDidChange(this);
}

QMimeData* OutlineView::pasteboardWriterFromSourceForRow(int row)
{
    OutlineItem item = itemAtRow(row);
    if (item && m_dataSource && m_dataSource->respondsToOutlineViewPasteboardWriterForItem())
        return m_dataSource->outlineViewPasteboardWriterForItem(this, item);
    return nullptr;
}

// Drops

bool OutlineView::acceptsDrops() const
{
    return m_dataSource && m_dataSource->respondsToOutlineViewValidateDropProposedItemProposedChildIndex();
}

// Turns the table's row proposal into an item and child index. A drop on a row targets that item;
// a drop above a row targets the place before it under its parent, so above the second child of A
// gives A and 1. Past the last row it is the end of the root's children. The target is stored
// before the data source is asked, because the data source may replace it during the call.
Qt::DropAction OutlineView::validateDropFromSource(const DraggingInfo& info, int row, TableViewDropOperation operation)
{
    const OutlineRows::Row* target = m_rows.row(row);
    if (operation == TableViewDropOperation::On && target) {
        m_dropItem = target->item;
        m_dropChildIndex = DropOnItemIndex;
    } else if (target) {
        m_dropItem = target->parent;
        m_dropChildIndex = target->childIndex;
    } else {
        m_dropItem = nullptr;
        m_dropChildIndex = m_childSource->numberOfChildrenOfItem(nullptr);
    }
    if (!acceptsDrops())
        return Qt::IgnoreAction;
    return m_dataSource->outlineViewValidateDropProposedItemProposedChildIndex(this, info, m_dropItem,
                                                                               m_dropChildIndex);
}

bool OutlineView::acceptDropFromSource(const DraggingInfo& info)
{
    if (!m_dataSource || !m_dataSource->respondsToOutlineViewAcceptDropItemChildIndex())
        return false;
    // Uses the stored target, including any change the data source made while validating.
    return m_dataSource->outlineViewAcceptDropItemChildIndex(this, info, m_dropItem, m_dropChildIndex);
}

QRect OutlineView::dropIndicatorRect(bool* isLine) const
{
    *isLine = false;
    const int parentRow = rowForItem(m_dropItem);
    if (m_dropChildIndex == DropOnItemIndex)
        return m_dropItem ? rectOfRow(parentRow) : viewport()->rect();
    // A collapsed target shows no children to draw a line between, so its whole row is marked
    // instead.
    if (m_dropItem && (parentRow < 0 || !isItemExpanded(m_dropItem)))
        return rectOfRow(parentRow);
    *isLine = true;
    // For the root parentRow is -1, so the search starts at row 0.
    const int first = parentRow + 1;
    const int last = m_dropItem ? m_rows.lastDescendantRow(parentRow) : m_rows.count() - 1;
    const int childLevel = m_dropItem ? levelForRow(parentRow) + 1 : 0;
    int lineRow = last + 1;
    for (int row = first; row <= last; ++row) {
        const OutlineRows::Row* candidate = m_rows.row(row);
        // Looks for the first direct child at or after the drop index; deeper rows are passed
        // over. With a parent at row 2 and children at rows 3 and 5, index 1 gives row 5. Index 2
        // finds none and leaves the line after the last descendant.
        if (candidate->parent == m_dropItem && candidate->childIndex >= m_dropChildIndex) {
            lineRow = row;
            break;
        }
    }
    int y = 0;
    if (lineRow < m_rows.count())
        y = rectOfRow(lineRow).top();
    else if (m_rows.count() > 0)
        y = rectOfRow(m_rows.count() - 1).bottom() + 1;
    const int column = outlineColumnIndex();
    const int left = (column >= 0 ? header()->sectionViewportPosition(column) : 0) + childLevel * m_indentationPerLevel
        + kOutlineCellWidth;
    return QRect(left, y, qMax(1, viewport()->width() - left), 1);
}

// Keys, clicks and drawing

void OutlineView::standardKeyDown(QKeyEvent* event)
{
    const auto character = firstCharacterIgnoringModifiers(*event);
    const bool expandChildren = event->modifiers() & Qt::AltModifier;
    if (character == RightArrowFunctionKey) {
        // The loop runs over a list of items taken beforehand, because each expansion shifts the
        // rows below it.
        for (OutlineItem item : selectedItems())
            expandItemExpandChildren(item, expandChildren);
        event->accept();
        return;
    }
    if (character == LeftArrowFunctionKey) {
        const QList<OutlineItem> items = selectedItems();
        // A single item that is not expanded, leaf or collapsed, moves the selection to its
        // parent; at the top level nothing changes, but the key is still consumed. Several items
        // are collapsed in place.
        if (items.size() == 1 && !isItemExpanded(items.first())) {
            if (OutlineItem parent = parentForItem(items.first()))
                selectItems({parent});
        } else {
            for (OutlineItem item : items)
                collapseItemCollapseChildren(item, expandChildren);
        }
        event->accept();
        return;
    }
    TableViewBase::standardKeyDown(event);
}

// Sets the row even when the answer is false; it is negative when no row is under the point.
bool OutlineView::isTriangleHit(const QPoint& point, int* row) const
{
    *row = rowAtPoint(point);
    return *row >= 0 && frameOfOutlineCellAtRow(*row).contains(point);
}

void OutlineView::mousePressEvent(QMouseEvent* event)
{
    int row = -1;
    // On macOS Qt reports the Control key as MetaModifier, so a Control-click goes on to the
    // table. A press on the triangle ends here and does not reach the table's own press handling.
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::MetaModifier)
        && isTriangleHit(event->position().toPoint(), &row)) {
        OutlineItem item = itemAtRow(row);
        const bool withChildren = event->modifiers() & Qt::AltModifier;
        if (isItemExpanded(item))
            collapseItemCollapseChildren(item, withChildren);
        else
            expandItemExpandChildren(item, withChildren);
        event->accept();
        return;
    }
    TableViewBase::mousePressEvent(event);
}

void OutlineView::mouseDoubleClickEvent(QMouseEvent* event)
{
    int row = -1;
    if (event->button() == Qt::LeftButton && isTriangleHit(event->position().toPoint(), &row)) {
        // The second click of a quick double click toggles again.
        mousePressEvent(event);
        return;
    }
    TableViewBase::mouseDoubleClickEvent(event);
}

void OutlineView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base draws first so that the triangle ends up on top of the row.
    TableViewBase::drawRow(painter, option, index);
    const QRect triangle = frameOfOutlineCellAtRow(index.row());
    if (triangle.isEmpty())
        return;
    QStyleOption branch;
    branch.initFrom(this);
    branch.rect = triangle;
    // Styles draw the branch arrow only for State_Children, and State_Open turns it to the
    // expanded form.
    branch.state = QStyle::State_Children | QStyle::State_Enabled;
    if (isItemExpanded(itemAtRow(index.row())))
        branch.state |= QStyle::State_Open;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, painter, this);
}

} // namespace controls
