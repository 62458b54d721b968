/*
 * Converts colours between QColor and the sRGB, HSL, OKLab and OKLCH models. Reading starts in
 * getSRGBRedGreenBlueAlpha, which gives doubles in 0..1; the two OK models continue through linear
 * light in getLab. Building runs the other way and ends in colorWithSRGBRedGreenBlueAlpha, which
 * clamps and rounds to 16 bits. No state is shared, so calls may come in any order.
 */
#include "hvcore/ColorConversions.h"

#include <QRgba64>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hvcore {

namespace {

constexpr double kChannelMax = 65535.0;

double clampUnit(double value)
{
    // std::clamp would pass a NaN through, because every comparison with it is false, and lround
    // has no defined result for it. Infinities need no test: they clamp to 0 or 1.
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, 0.0, 1.0);
}

quint16 toChannel(double value)
{
    // Rounds to nearest, halves upwards: 0.5 gives 32767.5 and so 32768. Clamping first keeps the
    // result within quint16.
    return static_cast<quint16>(std::lround(clampUnit(value) * kChannelMax));
}

void store(double* target, double value)
{
    if (target)
        *target = value;
}

// The sRGB transfer function and its inverse (IEC 61966-2-1).
double linearFromEncoded(double c)
{
    // A straight line near black, a power curve above it: an encoded 0.5 becomes about 0.214 in
    // linear light.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double encodedFromLinear(double c)
{
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

struct Lab {
    double lightness;
    double a;
    double b;
};

// Linear sRGB to OKLab through the cone responses (LMS) and their cube roots,
// with the matrices of the space's published definition.
Lab labFromLinear(double r, double g, double b)
{
    // Each row sums to 1, so a grey gets three nearly equal responses. White ends at lightness 1
    // with a at 0 and b near 0.00000004, not exactly 0, which is why the OKLCH getter needs a
    // threshold for greys.
    const double l = 0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b;
    const double m = 0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b;
    const double s = 0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b;
    const double l_ = std::cbrt(l);
    const double m_ = std::cbrt(m);
    const double s_ = std::cbrt(s);
    return {0.2104542553 * l_ + 0.7936177850 * m_ - 0.0040720468 * s_,
            1.9779984951 * l_ - 2.4285922050 * m_ + 0.4505937099 * s_,
            0.0259040371 * l_ + 0.7827717662 * m_ - 0.8086757660 * s_};
}

// Undoes labFromLinear in reverse order: cube roots first, then the cone matrix. Results may lie
// outside 0..1 for colours sRGB cannot show; colorWithLab clips them.
void linearFromLab(const Lab& lab, double* r, double* g, double* b)
{
    const double l_ = lab.lightness + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
    const double m_ = lab.lightness - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
    const double s_ = lab.lightness - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
    const double l = l_ * l_ * l_;
    const double m = m_ * m_ * m_;
    const double s = s_ * s_ * s_;
    *r = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    *g = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    *b = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
}

bool getLab(const QColor& color, Lab* lab, double* alpha)
{
    double r = 0, g = 0, b = 0, a = 1;
    if (!getSRGBRedGreenBlueAlpha(color, &r, &g, &b, &a))
        return false;
    *lab = labFromLinear(linearFromEncoded(r), linearFromEncoded(g), linearFromEncoded(b));
    *alpha = a;
    return true;
}

QColor colorWithLab(const Lab& lab, double alpha)
{
    double r = 0, g = 0, b = 0;
    linearFromLab(lab, &r, &g, &b);
    // Clip in linear light; encoding the clamped value equals clamping the
    // encoded one, and keeps pow() away from negative numbers.
    return colorWithSRGBRedGreenBlueAlpha(encodedFromLinear(clampUnit(r)),
                                          encodedFromLinear(clampUnit(g)),
                                          encodedFromLinear(clampUnit(b)), alpha);
}

// Infinities must go as well as NaN: the sine of an infinity, or infinity minus its own floor, is
// NaN, and converting that to an int for the HSL sector would be undefined.
double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

bool getSRGBRedGreenBlueAlpha(const QColor& color, double* red, double* green, double* blue,
                              double* alpha)
{
    if (!color.isValid())
        return false;
    // Extended colours are read as floats, since their channels may lie outside 0..1 and have to
    // be clamped here.
    if (color.spec() == QColor::ExtendedRgb) {
        float r = 0, g = 0, b = 0, a = 1;
        color.getRgbF(&r, &g, &b, &a);
        store(red, clampUnit(r));
        store(green, clampUnit(g));
        store(blue, clampUnit(b));
        store(alpha, clampUnit(a));
        return true;
    }
    const QRgba64 rgba = color.toRgb().rgba64();
    store(red, rgba.red() / kChannelMax);
    store(green, rgba.green() / kChannelMax);
    store(blue, rgba.blue() / kChannelMax);
    store(alpha, rgba.alpha() / kChannelMax);
    return true;
}

QColor colorWithSRGBRedGreenBlueAlpha(double red, double green, double blue, double alpha)
{
    return QColor::fromRgba64(toChannel(red), toChannel(green), toChannel(blue), toChannel(alpha));
}

bool getHSLAHueSaturationLightnessAlpha(const QColor& color, double* hue, double* saturation,
                                        double* lightness, double* alpha)
{
    double r = 0, g = 0, b = 0, a = 1;
    if (!getSRGBRedGreenBlueAlpha(color, &r, &g, &b, &a))
        return false;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double delta = high - low;
    const double l = (high + low) / 2.0;
    double h = 0.0;
    double s = 0.0;
    // Greys skip this and keep hue and saturation 0. With delta above 0, lightness lies strictly
    // between 0 and 1, so neither division is by zero.
    if (delta > 0.0) {
        s = delta / (1.0 - std::fabs(2.0 * l - 1.0));
        // Adding 6 before the remainder keeps hues just below red positive: channels 1, 0, 0.5
        // give -0.5, then 5.5, and a hue of about 0.917.
        if (high == r)
            h = std::fmod((g - b) / delta + 6.0, 6.0);
        else if (high == g)
            h = (b - r) / delta + 2.0;
        else
            h = (r - g) / delta + 4.0;
        h /= 6.0;
        if (h >= 1.0)
            h = 0.0;
    }
    store(hue, h);
    store(saturation, clampUnit(s));
    store(lightness, l);
    store(alpha, a);
    return true;
}

QColor colorWithHueSaturationLightnessAlpha(double hue, double saturation, double lightness,
                                            double alpha)
{
    hue = finiteOrZero(hue);
    // Floor, unlike truncation, also wraps negative hues upwards: -0.25 becomes 0.75.
    const double turn = hue - std::floor(hue);
    const double s = clampUnit(saturation);
    const double l = clampUnit(lightness);
    const double chroma = (1.0 - std::fabs(2.0 * l - 1.0)) * s;
    const double sector = turn * 6.0;
    const double x = chroma * (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(sector)) {
    case 0: r = chroma; g = x; break;
    case 1: r = x; g = chroma; break;
    case 2: g = chroma; b = x; break;
    case 3: g = x; b = chroma; break;
    case 4: r = x; b = chroma; break;
    // Covers sector 5, and also 6: a tiny negative hue can round to a full turn, where x is 0 and
    // the result is red, as for hue 0.
    default: r = chroma; b = x; break;
    }
    // Shifts the channels so that their extremes lie half the chroma above and below the
    // lightness.
    const double m = l - chroma / 2.0;
    return colorWithSRGBRedGreenBlueAlpha(r + m, g + m, b + m, alpha);
}

bool getOKLabLightnessABAlpha(const QColor& color, double* lightness, double* a, double* b,
                              double* alpha)
{
    Lab lab{};
    double opacity = 1;
    if (!getLab(color, &lab, &opacity))
        return false;
    store(lightness, lab.lightness);
    store(a, lab.a);
    store(b, lab.b);
    store(alpha, opacity);
    return true;
}

QColor colorWithOKLabLightnessABAlpha(double lightness, double a, double b, double alpha)
{
    return colorWithLab({finiteOrZero(lightness), finiteOrZero(a), finiteOrZero(b)}, alpha);
}

bool getOKLCHLightnessChromaHueDegreesAlpha(const QColor& color, double* lightness,
                                            double* chroma, double* hueDegrees, double* alpha)
{
    Lab lab{};
    double opacity = 1;
    if (!getLab(color, &lab, &opacity))
        return false;
    const double c = std::hypot(lab.a, lab.b);
    double h = 0.0;
    if (c >= kOKLCHAchromaticChroma) {
        h = std::atan2(lab.b, lab.a) * 180.0 / std::numbers::pi;
        if (h < 0.0)
            h += 360.0;
        // A tiny negative angle plus 360 can round to exactly 360, which the range excludes.
        if (h >= 360.0)
            h = 0.0;
    }
    store(lightness, lab.lightness);
    store(chroma, c);
    store(hueDegrees, h);
    store(alpha, opacity);
    return true;
}

QColor colorWithOKLCHLightnessChromaHueDegreesAlpha(double lightness, double chroma,
                                                    double hueDegrees, double alpha)
{
    // Left negative, the chroma would point a and b the opposite way, turning the hue by 180
    // degrees.
    const double c = std::max(finiteOrZero(chroma), 0.0);
    const double radians = finiteOrZero(hueDegrees) * std::numbers::pi / 180.0;
    return colorWithLab({finiteOrZero(lightness), c * std::cos(radians), c * std::sin(radians)},
                        alpha);
}

bool isClearColor(const QColor& color)
{
    double r = 0, g = 0, b = 0, a = 1;
    if (!getSRGBRedGreenBlueAlpha(color, &r, &g, &b, &a))
        return false;
    // Exact comparison works here, since a zero channel divides to exactly 0.0 and clamping also
    // yields exactly 0.0.
    return a == 0.0 && r == 0.0 && g == 0.0 && b == 0.0;
}

} // namespace hvcore
