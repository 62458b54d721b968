/*
 * Runs the editing core of the rich-text view: keys, text replacement, typing attributes, fonts,
 * colours, and the notifications that follow from them. A key press goes to the delegate first,
 * then to autocomplete, then to the key bindings, and last to QTextEdit. Document and cursor
 * signals come back through documentContentsDidChange and selectionDidChange, which compare
 * against remembered state so that observers hear only of real changes. Edits made through a
 * QTextCursor emit textDidChange only where the code calls didChangeText itself.
 */
#include "controls/text/HVTextView.h"

#include "controls/text/AttributedTextConverter.h"
#include "controls/text/CurrentEvent.h"
#include "controls/text/HVTextViewDelegate.h"
#include "controls/text/HVTextViewKeyBindings.h"
#include "controls/text/HVTextViewSupport.h"
#include "controls/text/SpellCheckHighlighter.h"
#include "controls/text/TextFontConverter.h"
#include "hvcore/SpellChecker.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace controls {

namespace {

using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextRange;
using textview::setting;

// One predicate for the whole process, shared by every view and built on first use. Until
// setSharedPanelVisibility fills it, it is an empty std::function, so callers must test it before
// calling it.
std::function<bool()>& colorPanelVisible()
{
    static std::function<bool()> visible;
    return visible;
}

std::function<bool()>& fontPanelVisible()
{
    static std::function<bool()> visible;
    return visible;
}

// Carries family, size, weight and slant only, so merging the result leaves colour, underline and
// other properties of the text alone.
QTextCharFormat fontFormat(const QFont& font)
{
    QTextCharFormat format;
    // Only the first family is kept; a font with an empty family list falls back to family().
    format.setFontFamilies(QStringList{font.families().value(0, font.family())});
    // A font sized in pixels reports a point size of -1; leaving the size out then keeps the size
    // the text already has.
    if (font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    format.setFontWeight(font.weight());
    format.setFontItalic(font.italic());
    return format;
}

// A named face keeps its weight and slant whatever the font says, so a
// change of family, weight or slant lets it go.
QTextCharFormat convertedFontFormat(const QFont& from, const QFont& to)
{
    QTextCharFormat format = fontFormat(to);
    // A pure size change, say 12 to 14 points, skips this and keeps the named face. The property
    // has to be written to lose its old value, because a merge leaves properties missing from the
    // new format untouched.
    if (to.family() != from.family() || to.weight() != from.weight() || to.italic() != from.italic())
        format.setProperty(QTextFormat::FontStyleName, QString());
    return format;
}

} // namespace

// Returns false only when the key has no binding, which tells keyPressEvent to treat it as
// ordinary typing. Once a selector is found the result is true, whether the delegate performed the
// command or the view did, so the key is never handled twice.
bool textview::performEditingCommandOfKey(HVTextView& view, QKeyEvent* event)
{
    const QByteArray selector = keyBindingSelectorForKeyEvent(*event);
    if (selector.isEmpty())
        return false;
    HVTextViewDelegate* delegate = view.delegate();
    if (delegate && delegate->respondsToTextViewDoCommandBySelector()
        && delegate->textViewDoCommandBySelector(&view, selector)) {
        event->accept();
        return true;
    }
    view.performCommandBySelector(selector, event);
    return true;
}

HVTextView::HVTextView(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
    configureTextInputTraits();
    platform::UserDefaults* defaults = &platform::UserDefaults::standardUserDefaults();
    const QString spellingKey = tavlocore::kTXPreferencesCheckSpellingAsYouType;
    setContinuousSpellCheckingEnabled(defaults->boolForKey(spellingKey));
    m_textSubstitutions = textSubstitutionSwitchesFromPreferences();
    // Passing this as the context object ends the connection with the view. Each change reloads
    // only the setting its key belongs to, and a view that called
    // stopFollowingTextCheckingPreferences ignores them all.
    connect(defaults, &platform::UserDefaults::valueChanged, this, [this, defaults, spellingKey](const QString& key) {
        if (!m_followsTextCheckingPreferences)
            return;
        if (key == spellingKey)
            setContinuousSpellCheckingEnabled(defaults->boolForKey(spellingKey));
        else if (isTextSubstitutionPreferenceKey(key))
            m_textSubstitutions = textSubstitutionSwitchesFromPreferences();
    });
    // Both signals are needed: moving the caret and changing the selection are reported separately
    // by QTextEdit. One action can raise both, and selectionDidChange filters out the repeat.
    connect(this, &QTextEdit::cursorPositionChanged, this, &HVTextView::selectionDidChange);
    connect(this, &QTextEdit::selectionChanged, this, &HVTextView::selectionDidChange);
    // The baseline for the first comparison in documentContentsDidChange; without it the first
    // layout pass could look like an edit.
    m_editedRevision = document()->revision();
    connect(document(), &QTextDocument::contentsChange, this, &HVTextView::documentContentsDidChange);
    connect(this, &QTextEdit::currentCharFormatChanged, this, [this] {
        platform::NotificationCenter::defaultCenter().postNotificationName(
            QLatin1String(kTextViewDidChangeTypingAttributesNotification), this);
    });
}

HVTextView::~HVTextView() = default;

// Sorts each contentsChange report into an edit of characters, an edit of the look, or no edit,
// and posts a notification for the first two. It keeps m_editedText as a copy of the text, because
// the signal arrives after the change and the old characters can no longer be read from the
// document.
void HVTextView::documentContentsDidChange(int position, int removed, int added)
{
    // characterCount includes the paragraph separator that ends every document, so an empty text
    // counts 1 and has length 0.
    const int length = qMax(0, document()->characterCount() - 1);
    const auto textAt = [this, length](int from, int count) {
        QTextCursor cursor(document());
        cursor.setPosition(qBound(0, from, length));
        cursor.setPosition(qBound(0, from + count, length), QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    bool characters = true;
    if (removed == added) {
        // A change of the look reports the range with equal counts; so does
        // text replaced by text as long.
        const int from = qBound(0, position, int(m_editedText.size()));
        // Both ends are clamped to the stored copy, since the reported range may reach past it.
        const int count = qBound(0, added, int(m_editedText.size()) - from);
        const QString now = textAt(from, count);
        // Replacing "cat" by "dog" reports 3 removed and 3 added, just as making "cat" bold does;
        // only comparing the characters tells them apart.
        characters = now != QStringView(m_editedText).mid(from, count);
        if (characters)
            m_editedText.replace(from, count, now);
    } else if (position >= 0 && position + removed <= m_editedText.size()) {
        // Typing one letter at position 4 reports 0 removed and 1 added, so a single character is
        // spliced in and the whole text is not read again.
        m_editedText.replace(position, removed, textAt(position, added));
    }
    // Whole-text resets come with counts that overrun the text.
    if (m_editedText.size() != length) {
        // The copy no longer matches the document's length, so it is rebuilt in full. This also
        // covers reports that fitted neither branch above.
        m_editedText = textAt(0, length);
        characters = true;
    }
    // The revision catches edits that leave the characters equal, such as a change of colour. It
    // is stored before the early return so that the next report is measured from here.
    const int revision = document()->revision();
    const bool edited = characters || revision != m_editedRevision;
    m_editedRevision = revision;
    // A layout pass marks text dirty without editing it.
    if (!edited)
        return;
    platform::NotificationCenter::defaultCenter().postNotificationName(
        QLatin1String(kTextStorageDidProcessEditingNotification), this,
        {{QLatin1String(kTextStorageEditedMaskKey),
          characters ? int(kTextStorageEditedCharacters) : int(kTextStorageEditedAttributes)}});
}

void HVTextView::setDelegate(HVTextViewDelegate* delegate)
{
    // The pointer is kept as given, so the delegate must outlive the view or be replaced by null
    // first. Null is allowed: each use in the view tests for it.
    m_delegate = delegate;
    if (delegate && delegate->respondsToTextViewCompletionItemsForPartialWordRangeIndexOfSelectedItem()
        && delegate->respondsToTextViewInsertCompletionItemForPartialWordRange()
        && delegate->respondsToTextViewStringForCompletionItem())
        setupAutocomplete();
}

int HVTextView::textLength() const
{
    return qMax(0, document()->characterCount() - 1);
}

QString HVTextView::string() const
{
    return controls::documentText(document());
}

TXAttributedString HVTextView::attributedString() const
{
    return controls::attributedString(document());
}

void HVTextView::setAttributedString(const TXAttributedString& string)
{
    // Setting the text is no edit the user could undo.
    document()->setUndoRedoEnabled(false);
    controls::setAttributedString(document(), string);
    addAttachmentResources(document(), m_attachments);
    document()->setUndoRedoEnabled(true);
}

TXAttributedString HVTextView::attributedSubstringFromRange(TXTextRange range) const
{
    return controls::attributedSubstring(document(), range);
}

void HVTextView::replaceCharactersInRangeWithAttributedString(TXTextRange range, const TXAttributedString& string)
{
    // The replacement returns the position where the new text ends, and the caret goes there
    // without a selection.
    const int end = replaceRangeWithAttributedString(document(), range, string);
    QTextCursor cursor = textCursor();
    cursor.setPosition(end);
    setTextCursor(cursor);
}

void HVTextView::replaceCharactersInRangeWithString(TXTextRange range, const QString& string)
{
    TXTextAttributes attributes;
    // Replaced text passes on the look of its first character, an insertion takes the look of the
    // character before it, and an insertion at the start that of the first character. Inserting at
    // 5 therefore reads the attributes at 4.
    if (range.length > 0)
        attributes = attributedSubstringFromRange(TXTextRange{range.location, 1}).attributesAtIndex(0);
    else if (range.location > 0)
        attributes = attributedSubstringFromRange(TXTextRange{range.location - 1, 1}).attributesAtIndex(0);
    else
        attributes = attributedSubstringFromRange(TXTextRange{0, 1}).attributesAtIndex(0);
    // Plain characters join the paragraph they land in.
    attributes.remove(TXTextAttributeKey::ParagraphStyle);
    replaceCharactersInRangeWithAttributedString(range, TXAttributedString(string, attributes));
}

void HVTextView::addAttributesInRange(const TXTextAttributes& attributes, TXTextRange range)
{
    // A separate cursor on the document does the work, so the user's selection stays where it is.
    // Merging keeps the properties that the given attributes do not mention.
    QTextCursor cursor(document());
    cursor.setPosition(qBound(0, range.location, textLength()));
    cursor.setPosition(qBound(0, range.end(), textLength()), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(charFormatForAttributes(attributes));
}

RichTextDocument HVTextView::richTextDocumentFromRange(TXTextRange range) const
{
    // Gathers data only for the attachments the range refers to. A name without stored data stays
    // in the text but gets no entry in the map.
    RichTextDocument document;
    document.text = attributedSubstringFromRange(range);
    for (const TXAttributedString::Run& run : document.text.runs()) {
        const QString name = run.attributes.attachment();
        if (run.attributes.has(TXTextAttributeKey::Attachment) && m_attachments.contains(name))
            document.attachments.insert(name, m_attachments.value(name));
    }
    return document;
}

void HVTextView::addAttachmentData(const QMap<QString, QByteArray>& attachments)
{
    // Data under a name already present replaces the old data. Only the newly given entries are
    // then registered with the document.
    for (auto it = attachments.constBegin(); it != attachments.constEnd(); ++it)
        m_attachments.insert(it.key(), it.value());
    addAttachmentResources(document(), attachments);
}

TXTextRange HVTextView::selectedRange() const
{
    // Built from start and end rather than anchor and position, so a selection dragged backwards
    // gives the same range. A bare caret gives length 0.
    const QTextCursor cursor = textCursor();
    return TXTextRange{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void HVTextView::setSelectedRange(TXTextRange range)
{
    QTextCursor cursor = textCursor();
    const int location = qBound(0, range.location, textLength());
    cursor.setPosition(location);
    // The sum is taken in 64 bits because location plus a very large length would overflow int. In
    // a text of 10 characters, location 5 with the largest int as length selects 5 to 10; a
    // negative length counts as 0.
    cursor.setPosition(int(qBound<qint64>(qint64(location), qint64(location) + qMax(0, range.length),
                                          qint64(textLength()))),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

TXTextAttributes HVTextView::typingAttributes() const
{
    // The character format knows nothing of the paragraph, so the paragraph style is read from the
    // block at the caret and added.
    TXTextAttributes attributes = attributesForCharFormat(currentCharFormat());
    if (const auto style = paragraphStyleForBlock(textCursor().block()))
        attributes.setParagraphStyle(*style);
    return attributes;
}

void HVTextView::setTypingAttributes(const TXTextAttributes& attributes)
{
    QTextCursor cursor = textCursor();
    // With a selection, setCharFormat would restyle the selected text; without one it sets only
    // the format for the next insertion. The view is therefore left with a caret and no selection.
    cursor.clearSelection();
    cursor.setCharFormat(charFormatForAttributes(attributes));
    setTextCursor(cursor);
}

void HVTextView::configureTextInputTraits()
{
    m_automaticTextCompletion = setting(kTextViewAutomaticTextCompletionDefault, true);
    m_inlinePrediction = setting(kTextViewInlinePredictionDefault, true);
    m_mathExpressionCompletion = setting(kTextViewMathExpressionCompletionDefault, false);
    // Starts from the hints already set so that the others survive. The flag is a negative one,
    // hence the inversion: prediction on means the hint is off.
    Qt::InputMethodHints hints = inputMethodHints();
    hints.setFlag(Qt::ImhNoPredictiveText, !m_inlinePrediction);
    setInputMethodHints(hints);
}

void HVTextView::setContinuousSpellCheckingEnabled(bool enabled)
{
    // The highlighter's existence is the on/off state itself, so this test also prevents a second
    // highlighter on the same document. Deleting it clears the QPointer, which makes the getter
    // answer false.
    if (enabled == isContinuousSpellCheckingEnabled())
        return;
    if (enabled)
        m_spellCheckHighlighter = new SpellCheckHighlighter(document(), hvcore::SpellChecker::shared());
    else
        delete m_spellCheckHighlighter.data();
}

// Fonts and colours

void HVTextView::changeFont(QObject* sender)
{
    // A null sender, or one that is no font converter, gives null here and the call does nothing.
    const auto* converter = dynamic_cast<const TextFontConverter*>(sender);
    if (!converter)
        return;
    const TXTextRange selection = selectedRange();
    if (selection.length == 0) {
        convertTypingFont(*converter);
        return;
    }
    const bool override = setting(kTextViewOverrideChangeFontDefault, true);
    QTextCursor edit(document());
    // The block spans the whole document, so the merges made by other cursors in convertFontRuns
    // still become one undo step.
    edit.beginEditBlock();
    convertFontRuns(*converter, override);
    edit.endEditBlock();
    didChangeText();
}

// Converts each stretch of the selection on its own, so mixed fonts stay mixed. All runs are
// collected before the first edit, because merging formats changes the very runs being read.
void HVTextView::convertFontRuns(const TextFontConverter& converter, bool tellDelegate)
{
    struct FontRun {
        TXTextRange range;
        QFont font;
    };
    QList<FontRun> fontRuns;
    for (const TextFormatRun& run : charFormatRuns(document(), selectedRange())) {
        const QFont font = effectiveFont(run.format);
        // Neighbouring runs with the same font are joined even when, say, their colours differ.
        // The delegate then hears once per font stretch and not once per format run.
        if (!fontRuns.isEmpty() && fontRuns.last().range.end() == run.range.location && fontRuns.last().font == font)
            fontRuns.last().range.length += run.range.length;
        else
            fontRuns.append(FontRun{run.range, font});
    }
    for (const FontRun& run : std::as_const(fontRuns)) {
        const std::optional<QFont> converted = converter.convertFont(run.font);
        if (!converted)
            continue;
        QTextCursor cursor(document());
        cursor.setPosition(run.range.location);
        cursor.setPosition(run.range.end(), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(convertedFontFormat(run.font, *converted));
        const double oldSize = run.font.pointSizeF();
        const double newSize = converted->pointSizeF();
        // Going from 12 to 18 points reports a scale of 1.5. Both sizes must be positive, since a
        // font sized in pixels reports -1 and would give a meaningless ratio.
        if (tellDelegate && oldSize > 0 && newSize > 0 && oldSize != newSize && m_delegate
            && m_delegate->respondsToTextViewChangedFontInRangeFontSizeScale())
            m_delegate->textViewChangedFontInRangeFontSizeScale(this, run.range, newSize / oldSize);
    }
}

void HVTextView::convertTypingFont(const TextFontConverter& converter)
{
    // With a selection the typing font follows the converted text itself.
    const QFont font = effectiveFont(currentCharFormat());
    const std::optional<QFont> converted = converter.convertFont(font);
    if (!converted)
        return;
    QTextCursor cursor = textCursor();
    // Without a selection the merge changes only the format the cursor carries for the next
    // insertion; setTextCursor then hands that format to the view.
    cursor.clearSelection();
    cursor.mergeCharFormat(convertedFontFormat(font, *converted));
    setTextCursor(cursor);
}

void HVTextView::changeColor(QObject* sender)
{
    // The flag lets an owner keep colour messages from reaching the text. An object without a
    // "color" property yields an invalid colour and is dropped below.
    if (m_ignoringChangeColor || !sender)
        return;
    const QColor color = sender->property("color").value<QColor>();
    if (!color.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(color);
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        mergeCurrentCharFormat(format);
        return;
    }
    // A panel sends every step of a drag: the colours one selection takes in
    // a row are one undo step.
    const bool sameSelection = m_lastColorChange.start == cursor.selectionStart()
        && m_lastColorChange.end == cursor.selectionEnd()
        && m_lastColorChange.undoSteps == document()->availableUndoSteps();
    if (sameSelection)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    cursor.mergeCharFormat(format);
    cursor.endEditBlock();
    // Must be read after endEditBlock, once the step is closed and counted; the next colour is
    // compared with exactly this depth.
    m_lastColorChange = {cursor.selectionStart(), cursor.selectionEnd(), document()->availableUndoSteps()};
    didChangeText();
}

void HVTextView::updateFontPanel()
{
    // A predicate that was never set counts as a hidden panel, so with neither set the request is
    // still emitted.
    const bool colorPanel = colorPanelVisible() && colorPanelVisible()();
    const bool fontPanel = fontPanelVisible() && fontPanelVisible()();
    if (colorPanel && !fontPanel)
        return;
    emit fontPanelUpdateRequested(effectiveFont(currentCharFormat()));
}

void HVTextView::setSharedPanelVisibility(std::function<bool()> colorPanel, std::function<bool()> fontPanel)
{
    colorPanelVisible() = std::move(colorPanel);
    fontPanelVisible() = std::move(fontPanel);
}

void HVTextView::toggleRuler(QObject* sender)
{
    // The delegate can take the toggle over completely; if it does, the view's own ruler state is
    // not touched.
    if (m_delegate && m_delegate->respondsToTextViewHandleToggleRuler()
        && m_delegate->textViewHandleToggleRuler(this, sender))
        return;
    setRulerVisible(!m_rulerVisible);
}

void HVTextView::setRulerVisible(bool visible)
{
    // Stops repeated calls from emitting rulerVisibilityChanged again, which also ends any loop
    // with an owner that sets the value back.
    if (m_rulerVisible == visible)
        return;
    m_rulerVisible = visible;
    if (visible)
        updateRuler();
    else
        releaseRuler();
    emit rulerVisibilityChanged(visible);
}

void HVTextView::didChangeText()
{
    emit textDidChange();
}

// Events

bool HVTextView::event(QEvent* event)
{
    // The markers belong to the paragraph shown; a hidden editor shows none.
    if (event->type() == QEvent::Hide)
        releaseRuler();
    // Qt sends ShortcutOverride before it tries shortcuts. Accepting it claims the key for this
    // widget, and the same key then arrives as a KeyPress.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up
            || key->key() == Qt::Key_Down;
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        if (arrow && (modifiers & Qt::ControlModifier)) {
            // Command-arrows move in the text and are never menu shortcuts.
            if (event->type() == QEvent::KeyPress)
                interpretCommandArrowKey(key);
            event->accept();
            return true;
        }
        if (event->type() == QEvent::ShortcutOverride && !keyBindingSelectorForKeyEvent(*key).isEmpty()) {
            // An editing command of the text, never a menu shortcut.
            event->accept();
            return true;
        }
        if (arrow && event->type() == QEvent::ShortcutOverride && (modifiers & Qt::MetaModifier)
            && (modifiers & Qt::ShiftModifier)) {
            // Left to the menus and other views.
            event->ignore();
            return false;
        }
    }
    return QTextEdit::event(event);
}

// Shift extends the selection from the existing anchor; without it the selection collapses to the
// new place. Left and Right go to the ends of the line, Up and Down to the ends of the text.
bool HVTextView::interpretCommandArrowKey(QKeyEvent* event)
{
    QTextCursor::MoveOperation operation = QTextCursor::NoMove;
    switch (event->key()) {
    case Qt::Key_Left: operation = QTextCursor::StartOfLine; break;
    case Qt::Key_Right: operation = QTextCursor::EndOfLine; break;
    case Qt::Key_Up: operation = QTextCursor::Start; break;
    case Qt::Key_Down: operation = QTextCursor::End; break;
    default: return false;
    }
    QTextCursor cursor = textCursor();
    cursor.movePosition(operation, (event->modifiers() & Qt::ShiftModifier) ? QTextCursor::KeepAnchor
                                                                            : QTextCursor::MoveAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void HVTextView::keyPressEvent(QKeyEvent* event)
{
    const CurrentEventModifiersScope modifiers(event->modifiers());
    // The outer event is saved because handling a key can lead to another key event in this view.
    // The guard restores it on every return path, so the pointer never outlives its event.
    QKeyEvent* const outerKeyEvent = m_currentKeyEvent;
    m_currentKeyEvent = event;
    const auto restore = qScopeGuard([this, outerKeyEvent] { m_currentKeyEvent = outerKeyEvent; });
    if (m_delegate && m_delegate->respondsToTextViewHandleKeyDown() && m_delegate->textViewHandleKeyDown(this, event)) {
        event->accept();
        return;
    }
    // Autocomplete comes before the bindings so that its list can take keys that would otherwise
    // edit the text.
    if (didAutocompleteHandleKeyDown(event))
        return;
    if (!textview::performEditingCommandOfKey(*this, event))
        standardKeyDown(event);
}

void HVTextView::performCommandBySelector(const QByteArray& selector, QKeyEvent* event)
{
    if (selector == "insertNewline") {
        // A paragraph break whatever the modifiers: Shift and Alt chose the
        // command, they do not make a line separator here.
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        standardKeyDown(&plain);
        event->accept();
    } else if (selector == "insertTabIgnoringFieldEditor") {
        insertTab(this);
        event->accept();
    } else if (selector == "selectNextKeyView" || selector == "selectPreviousKeyView") {
        focusNextPrevChild(selector == "selectNextKeyView");
        event->accept();
    } else {
        standardKeyDown(event);
    }
}

// Inserting through the cursor goes around QTextEdit's own Tab handling, which may indent a list
// or move the focus.
void HVTextView::insertTab(QObject*)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(QStringLiteral("\t"));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void HVTextView::standardKeyDown(QKeyEvent* event)
{
    // The clipboard keys are caught before QTextEdit sees them, so that they run the view's own
    // paste, copy and cut.
    if (event->matches(QKeySequence::Paste)) {
        paste(this);
        event->accept();
    } else if (event->matches(QKeySequence::Copy)) {
        copy(this);
        event->accept();
    } else if (event->matches(QKeySequence::Cut)) {
        cut(this);
        event->accept();
    } else {
        const int caretBefore = textCursor().selectionStart();
        // The length without the selection, which typing replaces. With 10 characters and 3
        // selected it is 7, and one typed character must then give 8.
        const int lengthBefore = textLength() - (textCursor().selectionEnd() - caretBefore);
        QTextEdit::keyPressEvent(event);
        const QString typed = event->text();
        const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        // Only a single printable UTF-16 unit or a return can trigger a substitution; command keys
        // and characters made of two units do not.
        if (typed.size() == 1 && !command && (typed.front().isPrint() || typed == QLatin1String("\r")))
            substituteTypedCharacter(caretBefore, lengthBefore);
    }
}

void HVTextView::substituteTypedCharacter(int caretBefore, int lengthBefore)
{
    // Plain text fields keep every character as typed.
    if (!m_textSubstitutions.any() || !acceptRichText() || isReadOnly() || hasMarkedText())
        return;
    const QTextCursor cursor = textCursor();
    // Proves that the key inserted exactly one character at the old caret. If it did anything
    // else, the character before the caret is not the one typed and must not be substituted.
    if (cursor.hasSelection() || cursor.position() != caretBefore + 1 || textLength() != lengthBefore + 1)
        return;
    if (substituteAfterTyping(*document(), cursor.position(), m_textSubstitutions, &hvcore::SpellChecker::shared()))
        didChangeText();
}

void HVTextView::inputMethodEvent(QInputMethodEvent* event)
{
    // Read first, because the length is overwritten below and the end of a composition can only be
    // seen against the old state.
    const bool hadMarkedText = hasMarkedText();
    QTextEdit::inputMethodEvent(event);
    const QString preedit = event->preeditString();
    m_markedTextLength = int(preedit.size());
    // Cancelling a composition counts as a change, while committing it does not: then the preedit
    // is empty but a commit string is present.
    const bool markedTextChanged = !preedit.isEmpty() || (hadMarkedText && event->commitString().isEmpty());
    if (!markedTextChanged || !m_delegate || !m_delegate->respondsToEnteringMarkedTextInRange())
        return;
    // The caret sits at the end of the marked text unless the input method gives a position. The
    // range sent to the delegate counts from the start of the marked text, not of the document.
    int caret = int(preedit.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor)
            caret = qBound(0, attribute.start, int(preedit.size()));
    }
    m_delegate->enteringMarkedTextInRange(TXTextRange{caret, 0});
}

void HVTextView::focusInEvent(QFocusEvent* event)
{
    // A window coming to the front keeps its first responder; nothing changes hands.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        platform::NotificationCenter::defaultCenter().postNotificationName(
            QLatin1String(kTakingColorPanelNotification), this);
    QTextEdit::focusInEvent(event);
}

void HVTextView::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        platform::NotificationCenter::defaultCenter().postNotificationName(
            QLatin1String(kReleasingColorPanelNotification), this);
    QTextEdit::focusOutEvent(event);
}

void HVTextView::selectionDidChange()
{
    // Done before the comparison below, so the ruler is refreshed even when caret and anchor have
    // the same numbers as before.
    if (!m_rulerWithMarkers.isNull())
        updateRuler();
    const QTextCursor cursor = textCursor();
    // The anchor matters as well as the position: a selection from 2 to 5 and a bare caret at 5
    // share the position 5.
    if (cursor.position() == m_lastSelectionPosition && cursor.anchor() == m_lastSelectionAnchor)
        return;
    m_lastSelectionPosition = cursor.position();
    m_lastSelectionAnchor = cursor.anchor();
    platform::NotificationCenter::defaultCenter().postNotificationName(
        QLatin1String(kTextViewDidChangeSelectionNotification), this);
    updateFontPanel();
}

void HVTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_delegate
        && m_delegate->respondsToTextViewDoubleClickedOnCellInRectAtIndex()) {
        const QPoint point = event->position().toPoint();
        // The layout works in document coordinates and the event in viewport coordinates, so the
        // scroll offsets are added for the hit test only.
        const QPointF inDocument =
            QPointF(point) + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
        const int hit = document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
        // A press on an attachment's right half lands after it.
        for (const int index : {hit, hit - 1}) {
            if (index < 0
                || document()->characterAt(index) != QChar(tavlocore::TXAttributedString::kAttachmentCharacter))
                continue;
            QTextCursor cursor(document());
            // charFormat describes the character before the cursor, so the cursor must stand after
            // the attachment to read its format.
            cursor.setPosition(index + 1);
            const QTextCharFormat format = cursor.charFormat();
            if (!format.isImageFormat())
                continue;
            QString attachment = format.stringProperty(kTextAttachmentProperty);
            if (attachment.isEmpty())
                attachment = attributesForCharFormat(format).attachment();
            cursor.setPosition(index);
            const QRect start = cursorRect(cursor);
            cursor.setPosition(index + 1);
            // The cell spans the caret rectangles before and after the character. Both are in
            // viewport coordinates, so the unscrolled point is the one to test.
            const QRectF cell = QRectF(start).united(QRectF(cursorRect(cursor)));
            if (!cell.contains(point))
                continue;
            if (m_delegate->textViewDoubleClickedOnCellInRectAtIndex(this, attachment, cell, index)) {
                event->accept();
                return;
            }
            // The attachment was found but the delegate declined it, so the other index is not
            // tried and the normal double-click follows.
            break;
        }
    }
    QTextEdit::mouseDoubleClickEvent(event);
}

} // namespace controls
