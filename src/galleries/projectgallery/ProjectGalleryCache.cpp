/*
 * Looks up gallery pictures in a hash by file URL; storing a null image erases the entry, so the
 * next lookup returns a null image.
 */
#include "galleries/projectgallery/ProjectGalleryCache.h"

namespace galleries {

ProjectGalleryCache& ProjectGalleryCache::sharedProjectGalleryCache()
{
    static ProjectGalleryCache cache;
    return cache;
}

void ProjectGalleryCache::setImageForFileURL(const QImage& image, const QUrl& url)
{
    if (image.isNull())
        m_imageCache.remove(url);
    else
        m_imageCache.insert(url, image);
}

QImage ProjectGalleryCache::imageForFileURL(const QUrl& url) const
{
    return m_imageCache.value(url);
}

} // namespace galleries
