#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tavlocore {
class TXStyleable;
}

namespace project {

// The style galleries' previews: one picture per style and preview
// identity, cached by "<style UUID>|<preview identifier>" with no limit but
// invalidation. Requests for the same key under the same revisions (the
// style's and the whole cache's) join one generation; at most two
// generations draw at once, at low priority on a pool of their own, each
// from a sample that belongs to it alone. A generation whose style changed
// meanwhile, or that failed, is not kept and answers its callers with a
// null image. Completions run on the main thread, on a later turn, in the
// order their requests came, and only while the receiver they were given
// lives. Requests on the main thread; the dictionaries and revisions are
// shared with the pool under one lock.
class GalleryStylePreviewManager : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const QImage& image)>;
    // Draws the sample in the style on the pool; a null image or an
    // exception is a failed generation.
    using Renderer = std::function<QImage(const tavlocore::TXStyleable& sample, const QVariantMap& style)>;

    static GalleryStylePreviewManager& sharedManager();
    explicit GalleryStylePreviewManager(QObject* parent = nullptr);
    // Waits for the generations under way; their completions never run.
    ~GalleryStylePreviewManager() override;

    static QString cacheKeyForStyleUUIDPreviewIdentifier(const QString& uuid, const QString& previewIdentifier);
    QImage imageForCacheKey(const QString& key) const;
    // Whether a request for the key would be answered without a sample:
    // cached, or joining a generation under way.
    bool needsSampleForKey(const QString& key, const QString& styleUUID) const;

    // From the cache (on a later turn), else from the generation of the
    // key under the current revisions, started when none is under way.
    // From here on no one else may hold or change `sample`; none gives a
    // null image. A null receiver lets the completion always run; a null
    // completion asks for nothing.
    void requestImageForCacheKeyStyleUUIDStyleStyleableObjectCompletion(
        const QString& key, const QString& styleUUID, const QVariantMap& style,
        std::shared_ptr<const tavlocore::TXStyleable> sample, QObject* receiver, Completion completion);
    // The completion with the image on a later turn, while the receiver lives.
    void completeLater(QObject* receiver, Completion completion, const QImage& image = QImage());

    // The style's pictures go (keys beginning "<uuid>|"), and its
    // generations under way answer none. From any thread.
    void styleChanged(const QString& uuid);
    // Every picture goes, and every generation under way answers none.
    void stylesRefreshed();

    quint64 revisionOfStyle(const QString& uuid) const;
    quint64 cacheRevision() const;

    // Tests stand in a slow or failing renderer; an empty one restores the
    // style's own sample drawing.
    void setRenderer(Renderer renderer);
    int generationsStarted() const { return m_generationsStarted; }
    // Request keys waiting for their generation's delivery.
    int generationsUnderWay() const;
    int cachedImageCount() const;
    const QThreadPool& renderingPool() const { return m_pool; }
    // Tests and benchmarks: until every generation has been delivered.
    void waitForIdle();

private:
    struct Waiter {
        QPointer<QObject> receiver;
        bool heldReceiver = false;
        Completion completion;
    };
    struct Revisions {
        quint64 style = 0;
        quint64 cache = 0;
        bool operator==(const Revisions&) const = default;
    };

    static Waiter waiterFor(QObject* receiver, Completion completion);
    static void deliver(const std::vector<Waiter>& waiters, const QImage& image);
    static QString requestKeyFor(const QString& key, const Revisions& revisions);
    // Under m_lock.
    Revisions currentRevisionsOfStyle(const QString& uuid) const;
    void generate(const Renderer& renderer, const QString& key, const QString& styleUUID, const QVariantMap& style,
                  std::shared_ptr<const tavlocore::TXStyleable> sample, const Revisions& revisions,
                  const QString& requestKey);
    void deliverGeneration(const QString& styleUUID, const Revisions& revisions, const QString& requestKey,
                           const QImage& image);

    QThreadPool m_pool;
    std::shared_ptr<const Renderer> m_renderer;
    std::atomic<int> m_generationsStarted{0};

    // Guards the dictionaries and the cache revision, never a rendering or
    // a completion.
    mutable std::mutex m_lock;
    QHash<QString, QImage> m_styleImageCache;
    QHash<QString, std::vector<Waiter>> m_inFlightCallbacks;
    QHash<QString, quint64> m_styleRevisions;
    quint64 m_cacheRevision = 0;
};

} // namespace project
