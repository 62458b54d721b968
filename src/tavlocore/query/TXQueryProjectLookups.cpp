#include "tavlocore/query/TXQueryProjectLookups.h"

#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <type_traits>

namespace tavlocore {

namespace {

// The organizer labels and the milestones are the project's too, through
// `organizerLabelTextForIndex` and `timestampManager()` (its `timestamps`,
// each with `metaString` and `date`). Written against those names, so that
// a project without them yet finds no label and no milestone.
template <typename Project>
QString labelText(const Project& project, int index)
{
    if constexpr (requires { project.organizerLabelTextForIndex(index); })
        return project.organizerLabelTextForIndex(index);
    else
        return {};
}

template <typename Item>
const auto& dereferenced(const Item& item)
{
    if constexpr (requires { *item; })
        return *item;
    else
        return item;
}

template <typename Project>
std::optional<QDateTime> milestoneDate(const Project& project, const QString& lowercaseMetaString)
{
    if constexpr (requires { project.timestampManager(); }) {
        const auto& manager = project.timestampManager();
        if (!manager)
            return std::nullopt;
        for (const auto& item : dereferenced(manager).timestamps()) {
            const auto& timestamp = dereferenced(item);
            if (timestamp.metaString().toLower() == lowercaseMetaString)
                return timestamp.date();
        }
        return std::nullopt;
    } else {
        return std::nullopt;
    }
}

} // namespace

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
        return owner && !owner->isClosed() ? labelText(*owner, index) : QString();
    };
}

TXQueryMilestoneLookup milestoneLookupOfProject(const std::shared_ptr<TXProject>& project)
{
    std::weak_ptr<TXProject> weak = project;
    return [weak](const QString& name) -> std::optional<QDateTime> {
        const std::shared_ptr<TXProject> owner = weak.lock();
        return owner && !owner->isClosed() ? milestoneDate(*owner, name) : std::nullopt;
    };
}

} // namespace tavlocore
