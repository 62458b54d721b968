/*
 * Reads a picture file on demand, whole or reduced, and keeps each result in the item so that
 * later calls return it without reading again.
 */
#include "inspector/IdeaSpaceBackgroundImageDataItem.h"

#include "tavlocore/render/TXImageFiles.h"

namespace inspector {

namespace {

constexpr int kThumbnailSize = 512;

} // namespace

QImage IdeaSpaceBackgroundImageDataItem::loadedImage()
{
    // A failed read leaves the picture null, so the next call tries the file again. A URL that is
    // not a local file is never read.
    if (m_image.isNull() && m_fileURL.isLocalFile()) {
        tavlocore::TXImageReadOptions options;
        options.autoTransform = true;
        m_image = tavlocore::readImageFile(m_fileURL.toLocalFile(), options);
    }
    return m_image;
}

QImage IdeaSpaceBackgroundImageDataItem::loadedThumbnailImage()
{
    if (!m_thumbnailImage.isNull() || !m_fileURL.isLocalFile())
        return m_thumbnailImage;
    // A full picture already in memory spares a second read: 2048 × 1024 shrinks to 512 × 256,
    // while 300 × 200 is kept as it is.
    if (!m_image.isNull())
        m_thumbnailImage = m_image.width() > kThumbnailSize || m_image.height() > kThumbnailSize
                             ? m_image.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio,
                                              Qt::SmoothTransformation)
                             : m_image;
    else {
        // Read scaled down: a large picture is not decoded whole for its thumbnail.
        tavlocore::TXImageReadOptions options;
        options.autoTransform = true;
        options.fitting = QSize(kThumbnailSize, kThumbnailSize);
        m_thumbnailImage = tavlocore::readImageFile(m_fileURL.toLocalFile(), options);
        if (m_thumbnailImage.isNull())
            m_thumbnailImage = loadedImage();
    }
    return m_thumbnailImage;
}

} // namespace inspector
