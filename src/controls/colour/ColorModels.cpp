/*
 * Converts colours between a QColor, four component values in RGB, HSL, OKLab or OKLCH, and text.
 * Entered text goes through colorFromEnteredString(), which reads hex and rgb() forms here and
 * hands other text to hvcore; the writers go the opposite way, one per notation.
 * componentValuesForColor() and colorForComponentValues() are a pair whose scales must match each
 * other and the component tables. The hex and RGB paths all take their channels from
 * getClampedSRGBComponents(). No function keeps a colour between calls.
 */
#include "controls/colour/ColorModels.h"

#include "hvcore/ColorConversions.h"
#include "platform/Localization.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

using Components = std::array<ColorComponentDescription, 4>;

constexpr int kRGBAlphaPlaces = 4;

// The last component of all four spaces, held as a percentage.
constexpr ColorComponentDescription kAlpha{"Alpha", true, 0, 100, 0};

constexpr Components kRGBComponents{{
    {"Red", true, 0, 255, 0},
    {"Green", true, 0, 255, 0},
    {"Blue", true, 0, 255, 0},
    kAlpha,
}};
constexpr Components kOKLCHComponents{{
    {"Lightness", true, 0, 100, 1},
    {"Chroma", true, 0, 0.4, 3},
    {"Hue", true, 0, 360, 1},
    kAlpha,
}};
constexpr Components kOKLabComponents{{
    {"Lightness", true, 0, 100, 1},
    {"A", false, -0.4, 0.4, 3},
    {"B", false, -0.4, 0.4, 3},
    kAlpha,
}};
constexpr Components kHSLComponents{{
    {"Hue", true, 0, 360, 1},
    {"Saturation", true, 0, 100, 1},
    {"Lightness", true, 0, 100, 1},
    kAlpha,
}};

// A value outside the enum falls back to RGB, as it does in the other switches over spaces.
const Components& componentsOfSpace(ColorAdjustmentSpace space)
{
    switch (space) {
    case ColorAdjustmentSpaceOKLCH: return kOKLCHComponents;
    case ColorAdjustmentSpaceOKLab: return kOKLabComponents;
    case ColorAdjustmentSpaceHSL: return kHSLComponents;
    case ColorAdjustmentSpaceRGB: break;
    }
    return kRGBComponents;
}

