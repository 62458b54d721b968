/*
 * Maps a tag set to board columns and cards to those columns, with a tag's UUID as the column key.
 * The empty key stands for cards that have no tag of the set. No state is kept: each function
 * looks the set up again by its UUID, so a key must come from the same set.
 */
#include "tavlocore/collections/TXKanbanTagGrouping.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/Localization.h"

namespace tavlocore {

namespace {

std::shared_ptr<TXAssetTagSet> tagSetWithUUID(const TXProject& project, const QString& uuid)
{
    for (const auto& set : project.allTagSets()) {
        if (set->uuid() == uuid)
            return set;
    }
    return nullptr;
}

} // namespace

std::optional<std::vector<TXKanbanGroup>> kanbanGroupsForTagSet(const TXProject& project, const QString& tagSetUUID)
{
    const auto set = tagSetWithUUID(project, tagSetUUID);
    if (!set)
        return std::nullopt;
    std::vector<TXKanbanGroup> groups;
    for (const auto& tag : set->tags())
        groups.push_back(TXKanbanGroup{tag->uuid(), tag->name()});
    // Added even when the set has no tags, so a set that is found gives at least one column.
    groups.push_back(TXKanbanGroup{QString(), platform::localizedString("No Tag")});
    return groups;
}

QString kanbanKeyForCardInTagSet(const TXProject& project, const QString& tagSetUUID, const TXBaseFigure& card)
{
    const auto set = tagSetWithUUID(project, tagSetUUID);
    if (!set)
        return {};
    const QSet<QString> tags = TXAssetFigure::figureTagUUIDsOf(card);
    // The set's order decides for a card with several of its tags: the first match wins.
    for (const QString& uuid : set->tagUUIDs()) {
        if (tags.contains(uuid))
            return uuid;
    }
    return {};
}

bool applyKanbanKeyInTagSet(const TXProject& project, const QString& tagSetUUID, const QString& key, TXBaseFigure& card)
{
    const auto set = tagSetWithUUID(project, tagSetUUID);
    // Checked before anything changes, so a refused card keeps its tags.
    if (!set || (!key.isEmpty() && !set->containsTagUUID(key)))
        return false;
    QSet<QString> tags = TXAssetFigure::figureTagUUIDsOf(card);
    // Tags outside this set stay on the card; an empty key just clears the set's own.
    for (const QString& uuid : set->tagUUIDs())
        tags.remove(uuid);
    if (!key.isEmpty())
        tags.insert(key);
    if (auto* assetCard = dynamic_cast<TXAssetFigure*>(&card))
        assetCard->setFigureTagUUIDs(tags);
    else
        card.setTagUUIDs(tags);
    return true;
}

} // namespace tavlocore
