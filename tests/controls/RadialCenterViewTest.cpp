/*
 * Drives a radial centre view with clicks, a drag, keys and direct sets, then checks the stored
 * point, the number of actions sent and the pixels drawn. The fixture ties the view to a recorder,
 * so the count tells user input, which sends the action, from setRelativePoint, which stays
 * silent. Both coordinates run from -1 to 1 with y growing downwards, so -1 is the top edge. The
 * drawing test grabs the view unfocused first, then shows a second one in a window of its own to
 * get the focus frame.
 */
#include "controls/HVRadialCenterView.h"

#include "ActionRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using controls::HVRadialCenterView;
using tavlo::test::ActionRecorder;

namespace {

class RadialCenterViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected points in the click test depend on this size, whose half is 50 by 30.
        view.resize(100, 60);
        view.setTarget(&recorder);
        view.setAction(QStringLiteral("takeAction:"));
    }

    void expectPoint(QPointF expected, const char* label = "")
    {
        // Steps of 0.1 have no exact binary form, so the comparison allows a tiny error.
        EXPECT_NEAR(view.relativePoint().x(), expected.x(), 1e-9) << label;
        EXPECT_NEAR(view.relativePoint().y(), expected.y(), 1e-9) << label;
    }

    HVRadialCenterView view;
    ActionRecorder recorder;
};

TEST_F(RadialCenterViewTest, ClicksMapTheBoundsOntoMinusOneToOne)
{
    // Half the size maps to 1: a click at (75, 15) gives 75 / 50 - 1 = 0.5 and 15 / 30 - 1 = -0.5.
    const struct {
        QPointF click;
        QPointF expected;
    } cases[] = {
        {{50, 30}, {0, 0}},  {{0, 0}, {-1, -1}},    {{100, 60}, {1, 1}},
        {{75, 15}, {0.5, -0.5}}, {{250, -90}, {1, -1}}, // a drag beyond the edge pins it
    };
    for (const auto& c : cases) {
        view.startTrackingAt(c.click);
        expectPoint(c.expected);
    }
    EXPECT_EQ(recorder.count, 5);
}

TEST_F(RadialCenterViewTest, ADragSendsTheActionAtEveryStepAndOnMouseUp)
{
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(50, 30));
    // The event names no button as its cause but the left one as still held, which is how Qt
    // reports a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(75, 30), view.mapToGlobal(QPointF(75, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(100, 30));
    // The release at x 100, not the move to 75, decides the final point.
    expectPoint({1, 0});
    EXPECT_EQ(recorder.count, 3);
    EXPECT_TRUE(view.hasFocus() || !view.isVisible());
}

TEST_F(RadialCenterViewTest, SettingClampsEachCoordinate)
{
    view.setRelativePoint(QPointF(3, -7));
    expectPoint({1, -1});
    EXPECT_EQ(recorder.count, 0);
}

TEST_F(RadialCenterViewTest, ArrowsStepByATenthAndStopAtTheEdges)
{
    view.setRelativePoint(QPointF(0, -1));
    QTest::keyClick(&view, Qt::Key_Up);
    expectPoint({0, -1}, "up at the top edge");
    EXPECT_EQ(recorder.count, 0);
    QTest::keyClick(&view, Qt::Key_Down);
    expectPoint({0, -0.9}, "down");
    EXPECT_EQ(recorder.count, 1);

    // A step from 0.95 would reach 1.05 and is cut to 1. The point still moved, so the action goes
    // out; the next press changes nothing and sends nothing.
    view.setRelativePoint(QPointF(0.95, 0));
    QTest::keyClick(&view, Qt::Key_Right);
    expectPoint({1, 0}, "clamped");
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(recorder.count, 2);
    QTest::keyClick(&view, Qt::Key_Left);
    expectPoint({0.9, 0}, "left");
    EXPECT_EQ(recorder.count, 3);
}

TEST_F(RadialCenterViewTest, ResetKeysGoBackToTheMiddleAndSendTheAction)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool resets;
    } cases[] = {
        {Qt::Key_C, Qt::NoModifier, true},
        {Qt::Key_C, Qt::ControlModifier, true},
        {Qt::Key_C, Qt::ShiftModifier, false},
        {Qt::Key_Backspace, Qt::NoModifier, true},
        {Qt::Key_Delete, Qt::NoModifier, true},
        {Qt::Key_X, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        view.setRelativePoint(QPointF(0.4, 0.4));
        const int before = recorder.count;
        QTest::keyClick(&view, c.key, c.modifiers);
        expectPoint(c.resets ? QPointF(0, 0) : QPointF(0.4, 0.4));
        EXPECT_EQ(recorder.count, before + (c.resets ? 1 : 0)) << c.key;
    }
    // A reset of the point it already has still sends.
    QTest::keyClick(&view, Qt::Key_C);
    QTest::keyClick(&view, Qt::Key_C);
    // Four of the six table rows reset, and the two presses above add one action apiece.
    EXPECT_EQ(recorder.count, 6);
}

// Leaves out a border of three pixels so that the frame can't win. On a tie the first pixel in
// reading order stays, so with crossed lines of one colour the top of the upright line is found,
// which gives the column of the crossing.
QPoint darkestPixel(const QImage& image)
{
    QPoint best;
    int lowest = 256 * 3;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            const QColor c(image.pixel(x, y));
            const int sum = c.red() + c.green() + c.blue();
            if (sum < lowest) {
                lowest = sum;
                best = QPoint(x, y);
            }
        }
    }
    return best;
}

TEST_F(RadialCenterViewTest, DrawsTheCrosshairAtThePointAndTheFocusFrame)
{
    view.setRelativePoint(QPointF(0.5, -0.5));
    QImage image = view.grab().toImage();
    // Inner box 96 x 56 from (2, 2): the centre lies at (74.5, 16.5).
    const QRgb text = view.palette().color(QPalette::ButtonText).rgb();
    EXPECT_EQ(image.pixel(74, 16), text);
    EXPECT_EQ(image.pixel(74, 12), text);
    EXPECT_EQ(image.pixel(78, 16), text);
    EXPECT_NE(image.pixel(74, 22), text);
    EXPECT_EQ(image.pixel(0, 30), view.palette().color(QPalette::Mid).rgb());

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* focused = new HVRadialCenterView;
    layout->addWidget(focused);
    window.show();
    window.activateWindow();
    focused->setFocus();
    QApplication::processEvents();
    // Without focus the highlight frame can't be expected, so the test stops here.
    ASSERT_TRUE(focused->showsFirstResponder());
    image = focused->grab().toImage();
    EXPECT_EQ(image.pixel(0, 10), focused->palette().color(QPalette::Highlight).rgb());
    EXPECT_EQ(darkestPixel(image).x(), focused->width() / 2);
}

} // namespace
