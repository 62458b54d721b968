// Deleting the selection: the questions Edit › Delete asks before anything
// goes, and the one removal that delete, cut and the mover share.
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include "controls/text/CurrentEvent.h"
#include "hvcore/Alerts.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace canvas {

using namespace tavlocore;

namespace {

// These values are stored in the user defaults, so the numbers must stay as they are. A stored
// number outside this list acts like leaving the asset in the library.
enum LastInstanceAction : qint64 {
    kLastInstanceAsk = 0,
    kLastInstanceLeaveInLibrary = 1,
    kLastInstanceDeleteFromProject = 2,
};

// What the removal is told to do with the assets.
struct RemovalFlags {
    // Both false deletes the figures alone; fromProject by itself takes every removable asset they
    // show, and both together take just those with a use count of 1. An asset used three times
    // survives {true, true} but not {true, false}.
    bool fromProject = false;
    bool onlyLastInstances = false;
};

bool containsFigure(const TXFigureList& figures, const std::shared_ptr<TXBaseFigure>& figure)
{
    return std::find(figures.begin(), figures.end(), figure) != figures.end();
}

// The asset the figure shows when deleting may concern it: the library never
// lets assets of the auto-remove types go by itself, so they are left alone.
std::shared_ptr<TXAsset> explicitlyRemovableAsset(const std::shared_ptr<TXBaseFigure>& figure)
{
    const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(figure.get());
    auto asset = assetFigure ? assetFigure->asset() : nullptr;
    if (!asset || TXAssetTypes::allAutoRemoveOrphanAssetTypes().contains(asset->type()))
        return nullptr;
    return asset;
}

// Each asset the figures show that deleting may concern, once, in order.
std::vector<std::shared_ptr<TXAsset>> removableAssetsOf(const TXFigureList& figures)
{
    std::vector<std::shared_ptr<TXAsset>> assets;
    QSet<QString> seen;
    for (const auto& figure : figures) {
        auto asset = explicitlyRemovableAsset(figure);
        // Ten figures showing one picture give one entry here; without the check the same asset
        // would be removed ten times over.
        if (asset && !seen.contains(asset->uuid())) {
            seen.insert(asset->uuid());
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

bool someFigureShowsRemovableAsset(const TXFigureList& figures, bool onlyLastInstance)
{
    const auto assets = removableAssetsOf(figures);
    if (!onlyLastInstance)
        return !assets.empty();
    const QHash<QString, int> useCounts = TXAsset::useCountsOfAssets(assets);
    // One asset with a count of 1 is enough, however often the others are used: counts of 3, 1 and
    // 5 give true.
    return std::any_of(useCounts.cbegin(), useCounts.cend(), [](int count) { return count == 1; });
}

// The last figure, in the given order, that synced instances follow; those
// inside collections with dynamic content do not count.
std::shared_ptr<TXBaseFigure> lastFigureWithSyncedInstances(TXProject* project, const TXFigureList& figures)
{
    if (!project || !project->organizerItemManager())
        return nullptr;
    // One pass over the project first: most figures have no instances.
    const QSet<QString> principals = project->organizerItemManager()->principalFigureUUIDsOfAllInstances();
    if (principals.isEmpty())
        return nullptr;
    std::shared_ptr<TXBaseFigure> last;
    for (const auto& figure : figures) {
        if (!principals.contains(figure->uuid()))
            continue;
        for (const auto& instance : project->figureInstancesOfPrincipalFigureUUID(figure->uuid())) {
            const auto collection = instance->containingCollection();
            // One instance that counts settles it for this figure; the outer loop goes on, so a
            // later figure replaces an earlier one.
            if (!collection || !collection->hasDynamicContent()) {
                last = figure;
                break;
            }
        }
    }
    return last;
}

// False when the user cancels; "Cancel and Select Figure" shows the figure.
bool confirmDeletingPrincipal(IdeaSpaceView& view, const std::shared_ptr<TXBaseFigure>& principal, bool several)
{
    using platform::localizedString;
    // The first button is the cancelling one. With several figures it also jumps to the one in
    // question; a single figure is already the selected one, so plain Cancel will do.
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        localizedString("A figure with synced figure instances is selected for deletion."),
        several ? localizedString("Cancel and Select Figure") : localizedString("Cancel"), localizedString("Delete"),
        QString(),
        localizedString("If you continue those instances will no longer sync. Do you wish to continue the deletion?"));
    alert.setAlertStyle(platform::AlertStyle::Critical);
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::CTRL | Qt::Key_D));
    // Any answer but the first button goes on with the deletion, so a new button order has to
    // change this test as well.
    if (alert.runModal() != platform::AlertFirstButtonReturn)
        return true;
    if (several)
        view.jumpToFigure(principal);
    return false;
}

// The "Unused Assets" question; none when the user cancels.
std::optional<RemovalFlags> askAboutUnusedAssets()
{
    using platform::localizedString;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        localizedString("Unused Assets"), localizedString("Leave In Library"), localizedString("Cancel"),
        localizedString("Delete From Project"),
        localizedString("At least one of the selected figures is the last instance of an asset. Do you want to "
                        "leave the asset in your Library as an unused asset, or remove it from your project "
                        "entirely?"));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_Escape));
    alert.setKeyEquivalentForButton(platform::AlertThirdButtonReturn, QKeySequence(Qt::CTRL | Qt::Key_D));
    alert.setShowsSuppressionButton(true);
    const int answer = alert.runModal();
    // Cancel leaves before the suppression box is read, so a ticked box on a cancelled question
    // stores nothing.
    if (answer == platform::AlertSecondButtonReturn)
        return std::nullopt;
    const bool fromProject = answer == platform::AlertThirdButtonReturn;
    if (alert.suppressionButtonState())
        platform::UserDefaults::standardUserDefaults().setIntegerForKey(
            fromProject ? kLastInstanceDeleteFromProject : kLastInstanceLeaveInLibrary,
            kTXPreferencesIdeaspaceDeleteLastInstanceAction);
    // Deleting is limited to last instances because the question spoke of those alone: an asset
    // with a higher use count stays in the project.
    return RemovalFlags{fromProject, fromProject};
}

