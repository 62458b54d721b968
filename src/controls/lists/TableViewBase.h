#pragma once

#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QTreeView>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QMimeData;
class QPainter;

namespace controls {

class DropIndicatorOverlay;
class TableRowView;

class TableColumn;
class TableRowsModel;
struct DraggingInfo;

// Where a drop lands in a table: on a row, or in the gap above it.
enum class TableViewDropOperation { On = 0, Above = 1 };

// What tables and outlines share, as AppKit's table view gives it: columns,
// rows of view-based cells, clicked row and column, selection by rows,
// target and actions, context menus and row drags and drops. Rows are those
// of a flat model; an outline lists its visible items as rows.
//
// Cells are widgets that the subclass's delegate makes for a row and column.
// Only rows in the viewport have cells; cells leaving it go back to a reuse
// queue by their identifier (object name) for makeViewWithIdentifier.
class TableViewBase : public QTreeView {
    Q_OBJECT
public:
    explicit TableViewBase(QWidget* parent = nullptr);
    ~TableViewBase() override;

    // Columns; the table takes ownership.
    void addTableColumn(TableColumn* column);
    void removeTableColumn(TableColumn* column);
    const QList<TableColumn*>& tableColumns() const { return m_columns; }
    int numberOfColumns() const { return int(m_columns.size()); }
    TableColumn* tableColumnWithIdentifier(const QString& identifier) const;
    // -1 when no column has the identifier.
    int columnWithIdentifier(const QString& identifier) const;
    // Called by a column whose title, width or visibility changed.
    void tableColumnDidChange(TableColumn* column);

    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);

    int numberOfRows() const;
    // Geometry in viewport coordinates; empty for rows or columns that do not exist.
    QRect rectOfRow(int row) const;
    QRect rectOfColumn(int column) const;
    virtual QRect frameOfCellAtColumnRow(int column, int row) const;
    // -1 outside the rows or columns.
    int rowAtPoint(const QPoint& point) const;
    int columnAtPoint(const QPoint& point) const;
    // First and last row in the viewport; first > last when none is.
    std::pair<int, int> visibleRowRange() const;
    void scrollRowToVisible(int row);

    // The row and column of the last click, -1 outside them.
    int clickedRow() const { return m_clickedRow; }
    int clickedColumn() const { return m_clickedColumn; }

