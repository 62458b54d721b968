#include "controls/lists/CollectionView.h"

#include "controls/lists/DropIndicatorOverlay.h"
#include "controls/lists/CollectionViewItemBase.h"
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/KeyCharacters.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace controls {

const QString CollectionView::ElementKindSectionHeader = QStringLiteral("SectionHeader");

CollectionView::CollectionView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    m_dropOverlay = new DropIndicatorOverlay(viewport(), [this](QPainter& painter) { paintDropIndicator(painter); });
}

CollectionView::~CollectionView()
{
    m_delegate = nullptr;
    m_dataSource = nullptr;
}

void CollectionView::setDataSource(CollectionViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    reloadData();
}

int CollectionView::numberOfItemsInSection(int section) const
{
    if (section < 0 || size_t(section) >= m_itemCounts.size())
        return 0;
    return m_itemCounts[size_t(section)];
}

// Layout

QPoint CollectionView::contentOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CollectionView::updateLayout()
{
    m_layout.prepareLayout(viewport()->width(), m_itemCounts);
    const int contentHeight = int(std::ceil(m_layout.collectionViewContentSize().height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, qMax(0, contentHeight - viewport()->height()));
}

void CollectionView::invalidateLayout()
{
    updateLayout();
    tile();
}

void CollectionView::reloadData()
{
    recycleAll();
    m_selection.clear();
    m_itemCounts.clear();
    if (m_dataSource) {
        const int sections = m_dataSource->respondsToNumberOfSectionsInCollectionView()
            ? qMax(0, m_dataSource->numberOfSectionsInCollectionView(this))
            : 1;
        for (int section = 0; section < sections; ++section)
            m_itemCounts.push_back(qMax(0, m_dataSource->collectionViewNumberOfItemsInSection(this, section)));
    }
    updateLayout();
    tile();
}

void CollectionView::reloadItemsAtIndexPaths(const IndexPathSet& paths)
{
    for (const IndexPath& path : paths) {
        if (QWidget* item = m_items.take(path))
            recycleWidget(item);
    }
    tile();
}

// Items

void CollectionView::registerItemFactoryForIdentifier(std::function<CollectionViewItemBase*()> factory,
                                                      const QString& identifier)
{
    m_itemFactories.insert(identifier, std::move(factory));
}

CollectionViewItemBase* CollectionView::makeItemWithIdentifierForIndexPath(const QString& identifier, const IndexPath&)
{
    auto queued = m_reusable.find(identifier);
    if (queued != m_reusable.end()) {
        while (!queued->isEmpty()) {
            if (auto* item = qobject_cast<CollectionViewItemBase*>(queued->takeLast().data()))
                return item;
        }
    }
    const auto factory = m_itemFactories.constFind(identifier);
    if (factory == m_itemFactories.constEnd() || !*factory)
        return nullptr;
    CollectionViewItemBase* item = (*factory)();
    if (item && item->identifier().isEmpty())
        item->setIdentifier(identifier);
    return item;
}

void CollectionView::registerSupplementaryViewFactory(std::function<QWidget*()> factory, const QString& kind,
                                                      const QString& identifier)
{
    m_supplementaryFactories.insert(kind + QLatin1Char('/') + identifier, std::move(factory));
}

QWidget* CollectionView::makeSupplementaryViewOfKindWithIdentifierForIndexPath(const QString& kind,
                                                                               const QString& identifier,
                                                                               const IndexPath&)
{
    auto queued = m_reusable.find(identifier);
    if (queued != m_reusable.end()) {
        while (!queued->isEmpty()) {
            if (QWidget* view = queued->takeLast())
                return view;
        }
    }
    const auto factory = m_supplementaryFactories.constFind(kind + QLatin1Char('/') + identifier);
    if (factory == m_supplementaryFactories.constEnd() || !*factory)
        return nullptr;
    QWidget* view = (*factory)();
    if (view && view->objectName().isEmpty())
        view->setObjectName(identifier);
    return view;
}

CollectionViewItemBase* CollectionView::itemAtIndexPath(const IndexPath& path) const
{
    return m_items.value(path);
}

std::optional<IndexPath> CollectionView::indexPathForItem(const CollectionViewItemBase* item) const
{
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (item && it.value() == item)
            return it.key();
    }
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(const QPoint& point) const
{
    return m_layout.indexPathForItemAtPoint(QPointF(point + contentOffset()));
}

QRect CollectionView::frameForItemAtIndexPath(const IndexPath& path) const
{
    return m_layout.frameForItemAtIndexPath(path).translated(-contentOffset()).toRect();
}

QList<CollectionViewItemBase*> CollectionView::visibleItems() const
{
    QList<CollectionViewItemBase*> items;
    for (const auto& item : m_items) {
        if (item)
            items.append(item);
    }
    return items;
}

IndexPathSet CollectionView::indexPathsForVisibleItems() const
{
    IndexPathSet paths;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        paths.insert(it.key());
    return paths;
}

void CollectionView::recycleWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    if (auto* item = qobject_cast<CollectionViewItemBase*>(widget))
        item->m_collectionView = nullptr;
    if (!widget->objectName().isEmpty())
        m_reusable[widget->objectName()].append(widget);
    else
        widget->deleteLater(); // it may be inside its own event handler
}

