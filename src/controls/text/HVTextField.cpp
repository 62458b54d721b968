/*
 * Joins a QLineEdit to an object value, an attributed value and an optional formatter. Typed edits
 * pass through EditGuard, which asks the delegate and then the formatter; accepted ones refresh
 * the attributed value and post the change notification. Command keys are first turned into
 * selector names, which step a number or go to the delegate, and fall back to QLineEdit when
 * nobody takes them. The value setters update text, attributed value and object value together
 * without posting the notification. Painting first settles the text colour, and mouse moves look
 * for links in a separate layout of the attributed value.
 */
#include "controls/text/HVTextField.h"

#include "controls/text/AttributedTextConverter.h"
#include "controls/text/CurrentEvent.h"
#include "controls/text/Formatter.h"
#include "controls/text/HVTextFieldDelegate.h"
#include "controls/text/NumberFormatter.h"
#include "platform/NotificationCenter.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QValidator>

namespace controls {

namespace {

using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextRange;

// The character whose glyph is nearest the point, as the text system finds it.
int characterIndexForPoint(QTextDocument& document, const QPointF& point)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    QTextBlock bestBlock;
    QTextLine bestLine;
    QPointF bestOrigin;
    qreal bestDistance = -1;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        const QTextLayout* textLayout = block.layout();
        for (int i = 0; i < textLayout->lineCount(); ++i) {
            const QTextLine line = textLayout->lineAt(i);
            const QRectF rect = line.rect().translated(origin);
            const qreal distance = point.y() < rect.top() ? rect.top() - point.y()
                : point.y() >= rect.bottom()              ? point.y() - rect.bottom()
                                                          : 0;
            // Only the vertical distance counts, and the strict comparison lets the earlier line
            // win a tie.
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                bestBlock = block;
                bestLine = line;
                bestOrigin = origin;
            }
        }
    }
    if (bestDistance < 0 || bestLine.textLength() == 0)
        return -1;
    int position = bestLine.xToCursor(point.x() - bestOrigin.x(), QTextLine::CursorOnCharacter);
    // A point past the line's end can yield the position after its last character. For a line
    // starting at 10 with 5 characters, 15 becomes 14, so the result names a real character.
    position = qBound(bestLine.textStart(), position, bestLine.textStart() + bestLine.textLength() - 1);
    // Line positions count from the start of their block, so the block's own position is added to
    // index the whole text.
    return bestBlock.position() + position;
}

} // namespace

// Vets every edit before the field takes it: the delegate may refuse it,
// the formatter may refuse or rewrite it.
class HVTextField::EditGuard : public QValidator {
public:
    explicit EditGuard(HVTextField* field) : QValidator(field), m_field(field) {}

    State validate(QString& input, int& position) const override
    {
        // The field's text before this edit, since m_acceptedText follows only on textChanged.
        // Unchanged text passes at once, so the checks QLineEdit makes before returnPressed and
        // editingFinished do not trouble the delegate.
        const QString& original = m_field->m_acceptedText;
        if (input == original)
            return Acceptable;
        // The replaced stretch ends where the caret now stands.
        const int caret = qBound(0, position, int(input.size()));
        int suffix = 0;
        // The common suffix may not reach back past the caret. When "aa" becomes "aaa" with the
        // caret at 2, the suffix stops at 1 and the insertion is found at 1; unbounded, it would
        // be placed at 0.
        const int maxSuffix = qMin(int(original.size()), int(input.size()) - caret);
        while (suffix < maxSuffix && original.at(original.size() - 1 - suffix) == input.at(input.size() - 1 - suffix))
            ++suffix;
        int prefix = 0;
        // Taking off the suffix keeps the two stretches from overlapping. For "abcd" edited to
        // "abXcd" with the caret at 3, suffix and prefix are both 2, giving range {2, 0} and
        // replacement "X".
        const int maxPrefix = qMin(caret, qMin(int(original.size()), int(input.size())) - suffix);
        while (prefix < maxPrefix && original.at(prefix) == input.at(prefix))
            ++prefix;
        const TXTextRange range{prefix, int(original.size()) - prefix - suffix};
        const QString replacement = input.mid(prefix, input.size() - prefix - suffix);
        if (!m_field->textViewShouldChangeTextInRangeReplacementString(m_field, range, replacement))
            return Invalid;
        if (const auto& formatter = m_field->m_formatter) {
            QString partial = input;
            TXTextRange selection{caret, 0};
            if (!formatter->isPartialStringValidProposedSelectedRangeOriginalStringOriginalSelectedRangeErrorDescription(
                    &partial, &selection, original, range, nullptr))
                return Invalid;
            // QLineEdit takes over what is written to input and position, so a rewrite by the
            // formatter replaces the typed text. The caret goes to the start of the proposed
            // selection, clamped to the new text; the selection's length is not used.
            if (partial != input) {
                input = partial;
                position = qBound(0, selection.location, int(input.size()));
            }
        }
        return Acceptable;
    }

private:
    HVTextField* m_field;
};

