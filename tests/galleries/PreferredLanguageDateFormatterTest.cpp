/*
 * Renders one fixed moment through PreferredLanguageDateFormatter and compares the text. The
 * helpers make a fresh formatter for a call, hand it a starred style name or an ICU pattern and
 * return the string. Later tests keep one formatter and change its settings, to see what carries
 * over. Strings that cannot serve as a pattern must come out in the medium style. Locale and zone
 * are set in the code, so the machine's own settings do not matter.
 */
#include "galleries/PreferredLanguageDateFormatter.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using galleries::PreferredLanguageDateFormatter;

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
// Day 7, month 3, minute 5 and second 9 all differ, so fields that changed places show in the
// result; hour 14 tells 24-hour from 12-hour forms.
const QDateTime kMoment(QDate(2026, 3, 7), QTime(14, 5, 9), QTimeZone::utc());

QString dateIn(const QString& styleOrFormat, const QLocale& locale = kEnglish)
{
    PreferredLanguageDateFormatter formatter(locale);
    formatter.setDateStyleOrFormat(styleOrFormat);
    return formatter.stringFromDate(kMoment);
}

QString timeIn(const QString& styleOrFormat)
{
    PreferredLanguageDateFormatter formatter(kEnglish);
    formatter.setTimeStyleOrFormat(styleOrFormat);
    return formatter.stringFromDate(kMoment);
}

} // namespace

TEST(PreferredLanguageDateFormatter, DatesInTokensAndPatterns)
{
    struct Case {
        const char* styleOrFormat;
        const char* expected;
    };
    const Case cases[] = {
        {"*SHORT", "3/7/26"},
        {"*MEDIUM", "Mar 7, 2026"},
        {"*LONG", "March 7, 2026"},
        {"*FULL", "Saturday, March 7, 2026"},
        {"yyyy-MM-dd", "2026-03-07"},
        // Read as ICU reads it: minutes. Callers mend the stored form.
        {"yyyy-mm-dd", "2026-05-07"},
        {"d 'of' MMMM", "7 of March"},
        {"EEEE", "Saturday"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.styleOrFormat);
        EXPECT_EQ(dateIn(QString::fromLatin1(row.styleOrFormat)), QString::fromLatin1(row.expected));
    }
    EXPECT_EQ(dateIn(QStringLiteral("*LONG"), QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("7. März 2026"));
}

TEST(PreferredLanguageDateFormatter, TimesInTokensAndPatterns)
{
    EXPECT_EQ(timeIn(QStringLiteral("HH:mm")), QStringLiteral("14:05"));
    const QString shortTime = timeIn(QStringLiteral("*SHORT"));
    // Only both ends are compared, because the space before PM depends on the ICU data and may be
    // a narrow no-break space.
    EXPECT_TRUE(shortTime.startsWith(QStringLiteral("2:05")) && shortTime.endsWith(QStringLiteral("PM")))
        << qPrintable(shortTime);
    EXPECT_TRUE(timeIn(QStringLiteral("*MEDIUM")).startsWith(QStringLiteral("2:05:09")));
    EXPECT_TRUE(timeIn(QStringLiteral("*LONG")).contains(QStringLiteral("UTC")));
    // A time style must bring no date with it; the year would give that away.
    for (const char* token : {"*SHORT", "*MEDIUM", "*LONG", "*FULL"})
        EXPECT_FALSE(timeIn(QString::fromLatin1(token)).contains(QStringLiteral("2026"))) << token;
}

TEST(PreferredLanguageDateFormatter, PatternsThatCannotRenderGiveTheMediumStyle)
{
    const QString mediumDate = dateIn(QStringLiteral("*MEDIUM"));
    // "short" was a style name once; as a pattern it has letters that are no fields.
    const char* const dates[] = {"", "%Y-%m-%d", "%@", "'unclosed yyyy", "'only a literal'", "HH:mm", "short",
                                 "yyyy-tt", "*long"};
    // Besides broken patterns, the list has well-formed ones that fail for a date: a quoted
    // literal without a field, and "HH:mm", which has time fields only. "*long" fails because
    // style names are matched with their case.
    for (const char* pattern : dates) {
        SCOPED_TRACE(pattern);
        EXPECT_FALSE(PreferredLanguageDateFormatter::isUsableDateStyleOrFormat(QString::fromLatin1(pattern)));
        EXPECT_EQ(dateIn(QString::fromLatin1(pattern)), mediumDate);
    }
    const QString mediumTime = timeIn(QStringLiteral("*MEDIUM"));
    for (const char* pattern : {"%H:%M", "yyyy", "*medium"}) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(timeIn(QString::fromLatin1(pattern)), mediumTime);
    }
    EXPECT_TRUE(PreferredLanguageDateFormatter::isUsableTimeStyleOrFormat(QStringLiteral("HH:mm")));
}

