#pragma once

#include "controls/lists/OutlineRows.h"
#include "controls/lists/TableViewBase.h"

#include <memory>

namespace controls {

class OutlineViewDataSource;
class OutlineViewDelegate;

// A view-based outline: the rows are the visible items of its data source's
// hierarchy, indented by level in the outline column, with a disclosure
// triangle for expandable items. Neither data source nor delegate is owned.
class OutlineView : public TableViewBase {
    Q_OBJECT
public:
    static constexpr int DropOnItemIndex = -1;

    explicit OutlineView(QWidget* parent = nullptr);
    ~OutlineView() override;

    OutlineViewDataSource* dataSource() const { return m_dataSource; }
    // Reloads the items.
    virtual void setDataSource(OutlineViewDataSource* dataSource);
    OutlineViewDelegate* delegate() const { return m_delegate; }
    virtual void setDelegate(OutlineViewDelegate* delegate);

    // Asks for all items again; selected items still listed stay selected,
    // expanded ones expanded.
    void reloadData();
    // Asks for the item's cells again, and with `reloadChildren` for its
    // children too. A null item with children reloads everything.
    void reloadItem(OutlineItem item) { reloadItemReloadChildren(item, false); }
    void reloadItemReloadChildren(OutlineItem item, bool reloadChildren);

    OutlineItem itemAtRow(int row) const { return m_rows.itemAtRow(row); }
    // -1 for items not shown (inside a collapsed parent, or unknown).
    int rowForItem(OutlineItem item) const { return m_rows.rowForItem(item); }
    OutlineItem parentForItem(OutlineItem item) const { return m_rows.parentForItem(item); }
    int levelForItem(OutlineItem item) const { return m_rows.levelForItem(item); }
    int levelForRow(int row) const { return m_rows.levelForRow(row); }
    int childIndexForItem(OutlineItem item) const { return m_rows.childIndexForItem(item); }

    bool isExpandable(OutlineItem item);
    bool isItemExpanded(OutlineItem item) const { return m_rows.isItemExpanded(item); }
    void expandItem(OutlineItem item) { expandItemExpandChildren(item, false); }
    void expandItemExpandChildren(OutlineItem item, bool expandChildren);
    void collapseItem(OutlineItem item) { collapseItemCollapseChildren(item, false); }
    void collapseItemCollapseChildren(OutlineItem item, bool collapseChildren);

    // The items of the selected rows, in row order.
    QList<OutlineItem> selectedItems() const;
    // Selects the rows of the shown items among them, only those.
    void selectItems(const QList<OutlineItem>& items);

    // --- expanding and collapsing from the menus (OutlineViewExpansion.cpp) ---
    // The selected items with everything below them; group rows stay
    // expanded when all are collapsed, so that the list does not vanish.
    void expandSelectedItems();
    void collapseSelectedItems();
    void expandAllItems();
    void collapseAllItems();
    // --- end of expanding and collapsing ---

    int indentationPerLevel() const { return m_indentationPerLevel; }
    void setIndentationPerLevel(int indentation);
    // The column with the triangles and the indentation; the first by default.
    TableColumn* outlineTableColumn() const;
    void setOutlineTableColumn(TableColumn* column);

    QRect frameOfCellAtColumnRow(int column, int row) const override;
    // Where the disclosure triangle of a row is; empty for rows without one.
    virtual QRect frameOfOutlineCellAtRow(int row) const;

    // While a drop is validated: where it lands instead of the proposal. A
    // null item with DropOnItemIndex means the whole outline.
    void setDropItemDropChildIndex(OutlineItem item, int index);
    OutlineItem dropItem() const { return m_dropItem; }
    int dropChildIndex() const { return m_dropChildIndex; }

protected:
    static constexpr int kOutlineCellWidth = 16;

    int numberOfRowsFromSource() override;
    QWidget* viewFromSourceForColumnRow(TableColumn* column, int row) override;
    bool answersGroupRows() const override;
    bool isGroupRowFromSource(int row) override;
    TableRowView* rowViewFromSourceForRow(int row) override;
    bool answersRowHeights() const override;
    int heightOfRowFromSource(int row) override;
    bool shouldSelectRowFromSource(int row) override;
    void selectionDidChangeInSource() override;
    QMimeData* pasteboardWriterFromSourceForRow(int row) override;
    bool acceptsDrops() const override;
    Qt::DropAction validateDropFromSource(const DraggingInfo& info, int row, TableViewDropOperation operation) override;
    bool acceptDropFromSource(const DraggingInfo& info) override;
    QRect dropIndicatorRect(bool* isLine) const override;

    // Left collapses (or goes to the parent), Right expands.
    void standardKeyDown(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The items' own group flag, asked without checking that the delegate answers.
    bool delegateCallsGroupItem(OutlineItem item) const;
    int outlineColumnIndex() const;
    // Drops the delegate without reloading, for the teardown.
    void detachDelegate() { m_delegate = nullptr; }

private:
    class ChildSource;

    void replaceDescendantRows(int row);
    bool isTriangleHit(const QPoint& point, int* row) const;

    OutlineViewDataSource* m_dataSource = nullptr;
    OutlineViewDelegate* m_delegate = nullptr;
    std::unique_ptr<ChildSource> m_childSource;
    OutlineRows m_rows;
    int m_indentationPerLevel = 16;
    QPointer<TableColumn> m_outlineColumn;
    OutlineItem m_dropItem = nullptr;
    int m_dropChildIndex = DropOnItemIndex;
};

} // namespace controls
