/*
 * Turns tag and resource names into the UUIDs a project knows them by, and UUIDs back into names.
 * The two lookups by name add what the project lacks, while the two lookups by UUID only read. The
 * project is held weakly, so each method locks it anew for the length of the call, and a project
 * that is gone or closed gives an empty string, not an error.
 */
#include "tavlocore/parsing/TXProjectInlineMeta.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

namespace tavlocore {

QString TXProjectInlineMeta::tagUUIDWithName(const QString& name)
{
    const std::shared_ptr<TXProject> project = m_project.lock();
    if (!project || project->isClosed() || name.trimmed().isEmpty())
        return {};
    std::shared_ptr<TXAssetTag> tag = project->findTagWithFullName(name);
    // A tag that is not found is created through the asset library; without a library the pointer
    // stays null and the result is empty.
    if (!tag && project->assetLibrary())
        tag = project->assetLibrary()->addTagWithName(name);
    return tag ? tag->uuid() : QString();
}

QString TXProjectInlineMeta::resourceUUIDWithFullName(const QString& name)
{
    const std::shared_ptr<TXProject> project = m_project.lock();
    TXResourceManager* resources = project && !project->isClosed() ? project->resourceManager() : nullptr;
    // The trim only detects a blank name; the search and the new resource take the name as passed.
    if (!resources || name.trimmed().isEmpty())
        return {};
    if (const std::optional<TXResource> known = resources->findResourceWithFullName(name))
        return known->uuid();
    const TXResource added = resources->addResource(TXResource::resourceWithNameEmailImage(name, QString(), QImage()));
    return added.uuid();
}

QString TXProjectInlineMeta::nameOfTagWithUUID(const QString& uuid) const
{
    const std::shared_ptr<TXProject> project = m_project.lock();
    const std::shared_ptr<TXAssetTag> tag = project && !project->isClosed() ? project->findTagWithUUID(uuid) : nullptr;
    return tag ? tag->name() : QString();
}

QString TXProjectInlineMeta::nameOfResourceWithUUID(const QString& uuid) const
{
    const std::shared_ptr<TXProject> project = m_project.lock();
    TXResourceManager* resources = project && !project->isClosed() ? project->resourceManager() : nullptr;
    const std::optional<TXResource> resource = resources ? resources->resourceWithUUID(uuid) : std::nullopt;
    return resource ? resource->name() : QString();
}

} // namespace tavlocore
