// Linked files of the selection taken into the project, after the user
// agreed that the links are severed for good.
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"

#include "hvcore/Alerts.h"

#include "platform/Localization.h"
#include "platform/PanelPresenter.h"

namespace canvas {

using namespace tavlocore;
using platform::localizedString;

// Asks once for the whole selection, before anything is touched; every answer but the first button
// leaves all links as they are.
void IdeaSpaceView::embedWithinProject(QObject*)
{
    if (isReadOnly())
        return;
    if (hvcore::HVRunWarningAlert(localizedString("Are you sure you want to embed the selected asset(s) within the "
                                                  "project?"),
                                  localizedString("The link to the file referenced by the asset will be severed. This "
                                                  "cannot be undone."),
                                  localizedString("Embed"), localizedString("Cancel"))
        != platform::AlertFirstButtonReturn)
        return;
    for (const auto& figure : flattenFigures(selectedFigures())) {
        const auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        const auto asset = assetFigure ? assetFigure->previewAsset() : nullptr;
        // A figure without a preview asset and an asset whose link was severed both pass silently;
        // only a failed severing reaches the alert below.
        if (!asset || asset->severAlias())
            continue;
        // The first button, Continue, goes on with the next figure. Stop ends the loop, and the
        // assets severed before it stay severed.
        if (hvcore::HVRunInformationalAlert(localizedString("Unable to embed asset."),
                                            platform::localizedFormat("The file '%@' could not be copied into this "
                                                                      "Tavlo project.",
                                                                      {asset->title()}),
                                            localizedString("Continue"), localizedString("Stop"))
            != platform::AlertFirstButtonReturn)
            break;
    }
    // Runs after Stop as well, since earlier assets in the loop may already have changed.
    refreshView();
}

} // namespace canvas
