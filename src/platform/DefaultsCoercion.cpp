/*
 * Reads a QVariant as one wanted type by looking at the type it really holds, and gives a zero,
 * empty or absent result for types it does not accept. The scalar readings test for boolean,
 * integer, real and string, and pass numbers and text to the local helpers, which clamp instead of
 * wrapping around. Apart from a locale and a pattern built on first use, nothing is kept between
 * calls.
 */
#include "platform/DefaultsCoercion.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

#include <locale.h>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform::defaults {

namespace {

// Booleans are not counted as integers here; the public functions handle them separately.
bool isInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isReal(const QVariant& value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

qint64 clampedInteger(const QVariant& value)
{
    // Only the unsigned types that can be 64 bits wide exceed qint64. Read as signed,
    // 18446744073709551615 would turn into -1; here it becomes 9223372036854775807.
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong) {
        const qulonglong number = value.toULongLong();
        return number > qulonglong(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                        : qint64(number);
    }
    return value.toLongLong();
}

qint64 truncated(double number)
{
    // Must come first: NaN fails both comparisons below and would reach the cast, which is
    // undefined for it as it is for values out of range.
    if (std::isnan(number))
        return 0;
    // 2^63 is exact as a double; anything at or past it is clamped.
    if (number >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (number <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(number);
}

qsizetype skipSpaces(QStringView text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at;
}

// The integer a text starts with, after white space, as NSString reads it.
qint64 leadingInteger(QStringView text)
{
    qsizetype at = skipSpaces(text, 0);
    bool negative = false;
    // Consumes at most one sign. "-12abc" gives -12, while "--1" stops at the second sign and
    // gives 0.
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';
    const qint64 limit = std::numeric_limits<qint64>::max();
    qint64 magnitude = 0;
    bool overflow = false;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        const int digit = text[at].unicode() - u'0';
        // Tested before multiplying, so the sum itself cannot overflow: after 922337203685477580 a
        // 7 still fits and an 8 does not. The lowest qint64 also sets the flag, yet the clamping
        // below returns exactly that value.
        if (magnitude > (limit - digit) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    if (overflow)
        return negative ? std::numeric_limits<qint64>::min() : limit;
    return negative ? -magnitude : magnitude;
}

// strtod's reading (overflow gives an infinity), always with "." as the
// decimal point whatever the process locale is.
double leadingDouble(QStringView text)
{
    // Created once and kept for the life of the process.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    if (!cLocale)
        return 0.0;
    // Characters outside Latin-1 become '?', which ends the number. strtod also knows hexadecimal,
    // so "0x10" is 16 here but 0 in leadingInteger.
    const QByteArray latin1 = text.toLatin1();
    return ::strtod_l(latin1.constData(), nullptr, cLocale);
}

} // namespace

bool boolValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isInteger(value))
        return value.toLongLong() != 0 || value.toULongLong() != 0;
    if (isReal(value))
        return value.toDouble() != 0.0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        // Only the leading integer counts, so the text "0.5" is false although the number 0.5 is
        // true.
        return leadingInteger(text) != 0;
    }
    return false;
}

qint64 integerValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (isInteger(value))
        return clampedInteger(value);
    if (isReal(value))
        return truncated(value.toDouble());
    if (value.typeId() == QMetaType::QString)
        return leadingInteger(value.toString());
    return 0;
}

double doubleValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1.0 : 0.0;
    // The wide unsigned types are read as unsigned, so values from 2^63 upwards stay positive.
    if (isInteger(value))
        return value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong
            ? double(value.toULongLong())
            : double(value.toLongLong());
    if (isReal(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString)
        return leadingDouble(value.toString());
    return 0.0;
}

QString stringValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (isInteger(value))
        return value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong
            ? QString::number(value.toULongLong())
            : QString::number(value.toLongLong());
    // Gives the fewest digits that read back as the same double, so 0.1 becomes "0.1".
    if (isReal(value))
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return {};
}

std::optional<QStringList> stringArrayValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    // An empty list gives an empty string list, not an absent one; a single element of another
    // type refuses the whole list.
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList strings;
    for (const QVariant& item : value.toList()) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        strings.append(item.toString());
    }
    return strings;
}

QUrl urlValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QUrl)
        return value.toUrl();
    if (value.typeId() != QMetaType::QString)
        return {};
    const QString text = value.toString();
    // mid(1) drops only the tilde, so "~/a" keeps its slash after the home folder. "~name" is not
    // expanded and, having no scheme, ends as an empty URL.
    if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/")))
        return QUrl::fromLocalFile(QDir::homePath() + text.mid(1));
    if (text.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(text);
    // Relative text such as "docs/a" can be a valid URL, so a scheme is required as well.
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() ? url : QUrl();
}

std::optional<QSizeF> sizeValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QSizeF)
        return value.toSizeF();
    if (value.typeId() == QMetaType::QSize)
        return QSizeF(value.toSize());
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    // The pattern covers the whole text and allows signs, exponents and free spacing: "{800, 600}"
    // gives 800 by 600. ".5" matches, "5." does not.
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*\\{\\s*([-+]?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\\s*,\\s*"
        "([-+]?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\\s*\\}\\s*$"));
    const QRegularExpressionMatch match = pattern.match(value.toString());
    if (!match.hasMatch())
        return std::nullopt;
    bool widthOk = false;
    bool heightOk = false;
    const QSizeF size(QLocale::c().toDouble(match.capturedView(1), &widthOk),
                      QLocale::c().toDouble(match.capturedView(2), &heightOk));
    // A number can fit the pattern and still be too large for a double.
    if (!widthOk || !heightOk)
        return std::nullopt;
    return size;
}

} // namespace platform::defaults
