/*
 * Checks that an attributed string keeps its list of attribute runs matched to its text through
 * replacing, setting, merging, cutting and appending. Most tests start from the same two-run
 * sample and compare a compact text form of the runs, so a misplaced boundary shows as a string
 * difference. Replacements are a table fed to a parameterised test; the other tests cover lookup
 * by index, range edits, building from runs, and the equality of attribute sets.
 */
#include "tavlocore/text/TXAttributedString.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

TXTextAttributes bold()
{
    TXTextAttributes attributes;
    attributes.setBold(true);
    return attributes;
}

TXTextAttributes sized(double size)
{
    TXTextAttributes attributes;
    attributes.setFontSize(size);
    return attributes;
}

// "Hello world": "Hello" bold, " world" size 20.
TXAttributedString sample()
{
    // The boundary lies at index 5 and the text is 11 characters long; the ranges in the tests
    // below are chosen around these two numbers.
    TXAttributedString text(QStringLiteral("Hello"), bold());
    text.appendAttributedString(TXAttributedString(QStringLiteral(" world"), sized(20)));
    return text;
}

// Runs as "length:keys" for compact expectations.
QString runs(const TXAttributedString& text)
{
    // The sample gives 5 with kBold, then 6 with kSize. A run without attributes shows 0 and an
    // empty text gives an empty string. Only the keys appear, not their values, so tests that care
    // about a size or weight ask for it separately.
    QStringList parts;
    for (const auto& run : text.runs())
        parts << QStringLiteral("%1:%2").arg(run.length).arg(run.attributes.keys());
    return parts.join(QLatin1Char(' '));
}

// What keys() gives for a run with just that one attribute, used to build the expected strings.
const quint32 kBold = quint32(TXTextAttributeKey::FontWeight);
const quint32 kSize = quint32(TXTextAttributeKey::FontSize);

// The range refers to sample(), while text and runs describe the result. The name becomes part of
// the test's name, so it must be unique and made of letters, digits and underscores.
struct ReplaceCase {
    const char* name;
    TXTextRange range;
    QString replacement;
    QString text;
    QString runs;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failing row
// would appear as raw bytes.
void PrintTo(const ReplaceCase& row, std::ostream* os)
{
    *os << row.name;
}

class TXAttributedStringReplace : public testing::TestWithParam<ReplaceCase> {};

} // namespace

TEST_P(TXAttributedStringReplace, KeepsRunsInStep)
{
    const ReplaceCase& row = GetParam();
    TXAttributedString text = sample();
    text.replaceCharactersInRangeWithString(row.range, row.replacement);
    EXPECT_EQ(text.string(), row.text);
    EXPECT_EQ(runs(text), row.runs);
}

// AcrossRuns shows the attribute rule: {3, 4} removes "lo w", the dash takes the bold of the "l"
// at 3, and "Hel-" and "orld" make runs of 4 and 4. At the very start no character comes before
// the insertion, so it takes those of the first one.
std::vector<ReplaceCase> replaceCases()
{
    // Clipping by numbers: {9, 100} becomes 9 to 11 and removes "ld"; {-4, 5} ends at 1, so just
    // the "H" goes. In HugeLength the sum of location and length exceeds a 32-bit integer, so the
    // end must not wrap round to a negative value.
    return {

        // Inserted text takes the attributes of the first replaced character.
        ReplaceCase{"InsideFirstRun", {1, 3}, QStringLiteral("ipp"), QStringLiteral("Hippo world"),
                    QStringLiteral("5:%1 6:%2").arg(kBold).arg(kSize)},
        // An insertion takes the attributes of the character before it.
        ReplaceCase{"InsertAtRunBoundary", {5, 0}, QStringLiteral("!!"), QStringLiteral("Hello!! world"),
                    QStringLiteral("7:%1 6:%2").arg(kBold).arg(kSize)},
        ReplaceCase{"InsertAtStart", {0, 0}, QStringLiteral(">"), QStringLiteral(">Hello world"),
                    QStringLiteral("6:%1 6:%2").arg(kBold).arg(kSize)},
        ReplaceCase{"AcrossRuns", {3, 4}, QStringLiteral("-"), QStringLiteral("Hel-orld"),
                    QStringLiteral("4:%1 4:%2").arg(kBold).arg(kSize)},
        ReplaceCase{"DeleteFirstRun", {0, 5}, QString(), QStringLiteral(" world"), QStringLiteral("6:%1").arg(kSize)},
        ReplaceCase{"DeleteAll", {0, 11}, QString(), QString(), QString()},
        // Ranges outside the text are clipped to it.
        ReplaceCase{"PastTheEnd", {9, 100}, QStringLiteral("!"), QStringLiteral("Hello wor!"),
                    QStringLiteral("5:%1 5:%2").arg(kBold).arg(kSize)},
        ReplaceCase{"NegativeLocation", {-4, 5}, QString(), QStringLiteral("ello world"),
                    QStringLiteral("4:%1 6:%2").arg(kBold).arg(kSize)},
        ReplaceCase{"HugeLength", {2, INT32_MAX}, QString(), QStringLiteral("He"), QStringLiteral("2:%1").arg(kBold)}
    };
}

