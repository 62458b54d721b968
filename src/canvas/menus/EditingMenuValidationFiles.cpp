// The family of swapping, sync files, file-backed text and the image sheet.
#include "canvas/IdeaSpaceView.h"

#include "canvas/menus/EditingMenuFamilies.h"
#include "canvas/menus/MenuValidationSnapshot.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"

#include "platform/MenuItem.h"

namespace canvas::editing {

using namespace tavlocore;

std::optional<bool> validateFileSwapAndSyncItem(IdeaSpaceView& view, platform::MenuItem& item,
                                                const MenuValidationSnapshot& snapshot)
{
    const QString action = item.action();
    if (action == QLatin1String("swapFile:")) {
        // The count must be checked before front() is used. A figure that is not an asset figure,
        // or one without an asset, becomes null in the next steps and ends in false.
        if (snapshot.unlockedCount() != 1)
            return false;
        const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(snapshot.unlockedSelection.front());
        const auto asset = figure ? figure->asset() : nullptr;
        return asset && TXAssetTypes::allSwapableFileAssetTypes().contains(asset->type());
    }
    if (action == QLatin1String("showResampleImageSheet"))
        return view.canShowResampleImageSheet();
    if (action == QLatin1String("showImageMarkup"))
        return view.canShowImageMarkup();
    // Turns away foreign actions before the view is asked for its figure, so that a missing figure
    // gives false for this family's actions and not for others.
    if (!actionIsOneOf(action, {"connectToNewSyncFile:", "connectToExistingSyncFile:", "changeSyncFileDirection:",
                                "revealSyncFileInFinder:", "disconnectSyncFile:", "convertToFileBackedTextFigure:",
                                "disconnectFromBackingFile:"}))
        return std::nullopt;
    const auto figure = view.singleSelectedAssetFigure();
    if (!figure)
        return false;
    // A non-empty sync file is the one sign of a connection here. Connecting needs it absent;
    // revealing, disconnecting and changing direction need it present.
    const bool synced = !figure->syncFile().isEmpty();
    if (actionIsOneOf(action, {"connectToNewSyncFile:", "connectToExistingSyncFile:"}))
        return !synced && !figure->allowedSyncFileTypes().isEmpty();
    if (action == QLatin1String("changeSyncFileDirection:")) {
        // Written on every validation, so the direction items lose their checkmark once the figure
        // is no longer synced. For a file-backed text figure just the item tagged 1 can be chosen.
        item.setState(synced && item.tag() == figure->effectiveSyncFileDirection() ? platform::ControlStateValueOn
                                                                                   : platform::ControlStateValueOff);
        return synced && (!figure->isFileBackedTextFigure() || item.tag() == 1);
    }
    if (actionIsOneOf(action, {"revealSyncFileInFinder:", "disconnectSyncFile:"}))
        return synced;
    if (action == QLatin1String("convertToFileBackedTextFigure:"))
        return figure->canConvertToFileBackedTextFigure() && !figure->allowedFileBackedTextFileTypes().isEmpty();
    // The one action left at this point is disconnectFromBackingFile:, so a new name in the list
    // above needs its own branch before this line.
    return figure->isFileBackedTextFigure();
}

} // namespace canvas::editing
