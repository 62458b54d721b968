#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavlocore {

// Table text from rows of cell texts; short rows are filled with empty cells.

// RFC 4180: records end with CR LF; a field holding a comma, a double quote
// or a line break is quoted and its quotes doubled.
QString csvTextForRows(const std::vector<QStringList>& rows);
// Tab-separated: tabs and line breaks inside a cell become spaces.
QString tabDelimitedTextForRows(const std::vector<QStringList>& rows);
// A Markdown table whose first row is the header; "|" in a cell is written
// "\|", line breaks become spaces. The delimiter row carries the alignments
// (text alignment codes) when there are any.
QString markdownTableTextForRows(const std::vector<QStringList>& rows,
                                 const std::optional<QList<int>>& columnAlignments = std::nullopt);

} // namespace tavlocore
