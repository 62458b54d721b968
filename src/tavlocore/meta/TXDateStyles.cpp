/*
 * Turns a style name into a date style and formats dates and times in it, deriving the patterns
 * that Qt does not offer from the locale's long format.
 */
#include "tavlocore/meta/TXDateStyles.h"

namespace tavlocore {

namespace {

// The locale's long format without its weekday: "Monday, 1 June 2021"
// becomes "1 June 2021".
QString withoutWeekday(QString format)
{
    // The longer patterns come first so that the separator goes too: "dddd, d MMMM yyyy" becomes
    // "d MMMM yyyy", where removing the bare "dddd" first would leave ", d MMMM yyyy".
    for (const QString& weekday : {QStringLiteral("dddd, "), QStringLiteral("dddd "), QStringLiteral(", dddd"),
                                   QStringLiteral("dddd")}) {
        if (format.contains(weekday)) {
            format.remove(weekday);
            break;
        }
    }
    return format.trimmed();
}

} // namespace

std::optional<TXDateStyle> dateStyleNamed(const QString& name)
{
    if (name == QLatin1String("short"))
        return TXDateStyle::Short;
    if (name == QLatin1String("medium"))
        return TXDateStyle::Medium;
    if (name == QLatin1String("long"))
        return TXDateStyle::Long;
    if (name == QLatin1String("full"))
        return TXDateStyle::Full;
    return std::nullopt;
}

QString formattedDateWithStyle(const QDate& date, TXDateStyle style, const QLocale& locale)
{
    switch (style) {
    case TXDateStyle::Short: return locale.toString(date, QLocale::ShortFormat);
    case TXDateStyle::Medium: {
        QString format = withoutWeekday(locale.dateFormat(QLocale::LongFormat));
        // Turns "d MMMM yyyy" into "d MMM yyyy", which Qt fills with the short month name.
        format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
        return locale.toString(date, format);
    }
    case TXDateStyle::Long: return locale.toString(date, withoutWeekday(locale.dateFormat(QLocale::LongFormat)));
    case TXDateStyle::Full: return locale.toString(date, QLocale::LongFormat);
    }
    return {};
}

QString formattedTimeWithStyle(const QTime& time, TXDateStyle style, const QLocale& locale)
{
    if (style == TXDateStyle::Short)
        return locale.toString(time, QLocale::ShortFormat);
    QString format = locale.timeFormat(QLocale::LongFormat);
    // "HH:mm:ss t" becomes "HH:mm:ss ", and the trim below takes the space left over. Medium, long
    // and full thus give the same time.
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}

} // namespace tavlocore
