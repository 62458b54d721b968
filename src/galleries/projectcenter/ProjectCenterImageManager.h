#pragma once

#include "galleries/projectcenter/ProjectCenterProject.h"

#include <QObject>
#include <QString>

// --- image manager ---
#include <QHash>
#include <QImage>
#include <QThreadPool>

#include <list>
#include <memory>
#include <mutex>

namespace platform {
struct ThumbnailRepresentation;
}
// --- end of image manager ---

namespace galleries {

inline const QString kProjectCenterProjectImageModifiedNotification =
    QStringLiteral("ProjectCenterProject Image Modified");

// --- image manager ---
inline const QString kProjectCenterImageCacheCountLimitKey = QStringLiteral("Project Center Image Cache Count Limit");
inline const QString kProjectCenterImageCacheMBLimitKey = QStringLiteral("Project Center Image Cache MB Limit");
inline const QString kProjectCenterLaunchImageDelayKey = QStringLiteral("Project Center Launch Image Delay");
inline constexpr qint64 kProjectCenterImageCacheDefaultCountLimit = 200;
inline constexpr qint64 kProjectCenterImageCacheDefaultMBLimit = 50;
inline constexpr double kProjectCenterLaunchImageDefaultDelay = 0.1;
// A thumbnail not handled by then is given up: the icon stays, the loading
// slot is freed and a late answer is dropped.
inline constexpr double kProjectCenterThumbnailWaitSeconds = 10.0;
inline constexpr int kProjectCenterThumbnailSide = 256;

// The manager's memory cache: least recently used entries leave first when
// either the number of entries or their total cost passes its limit.
class ProjectCenterImageCache {
public:
    ProjectCenterImageCache(qint64 countLimit, qint64 totalCostLimit);

    // Null when absent; a hit becomes the most recently used.
    QImage objectForKey(const QString& key);
    // An entry costlier than the whole limit is not kept.
    void setObjectForKey(const QImage& image, const QString& key, qint64 cost);
    void removeAllObjects();

    qint64 count() const { return qint64(m_entries.size()); }
    qint64 totalCost() const { return m_totalCost; }
    qint64 countLimit() const { return m_countLimit; }
    qint64 totalCostLimit() const { return m_totalCostLimit; }

private:
    struct Entry {
        QString key;
        QImage image;
        qint64 cost = 0;
    };
    void evict();

    qint64 m_countLimit;
    qint64 m_totalCostLimit;
    qint64 m_totalCost = 0;
    std::list<Entry> m_entries; // most recently used first
    QHash<QString, std::list<Entry>::iterator> m_index;
};
// --- end of image manager ---

// Gives every tracked project its picture: an icon at once, then a thumbnail
// made off the main thread and kept in a memory cache.
class ProjectCenterImageManager : public QObject {
    Q_OBJECT
public:
    static ProjectCenterImageManager& sharedManager();

    void requestImageForProject(const ProjectCenterProjectPtr& project);
    void cancelImageRequestForProject(const ProjectCenterProjectPtr& project);
    void setLaunchInProgress(bool inProgress);
    bool launchInProgress() const { return m_launchInProgress; }

    // --- image manager ---
    // The steps of a request, main thread.
    void setImmediateIconForProject(const ProjectCenterProjectPtr& project);
    void performImageLoadingForProject(const ProjectCenterProjectPtr& project);
    // Any thread; an empty uuid does nothing.
    void markRequestComplete(const QString& uuid);
    // "path_mtime", the modification time in seconds with six decimals.
    static QString cacheKeyForProjectPath(const QString& path);

    // The icon of a project file that is there.
    static QImage projectFileIcon();

    // Any thread.
    bool isRequestActive(const QString& uuid) const;
    ProjectCenterImageCache& imageCache() { return m_imageCache; }
    // Waits for the loading slots to empty (tests, benchmarks).
    bool waitForLoadingSlots(int milliseconds);
    // --- end of image manager ---

private:
    ProjectCenterImageManager();

    // --- image manager ---
    struct Job;
    void requestOnMainThread(const ProjectCenterProjectPtr& project);
    void startWaiting(const std::shared_ptr<Job>& job);
    void handleResult(const std::shared_ptr<Job>& job, const platform::ThumbnailRepresentation& representation);
    void giveUp(const std::shared_ptr<Job>& job);
    // Removes the uuid only while it stands for that request.
    void completeRequest(const QString& uuid, quint64 number);

    bool m_launchInProgress = false;
    QThreadPool m_imageLoadingQueue;
    ProjectCenterImageCache m_imageCache;
    mutable std::mutex m_syncMutex; // guards m_activeRequests and m_nextRequestNumber
    // uuid to the number of its request in flight.
    QHash<QString, quint64> m_activeRequests;
    quint64 m_nextRequestNumber = 0;
    // --- end of image manager ---
};

} // namespace galleries