// What happens to the assets, as the Option key and the last-instance
// setting choose; none when the user cancels.
std::optional<RemovalFlags> chooseRemovalFlags(const TXFigureList& figures)
{
    // The Option key goes before the stored setting and asks afresh. Its Delete From Project takes
    // the shown assets however often they are used, which the setting does not.
    if (controls::currentEventModifiers().testFlag(Qt::AltModifier)) {
        if (!someFigureShowsRemovableAsset(figures, false))
            return RemovalFlags{};
        using platform::localizedString;
        switch (hvcore::HVRunWarningAlert(
            localizedString("Are you sure you want to delete the selected assets?"),
            localizedString("You can either delete just this instance, or you can delete it from the entire "
                            "project including other idea spaces and the Library."),
            localizedString("Delete Instance"), localizedString("Delete From Project"), localizedString("Cancel"))) {
        case platform::AlertFirstButtonReturn: return RemovalFlags{};
        case platform::AlertSecondButtonReturn: return RemovalFlags{true, false};
        default: return std::nullopt;
        }
    }
    const qint64 setting =
        platform::UserDefaults::standardUserDefaults().integerForKey(kTXPreferencesIdeaspaceDeleteLastInstanceAction);
    // The figures need no look here, since the removal counts the uses itself and passes over
    // assets with more than one.
    if (setting == kLastInstanceDeleteFromProject)
        return RemovalFlags{true, true};
    // The question comes up only while the setting is 0 and some asset is on its last use;
    // otherwise the figures go and the assets stay.
    if (setting != kLastInstanceAsk || !someFigureShowsRemovableAsset(figures, true))
        return RemovalFlags{};
    return askAboutUnusedAssets();
}

// For these kinds, deleting the title of a collection that still has items hides the title; in
// other kinds it is left as it is.
bool hidesTitleWhenDeleted(const TXCollectionFigure& collection)
{
    return collection.isListCollection() || collection.isAlbumCollection() || collection.isPinboardCollection()
        || collection.isStackCollection() || collection.isTabloidCollection() || collection.isMatrixCollection();
}

// Where the deleted figures stood in their collection, to select a
// neighbour afterwards: an index among a parent's children, or (without a
// parent) an index of the collection's own order; -1 is none.
struct SelectionPlace {
    // Holds the figure and not its node, since the node is looked up again after the removal has
    // changed the hierarchy.
    std::shared_ptr<TXBaseFigure> parent;
    int index = -1;
};

// Has to run before anything is removed, as it reads the order the deleted figures still have. The
// index is later used on the shortened list, where it points at the figure that moved up. Layouts
// that take in collections go by their own order, the rest by the hierarchy.
SelectionPlace placeOfTargets(const TXCollectionFigure& collection, const TXFigureList& targets,
                              const TXFigureList& flat)
{
    SelectionPlace place;
    if (collection.layout() && collection.layout()->canAcceptCollectionFigures()) {
        if (flat.empty())
            return place;
        const TXFigureList ordered = collection.orderedFigures();
        const auto at = std::find(ordered.begin(), ordered.end(), flat.front());
        place.index = at == ordered.end() ? -1 : int(at - ordered.begin());
        return place;
    }
    const TXCollectionNode* node = collection.firstNodeGivenFigures(targets);
    if (!node)
        return place;
    // A node whose parent has no figure cannot be placed under one, so it is counted among
    // allNonRootFigures instead.
    if (node->parent && node->parent->figure) {
        place.parent = node->parent->figure;
        place.index = collection.indexOfFigureAmongSiblings(node->figure);
        return place;
    }
    const TXFigureList all = collection.allNonRootFigures();
    const auto at = std::find(all.begin(), all.end(), node->figure);
    place.index = at == all.end() ? -1 : int(at - all.begin());
    return place;
}

