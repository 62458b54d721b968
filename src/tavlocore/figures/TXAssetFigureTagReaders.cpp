/*
 * Adds to a figure's tags those its asset has in a library the caller names; a shared tag appears
 * once, and without a library or an asset uuid the figure's tags are returned unchanged.
 */
#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

namespace tavlocore {

QSet<QString> TXAssetFigure::figureTagUUIDsOfInLibrary(const TXBaseFigure& figure, const TXAssetLibrary* library)
{
    QSet<QString> tags = figureTagUUIDsOf(figure);
    const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure);
    if (!library || !assetFigure || assetFigure->assetUUID().isEmpty())
        return tags;
    if (const TXAssetPointer asset = library->assetWithUUID(assetFigure->assetUUID()))
        for (const QString& uuid : asset->tagUUIDs())
            tags.insert(uuid);
    return tags;
}

} // namespace tavlocore
