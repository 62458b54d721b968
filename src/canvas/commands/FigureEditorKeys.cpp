// The figure editor's first look at each key: checklist shorthands,
// wikilink brackets, following and skipping wikilinks, and the split of the
// text into a new figure. Inside Markdown code every key is left alone.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/FigureEditorKeys.h"
#include "canvas/commands/WikilinkFollowing.h"
#include "controls/lists/KeyCharacters.h"
#include "controls/text/HVTextView.h"
#include "hvcore/MarkdownRegex.h"
#include "platform/ActionDispatch.h"
#include "platform/UserDefaults.h"

#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>

namespace canvas {

using controls::HVTextView;
using tavlocore::TXTextRange;

namespace {

constexpr char32_t kOpeningBracket = U'[';

// A key the user has not set yet counts as on, so a rule works until it is switched off.
bool setting(const QString& key)
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(key, true);
}

// Plain newlines and the Unicode separators both count, so a line's ends are found whichever form
// the text view's string uses.
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The Return key with Alt and Meta (or Ctrl, since desktops take Meta keys).
bool isSplitKey(const QKeyEvent& event)
{
    // Key_Return leaves out the keypad's Key_Enter. Each flag is tested by itself, so a further
    // modifier such as Shift does not stop the match.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return event.key() == Qt::Key_Return && modifiers.testFlag(Qt::AltModifier)
        && (modifiers.testFlag(Qt::MetaModifier) || modifiers.testFlag(Qt::ControlModifier));
}

// A line holding only a shorthand becomes a checklist item; the space the
// user typed then follows the marker.
void replaceChecklistShorthand(HVTextView& textView, const QString& text, TXTextRange selection)
{
    // With words selected, the space is meant to replace them; with the caret at 0, nothing has
    // been typed before it.
    if (selection.length != 0 || selection.location <= 0)
        return;
    int start = selection.location;
    while (start > 0 && !isLineBreak(text.at(start - 1)))
        --start;
    int end = selection.location;
    while (end < text.size() && !isLineBreak(text.at(end)))
        ++end;
    // The whole line is compared, text after the caret included, so the "x" of "x = 1" or an
    // indented "x" stays as it is.
    const QStringView line = QStringView(text).mid(start, end - start);
    struct Shorthand {
        // A reference is enough, as the keys are constants at namespace scope and outlive this
        // table.
        const QString& settingKey;
        QLatin1String shorthand;
        QLatin1String marker;
    };
    const Shorthand shorthands[] = {
        {kReplaceXWithMarkdownUncheckedKey, QLatin1String("x"), QLatin1String("- [ ]")},
        {kReplaceBracketsWithMarkdownUncheckedKey, QLatin1String("[]"), QLatin1String("- [ ]")},
        {kReplaceBracketsWithMarkdownCheckedKey, QLatin1String("[x]"), QLatin1String("- [x]")},
    };
    for (const Shorthand& each : shorthands) {
        if (line.compare(each.shorthand) != 0 || !setting(each.settingKey))
            continue;
        // For "[]" at 10, the range {10, 2} becomes the five characters of "- [ ]" and the caret
        // goes to 15, where the typed space lands.
        textView.replaceCharactersInRangeWithString(TXTextRange{start, int(each.shorthand.size())}, each.marker);
        textView.setSelectedRange(TXTextRange{start + int(each.marker.size()), 0});
        return;
    }
}

// The text from the caret on moves into a new text figure after this one;
// the general pasteboard keeps it.
void splitIntoNewFigure(IdeaSpaceView& view, HVTextView& textView)
{
    const TXTextRange selection = textView.selectedRange();
    // Read before any edit, while the offsets still fit. Selected words are not part of it: they
    // are dropped, not moved.
    const QString rest = textView.string().mid(selection.end());
    if (selection.length == 0 && rest.isEmpty())
        return;
    // The block belongs to the document, so the removals made through the text view join it and
    // undo as one step.
    QTextCursor edit(textView.document());
    edit.beginEditBlock();
    if (selection.length > 0)
        textView.replaceCharactersInRangeWithString(selection, QString());
    // The range without its outer blanks. With the caret at 4 and a rest of "\n\nabc \n", first is
    // 2 and last is 5, so {6, 3} is selected and "abc" is copied.
    qsizetype first = 0;
    qsizetype last = rest.size();
    while (first < last && rest.at(first).isSpace())
        ++first;
    while (last > first && rest.at(last - 1).isSpace())
        --last;
    const bool holdsText = first < last;
    if (holdsText) {
        // Copying works on the selection, so the words must be selected while they still stand
        // here; the removal has to come after.
        textView.setSelectedRange(TXTextRange{selection.location + int(first), int(last - first)});
        textView.copy(&textView);
    }
    // The selected words are gone by now, so the rest starts at selection.location. All of it
    // goes, outer blanks too, even when there is nothing to move.
    if (!rest.isEmpty())
        textView.replaceCharactersInRangeWithString(TXTextRange{selection.location, int(rest.size())}, QString());
    edit.endEditBlock();
    textView.didChangeText();
    if (!holdsText)
        return;
    view.createTextFigure(nullptr);
    // The editor is asked for again because creating the figure can change which one is being
    // edited. Without an open editor the text stays on the pasteboard.
    if (HVTextView* editor = view.figureEditor(); editor && view.isFigureEditing())
        editor->paste(&view);
}

// True means the caret was in a wikilink, even when no URL came of it, so Enter does not then
// break the link's text.
bool followWikilink(IdeaSpaceView& view, HVTextView& textView, const QString& text, int location)
{
    if (!setting(kWikilinkEnterOpensKey))
        return false;
    const std::optional<QRegularExpressionMatch> match = wikilinkMatchHoldingLocation(text, location);
    if (!match)
        return false;
    const int start = int(match->capturedStart());
    // A link already attached to the match's first character wins; the title is looked up only
    // when there is none.
    QUrl url(textView.attributedSubstringFromRange(TXTextRange{start, 1}).attributesAtIndex(0).wikilink());
    if (url.isEmpty())
        url = wikilinkURLForTitle(view, match->captured(1));
    if (!url.isEmpty())
        openWikilinkURL(view, url);
    return true;
}

// False, when the setting is off or the caret is in no wikilink, leaves Return to its usual work.
bool skipPastWikilink(HVTextView& textView, const QString& text, int location)
{
    if (!setting(kWikilinkReturnSkipsPastKey))
        return false;
    const std::optional<QRegularExpressionMatch> match = wikilinkMatchHoldingLocation(text, location);
    if (!match)
        return false;
    textView.setSelectedRange(TXTextRange{int(match->capturedEnd()), 0});
    return true;
}

bool typeOpeningBracket(IdeaSpaceView& view, HVTextView& textView, const QString& text, TXTextRange selection)
{
    if (selection.length > 0 && setting(kWikilinkAutoBracketSelectionKey)) {
        QTextCursor edit(textView.document());
        edit.beginEditBlock();
        // For the selection {5, 4}, "[" goes in at 5 and pushes the old end from 9 to 10, hence
        // the + 1 for "]". The words are then selected again as {6, 4}.
        textView.replaceCharactersInRangeWithString(TXTextRange{selection.location, 0}, QStringLiteral("["));
        textView.replaceCharactersInRangeWithString(TXTextRange{selection.end() + 1, 0}, QStringLiteral("]"));
        edit.endEditBlock();
        // The words stay selected inside the brackets, so a second "[" makes a wikilink of them.
        textView.setSelectedRange(TXTextRange{selection.location + 1, selection.length});
        textView.didChangeText();
        return true;
    }
    const int caret = selection.location;
    // Words are still selected here when their setting is off; false lets the typed bracket
    // replace them. The test for 0 also guards the look at caret - 1.
    if (selection.length > 0 || caret <= 0)
        return false;
    if (text.at(caret - 1) != u'[' || !setting(kWikilinkAutoBracketKey))
        return false;
    QTextCursor edit(textView.document());
    edit.beginEditBlock();
    // After "see [" the caret is at 5: "[" goes in there and "]]" at 6, giving "see [[]]" with the
    // caret at 6, between the pairs. The key must then count as handled, or a third "[" would
    // follow.
    textView.replaceCharactersInRangeWithString(TXTextRange{caret, 0}, QStringLiteral("["));
    textView.replaceCharactersInRangeWithString(TXTextRange{caret + 1, 0}, QStringLiteral("]]"));
    edit.endEditBlock();
    textView.setSelectedRange(TXTextRange{caret + 1, 0});
    textView.didChangeText();

    // The text passed in dates from before the edit, so the brackets are checked in a fresh copy.
    const QString now = textView.string();
    const int inside = caret + 1;
    if (inside >= 2 && now.mid(inside - 2, 2) == QLatin1String("[[") && inside + 1 < now.size()
        && now.mid(inside, 2) == QLatin1String("]]") && setting(kWikilinkAutoBracketJumpPopupKey))
        platform::sendActionFromResponder(QStringLiteral("editJump:"), nullptr, nullptr, &view);
    return true;
}

} // namespace

