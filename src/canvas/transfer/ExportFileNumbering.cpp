/*
 * Builds numbered file names from a pattern with one integer conversion, using its own small
 * parser instead of printf, so a user's text is never run as a format string. integerConversionAt
 * recognizes a conversion, formattedNumber renders it, and expandedPattern walks the text and
 * joins the two. The public functions are thin callers of expandedPattern, so testing a pattern
 * and filling it always agree on what counts as a conversion.
 */
#include "canvas/transfer/ExportFileNumbering.h"

#include <optional>

namespace canvas {

namespace {

// Wider fields make no file name anyone wants, and a name has 255 bytes.
constexpr int kMostFieldDigits = 2;

struct IntegerConversion {
    // Just past the conversion's last character.
    qsizetype end = 0;
    bool leftAligned = false;
    bool plusSign = false;
    bool spaceSign = false;
    bool zeroPadded = false;
    // The least number of characters, sign included; 0 asks for no padding.
    int width = 0;
    // -1 when not given.
    int precision = -1;
    bool isUnsigned = false;
};

// Reads digits from `at` and moves it past them. No digits give 0, "12" gives 12, and a third
// digit makes the whole conversion invalid.
std::optional<int> fieldDigits(const QString& pattern, qsizetype& at)
{
    int value = 0;
    int digits = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value, so the code is limited to ASCII.
    while (at < pattern.size() && pattern.at(at).isDigit() && pattern.at(at).unicode() < 128) {
        if (++digits > kMostFieldDigits)
            return std::nullopt;
        value = value * 10 + (pattern.at(at).unicode() - '0');
        ++at;
    }
    return value;
}

// The integer conversion whose "%" is at `percent`; none for anything else.
std::optional<IntegerConversion> integerConversionAt(const QString& pattern, qsizetype percent)
{
    IntegerConversion conversion;
    qsizetype at = percent + 1;
    // Flags may come in any order and repeat. Zeros are used up here, so "%03d" is read as the
    // zero flag and width 3. A "#" is accepted but has no effect.
    for (; at < pattern.size(); ++at) {
        const QChar c = pattern.at(at);
        if (c == QLatin1Char('-'))
            conversion.leftAligned = true;
        else if (c == QLatin1Char('+'))
            conversion.plusSign = true;
        else if (c == QLatin1Char(' '))
            conversion.spaceSign = true;
        else if (c == QLatin1Char('0'))
            conversion.zeroPadded = true;
        else if (c != QLatin1Char('#'))
            break;
    }
    const std::optional<int> width = fieldDigits(pattern, at);
    if (!width)
        return std::nullopt;
    conversion.width = *width;
    // A "." without digits means precision 0, which differs from no precision at all.
    if (at < pattern.size() && pattern.at(at) == QLatin1Char('.')) {
        ++at;
        const std::optional<int> precision = fieldDigits(pattern, at);
        if (!precision)
            return std::nullopt;
        conversion.precision = *precision;
    }
    // The two-letter modifier is tried first; otherwise the second "l" would be taken for the
    // conversion type and refused.
    if (pattern.mid(at, 2) == QLatin1String("ll"))
        at += 2;
    else if (at < pattern.size() && (pattern.at(at) == QLatin1Char('l') || pattern.at(at) == QLatin1Char('q')))
        ++at;
    if (at >= pattern.size())
        return std::nullopt;
    const QChar type = pattern.at(at);
    if (type != QLatin1Char('d') && type != QLatin1Char('i') && type != QLatin1Char('u'))
        return std::nullopt;
    conversion.isUnsigned = type == QLatin1Char('u');
    conversion.end = at + 1;
    return conversion;
}

QString formattedNumber(const IntegerConversion& conversion, qint64 number)
{
    const bool negative = number < 0 && !conversion.isUnsigned;
    // Subtracting in unsigned arithmetic also works for the smallest qint64, which has no positive
    // counterpart. For "%u" a negative number wraps, so -1 becomes 18446744073709551615.
    const quint64 magnitude = negative ? quint64(0) - quint64(number) : quint64(number);
    QString digits = conversion.precision == 0 && magnitude == 0 ? QString() : QString::number(magnitude);
    // Precision is the least number of digits, without the sign: 7 with precision 3 becomes "007".
    if (conversion.precision > digits.size())
        digits.prepend(QString(conversion.precision - digits.size(), QLatin1Char('0')));
    QString sign;
    if (negative)
        sign = QStringLiteral("-");
    else if (!conversion.isUnsigned && conversion.plusSign)
        sign = QStringLiteral("+");
    else if (!conversion.isUnsigned && conversion.spaceSign)
        sign = QStringLiteral(" ");
    // For "%05d" and -42 the sign and digits take 3 characters, which leaves 2 to pad and gives
    // "-0042". A number wider than the field is never cut.
    const qsizetype padding = conversion.width - (sign.size() + digits.size());
    if (padding <= 0)
        return sign + digits;
    if (conversion.leftAligned)
        return sign + digits + QString(padding, QLatin1Char(' '));
    // Zeros go between sign and digits, and only when no precision was given: "%05.3d" with 7
    // gives two spaces and "007". Left alignment, tested above, overrides the zero flag.
    if (conversion.zeroPadded && conversion.precision < 0)
        return sign + QString(padding, QLatin1Char('0')) + digits;
    return QString(padding, QLatin1Char(' ')) + sign + digits;
}

// The pattern with "%%" made "%" and its first conversion filled with the
// number (left out without one).
QString expandedPattern(const QString& pattern, const std::optional<qint64>& number, bool* converted)
{
    QString result;
    bool filled = false;
    qsizetype at = 0;
    while (at < pattern.size()) {
        const QChar c = pattern.at(at);
        if (c != QLatin1Char('%')) {
            result += c;
            ++at;
            continue;
        }
        // Tested before the conversion, so "%%d" comes out as the text "%d" and takes no number.
        if (at + 1 < pattern.size() && pattern.at(at + 1) == QLatin1Char('%')) {
            result += QLatin1Char('%');
            at += 2;
            continue;
        }
        if (!filled) {
            if (const std::optional<IntegerConversion> conversion = integerConversionAt(pattern, at)) {
                result += number ? formattedNumber(*conversion, *number) : QString();
                filled = true;
                at = conversion->end;
                continue;
            }
        }
        // Only the "%" is copied here; the characters after it are then handled as ordinary text,
        // so an unknown sequence or a second conversion survives unchanged.
        result += c;
        ++at;
    }
    if (converted)
        *converted = filled;
    return result;
}

} // namespace

bool hasExportFileNumberConversion(const QString& pattern)
{
    bool converted = false;
    expandedPattern(pattern, std::nullopt, &converted);
    return converted;
}

QString exportFileNameFromNumberPattern(const QString& pattern, qint64 number)
{
    return expandedPattern(pattern, number, nullptr);
}

QString exportFileNumberPatternForName(const QString& chosenName, const QString& numberFormat)
{
    if (chosenName.contains(QLatin1Char('%')) && hasExportFileNumberConversion(chosenName))
        return chosenName;
    // The name is text here: its own "%" signs stay percent signs.
    const QString literalName = QString(chosenName).replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (hasExportFileNumberConversion(numberFormat))
        return literalName + numberFormat;
    return literalName + QStringLiteral(" %d");
}

} // namespace canvas
