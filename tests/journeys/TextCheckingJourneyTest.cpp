// Edit › Spelling and Grammar and Edit › Substitutions, as a user meets
// them while writing in a figure on the canvas and in the notes window.
#include "CanvasJourneyFixture.h"

#include "app/preferences/HVPreferencesController.h"
#include "canvas/IdeaSpaceView.h"
#include "controls/text/HVTextView.h"
#include "controls/text/NotesTextView.h"
#include "hvcore/SpellChecker.h"
#include "inspector/InspectorController.h"
#include "platform/MenuValidation.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/view/TXEvent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextLayout>

namespace tavlo::journeys {
namespace {

// The switches that change what is typed, each with its menu command.
const std::pair<const char*, QString>& substitutionSwitch(int index)
{
    using namespace tavlocore;
    // The tests pick a switch by its index here, from 0 for quotes to 4 for spelling correction,
    // so the order matters and the index has to stay in that range. The table is built on first
    // use and lasts as long as the process, which keeps the returned reference valid.
    static const std::pair<const char*, QString> switches[] = {
        {"toggleAutomaticQuoteSubstitution:", kTXPreferencesSmartQuotes},
        {"toggleAutomaticDashSubstitution:", kTXPreferencesSmartDashes},
        {"toggleAutomaticTextReplacement:", kTXPreferencesTextReplacement},
        {"toggleAutomaticLinkDetection:", kTXPreferencesSmartLinks},
        {"toggleAutomaticSpellingCorrection:", kTXPreferencesCorrectSpellingAutomatically},
    };
    return switches[index];
}
// Has to match the number of entries above, since the loops that set and clear the switches run up
// to it.
constexpr int kSubstitutionSwitchCount = 5;

class TextCheckingJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // Checking spelling as one types, as a new user has it.
        defaults().removeObjectForKey(tavlocore::kTXPreferencesCheckSpellingAsYouType);
        // Each switch starts off, whatever was stored before. flip() relies on this: it toggles,
        // so the first flip turns a switch on.
        for (int i = 0; i < kSubstitutionSwitchCount; ++i)
            defaults().setBoolForKey(false, substitutionSwitch(i).second);
    }

    void TearDown() override
    {
        // The defaults are cleared after the fixture's own teardown, so a value written while that
        // runs goes too.
        CanvasJourney::TearDown();
        // The user defaults outlive the test in this process.
        for (int i = 0; i < kSubstitutionSwitchCount; ++i)
            defaults().removeObjectForKey(substitutionSwitch(i).second);
        for (const controls::NotesTextSwitchInfo& info : controls::notesTextSwitches())
            defaults().removeObjectForKey(QLatin1String(info.defaultsKey));
        defaults().removeObjectForKey(QLatin1String(controls::kTextReplacementTableDefault));
        defaults().removeObjectForKey(tavlocore::kTXPreferencesCheckSpellingAsYouType);
    }

    canvas::IdeaSpaceView* openProjectCanvas()
    {
        const QString location = folder.filePath(QStringLiteral("Notes.tavlo"));
        if (!makeProjectPackage(location))
            return nullptr;
        project::ProjectDocument* opened = nullptr;
        // The handler fills the local `opened`, and settle() below lets pending work finish before
        // it is read. A document of another type, or none, leaves it null and the function returns
        // null.
        documents().openDocumentWithContentsOfURLDisplayCompletionHandler(
            QUrl::fromLocalFile(location), true,
            [&](platform::Document* document, bool, const platform::Error&) {
                opened = qobject_cast<project::ProjectDocument*>(document);
            });
        settle();
        if (!opened || !opened->projectController())
            return nullptr;
        activate(opened->projectController()->window());
        return qobject_cast<canvas::IdeaSpaceView*>(opened->projectController()->activeIdeaSpaceView());
    }