bool IdeaSpaceView::textViewHandleKeyDown(controls::HVTextView* textView, QKeyEvent* event)
{
    if (!textView || !event)
        return false;
    const std::optional<char32_t> character = controls::firstCharacterIgnoringModifiers(*event);
    if (!character)
        return false;
    switch (*character) {
    case controls::SpaceCharacter:
    case controls::EnterCharacter:
    case controls::CarriageReturnCharacter:
    case kOpeningBracket:
        break;
    default:
        // No rule looks at other keys; the text is not even read for them.
        return false;
    }
    const QString text = textView->string();
    const TXTextRange selection = textView->selectedRange();
    if (hvcore::isLocationInMarkdownCode(text, selection.location))
        return false;
    switch (*character) {
    case controls::SpaceCharacter:
        replaceChecklistShorthand(*textView, text, selection);
        // False even after a replacement, so that the space itself is still typed.
        return false;
    case controls::CarriageReturnCharacter:
        // Tested before the wikilink rule, so a split also works with the caret inside a link.
        if (isSplitKey(*event)) {
            splitIntoNewFigure(*this, *textView);
            return true;
        }
        return skipPastWikilink(*textView, text, selection.location);
    case controls::EnterCharacter:
        return followWikilink(*this, *textView, text, selection.location);
    case kOpeningBracket:
        return typeOpeningBracket(*this, *textView, text, selection);
    default:
        return false;
    }
}

bool IdeaSpaceView::textViewHandleToggleRuler(controls::HVTextView* textView, QObject* sender)
{
    // Other text views are turned away, since the ruler toggled here belongs to the figure being
    // edited.
    if (!textView || textView != figureEditor())
        return false;
    toggleRuler(sender);
    return true;
}

} // namespace canvas
