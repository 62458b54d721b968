// A user opens Insert › Figure…, picks the Basic Shape row of the popover and
// double-clicks a shape: it lands on the canvas as one paste.
#include "CanvasJourneyFixture.h"
#include "InsertPopoverJourneySupport.h"

#include "controls/lists/HVCollectionView.h"
#include "galleries/BasicShapesController.h"
#include "tavlocore/figures/TXBaseShape.h"

namespace tavlo::journeys {
namespace {

using BasicShapesJourneyTest = CanvasJourney;

// The figure count before the popover opens is the baseline for both the insertion and its undo,
// and the popover is checked at each stage before the next click depends on it.
TEST_F(BasicShapesJourneyTest, DoubleClickingCircleOnTheBasicShapePagePastesOneCircle)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    const std::size_t before = figures(view).size();

    ASSERT_TRUE(choose(QStringLiteral("insertFigure:")));
    ASSERT_TRUE(insertPopoverShown(controller));
    galleries::InsertFigurePopoverController* popover = insertPopoverControllerOf(controller);
    ASSERT_TRUE(popover);
    ASSERT_TRUE(popover->isShowingSelector());

    // The helper is handed a way to settle as a callback, so that it can let events run between
    // its own steps.
    ASSERT_TRUE(clickSelectorRowTitled(popover, platform::localizedString("Basic Shape"), [this] { settle(); }))
        << "no Basic Shape row";
    // Time is moved on before the page is read, so a timed switch from the selector to the page
    // can finish.
    advance(0.5);

    auto* page = qobject_cast<galleries::BasicShapesController*>(popover->insertItemController());
    ASSERT_TRUE(page) << "the row opens the basic shapes page";
    EXPECT_FALSE(popover->isShowingSelector());
    ASSERT_EQ(page->shapeDataItems().size(), 42);
    // The shape is found by its id, not by a fixed position. The -1 stays if nothing matches, and
    // the check after the loop stops the test before it is used as an index.
    int circle = -1;
    for (int i = 0; i < page->shapeDataItems().size(); ++i)
        if (page->shapeDataItems().at(i)->uuid == QStringLiteral("Circle"))
            circle = i;
    ASSERT_GE(circle, 0);

    controls::HVCollectionView* grid = page->collectionView();
    ASSERT_TRUE(grid && grid->isVisible());
    const controls::IndexPath path{0, circle};
    // The click point is computed in the viewport after scrolling and settling; taken earlier, it
    // could lie outside the visible part of the grid.
    grid->scrollToItemsAtIndexPathsScrollPosition({path}, controls::CollectionViewScrollPosition::Nearest);
    settle();
    QWidget* viewport = grid->viewport();
    const QPoint point = grid->frameForItemAtIndexPath(path).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
    settle();
    // The button may be absent, so its state is checked only when there is one. This has to happen
    // before the double click closes the popover.
    if (QAbstractButton* insert = popover->chooseButton())
        EXPECT_TRUE(insert->isEnabled()) << "one item selected enables Insert";
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
    settle();

    EXPECT_FALSE(insertPopoverShown(controller)) << "the popover closes once it has inserted";
    const TXFigureList after = figures(view);
    ASSERT_EQ(after.size(), before + 1);
    // The count rose by exactly one, so the last figure in the list is taken as the new one.
    auto* shape = dynamic_cast<tavlocore::TXBaseShape*>(after.back().get());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->shapeShifterName(), QStringLiteral("Circle"));
    EXPECT_EQ(undoName(view), platform::localizedString("Paste"));
    EXPECT_EQ(view->selectedFigures().size(), 1u);

    // One undo takes it back.
    view->setFocus(Qt::OtherFocusReason);
    settle();
    // Focus was put back on the canvas first, so that the command is aimed at the canvas and not
    // at whatever the closed popover left focused.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(figures(view).size(), before);
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
