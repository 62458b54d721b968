/*
 * Serves the menu commands for inline meta: one escapes a chosen token throughout the text being
 * edited, the others switch detection for the edited figure and in the user defaults. The escape
 * command finds tokens with inlineMetaTokensInText and changes the text through the figure editor.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/InlineMetaTokens.h"
#include "controls/text/HVTextView.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QTextCursor>

namespace canvas {

using namespace tavlocore;

void IdeaSpaceView::escapeInlineMetaInFigure(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    controls::HVTextView* editor = figureEditor();
    if (!item || !editor || !isFigureEditing())
        return;
    const QString token = item->representedObject().toString();
    if (token.isEmpty())
        return;
    // The tokens and the escape test below both refer to this snapshot, which stays the same while
    // the document changes.
    const QString text = editor->attributedString().string();
    const QList<InlineMetaToken> tokens = inlineMetaTokensInText(text);
    const TXTextRange selection = editor->selectedRange();
    int inserted = 0;
    int insertedBeforeSelection = 0;
    // From the last back, so that the earlier ones stay where they were found.
    QTextCursor edit(editor->document());
    // The edit block joins the insertions into one undo operation of the document.
    edit.beginEditBlock();
    for (auto found = tokens.crbegin(); found != tokens.crend(); ++found) {
        if (found->token != token || found->tokenStart == 0 || isEscapedAtIndex(text, found->tokenStart))
            continue;
        editor->replaceCharactersInRangeWithString(TXTextRange{int(found->tokenStart), 0}, QStringLiteral("\\"));
        ++inserted;
        // With tokens at 5 and 12 and the selection at 8, only the first counts and the selection
        // moves to 9. A token starting right at the selection does not move it.
        if (found->tokenStart < selection.location)
            ++insertedBeforeSelection;
    }
    edit.endEditBlock();
    if (inserted == 0)
        return;
    editor->setSelectedRange(TXTextRange{selection.location + insertedBeforeSelection, selection.length});
    editor->didChangeText();
}

void IdeaSpaceView::toggleDetectInlineMetaFigure(QObject*)
{
    // The cast gives null both when no figure is being edited and when it is of another type.
    const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(figureBeingEdited());
    if (!figure)
        return;
    figure->setDetectInlineMeta(!figure->detectInlineMeta());
}

void IdeaSpaceView::toggleDetectInlineMetaDefault(QObject*)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // An unset preference reads as false, so the first toggle stores true.
    defaults.setBoolForKey(!defaults.boolForKeyWithDefault(kTXPreferencesAutomaticInlineMeta, false),
                           kTXPreferencesAutomaticInlineMeta);
}

} // namespace canvas
