/*
 * Shows rows as real widgets laid over a QTreeView whose model knows little more than a row count.
 * Scrolling, geometry changes, resets and column changes lead to tile, which fetches cells for the
 * rows in view, places them and recycles the others by object name. Cells are kept in m_cells
 * under row and column numbers, so operations that shift those numbers empty the map first. Event
 * filters on the cell widgets decide whether a click edits a field or goes to the table.
 * Subclasses supply content and decisions through the FromSource hooks.
 */
#include "controls/lists/TableViewBase.h"

#include "controls/lists/DropIndicatorOverlay.h"
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/KeyCharacters.h"
#include "controls/lists/TableCellView.h"
#include "controls/lists/TableColumn.h"
#include "controls/lists/TableRowView.h"
#include "platform/ActionDispatch.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <limits>

namespace controls {

namespace {

// Dynamic property naming the table that already filters a widget's events, so watchCellWidget
// does not set the widget up twice.
const char* const kWatchingTableProperty = "_tavloWatchingTable";

} // namespace

// The flat model behind the rows: it knows only how many rows there are; the
// view asks its data source for everything else.
class TableRowsModel : public QAbstractTableModel {
public:
    explicit TableRowsModel(TableViewBase* view)
        : QAbstractTableModel(view)
        , m_view(view)
    {
    }

    // A valid parent reports no children, which keeps the tree flat.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_view->m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Size hints are the sole item data. The cell widgets show the content, so text roles stay
        // empty and Qt draws no text under them.
        if (role != Qt::SizeHintRole || !index.isValid())
            return {};
        const TableColumn* column = m_view->m_columns.value(index.column());
        return QSize(column ? column->width() : 0, m_view->heightOfRow(index.row()));
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        const TableColumn* column = m_view->m_columns.value(section);
        return column ? QVariant(column->title()) : QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The invalid index stands for the empty area outside the rows, which must take drops for
        // one after the last row to be possible.
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    }

    Qt::DropActions supportedDragActions() const override
    {
        return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    }
    Qt::DropActions supportedDropActions() const override { return supportedDragActions(); }

    void resetRows(int rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

    void insertRowsAt(int row, int count)
    {
        // Qt takes the last row inclusively: 2 rows at 3 are announced as 3 to 4. The count has to
        // change between the begin and end calls, where Qt expects the model to change.
        beginInsertRows({}, row, row + count - 1);
        m_rows += count;
        endInsertRows();
    }

    void removeRowsAt(int row, int count)
    {
        beginRemoveRows({}, row, row + count - 1);
        m_rows -= count;
        endRemoveRows();
    }

    // The columns live in the view's m_columns, which columnCount reads directly. The caller must
    // therefore change that list between the begin and end calls.
    void beginColumnInsert(int column) { beginInsertColumns({}, column, column); }
    void endColumnInsert() { endInsertColumns(); }
    void beginColumnRemoval(int column) { beginRemoveColumns({}, column, column); }
    void endColumnRemoval() { endRemoveColumns(); }
    void columnTitleChanged(int column) { emit headerDataChanged(Qt::Horizontal, column, column); }

private:
    TableViewBase* m_view;
    int m_rows = 0;
};

TableViewBase::TableViewBase(QWidget* parent)
    : QTreeView(parent)
{
    // The overlay and m_model are set before setModel and the settings after it, since those can
    // update the geometry and reach tile, which uses both.
    m_dropOverlay = new DropIndicatorOverlay(viewport(), [this](QPainter& painter) { paintDropIndicator(painter); });
    m_model = new TableRowsModel(this);
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    // Qt's own item editors stay off, because editing happens in the line edits inside the cells.
    setEditTriggers(NoEditTriggers);
    setAllColumnsShowFocus(true);
    setDragDropMode(DragDrop);
    // Qt's indicator is off, as paintDropIndicator draws the target on the overlay above the
    // cells.
    setDropIndicatorShown(false);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);

    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (TableColumn* column = m_columns.value(section))
            didClickTableColumnInSource(column);
    });
    connect(header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (TableColumn* column = m_columns.value(section))
            column->m_width = size;
        tile();
    });
    // setModel creates the selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionModelDidChange(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Remembers where the focus was when it enters the table from outside. Moves between the
        // table and its cells leave the value alone, so firstResponderAtMouseDown can still report
        // the outside widget.
        auto inside = [this](const QWidget* widget) { return widget && (widget == this || isAncestorOf(widget)); };
        if (inside(now) && !inside(old))
            m_focusBeforeEntering = old;
    });
}

TableViewBase::~TableViewBase()
{
    // The members go before the QTreeView part deletes the child widgets. The flag stops tile, row
    // views and selection notices, and the disconnects keep late signals from reaching handlers
    // that use those members.
    m_tearingDown = true;
    disconnect(selectionModel(), nullptr, this, nullptr);
    disconnect(qApp, nullptr, this, nullptr);
}

// Columns

void TableViewBase::addTableColumn(TableColumn* column)
{
    // Null and a column already in this table are ignored, so no column appears twice.
    if (!column || m_columns.contains(column))
        return;
    column->setParent(this);
    column->m_tableView = this;
    const int index = int(m_columns.size());
    // The column joins m_columns inside the model's insert bracket. The header has no section for
    // it before the end call, so resizing and hiding come afterwards.
    m_model->beginColumnInsert(index);
    m_columns.append(column);
    m_model->endColumnInsert();
    header()->resizeSection(index, column->width());
    setColumnHidden(index, column->isHidden());
    invalidateCells();
}

void TableViewBase::removeTableColumn(TableColumn* column)
{
    const int index = int(m_columns.indexOf(column));
    if (index < 0)
        return;
    // Cells of the other columns go too, because their keys hold column numbers: removing column 1
    // turns column 2 into 1.
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        QWidget* cell = it.value();
        it = m_cells.erase(it);
        recycleCell(cell);
    }
    m_model->beginColumnRemoval(index);
    m_columns.removeAt(index);
    m_model->endColumnRemoval();
    // Ownership goes back to the caller.
    column->m_tableView = nullptr;
    column->setParent(nullptr);
    tile();
}

TableColumn* TableViewBase::tableColumnWithIdentifier(const QString& identifier) const
{
    const int index = columnWithIdentifier(identifier);
    return index >= 0 ? m_columns.at(index) : nullptr;
}

