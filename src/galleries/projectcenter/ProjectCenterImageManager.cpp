/*
 * Gives projects their pictures: a cached thumbnail at once, or a file icon first and the
 * generated thumbnail later. requestImageForProject moves to the main thread, registers a numbered
 * request per uuid in m_activeRequests and schedules the loading, which occupies a thread of
 * m_imageLoadingQueue until the job is settled. A result, a time-out and a vanished project
 * compete for the job's finished flag, and the winner frees the thread. m_activeRequests is
 * guarded by m_syncMutex; a result whose number is no longer registered is dropped.
 */
#include "galleries/projectcenter/ProjectCenterImageManager.h"

#include "galleries/projectcenter/ProjectCenter.h"
#include "hvcore/TintedImages.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/ThumbnailGenerator.h"
#include "platform/UserDefaults.h"
#include "tavlocore/render/TXFileIcons.h"
#include "tavlocore/render/TXThumbnailGenerator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QScopeGuard>
#include <QScreen>
#include <QSemaphore>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace galleries {

namespace {

const QString kLogTag = QStringLiteral("Project Center Image Manager");
const QString kWaitExpiredSelector = QStringLiteral("thumbnailWaitExpired");
const QString kPerformLoadingSelector = QStringLiteral("performImageLoadingForProject");
const QString kProjectMimeIconName = QStringLiteral("application-x-tavlo-project");
// Applied before the conversion to bytes, so a huge setting cannot overflow the product: 4096 *
// 1024 * 1024 is 4294967296, which fits a qint64.
constexpr qint64 kMaximumCacheMBLimit = 4096;
// A stored delay beyond this would keep thumbnails from a whole launch.
constexpr double kMaximumLaunchDelay = 10.0;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

bool isMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// A limit of none or less would leave the cache unbounded.
qint64 positiveOr(qint64 value, qint64 fallback)
{
    return value > 0 ? value : fallback;
}

// Without a file manager that keeps files only in the cloud, a file that is
// there is held here.
bool isReachableLocalFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

// Counts device-independent points at four bytes each: 512 by 512 pixels at a ratio of 2 cost 256
// * 256 * 4 = 262144. A ratio of zero or less counts as 1, which avoids a division by zero.
qint64 costOfImage(const QImage& image)
{
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    return qint64(image.width() / ratio * (image.height() / ratio) * 4.0);
}

} // namespace

// --- image cache ---

ProjectCenterImageCache::ProjectCenterImageCache(qint64 countLimit, qint64 totalCostLimit)
    : m_countLimit(countLimit), m_totalCostLimit(totalCostLimit)
{
}

QImage ProjectCenterImageCache::objectForKey(const QString& key)
{
    const auto found = m_index.constFind(key);
    if (found == m_index.constEnd())
        return {};
    // A hit moves the entry to the front, making it the last to be evicted. Splicing relinks the
    // node without copying it, so the iterators held in m_index stay valid.
    m_entries.splice(m_entries.begin(), m_entries, found.value());
    return m_entries.front().image;
}

void ProjectCenterImageCache::setObjectForKey(const QImage& image, const QString& key, qint64 cost)
{
    // The old entry goes first, so that its cost is not counted twice. A null image therefore acts
    // as a removal of the key.
    if (const auto found = m_index.constFind(key); found != m_index.constEnd()) {
        m_totalCost -= found.value()->cost;
        m_entries.erase(found.value());
        m_index.remove(key);
    }
    // An image dearer than the whole budget is not stored: eviction would throw out the others and
    // then the image itself.
    if (image.isNull() || cost > m_totalCostLimit)
        return;
    // A negative cost counts as zero, as it would otherwise lower the total and let the cache
    // outgrow its limit.
    m_entries.push_front({key, image, qMax<qint64>(0, cost)});
    m_index.insert(key, m_entries.begin());
    m_totalCost += m_entries.front().cost;
    evict();
}

void ProjectCenterImageCache::removeAllObjects()
{
    m_entries.clear();
    m_index.clear();
    m_totalCost = 0;
}

void ProjectCenterImageCache::evict()
{
    // Entries leave from the back, the least recently used end. With a count limit of 2, storing A
    // and B, reading A and storing C leaves C and A; B is dropped.
    while (!m_entries.empty() && (count() > m_countLimit || m_totalCost > m_totalCostLimit)) {
        m_totalCost -= m_entries.back().cost;
        // The index entry has to go before pop_back, since the key is read from the list node that
        // pop_back destroys.
        m_index.remove(m_entries.back().key);
        m_entries.pop_back();
    }
}

// --- manager ---

