#pragma once

#include <QString>
#include <QtGlobal>

namespace tavlocore {

// Bounds on what the collection parser reads from outside: text, files and
// the zip entries of mind-map files. Past any of them the parse fails.
inline constexpr qint64 kTXParseMaxTextCharacters = qint64(32) << 20;
inline constexpr int kTXParseMaxItems = 200'000;
inline constexpr int kTXParseMaxDepth = 64;
inline constexpr int kTXParseMaxColumns = 1024;
inline constexpr int kTXParseMaxItemCharacters = 1 << 20;
// XML of OPML and mind-map files: elements inside one another, counted
// with the wrappers a format puts around each level.
inline constexpr int kTXParseMaxXMLDepth = 4 * kTXParseMaxDepth + 16;
// Files read whole (OPML, a zipped mind map, a mind-map package's document).
inline constexpr qint64 kTXParseMaxFileBytes = qint64(64) << 20;
// One zip entry once inflated, and how many times its stored size it may grow.
inline constexpr qint64 kTXParseMaxZipEntryBytes = qint64(64) << 20;
inline constexpr qint64 kTXParseMaxZipRatio = 200;
inline constexpr qint64 kTXParseMaxZipEntries = 10'000;

// A note past the item limit is kept up to it with a mark at the cut, so
// the reader sees that something is missing rather than losing it all.
inline QString noteWithinParseLimit(const QString& note)
{
    if (note.size() <= kTXParseMaxItemCharacters)
        return note;
    const QString mark = QStringLiteral(" [\u2026]");
    return note.left(kTXParseMaxItemCharacters - mark.size()) + mark;
}

} // namespace tavlocore
