#pragma once

#include <QColor>

// Colour models on sRGB colours. All arithmetic is in double precision on the
// colour's 16-bit sRGB channels. Results that fall outside sRGB are clipped by
// clamping each gamma-encoded channel to 0..1 on its own, which keeps the
// lightness close but may shift hue and chroma of very saturated colours.
//
// The getters answer false for an invalid colour (the nil colour) and leave
// every out value as the caller preset it; any out pointer may be null.
namespace hvcore {

// The colour's sRGB channels and alpha, each 0..1. Colours of other QColor
// specs are converted to sRGB first; extended values are clamped.
bool getSRGBRedGreenBlueAlpha(const QColor& color, double* red, double* green, double* blue,
                              double* alpha);
// An sRGB colour (QColor::Rgb spec) with each value clamped to 0..1 and rounded
// to QColor's 16 bits per channel. A NaN counts as 0.
QColor colorWithSRGBRedGreenBlueAlpha(double red, double green, double blue, double alpha);

// Hue as a fraction of a full turn (0 <= hue < 1; 0 for greys), saturation,
// lightness and alpha 0..1.
bool getHSLAHueSaturationLightnessAlpha(const QColor& color, double* hue, double* saturation,
                                        double* lightness, double* alpha);
// Hue wraps around (1.25 is 0.25); the other values are clamped to 0..1.
QColor colorWithHueSaturationLightnessAlpha(double hue, double saturation, double lightness,
                                            double alpha);

// OKLab: lightness 0..1, a and b about -0.4..0.4 for colours that sRGB can show.
bool getOKLabLightnessABAlpha(const QColor& color, double* lightness, double* a, double* b,
                              double* alpha);
QColor colorWithOKLabLightnessABAlpha(double lightness, double a, double b, double alpha);

// OKLCH, the polar form of OKLab: chroma >= 0, hue in degrees 0 <= hue < 360.
// Greys (chroma below kOKLCHAchromaticChroma) answer hue 0, since their hue is
// only rounding noise.
inline constexpr double kOKLCHAchromaticChroma = 1e-6;
bool getOKLCHLightnessChromaHueDegreesAlpha(const QColor& color, double* lightness,
                                            double* chroma, double* hueDegrees, double* alpha);
// A negative chroma counts as 0; the hue may be any angle.
QColor colorWithOKLCHLightnessChromaHueDegreesAlpha(double lightness, double chroma,
                                                    double hueDegrees, double alpha);

// True only for the transparent colour: alpha 0 with black channels, as
// Qt::transparent and "#00000000". Other colours with alpha 0 are not clear.
bool isClearColor(const QColor& color);

} // namespace hvcore