struct ProjectCenterImageManager::Job {
    // Compared with the number registered for the uuid, this tells whether the job still speaks
    // for the current request.
    quint64 number = 0;
    QString uuid;
    QString path;
    QString cacheKey;
    QString title;
    // Weak, so that a thumbnail under way does not keep a removed project alive.
    std::weak_ptr<ProjectCenterProject> project;
    platform::ThumbnailRequest request;
    // Whoever sets it first (the result, the time-out, a vanished record)
    // frees the loading slot.
    std::atomic<bool> finished{false};
    // The loading thread blocks on this. It is released by whoever turned finished from false to
    // true, hence once per job.
    QSemaphore handled;
    platform::PerformToken waitToken = 0; // main thread
};

ProjectCenterImageManager::ProjectCenterImageManager()
    : m_imageCache(positiveOr(defaults().integerForKeyWithDefault(kProjectCenterImageCacheCountLimitKey,
                                                                  kProjectCenterImageCacheDefaultCountLimit),
                              kProjectCenterImageCacheDefaultCountLimit),
                   qMin(positiveOr(defaults().integerForKeyWithDefault(kProjectCenterImageCacheMBLimitKey,
                                                                       kProjectCenterImageCacheDefaultMBLimit),
                                   kProjectCenterImageCacheDefaultMBLimit),
                        kMaximumCacheMBLimit)
                       * 1024 * 1024)
{
    m_imageLoadingQueue.setObjectName(QStringLiteral("ProjectCenterImageLoading"));
    // Each thread stays blocked until its job is settled, so this is also the limit on thumbnails
    // being made at a time; further requests queue.
    m_imageLoadingQueue.setMaxThreadCount(3);
    m_imageLoadingQueue.setThreadPriority(QThread::LowPriority);
    tavlocore::installThumbnailGenerator();
}

ProjectCenterImageManager& ProjectCenterImageManager::sharedManager()
{
    // A heap object behind a static pointer is not destroyed at exit, so late callbacks that call
    // sharedManager() still find it. The initialiser runs once, even if several threads arrive
    // together.
    static ProjectCenterImageManager* manager = [] {
        auto* made = new ProjectCenterImageManager;
        // Its performs run on the main thread, whoever asked first.
        if (const QCoreApplication* application = QCoreApplication::instance())
            made->moveToThread(application->thread());
        return made;
    }();
    return *manager;
}

void ProjectCenterImageManager::setLaunchInProgress(bool inProgress)
{
    m_launchInProgress = inProgress;
    if (projectCenterLogIsOn())
        platform::logLine(kLogTag, QStringLiteral("Launch in progress: %1").arg(inProgress ? "YES" : "NO"));
}

QString ProjectCenterImageManager::cacheKeyForProjectPath(const QString& path)
{
    double seconds = 0.0;
    QDateTime modified;
    // The modification time makes a saved file miss its old picture: /p/a changed at 1700000000500
    // ms gives "/p/a_1700000000.500000". If the time cannot be read, the key ends in "_0.000000".
    if (!path.isEmpty() && platform::FileSystem::fileTimes(path, nullptr, &modified) && modified.isValid())
        seconds = double(modified.toMSecsSinceEpoch()) / 1000.0;
    return path + QLatin1Char('_') + QString::asprintf("%f", seconds);
}

