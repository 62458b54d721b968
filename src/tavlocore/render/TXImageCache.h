#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

namespace tavlocore {

// Decoded images by file path and modification time, bounded in bytes and
// shared by all threads. A file that changes on disk is decoded again.
// Output (exports, prints, copies) decodes on the caller's thread and gets
// every pixel; the screen never waits: a picture not in yet is decoded on a
// worker pool of its own, scaled down to the pixels asked for, and
// imageAvailable tells when it is in.
class TXImageCache : public QObject {
    Q_OBJECT
public:
    struct Picture {
        // Null while the picture is being decoded.
        QImage image;
        // The file is missing or is no picture.
        bool failed = false;
    };

    static TXImageCache& shared();

    // Decoded now, every pixel; a null image when the file is missing or
    // cannot be decoded.
    QImage imageAtPath(const QString& path);
    // What is held for the file, when it has at least the pixels asked for
    // (a smaller one is answered until the larger one is in); otherwise a
    // decode is queued and, with nothing held, no image is answered. The
    // file is not read on the caller's thread, so a file that is no picture
    // fails once its decode has found out.
    Picture imageAtPathForPixelSize(const QString& path, const QSize& pixelSize);
    // Whether decodes are queued or under way.
    bool isDecoding() const;
    // Blocks until every queued decode has finished.
    void waitForDecodes();
    void clear();
    void setMaximumBytes(qsizetype bytes);
    qsizetype totalBytes() const;

    TXImageCache();
    ~TXImageCache() override;

signals:
    // Emitted on a decoding thread; receivers on the main thread get it queued.
    void imageAvailable(const QString& path);
    // Every picture was dropped (clear()); what was drawn from them is
    // drawn again from the cache.
    void cleared();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tavlocore
