/*
 * Turns the asset UUIDs a figure holds into assets, looking them up afresh on each call in the
 * library of its drawing's project, so a result is null when the UUID is empty or when drawing,
 * project or library is absent.
 */
#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

namespace tavlocore {

namespace {

std::shared_ptr<TXAsset> assetOfDrawingWithUUID(const std::shared_ptr<TXBaseDrawing>& drawing, const QString& uuid)
{
    const auto project = drawing ? drawing->project() : nullptr;
    if (uuid.isEmpty() || !project || !project->assetLibrary())
        return nullptr;
    return project->assetLibrary()->assetWithUUID(uuid);
}

} // namespace

std::shared_ptr<TXAsset> TXAssetFigure::asset() const
{
    return assetOfDrawingWithUUID(drawing(), assetUUID());
}

std::shared_ptr<TXAsset> TXAssetFigure::secondaryAsset() const
{
    return assetOfDrawingWithUUID(drawing(), m_rareAssetFields->secondaryAssetUUID);
}

std::shared_ptr<TXAsset> TXAssetFigure::previewAsset() const
{
    // A secondary asset that doesn't resolve falls through to the main one, so text figures
    // without an attachment still get asset().
    if (isDisplayingAsTextFigure()) {
        if (auto attached = secondaryAsset())
            return attached;
    }
    return asset();
}

} // namespace tavlocore
