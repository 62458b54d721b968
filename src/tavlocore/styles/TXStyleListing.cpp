/*
 * Builds flat lists of named styles for display by asking the style manager for a repository's
 * packages, sorting their UUIDs and looking up each name. The wider function calls the narrower
 * one once per repository and joins the results, so the sorted order holds within a source but not
 * across sources.
 */
#include "tavlocore/styles/TXStyleListing.h"

#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"

namespace tavlocore {

QList<TXListedStyle> listedStylesInRepositoryForGroup(const QString& repository, const QString& group,
                                                      TXStyleSource source)
{
    QList<TXListedStyle> listed;
    if (group.isEmpty() || repository.isEmpty())
        return listed;
    const TXStyleManager& styles = TXStyleManager::styleManager();
    const TXStylePackages packages = styles.stylePackagesForRepositoryForGroup(repository, group);
    for (const QString& uuid : styles.sortedStyleUUIDsForPackagesInRepositoryForGroupFirstUUIDs(packages, repository,
                                                                                                 group, {})) {
        const QString name = TXStyleManager::nameFromStylePackage(packages.value(uuid));
        if (!name.isEmpty())
            listed.append({uuid, name, source});
    }
    return listed;
}

QList<TXListedStyle> listedStylesInGroupIncludeMastersInProject(const QString& group, const TXProject* project)
{
    const TXRepositoryManager& repositories = TXRepositoryManager::repositoryManager();
    QList<TXListedStyle> listed = listedStylesInRepositoryForGroup(repositories.bundledPath(), group,
                                                                   TXStyleSource::Bundled);
    listed += listedStylesInRepositoryForGroup(repositories.personalPath(), group, TXStyleSource::Personal);
    // The same UUID can appear more than once when several sources hold it; the source field tells
    // the entries apart. Without a project the list ends with the personal styles.
    if (project)
        listed += listedStylesInRepositoryForGroup(TXStyleManager::respositoryPathForProject(*project), group,
                                                   TXStyleSource::Masters);
    return listed;
}

} // namespace tavlocore
