/*
 * Keeps the recent projects with their names and thumbnails and announces each new list by
 * notification. The observers added in setup, and load as well, go through refreshRecentProjects
 * to setRecentProjectURLs, which rebuilds the list and then posts.
 */
#include "galleries/ProjectCenter.h"

#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/package/TXPackageFormat.h"

#include <QFileInfo>
#include <QImageReader>

namespace galleries {

namespace {

// A thumbnail larger than this is not the package's own.
constexpr qint64 kMaximumThumbnailFileSize = 8 * 1024 * 1024;

QImage thumbnailOfPackage(const QString& package)
{
    const QString path = package + QLatin1Char('/') + tavlocore::kTXPackageQuickLookThumbnailName;
    const QFileInfo file(path);
    // The size is tested before anything is decoded. A missing or larger file gives a null image;
    // one of exactly 8388608 bytes is still read.
    if (!file.isFile() || file.size() > kMaximumThumbnailFileSize)
        return {};
    QImageReader reader(path, "png");
    return reader.read();
}

} // namespace

ProjectCenter::ProjectCenter()
    : m_mostRecentCategory(std::make_shared<project::ProjectCenterCategory>())
    , m_allProjectsCategory(std::make_shared<project::ProjectCenterCategory>())
{
    m_mostRecentCategory->title = platform::localizedString("Recent Projects");
    m_allProjectsCategory->title = platform::localizedString("All Projects");
}

ProjectCenter& ProjectCenter::sharedProjectCenter()
{
    // Lives until the program ends, as the observers that capture it in setup require.
    static ProjectCenter center;
    return center;
}

void ProjectCenter::setup()
{
    // Keeps a repeated call from adding the observers again.
    if (m_isSetUp)
        return;
    m_isSetUp = true;
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, QStringLiteral("RecentProjectsDidChangeNotification"), nullptr,
                       [this](const platform::Notification&) {
                           ++m_recentProjectChanges;
                           refreshRecentProjects();
                       });
    // Refreshes the list without counting it as a change.
    center.addObserver(this, QStringLiteral("RecentProjectsReadyNotification"), nullptr,
                       [this](const platform::Notification&) { refreshRecentProjects(); });
}

void ProjectCenter::load()
{
    // The flag and the list are set before the notification, so its receivers find both in place.
    m_hasLoaded = true;
    refreshRecentProjects();
    platform::NotificationCenter::defaultCenter().postNotificationName(kProjectCenterLoadedNotification, this);
}

void ProjectCenter::refreshRecentProjects()
{
    const project::ProjectDocumentServices* documents = project::ProjectDocumentServices::shared();
    // Without the document services the list becomes empty rather than staying as it was.
    setRecentProjectURLs(documents ? documents->existingRecentProjectURLs() : QList<QUrl>());
}

project::ProjectCenterProject ProjectCenter::projectForURL(const QUrl& url)
{
    const QString path = url.toLocalFile();
    return {hvcore::fileNameOnly(path), url, thumbnailOfPackage(path)};
}

void ProjectCenter::setRecentProjectURLs(const QList<QUrl>& urls)
{
    QList<project::ProjectCenterProject> projects;
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            projects.append(projectForURL(url));
    // The category object stays the same, so holders of mostRecentCategory see the new list. URLs
    // that are not local files are left out, and the order is kept.
    m_mostRecentCategory->projects = projects;
    platform::NotificationCenter::defaultCenter().postNotificationName(project::kProjectDataUpdatedNotification,
                                                                       this);
}

} // namespace galleries
