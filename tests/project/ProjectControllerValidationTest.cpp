// The project window's menu validation over a real window: what reaches the
// window controller is enabled only when something will happen.
#include "project/ProjectController.h"
#include "project/ProjectToolbar.h"

#include "ProjectWindowTestSupport.h"
#include "controls/HVZoomScrollView.h"
#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/Menus.h"
#include "platform/UndoManager.h"
#include "platform/UndoStep.h"
#include "project/IdeaSpaceContentController.h"
#include "project/NavigationController.h"
#include "project/ProjectWindowKeys.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <gtest/gtest.h>

#include <QSignalBlocker>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

using window_test::ProjectWindowFixture;
using window_test::RecordingController;

namespace {

// Opens a real window and makes it active before each test, because validation here follows the
// focus and the responder chain.
class ProjectControllerValidation : public ProjectWindowFixture {
protected:
    void SetUp() override
    {
        document = openDocument();
        controller = openWindow(document);
        activate();
    }

    // activateWindow() is a request to the window system, while setActiveWindow() tells Qt
    // directly. The events are then processed so that the focus has settled before a test looks
    // for a target. Has to be called again after anything that shows the window anew.
    void activate()
    {
        QWidget* window = controller->window();
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }

    // Validated as a menu opening does: through the real responder chain.
    bool enabled(platform::MenuItem& item)
    {
        // Puts the focus on the window itself first. A test that wants an outline or a text field
        // to keep the focus must therefore call platform::updateMenuItem() directly.
        controller->window()->setFocus();
        return platform::updateMenuItem(&item);
    }

    // For tests that need just the answer. The item is gone on return, so a title or check mark
    // set by validation can't be read; use the other overload for those.
    bool enabled(const char* action)
    {
        platform::MenuItem item(QStringLiteral("Item"), QString::fromLatin1(action), QString());
        return enabled(item);
    }

    // Adds an idea space at the top level and returns its asset. It does not go there, so neither
    // the shown item nor the history is changed by it. The drawing is closed at once, since the
    // tests work with the asset alone.
    tavlocore::TXAssetPointer addIdeaSpace(const QString& title)
    {
        auto* organizer = document->organizerItemManager();
        auto drawing = organizer->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
        organizer->closeDrawing(drawing);
        return document->assetLibrary()->assetWithUUID(drawing->assetUUID());
    }

    project::ProjectDocument* document = nullptr;
    RecordingController* controller = nullptr;
};

} // namespace

// The window answers these actions for the organizer, so finding a target proves nothing about
// whether a command works. Validation has to look one step further, at the organizer behind the
// window and at its selection.
TEST_F(ProjectControllerValidation, ForwardedActionsAreEnabledOnlyWhenTheOrganizerAnswersThem)
{
    // Rows that leave out the last value get false from the member's initializer, which means the
    // selection does not stand in the way.
    const struct {
        const char* action;
        bool organizerAnswers;
        // Answered, yet off for the fixture's selection.
        bool offForSelection = false;
    } cases[] = {
        {"toggleFilter:", true},          {"toggleJournal:", true},        {"toggleArchive:", true},
        {"toggleTrash:", true},           {"toggleSections:", true},       {"renameSelectedOrganizerItem:", true},
        // No item of the fixture has a flag for the column to show.
        {"toggleOrganizerFlagsColumn:", true, true}, {"addIdeaSpace:", true},    {"addFolder:", true},
        {"deleteSelectedOrganizerItems:", true}, {"gotoHome:", true},    {"copyAsJumpTarget:", true},
        {"spreadPDF:", true, true},       {"expandAllOrganizerItems:", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.action);
        const QString action = QString::fromLatin1(test.action);
        EXPECT_TRUE(project::ProjectController::isOrganizerForwardedAction(action));
        // The window answers every one, so the chain stops here.
        EXPECT_EQ(platform::targetForAction(action, nullptr, nullptr), controller);
        // The window answering is not enough: the organizer must have the action too.
        EXPECT_EQ(platform::respondsToAction(controller->organizer(), action), test.organizerAnswers);
        // For "spreadPDF:" this is true && !true, so the item is expected off although the
        // organizer has the action; for "gotoHome:" it is true && !false, so it is expected on.
        EXPECT_EQ(enabled(test.action), test.organizerAnswers && !test.offForSelection);
    }
}

