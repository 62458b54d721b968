/*
 * Draws figures as an image or a PDF page by handing them to TXFigurePictures, with the area they
 * paint, measured afresh on each call, as the frame of the picture.
 */
#include "canvas/transfer/FigureImages.h"

#include "tavlocore/render/TXFigurePictures.h"


namespace canvas {

using namespace tavlocore;

QRectF drawnAreaOfFigures(const TXFigureList& figures)
{
    return TXFigurePictures::drawnAreaOfFigures(figures);
}

QImage imageOfFigures(const TXFigureList& figures, bool transparent, const TXRenderOptions& options)
{
    return TXFigurePictures::imageOfFiguresInArea(figures, drawnAreaOfFigures(figures), transparent, options);
}

QByteArray pdfOfFigures(const TXFigureList& figures, const TXRenderOptions& options)
{
    return TXFigurePictures::pdfOfFiguresInArea(figures, drawnAreaOfFigures(figures), options);
}

} // namespace canvas
