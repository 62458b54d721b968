/*
 * Tells whether a UUID is that of a master root, and says yes only if the library really holds an
 * asset under it.
 */
#include "tavlocore/library/TXAssetLibrary.h"

namespace tavlocore {

bool TXAssetLibrary::isRootMasterIdeaspaceParentOfAssetWithUUID(const QString& uuid) const
{
    return uuid == kTXAssetLibraryMasterIdeaspacesAssetUUID && assetWithUUID(uuid) != nullptr;
}

bool TXAssetLibrary::isRootMasterStencilParentOfAssetWithUUID(const QString& uuid) const
{
    return uuid == kTXAssetLibraryMasterStencilsAssetUUID && assetWithUUID(uuid) != nullptr;
}

} // namespace tavlocore