// Needs a list that is not empty, since size() - 1 would wrap around; the callers test that first.
// With B deleted from A, B, C the index 1 now gives C. With C deleted the index 2 is past the end
// and gives B, the last; -1 gives the last as well.
template <typename List>
auto clampedAt(const List& list, int index)
{
    return list[index < 0 || size_t(index) >= list.size() ? list.size() - 1 : size_t(index)];
}

} // namespace

// Asks its questions before the undo group opens, so that cancelling leaves no empty step behind.
// The order is: may the structure be edited, are synced instances affected, what becomes of the
// assets. The removal reads the selection again by itself and gets only the flags.
void IdeaSpaceView::delete_(QObject*)
{
    if (isReadOnly())
        return;
    const TXFigureList unlocked = selectedUnlockedFigures();
    const TXFigureList figures = flattenFigures(unlocked);
    // A scribble region alone is enough to go on; with no figures, the questions below find
    // nothing to ask about.
    if (figures.empty() && selectedScribbleRect().isEmpty())
        return;
    if (!figures.empty()) {
        const auto collection = figures.front()->containingCollection();
        // A structure closed to user edits still lets the collection go as a whole, hence the test
        // whether the collection itself is selected.
        if (collection && collection->isStructureReadOnlyForUserEdits() && !containsFigure(unlocked, collection))
            return;
    }
    if (const auto principal = lastFigureWithSyncedInstances(project().get(), figures);
        principal && !confirmDeletingPrincipal(*this, principal, figures.size() >= 2))
        return;
    const std::optional<RemovalFlags> flags = chooseRemovalFlags(figures);
    if (!flags)
        return;

    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    deleteSelectedFromProjectOnlyLastInstances(flags->fromProject, flags->onlyLastInstances);
    if (undo) {
        undo->setActionName(platform::localizedString("Delete"));
        undo->endUndoGrouping();
    }
}

void IdeaSpaceView::deleteSelectedFromProjectOnlyLastInstances(bool fromProject, bool onlyLastInstances)
{
    deleteSelectedFromProjectOnlyLastInstancesAllowPoof(fromProject, onlyLastInstances, true);
}

