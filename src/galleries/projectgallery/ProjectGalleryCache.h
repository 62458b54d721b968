#pragma once

#include <QHash>
#include <QImage>
#include <QUrl>

namespace galleries {

// The project gallery's pictures by file URL, kept for the run without a
// limit. Main thread only.
class ProjectGalleryCache {
public:
    static ProjectGalleryCache& sharedProjectGalleryCache();

    // A null image removes the entry.
    void setImageForFileURL(const QImage& image, const QUrl& url);
    // Null when none is kept.
    QImage imageForFileURL(const QUrl& url) const;
    const QHash<QUrl, QImage>& imageCache() const { return m_imageCache; }

private:
    QHash<QUrl, QImage> m_imageCache;
};

} // namespace galleries