double limitedToUnit(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// "%" text read without the sign and scaled so that 100% is `reference`.
bool parseNumberOrPercentage(const QString& text, double reference, double* value)
{
    // Numbers out of range are limited, not refused: with a reference of 255, "50%" gives 127.5,
    // "300" gives 255 and "-5" gives 0. On failure *value stays untouched, and a null pointer just
    // tests the text.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    double number = 0;
    if (t.endsWith(QLatin1Char('%'))) {
        // The scan trims again, so a space before the sign, as in "50 %", is accepted.
        if (!scanCompleteDouble(t.chopped(1), &number))
            return false;
        number = number / 100.0 * reference;
    } else if (!scanCompleteDouble(t, &number)) {
        return false;
    }
    if (value)
        *value = std::clamp(number, 0.0, reference);
    return true;
}

// Typed hex text takes the short and 8-bit forms only, not the stored 16-bit one.
QColor colorFromHexDigits(const QString& digits)
{
    // Checks the count alone; whether the characters are hex digits is left to colorForString().
    const qsizetype n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return {};
    return hvcore::colorForString(QLatin1Char('#') + digits);
}

// Expects trimmed, lower-case text that starts with "rgb(" or "rgba(" and ends with ")"; the
// caller checks this, and the cutting below relies on it. For example, "rgb(255 0 0 / 50%)"
// becomes three channels and the alpha text "50%".
QColor colorFromRGBFunction(const QString& lower)
{
    const bool rgba = lower.startsWith(QLatin1String("rgba("));
    const qsizetype prefixLength = rgba ? 5 : 4;
    // Nothing between the parentheses: "rgb()" has 5 characters, exactly the prefix of 4 plus 1.
    if (lower.size() <= prefixLength + 1)
        return {};
    const QString inner = lower.mid(prefixLength, lower.size() - prefixLength - 1).trimmed();
    if (inner.isEmpty())
        return {};

    QString channelText = inner;
    QString alphaText;
    const qsizetype slash = inner.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        channelText = inner.left(slash).trimmed();
        alphaText = inner.mid(slash + 1).trimmed();
    }
    // Static, so the pattern is built on the first call and reused.
    static const QRegularExpression separators(QStringLiteral("[, \\t\\r\\n]"));
    // Skipping empty parts lets a comma followed by spaces count as one separator; without it
    // "255, 0, 0" would split into five parts.
    QStringList channels = channelText.split(separators, Qt::SkipEmptyParts);
    // Without a slash a fourth value is the alpha, for "rgb(" as well as "rgba(". With a slash a
    // fourth channel stays in the list and fails the count below.
    if (slash < 0 && channels.size() == 4)
        alphaText = channels.takeLast();
    if (channels.size() != 3)
        return {};
    // "rgba(" must carry an alpha, while "rgb(" without one is opaque.
    if (rgba && alphaText.isEmpty())
        return {};

    std::array<double, 3> rgb{};
    for (size_t i = 0; i < rgb.size(); ++i) {
        if (!parseRGBChannelValue(channels[qsizetype(i)], &rgb[i]))
            return {};
    }
    double alpha = 1.0;
    if (!alphaText.isEmpty() && !parseAlphaValue(alphaText, &alpha))
        return {};
    // Channels stay fractional up to here, so "50%" is read as 127.5 and passed on as exactly 0.5.
    return hvcore::colorWithSRGBRedGreenBlueAlpha(rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0, alpha);
}

} // namespace

// --- spaces and their components ---

QString labelForAdjustmentSpace(ColorAdjustmentSpace space, bool narrow)
{
    switch (space) {
    case ColorAdjustmentSpaceOKLCH:
        return narrow ? platform::localizedString("LCH") : platform::localizedString("OKLCH");
    case ColorAdjustmentSpaceOKLab:
        return narrow ? platform::localizedString("LAB") : platform::localizedString("OKLAB");
    case ColorAdjustmentSpaceHSL: return platform::localizedString("HSL");
    case ColorAdjustmentSpaceRGB: break;
    }
    return platform::localizedString("RGB");
}

const ColorComponentDescription& componentDescription(ColorAdjustmentSpace space, int index)
{
    const Components& components = componentsOfSpace(space);
    // Index 3 is alpha, and so is an index out of range, so the array is never read past its end.
    return index >= 0 && index < 3 ? components[size_t(index)] : components[3];
}

QStringList componentTitles(ColorAdjustmentSpace space)
{
    QStringList titles;
    for (const ColorComponentDescription& component : componentsOfSpace(space)) {
        // The OKLab axis names "A" and "B" are marked as not localized and are used as written.
        titles.append(component.localizedTitle ? platform::localizedString(component.title)
                                               : QString::fromLatin1(component.title));
    }
    return titles;
}

QString stringForComponentValue(ColorAdjustmentSpace space, double value, int index)
{
    return trimmedNumberString(int(componentDescription(space, index).precision), value);
}

