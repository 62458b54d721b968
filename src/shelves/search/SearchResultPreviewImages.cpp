#include "shelves/search/SearchResultPreviewImages.h"

#include "tavlocore/library/TXAsset.h"

namespace shelves {

QImage SearchResultPreviewImages::previewImageForAssetOfSize(const std::shared_ptr<tavlocore::TXAsset>&, QSize)
{
    return {};
}

} // namespace shelves
