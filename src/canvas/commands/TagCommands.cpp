#include "canvas/IdeaSpaceView.h"

#include "canvas/tools/GestureUndoGroup.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"

#include <algorithm>

namespace canvas {

using namespace tavlocore;

namespace {

using AssetFigures = std::vector<std::shared_ptr<TXAssetFigure>>;

// The asset figures carry tags; text figures here often have no asset of
// their own, and carry them all the same.
AssetFigures taggableFiguresOf(const TXFigureList& figures)
{
    AssetFigures taggable;
    for (const auto& figure : figures) {
        if (auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure))
            taggable.push_back(std::move(assetFigure));
    }
    return taggable;
}

// The figure's tags with the tag added; in a set that allows one tag, in
// place of the set's other one.
QSet<QString> tagUUIDsAddingTag(const TXAssetFigure& figure, const TXAssetTag& tag)
{
    TXAssetTagSetPointer set = tag.tagSet();
    if (!set)
        set = TXAssetTagSetManager::sharedTagSetManager().tagSetWithTagUUID(tag.uuid());
    if (set && set->onlyOneTagCanBeSet())
        return set->filterTagUUIDsAfterAddingTagUUID(figure.figureTagUUIDs(), tag.uuid());
    QSet<QString> tags = figure.figureTagUUIDs();
    tags.insert(tag.uuid());
    return tags;
}

} // namespace

void IdeaSpaceView::setTagUUID(const QString& uuid)
{
    const TXFigureList figures = metaWorkingSet();
    if (figures.empty())
        return;
    TXAssetTagPointer tag = TXAssetTagSetManager::sharedTagSetManager().tagWithUUID(uuid);
    const auto owner = project();
    if (!tag && owner)
        tag = owner->findTagWithUUID(uuid);
    if (!tag)
        return;
    GestureUndoGroup step;
    step.begin(undoManager());
    for (const auto& figure : taggableFiguresOf(figures))
        figure->setFigureTagUUIDs(tagUUIDsAddingTag(*figure, *tag));
}

void IdeaSpaceView::toggleTagFrom(QObject* sender)
{
    // Tag-set items send the same action with their set; only tags toggle.
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || item->representedObject().typeId() != QMetaType::QString)
        return;
    toggleTagUUID(item->representedObject().toString());
}

void IdeaSpaceView::toggleTagUUID(const QString& uuid)
{
    const TXFigureList figures = metaWorkingSet();
    if (figures.empty())
        return;
    const auto owner = project();
    const auto tag = owner ? owner->findTagWithUUID(uuid) : nullptr;
    if (!tag)
        return;
    const AssetFigures taggable = taggableFiguresOf(figures);
    // A tag that some of them hold leaves them all.
    const bool remove = std::any_of(taggable.cbegin(), taggable.cend(),
                                    [&](const auto& figure) { return figure->figureTagUUIDs().contains(tag->uuid()); });
    GestureUndoGroup step;
    step.begin(undoManager());
    for (const auto& figure : taggable) {
        QSet<QString> tags = remove ? figure->figureTagUUIDs() : tagUUIDsAddingTag(*figure, *tag);
        if (remove)
            tags.remove(tag->uuid());
        figure->setFigureTagUUIDs(tags);
    }
    step.end(platform::localizedString("Set Tags"));
}

} // namespace canvas
