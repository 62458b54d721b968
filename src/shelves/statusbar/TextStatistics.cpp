/*
 * Measures a text for display: counts of words, lines, sentences, paragraphs, letters and
 * syllables, a tone score, and the text forms of these numbers. The counters work on the raw text,
 * and the word-based ones and the tone score share one walk over Unicode word boundaries, so they
 * agree on what a word is. The readability formulas read no text; they take counts already
 * gathered in a WordCountStats. Scores then go to a description function, which picks a sentence
 * by range, or to a localized function, which formats them through ICU. The lexicon and the
 * user's-locale formatters are built on first use and kept for the life of the process.
 */
#include "shelves/statusbar/TextStatistics.h"

#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <unicode/unum.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace shelves {

namespace {

constexpr char16_t kLF = 0x000A;
constexpr char16_t kCR = 0x000D;
constexpr char16_t kNEL = 0x0085;
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

// Wider than endsParagraph: NEL and the line separator break a line inside a paragraph, so "a",
// U+2028, "b" is two lines but one paragraph.
bool endsLine(char16_t unit)
{
    return unit == kLF || unit == kCR || unit == kNEL || unit == kLineSeparator || unit == kParagraphSeparator;
}

bool endsParagraph(char16_t unit)
{
    return unit == kLF || unit == kCR || unit == kParagraphSeparator;
}

// Segments ended by a terminator, CR LF being one; text after the last
// terminator makes one more, a terminator at the end opens none.
template <typename Terminates>
std::uint64_t terminatedSegmentCount(const QString& text, Terminates terminates)
{
    if (!hvcore::containsText(text))
        return 0;
    std::uint64_t count = 0;
    const qsizetype length = text.size();
    // True while text stands after the last terminator. "a\r\n\r\nb" closes two segments, the
    // second one empty, and leaves "b" open, which gives 3.
    bool openSegment = false;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (terminates(unit)) {
            ++count;
            openSegment = false;
            // Skips the LF of a CR LF pair, which would otherwise count as a second, empty
            // segment. LF followed by CR still counts twice.
            if (unit == kCR && i + 1 < length && text.at(i + 1).unicode() == kLF)
                ++i;
        } else {
            openSegment = true;
        }
    }
    return openSegment ? count + 1 : count;
}

// By code point, so that letters beyond the BMP make words too.
bool isWordSegment(QStringView segment)
{
    const QList<uint> codePoints = segment.toUcs4();
    return std::any_of(codePoints.begin(), codePoints.end(),
                       [](uint c) { return QChar::isLetterOrNumber(char32_t(c)); });
}

// Calls visit with each word of the text, in order.
template <typename Visit>
void forEachWord(const QString& text, Visit visit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    qsizetype start = 0;
    // The finder starts at 0 and returns -1 once past the end. Blanks and punctuation come out as
    // segments of their own, which the letter-or-number test drops. The view passed to visit
    // points into the text, so a visitor that keeps it must copy it.
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        const QStringView segment = QStringView(text).mid(start, end - start);
        if (isWordSegment(segment))
            visit(segment);
        start = end;
    }
}

struct FormatCloser {
    void operator()(UNumberFormat* format) const { unum_close(format); }
};
using NumberFormat = std::unique_ptr<UNumberFormat, FormatCloser>;

// The values index the two arrays in formattedInLocale, so a further kind needs larger arrays
// there and its own decimals in openFormat.
enum class Kind { Count, Score, SignedScore };

