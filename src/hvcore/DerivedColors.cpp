#include "hvcore/DerivedColors.h"

#include "hvcore/ColorConversions.h"

#include <algorithm>
#include <cmath>

namespace hvcore {

namespace {

double linearChannel(double encoded)
{
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

// Where black and white text have equal contrast: (Y + 0.05) / 0.05 equals
// 1.05 / (Y + 0.05).
const double kEqualContrastLuminance = std::sqrt(1.05 * 0.05) - 0.05;

// Whether the OKLCH colour survives sRGB without clipping: clipping moves the
// lightness or chroma read back far beyond 16-bit rounding.
bool isInSRGBGamut(double lightness, double chroma, double hue)
{
    constexpr double kRoundingTolerance = 2e-4;
    double l = -1, c = -1;
    getOKLCHLightnessChromaHueDegreesAlpha(colorWithOKLCHLightnessChromaHueDegreesAlpha(lightness, chroma, hue, 1),
                                           &l, &c, nullptr, nullptr);
    return std::abs(l - lightness) < kRoundingTolerance && std::abs(c - chroma) < kRoundingTolerance;
}

// The largest chroma up to `chroma` that sRGB shows at that lightness and hue.
double chromaInSRGBGamut(double lightness, double chroma, double hue)
{
    if (isInSRGBGamut(lightness, chroma, hue))
        return chroma;
    double inside = 0, outside = chroma;
    for (int step = 0; step < 20; ++step) {
        const double middle = (inside + outside) / 2;
        (isInSRGBGamut(lightness, middle, hue) ? inside : outside) = middle;
    }
    return inside;
}

} // namespace

QColor emboldenedColorByPercentage(const QColor& color, double percentage)
{
    double lightness = 0, chroma = 0, hue = 0, alpha = 1;
    if (!getOKLCHLightnessChromaHueDegreesAlpha(color, &lightness, &chroma, &hue, &alpha))
        return {};
    if (percentage == 1.0)
        return color;
    const double emboldened = std::clamp(1.0 - (1.0 - lightness) * percentage, 0.0, 1.0);
    return colorWithOKLCHLightnessChromaHueDegreesAlpha(emboldened, chromaInSRGBGamut(emboldened, chroma, hue), hue,
                                                        alpha);
}

double relativeLuminance(const QColor& color)
{
    double red = 0, green = 0, blue = 0, alpha = 1;
    if (!getSRGBRedGreenBlueAlpha(color, &red, &green, &blue, &alpha))
        return 0;
    return 0.2126 * linearChannel(red) + 0.7152 * linearChannel(green) + 0.0722 * linearChannel(blue);
}

bool shouldUseBlackForLabel(const QColor& color)
{
    return relativeLuminance(color) >= kEqualContrastLuminance;
}

QColor appropriateLabelColor(const QColor& color)
{
    return shouldUseBlackForLabel(color) ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace hvcore
