/*
 * Converts between doubles and locale-aware text, scaling by a multiplier on the way out and
 * dividing by it on the way in. The style supplies the multiplier when none is set, and the
 * object-value methods wrap the two conversions. Choosing a style overwrites fraction digits and
 * grouping, so set the style first and adjust those afterwards.
 */
#include "controls/text/NumberFormatter.h"

#include "platform/Localization.h"

#include <cmath>

namespace controls {

void NumberFormatter::setNumberStyle(Style style)
{
    m_style = style;
    m_minimumFractionDigits = 0;
    m_maximumFractionDigits = style == Style::Decimal ? 3 : 0;
    m_usesGroupingSeparator = style != Style::None;
}

double NumberFormatter::effectiveMultiplier() const
{
    return m_multiplier.value_or(m_style == Style::Percent ? 100.0 : 1.0);
}

void NumberFormatter::setMinimumFractionDigits(int digits)
{
    m_minimumFractionDigits = qBound(0, digits, 15);
    // The later call wins: with a maximum of 3, asking for a minimum of 5 raises both to 5. The
    // setter below lowers the minimum in the same way, so minimum never exceeds maximum.
    m_maximumFractionDigits = qMax(m_maximumFractionDigits, m_minimumFractionDigits);
}

void NumberFormatter::setMaximumFractionDigits(int digits)
{
    m_maximumFractionDigits = qBound(0, digits, 15);
    m_minimumFractionDigits = qMin(m_minimumFractionDigits, m_maximumFractionDigits);
}

std::optional<QString> NumberFormatter::stringFromNumber(double value) const
{
    const double shown = value * effectiveMultiplier();
    if (!std::isfinite(shown))
        return std::nullopt;
    // Half to even, on the digits that are shown.
    const double scale = std::pow(10.0, m_maximumFractionDigits);
    // In the default rounding mode ties go to the even digit: as whole percents, 0.125 shows 12
    // and 0.375 shows 38. Scaling a huge value can overflow to infinity, in which case the
    // unrounded value is used.
    double rounded = std::nearbyint(shown * scale) / scale;
    if (!std::isfinite(rounded))
        rounded = shown;
    if (rounded == 0)
        rounded = 0; // no "-0"
    QLocale locale = m_locale;
    locale.setNumberOptions(m_usesGroupingSeparator ? QLocale::DefaultNumberOptions
                                                    : QLocale::OmitGroupSeparator);
    QString text = locale.toString(rounded, 'f', m_maximumFractionDigits);
    if (m_maximumFractionDigits > m_minimumFractionDigits) {
        const QString point = locale.decimalPoint();
        int keep = m_maximumFractionDigits;
        // Counting the digits left keeps zeros of the whole part: "100.000" with no minimum stops
        // at "100." and then loses the point, while "1.500" ends as "1.5".
        while (keep > m_minimumFractionDigits && text.endsWith(locale.zeroDigit())) {
            text.chop(1);
            --keep;
        }
        if (keep == 0 && text.endsWith(point))
            text.chop(point.size());
    }
    if (m_style == Style::Percent)
        text += locale.percent();
    return text;
}

std::optional<double> NumberFormatter::numberFromString(const QString& string) const
{
    QString text = string.trimmed();
    if (m_style == Style::Percent) {
        if (text.endsWith(m_locale.percent()))
            text.chop(m_locale.percent().size());
        else if (text.endsWith(u'%'))
            text.chop(1);
        text = text.trimmed();
    }
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    double shown = m_locale.toDouble(text, &ok);
    // QLocale refuses separators in the wrong places, so a second try drops them: "12,34" in an
    // English locale reads as 1234.
    if (!ok) {
        QString ungrouped = text;
        ungrouped.remove(m_locale.groupSeparator());
        shown = m_locale.toDouble(ungrouped, &ok);
    }
    if (!ok || !std::isfinite(shown))
        return std::nullopt;
    const double multiplier = effectiveMultiplier();
    // A multiplier of 0 cannot be undone by division, so the typed number is returned as it is.
    return multiplier == 0 ? shown : shown / multiplier;
}

QString NumberFormatter::stringForObjectValue(const QVariant& value) const
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Strings are turned away even if they would convert, as in "12"; the result is then a null
    // string.
    if (!ok || value.typeId() == QMetaType::QString)
        return {};
    return stringFromNumber(number).value_or(QString());
}

bool NumberFormatter::getObjectValueForStringErrorDescription(QVariant* value, const QString& string,
                                                              QString* error) const
{
    // Either pointer may be null. On failure `value` is left alone, on success `error` is.
    const std::optional<double> number = numberFromString(string);
    if (!number) {
        if (error)
            *error = platform::localizedString("Invalid number");
        return false;
    }
    if (value)
        *value = *number;
    return true;
}

} // namespace controls
