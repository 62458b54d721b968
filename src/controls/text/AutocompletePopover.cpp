/*
 * Shows completions under the text being typed, in a tool window that asks not to be given the
 * focus. For a text view the rows are read live from the view's match items, and a double click
 * asks the view to insert. For a one-line field, complete() asks the owner's callbacks for a range
 * and its names, records the text and caret they were made for, then fills, sizes and shows the
 * list. An event filter on the field steers the selection, and insertSelectedCompletion() replaces
 * the range only while the recorded text still holds. Both kinds share the table setup, sizing and
 * placement.
 */
#include "controls/text/AutocompletePopover.h"

#include "controls/text/AutocompleteTableRowView.h"
#include "controls/text/HVTextField.h"
#include "controls/text/HVTextView.h"
#include "controls/text/HVTextViewDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStringListModel>
#include <QTableView>

#include <cmath>

namespace controls {

using tavlocore::TXTextRange;

AutocompleteListModel::AutocompleteListModel(HVTextView* textView)
    : QAbstractTableModel(textView), m_textView(textView)
{
}

int AutocompleteListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_textView->autocompleteMatchItems().size());
}

int AutocompleteListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant AutocompleteListModel::data(const QModelIndex& index, int role) const
{
    const QVariantList items = m_textView->autocompleteMatchItems();
    HVTextViewDelegate* delegate = m_textView->delegate();
    // The items are fetched anew on each call, so they may be fewer than when the index was made;
    // a row past the end gives an empty value.
    if (!index.isValid() || index.row() >= items.size() || !delegate)
        return {};
    const QVariant& item = items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return delegate->respondsToTextViewStringForCompletionItem()
            ? delegate->textViewStringForCompletionItem(m_textView, item)
            : QString();
    case Qt::DecorationRole:
        if (delegate->respondsToTextViewImageForCompletionItem())
            return delegate->textViewImageForCompletionItem(m_textView, item);
        return {};
    case Qt::FontRole:
        return AutocompleteTableRowView::rowFont();
    case AutocompleteTableRowView::kTypedWordRole:
        return m_textView->autocompleteSubstring();
    default:
        return {};
    }
}

void AutocompleteListModel::reload()
{
    // No rows are stored here. The reset makes the attached view count and read them again, and it
    // also drops the view's selection, so a row has to be selected after reload().
    beginResetModel();
    endResetModel();
}

AutocompletePopover::AutocompletePopover(HVTextView* textView)
    : QFrame(textView, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_textView(textView)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::StyledPanel);

    m_model = new AutocompleteListModel(textView);
    setUpTableView(m_model);
    connect(m_tableView, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_textView)
            m_textView->insertCompletion();
    });
}

// --- query autocomplete ---
namespace {

// The field list's rows in the look of the text view's: its font and the
// typed word in bold.
class FieldCompletionRows : public QStringListModel {
public:
    using QStringListModel::QStringListModel;
    QString typedWord;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::FontRole)
            return AutocompleteTableRowView::rowFont();
        if (role == AutocompleteTableRowView::kTypedWordRole)
            return typedWord;
        return QStringListModel::data(index, role);
    }
};

// The names' widths in the rows' font from the advances of their
// characters: shaping thousands of names would take longer than a frame,
// and the list only needs to be wide enough.
QList<qreal> advancesOfNames(const QStringList& names)
{
    const QFontMetricsF metrics(AutocompleteTableRowView::rowFont());
    // Each distinct character is measured once and then looked up by code point: for "anna" the
    // font is asked about "a" and "n" only, and the width is twice each advance.
    QHash<char32_t, qreal> advances;
    QList<qreal> widths;
    widths.reserve(names.size());
    for (const QString& name : names) {
        qreal width = 0;
        for (qsizetype index = 0; index < name.size(); ++index) {
            char32_t character = name.at(index).unicode();
            QString glyph(name.at(index));
            // A surrogate pair is one character, so both halves are measured together and the
            // second is skipped. A lone half is measured by itself.
            if (name.at(index).isHighSurrogate() && index + 1 < name.size() && name.at(index + 1).isLowSurrogate()) {
                character = QChar::surrogateToUcs4(name.at(index), name.at(index + 1));
                glyph = name.mid(index, 2);
                ++index;
            }
            auto known = advances.constFind(character);
            if (known == advances.cend())
                known = advances.insert(character, metrics.horizontalAdvance(glyph));
            width += known.value();
        }
        widths.append(width);
    }
    return widths;
}

} // namespace

