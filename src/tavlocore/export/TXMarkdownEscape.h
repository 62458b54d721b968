#pragma once

#include <QString>

namespace tavlocore {

// Text a CommonMark reader shows as written: backslashes before the
// characters it would read as markup, inline and at a line's start.
QString markdownEscapedText(const QString& text);

// Whether a chunk of Markdown ends, or starts, with a list item; two such
// chunks written one after the other need a separator to stay two lists.
bool markdownEndsWithList(const QString& markdown);
bool markdownStartsWithList(const QString& markdown);

// What goes between two Markdown chunks so that a list ending the first
// and one starting the second stay two lists.
QString markdownChunkSeparator(const QString& before, const QString& after);

} // namespace tavlocore