    // Selection. Rows come in ascending order.
    QList<int> selectedRowIndexes() const;
    QList<int> selectedRows() const { return selectedRowIndexes(); }
    // The last selected row, -1 for none.
    int selectedRow() const;
    int numberOfSelectedRows() const;
    bool isRowSelected(int row) const;
    void selectRowIndexesByExtendingSelection(const QList<int>& rows, bool extend);
    void deselectRow(int row);
    Q_INVOKABLE void deselectAll(QObject* sender);
    // Edit › Select None, in the list's focus.
    Q_INVOKABLE void selectNone(QObject* sender) { deselectAll(sender); }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows);
    bool allowsEmptySelection() const { return m_allowsEmptySelection; }
    void setAllowsEmptySelection(bool allows) { m_allowsEmptySelection = allows; }

    // Cells.
    void registerViewFactoryForIdentifier(std::function<QWidget*()> factory, const QString& identifier);
    // A queued cell of that identifier, else a new one from its factory, else null.
    QWidget* makeViewWithIdentifier(const QString& identifier);
    // The cell at a column and row; with `make`, one is asked for when the row has none.
    QWidget* viewAtColumnRowMakeIfNecessary(int column, int row, bool make);
    // The row and column of the cell holding `view`, -1 when it is in none.
    int rowForView(const QWidget* view) const;
    int columnForView(const QWidget* view) const;
    // Asks the delegate again for the cells of those rows (all columns for an empty list).
    void reloadDataForRowIndexesColumnIndexes(const QList<int>& rows, const QList<int>& columns);
    // Places cells for the rows in the viewport now (it also happens on every
    // scroll, resize and change of the rows).
    void tile();

    // --- row views ---
    // The row view drawing a row, asked of the delegate (when `make`) the
    // first time; null for a row drawn the standard way.
    TableRowView* rowViewAtRow(int row, bool makeIfNecessary);
    // A row view of that identifier that the table no longer uses, else null.
    TableRowView* makeRowViewWithIdentifier(const QString& identifier);
    // --- end row views ---

    // Editing: a row's title field (or the cell's first editable text field)
    // becomes the window's first responder. The event is kept for the
    // delegate's sake only.
    void editColumnRowWithEventSelect(int column, int row, const QEvent* event, bool select);
    int editedRow() const;
    int editedColumn() const;
    // Whether a click in a cell may make `responder` the first responder.
    // The standard answer lets a row's title field take a single click only
    // in a selected row and never a double click, and every other widget take it.
    virtual bool validateProposedFirstResponderForEvent(QWidget* responder, const QMouseEvent* event);

    // Target and actions: the action follows a click, the double action a double click.
    QString action() const { return m_action; }
    void setAction(const QString& action) { m_action = action; }
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    QString doubleAction() const { return m_doubleAction; }
    virtual void setDoubleAction(const QString& action) { m_doubleAction = action; }
    virtual bool sendActionTo(const QString& action, QObject* target);

    // Escape: ends the editing in progress and keeps the focus on the table.
    Q_INVOKABLE virtual void cancelOperation(QObject* sender);

    // The view's own menu.
    QMenu* menu() const { return m_menu; }
    void setMenu(QMenu* menu) { m_menu = menu; }
    // The context menu for a click; null shows none.
    virtual QMenu* menuForEvent(const QMouseEvent& event);

    // Drop destination; the Qt drag events end up here.
    virtual Qt::DropAction draggingUpdated(const DraggingInfo& info);
    virtual bool performDragOperation(const DraggingInfo& info);
    virtual void draggingExited();
    bool isShowingDropTarget() const { return m_dropTargetShown; }

    // Drag source.
    Qt::DropActions draggingSourceOperationMaskForLocal(bool local) const;
    void setDraggingSourceOperationMaskForLocal(Qt::DropActions mask, bool local);
    // The data of a drag of those rows: one item per row that gives one; null when none does.
    QMimeData* mimeDataForDraggedRows(const QList<int>& rows);

