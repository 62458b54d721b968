/*
 * Builds the callbacks through which a query reads names and dates from a project without owning
 * it. Each captures a weak pointer, locks it anew on every call and asks the project at that
 * moment, so later changes to the project show up in later calls. A failed lookup yields an empty
 * optional or an empty string, not an error.
 */
#include "tavlocore/query/TXQueryProjectLookups.h"

#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/meta/TXTimestampManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTagSet.h"

namespace tavlocore {

TXQueryTagLookup tagLookupOfProject(const std::shared_ptr<TXProject>& project)
{
    // A shared pointer in the callback would keep the project alive as long as the query. A null
    // project gives an empty weak pointer, so the callback then finds nothing.
    std::weak_ptr<TXProject> weak = project;
    return [weak](const QString& uuid) -> std::optional<TXQueryTagName> {
        const std::shared_ptr<TXProject> owner = weak.lock();
        const std::shared_ptr<TXAssetTag> tag = owner ? owner->findTagWithUUID(uuid) : nullptr;
        if (!tag)
            return std::nullopt;
        // A tag without a set, or in the unnamed one, is still found; only its set name stays
        // empty.
        const std::shared_ptr<TXAssetTagSet> set = tag->tagSet();
        return TXQueryTagName{tag->name(), set && !set->isUnnamedTagSet() ? set->name() : QString()};
    };
}

// An empty string stands for a project that is gone or closed.
TXQueryLabelLookup labelLookupOfProject(const std::shared_ptr<TXProject>& project)
{
    std::weak_ptr<TXProject> weak = project;
    return [weak](int index) -> QString {
        const std::shared_ptr<TXProject> owner = weak.lock();
        return owner && !owner->isClosed() ? owner->organizerLabelTextForIndex(index) : QString();
    };
}

TXQueryMilestoneLookup milestoneLookupOfProject(const std::shared_ptr<TXProject>& project)
{
    std::weak_ptr<TXProject> weak = project;
    return [weak](const QString& name) -> std::optional<QDateTime> {
        const std::shared_ptr<TXProject> owner = weak.lock();
        // The manager is tested too, as it is dereferenced below.
        if (!owner || owner->isClosed() || !owner->timestampManager())
            return std::nullopt;
        const std::optional<TXTimestamp> milestone = owner->timestampManager()->timestampWithMetaString(name);
        return milestone ? std::optional<QDateTime>(milestone->date()) : std::nullopt;
    };
}

// The kind chooses the one manager asked, so a UUID of another kind is not found. The result is a
// plain string: callers cannot tell a missing object from one whose name is empty.
TXQueryMetaNameLookup metaNameLookupOfProject(const std::shared_ptr<TXProject>& project)
{
    std::weak_ptr<TXProject> weak = project;
    return [weak](TXQueryMetaKind kind, const QString& uuid) -> QString {
        const std::shared_ptr<TXProject> owner = weak.lock();
        if (!owner || owner->isClosed())
            return {};
        switch (kind) {
        case TXQueryMetaKind::Resource:
            if (owner->resourceManager()) {
                if (const auto resource = owner->resourceManager()->resourceWithUUID(uuid))
                    return resource->metaString();
            }
            return {};
        case TXQueryMetaKind::ReferenceType:
            if (owner->referenceTypeManager()) {
                if (const auto type = owner->referenceTypeManager()->referenceTypeWithUUIDIncludeRepositories(uuid, true))
                    return type->name();
            }
            return {};
        case TXQueryMetaKind::CustomDataKey:
            if (owner->customDataKeyManager()) {
                if (const auto key = owner->customDataKeyManager()->customDataKeyWithUUID(uuid))
                    return key->name();
            }
            return {};
        }
        // A kind without a case above ends here with an empty name.
        return {};
    };
}

} // namespace tavlocore
