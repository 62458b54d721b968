/*
 * Answers for repairing asset files and for capturing web archives, and leaves other actions to
 * the next family. The repair command looks at the selected asset figures, while the capture
 * commands ask the view.
 */
#include "canvas/menus/EditingMenuFamilies.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/menus/MenuValidationSnapshot.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"

#include "platform/MenuItem.h"

#include <algorithm>

namespace canvas::editing {

std::optional<bool> validateAssetFileItem(IdeaSpaceView& view, platform::MenuItem& item,
                                          const MenuValidationSnapshot& snapshot)
{
    const QString action = item.action();
    if (action == QLatin1String("fixBrokenAssetAliases")) {
        const auto& figures = snapshot.assetSelection;
        // One asset that needs the user's help is enough; figures without a preview asset are
        // passed over.
        return std::any_of(figures.begin(), figures.end(), [](const auto& figure) {
            const auto asset = figure->previewAsset();
            return asset && asset->needsUserAssistanceToResolve();
        });
    }
    // Refused while a capture is running, so a second one cannot be started from the menu.
    if (actionIsOneOf(action, {"grabWebArchive:", "takeGrabWebArchiveFrom:"}))
        return !view.isGrabbingWebArchive() && view.webArchiveCandidateFigure() != nullptr;
    return std::nullopt;
}

} // namespace canvas::editing
