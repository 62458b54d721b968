#pragma once

#include <QVariantMap>

namespace canvas {

// A line label's look as "key~value~…"; the user default overrides the
// built-in one. The text tool and the Line popover label lines alike.
inline constexpr char kLineLabelFormatDefault[] = "Line Label Format";
inline constexpr char kLineLabelStandardFormat[] =
    "familyName~Helvetica~fontSize~12.0~bold~0~horizontalAlignment~2~penWidth~0.0~shadowed~0~fillStyle~1~"
    "fillColor~#ffffff~freeFormSizing~0";

QVariantMap lineLabelStyle();

} // namespace canvas