    // Insert › Text, with the new figure's editor in focus.
    controls::HVTextView* newTextFigure(canvas::IdeaSpaceView* view)
    {
        // The canvas takes the focus before the command is chosen, whatever had it before. A
        // refused command or an editor that did not open gives null, which the tests assert
        // against.
        view->setFocus(Qt::OtherFocusReason);
        if (!choose(QStringLiteral("createTextFigure:")) || !view->isFigureEditing())
            return nullptr;
        return view->figureEditor();
    }

    // The switch as Edit › Substitutions shows it, then chosen.
    bool flip(const char* action)
    {
        // The item is validated first, and a missing or disabled one gives false. This toggles the
        // switch and doesn't set it, so the result depends on the state before.
        platform::MenuItem* item = menuItem(QString::fromLatin1(action));
        if (!item || !platform::updateMenuItem(item))
            return false;
        return choose(QString::fromLatin1(action));
    }

    static QStringList underlinedWords(const controls::HVTextView& view)
    {
        QStringList words;
        // Spelling underlines are looked for in the layouts' additional formats, which are drawn
        // over the text and are no part of the document's own formatting. Ranges count from the
        // start of their block: in "a wrold of notes", start 2 and length 5 give "wrold".
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
            for (const QTextLayout::FormatRange& range : block.layout()->formats())
                if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                    words << block.text().mid(range.start, range.length);
        return words;
    }
};

TEST_F(TextCheckingJourneyTest, MisspeltWordsInAFigureAreUnderlinedUntilTheMenuSwitchesCheckingOff)
{
    launch();
    canvas::IdeaSpaceView* canvas = openProjectCanvas();
    ASSERT_TRUE(canvas);
    canvas->setFocus(Qt::OtherFocusReason);
    // One word is misspelt before editing starts and one is typed later, so the check covers both
    // text already there and new text.
    QGuiApplication::clipboard()->setText(QStringLiteral("a wrold of notes"));
    ASSERT_TRUE(choose(QStringLiteral("paste:")));
    ASSERT_EQ(canvas->drawing()->figures().size(), 1);

    // Editing the figure's text, as a double-click on it starts it.
    ASSERT_TRUE(canvas->startEditingFigureWithEvent(canvas->drawing()->figures().front(), tavlocore::TXEvent{}));
    controls::HVTextView* editor = canvas->figureEditor();
    ASSERT_TRUE(editor && editor->hasFocus());
    // The checker needs its dictionary before it can judge a word, so the test waits for it;
    // otherwise the underlines might not be there yet when they are read.
    hvcore::SpellChecker::shared().waitForDictionary();
    QTest::keyClicks(editor, QStringLiteral(" teh end"));
    settle();
    EXPECT_EQ(underlinedWords(*editor), (QStringList{QStringLiteral("wrold"), QStringLiteral("teh")}));
    EXPECT_EQ(menuItem(QStringLiteral("toggleContinuousSpellChecking:"))->state(), platform::ControlStateValueOn);

    ASSERT_TRUE(choose(QStringLiteral("toggleContinuousSpellChecking:")));
    EXPECT_TRUE(underlinedWords(*editor).isEmpty());
    EXPECT_EQ(menuItem(QStringLiteral("toggleContinuousSpellChecking:"))->state(), platform::ControlStateValueOff);
    EXPECT_FALSE(defaults().boolForKey(tavlocore::kTXPreferencesCheckSpellingAsYouType));

    ASSERT_TRUE(choose(QStringLiteral("toggleContinuousSpellChecking:")));
    // Nothing is typed in between: switching on has to check the text that is already there.
    EXPECT_EQ(underlinedWords(*editor), (QStringList{QStringLiteral("wrold"), QStringLiteral("teh")}));
}

