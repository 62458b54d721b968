#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace tavlocore {
class TXAsset;
}

namespace shelves {

// Small pictures of result assets, cached by asset and size.
class SearchResultPreviewImages {
public:
    QImage previewImageForAssetOfSize(const std::shared_ptr<tavlocore::TXAsset>& asset, QSize size);
};

} // namespace shelves