int TableViewBase::columnWithIdentifier(const QString& identifier) const
{
    // With repeated identifiers the first column in order wins.
    for (int index = 0; index < m_columns.size(); ++index) {
        if (m_columns.at(index)->identifier() == identifier)
            return index;
    }
    return -1;
}

void TableViewBase::tableColumnDidChange(TableColumn* column)
{
    const int index = int(m_columns.indexOf(column));
    if (index < 0)
        return;
    m_model->columnTitleChanged(index);
    // The size is set before a hidden section is shown. The header remembers a size given to a
    // hidden section and uses it on showing, so a width changed while hidden takes effect.
    if (header()->sectionSize(index) != column->width() && !column->isHidden())
        header()->resizeSection(index, column->width());
    if (isColumnHidden(index) != column->isHidden())
        setColumnHidden(index, column->isHidden());
    tile();
}

void TableViewBase::setRowHeight(int height)
{
    // A height below 1 is raised to 1, so rows keep a height that can be hit and placed.
    m_rowHeight = qMax(1, height);
    doItemsLayout();
    invalidateCells();
}

// Geometry

int TableViewBase::numberOfRows() const
{
    return m_model->rowCount();
}

int TableViewBase::firstVisibleColumnPosition() const
{
    // Finds an x inside a visible column, since indexAt needs a point on a section to find a row.
    // For a section at 40 that is 100 wide the result is 90.
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int logical = header()->logicalIndex(visual);
        if (!header()->isSectionHidden(logical) && header()->sectionSize(logical) > 0)
            return header()->sectionViewportPosition(logical) + header()->sectionSize(logical) / 2;
    }
    // Positions turn negative when scrolled sideways, so -1 could be a real result. The lowest int
    // marks that no column is visible.
    return std::numeric_limits<int>::min();
}

QRect TableViewBase::rectOfRow(int row) const
{
    if (row < 0 || row >= numberOfRows())
        return {};
    // Any shown column gives the row's top and height, so the first usable one is enough. The
    // result spans the whole header or the viewport, whichever is wider, and starts left of 0 when
    // scrolled. With no shown column it is empty.
    for (int column = 0; column < m_columns.size(); ++column) {
        if (header()->isSectionHidden(column))
            continue;
        const QRect cell = visualRect(m_model->index(row, column));
        if (cell.height() <= 0)
            continue;
        return QRect(-horizontalOffset(), cell.y(), qMax(header()->length(), viewport()->width()), cell.height());
    }
    return {};
}

QRect TableViewBase::rectOfColumn(int column) const
{
    if (column < 0 || column >= m_columns.size() || header()->isSectionHidden(column))
        return {};
    const int rows = numberOfRows();
    const QRect first = rectOfRow(0);
    const QRect last = rectOfRow(rows - 1);
    // Without rows, top 0 and bottom -1 give a height of 0. Otherwise the rectangle runs from the
    // first row to the last, beyond the viewport if need be.
    const int top = rows > 0 ? first.top() : 0;
    const int bottom = rows > 0 ? last.bottom() : -1;
    return QRect(header()->sectionViewportPosition(column), top, header()->sectionSize(column), bottom - top + 1);
}

QRect TableViewBase::frameOfCellAtColumnRow(int column, int row) const
{
    const QRect rowRect = rectOfRow(row);
    if (rowRect.isEmpty())
        return {};
    // Column -1 stands for the single cell of a group row, which covers the full row.
    if (column < 0)
        return rowRect;
    if (column >= m_columns.size() || header()->isSectionHidden(column))
        return {};
    return QRect(header()->sectionViewportPosition(column), rowRect.y(), header()->sectionSize(column),
                 rowRect.height());
}

int TableViewBase::rowAtPoint(const QPoint& point) const
{
    // The point's own x is replaced, so a point right of the last column still finds its row.
    const int x = firstVisibleColumnPosition();
    if (x == std::numeric_limits<int>::min() || numberOfRows() == 0)
        return -1;
    const QModelIndex index = indexAt(QPoint(x, point.y()));
    return index.isValid() ? index.row() : -1;
}

int TableViewBase::columnAtPoint(const QPoint& point) const
{
    return header()->logicalIndexAt(point.x());
}

std::pair<int, int> TableViewBase::visibleRowRange() const
{
    const int rows = numberOfRows();
    const int height = viewport()->height();
    // The range 0 to -1 means no rows: loops from first to last do not run, and recycleRowViews
    // takes it as a request to release all.
    if (rows == 0 || height <= 0)
        return {0, -1};
    const int first = rowAtPoint(QPoint(0, 0));
    if (first < 0)
        return {0, -1};
    int last = rowAtPoint(QPoint(0, height - 1));
    // Nothing at the bottom edge means the rows end above it. Three rows of height 20 in a
    // viewport of 200 give 0 to 2.
    if (last < 0)
        last = rows - 1;
    return {first, last};
}

void TableViewBase::scrollRowToVisible(int row)
{
    if (row < 0 || row >= numberOfRows() || m_columns.isEmpty())
        return;
    scrollTo(m_model->index(row, 0), EnsureVisible);
}

// Selection

