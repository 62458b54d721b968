// The user follows links from the canvas: a backlink of its context menu
// shows the figure that links here, selected and flashing; Alt shows it in
// the other pane; a link into another project opens that project's window.
#include "CanvasJourneyFixture.h"

#include "controls/IdeaSpaceOverlayView.h"
#include "controls/text/CurrentEvent.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/MenuValidation.h"
#include "project/ContentController.h"
#include "project/ProjectController.h"
#include "project/SubContentController.h"

namespace tavlo::journeys {
namespace {

// Adds to the canvas journey what following a link needs: a second idea space to link from or to,
// and a way to see what either pane of the front window shows. The tests create the link's other
// end off screen, follow the link through the menu or openJumpTarget, let the window settle and
// then look the panes up again. The drawings made on the way are held by the fixture, so the
// figures handed to the tests can still be asked for their drawing.
class CanvasJumpsJourney : public CanvasJourney {
protected:
    // Another idea space of the window's project with one text figure.
    std::shared_ptr<tavlocore::TXTextFigure> addIdeaSpaceWithText(canvas::IdeaSpaceView* view, const QString& title,
                                                                  const QString& text)
    {
        platform::UndoManager* undo = view->undoManager();
        // Building the scene is not something the user did, so it is kept off the undo stack. The
        // matching enable call below must be reached, or later edits would go unrecorded.
        undo->disableUndoRegistration();
        auto drawing =
            view->project()->organizerItemManager()->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
        auto figure = tavlocore::TXTextFigure::create();
        figure->setupWithDefaultStyle();
        figure->setActiveText(tavlocore::TXAttributedString(text));
        figure->setBounds(QRectF(700, 500, 120, 30));
        drawing->topLayer()->addFigure(figure);
        undo->enableUndoRegistration();
        // The caller receives only the figure, so the drawing is held here for as long as the
        // fixture lives; the tests compare it with what a pane shows.
        kept.push_back(drawing);
        settle();
        return figure;
    }

    // Gives null when the pane is not there or shows something other than a canvas. The lookup
    // starts from the front window, so the answer changes when another window comes to the front.
    canvas::IdeaSpaceView* canvasOf(bool primary) const
    {
        project::ContentController* content = frontController()->contentController();
        auto* pane = primary ? content->primarySubContentController() : content->secondarySubContentController();
        return pane ? qobject_cast<canvas::IdeaSpaceView*>(pane->actualContentView()) : nullptr;
    }

    std::vector<std::shared_ptr<tavlocore::TXBaseDrawing>> kept;
};

// The link runs from the essay to the paper, and the test follows it backwards: it opens the menu
// on the paper and expects to land on the essay in the other idea space.
TEST_F(CanvasJumpsJourney, ABacklinkShowsTheLinkingFigureSelectedAndFlashing)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto paper = drawShape(view, QRectF(100, 100, 120, 80));
    ASSERT_TRUE(paper);
    const auto essay = addIdeaSpaceWithText(view, QStringLiteral("Sources"), QStringLiteral("Essay"));
    // The link is built in three steps: a jump target for the paper, the UUID the project gives
    // that target, and an action on the essay that carries the UUID.
    essay->setFigureAction(tavlocore::TXBaseAction::actionWithJumpTargetUUID(
        view->project()->jumpUUIDForJumpTarget(tavlocore::TXBaseJumpTarget::jumpTargetWithFigure(*paper))));
    settle();

    QMenu* menu = rightClick(view, paper->realizedBounds().center());
    ASSERT_TRUE(menu);
    // The backlink is found by the linking figure's text, "Essay", and not by the title of its
    // idea space, "Sources". The search includes submenus.
    platform::MenuItem* backlink = titled(menu, QStringLiteral("Essay"));
    ASSERT_TRUE(backlink);
    ASSERT_TRUE(platform::updateMenuItem(backlink)) << "the backlink can be followed";
    backlink->trigger();
    menu->close();
    settle();

