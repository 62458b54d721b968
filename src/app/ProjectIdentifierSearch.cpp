/*
 * Builds an ordered list of folders to look in and runs one file walk over it to find the package
 * that carries an identifier. Starting a search stores the identifier and scope for later
 * reporting and gives the walk a matcher that stops it at the first hit. When the walk ends, the
 * reason is logged if a bound cut it short, and the first match or an empty path is emitted.
 */
#include "app/ProjectIdentifierSearch.h"

#include "platform/ExtendedAttributes.h"
#include "platform/Log.h"
#include "project/ProjectDocument.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

const QString kLogTag = QStringLiteral("Project Search");

} // namespace

ProjectSearchScope ProjectSearchScope::standardScope(const QList<QUrl>& recentProjectURLs)
{
    ProjectSearchScope scope;
    const auto add = [&scope](const QString& folder) {
        // Comparing cleaned paths keeps /a/b and /a/b/ from being listed twice; the earlier
        // position wins.
        const QString clean = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
        if (!clean.isEmpty() && !scope.folders.contains(clean))
            scope.folders.append(clean);
    };
    add(tavlocore::TXProject::projectsFolder());
    for (const QUrl& url : recentProjectURLs)
        if (url.isLocalFile())
            add(QFileInfo(url.toLocalFile()).path());
    for (const QString& folder : tavlocore::TXRepositoryManager::repositoryManager().externalPaths())
        add(folder);
    add(QDir::homePath());
    const QUrl backups = tavlocore::TXProject::projectBackupsURL();
    if (backups.isLocalFile() && !backups.toLocalFile().isEmpty())
        scope.excludedFolders.append(QDir::cleanPath(backups.toLocalFile()));
    return scope;
}

ProjectIdentifierSearch::ProjectIdentifierSearch(QObject* parent)
    : QObject(parent)
{
    connect(&m_search, &platform::FileSearch::searchFinished, this, &ProjectIdentifierSearch::walkFinished);
}

void ProjectIdentifierSearch::startSearchForIdentifier(const QString& identifier, const ProjectSearchScope& scope)
{
    m_identifier = identifier;
    m_scope = scope;
    platform::FileSearchRequest request;
    request.scope = scope;
    request.extension = tavlocore::TXProject::projectFileExtension();
    // The matcher holds its own copy of the identifier, so it does not depend on m_identifier,
    // which the next start overwrites.
    request.matcher = [identifier](const QString& path) {
        return packageMatchesIdentifier(path, identifier) ? platform::FileSearchVerdict::AcceptAndStop
                                                          : platform::FileSearchVerdict::Skip;
    };
    m_search.start(request);
}

void ProjectIdentifierSearch::cancel()
{
    m_search.cancel();
}

bool ProjectIdentifierSearch::isSearching() const
{
    return m_search.isSearching();
}

void ProjectIdentifierSearch::walkFinished(const platform::FileSearchResult& result)
{
    switch (result.end) {
    case platform::FileSearchEnd::EntryLimit:
        platform::logLine(kLogTag, QStringLiteral("Gave up looking for project %1 after %2 entries.")
                                       .arg(m_identifier)
                                       .arg(m_scope.maximumEntries));
        break;
    case platform::FileSearchEnd::TimeLimit:
        platform::logLine(kLogTag, QStringLiteral("Gave up looking for project %1 after %2 ms (%3 entries).")
                                       .arg(m_identifier)
                                       .arg(m_scope.timeLimitMilliseconds)
                                       .arg(result.entries));
        break;
    case platform::FileSearchEnd::Exhausted:
        // A walk that ran to its end is worth a log line only when the depth bound cut folders
        // off, as the project may lie below them.
        if (result.depthLimited)
            platform::logLine(kLogTag, QStringLiteral("Project %1 not found; folders deeper than %2 were not searched.")
                                           .arg(m_identifier)
                                           .arg(m_scope.maximumDepth));
        break;
    case platform::FileSearchEnd::Stopped:
    case platform::FileSearchEnd::Cancelled:
        break;
    }
    // value(0) gives an empty string when the list of matches is empty.
    emit searchFinished(m_identifier, result.matches.value(0));
}

bool ProjectIdentifierSearch::packageMatchesIdentifier(const QString& path, const QString& identifier)
{
    if (identifier.isEmpty() || path.isEmpty())
        return false;
    platform::ExtendedAttributeStatus status = platform::ExtendedAttributeStatus::Ok;
    const std::optional<QByteArray> value =
        platform::extendedAttribute(path, project::kProjectIdentifierAttribute, nullptr, &status);
    // An attribute that is present decides alone: an empty or different value is a mismatch, and
    // the package contents are not consulted.
    if (value)
        return !value->isEmpty() && QString::fromUtf8(*value).compare(identifier, Qt::CaseInsensitive) == 0;
    // Only a file system without attributes leads to reading the package; any other status without
    // a value counts as no match.
    if (status != platform::ExtendedAttributeStatus::Unsupported)
        return false;
    const QString stored = tavlocore::TXProject::projectUUIDOfPackageAtPath(path);
    return !stored.isEmpty() && stored.compare(identifier, Qt::CaseInsensitive) == 0;
}

} // namespace app
