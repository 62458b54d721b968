/*
 * Drives the canvas view's Markdown commands by action name and checks what they leave in the open
 * editor, in the figure and in the preferences. A formatting command changes the editor's text
 * first; the figure keeps its old text until editing is stopped, so the tests read both sides at
 * different moments. The alert test queues its answer before it sends the command, then looks at
 * the recorded request, the project flag, the stored setting and the host's counter. Alerts and
 * user defaults are shared beyond one test, so they are put back afterwards.
 */
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/text/HVTextView.h"
#include "platform/ActionDispatch.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/view/TXEvent.h"

#include <gtest/gtest.h>

#include <QTest>

#include <optional>

using namespace tavlocore;
using platform::AlertFirstButtonReturn;
using platform::AlertSecondButtonReturn;
using platform::AlertThirdButtonReturn;
using transfertest::alerts;

namespace {

const QString kDashedListsKey = kTXPreferencesMarkdownDashedLists;

class MarkdownFormattingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The view reports to the fake host through this pointer, which is how the alert test can
        // count preview deletions.
        view()->setHost(&host);
        // The alert record lives outside the fixture, so it is emptied on both sides of a test and
        // no queued answer or old alert carries over.
        alerts().reset();
    }
    void TearDown() override { alerts().reset(); }

    canvas::IdeaSpaceView* view() const { return fixture.view(); }
    // The tests call this only once editing has started, since the editor belongs to the figure
    // being edited.
    controls::HVTextView* editor() const { return view()->figureEditor(); }
    QString editorText() const { return editor()->attributedString().string(); }
    TXProject& project() const { return *fixture.space.project; }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // Edits a new text figure with the range selected in its editor.
    std::shared_ptr<TXTextFigure> editText(const QString& text, TXTextRange selection)
    {
        // The selection comes last because it is set on the editor that starting to edit the
        // figure provides.
        const auto figure = fixture.addText(text, QRectF(40, 40, 200, 120));
        EXPECT_TRUE(view()->startEditingFigureWithEvent(figure, TXEvent()));
        editor()->setSelectedRange(selection);
        return figure;
    }

    // Goes through the action dispatch with the view as target and no sender, so the name must
    // match the action exactly, final colon included.
    void send(const char* action) { platform::sendAction(QString::fromLatin1(action), view(), nullptr); }

    transfertest::CanvasFixture fixture;
    IdeaSpaceViewFakeHost host;
};

// The selection is a start and a length within the text in "before"; a length of 0 is a bare
// caret.
struct CommandCase {
    const char* action;
    const char* before;
    TXTextRange selection;
    const char* after;
};

