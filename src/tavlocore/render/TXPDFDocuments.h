#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

namespace tavlocore {

// One Poppler document per PDF file, opened on first use and kept while the
// file stays as it was (size and modification time), a few files at a time.
// Any thread may ask; the pages of one document render one after another.
// Files that are too large, damaged or locked count as unreadable: no pages.
class TXPDFDocuments {
public:
    // Larger files are not opened.
    static constexpr qint64 kMaximumFileBytes = qint64(512) * 1024 * 1024;
    // No rendered page is larger than this on either side, in pixels.
    static constexpr int kMaximumPageSide = 4096;
    // Documents kept open at once; the one used longest ago closes first.
    static constexpr int kMaximumOpenDocuments = 16;

    static TXPDFDocuments& shared();

    // 0 when the file cannot be read as a PDF.
    int numberOfPagesAtPath(const QString& path);
    // The page's size in points; pages count from 1 and a page beyond the
    // last is the last. Empty when the file cannot be read.
    QSizeF pageSizeAtPath(const QString& path, int page);
    // The page drawn on white, `pixelWidth` pixels wide (at most
    // kMaximumPageSide on either side, the page's proportions kept); null
    // when it cannot be drawn.
    QImage renderPageAtPath(const QString& path, int page, int pixelWidth);
    // What a file is known by here: its path, size and modification time;
    // empty for a file that is not there.
    static QString identityOfFileAtPath(const QString& path);

    void closeAll();

    TXPDFDocuments();
    ~TXPDFDocuments();
    TXPDFDocuments(const TXPDFDocuments&) = delete;
    TXPDFDocuments& operator=(const TXPDFDocuments&) = delete;

private:
    struct Document;
    struct Private;
    std::shared_ptr<Document> documentAtPath(const QString& path);

    std::unique_ptr<Private> d;
};

} // namespace tavlocore
