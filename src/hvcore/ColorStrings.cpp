/*
 * Turns colours into text and text back into colours, in a stored hexadecimal form and in CSS
 * notations. The CSS writers fetch components from the conversion functions, round them to text
 * and then settle special cases, such as a missing hue, on that rounded text. Reading starts in
 * colorForString(), which picks a branch by how the text begins; for a function notation it splits
 * the arguments into strings and hands them to the reader listed for that name. A failed step
 * gives an empty optional, which ends as the invalid QColor. The functions share constants but no
 * changing state.
 */
#include "hvcore/ColorStrings.h"

#include "hvcore/ColorConversions.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace hvcore {

namespace {

// 100% of an oklab a/b axis or of oklch chroma, as CSS Color 4 defines it.
constexpr double kOKPercentReference = 0.4;

// Full 16-bit channels, so that stringForColor() can tell exact 8-bit colours from finer ones.
struct Channels {
    std::array<quint16, 4> values{}; // red, green, blue, alpha
};

std::optional<Channels> channelsOfColor(const QColor& color)
{
    double rgba[4] = {0, 0, 0, 1};
    if (!getSRGBRedGreenBlueAlpha(color, &rgba[0], &rgba[1], &rgba[2], &rgba[3]))
        return std::nullopt;
    Channels channels;
    // Rounding, not truncating, keeps 8-bit values exact: 0x80 arrives as about 0.50196, and a
    // product a hair under 32896 must still become 0x8080, or the short hexadecimal form would be
    // lost.
    for (int i = 0; i < 4; ++i)
        channels.values[i] = static_cast<quint16>(std::lround(rgba[i] * 65535.0));
    return channels;
}

// Rounding can carry a hue just under a full turn up to 360: 359.996 with 2 places becomes "360",
// which is the same angle as 0 and is written that way.
QString hueText(double degrees, int places)
{
    QString text = trimmedNumberString(places, degrees);
    return text == QLatin1String("360") ? QStringLiteral("0") : text;
}

// The result goes straight before the closing parenthesis, so it brings its own separator, and it
// is empty for an opaque colour.
QString alphaSuffix(double alpha)
{
    if (alpha >= 1.0)
        return {};
    // An alpha just below 1 can still round to "1": 65534 / 65535 gives "1.0000", trimmed to "1",
    // and is left out like full opacity.
    const QString text = trimmedNumberString(4, alpha);
    if (text == QLatin1String("1"))
        return {};
    return QStringLiteral(" / ") + text;
}

// --- reading ---------------------------------------------------------------

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Takes the digits after the "#". Their number alone decides the form, and any other length,
// including none, gives the invalid colour.
QColor colorFromHexDigits(QStringView digits)
{
    const qsizetype n = digits.size();
    int perChannel = 0;
    if (n == 3 || n == 4)
        perChannel = 1;
    else if (n == 6 || n == 8)
        perChannel = 2;
    else if (n == 12 || n == 16)
        perChannel = 4;
    else
        return {};
    const qsizetype count = n / perChannel;
    // Alpha starts opaque and keeps that value when the text holds three channels, as the loop
    // then stops before index 3.
    std::array<quint16, 4> channels{0, 0, 0, 0xffff};
    for (qsizetype i = 0; i < count; ++i) {
        quint32 value = 0;
        for (int k = 0; k < perChannel; ++k) {
            const int digit = hexDigitValue(digits[i * perChannel + k]);
            // This test has to come before the cast below, which would turn -1 into a huge
            // unsigned value.
            if (digit < 0)
                return {};
            value = value * 16 + static_cast<quint32>(digit);
        }
        // Widen to 16 bits by repeating the digits: "f" is 0xffff, "80" 0x8080.
        if (perChannel == 1)
            value *= 0x1111;
        else if (perChannel == 2)
            value *= 0x101;
        channels[static_cast<size_t>(i)] = static_cast<quint16>(value);
    }
    return QColor::fromRgba64(channels[0], channels[1], channels[2], channels[3]);
}

// A number, or a percentage scaled so that 100% gives `percentReference`.
std::optional<double> parseNumberOrPercent(QStringView text, double percentReference)
{
    // The sign must follow the number directly, since colorNumberFromText() refuses a trailing
    // space. With a reference of 255, "50%" gives 127.5 while a bare "50" stays 50.
    if (text.endsWith(u'%')) {
        const auto number = colorNumberFromText(text.chopped(1));
        if (!number)
            return std::nullopt;
        return *number / 100.0 * percentReference;
    }
    return colorNumberFromText(text);
}

std::optional<double> parseHueDegrees(QStringView text)
{
    // The view is a by-value parameter, so chopping it leaves the caller's text alone. The angle
    // is not brought into 0..360 here: "-30deg" gives -30.
    if (text.endsWith(QLatin1String("deg"), Qt::CaseInsensitive))
        text.chop(3);
    return colorNumberFromText(text);
}

std::optional<double> parseAlpha(QStringView text)
{
    const auto alpha = parseNumberOrPercent(text, 1.0);
    if (!alpha)
        return std::nullopt;
    // Clamped rather than refused, so "150%" reads as 1 and "-0.2" as 0.
    return std::clamp(*alpha, 0.0, 1.0);
}

// Arguments still as text, because their scale depends on the notation: the first value is a hue
// in hsl() but a lightness in oklch().
struct Arguments {
    std::array<QString, 3> values;
    QString alpha; // empty when none was given
};

// Finds white space left inside an already trimmed argument, which means two values where one
// belongs, as in "1 2, 3, 4".
bool hasInnerSpace(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// The arguments between the parentheses of a colour function, in the comma
// syntax "a, b, c[, alpha]" or the space syntax "a b c [/ alpha]".
std::optional<Arguments> splitArguments(const QString& inner)
{
    Arguments arguments;
    // A single comma anywhere selects the comma syntax for the whole text, so "1, 2, 3 / 0.5" is
    // refused instead of being read as a mixture.
    if (inner.contains(QLatin1Char(','))) {
        if (inner.contains(QLatin1Char('/')))
            return std::nullopt;
        const QStringList parts = inner.split(QLatin1Char(','));
        if (parts.size() != 3 && parts.size() != 4)
            return std::nullopt;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString part = parts[i].trimmed();
            // Empty parts are kept by the split so that they can be refused here: "1,,3" has three
            // parts, but the middle one is empty.
            if (part.isEmpty() || hasInnerSpace(part))
                return std::nullopt;
            if (i < 3)
                arguments.values[static_cast<size_t>(i)] = part;
            else
                arguments.alpha = part;
        }
        return arguments;
    }
    // Splitting an empty string still gives one empty part, so halves[0] exists even for "rgb()",
    // which then fails the count of three values.
    const QStringList halves = inner.split(QLatin1Char('/'));
    if (halves.size() > 2)
        return std::nullopt;
    // simplified() turns tabs and runs of white space into single spaces, so the spacing between
    // values does not matter.
    const QStringList values = halves[0].simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (values.size() != 3)
        return std::nullopt;
    for (size_t i = 0; i < 3; ++i)
        arguments.values[i] = values[static_cast<qsizetype>(i)];
    if (halves.size() == 2) {
        arguments.alpha = halves[1].trimmed();
        // A "/" with nothing after it must fail here, because an empty alpha means to alphaOf()
        // that none was given and would read as opaque.
        if (arguments.alpha.isEmpty() || hasInnerSpace(arguments.alpha))
            return std::nullopt;
    }
    return arguments;
}

// An empty optional means an alpha that was given but cannot be read; a missing one is 1.
std::optional<double> alphaOf(const Arguments& arguments)
{
    if (arguments.alpha.isEmpty())
        return 1.0;
    return parseAlpha(arguments.alpha);
}

QColor colorFromRGBArguments(const Arguments& arguments)
{
    double channels[3] = {0, 0, 0};
    for (size_t i = 0; i < 3; ++i) {
        const auto value = parseNumberOrPercent(arguments.values[i], 255.0);
        if (!value)
            return {};
        // Clamping happens on the 0..255 scale before the division, so "300" becomes 1 and "50%"
        // becomes 127.5 / 255 = 0.5.
        channels[i] = std::clamp(*value, 0.0, 255.0) / 255.0;
    }
    const auto alpha = alphaOf(arguments);
    if (!alpha)
        return {};
    return colorWithSRGBRedGreenBlueAlpha(channels[0], channels[1], channels[2], *alpha);
}

QColor colorFromHSLArguments(const Arguments& arguments)
{
    const auto hue = parseHueDegrees(arguments.values[0]);
    // Saturation and lightness are percentages; CSS Color 4 also takes the
    // bare number.
    const auto saturation = parseNumberOrPercent(arguments.values[1], 100.0);
    // With a reference of 100, "40%" and "40" both give 40, which the call below divides down to
    // 0.4. The hue is likewise passed as a fraction of a turn: 210 degrees becomes about 0.583.
    const auto lightness = parseNumberOrPercent(arguments.values[2], 100.0);
    const auto alpha = alphaOf(arguments);
    if (!hue || !saturation || !lightness || !alpha)
        return {};
    return colorWithHueSaturationLightnessAlpha(*hue / 360.0, *saturation / 100.0,
                                                *lightness / 100.0, *alpha);
}

// Only lightness and alpha are clamped here. The two axes are signed and go on as they are: "-50%"
// gives -0.2.
QColor colorFromOKLabArguments(const Arguments& arguments)
{
    const auto lightness = parseNumberOrPercent(arguments.values[0], 1.0);
    const auto a = parseNumberOrPercent(arguments.values[1], kOKPercentReference);
    const auto b = parseNumberOrPercent(arguments.values[2], kOKPercentReference);
    const auto alpha = alphaOf(arguments);
    if (!lightness || !a || !b || !alpha)
        return {};
    return colorWithOKLabLightnessABAlpha(std::clamp(*lightness, 0.0, 1.0), *a, *b, *alpha);
}

// The hue stays in degrees, unlike in the hsl() reader, because the conversion called here takes
// degrees.
QColor colorFromOKLCHArguments(const Arguments& arguments)
{
    const auto lightness = parseNumberOrPercent(arguments.values[0], 1.0);
    const auto chroma = parseNumberOrPercent(arguments.values[1], kOKPercentReference);
    const auto hue = parseHueDegrees(arguments.values[2]);
    const auto alpha = alphaOf(arguments);
    if (!lightness || !chroma || !hue || !alpha)
        return {};
    return colorWithOKLCHLightnessChromaHueDegreesAlpha(std::clamp(*lightness, 0.0, 1.0),
                                                        *chroma, *hue, *alpha);
}

// Ties a notation's name, in lower case and without its parenthesis, to the function that builds
// the colour. A new notation needs only a row in the table below and a reader that returns the
// invalid colour on failure.
struct FunctionReader {
    const char* name;
    QColor (*reader)(const Arguments&);
};

// "rgba(" is not a prefix of "rgb(" text and vice versa, so order is free.
constexpr FunctionReader kFunctions[] = {
    {"rgb", colorFromRGBArguments},     {"rgba", colorFromRGBArguments},
    {"hsl", colorFromHSLArguments},     {"hsla", colorFromHSLArguments},
    {"oklab", colorFromOKLabArguments}, {"oklch", colorFromOKLCHArguments},
};

// The empty check is needed because all_of() is true for an empty range.
bool isAsciiLetters(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    });
}

