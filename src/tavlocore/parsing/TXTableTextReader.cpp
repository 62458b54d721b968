/*
 * Reads tables from delimited text and from Markdown pipe tables into rows of cell strings, and
 * tests whether a text is nothing but a Markdown table. Both readers check the text length first,
 * build a local result while a limits object counts the cells, and move it to the caller's table
 * only at the end, so a failed read leaves that table as it was. The Markdown reader and the test
 * share the code that splits a line into cells and recognises the delimiter row.
 */
#include "tavlocore/parsing/TXTableTextReader.h"

#include "tavlocore/parsing/TXParseLimits.h"
#include "tavlocore/text/TXTextAttributes.h"

#include "platform/Localization.h"

#include <QRegularExpression>

namespace tavlocore {

namespace {

// Returns false in every case so that callers can report and leave in one statement; a null error
// pointer just drops the message.
bool fail(QString* error, const char* message)
{
    if (error)
        *error = platform::localizedString(message);
    return false;
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Counts cells against the limits as rows are added.
class TableLimits {
public:
    // Returns null when the row fits, else the message for fail(). The column limit applies to
    // each row, the cell limit to the running total: 195 rows of 1024 cells make 199,680 and pass,
    // one more such row makes 200,704 and fails.
    const char* addRow(const QStringList& row)
    {
        if (row.size() > kTXParseMaxColumns)
            return "The table has too many columns.";
        m_cells += row.size();
        if (m_cells > kTXParseMaxItems)
            return "The table has too many cells.";
        return nullptr;
    }

private:
    qint64 m_cells = 0;
};

} // namespace

bool readDelimitedTableText(const QString& text, QChar delimiter, TXTableText& table, QString* error)
{
    if (text.size() > kTXParseMaxTextCharacters)
        return fail(error, "The text is too long to read.");
    TXTableText result;
    TableLimits limits;
    QStringList row;
    QString field;
    bool rowHasContent = false;
    const int size = int(text.size());
    int i = 0;
    // Closes the current record. A row without content is dropped before it is counted, so blank
    // lines use up none of the cell limit.
    auto endRow = [&]() -> const char* {
        if (rowHasContent) {
            if (const char* problem = limits.addRow(row))
                return problem;
            result.rows.push_back(row);
        }
        row.clear();
        rowHasContent = false;
        return nullptr;
    };
    while (i < size) {
        field.clear();
        bool quoted = false;
        // A quote opens a quoted field only as its very first character; in ab"c it is ordinary
        // text.
        if (text.at(i) == QLatin1Char('"')) {
            quoted = true;
            ++i;
            bool closed = false;
            while (i < size) {
                const QChar c = text.at(i);
                if (c == QLatin1Char('"')) {
                    if (i + 1 < size && text.at(i + 1) == QLatin1Char('"')) {
                        field.append(c);
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field.append(c);
                ++i;
            }
            if (!closed)
                return fail(error, "A quoted field of the table text is not closed.");
            // Anything between the closing quote and the delimiter belongs to the field.
            while (i < size && text.at(i) != delimiter && !isLineBreak(text.at(i)))
                field.append(text.at(i++));
        } else {
            while (i < size && text.at(i) != delimiter && !isLineBreak(text.at(i)))
                field.append(text.at(i++));
        }
        if (field.size() > kTXParseMaxItemCharacters)
            return fail(error, "A cell of the table is too long.");
        row.append(field);
        // Tells an empty line from a row of empty cells: a line holding only "" gives one empty
        // cell and a lone delimiter gives two, while a blank line gives no row.
        rowHasContent = rowHasContent || quoted || !field.isEmpty() || (i < size && text.at(i) == delimiter);
        if (i < size && text.at(i) == delimiter) {
            ++i;
            // A delimiter at the end of a line or of the text still has an empty field after it,
            // so "a," gives two cells. Adding it here matters at the end of the text, where the
            // loop would otherwise stop before endRow() and lose the row.
            if (i == size || isLineBreak(text.at(i)))
                row.append(QString());
            else
                continue;
        }
        // CR and LF are each optional but taken in this order, so CR LF counts as one break.
        if (i < size && text.at(i) == QLatin1Char('\r'))
            ++i;
        if (i < size && text.at(i) == QLatin1Char('\n'))
            ++i;
        if (const char* problem = endRow())
            return fail(error, problem);
    }
    if (result.rows.empty())
        return fail(error, "The text holds no table.");
    table = std::move(result);
    return true;
}

namespace {

// Splits one line at its unescaped pipes and trims the cells: "| a | b\|c |" gives "a" and "b|c".
// One outer pipe on each side is removed first, as it would otherwise add an empty cell. The
// result has at least one cell, even for a lone pipe.
QStringList markdownCells(QStringView line)
{
    QStringView content = line.trimmed();
    if (content.startsWith(QLatin1Char('|')))
        content = content.mid(1);
    // A final "\|" is cell content, not the closing border, and has to stay for the loop to
    // unescape.
    if (content.endsWith(QLatin1Char('|')) && !content.endsWith(QLatin1String("\\|")))
        content.chop(1);
    QStringList cells;
    QString cell;
    for (int i = 0; i < content.size(); ++i) {
        const QChar c = content[i];
        if (c == QLatin1Char('\\') && i + 1 < content.size() && content[i + 1] == QLatin1Char('|')) {
            cell.append(QLatin1Char('|'));
            ++i;
        } else if (c == QLatin1Char('|')) {
            cells.append(cell.trimmed());
            cell.clear();
        } else {
            cell.append(c);
        }
    }
    cells.append(cell.trimmed());
    return cells;
}

// The alignments of a delimiter row; empty when the row is not one.
std::optional<QList<int>> delimiterRowAlignments(const QStringList& cells, bool* anyColon)
{
    // One dash is enough, and since spaces are removed beforehand "- - -" matches too.
    static const QRegularExpression delimiter(QStringLiteral("^:?-+:?$"));
    QList<int> alignments;
    *anyColon = false;
    for (const QString& cell : cells) {
        const QString compact = QString(cell).remove(QLatin1Char(' '));
        if (!delimiter.match(compact).hasMatch())
            return std::nullopt;
        const bool left = compact.startsWith(QLatin1Char(':'));
        const bool right = compact.endsWith(QLatin1Char(':'));
        *anyColon = *anyColon || left || right;
        // ":-:" is centred and "--:" right; ":--" and a plain "---" both come out as left, which
        // is why anyColon is reported separately.
        alignments.append(left && right ? kTXTextAlignmentCenter : right ? kTXTextAlignmentRight : kTXTextAlignmentLeft);
    }
    return alignments;
}

} // namespace

bool readMarkdownTableText(const QString& text, TXTableText& table, QString* error)
{
    if (text.size() > kTXParseMaxTextCharacters)
        return fail(error, "The text is too long to read.");
    TXTableText result;
    TableLimits limits;
    bool delimiterSeen = false;
    for (QStringView line : QStringView(text).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (!line.contains(QLatin1Char('|')))
            continue;
        // Limiting the whole line before it is split also bounds each of its cells.
        if (line.size() > kTXParseMaxItemCharacters)
            return fail(error, "A cell of the table is too long.");
        const QStringList cells = markdownCells(line);
        // Only the line after the first row can be the delimiter row. The row count stays at 1
        // once it is skipped, so the flag is needed to keep a second line of dashes as data.
        if (result.rows.size() == 1 && !delimiterSeen) {
            bool anyColon = false;
            if (auto alignments = delimiterRowAlignments(cells, &anyColon)) {
                delimiterSeen = true;
                if (anyColon)
                    result.columnAlignments = alignments;
                continue;
            }
        }
        if (const char* problem = limits.addRow(cells))
            return fail(error, problem);
        result.rows.push_back(cells);
    }
    if (result.rows.empty())
        return fail(error, "The text holds no table.");
    table = std::move(result);
    return true;
}

// Stricter than the reader, which passes over lines without a pipe. The column and cell limits are
// not checked here, so a text accepted here can still fail to be read.
bool containsMarkdownTableOnly(const QString& text)
{
    if (text.size() > kTXParseMaxTextCharacters)
        return false;
    int rows = 0;
    for (QStringView line : QStringView(text).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (line.trimmed().isEmpty())
            continue;
        if (!line.contains(QLatin1Char('|')) || line.size() > kTXParseMaxItemCharacters)
            return false;
        bool anyColon = false;
        if (++rows == 2 && !delimiterRowAlignments(markdownCells(line), &anyColon))
            return false;
    }
    // Two lines suffice, a header and its delimiter row, because the second line has already been
    // checked by then.
    return rows >= 2;
}

} // namespace tavlocore
