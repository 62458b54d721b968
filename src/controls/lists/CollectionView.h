#pragma once

#include "controls/lists/CollectionViewFlowLayout.h"
#include "controls/lists/CollectionViewProtocols.h"
#include "controls/lists/IndexPath.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <optional>

class QPainter;

namespace controls {

class DropIndicatorOverlay;

class CollectionViewItemBase;

enum class CollectionViewScrollPosition { None, Top, CenteredVertically, Bottom, Nearest };

// A grid of items in sections, laid out by a flow layout, as AppKit's
// collection view gives it: items from the data source, selection by index
// paths, item at a point, context menus and drags and drops. Only items in
// the viewport exist as widgets; the others go back to a reuse queue by
// their identifier. Neither data source nor delegate is owned.
class CollectionView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static const QString ElementKindSectionHeader;

    explicit CollectionView(QWidget* parent = nullptr);
    ~CollectionView() override;

    CollectionViewDataSource* dataSource() const { return m_dataSource; }
    // Reloads the items.
    void setDataSource(CollectionViewDataSource* dataSource);
    CollectionViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(CollectionViewDelegate* delegate) { m_delegate = delegate; }

    CollectionViewFlowLayout* collectionViewLayout() { return &m_layout; }
    // Lays the items out again after a change of the layout's sizes.
    void invalidateLayout();

    // Asks for everything again; the selection is cleared.
    void reloadData();
    void reloadItemsAtIndexPaths(const IndexPathSet& paths);
    int numberOfSections() const { return int(m_itemCounts.size()); }
    int numberOfItemsInSection(int section) const;

    // Items and headers.
    void registerItemFactoryForIdentifier(std::function<CollectionViewItemBase*()> factory, const QString& identifier);
    // A queued item of that identifier, else a new one from its factory, else null.
    CollectionViewItemBase* makeItemWithIdentifierForIndexPath(const QString& identifier, const IndexPath& path);
    void registerSupplementaryViewFactory(std::function<QWidget*()> factory, const QString& kind,
                                          const QString& identifier);
    QWidget* makeSupplementaryViewOfKindWithIdentifierForIndexPath(const QString& kind, const QString& identifier,
                                                                   const IndexPath& path);
    // Only shown items have one.
    CollectionViewItemBase* itemAtIndexPath(const IndexPath& path) const;
    std::optional<IndexPath> indexPathForItem(const CollectionViewItemBase* item) const;
    // In viewport coordinates.
    std::optional<IndexPath> indexPathForItemAtPoint(const QPoint& point) const;
    QRect frameForItemAtIndexPath(const IndexPath& path) const;
    QList<CollectionViewItemBase*> visibleItems() const;
    IndexPathSet indexPathsForVisibleItems() const;
    // Places the items in the viewport now (it also happens on every scroll and resize).
    void tile();

    // Selection made in code, never reported to the delegate.
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable) { m_selectable = selectable; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    bool allowsEmptySelection() const { return m_allowsEmptySelection; }
    void setAllowsEmptySelection(bool allows) { m_allowsEmptySelection = allows; }
    IndexPathSet selectionIndexPaths() const { return m_selection; }
    void setSelectionIndexPaths(const IndexPathSet& paths);
    // Adds to the selection.
    void selectItemsAtIndexPathsScrollPosition(const IndexPathSet& paths, CollectionViewScrollPosition position);
    void deselectItemsAtIndexPaths(const IndexPathSet& paths);
    Q_INVOKABLE void deselectAll(QObject* sender);
    // Edit › Select None, in the list's focus.
    Q_INVOKABLE void selectNone(QObject* sender) { deselectAll(sender); }
    void scrollToItemsAtIndexPathsScrollPosition(const IndexPathSet& paths, CollectionViewScrollPosition position);

    QMenu* menu() const { return m_menu; }
    void setMenu(QMenu* menu) { m_menu = menu; }
    virtual QMenu* menuForEvent(const QMouseEvent& event);
    // The widget a click at `point` (viewport coordinates) reaches; null lets it pass.
    virtual QWidget* hitTest(const QPoint& point);

    // Drops; the Qt drag events end up here.
    virtual Qt::DropAction draggingUpdated(const DraggingInfo& info);
    virtual bool performDragOperation(const DraggingInfo& info);
    virtual void draggingExited();
    std::optional<IndexPath> dropIndexPath() const { return m_dropTargetShown ? m_dropIndexPath : std::nullopt; }
    CollectionViewDropOperation dropOperation() const { return m_dropOperation; }
    // The data of a drag of those items, one item each; null when none gives data.
    QMimeData* mimeDataForDraggedItems(const IndexPathSet& paths);
    // What a drag out of the view offers, inside the application and to
    // others. Qt cannot tell the two apart before the drop, so a drag offers
    // both together, as the table views' drags do.
    Qt::DropActions draggingSourceOperationMaskForLocal(bool local) const;
    void setDraggingSourceOperationMaskForLocal(Qt::DropActions mask, bool local);

protected:
    // Selection by a click, as the standard view makes it.
    virtual void mouseDown(QMouseEvent* event);
    virtual void keyDown(QKeyEvent* event);
    void standardKeyDown(QKeyEvent* event);
    virtual void popUpContextMenu(QMenu* menu, const QPoint& globalPosition);
    void showContextMenuForEvent(const QMouseEvent& event, const QPoint& globalPosition);
    // Applies a selection the user made and tells the delegate what changed.
    void changeSelectionByUser(const IndexPathSet& selection);
    bool isInPopoverWindow() const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:

    void updateLayout();
    QPoint contentOffset() const;
    void placeItem(CollectionViewItemBase* item, const IndexPath& path);
    void recycleWidget(QWidget* widget);
    void recycleAll();
    void updateShownSelection();
    void paintDropIndicator(QPainter& painter) const;
    void setDropTargetShown(bool shown);
    std::optional<IndexPath> stepFrom(const IndexPath& path, int key) const;

    CollectionViewDataSource* m_dataSource = nullptr;
    CollectionViewDelegate* m_delegate = nullptr;
    CollectionViewFlowLayout m_layout;
    std::vector<int> m_itemCounts;

    QHash<IndexPath, QPointer<CollectionViewItemBase>> m_items;
    QHash<int, QPointer<QWidget>> m_headers;
    QHash<QString, QList<QPointer<QWidget>>> m_reusable;
    QHash<QString, std::function<CollectionViewItemBase*()>> m_itemFactories;
    QHash<QString, std::function<QWidget*()>> m_supplementaryFactories;
    bool m_inTile = false;

    bool m_selectable = true;
    bool m_allowsMultipleSelection = false;
    bool m_allowsEmptySelection = true;
    IndexPathSet m_selection;

    QPointer<QMenu> m_menu;
    std::optional<IndexPath> m_pressedPath;
    QPoint m_pressPoint;
    bool m_selectOnlyPressedOnRelease = false;

    std::optional<IndexPath> m_dropIndexPath;
    CollectionViewDropOperation m_dropOperation = CollectionViewDropOperation::On;
    bool m_dropTargetShown = false;
    Qt::DropAction m_lastDropAction = Qt::IgnoreAction;
    Qt::DropActions m_localDragMask = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    Qt::DropActions m_outsideDragMask = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    DropIndicatorOverlay* m_dropOverlay = nullptr;
};

} // namespace controls
