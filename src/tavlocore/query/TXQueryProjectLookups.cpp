#include "tavlocore/query/TXQueryProjectLookups.h"

#include "tavlocore/meta/TXTimestampManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTagSet.h"

namespace tavlocore {

TXQueryTagLookup tagLookupOfProject(const std::shared_ptr<TXProject>& project)
{
    std::weak_ptr<TXProject> weak = project;
    return [weak](const QString& uuid) -> std::optional<TXQueryTagName> {
        const std::shared_ptr<TXProject> owner = weak.lock();
        const std::shared_ptr<TXAssetTag> tag = owner ? owner->findTagWithUUID(uuid) : nullptr;
        if (!tag)
            return std::nullopt;
        const std::shared_ptr<TXAssetTagSet> set = tag->tagSet();
        return TXQueryTagName{tag->name(), set && !set->isUnnamedTagSet() ? set->name() : QString()};
    };
}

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
        if (!owner || owner->isClosed() || !owner->timestampManager())
            return std::nullopt;
        const std::optional<TXTimestamp> milestone = owner->timestampManager()->timestampWithMetaString(name);
        return milestone ? std::optional<QDateTime>(milestone->date()) : std::nullopt;
    };
}

} // namespace tavlocore