QList<int> TableViewBase::selectedRowIndexes() const
{
    QList<int> rows;
    // Ranges can cover the same row in different columns, so the collected rows are sorted and
    // made unique.
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int TableViewBase::selectedRow() const
{
    const QList<int> rows = selectedRowIndexes();
    // With several rows selected this is the one furthest down: 5 for rows 2 and 5.
    return rows.isEmpty() ? -1 : rows.last();
}

int TableViewBase::numberOfSelectedRows() const
{
    return int(selectedRowIndexes().size());
}

bool TableViewBase::isRowSelected(int row) const
{
    if (row < 0 || row >= numberOfRows() || m_columns.isEmpty())
        return false;
    return selectionModel()->isSelected(m_model->index(row, 0));
}

void TableViewBase::selectRowIndexesByExtendingSelection(const QList<int>& rows, bool extend)
{
    QList<int> sorted;
    const int count = numberOfRows();
    for (int row : rows) {
        if (row >= 0 && row < count)
            sorted.append(row);
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // In single selection the last row wins: rows 2 and 5 become 5.
    if (!m_allowsMultipleSelection && sorted.size() > 1)
        sorted = {sorted.last()};
    if (m_columns.isEmpty())
        return;
    if (sorted.isEmpty()) {
        if (!extend)
            selectionModel()->clearSelection();
        return;
    }
    const int lastColumn = int(m_columns.size()) - 1;
    // Neighbouring rows are joined into ranges, which keeps the selection small. Rows 5, 2, 3, 3
    // are by now 2, 3, 5: the step from 3 to 5 closes the range 2 to 3, and the call after the
    // loop closes 5 to 5.
    QItemSelection selection;
    int start = sorted.first();
    int previous = start;
    auto closeRange = [&] {
        selection.append(QItemSelectionRange(m_model->index(start, 0), m_model->index(previous, lastColumn)));
    };
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        if (sorted.at(i) != previous + 1) {
            closeRange();
            start = sorted.at(i);
        }
        previous = sorted.at(i);
    }
    closeRange();
    // Without multiple selection, extending replaces the old selection, or two rows could end up
    // selected.
    const bool single = !m_allowsMultipleSelection || !extend;
    selectionModel()->select(selection,
                             (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select)
                                 | QItemSelectionModel::Rows);
    // NoUpdate moves the current row, where keyboard movement starts, without touching the
    // selection just made.
    selectionModel()->setCurrentIndex(m_model->index(sorted.last(), 0), QItemSelectionModel::NoUpdate);
}

void TableViewBase::deselectRow(int row)
{
    if (!isRowSelected(row))
        return;
    selectionModel()->select(m_model->index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void TableViewBase::deselectAll(QObject*)
{
    // Does nothing while an empty selection is not allowed.
    if (m_allowsEmptySelection)
        selectionModel()->clearSelection();
}

void TableViewBase::setAllowsMultipleSelection(bool allows)
{
    m_allowsMultipleSelection = allows;
    setSelectionMode(allows ? ExtendedSelection : SingleSelection);
}

void TableViewBase::selectionModelDidChange()
{
    // resetRows holds these notices back and sends at most one itself.
    if (!m_holdsSelectionNotifications && !m_tearingDown)
        selectionDidChangeInSource();
}

// Cells

void TableViewBase::registerViewFactoryForIdentifier(std::function<QWidget*()> factory, const QString& identifier)
{
    // An empty factory removes the registration.
    if (factory)
        m_cellFactories.insert(identifier, std::move(factory));
    else
        m_cellFactories.remove(identifier);
}

QWidget* TableViewBase::makeViewWithIdentifier(const QString& identifier)
{
    auto queued = m_reusableCells.find(identifier);
    if (queued != m_reusableCells.end()) {
        // Takes the most recently recycled cell first and drops null entries on the way. A factory
        // is used when the queue has nothing to give.
        while (!queued->isEmpty()) {
            if (QWidget* cell = queued->takeLast())
                return cell;
        }
    }
    const auto factory = m_cellFactories.constFind(identifier);
    if (factory == m_cellFactories.constEnd())
        return nullptr;
    QWidget* cell = (*factory)();
    if (!cell)
        return nullptr;
    // recycleCell files cells by object name, so a nameless cell would be deleted instead of
    // reused. A name set by the factory is kept.
    if (cell->objectName().isEmpty())
        cell->setObjectName(identifier);
    adoptCell(cell);
    return cell;
}

void TableViewBase::adoptCell(QWidget* cell)
{
    // Becoming a child of the viewport makes the table own the cell and lets it scroll with the
    // rows. It stays hidden until placeCell has given it a frame.
    if (cell->parentWidget() != viewport()) {
        cell->setParent(viewport());
        cell->hide();
    }
    watchCellWidget(cell);
}

void TableViewBase::watchCellWidget(QWidget* widget)
{
    QList<QWidget*> widgets = widget->findChildren<QWidget*>();
    widgets.prepend(widget);
    for (QWidget* each : widgets) {
        // The mark holds this table, so a cell coming from another table is still set up here.
        if (each->property(kWatchingTableProperty).value<QObject*>() == this)
            continue;
        each->setProperty(kWatchingTableProperty, QVariant::fromValue<QObject*>(this));
        each->installEventFilter(this);
        // A click would focus a field before any filter sees it; the table
        // decides instead (validateProposedFirstResponderForEvent).
        if (qobject_cast<QLineEdit*>(each))
            each->setFocusPolicy(Qt::NoFocus);
    }
}

QWidget* TableViewBase::cellFromSource(int column, int row)
{
    TableColumn* tableColumn = column >= 0 ? m_columns.value(column) : nullptr;
    QWidget* cell = viewFromSourceForColumnRow(tableColumn, row);
    if (!cell)
        return nullptr;
    const QString identifier = cell->objectName();
    // The delegate may return a cell that is waiting for reuse or already placed at another row.
    // Both records are removed first, so one widget is never filed in two places.
    auto queued = m_reusableCells.find(identifier);
    if (queued != m_reusableCells.end())
        queued->removeAll(cell);
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
        if (it.value() == cell) {
            m_cells.erase(it);
            break;
        }
    }
    adoptCell(cell);
    return cell;
}

void TableViewBase::placeCell(QWidget* cell, int column, int row)
{
    cell->setGeometry(frameOfCellAtColumnRow(column, row));
    if (cell->isHidden())
        cell->show();
}

void TableViewBase::recycleCell(QWidget* cell)
{
    if (!cell)
        return;
    // Editing inside the cell ends before it is hidden, without pulling the focus to the table.
    if (m_editingField && cell->isAncestorOf(m_editingField))
        endEditing(false);
    cell->hide();
    // Named cells wait under their name for makeViewWithIdentifier; a cell without one could not
    // be found again.
    if (!cell->objectName().isEmpty())
        m_reusableCells[cell->objectName()].append(cell);
    else
        cell->deleteLater(); // it may be inside its own event handler
}

QList<int> TableViewBase::visibleColumns() const
{
    QList<int> columns;
    const int width = viewport()->width();
    for (int column = 0; column < m_columns.size(); ++column) {
        if (header()->isSectionHidden(column))
            continue;
        const int x = header()->sectionViewportPosition(column);
        const int size = header()->sectionSize(column);
        // In a viewport 300 wide, a section at -50 that is 100 wide counts, as its right half
        // shows, while one starting at 300 does not.
        if (size > 0 && x + size > 0 && x < width)
            columns.append(column);
    }
    return columns;
}

void TableViewBase::tile()
{
    if (m_tearingDown)
        return;
    // A call from inside a pass, for example when the delegate reloads while giving a cell, just
    // requests another pass. Running it at once would change m_cells under the loops in tileOnce.
    if (m_inTile) {
        m_tileAgain = true;
        return;
    }
    // A pending layout would run (and tile) in the middle of this pass.
    executeDelayedItemsLayout();
    m_inTile = true;
    // A delegate that reloads while giving a cell changes the rows under us.
    for (int pass = 0; pass < 4; ++pass) {
        // Cleared before each pass so that a request made during it is noticed. The limit of four
        // stops a delegate that reloads on every call from looping for ever.
        m_tileAgain = false;
        tileOnce();
        if (!m_tileAgain)
            break;
    }
    m_inTile = false;
}

void TableViewBase::tileOnce()
{
    const auto [first, last] = visibleRowRange();
    const QList<int> columns = visibleColumns();
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        const CellKey key = it.key();
        // Entries whose widget is gone fail here as well and leave the map.
        const bool inRange = key.row >= first && key.row <= last && it.value();
        // The kind of row must still match: if row 3 has become a group row, its cells for columns
        // 0 and 1 go and a single one under column -1 replaces them.
        const bool keep = inRange && (key.column < 0 ? isGroupRow(key.row)
                                                     : !isGroupRow(key.row) && columns.contains(key.column));
        if (keep) {
            ++it;
            continue;
        }
        QWidget* cell = it.value();
        // The entry leaves the map before the cell is recycled, so a cell waiting for reuse is not
        // also recorded as placed.
        it = m_cells.erase(it);
        recycleCell(cell);
    }
    // The row count is read again at each step because fetching a cell may shrink the table.
    for (int row = first; row <= last && row < numberOfRows(); ++row) {
        const bool group = isGroupRow(row);
        const QList<int> rowColumns = group ? QList<int>{-1} : columns;
        for (int column : rowColumns) {
            // CellKey takes the row first, while the cell methods take the column first.
            const CellKey key{row, column};
            QWidget* cell = m_cells.value(key);
            if (!cell) {
                cell = cellFromSource(column, row);
                if (!cell)
                    continue;
                // Kept even when the delegate changed the rows meanwhile:
                // the next pass recycles what no longer fits.
                m_cells.insert(key, cell);
            }
            placeCell(cell, column, row);
        }
    }
    // Row views follow the same range as the cells.
    recycleRowViews(first, last);
    // New cells are created above older children of the viewport, so the overlay is raised again
    // at the end.
    m_dropOverlay->keepOnTop();
}

QWidget* TableViewBase::viewAtColumnRowMakeIfNecessary(int column, int row, bool make)
{
    if (row < 0 || row >= numberOfRows())
        return nullptr;
    // A group row has one cell, so any column asked for leads to it.
    if (isGroupRow(row))
        column = -1;
    else if (column < 0 || column >= m_columns.size())
        return nullptr;
    const CellKey key{row, column};
    if (QWidget* cell = m_cells.value(key))
        return cell;
    if (!make)
        return nullptr;
    QWidget* cell = cellFromSource(column, row);
    if (!cell)
        return nullptr;
    // A cell made for a row out of view is kept like the others, and the next tile pass recycles
    // it.
    m_cells.insert(key, cell);
    placeCell(cell, column, row);
    return cell;
}

std::optional<TableViewBase::CellKey> TableViewBase::cellKeyForView(const QWidget* view) const
{
    // Climbs from the given view towards the viewport until a widget is a known cell, so a line
    // edit inside a cell finds that cell's row and column.
    for (const QWidget* widget = view; widget && widget != viewport(); widget = widget->parentWidget()) {
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
            if (it.value() == widget)
                return it.key();
        }
    }
    return std::nullopt;
}

