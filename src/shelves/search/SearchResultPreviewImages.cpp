/*
 * Turns an asset into a small picture and keeps it by asset UUID and requested size. A request
 * tries the kept pictures first, then picks a source image, works out the target size, scales and
 * stores. Before storing, it registers with the notification centre of the asset's context, once
 * per context, so that a modified asset loses its pictures in every size. The registered block
 * captures this, so the destructor has to take the registrations back.
 */
#include "shelves/search/SearchResultPreviewImages.h"

#include "platform/NotificationCenter.h"
#include "tavlocore/TXModelContext.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/render/TXFileIcons.h"
#include "tavlocore/render/TXImageFiles.h"

#include <algorithm>
#include <cmath>

namespace shelves {

namespace {

struct PreviewSource {
    QImage image;
    // The size that sets the proportions. For an image file it is the full size of the file, even
    // when the image was read smaller.
    QSizeF size;
};

// Stored preview, image file, icon: the first that gives a picture.
PreviewSource previewSourceOfAsset(const tavlocore::TXAsset& asset, const QSize& requested)
{
    if (QImage preview = asset.previewImage(); !preview.isNull())
        return {preview, preview.size()};
    const QString path = asset.fileURL();
    if (!path.isEmpty() && tavlocore::canReadImageFile(path)) {
        tavlocore::TXImageReadOptions options;
        options.autoTransform = true;
        // Read no more pixels than the picture shown needs.
        const QSize fileSize = tavlocore::imageFileSize(path);
        if (fileSize.isValid())
            options.fitting = SearchResultPreviewImages::targetSizeForSourceSize(fileSize, requested);
        const QImage image = tavlocore::readImageFile(path, options);
        // Passing on the file's full size makes the later target equal to the one the file was
        // read for, so an image that came back at that size is not scaled again.
        if (!image.isNull())
            return {image, fileSize.isValid() ? QSizeF(fileSize) : QSizeF(image.size())};
    }
    if (QImage custom = asset.customIcon(); !custom.isNull())
        return {custom, custom.size()};
    // Icons come at the size asked, so that size stands for theirs.
    const QString name = asset.fileName().isEmpty() ? asset.title() : asset.fileName();
    const int side = std::max(requested.width(), requested.height());
    const QImage icon = tavlocore::TXFileIcons::shared().iconForFileName(name, side);
    return {icon, icon.isNull() ? QSizeF() : QSizeF(requested)};
}

} // namespace

SearchResultPreviewImages::SearchResultPreviewImages() = default;

SearchResultPreviewImages::~SearchResultPreviewImages()
{
    for (const Observation& observation : m_observations) {
        // A project that is gone took its centre and our registration with it.
        if (observation.context.lock())
            observation.center->removeObserverToken(observation.token);
    }
}

QSize SearchResultPreviewImages::targetSizeForSourceSize(const QSizeF& source, const QSize& requested)
{
    // Written as negated comparisons so that a NaN side is refused along with zero and negative
    // ones.
    if (!(source.width() > 0) || !(source.height() > 0) || requested.width() <= 0 || requested.height() <= 0)
        return {};
    // A source of 1000 x 300 asked for at 64 x 64 gets width 64 and height 19.2, rounded up to 20.
    // A source only 40 wide keeps its 40, because the smaller width is taken.
    if (source.width() > source.height()) {
        const double width = std::min<double>(requested.width(), source.width());
        return QSize(int(std::ceil(width)), int(std::ceil(width * source.height() / source.width())));
    }
    // Square sources come here too. A source of 100 x 300 asked for at 64 x 64 gets height 64 and
    // width 21.3, rounded up to 22.
    const double height = std::min<double>(requested.height(), source.height());
    return QSize(int(std::ceil(height * source.width() / source.height())), int(std::ceil(height)));
}

QImage SearchResultPreviewImages::previewImageForAssetOfSize(const std::shared_ptr<tavlocore::TXAsset>& asset,
                                                             QSize size)
{
    if (!asset)
        return {};
    const std::pair<int, int> sizeKey{size.width(), size.height()};
    if (const auto kept = m_images.constFind(asset->uuid()); kept != m_images.constEnd()) {
        if (const auto image = kept->constFind(sizeKey); image != kept->constEnd())
            return *image;
    }
    const PreviewSource source = previewSourceOfAsset(*asset, size);
    const QSize target = targetSizeForSourceSize(source.size, size);
    // A failure is not stored, so the next request tries the sources again.
    if (source.image.isNull() || target.isEmpty())
        return {};
    // The target already has the right proportions, rounded up. Ignoring the ratio here hits
    // exactly that size, where keeping it could end a pixel short.
    QImage scaled = source.image.size() == target
        ? source.image
        : source.image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return {};
    observeContextOfAsset(*asset);
    m_images[asset->uuid()].insert(sizeKey, scaled);
    return scaled;
}

// An unknown UUID gives an empty map and so 0, without adding an entry.
int SearchResultPreviewImages::cachedImageCountForAssetUUID(const QString& uuid) const
{
    return int(m_images.value(uuid).size());
}

void SearchResultPreviewImages::removeImagesOfAssetUUID(const QString& uuid)
{
    m_images.remove(uuid);
}

void SearchResultPreviewImages::observeContextOfAsset(const tavlocore::TXAsset& asset)
{
    const std::shared_ptr<tavlocore::TXAssetLibrary> library = asset.library();
    const std::shared_ptr<tavlocore::TXModelContext> context = library ? library->context() : nullptr;
    platform::NotificationCenter* center = context ? context->notificationCenter() : nullptr;
    if (!center)
        return;
    // Forget projects that closed.
    std::erase_if(m_observations, [](const Observation& observation) { return observation.context.expired(); });
    // One registration per context is enough, because the block below learns from the notification
    // which asset changed.
    for (const Observation& observation : m_observations) {
        if (observation.context.lock() == context)
            return;
    }
    const quint64 token = center->addObserver(
        this, tavlocore::kTXAssetModified, nullptr, [this](const platform::Notification& notification) {
            if (const tavlocore::TXAsset* changed = notification.objectAs<tavlocore::TXAsset>())
                removeImagesOfAssetUUID(changed->uuid());
        });
    // The context is held weakly, so watching a project does not keep it alive.
    m_observations.push_back({context, center, token});
}

} // namespace shelves
