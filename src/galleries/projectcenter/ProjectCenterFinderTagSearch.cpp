/*
 * Walks the disk for project files that carry category tags and turns those tags into category
 * memberships. addCategoriesFromFinderTags stops a running walk, builds a request from the scope
 * setting and starts it; the matcher runs on the walk's thread, and the finished signal leads to
 * queryFinished. That hands the matches to associateCategoriesUsingFinderTagsForFiles and then
 * posts a notification. The search object and its connection live together in m_query, which is
 * made on first use and kept for later searches.
 */
#include "galleries/projectcenter/ProjectCenterFinderTagSearch.h"

#include "galleries/projectcenter/ProjectCenter.h"
#include "hvcore/PathHelpers.h"
#include "platform/ExtendedAttributes.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "tavlocore/project/TXProject.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace galleries {

struct ProjectCenter::FinderTagSearch {
    platform::FileSearch search;
    QMetaObject::Connection observation;
};

platform::FileSearchScope finderTagSearchScope(const QString& setting)
{
    platform::FileSearchScope scope;
    const QString chosen = setting.trimmed();
    if (chosen.compare(QLatin1String("computer"), Qt::CaseInsensitive) == 0) {
        scope.folders = {QStringLiteral("/")};
        // Kernel and runtime file systems hold no projects, only a great
        // many entries (and files that block when read).
        scope.excludedFolders = {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
                                 QStringLiteral("/run")};
    } else if (chosen.isEmpty() || chosen.compare(QLatin1String("home"), Qt::CaseInsensitive) == 0) {
        scope.folders = {QDir::homePath()};
    } else {
        // A leading tilde is expanded, a relative path is taken from the process's working
        // directory, and dot segments are folded: with the home folder /home/u, "~/Films/../Work"
        // becomes /home/u/Work.
        scope.folders = {QDir::cleanPath(QFileInfo(hvcore::stringByExpandingTildeInPath(chosen)).absoluteFilePath())};
    }
    const QUrl backups = tavlocore::TXProject::projectBackupsURL();
    if (backups.isLocalFile() && !backups.toLocalFile().isEmpty())
        scope.excludedFolders.append(QDir::cleanPath(backups.toLocalFile()));
    return scope;
}

void ProjectCenter::addCategoriesFromFinderTags()
{
    stopSearch();
    if (!m_query)
        m_query = std::make_shared<FinderTagSearch>();
    // The handle is kept because the search object outlives a single run: stopSearch has to drop
    // this connection before the next run makes another, or one finish would call queryFinished
    // twice.
    m_query->observation = connect(&m_query->search, &platform::FileSearch::searchFinished, this,
                                   [this](const platform::FileSearchResult& result) {
                                       // A walk that ends at its bounds still hands over the
                                       // matches it has found so far; the log line is the sole
                                       // difference.
                                       if (projectCenterLogIsOn() && result.end != platform::FileSearchEnd::Exhausted)
                                           platform::logLine(QStringLiteral("Project Center"),
                                                             QStringLiteral("The search for tagged projects stopped "
                                                                            "at its bounds after %1 entries.")
                                                                 .arg(result.entries));
                                       queryFinished(result.matches);
                                   });

    platform::FileSearchRequest request;
    request.scope = finderTagSearchScope(
        platform::UserDefaults::standardUserDefaults().stringForKey(kFinderTagSearchScopeKey));
    request.extension = tavlocore::TXProject::projectFileExtension();
    // The name is what is asked for, as a metadata query would match it.
    request.includeFiles = true;
    // Tags are read on the walk's thread, so the main thread later reads
    // only the few files that carry category tags.
    const QString prefix = finderTagForCategoryTitle(QString());
    request.matcher = [prefix](const QString& path) {
        const QStringList tags = platform::fileTagNames(path);
        return std::any_of(tags.cbegin(), tags.cend(),
                           [&](QString tag) { return tag.replace(QChar(0xFF0C), u',').startsWith(prefix); })
            ? platform::FileSearchVerdict::Accept
            : platform::FileSearchVerdict::Skip;
    };
    m_query->search.start(request);
}

void ProjectCenter::stopSearch()
{
    if (!m_query)
        return;
    // A stopped walk reports nothing and winds down by itself.
    m_query->search.cancel();
    disconnect(m_query->observation);
    m_query->observation = {};
}

bool ProjectCenter::isSearching() const
{
    return m_query && m_query->search.isSearching();
}

void ProjectCenter::queryFinished(const QStringList& paths)
{
    stopSearch();
    // Unknown titles may become new categories, but memberships that the tags do not mention stay.
    associateCategoriesUsingFinderTagsForFiles(paths, true, false);
    // Posted once the memberships are updated, and for an empty result too, so an observer learns
    // that the walk has ended. stopSearch alone does not post it.
    platform::RunLoop::main().performOnMainQueue([] {
        platform::NotificationCenter::defaultCenter().postNotificationName(
            kAddCategoriesFromFinderTagsFinishedNotification);
    });
}

} // namespace galleries
