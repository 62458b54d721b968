/*
 * Exercises the extended collection view inside a host window: zooming by slider, pinch, wheel or
 * direct call, then double clicks, context menus, key handling and clicks in a popover. The zoom
 * inputs meet in one factor, which scales the default item size and is passed on to a bound
 * slider. Setting the factor in code applies no bounds and switches zooming on, so the gesture
 * tests do that before they send events. The mouse and key tests read the delegate's recorded
 * calls, where order matters: an item is selected before its menu is asked for.
 */
#include "CollectionTestSupport.h"

#include "controls/lists/HVCollectionView.h"
#include "controls/lists/HVCollectionViewClickDelegate.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QNativeGestureEvent>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using controls::HVCollectionView;
using controls::IndexPath;
using tavlo::test::GridOwner;
using tavlo::test::HVGridDelegate;
using tavlo::test::PlainGridDelegate;
using tavlo::test::pathsText;

namespace {

class HVCollectionViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // The window is the view's Qt parent and deletes it, so the fixture keeps a plain pointer.
        // With zero margins the view gets the full 310 points and five columns 65 apart.
        view = new HVCollectionView(&window);
        layout->addWidget(view);
        view->setFrameShape(QFrame::NoFrame);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        owner.sections = {12};
        view->setDefaultItemSize(QSizeF(50, 50));
        view->setDelegate(&delegate);
        view->setDataSource(&owner);
        window.resize(310, 200);
        window.show();
    }

    void TearDown() override
    {
        view->setDelegate(nullptr);
        view->setDataSource(nullptr);
    }

    QPoint centerOf(const IndexPath& path) const { return view->frameForItemAtIndexPath(path).center(); }

    void wheel(int delta, bool inverted, Qt::KeyboardModifiers modifiers = Qt::ControlModifier | Qt::AltModifier)
    {
        const QPointF point(20, 20);
        // The event goes straight to the viewport and carries an angle delta only; the pixel delta
        // is empty. One notch of a common mouse wheel is 120. The default modifiers are the zoom
        // combination, so a test of plain scrolling has to pass its own.
        QWheelEvent event(point, view->viewport()->mapToGlobal(point), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, inverted);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    void pinch(double magnification)
    {
        const QPointF point(20, 20);
        // The magnification travels as the gesture's value. It is a change, not a factor: 0 means
        // no zoom and a negative value zooms out.
        QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, point, point,
                                  view->viewport()->mapToGlobal(point), magnification, QPointF());
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    // The window comes after the owner and the delegate, so it is destroyed before them and takes
    // the view along.
    GridOwner owner;
    HVGridDelegate delegate;
    QWidget window;
    HVCollectionView* view = nullptr;
};

TEST_F(HVCollectionViewTest, ZoomStartsAtOneBetweenHalfAndDouble)
{
    // Zooming is off at first although the factor and its bounds already have values; setting a
    // factor turns it on.
    EXPECT_FALSE(view->supportsZooming());
    EXPECT_EQ(view->zoomFactor(), 1.0);
    EXPECT_EQ(view->minZoomFactor(), 0.5);
    EXPECT_EQ(view->maxZoomFactor(), 2.0);
    EXPECT_TRUE(HVCollectionView::isCompatibleWithResponsiveScrolling());
}

struct SliderCase {
    const char* name;
    // A QSlider holds integers, so the factor is stored in hundredths: 150 means 1.5.
    int minimum; // hundredths
    int maximum;
    double expectedMin;
    double expectedMax;

    friend void PrintTo(const SliderCase& value, std::ostream* os) { *os << value.name; }
};

class HVCollectionViewSliderTest : public HVCollectionViewTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(HVCollectionViewSliderTest, TakesBoundsFromTheSliderOnlyWhenTheyMakeSense)
{
    QSlider slider;
    slider.setRange(GetParam().minimum, GetParam().maximum);
    view->setZoomSlider(&slider);
    EXPECT_DOUBLE_EQ(view->minZoomFactor(), GetParam().expectedMin);
    EXPECT_DOUBLE_EQ(view->maxZoomFactor(), GetParam().expectedMax);
    // The bounds in force are written back to the slider: a rejected range of 0 to 100 becomes 50
    // to 200, while 30 to 300 stays. Rounding keeps a product just below a whole number from being
    // cut to the integer under it.
    EXPECT_EQ(slider.minimum(), qRound(GetParam().expectedMin * 100));
    EXPECT_EQ(slider.maximum(), qRound(GetParam().expectedMax * 100));
    EXPECT_EQ(view->zoomFactor(), 1.0) << "binding changes no factor";

