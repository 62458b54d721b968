#pragma once

#include <QImage>
#include <QString>

#include <memory>

namespace tavlocore {

// Decoded images by file path and modification time, bounded in bytes and
// shared by all threads. A file that changes on disk is decoded again.
class TXImageCache {
public:
    static TXImageCache& shared();

    // A null image when the file is missing or cannot be decoded.
    QImage imageAtPath(const QString& path);
    void clear();
    void setMaximumBytes(qsizetype bytes);
    qsizetype totalBytes() const;

    TXImageCache();
    ~TXImageCache();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tavlocore
