/*
 * Turns rows of cell texts into CSV, tab-separated text or a Markdown table. The writers first
 * take the widest row as the column count, then read cells through cellAt, so each line has the
 * same number of fields even when rows differ in length. CSV keeps line breaks inside quotes; the
 * other two replace them with spaces, because there a line end closes the row.
 */
#include "tavlocore/export/TXTableTextWriter.h"

#include "tavlocore/text/TXTextAttributes.h"

#include <QRegularExpression>

#include <algorithm>

namespace tavlocore {

namespace {

// Zero when there are no rows or only empty ones.
int columnCount(const std::vector<QStringList>& rows)
{
    int columns = 0;
    for (const QStringList& row : rows)
        columns = std::max(columns, int(row.size()));
    return columns;
}

QString cellAt(const QStringList& row, int column)
{
    return column < row.size() ? row.at(column) : QString();
}

QString withoutLineBreaks(QString text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.replace(breaks, QStringLiteral(" "));
}

} // namespace

QString csvTextForRows(const std::vector<QStringList>& rows)
{
    const int columns = columnCount(rows);
    QString text;
    for (const QStringList& row : rows) {
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                text += QLatin1Char(',');
            QString field = cellAt(row, column);
            if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n'))
                || field.contains(QLatin1Char('\r'))) {
                // Doubled before the outer quotes are added, which would otherwise be doubled too:
                // a"b becomes "a""b".
                field.replace(QLatin1String("\""), QLatin1String("\"\""));
                field = QLatin1Char('"') + field + QLatin1Char('"');
            }
            text += field;
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

QString tabDelimitedTextForRows(const std::vector<QStringList>& rows)
{
    const int columns = columnCount(rows);
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells.append(withoutLineBreaks(cellAt(row, column)).replace(QLatin1Char('\t'), QLatin1Char(' ')));
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

QString markdownTableTextForRows(const std::vector<QStringList>& rows, const std::optional<QList<int>>& columnAlignments)
{
    // At least one column, so that no rows at all still give a header line and a delimiter line.
    const int columns = std::max(1, columnCount(rows));
    // Builds the header and the body rows alike; a bare "|" in a cell would start a new column.
    auto line = [columns](const QStringList& row) {
        QString text = QStringLiteral("|");
        for (int column = 0; column < columns; ++column)
            text += QLatin1Char(' ') + withoutLineBreaks(cellAt(row, column)).replace(QLatin1String("|"), QLatin1String("\\|"))
                    + QLatin1String(" |");
        return text + QLatin1Char('\n');
    };
    QString text = line(rows.empty() ? QStringList() : rows.front());
    text += QLatin1Char('|');
    for (int column = 0; column < columns; ++column) {
        // A column beyond the end of the list, or no list, gives -1. That and other unknown codes
        // get the plain "---".
        const int alignment = columnAlignments && column < columnAlignments->size() ? columnAlignments->at(column) : -1;
        if (alignment == kTXTextAlignmentCenter)
            text += QLatin1String(" :-: |");
        else if (alignment == kTXTextAlignmentRight)
            text += QLatin1String(" --: |");
        else if (alignment == kTXTextAlignmentLeft && columnAlignments)
            text += QLatin1String(" :-- |");
        else
            text += QLatin1String(" --- |");
    }
    text += QLatin1Char('\n');
    // Starts at 1 because the first row is already written as the header; with no rows the loop
    // doesn't run.
    for (size_t row = 1; row < rows.size(); ++row)
        text += line(rows[row]);
    return text;
}

} // namespace tavlocore