NumberFormat openFormat(Kind kind, const QString& localeName)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = localeName.toUtf8();
    NumberFormat format(unum_open(UNUM_DECIMAL, nullptr, 0, locale.constData(), nullptr, &status));
    // An empty result stands for failure; formatted() turns it into an empty string and the
    // localized functions into their fallback text.
    if (U_FAILURE(status) || !format)
        return {};
    unum_setAttribute(format.get(), UNUM_GROUPING_USED, 1);
    // Ties go to the even digit: with one decimal, 0.25 gives 0.2 and 0.75 gives 0.8.
    unum_setAttribute(format.get(), UNUM_ROUNDING_MODE, UNUM_ROUND_HALFEVEN);
    const int32_t decimals = kind == Kind::Count ? 0 : kind == Kind::Score ? 1 : 2;
    // Equal minimum and maximum fix the number of decimals, so a score of 7 keeps its zero as
    // "7.0".
    unum_setAttribute(format.get(), UNUM_MIN_FRACTION_DIGITS, decimals);
    unum_setAttribute(format.get(), UNUM_MAX_FRACTION_DIGITS, decimals);
    if (kind == Kind::SignedScore) {
        const UChar plus[] = {u'+'};
        // Changes the positive prefix alone; negative numbers keep the sign of the locale. The
        // length is passed because the array has no terminator.
        unum_setTextAttribute(format.get(), UNUM_POSITIVE_PREFIX, plus, 1, &status);
        if (U_FAILURE(status))
            return {};
    }
    return format;
}

QString formatted(UNumberFormat* format, double value)
{
    if (!format || !std::isfinite(value))
        return {};
    UErrorCode status = U_ZERO_ERROR;
    UChar buffer[128];
    const int32_t length = unum_formatDouble(format, value, buffer, 128, nullptr, &status);
    // ICU reports the length it needs, which may exceed the buffer. Exactly 128 units fit without
    // a terminator, which is a warning and not a failure, so the string is built from the length.
    if (U_FAILURE(status) || length <= 0 || length > 128)
        return {};
    return QString(reinterpret_cast<const QChar*>(buffer), length);
}

QString userLocaleName()
{
    return QLocale().name();
}

// The user's-locale formatters are made once and kept: they are costly to
// open, and the bar formats on every refresh.
QString formattedInLocale(Kind kind, double value, const QString& localeName)
{
    // A named locale gets a formatter of its own, opened and closed within this call.
    if (!localeName.isEmpty()) {
        const NumberFormat format = openFormat(kind, localeName);
        return formatted(format.get(), value);
    }
    static std::once_flag onceFlags[3];
    static NumberFormat shared[3];
    const int index = int(kind);
    // Runs once per kind, even when opening fails: an empty formatter then stays and callers keep
    // getting their fallback. A default locale changed after the first use of a kind has no effect
    // on it.
    std::call_once(onceFlags[index], [&] { shared[index] = openFormat(kind, userLocaleName()); });
    return formatted(shared[index].get(), value);
}

const QString& lexiconResourcePath()
{
    static const QString path = QStringLiteral(":/shelves/SentimentLexicon.txt");
    return path;
}

// Without a readable resource the lexicon is empty, no word is listed and texts score 0.0.
QHash<QString, double> compiledLexicon()
{
    QFile file(lexiconResourcePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return LexiconSentimentScorer::valencesFromText(QString::fromUtf8(file.readAll()));
}

} // namespace

// --- sentiment ---

LexiconSentimentScorer::LexiconSentimentScorer()
{
    // Parsed for the first scorer; later ones share the same data through Qt's implicit sharing.
    static const QHash<QString, double> lexicon = compiledLexicon();
    m_valences = lexicon;
}

// Keys must be lower case, since lookups lower the word first; a key with a capital would not be
// found.
LexiconSentimentScorer::LexiconSentimentScorer(QHash<QString, double> valences)
    : m_valences(std::move(valences))
{
}

// Reads one word and its valence per line: "Good 0.6 # note" stores 0.6 under "good". Lines that
// don't fit are skipped without a report, and a later entry for the same word replaces an earlier
// one.
QHash<QString, double> LexiconSentimentScorer::valencesFromText(const QString& text)
{
    QHash<QString, double> valences;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        // Keeps what stands before the first "#"; a line that is all comment becomes empty.
        const QString line = rawLine.section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        // Exactly two fields are required, so an entry can't be a phrase of several words.
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (fields.size() != 2)
            continue;
        bool ok = false;
        // The C locale reads "0.6" the same way whatever decimal separator the user has.
        const double valence = QLocale::c().toDouble(fields.at(1), &ok);
        if (!ok || !std::isfinite(valence) || valence < -1.0 || valence > 1.0)
            continue;
        valences.insert(fields.at(0).toLower(), valence);
    }
    return valences;
}

