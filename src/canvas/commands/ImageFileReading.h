#pragma once

#include <QImage>
#include <QString>

namespace canvas {

// Pictures from outside files, read within bounds: Qt's readers, HEIC
// through libheif and JPEG 2000 through OpenJPEG. A damaged file, or one
// larger than kMaximumImagePixels, gives a null image.
inline constexpr qint64 kMaximumImagePixels = 16384LL * 16384LL;

QImage readImageFile(const QString& path);
// The resolution the file states (PNG pHYs, JPEG JFIF); 72 when it states none.
double imageFileDPI(const QString& path);

} // namespace canvas
