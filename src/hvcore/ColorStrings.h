#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

// Colour strings: the framework's own stored form and the CSS notations.
// All text is locale-independent (a "." decimal point, never grouping).
namespace hvcore {

// Longer input is refused without being looked at.
inline constexpr qsizetype kMaxColorStringLength = 256;

// The stored form, in sRGB hexadecimal with lower-case digits. A colour whose
// 16-bit channels are exact 8-bit values is "#rrggbb", or "#rrggbbaa" when
// translucent; any other colour keeps all of QColor's precision as
// "#rrrrggggbbbb" or "#rrrrggggbbbbaaaa". colorForString() reads every form
// back to an equal QColor, and equal colours give equal strings. The invalid
// colour gives the empty string.
QString stringForColor(const QColor& color);

// CSS Color 4 notations, space separated, alpha as " / 0.5" only when the
// colour is translucent (4 decimal places). Trailing zeros are dropped, and a
// hue is written as 0 when the colour has none. The invalid colour gives the
// empty string.
// "hsl(210 50% 40%)": hue in degrees and percentages, 2 decimal places each.
QString hslStringForColor(const QColor& color);
// "oklab(0.62796 0.22486 0.12585)": lightness 0..1, a and b, 5 places each.
QString oklabStringForColor(const QColor& color);
// "oklch(0.62796 0.25768 29.23)": lightness and chroma 5 places, hue in
// degrees 2 places.
QString oklchStringForColor(const QColor& color);

// The colour a text describes, or the invalid colour. Leading and trailing
// white space is ignored; names and notation keywords are case-insensitive.
// Read are: the forms of stringForColor() and "#rgb", "#rgba"; rgb()/rgba()
// with numbers 0..255 or percentages, either comma separated (optional fourth
// value alpha) or space separated with an optional "/ alpha"; hsl()/hsla(),
// oklab() and oklch() in the same two syntaxes, hues optionally with "deg",
// lightness also as a percentage, oklab a/b and oklch chroma also as a
// percentage of 0.4; alpha as 0..1 or a percentage; and the CSS colour names
// ("transparent" included). Values outside their range are clamped, as CSS
// does; anything else, or a mix of commas and "/", is refused.
QColor colorForString(const QString& text);

// `value` with `places` decimals (a negative count means 6), trailing zeros
// after the point and then a bare point dropped, and "-0" written "0":
// (1, 12.0) is "12", (3, 0.1234) "0.123", (0, 100.0) "100".
QString trimmedNumberString(int places, double value);

// A plain number as the notations write it: optional sign, digits with an
// optional fraction and an optional exponent, nothing before or after. No
// locale, no hexadecimal, no "inf" or "nan"; an overflow is refused too.
std::optional<double> colorNumberFromText(QStringView text);

} // namespace hvcore
