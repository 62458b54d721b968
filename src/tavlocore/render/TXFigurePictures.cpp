#include "tavlocore/render/TXFigurePictures.h"

#include "tavlocore/render/TXFigureRenderer.h"

#include "platform/Log.h"
#include "platform/PrintInfo.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace tavlocore::TXFigurePictures {

namespace {

const QString kLogTag = QStringLiteral("TXFigurePictures");
const QByteArray kTIFFFormat = QByteArrayLiteral("tiff");
// QImageWriter's compression value for LZW in the TIFF plugin.
constexpr int kTIFFCompressionLZW = 1;

} // namespace

QRectF drawnAreaOfFigures(const TXFigureList& figures)
{
    QRectF area;
    for (const auto& figure : outermostFigures(figures))
        area = area.isNull() ? figure->drawingBounds() : area.united(figure->drawingBounds());
    return area;
}

QImage imageOfFiguresInArea(const TXFigureList& figures, const QRectF& area, bool transparent,
                            const TXRenderOptions& options)
{
    if (area.isEmpty() || !std::isfinite(area.width()) || !std::isfinite(area.height()))
        return {};
    const double scale = std::min(1.0, kMaximumImageSide / std::max(area.width(), area.height()));
    const QSize size(std::max(1, int(std::ceil(area.width() * scale))),
                     std::max(1, int(std::ceil(area.height() * scale))));
    QImage image(size, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    TXRenderOptions scaled = options;
    scaled.scaleFactor = scale;
    for (const auto& figure : outermostFigures(figures))
        TXFigureRenderer::drawFigure(painter, *figure, scaled);
    painter.end();
    return image;
}

QByteArray pdfOfFiguresInArea(const TXFigureList& figures, const QRectF& area, const TXRenderOptions& options)
{
    if (area.isEmpty() || !std::isfinite(area.width()) || !std::isfinite(area.height()))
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
        TXRenderOptions output = options;
        output.drawingToScreen = false;
        for (const auto& figure : outermostFigures(figures))
            TXFigureRenderer::drawFigure(painter, *figure, output);
    }
    return bytes;
}

QRectF placementOfAreaOnPaper(const QSizeF& area, const platform::PrintInfo& printInfo)
{
    const QSizeF paper = printInfo.paperSize;
    QRectF printable(printInfo.leftMargin, printInfo.topMargin, printInfo.printableSize().width(),
                     printInfo.printableSize().height());
    if (printable.isEmpty() || printable.left() < 0 || printable.top() < 0)
        printable = QRectF(QPointF(0, 0), paper);
    if (area.isEmpty() || printable.isEmpty())
        return {};
    const double scale = std::min({1.0, printable.width() / area.width(), printable.height() / area.height()});
    return QRectF(printable.topLeft(), area * scale);
}

QByteArray pdfOfFiguresInAreaOnPaper(const TXFigureList& figures, const QRectF& area,
                                     const platform::PrintInfo& printInfo, const TXRenderOptions& options)
{
    if (area.isEmpty() || !std::isfinite(area.width()) || !std::isfinite(area.height()))
        return {};
    const QSizeF paper = printInfo.paperSize;
    if (paper.isEmpty() || !std::isfinite(paper.width()) || !std::isfinite(paper.height()))
        return pdfOfFiguresInArea(figures, area, options);
    const QRectF placement = placementOfAreaOnPaper(area.size(), printInfo);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        // The paper lies as the print info has it: a wide sheet is a turned one.
        const bool landscape = paper.width() > paper.height();
        writer.setPageLayout(QPageLayout(QPageSize(landscape ? paper.transposed() : paper, QPageSize::Point),
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        painter.translate(placement.topLeft());
        painter.scale(placement.width() / area.width(), placement.height() / area.height());
        painter.translate(-area.topLeft());
        TXRenderOptions output = options;
        output.drawingToScreen = false;
        for (const auto& figure : outermostFigures(figures))
            TXFigureRenderer::drawFigure(painter, *figure, output);
    }
    return bytes;
}

bool canWriteTIFF()
{
    return QImageWriter::supportedImageFormats().contains(kTIFFFormat);
}

QByteArray tiffDataOfImage(const QImage& image)
{
    if (image.isNull())
        return {};
    if (!canWriteTIFF()) {
        platform::logLine(kLogTag, QStringLiteral("Cannot write TIFF: Qt's TIFF image plugin is not installed"));
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, kTIFFFormat);
    writer.setCompression(kTIFFCompressionLZW);
    if (!writer.write(image)) {
        platform::logLine(kLogTag, QStringLiteral("Cannot write TIFF: %1").arg(writer.errorString()));
        return {};
    }
    return bytes;
}

} // namespace tavlocore::TXFigurePictures
