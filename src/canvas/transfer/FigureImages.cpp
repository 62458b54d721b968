#include "canvas/transfer/FigureImages.h"

#include "tavlocore/render/TXFigureRenderer.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

constexpr int kMaximumImageSide = 8192;

} // namespace

QRectF drawnAreaOfFigures(const TXFigureList& figures)
{
    QRectF area;
    for (const auto& figure : outermostFigures(figures))
        area = area.isNull() ? figure->drawingBounds() : area.united(figure->drawingBounds());
    return area;
}

QImage imageOfFigures(const TXFigureList& figures, bool transparent, const TXRenderOptions& options)
{
    const TXFigureList drawn = outermostFigures(figures);
    const QRectF area = drawnAreaOfFigures(drawn);
    if (area.isEmpty())
        return {};
    const double scale = std::min(1.0, kMaximumImageSide / std::max(area.width(), area.height()));
    const QSize size(std::max(1, int(std::ceil(area.width() * scale))), std::max(1, int(std::ceil(area.height() * scale))));
    QImage image(size, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    TXRenderOptions scaled = options;
    scaled.scaleFactor = scale;
    for (const auto& figure : drawn)
        TXFigureRenderer::drawFigure(painter, *figure, scaled);
    painter.end();
    return image;
}

QByteArray pdfOfFigures(const TXFigureList& figures, const TXRenderOptions& options)
{
    const TXFigureList drawn = outermostFigures(figures);
    const QRectF area = drawnAreaOfFigures(drawn);
    if (area.isEmpty())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF());
        writer.setPageSize(QPageSize(area.size(), QPageSize::Point));
        QPainter painter(&writer);
        painter.translate(-area.topLeft());
        TXRenderOptions printing = options;
        printing.printing = true;
        for (const auto& figure : drawn)
            TXFigureRenderer::drawFigure(painter, *figure, printing);
    }
    return bytes;
}

QByteArray encodedImage(const QImage& image, const char* format, int quality)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        return {};
    return bytes;
}

} // namespace canvas