// Outside the canvas the clipboard items belong to a focused outline: the
// organizer takes them there, and nothing else does.
TEST_F(ProjectControllerValidation, ClipboardActionsOutsideTheCanvasGoOnlyToAFocusedOutline)
{
    const char* const actions[] = {"cut:", "copy:", "paste:", "delete:", "duplicate:", "copyAsPNG:", "pasteAsAlias:"};
    // A row of this project on the clipboard, so that both pastes have something to take.
    const auto asset = addIdeaSpace(QStringLiteral("Draft"));
    organizer::OrganizerController* organizer = controller->organizer();
    controls::HVOutlineView* outline = organizer->organizerOutlineView();
    // The outline must have the focus before the row is selected and copied, and the events are
    // processed so that the change has taken effect.
    outline->setFocus();
    QApplication::processEvents();
    // The last argument is false, so this row replaces the earlier selection instead of joining
    // it.
    outline->selectRowIndexesByExtendingSelection({outline->rowForItem(organizer->organizerNodeForAsset(asset))}, false);
    organizer->copy(nullptr);
    for (const char* action : actions) {
        SCOPED_TRACE(action);
        EXPECT_TRUE(platform::respondsToAction(controller->organizer(), QString::fromLatin1(action)));
        // Validated without the enabled() helper, which would take the focus away from the
        // outline.
        platform::MenuItem item(QStringLiteral("Item"), QString::fromLatin1(action), QString());
        EXPECT_TRUE(platform::updateMenuItem(&item));
    }
    // The row is still selected and still on the clipboard; only the focus has moved, and that
    // alone turns every one of these actions off.
    for (const char* action : actions) {
        SCOPED_TRACE(action);
        EXPECT_FALSE(enabled(action)) << "the window itself has the focus";
    }
}

// With an outline in focus Edit › Undo and Redo step through the project's
// changes and name them; elsewhere outside a canvas nothing answers them.
TEST_F(ProjectControllerValidation, UndoAndRedoWithAnOutlineFocusedGoToTheProjectsSteps)
{
    const auto asset = addIdeaSpace(QStringLiteral("Draft"));
    platform::UndoManager* undo = document->project()->undoManager();
    // Adding the idea space may have left steps of its own; without clearing them the first check
    // could find something to undo.
    undo->removeAllActions();
    controller->organizer()->organizerOutlineView()->setFocus();
    QApplication::processEvents();
    platform::MenuItem undoItem(QStringLiteral("Undo"), QStringLiteral("undo:"), QString());
    platform::MenuItem redoItem(QStringLiteral("Redo"), QStringLiteral("redo:"), QString());
    EXPECT_FALSE(platform::updateMenuItem(&undoItem)) << "nothing to undo";
    EXPECT_FALSE(platform::updateMenuItem(&redoItem));

    {
        // The step lives as long as this block, so the new title falls inside it and the step is
        // finished before the menu is validated.
        platform::UndoStep step(undo, "Rename");
        asset->setTitle(QStringLiteral("Final"));
    }
    ASSERT_TRUE(platform::updateMenuItem(&undoItem));
    // Validation also rewrites the title, so the item names the change that it would take back.
    EXPECT_EQ(undoItem.title(), undo->undoMenuItemTitle());
    EXPECT_TRUE(undoItem.title().endsWith(platform::localizedString("Rename")));
    EXPECT_FALSE(platform::updateMenuItem(&redoItem));
    // Triggering undo must restore the old title and at the same time give Redo something to do.
    undoItem.trigger();
    EXPECT_EQ(asset->title(), QStringLiteral("Draft"));
    ASSERT_TRUE(platform::updateMenuItem(&redoItem));
    redoItem.trigger();
    EXPECT_EQ(asset->title(), QStringLiteral("Final"));

    // The redo above has left a step that could be undone, so the item is off because of the focus
    // and not for want of a step.
    EXPECT_FALSE(enabled(undoItem)) << "the window itself has the focus";
}

