/*
 * Checks the text measures behind a word count display, from raw string to shown text. Counting
 * functions take a QString, while the readability functions take a WordCountStats that the tests
 * fill by hand, so a formula is checked apart from counting. The resulting doubles go on to be
 * formatted for a locale or matched to a description by threshold. Tone takes a separate path:
 * sentimentScoreForText asks a SentimentScorer, here a fixed one or a word list, and bounds its
 * answer.
 */
#include "shelves/statusbar/TextStatistics.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

using namespace shelves;

// The English texts and number formats the scores are shown with.
const QString kEnglish = QStringLiteral("en_US");

struct CountCase {
    QString text;
    std::uint64_t words;
    std::uint64_t sentences;
    std::uint64_t paragraphs;
    std::uint64_t lines;
    std::uint64_t letters;
};

// Two kinds of break are told apart. LF, CR, CR LF and U+2029 end a paragraph and a line; U+2028
// and U+0085 end a line but not the paragraph. A break at the very end opens nothing new, so "a\n"
// is one line.
TEST(TextStatistics, CountsWordsSentencesParagraphsLinesAndLetters)
{
    // The typographic apostrophe does not split "don’t", and the dot inside 3.14 ends neither word
    // nor sentence. Digits are not letters: "Pi is 3.14, roughly." has 2 + 2 + 7 = 11.
    const CountCase cases[] = {
        {QStringLiteral("Hello world."), 2, 1, 1, 1, 10},
        // Every paragraph separator ends a sentence, the empty line's too.
        {QStringLiteral("a\n\nb"), 2, 3, 3, 3, 2},
        {QStringLiteral("a\n"), 1, 1, 1, 1, 1},
        {QStringLiteral("One.") + QChar(0x2028) + QStringLiteral("Two."), 2, 2, 1, 2, 6},
        {QStringLiteral("a\r\nb"), 2, 2, 2, 2, 2},
        {QStringLiteral("a\rb\r"), 2, 2, 2, 2, 2},
        {QStringLiteral("a") + QChar(0x2029) + QStringLiteral("b"), 2, 2, 2, 2, 2},
        {QStringLiteral("a") + QChar(0x0085) + QStringLiteral("b"), 2, 2, 1, 2, 2},
        {QStringLiteral("don\u2019t stop"), 2, 1, 1, 1, 8},
        {QStringLiteral("Pi is 3.14, roughly."), 4, 1, 1, 1, 11},
        {QStringLiteral("It rains. It pours! Why?"), 5, 3, 1, 1, 17},
        // Combining marks are letters; a character beyond the BMP is not.
        {QStringLiteral("e\u0301") + QString::fromUcs4(U"\U0001D400"), 1, 1, 1, 1, 2},
        {QString::fromUcs4(U"\U00020000 \U0001D400"), 2, 1, 1, 1, 0},
        {QString(), 0, 0, 0, 0, 0},
        {QStringLiteral(""), 0, 0, 0, 0, 0},
        {QStringLiteral(" \n\t"), 0, 0, 0, 0, 0},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(wordCountForText(c.text), c.words);
        EXPECT_EQ(sentenceCountForText(c.text), c.sentences);
        EXPECT_EQ(paragraphCountForText(c.text), c.paragraphs);
        EXPECT_EQ(lineCountForText(c.text), c.lines);
        EXPECT_EQ(letterCountForText(c.text), c.letters);
    }
}

// The expected values fit counting runs of vowels, taking off a silent ending and holding a word
// at one or more. "beautiful" has the runs eau, i and u, so 3; "boxes" has two and loses its "es",
// so 1; "bed" would fall to 0 and stays at 1. A blank string is no word and gives 0.
TEST(TextStatistics, CountsSyllablesOfWords)
{
    const struct {
        QString word;
        std::uint64_t syllables;
    } cases[] = {
        {QStringLiteral("the"), 1},
        {QStringLiteral("maple"), 2},
        {QStringLiteral("boxes"), 1},
        {QStringLiteral("agreed"), 2},
        {QStringLiteral("yes"), 1},
        {QStringLiteral("beautiful"), 3},
        {QStringLiteral("psst"), 1},
        {QStringLiteral("caf\u00e9"), 1},
        {QStringLiteral("I"), 1},
        {QStringLiteral("to"), 1},
        {QStringLiteral("BEAUTIFUL"), 3},
        // A vowel before the suffix keeps it; a consonant drops it, as the rule has it.
        {QStringLiteral("tied"), 1},
        {QStringLiteral("wanted"), 1},
        {QStringLiteral("bed"), 1},
        {QStringLiteral("reading"), 2},
        {QString(), 0},
        {QStringLiteral(" "), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word.toStdString());
        EXPECT_EQ(syllableCountForWord(c.word), c.syllables);
    }
}

