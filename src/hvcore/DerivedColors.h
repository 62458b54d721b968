#pragma once

#include <QColor>

// Colours derived from another: stronger shades and a readable label colour.
namespace hvcore {

// The colour with its OKLCH lightness L moved by the factor f as
// L' = 1 - (1 - L) * f, clamped to 0..1; hue and alpha are kept, and so is
// chroma unless sRGB cannot show it at L', when it is reduced to the most sRGB
// shows there (so L' holds). 1.0 is the colour itself, above 1.0 darkens
// towards black (1.8 turns red into a deep red), below 1.0 lightens towards
// white (0.5 halves the distance to white, 0.0 gives white). The invalid
// colour stays invalid.
QColor emboldenedColorByPercentage(const QColor& color, double percentage);

// The relative luminance of the colour's sRGB channels (0 black, 1 white), as
// contrast ratios use it; alpha is not considered. 0 for the invalid colour.
double relativeLuminance(const QColor& color);

// True when black text has at least the contrast of white text on the colour,
// i.e. when its relative luminance is at least sqrt(1.05 * 0.05) - 0.05
// (about 0.179). The invalid colour counts as black, so it gets white text.
bool shouldUseBlackForLabel(const QColor& color);
// Opaque black when shouldUseBlackForLabel() holds, else opaque white.
QColor appropriateLabelColor(const QColor& color);

} // namespace hvcore
