#pragma once

#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QTransform>

namespace tavlocore {

class TXBaseFigure;
class TXBaseShape;
class TXLineFigure;

// Geometry shared by the renderer's drawing and hit testing.
namespace txrender {

// Turns the figure's unrotated space by its rotation about the bounds' centre.
QTransform rotationTransform(const TXBaseFigure& figure);
// The outline of a shape in its unrotated bounds.
QPainterPath outlinePath(const TXBaseShape& shape);
// A plain rectangle, drawn without building a path.
bool isPlainRectangle(const TXBaseShape& shape);
// The figure's pen; Qt::NoPen without a visible stroke.
QPen penOfFigure(const TXBaseFigure& figure);
bool hasStroke(const TXBaseFigure& figure);
bool isFilled(const TXBaseFigure& figure);
// The line's path without its ends where decorations cover them.
QPainterPath strokedLinePath(const TXLineFigure& line);
// Decorations of both ends, filled parts and open parts together.
QPainterPath decorationOutline(const TXLineFigure& line);

} // namespace txrender

} // namespace tavlocore
