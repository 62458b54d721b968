#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

namespace tavlocore {

std::shared_ptr<TXAsset> TXAssetFigure::asset() const
{
    const auto owner = drawing();
    const auto project = owner ? owner->project() : nullptr;
    if (m_assetUUID.isEmpty() || !project || !project->assetLibrary())
        return nullptr;
    return project->assetLibrary()->assetWithUUID(m_assetUUID);
}

} // namespace tavlocore