// Brings each space to the scale of its table. HSL hue arrives as a fraction and is multiplied by
// 360, while OKLCH hue is already in degrees, and chroma, A and B stay as they are. Opaque pure
// red in RGB gives 255, 0, 0, 100.
ColorComponentValues componentValuesForColor(const QColor& color, ColorAdjustmentSpace space)
{
    double first = 0, second = 0, third = 0, alpha = 1;
    ColorComponentValues values{};
    switch (space) {
    case ColorAdjustmentSpaceHSL:
        hvcore::getHSLAHueSaturationLightnessAlpha(color, &first, &second, &third, &alpha);
        values = {first * 360.0, second * 100.0, third * 100.0, 0};
        break;
    case ColorAdjustmentSpaceOKLab:
        hvcore::getOKLabLightnessABAlpha(color, &first, &second, &third, &alpha);
        values = {first * 100.0, second, third, 0};
        break;
    case ColorAdjustmentSpaceOKLCH:
        hvcore::getOKLCHLightnessChromaHueDegreesAlpha(color, &first, &second, &third, &alpha);
        values = {first * 100.0, second, third, 0};
        break;
    case ColorAdjustmentSpaceRGB:
    default:
        // If the colour can't be read, the starting values stand and the result is opaque black:
        // 0, 0, 0, 100.
        getClampedSRGBComponents(color, &first, &second, &third, &alpha);
        values = {first * 255.0, second * 255.0, third * 255.0, 0};
        break;
    }
    // Fills the fourth place, which each case above left at 0.
    values[3] = alpha * 100.0;
    // A colour that happens to have no alpha is shown opaque; only the clear
    // colour keeps its 0.
    if (values[3] <= 0 && !hvcore::isClearColor(color))
        values[3] = 100.0;
    return values;
}

// Undoes the scaling of componentValuesForColor(), so a scale changed in one must change in the
// other. Values outside the unit range after scaling are limited, except A, B and the OKLCH hue.
QColor colorForComponentValues(ColorAdjustmentSpace space, const ColorComponentValues& values)
{
    const double alpha = limitedToUnit(values[3] / 100.0);
    switch (space) {
    case ColorAdjustmentSpaceHSL:
        return hvcore::colorWithHueSaturationLightnessAlpha(limitedToUnit(values[0] / 360.0),
                                                            limitedToUnit(values[1] / 100.0),
                                                            limitedToUnit(values[2] / 100.0), alpha);
    case ColorAdjustmentSpaceOKLab:
        // A and B pass through unlimited because they run from -0.4 to 0.4; limiting them to 0..1
        // would lose the negative half.
        return hvcore::colorWithOKLabLightnessABAlpha(limitedToUnit(values[0] / 100.0), values[1], values[2],
                                                      alpha);
    case ColorAdjustmentSpaceOKLCH:
        // Chroma is limited to 1 here, not to the 0.4 of its table, and the hue goes on in
        // degrees.
        return hvcore::colorWithOKLCHLightnessChromaHueDegreesAlpha(limitedToUnit(values[0] / 100.0),
                                                                    limitedToUnit(values[1]), values[2], alpha);
    case ColorAdjustmentSpaceRGB:
    default:
        return hvcore::colorWithSRGBRedGreenBlueAlpha(limitedToUnit(values[0] / 255.0),
                                                      limitedToUnit(values[1] / 255.0),
                                                      limitedToUnit(values[2] / 255.0), alpha);
    }
}

// --- notations ---

QString titleForDisplayFormat(ColorDisplayFormat format)
{
    switch (format) {
    case ColorDisplayFormatRGB: return QStringLiteral("rgb");
    case ColorDisplayFormatOKLCH: return QStringLiteral("oklch");
    case ColorDisplayFormatOKLab: return QStringLiteral("oklab");
    case ColorDisplayFormatHSL: return QStringLiteral("hsl");
    case ColorDisplayFormatHex: break;
    }
    return QStringLiteral("hex");
}

// Hex and RGB both give a null string, which displayFormatForStoredPreference() reads as hex. The
// other three formats survive the round trip.
QString storedPreferenceForDisplayFormat(ColorDisplayFormat format)
{
    switch (format) {
    case ColorDisplayFormatOKLCH:
    case ColorDisplayFormatOKLab:
    case ColorDisplayFormatHSL: return titleForDisplayFormat(format);
    case ColorDisplayFormatHex:
    case ColorDisplayFormatRGB: break;
    }
    return {};
}

