/*
 * Applies ratings, priorities, percentages, bookmark colours and tags from menu items to the
 * selected figures, and keeps those menu items' states current. The numeric commands share
 * takeValueFrom, which reads the item's tag and runs a small setter on each figure within one undo
 * step. Tags travel as a UUID string from setTagFrom to setTagUUID, which looks the tag up.
 * Commands and validation both rely on metaWorkingSet, so an empty set means nothing changes and
 * the items are disabled.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/tools/GestureUndoGroup.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include "platform/MenuItem.h"

#include <functional>

namespace canvas {

using namespace tavlocore;

namespace {

// validateMetaMenuItem compares these with the item's action as whole strings, so the spelling,
// including the final colon, must match what the menus use.
const QString kTakeFigureRating = QStringLiteral("takeFigureRatingFrom:");
const QString kTakeFigurePriority = QStringLiteral("takeFigurePriorityFrom:");
const QString kTakeFigurePercentComplete = QStringLiteral("takeFigurePercentCompleteFrom:");
const QString kTakeBookmarkFigureColorIndex = QStringLiteral("takeBookmarkFigureColorIndexFrom:");
const QString kSetTag = QStringLiteral("setTagFrom:");

// The asset of a figure that is a bookmark, else null.
TXAssetPointer bookmarkAssetOfFigure(const TXBaseFigure& figure)
{
    const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure);
    const auto asset = assetFigure ? assetFigure->asset() : nullptr;
    return asset && asset->isBookmark() ? asset : nullptr;
}

// The item's tag, unless the sender is no menu item or the tag is -1.
std::optional<int> valueOfSender(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || item->tag() == -1)
        return std::nullopt;
    return item->tag();
}

// Each figure the meta commands act on takes the sender's value, as one
// undo step; nothing when the sender carries no value.
void takeValueFrom(const IdeaSpaceView& view, QObject* sender, const std::function<void(TXBaseFigure&, int)>& take)
{
    const auto value = valueOfSender(sender);
    // Leaves before the undo group is begun, so a sender without a value opens no step.
    if (!value)
        return;
    GestureUndoGroup step;
    step.begin(view.undoManager());
    for (const auto& figure : view.metaWorkingSet())
        take(*figure, *value);
}

} // namespace

TXFigureList IdeaSpaceView::metaWorkingSet() const
{
    if (isReadOnly())
        return {};
    // The lock filter runs on the selection before it is flattened, not on the flattened result.
    return flattenFigures(selectedUnlockedFigures());
}

void IdeaSpaceView::takeFigureRatingFrom(QObject* sender)
{
    takeValueFrom(*this, sender, [](TXBaseFigure& figure, int value) { figure.setRating(value); });
}

void IdeaSpaceView::takeFigurePriorityFrom(QObject* sender)
{
    takeValueFrom(*this, sender, [](TXBaseFigure& figure, int value) { figure.setPriority(value); });
}

void IdeaSpaceView::takeFigurePercentCompleteFrom(QObject* sender)
{
    takeValueFrom(*this, sender, [](TXBaseFigure& figure, int value) {
        // Choosing a percentage also shows the checkmark, even when the value is 0.
        figure.setCheckmarkVisible(true);
        figure.setPercentComplete(value);
    });
}

void IdeaSpaceView::takeBookmarkFigureColorIndexFrom(QObject* sender)
{
    takeValueFrom(*this, sender, [](TXBaseFigure& figure, int value) {
        // The colour belongs to the asset, not the figure, so figures sharing one asset change
        // together. Figures that are no bookmarks are skipped.
        if (const auto asset = bookmarkAssetOfFigure(figure))
            asset->setBookmarkColorIndex(value);
    });
}

void IdeaSpaceView::setTagFrom(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    // The exact type is required because toString would also convert other values, turning a
    // number 5 into the text "5".
    if (!item || item->representedObject().typeId() != QMetaType::QString)
        return;
    setTagUUID(item->representedObject().toString());
}

void IdeaSpaceView::setTagUUID(const QString& uuid)
{
    const TXFigureList figures = metaWorkingSet();
    if (figures.empty())
        return;
    // The shared manager is asked first and the project only when that finds nothing, so the
    // shared tag wins if both know the UUID.
    TXAssetTagPointer tag = TXAssetTagSetManager::sharedTagSetManager().tagWithUUID(uuid);
    const auto owner = project();
    if (!tag && owner)
        tag = owner->findTagWithUUID(uuid);
    if (!tag)
        return;
    const auto set = tag->tagSet();
    GestureUndoGroup step;
    step.begin(undoManager());
    // Without a project the library is null; the figures still take the tag and only the
    // association is left out.
    const auto library = owner ? owner->assetLibrary() : nullptr;
    for (const auto& figure : figures) {
        const auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        if (!assetFigure)
            continue;
        // For a set that allows one tag, the figure's whole list is replaced by the filtered one;
        // otherwise the tag is added to those already there.
        if (set && set->onlyOneTagCanBeSet())
            figure->setTagUUIDs(set->filterTagUUIDsAfterAddingTagUUID(figure->tagUUIDs(), tag->uuid()));
        else
            figure->addTagUUID(tag->uuid());
        // The searches and the Tags menus read the asset's tags.
        if (const auto asset = assetFigure->asset(); asset && library)
            library->associateAssetWithTag(asset, tag);
    }
}

// Has three outcomes: no value when the action is not one of these commands, false to disable the
// item, true to enable it. The tag command returns without touching the item's state.
std::optional<bool> IdeaSpaceView::validateMetaMenuItem(platform::MenuItem* item) const
{
    const QString action = item->action();
    std::function<int(const std::shared_ptr<TXBaseFigure>&)> current;
    if (action == kTakeFigureRating)
        current = [](const auto& figure) { return figure->rating(); };
    else if (action == kTakeFigurePriority)
        current = [](const auto& figure) { return figure->priority(); };
    else if (action == kTakeFigurePercentComplete)
        current = [](const auto& figure) { return figure->percentComplete(); };
    else if (action == kTakeBookmarkFigureColorIndex)
        current = [](const auto& figure) {
            const auto asset = bookmarkAssetOfFigure(*figure);
            return asset ? asset->bookmarkColorIndex() : -1;
        };
    else if (action == kSetTag)
        return !metaWorkingSet().empty();
    else
        return std::nullopt;

    TXFigureList figures = metaWorkingSet();
    // One bookmark in the selection is enough to enable the colour items, and the state is then
    // read from bookmarks only.
    if (action == kTakeBookmarkFigureColorIndex)
        std::erase_if(figures, [](const auto& figure) { return !bookmarkAssetOfFigure(*figure); });
    if (figures.empty()) {
        // Clears the mark so that a disabled item does not keep one from an earlier selection.
        item->setState(platform::ControlStateValueOff);
        return false;
    }
    // Only the first figure decides the mark: with ratings 3 and 5 in that order, the item tagged
    // 3 is on and the one tagged 5 is off.
    item->setState(current(figures.front()) == item->tag() ? platform::ControlStateValueOn
                                                           : platform::ControlStateValueOff);
    return true;
}

} // namespace canvas