void CollectionView::recycleAll()
{
    for (auto it = m_items.begin(); it != m_items.end(); it = m_items.erase(it))
        recycleWidget(it.value());
    for (auto it = m_headers.begin(); it != m_headers.end(); it = m_headers.erase(it))
        recycleWidget(it.value());
}

void CollectionView::placeItem(CollectionViewItemBase* item, const IndexPath& path)
{
    item->setGeometry(frameForItemAtIndexPath(path));
    const bool selected = m_selection.count(path) > 0;
    if (item->isSelected() != selected)
        item->setSelected(selected);
    if (item->isHidden())
        item->show();
}

void CollectionView::tile()
{
    if (m_inTile)
        return;
    m_inTile = true;
    const QRectF visible(QPointF(contentOffset()), QSizeF(viewport()->size()));
    const std::vector<IndexPath> paths = m_layout.indexPathsForItemsInRect(visible);
    const QSet<IndexPath> wanted(paths.begin(), paths.end());
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (it.value() && wanted.contains(it.key())) {
            ++it;
            continue;
        }
        QWidget* item = it.value();
        it = m_items.erase(it);
        recycleWidget(item);
    }
    for (const IndexPath& path : paths) {
        CollectionViewItemBase* item = m_items.value(path);
        if (!item && m_dataSource) {
            item = m_dataSource->collectionViewItemForRepresentedObjectAtIndexPath(this, path);
            if (!item)
                continue;
            if (auto queued = m_reusable.find(item->identifier()); queued != m_reusable.end())
                queued->removeAll(item);
            if (item->parentWidget() != viewport()) {
                item->setParent(viewport());
                item->hide();
            }
            item->m_collectionView = this;
            m_items.insert(path, item);
            if (m_delegate && m_delegate->respondsToCollectionViewWillDisplayItemForRepresentedObjectAtIndexPath())
                m_delegate->collectionViewWillDisplayItemForRepresentedObjectAtIndexPath(this, item, path);
        }
        if (item)
            placeItem(item, path);
    }

    const bool headers = m_layout.headerReferenceSize().height() > 0 && m_dataSource
        && m_dataSource->respondsToCollectionViewViewForSupplementaryElementOfKindAtIndexPath();
    for (int section = 0; section < numberOfSections(); ++section) {
        const QRectF frame = m_layout.frameForHeaderInSection(section);
        const bool show = headers && frame.intersects(visible);
        QWidget* header = m_headers.value(section);
        if (!show) {
            if (m_headers.contains(section))
                recycleWidget(m_headers.take(section));
            continue;
        }
        if (!header) {
            header = m_dataSource->collectionViewViewForSupplementaryElementOfKindAtIndexPath(
                this, ElementKindSectionHeader, IndexPath{section, 0});
            if (!header)
                continue;
            if (auto queued = m_reusable.find(header->objectName()); queued != m_reusable.end())
                queued->removeAll(header);
            header->setParent(viewport());
            m_headers.insert(section, header);
        }
        header->setGeometry(frame.translated(-QPointF(contentOffset())).toRect());
        header->show();
    }
    m_dropOverlay->keepOnTop();
    m_inTile = false;
}

