/*
 * Checks the status bar's text form of task data in both directions: a typed line is split into
 * words and read into tokens, and values are written back as words. Most tests pass a line through
 * tokenized(), which builds the settings, the dates and a tokenizer afresh, so no state passes
 * from one case to the next. Tables of lines with their expected values cover ranges, date forms
 * and durations, and an unset value means the line must leave that token alone. The last tests
 * write tokens or short dates and read them again, which ties the writer's forms to the reader's.
 */
#include "shelves/statusbar/MetaStatusBarTokens.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

#include <optional>

namespace {

using shelves::MetaStatusBarDates;
using shelves::MetaStatusBarSettings;
using shelves::MetaStatusBarTokenizer;
using shelves::MetaStatusBarTokens;

// Dates typed without a year are expected in this year, so the results do not depend on the day
// the tests run. The explicit year in the cases is 2024, which keeps a year that was read apart
// from one that was filled in.
constexpr int kYear = 2027;

// Midnight in local time, since QDateTime takes a date and a time as local unless told otherwise.
// The dates read from a line are compared with this exact moment, not only with the day.
QDateTime localDay(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

// Reads the line with otherwise default settings and a null third argument, under which names
// typed with # or @ come out as new ones.
MetaStatusBarTokens tokenized(const QString& line, bool monthDay = true)
{
    MetaStatusBarSettings settings;
    settings.monthDay = monthDay;
    // The locale stays en_US even when monthDay is false, so a difference between the two readings
    // comes from the setting alone.
    const MetaStatusBarDates dates(kYear, QStringLiteral("en_US"));
    return MetaStatusBarTokenizer(settings, dates, nullptr).tokenize(line);
}

// A field added to the tokens has to be added here as well, or a line that sets it would still
// count as setting nothing.
bool setsNothing(const MetaStatusBarTokens& tokens)
{
    return !tokens.progress && !tokens.priority && !tokens.rating && !tokens.startDate.isValid()
        && !tokens.dueDate.isValid() && !tokens.taskDuration && !tokens.taskDurationUnits && tokens.tags.isEmpty()
        && tokens.newTagNames.isEmpty() && tokens.resources.isEmpty() && tokens.newResourceNames.isEmpty()
        && tokens.customDataKeys.isEmpty();
}

TEST(MetaStatusBarTokensTest, TheLineSplitsIntoRunsEqualsSignsAndQuotedRuns)
{
    // Spaces and the comma only separate words, and two spaces give no empty word between them.
    // The equals sign is a word of its own even without spaces around it, so "#note=" gives two
    // words. A quoted run keeps its quotes and its inner space.
    EXPECT_EQ(MetaStatusBarTokenizer::words(QStringLiteral("#note=\"hello world\" 50%  progress = 7, @Jane")),
              (QStringList{QStringLiteral("#note"), QStringLiteral("="), QStringLiteral("\"hello world\""),
                           QStringLiteral("50%"), QStringLiteral("progress"), QStringLiteral("="), QStringLiteral("7"),
                           QStringLiteral("@Jane")}));
    // Letters beyond ASCII stay inside their word.
    EXPECT_EQ(MetaStatusBarTokenizer::words(QStringLiteral("#café")), QStringList{QStringLiteral("#café")});
}

// An empty optional means the value must stay unset, which is different from zero: "0%" has to
// give 0, while "101%" has to give nothing.
struct NumberCase {
    const char* line;
    std::optional<int> progress;
    std::optional<int> priority;
    std::optional<int> rating;
};

TEST(MetaStatusBarTokensTest, ProgressPriorityAndRatingTakeOnlyNumbersInTheirRange)
{
    // The rows fix the ranges: progress from 0 to 100, priority and rating from 1 to 5. Repeated
    // signs count, so "!!!!" is 4, and six stars are refused rather than cut to 5. Case matters
    // for "progress" but not for the word "Low". The twenty-digit number is beyond an int and must
    // be refused, not wrapped into the range.
    const NumberCase cases[] = {
        {"70%", 70, {}, {}},
        {"0%", 0, {}, {}},
        {"101%", {}, {}, {}},
        {"%", {}, {}, {}},
        {"abc%", {}, {}, {}},
        {"progress = 70", 70, {}, {}},
        {"progress = 150", {}, {}, {}},
        {"progress = abc", {}, {}, {}},
        {"progress =", {}, {}, {}},
        {"Progress = 70", {}, {}, {}},
        {"!!!!!", {}, 5, {}},
        {"!", {}, 1, {}},
        {"!!!!", {}, 4, {}},
        {"3!", {}, 3, {}},
        {"0!", {}, {}, {}},
        {"6!", {}, {}, {}},
        {"priority = 2", {}, 2, {}},
        {"priority = 9", {}, {}, {}},
        {"highest", {}, 5, {}},
        {"Low", {}, 2, {}},
        {"*****", {}, {}, 5},
        {"*", {}, {}, 1},
        {"******", {}, {}, {}},
        {"4*", {}, {}, 4},
        {"6*", {}, {}, {}},
        {"0*", {}, {}, {}},
        {"rating = 3", {}, {}, 3},
        {"rating = 0", {}, {}, {}},
        {"12345678901234567890%", {}, {}, {}},
        {"50% 2! 3*", 50, 2, 3},
    };
    for (const NumberCase& entry : cases) {
        // A failed EXPECT does not stop the loop, so the trace tells which line of the table
        // failed.
        SCOPED_TRACE(entry.line);
        const MetaStatusBarTokens tokens = tokenized(QString::fromUtf8(entry.line));
        // All three values are compared for every row, so a line that sets the right value and a
        // wrong second one also fails.
        EXPECT_EQ(tokens.progress, entry.progress);
        EXPECT_EQ(tokens.priority, entry.priority);
        EXPECT_EQ(tokens.rating, entry.rating);
    }
}

TEST(MetaStatusBarTokensTest, AKeywordFormTakesItsThreeWordsEvenWhenTheNumberIsOutOfRange)
{
    // Were "150" left over, it would be read on its own.
    EXPECT_TRUE(setsNothing(tokenized(QStringLiteral("progress = 150"))));
    // At the end of the line each word goes alone and sets nothing.
    EXPECT_TRUE(setsNothing(tokenized(QStringLiteral("progress ="))));
    // The 9 is out of range, yet "rating", "=" and "9" are used up together, and reading goes on
    // at the fourth word, which becomes the start date.
    const MetaStatusBarTokens tokens = tokenized(QStringLiteral("rating = 9 3/5"));
    EXPECT_FALSE(tokens.rating);
    EXPECT_EQ(tokens.startDate, localDay(kYear, 3, 5));
}

// A default QDateTime stands for no date. Qt treats two invalid date-times as equal, so a plain
// comparison also covers a date that must stay unset.
struct DateCase {
    const char* line;
    QDateTime start;
    QDateTime due;
};

TEST(MetaStatusBarTokensTest, DatesReadAsStartDueOrBoth)
{
    // The hyphen has three roles here: it joins a range, it separates the parts of a date, and in
    // front it marks a due date alone. So "2024-03-05" is one date, while the four parts of
    // "03-05-03-09" are two dates of month and day. The halves of a range are judged apart: in
    // "3/5-13/9" there is no month 13, so the due date is dropped and the start stays.
    const DateCase cases[] = {
        {"3/5-3/9", localDay(kYear, 3, 5), localDay(kYear, 3, 9)},
        {"-3/9", {}, localDay(kYear, 3, 9)},
        {"2024-03-05", localDay(2024, 3, 5), {}},
        {"03-05-03-09", localDay(kYear, 3, 5), localDay(kYear, 3, 9)},
        {"2024-03-05-2024-03-09", localDay(2024, 3, 5), localDay(2024, 3, 9)},
        {"3/5", localDay(kYear, 3, 5), {}},
        {"3.5", localDay(kYear, 3, 5), {}},
        {"3/5/24", localDay(2024, 3, 5), {}},
        {"3/5/2024-3/9/2024", localDay(2024, 3, 5), localDay(2024, 3, 9)},
        {"13/5", {}, {}},
        {"3/5x", {}, {}},
        {"2024-3-5", {}, {}},
        {"-", {}, {}},
        {"3/5-13/9", localDay(kYear, 3, 5), {}},
        {"1/2/3/4", {}, {}},
    };
    for (const DateCase& entry : cases) {
        SCOPED_TRACE(entry.line);
        const MetaStatusBarTokens tokens = tokenized(QString::fromUtf8(entry.line));
        EXPECT_EQ(tokens.startDate, entry.start);
        EXPECT_EQ(tokens.dueDate, entry.due);
    }
}

TEST(MetaStatusBarTokensTest, DayFirstReadingSwapsDayAndMonth)
{
    // The same text means March 5 with the month first and 3 May here. "13/5", refused in the
    // table above, becomes valid because 13 is now the day.
    EXPECT_EQ(tokenized(QStringLiteral("3/5"), false).startDate, localDay(kYear, 5, 3));
    EXPECT_EQ(tokenized(QStringLiteral("13/5"), false).startDate, localDay(kYear, 5, 13));
    // Year first keeps its order whichever way days are read.
    EXPECT_EQ(tokenized(QStringLiteral("2024-03-05"), false).startDate, localDay(2024, 3, 5));
}

TEST(MetaStatusBarTokensTest, DurationsNeedAPositiveNumberAndASuffix)
{
    struct Case {
        const char* line;
        std::optional<qint32> duration;
        std::optional<int> units;
    };
    // The default suffixes d, w, m and y give the unit numbers 3, 4, 5 and 6. Number and unit are
    // set together or not at all: zero, a missing number, and one too large for qint32 leave both
    // unset.
    const Case cases[] = {
        {"3d", 3, 3}, {"2w", 2, 4}, {"5m", 5, 5}, {"1y", 1, 6}, {"0d", {}, {}}, {"d", {}, {}}, {"xd", {}, {}},
        {"99999999999d", {}, {}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.line);
        const MetaStatusBarTokens tokens = tokenized(QString::fromUtf8(entry.line));
        EXPECT_EQ(tokens.taskDuration, entry.duration);
        EXPECT_EQ(tokens.taskDurationUnits, entry.units);
    }
    MetaStatusBarSettings settings;
    // With its own suffix, "4t" gives the same unit number 3 that "d" gives by default.
    settings.daySuffix = QStringLiteral("t");
    const MetaStatusBarDates dates(kYear, QStringLiteral("en_US"));
    const MetaStatusBarTokens own = MetaStatusBarTokenizer(settings, dates, nullptr).tokenize(QStringLiteral("4t"));
    EXPECT_EQ(own.taskDuration, 4);
    EXPECT_EQ(own.taskDurationUnits, 3);
}

TEST(MetaStatusBarTokensTest, NamesWithoutAProjectAreNewAndEachIsOneName)
{
    const MetaStatusBarTokens tokens =
        tokenized(QStringLiteral("#urgent #Set/a/b #urgent @Jane # @ #%@ @../x"));
    // A name repeated on the line is listed once, and the order is that of first appearance.
    // Slashes stay in the name, a sign with nothing after it gives no name, and "%@" is taken
    // literally.
    EXPECT_EQ(tokens.newTagNames,
              (QStringList{QStringLiteral("urgent"), QStringLiteral("Set/a/b"), QStringLiteral("%@")}));
    EXPECT_EQ(tokens.newResourceNames, (QStringList{QStringLiteral("Jane"), QStringLiteral("../x")}));
}

TEST(MetaStatusBarTokensTest, TokensAreWrittenInTheFormsTheSettingsChoose)
{
    using namespace shelves::metatokens;
    // Left unset, the verbose settings differ from both false and true: priority and rating are
    // then written with their keyword, but progress as a percentage.
    MetaStatusBarSettings unset;
    EXPECT_EQ(progressToken(50, unset), QStringLiteral("50%"));
    EXPECT_EQ(priorityToken(2, unset), QStringLiteral("priority=2"));
    EXPECT_EQ(ratingToken(3, unset), QStringLiteral("rating=3"));
    MetaStatusBarSettings terse;
    terse.verbosePriority = false;
    terse.verboseRating = false;
    EXPECT_EQ(progressToken(50, terse), QStringLiteral("50%"));
    EXPECT_EQ(priorityToken(2, terse), QStringLiteral("2!"));
    EXPECT_EQ(ratingToken(3, terse), QStringLiteral("3*"));
    MetaStatusBarSettings verbose;
    verbose.verbosePriority = true;
    // Progress follows verbosePriority, and takes its keyword form only when that is explicitly
    // true.
    EXPECT_EQ(progressToken(50, verbose), QStringLiteral("progress=50"));
    EXPECT_EQ(priorityToken(2, verbose), QStringLiteral("priority=2"));

    // Without a due date no hyphen is left behind. Without a start the hyphen stays in front,
    // which is the form read as a due date alone.
    EXPECT_EQ(datesToken(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a-b"));
    EXPECT_EQ(datesToken(QStringLiteral("a"), QString()), QStringLiteral("a"));
    EXPECT_EQ(datesToken(QString(), QStringLiteral("b")), QStringLiteral("-b"));
    EXPECT_EQ(durationToken(5, 4, unset), QStringLiteral("5w"));
    // Unit 7 has no suffix to write, so no token comes out instead of a bare number.
    EXPECT_TRUE(durationToken(5, 7, unset).isEmpty());
    // The space is dropped from the key's name so that the token does not break into two words. A
    // value with a space is quoted for the same reason, as words() keeps a quoted run whole.
    EXPECT_EQ(customDataToken(QStringLiteral("Unit Price"), QStringLiteral("12")), QStringLiteral("#UnitPrice=12"));
    EXPECT_EQ(customDataToken(QStringLiteral("Note"), QStringLiteral("a b")), QStringLiteral("#Note=\"a b\""));
    EXPECT_TRUE(customDataToken(QStringLiteral("Note"), QString()).isEmpty());
}

TEST(MetaStatusBarTokensTest, WrittenTokensReadBack)
{
    // Writer and reader share these settings. The two passes give "40% 4! 2* 6m" and "progress=40
    // priority=4 rating=2 6m", and both have to read back as the same five values.
    MetaStatusBarSettings settings;
    for (const bool verbose : {false, true}) {
        settings.verbosePriority = verbose;
        settings.verboseRating = verbose;
        const QString line = shelves::metatokens::progressToken(40, settings) + QLatin1Char(' ')
            + shelves::metatokens::priorityToken(4, settings) + QLatin1Char(' ')
            + shelves::metatokens::ratingToken(2, settings) + QLatin1Char(' ')
            + shelves::metatokens::durationToken(6, 5, settings);
        SCOPED_TRACE(line.toStdString());
        const MetaStatusBarDates dates(kYear, QStringLiteral("en_US"));
        const MetaStatusBarTokens tokens = MetaStatusBarTokenizer(settings, dates, nullptr).tokenize(line);
        EXPECT_EQ(tokens.progress, 40);
        EXPECT_EQ(tokens.priority, 4);
        EXPECT_EQ(tokens.rating, 2);
        EXPECT_EQ(tokens.taskDuration, 6);
        EXPECT_EQ(tokens.taskDurationUnits, 5);
    }
}

TEST(MetaStatusBarTokensTest, ShortDatesDropTheCurrentYearAndReadBack)
{
    const MetaStatusBarDates british(kYear, QStringLiteral("en_GB"));
    // Written day first and read with monthDay false. Both 3 and 5 could be a month, so a mix-up
    // of the order gives another valid date and shows in the comparison.
    const QString thisYear = british.shortText(localDay(kYear, 3, 5));
    EXPECT_FALSE(thisYear.contains(QString::number(kYear))) << thisYear.toStdString();
    EXPECT_EQ(british.parsePotentialDateFromToken(thisYear, false), localDay(kYear, 3, 5));
    // Two days of this year stay two texts.
    EXPECT_NE(british.shortText(localDay(kYear, 3, 9)), thisYear);
    const QString otherYear = british.shortText(localDay(2024, 3, 5));
    EXPECT_EQ(british.parsePotentialDateFromToken(otherYear, false), localDay(2024, 3, 5));

    const MetaStatusBarDates american(kYear, QStringLiteral("en_US"));
    // December 31 can only be read month first, and the day in 2024 has to carry its year in the
    // text to come back unchanged.
    for (const QDateTime& day : {localDay(kYear, 12, 31), localDay(2024, 3, 5)})
        EXPECT_EQ(american.parsePotentialDateFromToken(american.shortText(day), true), day);
    EXPECT_TRUE(american.shortText(QDateTime()).isEmpty());
}

TEST(MetaStatusBarTokensTest, TheLocalesShortPatternDecidesMonthFirst)
{
    EXPECT_TRUE(MetaStatusBarSettings::localePrefersMonthDay(QStringLiteral("en_US")));
    EXPECT_FALSE(MetaStatusBarSettings::localePrefersMonthDay(QStringLiteral("en_GB")));
    EXPECT_FALSE(MetaStatusBarSettings::localePrefersMonthDay(QStringLiteral("de_DE")));
}

} // namespace