TEST_F(MarkdownFormattingTest, EachCommandRewritesTheEditedLinesAsOneStepOfTheEditorsUndo)
{
    // Whole lines are rewritten even if the selection only touches them: in "one\ntwo" the range
    // {1, 5} runs from "n" to "w", yet both lines get a marker. A caret counts as its line, so {6,
    // 0} in "said\nlater" quotes "later" alone. The dashed case swaps an existing "* " for "- "
    // instead of adding a second marker, and the check case flips each line by itself.
    const CommandCase cases[] = {
        {"formatSelectedTextAsMarkdownBulletedList:", "one\ntwo", {1, 5}, "* one\n* two"},
        {"formatSelectedTextAsMarkdownDashedList:", "* one\ntwo", {0, 9}, "- one\n- two"},
        {"formatSelectedTextAsMarkdownNumberedList:", "one\ntwo\nthree", {0, 13}, "1. one\n2. two\n3. three"},
        {"formatSelectedTextAsMarkdownChecklist:", "one\ntwo", {0, 0}, "- [ ] one\ntwo"},
        {"formatSelectedTextAsMarkdownBlockQuote:", "said\nlater", {6, 0}, "said\n> later"},
        {"formatSelectedTextAsMarkdownCodeBlock:", "let x", {0, 5}, "```\nlet x\n```"},
        {"formatSelectedTextAsMarkdownTable:", "a\tb\n1\t2", {0, 7}, "| a | b |\n| --- | --- |\n| 1 | 2 |"},
        {"toggleSelectedTextMarkdownChecks:", "- [ ] one\n- [x] two", {0, 19}, "- [x] one\n- [ ] two"},
    };
    project().setMarkdownDashedListSupported(true);
    for (const CommandCase& command : cases) {
        SCOPED_TRACE(command.action);
        const QString before = QString::fromUtf8(command.before);
        const auto figure = editText(before, command.selection);
        // With the history emptied here, the first undo below can only take back the command, not
        // the loading of the text.
        editor()->document()->clearUndoRedoStacks();
        send(command.action);
        EXPECT_EQ(editorText(), QString::fromUtf8(command.after));
        EXPECT_EQ(figure->activeText().string(), before) << "the figure takes the text when editing ends";

        // The keys go to the editor widget itself, so its own history is tested and not the
        // project's.
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editorText(), before) << "one undo takes the whole rewrite back";
        // Redo has to bring the rewrite back before editing stops, because the text in the editor
        // at that point is what the figure receives.
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(editorText(), QString::fromUtf8(command.after));

        // Stopping hands the editor's text to the figure and detaches the editor from it.
        view()->stopEditingFigure();
        EXPECT_EQ(figure->activeText().string(), QString::fromUtf8(command.after));
        EXPECT_EQ(figure->editor(), nullptr);
    }
}

TEST_F(MarkdownFormattingTest, TextAroundTheMarkersKeepsItsAttributes)
{
    // The figure starts empty and gets its bold text before editing begins, so that the editor
    // opens with the attributes already in place.
    const auto figure = fixture.addText(QString(), QRectF(40, 40, 200, 120));
    TXTextAttributes bold;
    bold.setBold(true);
    fixture.space.quietly([&] { figure->setActiveText(TXAttributedString(QStringLiteral("strong"), bold)); });
    ASSERT_TRUE(view()->startEditingFigureWithEvent(figure, TXEvent()));
    editor()->setSelectedRange(TXTextRange{0, 6});
    send("formatSelectedTextAsMarkdownBulletedList:");
    view()->stopEditingFigure();
    ASSERT_EQ(figure->activeText().string(), QStringLiteral("* strong"));
    // The marker "* " pushes the word two places on, so index 4 is the "r" of "strong", well
    // inside the text that was bold before.
    EXPECT_TRUE(figure->activeText().attributesAtIndex(4).isBold());
}

TEST_F(MarkdownFormattingTest, WithoutAFigureBeingEditedNothingChanges)
{
    const auto figure = fixture.addText(QStringLiteral("one"), QRectF(40, 40, 200, 120));
    // The figure is selected but has no open editor, which shows that selection alone is not
    // enough for these commands.
    fixture.select({figure});
    send("formatSelectedTextAsMarkdownBulletedList:");
    send("toggleSelectedTextMarkdownChecks:");
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("one"));
    // Unchanged text could still hide an empty undo step, so the history is checked as well.
    EXPECT_FALSE(fixture.space.undo()->canUndo());
}

// One starting state, one answer to the alert and the state expected afterwards. The button codes
// follow the order of the titles: first enables, second disables, third cancels.
struct DashedListAnswer {
    const char* name;
    bool projectBefore;
    // The stored setting; nullopt: not stored.
    std::optional<bool> settingBefore;
    int button;
    // Whether the alert's box for making the choice the global default is ticked.
    bool checkBox;
    bool projectAfter;
    std::optional<bool> settingAfter;
    // Whether the host should be asked once to delete previews; a cancelled alert must not ask at
    // all.
    bool redrawn;
};

