#pragma once

#include "tavlocore/text/TXTextRange.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavlocore {

// What a figure's Markdown commands make of the lines of its selected text.
enum class TXMarkdownLineFormat {
    BulletedList,
    DashedList,
    NumberedList,
    Checklist,
    BlockQuote,
    CodeBlock,
    Table,
    ToggleChecks,
};

struct TXTextReplacement {
    TXTextRange range;
    QString string;

    bool operator==(const TXTextReplacement&) const = default;
};

struct TXMarkdownLineRewrite {
    // In the indexes of the text before them, ascending and apart; none
    // when the lines already read as asked.
    QList<TXTextReplacement> replacements;
    QString text;
    TXTextRange selection;
};

// Rewrites the Markdown source of the whole lines ("\n" ends a line) that
// the selection touches; a caret stands for its own line. A list marker
// (bullet, dash, plus, number, with or without a check box) gives way to
// the new one, the indentation stays. Blank lines are left alone unless
// nothing else is selected. A selection comes back over the rewritten
// lines, a caret stays by the text it was in.
TXMarkdownLineRewrite markdownLineRewrite(TXMarkdownLineFormat format, const QString& text, TXTextRange selection);

// The check boxes of a text's list items are numbered from 0 in text order;
// the one character that turns check box `index` over, none when the text
// has no check box of that number.
std::optional<TXTextReplacement> markdownCheckToggleAtIndex(const QString& text, int index);

} // namespace tavlocore
