#include "app/InsertDateStyles.h"

#include "tavlocore/meta/TXDateStyles.h"

namespace app {

namespace {

using tavlocore::TXDateStyle;

// Whether the pattern, read as Qt reads it, has a field letter of `fields`
// outside its quoted literals, and no printf marker anywhere.
bool patternHasFieldOf(const QString& pattern, QLatin1String fields)
{
    if (pattern.isEmpty() || pattern.contains(QLatin1Char('%')) || pattern.count(QLatin1Char('\'')) % 2 != 0)
        return false;
    bool quoted = false;
    bool hasField = false;
    for (const QChar character : pattern) {
        if (character == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && fields.contains(character))
            hasField = true;
    }
    return hasField;
}

} // namespace

QString normalizedInsertDateStyle(const QString& style)
{
    return style == QLatin1String("yyyy-mm-dd") ? QStringLiteral("yyyy-MM-dd") : style;
}

bool isUsableDatePattern(const QString& pattern)
{
    return patternHasFieldOf(pattern, QLatin1String("dMy"));
}

bool isUsableTimePattern(const QString& pattern)
{
    return patternHasFieldOf(pattern, QLatin1String("hHmszaA"));
}

QString insertDateText(const QDateTime& moment, const QString& style, const QLocale& locale)
{
    const QString normalized = normalizedInsertDateStyle(style);
    if (const std::optional<TXDateStyle> named = tavlocore::dateStyleNamed(normalized))
        return tavlocore::formattedDateWithStyle(moment.date(), *named, locale);
    if (isUsableDatePattern(normalized))
        return locale.toString(moment, normalized);
    return tavlocore::formattedDateWithStyle(moment.date(), TXDateStyle::Medium, locale);
}

QString insertTimeText(const QDateTime& moment, const QString& style, const QLocale& locale)
{
    if (const std::optional<TXDateStyle> named = tavlocore::dateStyleNamed(style))
        return tavlocore::formattedTimeWithStyle(moment.time(), *named, locale);
    if (isUsableTimePattern(style))
        return locale.toString(moment, style);
    return tavlocore::formattedTimeWithStyle(moment.time(), TXDateStyle::Medium, locale);
}

QStringList insertDateStyleChoices()
{
    return {QStringLiteral("short"),      QStringLiteral("medium"),     QStringLiteral("long"),
            QStringLiteral("full"),       QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy"),
            QStringLiteral("MM/dd/yyyy")};
}

QStringList insertTimeStyleChoices()
{
    return {QStringLiteral("short"), QStringLiteral("medium"), QStringLiteral("HH:mm"), QStringLiteral("HH:mm:ss"),
            QStringLiteral("h:mm AP")};
}

} // namespace app
