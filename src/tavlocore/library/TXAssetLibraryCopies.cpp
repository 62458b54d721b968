/*
 * Has each alias embed its file, carrying on past a failure that only turns the final result
 * false, and removes the content index while a project exists.
 */
#include "tavlocore/library/TXAssetLibrary.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/search/TXContentIndex.h"

namespace tavlocore {

bool TXAssetLibrary::severAliases()
{
    bool all = true;
    for (const TXAssetPointer& asset : assets()) {
        if (asset->isFileAnAlias() && !asset->severAlias())
            all = false;
    }
    return all;
}

void TXAssetLibrary::removeSearchKitIndex()
{
    if (const auto owner = project())
        owner->contentIndex()->removeDatabase();
}

} // namespace tavlocore