// Sees the field's keys before the field does, while the list is shown.
class AutocompletePopover::FieldKeys : public QObject {
public:
    explicit FieldKeys(AutocompletePopover* popover) : QObject(popover), m_popover(popover) {}

protected:
    // Returning true keeps the event from the field, false passes it on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While the list is hidden nothing is caught, so arrows, Return and Escape work in the
        // field as usual.
        if (watched != m_popover->m_field.data() || !m_popover->isShown())
            return false;
        switch (event->type()) {
        case QEvent::FocusOut:
            // Some window systems hand the list the activation as it shows,
            // although it takes no keys; that is no leaving of the field.
            if (QApplication::activeWindow() == m_popover)
                return false;
            m_popover->closePopover();
            return false;
        case QEvent::Hide:
            m_popover->closePopover();
            return false;
        case QEvent::KeyPress:
        // Qt asks with ShortcutOverride before it treats a key as a shortcut. Accepting it brings
        // the key back as a normal KeyPress, and the list acts on that press alone, so one stroke
        // does not move the selection twice.
        case QEvent::ShortcutOverride:
            break;
        default:
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        // Shift is not in this mask, so Shift+Down still moves the selection. Shift+Tab arrives as
        // Key_Backtab and reaches the field through the default case.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (press)
                m_popover->moveFieldSelection(key->key() == Qt::Key_Up ? -1 : 1);
            event->accept();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            // With nothing selected the key stays the field's own.
            if (m_popover->indexOfSelectedItem() < 0) {
                if (press)
                    m_popover->closePopover();
                return false;
            }
            if (press)
                m_popover->insertSelectedCompletion();
            event->accept();
            return true;
        case Qt::Key_Escape:
            if (press)
                m_popover->closePopover();
            // The key is consumed, so the first Escape closes just the list; the next one finds it
            // hidden and goes to the field.
            event->accept();
            return true;
        default:
            return false;
        }
    }

private:
    AutocompletePopover* m_popover;
};

AutocompletePopover::AutocompletePopover(HVTextField* field, FieldCompletion completion)
    : QFrame(field, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_field(field)
    , m_fieldCompletion(std::move(completion))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::StyledPanel);
    m_fieldRows = new FieldCompletionRows(this);
    setUpTableView(m_fieldRows);
    connect(m_tableView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        selectItemAtIndex(index.row());
        insertSelectedCompletion();
    });
    if (!field)
        return;
    // The filter is a child of the popover and goes with it; Qt then drops it from the field.
    field->installEventFilter(new FieldKeys(this));
    // Both signals are needed: the Delete key changes the text without moving the caret, and an
    // arrow key moves the caret without changing the text.
    connect(field, &QLineEdit::textChanged, this, [this] { closeWhenStale(); });
    connect(field, &QLineEdit::cursorPositionChanged, this, [this] { closeWhenStale(); });
}

void AutocompletePopover::closeWhenStale()
{
    // Comparing with the recorded state, rather than closing on every signal, keeps a list open
    // when a signal arrives after complete() has already recorded the new text and caret.
    if (isShown() && m_field && (m_field->text() != m_completedText || m_field->cursorPosition() != m_completedCaret))
        closePopover();
}

void AutocompletePopover::complete()
{
    if (!m_field || !m_fieldRows)
        return;
    // Without a range callback the location is -1, which fails the check below and ends with the
    // list closed.
    const TXTextRange range =
        m_fieldCompletion.rangeForUserCompletion ? m_fieldCompletion.rangeForUserCompletion() : TXTextRange{-1, 0};
    const QString text = m_field->text();
    // Preset to the first name, for a callback that leaves the index alone.
    int selected = 0;
    QStringList names;
    // The range must lie inside the text: in "sel na" (6 characters) location 4 with length 2
    // passes, location 5 with length 2 does not. The sum is made in 64 bits so that large values
    // cannot wrap. A length of 0 is allowed and gives an empty typed word.
    if (range.location >= 0 && range.location != kTextNotFound && range.length >= 0
        && qint64(range.location) + range.length <= text.size() && m_fieldCompletion.completions)
        names = m_fieldCompletion.completions(range, &selected);
    if (names.isEmpty()) {
        closePopover();
        return;
    }
    m_completionRange = range;
    m_completedText = text;
    m_completedCaret = m_field->cursorPosition();
    auto* rows = static_cast<FieldCompletionRows*>(m_fieldRows);
    // Set before setStringList(), whose model reset makes the view read the rows again; setting
    // the word sends no change signal of its own.
    rows->typedWord = text.mid(range.location, range.length);
    rows->setStringList(names);

    // The column width is the lower limit: a longest name of 150 gives 150 + 18 + 60 = 228, one of
    // 100 stays at 200. Rows are 17 + 3 = 20 high, so 3 names give 70, a single name is raised
    // from 30 to 47, and from 10 names on the height stays at 210 and the list scrolls.
    qreal width = kColumnWidth;
    for (const qreal advance : advancesOfNames(names))
        width = qMax(width, advance + 18 + 60);
    const int shown = qMin(int(names.size()), 10);
    const int height = qMax(shown * (kRowHeight + kVerticalIntercellSpacing) + 10, 47);
    setContentSize(QSize(int(std::ceil(width)), height));
    // Comes after the new rows, whose reset would drop the selection, and after the sizing, since
    // scrolling to the row depends on the table's height.
    selectItemAtIndex(selected);
    // A negative index just clears the selection without scrolling, so the list is put back to its
    // first row here.
    if (selected < 0)
        m_tableView->scrollToTop();
    setPalette(m_field->palette());
    showRelativeToRectOfView(m_field->rect(), m_field);
}

