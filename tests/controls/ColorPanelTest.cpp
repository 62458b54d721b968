/*
 * Follows a colour from the shared panel to whoever should receive it: the focused text view when
 * nothing is bound, an explicit target, or the active colour well, which passes it on through its
 * own action. A window with a text view and two wells is shown and the text focused before each
 * test; pick then plays the part of a click on a palette swatch. The panel outlives the fixture,
 * so TearDown resets its continuous sending and alpha settings and hides it.
 */
#include "controls/colour/ColorPanel.h"

#include "ActionRecorder.h"
#include "controls/colour/ColorWell.h"
#include "controls/colour/HVColorAdjustmentView.h"
#include "controls/colour/HVColorPicker.h"
#include "controls/text/HVTextView.h"
#include "platform/ColorSampler.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

using controls::ColorPanel;
using controls::ColorWell;
using tavlo::test::ActionRecorder;

namespace {

class ColorPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&text);
        layout->addWidget(&first);
        layout->addWidget(&second);
        text.setPlainText(QStringLiteral("Blue sky"));
        window.show();
        window.activateWindow();
        text.setFocus();
        QApplication::processEvents();
        for (ColorWell* well : {&first, &second}) {
            well->setTarget(&recorder);
            well->setAction(QStringLiteral("takeAction:"));
        }
    }

    void TearDown() override
    {
        panel()->setContinuous(true);
        panel()->setShowsAlpha(true);
        panel()->hide();
    }

    static ColorPanel* panel() { return ColorPanel::sharedColorPanel(); }

    // The user picks a palette swatch of that colour.
    static void pick(const QColor& color)
    {
        controls::HVColorPicker swatch;
        swatch.setColor(color);
        // The swatch lives just for this call; the panel takes the colour from the sender it is
        // handed.
        panel()->chooseColor(&swatch);
    }

    QColor textColorAt(int position) const
    {
        QTextCursor cursor(text.document());
        // charFormat() describes the character before the position: 3 asks about the u of Blue, 6
        // about the s of sky.
        cursor.setPosition(position);
        return cursor.charFormat().foreground().color();
    }

    void selectWord()
    {
        QTextCursor cursor = text.textCursor();
        cursor.setPosition(0);
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        // The cursor is a copy, so the selection reaches the view through this call and not
        // before.
        text.setTextCursor(cursor);
    }

    // Declared before the widgets it parents. They are destroyed first and leave the window's
    // child list; in the other order the window would delete members that were not allocated with
    // new.
    QWidget window;
    controls::HVTextView text;
    ColorWell first;
    ColorWell second;
    ActionRecorder recorder;
};

TEST_F(ColorPanelTest, WithoutATargetTheColourGoesToTheTextOfTheWindowInFront)
{
    selectWord();
    panel()->orderFrontColorPanel(nullptr);
    ASSERT_TRUE(panel()->isVisible());
    pick(Qt::blue);
    EXPECT_EQ(textColorAt(3).rgb(), QColor(Qt::blue).rgb());
    EXPECT_NE(textColorAt(6).rgb(), QColor(Qt::blue).rgb());
}

TEST_F(ColorPanelTest, ATargetTakesTheColoursInsteadUntilThePanelCloses)
{
    selectWord();
    ActionRecorder target;
    panel()->setTarget(&target);
    panel()->setAction(QStringLiteral("takeAction:"));
    panel()->orderFront();
    pick(Qt::green);
    EXPECT_EQ(target.count, 1);
    EXPECT_EQ(target.lastSender, panel());
    EXPECT_NE(textColorAt(3).rgb(), QColor(Qt::green).rgb()) << "the text is left alone";

    panel()->close();
    // Closing lets go of the target. That target is a local of this test, so the shared panel must
    // not keep a pointer to it after the test ends.
    EXPECT_EQ(panel()->target(), nullptr);
    panel()->orderFront();
    pick(Qt::red);
    EXPECT_EQ(target.count, 1);
    EXPECT_EQ(textColorAt(3).rgb(), QColor(Qt::red).rgb());
}

