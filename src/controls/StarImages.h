#pragma once

#include <QImage>

namespace controls {

// The rating stars: a filled star and a hollow one, 12 by 12 points, drawn
// for the screen's pixel ratio.
QImage starImage(qreal devicePixelRatio = 1.0);
QImage starHollowImage(qreal devicePixelRatio = 1.0);

} // namespace controls
