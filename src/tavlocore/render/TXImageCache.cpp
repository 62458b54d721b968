#include "tavlocore/render/TXImageCache.h"

#include "tavlocore/render/TXImageFiles.h"
#include "tavlocore/render/TXPDFPages.h"

#include <QCache>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace tavlocore {

namespace {

// Larger pictures are refused rather than decoded into gigabytes.
constexpr qint64 kMaximumImagePixels = qint64(256) * 1024 * 1024 / 4;

// PDF files are pictures of their first page, drawn sharp enough for a
// screen twice as dense as the page.
constexpr qint64 kMaximumPDFFileBytes = qint64(64) * 1024 * 1024;
constexpr double kPDFPixelsPerPoint = 2.0;

// Screen decodes fit a square whose side grows in steps of √2 from 64
// pixels; past the largest step the whole picture is decoded.
constexpr int kSmallestSideStep = 64;
constexpr int kLargestSideStep = 4096;
constexpr int kDecodingThreads = 2;
// Decodes waiting at most; a picture asked for beyond that is asked for
// again by the repaint that the next finished decode brings.
constexpr int kMaximumQueuedDecodes = 64;

int sideStep(int index)
{
    return int(std::lround(kSmallestSideStep * std::exp2(index / 2.0)));
}

int sideStepFor(const QSize& pixelSize)
{
    const int side = std::max({1, pixelSize.width(), pixelSize.height()});
    int index = 0;
    while (sideStep(index) < side && sideStep(index) < kLargestSideStep)
        ++index;
    return std::min(sideStep(index), kLargestSideStep);
}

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

// The picture as the renderer draws it: turned as the file says, in a
// format QPainter draws fast. `side` 0 reads every pixel.
QImage decode(const QString& path, qint64 fileSize, int side)
{
    TXImageReadOptions options;
    options.autoTransform = true;
    options.maximumPixels = kMaximumImagePixels;
    if (side > 0)
        options.fitting = QSize(side, side);
    QImage image = readImageFile(path, options);
    if (image.isNull())
        image = firstPageOfPDFFile(path, fileSize);
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied
        && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    return image;
}

} // namespace

struct TXImageCache::Private {
    struct Held {
        QImage image;
        // Every pixel of the file, as output needs it.
        bool full = false;
        // The side of the square a scaled picture was fitted into.
        int side = 0;
    };

    mutable std::mutex mutex;
    QCache<QString, Held> images{qsizetype(128) * 1024 * 1024};
    // Files that could not be decoded, so they are not read again each draw.
    QCache<QString, bool> failures{1024};
    // Keys with their side step, queued or under way.
    QSet<QString> pending;
    QThreadPool pool;

    void store(const QString& key, const QImage& image, bool full, int side)
    {
        if (image.isNull()) {
            failures.insert(key, new bool(true));
            return;
        }
        // A scaled picture never replaces the whole one.
        if (const Held* held = images.object(key); held && held->full && !full)
            return;
        images.insert(key, new Held{image, full, side}, std::max<qsizetype>(1, image.sizeInBytes()));
    }
};

TXImageCache::TXImageCache()
    : d(std::make_unique<Private>())
{
    d->pool.setMaxThreadCount(kDecodingThreads);
    // Made by whichever thread asks first; it belongs to the main thread,
    // which outlives the others.
    if (QCoreApplication* application = QCoreApplication::instance())
        moveToThread(application->thread());
}

TXImageCache::~TXImageCache()
{
    d->pool.clear();
    d->pool.waitForDone();
}

TXImageCache& TXImageCache::shared()
{
    static TXImageCache cache;
    return cache;
}

namespace {

QString keyOfFile(const QString& path, const QFileInfo& info)
{
    return path + QLatin1Char('\n') + QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('\n')
         + QString::number(info.size());
}

} // namespace

QImage TXImageCache::imageAtPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QString key = keyOfFile(path, info);
    {
        std::lock_guard lock(d->mutex);
        if (const Private::Held* held = d->images.object(key); held && held->full)
            return held->image;
        if (d->failures.contains(key))
            return {};
    }
    const QImage image = decode(path, info.size(), 0);
    std::lock_guard lock(d->mutex);
    d->store(key, image, true, 0);
    return image;
}

TXImageCache::Picture TXImageCache::imageAtPathForPixelSize(const QString& path, const QSize& pixelSize)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return Picture{QImage(), true};
    const QString key = keyOfFile(path, info);
    const int step = sideStepFor(pixelSize);
    // Past the largest step the picture is wanted whole.
    const int side = step >= kLargestSideStep ? 0 : step;
    const QString job = key + QLatin1Char('\n') + QString::number(side);
    QImage shown;
    {
        std::lock_guard lock(d->mutex);
        if (d->failures.contains(key))
            return Picture{QImage(), true};
        if (const Private::Held* held = d->images.object(key)) {
            if (held->full || (side > 0 && held->side >= side))
                return Picture{held->image, false};
            shown = held->image;
        }
        if (d->pending.contains(job) || d->pending.size() >= kMaximumQueuedDecodes)
            return Picture{shown, false};
    }
    std::lock_guard lock(d->mutex);
    if (d->pending.contains(job))
        return Picture{shown, false};
    d->pending.insert(job);
    const qint64 fileSize = info.size();
    d->pool.start([this, path, fileSize, key, job, side] {
        const QImage image = decode(path, fileSize, side);
        // A picture smaller than the square is the whole file.
        const bool full = side == 0 || (image.width() < side && image.height() < side);
        {
            std::lock_guard lock(d->mutex);
            d->pending.remove(job);
            d->store(key, image, full, side);
        }
        emit imageAvailable(path);
    });
    return Picture{shown, false};
}

bool TXImageCache::isDecoding() const
{
    std::lock_guard lock(d->mutex);
    return !d->pending.isEmpty();
}

void TXImageCache::waitForDecodes()
{
    d->pool.waitForDone();
}

void TXImageCache::clear()
{
    {
        std::lock_guard lock(d->mutex);
        d->images.clear();
        d->failures.clear();
    }
    emit cleared();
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
