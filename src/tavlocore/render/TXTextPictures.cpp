/*
 * Measures and paints the pictures attached in a text and finds their files. A figure's drawing
 * leads to its project and asset library, which turns an asset UUID into a path; sizing and
 * drawing then work from that path alone. An empty path has no size and paints nothing.
 */
#include "tavlocore/render/TXTextPictures.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXImageCache.h"
#include "tavlocore/render/TXImageFiles.h"
#include "tavlocore/render/TXPDFDocuments.h"
#include "tavlocore/render/TXPDFPages.h"

#include <QFile>
#include <QPainter>

#include <cmath>

namespace tavlocore::TXTextPictures {

namespace {

bool isPDFFile(const QString& path)
{
    // Five bytes are the length of the "%PDF-" signature. A file that cannot be opened counts as
    // no PDF.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isPDFData(file.peek(5));
}

} // namespace

QSizeF sizeOfPictureAtPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    // Bitmaps are tried first; only a file without a usable pixel size is opened again to look for
    // a PDF.
    const QSize pixels = imageFileSize(path);
    if (pixels.isValid() && !pixels.isEmpty())
        return QSizeF(pixels);
    if (!isPDFFile(path))
        return {};
    const QSizeF page = TXPDFDocuments::shared().pageSizeAtPath(path, 1);
    return page.isEmpty() ? QSizeF() : page;
}

void drawPictureAtPath(QPainter& painter, const QString& path, const QRectF& rect, bool inBackground)
{
    if (path.isEmpty() || rect.isEmpty())
        return;
    QImage image;
    if (inBackground) {
        // The rect is in the painter's own units, so it is mapped to device pixels before asking
        // the cache: a rect 100 wide at double scale asks for 200. Rounding up keeps a fraction of
        // a pixel from asking for too small a picture.
        const QRectF pixels = painter.deviceTransform().mapRect(rect);
        image = TXImageCache::shared()
                    .imageAtPathForPixelSize(path, QSize(int(std::ceil(pixels.width())), int(std::ceil(pixels.height()))))
                    .image;
    } else {
        image = TXImageCache::shared().imageAtPath(path);
    }
    // The picture is stretched to fill the rect, so the caller has to keep its proportions.
    if (!image.isNull())
        painter.drawImage(rect, image);
}

TXAttachmentFiles attachmentFilesOfFigure(const TXBaseFigure& figure)
{
    const auto drawing = figure.drawing();
    const auto project = drawing ? drawing->project() : nullptr;
    const std::shared_ptr<TXAssetLibrary> library = project ? project->assetLibrary() : nullptr;
    if (!library)
        return {};
    // The function holds the library by shared pointer and not the figure, so it stays usable
    // after the figure is gone. The asset is looked up at each call.
    return [library](const QString& uuid) {
        const TXAssetPointer asset = library->assetWithUUID(uuid);
        return asset && asset->hasFile() ? asset->fileURL() : QString();
    };
}

} // namespace tavlocore::TXTextPictures
