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

GalleryStylePreviewManager& GalleryStylePreviewManager::sharedPreviewManager()
{
    static auto* shared = new GalleryStylePreviewManager(QCoreApplication::instance());
    return *shared;
}

GalleryStylePreviewManager::GalleryStylePreviewManager(QObject* parent)
    : QObject(parent)
    , m_renderer(std::make_shared<Renderer>(drawSampleInStyle))
{
    m_pool.setObjectName(QStringLiteral("GalleryStylePreviewGeneration"));
    m_pool.setMaxThreadCount(2);
    m_pool.setThreadPriority(QThread::LowPriority);
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    const auto styleChanged = [this](const platform::Notification& notification) {
        removeCachedImagesForStyleUUID(notification.userInfo.value(tavlocore::kTXStyleManagerStyleUUIDKey).toString());
    };
    center.addObserver(this, tavlocore::kTXStyleManagerStyleModified, nullptr, styleChanged);
    center.addObserver(this, tavlocore::kTXStyleManagerStyleRemoved, nullptr, styleChanged);
    center.addObserver(this, tavlocore::kTXStyleManagerStylesRefreshed, nullptr,
                       [this](const platform::Notification&) { removeAllCachedImages(); });
}

GalleryStylePreviewManager::~GalleryStylePreviewManager()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The renderings post to this object; none may outlive it.
    m_pool.waitForDone();
}

QString GalleryStylePreviewManager::cacheKeyForStyleUUIDPreviewIdentifier(const QString& uuid,
                                                                         const QString& previewIdentifier)
{
    return uuid + QLatin1Char('|') + previewIdentifier;
}

GalleryStylePreviewManager::Waiter GalleryStylePreviewManager::waiterFor(QObject* receiver, Completion completion)
{
    return Waiter{QPointer<QObject>(receiver), receiver != nullptr, std::move(completion)};
}

void GalleryStylePreviewManager::deliver(const std::vector<Waiter>& waiters, const QImage& image)
{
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
    std::vector<Waiter> waiters{waiterFor(receiver, std::move(completion))};
    QMetaObject::invokeMethod(
        this, [waiters = std::move(waiters), image] { deliver(waiters, image); }, Qt::QueuedConnection);
}

void GalleryStylePreviewManager::requestImageForKey(const QString& key, const QString& styleUUID,
                                                    const QVariantMap& style,
                                                    std::shared_ptr<const tavlocore::TXStyleable> sample,
                                                    QObject* receiver, Completion completion)
{
    if (const auto cached = m_cache.constFind(key); cached != m_cache.constEnd()) {
        completeLater(receiver, std::move(completion), *cached);
        return;
    }
    if (const auto running = m_renderingOfKey.constFind(key); running != m_renderingOfKey.constEnd()) {
        m_renderings[*running].waiters.push_back(waiterFor(receiver, std::move(completion)));
        return;
    }
    if (!sample) {
        completeLater(receiver, std::move(completion));
        return;
    }
    const quint64 id = m_nextRendering++;
    Rendering& rendering = m_renderings[id];
    rendering.key = key;
    rendering.waiters.push_back(waiterFor(receiver, std::move(completion)));
    m_renderingOfKey.insert(key, id);
    ++m_renderingsStarted;
    m_pool.start([this, id, styleUUID, style, sample = std::move(sample), renderer = m_renderer]() mutable {
        QImage image;
        QString failure;
        try {
            image = (*renderer)(*sample, style);
            if (image.isNull())
                failure = QStringLiteral("nothing was drawn");
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        } catch (...) {
            failure = QStringLiteral("the drawing failed");
        }
        // The sample goes with the rendering, on this thread.
        sample.reset();
        if (!failure.isEmpty())
            platform::logLine(QString(), QStringLiteral("Unable to generate a preview for style %1: %2")
                                             .arg(styleUUID, failure));
        QMetaObject::invokeMethod(
            this, [this, id, image, failure] { finishRendering(id, image, failure); }, Qt::QueuedConnection);
    });
}

void GalleryStylePreviewManager::finishRendering(quint64 id, const QImage& image, const QString& failure)
{
    const auto found = m_renderings.find(id);
    if (found == m_renderings.end())
        return;
    Rendering rendering = std::move(*found);
    m_renderings.erase(found);
    if (m_renderingOfKey.value(rendering.key) == id)
        m_renderingOfKey.remove(rendering.key);
    const bool usable = failure.isEmpty() && !rendering.outdated;
    if (usable)
        m_cache.insert(rendering.key, image);
    deliver(rendering.waiters, usable ? image : QImage());
}

void GalleryStylePreviewManager::outdateRenderings(const std::function<bool(const QString& key)>& matches)
{
    // Later requests start afresh; the outdated renderings answer none.
    for (auto it = m_renderingOfKey.begin(); it != m_renderingOfKey.end();) {
        if (!matches(it.key())) {
            ++it;
            continue;
        }
        m_renderings[it.value()].outdated = true;
        it = m_renderingOfKey.erase(it);
    }
}

void GalleryStylePreviewManager::removeCachedImagesForStyleUUID(const QString& uuid)
{
    if (uuid.isEmpty())
        return;
    const QString prefix = uuid + QLatin1Char('|');
    const auto ofStyle = [&prefix](const QString& key) { return key.startsWith(prefix); };
    for (auto it = m_cache.begin(); it != m_cache.end();)
        it = ofStyle(it.key()) ? m_cache.erase(it) : std::next(it);
    outdateRenderings(ofStyle);
}

void GalleryStylePreviewManager::removeAllCachedImages()
{
    m_cache.clear();
    outdateRenderings([](const QString&) { return true; });
}

void GalleryStylePreviewManager::setRenderer(Renderer renderer)
{
    m_renderer = std::make_shared<Renderer>(renderer ? std::move(renderer) : Renderer(drawSampleInStyle));
}

void GalleryStylePreviewManager::waitForIdle()
{
    while (!m_renderings.empty()) {
        m_pool.waitForDone();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

} // namespace project
