#include "app/InsertDateStyles.h"

#include "tavlocore/meta/TXDateStyles.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QDateTime kMoment(QDate(2026, 3, 7), QTime(14, 5, 9));

QString medium()
{
    return tavlocore::formattedDateWithStyle(kMoment.date(), tavlocore::TXDateStyle::Medium, kEnglish);
}

} // namespace

TEST(InsertDateStyles, DatesInNamedStylesAndPatterns)
{
    struct Case {
        const char* style;
        QString expected;
    };
    const Case cases[] = {
        {"short", kEnglish.toString(kMoment.date(), QLocale::ShortFormat)},
        {"medium", QStringLiteral("Mar 7, 2026")},
        {"long", QStringLiteral("March 7, 2026")},
        {"full", QStringLiteral("Saturday, March 7, 2026")},
        {"yyyy-MM-dd", QStringLiteral("2026-03-07")},
        // Months were meant, not minutes.
        {"yyyy-mm-dd", QStringLiteral("2026-03-07")},
        {"d 'of' MMMM", QStringLiteral("7 of March")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.style);
        EXPECT_EQ(insertDateText(kMoment, QString::fromLatin1(row.style), kEnglish), row.expected);
    }
}

TEST(InsertDateStyles, StylesThatDoNotParseGiveTheMediumStyle)
{
    const char* const styles[] = {"", "%Y-%m-%d", "%@", "'unclosed yyyy", "'only a literal'", "HH:mm"};
    for (const char* style : styles) {
        SCOPED_TRACE(style);
        EXPECT_EQ(insertDateText(kMoment, QString::fromLatin1(style), kEnglish), medium());
    }
    EXPECT_EQ(insertTimeText(kMoment, QStringLiteral("%H:%M"), kEnglish),
              insertTimeText(kMoment, QStringLiteral("medium"), kEnglish));
    EXPECT_EQ(insertTimeText(kMoment, QStringLiteral("yyyy"), kEnglish),
              insertTimeText(kMoment, QStringLiteral("medium"), kEnglish))
        << "a date-only pattern is no time";
}

TEST(InsertDateStyles, TimesInNamedStylesAndPatterns)
{
    EXPECT_EQ(insertTimeText(kMoment, QStringLiteral("HH:mm"), kEnglish), QStringLiteral("14:05"));
    EXPECT_EQ(insertTimeText(kMoment, QStringLiteral("short"), kEnglish),
              kEnglish.toString(kMoment.time(), QLocale::ShortFormat));
    EXPECT_TRUE(insertTimeText(kMoment, QStringLiteral("medium"), kEnglish).contains(QStringLiteral(":09")))
        << "medium shows the seconds";
    // The stored date fix is for dates: in a time, "mm" stays minutes.
    EXPECT_EQ(insertTimeText(kMoment, QStringLiteral("yyyy-mm-dd"), kEnglish), QStringLiteral("2026-05-07"));
}

TEST(InsertDateStyles, EveryChoiceOfTheMenusFormats)
{
    for (const QString& style : insertDateStyleChoices())
        EXPECT_FALSE(insertDateText(kMoment, style, kEnglish).isEmpty()) << qPrintable(style);
    for (const QString& style : insertTimeStyleChoices())
        EXPECT_FALSE(insertTimeText(kMoment, style, kEnglish).isEmpty()) << qPrintable(style);
    EXPECT_TRUE(insertDateStyleChoices().startsWith(QStringLiteral("short")));
}
