/*
 * Turns a printed PDF page into a preview picture: the page is rendered, painted over white, freed
 * of its outermost pixels and cropped to the box around what is left. A page that cannot be
 * rendered or has no marks gives a null image.
 */
#include "viewers/WebPageSnapshot.h"

#include "tavlocore/render/TXPDFPages.h"

#include <QPainter>

#include <algorithm>

namespace viewers {

namespace {

// Two pixels a point: sharp enough for a preview, within the side limit.
constexpr double kSnapshotScale = 2.0;
// Anti-aliased paper edges are not content.
constexpr int kWhiteThreshold = 250;

} // namespace

QRect nonWhiteBounds(const QImage& image)
{
    if (image.isNull())
        return {};
    // The loop reads scan lines as QRgb, which needs this 32-bit layout with colours not
    // multiplied by alpha.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    // Starts inside out, so that the first mark sets all four sides and right stays -1 when there
    // is none.
    int left = pixels.width(), top = pixels.height(), right = -1, bottom = -1;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) == 0
                || (qRed(pixel) >= kWhiteThreshold && qGreen(pixel) >= kWhiteThreshold
                    && qBlue(pixel) >= kWhiteThreshold))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    // Both corners belong to the rectangle: a single mark at (3, 5) gives a size of 1 by 1.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage webPageSnapshotImage(const QByteArray& pdf)
{
    const QImage page = tavlocore::imageOfFirstPDFPage(pdf, kSnapshotScale);
    if (page.isNull())
        return {};
    QImage onWhite(page.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    {
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, page);
    }
    // The paper's edge pixels are not the page's.
    const QRect inner = onWhite.rect().adjusted(1, 1, -1, -1);
    // The copy counts from its own corner, so a mark at (4, 6) in it is moved back to (5, 7) on
    // the page.
    const QRect content = nonWhiteBounds(onWhite.copy(inner)).translated(inner.topLeft());
    if (content.isEmpty())
        return {};
    return onWhite.copy(content);
}

} // namespace viewers