TEST(PreferredLanguageDateFormatter, EachCallReplacesWhatItRenders)
{
    PreferredLanguageDateFormatter formatter(kEnglish);
    formatter.setDateStyleOrFormat(QStringLiteral("*LONG"));
    const QString date = formatter.stringFromDate(kMoment);
    formatter.setTimeStyleOrFormat(QStringLiteral("*SHORT"));
    const QString time = formatter.stringFromDate(kMoment);
    EXPECT_EQ(date, QStringLiteral("March 7, 2026"));
    // Setting a time by style or format drops the date set before, so one formatter can serve both
    // in turn.
    EXPECT_FALSE(time.contains(QStringLiteral("March")));
    formatter.setDateStyleOrFormat(QStringLiteral("yyyy"));
    formatter.setDateStyleOrFormat(QStringLiteral("*SHORT"));
    EXPECT_EQ(formatter.stringFromDate(kMoment), QStringLiteral("3/7/26")) << "a pattern gives way to a style";

    // Unlike the calls above, these two setters add up: date and time appear together until both
    // are NoStyle, which gives an empty string.
    formatter.setDateStyle(PreferredLanguageDateFormatter::FullStyle);
    formatter.setTimeStyle(PreferredLanguageDateFormatter::ShortStyle);
    const QString both = formatter.stringFromDate(kMoment);
    EXPECT_TRUE(both.startsWith(QStringLiteral("Saturday, March 7, 2026")) && both.contains(QStringLiteral("2:05")))
        << qPrintable(both);
    formatter.setDateStyle(PreferredLanguageDateFormatter::NoStyle);
    formatter.setTimeStyle(PreferredLanguageDateFormatter::NoStyle);
    EXPECT_TRUE(formatter.stringFromDate(kMoment).isEmpty());
}

TEST(PreferredLanguageDateFormatter, RendersInTheMomentsOwnZone)
{
    PreferredLanguageDateFormatter formatter(kEnglish);
    formatter.setTimeStyleOrFormat(QStringLiteral("HH:mm"));
    // New York is five hours behind UTC on this day, as summer time starts only on 8 March 2026:
    // 14:05 becomes 09:05. An offset of 3600 seconds gives 15:05.
    EXPECT_EQ(formatter.stringFromDate(kMoment.toTimeZone(QTimeZone("America/New_York"))), QStringLiteral("09:05"));
    EXPECT_EQ(formatter.stringFromDate(kMoment.toOffsetFromUtc(3600)), QStringLiteral("15:05"));
    // An invalid moment gives an empty string, not a text for some default date.
    EXPECT_TRUE(formatter.stringFromDate(QDateTime()).isEmpty());
}

TEST(PreferredLanguageDateFormatter, FollowsTheDefaultLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto formatter = PreferredLanguageDateFormatter::preferredLanguageDateFormatter();
    // Put back before anything is rendered: the formatter must have taken its locale when it was
    // made, and later tests keep the usual default.
    QLocale::setDefault(saved);
    formatter->setDateStyleOrFormat(QStringLiteral("*FULL"));
    EXPECT_EQ(formatter->stringFromDate(kMoment), QStringLiteral("Samstag, 7. März 2026"));
}