QImage ProjectCenterImageManager::projectFileIcon()
{
    // The first usable icon is kept for the rest of the run; a null outcome is not, so the next
    // call tries again.
    static QImage icon;
    if (!icon.isNull())
        return icon;
    const QSize side(kProjectCenterThumbnailSide, kProjectCenterThumbnailSide);
    // The project type's theme icon, else the program's own, which the
    // desktop shows for its files when the theme has no icon for the type.
    QIcon themed = QIcon::fromTheme(kProjectMimeIconName);
    if (themed.isNull())
        themed = QIcon::fromTheme(QStringLiteral("tavlo"));
    if (themed.isNull())
        themed = QGuiApplication::windowIcon();
    QImage image = themed.isNull() ? QImage() : themed.pixmap(side).toImage();
    // A theme may deliver another size than asked for. The aspect ratio is kept, so an icon that
    // is not square ends up smaller than the square on one side.
    if (!image.isNull() && image.size() != side)
        image = image.scaled(side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (image.isNull())
        image = tavlocore::TXFileIcons::shared().genericIcon(kProjectCenterThumbnailSide);
    icon = image;
    return icon;
}

void ProjectCenterImageManager::requestImageForProject(const ProjectCenterProjectPtr& project)
{
    if (!project || project->projectURL().isEmpty() || project->uuid().isEmpty())
        return;
    if (!isMainThread()) {
        // The captured pointer keeps the project alive until the main thread has taken over.
        platform::RunLoop::main().performOnMainQueue([project] { sharedManager().requestImageForProject(project); });
        return;
    }
    requestOnMainThread(project);
}

void ProjectCenterImageManager::requestOnMainThread(const ProjectCenterProjectPtr& project)
{
    const QString uuid = project->uuid();
    const QString path = project->projectURL().toLocalFile();
    if (!path.isEmpty()) {
        // A hit needs no request entry: the picture is set here, and an earlier request for the
        // same project is left as it is.
        const QImage cached = m_imageCache.objectForKey(cacheKeyForProjectPath(path));
        if (!cached.isNull()) {
            project->setProjectImage(cached);
            return;
        }
    }
    quint64 number = 0;
    {
        // Test and insertion share one lock, so that two requests for a uuid cannot both register.
        // While one is active, further ones are dropped.
        std::lock_guard lock(m_syncMutex);
        if (m_activeRequests.contains(uuid))
            return;
        number = ++m_nextRequestNumber;
        m_activeRequests.insert(uuid, number);
    }
    // Has to follow the registration: for a missing file it removes the entry again, and the work
    // scheduled below then finds no matching number and stops.
    setImmediateIconForProject(project);

    std::weak_ptr<ProjectCenterProject> weak = project;
    auto work = [this, weak, uuid, number] {
        const ProjectCenterProjectPtr held = weak.lock();
        if (!held) {
            completeRequest(uuid, number);
            return;
        }
        {
            std::lock_guard lock(m_syncMutex);
            // Cancelled, or a newer request took over.
            if (m_activeRequests.value(uuid) != number)
                return;
        }
        performImageLoadingForProject(held);
    };
    if (m_launchInProgress) {
        const double stored = defaults().doubleForKeyWithDefault(kProjectCenterLaunchImageDelayKey,
                                                                 kProjectCenterLaunchImageDefaultDelay);
        // The finite test comes first because clamp would pass a NaN through. A stored 25 becomes
        // 10, a negative value or NaN becomes 0.
        const double delay = std::clamp(std::isfinite(stored) ? stored : 0.0, 0.0, kMaximumLaunchDelay);
        platform::RunLoop::main().performAfterDelay(this, kPerformLoadingSelector, delay, std::move(work),
                                                    QVariant::fromValue(number), platform::RunLoopMode::Common);
    } else {
        platform::RunLoop::main().performOnMainQueue(std::move(work));
    }
}

void ProjectCenterImageManager::cancelImageRequestForProject(const ProjectCenterProjectPtr& project)
{
    if (!project)
        return;
    // Cancelling just takes the number out. A thumbnail already being made runs on, and
    // handleResult discards it.
    markRequestComplete(project->uuid());
}

void ProjectCenterImageManager::markRequestComplete(const QString& uuid)
{
    if (uuid.isEmpty())
        return;
    std::lock_guard lock(m_syncMutex);
    m_activeRequests.remove(uuid);
}

void ProjectCenterImageManager::completeRequest(const QString& uuid, quint64 number)
{
    std::lock_guard lock(m_syncMutex);
    // Unlike markRequestComplete, this removes the entry if it is still the caller's own: when
    // request 5 was cancelled and 6 registered, a late end of 5 leaves 6 in place.
    if (m_activeRequests.value(uuid) == number)
        m_activeRequests.remove(uuid);
}

bool ProjectCenterImageManager::isRequestActive(const QString& uuid) const
{
    std::lock_guard lock(m_syncMutex);
    return m_activeRequests.contains(uuid);
}

bool ProjectCenterImageManager::waitForLoadingSlots(int milliseconds)
{
    // Results and time-outs free the threads from the main run loop, so a call that blocks the
    // main thread holds back what it waits for. False means the time ran out first.
    return m_imageLoadingQueue.waitForDone(milliseconds);
}

void ProjectCenterImageManager::setImmediateIconForProject(const ProjectCenterProjectPtr& project)
{
    if (!project)
        return;
    // A missing file gets the question mark and ends its request, as there is nothing to make a
    // thumbnail from.
    if (!isReachableLocalFile(project->projectURL().toLocalFile())) {
        project->setProjectImage(hvcore::questionMarkIcon());
        markRequestComplete(project->uuid());
        return;
    }
    project->setProjectImage(projectFileIcon());
}

void ProjectCenterImageManager::performImageLoadingForProject(const ProjectCenterProjectPtr& project)
{
    if (!project)
        return;
    const QString uuid = project->uuid();
    const QString path = project->projectURL().toLocalFile();
    quint64 number = 0;
    {
        std::lock_guard lock(m_syncMutex);
        // A uuid without an entry yields 0, which is read as no active request.
        number = m_activeRequests.value(uuid);
    }
    if (number == 0)
        return;
    const std::shared_ptr<platform::ThumbnailGenerator> generator = platform::ThumbnailGenerator::shared();
    if (!generator || !isReachableLocalFile(path)) {
        completeRequest(uuid, number);
        return;
    }

    auto job = std::make_shared<Job>();
    job->number = number;
    job->uuid = uuid;
    job->path = path;
    // Taken before the thumbnail is made. If the file is saved meanwhile, the picture lands under
    // the old time and the next request misses it.
    job->cacheKey = cacheKeyForProjectPath(path);
    job->title = project->title();
    job->project = project;
    job->request.path = path;
    job->request.size = QSize(kProjectCenterThumbnailSide, kProjectCenterThumbnailSide);
    const QScreen* screen = QGuiApplication::primaryScreen();
    job->request.scale = screen ? screen->devicePixelRatio() : 1.0;

    m_imageLoadingQueue.start([job, generator] {
        // The wait is timed on the main run loop from the moment the slot is
        // taken, so queued requests do not use up their time behind others.
        platform::RunLoop::main().performOnMainQueue([job] { sharedManager().startWaiting(job); });
        generator->generateBestRepresentation(job->request, [job](platform::ThumbnailRepresentation representation) {
            // With the project gone there is no picture to set, so the thread is freed right here.
            // A timer that is already running later finds finished set and does nothing.
            if (job->project.expired()) {
                if (!job->finished.exchange(true)) {
                    sharedManager().completeRequest(job->uuid, job->number);
                    job->handled.release();
                }
                return;
            }
            platform::RunLoop::main().performOnMainQueue(
                [job, representation = std::move(representation)] { sharedManager().handleResult(job, representation); });
        });
        // A release that came before this line is not lost, because the semaphore keeps its count;
        // a generator that answers at once is therefore no problem.
        job->handled.acquire();
    });
}

void ProjectCenterImageManager::startWaiting(const std::shared_ptr<Job>& job)
{
    // The result may have been handled before this queued call ran; a timer would then have
    // nothing to guard.
    if (job->finished)
        return;
    job->waitToken = platform::RunLoop::main().performAfterDelay(
        this, kWaitExpiredSelector, kProjectCenterThumbnailWaitSeconds, [this, job] { giveUp(job); },
        QVariant::fromValue(job->number), platform::RunLoopMode::Common);
}

void ProjectCenterImageManager::giveUp(const std::shared_ptr<Job>& job)
{
    // The exchange lets one side win: either the time-out settles the job or the result does, and
    // the loser leaves without touching the semaphore.
    if (job->finished.exchange(true))
        return;
    if (projectCenterLogIsOn())
        platform::logLine(kLogTag, QStringLiteral("Gave up waiting for the thumbnail of %1").arg(job->title));
    completeRequest(job->uuid, job->number);
    job->handled.release();
}

void ProjectCenterImageManager::handleResult(const std::shared_ptr<Job>& job,
                                             const platform::ThumbnailRepresentation& representation)
{
    if (job->finished.exchange(true))
        return; // given up: the icon stays
    if (job->waitToken)
        platform::RunLoop::main().cancelPerformRequest(job->waitToken);
    // Set up after the finished test, so that a result arriving too late does not release a second
    // time. From here on each way out frees the loading thread.
    const auto release = qScopeGuard([&job] { job->handled.release(); });

    const ProjectCenterProjectPtr project = job->project.lock();
    if (!project) {
        completeRequest(job->uuid, job->number);
        return;
    }
    {
        // A missing entry or a different number means the request was cancelled, perhaps with a
        // newer one in its place; its picture must not be overwritten.
        std::lock_guard lock(m_syncMutex);
        if (m_activeRequests.value(job->uuid) != job->number)
            return; // cancelled
    }
    // Moved while the thumbnail was made: the newer request sets its picture.
    if (project->projectURL().toLocalFile() != job->path)
        return;

    if (representation.image.isNull()) {
        if (!representation.error.isEmpty() && projectCenterLogIsOn())
            platform::logLine(kLogTag, QStringLiteral("Failed to generate thumbnail for %1: %2")
                                           .arg(project->title(), representation.error));
    } else {
        m_imageCache.setObjectForKey(representation.image, job->cacheKey, costOfImage(representation.image));
        project->setProjectImage(representation.image);
        // Posted after the picture is set, so an observer that asks the project for its image gets
        // the new one.
        platform::NotificationCenter::defaultCenter().postNotificationName(kProjectCenterProjectImageModifiedNotification,
                                                                           project.get());
        if (projectCenterLogIsOn())
            platform::logLine(kLogTag, QStringLiteral("Generated thumbnail for %1").arg(project->title()));
    }
    // Reached with or without a picture. After a failure the icon stays, and the project can be
    // requested again.
    completeRequest(job->uuid, job->number);
}

} // namespace galleries
