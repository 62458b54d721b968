/*
 * Turns the lines touched by a selection into Markdown lists, quotes, code blocks or tables, or
 * flips their check boxes. touchedLines finds the lines, replacementsFor hands them to the helper
 * for the format, and the helper answers replacements whose offsets refer to the original text.
 * markdownLineRewrite then applies these and works out the new selection. Nothing is changed in
 * place: the caller gets the replacements as well as the finished text. markdownCheckToggleAtIndex
 * uses the same line and marker parsing to flip one box.
 */
#include "tavlocore/text/TXMarkdownLineRewrite.h"

#include <QStringList>

#include <algorithm>

namespace tavlocore {

namespace {

const QString kCodeFence = QStringLiteral("```");

struct Line {
    int start = 0;
    // Before the line's "\n".
    int end = 0;
};

// A list item's start: indentation, bullet or number, an optional check box
// and the spaces after them.
struct ListMarker {
    int indentLength = 0;
    // From the end of the indentation to the item's text; 0 without a marker.
    int length = 0;
    // Of the character inside the check box, in the line; -1 without one.
    int checkOffset = -1;
    bool checked = false;
};

// Narrower than isBlank, which takes any Unicode white space: only a space or a tab indents an
// item or ends its marker.
bool isSpace(QChar character)
{
    return character == u' ' || character == u'\t';
}

bool isBlank(const QString& text, const Line& line)
{
    for (int index = line.start; index < line.end; ++index) {
        if (!text.at(index).isSpace())
            return false;
    }
    return true;
}

// A view into `text`, so offsets found in it need line.start added before they go into a
// replacement.
QStringView lineText(const QString& text, const Line& line)
{
    return QStringView(text).mid(line.start, line.end - line.start);
}

// Answers the index after the spaces, not their number.
int spacesFrom(QStringView line, int index)
{
    int end = index;
    while (end < line.size() && isSpace(line.at(end)))
        ++end;
    return end;
}

// The marker ends at the end of the line or at a space: "**bold**" and
// "---" are no list items.
bool endsMarker(QStringView line, int index)
{
    return index == line.size() || isSpace(line.at(index));
}

// In "  - [x] buy" the indent is 2, the box character is at 5 and the length is 6, up to the "b".
// The early returns leave length 0 but keep the indent, so a new marker can be inserted right
// after it.
ListMarker listMarker(QStringView line)
{
    ListMarker marker;
    marker.indentLength = spacesFrom(line, 0);
    int index = marker.indentLength;
    if (index < line.size() && (line.at(index) == u'*' || line.at(index) == u'-' || line.at(index) == u'+')) {
        ++index;
    } else {
        int digits = index;
        // At most nine digits are read, so a longer number finds another digit where "." or ")"
        // must stand and is plain text, as is "2024 was".
        while (digits < line.size() && digits - index < 9 && line.at(digits).isDigit())
            ++digits;
        if (digits == index || digits == line.size() || (line.at(digits) != u'.' && line.at(digits) != u')'))
            return marker;
        index = digits + 1;
    }
    if (!endsMarker(line, index))
        return marker;
    index = spacesFrom(line, index);
    // The box must be followed by a space or the line's end; otherwise the link text in "[x](y)"
    // would be taken for a check box.
    if (index + 2 < line.size() && line.at(index) == u'[' && line.at(index + 2) == u']'
        && (line.at(index + 1) == u' ' || line.at(index + 1) == u'x' || line.at(index + 1) == u'X')
        && endsMarker(line, index + 3)) {
        marker.checkOffset = index + 1;
        marker.checked = line.at(index + 1) != u' ';
        index = spacesFrom(line, index + 3);
    }
    marker.length = index - marker.indentLength;
    return marker;
}

// The whole lines the selection touches; a selection that ends just after a
// line's "\n" leaves the next line out.
QList<Line> touchedLines(const QString& text, TXTextRange selection)
{
    const int size = int(text.size());
    const int start = std::clamp(selection.location, 0, size);
    const int end = std::clamp(selection.location + std::max(selection.length, 0), start, size);
    // In "one\ntwo" the selection {0, 4} ends just after the line break and touches "one" alone,
    // while a caret at 4 belongs to "two".
    const int last = end > start && text.at(end - 1) == u'\n' ? end - 1 : end;
    // At 0 the search would start from -1, which Qt takes as the last character of the text.
    int lineStart = start == 0 ? 0 : int(text.lastIndexOf(u'\n', start - 1)) + 1;
    int spanEnd = int(text.indexOf(u'\n', last));
    if (spanEnd < 0)
        spanEnd = size;
    QList<Line> lines;
    while (true) {
        int lineEnd = int(text.indexOf(u'\n', lineStart));
        if (lineEnd < 0 || lineEnd > spanEnd)
            lineEnd = spanEnd;
        lines.append(Line{lineStart, lineEnd});
        if (lineEnd >= spanEnd)
            break;
        lineStart = lineEnd + 1;
    }
    return lines;
}

bool allBlank(const QString& text, const QList<Line>& lines)
{
    return std::all_of(lines.begin(), lines.end(), [&](const Line& line) { return isBlank(text, line); });
}

// A line already in the wanted form adds nothing; when no line does, the rewrite leaves text and
// selection alone.
void replaceIfDifferent(QList<TXTextReplacement>& replacements, const QString& text, TXTextRange range,
                        const QString& string)
{
    if (QStringView(text).mid(range.location, range.length) != string)
        replacements.append(TXTextReplacement{range, string});
}

// Counts items per indentation: a deeper item starts at 1, a shallower one
// goes on where its level left off.
class ListNumbering {
public:
    // Indents of 0, 2, 2, 0 give 1, 1, 2, 2. The deeper level is dropped on the way back, so
    // another item at 2 would start at 1 again. Indents on the stack grow from bottom to top.
    int next(int indentLength)
    {
        while (!m_levels.isEmpty() && m_levels.last().first > indentLength)
            m_levels.removeLast();
        if (!m_levels.isEmpty() && m_levels.last().first == indentLength)
            return ++m_levels.last().second;
        m_levels.append({indentLength, 1});
        return 1;
    }

private:
    QList<std::pair<int, int>> m_levels;
};

QList<TXTextReplacement> listReplacements(TXMarkdownLineFormat format, const QString& text, const QList<Line>& lines)
{
    // Blank lines get a marker only when the selection has nothing else, so a list can be started
    // on an empty line.
    const bool markBlankLines = allBlank(text, lines);
    ListNumbering numbering;
    QList<TXTextReplacement> replacements;
    for (const Line& line : lines) {
        if (!markBlankLines && isBlank(text, line))
            continue;
        const ListMarker marker = listMarker(lineText(text, line));
        QString newMarker;
        switch (format) {
        case TXMarkdownLineFormat::BulletedList: newMarker = QStringLiteral("* "); break;
        case TXMarkdownLineFormat::DashedList: newMarker = QStringLiteral("- "); break;
        case TXMarkdownLineFormat::NumberedList:
            newMarker = QString::number(numbering.next(marker.indentLength)) + QStringLiteral(". ");
            break;
        // This is the checklist; an item already ticked stays ticked.
        default:
            newMarker = marker.checked ? QStringLiteral("- [x] ") : QStringLiteral("- [ ] ");
            break;
        }
        // The old marker, including its check box, is swapped for the new one, and the indent
        // stays: "3) milk" becomes "* milk". Without a marker the range is empty and this inserts.
        replaceIfDifferent(replacements, text, TXTextRange{line.start + marker.indentLength, marker.length}, newMarker);
    }
    return replacements;
}

QList<TXTextReplacement> blockQuoteReplacements(const QString& text, const QList<Line>& lines)
{
    const bool markBlankLines = allBlank(text, lines);
    QList<TXTextReplacement> replacements;
    for (const Line& line : lines) {
        if (!markBlankLines && isBlank(text, line))
            // Kept inside the quote, which a blank line would end.
            replaceIfDifferent(replacements, text, TXTextRange{line.start, line.end - line.start}, QStringLiteral(">"));
        else
            replacements.append(TXTextReplacement{TXTextRange{line.start, 0}, QStringLiteral("> ")});
    }
    return replacements;
}

// Text after the backticks, such as a language name, is accepted, and so is indentation.
bool isFence(const QString& text, const Line& line)
{
    return lineText(text, line).trimmed().startsWith(kCodeFence);
}

QList<TXTextReplacement> codeBlockReplacements(const QString& text, const QList<Line>& lines)
{
    if (lines.size() >= 2 && isFence(text, lines.first()) && isFence(text, lines.last()))
        return {};
    // On an empty line both insertions fall on the same offset; applied from the last to the
    // first, the opening fence still ends up in front.
    return {TXTextReplacement{TXTextRange{lines.first().start, 0}, kCodeFence + u'\n'},
            TXTextReplacement{TXTextRange{lines.last().end, 0}, u'\n' + kCodeFence}};
}

QString tableCell(QStringView cell)
{
    QString escaped;
    const QStringView trimmed = cell.trimmed();
    for (qsizetype index = 0; index < trimmed.size(); ++index) {
        // A bare "|" would end the cell, so "a|b" becomes "a\|b"; one that already follows a
        // backslash is left as it is.
        if (trimmed.at(index) == u'|' && (index == 0 || trimmed.at(index - 1) != u'\\'))
            escaped += u'\\';
        escaped += trimmed.at(index);
    }
    return escaped;
}

QString tableRow(const QStringList& cells)
{
    return QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |");
}

// The first line is the header; tabs part the cells, else a line is one cell.
QList<TXTextReplacement> tableReplacements(const QString& text, const QList<Line>& lines)
{
    QList<QStringView> rows;
    for (const Line& line : lines) {
        if (!isBlank(text, line))
            rows.append(lineText(text, line));
    }
    const bool alreadyTable =
        std::all_of(rows.begin(), rows.end(), [](QStringView row) { return row.trimmed().startsWith(u'|'); });
    if (rows.isEmpty() || alreadyTable)
        return {};
    // One tab anywhere makes all rows split at tabs; a row without one then fills just its first
    // cell.
    const bool tabs = std::any_of(rows.begin(), rows.end(), [](QStringView row) { return row.contains(u'\t'); });
    QList<QStringList> cells;
    qsizetype columns = 1;
    for (QStringView row : rows) {
        QStringList rowCells;
        if (tabs) {
            for (QStringView cell : row.split(u'\t'))
                rowCells.append(tableCell(cell));
        } else {
            rowCells.append(tableCell(row));
        }
        columns = std::max(columns, rowCells.size());
        cells.append(rowCells);
    }
    QStringList table;
    for (qsizetype row = 0; row < cells.size(); ++row) {
        QStringList rowCells = cells.at(row);
        // Short rows are filled up to the widest: "a\tb" over "c" gives two columns, with an empty
        // second cell beside "c".
        while (rowCells.size() < columns)
            rowCells.append(QString());
        table.append(tableRow(rowCells));
        if (row == 0)
            table.append(tableRow(QStringList(columns, QStringLiteral("---"))));
    }
    const int start = lines.first().start;
    // One replacement covers the whole span, so blank lines between the rows disappear.
    return {TXTextReplacement{TXTextRange{start, lines.last().end - start}, table.join(u'\n')}};
}

// Each box flips on its own, so a mixed selection stays mixed. One character replaces one, which
// leaves all offsets unchanged.
QList<TXTextReplacement> toggledChecks(const QString& text, const QList<Line>& lines)
{
    QList<TXTextReplacement> replacements;
    for (const Line& line : lines) {
        const ListMarker marker = listMarker(lineText(text, line));
        if (marker.checkOffset >= 0)
            replacements.append(TXTextReplacement{TXTextRange{line.start + marker.checkOffset, 1},
                                                  marker.checked ? QStringLiteral(" ") : QStringLiteral("x")});
    }
    return replacements;
}

// Helpers must answer their replacements in text order and without overlap, because
// markdownLineRewrite applies them from the back.
QList<TXTextReplacement> replacementsFor(TXMarkdownLineFormat format, const QString& text, const QList<Line>& lines)
{
    switch (format) {
    case TXMarkdownLineFormat::BulletedList:
    case TXMarkdownLineFormat::DashedList:
    case TXMarkdownLineFormat::NumberedList:
    case TXMarkdownLineFormat::Checklist: return listReplacements(format, text, lines);
    case TXMarkdownLineFormat::BlockQuote: return blockQuoteReplacements(text, lines);
    case TXMarkdownLineFormat::CodeBlock: return codeBlockReplacements(text, lines);
    case TXMarkdownLineFormat::Table: return tableReplacements(text, lines);
    case TXMarkdownLineFormat::ToggleChecks: return toggledChecks(text, lines);
    }
    return {};
}

// A place after a replacement moves with it; one inside replaced text goes
// to the end of what replaced it.
int positionAfterReplacements(int position, const QList<TXTextReplacement>& replacements)
{
    int moved = position;
    for (const TXTextReplacement& replacement : replacements) {
        const int delta = int(replacement.string.size()) - replacement.range.length;
        if (position >= replacement.range.end())
            moved += delta;
        else if (position > replacement.range.location)
            moved = replacement.range.location + int(replacement.string.size()) + (moved - position);
    }
    return moved;
}

} // namespace

TXMarkdownLineRewrite markdownLineRewrite(TXMarkdownLineFormat format, const QString& text, TXTextRange selection)
{
    const QList<Line> lines = touchedLines(text, selection);
    TXMarkdownLineRewrite rewrite;
    rewrite.replacements = replacementsFor(format, text, lines);
    rewrite.selection = selection;
    rewrite.text = text;
    if (rewrite.replacements.isEmpty())
        return rewrite;
    // Going from last to first keeps the offsets of the replacements still to come valid.
    for (auto replacement = rewrite.replacements.crbegin(); replacement != rewrite.replacements.crend(); ++replacement)
        rewrite.text.replace(replacement->range.location, replacement->range.length, replacement->string);
    int delta = 0;
    for (const TXTextReplacement& replacement : rewrite.replacements)
        delta += int(replacement.string.size()) - replacement.range.length;
    const int start = lines.first().start;
    const int end = lines.last().end + delta;
    const int fence = int(kCodeFence.size()) + 1;
    // The selection covers the code without its fences: "ab" becomes 10 characters with {4, 2}
    // selected. A caret moves by the opening fence alone, since positionAfterReplacements would
    // push one at the line's end past the closing fence.
    if (format == TXMarkdownLineFormat::CodeBlock)
        rewrite.selection = selection.length > 0 ? TXTextRange{start + fence, end - start - 2 * fence}
                                                 : TXTextRange{std::clamp(selection.location, 0, int(text.size())) + fence, 0};
    else if (selection.length > 0)
        rewrite.selection = TXTextRange{start, end - start};
    else
        rewrite.selection =
            TXTextRange{positionAfterReplacements(std::clamp(selection.location, 0, int(text.size())),
                                                  rewrite.replacements),
                        0};
    return rewrite;
}

// Boxes are counted from 0 through the whole text, skipping lines without one. In "- a\n- [ ] b\n-
// [x] c" index 1 is the box on the third line, answered as {15, 1} with a space. An index past the
// last box gives nullopt.
std::optional<TXTextReplacement> markdownCheckToggleAtIndex(const QString& text, int index)
{
    if (index < 0)
        return std::nullopt;
    int number = 0;
    for (const Line& line : touchedLines(text, TXTextRange{0, int(text.size())})) {
        const ListMarker marker = listMarker(lineText(text, line));
        if (marker.checkOffset < 0)
            continue;
        if (number++ == index)
            return TXTextReplacement{TXTextRange{line.start + marker.checkOffset, 1},
                                     marker.checked ? QStringLiteral(" ") : QStringLiteral("x")};
    }
    return std::nullopt;
}

} // namespace tavlocore
