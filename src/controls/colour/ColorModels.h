#pragma once

#include "hvcore/ColorStrings.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>

// The colour arithmetic of the colour editors: the four component models a
// colour is edited in, the five notations of a colour's text with their
// writers and reader, and the sRGB normalisation every edited colour passes
// through. Plain functions without state; the nil colour is the invalid
// QColor, and text that cannot be read gives it, never a guess.
namespace controls {

// Which component model is edited; also the tag of a model segment.
enum ColorAdjustmentSpace : int {
    ColorAdjustmentSpaceRGB = 0,
    ColorAdjustmentSpaceOKLCH = 1,
    ColorAdjustmentSpaceOKLab = 2,
    ColorAdjustmentSpaceHSL = 3,
};
inline constexpr std::array<ColorAdjustmentSpace, 4> kColorAdjustmentSpaces{
    ColorAdjustmentSpaceRGB, ColorAdjustmentSpaceOKLCH, ColorAdjustmentSpaceOKLab, ColorAdjustmentSpaceHSL};

// The notation of a colour's text; also the tag of a format pop-up item.
enum ColorDisplayFormat : int {
    ColorDisplayFormatHex = 0,
    ColorDisplayFormatRGB = 1,
    ColorDisplayFormatOKLCH = 2,
    ColorDisplayFormatOKLab = 3,
    ColorDisplayFormatHSL = 4,
};
inline constexpr std::array<ColorDisplayFormat, 5> kColorDisplayFormats{
    ColorDisplayFormatHex, ColorDisplayFormatRGB, ColorDisplayFormatOKLCH, ColorDisplayFormatOKLab,
    ColorDisplayFormatHSL};

// The user-defaults key of a well's last used colour, "%1" being the well's
// identifier. Its value is hexStringForColor() of the colour: 8-bit hex.
inline constexpr const char* kLastUsedColorKeyFormat = "%1 Last Used Color";

// --- spaces and their components ---

// The localised segment label: "RGB", "OKLCH", "OKLAB", "HSL", or when
// narrow "RGB", "LCH", "LAB", "HSL". Any other value is labelled as RGB.
QString labelForAdjustmentSpace(ColorAdjustmentSpace space, bool narrow);

// One component of a space, in display units. Index 3 is always alpha in
// percent. `title` is the English text; componentTitles() localises it.
struct ColorComponentDescription {
    const char* title;
    bool localizedTitle; // false for the literal "A" and "B"
    double minimum;
    double maximum;
    unsigned precision; // decimal places shown
};
// Index 0..3; an index outside that range answers the alpha component.
// A space outside the enumeration answers RGB's components.
const ColorComponentDescription& componentDescription(ColorAdjustmentSpace space, int index);
// The four titles in index order, localised but for "A" and "B".
QStringList componentTitles(ColorAdjustmentSpace space);
// The component's value written with its precision by trimmedNumberString().
QString stringForComponentValue(ColorAdjustmentSpace space, double value, int index);

using ColorComponentValues = std::array<double, 4>;
// The colour's four component values in the space, in display units. The
// values are kept as read, even outside the table's ranges. Alpha reads as
// 100 when it is 0 or less and the colour is not the clear colour. A colour
// that cannot be read gives 0, 0, 0 and alpha 100.
ColorComponentValues componentValuesForColor(const QColor& color, ColorAdjustmentSpace space);
// The colour of four component values in the space; each fraction handed to
// the colour model is limited to 0..1 where the model has such a range.
QColor colorForComponentValues(ColorAdjustmentSpace space, const ColorComponentValues& values);

// --- notations ---

// "hex", "rgb", "oklch", "oklab", "hsl" (literal); hex for any other value.
QString titleForDisplayFormat(ColorDisplayFormat format);
// What is kept under the format preference: "oklch", "oklab" or "hsl", and
// the empty string (the key is removed) for hex and rgb.
QString storedPreferenceForDisplayFormat(ColorDisplayFormat format);
// The stored preference read back, case-insensitively; anything else,
// an empty text included, is hex.
ColorDisplayFormat displayFormatForStoredPreference(const QString& stored);

// The notation a typed text uses, judged by its prefix after trimming and
// lower-casing: "#", "rgb(" / "rgba(", "hsl(" / "hsla(", "oklab(", "oklch(".
// `detected` (may be null) tells whether one matched; when none does,
// `currentFormat` is answered.
ColorDisplayFormat displayFormatForEnteredString(const QString& text, ColorDisplayFormat currentFormat,
                                                 bool* detected);
// oklch, oklab and hsl edit in their own space; hex, rgb and anything else in RGB.
ColorAdjustmentSpace adjustmentSpaceForDisplayFormat(ColorDisplayFormat format);

// The colour's text in the notation; the empty string for the invalid colour
// in the oklch, oklab and hsl notations.
QString stringForColorInDisplayFormat(const QColor& color, ColorDisplayFormat format);

// --- sRGB normalisation ---

// The colour as an sRGB colour (QColor::Rgb), channels limited to 0..1;
// the invalid colour stays invalid.
QColor sRGBColorFromColor(const QColor& color);
// The colour's sRGB channels and alpha, each limited to 0..1. False for the
// invalid colour, the out values then left as the caller preset them.
bool getClampedSRGBComponents(const QColor& color, double* red, double* green, double* blue,
                              double* alpha);

// --- writers ---

using hvcore::trimmedNumberString;

// "#rrggbb", or "#rrggbbaa" when the alpha rounded to 8 bits is below 255;
// lower-case digits, each channel times 255 rounded half away from zero.
// "#000000" for the invalid colour.
QString hexStringForColor(const QColor& color);
// "rgb(r,g,b)" with 8-bit channels, or "rgb(r,g,b,a)" when alpha differs from
// 1 by 0.000001 or more, alpha written by trimmedNumberString() with the 4
// places QColor's 16-bit alpha holds ("rgb(255,0,0,0.5)").
// No spaces. "rgb(0,0,0)" for the invalid colour.
QString rgbStringForColor(const QColor& color);

// --- reader ---

// The colour a typed text describes, or the invalid colour. Text longer than
// hvcore::kMaxColorStringLength is refused unread. Read here: "#" with 3, 4,
// 6 or 8 hex digits; rgb()/rgba() with three channels (0..255 or
// percentages) separated by commas or white space, and an alpha (0..1 or a
// percentage) either after "/" or as a fourth value; rgba() needs an alpha.
// Out-of-range numbers are limited. Any other text goes to
// hvcore::colorForString() and comes back in sRGB.
QColor colorFromEnteredString(const QString& text);
// A channel, "%" meaning a percentage of 255, limited to 0..255.
bool parseRGBChannelValue(const QString& text, double* value);
// An alpha, "%" meaning a percentage of 1, limited to 0..1.
bool parseAlphaValue(const QString& text, double* value);
// The whole text, white space around it aside, is one plain number
// (hvcore::colorNumberFromText); `value` is written only on success.
bool scanCompleteDouble(const QString& text, double* value);

} // namespace controls
