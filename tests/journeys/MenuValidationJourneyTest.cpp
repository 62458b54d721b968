// The canvas's menu validation in the real window: the main menu and a
// context menu offer a command under the same conditions, and so do the
// toolbar and a context menu for the arrangement commands.
#include "CanvasJourneyFixture.h"

#include "canvas/transfer/FigureArchiveTypes.h"
#include "platform/MenuValidation.h"
#include "platform/Menus.h"
#include "platform/ToolbarItem.h"
#include "project/ProjectController.h"

#include <QMenu>

namespace tavlo::journeys {
namespace {

// Compares the enabled state of one action across the main menu, a context menu and a toolbar
// item. One test pins exact answers as the selection and the read-only state change; the other
// only asks that the places agree while the canvas passes through four states. Both need a
// launched application with a project window in front, since the temporary toolbar item is
// attached to that window.
class MenuValidationJourneyTest : public CanvasJourney {
protected:
    // The main menu's answer, and that of a context-menu item and a toolbar
    // item of the same action, each validated as it is when it shows.
    struct Answers {
        // All answers start as false, so a main menu item that is not found counts as disabled,
        // besides failing its own expectation.
        bool mainMenu = false;
        bool contextMenu = false;
        bool toolbar = false;
    };

    Answers answersFor(const QString& action, bool inMainMenu)
    {
        Answers answers;
        // The arrangement actions skip this step, because a failed lookup would fail the test;
        // their mainMenu stays false and is never compared.
        if (inMainMenu) {
            platform::MenuItem* item = menuItem(action);
            EXPECT_TRUE(item) << action.toStdString();
            answers.mainMenu = item && item->isEnabled();
        }

        QMenu context;
        // The action string doubles as the title, and no target is given, so validation has only
        // the action to go by.
        platform::MenuItem* entry = platform::addItemWithTitleActionTarget(&context, action, action, nullptr);
        // This menu is never popped up, so it has to be updated by hand before its entry is read.
        platform::updateMenu(&context);
        answers.contextMenu = entry->isEnabled();

        platform::ToolbarItem button(action);
        button.setAction(action);
        // The button joins the front window just for validate() and is taken off again, so the
        // window does not keep an action local to this function.
        frontController()->window()->addAction(&button);
        answers.toolbar = button.validate();
        frontController()->window()->removeAction(&button);
        return answers;
    }

    // Menu actions compare context menu with main menu, arrangement actions compare toolbar with
    // context menu. Only equality is tested: two disabled answers pass as well as two enabled
    // ones. The state text tells in a failure message which situation was being checked.
    void expectAgreement(const QStringList& actions, const QStringList& arrangement, const char* state)
    {
        for (const QString& action : actions) {
            const Answers answers = answersFor(action, true);
            EXPECT_EQ(answers.contextMenu, answers.mainMenu) << state << ": " << action.toStdString();
        }
        for (const QString& action : arrangement) {
            const Answers answers = answersFor(action, false);
            EXPECT_EQ(answers.toolbar, answers.contextMenu) << state << ": " << action.toStdString();
        }
    }

    bool enabled(const char* action) { return menuItem(QString::fromLatin1(action))->isEnabled(); }
};

TEST_F(MenuValidationJourneyTest, CopyFollowsTheSelectionAndAReadOnlyProjectKeepsOnlyWhatChangesNothing)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // Clicking the empty canvas gives it the focus without selecting anything; the two assertions
    // after it secure what the disabled copy commands depend on.
    click(view, QPointF(400, 300));
    ASSERT_TRUE(view->hasFocus());
    ASSERT_TRUE(view->selectedFigures().empty());
    EXPECT_FALSE(enabled("copy:")) << "nothing to copy";
    EXPECT_FALSE(enabled("copyAsText:"));
    EXPECT_TRUE(enabled("exportStyle:")) << "with nothing selected it exports the idea space's style";
    EXPECT_TRUE(enabled("toggleRuler:"));

    const auto shape = drawShape(view, QRectF(100, 100, 180, 140));
    ASSERT_TRUE(shape);
    // Selected explicitly, so the checks below do not depend on what drawing leaves selected.
    view->addFigureAsOnlySelection(shape);
    EXPECT_TRUE(enabled("copy:"));
    EXPECT_TRUE(enabled("cut:"));
    EXPECT_TRUE(enabled("delete:"));
    EXPECT_TRUE(enabled("undo:"));
    EXPECT_EQ(menuItem(QStringLiteral("undo:"))->title(), view->undoManager()->undoMenuItemTitle());
    EXPECT_TRUE(enabled("exportAsPDF:")) << "a selected shape exports";

    // The shape is still selected, and cut and delete were enabled a moment ago, so their refusal
    // now comes from the read-only state and not from an empty selection.
    frontController()->project()->setReadOnly(true);
    EXPECT_TRUE(enabled("copy:")) << "copying changes nothing";
    EXPECT_TRUE(enabled("copyAsText:"));
    EXPECT_TRUE(enabled("selectAll:"));
    EXPECT_TRUE(enabled("toggleRuler:"));
    EXPECT_FALSE(enabled("cut:"));
    EXPECT_FALSE(enabled("delete:"));
    EXPECT_FALSE(enabled("paste:"));
    EXPECT_FALSE(enabled("toggleStickyLines:"));

    // Chosen while the project is still read-only, so this also shows that copy really works there
    // and is not merely enabled.
    ASSERT_TRUE(choose(QStringLiteral("copy:")));
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    EXPECT_TRUE(canvas::pasteboardHasType(*copied, canvas::kFigureArchivePasteboardType)) << "the enabled copy copies";
}

TEST_F(MenuValidationJourneyTest, MainMenuContextMenuAndToolbarAgree)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    click(view, QPointF(400, 300));
    const QStringList actions{
        QStringLiteral("copy:"),          QStringLiteral("copyAsText:"),      QStringLiteral("cut:"),
        QStringLiteral("delete:"),        QStringLiteral("selectAll:"),       QStringLiteral("undo:"),
        QStringLiteral("toggleRuler:"),   QStringLiteral("includeNotesWhenCopyingText:"),
        QStringLiteral("exportAsPDF:"),   QStringLiteral("focusOnSelected:"), QStringLiteral("copyFont:"),
    };
    // The toolbar's own items; the menus do not list them all.
    const QStringList arrangement{QStringLiteral("bringToFront:"), QStringLiteral("lock:"), QStringLiteral("group:"),
                                  QStringLiteral("follow:"), QStringLiteral("bundle:")};
    // With nothing drawn or selected, this round covers the answers that depend on a selection;
    // the next one repeats the same lists with a shape selected.
    expectAgreement(actions, arrangement, "nothing drawn");

    const auto shape = drawShape(view, QRectF(100, 100, 180, 140));
    ASSERT_TRUE(shape);
    view->addFigureAsOnlySelection(shape);
    expectAgreement(actions, arrangement, "a shape selected");

    frontController()->project()->setReadOnly(true);
    expectAgreement(actions, arrangement, "read-only");
    // Lifted again so that the hidden layer is the only thing that differs from the selected-shape
    // round.
    frontController()->project()->setReadOnly(false);

    view->activeLayer()->setHidden(true);
    expectAgreement(actions, arrangement, "hidden layer");
    // Agreement alone would also hold if every place wrongly enabled the command, so one definite
    // answer is checked here.
    EXPECT_FALSE(enabled("toggleRuler:")) << "nothing reaches a canvas on a hidden layer";
    view->activeLayer()->setHidden(false);
}

} // namespace
} // namespace tavlo::journeys