QColor namedColor(const QString& name)
{
    // Qt's names are the SVG/CSS colour keywords; only plain words get there,
    // so none of Qt's other textual forms are accepted by accident.
    if (!isAsciiLetters(name))
        return {};
    const QColor color = QColor::fromString(name.toLower());
    if (!color.isValid())
        return {};
    return color.toRgb();
}

} // namespace

QString trimmedNumberString(int places, double value)
{
    // A negative precision means printf's default.
    QString text = QString::number(value, 'f', places < 0 ? 6 : places);
    // Zeros may go only after a decimal point; without this check "100" written with 0 places
    // would shrink to "1".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A small negative value can round to zero and keep its sign: -0.001 with 2 places is "-0.00",
    // trimmed to "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

std::optional<double> colorNumberFromText(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isDigit = [&](qsizetype at) { return at < n && text[at] >= u'0' && text[at] <= u'9'; };
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    // Counts the digits on both sides of the point together, so ".5" passes this check while "."
    // or a lone sign does not.
    qsizetype digits = 0;
    while (isDigit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (isDigit(i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        // An exponent needs at least one digit, so "1e" and "1e+" are refused.
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i))
            ++i;
    }
    // Anything left over, such as a unit in "5px", refuses the text.
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString stringForColor(const QColor& color)
{
    const auto channels = channelsOfColor(color);
    if (!channels)
        return {};
    const auto& v = channels->values;
    const bool opaque = v[3] == 0xffff;
    // An 8-bit value widened to 16 bits is a multiple of 0x101: 0x8080 passes, 0x8081 does not.
    // One channel that fails, alpha included, puts all of them in the four-digit form, as the
    // reader tells the forms apart by total length.
    const bool eightBit = std::all_of(v.begin(), v.end(), [](quint16 c) { return c % 0x101 == 0; });
    const int components = opaque ? 3 : 4;
    QString text = QStringLiteral("#");
    for (int i = 0; i < components; ++i) {
        if (eightBit)
            text += QStringLiteral("%1").arg(v[static_cast<size_t>(i)] / 0x101, 2, 16, QLatin1Char('0'));
        else
            text += QStringLiteral("%1").arg(v[static_cast<size_t>(i)], 4, 16, QLatin1Char('0'));
    }
    return text;
}

QString hslStringForColor(const QColor& color)
{
    double hue = 0, saturation = 0, lightness = 0, alpha = 1;
    if (!getHSLAHueSaturationLightnessAlpha(color, &hue, &saturation, &lightness, &alpha))
        return {};
    const QString s = trimmedNumberString(2, saturation * 100.0);
    // Tested on the rounded text, so a grey whose saturation is only rounding noise, say 0.004%,
    // shows hue 0 instead of a meaningless angle.
    const QString h = s == QLatin1String("0") ? QStringLiteral("0") : hueText(hue * 360.0, 2);
    return QStringLiteral("hsl(%1 %2% %3%%4)")
        .arg(h, s, trimmedNumberString(2, lightness * 100.0), alphaSuffix(alpha));
}

QString oklabStringForColor(const QColor& color)
{
    double lightness = 0, a = 0, b = 0, alpha = 1;
    if (!getOKLabLightnessABAlpha(color, &lightness, &a, &b, &alpha))
        return {};
    return QStringLiteral("oklab(%1 %2 %3%4)")
        .arg(trimmedNumberString(5, lightness), trimmedNumberString(5, a), trimmedNumberString(5, b),
             alphaSuffix(alpha));
}

QString oklchStringForColor(const QColor& color)
{
    double lightness = 0, chroma = 0, hue = 0, alpha = 1;
    if (!getOKLCHLightnessChromaHueDegreesAlpha(color, &lightness, &chroma, &hue, &alpha))
        return {};
    const QString c = trimmedNumberString(5, chroma);
    // As in hslStringForColor(), a chroma that prints as "0" has no usable hue.
    const QString h = c == QLatin1String("0") ? QStringLiteral("0") : hueText(hue, 2);
    return QStringLiteral("oklch(%1 %2 %3%4)")
        .arg(trimmedNumberString(5, lightness), c, h, alphaSuffix(alpha));
}

QColor colorForString(const QString& input)
{
    // Measured before trimming, so surrounding white space counts towards the limit.
    if (input.size() > kMaxColorStringLength)
        return {};
    const QString text = input.trimmed();
    if (text.isEmpty())
        return {};
    if (text.startsWith(QLatin1Char('#')))
        return colorFromHexDigits(QStringView(text).mid(1));

    // Once a prefix matches, its notation is final: a later error returns the invalid colour
    // without trying the other rows or the colour names.
    for (const auto& [name, reader] : kFunctions) {
        const QString prefix = QLatin1String(name) + QLatin1Char('(');
        if (!text.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        if (!text.endsWith(QLatin1Char(')')))
            return {};
        // Drops the prefix and the closing parenthesis: "rgb(1 2 3)" has 10 characters and a
        // prefix of 4, which leaves the 5 of "1 2 3".
        const QString inner = text.mid(prefix.size(), text.size() - prefix.size() - 1);
        if (inner.contains(QLatin1Char('(')) || inner.contains(QLatin1Char(')')))
            return {};
        const auto arguments = splitArguments(inner);
        return arguments ? reader(*arguments) : QColor();
    }
    return namedColor(text);
}

} // namespace hvcore
