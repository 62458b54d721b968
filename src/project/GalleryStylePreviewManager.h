#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace tavlocore {
class TXStyleable;
}

namespace project {

// The style galleries' previews: one picture per style and preview
// identity, cached by "<style UUID>|<preview identifier>". Each key renders
// once at a time (later requests only wait for it), at most two at once, at
// low priority on a pool of its own, from a sample that belongs to the
// rendering alone. Completions run on the main thread on a later turn, and
// only while the receiver they were given lives. A style modified or removed
// loses its pictures; a refresh of all styles loses them all. Main thread,
// but for the renderings.
class GalleryStylePreviewManager : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const QImage& image)>;
    // Draws the sample in the style on the pool; a null image or an
    // exception is a failed rendering.
    using Renderer = std::function<QImage(const tavlocore::TXStyleable& sample, const QVariantMap& style)>;

    static GalleryStylePreviewManager& sharedPreviewManager();
    explicit GalleryStylePreviewManager(QObject* parent = nullptr);
    // Waits for the renderings under way; their completions never run.
    ~GalleryStylePreviewManager() override;

    static QString cacheKeyForStyleUUIDPreviewIdentifier(const QString& uuid, const QString& previewIdentifier);
    QImage cachedImageForKey(const QString& key) const { return m_cache.value(key); }
    // Whether a request for the key would be answered without a sample.
    bool needsSampleForKey(const QString& key) const
    {
        return !m_cache.contains(key) && !m_renderingOfKey.contains(key);
    }

    // From the cache (on a later turn), else from the key's rendering,
    // started when none is under way. From here on no one else may hold or
    // change `sample`. A null receiver lets the completion always run.
    void requestImageForKey(const QString& key, const QString& styleUUID, const QVariantMap& style,
                            std::shared_ptr<const tavlocore::TXStyleable> sample, QObject* receiver,
                            Completion completion);
    // The completion with the image on a later turn, while the receiver lives.
    void completeLater(QObject* receiver, Completion completion, const QImage& image = QImage());

    void removeCachedImagesForStyleUUID(const QString& uuid);
    void removeAllCachedImages();

    // Tests stand in a slow or failing renderer; an empty one restores the
    // style's own sample drawing.
    void setRenderer(Renderer renderer);
    int renderingsStarted() const { return m_renderingsStarted; }
    int renderingsUnderWay() const { return int(m_renderings.size()); }
    int cachedImageCount() const { return int(m_cache.size()); }
    const QThreadPool& renderingPool() const { return m_pool; }
    // Tests and benchmarks: until every rendering has finished and its
    // completions ran.
    void waitForIdle();

private:
    struct Waiter {
        QPointer<QObject> receiver;
        bool heldReceiver = false;
        Completion completion;
    };
    struct Rendering {
        QString key;
        std::vector<Waiter> waiters;
        // The style changed meanwhile: the picture is no longer its look.
        bool outdated = false;
    };

    static Waiter waiterFor(QObject* receiver, Completion completion);
    static void deliver(const std::vector<Waiter>& waiters, const QImage& image);
    void finishRendering(quint64 rendering, const QImage& image, const QString& failure);
    void outdateRenderings(const std::function<bool(const QString& key)>& matches);

    QThreadPool m_pool;
    std::shared_ptr<Renderer> m_renderer;
    QHash<QString, QImage> m_cache;
    QHash<quint64, Rendering> m_renderings;
    QHash<QString, quint64> m_renderingOfKey;
    quint64 m_nextRendering = 1;
    int m_renderingsStarted = 0;
};

} // namespace project
