/*
 * A line edit that shows finished entries as chips in its left text margin and leaves the rest for
 * typing. Typed text is cut at commas by objectsForTypedText, passed through addObjects, where the
 * delegate may change it, and stored in m_objects. relayoutChips then rebuilds m_displayStrings,
 * the cache that measuring, painting and hit testing use, so it must follow every change to
 * m_objects. m_selectedTokens holds indexes into m_objects and is cleared whenever that list
 * changes. m_editedSinceEnd records text and chip changes until editing ends.
 */
#include "controls/text/HVTokenField.h"

#include "controls/text/HVTokenFieldCompletionList.h"
#include "controls/text/HVTokenFieldDelegate.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>

namespace controls {

namespace {

constexpr QChar kTokenSeparator = u',';

} // namespace

HVTokenField::HVTokenField(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, [this] { textDidEndEditing(); });
    // Qt emits textEdited for the user's edits but not for setText, so the setText calls in this
    // class do not come back into textWasEdited.
    connect(this, &QLineEdit::textEdited, this, [this] { textWasEdited(); });
}

HVTokenField::~HVTokenField() = default;

void HVTokenField::setObjectValue(const QVariantList& objects)
{
    m_objects = objects;
    m_selectedTokens.clear();
    m_insertionIndex = -1;
    // Lets addObjects notice that a delegate replaced the contents in the middle of its call.
    ++m_generation;
    setText(QString());
    setModified(false);
    m_editedSinceEnd = false;
    hideCompletions();
    relayoutChips();
}

QString HVTokenField::displayStringForObject(const QVariant& object)
{
    if (m_delegate && m_delegate->respondsToTokenFieldDisplayStringForRepresentedObject()) {
        const QString shown = m_delegate->tokenFieldDisplayStringForRepresentedObject(this, object);
        // Only a null string falls back to the object's own text; an empty but non-null one is
        // shown as it is.
        if (!shown.isNull())
            return shown;
    }
    return object.toString();
}

QString HVTokenField::editingStringForObject(const QVariant& object)
{
    if (m_delegate && m_delegate->respondsToTokenFieldEditingStringForRepresentedObject()) {
        const QString editing = m_delegate->tokenFieldEditingStringForRepresentedObject(this, object);
        if (!editing.isNull())
            return editing;
    }
    // The fallback runs from editing string to display string to the variant's own text.
    return displayStringForObject(object);
}

QVariantList HVTokenField::objectsForTypedText(const QString& typed)
{
    QVariantList objects;
    for (const QString& piece : typed.split(kTokenSeparator)) {
        const QString editing = piece.trimmed();
        // Empty pieces make no token: "a, ,b" gives a and b.
        if (editing.isEmpty())
            continue;
        if (m_delegate && m_delegate->respondsToTokenFieldRepresentedObjectForEditingString())
            objects.append(m_delegate->tokenFieldRepresentedObjectForEditingString(this, editing));
        else
            objects.append(editing);
    }
    return objects;
}

void HVTokenField::tokenizeText()
{
    hideCompletions();
    const QString typed = text();
    if (typed.trimmed().isEmpty())
        return;
    // The field is emptied before the delegate is called, so the same text cannot be turned into
    // tokens twice.
    setText(QString());
    addObjects(objectsForTypedText(typed));
    // setText resets the modified flag, and addObjects may return before setting it again.
    markEdited();
}

void HVTokenField::addObjects(QVariantList objects)
{
    // A pending index from a double-clicked chip is used once and limited to the list's size;
    // otherwise new tokens go at the end.
    const int index = m_insertionIndex >= 0 ? std::min<int>(m_insertionIndex, int(m_objects.size()))
                                            : int(m_objects.size());
    m_insertionIndex = -1;
    if (objects.isEmpty())
        return;
    if (m_delegate && m_delegate->respondsToTokenFieldShouldAddObjectsAtIndex()) {
        const int generation = m_generation;
        objects = m_delegate->tokenFieldShouldAddObjectsAtIndex(this, objects, index);
        // The delegate gave the field new contents itself.
        if (generation != m_generation)
            return;
    }
    if (objects.isEmpty())
        return;
    // The offset keeps the order: X and Y added at 1 to A, B, C give A, X, Y, B, C.
    for (int offset = 0; offset < objects.size(); ++offset)
        m_objects.insert(index + offset, objects.at(offset));
    m_selectedTokens.clear();
    markEdited();
    relayoutChips();
    emit tokensChanged();
}