// The title is set by validation from the present state, so it must name the opposite: "Hide"
// while the part is visible, "Show" while it is not.
TEST_F(ProjectControllerValidation, ShowAndHideItemsNameWhatTheyWillDo)
{
    struct Case {
        const char* action;
        const char* hide;
        const char* show;
        // A function rather than a value, because the state is read again before and after each
        // trigger.
        std::function<bool()> visible;
    };
    const Case cases[] = {
        {"toggleFilter:", "Hide Organizer Filter", "Show Organizer Filter",
         [this] { return controller->organizer()->isFilterVisible(); }},
        {"toggleJournal:", "Hide Journal", "Show Journal",
         [this] { return controller->organizer()->isJournalVisible(); }},
        {"toggleShelf:", "Hide Shelf", "Show Shelf", [this] { return controller->isShelfVisible(); }},
        {"toggleStatusBar:", "Hide Status Bar", "Show Status Bar", [this] { return controller->isStatusBarVisible(); }},
        {"toggleInspectorBar:", "Hide Inspector Bar", "Show Inspector Bar",
         [this] { return controller->isInspectorBarVisible(); }},
        {"toggleOrganizer:", "Hide Organizer", "Show Organizer", [this] { return controller->isOrganizerVisible(); }},
        {"toggleFullScreen:", "Exit Full Screen", "Enter Full Screen", [this] { return controller->isFullScreen(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.action);
        platform::MenuItem item(QStringLiteral("Item"), QString::fromLatin1(test.action), QString());
        // Two rounds cover both directions whatever state the window starts in, and they leave it
        // as it was.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(enabled(item));
            EXPECT_EQ(item.title(), QString::fromLatin1(test.visible() ? test.hide : test.show));
            const bool before = test.visible();
            item.trigger();
            // Lets the window carry out the change before its state is read.
            QApplication::processEvents();
            EXPECT_NE(test.visible(), before) << "the item did not change what it names";
        }
    }
}

TEST_F(ProjectControllerValidation, HistoryIsOfferedWhenThereIsSomeAndNoTextIsEdited)
{
    // Opening shows the first item, and nothing is there to go back to.
    ASSERT_EQ(controller->navigationController()->primaryHistory().size(), 1);
    // The single entry is the item shown now, so there is no step in either direction.
    EXPECT_FALSE(enabled("goBackwardInHistory:"));
    EXPECT_FALSE(enabled("goForwardInHistory:"));
    const auto a = addIdeaSpace(QStringLiteral("A"));
    const auto b = addIdeaSpace(QStringLiteral("B"));
    using tavlocore::TXBaseJumpTarget;
    // The history grows through navigation. After these two jumps it holds the first item, A and
    // B, and the position is at its end: back is possible, forward is not.
    ASSERT_TRUE(controller->gotoJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(a->uuid())));
    ASSERT_TRUE(controller->gotoJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(b->uuid())));
    EXPECT_TRUE(enabled("goBackwardInHistory:"));
    EXPECT_FALSE(enabled("goForwardInHistory:"));

    platform::MenuItem back(QStringLiteral("Back"), QStringLiteral("goBackwardInHistory:"), QString());
    ASSERT_TRUE(enabled(back));
    back.trigger();
    // One step back from B is A, and B is now what lies ahead.
    EXPECT_EQ(controller->contentController()->primarySubContentAsset(), a);
    EXPECT_TRUE(enabled("goForwardInHistory:"));

    // The keys of these commands belong to the text being edited.
    auto* field = new QLineEdit(controller->window());
    field->show();
    field->setFocus();
    QApplication::processEvents();
    platform::MenuItem forward(QStringLiteral("Forward"), QStringLiteral("goForwardInHistory:"), QString());
    // Going forward is still possible, as checked just before, so it is the focused text field
    // that turns the item off. The enabled() helper would move the focus away and hide this.
    EXPECT_FALSE(platform::updateMenuItem(&forward));
    // The field is a child of the window and would otherwise stay there, with the focus, until the
    // window goes.
    delete field;
}

