/*
 * Turns an encoded drawing into PNG pictures. render decodes the drawing, gathers the asset UUIDs
 * its figures show, asks the request's callbacks once for all of them, and hands the answers to
 * imageOfDrawing as lookups in the render options. imageOfDrawing paints on a white image through
 * the shared figure renderer. A drawing that cannot be decoded ends the work early with an error
 * and no picture.
 */
#include "tavlocore/render/TXPreviewRenderer.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/project/TXProjectPreviews.h"
#include "tavlocore/render/TXFigureRenderer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace tavlocore {

namespace {

// An image that cannot be written, such as a null one, gives empty bytes.
QByteArray pngOfImage(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Goes down through child figures at every depth; the set keeps an asset shown several times just
// once.
void collectAssetUUIDs(const TXFigureList& figures, QSet<QString>& uuids)
{
    for (const auto& figure : figures) {
        if (const auto* shown = dynamic_cast<const TXAssetFigure*>(figure.get());
            shown && !shown->assetUUID().isEmpty())
            uuids.insert(shown->assetUUID());
        if (const TXFigureList children = figure->childFigures(); !children.empty())
            collectAssetUUIDs(children, uuids);
    }
}

} // namespace

QSet<QString> TXPreviewRenderer::assetUUIDsShownInDrawing(const TXBaseDrawing& drawing)
{
    QSet<QString> uuids;
    collectAssetUUIDs(drawing.figures(), uuids);
    return uuids;
}

QImage TXPreviewRenderer::imageOfDrawing(const TXBaseDrawing& drawing, int longestSide,
                                         const TXRenderOptions& options)
{
    if (longestSide <= 0)
        return {};
    QSizeF canvas = drawing.size();
    // Without this an empty canvas would put a zero into the division below.
    if (canvas.isEmpty())
        canvas = kTXDefaultDrawingSize;
    // The cap of 1 prevents enlarging. A canvas of 2000 by 1000 with a longest side of 500 gets
    // scale 0.25 and 500 by 250 pixels; one of 300 by 200 keeps its size.
    const double scale = std::min(1.0, double(longestSide) / std::max(canvas.width(), canvas.height()));
    // A long thin canvas could round down to 0 pixels on one side, which would make a null image:
    // 5000 by 2 at scale 0.1 gives a height of 0.2, raised to 1.
    const QSize pixels(std::max(1, int(canvas.width() * scale)), std::max(1, int(canvas.height() * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    // The caller's options are copied, so its asset lookups stay in use while the settings for
    // screen and editing are overridden.
    TXRenderOptions drawn = options;
    drawn.scaleFactor = scale;
    drawn.drawSelection = false;
    drawn.drawGrid = false;
    drawn.drawFlags = false;
    drawn.drawingToScreen = false;
    // The picture is final when this function returns, so nothing may be left to arrive for a
    // later repaint.
    drawn.pdfPagesInBackground = false;
    drawn.imagesInBackground = false;
    drawn.index = nullptr;
    TXFigureRenderer::drawDrawing(painter, drawing, QRectF(), drawn);
    return image;
}

TXPreviewRenderResult TXPreviewRenderer::render(const TXPreviewRenderRequest& request)
{
    QElapsedTimer timer;
    timer.start();
    TXPreviewRenderResult result;
    TXError error;
    const std::shared_ptr<TXBaseDrawing> drawing = TXDrawingCodec::decodeDrawing(request.encodedDrawing, &error);
    if (!drawing) {
        // The decoder's own error is passed on; the general one stands in only when it gave none.
        result.error = error ? error
                             : TXError::make(kTXProjectErrorDomain, 0, QStringLiteral("The drawing cannot be decoded."));
        result.renderSeconds = double(timer.nsecsElapsed()) / 1e9;
        return result;
    }
    TXRenderOptions options;
    QHash<QString, QString> files;
    QHash<QString, QImage> previews;
    if (request.assetFiles || request.assetPreviewImages) {
        // The tree of figures is walked only if there is a callback to ask, and a drawing without
        // assets asks none.
        const QSet<QString> shown = assetUUIDsShownInDrawing(*drawing);
        if (!shown.isEmpty() && request.assetFiles)
            files = request.assetFiles(shown);
        if (!shown.isEmpty() && request.assetPreviewImages)
            previews = request.assetPreviewImages(shown);
    }
    // The lookups capture the tables by value and so do not depend on these locals. An unknown
    // UUID gives an empty path, or a null image below.
    options.assetFilePath = [files](const QString& assetUUID) { return files.value(assetUUID); };
    options.assetPreviewImage = [previews](const QString& assetUUID) { return previews.value(assetUUID); };
    if (request.thumbnailOnly) {
        result.thumbnailPNG = pngOfImage(imageOfDrawing(*drawing, kTXThumbnailImageSide, options));
    } else {
        const QImage preview = imageOfDrawing(*drawing, kTXPreviewImageSide, options);
        result.previewPNG = pngOfImage(preview);
        // The thumbnail is scaled down from the finished preview, which saves drawing everything a
        // second time. A preview already small enough is used as it is.
        result.thumbnailPNG = pngOfImage(
            preview.width() > kTXThumbnailImageSide || preview.height() > kTXThumbnailImageSide
                ? preview.scaled(kTXThumbnailImageSide, kTXThumbnailImageSide, Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation)
                : preview);
    }
    result.renderSeconds = double(timer.nsecsElapsed()) / 1e9;
    return result;
}

} // namespace tavlocore
