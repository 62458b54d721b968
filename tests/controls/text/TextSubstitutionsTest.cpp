/*
 * Types into text views key by key and compares the resulting text, links and undo steps with what
 * each switch should do. The spelling tests leave the view out: they insert characters into a bare
 * document and call the substitution function after each one, with a small dictionary written for
 * the test. Tests that change the preferences write to the shared user defaults, so they remove
 * their keys at the end to keep later tests independent.
 */
#include "controls/text/TextSubstitutions.h"

#include "controls/text/HVTextView.h"
#include "hvcore/SpellChecker.h"
#include "platform/UserDefaults.h"
#include "support/FolderFixture.h"
#include "tavlocore/text/TXAttributedString.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

using controls::HVTextView;
using controls::TextSubstitutionSwitches;
using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributes;

// The values go by position, so this depends on the order in which the struct declares its
// switches. The fifth stays off.
TextSubstitutionSwitches allOn()
{
    return TextSubstitutionSwitches{true, true, true, true, false};
}

// An empty result means that the character at this index carries no link.
QString linkAt(const HVTextView& view, int index)
{
    return view.attributedString().attributesAtIndex(index).link();
}

// Goes through the key event, so the view's own handling of the shortcut is tested along with its
// undo history.
void undo(HVTextView& view)
{
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
}

