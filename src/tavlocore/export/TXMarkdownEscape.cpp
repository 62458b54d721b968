/*
 * Escapes plain text for Markdown and finds what must stand between two pieces of Markdown.
 * Escaping goes line by line, because some markers count only at a line's start, and keeps the
 * line breaks as they were. For joining, the lines where the pieces meet decide: two lists would
 * run together, so a comment is put between them.
 */
#include "tavlocore/export/TXMarkdownEscape.h"

#include <QRegularExpression>
#include <QStringList>

namespace tavlocore {

namespace {

// Needs white space or the line's end after the marker: “- a” and “12) b” match, “-a” and “1.5”
// don't.
const QRegularExpression& listLine()
{
    static const QRegularExpression line(QStringLiteral("^\\s*([-*+]|\\d{1,9}[.)])(\\s|$)"));
    return line;
}

QString escapedLine(const QString& line)
{
    QString escaped;
    escaped.reserve(line.size() + 8);
    for (const QChar c : line) {
        switch (c.unicode()) {
        // These can have a meaning anywhere in a line, so each one is escaped.
        case '\\': case '<': case '*': case '_': case '[': case ']': case '`': case '|': case '~':
            escaped += QLatin1Char('\\');
            break;
        default:
            break;
        }
        escaped += c;
    }
    // Block markers count only after the line's leading spaces.
    int start = 0;
    while (start < escaped.size() && (escaped.at(start) == QLatin1Char(' ') || escaped.at(start) == QLatin1Char('\t')))
        ++start;
    if (start == escaped.size())
        return escaped;
    const QChar first = escaped.at(start);
    if (first == QLatin1Char('#') || first == QLatin1Char('>') || first == QLatin1Char('-') || first == QLatin1Char('+')
        || first == QLatin1Char('=')) {
        escaped.insert(start, QLatin1Char('\\'));
    } else if (first.isDigit()) {
        // A backslash has no effect before a digit, so the mark behind the number is escaped: “1.
        // a” becomes “1\. a”.
        int end = start;
        while (end < escaped.size() && escaped.at(end).isDigit())
            ++end;
        if (end < escaped.size() && (escaped.at(end) == QLatin1Char('.') || escaped.at(end) == QLatin1Char(')')))
            escaped.insert(end, QLatin1Char('\\'));
    }
    return escaped;
}

QStringList nonEmptyLines(const QString& markdown)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = markdown.split(breaks);
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines;
}

} // namespace

QString markdownEscapedText(const QString& text)
{
    // The pair stands first, so that a Windows line end is one break, not two.
    static const QRegularExpression breaks(QStringLiteral("(\r\n|\r|\n)"));
    QString escaped;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = breaks.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        escaped += escapedLine(text.mid(from, match.capturedStart() - from)) + match.captured();
        from = match.capturedEnd();
    }
    return escaped + escapedLine(text.mid(from));
}

bool markdownEndsWithList(const QString& markdown)
{
    const QStringList lines = nonEmptyLines(markdown);
    // A note indented under its item is still part of the list.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (listLine().match(lines.at(i)).hasMatch())
            return true;
        // An unindented line that is no item ends the list: “- a” followed by “  note” still ends
        // with a list, followed by “note” it doesn't.
        if (!lines.at(i).startsWith(QLatin1Char(' ')))
            return false;
    }
    return false;
}

bool markdownStartsWithList(const QString& markdown)
{
    const QStringList lines = nonEmptyLines(markdown);
    return !lines.isEmpty() && listLine().match(lines.first()).hasMatch();
}

QString markdownChunkSeparator(const QString& before, const QString& after)
{
    // Either form leaves one blank line before the comment, whether or not `before` has ended its
    // last line.
    if (markdownEndsWithList(before) && markdownStartsWithList(after))
        return before.endsWith(QLatin1Char('\n')) ? QStringLiteral("\n<!-- -->\n\n") : QStringLiteral("\n\n<!-- -->\n\n");
    return QStringLiteral("\n");
}

} // namespace tavlocore
