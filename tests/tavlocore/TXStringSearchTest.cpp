/*
 * Checks plain text search and compiled patterns, which both report a place as a start and a
 * length in UTF-16 units. The plain search ignores case and accents and answers -1 and 0 when
 * nothing is found or either string is empty. Patterns take two switches, and one that RE2 refuses
 * yields no object.
 */
#include "tavlocore/query/TXQueryPattern.h"
#include "tavlocore/text/TXStringSearch.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

struct SearchCase {
    const char* text;
    const char* term;
    int location;
    int length;
};

TEST(TXStringSearchTest, FindsTheFirstPlaceIgnoringCaseAndDiacritics)
{
    // Places refer to the text as given: in "Crème brûlée" the second word starts after five
    // letters and a space, at 6.
    const SearchCase cases[] = {
        {"A cat", "cat", 2, 3},
        {"A cat", "at", 3, 2},
        {"Un Café noir", "CAFE", 3, 4},
        {"naïve naive", "naive", 0, 5},
        {"Crème brûlée", "brulee", 6, 6},
        {"no such word", "cat", -1, 0},
        {"anything", "", -1, 0},
        {"", "term", -1, 0},
    };
    for (const SearchCase& c : cases) {
        const TXTextRange found =
            rangeOfStringIgnoringCaseAndDiacritics(QString::fromUtf8(c.text), QString::fromUtf8(c.term));
        EXPECT_EQ(found.location, c.location) << c.text << " / " << c.term;
        EXPECT_EQ(found.length, c.length) << c.text << " / " << c.term;
    }
}

TEST(TXStringSearchTest, CountsInUtf16UnitsAfterCharactersOutsideTheBasicPlane)
{
    // The emoji takes two UTF-16 units.
    const QString text = QString::fromUtf8("\xF0\x9F\x98\x80 Apple");
    const TXTextRange found = rangeOfStringIgnoringCaseAndDiacritics(text, QStringLiteral("apple"));
    // Two units for the emoji and one for the space give 3.
    EXPECT_EQ(found.location, 3);
    EXPECT_EQ(found.length, 5);
}

TEST(TXQueryPatternOptionsTest, CaseAndLineEndsFollowTheOptions)
{
    const QString text = QStringLiteral("first\nSecond");
    // The first option ignores case, the second lets a dot match a line end. Here only the second
    // is on, so "second" does not match "Second".
    const auto sensitive = TXQueryPattern::patternWithOptionsError(QStringLiteral("second"), {false, true}, 1, nullptr);
    ASSERT_TRUE(sensitive);
    EXPECT_FALSE(sensitive->firstMatchIn(text));
    const auto insensitive = TXQueryPattern::patternWithOptionsError(QStringLiteral("second"), {true, false}, 1, nullptr);
    ASSERT_TRUE(insensitive);
    EXPECT_EQ(insensitive->firstMatchIn(text), std::make_pair(qsizetype(6), qsizetype(6)));

    const auto lineBound = TXQueryPattern::patternWithOptionsError(QStringLiteral("t.S"), {true, false}, 1, nullptr);
    ASSERT_TRUE(lineBound);
    EXPECT_FALSE(lineBound->firstMatchIn(text));
    const auto acrossLines = TXQueryPattern::patternWithOptionsError(QStringLiteral("t.S"), {true, true}, 1, nullptr);
    ASSERT_TRUE(acrossLines);
    // The t is at 4, the line end at 5 and the S at 6, which makes a match of 3 units from 4.
    EXPECT_EQ(acrossLines->firstMatchIn(text), std::make_pair(qsizetype(4), qsizetype(3)));
}

TEST(TXQueryPatternOptionsTest, APatternRE2RefusesGivesNone)
{
    TXError error;
    // The group is never closed. The error argument is optional, as the null in the next call
    // shows.
    EXPECT_FALSE(TXQueryPattern::patternWithOptionsError(QStringLiteral("(a"), {}, 1, &error));
    // Back references are what RE2 never runs.
    EXPECT_FALSE(TXQueryPattern::patternWithOptionsError(QStringLiteral("(a)\\1"), {}, 1, nullptr));
}

} // namespace
