#include "tavlocore/view/TXTextViewEditor.h"

#include "controls/text/HVTextView.h"

#include <QTextCursor>

namespace tavlocore {

QString TXTextViewEditor::string() const
{
    return m_textView ? m_textView->attributedString().string() : QString();
}

TXTextRange TXTextViewEditor::selectedRange() const
{
    return m_textView ? m_textView->selectedRange() : TXTextRange{};
}

void TXTextViewEditor::replaceCharactersInRangesThenSelect(const QList<TXTextReplacement>& replacements,
                                                           TXTextRange selection)
{
    if (!m_textView || replacements.isEmpty())
        return;
    // One edit block of the document: one undo in the editor takes it all back.
    QTextCursor editBlock(m_textView->document());
    editBlock.beginEditBlock();
    // From the last one back, so the earlier ranges still hold.
    for (auto replacement = replacements.crbegin(); replacement != replacements.crend(); ++replacement)
        m_textView->replaceCharactersInRangeWithString(replacement->range, replacement->string);
    editBlock.endEditBlock();
    m_textView->setSelectedRange(selection);
    m_textView->didChangeText();
}

} // namespace tavlocore
