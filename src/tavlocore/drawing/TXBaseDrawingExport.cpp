/*
 * Turns a list of figures into TIFF or PDF bytes by settling the area to export and handing
 * figures and area to TXFigurePictures, without reading any state of the drawing itself.
 */
#include "tavlocore/drawing/TXBaseDrawing.h"

#include "platform/PrintInfo.h"
#include "tavlocore/render/TXFigurePictures.h"

namespace tavlocore {

namespace {

// An empty rect means "everything drawn". QRectF counts zero or negative width or height as empty,
// so a 100 by 0 rect also selects the figures' whole drawn area.
QRectF exportedArea(const TXFigureList& figures, const QRectF& rect)
{
    return rect.isEmpty() ? TXFigurePictures::drawnAreaOfFigures(figures) : rect;
}

} // namespace

// Goes through a raster image first; the transparent flag matters only in that step, not in the
// TIFF encoding.
QByteArray TXBaseDrawing::exportTIFFWithFiguresWithRectTransparent(const TXFigureList& figures, const QRectF& rect,
                                                                   bool transparent) const
{
    return TXFigurePictures::tiffDataOfImage(
        TXFigurePictures::imageOfFiguresInArea(figures, exportedArea(figures, rect), transparent));
}

QByteArray TXBaseDrawing::exportPDFWithFiguresWithRect(const TXFigureList& figures, const QRectF& rect) const
{
    return TXFigurePictures::pdfOfFiguresInArea(figures, exportedArea(figures, rect));
}

// The area is chosen as in the plain PDF export; the print info only affects how it is laid out on
// paper.
QByteArray TXBaseDrawing::exportPDFWithFiguresWithRectWithPrintInfo(const TXFigureList& figures, const QRectF& rect,
                                                                   const platform::PrintInfo& printInfo) const
{
    return TXFigurePictures::pdfOfFiguresInAreaOnPaper(figures, exportedArea(figures, rect), printInfo);
}

QByteArray TXBaseDrawing::exportPDFOnOneSheetWithFiguresWithRectWithPrintInfo(const TXFigureList& figures,
                                                                             const QRectF& rect,
                                                                             const platform::PrintInfo& printInfo) const
{
    return TXFigurePictures::pdfOfFiguresInAreaOnOneSheet(figures, exportedArea(figures, rect), printInfo);
}

} // namespace tavlocore
