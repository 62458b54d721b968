/*
 * Answers requests for style pictures from a cache, or joins them to a drawing already running for
 * the same request key, or starts a new one on the pool. A finished picture is cached from the
 * pool thread and then posted back as a queued call, which hands it to the waiters gathered under
 * that request key. Revision counters take the place of cancelling: a style change or a refresh
 * raises a number, and a drawing begun under the old number is neither cached nor shown. The lock
 * covers the dictionaries and counters and is released before any drawing or completion runs.
 */
#include "project/GalleryStylePreviewManager.h"

#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/styles/TXStyleNotifications.h"
#include "tavlocore/styles/TXStyleable.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>

namespace project {

namespace {

QImage drawSampleInStyle(const tavlocore::TXStyleable& sample, const QVariantMap& style)
{
    return sample.imageForSampleWithStyle(style);
}

} // namespace

GalleryStylePreviewManager& GalleryStylePreviewManager::sharedManager()
{
    static GalleryStylePreviewManager* const shared = [] {
        auto* manager = new GalleryStylePreviewManager;
        // Deliveries are queued to the manager: it must live on the main thread.
        if (QCoreApplication* application = QCoreApplication::instance()) {
            // An object with a parent cannot be moved, and a child must live in its parent's
            // thread, so the move comes before setParent.
            manager->moveToThread(application->thread());
            manager->setParent(application);
        }
        return manager;
    }();
    return *shared;
}

GalleryStylePreviewManager::GalleryStylePreviewManager(QObject* parent)
    : QObject(parent)
    , m_renderer(std::make_shared<const Renderer>(drawSampleInStyle))
{
    m_pool.setObjectName(QStringLiteral("GalleryStylePreviewGeneration"));
    m_pool.setMaxThreadCount(2);
    m_pool.setThreadPriority(QThread::LowPriority);
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    const auto changed = [this](const platform::Notification& notification) {
        styleChanged(notification.userInfo.value(tavlocore::kTXStyleManagerStyleUUIDKey).toString());
    };
    // The object's address serves as the observer identity; the destructor passes the same one to
    // remove the registrations.
    center.addObserver(static_cast<const void*>(this), tavlocore::kTXStyleManagerStyleModified, nullptr, changed);
    center.addObserver(static_cast<const void*>(this), tavlocore::kTXStyleManagerStyleRemoved, nullptr, changed);
    center.addObserver(static_cast<const void*>(this), tavlocore::kTXStyleManagerStylesRefreshed, nullptr,
                       [this](const platform::Notification&) { stylesRefreshed(); });
}

GalleryStylePreviewManager::~GalleryStylePreviewManager()
{
    platform::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
    // The generations post to this object; none may outlive it.
    m_pool.waitForDone();
}

QString GalleryStylePreviewManager::cacheKeyForStyleUUIDPreviewIdentifier(const QString& uuid,
                                                                         const QString& previewIdentifier)
{
    // The identifier comes first and ends in a bar so that styleChanged can find a style's
    // pictures by prefix: "A|" matches "A|p" but not "AB|p".
    return uuid + QLatin1Char('|') + previewIdentifier;
}

QString GalleryStylePreviewManager::requestKeyFor(const QString& key, const Revisions& revisions)
{
    // Key "A|p" at style revision 2 and cache revision 0 gives "A|p|2|0". After a change the next
    // request gets "A|p|3|0" and so cannot join the outdated drawing.
    return key + QLatin1Char('|') + QString::number(revisions.style) + QLatin1Char('|')
        + QString::number(revisions.cache);
}

GalleryStylePreviewManager::Revisions GalleryStylePreviewManager::currentRevisionsOfStyle(const QString& uuid) const
{
    // A style that has not changed yet has no entry and counts as revision 0. The mutex is not
    // recursive, so this must not lock it again.
    return Revisions{m_styleRevisions.value(uuid, 0), m_cacheRevision};
}

QImage GalleryStylePreviewManager::imageForCacheKey(const QString& key) const
{
    const std::lock_guard lock(m_lock);
    return m_styleImageCache.value(key);
}

bool GalleryStylePreviewManager::needsSampleForKey(const QString& key, const QString& styleUUID) const
{
    const std::lock_guard lock(m_lock);
    // True when the caller has to bring a sample: no picture is cached and no generation runs
    // under the current revisions. One still running under older revisions does not count.
    return !m_styleImageCache.contains(key)
        && !m_inFlightCallbacks.contains(requestKeyFor(key, currentRevisionsOfStyle(styleUUID)));
}

quint64 GalleryStylePreviewManager::revisionOfStyle(const QString& uuid) const
{
    const std::lock_guard lock(m_lock);
    return m_styleRevisions.value(uuid, 0);
}

quint64 GalleryStylePreviewManager::cacheRevision() const
{
    const std::lock_guard lock(m_lock);
    return m_cacheRevision;
}

int GalleryStylePreviewManager::generationsUnderWay() const
{
    const std::lock_guard lock(m_lock);
    return int(m_inFlightCallbacks.size());
}

int GalleryStylePreviewManager::cachedImageCount() const
{
    const std::lock_guard lock(m_lock);
    return int(m_styleImageCache.size());
}

GalleryStylePreviewManager::Waiter GalleryStylePreviewManager::waiterFor(QObject* receiver, Completion completion)
{
    // A QPointer whose object died looks the same as one that was never set. The flag keeps them
    // apart, so deliver skips the first and still runs the second.
    return Waiter{QPointer<QObject>(receiver), receiver != nullptr, std::move(completion)};
}

void GalleryStylePreviewManager::deliver(const std::vector<Waiter>& waiters, const QImage& image)
{
    // Each receiver is checked just before its own completion, so one deleted by an earlier
    // completion in the list is skipped too.
    for (const Waiter& waiter : waiters) {
        // A receiver that went meanwhile has nothing left to show it in.
        if (waiter.heldReceiver && !waiter.receiver)
            continue;
        if (waiter.completion)
            waiter.completion(image);
    }
}

void GalleryStylePreviewManager::completeLater(QObject* receiver, Completion completion, const QImage& image)
{
    if (!completion)
        return;
    std::vector<Waiter> waiters{waiterFor(receiver, std::move(completion))};
    // Queued even when called on the main thread, so a completion never runs inside the request
    // that asked for it.
    QMetaObject::invokeMethod(
        this, [waiters = std::move(waiters), image] { deliver(waiters, image); }, Qt::QueuedConnection);
}

void GalleryStylePreviewManager::requestImageForCacheKeyStyleUUIDStyleStyleableObjectCompletion(
    const QString& key, const QString& styleUUID, const QVariantMap& style,
    std::shared_ptr<const tavlocore::TXStyleable> sample, QObject* receiver, Completion completion)
{
    if (!completion)
        return;
    // generate stores no null image, so null here means the key is not cached.
    if (const QImage cached = imageForCacheKey(key); !cached.isNull()) {
        completeLater(receiver, std::move(completion), cached);
        return;
    }
    Revisions revisions;
    QString requestKey;
    {
        // Reading the revisions and joining or adding the entry happen under one lock. A request
        // therefore either gets into the list before deliverGeneration takes it, or finds no entry
        // and starts a new drawing.
        const std::lock_guard lock(m_lock);
        revisions = currentRevisionsOfStyle(styleUUID);
        requestKey = requestKeyFor(key, revisions);
        auto waiting = m_inFlightCallbacks.find(requestKey);
        const bool first = waiting == m_inFlightCallbacks.end();
        // The entry itself marks the generation as under way; later requests only append to it,
        // and their samples are not used.
        if (first)
            waiting = m_inFlightCallbacks.insert(requestKey, {});
        waiting->push_back(waiterFor(receiver, std::move(completion)));
        if (!first)
            return;
    }
    ++m_generationsStarted;
    // The job shares ownership of the renderer, so setRenderer can replace it while drawings run.
    // It is mutable so that the sample can be moved out and released by generate.
    m_pool.start([this, renderer = m_renderer, key, styleUUID, style, sample = std::move(sample), revisions,
                  requestKey]() mutable {
        generate(*renderer, key, styleUUID, style, std::move(sample), revisions, requestKey);
    });
}

void GalleryStylePreviewManager::generate(const Renderer& renderer, const QString& key, const QString& styleUUID,
                                          const QVariantMap& style, std::shared_ptr<const tavlocore::TXStyleable> sample,
                                          const Revisions& revisions, const QString& requestKey)
{
    QImage image;
    // Without a sample nothing is drawn or logged, but the null image is still delivered below, so
    // the waiters get their answer.
    if (sample) {
        QString failure;
        // No exception may leave the pool job, and the delivery below must still be posted:
        // without it the entry in m_inFlightCallbacks would stay and waitForIdle would not end.
        try {
            image = renderer(*sample, style);
            if (image.isNull())
                failure = QStringLiteral("nothing was drawn");
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        } catch (...) {
            failure = QStringLiteral("the drawing failed");
        }
        if (!failure.isEmpty()) {
            image = QImage();
            platform::logLine(QString(),
                              QStringLiteral("Unable to generate a preview for style %1: %2").arg(styleUUID, failure));
        }
    }
    // The sample goes with the generation, on this thread.
    sample.reset();
    {
        // styleChanged takes the same lock, so a change either came first and keeps the picture
        // out, or comes later and erases it.
        const std::lock_guard lock(m_lock);
        if (!image.isNull() && currentRevisionsOfStyle(styleUUID) == revisions)
            m_styleImageCache.insert(key, image);
    }
    QMetaObject::invokeMethod(
        this,
        [this, styleUUID, revisions, requestKey, image] {
            deliverGeneration(styleUUID, revisions, requestKey, image);
        },
        Qt::QueuedConnection);
}

void GalleryStylePreviewManager::deliverGeneration(const QString& styleUUID, const Revisions& revisions,
                                                   const QString& requestKey, const QImage& image)
{
    std::vector<Waiter> waiters;
    bool stale = false;
    {
        const std::lock_guard lock(m_lock);
        // Checked a second time because the style may have changed between the caching and this
        // turn. The entry is still found, as its key holds the revisions the drawing began with.
        stale = currentRevisionsOfStyle(styleUUID) != revisions;
        if (auto waiting = m_inFlightCallbacks.find(requestKey); waiting != m_inFlightCallbacks.end()) {
            waiters = std::move(*waiting);
            m_inFlightCallbacks.erase(waiting);
        }
    }
    // Called with the lock released: a completion may request another picture, which locks the
    // mutex again.
    deliver(waiters, stale ? QImage() : image);
}

void GalleryStylePreviewManager::styleChanged(const QString& uuid)
{
    if (uuid.isEmpty())
        return;
    const QString prefix = uuid + QLatin1Char('|');
    const std::lock_guard lock(m_lock);
    // A first change creates the entry at 0 and raises it to 1. Raising it under the same lock as
    // the erasing keeps a running generation from putting an old picture back.
    ++m_styleRevisions[uuid];
    for (auto it = m_styleImageCache.begin(); it != m_styleImageCache.end();)
        it = it.key().startsWith(prefix) ? m_styleImageCache.erase(it) : std::next(it);
}

void GalleryStylePreviewManager::stylesRefreshed()
{
    const std::lock_guard lock(m_lock);
    // One number outdates every running generation at once, without touching the entries of single
    // styles.
    ++m_cacheRevision;
    m_styleImageCache.clear();
}

void GalleryStylePreviewManager::setRenderer(Renderer renderer)
{
    // Generations already started keep the renderer they captured; only later ones use this one.
    m_renderer = std::make_shared<const Renderer>(renderer ? std::move(renderer) : Renderer(drawSampleInStyle));
}

void GalleryStylePreviewManager::waitForIdle()
{
    // waitForDone ends the drawings, but their deliveries are queued events that processEvents has
    // to run. Completions may start new generations, hence the loop.
    while (generationsUnderWay() > 0) {
        m_pool.waitForDone();
        QCoreApplication::processEvents();
    }
    // Answers from completeLater are not counted as under way, so they get a turn of their own
    // here.
    QCoreApplication::processEvents();
}

} // namespace project
