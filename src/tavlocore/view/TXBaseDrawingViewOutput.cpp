/*
 * Renders a rectangle of the drawing into PDF bytes or an image. Both methods check the area, move
 * its top left corner to the origin, clip to it and let drawDrawingInRect paint. Unusable input
 * gives an empty result.
 */
#include "tavlocore/view/TXBaseDrawingView.h"

#include "tavlocore/drawing/TXBaseDrawing.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <limits>

namespace tavlocore {

namespace {

// isEmpty rejects zero and negative sizes but lets NaN through, which the finite checks then
// catch.
bool isUsableArea(const QRectF& rect)
{
    return !rect.isEmpty() && std::isfinite(rect.width()) && std::isfinite(rect.height());
}

} // namespace

QByteArray TXBaseDrawingView::dataWithPDFInsideRect(const QRectF& rect)
{
    if (!drawing() || !isUsableArea(rect))
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the painter and then the writer, which completes the PDF before
        // the bytes are returned.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one painter unit equals one point, so no scaling is needed.
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF());
        writer.setPageSize(QPageSize(rect.size(), QPageSize::Point));
        QPainter painter(&writer);
        painter.setClipRect(QRectF(QPointF(), rect.size()));
        painter.translate(-rect.topLeft());
        drawDrawingInRect(painter, rect);
    }
    return bytes;
}

QImage TXBaseDrawingView::imageInsideRect(const QRectF& rect, double pixelsPerPoint)
{
    // The negated comparison also rejects NaN.
    if (!drawing() || !isUsableArea(rect) || !(pixelsPerPoint > 0) || !std::isfinite(pixelsPerPoint))
        return {};
    // Rounding up keeps a partly covered last pixel: 10.2 points at scale 2 give 21 pixels.
    const double width = std::ceil(rect.width() * pixelsPerPoint);
    const double height = std::ceil(rect.height() * pixelsPerPoint);
    // QImage's own limit: a line of pixels and the whole buffer must fit in an int.
    if (width * 4 > double(std::numeric_limits<int>::max()) || width * height * 4 > double(std::numeric_limits<int>::max()))
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    painter.translate(-rect.topLeft());
    painter.setClipRect(rect);
    drawDrawingInRect(painter, rect);
    painter.end();
    return image;
}

} // namespace tavlocore
