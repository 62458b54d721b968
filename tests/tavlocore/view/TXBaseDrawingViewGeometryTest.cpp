/*
 * Checks how the view converts between drawing, widget and window coordinates, and how much it
 * repaints after a change. The conversion tests run at three scales in a scrolled view. The redraw
 * tests look up a figure first so that the index exists, make a change as one step and then read
 * the last invalidated rectangle. Further tests cover the observers a view leaves behind when it
 * changes drawing or is destroyed, and the fast rendering mode, whose delay runs on a hand-driven
 * clock.
 */
#include "ViewTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "controls/ClipView.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

using namespace tavlocore;

namespace {

// The test parameter is the scale factor; the suite is instantiated below with 0.5, 1 and 2.
class TXBaseDrawingViewGeometryTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override
    {
        fixture.drawing->setSize(QSizeF(1000, 800));
        shown.view->setDrawing(fixture.drawing);
        shown.settle();
    }

    DrawingFixture fixture;
    ScrolledView<TXBaseDrawingView> shown;
};

TEST_P(TXBaseDrawingViewGeometryTest, ConvertsThroughScaleAndScrollPosition)
{
    const double scale = GetParam();
    TXBaseDrawingView& view = *shown.view;
    shown.scrollView->setScaleFactor(scale);
    // The point is in drawing coordinates, so it is scrolled to after the scale is set: at scale 2
    // it lies at widget position (200, 100), at 0.5 at (50, 25).
    view.scrollPointToOrigin(QPointF(100, 50));
    shown.settle();
    ASSERT_DOUBLE_EQ(view.scaleFactor(), scale);

    const QRectF visible = view.visibleRect();
    EXPECT_EQ(visible.topLeft(), QPointF(100, 50));
    const QWidget* viewport = shown.scrollView->contentView();
    // The larger the scale, the less of the drawing fits: a viewport 400 pixels wide shows 200
    // units at scale 2 and 800 at 0.5.
    EXPECT_NEAR(visible.width(), viewport->width() / scale, 0.01);

    // Widget coordinates depend on the scale but not on scrolling, because the scroll view moves
    // the whole widget. At scale 2, (150, 100) becomes (300, 200) although the view is scrolled to
    // (100, 50).
    EXPECT_EQ(view.convertPointToWidget(QPointF(150, 100)), QPointF(150 * scale, 100 * scale));
    EXPECT_EQ(view.convertPointFromWidget(QPointF(150 * scale, 100 * scale)), QPointF(150, 100));
    // The visible origin sits at the top left of the viewport in the window.
    const QPointF originInWindow = view.convertPointToWindow(visible.topLeft());
    EXPECT_NEAR(originInWindow.x(), viewport->mapTo(shown.window.get(), QPoint(0, 0)).x(), 0.5);
    EXPECT_NEAR(originInWindow.y(), viewport->mapTo(shown.window.get(), QPoint(0, 0)).y(), 0.5);
    const QPointF somewhere(333, 222);
    // The way to the window and back must cancel out, scroll offset included.
    const QPointF back = view.convertPointFromWindow(view.convertPointToWindow(somewhere));
    EXPECT_NEAR(back.x(), somewhere.x(), 1e-6);
    EXPECT_NEAR(back.y(), somewhere.y(), 1e-6);
    EXPECT_EQ(view.convertRectToWidget(QRectF(10, 20, 30, 40)), QRectF(10 * scale, 20 * scale, 30 * scale, 40 * scale));
}

TEST_P(TXBaseDrawingViewGeometryTest, ToolGetsPointsInDrawingCoordinates)
{
    const double scale = GetParam();
    TXBaseDrawingView& view = *shown.view;
    shown.scrollView->setScaleFactor(scale);
    view.scrollPointToOrigin(QPointF(100, 50));
    shown.settle();
    auto tool = std::make_shared<RecordingTool>();
    view.setActiveTool(tool);
    // Mouse positions are whole pixels here. At scale 0.5 one pixel covers two drawing units,
    // which is why the tolerance below is 1 / scale.
    const QPoint widgetPoint = view.convertPointToWidget(QPointF(200, 150)).toPoint();
    QTest::mousePress(&view, Qt::LeftButton, {}, widgetPoint);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, widgetPoint);
    // The press and the release each hand the tool one point.
    ASSERT_EQ(tool->points.size(), 2);
    EXPECT_NEAR(tool->points[0].x(), 200, 1.0 / scale);
    EXPECT_NEAR(tool->points[0].y(), 150, 1.0 / scale);
}

INSTANTIATE_TEST_SUITE_P(Scales, TXBaseDrawingViewGeometryTest, ::testing::Values(0.5, 1.0, 2.0));

TEST(TXBaseDrawingViewGeometry, WithoutScrollViewScaleIsOneAndNothingIsVisible)
{
    DrawingFixture fixture;
    TXBaseDrawingView view;
    view.setDrawing(fixture.drawing);
    EXPECT_DOUBLE_EQ(view.scaleFactor(), 1.0);
    // Without a scroll view there is no viewport to measure, so the result is a null rectangle and
    // not the whole drawing.
    EXPECT_TRUE(view.visibleRect().isNull());
    EXPECT_EQ(view.size(), fixture.drawing->size().toSize());
}