int TableViewBase::rowForView(const QWidget* view) const
{
    const auto key = cellKeyForView(view);
    return key ? key->row : -1;
}

int TableViewBase::columnForView(const QWidget* view) const
{
    const auto key = cellKeyForView(view);
    // -1 comes back for a group row's cell as well as for a view in no cell; rowForView tells the
    // two apart.
    return key ? key->column : -1;
}

void TableViewBase::reloadDataForRowIndexesColumnIndexes(const QList<int>& rows, const QList<int>& columns)
{
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        const CellKey key = it.key();
        // An empty column list means all columns, and a group row's cell matches whichever columns
        // are named.
        const bool matches = rows.contains(key.row)
            && (columns.isEmpty() || key.column < 0 || columns.contains(key.column));
        if (!matches) {
            ++it;
            continue;
        }
        QWidget* cell = it.value();
        it = m_cells.erase(it);
        recycleCell(cell);
    }
    // Fetches the removed cells again, as far as they are in view.
    tile();
}

void TableViewBase::invalidateCells()
{
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        QWidget* cell = it.value();
        it = m_cells.erase(it);
        recycleCell(cell);
    }
    // A range whose first is greater than its last releases all row views.
    recycleRowViews(0, -1);
    tile();
}

// Rows

int TableViewBase::heightOfRowFromSource(int)
{
    return m_rowHeight;
}

bool TableViewBase::isGroupRowFromSource(int)
{
    return false;
}

bool TableViewBase::shouldSelectRowFromSource(int)
{
    return true;
}

QMimeData* TableViewBase::pasteboardWriterFromSourceForRow(int)
{
    return nullptr;
}

int TableViewBase::heightOfRow(int row)
{
    // Heights from the source are raised to at least 1, so an answer of 0 or less cannot make a
    // row vanish.
    return answersRowHeights() ? qMax(1, heightOfRowFromSource(row)) : m_rowHeight;
}

bool TableViewBase::isGroupRow(int row)
{
    if (!answersGroupRows() || row < 0 || row >= numberOfRows())
        return false;
    // One entry per row: -1 not asked yet, 0 ordinary, 1 group. The source is asked once per row
    // until the rows change, which matters because tile and drawRow ask again and again.
    if (m_groupRowCache.size() != size_t(numberOfRows()))
        m_groupRowCache.assign(size_t(numberOfRows()), -1);
    signed char& cached = m_groupRowCache[size_t(row)];
    if (cached < 0)
        cached = isGroupRowFromSource(row) ? 1 : 0;
    return cached == 1;
}