QList<int> HVTokenField::selectedTokenIndexes() const
{
    QList<int> indexes(m_selectedTokens.cbegin(), m_selectedTokens.cend());
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void HVTokenField::selectAllTokens()
{
    m_selectedTokens.clear();
    for (int index = 0; index < m_objects.size(); ++index)
        m_selectedTokens.insert(index);
    update();
}

void HVTokenField::removeSelectedTokens()
{
    if (m_selectedTokens.isEmpty())
        return;
    const QList<int> indexes = selectedTokenIndexes();
    // Removing from the highest index down keeps the remaining indexes valid. With 1 and 3
    // selected, 3 goes first and 1 still names the same token.
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it)
        m_objects.removeAt(*it);
    m_selectedTokens.clear();
    markEdited();
    relayoutChips();
    emit tokensChanged();
}

bool HVTokenField::isCompletionListShown() const
{
    return m_completionList && m_completionList->isVisible();
}

void HVTokenField::markEdited()
{
    setModified(true);
    m_editedSinceEnd = true;
}

void HVTokenField::textDidEndEditing()
{
    m_editedSinceEnd = false;
    // Tells focusOutEvent that the base class has already reported the end of editing.
    m_endedInFocusOut = true;
    hideCompletions();
    // The delegate is asked even while the field has focus, but focus is only taken back if it has
    // been lost.
    if (m_delegate && m_delegate->respondsToControlTextShouldEndEditing()
        && !m_delegate->controlTextShouldEndEditing(this) && !hasFocus())
        setFocus(Qt::OtherFocusReason);
    setCursorPosition(int(text().size()));
}

void HVTokenField::textWasEdited()
{
    m_editedSinceEnd = true;
    m_selectedTokens.clear();
    const QString typed = text();
    const int last = int(typed.lastIndexOf(kTokenSeparator));
    // Everything before the last comma becomes tokens and the rest stays as text: "a, b, c" adds a
    // and b and leaves "c". A pasted list is handled the same way.
    if (last >= 0) {
        QString rest = typed.mid(last + 1);
        while (!rest.isEmpty() && rest.front().isSpace())
            rest.remove(0, 1);
        setText(rest);
        addObjects(objectsForTypedText(typed.left(last)));
        markEdited();
    }
    refreshCompletions();
    update();
}

void HVTokenField::refreshCompletions()
{
    const QString typed = text().trimmed();
    if (!m_delegate || !m_delegate->respondsToTokenFieldCompletionsForSubstring() || typed.isEmpty()) {
        hideCompletions();
        return;
    }
    // The delegate may change this to preselect another completion; otherwise the first index is
    // used.
    int selected = 0;
    const QStringList completions
        = m_delegate->tokenFieldCompletionsForSubstring(this, typed, int(m_objects.size()), &selected);
    if (completions.isEmpty()) {
        hideCompletions();
        return;
    }
    // The list is created on first need and reused, so the click is connected only once.
    if (!m_completionList) {
        m_completionList = new HVTokenFieldCompletionList(this);
        connect(m_completionList, &HVTokenFieldCompletionList::completionClicked, this,
                [this](const QString& completion) { chooseCompletion(completion); });
    }
    m_completionList->showCompletions(completions, selected);
}

void HVTokenField::chooseCompletion(const QString& completion)
{
    setText(completion);
    // A chosen completion takes the same path as typed text, including the split at commas.
    tokenizeText();
}

void HVTokenField::hideCompletions()
{
    if (m_completionList)
        m_completionList->hide();
}

