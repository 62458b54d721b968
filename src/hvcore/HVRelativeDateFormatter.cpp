/*
 * Turns a date-time into display text by building a day part and a time part separately, then
 * joining them or returning the only one present.
 */
#include "hvcore/HVRelativeDateFormatter.h"

#include "hvcore/DateHelpers.h"
#include "platform/Localization.h"

namespace hvcore {

namespace {

QLocale::FormatType formatType(HVRelativeDateFormatter::Style style)
{
    return style == HVRelativeDateFormatter::Style::Long ? QLocale::LongFormat : QLocale::ShortFormat;
}

} // namespace

QString HVRelativeDateFormatter::stringFromDate(const QDateTime& date) const
{
    if (!date.isValid() || (m_dateStyle == Style::None && m_timeStyle == Style::None))
        return QString();
    const QDateTime local = date.toLocalTime();
    QString day;
    if (m_dateStyle != Style::None) {
        // Two lies just outside the range of the day words, so with relative formatting off the
        // locale's date form is chosen below.
        qint64 days = 2;
        // Calendar days are counted, not spans of 24 hours: with today the 10th, 23:59 on the 9th
        // gives -1 and reads "Yesterday".
        if (m_relative)
            days = m_today.isValid() ? m_today.daysTo(local.date()) : daysFromToday(local, m_clock);
        if (days == 0)
            day = platform::localizedString("Today");
        else if (days == -1)
            day = platform::localizedString("Yesterday");
        else if (days == 1)
            day = platform::localizedString("Tomorrow");
        else
            day = m_locale.toString(local.date(), formatType(m_dateStyle));
    }
    const QString time = m_timeStyle == Style::None ? QString() : m_locale.toString(local.time(), formatType(m_timeStyle));
    if (day.isEmpty())
        return time;
    if (time.isEmpty())
        return day;
    return platform::localizedFormat("%@ at %@", {day, time});
}

} // namespace hvcore