void TableViewBase::invalidateRowCaches()
{
    // Both caches go by row number, so callers clear them before rows are added, removed or reset.
    m_groupRowCache.clear();
    recycleRowViews(0, -1);
}

void TableViewBase::updateRowHeightMode()
{
    // With uniform heights Qt measures one row and applies its height to the rest, which is wrong
    // once the source gives heights per row.
    setUniformRowHeights(!answersRowHeights());
}

void TableViewBase::updateGroupRowSpans(int first, int last)
{
    if (!answersGroupRows())
        return;
    for (int row = first; row <= last; ++row) {
        // The model must already hold these rows: isGroupRow answers false for rows out of range.
        // A spanned row lets its one cell use the full width.
        if (isGroupRow(row))
            setFirstColumnSpanned(row, QModelIndex(), true);
    }
}

void TableViewBase::resetRows(const QList<int>& rowsToSelect)
{
    // Read before the model reset, which clears the selection, so that it can be compared
    // afterwards.
    const QList<int> before = selectedRowIndexes();
    m_holdsSelectionNotifications = true;
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        QWidget* cell = it.value();
        it = m_cells.erase(it);
        recycleCell(cell);
    }
    invalidateRowCaches();
    // The source is asked after the old cells and caches are gone. A negative count is taken as 0.
    const int rows = qMax(0, numberOfRowsFromSource());
    m_model->resetRows(rows);
    updateRowHeightMode();
    updateGroupRowSpans(0, rows - 1);
    selectRowIndexesByExtendingSelection(rowsToSelect, false);
    m_holdsSelectionNotifications = false;
    // Clearing and selecting again would send notices for states in between. The source hears
    // once, and not at all if the same rows end up selected.
    if (selectedRowIndexes() != before)
        selectionDidChangeInSource();
    tile();
}

void TableViewBase::insertRowsAt(int row, int count)
{
    if (count <= 0)
        return;
    // Rows after the insertion get new numbers, and the cells' keys would then point to the wrong
    // rows. All cells are recycled and tile fetches those in view again.
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        QWidget* cell = it.value();
        it = m_cells.erase(it);
        recycleCell(cell);
    }
    invalidateRowCaches();
    m_model->insertRowsAt(row, count);
    updateGroupRowSpans(row, row + count - 1);
    tile();
}

void TableViewBase::removeRowsAt(int row, int count)
{
    if (count <= 0)
        return;
    // As on insertion, the remaining rows shift: after removing row 2, the old row 3 is row 2 and
    // needs its cell under that key.
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        QWidget* cell = it.value();
        it = m_cells.erase(it);
        recycleCell(cell);
    }
    invalidateRowCaches();
    m_model->removeRowsAt(row, count);
    tile();
}

// Editing

QLineEdit* TableViewBase::editableFieldInCell(QWidget* cell) const
{
    if (!cell)
        return nullptr;
    auto editable = [](QLineEdit* field) { return field && !field->isReadOnly() && field->isEnabled(); };
    // The cell's declared text field comes first, so a cell with several fields edits its primary
    // one. Next the cell may itself be a field, and last the first usable field inside it is
    // taken.
    if (auto* cellView = qobject_cast<TableCellView*>(cell); cellView && editable(cellView->textField()))
        return cellView->textField();
    if (auto* field = qobject_cast<QLineEdit*>(cell); editable(field))
        return field;
    for (QLineEdit* field : cell->findChildren<QLineEdit*>()) {
        if (editable(field))
            return field;
    }
    return nullptr;
}

void TableViewBase::editColumnRowWithEventSelect(int column, int row, const QEvent*, bool select)
{
    if (row < 0 || row >= numberOfRows())
        return;
    // The row is scrolled into view and tiled first. A cell made for a row out of view would be
    // recycled by the next pass, and the editing would end with it.
    scrollRowToVisible(row);
    tile();
    QLineEdit* field = editableFieldInCell(viewAtColumnRowMakeIfNecessary(column, row, true));
    if (!field)
        return;
    // Set before the focus moves, so editedRow is right even if the field gets no focus event at
    // once, as in an inactive window.
    m_editingField = field;
    field->setFocus(Qt::OtherFocusReason);
    if (select)
        field->selectAll();
    else
        field->deselect();
}

int TableViewBase::editedRow() const
{
    return m_editingField ? rowForView(m_editingField) : -1;
}

int TableViewBase::editedColumn() const
{
    return m_editingField ? columnForView(m_editingField) : -1;
}

void TableViewBase::endEditing(bool focusTable)
{
    // Only the record of the edit is dropped; the field keeps its text. It is cleared before the
    // focus moves, so the focus-out event finds nothing left to end.
    m_editingField = nullptr;
    if (focusTable)
        setFocus(Qt::OtherFocusReason);
}

bool TableViewBase::validateProposedFirstResponderForEvent(QWidget* responder, const QMouseEvent* event)
{
    // Widgets other than title fields may take the click. A title field takes a single click if
    // its row is already selected, so the first click selects the row and a later one edits.
    // Double clicks go to the table for its double action.
    if (!isRowTitleField(responder))
        return true;
    if (event && event->type() == QEvent::MouseButtonDblClick)
        return false;
    return isRowSelected(rowForView(responder));
}

QWidget* TableViewBase::firstResponderAtMouseDown() const
{
    // During a press that brought the focus here, the window's focus widget is already the table,
    // so the recorded earlier one is returned.
    if (m_clickFocusPending)
        return m_focusBeforeEntering;
    return window()->focusWidget();
}

void TableViewBase::cancelOperation(QObject*)
{
    endEditing(true);
}

// Actions and menus

bool TableViewBase::sendActionTo(const QString& action, QObject* target)
{
    if (action.isEmpty())
        return false;
    return platform::sendAction(action, target, this);
}

QMenu* TableViewBase::menuForEvent(const QMouseEvent&)
{
    return m_menu;
}

void TableViewBase::popUpContextMenu(QMenu* menu, const QPoint& globalPosition)
{
    menu->popup(globalPosition);
}

