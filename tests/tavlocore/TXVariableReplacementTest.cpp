// Replacing inline and custom variables in text: one pass, so that a value
// is never read as a variable itself; URL templates get percent-encoded
// values; date and time values take the inline style suffixes.
#include "TXManagerTestSupport.h"

#include "tavlocore/meta/TXCustomVariable.h"
#include "tavlocore/meta/TXInlineVariables.h"
#include "tavlocore/meta/TXVariableReplacement.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QDate>
#include <QTime>
#include <QUrl>

using namespace tavlocore;

namespace {

// In the C locale, whose formats do not change with the machine.
struct ReplacementRow {
    // Becomes the suffix of the test's name through the lambda at the end of the table, so it must
    // be unique and made of letters, digits or underscores, as gtest requires.
    const char* name;
    QString text;
    // In the rows below, 1 accepts style suffixes such as |short, 3 also percent-encodes the
    // values, and 0 leaves {{Day|short}} as it stands.
    int options;
    QString replaced;
    // Counts replaced places, not distinct names: {{Title}}{{Title}} {{Count}} gives 3. Variables
    // that stay in the text are not counted.
    int replacements;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// ReplacementRow; without it a failing row would be shown as raw bytes.
void PrintTo(const ReplacementRow& row, std::ostream* os)
{
    *os << row.name;
}

const QVariantMap& dictionary()
{
    // Loop's value looks like a variable itself, Query's holds characters that have a meaning in
    // URLs, and Nothing is a list, which gives no text to insert, so its variable stays and is not
    // counted.
    static const QVariantMap values{
        {QStringLiteral("Title"), QStringLiteral("Plan")},
        {QStringLiteral("Loop"), QStringLiteral("{{Title}}")},
        {QStringLiteral("Query"), QStringLiteral("a&b=c d/e?f#g")},
        {QStringLiteral("Count"), qint64(14)},
        {QStringLiteral("Day"), QDate(2032, 6, 1)},
        {QStringLiteral("At"), QTime(14, 30)},
        {QStringLiteral("Nothing"), QVariantList()},
    };
    return values;
}

class TXVariableReplacement : public ::testing::TestWithParam<ReplacementRow> { };

TEST_P(TXVariableReplacement, ReplacesInOnePass)
{
    const ReplacementRow& row = GetParam();
    // The call edits its argument in place, so it gets a copy and the row keeps its input for the
    // attributed form below.
    QString text = row.text;
    const int count = replaceVariablesWithDictionaryWithPrefixSuffixOptions(
        text, dictionary(), kInlineVariableFormatPrefix, kInlineVariableFormatSuffix, row.options, QLocale::c());
    EXPECT_EQ(text, row.replaced);
    EXPECT_EQ(count, row.replacements);

    // The attributed form gives the same text.
    TXAttributedString attributed(row.text);
    replaceVariablesWithDictionaryWithPrefixSuffixOptions(attributed, dictionary(), kInlineVariableFormatPrefix,
                                                          kInlineVariableFormatSuffix, row.options, QLocale::c());
    EXPECT_EQ(attributed.string(), row.replaced);
}

// In {{{Title}}} the last prefix before the suffix starts at index 1, so one brace stays on either
// side and the result is {Plan}. By the same rule the first two braces and the letter in {{a
// {{Title}} remain plain text. The URL row encodes just the inserted value: the template's own ?q=
// is untouched, while & becomes %26 and the space %20.
INSTANTIATE_TEST_SUITE_P(
    Rows, TXVariableReplacement,
    ::testing::Values(
        ReplacementRow{"Plain", QStringLiteral("About {{Title}}."), 1, QStringLiteral("About Plan."), 1},
        ReplacementRow{"Several", QStringLiteral("{{Title}}{{Title}} {{Count}}"), 1, QStringLiteral("PlanPlan 14"), 3},
        ReplacementRow{"AValueIsNeverScannedAgain", QStringLiteral("[{{Loop}}]"), 1, QStringLiteral("[{{Title}}]"), 1},
        ReplacementRow{"UnknownNamesStay", QStringLiteral("{{Other}} {{Title}}"), 1, QStringLiteral("{{Other}} Plan"), 1},
        ReplacementRow{"TheLastPrefixStartsTheName", QStringLiteral("{{a {{Title}}"), 1, QStringLiteral("{{a Plan"), 1},
        ReplacementRow{"APrefixInsideAPrefix", QStringLiteral("{{{Title}}}"), 1, QStringLiteral("{Plan}"), 1},
        ReplacementRow{"NoSuffix", QStringLiteral("{{Title"), 1, QStringLiteral("{{Title"), 0},
        ReplacementRow{"ValuesWithoutText", QStringLiteral("{{Nothing}}"), 1, QStringLiteral("{{Nothing}}"), 0},
        ReplacementRow{"URLTemplatesGetEncodedValues", QStringLiteral("https://example.org/?q={{Query}}"), 3,
                       QStringLiteral("https://example.org/?q=a%26b%3Dc%20d%2Fe%3Ff%23g"), 1},
        ReplacementRow{"PlainTextKeepsValuesAsTheyAre", QStringLiteral("{{Query}}"), 1,
                       QStringLiteral("a&b=c d/e?f#g"), 1},
        ReplacementRow{"DateStyles",
                       QStringLiteral("{{Day|short}} / {{Day|long}} / {{Day|full}} / {{Day}}"), 1,
                       QStringLiteral("1 Jun 2032 / 1 June 2032 / Tuesday, 1 June 2032 / 1 Jun 2032"), 4},
        ReplacementRow{"TimeStyles", QStringLiteral("{{At|short}} {{At|medium}}"), 1, QStringLiteral("14:30:00 14:30:00"), 2},
        ReplacementRow{"StylesNeedTheInlineOption", QStringLiteral("{{Day|short}}"), 0, QStringLiteral("{{Day|short}}"), 0}),
    [](const ::testing::TestParamInfo<ReplacementRow>& info) { return info.param.name; });

TEST(TXVariableReplacementText, AReplacementTakesTheAttributesOfWhatItReplaces)
{
    TXTextAttributes bold;
    bold.setFontWeight(700);
    TXAttributedString text(QStringLiteral("Dear {$Client}, hello"));
    // Exactly the variable: five characters come before it, and {$Client} has nine with its prefix
    // and suffix.
    text.setAttributesInRange(bold, TXTextRange{5, 9});
    const QVariantMap values{{QStringLiteral("Client"), QStringLiteral("Acme Corporation")}};
    EXPECT_EQ(replaceVariablesWithDictionaryWithPrefixSuffixOptions(text, values, TXCustomVariable::syntaxPrefix(),
                                                                    TXCustomVariable::syntaxSuffix(), 0),
              1);
    EXPECT_EQ(text.string(), QStringLiteral("Dear Acme Corporation, hello"));
    TXTextRange range;
    EXPECT_EQ(text.attributesAtIndex(5, &range).fontWeight(), 700);
    // The value has 16 characters, so the bold run grows from 9 to 16 and ends before index 5 + 16
    // = 21, the comma, which must not take on the weight.
    EXPECT_EQ(range, (TXTextRange{5, 16}));
    EXPECT_NE(text.attributesAtIndex(21).fontWeight(), 700);
}

} // namespace