// Works in a fixed order: settle the targets, note the place to select later, register the old
// selection for undo, remove assets, then figures, then ink, and choose a new selection. It opens
// no undo group itself; delete_ wraps it in one, and another caller that wants a single step has
// to do the same.
void IdeaSpaceView::deleteSelectedFromProjectOnlyLastInstancesAllowPoof(bool fromProject, bool onlyLastInstances,
                                                                        bool)
{
    stopEditingFigure();
    // Kept as it is before the title and the descendants are sorted out, so that undo brings back
    // what the user had selected.
    const TXFigureList selectedBefore = selectedFigures();
    TXFigureList unlocked = selectedUnlockedFigures();
    const auto collection = selectedCollectionFigureViaSelectedItem();

    // A title with items stays; an empty collection goes as a whole.
    if (collection && containsFigure(unlocked, collection->rootFigure())) {
        if (!collection->isEmptyExceptTitle()) {
            if (hidesTitleWhenDeleted(*collection))
                collection->layout()->setTitleVisible(false);
            std::erase(unlocked, collection->rootFigure());
        } else {
            addFigureAsOnlySelection(collection);
            unlocked = {collection};
        }
    }

    // Items take their descendants along.
    TXFigureList targets = unlocked;
    if (collection) {
        // Holds what is already on the list, so that a child selected together with its parent is
        // not listed twice.
        QSet<const TXBaseFigure*> taken;
        for (const auto& figure : targets)
            taken.insert(figure.get());
        // Runs over unlocked and not over targets, because targets grows inside the loop and that
        // would invalidate the loop's iterators.
        for (const auto& figure : unlocked) {
            for (const auto& descendant : collection->childrenOfFigureRecursively(figure, true)) {
                if (!taken.contains(descendant.get())) {
                    taken.insert(descendant.get());
                    targets.push_back(descendant);
                }
            }
        }
    }
    const TXFigureList flat = flattenFigures(targets);
    const SelectionPlace place = collection ? placeOfTargets(*collection, targets, flat) : SelectionPlace{};

    // Registered first so that it runs last on undo, when the figures are back.
    if (platform::UndoManager* undo = undoManager(); undo && !targets.empty())
        undo->registerUndoWithTarget(this, [this, selectedBefore]() { addFiguresAsOnlySelection(selectedBefore); });
    clearSelection();

    // Assets go while their figures still stand in the drawing.
    const auto library = drawing() && drawing()->project() ? drawing()->project()->assetLibrary() : nullptr;
    if (fromProject && library) {
        // Looks at the flattened targets, so that the assets of descendants added above are
        // considered too.
        const auto assets = removableAssetsOf(flat);
        // Counted once, before any goes, as the question counted them.
        const QHash<QString, int> useCounts =
            onlyLastInstances ? TXAsset::useCountsOfAssets(assets) : QHash<QString, int>();
        for (const auto& asset : assets) {
            // Without the limit an asset goes whatever its count; with it, counts of 1 and 4
            // remove the first and keep the second.
            if (!onlyLastInstances || useCounts.value(asset->uuid()) == 1)
                library->removeAssetAndOrphanedChildrenOfTypes(asset, {});
        }
    }

    if (collection && collection->isSyncedCopyDynamicCollection()
        && collection->canMutateStructureForOperation(kTXStructureOperationRemoval)) {
        // By parent, so that each parent loses its children in one change.
        std::vector<const TXCollectionNode*> parents;
        QHash<const TXCollectionNode*, QList<int>> indexes;
        for (const TXCollectionNode* node : collection->rootBranchNodesFromFiguresInArray(targets)) {
            const int index = node->parent ? collection->indexOfFigureAmongSiblings(node->figure) : -1;
            // A node without a parent, or one not found among its siblings, has no index to remove
            // and is passed over.
            if (index < 0)
                continue;
            if (!indexes.contains(node->parent))
                parents.push_back(node->parent);
            indexes[node->parent].append(index);
        }
        for (const TXCollectionNode* parent : parents) {
            // Children of the hierarchy's own root are removed with null as the parent instead of
            // a figure.
            const bool top = parent == &collection->figureHierarchy();
            collection->removeFiguresAtIndexesToNodeReplaceWithPlaceholders(indexes.value(parent),
                                                                            top ? nullptr : parent->figure, false);
        }
    } else {
        // Figures lying directly in a layer leave it together.
        std::vector<std::shared_ptr<TXBaseLayer>> layers;
        QHash<const TXBaseLayer*, TXFigureList> byLayer;
        for (const auto& figure : targets) {
            // A figure inside another figure, or in no layer, is taken out singly. The rest are
            // gathered, so that a layer holding five of them gets one removeFigures call and not
            // five.
            const auto layer = figure->containingFigure() ? nullptr : figure->containingLayer();
            if (!layer) {
                TXBaseFigure::removeFromCurrentPlace(figure);
                continue;
            }
            if (!byLayer.contains(layer.get()))
                layers.push_back(layer);
            byLayer[layer.get()].push_back(figure);
        }
        for (const auto& layer : layers)
            layer->removeFigures(byLayer.value(layer.get()));
    }

    // The selection tool lifts no ink off the scribble here, so the selected
    // region is always erased.
    eraseScribbleRect();
    clearSelectedScribble();

    // A collection deleted as a whole has nothing left to select in.
    if (!collection || !collection->isInDrawing())
        return;
    const TXCollectionLayout* layout = collection->layout();
    // A layout may ask for its collection to go once it is empty; nothing is left selected in that
    // case.
    if (collection->isEmptyExceptTitle() && layout && layout->shouldAutoDeleteIfEmptied()) {
        TXBaseFigure::removeFromCurrentPlace(collection);
        return;
    }
    if (layout && layout->canAcceptCollectionFigures()) {
        if (const TXFigureList ordered = collection->orderedFigures(); !ordered.empty())
            addFigureAsOnlySelection(clampedAt(ordered, place.index));
        return;
    }
    if (place.parent) {
        // The parent may have been deleted as well and then has no node; the last step selects the
        // collection instead.
        if (const TXCollectionNode* node = collection->nodeForFigure(place.parent.get())) {
            // With no children left the parent is the nearest thing to select; otherwise it is the
            // child now at the old index, or the last one.
            if (node->children.empty())
                addFigureAsOnlySelection(place.parent);
            else
                addFigureAsOnlySelection(clampedAt(node->children, place.index)->figure);
        }
    } else if (place.index >= 0) {
        if (const TXFigureList all = collection->allNonRootFigures(); !all.empty())
            addFigureAsOnlySelection(clampedAt(all, place.index));
    }
    // Catches the cases where no neighbour was found, such as a parent that is gone or a place of
    // -1.
    if (isNothingSelected())
        addFigureAsOnlySelection(collection);
}

} // namespace canvas