// A complex word has three or more syllables, which leaves beautiful and wonderful here; maple and
// agreed, with two, do not count.
TEST(TextStatistics, SumsSyllablesAndComplexWordsOverATextsWords)
{
    const QString text = QStringLiteral("The beautiful maple, agreed? Yes: boxes and a wonderful café.");
    // the 1, beautiful 3, maple 2, agreed 2, yes 1, boxes 1, and 1, a 1, wonderful 3, café 1
    EXPECT_EQ(syllableCountForText(text), 16u);
    EXPECT_EQ(complexWordCountForText(text), 2u);
    EXPECT_EQ(syllableCountForText(QString()), 0u);
    EXPECT_EQ(complexWordCountForText(QString()), 0u);
}

// isVowel neither folds case nor strips accents, so a caller has to lower-case first. That é is no
// vowel is why "café" has one syllable.
TEST(TextStatistics, KnowsOnlyTheSixLowerCaseLatinVowels)
{
    for (const char16_t vowel : {u'a', u'e', u'i', u'o', u'u', u'y'})
        EXPECT_TRUE(isVowel(QChar(vowel)));
    for (const char16_t other : {u'A', u'E', u'Y', u'b', u'z', u'\u00e9', u'\u03b1', u' '})
        EXPECT_FALSE(isVowel(QChar(other))) << int(other);
}

TEST(TextStatistics, ScoresReadabilityAndDescribesIt)
{
    WordCountStats stats;
    stats.words = 100;
    stats.sentences = 5;
    stats.syllables = 150;
    stats.complexWords = 10;
    stats.letters = 450;

    const double grade = fleschKincaidGradeLevelForStats(stats);
    const double ease = fleschReadingEaseForStats(stats);
    const double fog = gunningFogIndexForStats(stats);
    const double colemanLiau = colemanLiauIndexForStats(stats);
    // With 20 words per sentence and 1.5 syllables per word, the grade is 0.39 * 20 + 11.8 * 1.5 -
    // 15.59 = 9.91 and the ease 206.835 - 1.015 * 20 - 84.6 * 1.5 = 59.635.
    EXPECT_NEAR(grade, 9.91, 1e-9);
    EXPECT_NEAR(ease, 59.635, 1e-9);
    EXPECT_DOUBLE_EQ(fog, 12.0);
    // Coleman-Liau works per 100 words and needs no syllables: 0.0588 * 450 - 0.296 * 5 - 15.8 =
    // 9.18.
    EXPECT_NEAR(colemanLiau, 9.18, 1e-9);

    EXPECT_EQ(localizedScore(grade, kEnglish), QStringLiteral("9.9"));
    EXPECT_EQ(localizedScore(ease, kEnglish), QStringLiteral("59.6"));
    EXPECT_EQ(localizedScore(fog, kEnglish), QStringLiteral("12.0"));
    EXPECT_EQ(localizedScore(colemanLiau, kEnglish), QStringLiteral("9.2"));

    EXPECT_EQ(fleschKincaidDescriptionForScore(grade),
              QStringLiteral("Approximate U.S. school grade: standard to fairly difficult."));
    // 59.635 lies just below 60, where "standard/plain English" starts, so it still reads as
    // fairly difficult.
    EXPECT_EQ(fleschReadingEaseDescriptionForScore(ease), QStringLiteral("0-100 scale: fairly difficult."));
    EXPECT_EQ(gunningFogDescriptionForScore(fog), QStringLiteral("Estimated years of education: fairly complex."));
    EXPECT_EQ(colemanLiauDescriptionForScore(colemanLiau),
              QStringLiteral("Approximate U.S. school grade from letters/sentences: standard."));
}