// Each command that must go off is first seen enabled where it has an item of its own, so that the
// change can be put down to the read-only flag.
TEST_F(ProjectControllerValidation, AReadOnlyProjectKeepsTheDisplayCommandsAndDropsTheChanges)
{
    platform::MenuItem advanced(QStringLiteral("Item"), QStringLiteral("toggleWindowAlwaysOnTop:"), QString());
    QMenu advancedMenu(QStringLiteral("Advanced"));
    // addAction() does not take ownership of an existing action, so the menu and its items can all
    // live on the stack.
    advancedMenu.addAction(&advanced);
    platform::MenuItem importing(QStringLiteral("Import…"), QStringLiteral("importAsset:"), QString());
    platform::MenuItem inAdvanced(QStringLiteral("Show Shelf Module"), QStringLiteral("showLibrary:"), QString());
    advancedMenu.addAction(&inAdvanced);

    EXPECT_TRUE(enabled(importing));
    EXPECT_TRUE(enabled(inAdvanced));
    document->project()->setReadOnly(true);
    EXPECT_FALSE(enabled(importing));
    EXPECT_FALSE(enabled(inAdvanced));
    EXPECT_FALSE(enabled("revertDocumentToSaved:"));
    // These change what is shown, printed or searched and leave the project as it is, so they stay
    // on.
    for (const char* action : {"toggleShelf:", "toggleFilter:", "toggleStatusBar:", "printProject:",
                               "toggleWindowAlwaysOnTop:", "find:"}) {
        SCOPED_TRACE(action);
        EXPECT_TRUE(enabled(action));
    }
    // This item sits in the same menu as the disabled one above, so being in that menu does not
    // decide the answer by itself.
    EXPECT_TRUE(enabled(advanced));
    // Nothing presents yet.
    EXPECT_FALSE(enabled("showPresentation:"));
    EXPECT_FALSE(enabled("showPresentationInWindow:"));
}

// The check mark is written during validation and not by the trigger, so each item has to be
// validated again before its state is read.
TEST_F(ProjectControllerValidation, ItemsThatPickAValueCarryTheCheckMark)
{
    platform::MenuItem onTop(QStringLiteral("Float"), QStringLiteral("toggleWindowAlwaysOnTop:"), QString());
    ASSERT_TRUE(enabled(onTop));
    EXPECT_EQ(onTop.state(), platform::ControlStateValueOff);
    onTop.trigger();
    // A new window level shows the window anew.
    activate();
    ASSERT_TRUE(enabled(onTop));
    EXPECT_EQ(onTop.state(), platform::ControlStateValueOn);

    // The two items share one action and differ in their title alone, so the title is what tells
    // the units apart.
    platform::MenuItem points(QStringLiteral("Points"), QStringLiteral("takeRulerUnitsFrom:"), QString());
    platform::MenuItem inches(QStringLiteral("Inches"), QStringLiteral("takeRulerUnitsFrom:"), QString());
    ASSERT_TRUE(enabled(points));
    ASSERT_TRUE(enabled(inches));
    EXPECT_EQ(points.state(), platform::ControlStateValueOn);
    EXPECT_EQ(inches.state(), platform::ControlStateValueOff);
    inches.trigger();
    // Called to renew the check marks; the returned answer is not needed. Both are validated,
    // because picking one unit must also clear the mark of the other.
    enabled(points);
    enabled(inches);
    EXPECT_EQ(points.state(), platform::ControlStateValueOff);
    EXPECT_EQ(inches.state(), platform::ControlStateValueOn);
}

