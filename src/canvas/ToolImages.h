#pragma once

#include <QIcon>
#include <QString>

namespace canvas {

// Images of the drawing-tools menus, 16 × 16 points in the palette's text
// colour; the variants beside the plain tool are drawn in its highlight
// colour.
// 0 select, 1 only figures, 2 only scribbles.
QIcon selectionToolImage(qint64 mode);
// 0 plain, 1 directional, 2 bidirectional.
QIcon lineToolImage(qint64 lineKind);
// The shape's outline; the default shape for a name without one.
QIcon shapeToolImage(const QString& shapeName);

} // namespace canvas
