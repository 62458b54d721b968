// A user types a text figure, links it to a new idea space from its context
// menu, follows the link there and the back figure's link home again, and
// sees the figure a jump reached flash.
#include "CanvasJourneyFixture.h"

#include "controls/IdeaSpaceOverlayView.h"
#include "controls/text/HVTextView.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/project/TXProject.h"

#include "project/ProjectController.h"

namespace tavlo::journeys {
namespace {

// Links a typed text figure to a new idea space through the context menu and follows the links in
// both directions by double clicks. The tests share helpers that type a figure, resolve its jump
// action and follow it, each reporting failure by an empty result that the test then asserts on. A
// view is asked for again after each jump, and figures are compared by UUID once an idea space has
// been left and shown again. The back link's behaviour depends on a stored default, which one test
// sets before launching.
const QString kBackToSourceKey = QStringLiteral("Create Linked Idea Space Back To Source Figure");
const QString kAdornedFigureEditsKey = QStringLiteral("Double Click Adorned Figure Edits");

class LinkedIdeaSpaceJourney : public CanvasJourney {
protected:
    // A text figure with a visible link is edited by a double click unless
    // the user turned that off; this user has.
    void SetUp() override
    {
        CanvasJourney::SetUp();
        defaults().setBoolForKey(false, kAdornedFigureEditsKey);
    }
    void TearDown() override
    {
        defaults().removeObjectForKey(kAdornedFigureEditsKey);
        // Removed after each test, though only one sets it, so the choice cannot carry over into
        // the next one.
        defaults().removeObjectForKey(kBackToSourceKey);
        CanvasJourney::TearDown();
    }

    // Insert › Text, typed and ended with Enter.
    std::shared_ptr<tavlocore::TXBaseFigure> typeTextFigure(canvas::IdeaSpaceView* view, const char* text)
    {
        // The figure is returned only if it is the sole selection once editing has ended. Null
        // covers a refused menu command, an editor that did not open, and any other selection.
        if (!choose(QStringLiteral("createTextFigure:")) || !view->figureEditor())
            return nullptr;
        QTest::keyClicks(view->figureEditor(), QString::fromUtf8(text));
        // Key_Enter with the keypad modifier is how Qt reports the numeric pad's Enter, as
        // distinct from Key_Return of the main block.
        QTest::keyClick(view->figureEditor(), Qt::Key_Enter, Qt::KeypadModifier);
        settle();
        const TXFigureList selected = view->selectedFigures();
        return selected.size() == 1 ? selected.front() : nullptr;
    }

    // Where the figure's jump action leads.
    static std::optional<tavlocore::TXBaseJumpTarget> jumpOf(canvas::IdeaSpaceView* view,
                                                             const tavlocore::TXBaseFigure& figure)
    {
        // The action holds only the UUID of its target, so the target is looked up in the project.
        // A figure without an action, an action of another type or a view without a project gives
        // no target.
        const auto action = figure.figureAction();
        if (!action || action->type() != tavlocore::TXBaseAction::kTypeJump || !view->project())
            return std::nullopt;
        return view->project()->jumpTargetForJumpUUID(action->jumpTargetUUID());
    }

    // The figure's link followed by a double click on it, from an empty spot
    // so that no earlier click counts.
    canvas::IdeaSpaceView* follow(canvas::IdeaSpaceView* view, const tavlocore::TXBaseFigure& figure)
    {
        // Without a jump target the double click would test something else, so the helper gives up
        // before touching the canvas.
        if (!jumpOf(view, figure))
            return nullptr;
        click(view, QPointF(700, 600));
        doubleClick(view, figure.realizedBounds().center());
        // The view is read from the front controller after the jump, since the one passed in need
        // not be the one now shown. It is null if the active view is not an idea space.
        project::ProjectController* controller = frontController();
        return controller ? qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView()) : nullptr;
    }

