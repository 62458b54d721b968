// The names of the files a selection is exported to, one figure a file.
#include "canvas/transfer/ExportFileNumbering.h"

#include <gtest/gtest.h>

namespace {

// Each pattern is expanded once with its own number, then again with 1 and 2 to check the test for
// a conversion.
TEST(ExportFileNumbering, OnlyTheFirstIntegerConversionTakesTheNumber)
{
    struct Case {
        const char* pattern;
        qint64 number;
        const char* name;
    };
    // Width is a minimum, so "%03d" turns 1 into 001 but leaves 1234 whole. In "%6.3d" the
    // precision first makes 009 of 9, then the width pads it to six places. A doubled percent sign
    // collapses to one, before the number or after it.
    const Case cases[] = {
        {"Board %d", 1, "Board 1"},
        {"Board %d", 12, "Board 12"},
        {"Card %03d", 1, "Card 001"},
        {"Card %03d", 1234, "Card 1234"},
        {"%i-%u", 7, "7-%u"},
        {"Item %5d", 42, "Item    42"},
        {"Item %-4d|", 42, "Item 42  |"},
        {"Item %+d", 3, "Item +3"},
        {"Item % d", 3, "Item  3"},
        {"Item %.3d", 9, "Item 009"},
        {"Item %6.3d", 9, "Item    009"},
        {"Item %ld and %lld", 5, "Item 5 and %lld"},
        // What is not one integer conversion stays as it stands.
        {"%@ %d %d", 2, "%@ 2 %d"},
        {"%s %d", 4, "%s 4"},
        {"100%% %d", 8, "100% 8"},
        {"%d%%", 8, "8%"},
        {"50% off %d", 1, "50% off 1"},
        {"%n %x %p %d", 6, "%n %x %p 6"},
        {"ends with %", 1, "ends with %"},
        // A field too wide for any name is no conversion.
        {"%999d %d", 3, "%999d 3"},
        {"%.999d %d", 3, "%.999d 3"},
        {"no conversion", 3, "no conversion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const QString pattern = QString::fromUtf8(c.pattern);
        EXPECT_EQ(canvas::exportFileNameFromNumberPattern(pattern, c.number), QString::fromUtf8(c.name));
        // A pattern has a conversion exactly when two numbers give two names: "Board %d" gives
        // Board 1 and Board 2, while "no conversion" gives the same name twice.
        EXPECT_EQ(canvas::hasExportFileNumberConversion(pattern),
                  canvas::exportFileNameFromNumberPattern(pattern, 1) != canvas::exportFileNameFromNumberPattern(pattern, 2));
    }
}

TEST(ExportFileNumbering, TheChosenNameIsThePatternOnlyWhenItHoldsAConversion)
{
    struct Case {
        const char* chosenName;
        const char* numberFormat;
        const char* first;
        const char* second;
    };
    // "Card %03d" numbers itself, so the format is left out; "Board" has no conversion and gets
    // "-%02d" appended. A format that is empty or has no conversion, such as " copy", is replaced
    // by a space and the number.
    const Case cases[] = {
        {"Board", " %d", "Board 1", "Board 2"},
        {"Card %03d", " %d", "Card 001", "Card 002"},
        {"Board", "-%02d", "Board-01", "Board-02"},
        {"%@ %d %d", " %d", "%@ 1 %d", "%@ 2 %d"},
        // A "%" of the name that numbers nothing is text, and the files
        // still get their numbers.
        {"50% off", " %d", "50% off 1", "50% off 2"},
        {"Board", "", "Board 1", "Board 2"},
        {"Board", " copy", "Board 1", "Board 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosenName);
        const QString pattern =
            canvas::exportFileNumberPatternForName(QString::fromUtf8(c.chosenName), QString::fromUtf8(c.numberFormat));
        // Numbers 1 and 2 are both checked, since a pattern that lost its conversion would give
        // two files one name.
        EXPECT_EQ(canvas::exportFileNameFromNumberPattern(pattern, 1), QString::fromUtf8(c.first));
        EXPECT_EQ(canvas::exportFileNameFromNumberPattern(pattern, 2), QString::fromUtf8(c.second));
    }
}

} // namespace