ColorDisplayFormat displayFormatForStoredPreference(const QString& stored)
{
    // Case doesn't matter. Any text but these three names, "rgb" included, means hex.
    const QString lower = stored.toLower();
    if (lower == QLatin1String("hsl"))
        return ColorDisplayFormatHSL;
    if (lower == QLatin1String("oklab"))
        return ColorDisplayFormatOKLab;
    if (lower == QLatin1String("oklch"))
        return ColorDisplayFormatOKLCH;
    return ColorDisplayFormatHex;
}

// Looks at the start of the text only, so a half-typed "hsl(" already switches the format. Text
// with no known prefix, such as "red", keeps the current format and sets *detected to false.
ColorDisplayFormat displayFormatForEnteredString(const QString& text, ColorDisplayFormat currentFormat,
                                                 bool* detected)
{
    struct Prefix {
        const char* text;
        ColorDisplayFormat format;
    };
    // The order is free: each function name includes its parenthesis, so "rgba(" doesn't match
    // "rgb(".
    static constexpr Prefix kPrefixes[] = {
        {"#", ColorDisplayFormatHex},       {"rgb(", ColorDisplayFormatRGB},
        {"rgba(", ColorDisplayFormatRGB},   {"hsl(", ColorDisplayFormatHSL},
        {"hsla(", ColorDisplayFormatHSL},   {"oklab(", ColorDisplayFormatOKLab},
        {"oklch(", ColorDisplayFormatOKLCH},
    };
    const QString lower = text.trimmed().toLower();
    for (const Prefix& prefix : kPrefixes) {
        if (lower.startsWith(QLatin1String(prefix.text))) {
            if (detected)
                *detected = true;
            return prefix.format;
        }
    }
    if (detected)
        *detected = false;
    return currentFormat;
}

// Hex and RGB are two notations for the same channels, so both adjust in RGB.
ColorAdjustmentSpace adjustmentSpaceForDisplayFormat(ColorDisplayFormat format)
{
    switch (format) {
    case ColorDisplayFormatOKLCH: return ColorAdjustmentSpaceOKLCH;
    case ColorDisplayFormatOKLab: return ColorAdjustmentSpaceOKLab;
    case ColorDisplayFormatHSL: return ColorAdjustmentSpaceHSL;
    case ColorDisplayFormatHex:
    case ColorDisplayFormatRGB: break;
    }
    return ColorAdjustmentSpaceRGB;
}

QString stringForColorInDisplayFormat(const QColor& color, ColorDisplayFormat format)
{
    switch (format) {
    case ColorDisplayFormatHex: return hexStringForColor(color);
    case ColorDisplayFormatRGB: return rgbStringForColor(color);
    case ColorDisplayFormatHSL: return hvcore::hslStringForColor(color);
    case ColorDisplayFormatOKLab: return hvcore::oklabStringForColor(color);
    // The fallback here is OKLCH, unlike titleForDisplayFormat(), which falls back to hex.
    case ColorDisplayFormatOKLCH: break;
    }
    return hvcore::oklchStringForColor(color);
}

// --- sRGB normalisation ---

QColor sRGBColorFromColor(const QColor& color)
{
    double red = 0, green = 0, blue = 0, alpha = 1;
    if (!getClampedSRGBComponents(color, &red, &green, &blue, &alpha))
        return {};
    // A colour already held as RGB is returned unchanged, which spares it a rebuild from doubles.
    // Other specs, such as HSL, are rebuilt from the limited components.
    if (color.spec() == QColor::Rgb)
        return color;
    return hvcore::colorWithSRGBRedGreenBlueAlpha(red, green, blue, alpha);
}

