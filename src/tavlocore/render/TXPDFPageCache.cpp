#include "tavlocore/render/TXPDFPageCache.h"

#include "tavlocore/render/TXPDFDocuments.h"

#include <QCache>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace tavlocore {

namespace {

constexpr int kSmallestWidthStep = 64;
constexpr int kRenderingThreads = 2;
// Pages that failed, remembered so they are not tried at every draw.
constexpr int kRememberedFailures = 4096;

// The width step at or above `width`: 64 pixels times a power of √2.
int widthStepFor(int width)
{
    double step = kSmallestWidthStep;
    while (step < width && step < TXPDFDocuments::kMaximumPageSide)
        step *= M_SQRT2;
    return std::min(int(std::ceil(step)), TXPDFDocuments::kMaximumPageSide);
}

// A held image serves steps from half its own up to its own.
bool serves(int heldStep, int wantedStep)
{
    return heldStep >= wantedStep && heldStep <= 2 * wantedStep;
}

} // namespace

struct TXPDFPageCache::Private {
    struct Held {
        QImage image;
        int step = 0;
    };

    mutable std::mutex mutex;
    QCache<QString, Held> images{qsizetype(256) * 1024 * 1024};
    QCache<QString, bool> failures{kRememberedFailures};
    // Page keys with their width step, queued or under way.
    QSet<QString> pending;
    QThreadPool pool;

    void store(const QString& key, const QImage& image, int step)
    {
        if (image.isNull())
            failures.insert(key, new bool(true));
        else
            images.insert(key, new Held{image, step}, std::max<qsizetype>(1, image.sizeInBytes()));
    }
};

TXPDFPageCache::TXPDFPageCache()
    : d(std::make_unique<Private>())
{
    // Made first, so the documents outlive the renders that use them.
    TXPDFDocuments::shared();
    d->pool.setMaxThreadCount(kRenderingThreads);
    // Made by whichever thread asks first; it belongs to the main thread,
    // which outlives the others.
    if (QCoreApplication* application = QCoreApplication::instance())
        moveToThread(application->thread());
}

TXPDFPageCache::~TXPDFPageCache()
{
    d->pool.clear();
    d->pool.waitForDone();
}

TXPDFPageCache& TXPDFPageCache::shared()
{
    static TXPDFPageCache cache;
    return cache;
}

TXPDFPageCache::Page TXPDFPageCache::pageImage(const QString& path, int page, int pixelWidth, bool wait)
{
    const QString identity = TXPDFDocuments::identityOfFileAtPath(path);
    if (identity.isEmpty())
        return Page{QImage(), true};
    const QString key = identity + QLatin1Char('\n') + QString::number(page);
    const int step = widthStepFor(std::max(1, pixelWidth));
    QImage shown;
    {
        std::lock_guard lock(d->mutex);
        if (d->failures.contains(key))
            return Page{QImage(), true};
        if (const Private::Held* held = d->images.object(key)) {
            if (serves(held->step, step))
                return Page{held->image, false};
            shown = held->image;
        }
        if (!wait) {
            const QString job = key + QLatin1Char('\n') + QString::number(step);
            if (!d->pending.contains(job)) {
                d->pending.insert(job);
                d->pool.start([this, path, page, step, key, job] {
                    const QImage image = TXPDFDocuments::shared().renderPageAtPath(path, page, step);
                    {
                        std::lock_guard lock(d->mutex);
                        d->pending.remove(job);
                        d->store(key, image, step);
                    }
                    emit pageImageAvailable(path);
                });
            }
            return Page{shown, false};
        }
    }
    const QImage image = TXPDFDocuments::shared().renderPageAtPath(path, page, step);
    std::lock_guard lock(d->mutex);
    d->store(key, image, step);
    return Page{image, image.isNull()};
}

bool TXPDFPageCache::isRendering() const
{
    std::lock_guard lock(d->mutex);
    return !d->pending.isEmpty();
}

void TXPDFPageCache::waitForRenders()
{
    d->pool.waitForDone();
}

void TXPDFPageCache::clear()
{
    std::lock_guard lock(d->mutex);
    d->images.clear();
    d->failures.clear();
}

// --- pdf view module ---
void TXPDFPageCache::removePagesOfFile(const QString& path)
{
    if (path.isEmpty())
        return;
    // Keys begin with the file's absolute path and a line break.
    const QString prefix = QFileInfo(path).absoluteFilePath() + QLatin1Char('\n');
    std::lock_guard lock(d->mutex);
    for (const QString& key : d->images.keys())
        if (key.startsWith(prefix))
            d->images.remove(key);
    for (const QString& key : d->failures.keys())
        if (key.startsWith(prefix))
            d->failures.remove(key);
}
// --- end of pdf view module ---

void TXPDFPageCache::setMaximumBytes(qsizetype bytes)
{
    std::lock_guard lock(d->mutex);
    d->images.setMaxCost(bytes);
}

qsizetype TXPDFPageCache::totalBytes() const
{
    std::lock_guard lock(d->mutex);
    return d->images.totalCost();
}

} // namespace tavlocore