    // The title belongs to the asset, not to the drawing, so it is found through the library by
    // the drawing's asset UUID. An unknown asset gives an empty title.
    static QString shownTitle(canvas::IdeaSpaceView* view)
    {
        const auto asset = view->project()->assetLibrary()->assetWithUUID(view->drawing()->assetUUID());
        return asset ? asset->title() : QString();
    }
};

TEST_F(LinkedIdeaSpaceJourney, ATypedFigureLinksToANewIdeaSpaceWhoseBackFigureLinksHome)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const QString home = shownTitle(view);
    const QString homeUUID = view->drawing()->assetUUID();
    const auto figure = typeTextFigure(view, "Garden plans");
    ASSERT_TRUE(figure);
    // Counted before the command, so that the check after it sees growth. That check asks only for
    // more assets, not for exactly one more.
    const auto assetCount = view->project()->assetLibrary()->assets().size();

    QMenu* menu = rightClick(view, figure->realizedBounds().center());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Create Linked Idea Space..."));
    EXPECT_GT(view->project()->assetLibrary()->assets().size(), assetCount);
    EXPECT_EQ(shownTitle(view), home) << "the new idea space is not opened";
    EXPECT_EQ(view->selectedFigures(), TXFigureList{figure});

    canvas::IdeaSpaceView* there = follow(view, *figure);
    ASSERT_TRUE(there);
    // The new idea space takes its title from the figure's text, and the figure inside it carries
    // the title of the idea space it leads back to.
    EXPECT_EQ(shownTitle(there), QStringLiteral("Garden plans"));
    const TXFigureList inside = figures(there);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside.front()->activeText().string(), home);
    EXPECT_EQ(inside.front()->bounds().topLeft(), QPointF(100, 100));

    canvas::IdeaSpaceView* back = follow(there, *inside.front());
    ASSERT_TRUE(back);
    EXPECT_EQ(shownTitle(back), home);
    EXPECT_EQ(back->drawing()->assetUUID(), homeUUID) << "the idea space is read again when shown again";
}

TEST_F(LinkedIdeaSpaceJourney, ABackLinkToTheSourceSelectsAndFlashesIt)
{
    // Set before launch, so the choice is in place for the whole session, including the moment the
    // link is created.
    defaults().setBoolForKey(true, kBackToSourceKey);
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto figure = typeTextFigure(view, "Reading list");
    ASSERT_TRUE(figure);
    QMenu* menu = rightClick(view, figure->realizedBounds().center());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Create Linked Idea Space..."));

    canvas::IdeaSpaceView* there = follow(view, *figure);
    ASSERT_TRUE(there);
    ASSERT_EQ(figures(there).size(), 1u);
    // A highlight lasts until 0.7 s after its jump. Waiting a full second keeps one from the first
    // jump out of the overlay counts below.
    advance(1.0);
    canvas::IdeaSpaceView* back = follow(there, *figures(there).front());
    ASSERT_TRUE(back);
    // The idea space is read again when shown again: the figure by its identity.
    ASSERT_EQ(back->selectedFigures().size(), 1u);
    EXPECT_EQ(back->selectedFigures().front()->uuid(), figure->uuid());
    // The four steps add up to 0.19, 0.20, 0.69 and 0.70 s after the jump, which puts one check
    // just before and one right at each edge of the highlight.
    advance(0.19);
    EXPECT_EQ(shownOverlays(back->window()), 0);
    advance(0.01);
    EXPECT_EQ(shownOverlays(back->window()), 1) << "the highlight shows 0.2 s after the jump";
    advance(0.49);
    EXPECT_EQ(shownOverlays(back->window()), 1);
    advance(0.01);
    EXPECT_EQ(shownOverlays(back->window()), 0) << "and is gone at 0.7 s";
}

TEST_F(LinkedIdeaSpaceJourney, TheItemIsDisabledForAFigureWithoutText)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto shape = drawShape(view, QRectF(120, 100, 100, 60));
    ASSERT_TRUE(shape);
    QMenu* menu = rightClick(view, shape->realizedBounds().center());
    ASSERT_TRUE(menu);
    // False is the expected answer here: the item cannot be chosen, and the shape is left without
    // an action.
    EXPECT_FALSE(chooseInMenu(menu, "Create Linked Idea Space..."));
    EXPECT_FALSE(shape->figureAction());
}

} // namespace
} // namespace tavlo::journeys
