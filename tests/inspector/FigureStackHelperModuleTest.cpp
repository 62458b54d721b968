/*
 * Checks the helper buttons shown beside a stack: which buttons appear, where they sit, how near
 * the mouse must be, and what their clicks do to the document. Most tests build a stack, make it
 * the module's current figure through activate(), then read the buttons back or run their actions.
 * One test instead drives the module owned by the window's own helper manager, to prove the hover
 * radii hold there too. Settings are shared state, so the stored radii and padding are cleared
 * before each test; the expected 18, 34 and 4 are what the code gives when nothing is stored.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "hvcore/Geometry.h"
#include "inspector/helpers/FigureHelperModuleClasses.h"
#include "inspector/helpers/FigureStackHelperModuleController.h"
#include "project/FigureHelpers.h"
#include "project/ProjectController.h"
#include "tavlocore/collections/TXStackLayout.h"

#include <QPushButton>

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigureStackHelperModuleController;
using tavlocore::TXBaseFigure;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;

using Stack = std::shared_ptr<TXCollectionFigure>;

// The order matters, because the radius test reads this list by index: 0 and 1 are show and hide
// for Add, 2 and 3 the same for Collapse, 4 and 5 the pair used when no helper view is given. The
// last key is not indexed; it is here so that the placement tests start with no stored padding.
const QStringList kRadiusKeys = {
    QStringLiteral("Figure Helper Hover Add Show Radius Stack"),
    QStringLiteral("Figure Helper Hover Add Hide Radius Stack"),
    QStringLiteral("Figure Helper Hover Collapse Show Radius Stack"),
    QStringLiteral("Figure Helper Hover Collapse Hide Radius Stack"),
    QStringLiteral("Figure Helper Hover Show Radius Stack"),
    QStringLiteral("Figure Helper Hover Hide Radius Stack"),
    QStringLiteral("Glow Padding"),
};

// Adds a module of its own to the base fixture. This instance is separate from the one the
// window's manager creates, so these tests decide themselves when it is activated and refreshed.
class FigureStackHelperModuleTest : public CollectionPopoverFixture {
protected:
    void SetUp() override
    {
        // Created before the keys are removed and released last in TearDown, so its lifetime spans
        // every change a test makes to these settings.
        keptRadii = std::make_unique<KeptDefaults>(kRadiusKeys);
        // Cleared before the base SetUp runs, so whatever the base builds also starts with no
        // stored radius or padding.
        for (const QString& key : kRadiusKeys)
            defaults().removeObjectForKey(key);
        CollectionPopoverFixture::SetUp();
        module = std::make_unique<FigureStackHelperModuleController>();
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp ended early, in which case the module may not exist yet.
        // It is deactivated and destroyed ahead of the base TearDown because it was given the
        // fixture's view to work with.
        if (module)
            module->deactivate();
        module.reset();
        CollectionPopoverFixture::TearDown();
        keptRadii.reset();
    }

    // The figure selected and the module laid out for it, as the manager does.
    void activate(const std::shared_ptr<TXBaseFigure>& figure)
    {
        view->addFigureAsOnlySelection(figure);
        // Activation names the figure that addItem() and toggleCollapsed() act on; selecting it is
        // not enough. The refresh then brings the buttons in line with the figure's present state,
        // so a test that changes the stack afterwards has to refresh again.
        module->activateForFigureInIdeaSpaceView(figure, view);
        module->refreshForFigureInIdeaSpaceView(figure, view);
    }

    QList<QWidget*> views(const std::shared_ptr<TXBaseFigure>& figure)
    {
        return module->helperViewsForFigureInIdeaSpaceView(figure, view);
    }

    static QRectF frameOf(QWidget* helperView)
    {
        return project::FigureHelperModuleController::helperViewFrame(helperView);
    }

    // The manager's rule for a view by itself: shown within the show
    // radius, kept shown up to the larger of the two.
    bool visibleAfterMoving(QWidget* helperView, bool shownBefore, const QPointF& point)
    {
        // The figure is passed as null since only the button matters for the radius here.
        const double show = module->hoverShowRadiusForHelperViewFigureInIdeaSpaceView(helperView, nullptr, view);
        const double hide = module->hoverHideRadiusForHelperViewFigureInIdeaSpaceView(helperView, nullptr, view);
        // Taking the larger value keeps a shown button from vanishing inside its own show radius.
        // With show 40 and hide 34, a shown button at distance 38 stays, as the limit is 40.
        const double radius = shownBefore ? std::max(show, hide) : show;
        // The limit itself counts as near: a hidden button appears at exactly 18, and a shown one
        // remains at exactly 34.
        return double(hvcore::distanceBetweenPointAndRect(point, frameOf(helperView))) <= radius;
    }

    std::unique_ptr<KeptDefaults> keptRadii;
    std::unique_ptr<FigureStackHelperModuleController> module;
};

TEST_F(FigureStackHelperModuleTest, ClassIsASupplementalStackHelperOfPriority100)
{
    const project::FigureHelperModuleClass stack = FigureStackHelperModuleController::moduleClass();
    EXPECT_EQ(stack.className, QStringLiteral("FigureStackHelperModuleController"));
    EXPECT_EQ(stack.effectiveIdentifier(), QStringLiteral("Stack"));
    EXPECT_EQ(stack.effectiveTitle(), QStringLiteral("Stack"));
    EXPECT_EQ(stack.priority, 100);
    EXPECT_TRUE(stack.isSupplementalModule);
    ASSERT_TRUE(stack.controller);
    std::unique_ptr<project::FigureHelperModuleController> made(stack.controller());
    EXPECT_TRUE(qobject_cast<FigureStackHelperModuleController*>(made.get()));
    // These three flags say how the module is driven: visibility follows the mouse, each button is
    // judged by its own distance instead of as a group, and no separate mouse updates are
    // requested.
    EXPECT_TRUE(module->usesHoverVisibility());
    EXPECT_FALSE(module->showAllHelperViewsWhenMouseNearAnyView());
    EXPECT_FALSE(module->wantsMouseLocationUpdates());

    inspector::registerFigureHelperModuleClasses();
    QStringList names;
    for (const auto& registered : project::sortedFigureHelperModuleClasses())
        names << registered.className;
    EXPECT_LT(names.indexOf(QStringLiteral("FigureMindmapHelperModuleController")),
              names.indexOf(QStringLiteral("FigureStackHelperModuleController")));
}

TEST_F(FigureStackHelperModuleTest, ServesAStackAndItsItemsOnly)
{
    const Stack stack = addStack(2);
    const auto map = addMindmap(1);
    const auto shape = addShape(QRectF(500, 400, 40, 40));
    const TXFigureList items = stack->allNonRootFigures();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(module->canHandleFigureInIdeaSpaceView(stack, view));
    EXPECT_TRUE(module->canHandleFigureInIdeaSpaceView(items.front(), view));
    // An item resolves to the stack that holds it, which is why selecting an item offers the same
    // buttons as selecting the stack.
    EXPECT_EQ(FigureStackHelperModuleController::stackCollectionForFigure(items.back()), stack);
    EXPECT_FALSE(module->canHandleFigureInIdeaSpaceView(map, view));
    EXPECT_FALSE(module->canHandleFigureInIdeaSpaceView(map->allNonRootFigures().front(), view));
    EXPECT_FALSE(module->canHandleFigureInIdeaSpaceView(shape, view));
    EXPECT_FALSE(module->canHandleFigureInIdeaSpaceView(nullptr, view));
}

TEST_F(FigureStackHelperModuleTest, AnOpenStackShowsAddThenCollapse)
{
    const Stack stack = addStack(2);
    activate(stack);
    ASSERT_TRUE(module->addButton());
    ASSERT_TRUE(module->collapseButton());
    // List comparison is sensitive to order, so this pins Add ahead of Collapse as well as the
    // presence of both.
    EXPECT_EQ(views(stack), (QList<QWidget*>{module->addButton(), module->collapseButton()}));
    EXPECT_EQ(views(stack->allNonRootFigures().front()), views(stack));
    EXPECT_EQ(module->addButton()->toolTip(), QStringLiteral("Add item to stack"));
    EXPECT_EQ(module->collapseButton()->toolTip(), QStringLiteral("Collapse stack"));
    EXPECT_FALSE(module->addButton()->icon().isNull());
    EXPECT_FALSE(module->collapseButton()->icon().isNull());
}

TEST_F(FigureStackHelperModuleTest, ACollapsedStackShowsOnlyTheExpandButton)
{
    const Stack stack = addStack(2);
    quietly([&] { stack->setFigureCollapsed(stack->rootFigure(), true); });
    ASSERT_TRUE(FigureStackHelperModuleController::isStackCollectionCollapsed(stack));
    activate(stack);
    // One button serves both directions. When the stack is collapsed, the collapse button stays
    // and only its tooltip and symbol change.
    EXPECT_EQ(views(stack), QList<QWidget*>{module->collapseButton()});
    EXPECT_EQ(module->collapseButton()->toolTip(), QStringLiteral("Expand stack"));
    EXPECT_EQ(module->collapseButton()->property("figureHelperSymbol").toString(),
              QStringLiteral("rectangle.expand.vertical"));
}

TEST_F(FigureStackHelperModuleTest, ASyncedCopyStackShowsOnlyTheCollapseButtonAndNeverAdds)
{
    const Stack stack = addStack(2);
    quietly([&] { stack->setDynamicContentType(tavlocore::kTXDynamicContentSyncedCopy); });
    ASSERT_TRUE(stack->isSyncedCopyDynamicCollection());
    activate(stack);
    EXPECT_EQ(views(stack), QList<QWidget*>{module->collapseButton()});
    const std::size_t before = stack->allNonRootFigures().size();
    // Called directly, since there is no Add button to click. The action itself must refuse, not
    // just hide its button.
    module->addItem();
    EXPECT_EQ(stack->allNonRootFigures().size(), before);
}

TEST_F(FigureStackHelperModuleTest, ABoardColumnShowsTheAddButtonOnlyWhileTheBoardTakesNewCards)
{
    const auto board = addKanban();
    // Looks the column up afresh on each call, so the test does not rely on a column figure
    // surviving a change of grouping. An empty board, or a first child that is not a collection,
    // gives null, which the assertions after each call catch.
    const auto firstColumn = [&] {
        const TXFigureList columns = board->childrenOfFigure(nullptr);
        return columns.empty() ? nullptr : std::dynamic_pointer_cast<TXCollectionFigure>(columns.front());
    };
    Stack column = firstColumn();
    ASSERT_TRUE(column && column->isStackCollection());
    EXPECT_TRUE(FigureStackHelperModuleController::doesStackSupportAddItem(column));
    activate(column);
    EXPECT_EQ(views(column), (QList<QWidget*>{module->addButton(), module->collapseButton()}));

    auto* kanban = dynamic_cast<tavlocore::TXKanbanLayout*>(board->layout());
    ASSERT_TRUE(kanban);
    // Grouping by added date is the case where a column stops accepting new cards, so the same
    // column position must lose its Add button while keeping Collapse.
    quietly([&] { kanban->setGroupingParameter(tavlocore::kTXKanbanGroupingAddedDate, QString()); });
    column = firstColumn();
    ASSERT_TRUE(column && column->isStackCollection());
    EXPECT_FALSE(FigureStackHelperModuleController::doesStackSupportAddItem(column));
    activate(column);
    EXPECT_EQ(views(column), QList<QWidget*>{module->collapseButton()});
    const std::size_t before = column->allNonRootFigures().size();
    module->addItem();
    EXPECT_EQ(column->allNonRootFigures().size(), before);
}

TEST_F(FigureStackHelperModuleTest, AddButtonSitsCentredUnderTheStackAndCollapseBesideItsTitle)
{
    const Stack stack = addStack(2, QRectF(120, 100, 160, 120));
    activate(stack);
    const double g = project::FigureHelperModuleController::glowPadding();
    ASSERT_DOUBLE_EQ(g, 4.0);
    // Expected positions come from the realized bounds, not the rectangle passed in. If the two
    // were equal and the button 24 wide, Add would sit at x = floor(120 + 80 - 12) = 188 and y =
    // 220 + 4 = 224.
    const QRectF bounds = stack->realizedBounds();
    const QRectF add = frameOf(module->addButton());
    ASSERT_FALSE(add.isEmpty());
    EXPECT_DOUBLE_EQ(add.x(), std::floor(bounds.x() + bounds.width() / 2 - add.width() / 2));
    EXPECT_DOUBLE_EQ(add.y(), std::floor(bounds.bottom() + g));

    // The root figure carries the title, and Collapse is centred on that figure's height instead
    // of the whole stack's. This only applies while the title is visible; the next test covers the
    // other case.
    ASSERT_TRUE(stack->layout()->isTitleVisible());
    const QRectF title = stack->rootFigure()->realizedBounds();
    const QRectF collapse = frameOf(module->collapseButton());
    ASSERT_FALSE(collapse.isEmpty());
    EXPECT_DOUBLE_EQ(collapse.x(), std::floor(bounds.x() - collapse.width() - g));
    EXPECT_DOUBLE_EQ(collapse.y(), std::floor(title.center().y() - collapse.height() / 2));
}

TEST_F(FigureStackHelperModuleTest, WithoutATitleTheCollapseButtonGoesLeftAnd32PointsBelow)
{
    const Stack stack = addStack(2, QRectF(120, 100, 160, 120));
    // Hidden before activation, so the module lays its buttons out for a stack without a title.
    quietly([&] { stack->layout()->setTitleVisible(false); });
    activate(stack);
    const double g = project::FigureHelperModuleController::glowPadding();
    const QRectF bounds = stack->realizedBounds();
    const QRectF collapse = frameOf(module->collapseButton());
    EXPECT_DOUBLE_EQ(collapse.x(), std::floor(bounds.x() - g - collapse.width()));
    // The vertical gap is a fixed 32, while the glow padding still sets the horizontal one. For
    // bounds equal to the given rectangle and a button 24 wide, the frame starts at x = 120 - 4 -
    // 24 = 92 and y = 220 + 32 = 252.
    EXPECT_DOUBLE_EQ(collapse.y(), std::floor(bounds.bottom() + 32.0));
}

TEST_F(FigureStackHelperModuleTest, RadiiComeFromEachButtonsSettingWithDefaults)
{
    const Stack stack = addStack(1);
    activate(stack);
    QWidget* add = module->addButton();
    QWidget* collapse = module->collapseButton();
    EXPECT_EQ(module->hoverShowRadiusDefaultsKeyForHelperView(add), kRadiusKeys[0]);
    EXPECT_EQ(module->hoverHideRadiusDefaultsKeyForHelperView(add), kRadiusKeys[1]);
    EXPECT_EQ(module->hoverShowRadiusDefaultsKeyForHelperView(collapse), kRadiusKeys[2]);
    EXPECT_EQ(module->hoverHideRadiusDefaultsKeyForHelperView(collapse), kRadiusKeys[3]);
    EXPECT_EQ(module->hoverShowRadiusDefaultsKeyForHelperView(nullptr), kRadiusKeys[4]);
    EXPECT_EQ(module->hoverHideRadiusDefaultsKeyForHelperView(nullptr), kRadiusKeys[5]);

    struct Case {
        QVariant stored;
        double show;
    };
    // A finite number is used as stored. A missing value, NaN, infinity or text that is not a
    // number falls back to 18.
    const Case cases[] = {
        {QVariant(), 18.0},
        {QVariant(25.5), 25.5},
        {QVariant(std::numeric_limits<double>::quiet_NaN()), 18.0},
        {QVariant(std::numeric_limits<double>::infinity()), 18.0},
        {QVariant(QStringLiteral("wide")), 18.0},
    };
    for (const Case& c : cases) {
        // An invalid variant stands for "nothing stored", so the key is removed instead of
        // written.
        if (c.stored.isValid())
            defaults().setObjectForKey(c.stored, kRadiusKeys[0]);
        else
            defaults().removeObjectForKey(kRadiusKeys[0]);
        EXPECT_DOUBLE_EQ(module->hoverShowRadiusForHelperViewFigureInIdeaSpaceView(add, stack, view), c.show)
            << c.stored.toString().toStdString();
        // Checked on every pass to show that changing Add's setting never moves Collapse's radius.
        EXPECT_DOUBLE_EQ(module->hoverShowRadiusForHelperViewFigureInIdeaSpaceView(collapse, stack, view), 18.0);
    }
    EXPECT_DOUBLE_EQ(module->hoverHideRadiusForHelperViewFigureInIdeaSpaceView(add, stack, view), 34.0);
    EXPECT_DOUBLE_EQ(module->hoverHideRadiusForHelperViewFigureInIdeaSpaceView(collapse, stack, view), 34.0);
    defaults().setObjectForKey(40.0, kRadiusKeys[3]);
    EXPECT_DOUBLE_EQ(module->hoverHideRadiusForHelperViewFigureInIdeaSpaceView(collapse, stack, view), 40.0);
    EXPECT_DOUBLE_EQ(module->hoverHideRadiusForHelperViewFigureInIdeaSpaceView(add, stack, view), 34.0);
}

TEST_F(FigureStackHelperModuleTest, AddButtonShowsFrom18AndHidesBeyond34)
{
    const Stack stack = addStack(1);
    activate(stack);
    QWidget* add = module->addButton();
    const QRectF frame = frameOf(add);
    // Straight below the button, so the distance is the offset itself.
    const auto below = [&](double distance) { return QPointF(frame.center().x(), frame.bottom() + distance); };
    struct Case {
        double distance;
        bool shownBefore;
        bool shownAfter;
    };
    // The distance 30 appears twice on purpose. Between the two radii the answer depends on the
    // previous state: a hidden button stays hidden and a shown one stays shown.
    const Case cases[] = {
        {0.0, false, true},   {18.0, false, true},  {19.0, false, false}, {30.0, false, false},
        {30.0, true, true},   {34.0, true, true},   {35.0, true, false},  {60.0, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(visibleAfterMoving(add, c.shownBefore, below(c.distance)), c.shownAfter)
            << c.distance << (c.shownBefore ? " shown" : " hidden");
}

TEST_F(FigureStackHelperModuleTest, TheWindowsHelpersShowTheAddButtonFrom18AndHideItBeyond34)
{
    const Stack stack = addStack(2, QRectF(120, 100, 160, 120));
    view->addFigureAsOnlySelection(stack);
    // Makes the window's manager take up the new selection, so its stack module is active before
    // the search below.
    controller->refreshInspectorNow();
    project::FigureHelperManager* manager = controller->figureHelperManager();
    ASSERT_TRUE(manager);
    FigureStackHelperModuleController* windowModule = nullptr;
    for (project::FigureHelperModuleController* active : manager->activeModuleControllers())
        if (auto* stackModule = qobject_cast<FigureStackHelperModuleController*>(active))
            windowModule = stackModule;
    ASSERT_TRUE(windowModule);
    QPushButton* add = windowModule->addButton();
    ASSERT_TRUE(add);
    EXPECT_EQ(add->parentWidget(), view);
    const QRectF frame = frameOf(add);
    struct Step {
        double distance;
        bool shown;
    };
    // Straight below the button, so the distance is the offset itself.
    const Step steps[] = {{19.0, false}, {18.0, true}, {30.0, true}, {34.0, true},
                          {35.0, false}, {30.0, false}, {0.0, true}, {60.0, false}};
    // The steps form one sequence, each starting from the visibility the last one left, so their
    // order cannot be changed freely. At 30 the button is still shown after coming from 18, but
    // still hidden after 35 has put it away.
    for (const Step& step : steps) {
        const QPointF point(frame.center().x(), frame.bottom() + step.distance);
        manager->updateMouseLocationInWindowForIdeaSpaceViewIsInsideIdeaSpaceView(view->convertPointToWindow(point),
                                                                                 view, true);
        // isHidden() reads the button's own state, so the check does not depend on the window
        // being on screen as isVisible() would.
        EXPECT_EQ(!add->isHidden(), step.shown) << step.distance;
    }
}

TEST_F(FigureStackHelperModuleTest, AddOnTheStackAppendsAnEditedItemAsOneInsertTextStep)
{
    const Stack stack = addStack(2);
    activate(stack);
    const TXFigureList before = stack->allNonRootFigures();
    QTest::mouseClick(module->addButton(), Qt::LeftButton);
    const TXFigureList after = stack->allNonRootFigures();
    ASSERT_EQ(after.size(), before.size() + 1);
    const TXFigureList children = stack->childrenOfFigure(stack->rootFigure());
    ASSERT_FALSE(children.empty());
    // The last child was not there before the click, which proves the new item went to the end.
    EXPECT_TRUE(std::find(before.begin(), before.end(), children.back()) == before.end());
    EXPECT_EQ(view->figureBeingEdited(), children.back());
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Insert Text"));
    // Editing is closed before undoing. A single undo must then remove the item, showing that the
    // insertion is one step.
    view->stopEditingFigure();
    view->undoManager()->undo();
    EXPECT_EQ(stack->allNonRootFigures().size(), before.size());
}

TEST_F(FigureStackHelperModuleTest, AddOnAnItemInsertsAfterThatItem)
{
    const Stack stack = addStack(3);
    const TXFigureList items = stack->childrenOfFigure(stack->rootFigure());
    ASSERT_EQ(items.size(), 3u);
    // The active figure decides the position: with items A, B, C and A active, the result is A,
    // new, B, C.
    activate(items.front());
    module->addItem();
    const TXFigureList after = stack->childrenOfFigure(stack->rootFigure());
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0], items[0]);
    EXPECT_EQ(after[2], items[1]);
    EXPECT_EQ(view->figureBeingEdited(), after[1]);
}

TEST_F(FigureStackHelperModuleTest, CollapseTogglesTheStackAndUndoes)
{
    const Stack stack = addStack(2);
    activate(stack);
    QTest::mouseClick(module->collapseButton(), Qt::LeftButton);
    EXPECT_TRUE(FigureStackHelperModuleController::isStackCollectionCollapsed(stack));
    // The click changes the stack, and the test refreshes the module itself before reading the new
    // tooltip.
    module->refreshForFigureInIdeaSpaceView(stack, view);
    EXPECT_EQ(module->collapseButton()->toolTip(), QStringLiteral("Expand stack"));
    EXPECT_EQ(views(stack), QList<QWidget*>{module->collapseButton()});
    view->undoManager()->undo();
    EXPECT_FALSE(FigureStackHelperModuleController::isStackCollectionCollapsed(stack));
}

TEST_F(FigureStackHelperModuleTest, ActionsWithoutAnActiveFigureDoNothing)
{
    const Stack stack = addStack(2);
    // Selected only, without activate(), so the module has no current figure and both actions must
    // leave the stack as it is.
    view->addFigureAsOnlySelection(stack);
    const std::size_t before = stack->allNonRootFigures().size();
    module->addItem();
    module->toggleCollapsed();
    EXPECT_EQ(stack->allNonRootFigures().size(), before);
    EXPECT_FALSE(FigureStackHelperModuleController::isStackCollectionCollapsed(stack));
}

} // namespace

} // namespace tavlo::journeys