    // Moving the slider zooms.
    slider.setValue(150);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.5);
    EXPECT_EQ(view->collectionViewLayout()->itemSize(), QSizeF(75, 75));
    // A bound changed after the binding reaches the slider too.
    view->setMaxZoomFactor(2.5);
    EXPECT_EQ(slider.maximum(), 250);
}

INSTANTIATE_TEST_SUITE_P(Sliders, HVCollectionViewSliderTest,
                         ::testing::Values(SliderCase{"ZeroToOneDoesNotCount", 0, 100, 0.5, 2.0},
                                           SliderCase{"OwnRange", 30, 300, 0.3, 3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HVCollectionViewTest, SettingTheFactorResizesItemsAndKeepsTheSelection)
{
    QSlider slider;
    view->setZoomSlider(&slider);
    view->setSelectionIndexPaths({{0, 3}});
    // 0.25 is below the minimum of 0.5, and the view takes it all the same. The slider can only go
    // down to 50; if that clamped position were fed back as a user's move, the factor would jump
    // to 0.5.
    view->setZoomFactor(0.25);
    EXPECT_TRUE(view->supportsZooming());
    EXPECT_EQ(view->zoomFactor(), 0.25) << "no bounds applied";
    EXPECT_EQ(view->collectionViewLayout()->itemSize(), QSizeF(12.5, 12.5));
    // The new item size moves the items, yet the selection and the look of the selected item must
    // survive that.
    EXPECT_EQ(pathsText(view->selectionIndexPaths()), QStringLiteral("0.3"));
    EXPECT_TRUE(view->itemAtIndexPath({0, 3})->isSelected());
    EXPECT_EQ(slider.value(), slider.minimum()) << "the slider shows the factor as far as it reaches";
    view->setZoomFactor(1.2);
    EXPECT_EQ(slider.value(), 120);
    EXPECT_EQ(view->zoomFactor(), 1.2);
}

struct PinchCase {
    const char* name;
    double factor;
    double magnification;
    double maximum;
    double expected;

    friend void PrintTo(const PinchCase& value, std::ostream* os) { *os << value.name; }
};

class HVCollectionViewPinchTest : public HVCollectionViewTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(HVCollectionViewPinchTest, PinchZoomsWithinTheBounds)
{
    view->setMaxZoomFactor(GetParam().maximum);
    // This also switches zooming on, without which the pinch would be ignored. The starting factor
    // is taken as it is; the bounds act on the gesture.
    view->setZoomFactor(GetParam().factor);
    pinch(GetParam().magnification);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Pinches, HVCollectionViewPinchTest,
                         ::testing::Values(PinchCase{"InFromOneDoesNothing", 1.0, 0.5, 2.0, 1.0},
                                           PinchCase{"InFromBelowOne", 0.9, 0.5, 2.0, 1.4},
                                           PinchCase{"InStopsAtTheMaximum", 0.9, 0.5, 1.2, 1.2},
                                           PinchCase{"OutStopsAtTheMinimum", 0.8, -0.5, 2.0, 0.5},
                                           PinchCase{"OutFromAboveOne", 1.5, -0.25, 2.0, 1.25},
                                           PinchCase{"NoMagnification", 0.7, 0.0, 2.0, 0.7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HVCollectionViewTest, PinchNeedsZoomingSwitchedOn)
{
    // No factor has been set, so zooming is off. The magnification is negative because a positive
    // one leaves a factor of 1.0 alone even with zooming on.
    pinch(-0.3);
    EXPECT_EQ(view->zoomFactor(), 1.0);
}

struct WheelCase {
    const char* name;
    double factor;
    int delta;
    bool inverted;
    double expected;

    friend void PrintTo(const WheelCase& value, std::ostream* os) { *os << value.name; }
};

class HVCollectionViewWheelTest : public HVCollectionViewTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(HVCollectionViewWheelTest, CommandOptionWheelZoomsInSteps)
{
    view->setZoomFactor(GetParam().factor);
    wheel(GetParam().delta, GetParam().inverted);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Wheels, HVCollectionViewWheelTest,
                         ::testing::Values(WheelCase{"DownZoomsOut", 1.0, -120, false, 0.99},
                                           WheelCase{"UpZoomsIn", 1.0, 120, false, 1.01},
                                           WheelCase{"InvertedUpZoomsOut", 1.0, 120, true, 0.99},
                                           WheelCase{"InvertedZeroZoomsOut", 1.0, 0, true, 0.99},
                                           WheelCase{"ZeroZoomsIn", 1.0, 0, false, 1.01},
                                           WheelCase{"OutLandsOnTheMinimum", 0.505, -120, false, 0.5},
                                           WheelCase{"InLandsOnTheMaximum", 1.995, 120, false, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HVCollectionViewTest, PlainWheelScrolls)
{
    // Setting 1.0 keeps the item size but turns zooming on. Without it the factor would stay put
    // for that reason alone, whatever the modifiers.
    view->setZoomFactor(1.0);
    owner.sections = {200};
    view->reloadData();
    wheel(-120, false, {});
    EXPECT_EQ(view->zoomFactor(), 1.0);
    // Control is only half of the zoom combination, so it must not zoom by itself.
    wheel(-120, false, Qt::ControlModifier);
    EXPECT_EQ(view->zoomFactor(), 1.0);
}

TEST_F(HVCollectionViewTest, DoubleClickOnASelectedItemReachesTheDelegate)
{
    // The first click selects, so any item's double click counts.
    tavlo::test::doubleClick(view->viewport(), centerOf({0, 2}));
    EXPECT_EQ(delegate.calls, (QStringList{QStringLiteral("doubleClick")}));

    delegate.calls.clear();
    tavlo::test::doubleClick(view->viewport(), QPoint(57, 20));
    EXPECT_TRUE(delegate.calls.isEmpty()) << "empty space";

    // The second click alone on an unselected item sends nothing.
    view->setSelectionIndexPaths({});
    // Built by hand, because a full double click starts with a press that would select the item.
    // The release that follows ends the click, so the view is not left in the middle of one.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(centerOf({0, 4})), QPointF(), Qt::LeftButton,
                       Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &second);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centerOf({0, 4}));
    EXPECT_FALSE(delegate.calls.contains(QStringLiteral("doubleClick")));

    // Offered to a delegate of the plain protocol too.
    PlainGridDelegate plain;
    plain.answersDoubleClick = true;
    view->setDelegate(&plain);
    tavlo::test::doubleClick(view->viewport(), centerOf({0, 5}));
    EXPECT_TRUE(plain.calls.contains(QStringLiteral("doubleClick")));
    // plain is local and gone before TearDown runs, so the view gets the fixture's delegate back
    // first.
    view->setDelegate(&delegate);
}

TEST_F(HVCollectionViewTest, ControlClickSelectsTheItemThenAsksForTheMenu)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    delegate.menu = &menu;
    delegate.answersCustomMenu = true;
    view->setSelectionIndexPaths({{0, 1}});
    // On macOS Qt reports the Control key as MetaModifier. Item 1 is selected beforehand, so the
    // click has to replace the selection before the menu is asked for.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::MetaModifier, centerOf({0, 3}));
    EXPECT_EQ(delegate.calls, (QStringList{QStringLiteral("select:0.3"), QStringLiteral("customMenu")}));
    // This is the selection as it stood when the delegate was asked, so a menu can be built for
    // the clicked item.
    EXPECT_EQ(delegate.selectionAtMenu, QStringLiteral("0.3"));
    // The menu opens without blocking: mouseClick has already returned while it is still on
    // screen. Closing it lets the next click reach the view.
    EXPECT_TRUE(menu.isVisible());
    menu.close();
    EXPECT_EQ(view->clickDelegate()->controlClickEvent(), nullptr) << "taken by the action";

    // A right click takes the same path; with multiple selection the item joins it.
    view->setAllowsMultipleSelection(true);
    delegate.calls.clear();
    const QPoint point = centerOf({0, 4});
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(view->viewport(), &request);
    // The call carries the whole selection, 0.3 and 0.4, not just the item that joined it.
    EXPECT_EQ(delegate.calls, (QStringList{QStringLiteral("select:0.3,0.4"), QStringLiteral("customMenu")}));
    menu.close();

    // On a selected item nothing changes before the menu.
    delegate.calls.clear();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::MetaModifier, centerOf({0, 4}));
    EXPECT_EQ(delegate.calls, QStringList{QStringLiteral("customMenu")});
    menu.close();
}

TEST_F(HVCollectionViewTest, MenuHooksDependOnTheDelegatesProtocol)
{
    QMenu own;
    own.addAction(QStringLiteral("Own"));
    view->setMenu(&own);
    const QPoint point = centerOf({0, 2});
    const QMouseEvent event(QEvent::MouseButtonPress, QPointF(point), QPointF(point), Qt::RightButton,
                            Qt::RightButton, {});

    // The HV menu hook decides alone, before any selection.
    delegate.answersMenuForEvent = true;
    // Null from the hook is a final answer: the view does not fall back to the menu set above.
    EXPECT_EQ(view->menuForEvent(event), nullptr);
    EXPECT_EQ(delegate.calls, QStringList{QStringLiteral("menuForEvent")});
    EXPECT_TRUE(view->selectionIndexPaths().empty());

    // Without the custom hook the view's own menu shows, after the selection.
    delegate.answersMenuForEvent = false;
    delegate.calls.clear();
    EXPECT_EQ(view->menuForEvent(event), &own);
    EXPECT_EQ(delegate.calls, QStringList{QStringLiteral("select:0.2")});

    // A delegate of the plain protocol gets no HV hooks, only the selection.
    struct Plain : PlainGridDelegate {
        // Answering false gives the last expectation its point: the menu path reports the
        // selection even to a delegate that says it does not handle the call.
        bool respondsToCollectionViewDidSelectItemsAtIndexPaths() const override { return false; }
    } plain;
    view->setDelegate(&plain);
    const QPoint other = centerOf({0, 6});
    EXPECT_EQ(view->menuForEvent(QMouseEvent(QEvent::MouseButtonPress, QPointF(other), QPointF(other),
                                             Qt::RightButton, Qt::RightButton, {})),
              &own);
    EXPECT_EQ(plain.calls, QStringList{QStringLiteral("select:0.6")}) << "sent without asking";
    view->setDelegate(&delegate);
}

TEST_F(HVCollectionViewTest, HandledKeyDownComesFirst)
{
    delegate.answersHandledKeyDown = true;
    // The answer decides what happens to the key. True uses it up, so Right selects nothing; false
    // passes it on to the arrow handling, which picks item 0 from an empty selection.
    delegate.handledKeyDownAnswer = true;
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_TRUE(view->selectionIndexPaths().empty());
    delegate.handledKeyDownAnswer = false;
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(pathsText(view->selectionIndexPaths()), QStringLiteral("0.0"));
    EXPECT_EQ(delegate.calls.first(), QStringLiteral("handledKeyDown:%1").arg(int(Qt::Key_Right)));
}

TEST_F(HVCollectionViewTest, InAPopoverClicksOnEmptySpaceKeepASingleSelection)
{
    const QPoint empty(57, 20);
    view->setSelectionIndexPaths({{0, 1}});
    // The view recognises a popover by this dynamic property of its window. It is switched while
    // the window is shown, and the following clicks have to respect the change.
    window.setProperty("popoverWindow", true);
    // With no hit on empty space, the click cannot clear the selection; items are still hit as
    // usual.
    EXPECT_EQ(view->hitTest(empty), nullptr);
    EXPECT_NE(view->hitTest(centerOf({0, 1})), nullptr);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, empty);
    EXPECT_EQ(pathsText(view->selectionIndexPaths()), QStringLiteral("0.1"));

    // The popover rule covers single selection only: with multiple selection the same click
    // clears.
    view->setAllowsMultipleSelection(true);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, empty);
    EXPECT_TRUE(view->selectionIndexPaths().empty());

    view->setAllowsMultipleSelection(false);
    view->setSelectionIndexPaths({{0, 1}});
    // Without the property, an empty click clears a single selection again, which shows that the
    // popover and not the selection mode alone kept it above.
    window.setProperty("popoverWindow", false);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, empty);
    EXPECT_TRUE(view->selectionIndexPaths().empty());
}

} // namespace