// Any output pointer may be null. On failure nothing is written, and callers rely on that: the
// black, opaque values they start with stay in place.
bool getClampedSRGBComponents(const QColor& color, double* red, double* green, double* blue, double* alpha)
{
    double rgba[4] = {0, 0, 0, 1};
    if (!hvcore::getSRGBRedGreenBlueAlpha(color, &rgba[0], &rgba[1], &rgba[2], &rgba[3]))
        return false;
    double* out[4] = {red, green, blue, alpha};
    for (int i = 0; i < 4; ++i) {
        // Limits each component to 0..1, so a red of 1.2 comes out as 1.
        if (out[i])
            *out[i] = limitedToUnit(rgba[i]);
    }
    return true;
}

// --- writers ---

QString hexStringForColor(const QColor& color)
{
    double red = 0, green = 0, blue = 0, alpha = 1;
    if (!getClampedSRGBComponents(color, &red, &green, &blue, &alpha))
        return QStringLiteral("#000000");
    auto pair = [](double component) {
        // Two digits, padded with a zero: 0.5 becomes 127.5, rounds to 128 and is written "80",
        // while 0 is written "00".
        return QStringLiteral("%1").arg(std::llround(component * 255.0), 2, 16, QLatin1Char('0'));
    };
    QString text = QLatin1Char('#') + pair(red) + pair(green) + pair(blue);
    // Tested after rounding, so an alpha of 0.999 (254.7, rounded to 255) counts as opaque and
    // gets no fourth pair.
    if (std::llround(alpha * 255.0) < 255)
        text += pair(alpha);
    return text;
}

QString rgbStringForColor(const QColor& color)
{
    double red = 0, green = 0, blue = 0, alpha = 1;
    if (!getClampedSRGBComponents(color, &red, &green, &blue, &alpha))
        return QStringLiteral("rgb(0,0,0)");
    const QString channels = QStringLiteral("%1,%2,%3")
                                 .arg(std::llround(red * 255.0))
                                 .arg(std::llround(green * 255.0))
                                 .arg(std::llround(blue * 255.0));
    // Much finer than the hex test: an alpha of 0.999 is still written here.
    if (std::abs(alpha - 1.0) < 0.000001)
        return QStringLiteral("rgb(%1)").arg(channels);
    // QColor keeps alpha in 16 bits, so decimals past the fourth are only
    // that rounding (an alpha of 0.5 is held as 0.500008).
    return QStringLiteral("rgb(%1,%2)").arg(channels, trimmedNumberString(kRGBAlphaPlaces, alpha));
}

// --- reader ---

QColor colorFromEnteredString(const QString& text)
{
    // Measured before trimming, so spaces around the text count towards the limit.
    if (text.size() > hvcore::kMaxColorStringLength)
        return {};
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QString lower = t.toLower();
    // Spaces after the sign are dropped, so "# fff" reads like "#fff".
    if (lower.startsWith(QLatin1Char('#')))
        return colorFromHexDigits(lower.mid(1).trimmed());
    // Without the closing parenthesis the text skips this reader and goes to colorForString()
    // below.
    if ((lower.startsWith(QLatin1String("rgb(")) || lower.startsWith(QLatin1String("rgba(")))
        && lower.endsWith(QLatin1Char(')')))
        return colorFromRGBFunction(lower);
    // Gets the text in its typed case, and the result is brought to RGB because the general reader
    // also takes other notations.
    return sRGBColorFromColor(hvcore::colorForString(t));
}

bool parseRGBChannelValue(const QString& text, double* value)
{
    return parseNumberOrPercentage(text, 255.0, value);
}

bool parseAlphaValue(const QString& text, double* value)
{
    // A plain number is a fraction, not a percentage: "50%" gives 0.5, but "50" is limited to 1.
    return parseNumberOrPercentage(text, 1.0, value);
}

// Writes *value only on success, and a null pointer just tests the text. parseNumberOrPercentage()
// reads its numbers through here.
bool scanCompleteDouble(const QString& text, double* value)
{
    const auto number = hvcore::colorNumberFromText(text.trimmed());
    if (!number)
        return false;
    if (value)
        *value = *number;
    return true;
}

} // namespace controls
