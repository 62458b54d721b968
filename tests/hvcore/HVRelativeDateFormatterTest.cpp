/*
 * Holds the day counting and the relative date formatter to a hand-set clock, so the results don't
 * depend on the day the tests run. The cases build their dates in the system time zone and pass
 * the clock by address, either to daysFromToday or to a formatter through setClock. Dates and
 * times without a relative name are expected as the same QLocale writes them, so the tests fix
 * which parts appear and how they are joined, not the locale's own patterns.
 */
#include "hvcore/DateHelpers.h"
#include "hvcore/HVRelativeDateFormatter.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using hvcore::HVRelativeDateFormatter;

namespace {

// Takes the hour as wall-clock time in the system zone, so the calendar day is the same on any
// machine.
QDateTime local(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::systemTimeZone());
}

// Today is 10 March 2027, late in the evening, so a few hours ahead is tomorrow.
platform::ManualClock todayClock()
{
    return platform::ManualClock(local(2027, 3, 10, 22, 30).toMSecsSinceEpoch());
}

} // namespace

// What counts is the calendar date: from 22:30 on the 10th to 00:30 on the 11th is two hours but
// gives 1, and 23:00 on the 9th, less than a day back, gives -1. The span to 10 March 2028 is 366
// because it holds 29 February. An invalid date gives 0, the same as today, so the count alone
// can't tell them apart.
TEST(DaysFromToday, CountsLocalCalendarDaysNotTwentyFourHourSpans)
{
    const platform::ManualClock clock = todayClock();
    const struct {
        QDateTime date;
        qint64 days;
    } cases[] = {
        {local(2027, 3, 10, 0, 5), 0},
        {local(2027, 3, 10, 23, 59), 0},
        {local(2027, 3, 11, 0, 30), 1},
        {local(2027, 3, 9, 23, 0), -1},
        {local(2027, 3, 7, 12), -3},
        {local(2027, 3, 12, 8), 2},
        {local(2028, 3, 10, 8), 366},
        {QDateTime(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hvcore::daysFromToday(c.date, &clock), c.days) << c.date.toString(Qt::ISODate).toStdString();
}

TEST(DaysFromToday, TakesTheDateInLocalTimeWhateverItsZone)
{
    const platform::ManualClock clock = todayClock();
    // In a zone more than eight hours ahead of UTC, 08:00 on the 11th is still the 10th in UTC.
    // Taking the date without converting to local time would give 0 there instead of 1.
    const QDateTime tomorrowMorning = local(2027, 3, 11, 8);
    EXPECT_EQ(hvcore::daysFromToday(tomorrowMorning.toUTC(), &clock), 1);
}

// Names reach one day either way: the 8th and the 12th, at -2 and 2, get the short date. An
// invalid date must give an empty string, not "Today", although daysFromToday counts it as 0.
TEST(HVRelativeDateFormatter, NamesNearDaysAndWritesOthersInTheLocaleForm)
{
    const platform::ManualClock clock = todayClock();
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    HVRelativeDateFormatter formatter(HVRelativeDateFormatter::Style::Short, HVRelativeDateFormatter::Style::None);
    formatter.setClock(&clock);
    formatter.setLocale(locale);
    const struct {
        QDateTime date;
        QString expected;
    } cases[] = {
        {local(2027, 3, 10, 1), QStringLiteral("Today")},
        {local(2027, 3, 9, 23), QStringLiteral("Yesterday")},
        {local(2027, 3, 11, 0, 10), QStringLiteral("Tomorrow")},
        {local(2027, 3, 8, 12), locale.toString(QDate(2027, 3, 8), QLocale::ShortFormat)},
        {local(2027, 3, 12, 12), locale.toString(QDate(2027, 3, 12), QLocale::ShortFormat)},
        {QDateTime(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatter.stringFromDate(c.date), c.expected) << c.date.toString(Qt::ISODate).toStdString();
}

TEST(HVRelativeDateFormatter, AddsTheTimeInTheLocaleFormAfterTheDay)
{
    const platform::ManualClock clock = todayClock();
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    HVRelativeDateFormatter formatter(HVRelativeDateFormatter::Style::Short, HVRelativeDateFormatter::Style::Short);
    formatter.setClock(&clock);
    formatter.setLocale(locale);
    const QString time = locale.toString(QTime(14, 5), QLocale::ShortFormat);
    // " at " stands between day and time, whether the day is a name or a written date.
    EXPECT_EQ(formatter.stringFromDate(local(2027, 3, 10, 14, 5)), QStringLiteral("Today at ") + time);
    EXPECT_EQ(formatter.stringFromDate(local(2027, 2, 1, 14, 5)),
              locale.toString(QDate(2027, 2, 1), QLocale::ShortFormat) + QStringLiteral(" at ") + time);

    // Styles can change between calls. Without a date the time stands alone, with no " at " in
    // front, and without either part nothing is left.
    formatter.setDateStyle(HVRelativeDateFormatter::Style::None);
    EXPECT_EQ(formatter.stringFromDate(local(2027, 2, 1, 14, 5)), time);
    formatter.setTimeStyle(HVRelativeDateFormatter::Style::None);
    EXPECT_TRUE(formatter.stringFromDate(local(2027, 2, 1, 14, 5)).isEmpty());
}

TEST(HVRelativeDateFormatter, WithoutRelativeFormattingTodayIsADateToo)
{
    const platform::ManualClock clock = todayClock();
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    // The styles stay at their defaults, which the expected text shows to be a short date and no
    // time.
    HVRelativeDateFormatter formatter;
    formatter.setClock(&clock);
    formatter.setLocale(locale);
    formatter.setDoesRelativeDateFormatting(false);
    EXPECT_EQ(formatter.stringFromDate(local(2027, 3, 10, 9)), locale.toString(QDate(2027, 3, 10), QLocale::ShortFormat));
}

TEST(HVRelativeDateFormatter, AFixedTodayNamesTheSameDaysAsTheClockAndWinsOverIt)
{
    const platform::ManualClock clock = todayClock();
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    HVRelativeDateFormatter byClock;
    byClock.setClock(&clock);
    byClock.setLocale(locale);
    // The copy takes the clock and the locale along, so the two formatters differ only in the
    // fixed day set next.
    HVRelativeDateFormatter fixed = byClock;
    // The date is read after converting to local time. At 22:30 a zone two hours behind UTC
    // already has the 11th in UTC, and the fixed day would be one too late.
    fixed.setToday(hvcore::currentDateFromClock(&clock).toLocalTime().date());
    const QDateTime dates[] = {local(2027, 3, 10, 0, 5), local(2027, 3, 9, 23), local(2027, 3, 11, 0, 10),
                               local(2027, 3, 11, 8).toUTC(), local(2027, 3, 12, 12), QDateTime()};
    for (const QDateTime& date : dates)
        EXPECT_EQ(fixed.stringFromDate(date), byClock.stringFromDate(date)) << date.toString(Qt::ISODate).toStdString();

    // A day later by the fixed date, whatever the clock says.
    fixed.setToday(QDate(2027, 3, 11));
    EXPECT_EQ(fixed.stringFromDate(local(2027, 3, 10, 9)), QStringLiteral("Yesterday"));
    // An invalid QDate takes the fixed day away, and the clock decides again.
    fixed.setToday(QDate());
    EXPECT_EQ(fixed.stringFromDate(local(2027, 3, 10, 9)), QStringLiteral("Today"));
}