TEST_F(TextCheckingJourneyTest, SmartQuotesTurnAnApostropheCurlyOnlyWhileTheSwitchIsOn)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // SetUp left the switch off, so one flip in each pass gives on and then off. The order of the
    // values has to follow that.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        ASSERT_TRUE(flip("toggleAutomaticQuoteSubstitution:"));
        EXPECT_EQ(defaults().boolForKey(tavlocore::kTXPreferencesSmartQuotes), on);
        platform::updateMenuItem(menuItem(QStringLiteral("toggleAutomaticQuoteSubstitution:")));
        EXPECT_EQ(menuItem(QStringLiteral("toggleAutomaticQuoteSubstitution:"))->state(),
                  on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
        controls::HVTextView* editor = newTextFigure(view);
        ASSERT_TRUE(editor);
        // Taken while editing, since no figure is being edited after Escape. The last check reads
        // the figure's own text, so it covers what was stored and not just what the editor showed.
        const auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(view->figureBeingEdited());
        ASSERT_TRUE(figure);
        QTest::keyClicks(editor, QStringLiteral("it's"));
        QTest::keyClick(editor, Qt::Key_Escape);
        settle();
        ASSERT_FALSE(view->isFigureEditing());
        EXPECT_EQ(figure->activeText().string(), on ? QStringLiteral("it\u2019s") : QStringLiteral("it's"));
    }
}

TEST_F(TextCheckingJourneyTest, EachSubstitutionActsWhileTypingAndOneUndoGivesTheTypingBack)
{
    // `which` is an index into substitutionSwitch(). The quote is replaced as it is typed; the
    // other cases end in a space, which finishes the word. The link case leaves the text alone, so
    // it is told by its link attribute further down.
    const struct {
        int which;
        QString typed;
        QString shown;
    } cases[] = {
        {0, QStringLiteral("it'"), QStringLiteral("it\u2019")},
        {1, QStringLiteral("wait-- "), QStringLiteral("wait\u2014 ")},
        {2, QStringLiteral("(c) "), QStringLiteral("\u00A9 ")},
        {3, QStringLiteral("www.example.com "), QStringLiteral("www.example.com ")},
        {4, QStringLiteral("recieve "), QStringLiteral("receive ")},
    };
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    hvcore::SpellChecker& spelling = hvcore::SpellChecker::shared();
    spelling.waitForDictionary();
    for (const auto& c : cases) {
        const auto& [action, key] = substitutionSwitch(c.which);
        SCOPED_TRACE(action);
        if (key == tavlocore::kTXPreferencesCorrectSpellingAutomatically
            && spelling.correctionForWord(QStringLiteral("recieve")) != QStringLiteral("receive")) {
            // Corrections come from the machine's dictionary; the unit tests
            // bring a dictionary of their own.
            continue;
        }
        // Only one switch is on in a pass: it is turned on here and off again at the end, so what
        // is seen comes from this substitution alone.
        ASSERT_TRUE(flip(action));
        ASSERT_TRUE(defaults().boolForKey(key));
        controls::HVTextView* editor = newTextFigure(view);
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, c.typed);
        EXPECT_EQ(editor->string(), c.shown);
        if (key == tavlocore::kTXPreferencesSmartLinks) {
            EXPECT_EQ(editor->attributedString().attributesAtIndex(0).link(), QStringLiteral("https://www.example.com"));
        }

        // One undo takes back the substitution and leaves the typing: "(c) " has become the sign
        // and a space, and is now "(c) " again. In the link case the text never changed, so there
        // the empty link below is what shows the undo.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor->string(), c.typed) << "the typing, as it was";
        EXPECT_TRUE(editor->attributedString().attributesAtIndex(0).link().isEmpty());
        QTest::keyClick(editor, Qt::Key_Escape);
        settle();
        ASSERT_TRUE(flip(action));
        ASSERT_FALSE(defaults().boolForKey(key));
    }
}

