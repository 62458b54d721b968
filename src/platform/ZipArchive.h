#pragma once

#include <QString>

namespace platform {

// Zip archives through libzip.
class ZipArchive {
public:
    // Writes a zip archive at `zipPath` holding the item: a file under its
    // name, a folder's contents recursively with relative paths, below the
    // folder's own name when `keepParent` is set. Links are stored as links.
    // An existing archive at `zipPath` is replaced only when the new one is
    // complete.
    static bool zipItem(const QString& itemPath, const QString& zipPath, bool keepParent,
                        QString* error = nullptr);

    // Extracts into `destination`, made when missing; existing files of the
    // same names are replaced. Before anything is written every entry is
    // checked: names that are absolute, hold "..", hold a backslash or are
    // otherwise outside the destination, links that lead outside it (also
    // through other links), entries inside a link, encrypted and special-file
    // entries refuse the whole archive. Entries are streamed in chunks and
    // must hold exactly the size they declare.
    static bool unzip(const QString& zipPath, const QString& destination, QString* error = nullptr);
};

} // namespace platform
