/*
 * Checks how numbers turn into text and back, and how a field limited to one character judges what
 * is typed. The number tests fix the C locale so that separators don't depend on the machine, then
 * run a table of styles and a set of inputs to refuse. The formatter for one character is tested
 * on partial strings, where its limit applies, and on whole values, where it doesn't.
 */
#include "controls/text/NumberFormatter.h"
#include "controls/text/OneCharacterTextFieldFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using controls::NumberFormatter;
using controls::OneCharacterTextFieldFormatter;

// Ties round to the even neighbour: 2.5 gives "2" and 3.5 gives "4". A small negative such as
// -0.0001 rounds to zero and must lose its sign.
TEST(NumberFormatterTest, FormatsAndReadsBack)
{
    const struct {
        const char* name;
        NumberFormatter::Style style;
        int maximumFractionDigits; // -1 keeps the style's
        double value;
        QString text;
    } cases[] = {
        {"Plain", NumberFormatter::Style::None, -1, 42, "42"},
        {"PlainRoundsHalfToEven", NumberFormatter::Style::None, -1, 2.5, "2"},
        {"PlainRoundsHalfToEvenUp", NumberFormatter::Style::None, -1, 3.5, "4"},
        {"DecimalTrimsZeros", NumberFormatter::Style::Decimal, -1, 1.5, "1.5"},
        {"DecimalThreeDigits", NumberFormatter::Style::Decimal, -1, 1.23456, "1.235"},
        {"DecimalGroups", NumberFormatter::Style::Decimal, -1, 1234567, "1,234,567"},
        {"DecimalNegative", NumberFormatter::Style::Decimal, -1, -0.25, "-0.25"},
        {"NoNegativeZero", NumberFormatter::Style::Decimal, -1, -0.0001, "0"},
        {"Percent", NumberFormatter::Style::Percent, -1, 0.5, "50%"},
        {"PercentWithDigits", NumberFormatter::Style::Percent, 1, 0.1234, "12.3%"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        NumberFormatter formatter;
        formatter.setLocale(QLocale::c());
        formatter.setNumberStyle(test.style);
        // Set after the style, which brings its own number of digits. With 1 digit, 0.1234 is
        // 12.34 percent and shows as "12.3%".
        if (test.maximumFractionDigits >= 0)
            formatter.setMaximumFractionDigits(test.maximumFractionDigits);
        EXPECT_EQ(formatter.stringFromNumber(test.value), test.text);
        EXPECT_EQ(formatter.stringForObjectValue(test.value), test.text);
        const auto back = formatter.numberFromString(test.text);
        ASSERT_TRUE(back.has_value());
        // Compares texts and not values, since rounding loses digits: 1.23456 becomes "1.235",
        // which reads back as 1.235 and formats the same again.
        EXPECT_EQ(formatter.stringFromNumber(*back), test.text);
    }
}

TEST(NumberFormatterTest, RefusesWhatIsNoNumber)
{
    NumberFormatter formatter;
    formatter.setLocale(QLocale::c());
    formatter.setNumberStyle(NumberFormatter::Style::Percent);
    // In this style a bare number is still a percentage, so "51" is divided by 100.
    EXPECT_EQ(formatter.numberFromString("51"), 0.51) << "the percent sign may be left out";
    EXPECT_EQ(formatter.numberFromString(" 51 % "), 0.51);
    // "5x" must fail as a whole and not read as 5. "inf" and "nan" are listed because common
    // number parsers accept them.
    for (const char* text : {"", "%", "abc", "5x", "inf", "nan"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(formatter.numberFromString(text).has_value());
    }
    EXPECT_FALSE(formatter.stringFromNumber(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(formatter.stringFromNumber(std::nan("")).has_value());
    EXPECT_EQ(formatter.stringForObjectValue("text"), "");
    QVariant value;
    QString error;
    EXPECT_FALSE(formatter.getObjectValueForStringErrorDescription(&value, "abc", &error));
    EXPECT_FALSE(error.isEmpty());
}

// Counts user-perceived characters, not code units or code points. The family emoji has three
// people and two joiners yet counts as one.
TEST(OneCharacterTextFieldFormatterTest, CountsWhatTheUserSees)
{
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},
        {"a", true},
        {"é", true},           // precomposed
        {"e\u0301", true},     // e and a combining accent
        {"👍🏽", true},           // emoji with a skin tone: four code units
        {"👨‍👩‍👧", true},         // a family joined by zero-width joiners
        {"🇩🇪", true},          // a flag: two regional indicators
        {"ab", false},
        {"👍a", false},
    };
    const OneCharacterTextFieldFormatter formatter;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        QString proposed = QString::fromUtf8(test.text);
        const QString before = proposed;
        tavlocore::TXTextRange selection{int(proposed.size()), 0};
        // A marker value: neither the text nor the error may be written, even when "ab" is
        // refused.
        QString error = "untouched";
        EXPECT_EQ(formatter.isPartialStringValidProposedSelectedRangeOriginalStringOriginalSelectedRangeErrorDescription(
                      &proposed, &selection, QString(), {0, 0}, &error),
                  test.valid);
        EXPECT_EQ(proposed, before);
        EXPECT_EQ(error, "untouched");
    }
    QVariant value;
    // The limit holds for partial strings during typing, so a finished value of two characters
    // passes. The error pointer may be null here.
    EXPECT_TRUE(formatter.getObjectValueForStringErrorDescription(&value, "xy", nullptr));
    EXPECT_EQ(value, QVariant("xy"));
    EXPECT_EQ(formatter.stringForObjectValue("z"), "z");
    EXPECT_FALSE(formatter.attributedStringForObjectValueWithDefaultAttributes("z", {}).has_value());
}