protected:
    // Responder-style hooks. keyDown and keyUp get every key press and
    // release; the standard handling is Qt's item-view keys (Tab moves the focus).
    virtual void keyDown(QKeyEvent* event);
    virtual void keyUp(QKeyEvent* event);
    virtual void standardKeyDown(QKeyEvent* event);
    void standardKeyUp(QKeyEvent* event);
    // A right mouse down; the context menu follows as its own event.
    virtual void rightMouseDown(QMouseEvent* event);
    virtual void popUpContextMenu(QMenu* menu, const QPoint& globalPosition);

    // The rows, as the subclass's data source and delegate give them.
    virtual int numberOfRowsFromSource() = 0;
    // `column` is null for a group row, whose one cell spans the row.
    virtual QWidget* viewFromSourceForColumnRow(TableColumn* column, int row) = 0;
    virtual bool answersGroupRows() const { return false; }
    virtual bool isGroupRowFromSource(int row);
    virtual bool answersRowHeights() const { return false; }
    virtual int heightOfRowFromSource(int row);
    virtual bool shouldSelectRowFromSource(int row);
    virtual void selectionDidChangeInSource() {}
    virtual QMimeData* pasteboardWriterFromSourceForRow(int row);
    virtual void didClickTableColumnInSource(TableColumn*) {}
    // --- row views ---
    virtual TableRowView* rowViewFromSourceForRow(int) { return nullptr; }
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // --- end row views ---

    // Drops: the subclass validates the proposed row and operation, keeps
    // the drop target (which its data source may retarget) and accepts the
    // drop there.
    virtual bool acceptsDrops() const { return false; }
    virtual Qt::DropAction validateDropFromSource(const DraggingInfo& info, int row, TableViewDropOperation operation);
    virtual bool acceptDropFromSource(const DraggingInfo& info);
    // The indicator of the current drop target: a frame, or a line along
    // its top edge when `isLine`.
    virtual QRect dropIndicatorRect(bool* isLine) const;
    void proposeDropAtPoint(const QPoint& point, int* row, TableViewDropOperation* operation) const;
    void setDropTargetShown(bool shown);

    // Row changes, made by the subclasses.
    void resetRows(const QList<int>& rowsToSelect);
    void insertRowsAt(int row, int count);
    void removeRowsAt(int row, int count);
    // Drops every cell and asks for the visible ones again.
    void invalidateCells();
    bool isTearingDown() const { return m_tearingDown; }
    // Notifications of selection changes are held while this is true.
    void setHoldsSelectionNotifications(bool holds) { m_holdsSelectionNotifications = holds; }
    void updateRowHeightMode();

    // The window's first responder as it was when the current mouse down
    // began (the click itself may have moved the focus to the table).
    QWidget* firstResponderAtMouseDown() const;

    int heightOfRow(int row);
    bool isGroupRow(int row);
    int firstVisibleColumnPosition() const;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void startDrag(Qt::DropActions supportedActions) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    friend class TableRowsModel;

    struct CellKey {
        int row;
        int column; // -1 for the spanning cell of a group row
        bool operator==(const CellKey&) const = default;
    };
    friend size_t qHash(const CellKey& key, size_t seed) { return qHashMulti(seed, key.row, key.column); }

    void tileOnce();
    QWidget* cellFromSource(int column, int row);
    void placeCell(QWidget* cell, int column, int row);
    void recycleCell(QWidget* cell);
    void adoptCell(QWidget* cell);
    void watchCellWidget(QWidget* widget);
    std::optional<CellKey> cellKeyForView(const QWidget* view) const;
    QList<int> visibleColumns() const;
    void updateGroupRowSpans(int first, int last);
    void invalidateRowCaches();
    void selectionModelDidChange();
    void forwardMouseEvent(QWidget* from, QMouseEvent* event);
    void forwardContextMenuEvent(QWidget* from, QContextMenuEvent* event);
    void showContextMenuForEvent(const QMouseEvent& event, const QPoint& globalPosition);
    void setClickedRowAndColumnAt(const QPoint& point);
    void endEditing(bool focusTable);
    void paintDropIndicator(QPainter& painter) const;
    QLineEdit* editableFieldInCell(QWidget* cell) const;

    TableRowsModel* m_model = nullptr;
    QList<TableColumn*> m_columns;
    int m_rowHeight = 20;
    int m_clickedRow = -1;
    int m_clickedColumn = -1;
    bool m_allowsMultipleSelection = true;
    bool m_allowsEmptySelection = true;

    QHash<CellKey, QPointer<QWidget>> m_cells;
    QHash<QString, QList<QPointer<QWidget>>> m_reusableCells;
    QHash<QString, std::function<QWidget*()>> m_cellFactories;
    bool m_inTile = false;
    bool m_tileAgain = false;
    std::vector<signed char> m_groupRowCache;

    QPointer<QLineEdit> m_editingField;
    QPointer<QWidget> m_focusBeforeEntering;
    bool m_clickFocusPending = false;
    QPointer<QWidget> m_forwardingMouseFrom;

    QString m_action;
    QString m_doubleAction;
    QPointer<QObject> m_target;
    QPointer<QMenu> m_menu;
    bool m_leftPressInView = false;

    Qt::DropActions m_localDragMask = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    Qt::DropActions m_outsideDragMask = Qt::CopyAction;
    bool m_dropTargetShown = false;
    Qt::DropAction m_lastDropAction = Qt::IgnoreAction;
    DropIndicatorOverlay* m_dropOverlay = nullptr;

    bool m_holdsSelectionNotifications = false;
    bool m_tearingDown = false;

    // --- row views ---
    void recycleRowViews(int first, int last);
    // Rows asked for a row view; a null entry is a row the delegate left standard.
    QHash<int, QPointer<TableRowView>> m_rowViews;
    QHash<QString, QList<QPointer<TableRowView>>> m_reusableRowViews;
    // --- end row views ---
};

} // namespace controls
