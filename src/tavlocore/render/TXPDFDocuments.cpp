/*
 * Answers page counts, page sizes and page images from a small map of Poppler documents keyed by
 * path. These three queries go through documentAtPath, which finds or makes the entry, moves its
 * path to the end of `order` and opens the file on first use. Two kinds of lock keep slow work
 * apart: the one in Private guards the map and the order for short moments, while the one in each
 * Document is held through opening, measuring and rendering. Documents are handed out as shared
 * pointers, so one dropped from the map lives on until its last user lets go.
 */
#include "tavlocore/render/TXPDFDocuments.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QList>

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace tavlocore {

namespace {

// Poppler writes what it finds wrong with a file to the terminal; a damaged
// file is answered with a placeholder instead.
void dropPopplerMessage(const QString&, const QVariant&) {}

// Turns a page counted from 1 into an index from 0: with 5 pages, 0 gives 0 and 9 gives 4. The
// inner max keeps the bounds of std::clamp in order for a document without pages; the 0 it then
// gives is turned down by sizeOfPageIndex.
int clampedPageIndex(int page, int pages)
{
    return std::clamp(page, 1, std::max(1, pages)) - 1;
}

} // namespace

struct TXPDFDocuments::Document {
    // Set before the document enters the map and not changed after, so it is compared under the
    // map's lock alone.
    QString identity;
    std::mutex mutex;
    bool opened = false;
    std::unique_ptr<Poppler::Document> poppler;
    int pages = 0;
    // Filled as pages are asked about; an invalid size is not known yet.
    std::vector<QSizeF> pageSizes;

    // Under `mutex`.
    void open(const QString& path)
    {
        if (opened)
            return;
        // Set before the checks, so a file that fails is not tried again at each call. It stays at
        // 0 pages until its identity changes or its entry leaves the map.
        opened = true;
        const QFileInfo info(path);
        if (!info.isFile() || info.size() > kMaximumFileBytes)
            return;
        std::unique_ptr<Poppler::Document> loaded = Poppler::Document::load(path);
        if (!loaded || loaded->isLocked() || loaded->numPages() <= 0)
            return;
        loaded->setRenderHint(Poppler::Document::Antialiasing, true);
        loaded->setRenderHint(Poppler::Document::TextAntialiasing, true);
        pages = loaded->numPages();
        pageSizes.assign(size_t(pages), QSizeF());
        // Assigned last: a set `poppler` means that `pages` is above 0 and `pageSizes` has an
        // entry for each page.
        poppler = std::move(loaded);
    }

    // Under `mutex`; empty when the page has no usable size.
    QSizeF sizeOfPageIndex(int index)
    {
        if (!poppler || index < 0 || index >= pages)
            return {};
        QSizeF& known = pageSizes[size_t(index)];
        if (known.isValid())
            return known;
        const std::unique_ptr<Poppler::Page> page = poppler->page(index);
        const QSizeF size = page ? page->pageSizeF() : QSizeF();
        // A default QSizeF is invalid and means "not asked yet"; 0 by 0 is valid but empty and
        // records a page without a usable size, so that page is not loaded again just to be
        // measured.
        known = size.isValid() && std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0
                    && size.height() > 0
                    ? size
                    : QSizeF(0, 0);
        return known.isEmpty() ? QSizeF() : known;
    }
};

struct TXPDFDocuments::Private {
    std::mutex mutex;
    QHash<QString, std::shared_ptr<Document>> documents;
    // Paths, the one used last at the end.
    QList<QString> order;
};

TXPDFDocuments::TXPDFDocuments()
    : d(std::make_unique<Private>())
{
    // Poppler keeps one such function for the whole process, so this silences its other users here
    // too.
    Poppler::setDebugErrorFunction(dropPopplerMessage, QVariant());
}

TXPDFDocuments::~TXPDFDocuments() = default;

TXPDFDocuments& TXPDFDocuments::shared()
{
    static TXPDFDocuments documents;
    return documents;
}

QString TXPDFDocuments::identityOfFileAtPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return info.absoluteFilePath() + QLatin1Char('\n') + QString::number(info.size()) + QLatin1Char('\n')
         + QString::number(info.lastModified().toMSecsSinceEpoch());
}

std::shared_ptr<TXPDFDocuments::Document> TXPDFDocuments::documentAtPath(const QString& path)
{
    // Worked out before the lock is taken, so a slow disk does not hold up callers asking about
    // other files.
    const QString identity = identityOfFileAtPath(path);
    if (identity.isEmpty())
        return nullptr;
    std::shared_ptr<Document> document;
    {
        std::lock_guard lock(d->mutex);
        document = d->documents.value(path);
        if (!document || document->identity != identity) {
            // A file that changed is opened afresh; renders still holding
            // the old document finish with it.
            document = std::make_shared<Document>();
            document->identity = identity;
            d->documents.insert(path, document);
        }
        // Each path stands in `order` once, and moving it to the end makes the front the one
        // unused for longest. A 17th path pushes out the first, never the one just asked for.
        d->order.removeOne(path);
        d->order.append(path);
        while (d->order.size() > kMaximumOpenDocuments)
            d->documents.remove(d->order.takeFirst());
    }
    // Opened only after the map's lock is released. Two threads asking for the same new file meet
    // here: the first opens it, the second waits and finds `opened` set. The lock ends with this
    // function, so callers must take it again before they read the document.
    std::lock_guard lock(document->mutex);
    document->open(path);
    return document;
}

int TXPDFDocuments::numberOfPagesAtPath(const QString& path)
{
    const auto document = documentAtPath(path);
    if (!document)
        return 0;
    std::lock_guard lock(document->mutex);
    return document->pages;
}

QSizeF TXPDFDocuments::pageSizeAtPath(const QString& path, int page)
{
    const auto document = documentAtPath(path);
    if (!document)
        return {};
    std::lock_guard lock(document->mutex);
    return document->sizeOfPageIndex(clampedPageIndex(page, document->pages));
}

QImage TXPDFDocuments::renderPageAtPath(const QString& path, int page, int pixelWidth)
{
    const auto document = documentAtPath(path);
    if (!document || pixelWidth <= 0)
        return {};
    std::lock_guard lock(document->mutex);
    const int index = clampedPageIndex(page, document->pages);
    const QSizeF size = document->sizeOfPageIndex(index);
    // Also covers a document that did not open, so `poppler` is set past this check.
    if (size.isEmpty())
        return {};
    // Pixels per point, held down by the width first and then by the height. A page of 100 by 1000
    // points asked for at 1000 pixels starts at 10, then drops to 4.096 and comes out about 410 by
    // 4096.
    double scale = std::min(double(pixelWidth), double(kMaximumPageSide)) / size.width();
    scale = std::min(scale, kMaximumPageSide / size.height());
    const std::unique_ptr<Poppler::Page> shown = document->poppler->page(index);
    if (!shown || scale <= 0)
        return {};
    // Poppler takes dots per inch and a point is 1/72 inch, so a scale of 2 means 144.
    const double resolution = 72.0 * scale;
    QImage image = shown->renderToImage(resolution, resolution);
    if (image.isNull())
        return {};
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

void TXPDFDocuments::closeAll()
{
    std::lock_guard lock(d->mutex);
    // Renders under way hold their own reference and finish; the map and `order` are emptied
    // together to stay in step.
    d->documents.clear();
    d->order.clear();
}

} // namespace tavlocore