// Selection

void CollectionView::updateShownSelection()
{
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (CollectionViewItemBase* item = it.value()) {
            const bool selected = m_selection.count(it.key()) > 0;
            if (item->isSelected() != selected)
                item->setSelected(selected);
        }
    }
}

void CollectionView::setSelectionIndexPaths(const IndexPathSet& paths)
{
    IndexPathSet valid;
    for (const IndexPath& path : paths) {
        if (path.item >= 0 && path.item < numberOfItemsInSection(path.section))
            valid.insert(path);
    }
    m_selection = std::move(valid);
    updateShownSelection();
}

void CollectionView::selectItemsAtIndexPathsScrollPosition(const IndexPathSet& paths,
                                                           CollectionViewScrollPosition position)
{
    IndexPathSet selection = m_allowsMultipleSelection ? m_selection : IndexPathSet{};
    if (m_allowsMultipleSelection)
        selection.insert(paths.begin(), paths.end());
    else if (!paths.empty())
        selection.insert(*paths.rbegin());
    setSelectionIndexPaths(selection);
    scrollToItemsAtIndexPathsScrollPosition(paths, position);
}

void CollectionView::deselectItemsAtIndexPaths(const IndexPathSet& paths)
{
    for (const IndexPath& path : paths)
        m_selection.erase(path);
    updateShownSelection();
}

void CollectionView::deselectAll(QObject*)
{
    m_selection.clear();
    updateShownSelection();
}

void CollectionView::changeSelectionByUser(const IndexPathSet& selection)
{
    IndexPathSet deselected;
    IndexPathSet selected;
    std::set_difference(m_selection.begin(), m_selection.end(), selection.begin(), selection.end(),
                        std::inserter(deselected, deselected.end()));
    std::set_difference(selection.begin(), selection.end(), m_selection.begin(), m_selection.end(),
                        std::inserter(selected, selected.end()));
    m_selection = selection;
    updateShownSelection();
    if (!deselected.empty() && m_delegate && m_delegate->respondsToCollectionViewDidDeselectItemsAtIndexPaths())
        m_delegate->collectionViewDidDeselectItemsAtIndexPaths(this, deselected);
    if (!selected.empty() && m_delegate && m_delegate->respondsToCollectionViewDidSelectItemsAtIndexPaths())
        m_delegate->collectionViewDidSelectItemsAtIndexPaths(this, selected);
}

void CollectionView::scrollToItemsAtIndexPathsScrollPosition(const IndexPathSet& paths,
                                                             CollectionViewScrollPosition position)
{
    if (paths.empty() || position == CollectionViewScrollPosition::None)
        return;
    QRectF frame;
    for (const IndexPath& path : paths)
        frame = frame.united(m_layout.frameForItemAtIndexPath(path));
    if (frame.isEmpty())
        return;
    const int height = viewport()->height();
    const int top = verticalScrollBar()->value();
    int target = top;
    switch (position) {
    case CollectionViewScrollPosition::Top: target = int(frame.top()); break;
    case CollectionViewScrollPosition::CenteredVertically: target = int(frame.center().y() - height / 2.0); break;
    case CollectionViewScrollPosition::Bottom: target = int(std::ceil(frame.bottom())) - height; break;
    case CollectionViewScrollPosition::Nearest:
        if (frame.top() < top)
            target = int(frame.top());
        else if (frame.bottom() > top + height)
            target = int(std::ceil(frame.bottom())) - height;
        break;
    case CollectionViewScrollPosition::None: break;
    }
    verticalScrollBar()->setValue(target);
}

