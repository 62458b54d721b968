/*
 * When an asset's tags change, has the idea spaces listed for it in m_fileParents indexed again,
 * each once; without parents, project or content index it does nothing.
 */
#include "tavlocore/library/TXAssetLibrary.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/search/TXContentIndex.h"

namespace tavlocore {

void TXAssetLibrary::assetTagsDidChange(const TXAsset& asset)
{
    const QStringList shownIn = m_fileParents.value(asset.uuid());
    if (shownIn.isEmpty())
        return;
    if (const auto owner = project())
        if (TXContentIndex* index = owner->contentIndex())
            index->ideaSpacesNeedIndexingAgain(QSet<QString>(shownIn.cbegin(), shownIn.cend()));
}

} // namespace tavlocore