TEST_F(MarkdownFormattingTest, DashedListAlertAnswers)
{
    QObject applicationDelegate;
    QObject* formerDelegate = platform::applicationDelegate();
    // A known object stands in as delegate so that the request's delegate can be compared by
    // address.
    platform::setApplicationDelegate(&applicationDelegate);
    // Registered as a text, so that a removed setting is told from one stored as off.
    defaults().registerDefaults({{kDashedListsKey, QStringLiteral("registered")}});
    // The box only matters together with a choice: with Cancel it is ticked, yet the setting stays
    // on. Disabling with the box removes the stored value rather than storing false, so the
    // registered value shows through again.
    const DashedListAnswer answers[] = {
        {"enable without the box: only the project", false, std::nullopt, AlertFirstButtonReturn, false, true,
         std::nullopt, true},
        {"enable with the box: the setting too", false, std::nullopt, AlertFirstButtonReturn, true, true, true, true},
        {"disable with the box removes the setting", true, true, AlertSecondButtonReturn, true, false, std::nullopt,
         true},
        {"disable without the box", true, true, AlertSecondButtonReturn, false, false, true, true},
        {"cancel changes nothing", true, true, AlertThirdButtonReturn, true, true, true, false},
    };
    for (const DashedListAnswer& answer : answers) {
        SCOPED_TRACE(answer.name);
        if (answer.settingBefore)
            defaults().setBoolForKey(*answer.settingBefore, kDashedListsKey);
        else
            defaults().removeObjectForKey(kDashedListsKey);
        project().setMarkdownDashedListSupported(answer.projectBefore);
        // Alerts from the previous case are dropped, so the count of 1 and front() below refer to
        // this case.
        alerts().reset();
        // Cleared after the project flag is set, so only deletions caused by the command are
        // counted.
        host.previewDeletions = 0;
        alerts().queueAlertAnswer(answer.button, answer.checkBox);
        send("toggleMarkdownDashedListSupport:");

        // Stops the test if no alert was shown, since front() on an empty list is undefined.
        ASSERT_EQ(alerts().alerts().size(), 1);
        const platform::AlertRequest& request = alerts().alerts().front().request;
        EXPECT_EQ(request.messageText, QStringLiteral("Markdown Dashed Lists"));
        EXPECT_EQ(request.informativeText,
                  answer.projectBefore
                      ? QStringLiteral("Support for markdown dashed lists is currently enabled within this project.")
                      : QStringLiteral("Support for markdown dashed lists is currently disabled within this project."));
        EXPECT_EQ(request.buttonTitles(), (QStringList{"Enable Markdown Dashed Lists", "Disable Markdown Dashed Lists",
                                                       "Cancel"}));
        // Index 2 is the third button, Cancel.
        EXPECT_EQ(request.effectiveKeyEquivalents().at(2), QKeySequence(Qt::Key_Escape));
        EXPECT_EQ(request.cancelCode(), AlertThirdButtonReturn) << "Escape answers Cancel";
        EXPECT_TRUE(request.showsSuppressionButton);
        EXPECT_EQ(request.suppressionButtonTitle, QStringLiteral("Make this the global default for all projects."));
        EXPECT_TRUE(request.showsHelp);
        EXPECT_EQ(request.helpAnchor, QStringLiteral("markdown/#markdown-dashed-lists"));
        EXPECT_EQ(request.delegate, &applicationDelegate);

        EXPECT_EQ(project().markdownDashedListsSupported(), answer.projectAfter);
        const QVariant setting = defaults().objectForKey(kDashedListsKey);
        // Reading a key with no stored value yields the registered one, so the text "registered"
        // proves that nothing is stored.
        EXPECT_EQ(setting, answer.settingAfter ? QVariant(*answer.settingAfter) : QVariant(QStringLiteral("registered")));
        EXPECT_EQ(host.previewDeletions, answer.redrawn ? 1 : 0);
    }
    // The defaults outlive this test; without these two lines later readers of the key would find
    // the text instead of a switch that is off.
    defaults().removeObjectForKey(kDashedListsKey);
    defaults().registerDefaults({{kDashedListsKey, false}});
    platform::setApplicationDelegate(formerDelegate);
}

} // namespace