    // The pane is asked again for its canvas, so the checks do not depend on the view from before
    // the jump still being the one shown.
    canvas::IdeaSpaceView* there = canvasOf(true);
    ASSERT_TRUE(there);
    EXPECT_EQ(there->drawing(), essay->drawing());
    EXPECT_EQ(there->selectedFigures(), TXFigureList{essay});
    EXPECT_TRUE(there->visibleRect().contains(essay->realizedBounds())) << "scrolled into view";
    // The highlight must be up after 0.2 and gone after a further 0.5, so 0.7 in total. Only
    // visible overlays are counted; a hidden one may remain in the window.
    advance(0.2);
    EXPECT_EQ(shownOverlays(there->window()), 1);
    advance(0.5);
    EXPECT_EQ(shownOverlays(there->window()), 0);
}

TEST_F(CanvasJumpsJourney, WithAltALinkOpensInTheOtherPane)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto home = view->drawing();
    const auto note = addIdeaSpaceWithText(view, QStringLiteral("Notes"), QStringLiteral("Note"));
    {
        // Alt counts as held only inside this block. The jump therefore has to pick its pane
        // during the call, and the later jump from the secondary pane runs without the modifier.
        const controls::CurrentEventModifiersScope alt(Qt::AltModifier);
        view->openJumpTarget(tavlocore::TXBaseJumpTarget::jumpTargetWithFigure(*note));
    }
    settle();
    canvas::IdeaSpaceView* secondary = canvasOf(false);
    ASSERT_TRUE(secondary) << "the secondary pane opened";
    EXPECT_EQ(secondary->drawing(), note->drawing());
    EXPECT_EQ(secondary->selectedFigures(), TXFigureList{note});
    ASSERT_TRUE(canvasOf(true));
    EXPECT_EQ(canvasOf(true)->drawing(), home) << "the primary pane keeps its idea space";

    // From the secondary pane, without Alt, the link stays there.
    const auto again = addIdeaSpaceWithText(view, QStringLiteral("More"), QStringLiteral("More"));
    // The new idea space was added through the primary view, but the jump starts from the
    // secondary one, and the starting pane is what decides where it opens.
    secondary->openJumpTarget(tavlocore::TXBaseJumpTarget::jumpTargetWithFigure(*again));
    settle();
    ASSERT_TRUE(canvasOf(false));
    EXPECT_EQ(canvasOf(false)->drawing(), again->drawing());
    EXPECT_EQ(canvasOf(true)->drawing(), home);
}

TEST_F(CanvasJumpsJourney, ALinkIntoAnotherProjectOpensItsWindowAndKeepsThisOne)
{
    const QString there = folder.filePath(QStringLiteral("There.tavlo"));
    QString ticketsUUID;
    ASSERT_TRUE(makeProjectPackage(there, [&](tavlocore::TXProject& project) {
        auto drawing = project.organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Tickets"),
                                                                                          nullptr, -1);
        // The UUID is taken while the drawing is still open; it is needed later to build the link
        // and to recognise the idea space that opened.
        ticketsUUID = drawing->assetUUID();
        project.organizerItemManager()->closeDrawing(drawing);
    }));
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* home = frontController();
    // Kept to show at the end that the first window still has the same project and was not reused
    // for the other one.
    const auto homeProject = home->project();
    const auto tickets = tavlocore::TXBaseJumpTarget::jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
        QUrl::fromLocalFile(there), ticketsUUID, QString());

    view->openJumpTarget(tickets);
    settle();
    advance(1.0);
    project::ProjectController* away = frontController();
    ASSERT_TRUE(away && away != home) << "the other project opened in a window of its own";
    EXPECT_EQ(away->project()->location(), there);
    EXPECT_EQ(away->contentController()->primarySubContentAsset()->uuid(), ticketsUUID);
    EXPECT_EQ(home->project(), homeProject);
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
