#pragma once

#include <QString>

namespace tavlocore {

// The searchable text of a file: plain text and Markdown as they are, HTML
// without its markup, PDF through Poppler. Reads at most kMaximumFileBytes
// and answers at most kMaximumTextLength characters; other files give
// nothing. Thread-safe, for the content index's workers.
class TXAssetTextExtractor {
public:
    static constexpr qint64 kMaximumFileBytes = 64 * 1024 * 1024;
    static constexpr qsizetype kMaximumTextLength = 4 * 1024 * 1024;
    static constexpr int kMaximumPDFPages = 2000;

    static bool canExtractTextOfFileName(const QString& fileName);
    // The format follows `fileName` (the name the file is known by: stored
    // files carry a generation after their name), else the path's.
    static QString textOfFileAtPath(const QString& path, const QString& fileName = {});
};

} // namespace tavlocore