bool HVTokenField::event(QEvent* event)
{
    // The widget would take Tab for moving the focus before the key reaches
    // the field; with text typed it ends the token instead.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier
            && (!text().trimmed().isEmpty() || isCompletionListShown())) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void HVTokenField::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (isCompletionListShown()) {
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            m_completionList->moveSelection(key == Qt::Key_Up ? -1 : 1);
            event->accept();
            return;
        }
        if (key == Qt::Key_Escape) {
            hideCompletions();
            event->accept();
            return;
        }
        // Tab and Enter take the selected completion. If none is selected, they go on to end the
        // typed token below.
        const QString chosen = m_completionList->selectedCompletion();
        if ((enter || key == Qt::Key_Tab) && !chosen.isEmpty()) {
            chooseCompletion(chosen);
            event->accept();
            return;
        }
    }
    if (key == Qt::Key_Tab && event->modifiers() == Qt::NoModifier && !text().trimmed().isEmpty()) {
        // Tab ends the token instead of moving the focus on.
        tokenizeText();
        event->accept();
        return;
    }
    if (enter) {
        // Tokens are made first, because the base class reports the end of editing on Enter and
        // listeners should find them in place.
        tokenizeText();
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        // Chips and typed text are selected together, so the next Backspace or Delete removes
        // both.
        selectAllTokens();
        selectAll();
        event->accept();
        return;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (!m_selectedTokens.isEmpty()) {
            removeSelectedTokens();
            if (hasSelectedText())
                del();
            event->accept();
            return;
        }
        // Backspace at the start of the text first only selects the last chip; a second press
        // removes it.
        if (key == Qt::Key_Backspace && cursorPosition() == 0 && !hasSelectedText() && !m_objects.isEmpty()) {
            m_selectedTokens.insert(int(m_objects.size()) - 1);
            update();
            event->accept();
            return;
        }
    }
    if (!m_selectedTokens.isEmpty()) {
        // Typing replaces the selected chips.
        if (!event->text().isEmpty() && event->text().front().isPrint())
            removeSelectedTokens();
        // Keys that type nothing, such as the arrows, just drop the chip selection before the line
        // edit handles them.
        m_selectedTokens.clear();
        update();
    }
    QLineEdit::keyPressEvent(event);
}

void HVTokenField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Qt selects all the text when focus arrives by Tab; placing the cursor at the end drops that
    // selection.
    setCursorPosition(int(text().size()));
}

void HVTokenField::focusOutEvent(QFocusEvent* event)
{
    // A popup, such as a context menu, takes focus only for a while, so the typed text is left
    // unfinished and no end of editing is added below.
    if (event->reason() != Qt::PopupFocusReason)
        tokenizeText();
    hideCompletions();
    m_selectedTokens.clear();
    update();
    // The line edit ends editing on leaving only when its text changed;
    // chips that came or went are a change too.
    const bool edited = m_editedSinceEnd;
    // Cleared just before the base call, so afterwards it shows whether that call emitted
    // editingFinished. The signal is emitted here only if it did not, which avoids a second
    // report.
    m_endedInFocusOut = false;
    QLineEdit::focusOutEvent(event);
    if (edited && !m_endedInFocusOut && event->reason() != Qt::PopupFocusReason)
        emit editingFinished();
}

void HVTokenField::mousePressEvent(QMouseEvent* event)
{
    const int index = tokenIndexAt(event->position().toPoint());
    if (index < 0) {
        m_selectedTokens.clear();
        update();
        QLineEdit::mousePressEvent(event);
        return;
    }
    // Shift adds the chip to the selection; a plain click selects it alone.
    if (!(event->modifiers() & Qt::ShiftModifier))
        m_selectedTokens.clear();
    m_selectedTokens.insert(index);
    setFocus(Qt::MouseFocusReason);
    update();
    event->accept();
}

void HVTokenField::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = tokenIndexAt(event->position().toPoint());
    if (index < 0) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // The chip turns back into text and comes back in its place.
    tokenizeText();
    const QString editing = editingStringForObject(m_objects.at(index));
    m_objects.removeAt(index);
    m_selectedTokens.clear();
    m_insertionIndex = index;
    setText(editing);
    markEdited();
    relayoutChips();
    emit tokensChanged();
    event->accept();
}

HVTokenField::ChipMetrics HVTokenField::chipMetrics() const
{
    const QFontMetrics metrics = fontMetrics();
    // Sizes follow the font, with a floor of 1 for the first two: a font height of 16 gives 4, 2
    // and 16.
    return {std::max(1, metrics.height() / 4), std::max(1, metrics.height() / 8), metrics.height()};
}

