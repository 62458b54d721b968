/*
 * Puts items at the top of the context menu of the text being edited: an escape item when an
 * unescaped tag or resource lies under the click, then two switches for inline meta detection and
 * a separator. The escape item depends on an asset figure being edited that can detect inline
 * meta; the switches and the separator do not. The view is the target of the items, and the escape
 * item carries the token's text.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/InlineMetaTokens.h"
#include "canvas/menus/MenuBuilding.h"
#include "controls/text/HVTextView.h"
#include "hvcore/MarkdownRegex.h"
#include "platform/Localization.h"
#include "tavlocore/figures/TXAssetFigure.h"

namespace canvas {

using namespace tavlocore;

namespace {

// A tag ("#name", not "#key=value") or a resource ("@name") that does not
// open the text can be escaped.
bool isEscapableToken(const InlineMetaToken& token)
{
    if (token.tokenStart == 0)
        return false;
    if (token.token.startsWith(QLatin1Char('@')))
        return true;
    return token.token.startsWith(QLatin1Char('#')) && !token.token.contains(QLatin1Char('='));
}

// The token under the click that the escape item offers; empty for none.
QString escapableTokenAtIndex(const QString& text, int index, int caret)
{
    hvcore::MarkdownCodeMatches codeMatches;
    for (const InlineMetaToken& token : inlineMetaTokensInText(text)) {
        if (!token.matchContains(index))
            continue;
        if (hvcore::isLocationInMarkdownCodeWithMatches(text, caret, codeMatches))
            continue;
        if (isEscapableToken(token) && !isEscapedAtIndex(text, token.tokenStart))
            return token.token;
    }
    return {};
}

} // namespace

QMenu* IdeaSpaceView::textViewMenuForEventAtIndex(controls::HVTextView* textView, QMenu* menu,
                                                  const QContextMenuEvent*, int index)
{
    if (!menu || !textView)
        return menu;
    // Counts the escape item, so the rest follows it: with one, the switches land at 1 and 2 and
    // the separator at 3; without, at 0, 1 and 2.
    int next = 0;
    const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(figureBeingEdited());
    if (figure && figure->canDetectInlineMeta()) {
        const QString token =
            escapableTokenAtIndex(textView->attributedString().string(), index, textView->selectedRange().location);
        if (!token.isEmpty()) {
            insertItem(menu, 0, platform::localizedFormat("Escape %@", {token}),
                       QStringLiteral("escapeInlineMetaInFigure:"), this, 0, token);
            next = 1;
        }
    }
    // The switches keep their titles in every language.
    insertItem(menu, next, QStringLiteral("Detect Inline Meta In Figure"), QStringLiteral("toggleDetectInlineMetaFigure:"),
               this);
    insertItem(menu, next + 1, QStringLiteral("Detect Inline Meta By Default"),
               QStringLiteral("toggleDetectInlineMetaDefault:"), this);
    insertSeparator(menu, next + 2);
    return menu;
}

} // namespace canvas
