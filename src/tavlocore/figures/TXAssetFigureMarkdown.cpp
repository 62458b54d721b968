/*
 * Rewrites lines of a figure's text as Markdown lists, quotes, code, tables or checks, and keeps
 * its render setting. The commands on selected text share one path: the replacements are worked
 * out from the editor's string and selection, then applied in a single call. Without an editor
 * they do nothing, whereas toggling a check by index can also work on the stored text.
 */
#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/text/TXMarkdownLineRewrite.h"
#include "tavlocore/text/TXTextEditor.h"

namespace tavlocore {

void TXAssetFigure::rewriteSelectedMarkdownLines(TXMarkdownLineFormat format)
{
    const std::shared_ptr<TXTextEditor> textEditor = editor();
    if (!textEditor)
        return;
    const TXMarkdownLineRewrite rewrite = markdownLineRewrite(format, textEditor->string(), textEditor->selectedRange());
    // With nothing to replace, the editor isn't touched at all, so its selection stays too.
    if (!rewrite.replacements.isEmpty())
        textEditor->replaceCharactersInRangesThenSelect(rewrite.replacements, rewrite.selection);
}

void TXAssetFigure::formatSelectedTextAsMarkdownBulletedList()
{
    rewriteSelectedMarkdownLines(TXMarkdownLineFormat::BulletedList);
}

void TXAssetFigure::formatSelectedTextAsMarkdownDashedList()
{
    rewriteSelectedMarkdownLines(TXMarkdownLineFormat::DashedList);
}

void TXAssetFigure::formatSelectedTextAsMarkdownNumberedList()
{
    rewriteSelectedMarkdownLines(TXMarkdownLineFormat::NumberedList);
}

void TXAssetFigure::formatSelectedTextAsMarkdownChecklist()
{
    rewriteSelectedMarkdownLines(TXMarkdownLineFormat::Checklist);
}

void TXAssetFigure::formatSelectedTextAsMarkdownBlockQuote()
{
    rewriteSelectedMarkdownLines(TXMarkdownLineFormat::BlockQuote);
}

void TXAssetFigure::formatSelectedTextAsMarkdownCodeBlock()
{
    rewriteSelectedMarkdownLines(TXMarkdownLineFormat::CodeBlock);
}

void TXAssetFigure::formatSelectedTextAsMarkdownTable()
{
    rewriteSelectedMarkdownLines(TXMarkdownLineFormat::Table);
}

void TXAssetFigure::toggleSelectedTextMarkdownChecks()
{
    rewriteSelectedMarkdownLines(TXMarkdownLineFormat::ToggleChecks);
}

bool TXAssetFigure::toggleMarkdownCheckAtIndex(int index)
{
    // While an editor exists, index refers to its string and the change goes there; m_text is
    // neither read nor set on this path.
    if (const std::shared_ptr<TXTextEditor> textEditor = editor()) {
        const std::optional<TXTextReplacement> toggle = markdownCheckToggleAtIndex(textEditor->string(), index);
        if (!toggle)
            return false;
        // The selection read before the change is handed back as the one to set, so ticking a box
        // elsewhere leaves it in place.
        textEditor->replaceCharactersInRangesThenSelect({*toggle}, textEditor->selectedRange());
        return true;
    }
    const std::optional<TXTextReplacement> toggle = markdownCheckToggleAtIndex(m_text.string(), index);
    if (!toggle || !canChange())
        return false;
    // The edit is made on a copy and handed to setActiveText(), not written into m_text directly.
    TXAttributedString text = m_text;
    text.replaceCharactersInRangeWithString(toggle->range, toggle->string);
    setActiveText(text);
    return true;
}

void TXAssetFigure::setRenderMarkdown(bool render)
{
    setRenderMarkdownSetting(render);
}

// Takes an optional so that the unset state can be restored; the bool setter above can only choose
// on or off.
void TXAssetFigure::setRenderMarkdownSetting(std::optional<bool> render)
{
    changeValue(m_renderMarkdown, render, &TXAssetFigure::setRenderMarkdownSetting);
}

} // namespace tavlocore
