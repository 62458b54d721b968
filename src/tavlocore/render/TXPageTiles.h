#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

namespace tavlocore {

// The tiles of an area of this size (already scaled and turned as it will
// print): paper-sized, row by row from the top left corner. None for an
// empty size or paper. Printing and the PDF of a selection share it, so
// that both spread what is larger than a page the same way.
QList<QRectF> pageRectsForScaledRotatedSize(const QSizeF& scaledRotatedSize, const QSizeF& paperSize);

} // namespace tavlocore