TEST(TextSubstitutions, EachSwitchChangesWhatIsTypedAndOneUndoGivesTheTypingBack)
{
    const struct {
        const char* name;
        TextSubstitutionSwitches switches;
        QString typed;
        QString shown;
    } cases[] = {
        {"apostrophe", {.smartQuotes = true}, QStringLiteral("it'"), QStringLiteral("it\u2019")},
        {"opening quote", {.smartQuotes = true}, QStringLiteral("say \""), QStringLiteral("say \u201C")},
        {"closing quote", {.smartQuotes = true}, QStringLiteral("so\""), QStringLiteral("so\u201D")},
        {"quotes off", {.smartDashes = true}, QStringLiteral("it'"), QStringLiteral("it'")},
        {"dashes", {.smartDashes = true}, QStringLiteral("wait-- "), QStringLiteral("wait\u2014 ")},
        {"three hyphens stay", {.smartDashes = true}, QStringLiteral("--- "), QStringLiteral("--- ")},
        {"dashes off", {.smartQuotes = true}, QStringLiteral("wait-- "), QStringLiteral("wait-- ")},
        {"replacement", {.textReplacement = true}, QStringLiteral("(c) "), QStringLiteral("\u00A9 ")},
        {"replacement at a full stop", {.textReplacement = true}, QStringLiteral("(tm)."),
         QStringLiteral("\u2122.")},
        {"replacement inside a word", {.textReplacement = true}, QStringLiteral("a(c) "), QStringLiteral("a(c) ")},
        {"replacement off", {.linkDetection = true}, QStringLiteral("(c) "), QStringLiteral("(c) ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each case keeps the text and undo history of one case from reaching the
        // next.
        HVTextView view;
        view.setTextSubstitutions(c.switches);
        QTest::keyClicks(&view, c.typed);
        EXPECT_EQ(view.string(), c.shown);
        // Where nothing was substituted, an undo would take back the typing itself, so there is
        // nothing to compare.
        if (c.shown == c.typed)
            continue;
        undo(view);
        EXPECT_EQ(view.string(), c.typed);
    }
}

TEST(TextSubstitutions, AnAddressBecomesALinkWhenTheWordEnds)
{
    HVTextView view;
    view.setTextSubstitutions({.linkDetection = true});
    QTest::keyClicks(&view, QStringLiteral("see (www.example.com)"));
    EXPECT_TRUE(linkAt(view, 6).isEmpty()) << "the word has not ended yet";
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(view.string(), QStringLiteral("see (www.example.com) "));
    // The address covers indexes 5 to 19, between the brackets at 4 and 20. The link gains a
    // scheme, while the visible text stays as typed.
    EXPECT_EQ(linkAt(view, 5), QStringLiteral("https://www.example.com"));
    EXPECT_EQ(linkAt(view, 19), QStringLiteral("https://www.example.com"));
    EXPECT_TRUE(linkAt(view, 4).isEmpty()) << "the bracket is the sentence's";
    EXPECT_TRUE(linkAt(view, 20).isEmpty());
    undo(view);
    EXPECT_TRUE(linkAt(view, 6).isEmpty());
    // The undo takes away the link and leaves the typed text, including the space that triggered
    // it.
    EXPECT_EQ(view.string(), QStringLiteral("see (www.example.com) "));

    HVTextView off;
    off.setTextSubstitutions({.smartQuotes = true});
    QTest::keyClicks(&off, QStringLiteral("www.example.com "));
    EXPECT_TRUE(linkAt(off, 2).isEmpty());
}

TEST(TextSubstitutions, LinksCodeAndPlainFieldsKeepWhatIsTyped)
{
    const struct {
        const char* name;
        QString typed;
    } cases[] = {
        {"an open code span", QStringLiteral("`it's -- (c) ")},
        {"a closed code span typed into", QStringLiteral("`it's`")},
        {"an address", QStringLiteral("https://example.com/it's--(c) ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HVTextView view;
        view.setTextSubstitutions(allOn());
        QTest::keyClicks(&view, c.typed);
        EXPECT_EQ(view.string(), c.typed);
    }

    // Typed into a link's text.
    HVTextView linked;
    TXTextAttributes link;
    link.setLink(QStringLiteral("https://example.com"));
    linked.setAttributedString(TXAttributedString(QStringLiteral("Bobs"), link));
    // An empty range at 3 puts the caret between "Bob" and "s", inside the link. A curled
    // apostrophe in the result would mean the link was not respected.
    linked.setSelectedRange(tavlocore::TXTextRange{3, 0});
    linked.setTextSubstitutions(allOn());
    QTest::keyClicks(&linked, QStringLiteral("'"));
    EXPECT_EQ(linked.string(), QStringLiteral("Bob's"));

    // A field that holds plain text only.
    HVTextView plain;
    plain.setAcceptRichText(false);
    plain.setTextSubstitutions(allOn());
    QTest::keyClicks(&plain, QStringLiteral("it's -- "));
    EXPECT_EQ(plain.string(), QStringLiteral("it's -- "));
}

TEST(TextSubstitutions, AViewFollowsThePreferencesUntilItKeepsItsOwn)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    HVTextView view;
    // No switches are set on this view, so it has to pick up the change although it was created
    // before it.
    defaults.setBoolForKey(true, QStringLiteral("Smart Quotes"));
    EXPECT_TRUE(view.textSubstitutions().smartQuotes);
    QTest::keyClicks(&view, QStringLiteral("it'"));
    EXPECT_EQ(view.string(), QStringLiteral("it\u2019"));
    defaults.setBoolForKey(false, QStringLiteral("Smart Quotes"));
    QTest::keyClicks(&view, QStringLiteral("'"));
    // The new quote stays straight while the earlier one stays curled: a changed preference
    // affects later typing and does not rewrite the text.
    EXPECT_EQ(view.string(), QStringLiteral("it\u2019'"));
    defaults.removeObjectForKey(QStringLiteral("Smart Quotes"));
}

TEST(TextSubstitutions, TheReplacementTableIsTheUsersOnceSet)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Clears what an earlier test or run may have stored, so that the comparison with the default
    // table starts from a known state.
    defaults.removeObjectForKey(QLatin1String(controls::kTextReplacementTableDefault));
    EXPECT_EQ(controls::textReplacementTable(), controls::defaultTextReplacementTable());

    controls::setTextReplacementTable({{QStringLiteral("omw"), QStringLiteral("On my way!")},
                                       {QString(), QStringLiteral("nothing to replace")}});
    // The entry with an empty text to look for is dropped when the table is stored or read.
    EXPECT_EQ(controls::textReplacementTable(),
              (QList<controls::TextReplacement>{{QStringLiteral("omw"), QStringLiteral("On my way!")}}));
    HVTextView view;
    view.setTextSubstitutions({.textReplacement = true});
    QTest::keyClicks(&view, QStringLiteral("omw (c) "));
    // The user's table takes the place of the default one instead of adding to it, so "(c)" is no
    // longer replaced.
    EXPECT_EQ(view.string(), QStringLiteral("On my way! (c) "));
    defaults.removeObjectForKey(QLatin1String(controls::kTextReplacementTableDefault));
}

// Gives each test its own three-word dictionary, so the corrections do not depend on the
// dictionaries installed on the machine.
class TextSubstitutionsSpelling : public tavlo::test::FolderFixture {
protected:
    void SetUp() override
    {
        // The affix file and the word list belong together by name, and both must exist before the
        // checker is built on the folder. The first line of the word list is its word count.
        write(path(QStringLiteral("en_US.aff")), "SET UTF-8\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ'\n");
        write(path(QStringLiteral("en_US.dic")), "3\nreceive\nthe\nletter\n");
        checker = std::make_unique<hvcore::SpellChecker>(QStringList{m_folder.path()}, QStringLiteral("en_US"));
        // The tests must not start before the dictionary is there, since a checker without one
        // could not tell a misspelt word.
        checker->waitForDictionary();
        ASSERT_TRUE(checker->isDictionaryLoaded());
    }

    // The text after typing it character by character into a document.
    QString typed(const QString& text, bool correct)
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        const TextSubstitutionSwitches switches{.spellingCorrection = correct};
        // The position passed on is the one just behind the new character. Qt moves the cursor
        // along when text before it is replaced, so the next character still lands at the end.
        for (const QChar c : text) {
            cursor.insertText(QString(c));
            controls::substituteAfterTyping(document, cursor.position(), switches, checker.get());
        }
        return document.toPlainText();
    }

    std::unique_ptr<hvcore::SpellChecker> checker;
};

TEST_F(TextSubstitutionsSpelling, AMisspeltWordIsCorrectedWhenItEnds)
{
    // Correction waits for a character that ends the word, so "recieve" alone stays. Tags, words
    // in capitals, code and addresses stay as well, while brackets and a colon do not prevent it.
    const struct {
        QString text;
        QString corrected;
    } cases[] = {
        {QStringLiteral("recieve the letter "), QStringLiteral("receive the letter ")},
        {QStringLiteral("Recieve."), QStringLiteral("Receive.")},
        {QStringLiteral("recieve"), QStringLiteral("recieve")},
        {QStringLiteral("#recieve "), QStringLiteral("#recieve ")},
        {QStringLiteral("RECIEVE "), QStringLiteral("RECIEVE ")},
        {QStringLiteral("`recieve "), QStringLiteral("`recieve ")},
        {QStringLiteral("(recieve) "), QStringLiteral("(receive) ")},
        {QStringLiteral("recieve: "), QStringLiteral("receive: ")},
        {QStringLiteral("http://recieve.org "), QStringLiteral("http://recieve.org ")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typed(c.text, true), c.corrected) << c.text.toStdString();
        EXPECT_EQ(typed(c.text, false), c.text) << c.text.toStdString();
    }
}

} // namespace
