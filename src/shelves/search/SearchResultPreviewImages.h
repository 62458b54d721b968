#pragma once

#include <QHash>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace platform {
class NotificationCenter;
}

namespace tavlocore {
class TXAsset;
class TXModelContext;
} // namespace tavlocore

namespace shelves {

// Small pictures of result assets: the asset's stored preview, else its
// image file, else its icon, scaled in proportion and never enlarged. Kept
// by asset and size until the asset changes. Main thread.
class SearchResultPreviewImages {
public:
    SearchResultPreviewImages();
    ~SearchResultPreviewImages();
    SearchResultPreviewImages(const SearchResultPreviewImages&) = delete;
    SearchResultPreviewImages& operator=(const SearchResultPreviewImages&) = delete;

    // Null when there is no picture of a size above zero.
    QImage previewImageForAssetOfSize(const std::shared_ptr<tavlocore::TXAsset>& asset, QSize size);

    // A wide source is bounded by the width asked, any other by the height;
    // the other side follows in proportion, rounded up. Empty for an empty
    // source.
    static QSize targetSizeForSourceSize(const QSizeF& source, const QSize& requested);

    // How many pictures are kept for the asset.
    int cachedImageCountForAssetUUID(const QString& uuid) const;
    void removeImagesOfAssetUUID(const QString& uuid);

private:
    struct Observation {
        std::weak_ptr<tavlocore::TXModelContext> context;
        platform::NotificationCenter* center = nullptr;
        quint64 token = 0;
    };

    // Changes of the asset's project drop what is kept of the asset.
    void observeContextOfAsset(const tavlocore::TXAsset& asset);

    // By asset UUID, then by the size asked.
    QHash<QString, QMap<std::pair<int, int>, QImage>> m_images;
    std::vector<Observation> m_observations;
};

} // namespace shelves