HVTextField::HVTextField(QWidget* parent)
    : QLineEdit(parent)
{
    // Without tracking, move events arrive only while a button is held, and the link cursor would
    // not follow a plain hover.
    setMouseTracking(true);
    setValidator(new EditGuard(this));
    // textChanged follows typing and setText alike, so the guard compares with the current text
    // whichever way it came.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { m_acceptedText = text; });
    // textEdited comes only from the user's edits. Typing drops all attributes, links included,
    // and leaves the object value as it was until validateEditing runs.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_attributedValue = TXAttributedString(text);
        postTextDidChange();
    });
    connect(this, &QLineEdit::editingFinished, this, [this] { textDidEndEditing(); });
    connect(this, &QLineEdit::returnPressed, this, [this] { sendActionFrom(this); });
}

HVTextField::~HVTextField() = default;

// The object value is kept exactly as given and is not read back from the text, so digits that the
// formatter leaves out of the display are not lost.
void HVTextField::setObjectValue(const QVariant& value)
{
    m_objectValue = value;
    const QString text = m_formatter ? m_formatter->stringForObjectValue(value) : value.toString();
    m_attributedValue = TXAttributedString(text);
    m_containsLinks = false;
    setText(text);
}

void HVTextField::setStringValue(const QString& string)
{
    m_attributedValue = TXAttributedString(string);
    m_containsLinks = false;
    setText(string);
    // Text the formatter refuses stays on show, but the object value becomes null rather than
    // keeping one that belongs to earlier text.
    if (!validateEditing())
        m_objectValue = QVariant();
}

void HVTextField::setAttributedStringValue(const TXAttributedString& value)
{
    m_attributedValue = value;
    setText(value.string());
    if (!validateEditing())
        m_objectValue = QVariant();
    m_containsLinks = containsLinks();
}

// Does not reformat the text on show; the new formatter counts from the next edit, validation or
// value set.
void HVTextField::setFormatter(std::shared_ptr<Formatter> formatter)
{
    m_formatter = std::move(formatter);
}

bool HVTextField::validateEditing()
{
    if (!m_formatter) {
        m_objectValue = text();
        return true;
    }
    QVariant value;
    // On refusal the object value is left alone, and each caller decides: the string setters clear
    // it, number stepping keeps the number it has just stored.
    if (!m_formatter->getObjectValueForStringErrorDescription(&value, text(), nullptr))
        return false;
    m_objectValue = value;
    return true;
}

bool HVTextField::containsLinks() const
{
    for (const TXAttributedString::Run& run : m_attributedValue.runs()) {
        if (run.attributes.has(TXTextAttributeKey::Link))
            return true;
    }
    return false;
}