TEST_F(ProjectControllerValidation, ZoomItemsFollowTheScaleOfTheActivePane)
{
    // The cast gives null for a pane of another kind, which the assertion after it catches.
    auto* pane = qobject_cast<project::IdeaSpaceContentController*>(
        controller->contentController()->activeSubContentController());
    ASSERT_TRUE(pane);
    controls::HVZoomScrollView* zoom = pane->zoomScrollView();
    ASSERT_TRUE(zoom);
    platform::MenuItem fit(QStringLiteral("Item"), QStringLiteral("zoomAllToFit:"), QString());
    zoom->setRequestedScaleFactor(1.0);
    // Asks the controller directly, without the responder chain, so the focus plays no part in
    // this test.
    EXPECT_TRUE(controller->validateMenuItem(&fit));
    // Opened by a key equivalent, the item keeps its plain form.
    EXPECT_EQ(fit.title(), QStringLiteral("Zoom to Fit"));
    // Validation changes the action as well as the title: the item came in with "zoomAllToFit:"
    // and is validated below as "zoomToFit:".
    EXPECT_EQ(fit.action(), QStringLiteral("zoomToFit:"));
    platform::MenuItem zoomIn(QStringLiteral("Item"), QStringLiteral("zoomIn:"), QString());
    EXPECT_TRUE(controller->validateMenuItem(&zoomIn));

    // At the fitting scale, fitting again would do nothing, and zooming out ends there too, so
    // both items go off.
    zoom->setRequestedScaleFactor(controls::HVZoomScrollView::zoomToFitScaleFactor());
    EXPECT_FALSE(controller->validateMenuItem(&fit));
    platform::MenuItem zoomOut(QStringLiteral("Item"), QStringLiteral("zoomOut:"), QString());
    EXPECT_FALSE(controller->validateMenuItem(&zoomOut));
    zoom->setRequestedScaleFactor(4.0);
    // With the toolbar's zoom slider, Zoom In ends where the slider does.
    project::ToolbarZoomSlider* slider = controller->toolbarZoomSlider();
    ASSERT_TRUE(slider);
    // Only the slider's place is asked here, not the zoom it would make.
    const QSignalBlocker quiet(slider);
    // One below the maximum leaves room for a step, and the maximum itself does not. The pane's
    // scale stays at 4.0 throughout, so the slider's position is what decides for Zoom In.
    slider->setValue(slider->maximum() - 1);
    EXPECT_TRUE(controller->validateMenuItem(&zoomIn));
    slider->setValue(slider->maximum());
    EXPECT_FALSE(controller->validateMenuItem(&zoomIn));
    EXPECT_TRUE(controller->validateMenuItem(&zoomOut));

    // An empty pane has nothing to zoom.
    controller->contentController()->gotoJumpTargetInPrimaryView(std::nullopt, true);
    platform::MenuItem actual(QStringLiteral("Item"), QStringLiteral("zoomToActualSize:"), QString());
    EXPECT_FALSE(controller->validateMenuItem(&zoomOut));
    // Unlike Zoom Out, this item stays enabled with an empty pane, and it gets its plain title.
    EXPECT_TRUE(controller->validateMenuItem(&actual));
    EXPECT_EQ(actual.title(), QStringLiteral("Actual Size"));
}

TEST_F(ProjectControllerValidation, CommandsWithoutAWorkingReceiverAreDisabled)
{
    // Sleuth's window does not exist yet.
    for (const char* action : {"showSleuth:"}) {
        SCOPED_TRACE(action);
        // The window does answer the action, so the item is off through validation and not because
        // no target was found.
        EXPECT_EQ(platform::targetForAction(QString::fromLatin1(action), nullptr, nullptr), controller);
        EXPECT_FALSE(enabled(action));
    }
    // The add button's popover answers a click without modifiers.
    EXPECT_EQ(platform::targetForAction(QStringLiteral("addOrganizerItem:"), nullptr, nullptr), controller);
    EXPECT_TRUE(enabled("addOrganizerItem:"));
    EXPECT_TRUE(controller->canAddOrganizerItem());
}

// Making previews is allowed in a read-only project, while marking all of them as outdated is not.
// The delete item is checked in a writable project first, so that the flag is seen to make the
// difference.
TEST_F(ProjectControllerValidation, PreviewCommandsAreEnabledAlsoInAReadOnlyProject)
{
    QMenu advancedMenu(QStringLiteral("Advanced"));
    platform::MenuItem deleteAll(QStringLiteral("Delete All Idea Space Previews"),
                                 QStringLiteral("deleteAllIdeaSpacePreviews:"), QString());
    advancedMenu.addAction(&deleteAll);
    EXPECT_TRUE(enabled(deleteAll));
    document->project()->setReadOnly(true);
    for (const char* action : {"generateMissingIdeaSpacePreviews:", "regenerateAllIdeaSpacePreviews:"}) {
        SCOPED_TRACE(action);
        EXPECT_TRUE(enabled(action));
    }
    // Marking previews out of date changes the project.
    EXPECT_FALSE(enabled(deleteAll));
}