TEST_F(TextCheckingJourneyTest, CodeAndAddressesKeepWhatIsTypedWithEverySwitchOn)
{
    // Written before launch and straight into the defaults, over the values SetUp put there, so
    // all five are on at once.
    for (int i = 0; i < kSubstitutionSwitchCount; ++i)
        defaults().setBoolForKey(true, substitutionSwitch(i).second);
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // Both texts hold an apostrophe, a double dash and "(c)", which change in plain prose as the
    // test above shows. Here backquotes mark the first as code, and the second is an address. Only
    // the text is compared, so a link made from the address would not fail the test.
    for (const QString& typed : {QStringLiteral("`it's -- (c)` "), QStringLiteral("http://example.org/it's--(c)x ")}) {
        controls::HVTextView* editor = newTextFigure(view);
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, typed);
        EXPECT_EQ(editor->string(), typed);
        QTest::keyClick(editor, Qt::Key_Escape);
        settle();
    }
}

TEST_F(TextCheckingJourneyTest, TheNotesWindowSubstitutesByItsOwnSwitches)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    controller->refreshInspectorWithInspectableController(static_cast<QObject*>(nullptr));
    settle();
    auto* button = controller->inspectorController()->view()->findChild<QAbstractButton*>(QStringLiteral("notesButton"));
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    auto* notesWindow = controller->window()->findChild<QWidget*>(QStringLiteral("TavloNotes"));
    ASSERT_TRUE(notesWindow && notesWindow->isVisible());
    auto* notesView = notesWindow->findChild<controls::NotesTextView*>(QStringLiteral("notesView"));
    ASSERT_TRUE(notesView);
    // The notes window has to be active and its view focused, because the same Edit menu commands
    // serve the canvas and the notes.
    activate(notesWindow);
    notesView->setFocus(Qt::OtherFocusReason);

    // Smart quotes are on in the notes window, whatever the canvas's switch.
    ASSERT_FALSE(defaults().boolForKey(tavlocore::kTXPreferencesSmartQuotes));
    // No switch has been flipped yet: the quote and the dash both change while the canvas's own
    // quote switch is off.
    QTest::keyClicks(notesView, QStringLiteral("it's -- "));
    EXPECT_EQ(notesView->string(), QStringLiteral("it\u2019s \u2014 "));

    ASSERT_TRUE(flip("toggleAutomaticQuoteSubstitution:"));
    EXPECT_FALSE(notesView->isSwitchOn(controls::NotesTextSwitch::QuoteSubstitution));
    EXPECT_FALSE(defaults().boolForKey(tavlocore::kTXPreferencesSmartQuotes)) << "the canvas's switch stays";
    notesView->setFocus(Qt::OtherFocusReason);
    // Only later typing is affected: the curly quote and the dash stay, and the new apostrophe
    // remains straight.
    QTest::keyClicks(notesView, QStringLiteral("'"));
    EXPECT_EQ(notesView->string(), QStringLiteral("it\u2019s \u2014 '"));

    // Smart Copy/Paste spaces a pasted word out from its neighbours, in the
    // paste's own undo step; off, the word is pasted as it stands.
    for (const bool smart : {false, true}) {
        SCOPED_TRACE(smart);
        // Flipped only when it differs, so each pass has the wanted state wherever the switch
        // started.
        if (notesView->isSwitchOn(controls::NotesTextSwitch::SmartInsertDelete) != smart)
            ASSERT_TRUE(flip("toggleSmartInsertDelete:"));
        notesView->setFocus(Qt::OtherFocusReason);
        notesView->setPlainText(QStringLiteral("onetwo"));
        QTextCursor caret = notesView->textCursor();
        // Position 3 is between "one" and "two", where the pasted word has a letter on both sides
        // and so needs two spaces.
        caret.setPosition(3);
        notesView->setTextCursor(caret);
        QGuiApplication::clipboard()->setText(QStringLiteral("and"));
        ASSERT_TRUE(choose(QStringLiteral("paste:")));
        EXPECT_EQ(notesView->string(), smart ? QStringLiteral("one and two") : QStringLiteral("oneandtwo"));
        // A single undo has to take away the word and, in the smart pass, both spaces with it.
        notesView->undo();
        EXPECT_EQ(notesView->string(), QStringLiteral("onetwo"));
    }

    // Grammar has no checker here: shown, never chosen.
    platform::MenuItem* grammar = menuItem(QStringLiteral("toggleGrammarChecking:"));
    ASSERT_TRUE(grammar);
    EXPECT_FALSE(platform::updateMenuItem(grammar));
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