void TableViewBase::showContextMenuForEvent(const QMouseEvent& event, const QPoint& globalPosition)
{
    if (QMenu* menu = menuForEvent(event))
        popUpContextMenu(menu, globalPosition);
}

void TableViewBase::setClickedRowAndColumnAt(const QPoint& point)
{
    m_clickedRow = rowAtPoint(point);
    m_clickedColumn = columnAtPoint(point);
}

void TableViewBase::rightMouseDown(QMouseEvent*)
{
}

// Keys

void TableViewBase::keyDown(QKeyEvent* event)
{
    standardKeyDown(event);
}

void TableViewBase::keyUp(QKeyEvent* event)
{
    standardKeyUp(event);
}

void TableViewBase::standardKeyDown(QKeyEvent* event)
{
    const auto character = firstCharacterIgnoringModifiers(*event);
    if (character == TabCharacter || character == BackTabCharacter) {
        // event sends Tab here instead of letting Qt move the focus, so the move is made by hand:
        // forwards for Tab, backwards for back-tab.
        focusNextPrevChild(character == TabCharacter);
        event->accept();
        return;
    }
    // Escape is taken while a field is being edited; otherwise Qt gets it.
    if (character == EscapeCharacter && m_editingField) {
        cancelOperation(this);
        event->accept();
        return;
    }
    // The base version is called by name. Going through keyPressEvent of this class would lead
    // back to keyDown and recurse.
    QTreeView::keyPressEvent(event);
}

void TableViewBase::standardKeyUp(QKeyEvent* event)
{
    QTreeView::keyReleaseEvent(event);
}

// Drops and drags

Qt::DropAction TableViewBase::validateDropFromSource(const DraggingInfo&, int, TableViewDropOperation)
{
    return Qt::IgnoreAction;
}

bool TableViewBase::acceptDropFromSource(const DraggingInfo&)
{
    return false;
}

QRect TableViewBase::dropIndicatorRect(bool* isLine) const
{
    *isLine = false;
    return {};
}

void TableViewBase::proposeDropAtPoint(const QPoint& point, int* row, TableViewDropOperation* operation) const
{
    const int hit = rowAtPoint(point);
    // Below the last row, or with no rows, the proposal is to add at the end.
    if (hit < 0) {
        *row = numberOfRows();
        *operation = TableViewDropOperation::Above;
        return;
    }
    const QRect rect = rectOfRow(hit);
    const int offset = point.y() - rect.top();
    // The top and bottom quarters mean between rows, the middle means on the row. With height 20,
    // offsets 0 to 4 give above this row, 5 to 14 on it, and 15 to 19 above the next. A row under
    // 4 high has a quarter of 0 and always gives on.
    const int quarter = rect.height() / 4;
    if (offset < quarter) {
        *row = hit;
        *operation = TableViewDropOperation::Above;
    } else if (offset >= rect.height() - quarter) {
        *row = hit + 1;
        *operation = TableViewDropOperation::Above;
    } else {
        *row = hit;
        *operation = TableViewDropOperation::On;
    }
}

Qt::DropAction TableViewBase::draggingUpdated(const DraggingInfo& info)
{
    if (!acceptsDrops()) {
        setDropTargetShown(false);
        return Qt::IgnoreAction;
    }
    int row = 0;
    TableViewDropOperation operation = TableViewDropOperation::Above;
    proposeDropAtPoint(info.draggingLocation, &row, &operation);
    // The source can move the target while validating, so the indicator is shown after the answer.
    const Qt::DropAction action = validateDropFromSource(info, row, operation);
    m_lastDropAction = action;
    setDropTargetShown(action != Qt::IgnoreAction);
    return action;
}

bool TableViewBase::performDragOperation(const DraggingInfo& info)
{
    // Validates once more at the drop position, so the target used for accepting belongs to this
    // drop and not to an earlier move.
    const bool accepted = draggingUpdated(info) != Qt::IgnoreAction && acceptDropFromSource(info);
    setDropTargetShown(false);
    return accepted;
}

void TableViewBase::draggingExited()
{
    setDropTargetShown(false);
}

void TableViewBase::setDropTargetShown(bool shown)
{
    m_dropTargetShown = shown;
    m_dropOverlay->setShown(shown);
}

void TableViewBase::paintDropIndicator(QPainter& painter) const
{
    bool isLine = false;
    const QRect rect = dropIndicatorRect(&isLine);
    if (rect.isNull())
        return;
    // The pen is 2 wide, so the outline below is drawn 1 pixel inside the rectangle to stay within
    // it.
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    if (isLine)
        painter.drawLine(rect.topLeft(), rect.topRight());
    else
        painter.drawRect(rect.adjusted(1, 1, -1, -1));
}

Qt::DropActions TableViewBase::draggingSourceOperationMaskForLocal(bool local) const
{
    return local ? m_localDragMask : m_outsideDragMask;
}

void TableViewBase::setDraggingSourceOperationMaskForLocal(Qt::DropActions mask, bool local)
{
    (local ? m_localDragMask : m_outsideDragMask) = mask;
}

QMimeData* TableViewBase::mimeDataForDraggedRows(const QList<int>& rows)
{
    std::vector<std::unique_ptr<QMimeData>> items;
    for (int row : rows) {
        // Rows without a writer are left out. The list owns the items from here and hands them to
        // the combined mime data.
        if (QMimeData* item = pasteboardWriterFromSourceForRow(row))
            items.emplace_back(item);
    }
    if (items.empty())
        return nullptr;
    return new platform::DraggedItemsMimeData(std::move(items));
}

void TableViewBase::startDrag(Qt::DropActions)
{
    QList<int> rows = selectedRowIndexes();
    // A drag from an unselected row carries that row alone: with 1 and 2 selected and 5 pressed,
    // just 5 is dragged.
    if (m_clickedRow >= 0 && !rows.contains(m_clickedRow))
        rows = {m_clickedRow};
    QMimeData* data = mimeDataForDraggedRows(rows);
    if (!data)
        return;
    auto* drag = new QDrag(this); // the drag machinery deletes it
    drag->setMimeData(data);
    // The destination may be this application or another, which is not known yet, so both masks
    // are offered together.
    drag->exec(m_localDragMask | m_outsideDragMask);
}

