#pragma once

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>

namespace hvcore {

// The named Markdown patterns the text features share. Positions are UTF-16
// indexes of the text, as everywhere in the model.
//   "link"               [shown](address)      1 shown, 2 address
//   "wikilinkNoTitle"    [[Title]]             1 the linked title
//   "wikilinkWithTitle"  [[Title|shown]]       1 the linked title, 2 shown
//   "inlineMeta"         #tag, @name, #key=value, @name(value) after a
//                        blank, a backslash or the text's start; 1 the token
//   "codeSpan"           `code`, ``code``      2 the code
//   "codeBlock"          a fence of ``` or ~~~ to its closing fence or the
//                        text's end
//   equations, 1 the formula each:
//   "mathjaxCodeBlock"   a fence ```math to its closing fence
//   "mathjaxBlockDollars" $$ on a line of its own, the formula, $$ again
//   "mathjaxInlineDollars" $$…$$ within a line
//   "mathjaxInlineDollar" $…$ within a line, not after a backslash
//   "mathjaxInlineParen" \(…\)
const QHash<QString, QRegularExpression>& allMarkdownRegex();
// One pattern of the table; an empty pattern for a name it lacks.
const QRegularExpression& markdownRegex(const QString& name);

// The ranges of Markdown code (fenced blocks, then the spans outside them)
// in a text, start and length, in text order.
struct MarkdownCodeRange {
    qsizetype location = 0;
    qsizetype length = 0;
};
QList<MarkdownCodeRange> markdownCodeRanges(const QString& text);

// The code ranges of one text, found once: a caller asking about many
// positions of the same text keeps one of these across the calls.
class MarkdownCodeMatches {
public:
    const QList<MarkdownCodeRange>& rangesForText(const QString& text);

private:
    QString m_text;
    QList<MarkdownCodeRange> m_ranges;
    bool m_valid = false;
};

// Whether the caret position lies inside Markdown code: between the first
// and the last character of a code span or block (backticks and fences
// count as code, a caret just before or after them does not). The first form keeps
// the code of the last text it was asked about, so that a key handled on a
// long text scans it once per change.
bool isLocationInMarkdownCode(const QString& text, qsizetype location);
bool isLocationInMarkdownCodeWithMatches(const QString& text, qsizetype location, MarkdownCodeMatches& matches);

} // namespace hvcore
