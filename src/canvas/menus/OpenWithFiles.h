#pragma once

#include <QUrl>

namespace tavlocore {
class TXBaseFigure;
} // namespace tavlocore

namespace canvas {

// The file an asset figure shows, as a file URL; empty for other figures
// and for assets without a file.
QUrl fileOfFigure(const tavlocore::TXBaseFigure& figure);

} // namespace canvas