void TableViewBase::dragEnterEvent(QDragEnterEvent* event)
{
    answerDragEnter(event, acceptsDrops(), [this](const DraggingInfo& info) { return draggingUpdated(info); });
}

void TableViewBase::dragMoveEvent(QDragMoveEvent* event)
{
    answerDragMove(event, [this](const DraggingInfo& info) { return draggingUpdated(info); });
}

void TableViewBase::dragLeaveEvent(QDragLeaveEvent* event)
{
    draggingExited();
    event->accept();
}

void TableViewBase::dropEvent(QDropEvent* event)
{
    // The action is read through a callback because performDragOperation validates again and may
    // change it.
    answerDrop(
        event, [this](const DraggingInfo& info) { return performDragOperation(info); },
        [this] { return m_lastDropAction; });
}

// Qt events

bool TableViewBase::event(QEvent* event)
{
    // Tab reaches the key rules instead of moving the focus first.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab with Control or Alt is left to Qt. For the others the event counts as handled
        // whatever keyPressEvent does, or Qt would also move the focus.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QTreeView::event(event);
}

void TableViewBase::focusInEvent(QFocusEvent* event)
{
    // The previous focus widget arrives just after, through focusChanged.
    if (event->reason() == Qt::MouseFocusReason)
        m_clickFocusPending = true;
    QTreeView::focusInEvent(event);
}

void TableViewBase::keyPressEvent(QKeyEvent* event)
{
    // A lone modifier changes flags; it is no key press for the key rules.
    if (isModifierKey(event->key()))
        QTreeView::keyPressEvent(event);
    else
        keyDown(event);
}

void TableViewBase::keyReleaseEvent(QKeyEvent* event)
{
    if (isModifierKey(event->key()))
        QTreeView::keyReleaseEvent(event);
    else
        keyUp(event);
}

void TableViewBase::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Set first, since menus, actions and startDrag read the clicked row and column.
    setClickedRowAndColumnAt(point);
    // Stays false for right and control clicks, so their release sends no action.
    m_leftPressInView = false;
    if (event->button() == Qt::RightButton) {
        rightMouseDown(event);
        m_clickFocusPending = false;
        event->accept();
        return;
    }
    // Control-click (Meta here) asks for the context menu.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier)) {
        m_clickFocusPending = false;
        showContextMenuForEvent(*event, event->globalPosition().toPoint());
        event->accept();
        return;
    }
    // A press that reaches the table itself ends the edit in a cell; Qt then handles the press and
    // its selection.
    if (m_editingField)
        endEditing(false);
    m_leftPressInView = event->button() == Qt::LeftButton;
    QTreeView::mousePressEvent(event);
    m_clickFocusPending = false;
}

void TableViewBase::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt finishes the selection first, so the action sees the final rows. A release without a left
    // press begun in this view sends nothing.
    QTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_leftPressInView)
        return;
    m_leftPressInView = false;
    sendActionTo(m_action, m_target);
}

void TableViewBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    setClickedRowAndColumnAt(event->position().toPoint());
    m_leftPressInView = false;
    if (event->button() != Qt::LeftButton || (event->modifiers() & Qt::MetaModifier)) {
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
    // Cleared again because Qt may answer a double click by calling mousePressEvent, which sets
    // the flag. Otherwise the next release would send the single-click action after the double
    // one.
    m_leftPressInView = false;
    sendActionTo(m_doubleAction, m_target);
}

void TableViewBase::contextMenuEvent(QContextMenuEvent* event)
{
    setClickedRowAndColumnAt(event->pos());
    // menuForEvent expects a mouse event, so a right press is made up at the same place. This also
    // covers menus asked for by keyboard.
    const QMouseEvent mouse(QEvent::MouseButtonPress, QPointF(event->pos()), QPointF(event->globalPos()),
                            Qt::RightButton, Qt::RightButton, event->modifiers());
    showContextMenuForEvent(mouse, event->globalPos());
    event->accept();
}

void TableViewBase::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    // Places the cells at the scrolled position, fetches those that came into view and recycles
    // those that left it.
    tile();
}

void TableViewBase::updateGeometries()
{
    QTreeView::updateGeometries();
    tile();
}

QItemSelectionModel::SelectionFlags TableViewBase::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const
{
    // Both refusals apply to changes that come with an event; calls without one follow Qt's rule
    // directly.
    if (event) {
        // Pressing the empty area would clear the selection, which is refused when one row must
        // stay selected.
        if (!index.isValid() && !m_allowsEmptySelection)
            return QItemSelectionModel::NoUpdate;
        // The cast is needed because Qt declares this method const while the hook is not.
        if (index.isValid() && !const_cast<TableViewBase*>(this)->shouldSelectRowFromSource(index.row()))
            return QItemSelectionModel::NoUpdate;
    }
    return QTreeView::selectionCommand(index, event);
}

// Events inside cells: clicks that may not make a widget first responder go
// to the table instead, and an edited title field ends its editing on
// Return, Tab and Escape rather than passing them to the table.

void TableViewBase::forwardMouseEvent(QWidget* from, QMouseEvent* event)
{
    // Positions are relative to the widget and have to be mapped: a press at 5, 3 in a field lying
    // at 100, 40 reaches the viewport as 105, 43.
    const QPoint point = from->mapTo(viewport(), event->position().toPoint());
    QMouseEvent forwarded(event->type(), QPointF(point), event->globalPosition(), event->button(), event->buttons(),
                          event->modifiers());
    QCoreApplication::sendEvent(viewport(), &forwarded);
}

void TableViewBase::forwardContextMenuEvent(QWidget* from, QContextMenuEvent* event)
{
    QContextMenuEvent forwarded(event->reason(), from->mapTo(viewport(), event->pos()), event->globalPos(),
                                event->modifiers());
    QCoreApplication::sendEvent(viewport(), &forwarded);
}

