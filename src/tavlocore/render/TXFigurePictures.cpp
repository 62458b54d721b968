/*
 * Turns a list of figures into a bitmap, a PDF or TIFF bytes. The drawing functions share one
 * route: they refuse an empty or non-finite area, move the area's corner to where it belongs on
 * the image or sheet, and hand the outermost figures to TXFigureRenderer in order. Both paper
 * functions end in pdfOfFiguresOnSheets, one with a single scaled tile and the other with the
 * tiles of the unscaled area. A null image or an empty byte array reports that there was nothing
 * to draw or that writing failed.
 */
#include "tavlocore/render/TXFigurePictures.h"

#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/render/TXPageTiles.h"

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
    // Inner figures are passed over, as they are drawn with their container. Bounds from 10 to 20
    // and from 40 to 60 across give an area from 10 to 60.
    for (const auto& figure : outermostFigures(figures))
        area = area.isNull() ? figure->drawingBounds() : area.united(figure->drawingBounds());
    return area;
}

QImage imageOfFiguresInArea(const TXFigureList& figures, const QRectF& area, bool transparent,
                            const TXRenderOptions& options)
{
    // A NaN side passes isEmpty, since no comparison with it holds, so the finite test has to stop
    // it before the conversion to int below.
    if (area.isEmpty() || !std::isfinite(area.width()) || !std::isfinite(area.height()))
        return {};
    // The longer side sets one scale for both, which keeps the proportions, and 1.0 forbids
    // enlarging. An area of 16384 by 4096 gives 0.5 and an image of 8192 by 2048.
    const double scale = std::min(1.0, kMaximumImageSide / std::max(area.width(), area.height()));
    const QSize size(std::max(1, int(std::ceil(area.width() * scale))),
                     std::max(1, int(std::ceil(area.height() * scale))));
    QImage image(size, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // A new QImage starts with undefined pixels, so it is filled before anything is painted.
    image.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The transform set last applies first: a point is moved by the area's corner, then scaled.
    // With an area at (100, 50) and a scale of 0.5, the point (110, 60) lands on (5, 5).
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
        // The inner block destroys the painter before the writer, and both before the bytes are
        // returned, because the PDF is completed when painting ends.
        QPdfWriter writer(&buffer);
        // At 72 dots an inch one drawing unit is one point, so the page size below is the area's
        // size unchanged.
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF());
        writer.setPageSize(QPageSize(area.size(), QPageSize::Point));
        QPainter painter(&writer);
        painter.translate(-area.topLeft());
        TXRenderOptions output = options;
        // With this off the renderer neither simplifies small figures nor draws flags, even when
        // the caller's options ask for it.
        output.drawingToScreen = false;
        for (const auto& figure : outermostFigures(figures))
            TXFigureRenderer::drawFigure(painter, *figure, output);
    }
    return bytes;
}

namespace {

// The part of the sheet within its margins; the whole sheet when the
// margins leave nothing.
QRectF printableRectOfPaper(const platform::PrintInfo& printInfo)
{
    const QRectF printable(printInfo.leftMargin, printInfo.topMargin, printInfo.printableSize().width(),
                           printInfo.printableSize().height());
    if (printable.isEmpty() || printable.left() < 0 || printable.top() < 0)
        return QRectF(QPointF(0, 0), printInfo.paperSize);
    return printable;
}

} // namespace

QRectF placementOfAreaOnPaper(const QSizeF& area, const platform::PrintInfo& printInfo)
{
    const QRectF printable = printableRectOfPaper(printInfo);
    if (area.isEmpty() || printable.isEmpty())
        return {};
    // The tightest ratio wins. An area of 1000 by 400 within 500 by 700 gives 0.5 and a placement
    // of 500 by 200.
    const double scale = std::min({1.0, printable.width() / area.width(), printable.height() / area.height()});
    return QRectF(printable.topLeft(), area * scale);
}

QList<QRectF> pageTilesOfAreaOnPaper(const QSizeF& area, const platform::PrintInfo& printInfo)
{
    const QSizeF sheet = printableRectOfPaper(printInfo).size();
    if (area.isEmpty() || sheet.isEmpty())
        return {};
    // Counted before the tiles are made: a far-flung selection would
    // otherwise ask for millions.
    if (std::ceil(area.width() / sheet.width()) * std::ceil(area.height() / sheet.height()) > kMaximumPaperPages)
        return {};
    return pageRectsForScaledRotatedSize(area, sheet);
}