TEST_F(TextCheckingJourneyTest, AReplacementAddedInTheSettingsTableIsMadeWhileTyping)
{
    defaults().removeObjectForKey(QLatin1String(controls::kTextReplacementTableDefault));
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    QTest::keyClick(frontController()->window(), Qt::Key_Comma, Qt::ControlModifier);
    settle();
    QWidget* settings = app::preferences::HVPreferencesController::sharedPreferencesController().window();
    ASSERT_TRUE(settings && settings->isVisible());
    auto* table = settings->findChild<QTableWidget*>(QStringLiteral("textReplacementTable"));
    auto* add = settings->findChild<QPushButton*>(QStringLiteral("textReplacementAddButton"));
    auto* remove = settings->findChild<QPushButton*>(QStringLiteral("textReplacementRemoveButton"));
    ASSERT_TRUE(table && add && remove);
    // With nothing stored the table shows the default entries, so the row added below is the only
    // difference later.
    ASSERT_EQ(table->rowCount(), controls::defaultTextReplacementTable().size());
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("(c)"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("\u00A9"));
    EXPECT_FALSE(remove->isEnabled()) << "no row chosen";

    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    // The cell's editor is found as the widget in focus, which then has to lie inside the table.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && table->isAncestorOf(editor)) << "the new row's first cell is edited";
    QTest::keyClicks(editor, QStringLiteral("omw"));
    QTest::keyClick(editor, Qt::Key_Tab);
    settle();
    // Tab ends the first cell and opens the second, so the editor in focus is fetched again and
    // not reused.
    editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && table->isAncestorOf(editor));
    QTest::keyClicks(editor, QStringLiteral("On my way!"));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_TRUE(controls::textReplacementTable().contains(
        controls::TextReplacement{QStringLiteral("omw"), QStringLiteral("On my way!")}));
    settings->close();
    settle();

    activate(frontController()->window());
    ASSERT_TRUE(flip("toggleAutomaticTextReplacement:"));
    controls::HVTextView* text = newTextFigure(view);
    ASSERT_TRUE(text);
    QTest::keyClicks(text, QStringLiteral("omw (c) "));
    EXPECT_EQ(text->string(), QStringLiteral("On my way! \u00A9 "));
    QTest::keyClick(text, Qt::Key_Escape);
    settle();

    // Taken out of the table, the entry is typed as it is.
    QTest::keyClick(frontController()->window(), Qt::Key_Comma, Qt::ControlModifier);
    settle();
    settings = app::preferences::HVPreferencesController::sharedPreferencesController().window();
    ASSERT_TRUE(settings && settings->isVisible());
    table = settings->findChild<QTableWidget*>(QStringLiteral("textReplacementTable"));
    remove = settings->findChild<QPushButton*>(QStringLiteral("textReplacementRemoveButton"));
    ASSERT_TRUE(table && remove);
    const int last = table->rowCount() - 1;
    ASSERT_EQ(table->item(last, 0)->text(), QStringLiteral("omw"));
    table->selectRow(last);
    ASSERT_TRUE(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    settle();
    // Compares the whole table, so the defaults must be intact and "omw" alone gone.
    EXPECT_EQ(controls::textReplacementTable(), controls::defaultTextReplacementTable());
    settings->close();
    settle();
    activate(frontController()->window());
    text = newTextFigure(view);
    ASSERT_TRUE(text);
    // The replacement switch is still on from before, so the text stays because the entry is gone
    // and not because replacing is off.
    QTest::keyClicks(text, QStringLiteral("omw "));
    EXPECT_EQ(text->string(), QStringLiteral("omw "));
}

} // namespace
} // namespace tavlo::journeys