int HVTokenField::chipWidth(int index) const
{
    return fontMetrics().horizontalAdvance(m_displayStrings.value(index)) + 2 * chipMetrics().padding;
}

int HVTokenField::chipsWidth() const
{
    int width = 0;
    for (int index = 0; index < m_displayStrings.size(); ++index)
        width += chipWidth(index) + chipMetrics().spacing;
    return width;
}

int HVTokenField::chipsLeft() const
{
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 2;
}

int HVTokenField::visibleChipsWidth() const
{
    // The typed text keeps room for a few characters; the last chips show.
    const int room = width() - 2 * chipsLeft() - 4 * fontMetrics().averageCharWidth();
    // With width 200, left edge 4 and average character width 7, the room is 200 - 8 - 28 = 164.
    // Chips of 100 take 100, and chips of 300 are cut to 164. A very narrow field gives 0, not a
    // negative width.
    return std::clamp(chipsWidth(), 0, std::max(0, room));
}

QRect HVTokenField::tokenRect(int index) const
{
    if (index < 0 || index >= m_displayStrings.size())
        return {};
    const ChipMetrics chip = chipMetrics();
    // Overflow pushes the row left so the last chips stay in view. If 300 of chips have 200 to
    // show in, the first starts 100 left of the normal edge.
    int x = chipsLeft() - (chipsWidth() - visibleChipsWidth());
    for (int before = 0; before < index; ++before)
        x += chipWidth(before) + chip.spacing;
    return QRect(x, (height() - chip.height) / 2, chipWidth(index), chip.height);
}

int HVTokenField::tokenIndexAt(const QPoint& point) const
{
    // A chip may reach past the visible strip, where the click belongs to the typed text.
    if (point.x() >= chipsLeft() + visibleChipsWidth())
        return -1;
    for (int index = 0; index < m_displayStrings.size(); ++index) {
        if (tokenRect(index).contains(point))
            return index;
    }
    return -1;
}

void HVTokenField::relayoutChips()
{
    m_displayStrings.clear();
    for (const QVariant& object : std::as_const(m_objects))
        m_displayStrings.append(displayStringForObject(object));
    // The margin is worked out from the display strings, so they must be rebuilt first.
    setTextMargins(visibleChipsWidth(), 0, 0, 0);
    // The placeholder would show beside the chips, since no text is typed.
    if (!m_objects.isEmpty() && !placeholderText().isEmpty()) {
        // The placeholder is kept aside while chips exist and put back once the last one is gone.
        m_hiddenPlaceholder = placeholderText();
        setPlaceholderText(QString());
    } else if (m_objects.isEmpty() && !m_hiddenPlaceholder.isEmpty()) {
        setPlaceholderText(m_hiddenPlaceholder);
        m_hiddenPlaceholder.clear();
    }
    update();
}

void HVTokenField::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (m_displayStrings.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Clipping keeps chips that were pushed left off the frame and out of the typed text.
    painter.setClipRect(QRect(chipsLeft(), 0, visibleChipsWidth(), height()));
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    QColor fill = palette().color(group, QPalette::Highlight);
    fill.setAlpha(isEnabled() ? 60 : 30);
    for (int index = 0; index < m_displayStrings.size(); ++index) {
        const QRect chip = tokenRect(index);
        const bool selected = m_selectedTokens.contains(index);
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(chip).adjusted(0.5, 0.5, -0.5, -0.5), chip.height() / 2.0,
                               chip.height() / 2.0);
        painter.fillPath(capsule, selected ? palette().color(group, QPalette::Highlight) : fill);
        painter.setPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(chip, Qt::AlignCenter, m_displayStrings.at(index));
    }
}

void HVTokenField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // The visible strip depends on the field's width, so the margin has to follow it.
    setTextMargins(visibleChipsWidth(), 0, 0, 0);
}

void HVTokenField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // Chip widths come from the font and their left edge from the style, so either change needs a
    // new layout. Enabling only changes colours.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        relayoutChips();
    else if (event->type() == QEvent::EnabledChange)
        update();
}

} // namespace controls
