/*
 * Adds a unit and a zero symbol around NumberFormatter, which does the parsing and rounding in
 * both directions.
 */
#include "controls/text/UnitNumberFormatter.h"

namespace controls {

std::optional<double> UnitNumberFormatter::numberFromString(const QString& string) const
{
    QString text = string.trimmed();
    if (!m_zeroSymbol.isEmpty() && text == m_zeroSymbol.trimmed())
        text = QStringLiteral("0");
    // Both sides are trimmed, so with suffix " pt" both "12pt" and "12 pt" read as 12.
    const QString unit = m_suffix.trimmed();
    if (!unit.isEmpty() && text.endsWith(unit))
        text = text.chopped(unit.size()).trimmed();
    return NumberFormatter::numberFromString(text);
}

QString UnitNumberFormatter::stringForObjectValue(const QVariant& value) const
{
    const QString plain = NumberFormatter::stringForObjectValue(value);
    if (plain.isEmpty())
        return plain;
    // Parsing the shown text catches values that rounded to zero.
    const std::optional<double> shown = NumberFormatter::numberFromString(plain);
    if (shown && *shown == 0 && !m_zeroSymbol.isEmpty())
        return m_zeroSymbol;
    return plain + m_suffix;
}

} // namespace controls