TEST(TextStatistics, BoundsScoresAndAvoidsDividingByZero)
{
    // The zero ease shows that a record without words is answered up front: the formula's constant
    // of 206.835 alone would be clamped to 100.
    WordCountStats none;
    EXPECT_EQ(fleschKincaidGradeLevelForStats(none), 0.0);
    EXPECT_EQ(fleschReadingEaseForStats(none), 0.0);
    EXPECT_EQ(gunningFogIndexForStats(none), 0.0);
    EXPECT_EQ(colemanLiauIndexForStats(none), 0.0);
    EXPECT_EQ(localizedScore(colemanLiauIndexForStats(none), kEnglish), QStringLiteral("0.0"));

    // Words but no sentence: only Coleman-Liau is worked out.
    WordCountStats noSentence;
    noSentence.words = 10;
    noSentence.syllables = 10;
    noSentence.letters = 60;
    EXPECT_EQ(fleschKincaidGradeLevelForStats(noSentence), 0.0);
    EXPECT_EQ(fleschReadingEaseForStats(noSentence), 0.0);
    EXPECT_EQ(gunningFogIndexForStats(noSentence), 0.0);
    // 60 letters in 10 words are 600 per 100 words, and the sentence term is zero, which gives
    // 19.48.
    EXPECT_NEAR(colemanLiauIndexForStats(noSentence), 0.0588 * 600 - 15.8, 1e-9);

    // Short one-syllable words: ease above 100 before clamping, grade and
    // Coleman-Liau below zero.
    WordCountStats easy;
    // Three words per sentence and one syllable per word give an ease of 206.835 - 3.045 - 84.6 =
    // 119.19 and a grade of 1.17 + 11.8 - 15.59 = -2.62.
    easy.words = 12;
    easy.sentences = 4;
    easy.syllables = 12;
    easy.letters = 30;
    EXPECT_EQ(fleschReadingEaseForStats(easy), 100.0);
    EXPECT_EQ(fleschKincaidGradeLevelForStats(easy), 0.0);
    EXPECT_EQ(colemanLiauIndexForStats(easy), 0.0);
    EXPECT_EQ(localizedScore(colemanLiauIndexForStats(easy), kEnglish), QStringLiteral("0.0"));
}