// Clicks, keys and menus

QWidget* CollectionView::hitTest(const QPoint& point)
{
    if (QWidget* child = viewport()->childAt(point))
        return child;
    return viewport();
}

bool CollectionView::isInPopoverWindow() const
{
    const QWidget* shownIn = window();
    return shownIn->windowType() == Qt::Popup || shownIn->property("popoverWindow").toBool();
}

void CollectionView::mouseDown(QMouseEvent* event)
{
    if (!m_selectable)
        return;
    const std::optional<IndexPath> path = indexPathForItemAtPoint(event->position().toPoint());
    const bool toggle = m_allowsMultipleSelection && (event->modifiers() & Qt::ControlModifier);
    const bool extend = m_allowsMultipleSelection && (event->modifiers() & Qt::ShiftModifier);
    m_selectOnlyPressedOnRelease = false;
    if (!path) {
        if (!toggle && !extend && m_allowsEmptySelection && !m_selection.empty())
            changeSelectionByUser({});
        return;
    }
    IndexPathSet next = m_selection;
    const bool selected = next.count(*path) > 0;
    if (toggle) {
        if (!selected)
            next.insert(*path);
        else if (m_allowsEmptySelection || next.size() > 1)
            next.erase(*path);
    } else if (extend) {
        next.insert(*path);
    } else if (!selected) {
        next = {*path};
    } else if (next.size() > 1) {
        // Keeps the selection for a drag; a plain click selects only the item.
        m_selectOnlyPressedOnRelease = true;
    }
    if (next != m_selection)
        changeSelectionByUser(next);
}

void CollectionView::keyDown(QKeyEvent* event)
{
    standardKeyDown(event);
}

std::optional<IndexPath> CollectionView::stepFrom(const IndexPath& path, int character) const
{
    const int columns = qMax(1, m_layout.columnsInSection(path.section));
    const int count = numberOfItemsInSection(path.section);
    switch (character) {
    case RightArrowFunctionKey:
        if (path.item + 1 < count)
            return IndexPath{path.section, path.item + 1};
        for (int section = path.section + 1; section < numberOfSections(); ++section) {
            if (numberOfItemsInSection(section) > 0)
                return IndexPath{section, 0};
        }
        return std::nullopt;
    case LeftArrowFunctionKey:
        if (path.item > 0)
            return IndexPath{path.section, path.item - 1};
        for (int section = path.section - 1; section >= 0; --section) {
            if (numberOfItemsInSection(section) > 0)
                return IndexPath{section, numberOfItemsInSection(section) - 1};
        }
        return std::nullopt;
    case DownArrowFunctionKey:
        if (path.item / columns < (count - 1) / columns)
            return IndexPath{path.section, qMin(path.item + columns, count - 1)};
        return std::nullopt;
    case UpArrowFunctionKey:
        if (path.item >= columns)
            return IndexPath{path.section, path.item - columns};
        return std::nullopt;
    default: return std::nullopt;
    }
}

void CollectionView::standardKeyDown(QKeyEvent* event)
{
    const auto character = firstCharacterIgnoringModifiers(*event);
    if (!character || !isArrowKeyCharacter(*character) || !m_selectable) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    std::optional<IndexPath> next;
    if (m_selection.empty()) {
        for (int section = 0; section < numberOfSections() && !next; ++section) {
            if (numberOfItemsInSection(section) > 0)
                next = IndexPath{section, 0};
        }
    } else {
        const bool backwards = *character == LeftArrowFunctionKey || *character == UpArrowFunctionKey;
        next = stepFrom(backwards ? *m_selection.begin() : *m_selection.rbegin(), int(*character));
    }
    if (!next)
        return;
    IndexPathSet selection{*next};
    if (m_allowsMultipleSelection && (event->modifiers() & Qt::ShiftModifier)) {
        selection = m_selection;
        selection.insert(*next);
    }
    changeSelectionByUser(selection);
    scrollToItemsAtIndexPathsScrollPosition({*next}, CollectionViewScrollPosition::Nearest);
}

