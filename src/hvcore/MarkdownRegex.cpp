/*
 * Holds the shared table of named Markdown patterns and works out which parts of a text are code.
 * Fenced blocks are found over the whole text first, then code spans only in the stretches outside
 * them, and both lists are merged in text order. A caret query goes through a cache that rescans
 * only when the text differs, then picks the one candidate range by binary search.
 */
#include "hvcore/MarkdownRegex.h"

#include <algorithm>

namespace hvcore {

namespace {

QHash<QString, QRegularExpression> makeTable()
{
    const auto multiline = QRegularExpression::MultilineOption;
    // In "codeSpan" the lookarounds demand a closing run of backticks exactly as long as the
    // opening one, so a span opened by two may contain a single one. In "codeBlock" the
    // back-reference lets only the same kind of fence close the block, and the \z branches run an
    // unclosed fence to the text's end. "link" refuses a preceding exclamation mark, which marks
    // an image.
    return {
        {QStringLiteral("link"), QRegularExpression(QStringLiteral("(?<!\\!)\\[([^\\[\\]\\n]*)\\]\\(([^()\\s]+)\\)"))},
        {QStringLiteral("wikilinkNoTitle"), QRegularExpression(QStringLiteral("\\[\\[([^\\[\\]|\\n]+)\\]\\]"))},
        {QStringLiteral("wikilinkWithTitle"),
         QRegularExpression(QStringLiteral("\\[\\[([^\\[\\]|\\n]+)\\|([^\\[\\]\\n]+)\\]\\]"))},
        {QStringLiteral("inlineMeta"),
         QRegularExpression(QStringLiteral("(?<![^\\s\\\\])([#@](?:[\\p{L}\\p{N}_\\-./=:+]|\\([^()\\n]*\\))+)"))},
        {QStringLiteral("codeSpan"), QRegularExpression(QStringLiteral("(?<!`)(`+)(?!`)(.+?)(?<!`)\\1(?!`)"))},
        {QStringLiteral("codeBlock"),
         QRegularExpression(QStringLiteral("^[ ]{0,3}(```|~~~)[^\\n]*(?:\\n[\\s\\S]*?(?:\\n[ ]{0,3}\\1[^\\n]*$|\\z)|\\z)"),
                            multiline)},
        {QStringLiteral("mathjaxCodeBlock"),
         QRegularExpression(QStringLiteral("^[ ]{0,3}```math[ \\t]*\\n([\\s\\S]*?)\\n[ ]{0,3}```[ \\t]*$"), multiline)},
        {QStringLiteral("mathjaxBlockDollars"),
         QRegularExpression(QStringLiteral("^[ \\t]*\\$\\$[ \\t]*\\n([\\s\\S]+?)\\n[ \\t]*\\$\\$[ \\t]*$"), multiline)},
        {QStringLiteral("mathjaxInlineDollars"), QRegularExpression(QStringLiteral("\\$\\$([^\\n]+?)\\$\\$"))},
        {QStringLiteral("mathjaxInlineDollar"),
         QRegularExpression(QStringLiteral("(?<![\\$\\\\])\\$([^\\$\\n]+?)\\$(?!\\$)"))},
        {QStringLiteral("mathjaxInlineParen"), QRegularExpression(QStringLiteral("\\\\\\(([\\s\\S]+?)\\\\\\)"))},
    };
}

// Both ends are exclusive: for a range at 5 of length 4, positions 6 to 8 are inside, 5 and 9 are
// not.
bool rangeHolds(const MarkdownCodeRange& range, qsizetype location)
{
    // A caret before the opening backticks or after the closing ones types outside.
    return location > range.location && location < range.location + range.length;
}

} // namespace

const QHash<QString, QRegularExpression>& allMarkdownRegex()
{
    static const QHash<QString, QRegularExpression> table = makeTable();
    return table;
}

const QRegularExpression& markdownRegex(const QString& name)
{
    static const QRegularExpression none;
    const auto& table = allMarkdownRegex();
    const auto found = table.constFind(name);
    // A misspelt name does not fail visibly: the empty pattern is valid and matches at every
    // position with zero length.
    return found == table.constEnd() ? none : *found;
}

QList<MarkdownCodeRange> markdownCodeRanges(const QString& text)
{
    QList<MarkdownCodeRange> ranges;
    // Both code patterns need a backtick or a ~~~ fence, so a text with neither skips the scans.
    if (!text.contains(QLatin1Char('`')) && !text.contains(QLatin1String("~~~")))
        return ranges;
    QList<MarkdownCodeRange> blocks;
    for (auto it = markdownRegex(QStringLiteral("codeBlock")).globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        blocks.append({match.capturedStart(), match.capturedLength()});
    }
    QList<MarkdownCodeRange> spans;
    qsizetype from = 0;
    for (const MarkdownCodeRange& block : std::as_const(blocks)) {
        // Searching a copy of the gap stops a span from opening before a fence and closing inside
        // it. Matches are relative to the copy, so from is added back: a match at 3 in a gap
        // starting at 20 lies at 23.
        const QString between = text.mid(from, block.location - from);
        for (auto it = markdownRegex(QStringLiteral("codeSpan")).globalMatch(between); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            spans.append({from + match.capturedStart(), match.capturedLength()});
        }
        from = block.location + block.length;
    }
    // This search runs on the whole text from an offset, so its positions need no correction.
    for (auto it = markdownRegex(QStringLiteral("codeSpan")).globalMatch(text, from); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        spans.append({match.capturedStart(), match.capturedLength()});
    }
    ranges = blocks + spans;
    // Blocks and spans interleave in the text, and the binary search over the result depends on
    // this order.
    std::sort(ranges.begin(), ranges.end(),
              [](const MarkdownCodeRange& a, const MarkdownCodeRange& b) { return a.location < b.location; });
    return ranges;
}

// The reference stays good only until a call with a different text replaces the list.
const QList<MarkdownCodeRange>& MarkdownCodeMatches::rangesForText(const QString& text)
{
    if (!m_valid || m_text != text) {
        m_text = text;
        m_ranges = markdownCodeRanges(text);
        m_valid = true;
    }
    return m_ranges;
}

bool isLocationInMarkdownCodeWithMatches(const QString& text, qsizetype location, MarkdownCodeMatches& matches)
{
    if (location < 0 || location > text.size())
        return false;
    const QList<MarkdownCodeRange>& ranges = matches.rangesForText(text);
    // Ranges are sorted and never overlap: the last one starting at or before the position decides.
    const auto after = std::upper_bound(ranges.begin(), ranges.end(), location,
                                        [](qsizetype value, const MarkdownCodeRange& range) {
                                            // With <=, a range starting exactly at the position is
                                            // passed over, since it cannot hold it: for ranges
                                            // starting at 2 and 10, position 10 tests the one at
                                            // 2.
                                            return value <= range.location;
                                        });
    return after != ranges.begin() && rangeHolds(*std::prev(after), location);
}

bool isLocationInMarkdownCode(const QString& text, qsizetype location)
{
    // The main thread's text features only; one text remembered.
    static MarkdownCodeMatches lastText;
    return isLocationInMarkdownCodeWithMatches(text, location, lastText);
}

} // namespace hvcore
