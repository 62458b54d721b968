/*
 * Goes from figure to asset to path, and a figure without an asset, an asset without a file and an
 * empty path all give an empty QUrl.
 */
#include "canvas/menus/OpenWithFiles.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"

namespace canvas {

QUrl fileOfFigure(const tavlocore::TXBaseFigure& figure)
{
    const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(&figure);
    const auto asset = assetFigure ? assetFigure->asset() : nullptr;
    const QString path = asset && asset->hasFile() ? asset->fileURL() : QString();
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

} // namespace canvas
