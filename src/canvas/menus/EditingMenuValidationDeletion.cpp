// The family of deleting the selection and pruning a branch.
#include "canvas/IdeaSpaceView.h"

#include "canvas/menus/EditingMenuFamilies.h"
#include "canvas/menus/MenuValidationSnapshot.h"

#include "tavlocore/collections/TXCollectionFigure.h"

#include "platform/MenuItem.h"

#include <algorithm>

namespace canvas::editing {

using namespace tavlocore;

namespace {

// Delete refuses items of a collection whose structure the user may not
// change, unless the collection itself is deleted too.
bool deletionIsRefusedByCollection(const MenuValidationSnapshot& snapshot)
{
    // Works on the flattened selection, and the first figure's containing collection stands for
    // the whole list. With nothing unlocked there is nothing to refuse, so a scribble selection
    // can still be deleted.
    const TXFigureList figures = flattenFigures(snapshot.unlockedSelection);
    if (figures.empty())
        return false;
    const auto collection = figures.front()->containingCollection();
    const TXFigureList& unlocked = snapshot.unlockedSelection;
    // Finding the collection itself in the unlocked selection lifts the refusal, since its
    // structure then goes away with it.
    return collection && collection->isStructureReadOnlyForUserEdits()
        && std::find(unlocked.begin(), unlocked.end(), collection) == unlocked.end();
}

} // namespace

std::optional<bool> validateDeletionItem(IdeaSpaceView&, platform::MenuItem& item,
                                         const MenuValidationSnapshot& snapshot)
{
    const QString action = item.action();
    if (action == QLatin1String("delete:"))
        return (snapshot.unlockedCount() >= 1 || snapshot.hasScribbleSelection())
            && !deletionIsRefusedByCollection(snapshot);
    if (action == QLatin1String("pruneToLinkedCollection:")) {
        const TXCollectionFigure* collection = snapshot.collectionContext.get();
        // Both counts must be 1: a locked figure selected beside an unlocked one gives 1 and 2 and
        // disables the item. The count tests also come first so that front() has an element to
        // return.
        return collection && snapshot.unlockedCount() == 1 && snapshot.selectionCount() == 1
            && !collection->isRootFigure(snapshot.unlockedSelection.front())
            && collection->isFigureInHierarchy(snapshot.unlockedSelection.front())
            && !collection->isStructureReadOnlyForUserEdits();
    }
    return std::nullopt;
}

} // namespace canvas::editing
