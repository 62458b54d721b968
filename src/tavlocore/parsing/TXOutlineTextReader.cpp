/*
 * Reads outline text, Markdown and TaskPaper among its formats, line by line into a tree of items.
 * A line gets its depth from its indentation and, in Markdown, from the headings above it; then
 * markers, check boxes and inline meta are taken off and TreeBuilder hangs the item below those
 * before it. Markdown paragraphs after the first item become notes instead. The result is written
 * once the lines have passed the limits, and a single top-level item turns into the title, a rule
 * the OPML reader shares.
 */
#include "tavlocore/parsing/TXOutlineTextReader.h"

#include "tavlocore/parsing/TXInlineMeta.h"
#include "tavlocore/parsing/TXParseLimits.h"

#include "platform/Localization.h"

#include <vector>

namespace tavlocore {

namespace {

// A range of the whole text without its line break. Keeping positions rather than copies lets the
// same range be cut from the attributed string.
struct Line {
    int start = 0;
    int length = 0;
};

std::vector<Line> splitLines(const QString& text)
{
    std::vector<Line> lines;
    int start = 0;
    // Runs one step past the last character so that a line without a break at its end is recorded
    // too. "\r\n" is one break: "a\r\nb" gives {0, 1} and {3, 1}.
    for (int i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\r')) {
            lines.push_back({start, i - start});
            if (i + 1 < text.size() && text.at(i) == QLatin1Char('\r') && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    return lines;
}

// Leading white space as a column (a tab is four columns) and its length.
int indentationColumns(const QString& text, Line line, int* characters)
{
    int columns = 0;
    int i = 0;
    for (; i < line.length; ++i) {
        const QChar c = text.at(line.start + i);
        // A tab moves on to the next multiple of four: a space and a tab end at column 4, not 5,
        // though they are two characters.
        if (c == QLatin1Char('\t'))
            columns += 4 - columns % 4;
        else if (c == QLatin1Char(' '))
            ++columns;
        else
            break;
    }
    *characters = i;
    return columns;
}

// Open levels by their indentation: a line is one deeper than the last
// line indented less.
class IndentationStack {
public:
    int depthFor(int columns)
    {
        // Popping equal columns too makes the line a sibling of the earlier one and keeps the
        // stack strictly increasing. Columns 0, 4, 8, 2 give depths 0, 1, 2, 1: the 2 removes 8
        // and 4 and lands on 0.
        while (!m_columns.empty() && m_columns.back() >= columns)
            m_columns.pop_back();
        m_columns.push_back(columns);
        return int(m_columns.size()) - 1;
    }
    void clear() { m_columns.clear(); }

private:
    std::vector<int> m_columns;
};

// Builds the tree from items in order with their depths; a depth more than
// one below the previous item is taken as one below.
class TreeBuilder {
public:
    void add(TXOutlineItem item, int depth)
    {
        depth = qBound(0, depth, int(m_path.size()) - 1);
        // Deeper lists leave the path before the append, which may move the siblings and would
        // leave pointers to their child lists dangling.
        m_path.resize(depth + 1);
        std::vector<TXOutlineItem>* siblings = m_path.back();
        siblings->push_back(std::move(item));
        m_path.push_back(&siblings->back().children);
    }
    // The path ends with the last item's own child list, so the item itself is at the back of the
    // list before that. The pointer holds until the next add().
    TXOutlineItem* last() { return m_path.size() > 1 ? &(*m_path[m_path.size() - 2]).back() : nullptr; }
    std::vector<TXOutlineItem> take() { return std::move(m_top); }

private:
    std::vector<TXOutlineItem> m_top;
    // Starts with the top list, so the first item lands at depth 0 whatever depth it asks for.
    std::vector<std::vector<TXOutlineItem>*> m_path{&m_top};
};

struct MarkdownMarker {
    int length = 0; // with the space after it
    quint32 style = kTXListPrefixMixed;
};

MarkdownMarker markdownListMarker(QStringView rest)
{
    if (rest.size() >= 2 && (rest[0] == QLatin1Char('-') || rest[0] == QLatin1Char('*') || rest[0] == QLatin1Char('+'))
        && rest[1].isSpace())
        return {2, kTXListPrefixBullet};
    int digits = 0;
    while (digits < rest.size() && digits < 9 && rest[digits].isDigit())
        ++digits;
    // The white space after the sign is required, so "3.5 km" is no list item. For "12. Buy" two
    // digits are counted and the length is 4, which leaves "Buy".
    if (digits > 0 && digits + 1 < rest.size()
        && (rest[digits] == QLatin1Char('.') || rest[digits] == QLatin1Char(')')) && rest[digits + 1].isSpace())
        return {digits + 2, kTXListPrefixNumber};
    return {};
}

int markdownHeadingLevel(QStringView rest, int* length)
{
    // Counting goes up to 7 so that seven signs are told from six and refused. "## Plan" gives
    // level 2 and length 3; "#tag" is no heading, as no white space follows. The length is set for
    // a heading only.
    int level = 0;
    while (level < rest.size() && level < 7 && rest[level] == QLatin1Char('#'))
        ++level;
    if (level == 0 || level > 6 || (level < rest.size() && !rest[level].isSpace()))
        return 0;
    *length = qMin(int(rest.size()), level + 1);
    return level;
}

// "---", "***", "___" (three or more, spaces between allowed).
bool isThematicBreak(QStringView rest)
{
    const QChar first = rest.isEmpty() ? QChar() : rest[0];
    if (first != QLatin1Char('-') && first != QLatin1Char('*') && first != QLatin1Char('_'))
        return false;
    // One kind of sign must fill the line: "- - -" counts three, while "- a" stops at the letter.
    int count = 0;
    for (QChar c : rest) {
        if (c == first)
            ++count;
        else if (!c.isSpace())
            return false;
    }
    return count >= 3;
}

TXAttributedString trimmedText(const TXAttributedString& text, int start, int length)
{
    const QString& string = text.string();
    int end = start + length;
    // Narrows the range instead of trimming a string, so the attributes stay with their
    // characters. Blank content ends as an empty range.
    while (start < end && string.at(start).isSpace())
        ++start;
    while (end > start && string.at(end - 1).isSpace())
        --end;
    return text.attributedSubstringFromRange({start, end - start});
}

bool fail(QString* error, const char* message)
{
    if (error)
        *error = platform::localizedString(message);
    return false;
}

} // namespace

bool containsMarkdownListOnly(const QString& text)
{
    if (text.size() > kTXParseMaxTextCharacters)
        return false;
    // Stays false for a blank text, which therefore does not count as a list.
    bool sawItem = false;
    for (const Line& line : splitLines(text)) {
        const QStringView rest = QStringView(text).mid(line.start, line.length).trimmed();
        if (rest.isEmpty())
            continue;
        if (markdownListMarker(rest).length == 0)
            return false;
        sawItem = true;
    }
    return sawItem;
}

void takeCheckBoxPrefix(TXOutlineItem& item, bool bracketsToo)
{
    const QString& string = item.text.string();
    struct Box {
        QString prefix;
        bool checked;
    };
    static const Box boxes[] = {
        {kTXUncheckedBoxPrefix, false},      {kTXCheckedBoxPrefix, true},
        {QStringLiteral("\u2612 "), true},   {QStringLiteral("[ ] "), false},
        {QStringLiteral("[x] "), true},      {QStringLiteral("[X] "), true},
    };
    // The first match ends the search, so one box at most is taken off. Each prefix includes its
    // space: "[x] Buy" becomes "Buy", checked, while "[x]Buy" stays as written.
    for (const Box& box : boxes) {
        const bool isBracket = box.prefix.startsWith(QLatin1Char('['));
        if ((!isBracket || bracketsToo) && string.startsWith(box.prefix)) {
            item.text.replaceCharactersInRangeWithString({0, int(box.prefix.size())}, QString());
            item.checkable = true;
            item.checked = box.checked;
            return;
        }
    }
}

TXOutline outlineFromTopLevelItems(std::vector<TXOutlineItem> items)
{
    TXOutline outline;
    if (items.size() == 1) {
        outline.hasTitle = true;
        // The children are taken out before the item moves into the title; otherwise they would go
        // along and be missing from the items.
        outline.items = std::move(items.front().children);
        items.front().children.clear();
        outline.title = std::move(items.front());
    } else {
        outline.items = std::move(items);
    }
    return outline;
}

bool readOutlineText(const TXAttributedString& text, int format, quint32 options,
                     TXOutlineTextReadResult& result, QString* error)
{
    // A range test, so it relies on the indented format having the lowest value and TaskPaper the
    // highest.
    if (format < kTXOutlineTextFormatIndented || format > kTXOutlineTextFormatTaskPaper)
        return fail(error, "The outline format is not known.");
    if (text.length() > kTXParseMaxTextCharacters)
        return fail(error, "The text is too long to read.");
    const QString& string = text.string();
    const bool markdown = format == kTXOutlineTextFormatMarkdown;
    const bool taskPaper = format == kTXOutlineTextFormatTaskPaper;

    TreeBuilder tree;
    IndentationStack indentation;
    int items = 0;
    // Markdown: the depth below the last heading or opening paragraph.
    int listBase = 0;
    // Begins at -1 so that "one below the last heading" is depth 0 when there is none.
    int lastHeadingDepth = -1;
    bool sawItem = false;
    bool prefixStyleSet = false;
    quint32 prefixStyle = kTXListPrefixMixed;
    bool anyCheckBox = false;
    // The item (by its count) whose note reached the limit.
    int noteCutOfItem = -1;

    for (const Line& line : splitLines(string)) {
        int indentCharacters = 0;
        const int columns = indentationColumns(string, line, &indentCharacters);
        if (indentCharacters == line.length)
            continue;
        int contentStart = line.start + indentCharacters;
        int contentLength = line.length - indentCharacters;
        const QStringView rest = QStringView(string).mid(contentStart, contentLength);
        // Other white space than the indentation's also leaves a line blank:
        // an item without text could not be written back.
        if (rest.trimmed().isEmpty())
            continue;
        TXOutlineItem item;
        int depth = 0;

        // Must come before the list marker test, which would read "* * *" as an item with the text
        // "* *".
        if (markdown && isThematicBreak(rest))
            continue;
        if (markdown) {
            int headingLength = 0;
            const int heading = markdownHeadingLevel(rest, &headingLength);
            const MarkdownMarker marker = markdownListMarker(rest);
            if (heading > 0 && indentCharacters < 4) {
                // A heading goes at most one below the previous one: "###" straight after "#" gets
                // min(2, 1) = 1. Lists under it then start at depth 2, with indentation measured
                // afresh.
                depth = qMin(heading - 1, lastHeadingDepth + 1);
                lastHeadingDepth = depth;
                listBase = depth + 1;
                indentation.clear();
                contentStart += headingLength;
                contentLength -= headingLength;
            } else if (marker.length > 0) {
                depth = listBase + indentation.depthFor(columns);
                contentStart += marker.length;
                contentLength -= marker.length;
                // The first list marker decides the style for the whole text; later ones of
                // another kind don't change it.
                if (!prefixStyleSet) {
                    prefixStyle = marker.style;
                    prefixStyleSet = true;
                }
            } else if (sawItem) {
                // A paragraph under an item: its note. Once cut at the
                // limit, the item's further paragraphs are past the cut.
                if (noteCutOfItem == items)
                    continue;
                // Not null here, as sawItem is set only where an item is added. The paragraph goes
                // to that item however either of them is indented.
                TXOutlineItem* previous = tree.last();
                if (!previous->note.isEmpty())
                    previous->note += QLatin1Char('\n');
                previous->note += rest.trimmed();
                if (previous->note.size() > kTXParseMaxItemCharacters) {
                    previous->note = noteWithinParseLimit(previous->note);
                    noteCutOfItem = items;
                }
                continue;
            } else {
                // An opening paragraph becomes an item, and the lists after it go below it.
                depth = lastHeadingDepth + 1;
                listBase = depth + 1;
            }
        } else {
            depth = indentation.depthFor(columns);
        }
        // Note paragraphs have already left the loop by now: they are cut at the limit, while a
        // long item line fails the read.
        if (line.length > kTXParseMaxItemCharacters)
            return fail(error, "A line of the outline is too long.");
        if (depth >= kTXParseMaxDepth)
            return fail(error, "The outline is nested too deeply.");
        if (++items > kTXParseMaxItems)
            return fail(error, "The outline holds too many items.");

        item.text = trimmedText(text, contentStart, contentLength);
        bool isTask = false;
        // The text is trimmed by now, so a task without words arrives as a bare "-", which the
        // next branch takes.
        if (taskPaper && item.text.string().startsWith(QLatin1String("- "))) {
            item.text.replaceCharactersInRangeWithString({0, 2}, QString());
            isTask = true;
        } else if (taskPaper && item.text.string() == QLatin1String("-")) {
            item.text = TXAttributedString();
            isTask = true;
        }
        if (!taskPaper)
            takeCheckBoxPrefix(item, true);
        // A project's colon comes after its tags as written here, before
        // them in other TaskPaper files.
        const bool projectColonLast = taskPaper && !isTask && item.text.string().endsWith(QLatin1Char(':'));
        // Taken off before the meta is read, so that in "Trip @home:" the colon does not end up
        // next to the tag.
        if (projectColonLast)
            item.text.replaceCharactersInRangeWithString({item.text.length() - 1, 1}, QString());
        extractInlineMeta(item, options, taskPaper);
        // A task keeps a colon at its end; on other TaskPaper lines one that the meta extraction
        // has brought to the end goes, unless one was removed above.
        if (isTask)
            item.checkable = true;
        else if (taskPaper && !projectColonLast && item.text.string().endsWith(QLatin1Char(':')))
            item.text.replaceCharactersInRangeWithString({item.text.length() - 1, 1}, QString());
        // Boxes count toward the prefix style in Markdown only, so TaskPaper's tasks leave it as
        // it is.
        anyCheckBox = anyCheckBox || (markdown && item.checkable);
        sawItem = true;
        tree.add(std::move(item), depth);
    }
    if (items == 0)
        return fail(error, "The text holds no outline.");
    result.outline = outlineFromTopLevelItems(tree.take());
    // A single check box outweighs the style of the first marker. Texts that are not Markdown keep
    // kTXListPrefixMixed.
    result.prefixStyle = anyCheckBox ? quint32(kTXListPrefixCheckbox) : prefixStyle;
    return true;
}

} // namespace tavlocore