bool HVTextField::isMouseOverLinkAtPoint(const QPointF& point) const
{
    // The cached flag spares fields without links the cost of building a document on each mouse
    // move.
    if (m_attributedValue.isEmpty() || !m_containsLinks)
        return false;
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(font());
    setAttributedString(&document, m_attributedValue);
    document.setTextWidth(width());
    const int index = characterIndexForPoint(document, point);
    // The index is -1 when the nearest line is empty or there is none, so it is checked before the
    // attributes are read.
    return index >= 0 && index < m_attributedValue.length()
        && m_attributedValue.attributesAtIndex(index).has(TXTextAttributeKey::Link);
}

void HVTextField::setBaseTextColor(const QColor& color)
{
    m_baseTextColor = color;
    update();
}

QWidget* HVTextField::enclosingCellView() const
{
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (ancestor->property("backgroundStyle").isValid())
            return ancestor;
    }
    return nullptr;
}

void HVTextField::viewWillDraw()
{
    if (!m_baseTextColor.isValid())
        return;
    // In a selected row the system's colour for text on the selection reads best.
    const QWidget* cell = enclosingCellView();
    const bool emphasized = cell && cell->property("backgroundStyle").toInt() == 1;
    const QColor color = emphasized ? QGuiApplication::palette().color(QPalette::HighlightedText) : m_baseTextColor;
    // This runs on every paint, so the palette is touched only when the colour really changes.
    if (palette().color(QPalette::Text) == color)
        return;
    QPalette changed = palette();
    changed.setColor(QPalette::Text, color);
    setPalette(changed);
}

QString HVTextField::commandForKeyEvent(const QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Up: return shift ? QStringLiteral("moveUpAndModifySelection:") : QStringLiteral("moveUp:");
    case Qt::Key_Down: return shift ? QStringLiteral("moveDownAndModifySelection:") : QStringLiteral("moveDown:");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("insertNewline:");
    case Qt::Key_Tab: return QStringLiteral("insertTab:");
    // Qt reports Shift+Tab as Key_Backtab, so Tab needs no look at the Shift state.
    case Qt::Key_Backtab: return QStringLiteral("insertBacktab:");
    case Qt::Key_Escape: return QStringLiteral("cancelOperation:");
    default: return {};
    }
}

// Returns true when the command is used up. With a number formatter, Up and Down are handled here
// and the delegate is not asked about them; other commands get the delegate's answer.
bool HVTextField::textViewDoCommandBySelector(QObject* textView, const QString& selector)
{
    const bool up = selector == QLatin1String("moveUp:") || selector == QLatin1String("moveUpAndModifySelection:");
    const bool down =
        selector == QLatin1String("moveDown:") || selector == QLatin1String("moveDownAndModifySelection:");
    const auto* numbers = dynamic_cast<const NumberFormatter*>(m_formatter.get());
    if ((!up && !down) || !numbers)
        return forwardTextCommandToDelegateTextView(selector, textView);

    double step = selector.endsWith(QLatin1String("AndModifySelection:")) ? 10 : 1;
    if (currentEventModifiers() & Qt::ShiftModifier)
        step = 10;
    // A percent field moves the shown percentage.
    if (numbers->numberStyle() == NumberFormatter::Style::Percent) {
        const double multiplier = numbers->multiplier().value_or(100.0);
        // With a multiplier of 100 a step of 1 becomes 0.01, so 0.25, shown as 25%, goes to 0.26.
        // A zero multiplier leaves the step undivided.
        step /= multiplier == 0 ? 1.0 : multiplier;
    }
    if (down)
        step = -step;

    std::optional<double> value = numbers->numberFromString(text());
    if (!value) {
        bool ok = false;
        const double objectNumber = m_objectValue.toDouble(&ok);
        // Used when the text does not read as a number. Strings are excluded because QVariant
        // would convert one such as "12" without complaint.
        if (ok && m_objectValue.typeId() != QMetaType::QString)
            value = objectNumber;
    }
    // With no number to start from, the key is still used up and nothing changes.
    if (!value)
        return true;
    double stepped = *value + step;
    if (numbers->minimum())
        stepped = qMax(stepped, *numbers->minimum());
    // Applied after the minimum, so the maximum wins if the two cross. From 98 with a maximum of
    // 100, a Shift step gives 108 and then 100.
    if (numbers->maximum())
        stepped = qMin(stepped, *numbers->maximum());
    const std::optional<QString> string = numbers->stringFromNumber(stepped);
    if (!string)
        return true;
    // Stored before validating: if the formatter reads the new text, the object value becomes what
    // the text says, otherwise the stepped number stays.
    m_objectValue = stepped;
    setText(*string);
    setCursorPosition(int(string->size()));
    validateEditing();
    // setText does not emit textEdited, so the attributed value and the notification are seen to
    // here, before the action goes out.
    m_attributedValue = TXAttributedString(*string);
    postTextDidChange();
    if (!action().isEmpty())
        sendActionFrom(this);
    return true;
}