TEST(TXBaseDrawingViewRedraw, OneFigureChangeInvalidatesOnlyItsOldAndNewArea)
{
    DrawingFixture fixture;
    auto shape = TXBaseShape::create();
    shape->setBounds(QRectF(10, 10, 40, 40));
    fixture.add(shape);
    auto far = TXBaseShape::create();
    far->setBounds(QRectF(900, 700, 40, 40));
    fixture.add(far);
    TXBaseDrawingView view;
    view.setDrawing(fixture.drawing);
    view.findFigureUnderPoint(QPointF(20, 20)); // builds the index
    // The figure must be erased where it was and drawn where it goes; repainting the new place
    // alone would leave its old image behind.
    fixture.context->step([&] { shape->moveToPoint(QPointF(100, 10)); });
    const QRectF dirty = view.lastInvalidatedRect();
    EXPECT_TRUE(dirty.contains(QRectF(10, 10, 40, 40)));
    EXPECT_TRUE(dirty.contains(QRectF(100, 10, 40, 40)));
    EXPECT_FALSE(dirty.intersects(far->bounds()));
    // The smallest rectangle around both places is 130 by 40, or 5200 square units. The limit of
    // about 78600 leaves room for margins but rules out a full repaint.
    EXPECT_LT(dirty.width() * dirty.height(), 0.1 * 1024 * 768);
}

} // namespace

namespace {

TEST(TXBaseDrawingViewRedraw, NewFiguresAndChangedItemsAreRepainted)
{
    DrawingFixture fixture;
    auto collection = TXCollectionFigure::create();
    auto item = TXTextFigure::create();
    fixture.context->quietly([&] {
        fixture.layer->addFigure(collection);
        collection->addChildFigure(item, nullptr);
        collection->moveToPoint(QPointF(300, 300));
    });
    TXBaseDrawingView view;
    view.setDrawing(fixture.drawing);
    view.findFigureUnderPoint(QPointF(1, 1)); // builds the index

    auto added = TXBaseShape::create();
    added->setBounds(QRectF(600, 500, 40, 40));
    fixture.context->step([&] { fixture.layer->addFigure(added); });
    const QRectF afterAdd = view.lastInvalidatedRect();
    EXPECT_TRUE(afterAdd.isNull() || afterAdd.contains(added->bounds())) << "a null rectangle means all";

    // Looks up again after the figure was added, so the edit below also starts from a built index.
    view.findFigureUnderPoint(QPointF(1, 1));
    // A longer text can change the size of the item and so the layout of its collection, hence the
    // whole collection has to be covered.
    fixture.context->step([&] { item->setActiveText(TXAttributedString(QStringLiteral("Longer item text"))); });
    const QRectF afterEdit = view.lastInvalidatedRect();
    // The item's list is repainted around it.
    EXPECT_TRUE(afterEdit.isNull() || afterEdit.contains(collection->bounds()));
}

TEST(TXBaseDrawingViewObservers, LeavesTheOldDrawingAndTheLastOneOnDestruction)
{
    DrawingFixture first;
    DrawingFixture second;
    {
        // The inner scope destroys the view while both drawings live on, so its last observers can
        // be checked from outside.
        TXBaseDrawingView view;
        view.setDrawing(first.drawing);
        view.findFigureUnderPoint(QPointF(1, 1));
        EXPECT_TRUE(first.drawing->notificationCenter()->hasObservers(kTXDrawingChanged));
        view.setDrawing(second.drawing);
        EXPECT_FALSE(first.drawing->notificationCenter()->hasObservers(kTXDrawingChanged));
        EXPECT_FALSE(first.drawing->notificationCenter()->hasObservers(kTXDrawingLayersChanged));
        EXPECT_TRUE(second.drawing->notificationCenter()->hasObservers(kTXDrawingChanged));
    }
    EXPECT_FALSE(second.drawing->notificationCenter()->hasObservers(kTXDrawingChanged));
    auto shape = TXBaseShape::create();
    second.add(shape);
    // An observer left behind by the destroyed view would be called by this change.
    second.context->step([&] { shape->moveToPoint(QPointF(5, 5)); });
}

} // namespace

namespace {

TEST(TXBaseDrawingViewRedraw, FastRenderNestsAndEndsByItselfAfterTheDelay)
{
    // Declared outside the view's scope because the clock has to outlive the view; the global
    // pointer is reset before the clock itself goes away.
    platform::ManualClock clock;
    platform::Clock::setCurrent(&clock);
    {
        TXBaseDrawingView view;
        view.beginFastRender();
        view.beginFastRender();
        view.endFastRender();
        // Two begins and one end leave one level open, so the mode is still on.
        EXPECT_TRUE(view.isFastRendering());
        view.endFastRender();
        view.endFastRender(); // one too many changes nothing
        EXPECT_FALSE(view.isFastRendering());

        view.beginFastRenderWithAutoEndAfterDelay(0.5);
        // The delay is given in seconds, the clock advances in milliseconds. The first end would
        // be due at 500; the second call at 300 moves it to 800, so the mode is still on at 600
        // and off at 800.
        clock.advance(300);
        view.beginFastRenderWithAutoEndAfterDelay(0.5); // a new step pushes the end out
        clock.advance(300);
        EXPECT_TRUE(view.isFastRendering());
        clock.advance(200);
        EXPECT_FALSE(view.isFastRendering());
        // Leaves an end pending on purpose while the view is destroyed.
        view.beginFastRenderWithAutoEndAfterDelay(0.5);
    }
    clock.advance(1000); // the pending end of a destroyed view never runs
    platform::Clock::setCurrent(nullptr);
}

} // namespace