std::optional<double> LexiconSentimentScorer::valenceOfWord(const QString& word) const
{
    const auto found = m_valences.constFind(word.toLower());
    if (found == m_valences.constEnd())
        return std::nullopt;
    return *found;
}

// Averages the valences of the listed words; unlisted ones don't dilute the mean. With good at
// 0.6, great at 0.8 and "not" unlisted, "not good, great" gives (-0.6 + 0.8) / 2 = 0.1.
std::optional<double> LexiconSentimentScorer::scoreForFirstParagraph(const QString& text) const
{
    // Stops at the first terminator, so a text that opens with one has an empty first paragraph
    // and no score.
    qsizetype end = 0;
    while (end < text.size() && !endsParagraph(text.at(end).unicode()))
        ++end;
    const QString paragraph = text.left(end);

    double sum = 0.0;
    std::uint64_t listed = 0;
    bool negated = false;
    forEachWord(paragraph, [&](QStringView segment) {
        // Typed apostrophes vary; the list is written with the plain one.
        const QString word = segment.toString().toLower().replace(QChar(0x2019), QLatin1Char('\''));
        const auto found = m_valences.constFind(word);
        if (found != m_valences.constEnd()) {
            sum += negated ? -*found : *found;
            ++listed;
        }
        // Set after the lookup, so that a negator flips the word after it and not itself. It
        // reaches one word: in "not very good", "very" resets it and "good" keeps its sign.
        // Punctuation is not visited and doesn't reset it.
        negated = word == QLatin1String("not") || word == QLatin1String("no") || word == QLatin1String("never");
    });
    // Keeps "no listed word" apart from a mean of 0, and avoids dividing by zero.
    if (listed == 0)
        return std::nullopt;
    return sum / double(listed);
}

const SentimentScorer& defaultSentimentScorer()
{
    static const LexiconSentimentScorer scorer;
    return scorer;
}

double sentimentScoreForText(const QString& text)
{
    return sentimentScoreForText(text, defaultSentimentScorer());
}

// Holds whatever scorer is given to -1 to 1. A result of 0.0 can mean a neutral tone, no text, no
// score or a non-finite one.
double sentimentScoreForText(const QString& text, const SentimentScorer& scorer)
{
    if (!hvcore::containsText(text))
        return 0.0;
    const std::optional<double> score = scorer.scoreForFirstParagraph(text);
    if (!score || !std::isfinite(*score))
        return 0.0;
    return std::clamp(*score, -1.0, 1.0);
}

// --- end of sentiment ---

std::uint64_t wordCountForText(const QString& text)
{
    if (!hvcore::containsText(text))
        return 0;
    std::uint64_t count = 0;
    forEachWord(text, [&](QStringView) { ++count; });
    return count;
}

std::uint64_t lineCountForText(const QString& text)
{
    return terminatedSegmentCount(text, endsLine);
}