bool TableViewBase::eventFilter(QObject* watched, QEvent* event)
{
    // QTreeView filters its viewport's events itself, so those go to the base class.
    if (!watched->isWidgetType() || watched == viewport())
        return QTreeView::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    // A widget that has left the viewport may still carry this filter; its events are none of the
    // table's business.
    if (!viewport()->isAncestorOf(widget))
        return QTreeView::eventFilter(watched, event);

    auto* field = qobject_cast<QLineEdit*>(widget);
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Widgets added to a cell later need the filter as well, or their clicks would bypass the
        // rules below.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            watchCellWidget(child);
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A new press starts a new gesture, so any forwarding left from the last one ends.
        m_forwardingMouseFrom = nullptr;
        // The field being edited handles its own mouse, for placing the cursor and selecting text.
        if (widget == m_editingField)
            break;
        // Read-only fields act as labels, so a click on one goes to the table and selects the row.
        const bool refused = (field && field->isReadOnly()) || !validateProposedFirstResponderForEvent(widget, mouse);
        if (!refused) {
            m_clickFocusPending = false;
            if (field && field->isEnabled())
                field->setFocus(Qt::MouseFocusReason);
            break;
        }
        // Remembered so that the moves and the release follow the press to the table; otherwise a
        // drag begun on a label would not work.
        m_forwardingMouseFrom = widget;
        forwardMouseEvent(widget, mouse);
        m_clickFocusPending = false;
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // A double click on a field not being edited goes to the table, as does one on a widget
        // whose press was forwarded.
        if (widget != m_editingField && (field || m_forwardingMouseFrom == widget)) {
            m_forwardingMouseFrom = widget;
            forwardMouseEvent(widget, static_cast<QMouseEvent*>(event));
            return true;
        }
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (m_forwardingMouseFrom == widget) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            forwardMouseEvent(widget, mouse);
            // Forwarding goes on until no button is held, so releasing one of two buttons does not
            // cut the gesture short.
            if (event->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
                m_forwardingMouseFrom = nullptr;
            return true;
        }
        break;
    case QEvent::ContextMenu:
        // An edited field keeps its own text menu; other fields give way to the table's menu.
        if (field && field != m_editingField) {
            forwardContextMenuEvent(widget, static_cast<QContextMenuEvent*>(event));
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (field && !field->isReadOnly())
            m_editingField = field;
        break;
    case QEvent::FocusOut:
        // Opening a popup, such as the field's own menu, takes the focus for a while and must not
        // end the edit.
        if (widget == m_editingField && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            m_editingField = nullptr;
        break;
    case QEvent::KeyPress:
        if (widget == m_editingField) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Accepted, or Qt hands the key on to the table.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Calling event directly skips the event filters, so this filter is not entered
                // again. It goes through QObject because QWidget declares the method protected.
                static_cast<QObject*>(widget)->event(event); // the field's own Return first
                event->accept();
                endEditing(true);
                return true;
            }
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                event->accept();
                endEditing(true);
                return true;
            }
            if (key == Qt::Key_Escape) {
                event->accept();
                cancelOperation(this);
                return true;
            }
        }
        break;
    default:
        break;
    }
    // False lets the widget handle the event itself.
    return false;
}

// --- row views ---

TableRowView* TableViewBase::rowViewAtRow(int row, bool makeIfNecessary)
{
    if (row < 0 || row >= numberOfRows())
        return nullptr;
    const auto found = m_rowViews.constFind(row);
    // An entry can hold null for a row drawn the standard way, so being found counts, not the
    // value.
    if (found != m_rowViews.cend())
        return found.value();
    if (!makeIfNecessary)
        return nullptr;
    TableRowView* rowView = rowViewFromSourceForRow(row);
    // A row view without a parent becomes the table's; one that has a parent stays with its owner.
    if (rowView && !rowView->parent())
        rowView->setParent(this);
    // A null answer is stored as well, so the source is not asked again at each repaint.
    m_rowViews.insert(row, rowView);
    return rowView;
}

TableRowView* TableViewBase::makeRowViewWithIdentifier(const QString& identifier)
{
    auto queue = m_reusableRowViews.find(identifier);
    if (queue == m_reusableRowViews.end())
        return nullptr;
    while (!queue->isEmpty()) {
        if (TableRowView* rowView = queue->takeLast())
            return rowView;
    }
    return nullptr;
}

// Row views of rows outside first to last (all of them when first > last)
// go back to the reuse queue, so only rows in view hold one.
void TableViewBase::recycleRowViews(int first, int last)
{
    // Sets, because a view shared by several rows must be queued once and not at all while one of
    // them is in view. If rows 2 and 9 share one and rows 0 to 5 stay, it is not released.
    QSet<TableRowView*> stillUsed;
    QSet<TableRowView*> released;
    for (auto it = m_rowViews.begin(); it != m_rowViews.end();) {
        TableRowView* rowView = it.value();
        if (first <= last && it.key() >= first && it.key() <= last) {
            if (rowView)
                stillUsed.insert(rowView);
            ++it;
            continue;
        }
        if (rowView)
            released.insert(rowView);
        it = m_rowViews.erase(it);
    }
    // A delegate may hand one row view to several rows; one it keeps itself is not queued.
    for (TableRowView* rowView : std::as_const(released)) {
        // The parent check leaves out views that the delegate owns.
        if (!stillUsed.contains(rowView) && rowView->parent() == this)
            m_reusableRowViews[rowView->identifier()].append(rowView);
    }
}

void TableViewBase::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* self = const_cast<TableViewBase*>(this);
    const int row = index.row();
    // While the table is being destroyed no new row views are requested, and rows are drawn the
    // standard way.
    TableRowView* rowView = m_tearingDown ? nullptr : self->rowViewAtRow(row, true);
    if (!rowView) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    QRectF bounds = rectOfRow(row);
    // When rectOfRow finds nothing, the rectangle Qt is drawing into is used.
    if (bounds.isEmpty())
        bounds = option.rect;
    // State is set before each drawing because one row view may serve several rows or have been
    // reused.
    rowView->m_tableView = self;
    rowView->m_bounds = bounds;
    rowView->setGroupRowStyle(self->isGroupRow(row));
    rowView->setSelected(isRowSelected(row));
    // Calls the base class drawing by name, so a row view asking for the standard background does
    // not come back into this method.
    rowView->m_standardBackground = [this, &option, &index](QPainter* target) {
        QTreeView::drawRow(target, option, index);
    };
    rowView->drawBackgroundInRect(painter, bounds);
    rowView->drawSeparatorInRect(painter, bounds);
    // The callback refers to option and index, which are valid only during this call, so it is
    // cleared before returning.
    rowView->m_standardBackground = nullptr;
}

// --- end row views ---

} // namespace controls
