/*
 * Checks spell checking against the installed en_US dictionary and against small dictionaries
 * written into a test folder. A checker chooses its dictionary file first and gets the words
 * later; until they have arrived it reports no word as wrong. Tests therefore call
 * waitForDictionary() before they expect a misspelling, and run the main queue before they expect
 * the dictionaryLoaded signal.
 */
#include "hvcore/SpellChecker.h"

#include "platform/RunLoop.h"
#include "support/FolderFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

namespace {

using hvcore::MisspelledWord;
using hvcore::SpellChecker;

// The dictionary installed with the program's dependencies (hunspell-en-us).
SpellChecker& englishChecker()
{
    // Made on first use and shared by later calls, so the large dictionary is not set up again for
    // each case. Waiting before returning keeps callers out of the state in which every word
    // passes.
    static SpellChecker checker(SpellChecker::standardDictionaryFolders(), QStringLiteral("en_US"));
    checker.waitForDictionary();
    return checker;
}

// Cuts the reported ranges out of the text, in the order reported and with repeats kept. A wrong
// location or length shows up as a clipped word in the comparison.
QStringList misspelledIn(const QString& text)
{
    QStringList words;
    for (const MisspelledWord& word : englishChecker().misspelledWordsInText(text))
        words << text.mid(word.location, word.length);
    return words;
}

TEST(SpellChecker, FindsTheWordsTheDictionaryDoesNotKnow)
{
    // Straight and curly apostrophes belong to a word, while quotes around it do not. Numbers,
    // "example.com" and "10am" are passed over. A word misspelled twice is reported twice, once
    // for each place.
    const struct {
        QString text;
        QStringList misspelled;
    } cases[] = {
        {QStringLiteral("The quick brown fox"), {}},
        {QStringLiteral("Teh quick brwon fox"), {QStringLiteral("Teh"), QStringLiteral("brwon")}},
        {QStringLiteral("don't worry, it’s fine"), {}},
        {QStringLiteral("'quoted' words keep their quotes out"), {}},
        {QStringLiteral("Call 555-1234 or visit example.com at 10am"), {}},
        {QStringLiteral("recieve, recieve."), {QStringLiteral("recieve"), QStringLiteral("recieve")}},
        {QStringLiteral("well-known wrold"), {QStringLiteral("wrold")}},
        {QString(), {}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(misspelledIn(test.text), test.misspelled) << test.text.toStdString();
}

TEST(SpellChecker, RangesCountUtf16UnitsOfTheText)
{
    // The emoji takes two UTF-16 units (0 and 1) and the space is unit 2, so "wrold" starts at 3
    // and is 5 long. Counting characters instead would give 2.
    const QString text = QStringLiteral("🙂 wrold");
    EXPECT_EQ(englishChecker().misspelledWordsInText(text), (QList<MisspelledWord>{{3, 5}}));
}

class SpellCheckerDictionaries : public tavlo::test::FolderFixture {
protected:
    // A dictionary of its own words, as a language's package installs one.
    void install(const QString& folder, const QString& name, const QStringList& words)
    {
        // The .aff file names the encoding and holds no affix rules, so no further forms are
        // derived from the listed words. The .dic file starts with the word count, followed by one
        // word per line, as Hunspell expects.
        write(path(folder + QLatin1Char('/') + name + QStringLiteral(".aff")), "SET UTF-8\n");
        write(path(folder + QLatin1Char('/') + name + QStringLiteral(".dic")),
              QString::number(words.size()).toUtf8() + '\n' + words.join(QLatin1Char('\n')).toUtf8() + '\n');
    }

    // The second round of Qt events picks up whatever the run loop pass has posted; a single round
    // could miss it.
    static void deliverMainQueue()
    {
        QCoreApplication::processEvents();
        platform::RunLoop::main().runForSeconds(0.0);
        QCoreApplication::processEvents();
    }
};

TEST_F(SpellCheckerDictionaries, TakesTheLanguagesDictionaryThenOneOfTheSameLanguageThenAmericanEnglish)
{
    install(QStringLiteral("first"), QStringLiteral("de_DE"), {QStringLiteral("Haus")});
    install(QStringLiteral("second"), QStringLiteral("de_AT"), {QStringLiteral("Haus")});
    install(QStringLiteral("second"), QStringLiteral("en_US"), {QStringLiteral("house")});
    // An exact match in any folder beats a relative in an earlier one: de_AT is found in "second"
    // although "first" holds de_DE. de_CH has no file of its own and takes de_DE. The ".UTF-8"
    // suffix and the hyphen in "de-AT" do not hinder the match.
    const QStringList folders = {path(QStringLiteral("first")), path(QStringLiteral("second"))};
    const struct {
        const char* language;
        QString dictionary;
    } cases[] = {
        {"de_AT", path(QStringLiteral("second/de_AT.dic"))},
        {"de_CH.UTF-8", path(QStringLiteral("first/de_DE.dic"))},
        {"de-AT", path(QStringLiteral("second/de_AT.dic"))},
        {"fr_FR", path(QStringLiteral("second/en_US.dic"))},
        {"C", path(QStringLiteral("second/en_US.dic"))},
    };
    // The path is read from a temporary checker without waiting, so the choice of file does not
    // depend on the words being loaded.
    for (const auto& test : cases)
        EXPECT_EQ(SpellChecker(folders, QString::fromLatin1(test.language)).dictionaryPath(), test.dictionary)
            << test.language;
}

TEST_F(SpellCheckerDictionaries, KnowsNoWordWrongUntilTheDictionaryHasArrived)
{
    install(QStringLiteral("dictionaries"), QStringLiteral("en_US"), {QStringLiteral("hello")});
    SpellChecker checker({path(QStringLiteral("dictionaries"))}, QStringLiteral("en_US"));
    // Connected before the wait, so a signal sent during it would be counted. The zero below shows
    // that the words are usable before the signal comes.
    QSignalSpy loaded(&checker, &SpellChecker::dictionaryLoaded);
    EXPECT_FALSE(checker.isWordMisspelled(QStringLiteral("wrold")));

    checker.waitForDictionary();
    EXPECT_TRUE(checker.isDictionaryLoaded());
    EXPECT_TRUE(checker.isWordMisspelled(QStringLiteral("wrold")));
    EXPECT_FALSE(checker.isWordMisspelled(QStringLiteral("hello")));
    EXPECT_EQ(loaded.count(), 0) << "the news reaches the main thread on a later turn";
    deliverMainQueue();
    EXPECT_EQ(loaded.count(), 1);

    // A repeated request must not signal again; running the queue once more gives a stray second
    // signal the chance to appear.
    checker.loadDictionary();
    deliverMainQueue();
    EXPECT_EQ(loaded.count(), 1) << "the dictionary is read once";
}

TEST_F(SpellCheckerDictionaries, WithoutADictionaryEveryWordPasses)
{
    // This test installs nothing, so even the en_US fallback finds no file. The wait must still
    // return, and the checker stays in its state of passing every word.
    SpellChecker checker({path(QStringLiteral("empty"))}, QStringLiteral("en_US"));
    EXPECT_TRUE(checker.dictionaryPath().isEmpty());
    checker.waitForDictionary();
    EXPECT_FALSE(checker.isDictionaryLoaded());
    EXPECT_TRUE(checker.misspelledWordsInText(QStringLiteral("wrold teh")).isEmpty());
}

TEST_F(SpellCheckerDictionaries, CorrectsOnlyWordsItDoesNotKnow)
{
    install(QStringLiteral("dictionaries"), QStringLiteral("en_US"), {QStringLiteral("receive")});
    // The dictionary knows the single word "receive", so the correction does not depend on how
    // several suggestions are ranked. An empty string is the answer for "no correction", whatever
    // the cause.
    SpellChecker checker({path(QStringLiteral("dictionaries"))}, QStringLiteral("en_US"));
    EXPECT_TRUE(checker.correctionForWord(QStringLiteral("recieve")).isEmpty()) << "before the dictionary arrives";
    checker.waitForDictionary();
    EXPECT_EQ(checker.correctionForWord(QStringLiteral("recieve")), QStringLiteral("receive"));
    EXPECT_TRUE(checker.correctionForWord(QStringLiteral("receive")).isEmpty());
    EXPECT_TRUE(checker.correctionForWord(QStringLiteral("xqzv")).isEmpty()) << "nothing near it";
    EXPECT_TRUE(checker.correctionForWord(QString()).isEmpty());
}

} // namespace
