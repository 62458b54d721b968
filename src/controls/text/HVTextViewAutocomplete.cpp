// The autocomplete list of HVTextView.
#include "controls/text/AutocompletePopover.h"
#include "controls/text/AutocompleteTableRowView.h"
#include "controls/text/HVTextView.h"
#include "controls/text/HVTextViewDelegate.h"
#include "controls/text/HVTextViewSupport.h"
#include "platform/NotificationCenter.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace controls {

using tavlocore::TXTextRange;

// Only letters and digits make up a word here, so an underscore, hyphen or apostrophe ends it: in
// "don't" the partial word before a caret at the end is "t".
bool HVTextView::isAutocompleteWordBoundary(QChar c)
{
    return !c.isLetterOrNumber();
}

AutocompletePopover* HVTextView::autocompletePopover() const
{
    return m_autocompletePopover;
}

QTableView* HVTextView::autocompleteTableView() const
{
    // Null until setupAutocomplete() has run, so callers outside the popover's own paths must
    // check.
    return m_autocompletePopover ? m_autocompletePopover->tableView() : nullptr;
}

void HVTextView::setupAutocomplete()
{
    // A second call must do nothing, or the observer below would be registered twice and the
    // popover replaced.
    if (m_autocompletePopover)
        return;
    m_autocompletePopover = new AutocompletePopover(this);
    m_autocompleteMatchItems.clear();
    // -1 stands for "no list shown yet"; autocompleteDidChangeSelection() ignores negative values.
    m_autocompleteLastPosition = -1;
    // Any text view's selection change makes this view look at its own caret.
    platform::NotificationCenter::defaultCenter().addObserver(
        static_cast<QObject*>(this), QLatin1String(kTextViewDidChangeSelectionNotification), nullptr,
        [this](const platform::Notification&) { autocompleteDidChangeSelection(); });
}

// Proposes the stretch from the start of the word before the selection to the selection's end,
// then lets the delegate replace it. With "say hel" and the caret at 7, the walk back stops after
// the space and gives {4, 3}.
TXTextRange HVTextView::rangeForUserCompletion() const
{
    if (textLength() == 0)
        return TXTextRange{0, 0};
    const TXTextRange selection = selectedRange();
    int start = selection.location;
    while (start > 0 && !isAutocompleteWordBoundary(document()->characterAt(start - 1)))
        --start;
    TXTextRange range{start, selection.end() - start};
    if (m_delegate && m_delegate->respondsToTextViewRangeForUserCompletion())
        range = m_delegate->textViewRangeForUserCompletion(const_cast<HVTextView*>(this), range);
    return range;
}

// Asks the delegate for items matching the word at the caret and shows, refreshes or closes the
// list accordingly. It runs again after each key that reaches the standard handling, so it must
// cope with a list that is already open.
void HVTextView::complete(QObject*)
{
    if (!m_autocompletePopover || !m_delegate
        || !m_delegate->respondsToTextViewCompletionItemsForPartialWordRangeIndexOfSelectedItem())
        return;
    const TXTextRange range = rangeForUserCompletion();
    // A delegate can suppress completion by answering kTextNotFound with length 0; a list already
    // open then stays as it is.
    if (range.location == kTextNotFound && range.length == 0)
        return;

    const int length = textLength();
    int end = qBound(0, range.location, length);
    // This walk runs from the start of the range to the next boundary, so it can pass the caret:
    // with the caret after "hel" in "hello", the range is {0, 3} but the typed word is "hello".
    while (end < length && !isAutocompleteWordBoundary(document()->characterAt(end)))
        ++end;
    QString typed;
    for (int i = qBound(0, range.location, length); i < end; ++i)
        typed += document()->characterAt(i);
    m_autocompleteSubstring = typed;

    int preselected = 0;
    m_autocompleteMatchItems =
        m_delegate->textViewCompletionItemsForPartialWordRangeIndexOfSelectedItem(this, range, &preselected);
    AutocompletePopover* popover = m_autocompletePopover;
    // No matches still reloads the model, so that it does not keep rows for items that are gone.
    if (m_autocompleteMatchItems.isEmpty()) {
        popover->listModel()->reload();
        if (popover->isShown())
            popover->closePopover();
        return;
    }
    // Every refresh moves this mark to the current caret, which is what lets the list stay open
    // while the user types on.
    m_autocompleteLastPosition = textCursor().position();
    // The reload has to come before the row is selected, since the index below is asked of the
    // refreshed model.
    popover->listModel()->reload();

    const QFontMetricsF metrics(AutocompleteTableRowView::rowFont());
    qreal width = AutocompletePopover::kColumnWidth;
    for (const QVariant& item : std::as_const(m_autocompleteMatchItems)) {
        const QString string = m_delegate->textViewStringForCompletionItem(this, item);
        width = qMax(width, metrics.horizontalAdvance(string) + 18 + 60);
    }
    // At most ten rows count towards the height; longer lists scroll. The height never falls below
    // 47.
    const int rows = qMin(int(m_autocompleteMatchItems.size()), 10);
    const int height = qMax(
        rows * (AutocompletePopover::kRowHeight + AutocompletePopover::kVerticalIntercellSpacing) + 10, 47);
    const QSize size(int(std::ceil(width)), height);

    // The delegate's preselected row is clamped: with 3 items, 7 becomes 2 and -1 becomes 0. The
    // list is not empty here, so the upper bound is at least 0.
    const int row = qBound(0, preselected, int(m_autocompleteMatchItems.size()) - 1);
    QTableView* table = popover->tableView();
    table->selectRow(row);
    table->setCurrentIndex(popover->listModel()->index(row, 0));
    popover->setContentSize(size);
    table->scrollTo(popover->listModel()->index(row, 0));

    // The popover hangs from the start of the word, not from the caret, so it does not move
    // sideways as the word grows. cursorRect() is in viewport coordinates and is shifted into
    // those of the view.
    QTextCursor start(document());
    start.setPosition(qBound(0, range.location, length));
    QRect anchor = cursorRect(start).translated(viewport()->pos());
    anchor.setWidth(typed.isEmpty() ? 5 : int(std::ceil(QFontMetricsF(font()).horizontalAdvance(typed.at(0)))));
    popoverWillShow();
    popover->showRelativeToRectOfView(anchor, this);
    // Keys must keep arriving at the text view, which steers the list through
    // didAutocompleteHandleKeyDown().
    setFocus(Qt::OtherFocusReason);
}