QStringList AutocompletePopover::completions() const
{
    return m_fieldRows ? m_fieldRows->stringList() : QStringList();
}

int AutocompletePopover::indexOfSelectedItem() const
{
    // A table can have a current row that is not selected, so both are checked before a row counts
    // as chosen.
    const QModelIndex current = m_tableView->currentIndex();
    return current.isValid() && m_tableView->selectionModel()->isSelected(current) ? current.row() : -1;
}

void AutocompletePopover::selectItemAtIndex(int index)
{
    QAbstractItemModel* rows = m_tableView->model();
    if (!rows || index < 0 || index >= rows->rowCount()) {
        m_tableView->clearSelection();
        // clearSelection() leaves the current index in place, so it is dropped separately.
        m_tableView->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex row = rows->index(index, 0);
    m_tableView->selectRow(index);
    m_tableView->setCurrentIndex(row);
    m_tableView->scrollTo(row);
}

void AutocompletePopover::moveFieldSelection(int step)
{
    // The selection stops at the ends instead of wrapping: with 5 names, Down on index 4 stays at
    // 4.
    const int count = m_fieldRows ? m_fieldRows->rowCount() : 0;
    if (count == 0)
        return;
    const int current = indexOfSelectedItem();
    // From no selection, Down goes to the first name and Up to the last.
    const int next = current < 0 ? (step > 0 ? 0 : count - 1) : qBound(0, current + step, count - 1);
    selectItemAtIndex(next);
}

bool AutocompletePopover::insertSelectedCompletion()
{
    // The name and range are copied before closing, and the list is hidden before the text
    // changes, so the field's change signals find nothing for closeWhenStale() to close.
    const int index = indexOfSelectedItem();
    const QString chosen = index >= 0 ? completions().value(index) : QString();
    const TXTextRange range = m_completionRange;
    closePopover();
    // An empty name counts as no choice. The list is closed by now even when nothing gets
    // inserted.
    if (chosen.isEmpty() || !m_field)
        return false;
    // The text may have changed under a list closed just now.
    if (m_field->text() != m_completedText || qint64(range.location) + range.length > m_completedText.size())
        return false;
    if (m_fieldCompletion.insertCompletion) {
        m_fieldCompletion.insertCompletion(chosen, range);
    } else {
        // insert() replaces the selected text: "sel na" with the range at 4, length 2, and the
        // name "name" becomes "sel name".
        m_field->setSelection(range.location, range.length);
        m_field->insert(chosen);
    }
    return true;
}
// --- end of query autocomplete ---

void AutocompletePopover::setUpTableView(QAbstractItemModel* rows)
{
    m_tableView = new QTableView(this);
    m_tableView->setModel(rows);
    m_tableView->setItemDelegate(new AutocompleteTableRowView(m_tableView));
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    // The only column fills whatever width setContentSize() gives, so no horizontal scroll bar is
    // needed.
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    // The smallest allowed height is lowered first, as a style's own minimum could exceed the 20
    // pixels set next.
    m_tableView->verticalHeader()->setMinimumSectionSize(1);
    m_tableView->verticalHeader()->setDefaultSectionSize(kRowHeight + kVerticalIntercellSpacing);
    m_tableView->setShowGrid(false);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click on a row selects it without taking the keyboard from the text.
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->viewport()->setAutoFillBackground(false);
}

void AutocompletePopover::setContentSize(const QSize& size)
{
    m_contentSize = size;
    // No layout manages the table, so it has to be resized together with the window.
    m_tableView->setGeometry(0, 0, size.width(), size.height());
    resize(size);
}

void AutocompletePopover::showRelativeToRectOfView(const QRect& rect, QWidget* view)
{
    m_positioningRect = rect;
    // QRect::bottom() is the last row inside the rectangle, hence the 1: a rectangle with top 0
    // and height 22 has bottom 21, and the list starts at 22.
    move(view->mapToGlobal(QPoint(rect.left(), rect.bottom() + 1)));
    show();
    raise();
}

void AutocompletePopover::closePopover()
{
    // The popover is only hidden: its rows, range and recorded text stay until the next complete()
    // that finds names.
    hide();
}

} // namespace controls
