// The preview calls of idea-space assets; the project keeps the pictures.
#include "tavlocore/library/TXAsset.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/project/TXProjectPreviews.h"

#include <QImage>

namespace tavlocore {

namespace {

// Finds the picture store by way of library and project; null if any of them is missing. The store
// is a raw pointer, so the caller's holder must stay alive while it is used: it keeps the project
// from going away.
TXProjectPreviews* previewsOfAsset(const TXAsset& asset, std::shared_ptr<TXProject>* holder)
{
    const auto library = asset.library();
    *holder = library ? library->project() : nullptr;
    return *holder ? (*holder)->previews() : nullptr;
}

// Never null: without a project or readable PNG data it points to a null QImage. That lets the
// caches tell a failed attempt from none, so a missing picture is not loaded again on each call.
std::shared_ptr<QImage> decodedImage(const TXAsset& asset, const QString& imageName)
{
    const auto library = asset.library();
    const auto project = library ? library->project() : nullptr;
    auto image = std::make_shared<QImage>();
    if (project)
        image->loadFromData(project->previewImageDataOfAssetUUID(asset.uuid(), imageName), "PNG");
    return image;
}

} // namespace

bool TXAsset::doesPreviewImageFileNeedUpdating() const
{
    std::shared_ptr<TXProject> project;
    const TXProjectPreviews* previews = previewsOfAsset(*this, &project);
    // Without a store the answer is yes.
    return !previews || previews->previewNeedsUpdating(uuid());
}

bool TXAsset::forceThumbnailNeedsUpdating() const
{
    std::shared_ptr<TXProject> project;
    const TXProjectPreviews* previews = previewsOfAsset(*this, &project);
    return !previews || previews->thumbnailNeedsUpdating(uuid());
}

void TXAsset::setForcePreviewNeedsUpdating(bool force)
{
    std::shared_ptr<TXProject> project;
    // False has no effect: a pending update cannot be withdrawn here.
    if (TXProjectPreviews* previews = previewsOfAsset(*this, &project); previews && force)
        previews->setNeedsUpdating(uuid());
}

quint64 TXAsset::previewChangeCount() const
{
    std::shared_ptr<TXProject> project;
    const TXProjectPreviews* previews = previewsOfAsset(*this, &project);
    return previews ? previews->changeCountOfAsset(uuid()) : 0;
}

void TXAsset::storePreviewImages(const QByteArray& previewPNG, const QByteArray& thumbnailPNG, quint64 changeCount)
{
    std::shared_ptr<TXProject> project;
    TXProjectPreviews* previews = previewsOfAsset(*this, &project);
    if (!previews || project->isReadOnly())
        return;
    previews->setRenderedImages(uuid(), previewPNG, thumbnailPNG, changeCount);
    // Only a picture that came with data loses its cached copy; with an empty thumbnailPNG the
    // cached thumbnail stays.
    if (!previewPNG.isEmpty())
        m_cachedPreviewImage.reset();
    if (!thumbnailPNG.isEmpty())
        m_cachedThumbnailImage.reset();
}

bool TXAsset::saveOnSuccessClearEdits(bool)
{
    std::shared_ptr<TXProject> project;
    // The helper fills project, so it has to stand left of the && that reads it.
    return previewsOfAsset(*this, &project) && !project->isReadOnly();
}

QImage TXAsset::previewImage() const
{
    // Decoded at first use and kept until storePreviewImages or the discard call resets it.
    if (!m_cachedPreviewImage)
        m_cachedPreviewImage = decodedImage(*this, kTXPreviewImageName);
    return *m_cachedPreviewImage;
}

QImage TXAsset::thumbnailImage() const
{
    if (!m_cachedThumbnailImage)
        m_cachedThumbnailImage = decodedImage(*this, kTXThumbnailImageName);
    return *m_cachedThumbnailImage;
}

void TXAsset::discardCachedPreviewAndThumbnailImages()
{
    m_cachedPreviewImage.reset();
    m_cachedThumbnailImage.reset();
}

} // namespace tavlocore
