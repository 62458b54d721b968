#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

namespace tavlocore {

// Rendered pages of PDF files, bounded in bytes and shared by all threads.
// Widths are kept in steps, so a zoom renders a page again only when it
// grows past the step held or shrinks well below it. A page asked for
// without waiting is rendered on a worker pool of its own and
// pageImageAvailable tells when it is in; waiting renders it on the
// caller's thread. Pages that cannot be rendered are remembered until their
// file changes.
class TXPDFPageCache : public QObject {
    Q_OBJECT
public:
    struct Page {
        // The image held for the page, perhaps of another width than asked
        // for (drawn scaled until the right one is in); null for none yet.
        QImage image;
        // The page cannot be drawn: the file is missing or damaged.
        bool failed = false;
    };

    static TXPDFPageCache& shared();

    Page pageImage(const QString& path, int page, int pixelWidth, bool wait);
    // Whether renders are queued or under way.
    bool isRendering() const;
    // Blocks until every queued render has finished.
    void waitForRenders();
    void clear();
    // --- pdf view module ---
    // Forgets the pages and failures of the file at `path` (any version of
    // it), after it was written anew.
    void removePagesOfFile(const QString& path);
    // --- end of pdf view module ---
    void setMaximumBytes(qsizetype bytes);
    qsizetype totalBytes() const;

    TXPDFPageCache();
    ~TXPDFPageCache() override;

signals:
    // Emitted on the rendering thread; receivers on the main thread get it
    // queued.
    void pageImageAvailable(const QString& path);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tavlocore
