// The organizer aliases that point at an item.
#include "tavlocore/library/TXAssetLibrary.h"

namespace tavlocore {

TXAssetList TXAssetLibrary::aliasTargetAssetsToAssetUUID(const QString& uuid) const
{
    TXAssetList aliases;
    if (uuid.isEmpty())
        return aliases;
    for (const TXAssetPointer& asset : assetsOfType(kTXAssetTypeOrganizerAlias)) {
        if (asset->aliasTargetAssetUUID() == uuid)
            aliases.append(asset);
    }
    return aliases;
}

} // namespace tavlocore
