/*
 * Reads the title, size and picture of a PDF held in memory. Each of these calls opens the data
 * anew through openPDF and drops the document on return, so no state is shared between calls.
 */
#include "tavlocore/render/TXPDFPages.h"

#include <poppler-qt6.h>

#include <cmath>
#include <memory>

namespace tavlocore {

namespace {

std::unique_ptr<Poppler::Document> openPDF(const QByteArray& data)
{
    if (!isPDFData(data))
        return nullptr;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(data);
    if (!document || document->isLocked() || document->numPages() < 1)
        return nullptr;
    return document;
}

} // namespace

bool isPDFData(const QByteArray& data)
{
    // The marker must be the very first bytes; data with anything before it is turned down without
    // asking Poppler.
    return data.startsWith("%PDF-");
}

QString titleOfPDFData(const QByteArray& data)
{
    const std::unique_ptr<Poppler::Document> document = openPDF(data);
    return document ? document->info(QStringLiteral("Title")) : QString();
}

QSizeF sizeOfFirstPDFPage(const QByteArray& data)
{
    const std::unique_ptr<Poppler::Document> document = openPDF(data);
    const std::unique_ptr<Poppler::Page> page = document ? document->page(0) : nullptr;
    return page ? page->pageSizeF() : QSizeF();
}

QImage imageOfFirstPDFPage(const QByteArray& data, double scale)
{
    const std::unique_ptr<Poppler::Document> document = openPDF(data);
    // Declared after the document, so it is destroyed before it.
    const std::unique_ptr<Poppler::Page> page = document ? document->page(0) : nullptr;
    if (!page || !std::isfinite(scale) || scale <= 0)
        return {};
    const QSizeF points = page->pageSizeF();
    if (points.isEmpty())
        return {};
    // At scale 10 a page of 612 by 792 points would be 7920 pixels high, so the scale falls to
    // about 5.17 and the height to 4096.
    const double longest = std::max(points.width(), points.height()) * scale;
    if (longest > kTXMaximumPDFImageSide)
        scale *= kTXMaximumPDFImageSide / longest;
    // Paper colour and hints belong to the document and must be set before the page is rendered.
    document->setPaperColor(Qt::transparent);
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    return page->renderToImage(72.0 * scale, 72.0 * scale);
}

} // namespace tavlocore
