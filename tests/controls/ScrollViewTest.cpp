/*
 * Checks which wheel events a horizontal strip scrolls with and which it leaves to the widget
 * around it. The wheel helper sends an event of either kind to the strip's viewport; the result
 * shows in the horizontal scroll bar's value or in the enclosing widget's counter. The tests start
 * from the default behaviour and then set the switches that redirect movement.
 */
#include "controls/HVScrollView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>

using controls::HVScrollView;

namespace {

// Counts the wheel events that reach the enclosing view.
class Enclosing : public QWidget {
public:
    int wheels = 0;
    QPoint lastAngleDelta;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        ++wheels;
        lastAngleDelta = event->angleDelta();
        // Accepting ends the event's way up through the parents.
        event->accept();
    }
};

// A strip 200 wide over content 1000 wide, inside an enclosing view.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        enclosing = std::make_unique<Enclosing>();
        enclosing->resize(300, 100);
        strip = new HVScrollView(enclosing.get());
        // Leaves 800 pixels to scroll sideways, while the content, 40 high, is lower than the
        // strip, so a vertical wheel has nothing to move.
        strip->setGeometry(0, 0, 200, 60);
        auto* content = new QWidget;
        content->resize(1000, 40);
        strip->setWidget(content);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        enclosing->show();
        QApplication::processEvents();
    }

    // A classic wheel notches (angle only); a trackpad also gives pixels.
    void wheel(QPoint angle, bool trackpad)
    {
        const QPointF position(20, 20);
        QWheelEvent event(position, strip->viewport()->mapToGlobal(position), trackpad ? angle / 4 : QPoint(), angle,
                          Qt::NoButton, Qt::NoModifier, trackpad ? Qt::ScrollUpdate : Qt::NoScrollPhase, false,
                          trackpad ? Qt::MouseEventSynthesizedBySystem : Qt::MouseEventNotSynthesized);
        // A wheel event over a scroll area arrives at its viewport, so it is sent there and not to
        // the strip itself.
        QApplication::sendEvent(strip->viewport(), &event);
    }

    int horizontalOffset() const { return strip->horizontalScrollBar()->value(); }

    std::unique_ptr<Enclosing> enclosing;
    HVScrollView* strip = nullptr;
};

TEST_F(ScrollViewTest, WithoutSwitchesTheStripScrollsAsUsual)
{
    EXPECT_TRUE(HVScrollView::isCompatibleWithResponsiveScrolling());
    wheel(QPoint(0, -120), false);
    EXPECT_EQ(horizontalOffset(), 0);
    // The strip keeps the vertical event although it can't use it; handing it on takes a switch.
    EXPECT_EQ(enclosing->wheels, 0);
    wheel(QPoint(-120, 0), true);
    EXPECT_GT(horizontalOffset(), 0);
}

TEST_F(ScrollViewTest, WithBothStripSwitchesAClassicWheelScrollsSideways)
{
    strip->setIgnoreVerticalScrolling(true);
    strip->setMapOldSchoolVerticalToHorizontalScrolling(true);

    wheel(QPoint(0, -120), false);
    EXPECT_GT(horizontalOffset(), 0);
    EXPECT_EQ(enclosing->wheels, 0);

    // A trackpad's vertical swipe goes to the enclosing view.
    const int offset = horizontalOffset();
    // The angle is the same as above, so just the pixel delta, phase and source mark this as a
    // trackpad and change the outcome.
    wheel(QPoint(0, -120), true);
    EXPECT_EQ(horizontalOffset(), offset);
    EXPECT_EQ(enclosing->wheels, 1);
    // The event has to arrive with its vertical delta intact, not turned sideways.
    EXPECT_EQ(enclosing->lastAngleDelta, QPoint(0, -120));

    // Its horizontal swipe scrolls the strip.
    wheel(QPoint(-120, 0), true);
    EXPECT_GT(horizontalOffset(), offset);
    EXPECT_EQ(enclosing->wheels, 1);
}

TEST_F(ScrollViewTest, IgnoredHorizontalMovementGoesToTheEnclosingView)
{
    strip->setIgnoreHorizontalScrolling(true);
    wheel(QPoint(-120, 0), true);
    // The strip has room to move this way, so a zero offset is due to the switch.
    EXPECT_EQ(horizontalOffset(), 0);
    EXPECT_EQ(enclosing->wheels, 1);
}

} // namespace
