#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavlocore {

// Rows of cell texts, as table text formats carry them; rows may differ in
// length. Column alignments are text alignment codes, absent when the source
// gives none.
struct TXTableText {
    std::vector<QStringList> rows;
    std::optional<QList<int>> columnAlignments;
};

// Fields split at `delimiter`, records at line breaks (CR LF, LF or CR). A
// field that starts with a double quote runs to the closing quote, holding
// delimiters and line breaks; "" inside it is one quote (RFC 4180). Lines
// holding nothing are skipped. Fails past the parse limits, on a quoted
// field left open, and on text without any field.
bool readDelimitedTableText(const QString& text, QChar delimiter, TXTableText& table, QString* error);

// A Markdown (pipe) table: cells between "|", "\|" for a pipe inside a cell.
// A delimiter row ("---", ":--", "--:", ":-:") after the first row gives the
// column alignments when any of its cells has a colon. Lines without a pipe
// are skipped.
bool readMarkdownTableText(const QString& text, TXTableText& table, QString* error);

// Whether the text is one Markdown table and nothing else: every line that
// shows anything holds a pipe, and the second of them is a delimiter row.
bool containsMarkdownTableOnly(const QString& text);

} // namespace tavlocore
