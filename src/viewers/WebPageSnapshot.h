#pragma once

#include <QByteArray>
#include <QImage>

namespace viewers {

// The picture of a page printed as one PDF page, on white, its white
// margins cut away; null when the data shows nothing.
QImage webPageSnapshotImage(const QByteArray& pdf);

// The part of the picture that is not white (nearly) or clear; empty for
// none.
QRect nonWhiteBounds(const QImage& image);

} // namespace viewers
