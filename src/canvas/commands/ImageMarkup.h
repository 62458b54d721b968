#pragma once

#include <QString>

namespace tavlocore {
class TXAssetFigure;
} // namespace tavlocore

namespace canvas {

// The desktop application the user last marked up a picture in (a desktop
// entry's id); offered first the next time.
inline const QString kMarkupImageApplicationKey = QStringLiteral("Markup Image Application");

// Whether "Markup Image..." can take the figure: an image figure showing its
// own PNG or JPEG file, for which the desktop has an application. Linux has
// no markup service, so an image editor of the user's choice stands in.
bool canMarkUpPictureOfFigure(const tavlocore::TXAssetFigure& figure);

} // namespace canvas