std::uint64_t sentenceCountForText(const QString& text)
{
    if (!hvcore::containsText(text))
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
    std::uint64_t count = 0;
    // The start is not reported but the end is, so boundaries equal sentences: "Hi. Go." has them
    // at 4 and 7, which gives 2. A last sentence without a full stop counts too.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

// Empty paragraphs count as well: "a\n\nb" gives 3.
std::uint64_t paragraphCountForText(const QString& text)
{
    return terminatedSegmentCount(text, endsParagraph);
}

std::uint64_t letterCountForText(const QString& text)
{
    if (!hvcore::containsText(text))
        return 0;
    std::uint64_t count = 0;
    // Goes by UTF-16 unit: surrogates are not letters, so letters beyond the BMP are left out, and
    // an "e" with a separate combining accent counts 2. Digits don't count.
    for (const QChar unit : text)
        if (unit.isLetter() || unit.isMark())
            ++count;
    return count;
}

std::uint64_t syllableCountForText(const QString& text)
{
    if (!hvcore::containsText(text))
        return 0;
    std::uint64_t count = 0;
    forEachWord(text, [&](QStringView word) { count += syllableCountForWord(word.toString()); });
    return count;
}

std::uint64_t complexWordCountForText(const QString& text)
{
    if (!hvcore::containsText(text))
        return 0;
    std::uint64_t count = 0;
    forEachWord(text, [&](QStringView word) {
        // Uses the same estimate as the syllable count, so a change to syllableCountForWord moves
        // both figures.
        if (syllableCountForWord(word.toString()) >= 3)
            ++count;
    });
    return count;
}

// Knows lower-case unaccented letters alone, so callers must lower the text first. An accented
// vowel counts as a consonant here.
bool isVowel(QChar character)
{
    switch (character.unicode()) {
    case u'a': case u'e': case u'i': case u'o': case u'u': case u'y':
        return true;
    default:
        return false;
    }
}

// Estimates syllables by counting runs of vowels after dropping endings taken as silent. The rules
// suit English spelling; a number such as "2024" has no vowels and counts 1.
std::uint64_t syllableCountForWord(const QString& word)
{
    if (!hvcore::containsText(word))
        return 0;
    QString w = word.toLower();
    if (w.size() < 3)
        return 1;
    // Drops a final silent "e", "make" becoming "mak", but keeps it after "l", where it sounds:
    // "table" has the runs "a" and "e", so 2.
    if (w.endsWith(QLatin1Char('e')) && !w.endsWith(QLatin1String("le")))
        w.chop(1);
    for (const QLatin1String suffix : {QLatin1String("es"), QLatin1String("ed")}) {
        // Needs two letters before the suffix, so "bed" stays whole; this also keeps the index
        // below in range.
        if (w.endsWith(suffix) && w.size() > suffix.size() + 1) {
            // After a consonant the suffix goes: "jumped" becomes "jump", 1. After a vowel it
            // stays and joins that run: "played" has the one run "aye".
            if (!isVowel(w.at(w.size() - suffix.size() - 1)))
                w.chop(suffix.size());
            // One suffix at most, even if the shortened word ends in the other.
            break;
        }
    }
    std::uint64_t groups = 0;
    bool previousIsVowel = false;
    for (const QChar unit : w) {
        const bool vowel = isVowel(unit);
        // Counts the start of a run, so "beautiful" gives "eau", "i", "u", which is 3.
        if (vowel && !previousIsVowel)
            ++groups;
        previousIsVowel = vowel;
    }
    // "the" loses its "e" above and has no vowel left, yet is one syllable.
    return std::max<std::uint64_t>(groups, 1);
}

// 100 words, 5 sentences and 150 syllables give 7.8 + 17.7 - 15.59 = 9.91. Very simple text would
// fall below zero and is held at 0.
double fleschKincaidGradeLevelForStats(const WordCountStats& stats)
{
    if (stats.words == 0 || stats.sentences == 0)
        return 0.0;
    const double w = double(stats.words), s = double(stats.sentences), y = double(stats.syllables);
    return std::max(0.0, 0.39 * (w / s) + 11.8 * (y / w) - 15.59);
}

// Higher means easier, unlike the grade formulas. 100 words, 5 sentences and 150 syllables give
// 206.835 - 20.3 - 126.9 = 59.635.
double fleschReadingEaseForStats(const WordCountStats& stats)
{
    if (stats.words == 0 || stats.sentences == 0)
        return 0.0;
    const double w = double(stats.words), s = double(stats.sentences), y = double(stats.syllables);
    return std::clamp(206.835 - 1.015 * (w / s) - 84.6 * (y / w), 0.0, 100.0);
}

// 100 words, 5 sentences and 10 complex words give 0.4 * (20 + 10) = 12.
double gunningFogIndexForStats(const WordCountStats& stats)
{
    if (stats.words == 0 || stats.sentences == 0)
        return 0.0;
    const double w = double(stats.words), s = double(stats.sentences), c = double(stats.complexWords);
    return std::max(0.0, 0.4 * ((w / s) + 100.0 * c / w));
}

// Divides by words alone, so zero sentences need no guard. 100 words, 5 sentences and 450 letters
// give 26.46 - 1.48 - 15.8 = 9.18.
double colemanLiauIndexForStats(const WordCountStats& stats)
{
    if (stats.words == 0)
        return 0.0;
    const double w = double(stats.words), s = double(stats.sentences), l = double(stats.letters);
    return std::max(0.0, 0.0588 * (100.0 * l / w) - 0.296 * (100.0 * s / w) - 15.8);
}

// Tests the unrounded score against exclusive upper bounds: 5.96 is still "very easy", though
// localizedScore rounds it to 6.0.
QString fleschKincaidDescriptionForScore(double score)
{
    if (score < 6.0)
        return platform::localizedString("Approximate U.S. school grade: very easy to read.");
    if (score < 9.0)
        return platform::localizedString("Approximate U.S. school grade: fairly easy to standard.");
    if (score < 13.0)
        return platform::localizedString("Approximate U.S. school grade: standard to fairly difficult.");
    return platform::localizedString("Approximate U.S. school grade: difficult/academic.");
}

// The tests run downwards with inclusive lower bounds, as a high score is the easy end; their
// order matters.
QString fleschReadingEaseDescriptionForScore(double score)
{
    if (score >= 90.0)
        return platform::localizedString("0-100 scale: very easy (around 5th grade).");
    if (score >= 70.0)
        return platform::localizedString("0-100 scale: easy to standard.");
    if (score >= 60.0)
        return platform::localizedString("0-100 scale: standard/plain English.");
    if (score >= 30.0)
        return platform::localizedString("0-100 scale: fairly difficult.");
    return platform::localizedString("0-100 scale: difficult to very difficult.");
}

QString gunningFogDescriptionForScore(double score)
{
    if (score < 8.0)
        return platform::localizedString("Estimated years of education: easy conversational text.");
    if (score < 12.0)
        return platform::localizedString("Estimated years of education: standard general audience.");
    if (score < 16.0)
        return platform::localizedString("Estimated years of education: fairly complex.");
    return platform::localizedString("Estimated years of education: complex/academic.");
}

// Shares its bounds with the fog index: 12.0 is already "fairly difficult".
QString colemanLiauDescriptionForScore(double score)
{
    if (score < 8.0)
        return platform::localizedString("Approximate U.S. school grade from letters/sentences: easy.");
    if (score < 12.0)
        return platform::localizedString("Approximate U.S. school grade from letters/sentences: standard.");
    if (score < 16.0)
        return platform::localizedString("Approximate U.S. school grade from letters/sentences: fairly difficult.");
    return platform::localizedString("Approximate U.S. school grade from letters/sentences: difficult.");
}

// The bands mirror each other around zero: 0.15 and -0.15 are both "somewhat", 0.5 and -0.5 both
// "strongly".
QString sentimentDescriptionForScore(double score)
{
    const char* tone = nullptr;
    if (score >= 0.5)
        tone = "Tone appears strongly positive.";
    else if (score >= 0.15)
        tone = "Tone appears somewhat positive.";
    else if (score > -0.15)
        tone = "Tone appears neutral or mixed.";
    else if (score > -0.5)
        tone = "Tone appears somewhat negative.";
    else
        tone = "Tone appears strongly negative.";
    return platform::fillFormatPlaceholders(
        QStringLiteral("%@ %@"),
        {platform::localizedString("Range: -1.0 (very negative) to 1.0 (very positive)."),
         platform::localizedString(tone)});
}

QString localizedCount(std::uint64_t count, const QString& localeName)
{
    // Counts past 2^53 lose their last digits in a double; no text holds that many.
    const QString text = formattedInLocale(Kind::Count, double(count), localeName);
    // Falls back to plain digits without grouping, so a count is still shown when ICU fails.
    return text.isEmpty() ? QString::number(count) : text;
}

QString localizedScore(double score, const QString& localeName)
{
    const QString text = formattedInLocale(Kind::Score, score, localeName);
    // Also what a NaN or infinite score shows.
    return text.isEmpty() ? QStringLiteral("0.0") : text;
}

QString localizedSignedScore(double score, const QString& localeName)
{
    // A negative zero (a negated 0 valence) reads as zero, "+0.00".
    const QString text = formattedInLocale(Kind::SignedScore, score == 0.0 ? 0.0 : score, localeName);
    // The fallback carries no plus sign, unlike a formatted zero.
    return text.isEmpty() ? QStringLiteral("0.00") : text;
}

} // namespace shelves
