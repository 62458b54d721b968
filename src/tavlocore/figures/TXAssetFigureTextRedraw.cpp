#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXTextLayoutCache.h"

#include "platform/NotificationCenter.h"

namespace tavlocore {

void TXAssetFigure::invalidateText()
{
    TXTextLayoutCache::shared().invalidateFigure(uuid());
    // Views redraw the figure without the document counting as changed.
    const auto owner = drawing();
    if (const auto project = owner ? owner->project() : nullptr)
        project->notificationCenter()->postNotificationName(kTXBaseFigureRedrawFlags, static_cast<const TXBaseFigure*>(this));
}

} // namespace tavlocore