// Puts a real Organizer menu into the window's menu bar, so that the items are validated from
// inside a top-level menu and not as loose ones.
TEST_F(ProjectControllerValidation, TheOrganizerMenuKeepsTheReadOnlyRule)
{
    // QMainWindow creates an empty menu bar here if the window has none yet.
    QMenuBar* bar = qobject_cast<QMainWindow*>(controller->window())->menuBar();
    auto* organizerMenu = new QMenu(QStringLiteral("Organizer"), bar);
    auto* top = new platform::MenuItem(QStringLiteral("Organizer"), QString(), QString(), bar);
    // The tag marks the top item as the organizer's, so the rule does not hang on a title that can
    // be translated.
    top->setTag(project::kMenuOrganizerTag);
    top->setSubmenu(organizerMenu);
    bar->addAction(top);
    platform::MenuItem* rename = platform::addItemWithTitleActionKeyEquivalent(
        organizerMenu, QStringLiteral("Rename"), QStringLiteral("renameSelectedOrganizerItem:"), QString());
    platform::MenuItem* journal = platform::addItemWithTitleActionKeyEquivalent(
        organizerMenu, QStringLiteral("Journal"), QStringLiteral("toggleJournal:"), QString());

    EXPECT_TRUE(enabled(*rename));
    ASSERT_TRUE(enabled(*journal));
    // Validation replaces the plain "Journal" with what the item will do; the journal is hidden at
    // the start, so it offers to show it.
    EXPECT_EQ(journal->title(), QStringLiteral("Show Journal"));
    document->project()->setReadOnly(true);
    // Renaming changes the project and goes off, while showing the journal is a matter of display
    // and stays on.
    EXPECT_FALSE(enabled(*rename));
    EXPECT_TRUE(enabled(*journal));
    // Deleting the item takes it out of the menu bar; the submenu has the bar as its parent and
    // goes with it.
    delete top;
}

TEST_F(ProjectControllerValidation, SectionStepsAreOfferedWhileThereIsASectionToGoTo)
{
    // Adds a section at the top level, so that there is one to step to; the events are then
    // processed to let the organizer take it in.
    document->organizerItemManager()->createSectionWithTitleParentAtIndex(QStringLiteral("Later"), nullptr, -1);
    QApplication::processEvents();
    EXPECT_FALSE(enabled("selectPreviousSection:")) << "the first section is shown";
    platform::MenuItem next(QStringLiteral("Next Section"), QStringLiteral("selectNextSection:"), QString());
    int steps = 0;
    // Steps forward for as long as the item is offered. The limit of 10 ends the loop if it were
    // offered for ever.
    while (enabled(next) && steps < 10) {
        const auto before = controller->organizer()->currentSectionAsset();
        next.trigger();
        // An enabled item must lead to another section, so each step is checked on its own and not
        // just the last one.
        EXPECT_NE(controller->organizer()->currentSectionAsset(), before) << "an enabled step went nowhere";
        ++steps;
    }
    EXPECT_GE(steps, 1);
    // Tells the two ways out of the loop apart: after reaching the limit there would still be a
    // next section and this would fail.
    EXPECT_FALSE(controller->canGoNextSection());
    EXPECT_TRUE(enabled("selectPreviousSection:"));
}

// Markdown preview and style files.
TEST_F(ProjectControllerValidation, MarkdownStyleFilesNeedAWritableProjectAndThePreviewItemShows)
{
    // These two work on files of the project, so a writable project is all they need.
    EXPECT_TRUE(enabled("editMarkdownStyleFile:"));
    EXPECT_TRUE(enabled("importMarkdownStyleFile:"));
    EXPECT_FALSE(enabled("editGlobalMarkdownStyleFile:")) << "no personal repository";
    // The repositories are exchanged while the window is open, and the next validation must notice
    // it without the window being opened again.
    documents.repositories = tavlocore::TXRepositoryManager(QString(), path(QStringLiteral("Repository")));
    EXPECT_TRUE(enabled("editGlobalMarkdownStyleFile:"));

    platform::MenuItem streaming(QStringLiteral("Markdown Preview"), QStringLiteral("toggleStreamToMarked:"), QString());
    // The check mark follows this default, which is set before the item is validated.
    defaults().setBoolForKey(true, QStringLiteral("Marked Preview"));
    ASSERT_TRUE(enabled(streaming));
    EXPECT_FALSE(streaming.isHidden());
    EXPECT_EQ(streaming.state(), platform::ControlStateValueOn);
    // Without the application for the preview the item is hidden altogether, not just disabled, so
    // the return value of the next call is ignored.
    controller->setMarkedAppInstalled(false);
    enabled(streaming);
    EXPECT_TRUE(streaming.isHidden());
    // Removes the setting again, so that it does not reach beyond this part of the test.
    defaults().removeObjectForKey(QStringLiteral("Marked Preview"));

    document->project()->setReadOnly(true);
    EXPECT_FALSE(enabled("editMarkdownStyleFile:"));
    EXPECT_FALSE(enabled("importMarkdownStyleFile:"));
    EXPECT_TRUE(enabled("editGlobalMarkdownStyleFile:")) << "the global file is no part of the project";
}
