#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Pictures from files, read within bounds: Qt's readers, HEIC through
// libheif and JPEG 2000 through OpenJPEG. The renderer, the image sheet, the
// Quick Look panel and the HEIC conversion all read pictures here.
namespace tavlocore {

inline constexpr qint64 kTXMaximumImagePixels = 16384LL * 16384LL;

struct TXImageReadOptions {
    // Turned as the file's orientation tag says (HEIC photos always are).
    bool autoTransform = false;
    // Larger pictures give a null image rather than gigabytes.
    qint64 maximumPixels = kTXMaximumImagePixels;
    // A picture larger than this is read scaled down to fit it, in
    // proportion; empty reads every pixel.
    QSize fitting;
};

// A damaged file, or one beyond the bounds, gives a null image.
QImage readImageFile(const QString& path, const TXImageReadOptions& options = {});
// --- picture data ---
// Pictures held in memory (a contact's photo), within the same bounds:
// Qt's readers, which tell the kind from the data's own header.
QImage readImageData(const QByteArray& data, const TXImageReadOptions& options = {});
// --- end of picture data ---
// Whether the file's header is one of a picture these readers take.
bool canReadImageFile(const QString& path);
// The picture's size from the file's header, as it shows when turned by its
// orientation tag; invalid when the header does not tell.
QSize imageFileSize(const QString& path);
// The resolution the file states (PNG pHYs, JPEG JFIF); 72 when it states none.
double imageFileDPI(const QString& path);

} // namespace tavlocore
