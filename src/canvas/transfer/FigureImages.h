#pragma once

#include "hvcore/ImageEncoding.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/render/TXRenderOptions.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>

namespace canvas {

// The pictures of copied figures for other applications. Figures inside
// another figure of the list are drawn with it.

// Where the figures paint, in drawing coordinates; null for none.
QRectF drawnAreaOfFigures(const tavlocore::TXFigureList& figures);
// On a transparent (or white) background, scaled down to at most 8192
// pixels a side; null when they paint nothing.
QImage imageOfFigures(const tavlocore::TXFigureList& figures, bool transparent,
                      const tavlocore::TXRenderOptions& options = {});
// One page the size of the area; empty when they paint nothing.
QByteArray pdfOfFigures(const tavlocore::TXFigureList& figures, const tavlocore::TXRenderOptions& options = {});
using hvcore::encodedImage;

} // namespace canvas