// A bound belongs to the band that starts at it: a grade of 6.0 has left "very easy to read",
// which 5.99 still gets. Reading Ease runs the other way from the rest, a higher score being
// easier.
TEST(TextStatistics, DescriptionsChangeAtTheirThresholds)
{
    const struct {
        QString (*describe)(double);
        double score;
        const char* text;
    } cases[] = {
        {fleschKincaidDescriptionForScore, 5.99, "Approximate U.S. school grade: very easy to read."},
        {fleschKincaidDescriptionForScore, 6.0, "Approximate U.S. school grade: fairly easy to standard."},
        {fleschKincaidDescriptionForScore, 13.0, "Approximate U.S. school grade: difficult/academic."},
        {fleschReadingEaseDescriptionForScore, 90.0, "0-100 scale: very easy (around 5th grade)."},
        {fleschReadingEaseDescriptionForScore, 70.0, "0-100 scale: easy to standard."},
        {fleschReadingEaseDescriptionForScore, 60.0, "0-100 scale: standard/plain English."},
        {fleschReadingEaseDescriptionForScore, 29.99, "0-100 scale: difficult to very difficult."},
        {gunningFogDescriptionForScore, 7.99, "Estimated years of education: easy conversational text."},
        {gunningFogDescriptionForScore, 8.0, "Estimated years of education: standard general audience."},
        {gunningFogDescriptionForScore, 16.0, "Estimated years of education: complex/academic."},
        {colemanLiauDescriptionForScore, 0.0, "Approximate U.S. school grade from letters/sentences: easy."},
        {colemanLiauDescriptionForScore, 12.0, "Approximate U.S. school grade from letters/sentences: fairly difficult."},
        {colemanLiauDescriptionForScore, 16.0, "Approximate U.S. school grade from letters/sentences: difficult."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(c.describe(c.score), QString::fromUtf8(c.text));
    }
}

// The bands mirror each other around zero and include their outer bounds: 0.5 and -0.5 are already
// strong, 0.15 and -0.15 already somewhat.
TEST(TextStatistics, DescribesTheTone)
{
    const QString range = QStringLiteral("Range: -1.0 (very negative) to 1.0 (very positive). ");
    const struct {
        double score;
        const char* tone;
    } cases[] = {
        {1.0, "Tone appears strongly positive."},
        {0.5, "Tone appears strongly positive."},
        {0.49, "Tone appears somewhat positive."},
        {0.15, "Tone appears somewhat positive."},
        {0.0, "Tone appears neutral or mixed."},
        {-0.149, "Tone appears neutral or mixed."},
        {-0.15, "Tone appears somewhat negative."},
        {-0.49, "Tone appears somewhat negative."},
        {-0.5, "Tone appears strongly negative."},
        {-1.0, "Tone appears strongly negative."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(sentimentDescriptionForScore(c.score), range + QString::fromUtf8(c.tone));
    }
}

// 0.25 and 0.125 are exact in binary, so they sit halfway between two outputs and show that ties
// go to the even digit: 0.2 and +0.12. NaN and infinity fall back to zero, and the signed form
// then has no plus, unlike a real 0.0 or -0.0.
TEST(TextStatistics, FormatsCountsAndScoresInTheGivenLocale)
{
    const struct {
        QString (*format)(double, const QString&);
        double value;
        const char* text;
    } cases[] = {
        {localizedScore, 0.25, "0.2"},
        {localizedScore, 2.5, "2.5"},
        {localizedScore, 1234.56, "1,234.6"},
        {localizedScore, std::numeric_limits<double>::quiet_NaN(), "0.0"},
        {localizedSignedScore, 0.0, "+0.00"},
        {localizedSignedScore, -0.0, "+0.00"},
        {localizedSignedScore, 0.42, "+0.42"},
        {localizedSignedScore, 0.125, "+0.12"},
        {localizedSignedScore, 1.0, "+1.00"},
        {localizedSignedScore, -0.25, "-0.25"},
        {localizedSignedScore, std::numeric_limits<double>::infinity(), "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.format(c.value, kEnglish), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(localizedCount(0, kEnglish), QStringLiteral("0"));
    EXPECT_EQ(localizedCount(1234, kEnglish), QStringLiteral("1,234"));
    EXPECT_EQ(localizedCount(1234567, kEnglish), QStringLiteral("1,234,567"));
    // Another locale's separators show the locale is the one passed.
    EXPECT_EQ(localizedCount(1234567, QStringLiteral("de_DE")), QStringLiteral("1.234.567"));
    EXPECT_EQ(localizedScore(1234.56, QStringLiteral("de_DE")), QStringLiteral("1.234,6"));
    // Without a name, the user's locale.
    EXPECT_EQ(localizedCount(1234567), localizedCount(1234567, QLocale().name()));
    EXPECT_EQ(localizedSignedScore(0.5), localizedSignedScore(0.5, QLocale().name()));
}

// Returns a preset answer whatever the text, so a test can tell what the scorer said from what
// sentimentScoreForText made of it.
class FixedScorer : public SentimentScorer {
public:
    explicit FixedScorer(std::optional<double> score) : m_score(score) {}
    std::optional<double> scoreForFirstParagraph(const QString&) const override
    {
        ++calls;
        return m_score;
    }
    mutable int calls = 0;

private:
    std::optional<double> m_score;
};

// Answers are held within -1 and 1, and an absent one becomes 0.0. NaN needs care of its own, as
// it compares false with both bounds and would pass through a plain clamp.
TEST(TextStatistics, ClampsWhatTheScorerSaysAndAsksNothingOfEmptyText)
{
    const struct {
        std::optional<double> said;
        double score;
    } cases[] = {
        {0.3, 0.3},
        {3.0, 1.0},
        {-7.5, -1.0},
        {std::nullopt, 0.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const auto& c : cases) {
        const FixedScorer scorer(c.said);
        EXPECT_EQ(sentimentScoreForText(QStringLiteral("Some text."), scorer), c.score);
    }
    const FixedScorer scorer(0.9);
    EXPECT_EQ(sentimentScoreForText(QString(), scorer), 0.0);
    EXPECT_EQ(sentimentScoreForText(QStringLiteral("  \n"), scorer), 0.0);
    // The zero scores alone would not prove this: blank text has to be settled without asking the
    // scorer.
    EXPECT_EQ(scorer.calls, 0);
}

// Unlisted words do not dilute the mean: "Good and GREAT." is (0.5 + 0.75) / 2 = 0.625. A negation
// flips the sign of the next word, so "no bad news, never awful" gives (0.5 + 1.0) / 2 = 0.75.
TEST(TextStatistics, LexiconScoresTheMeanOfTheFirstParagraphsListedWords)
{
    const LexiconSentimentScorer scorer({
        {QStringLiteral("good"), 0.5},
        {QStringLiteral("great"), 0.75},
        {QStringLiteral("bad"), -0.5},
        {QStringLiteral("awful"), -1.0},
        {QStringLiteral("plain"), 0.0},
    });
    // U+2028 does not end the paragraph, hence (0.5 - 1.0) / 2 = -0.25 there. An empty first
    // paragraph is not skipped, so "\nGood." scores 0.0.
    const struct {
        QString text;
        double score;
    } cases[] = {
        {QStringLiteral("A good day."), 0.5},
        {QStringLiteral("Good and GREAT."), 0.625},
        {QStringLiteral("Good, bad."), 0.0},
        {QStringLiteral("Not good."), -0.5},
        {QStringLiteral("no bad news, never awful"), 0.75},
        // Only the word right after the negation turns.
        {QStringLiteral("not really good"), 0.5},
        {QStringLiteral("Good.\nAwful awful awful."), 0.5},
        {QStringLiteral("Good.") + QChar(0x2029) + QStringLiteral("Awful."), 0.5},
        {QStringLiteral("Good.") + QChar(0x2028) + QStringLiteral("Awful."), -0.25},
        {QStringLiteral("Nothing listed here."), 0.0},
        {QStringLiteral("\nGood."), 0.0},
        {QStringLiteral("not plain"), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_DOUBLE_EQ(sentimentScoreForText(c.text, scorer), c.score);
    }
    // Negating 0.0 can give -0.0, which the comparison above accepts as 0.0; the formatted text
    // would show the minus sign.
    EXPECT_EQ(localizedSignedScore(sentimentScoreForText(QStringLiteral("not plain"), scorer), kEnglish),
              QStringLiteral("+0.00"));
    EXPECT_FALSE(scorer.scoreForFirstParagraph(QStringLiteral("Nothing listed here.")).has_value());
}

// Pins a lower bound and the signs of common words, not exact values, so the list can grow without
// edits here.
TEST(TextStatistics, CompiledWordListReadsAndScoresEnglish)
{
    const LexiconSentimentScorer scorer;
    EXPECT_GE(scorer.wordCount(), 300);
    for (const char* word : {"good", "happy", "excellent"})
        EXPECT_GT(scorer.valenceOfWord(QString::fromUtf8(word)).value_or(0.0), 0.0) << word;
    for (const char* word : {"bad", "sad", "terrible"})
        EXPECT_LT(scorer.valenceOfWord(QString::fromUtf8(word)).value_or(0.0), 0.0) << word;
    // A negation with a valence of its own would enter the mean beside the word it turns.
    for (const char* word : {"not", "no", "never"})
        EXPECT_FALSE(scorer.valenceOfWord(QString::fromUtf8(word)).has_value()) << word;

    EXPECT_GE(sentimentScoreForText(QStringLiteral("What a wonderful, happy day!")), 0.5);
    EXPECT_LE(sentimentScoreForText(QStringLiteral("This is a terrible, awful mess.")), -0.5);
    EXPECT_LT(sentimentScoreForText(QStringLiteral("The meeting was not good.")), 0.0);
    EXPECT_EQ(sentimentScoreForText(QStringLiteral("Der Tisch steht im Zimmer.")), 0.0);
}

// A line needs one word and one value within -1 to 1. "loud" is out of range, "odd" has no value
// and "two words 0.3" has a field too many. Keys come out lower-case, and the CR of a CR LF ending
// does not spoil the value.
TEST(TextStatistics, WordListLinesThatDoNotReadAreLeftOut)
{
    const QHash<QString, double> valences = LexiconSentimentScorer::valencesFromText(QStringLiteral(
        "# a comment\n"
        "Good\t0.5\n"
        "fine 0.25 # trailing comment\n"
        "\n"
        "loud 1.5\n"
        "odd\n"
        "two words 0.3\n"
        "bad\t-0.5\r\n"
        "nan nan\n"));
    EXPECT_EQ(valences.size(), 3);
    EXPECT_EQ(valences.value(QStringLiteral("good")), 0.5);
    EXPECT_EQ(valences.value(QStringLiteral("fine")), 0.25);
    EXPECT_EQ(valences.value(QStringLiteral("bad")), -0.5);
}

} // namespace