// Names each case after its row instead of its index, so a failure points to the row and
// reordering the table renames nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TXAttributedStringReplace, testing::ValuesIn(replaceCases()),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST(TXAttributedString, AttributesAtIndexAndEffectiveRange)
{
    const TXAttributedString text = sample();
    TXTextRange range;
    EXPECT_TRUE(text.attributesAtIndex(2, &range).isBold());
    EXPECT_EQ(range, (TXTextRange{0, 5}));
    EXPECT_EQ(text.attributesAtIndex(5, &range).fontSize(), 20.0);
    EXPECT_EQ(range, (TXTextRange{5, 6}));
    // Index 11 is one past the last character. It gives empty attributes and no error, as does -1,
    // where the range pointer is also left out.
    EXPECT_TRUE(text.attributesAtIndex(11, &range).isEmpty());
    EXPECT_TRUE(text.attributesAtIndex(-1).isEmpty());
}

TEST(TXAttributedString, SetAddAndRemoveOverRanges)
{
    TXAttributedString text = sample();
    // Adding merges: the bold run keeps its weight and gains the size.
    text.addAttributesInRange(sized(20), {0, 5});
    EXPECT_TRUE(text.attributesAtIndex(0).isBold());
    EXPECT_EQ(text.attributesAtIndex(0).fontSize(), 20.0);

    // Setting replaces; equal neighbours merge into one run.
    text.setAttributesInRange(sized(20), {0, 5});
    EXPECT_EQ(runs(text), QStringLiteral("11:%1").arg(kSize));

    // Cuts one run of 11 into 2, 3 and 6. The middle run stays in the list with no keys, since
    // runs must cover the whole text.
    text.removeAttributeInRange(TXTextAttributeKey::FontSize, {2, 3});
    EXPECT_EQ(runs(text), QStringLiteral("2:%1 3:0 6:%1").arg(kSize));
    // A size of 0 is how a missing font size reads.
    EXPECT_EQ(text.attributesAtIndex(3).fontSize(), 0.0);
}

TEST(TXAttributedString, SubstringAndEquality)
{
    const TXAttributedString text = sample();
    // The range straddles the boundary at 5: "lo" keeps the bold and " w" the size.
    const TXAttributedString middle = text.attributedSubstringFromRange({3, 4});
    EXPECT_EQ(middle.string(), QStringLiteral("lo w"));
    EXPECT_EQ(runs(middle), QStringLiteral("2:%1 2:%2").arg(kBold).arg(kSize));

    TXAttributedString rebuilt(QStringLiteral("Hel"), bold());
    // Adds "lo world" to "Hel". The two bold pieces of 3 and 2 must count as the one run of 5 in
    // the original, or the strings would differ.
    rebuilt.appendAttributedString(text.attributedSubstringFromRange({3, 8}));
    EXPECT_EQ(rebuilt, text);
    // The text stays the same; a size on one character is enough to make the two unequal.
    rebuilt.addAttributesInRange(sized(20), {0, 1});
    EXPECT_NE(rebuilt, text);
}

TEST(TXAttributedString, FromRunsClipsAndCoversTheText)
{
    // The first run is cut from 10 to 3 and uses up the text, so nothing is left for the second.
    const TXAttributedString tooLong = TXAttributedString::fromRuns(QStringLiteral("abc"), {{10, bold()}, {5, sized(9)}});
    EXPECT_EQ(runs(tooLong), QStringLiteral("3:%1").arg(kBold));
    // Runs of zero or negative length are dropped, and the last usable one is stretched over the
    // uncovered rest, here from 2 to 6 characters.
    const TXAttributedString tooShort = TXAttributedString::fromRuns(QStringLiteral("abcdef"), {{2, bold()}, {0, sized(9)}, {-3, sized(9)}});
    EXPECT_EQ(runs(tooShort), QStringLiteral("6:%1").arg(kBold));
    EXPECT_EQ(runs(TXAttributedString::fromRuns(QString(), {{4, bold()}})), QString());
}

TEST(TXAttributedString, ContainsText)
{
    // Whitespace alone does not count as text.
    EXPECT_FALSE(TXAttributedString().containsText());
    EXPECT_FALSE(TXAttributedString(QStringLiteral(" \n\t")).containsText());
    EXPECT_TRUE(TXAttributedString(QStringLiteral(" x ")).containsText());
}

TEST(TXTextAttributes, EqualityCountsOnlyKeysThatAreSet)
{
    TXTextAttributes a;
    TXTextAttributes b;
    a.setFontSize(12);
    // Removing the key must leave no trace of the 12 that was set, or the comparison with an
    // untouched set would fail.
    a.remove(TXTextAttributeKey::FontSize);
    EXPECT_EQ(a, b);
    b.setItalic(false);
    EXPECT_NE(a, b) << "an explicit 'not italic' differs from no italic attribute";
    TXTextAttributes merged;
    merged.setFontFamily(QStringLiteral("Helvetica"));
    // Adding copies the keys that b has, even one whose value is false, and leaves the font family
    // alone because b has none.
    merged.addAttributes(b);
    EXPECT_EQ(merged.fontFamily(), QStringLiteral("Helvetica"));
    EXPECT_TRUE(merged.has(TXTextAttributeKey::Italic));
    a.setFontSize(-3);
    EXPECT_FALSE(a.has(TXTextAttributeKey::FontSize)) << "a font has a positive size";
    // A weight above the range is clamped to 900, whereas the negative size before it is not
    // stored at all.
    a.setFontWeight(5000);
    EXPECT_EQ(a.fontWeight(), 900);
}