namespace {

// The figures on sheets of the paper, each sheet showing its tile of the
// area scaled by `scale`, within the margins.
QByteArray pdfOfFiguresOnSheets(const TXFigureList& figures, const QRectF& area, const platform::PrintInfo& printInfo,
                                const TXRenderOptions& options, const QList<QRectF>& tiles, double scale)
{
    const QSizeF paper = printInfo.paperSize;
    const QRectF printable = printableRectOfPaper(printInfo);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        // The paper lies as the print info has it: a wide sheet is a turned one.
        const bool landscape = paper.width() > paper.height();
        // The size is given upright and the orientation turns it: a sheet of 842 by 595 is passed
        // as 595 by 842 with Landscape.
        writer.setPageLayout(QPageLayout(QPageSize(landscape ? paper.transposed() : paper, QPageSize::Point),
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        TXRenderOptions output = options;
        output.drawingToScreen = false;
        for (qsizetype index = 0; index < tiles.size(); ++index) {
            // The writer starts with its first page open, so a new one is asked for from the
            // second tile on.
            if (index > 0)
                writer.newPage();
            const QRectF& tile = tiles.at(index);
            painter.save();
            // Each sheet shows its own tile and nothing of its neighbours.
            painter.setClipRect(printable);
            // Tiles are measured in scaled units, so their shift stays outside the scale. With a
            // tile starting at 500, a left margin of 36 and a scale of 1, a point 510 into the
            // area lands at 46.
            painter.translate(printable.topLeft() - tile.topLeft());
            painter.scale(scale, scale);
            painter.translate(-area.topLeft());
            for (const auto& figure : outermostFigures(figures))
                TXFigureRenderer::drawFigure(painter, *figure, output);
            painter.restore();
        }
    }
    return bytes;
}

bool isDrawableOnPaper(const QRectF& area, const platform::PrintInfo& printInfo)
{
    const QSizeF paper = printInfo.paperSize;
    return !paper.isEmpty() && std::isfinite(paper.width()) && std::isfinite(paper.height())
        && !printableRectOfPaper(printInfo).isEmpty() && std::isfinite(area.width()) && std::isfinite(area.height());
}

} // namespace

QByteArray pdfOfFiguresInAreaOnOneSheet(const TXFigureList& figures, const QRectF& area,
                                        const platform::PrintInfo& printInfo, const TXRenderOptions& options)
{
    if (area.isEmpty() || !std::isfinite(area.width()) || !std::isfinite(area.height()))
        return {};
    if (!isDrawableOnPaper(area, printInfo))
        return pdfOfFiguresInArea(figures, area, options);
    const QRectF placement = placementOfAreaOnPaper(area.size(), printInfo);
    // Tile coordinates count from the area's own corner, hence the origin. The scale is read back
    // from the placement: 1000 units placed 500 wide give 0.5.
    return pdfOfFiguresOnSheets(figures, area, printInfo, options, {QRectF(QPointF(0, 0), placement.size())},
                                placement.width() / area.width());
}

QByteArray pdfOfFiguresInAreaOnPaper(const TXFigureList& figures, const QRectF& area,
                                     const platform::PrintInfo& printInfo, const TXRenderOptions& options)
{
    if (area.isEmpty() || !std::isfinite(area.width()) || !std::isfinite(area.height()))
        return {};
    if (!isDrawableOnPaper(area, printInfo))
        return pdfOfFiguresInArea(figures, area, options);
    const QList<QRectF> tiles = pageTilesOfAreaOnPaper(area.size(), printInfo);
    // Area and sheet were found usable above, so an empty list here stands for too many sheets.
    if (tiles.isEmpty())
        return pdfOfFiguresInAreaOnOneSheet(figures, area, printInfo, options);
    return pdfOfFiguresOnSheets(figures, area, printInfo, options, tiles, 1.0);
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
    // Writing can still fail with the plugin present; whatever reached the buffer by then is
    // dropped.
    if (!writer.write(image)) {
        platform::logLine(kLogTag, QStringLiteral("Cannot write TIFF: %1").arg(writer.errorString()));
        return {};
    }
    return bytes;
}

} // namespace tavlocore::TXFigurePictures
