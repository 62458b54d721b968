#include "tavlocore/render/TXPageTiles.h"

#include <cmath>

namespace tavlocore {

QList<QRectF> pageRectsForScaledRotatedSize(const QSizeF& scaledRotatedSize, const QSizeF& paperSize)
{
    QList<QRectF> rects;
    const double pw = paperSize.width();
    const double ph = paperSize.height();
    if (!(pw > 0) || !(ph > 0))
        return rects;
    // The ratios go through single precision first, so that a hair over a
    // whole number of pages does not start another column or row.
    const float columns = std::ceil(float(scaledRotatedSize.width() / pw));
    const float rows = std::ceil(float(scaledRotatedSize.height() / ph));
    if (!(columns > 0) || !(rows > 0) || !std::isfinite(columns * rows))
        return rects;
    const auto pages = quint64(columns * rows);
    const auto perRow = quint64(columns);
    rects.reserve(qsizetype(pages));
    for (quint64 i = 0; i < pages; ++i) {
        const quint64 column = i % perRow;
        const quint64 row = i / perRow;
        rects.append(QRectF(double(column) * pw, double(row) * ph, pw, ph));
    }
    return rects;
}

} // namespace tavlocore
