/*
 * Builds jump targets from a live project, asset or figure by reading its UUID, and for a project
 * its location too, and handing these on to the factories that take plain identifiers.
 */
#include "tavlocore/links/TXBaseJumpTarget.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/project/TXProject.h"

namespace tavlocore {

TXBaseJumpTarget TXBaseJumpTarget::jumpTargetWithProject(const TXProject& project)
{
    TXBaseJumpTarget target = jumpTargetWithProjectURL(project.locationURL());
    target.setProjectUUID(project.uuid());
    return target;
}

TXBaseJumpTarget TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(const TXAsset& asset)
{
    return jumpTargetWithOrganizerItemAssetUUID(asset.uuid());
}

TXBaseJumpTarget TXBaseJumpTarget::jumpTargetWithFigure(const TXBaseFigure& figure)
{
    // A figure outside any idea space can still be found by its UUID alone.
    const auto drawing = figure.drawing();
    // Past this test the drawing is non-null and names an asset, which the two-part target needs.
    if (!drawing || drawing->assetUUID().isEmpty())
        return jumpTargetWithFigureUUID(figure.uuid());
    return jumpTargetWithOrganizerItemAssetUUIDFigureUUID(drawing->assetUUID(), figure.uuid());
}

} // namespace tavlocore