void HVTextView::popoverWillShow()
{
    if (m_autocompletePopover)
        m_autocompletePopover->setPalette(palette());
}

// Hands the current item to the delegate, which does the actual text change, and closes the list
// even when no row was valid.
void HVTextView::insertCompletion()
{
    if (!m_autocompletePopover)
        return;
    const QModelIndex current = m_autocompletePopover->tableView()->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    if (row >= 0 && row < m_autocompleteMatchItems.size() && m_delegate
        && m_delegate->respondsToTextViewInsertCompletionItemForPartialWordRange())
        m_delegate->textViewInsertCompletionItemForPartialWordRange(this, m_autocompleteMatchItems.at(row),
                                                                    rangeForUserCompletion());
    // Checked again because the delegate's code ran in between.
    if (m_autocompletePopover)
        m_autocompletePopover->closePopover();
}

// Returns false only when autocompletion was never set up; otherwise the key has been dealt with
// here and the caller must not handle it again.
bool HVTextView::didAutocompleteHandleKeyDown(QKeyEvent* event)
{
    if (!m_autocompletePopover)
        return false;
    AutocompletePopover* popover = m_autocompletePopover;
    const bool shown = popover->isShown();
    // A key the shown list takes is used up; any other keeps the answer of
    // the standard handling, so that a key the text leaves alone (Escape)
    // still reaches the views around it.
    if (shown)
        event->accept();
    // The standard handling includes the editing commands the delegate answers.
    auto standardThenComplete = [&] {
        if (!textview::performEditingCommandOfKey(*this, event))
            standardKeyDown(event);
        // While an input method is composing, the marked text is not final, so no completion is
        // asked for.
        if (!hasMarkedText())
            complete(this);
    };
    auto moveSelection = [&](int delta) {
        QTableView* table = popover->tableView();
        const int count = int(m_autocompleteMatchItems.size());
        if (count == 0)
            return;
        const QModelIndex current = table->currentIndex();
        // The selection stops at both ends instead of wrapping: up from row 0 stays at 0, and down
        // from row 9 of 10 stays at 9. Without a current row it starts at 0.
        const int row = current.isValid() ? qBound(0, current.row() + delta, count - 1) : 0;
        const QModelIndex index = popover->listModel()->index(row, 0);
        table->selectRow(row);
        table->setCurrentIndex(index);
        table->scrollTo(index);
    };
    switch (event->key()) {
    case Qt::Key_Up:
        shown ? moveSelection(-1) : standardThenComplete();
        break;
    case Qt::Key_Down:
        shown ? moveSelection(1) : standardThenComplete();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        shown ? insertCompletion() : standardThenComplete();
        break;
    case Qt::Key_Escape:
        // Escape never calls complete(), unlike the other keys, so closing the list does not bring
        // it straight back.
        if (shown)
            popover->closePopover();
        else if (!textview::performEditingCommandOfKey(*this, event))
            standardKeyDown(event);
        break;
    case Qt::Key_Space:
        // Space ends the word, so the old list goes first; the space is then typed and complete()
        // may open a new list.
        if (shown)
            popover->closePopover();
        standardThenComplete();
        break;
    default:
        standardThenComplete();
        break;
    }
    return true;
}

void HVTextView::autocompleteDidChangeSelection()
{
    if (!m_autocompletePopover || !m_autocompletePopover->isShown() || m_autocompleteLastPosition < 0)
        return;
    // Typing one character moves the caret by one before complete() renews the mark, so that step
    // must be tolerated: with the mark at 5, position 6 keeps the list and 7 closes it. Moving
    // backwards does not close it here.
    if (textCursor().position() >= m_autocompleteLastPosition + 2)
        m_autocompletePopover->closePopover();
}

} // namespace controls
