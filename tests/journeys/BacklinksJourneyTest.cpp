// The user right-clicks a figure that is tied to others: a synced instance
// in another idea space takes them there and back, and a figure others link
// to lists its backlinks and references and gives them up once confirmed.
#include "CanvasJourneyFixture.h"

#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/PanelPresenter.h"

#include <QMenu>

namespace tavlo::journeys {
namespace {

// The links between figures are set up through the model, while the jumps and removals go through
// menu items, as a user would choose them. Sections are inserted into a small menu built by hand,
// an item is found by its title and chosen, and the result is read from the view then on show.
// Idea spaces added by a test are held by the fixture, because the test itself receives just a
// layer.
class BacklinksJourneyTest : public CanvasJourney {
protected:
    void TearDown() override
    {
        // The observer set in the second test captures local variables by reference. It is cleared
        // before the base teardown, so that no action sent from there can reach variables that are
        // gone.
        platform::setActionObserver(nullptr);
        CanvasJourney::TearDown();
    }

    // Another idea space of the window's project, kept while the test runs.
    std::shared_ptr<tavlocore::TXBaseLayer> addIdeaSpace(canvas::IdeaSpaceView* view, const QString& title)
    {
        auto drawing = view->project()->organizerItemManager()->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
        auto layer = tavlocore::TXBaseLayer::defaultLayer();
        drawing->addLayer(layer);
        // The caller gets the layer alone, so this reference keeps the drawing alive for as long
        // as the fixture exists.
        kept.push_back(drawing);
        settle();
        return layer;
    }

    canvas::IdeaSpaceView* shownView() const
    {
        // The view is looked up on each call, since a jump changes what the window shows; the cast
        // gives null if the active view is of another kind.
        return qobject_cast<canvas::IdeaSpaceView*>(frontController()->activeIdeaSpaceView());
    }

    // The figure context menu is one item long before the sections here.
    static std::unique_ptr<QMenu> contextMenu()
    {
        auto menu = std::make_unique<QMenu>();
        // The item takes the menu as its parent and is deleted with it. It also makes index 1 a
        // valid place to insert.
        menu->addAction(new platform::MenuItem(QStringLiteral("Layer"), QString(), QString(), menu.get()));
        return menu;
    }

    std::vector<std::shared_ptr<tavlocore::TXBaseDrawing>> kept;
};

TEST_F(BacklinksJourneyTest, AnInstanceElsewhereIsOneChoiceAwayAndItsOriginalOneChoiceBack)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto home = view->drawing();
    const auto principal = drawShape(view, QRectF(100, 100, 120, 80));
    ASSERT_TRUE(principal);
    click(view, QPointF(160, 140));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{principal});

    auto instance = tavlocore::TXBaseShape::create();
    instance->setBounds(QRectF(300, 200, 120, 80));
    addIdeaSpace(view, QStringLiteral("Elsewhere"))->addFigure(instance);
    // The principal's id is all that ties the two figures; they live in different drawings of the
    // same project.
    instance->setPrincipalFigureUUID(principal->uuid());

    auto menu = contextMenu();
    EXPECT_EQ(view->insertJumpsToFromPrincipalFigureToMenuAtIndex(menu.get(), 1), 2);
    ASSERT_TRUE(titled(menu.get(), QStringLiteral("Synced Figure Instances")));
    ASSERT_TRUE(chooseItem(titled(menu.get(), QStringLiteral("Elsewhere"))));

    // The earlier view pointer is not reused after the jump; the window is asked again for the
    // view it shows now.
    canvas::IdeaSpaceView* there = shownView();
    ASSERT_TRUE(there);
    EXPECT_EQ(there->drawing(), instance->drawing()) << "the window shows the instance's idea space";
    EXPECT_EQ(there->selectedFigures(), TXFigureList{instance});

    auto back = contextMenu();
    // Asked from the instance's side, the same call returns 3 where the original gave 2, as it now
    // also offers the way back.
    EXPECT_EQ(there->insertJumpsToFromPrincipalFigureToMenuAtIndex(back.get(), 1), 3);
    ASSERT_TRUE(chooseItem(titled(back.get(), QStringLiteral("Jump To Original Figure"))));
    canvas::IdeaSpaceView* again = shownView();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->drawing(), home);
    EXPECT_EQ(again->selectedFigures(), TXFigureList{principal});
}

TEST_F(BacklinksJourneyTest, ALinkedFigureListsItsLinksAndGivesUpItsReferencesOnceConfirmed)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto paper = drawShape(view, QRectF(100, 100, 120, 80));
    ASSERT_TRUE(paper);
    const auto project = view->project();

    const auto sources = addIdeaSpace(view, QStringLiteral("Sources"));
    // The two links run in opposite directions: the essay's action points at the paper, which
    // makes a backlink, while the paper itself holds a reference to the budget.
    auto essay = tavlocore::TXTextFigure::create();
    essay->setBounds(QRectF(20, 20, 120, 30));
    essay->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Essay")));
    sources->addFigure(essay);
    essay->setFigureAction(tavlocore::TXBaseAction::actionWithJumpTargetUUID(
        project->jumpUUIDForJumpTarget(tavlocore::TXBaseJumpTarget::jumpTargetWithFigure(*paper))));
    auto budget = tavlocore::TXTextFigure::create();
    budget->setBounds(QRectF(20, 80, 120, 30));
    budget->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Budget")));
    sources->addFigure(budget);
    // The type is registered before the reference is made, because the reference carries the id of
    // the type the manager returns.
    const auto type = project->referenceTypeManager()->addReferenceType(
        tavlocore::TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Source"), QColor(40, 80, 200)));
    paper->addReference(tavlocore::TXReference{
        type.uuid(), project->jumpUUIDForJumpTarget(tavlocore::TXBaseJumpTarget::jumpTargetWithFigure(*budget))});
    settle();
    // The sections are built without naming a figure, so the paper has to be the selected one when
    // the view is asked for them.
    click(view, QPointF(160, 140));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{paper});

    auto menu = contextMenu();
    EXPECT_EQ(view->insertBacklinksAndReferencesToMenuAtIndex(menu.get(), 1), 3);
    ASSERT_TRUE(titled(menu.get(), QStringLiteral("Backlinks")));
    ASSERT_TRUE(titled(menu.get(), QStringLiteral("Reference To")));
    platform::MenuItem* essayItem = titled(menu.get(), QStringLiteral("Essay"));
    ASSERT_TRUE(essayItem);
    EXPECT_EQ(essayItem->action(), QStringLiteral("openJumpTargetFrom:"));
    EXPECT_EQ(essayItem->target(), view);

    QStringList sent;
    platform::setActionObserver([&](const QString& action, QObject*, QObject* receiver) {
        // Actions received by other objects are left out, so the list shows what reached this
        // view.
        if (receiver == view)
            sent.append(action);
    });
    // The answer has to be queued before the item is chosen, because the question comes up while
    // the action is still running.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(chooseItem(titled(menu.get(), QStringLiteral("Remove All References"))));
    EXPECT_EQ(sent, QStringList{QStringLiteral("removeAllReferences:")});
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.messageText,
              QStringLiteral("Remove All References"));
    EXPECT_TRUE(paper->references().isEmpty());

    auto after = contextMenu();
    // The same call returned 3 while both sections were there. The essay's link belongs to the
    // essay, so removing the paper's own references leaves it alone.
    EXPECT_EQ(view->insertBacklinksAndReferencesToMenuAtIndex(after.get(), 1), 2) << "only the backlinks stay";
}

} // namespace
} // namespace tavlo::journeys
