#pragma once

#include <QImage>
#include <QUrl>

namespace inspector {

// One picture file of the Idea Space popover's image folders. Listing makes
// only the URL; the thumbnail is made when the item is first shown and the
// full picture when it is first needed, both kept until the folder is
// listed again.
class IdeaSpaceBackgroundImageDataItem {
public:
    explicit IdeaSpaceBackgroundImageDataItem(const QUrl& fileURL)
        : m_fileURL(fileURL)
    {
    }

    QUrl fileURL() const { return m_fileURL; }
    QImage thumbnailImage() const { return m_thumbnailImage; }
    void setThumbnailImage(const QImage& image) { m_thumbnailImage = image; }
    QImage image() const { return m_image; }
    void setImage(const QImage& image) { m_image = image; }

    // The full picture, read from the file (within the readers' bounds) the
    // first time; null when the file cannot be read.
    QImage loadedImage();
    // A picture of at most 512 × 512 for the collection, made the first
    // time; null when the file cannot be read.
    QImage loadedThumbnailImage();

private:
    QUrl m_fileURL;
    QImage m_thumbnailImage;
    QImage m_image;
};

} // namespace inspector
