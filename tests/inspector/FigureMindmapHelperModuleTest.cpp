/*
 * Drives the mind map helper module through its public calls and checks which add buttons it
 * offers, where they sit, which node they act on and what pressing them does. The fixture builds a
 * module of its own beside the view: activate() ties it to a selected figure, hover() feeds it a
 * pointer position, and the tests then read the target, the button list and the button frames. Two
 * nodes matter throughout: the anchor, which comes from the selection, and the target, which
 * follows the pointer. One test takes the same path through the window's own helper manager
 * instead. Stored settings are shared by the whole process, so the fixture clears the ones the
 * module reads and holds a guard over them.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/helpers/FigureMindmapHelperModuleController.h"
#include "project/FigureHelpers.h"
#include "project/ProjectController.h"
#include "tavlocore/collections/TXMindmapLayout.h"

#include <QPushButton>

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigureMindmapHelperModuleController;
using tavlocore::TXBaseFigure;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;
using tavlocore::TXMindmapLayout;
using Side = FigureMindmapHelperModuleController::Side;
using enum tavlocore::TXMindmapArrangement;

using Map = std::shared_ptr<TXCollectionFigure>;

// The order counts: the radius test at the end addresses the show radius as kKeys[0] and the hide
// radius as kKeys[1], so a new key belongs at the end.
const QStringList kKeys = {
    QStringLiteral("Figure Helper Hover Show Radius MindMap"),
    QStringLiteral("Figure Helper Hover Hide Radius MindMap"),
    QStringLiteral("Glow Padding"),
};

class FigureMindmapHelperModuleTest : public CollectionPopoverFixture {
protected:
    void SetUp() override
    {
        // The guard is built while the keys still hold their values, and only then are they
        // removed. Without the removal, a radius or padding stored on the machine would replace
        // the built-in ones the tests expect.
        kept = std::make_unique<KeptDefaults>(kKeys);
        for (const QString& key : kKeys)
            defaults().removeObjectForKey(key);
        CollectionPopoverFixture::SetUp();
        module = std::make_unique<FigureMindmapHelperModuleController>();
    }

    void TearDown() override
    {
        // The module was activated with the fixture's view, so it is deactivated and destroyed
        // before the base TearDown runs. The pointer is still null when SetUp ended before
        // creating the module.
        if (module)
            module->deactivate();
        module.reset();
        CollectionPopoverFixture::TearDown();
        kept.reset();
    }

    // A map of four main ideas, the first with two children.
    Map addFourIdeaMap(int arrangement)
    {
        // Only idea 0 gets children; ideas 1 to 3 stay leaves. The tests lean on this: idea 0
        // stands for a node with visible children, the others for nodes that still offer the child
        // button.
        Map map = addMindmap(4, QRectF(300, 200, 200, 160));
        const TXFigureList ideas = map->childrenOfFigure(map->rootFigure());
        addItem(*map, QStringLiteral("Child 1"), ideas.front());
        addItem(*map, QStringLiteral("Child 2"), ideas.front());
        quietly([&] { layoutOf(map)->setArrangementStyle(arrangement); });
        return map;
    }

    // Gives null for a map with a layout of another type. Callers use the result without a check,
    // so pass only maps built by addFourIdeaMap().
    static TXMindmapLayout* layoutOf(const Map& map) { return dynamic_cast<TXMindmapLayout*>(map->layout()); }

    void activate(const std::shared_ptr<TXBaseFigure>& figure)
    {
        // The figure is selected first, then the module is activated for it and refreshed. Calling
        // this again for another node of the same map does not move the target, which stays where
        // it was until hover() reports a new position.
        view->addFigureAsOnlySelection(figure);
        module->activateForFigureInIdeaSpaceView(figure, view);
        module->refreshForFigureInIdeaSpaceView(figure, view);
    }

    // The list is asked for with the active figure, not the hovered one. That it still changes
    // with the pointer comes from the target the module keeps itself.
    QList<QWidget*> views() { return module->helperViewsForFigureInIdeaSpaceView(module->activeFigure(), view); }

    static QRectF frameOf(QWidget* helperView)
    {
        // The result is compared directly with realizedBounds(), so both have to be in the same
        // coordinates.
        return project::FigureHelperModuleController::helperViewFrame(helperView);
    }

    // The pointer over the figure's middle, as the manager passes it on.
    void hover(const std::shared_ptr<TXBaseFigure>& figure, bool inside = true)
    {
        // With a null figure the pointer goes to (5, 5), a spot the tests treat as empty canvas.
        const QPointF point = figure ? figure->realizedBounds().center() : QPointF(5, 5);
        // The position is reported first and the refresh follows, because the refresh works from
        // the target that the report has set. The refresh names the active figure, so hovering
        // changes the target and leaves the selection's figure alone.
        module->updateMouseLocationInWindowIsInsideIdeaSpaceViewIdeaSpaceView(view->convertPointToWindow(point),
                                                                             inside, view);
        module->refreshForFigureInIdeaSpaceView(module->activeFigure(), view);
    }

    // Created first in SetUp and released last in TearDown, so the guard covers the whole life of
    // the module.
    std::unique_ptr<KeptDefaults> kept;
    std::unique_ptr<FigureMindmapHelperModuleController> module;
};

TEST_F(FigureMindmapHelperModuleTest, ClassIsAPrimaryMindMapHelperThatFollowsThePointer)
{
    // The identifier is spelled "MindMap" while the class name has "Mindmap", so one cannot be cut
    // out of the other. The same spelling ends the enabled key and the two radius keys, and
    // changing it would leave stored settings unread.
    const project::FigureHelperModuleClass map = FigureMindmapHelperModuleController::moduleClass();
    EXPECT_EQ(map.className, QStringLiteral("FigureMindmapHelperModuleController"));
    EXPECT_EQ(map.effectiveIdentifier(), QStringLiteral("MindMap"));
    EXPECT_EQ(map.effectiveTitle(), QStringLiteral("Mind Map"));
    EXPECT_EQ(map.priority, 100);
    EXPECT_FALSE(map.isSupplementalModule);
    EXPECT_EQ(map.enabledDefaultsKey(), QStringLiteral("Figure Helper Enabled MindMap"));
    EXPECT_TRUE(module->usesHoverVisibility());
    EXPECT_TRUE(module->showAllHelperViewsWhenMouseNearAnyView());
    EXPECT_TRUE(module->wantsMouseLocationUpdates());
}

TEST_F(FigureMindmapHelperModuleTest, ServesTheMapAndItsNodes)
{
    const Map map = addFourIdeaMap(kTXMindmapArrangementRight);
    // A stack is a collection as well, so it shows that being a collection, or an item in one, is
    // not enough to be served.
    const auto stack = addStack(1, QRectF(40, 400, 160, 100));
    const auto shape = addShape(QRectF(700, 500, 40, 40));
    const TXFigureList ideas = map->childrenOfFigure(map->rootFigure());
    EXPECT_TRUE(module->canHandleFigureInIdeaSpaceView(map, view));
    EXPECT_TRUE(module->canHandleFigureInIdeaSpaceView(ideas.front(), view));
    EXPECT_TRUE(module->canHandleFigureInIdeaSpaceView(map->childrenOfFigure(ideas.front()).front(), view));
    // The map itself stands for its root, a node stands for itself, and a figure outside the map
    // gives null.
    EXPECT_EQ(FigureMindmapHelperModuleController::mindmapNodeFigureForFigureInCollection(map, map),
              map->rootFigure());
    EXPECT_EQ(FigureMindmapHelperModuleController::mindmapNodeFigureForFigureInCollection(ideas.back(), map),
              ideas.back());
    EXPECT_FALSE(FigureMindmapHelperModuleController::mindmapNodeFigureForFigureInCollection(shape, map));
    EXPECT_FALSE(module->canHandleFigureInIdeaSpaceView(stack, view));
    EXPECT_FALSE(module->canHandleFigureInIdeaSpaceView(stack->allNonRootFigures().front(), view));
    EXPECT_FALSE(module->canHandleFigureInIdeaSpaceView(shape, view));
    EXPECT_FALSE(module->canHandleFigureInIdeaSpaceView(nullptr, view));
}

TEST_F(FigureMindmapHelperModuleTest, SidesFollowTheArrangementAndTheNodesPlace)
{
    // The values index the nodes array in the loop below, so both lists must keep the same order.
    // ThirdIdea is ideas[2].
    enum Node { Root, FirstIdea, ThirdIdea, ChildOfFirst };
    struct Case {
        int arrangement;
        Node node;
        int previous, next, child;
    };
    // Each row reads arrangement, node, then the sides for previous sibling, next sibling and
    // child. In the radial map with four ideas, ideas 0 and 1 are on the right and run downwards,
    // so previous is at the top; idea 2 is on the left, where the order runs upwards, so previous
    // moves to the bottom. In the org chart the side depends on depth: ideas have their siblings
    // left and right, while the root and the deeper child have them above and below.
    const Case cases[] = {
        {kTXMindmapArrangementTopDown, FirstIdea, Side::Left, Side::Right, Side::Top},
        {kTXMindmapArrangementTopDown, ChildOfFirst, Side::Left, Side::Right, Side::Top},
        {kTXMindmapArrangementBottomUp, FirstIdea, Side::Left, Side::Right, Side::Bottom},
        // The first half of a radial map's ideas is on the right.
        {kTXMindmapArrangementRadial, FirstIdea, Side::Top, Side::Bottom, Side::Right},
        {kTXMindmapArrangementRadial, ThirdIdea, Side::Bottom, Side::Top, Side::Left},
        {kTXMindmapArrangementRadial, Root, Side::Top, Side::Bottom, Side::Right},
        {kTXMindmapArrangementRight, FirstIdea, Side::Top, Side::Bottom, Side::Right},
        {kTXMindmapArrangementLeft, FirstIdea, Side::Top, Side::Bottom, Side::Left},
        {kTXMindmapArrangementRightDown, FirstIdea, Side::Top, Side::Bottom, Side::Right},
        {kTXMindmapArrangementOrgChart, FirstIdea, Side::Left, Side::Right, Side::Right},
        {kTXMindmapArrangementOrgChart, Root, Side::Top, Side::Bottom, Side::Bottom},
        {kTXMindmapArrangementOrgChart, ChildOfFirst, Side::Top, Side::Bottom, Side::Right},
        {kTXMindmapArrangementTree, FirstIdea, Side::Left, Side::Right, Side::Right},
        {kTXMindmapArrangementTree, Root, Side::Top, Side::Bottom, Side::Bottom},
    };
    for (const Case& c : cases) {
        // Every case adds a map to the same view. The node is passed to
        // resolveActionSidesForFigure explicitly, so the result does not hang on the target left
        // by the case before.
        const Map map = addFourIdeaMap(c.arrangement);
        const TXFigureList ideas = map->childrenOfFigure(map->rootFigure());
        ASSERT_EQ(ideas.size(), 4u);
        const std::shared_ptr<TXBaseFigure> nodes[] = {map->rootFigure(), ideas[0], ideas[2],
                                                       map->childrenOfFigure(ideas[0]).front()};
        const auto& node = nodes[c.node];
        activate(node);
        int previous = Side::Top, next = Side::Bottom, child = Side::Right;
        module->resolveActionSidesForFigure(node, &previous, &next, &child);
        EXPECT_EQ(previous, c.previous) << c.arrangement << " node " << c.node;
        EXPECT_EQ(next, c.next) << c.arrangement << " node " << c.node;
        EXPECT_EQ(child, c.child) << c.arrangement << " node " << c.node;
        // Only the sides asked for are written.
        int onlyChild = -1;
        // The first two outputs are null here, so the call has to check each pointer before it
        // writes.
        module->resolveActionSidesForFigure(node, nullptr, nullptr, &onlyChild);
        EXPECT_EQ(onlyChild, c.child);
    }
}

TEST_F(FigureMindmapHelperModuleTest, ButtonsSitOnTheirSidesByTheGlowPadding)
{
    const Map map = addFourIdeaMap(kTXMindmapArrangementTopDown);
    // Idea 1 has no children, so all three buttons apply to it.
    const auto idea = map->childrenOfFigure(map->rootFigure())[1];
    activate(idea);
    const double g = project::FigureHelperModuleController::glowPadding();
    const QRectF node = idea->realizedBounds();
    const QRectF previous = frameOf(module->previousSiblingButton());
    const QRectF next = frameOf(module->nextSiblingButton());
    const QRectF child = frameOf(module->childButton());
    ASSERT_FALSE(previous.isEmpty());
    // Positions are rounded down to whole units after the sum. For example, a node starting at
    // 300.5 with a button 20 wide and a padding of 6 puts the button at floor(274.5) = 274. On the
    // far side the button's own width plays no part: it starts at the node's right edge plus the
    // padding.
    EXPECT_DOUBLE_EQ(previous.x(), std::floor(node.x() - previous.width() - g));
    EXPECT_DOUBLE_EQ(previous.y(), std::floor(node.center().y() - previous.height() / 2));
    EXPECT_DOUBLE_EQ(next.x(), std::floor(node.right() + g));
    EXPECT_DOUBLE_EQ(child.x(), std::floor(node.center().x() - child.width() / 2));
    EXPECT_DOUBLE_EQ(child.y(), std::floor(node.y() - child.height() - g));

    quietly([&] { layoutOf(map)->setArrangementStyle(kTXMindmapArrangementBottomUp); });
    // The buttons are placed again by the refresh. The node's bounds are read anew as well, since
    // the new arrangement may have moved the node.
    module->refreshForFigureInIdeaSpaceView(idea, view);
    const QRectF moved = idea->realizedBounds();
    EXPECT_DOUBLE_EQ(frameOf(module->childButton()).y(), std::floor(moved.bottom() + g));
}

TEST_F(FigureMindmapHelperModuleTest, TheRootShowsOnlyTheChildButtonAndOnlyWhileItsChildrenAreHidden)
{
    // A map without ideas has no visible children to hide, so its root offers the child button
    // straight away.
    const Map empty = addMindmap(0, QRectF(40, 300, 160, 80));
    activate(empty);
    EXPECT_EQ(module->targetFigure(), empty->rootFigure());
    EXPECT_EQ(views(), QList<QWidget*>{module->childButton()});

    const Map map = addFourIdeaMap(kTXMindmapArrangementRight);
    activate(map);
    EXPECT_TRUE(views().isEmpty());
    // Collapsing the root is enough to bring the button back into the list; no refresh is called
    // in between.
    quietly([&] { map->setFigureCollapsed(map->rootFigure(), true); });
    EXPECT_EQ(views(), QList<QWidget*>{module->childButton()});
}

TEST_F(FigureMindmapHelperModuleTest, ANodeWithVisibleChildrenShowsOnlySiblingButtons)
{
    const Map map = addFourIdeaMap(kTXMindmapArrangementRight);
    const TXFigureList ideas = map->childrenOfFigure(map->rootFigure());
    activate(ideas[0]);
    // The list order is part of the check: previous, next, then child.
    EXPECT_EQ(views(), (QList<QWidget*>{module->previousSiblingButton(), module->nextSiblingButton()}));
    // Another selection keeps the hovered target until the pointer moves.
    activate(ideas[1]);
    EXPECT_EQ(module->targetFigure(), ideas[0]);
    // Idea 1 is a leaf, so moving the target to it adds the child button to the list.
    hover(ideas[1]);
    EXPECT_EQ(views(), (QList<QWidget*>{module->previousSiblingButton(), module->nextSiblingButton(),
                                        module->childButton()}));
    EXPECT_EQ(module->previousSiblingButton()->toolTip(), QStringLiteral("Add previous sibling"));
    EXPECT_EQ(module->nextSiblingButton()->toolTip(), QStringLiteral("Add next sibling"));
    EXPECT_EQ(module->childButton()->toolTip(), QStringLiteral("Add child"));
}

TEST_F(FigureMindmapHelperModuleTest, ButtonsFollowTheHoveredNodeAndComeBackWhenThePointerLeaves)
{
    const Map map = addFourIdeaMap(kTXMindmapArrangementRight);
    const TXFigureList ideas = map->childrenOfFigure(map->rootFigure());
    // If the two nodes had the same bounds, the frame checks below could not tell whether the
    // buttons had moved.
    ASSERT_NE(ideas[1]->realizedBounds(), ideas[3]->realizedBounds());
    activate(ideas[1]);
    const double g = project::FigureHelperModuleController::glowPadding();

    hover(ideas[3]);
    EXPECT_EQ(module->targetFigure(), ideas[3]);
    // Hovering moves the target only; the anchor stays at the selected node and is what the target
    // returns to.
    EXPECT_EQ(module->anchorFigure(), ideas[1]);
    EXPECT_DOUBLE_EQ(frameOf(module->childButton()).x(), std::floor(ideas[3]->realizedBounds().right() + g));

    // Empty canvas and the map's own area leave them at the last node.
    module->updateMouseLocationInWindowIsInsideIdeaSpaceViewIdeaSpaceView(view->convertPointToWindow(QPointF(5, 5)),
                                                                         true, view);
    EXPECT_EQ(module->targetFigure(), ideas[3]);
    const auto shape = addShape(QRectF(40, 500, 60, 60));
    hover(shape);
    EXPECT_EQ(module->targetFigure(), ideas[3]);

    // The point is still over idea 3, but it is reported as outside the view, and that alone sends
    // the target back to the anchor.
    hover(ideas[3], false);
    EXPECT_EQ(module->targetFigure(), ideas[1]);
    EXPECT_DOUBLE_EQ(frameOf(module->childButton()).x(), std::floor(ideas[1]->realizedBounds().right() + g));

    // Another canvas view's reports are not this map's.
    module->updateMouseLocationInWindowIsInsideIdeaSpaceViewIdeaSpaceView(
        view->convertPointToWindow(ideas[2]->realizedBounds().center()), true, nullptr);
    // The point lay over idea 2 and counted as inside, but it came with a null view, so the target
    // did not move.
    EXPECT_EQ(module->targetFigure(), ideas[1]);
}

TEST_F(FigureMindmapHelperModuleTest, TheWindowsHelpersMoveTheButtonsToTheHoveredNode)
{
    const Map map = addFourIdeaMap(kTXMindmapArrangementRight);
    const TXFigureList ideas = map->childrenOfFigure(map->rootFigure());
    view->addFigureAsOnlySelection(ideas[1]);
    // The manager's active modules are read straight after the selection changes, so the refresh
    // is forced here instead of waiting for it.
    controller->refreshInspectorNow();
    project::FigureHelperManager* manager = controller->figureHelperManager();
    ASSERT_TRUE(manager);
    FigureMindmapHelperModuleController* windowModule = nullptr;
    // The window has a module of its own, separate from the fixture's, and it is found by type
    // among the active ones.
    for (project::FigureHelperModuleController* active : manager->activeModuleControllers())
        if (auto* mindmap = qobject_cast<FigureMindmapHelperModuleController*>(active))
            windowModule = mindmap;
    ASSERT_TRUE(windowModule);
    const double g = project::FigureHelperModuleController::glowPadding();
    const auto moveOver = [&](const std::shared_ptr<TXBaseFigure>& figure, bool inside) {
        manager->updateMouseLocationInWindowForIdeaSpaceViewIsInsideIdeaSpaceView(
            view->convertPointToWindow(figure->realizedBounds().center()), view, inside);
    };
    // Unlike hover(), nothing refreshes the module here; the manager has to do that itself for the
    // button to reach idea 3.
    moveOver(ideas[3], true);
    EXPECT_EQ(windowModule->targetFigure(), ideas[3]);
    EXPECT_DOUBLE_EQ(frameOf(windowModule->childButton()).x(), std::floor(ideas[3]->realizedBounds().right() + g));
    EXPECT_TRUE(manager->activeViews().contains(windowModule->childButton()));
    moveOver(ideas[3], false);
    EXPECT_EQ(windowModule->targetFigure(), ideas[1]);
    EXPECT_DOUBLE_EQ(frameOf(windowModule->childButton()).x(), std::floor(ideas[1]->realizedBounds().right() + g));
    // Outside the canvas every hover view hides.
    for (QWidget* helperView : manager->activeViews())
        EXPECT_TRUE(helperView->isHidden());
}

TEST_F(FigureMindmapHelperModuleTest, TheTargetSurvivesRefreshesWhileItIsANodeOfTheMap)
{
    const Map map = addFourIdeaMap(kTXMindmapArrangementRight);
    const TXFigureList ideas = map->childrenOfFigure(map->rootFigure());
    activate(ideas[1]);
    hover(ideas[2]);
    module->refreshForFigureInIdeaSpaceView(ideas[1], view);
    EXPECT_EQ(module->targetFigure(), ideas[2]);
    // Once the node has left the map it can no longer be the target, and the next refresh falls
    // back to the anchor.
    quietly([&] { map->removeFigureFromHierarchy(ideas[2]); });
    module->refreshForFigureInIdeaSpaceView(ideas[1], view);
    EXPECT_EQ(module->targetFigure(), ideas[1]);
    // Deactivating drops the map, the anchor, the target and the active figure together, so
    // nothing of the map is held afterwards.
    module->deactivate();
    EXPECT_FALSE(module->mindmapCollection());
    EXPECT_FALSE(module->anchorFigure());
    EXPECT_FALSE(module->targetFigure());
    EXPECT_FALSE(module->activeFigure());
}

TEST_F(FigureMindmapHelperModuleTest, AddChildEditsANewChildOfTheTargetAsOneInsertTextStep)
{
    const Map map = addFourIdeaMap(kTXMindmapArrangementRight);
    const TXFigureList ideas = map->childrenOfFigure(map->rootFigure());
    activate(ideas[1]);
    QTest::mouseClick(module->childButton(), Qt::LeftButton);
    const TXFigureList children = map->childrenOfFigure(ideas[1]);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(view->figureBeingEdited(), children.front());
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Insert Text"));
    // Editing is ended before the undo. A single undo then has to take away the new child along
    // with its text, which shows that both form one step.
    view->stopEditingFigure();
    view->undoManager()->undo();
    EXPECT_TRUE(map->childrenOfFigure(ideas[1]).empty());
}

TEST_F(FigureMindmapHelperModuleTest, SiblingButtonsFirstSelectTheHoveredNode)
{
    // offset is the new node's place relative to index 2, the hovered node's old place. For
    // previous, the new node takes index 2 and the hovered one moves to 2 + (1 - 0) = 3. For next,
    // the hovered one stays at 2 + (1 - 1) = 2 and the new node lands at 3.
    struct Case {
        bool previous;
        int offset;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        const Map map = addFourIdeaMap(kTXMindmapArrangementRight);
        const TXFigureList ideas = map->childrenOfFigure(map->rootFigure());
        activate(ideas[0]);
        // The selection is idea 0 and the pointer is over idea 2. An insertion beside idea 0 would
        // put the new node at index 0 or 1 and fail the checks below.
        hover(ideas[2]);
        if (c.previous)
            module->addPreviousSibling();
        else
            module->addNextSibling();
        const TXFigureList after = map->childrenOfFigure(map->rootFigure());
        ASSERT_EQ(after.size(), 5u) << c.previous;
        EXPECT_EQ(after[size_t(2 + (1 - c.offset))], ideas[2]) << c.previous;
        EXPECT_EQ(view->figureBeingEdited(), after[size_t(2 + c.offset)]) << c.previous;
        // Editing and the module are both ended, so the next round starts on its new map without
        // an editor or a target left over.
        view->stopEditingFigure();
        module->deactivate();
    }
}

TEST_F(FigureMindmapHelperModuleTest, RadiiDefaultTo14And26AndIgnoreNonNumbers)
{
    const Map map = addFourIdeaMap(kTXMindmapArrangementRight);
    activate(map->childrenOfFigure(map->rootFigure())[1]);
    QWidget* button = module->childButton();
    struct Case {
        // An invalid QVariant means the key is removed, so the built-in radius applies. The other
        // rows store a number, values that are not finite, a word and a list.
        QVariant show;
        QVariant hide;
        double expectedShow, expectedHide;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {QVariant(), QVariant(), 14.0, 26.0},
        {QVariant(20.0), QVariant(30.0), 20.0, 30.0},
        {QVariant(nan), QVariant(-std::numeric_limits<double>::infinity()), 14.0, 26.0},
        {QVariant(QStringLiteral("near")), QVariant(QStringList()), 14.0, 26.0},
    };
    for (const Case& c : cases) {
        for (int index = 0; index < 2; ++index) {
            const QVariant& stored = index == 0 ? c.show : c.hide;
            if (stored.isValid())
                defaults().setObjectForKey(stored, kKeys[index]);
            else
                defaults().removeObjectForKey(kKeys[index]);
        }
        // The module was activated before the values were stored, so these calls have to read the
        // settings each time and not keep them from activation.
        EXPECT_DOUBLE_EQ(module->hoverShowRadiusForHelperViewFigureInIdeaSpaceView(button, nullptr, view),
                         c.expectedShow);
        EXPECT_DOUBLE_EQ(module->hoverHideRadiusForHelperViewFigureInIdeaSpaceView(button, nullptr, view),
                         c.expectedHide);
    }
}

} // namespace

} // namespace tavlo::journeys
