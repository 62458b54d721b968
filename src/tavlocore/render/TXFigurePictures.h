#pragma once

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/render/TXRenderOptions.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>

namespace platform {
struct PrintInfo;
} // namespace platform

namespace tavlocore {

// Pictures of figures for other programs: drawn by the figure renderer, in
// the list's order; figures inside another figure of the list are drawn
// with it. An empty area means the area the figures paint.
namespace TXFigurePictures {

// Larger pictures are scaled down to this many pixels a side.
inline constexpr int kMaximumImageSide = 8192;

// Where the figures paint, in drawing coordinates; null for none.
QRectF drawnAreaOfFigures(const TXFigureList& figures);
// On a transparent (or white) background; null when the area is empty.
QImage imageOfFiguresInArea(const TXFigureList& figures, const QRectF& area, bool transparent,
                            const TXRenderOptions& options = {});
// One page the size of the area; empty when the area is empty.
QByteArray pdfOfFiguresInArea(const TXFigureList& figures, const QRectF& area, const TXRenderOptions& options = {});

// A selection printed larger than this many sheets goes on one instead.
inline constexpr int kMaximumPaperPages = 400;

// Where an area of this size lies on a sheet of the print info's paper: at
// the top left corner of the margins, scaled down to fit within them when
// larger, never enlarged. Paper too small for its margins is used whole.
QRectF placementOfAreaOnPaper(const QSizeF& area, const platform::PrintInfo& printInfo);
// The parts of an area of this size, at its own size, that the sheets of
// the print info's paper show within their margins, as printing spreads an
// idea space; none for an empty area or beyond kMaximumPaperPages.
QList<QRectF> pageTilesOfAreaOnPaper(const QSizeF& area, const platform::PrintInfo& printInfo);
// One sheet of the print info's paper with the figures placed as above;
// empty when the area is empty. Paper of no size gives a page the size of
// the area.
QByteArray pdfOfFiguresInAreaOnOneSheet(const TXFigureList& figures, const QRectF& area,
                                        const platform::PrintInfo& printInfo, const TXRenderOptions& options = {});
// The figures at their own size on sheets of the print info's paper, one a
// tile as above, or on one sheet placed as above when there are too many;
// empty when the area is empty. Paper of no size gives a page the size of
// the area.
QByteArray pdfOfFiguresInAreaOnPaper(const TXFigureList& figures, const QRectF& area,
                                     const platform::PrintInfo& printInfo, const TXRenderOptions& options = {});

// Whether TIFF images can be written here: Qt's TIFF plugin is not part of
// every installation.
bool canWriteTIFF();
// LZW-compressed TIFF; empty, with a log line, for a null image or when TIFF
// cannot be written.
QByteArray tiffDataOfImage(const QImage& image);

} // namespace TXFigurePictures

} // namespace tavlocore
