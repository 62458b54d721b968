#pragma once

#include <QChar>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

namespace shelves {

// Counts summed over the texts of a selection. The extended metrics
// (syllables, complexWords, letters, sentimentScore) stay 0 unless asked for.
struct WordCountStats {
    std::uint64_t words = 0;
    std::uint64_t characters = 0;
    std::uint64_t charactersNoSpaces = 0;
    std::uint64_t syllables = 0;
    std::uint64_t complexWords = 0;
    std::uint64_t letters = 0;
    std::uint64_t sentences = 0;
    std::uint64_t paragraphs = 0;
    std::uint64_t lines = 0;
    double sentimentScore = 0.0;
};

// Scores the tone of the paragraph a text starts with, from -1.0 to 1.0;
// nothing when it cannot tell.
class SentimentScorer {
public:
    virtual ~SentimentScorer() = default;
    virtual std::optional<double> scoreForFirstParagraph(const QString& text) const = 0;
};

// The mean valence of the listed words of the first paragraph; a word right
// after "not", "no" or "never" counts with its sign turned. English only:
// other languages list no words and score nothing.
class LexiconSentimentScorer : public SentimentScorer {
public:
    // The word list compiled into the program.
    LexiconSentimentScorer();
    // Lower-case words and their valences, for other lists.
    explicit LexiconSentimentScorer(QHash<QString, double> valences);

    std::optional<double> scoreForFirstParagraph(const QString& text) const override;

    qsizetype wordCount() const { return m_valences.size(); }
    std::optional<double> valenceOfWord(const QString& word) const;

    // "word<TAB or spaces>valence" lines; "#" starts a comment. Lines that
    // do not read, and valences outside -1…1, are left out.
    static QHash<QString, double> valencesFromText(const QString& text);

private:
    QHash<QString, double> m_valences;
};

// The scorer sentimentScoreForText uses unless given one.
const SentimentScorer& defaultSentimentScorer();

// Words (UAX #29 segments holding a letter or digit), lines, sentences
// (UAX #29), paragraphs, letters (categories L and M, per UTF-16 unit).
std::uint64_t wordCountForText(const QString& text);
std::uint64_t lineCountForText(const QString& text);
std::uint64_t sentenceCountForText(const QString& text);
std::uint64_t paragraphCountForText(const QString& text);
std::uint64_t letterCountForText(const QString& text);
std::uint64_t syllableCountForText(const QString& text);
// Words of three or more syllables.
std::uint64_t complexWordCountForText(const QString& text);
std::uint64_t syllableCountForWord(const QString& word);
bool isVowel(QChar character);

// Clamped to -1…1; 0.0 for a text without text or when the scorer cannot tell.
double sentimentScoreForText(const QString& text);
double sentimentScoreForText(const QString& text, const SentimentScorer& scorer);

double fleschKincaidGradeLevelForStats(const WordCountStats& stats);
double fleschReadingEaseForStats(const WordCountStats& stats);
double gunningFogIndexForStats(const WordCountStats& stats);
double colemanLiauIndexForStats(const WordCountStats& stats);

QString fleschKincaidDescriptionForScore(double score);
QString fleschReadingEaseDescriptionForScore(double score);
QString gunningFogDescriptionForScore(double score);
QString colemanLiauDescriptionForScore(double score);
QString sentimentDescriptionForScore(double score);

// Decimal style with grouping: counts without decimals, scores with one
// (half to even), signed scores with two and "+" before zero and positive
// values. Without a locale name the user's locale is taken, once.
QString localizedCount(std::uint64_t count, const QString& localeName = {});
QString localizedScore(double score, const QString& localeName = {});
QString localizedSignedScore(double score, const QString& localeName = {});

} // namespace shelves
