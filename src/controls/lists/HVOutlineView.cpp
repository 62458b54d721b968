/*
 * Adds key commands, right-click selection, edit rules and tighter cell insets to an outline view.
 * Commands such as creating, indenting and removing are handed to the data source or delegate.
 * What these can do is noted in flags when they are set, and each command checks its flag and asks
 * the owner again before calling it. Keys with a built-in meaning are handled first, then the
 * delegate gets its turn, then the standard handling.
 */
#include "controls/lists/HVOutlineView.h"

#include "controls/lists/HVOutlineViewProtocols.h"
#include "controls/lists/KeyCharacters.h"
#include "controls/lists/TableCellView.h"
#include "platform/UserDefaults.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace controls {

namespace {

bool defaultsFlag(const char* key)
{
    // A setting that was never stored counts as on, so the edit rules below hold until they are
    // switched off.
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(QString::fromLatin1(key), true);
}

bool isLeftMouseDown(const QMouseEvent* event)
{
    return event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton;
}

} // namespace

HVOutlineView::HVOutlineView(QWidget* parent)
    : OutlineView(parent)
{
}

HVOutlineView::~HVOutlineView()
{
    detachDelegate();
}

HVOutlineViewDataSource* HVOutlineView::hvDataSource() const
{
    return dynamic_cast<HVOutlineViewDataSource*>(dataSource());
}

HVOutlineViewDelegate* HVOutlineView::hvDelegate() const
{
    return dynamic_cast<HVOutlineViewDelegate*>(delegate());
}

void HVOutlineView::setDataSource(OutlineViewDataSource* dataSource)
{
    // The base class stores the new source first, because hvDataSource reads it back from there.
    // Indenting is allowed only if the source can both indent and unindent.
    OutlineView::setDataSource(dataSource);
    HVOutlineViewDataSource* hv = hvDataSource();
    m_allowsIndenting = hv && hv->respondsToOutlineViewIndentItems() && hv->respondsToOutlineViewUnindentItems();
    m_allowsCreationOfNewItems = hv && hv->respondsToCreateItemForOutlineView();
}

void HVOutlineView::setDelegate(OutlineViewDelegate* delegate)
{
    OutlineView::setDelegate(delegate);
    HVOutlineViewDelegate* hv = hvDelegate();
    // Worked out anew for each delegate; one that is null or of another class turns deletion off.
    m_allowsDeletion = hv && hv->respondsToOutlineViewRemoveItems();
}

void HVOutlineView::setCellInsetReduction(double reduction)
{
    m_cellInsetReduction = reduction;
    invalidateCells();
    viewport()->update();
}

int HVOutlineView::insetReduction() const
{
    // Whole pixels are used: 2.6 becomes 3, 0.4 becomes 0, and a negative reduction has no effect.
    return m_cellInsetReduction > 0 ? int(std::lround(m_cellInsetReduction)) : 0;
}

int HVOutlineView::indexOfFirstNonGroupItem() const
{
    // Also ends in NotFound when there are no rows or every row is a group.
    for (int row = 0; row < numberOfRows(); ++row) {
        if (!delegateCallsGroupItem(itemAtRow(row)))
            return row;
    }
    return NotFound;
}

int HVOutlineView::indexOfLastNonGroupItem() const
{
    for (int row = numberOfRows() - 1; row >= 0; --row) {
        if (!delegateCallsGroupItem(itemAtRow(row)))
            return row;
    }
    return NotFound;
}

QRect HVOutlineView::frameOfCellAtColumnRow(int column, int row) const
{
    QRect frame = OutlineView::frameOfCellAtColumnRow(column, row);
    // Only the left edge moves, so the cell grows: left 40 and width 100 become 34 and 106 with a
    // reduction of 6. Empty frames stay empty.
    if (const int reduction = insetReduction(); reduction > 0 && !frame.isEmpty())
        frame.setLeft(frame.left() - reduction);
    return frame;
}

QRect HVOutlineView::frameOfOutlineCellAtRow(int row) const
{
    const QRect frame = OutlineView::frameOfOutlineCellAtRow(row);
    const int reduction = insetReduction();
    // Shifted rather than widened, so the outline cell keeps its size and its distance from the
    // cell beside it.
    return reduction > 0 && !frame.isEmpty() ? frame.translated(-reduction, 0) : frame;
}

bool HVOutlineView::validateProposedFirstResponderForEvent(QWidget* responder, const QMouseEvent* event)
{
    if (event && isRowTitleField(responder)) {
        if (defaultsFlag("OutlineView No Edit On Right Click") && event->type() == QEvent::MouseButtonPress
            && event->button() == Qt::RightButton)
            return false;
        // A left press may start editing only if the focus was already in this view or one of its
        // children, so the click that brings the focus here does not open an editor.
        if (defaultsFlag("OutlineView No Edit On Left Click Unless Focus") && isLeftMouseDown(event)) {
            // A first responder that is no view (none here) does not refuse.
            const QWidget* firstResponder = firstResponderAtMouseDown();
            if (firstResponder && firstResponder != this && !isAncestorOf(firstResponder))
                return false;
        }
        // Refuses left presses whatever the focus, so the rule above matters only while this one
        // is off. A double click is another event type and passes both.
        if (defaultsFlag("OutlineView No Edit On Left Click") && isLeftMouseDown(event))
            return false;
    }
    return OutlineView::validateProposedFirstResponderForEvent(responder, event);
}