QMenu* CollectionView::menuForEvent(const QMouseEvent&)
{
    return m_menu;
}

void CollectionView::popUpContextMenu(QMenu* menu, const QPoint& globalPosition)
{
    menu->popup(globalPosition);
}

void CollectionView::showContextMenuForEvent(const QMouseEvent& event, const QPoint& globalPosition)
{
    if (QMenu* shown = menuForEvent(event))
        popUpContextMenu(shown, globalPosition);
}

void CollectionView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!hitTest(point)) {
        event->ignore();
        return;
    }
    event->accept();
    m_pressedPath.reset();
    m_selectOnlyPressedOnRelease = false;
    if (event->button() == Qt::RightButton)
        return; // the context menu arrives as its own event
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier)) {
        showContextMenuForEvent(*event, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    m_pressedPath = indexPathForItemAtPoint(point);
    m_pressPoint = point;
    mouseDown(event);
}

void CollectionView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_pressedPath
        || (event->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    const IndexPath pressed = *m_pressedPath;
    m_pressedPath.reset();
    m_selectOnlyPressedOnRelease = false;
    const IndexPathSet paths = m_selection.count(pressed) ? m_selection : IndexPathSet{pressed};
    if (m_delegate && m_delegate->respondsToCollectionViewCanDragItemsAtIndexPathsWithEvent()
        && !m_delegate->collectionViewCanDragItemsAtIndexPathsWithEvent(this, paths, *event))
        return;
    QMimeData* data = mimeDataForDraggedItems(paths);
    if (!data)
        return;
    auto* drag = new QDrag(this); // the drag machinery deletes it
    drag->setMimeData(data);
    drag->exec(m_localDragMask | m_outsideDragMask);
}

Qt::DropActions CollectionView::draggingSourceOperationMaskForLocal(bool local) const
{
    return local ? m_localDragMask : m_outsideDragMask;
}

void CollectionView::setDraggingSourceOperationMaskForLocal(Qt::DropActions mask, bool local)
{
    (local ? m_localDragMask : m_outsideDragMask) = mask;
}

void CollectionView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_selectOnlyPressedOnRelease && m_pressedPath)
        changeSelectionByUser({*m_pressedPath});
    m_selectOnlyPressedOnRelease = false;
    m_pressedPath.reset();
}

void CollectionView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click selects as a first one would.
    CollectionView::mousePressEvent(event);
}

void CollectionView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (!hitTest(event->pos()))
        return;
    const QMouseEvent mouse(QEvent::MouseButtonPress, QPointF(event->pos()), QPointF(event->globalPos()),
                            Qt::RightButton, Qt::RightButton, event->modifiers());
    showContextMenuForEvent(mouse, event->globalPos());
}

void CollectionView::keyPressEvent(QKeyEvent* event)
{
    // A lone modifier changes flags; it is no key press for the key rules.
    if (isModifierKey(event->key()))
        QAbstractScrollArea::keyPressEvent(event);
    else
        keyDown(event);
}

void CollectionView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateLayout();
    tile();
}

void CollectionView::scrollContentsBy(int dx, int dy)
{
    QAbstractScrollArea::scrollContentsBy(dx, dy);
    tile();
}

// Drags and drops

QMimeData* CollectionView::mimeDataForDraggedItems(const IndexPathSet& paths)
{
    if (!m_delegate || !m_delegate->respondsToCollectionViewPasteboardWriterForItemAtIndexPath())
        return nullptr;
    std::vector<std::unique_ptr<QMimeData>> items;
    for (const IndexPath& path : paths) {
        if (QMimeData* item = m_delegate->collectionViewPasteboardWriterForItemAtIndexPath(this, path))
            items.emplace_back(item);
    }
    if (items.empty())
        return nullptr;
    return new platform::DraggedItemsMimeData(std::move(items));
}

