#include "tavlocore/render/TXImageCache.h"

#include "tavlocore/render/TXPDFPages.h"

#include <QCache>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <mutex>

namespace tavlocore {

namespace {

// Larger pictures are refused rather than decoded into gigabytes.
constexpr int kMaximumImageAllocationMB = 256;

// PDF files are pictures of their first page, drawn sharp enough for a
// screen twice as dense as the page.
constexpr qint64 kMaximumPDFFileBytes = qint64(64) * 1024 * 1024;
constexpr double kPDFPixelsPerPoint = 2.0;

QImage firstPageOfPDFFile(const QString& path, qint64 size)
{
    if (size <= 0 || size > kMaximumPDFFileBytes)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !isPDFData(file.peek(5)))
        return {};
    QImage page = imageOfFirstPDFPage(file.readAll(), kPDFPixelsPerPoint);
    page.setDevicePixelRatio(kPDFPixelsPerPoint);
    return page;
}

} // namespace

struct TXImageCache::Private {
    mutable std::mutex mutex;
    QCache<QString, QImage> images{qsizetype(128) * 1024 * 1024};
    // Files that could not be decoded, so they are not read again each draw.
    QCache<QString, bool> failures{1024};
};

TXImageCache::TXImageCache()
    : d(std::make_unique<Private>())
{
}

TXImageCache::~TXImageCache() = default;

TXImageCache& TXImageCache::shared()
{
    static TXImageCache cache;
    return cache;
}

QImage TXImageCache::imageAtPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QString key = path + QLatin1Char('\n') + QString::number(info.lastModified().toMSecsSinceEpoch())
                      + QLatin1Char('\n') + QString::number(info.size());
    {
        std::lock_guard lock(d->mutex);
        if (const QImage* image = d->images.object(key))
            return *image;
        if (d->failures.contains(key))
            return {};
    }
    QImageReader reader(path);
    reader.setAllocationLimit(kMaximumImageAllocationMB);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        image = firstPageOfPDFFile(path, info.size());
    std::lock_guard lock(d->mutex);
    if (image.isNull()) {
        d->failures.insert(key, new bool(true));
        return {};
    }
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    d->images.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes()));
    return image;
}

void TXImageCache::clear()
{
    std::lock_guard lock(d->mutex);
    d->images.clear();
    d->failures.clear();
}

void TXImageCache::setMaximumBytes(qsizetype bytes)
{
    std::lock_guard lock(d->mutex);
    d->images.setMaxCost(bytes);
}

qsizetype TXImageCache::totalBytes() const
{
    std::lock_guard lock(d->mutex);
    return d->images.totalCost();
}

} // namespace tavlocore
