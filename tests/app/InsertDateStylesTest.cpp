/*
 * Pins down how a stored style string is read for dates and for times, and which styles the menus
 * offer. Both readers share the star names and the medium fallback, but differ in which patterns
 * they accept and in how they treat "mm". The tests pass plain strings and touch no stored
 * defaults.
 */
#include "app/InsertDateStyles.h"

#include <gtest/gtest.h>

using namespace app;

TEST(InsertDateStyles, StoredDateStylesReadAsTheStyleTheyAskFor)
{
    struct Case {
        const char* stored;
        const char* style;
    };
    // Names match by exact case: "short" becomes "*SHORT", while "Short" ends as "*MEDIUM".
    const Case cases[] = {
        // The names of earlier versions.
        {"short", "*SHORT"},
        {"medium", "*MEDIUM"},
        {"long", "*LONG"},
        {"full", "*FULL"},
        {"*LONG", "*LONG"},
        {"yyyy-MM-dd", "yyyy-MM-dd"},
        // Months were meant, not minutes.
        {"yyyy-mm-dd", "yyyy-MM-dd"},
        {"d 'of' MMMM", "d 'of' MMMM"},
        // What renders no date reads as medium.
        {"", "*MEDIUM"},
        {"%Y-%m-%d", "*MEDIUM"},
        {"%@", "*MEDIUM"},
        {"'unclosed yyyy", "*MEDIUM"},
        {"'only a literal'", "*MEDIUM"},
        {"HH:mm", "*MEDIUM"},
        {"Short", "*MEDIUM"},
    };
    for (const Case& row : cases) {
        // Names the row on a failure, since the expectation prints the styles but not the stored
        // string.
        SCOPED_TRACE(row.stored);
        EXPECT_EQ(insertDateStyleFromStored(QString::fromLatin1(row.stored)), QString::fromLatin1(row.style));
    }
}

TEST(InsertDateStyles, StoredTimeStylesReadAsTheStyleTheyAskFor)
{
    EXPECT_EQ(insertTimeStyleFromStored(QStringLiteral("short")), QStringLiteral("*SHORT"));
    EXPECT_EQ(insertTimeStyleFromStored(QStringLiteral("HH:mm")), QStringLiteral("HH:mm"));
    EXPECT_EQ(insertTimeStyleFromStored(QStringLiteral("%H:%M")), QStringLiteral("*MEDIUM"));
    // One time field is enough: "yyyy" has none and falls back, while "yyyy-mm-dd" below is kept
    // for its minutes.
    EXPECT_EQ(insertTimeStyleFromStored(QStringLiteral("yyyy")), QStringLiteral("*MEDIUM"))
        << "a date-only pattern is no time";
    // The stored date fix is for dates: in a time, "mm" stays minutes.
    EXPECT_EQ(insertTimeStyleFromStored(QStringLiteral("yyyy-mm-dd")), QStringLiteral("yyyy-mm-dd"));
}

TEST(InsertDateStyles, TheFixedEntriesOfTheMenus)
{
    EXPECT_EQ(insertDateStyleChoices(), QStringList({QStringLiteral("*SHORT"), QStringLiteral("*MEDIUM"),
                                                     QStringLiteral("*LONG"), QStringLiteral("*FULL"),
                                                     QStringLiteral("yyyy-MM-dd")}));
    EXPECT_EQ(insertTimeStyleChoices(),
              QStringList({QStringLiteral("*SHORT"), QStringLiteral("*MEDIUM"), QStringLiteral("*LONG")}));
    // The defaults must pass through their own reader unchanged.
    EXPECT_EQ(insertDateStyleFromStored(kDefaultInsertDateStyle), kDefaultInsertDateStyle);
    EXPECT_EQ(insertTimeStyleFromStored(kDefaultInsertTimeStyle), kDefaultInsertTimeStyle);
}