Qt::DropAction CollectionView::draggingUpdated(const DraggingInfo& info)
{
    if (!m_delegate || !m_delegate->respondsToCollectionViewValidateDropProposedIndexPathDropOperation()) {
        setDropTargetShown(false);
        return Qt::IgnoreAction;
    }
    const QPointF point = QPointF(info.draggingLocation + contentOffset());
    IndexPath proposed;
    CollectionViewDropOperation operation = CollectionViewDropOperation::Before;
    if (const auto hit = m_layout.indexPathForItemAtPoint(point)) {
        const QRectF frame = m_layout.frameForItemAtIndexPath(*hit);
        const qreal offset = point.x() - frame.left();
        proposed = *hit;
        if (offset >= frame.width() * 0.75)
            proposed.item += 1;
        else if (offset >= frame.width() * 0.25)
            operation = CollectionViewDropOperation::On;
    } else if (numberOfSections() > 0) {
        proposed = IndexPath{numberOfSections() - 1, numberOfItemsInSection(numberOfSections() - 1)};
    }
    const Qt::DropAction action =
        m_delegate->collectionViewValidateDropProposedIndexPathDropOperation(this, info, &proposed, &operation);
    m_dropIndexPath = proposed;
    m_dropOperation = operation;
    m_lastDropAction = action;
    setDropTargetShown(action != Qt::IgnoreAction);
    return action;
}

bool CollectionView::performDragOperation(const DraggingInfo& info)
{
    bool accepted = false;
    if (draggingUpdated(info) != Qt::IgnoreAction && m_dropIndexPath && m_delegate
        && m_delegate->respondsToCollectionViewAcceptDropIndexPathDropOperation())
        accepted = m_delegate->collectionViewAcceptDropIndexPathDropOperation(this, info, *m_dropIndexPath,
                                                                              m_dropOperation);
    setDropTargetShown(false);
    return accepted;
}

void CollectionView::draggingExited()
{
    setDropTargetShown(false);
}

void CollectionView::setDropTargetShown(bool shown)
{
    m_dropTargetShown = shown;
    m_dropOverlay->setShown(shown);
}

void CollectionView::paintDropIndicator(QPainter& painter) const
{
    if (!m_dropIndexPath)
        return;
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    const IndexPath path = *m_dropIndexPath;
    if (m_dropOperation == CollectionViewDropOperation::On) {
        painter.drawRect(frameForItemAtIndexPath(path).adjusted(1, 1, -1, -1));
        return;
    }
    const int count = numberOfItemsInSection(path.section);
    QRect frame = frameForItemAtIndexPath(IndexPath{path.section, qMin(path.item, count - 1)});
    if (frame.isEmpty())
        return;
    const int x = path.item >= count ? frame.right() + 2 : frame.left() - 2;
    painter.drawLine(QPoint(x, frame.top()), QPoint(x, frame.bottom()));
}

void CollectionView::dragEnterEvent(QDragEnterEvent* event)
{
    answerDragEnter(event, m_delegate && m_delegate->respondsToCollectionViewValidateDropProposedIndexPathDropOperation(), [this](const DraggingInfo& info) { return draggingUpdated(info); });
}

void CollectionView::dragMoveEvent(QDragMoveEvent* event)
{
    answerDragMove(event, [this](const DraggingInfo& info) { return draggingUpdated(info); });
}

void CollectionView::dragLeaveEvent(QDragLeaveEvent* event)
{
    draggingExited();
    event->accept();
}

void CollectionView::dropEvent(QDropEvent* event)
{
    answerDrop(
        event, [this](const DraggingInfo& info) { return performDragOperation(info); },
        [this] { return m_lastDropAction; });
}

} // namespace controls
