#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

// Thumbnails are outside input: at most this many bytes on disk and pixels
// decoded, whatever the file claims.
inline constexpr qint64 kThumbnailMaximumFileBytes = 8LL * 1024 * 1024;
inline constexpr qint64 kThumbnailMaximumPixels = 4096LL * 4096LL;

// Where a package keeps the picture it saves of itself.
inline const QString kPackageThumbnailPath = QStringLiteral("QuickLook/Thumbnail.png");

struct ThumbnailRequest {
    QString path;
    // In points; the picture is at most this size times `scale` in pixels.
    QSize size{256, 256};
    qreal scale = 1.0;
};

struct ThumbnailRepresentation {
    // Null when there is none; its device pixel ratio is the request's scale.
    QImage image;
    // Why there is none, when something went wrong (not for "no thumbnail").
    QString error;
};

// The program's one reader of thumbnails of files: a package's own saved
// picture, else the one the desktop's thumbnailer left in
// $XDG_CACHE_HOME/thumbnails for the file. The desktop's cache is never
// written. Replaceable as a whole (shared/setShared), so tests can stand in
// for the desktop's thumbnailer.
class ThumbnailGenerator : public std::enable_shared_from_this<ThumbnailGenerator> {
public:
    // Decodes picture bytes within `maximumPixels`, scaled down in proportion
    // to fit `fitting`; null when they cannot be read. The layer that owns
    // the picture readers supplies it.
    using ImageDataReader = std::function<QImage(const QByteArray& data, const QSize& fitting, qint64 maximumPixels)>;

    // An empty cache folder means the desktop's ($XDG_CACHE_HOME/thumbnails).
    explicit ThumbnailGenerator(ImageDataReader reader, QString cacheFolder = {});
    virtual ~ThumbnailGenerator();
    ThumbnailGenerator(const ThumbnailGenerator&) = delete;
    ThumbnailGenerator& operator=(const ThumbnailGenerator&) = delete;

    // Reads from disk: for background threads (any thread).
    virtual ThumbnailRepresentation bestRepresentation(const ThumbnailRequest& request) const;
    // bestRepresentation on the generator's own threads (a generator made
    // with make_shared is kept alive until it is done); `completion` runs
    // once, on one of them. A caller that must not wait long bounds its own
    // wait: a slow disk holds only the generator's thread.
    virtual void generateBestRepresentation(const ThumbnailRequest& request,
                                            std::function<void(ThumbnailRepresentation)> completion) const;

    // The installed generator; null until one is installed.
    static std::shared_ptr<ThumbnailGenerator> shared();
    // Null removes it. Requests already started keep the one they began with.
    static void setShared(std::shared_ptr<ThumbnailGenerator> generator);

    // The desktop cache's file for `filePath` at that scale ("large", or
    // "x-large" from scale 2), named by the MD5 of the file's URI.
    QString desktopThumbnailPath(const QString& filePath, qreal scale) const;
    // The file's URI as the desktop writes it into Thumb::URI.
    static QString fileURI(const QString& filePath);

private:
    ThumbnailRepresentation packageThumbnail(const ThumbnailRequest& request) const;
    ThumbnailRepresentation desktopThumbnail(const ThumbnailRequest& request) const;
    QImage decoded(const QByteArray& data, const ThumbnailRequest& request) const;
    QString cacheFolder() const;

    ImageDataReader m_reader;
    QString m_cacheFolder;
};

} // namespace platform