void HVOutlineView::rightMouseDown(QMouseEvent* event)
{
    // Outside the rows the selection stays as it is.
    const int row = rowAtPoint(event->position().toPoint());
    if (row >= 0) {
        bool select = true;
        // A delegate that does not answer allows the selection. A row that is already selected is
        // left alone, so a right click inside a multiple selection keeps it.
        if (OutlineViewDelegate* outlineDelegate = delegate();
            outlineDelegate && outlineDelegate->respondsToOutlineViewShouldSelectItem())
            select = outlineDelegate->outlineViewShouldSelectItem(this, itemAtRow(row));
        if (select && !isRowSelected(row))
            selectRowIndexesByExtendingSelection({row}, false);
    }
    OutlineView::rightMouseDown(event);
}

QMenu* HVOutlineView::menuForEvent(const QMouseEvent& event)
{
    const int row = rowAtPoint(event.position().toPoint());
    if ((event.modifiers() & Qt::MetaModifier) && row >= 0 && !isRowSelected(row))
        selectRowIndexesByExtendingSelection({row}, false);
    // The delegate is asked after the selection is updated, and also for a point outside the rows,
    // where the row is negative.
    if (HVOutlineViewDelegate* hv = hvDelegate(); hv && hv->respondsToOutlineViewContextMenuForClickedRow())
        return hv->outlineViewContextMenuForClickedRow(this, row);
    return OutlineView::menuForEvent(event);
}

void HVOutlineView::keyDown(QKeyEvent* event)
{
    // Accepted up front, so a command key does not travel on to the parent even when its command
    // is not allowed.
    event->accept();
    const auto character = firstCharacterIgnoringModifiers(*event);
    if (character) {
        // Arrows go to the standard handling before the delegate is asked, so it cannot take over
        // moving through the rows.
        if (isArrowKeyCharacter(*character)) {
            standardKeyDown(event);
            return;
        }
        switch (*character) {
        case CarriageReturnCharacter:
        case EnterCharacter: createNewItem(this); return;
        case TabCharacter: indentSelectedItems(this); return;
        case BackTabCharacter: unindentSelectedItems(this); return;
        case SpaceCharacter: toggleExpandCollapseOnSelectedItems(this); return;
        default: break;
        }
        if (isDeleteKeyCharacter(*character)) {
            deleteBackward(this);
            return;
        }
    }
    // The delegate sees what the commands above left over, and takes all of it: with such a
    // delegate, Escape no longer reaches cancelOperation here.
    if (HVOutlineViewDelegate* hv = hvDelegate(); hv && hv->respondsToOutlineViewKeyDown()) {
        hv->outlineViewKeyDown(this, event);
        return;
    }
    if (character == EscapeCharacter) {
        cancelOperation(this);
        return;
    }
    standardKeyDown(event);
}

void HVOutlineView::keyUp(QKeyEvent* event)
{
    if (HVOutlineViewDelegate* hv = hvDelegate(); hv && hv->respondsToOutlineViewKeyUp()) {
        event->accept();
        hv->outlineViewKeyUp(this, event);
        return;
    }
    standardKeyUp(event);
}

void HVOutlineView::createNewItem(QObject*)
{
    HVOutlineViewDataSource* hv = hvDataSource();
    if (m_allowsCreationOfNewItems && hv && hv->respondsToCreateItemForOutlineView())
        hv->createItemForOutlineView(this);
}

void HVOutlineView::indentSelectedItems(QObject*)
{
    HVOutlineViewDataSource* hv = hvDataSource();
    const QList<OutlineItem> items = selectedItems();
    // With nothing selected the data source is not called, so it can count on at least one item.
    if (m_allowsIndenting && !items.isEmpty() && hv && hv->respondsToOutlineViewIndentItems())
        hv->outlineViewIndentItems(this, items);
}

void HVOutlineView::unindentSelectedItems(QObject*)
{
    HVOutlineViewDataSource* hv = hvDataSource();
    const QList<OutlineItem> items = selectedItems();
    if (m_allowsIndenting && !items.isEmpty() && hv && hv->respondsToOutlineViewUnindentItems())
        hv->outlineViewUnindentItems(this, items);
}

void HVOutlineView::toggleExpandCollapseOnSelectedItems(QObject*)
{
    if (!m_allowsIndenting)
        return;
    const QList<OutlineItem> items = selectedItems();
    // One collapsed item that can expand is enough to expand them all; otherwise all collapse.
    // With one item open and one closed, the first press opens both and the next closes both.
    // Items that cannot expand have no say.
    const bool expand = std::any_of(items.begin(), items.end(),
                                    [this](OutlineItem item) { return isExpandable(item) && !isItemExpanded(item); });
    // Works on the list taken beforehand, so changes to the selection while rows open and close do
    // not disturb the loop.
    for (OutlineItem item : items) {
        if (expand)
            expandItem(item);
        else
            collapseItem(item);
    }
}

void HVOutlineView::deleteBackward(QObject*)
{
    HVOutlineViewDelegate* hv = hvDelegate();
    const QList<OutlineItem> items = selectedItems();
    // The delegate does the removing; the view itself takes out no rows here.
    if (m_allowsDeletion && !items.isEmpty() && hv && hv->respondsToOutlineViewRemoveItems())
        hv->outlineViewRemoveItems(this, items);
}

} // namespace controls