TEST_F(ColorPanelTest, AClickedWellBindsThePanelAloneAndSendsEachColour)
{
    first.setColor(Qt::yellow);
    QTest::mouseClick(&first, Qt::LeftButton);
    ASSERT_TRUE(first.isActive());
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->color().rgb(), QColor(Qt::yellow).rgb());
    EXPECT_EQ(panel()->activeColorWell(), &first);

    pick(Qt::magenta);
    EXPECT_EQ(first.color().rgb(), QColor(Qt::magenta).rgb());
    // One send for one pick: binding the well and loading its yellow into the panel sent nothing.
    EXPECT_EQ(recorder.count, 1);
    EXPECT_EQ(recorder.lastSender, &first);

    QTest::mouseClick(&second, Qt::LeftButton);
    EXPECT_FALSE(first.isActive()) << "exclusive";
    EXPECT_TRUE(second.isActive());
    pick(Qt::cyan);
    EXPECT_EQ(first.color().rgb(), QColor(Qt::magenta).rgb());
    EXPECT_EQ(second.color().rgb(), QColor(Qt::cyan).rgb());

    // A second click lets go; closing the panel does too.
    QTest::mouseClick(&second, Qt::LeftButton);
    EXPECT_FALSE(second.isActive());
    QTest::keyClick(&first, Qt::Key_Space);
    ASSERT_TRUE(first.isActive());
    int notices = 0;
    // The callback counts into a local by reference, so the observer is removed below before
    // notices goes out of scope.
    platform::NotificationCenter::defaultCenter().addObserver(
        &recorder, QLatin1String(controls::kColorPanelWillCloseNotification), panel(),
        [&](const platform::Notification&) { ++notices; });
    panel()->close();
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(first.isActive());
    platform::NotificationCenter::defaultCenter().removeObserver(&recorder);
}

TEST_F(ColorPanelTest, WithoutAlphaTheOpacityRowHidesAndColoursAreOpaque)
{
    panel()->setShowsAlpha(false);
    panel()->orderFront();
    EXPECT_FALSE(panel()->adjustmentView()->componentSliders().at(3)->isVisible());
    QTest::mouseClick(&first, Qt::LeftButton);
    pick(QColor(10, 20, 30, 100));
    // QColor's == includes alpha, so this also shows that the picked 100 was replaced by 255.
    EXPECT_EQ(first.color(), QColor(10, 20, 30));
    panel()->setShowsAlpha(true);
    EXPECT_TRUE(panel()->adjustmentView()->componentSliders().at(3)->isVisible());
    pick(QColor(10, 20, 30, 100));
    EXPECT_EQ(first.color().alpha(), 100);
}

TEST_F(ColorPanelTest, AStillPanelSendsADragOnceAtTheRelease)
{
    panel()->setContinuous(false);
    panel()->orderFront();
    QTest::mouseClick(&first, Qt::LeftButton);
    // Cleared so that the count holds the drag alone, without anything from binding the well.
    recorder.count = 0;
    controls::HVColorAdjustmentSlider* red = panel()->adjustmentView()->componentSliders().at(0);
    const int y = red->height() / 2;
    QTest::mousePress(red, Qt::LeftButton, {}, QPoint(int(red->xForDoubleValue(0)), y));
    for (const double value : {80.0, 160.0}) {
        const QPointF at(red->xForDoubleValue(value), y);
        // A move is caused by no button but reports the left one as held, which makes it part of
        // the drag.
        QMouseEvent move(QEvent::MouseMove, at, red->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(red, &move);
    }
    EXPECT_EQ(recorder.count, 0);
    QTest::mouseRelease(red, Qt::LeftButton, {}, QPoint(int(red->xForDoubleValue(160)), y));
    QApplication::processEvents();
    // The one action comes with the value at the release; the passes at 0 and 80 are not sent.
    EXPECT_EQ(recorder.count, 1);
    EXPECT_EQ(first.color().red(), 160);
}

TEST_F(ColorPanelTest, TheEyedropperFollowsThePortal)
{
    platform::ColorSampler& sampler = platform::ColorSampler::shared();
    sampler.setAvailableForTesting(false);
    QToolButton* eyedropper = panel()->eyedropperButton();
    EXPECT_FALSE(eyedropper->isEnabled());
    EXPECT_EQ(eyedropper->toolTip(), platform::ColorSampler::unavailableToolTip());
    sampler.setAvailableForTesting(true);
    // The button changes without the panel being reopened or events being processed here, so the
    // change of availability has to reach it directly.
    EXPECT_TRUE(eyedropper->isEnabled());
    sampler.setAvailableForTesting(false);
}

} // namespace