bool HVTextField::forwardTextCommandToDelegateTextView(const QString& selector, QObject* textView)
{
    // The field neither owns the delegate nor learns of its end, so the delegate must outlive the
    // field or be reset first. False lets the key go on to QLineEdit.
    if (m_delegate && m_delegate->respondsToControlTextViewDoCommandBySelector())
        return m_delegate->controlTextViewDoCommandBySelector(this, textView, selector);
    return false;
}

bool HVTextField::textViewShouldChangeTextInRangeReplacementString(QObject*, TXTextRange range,
                                                                   const QString& replacementString)
{
    if (m_delegate && m_delegate->respondsToTextFieldShouldChangeTextInRangeReplacementString())
        return m_delegate->textFieldShouldChangeTextInRangeReplacementString(this, range, replacementString);
    return true;
}

void HVTextField::textDidEndEditing()
{
    setCursorPosition(int(text().size()));
}

void HVTextField::postTextDidChange()
{
    platform::NotificationCenter::defaultCenter().postNotificationName(
        QLatin1String(kControlTextDidChangeNotification), this,
        {{QLatin1String(kFieldEditorUserInfoKey), QVariant::fromValue<QObject*>(this)}});
}

bool HVTextField::handleCommandKey(QKeyEvent* event)
{
    const QString command = commandForKeyEvent(event);
    if (command.isEmpty())
        return false;
    const CurrentEventModifiersScope modifiers(event->modifiers());
    // A delegate that takes insertNewline: keeps Return from QLineEdit, so returnPressed, and with
    // it the action, does not follow.
    if (!textViewDoCommandBySelector(this, command))
        return false;
    event->accept();
    return true;
}

bool HVTextField::event(QEvent* event)
{
    // Tab and Backtab never reach keyPressEvent: focus handling takes them first.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true here also keeps the focus from moving.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && handleCommandKey(key))
            return true;
    }
    return QLineEdit::event(event);
}

void HVTextField::keyPressEvent(QKeyEvent* event)
{
    // Tab and Backtab were offered in event() already.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // QWidget hands Tab on to keyPressEvent when no focus change comes of it; this check keeps the
    // delegate from being asked twice.
    if (!tab && handleCommandKey(event))
        return;
    QLineEdit::keyPressEvent(event);
}

void HVTextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Entering selects everything; collapsing to the selection's length leaves the caret at the end.
    setCursorPosition(int(selectedText().size()));
}

void HVTextField::mouseMoveEvent(QMouseEvent* event)
{
    QLineEdit::mouseMoveEvent(event);
    if (!m_containsLinks)
        return;
    if (isMouseOverLinkAtPoint(event->position()))
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(m_selectable ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void HVTextField::paintEvent(QPaintEvent* event)
{
    // Must come first, since QLineEdit draws with the palette that this call may change.
    viewWillDraw();
    QLineEdit::paintEvent(event);
}

} // namespace controls
