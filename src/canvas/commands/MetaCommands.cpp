/*
 * Sets, toggles and clears the meta data of the selected figures from menu actions, and tells the
 * menu which of these items are enabled and checked. Commands that change figures here take them
 * from metaWorkingSet(), which is empty in a read-only view, and open one undo group before their
 * first change. The value comes with the sender, as a number or as the menu item's represented
 * object. canClearAllMeta() and clearAllMeta() share ClearAllMetaSettings, so the menu state and
 * the command follow the same preferences. Tags of an asset are written through
 * writeAssetTagUUIDs(), which registers its own inverse.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/MenuItemValue.h"
#include "canvas/menus/MenuBuilding.h"
#include "canvas/tools/FlagClick.h"
#include "canvas/tools/GestureUndoGroup.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QMenu>

#include <algorithm>
#include <functional>

namespace canvas {

using namespace tavlocore;

namespace {

// These strings must match the actions the menu items carry, final colon included:
// validateMetaMenuItem() compares them whole and leaves an action it does not know unanswered.
const QString kTakeFigureRating = QStringLiteral("takeFigureRatingFrom:");
const QString kTakeFigurePriority = QStringLiteral("takeFigurePriorityFrom:");
const QString kTakeFigurePercentComplete = QStringLiteral("takeFigurePercentCompleteFrom:");
const QString kTakeBookmarkFigureColorIndex = QStringLiteral("takeBookmarkFigureColorIndexFrom:");
const QString kTakePercentCompleteSteps = QStringLiteral("takePercentCompleteStepsFrom:");
const QString kSetTag = QStringLiteral("setTagFrom:");

// What Clear All Meta keeps, read once per command; an unset key keeps nothing.
struct ClearAllMetaSettings {
    bool percentComplete = false;
    bool checkmark = false;
    bool rating = false;
    bool priority = false;
    bool startDate = false;
    bool dueDate = false;
    bool duration = false;
    bool resources = false;
    bool tags = false;
    bool notes = false;
    bool actions = false;

    static ClearAllMetaSettings fromUserDefaults()
    {
        const auto& defaults = platform::UserDefaults::standardUserDefaults();
        const auto kept = [&defaults](const char* key) {
            return defaults.boolForKeyWithDefault(QString::fromLatin1(key), false);
        };
        ClearAllMetaSettings settings;
        settings.percentComplete = kept("Clear All Meta Leaves Percent Complete");
        settings.checkmark = kept("Clear All Meta Leaves Checkmark");
        settings.rating = kept("Clear All Meta Leaves Rating");
        // Named the other way round, read the same way: on keeps the priority.
        settings.priority = kept("Clear All Meta Resets Priority");
        settings.startDate = kept("Clear All Meta Leaves Start Date");
        settings.dueDate = kept("Clear All Meta Leaves Due Date");
        settings.duration = kept("Clear All Meta Leaves Duration");
        settings.resources = kept("Clear All Meta Leaves Resources");
        settings.tags = kept("Clear All Meta Leaves Tags");
        settings.notes = kept("Clear All Meta Leaves Notes");
        settings.actions = kept("Clear All Meta Leaves Actions");
        return settings;
    }

    // The meta data with what is not kept cleared.
    TXFigureMeta cleared(TXFigureMeta meta, bool assetFigure) const
    {
        // One preference governs both numbers, while the visibility of the checkmark has its own.
        // With only the checkmark kept, a figure at 60 percent ends at 0 with its checkmark still
        // as it was.
        if (!percentComplete) {
            meta.checkedValue = 0;
            meta.percentComplete = 0;
        }
        if (!checkmark)
            meta.checkmarkVisible = false;
        if (!rating)
            meta.rating = 0;
        if (!priority)
            meta.priority = 0;
        // A date the figure does not use is no date at all.
        if (!startDate) {
            meta.useStartDate = false;
            meta.startDate = QDateTime();
        }
        if (!dueDate) {
            meta.useDueDate = false;
            meta.dueDate = QDateTime();
        }
        if (!duration)
            meta.taskDuration = 0;
        if (!resources)
            meta.resources.clear();
        // Only an asset figure loses the tags in its meta data. Another figure keeps them, so its
        // tags alone never make canClearAllMeta() answer true.
        if (!tags && assetFigure)
            meta.tagUUIDs.clear();
        if (!actions)
            meta.action.reset();
        // Notes are not handled here: they are read from the asset, so both callers test that
        // preference themselves.
        return meta;
    }
};

// The asset of a figure that is a bookmark, else null.
TXAssetPointer bookmarkAssetOfFigure(const TXBaseFigure& figure)
{
    const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure);
    const auto asset = assetFigure ? assetFigure->asset() : nullptr;
    // A figure of another class, an asset figure without an asset and an asset that is no bookmark
    // all give null, so callers need a single test.
    return asset && asset->isBookmark() ? asset : nullptr;
}

// Each figure the meta commands act on takes the sender's value, as one
// undo step; nothing when the sender carries no value.
void takeValueFrom(const IdeaSpaceView& view, QObject* sender, const std::function<void(TXBaseFigure&, int)>& take)
{
    const auto value = valueOfMenuItemSender(sender);
    if (!value)
        return;
    GestureUndoGroup step;
    // The group has to be open before the first setter runs, or the changes would not be undone
    // together.
    step.begin(view.undoManager());
    for (const auto& figure : view.metaWorkingSet())
        take(*figure, *value);
}

} // namespace

// The selected unlocked figures passed through flattenFigures(). A read-only view gives an empty
// list, which the callers treat as nothing to act on, so they need no read-only test of their own.
TXFigureList IdeaSpaceView::metaWorkingSet() const
{
    if (isReadOnly())
        return {};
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
        // Choosing a percentage turns the checkmark on as well, also when the value is 0.
        figure.setCheckmarkVisible(true);
        figure.setPercentComplete(value);
    });
}

void IdeaSpaceView::takeBookmarkFigureColorIndexFrom(QObject* sender)
{
    takeValueFrom(*this, sender, [](TXBaseFigure& figure, int value) {
        // The color belongs to the asset, not to the figure. Figures in the working set that are
        // no bookmarks are passed over.
        if (const auto asset = bookmarkAssetOfFigure(figure))
            asset->setBookmarkColorIndex(value);
    });
}

void IdeaSpaceView::takePercentCompleteStepsFrom(QObject* sender)
{
    // This changes a user default and no figure, so the selection and the read-only state play no
    // part and no undo step is opened.
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item)
        return;
    // Stored as it comes; the menus read a step below 1 as 1.
    platform::UserDefaults::standardUserDefaults().setIntegerForKey(item->tag(), kPercentCompleteStepsKey);
}

void IdeaSpaceView::toggleResourceFrom(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item)
        return;
    // fillResourcesMenu() put the resource's UUID into the item. Anything that does not convert to
    // text gives an empty string and ends the command.
    const QString uuid = item->representedObject().toString();
    if (uuid.isEmpty())
        return;
    const TXFigureList figures = metaWorkingSet();
    // One figure without the resource is enough to add it. If two of three figures have it, the
    // third gets it and the next call, finding it on all three, removes it from all. An empty list
    // gives false, and the loop below then has nothing to do.
    const bool add = std::any_of(figures.cbegin(), figures.cend(),
                                 [&uuid](const auto& figure) { return !figure->resourceUUIDs().contains(uuid); });
    GestureUndoGroup step;
    step.begin(undoManager());
    for (const auto& figure : figures) {
        // When adding, a figure that already has an instance is left alone, so its percentage is
        // not put back to 0.
        if (!add)
            figure->disassociateWithResourceUUID(uuid);
        else if (!figure->resourceInstanceForResourceUUID(uuid))
            figure->associateWithResourceUUIDWithInfo(uuid, TXResourceInstance::resourceInstanceWithPercentComplete(0));
    }
}

bool IdeaSpaceView::canClearAllMeta() const
{
    const ClearAllMetaSettings settings = ClearAllMetaSettings::fromUserDefaults();
    for (const auto& figure : metaWorkingSet()) {
        const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(figure.get());
        // Clearing is tried on a copy: if the result differs from the present data, there is
        // something to clear. With only the rating kept, a figure that has nothing but a rating
        // compares equal and does not count.
        if (!(settings.cleared(figure->meta(), assetFigure != nullptr) == figure->meta()))
            return true;
        const auto asset = assetFigure ? assetFigure->asset() : nullptr;
        // The asset has tags and a note of its own outside the figure's meta data, so they are
        // looked at separately.
        if (asset && ((!settings.tags && !asset->tagUUIDs().isEmpty()) || (!settings.notes && !asset->note().isEmpty())))
            return true;
    }
    return false;
}

void IdeaSpaceView::clearAllMeta(QObject*)
{
    const ClearAllMetaSettings settings = ClearAllMetaSettings::fromUserDefaults();
    const TXFigureList figures = metaWorkingSet();
    if (figures.empty())
        return;
    GestureUndoGroup step;
    step.begin(undoManager());
    // One write of the meta data per figure, so a large selection stays one
    // quick step.
    for (const auto& figure : figures) {
        auto* assetFigure = dynamic_cast<TXAssetFigure*>(figure.get());
        figure->setMeta(settings.cleared(figure->meta(), assetFigure != nullptr));
        const auto asset = assetFigure ? assetFigure->asset() : nullptr;
        if (!asset)
            continue;
        // The test for empty tags matters because writeAssetTagUUIDs() registers an undo action
        // even when the new tags equal the old ones.
        if (!settings.tags && !asset->tagUUIDs().isEmpty())
            setAssetWithTagUUIDs(asset, {});
        if (!settings.notes && !asset->note().isEmpty())
            asset->setNote(TXAttributedString());
    }
}

void IdeaSpaceView::setAssetWithTagUUIDs(const std::shared_ptr<TXAsset>& asset, const QSet<QString>& uuids)
{
    // An empty order means that none is asked for, and the list stays as the library leaves it.
    writeAssetTagUUIDs(asset, uuids, {});
}

// Writes the tags of an asset through its library and registers the way back. The set says which
// tags the asset gets, the list in which order. The list is used only when it holds exactly the
// tags of the set, and an asset without a library is left unchanged.
void IdeaSpaceView::writeAssetTagUUIDs(const std::shared_ptr<TXAsset>& asset, const QSet<QString>& uuids,
                                       const QStringList& order)
{
    const auto library = asset ? asset->library() : nullptr;
    if (!library || isReadOnly())
        return;
    platform::UndoManager* undo = undoManager();
    if (undo) {
        // The former tags must be read before the library changes them. They are kept as a list
        // because a QSet has no order.
        const QStringList former = asset->tagUUIDs();
        // The inverse runs this same method, which registers the tags it finds at that time, and
        // so an undo can be redone. The captured shared pointer keeps the asset alive as long as
        // the action exists.
        undo->registerUndoWithTarget(this, [this, asset, former]() {
            writeAssetTagUUIDs(asset, QSet<QString>(former.cbegin(), former.cend()), former);
        });
        // The inverse above is the whole step: the asset's own would undo twice.
        undo->disableUndoRegistration();
    }
    library->setAssetWithTagUUIDs(asset, uuids);
    // Undo gives the tags back in the order they had.
    if (!order.isEmpty() && QSet<QString>(order.cbegin(), order.cend()) == uuids)
        asset->setTagUUIDs(order);
    // This balances the disabling above. A return added between the two would leave registration
    // off for later changes.
    if (undo)
        undo->enableUndoRegistration();
}

void IdeaSpaceView::fillResourcesMenu(QObject* sender)
{
    auto* menu = qobject_cast<QMenu*>(sender);
    if (!menu)
        return;
    // The menu is built anew on each call, and it stays empty when there is no project or no
    // resource manager.
    menu->clear();
    const auto owner = project();
    if (!owner || !owner->resourceManager())
        return;
    for (const TXResource& resource : owner->resourceManager()->resources())
        appendItem(menu, resource.name(), QStringLiteral("toggleResourceFrom:"), this, 0, resource.uuid());
}

void IdeaSpaceView::setTagFrom(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    // The type is tested, not the text, so an empty string is still passed on to setTagUUID().
    if (!item || item->representedObject().typeId() != QMetaType::QString)
        return;
    setTagUUID(item->representedObject().toString());
}

// Tells whether the item is enabled and sets its check state where it has one. std::nullopt means
// that the action is none of those handled here, which is different from false, a known action
// that is disabled now.
std::optional<bool> IdeaSpaceView::validateMetaMenuItem(platform::MenuItem* item) const
{
    const QString action = item->action();
    if (action == kTakePercentCompleteSteps) {
        item->setState(item->tag() == percentCompleteStep() ? platform::ControlStateValueOn
                                                             : platform::ControlStateValueOff);
        return true;
    }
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
            // The -1 is never compared with a tag, because figures without a bookmark are removed
            // before the first figure is read.
            return asset ? asset->bookmarkColorIndex() : -1;
        };
    else if (action == kSetTag)
        return !metaWorkingSet().empty();
    else
        return std::nullopt;

    TXFigureList figures = metaWorkingSet();
    if (action == kTakeBookmarkFigureColorIndex)
        std::erase_if(figures, [](const auto& figure) { return !bookmarkAssetOfFigure(*figure); });
    if (figures.empty()) {
        // The state is reset too, so a check from an earlier selection does not stay on the
        // disabled item.
        item->setState(platform::ControlStateValueOff);
        return false;
    }
    // The first figure alone decides the check. With ratings 3 and 5 in that order, the item with
    // tag 3 is on and the one with tag 5 is off.
    item->setState(current(figures.front()) == item->tag() ? platform::ControlStateValueOn
                                                           : platform::ControlStateValueOff);
    return true;
}

} // namespace canvas
