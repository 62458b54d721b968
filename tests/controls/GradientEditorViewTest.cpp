/*
 * Exercises the gradient editor by sending mouse events to the view and reading back the stops,
 * the cell's dragging and editing indices, the override cursor and the shared colour panel. A drag
 * is a press, one or more moves and a release; stops stay sorted by location, so the index of a
 * grabbed or edited stop can change on the way and the tests follow it by colour. The recorder
 * counts the actions sent, and the colour panel is shared between tests, so each teardown hides
 * it.
 */
#include "controls/colour/GradientEditorView.h"

#include "ActionRecorder.h"
#include "controls/colour/ColorPanel.h"
#include "controls/colour/HVColorPicker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

using controls::ColorPanel;
using controls::GradientEditorCell;
using controls::GradientEditorView;
using tavlo::test::ActionRecorder;

namespace {

// 218 wide puts the bar at x 9 to 209: location l sits at x = 200 l + 9.
constexpr int kWidth = 218;
constexpr int kHeight = 24;
constexpr int kMiddle = kHeight / 2;

int xOfLocation(double location)
{
    // Location 0.2 gives 200 * 0.2 + 9 = 49, 0.5 gives 109 and 0.8 gives 169. The cast truncates,
    // so a location between two pixels lands on the left one.
    return int(200 * location + 9);
}

class GradientEditorViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(kWidth, kHeight);
        view.setTarget(&recorder);
        view.setAction(QStringLiteral("takeAction:"));
    }

    void TearDown() override
    {
        // Every drag pops the cursor it pushed.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Asking first spares tests that never opened the panel from fetching it. Hiding matters
        // because a later test may expect no visible panel.
        if (ColorPanel::sharedColorPanelExists())
            ColorPanel::sharedColorPanel()->hide();
    }

    // A palette swatch the user picks in the panel.
    static std::unique_ptr<controls::HVColorPicker> panelSwatch(const QColor& color)
    {
        // The caller holds the swatch; a temporary passed with get() lives to the end of the
        // chooseColor() statement.
        auto picker = std::make_unique<controls::HVColorPicker>();
        picker->setColor(color);
        return picker;
    }

    // Gives the stops the greys 0, 50, 100 and so on, so that a test can recognise a stop by
    // colour after the order changed. Six stops reach 250; a seventh would leave the 0 to 255
    // range of QColor.
    void setStops(std::initializer_list<double> locations)
    {
        QGradientStops stops;
        int shade = 0;
        for (double location : locations)
            stops.append({location, QColor(shade, shade, shade)}), shade += 50;
        view.setGradient(stops);
    }

    QList<double> locations() const
    {
        QList<double> result;
        for (const auto& stop : view.gradient())
            result.append(stop.first);
        return result;
    }

    void press(QPoint point) { QTest::mousePress(&view, Qt::LeftButton, {}, point); }
    void moveTo(QPoint point)
    {
        // A move changes no button, so the button is NoButton, while the held buttons name the
        // left one and make it part of a drag. Sending the event straight to the view also
        // delivers points outside its bounds, which the delete and clamp cases need.
        QMouseEvent move(QEvent::MouseMove, QPointF(point), view.mapToGlobal(QPointF(point)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
    }
    void release(QPoint point) { QTest::mouseRelease(&view, Qt::LeftButton, {}, point); }
    void doubleClick(QPoint point) { QTest::mouseDClick(&view, Qt::LeftButton, {}, point); }

    GradientEditorView view;
    ActionRecorder recorder;
};

TEST_F(GradientEditorViewTest, AFreshEditorShowsLightGreyAndGreyKnobs)
{
    ASSERT_EQ(view.gradient().size(), 2);
    EXPECT_DOUBLE_EQ(view.gradient()[0].first, 0.2);
    EXPECT_DOUBLE_EQ(view.gradient()[1].first, 0.8);
    // No test shows the view; grab() paints it all the same. Widget coordinates serve as image
    // pixels below, which holds at a device pixel ratio of 1. The expected 170 is darker than
    // Qt::lightGray, which is 192.
    const QImage image = view.grab().toImage();
    // The inner circle of each knob shows its stop's colour.
    EXPECT_NEAR(QColor(image.pixel(xOfLocation(0.2), kMiddle)).red(), 170, 2);
    EXPECT_NEAR(QColor(image.pixel(xOfLocation(0.8), kMiddle)).red(), 128, 2);
    EXPECT_EQ(view.cell()->draggingKnobAtIndex(), -1);
    EXPECT_EQ(view.cell()->editingKnobAtIndex(), -1);
}

TEST_F(GradientEditorViewTest, DraggingAKnobMovesItsStopAndReRanksIt)
{
    // Starting from stops at 0.2, 0.5 and 0.8, each row gives the sorted locations after the drag
    // and the index the grabbed stop ends at. A stop dropped exactly on another goes 0.01 further
    // in the direction of the drag: to 0.51 rightwards, to 0.49 leftwards. Beyond the bar the
    // location is clamped to 0 or 1.
    const struct {
        const char* name;
        int fromX;
        int toX;
        QList<double> expectedLocations;
        int expectedDragged;
    } cases[] = {
        {"past its neighbour", xOfLocation(0.2), xOfLocation(0.9), {0.5, 0.8, 0.9}, 2},
        {"leftwards past two", xOfLocation(0.8), xOfLocation(0.1), {0.1, 0.2, 0.5}, 0},
        {"onto a stop's exact location, nudged on", xOfLocation(0.2), xOfLocation(0.5), {0.5, 0.51, 0.8}, 1},
        {"onto a stop leftwards, nudged on", xOfLocation(0.8), xOfLocation(0.5), {0.2, 0.49, 0.5}, 1},
        {"past the right end", xOfLocation(0.5), kWidth + 40, {0.2, 0.8, 1.0}, 2},
        {"past the left end", xOfLocation(0.5), -40, {0.0, 0.2, 0.8}, 0},
    };
    for (const auto& c : cases) {
        // Set anew for each row, since the previous drag left moved stops behind.
        setStops({0.2, 0.5, 0.8});
        recorder.count = 0;
        // Remembered before the press, because the index may no longer name this stop once it has
        // passed a neighbour.
        const QColor dragged = view.gradient()[view.cell()->knobIndexAtPoint(QPointF(c.fromX, kMiddle))].second;
        press({c.fromX, kMiddle});
        // The halfway step makes two moves. For the first row, 49 to 189, it lies at x 119,
        // location 0.55, so the stop has already passed 0.5 before it passes 0.8.
        moveTo({(c.fromX + c.toX) / 2, kMiddle});
        moveTo({c.toX, kMiddle});
        EXPECT_EQ(view.cell()->draggingKnobAtIndex(), c.expectedDragged) << c.name;
        release({c.toX, kMiddle});
        // The two moves account for both actions; the press and a release on the bar add none.
        EXPECT_EQ(recorder.count, 2) << c.name << ": one action per tracking step";
        EXPECT_EQ(recorder.lastSender, view.cell()) << c.name;
        const QList<double> actual = locations();
        ASSERT_EQ(actual.size(), c.expectedLocations.size()) << c.name;
        for (qsizetype i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], c.expectedLocations[i], 1e-9) << c.name << " stop " << i;
        // The stop under the pointer is still the one that was grabbed.
        EXPECT_EQ(view.gradient()[c.expectedDragged].second, dragged) << c.name;
        EXPECT_EQ(view.cell()->draggingKnobAtIndex(), -1) << c.name;
    }
}

TEST_F(GradientEditorViewTest, OfTwoKnobsInReachTheLaterOneIsDragged)
{
    // The knobs sit at x 109 and 119, so a press at 114 is five pixels from either and distance
    // cannot decide.
    setStops({0.5, 0.55});
    press({114, kMiddle});
    EXPECT_EQ(view.cell()->draggingKnobAtIndex(), 1);
    release({114, kMiddle});
}

TEST_F(GradientEditorViewTest, AClickThatHitsNoKnobChangesAndSendsNothing)
{
    const QGradientStops before = view.gradient();
    // The fresh stops are at x 49 and 169, so x 109 is 60 pixels from both. The move that follows
    // must not start a drag either.
    press({xOfLocation(0.5), kMiddle});
    moveTo({xOfLocation(0.6), kMiddle});
    release({xOfLocation(0.6), kMiddle});
    EXPECT_EQ(view.gradient(), before);
    EXPECT_EQ(recorder.count, 0);
}

TEST_F(GradientEditorViewTest, LettingGoAboveOrBelowDeletesAtThreeStopsAndNotAtTwo)
{
    // Rows differ in the number of stops and in the height of the release. The view is 24 high, so
    // -20 and 44 lie outside it and 16 lies inside. With two stops the knob survives even outside,
    // so a gradient keeps at least two.
    const struct {
        const char* name;
        std::initializer_list<double> stops;
        int releaseY;
        bool deletes;
    } cases[] = {
        {"three stops, above", {0.2, 0.5, 0.8}, -20, true},
        {"three stops, below", {0.2, 0.5, 0.8}, kHeight + 20, true},
        {"three stops, on the bar", {0.2, 0.5, 0.8}, kMiddle + 4, false},
        {"two stops, below", {0.2, 0.5}, kHeight + 20, false},
    };
    for (const auto& c : cases) {
        setStops(c.stops);
        recorder.count = 0;
        const int count = int(view.gradient().size());
        const QPoint knob(xOfLocation(0.5), kMiddle);
        // Same x as the knob, so the location stays exactly 0.5 and the contains(0.5) checks below
        // can compare doubles directly.
        const QPoint away(xOfLocation(0.5), c.releaseY);
        press(knob);
        ASSERT_NE(QApplication::overrideCursor(), nullptr) << c.name;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor) << c.name;
        moveTo(away);
        ASSERT_NE(QApplication::overrideCursor(), nullptr) << c.name;
        // The cursor announces the outcome before the release: a pixmap cursor where letting go
        // would delete the stop, the cross otherwise.
        EXPECT_EQ(QApplication::overrideCursor()->shape(), c.deletes ? Qt::BitmapCursor : Qt::CrossCursor)
            << c.name;
        release(away);
        EXPECT_EQ(view.gradient().size(), c.deletes ? count - 1 : count) << c.name;
        // The move sends one action, and a deletion on release sends a second.
        EXPECT_EQ(recorder.count, c.deletes ? 2 : 1) << c.name;
        if (c.deletes)
            EXPECT_FALSE(locations().contains(0.5)) << c.name;
        else
            EXPECT_TRUE(locations().contains(0.5)) << c.name << ": the stop stays where the drag left it";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
    }
}

TEST_F(GradientEditorViewTest, ADoubleClickOnTheBarAddsTheInterpolatedColourAndEditsIt)
{
    view.setGradient({{0.2, Qt::black}, {0.8, Qt::white}});
    doubleClick({xOfLocation(0.5), kMiddle});

    ASSERT_EQ(view.gradient().size(), 3);
    EXPECT_DOUBLE_EQ(view.gradient()[1].first, 0.5);
    const QColor grey = view.gradient()[1].second;
    // Halfway between black and white is 0.5. The tolerance is tighter than eight bits allow: 128
    // / 255 is 0.50196, which would miss by almost 0.002, so the colour must be mixed at a finer
    // resolution.
    EXPECT_NEAR(grey.redF(), 0.5, 1e-3);
    EXPECT_NEAR(grey.greenF(), 0.5, 1e-3);
    EXPECT_NEAR(grey.blueF(), 0.5, 1e-3);
    EXPECT_EQ(recorder.count, 1);
    EXPECT_EQ(view.cell()->editingKnobAtIndex(), 1);
    ColorPanel* panel = ColorPanel::sharedColorPanel();
    ASSERT_TRUE(panel->isVisible()) << "the new stop opens in the colour panel";
    EXPECT_EQ(panel->color().rgb(), grey.rgb());
    EXPECT_EQ(panel->target(), view.cell());

    // The edited knob's ring is drawn in the accent colour.
    const QImage image = view.grab().toImage();
    // Six pixels above the knob's centre the sample falls on the ring instead of the inner circle.
    // The tolerance of 25 leaves room for blended edges.
    const QColor ring(image.pixel(xOfLocation(0.5), kMiddle - 6));
    const QColor accent = view.palette().color(QPalette::Highlight);
    EXPECT_NEAR(ring.red(), accent.red(), 25);
    EXPECT_NEAR(ring.green(), accent.green(), 25);
    EXPECT_NEAR(ring.blue(), accent.blue(), 25);

    // A panel colour goes to the edited stop, then closing the panel ends the edited look.
    panel->chooseColor(panelSwatch(Qt::red).get());
    // The edited stop has index 1, and the change sends an action of its own, which brings the
    // count from 1 to 2.
    EXPECT_EQ(view.gradient()[1].second.rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(recorder.count, 2);
    panel->close();
    EXPECT_EQ(view.cell()->editingKnobAtIndex(), -1);
    panel->chooseColor(panelSwatch(Qt::blue).get());
    EXPECT_EQ(view.gradient()[1].second.rgb(), QColor(Qt::red).rgb()) << "later panel colours change nothing";
}

TEST_F(GradientEditorViewTest, ADoubleClickBesideTheLeftEndAddsAStopAtZero)
{
    // x 0 would be location (0 - 9) / 200 = -0.045, which is clamped to 0. Nothing lies to the
    // left of the new stop, so it takes the colour of the first existing one, now at index 1.
    doubleClick({0, kMiddle});
    ASSERT_EQ(view.gradient().size(), 3);
    EXPECT_DOUBLE_EQ(view.gradient()[0].first, 0.0);
    EXPECT_EQ(view.gradient()[0].second.rgb(), view.gradient()[1].second.rgb());
    EXPECT_EQ(view.cell()->editingKnobAtIndex(), 0);
    EXPECT_EQ(recorder.count, 1);
}

TEST_F(GradientEditorViewTest, ADoubleClickOnAKnobEditsItWithoutAddingOrSending)
{
    // x 169 is the knob of the second fresh stop, hence editing index 1 and no third stop.
    doubleClick({xOfLocation(0.8), kMiddle});
    EXPECT_EQ(view.gradient().size(), 2);
    EXPECT_EQ(view.cell()->editingKnobAtIndex(), 1);
    EXPECT_EQ(recorder.count, 0);
    ColorPanel* panel = ColorPanel::sharedColorPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->color().rgb(), view.gradient()[1].second.rgb());
}

TEST_F(GradientEditorViewTest, TheEditedKnobFollowsItsStopThroughMovesAndDeletions)
{
    setStops({0.2, 0.5, 0.8});
    doubleClick({xOfLocation(0.5), kMiddle});
    ASSERT_EQ(view.cell()->editingKnobAtIndex(), 1);
    const QColor edited = view.gradient()[1].second;

    // The first stop is dragged past the edited one.
    press({xOfLocation(0.2), kMiddle});
    // Going from 0.2 to 0.6 passes the edited stop at 0.5. The order becomes 0.5, 0.6, 0.8, so the
    // edited index has to drop from 1 to 0 although that stop did not move.
    moveTo({xOfLocation(0.6), kMiddle});
    release({xOfLocation(0.6), kMiddle});
    ASSERT_EQ(view.cell()->editingKnobAtIndex(), 0);
    EXPECT_EQ(view.gradient()[0].second, edited);

    // Deleting another stop keeps it; deleting it ends the editing.
    press({xOfLocation(0.8), kMiddle});
    moveTo({xOfLocation(0.8), kHeight + 20});
    release({xOfLocation(0.8), kHeight + 20});
    ASSERT_EQ(view.gradient().size(), 2);
    EXPECT_EQ(view.gradient()[view.cell()->editingKnobAtIndex()].second, edited);

    // A fresh start with three stops, because the gradient is down to two and would refuse a
    // further deletion.
    setStops({0.2, 0.5, 0.8});
    doubleClick({xOfLocation(0.5), kMiddle});
    press({xOfLocation(0.5), kMiddle});
    moveTo({xOfLocation(0.5), -20});
    release({xOfLocation(0.5), -20});
    EXPECT_EQ(view.cell()->editingKnobAtIndex(), -1);
}

TEST_F(GradientEditorViewTest, ADisabledEditorIgnoresDoubleClicks)
{
    view.setEnabled(false);
    const QGradientStops before = view.gradient();
    doubleClick({xOfLocation(0.5), kMiddle});
    // Also when the double click reaches the cell by another way than the view's events.
    const QPointF point(xOfLocation(0.2), kMiddle);
    // Aimed at the knob at 0.2, where an enabled editor would start editing. Calling the cell
    // directly passes over the view's event handling, so the cell must check the enabled state
    // itself.
    QMouseEvent event(QEvent::MouseButtonDblClick, point, view.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    view.cell()->addColorStopWithEvent(&event);
    EXPECT_EQ(view.gradient(), before);
    EXPECT_EQ(view.cell()->editingKnobAtIndex(), -1);
    EXPECT_EQ(recorder.count, 0);
    EXPECT_FALSE(ColorPanel::sharedColorPanelExists() && ColorPanel::sharedColorPanel()->isVisible());
}

TEST_F(GradientEditorViewTest, DisablingInTheMiddleOfADragEndsItAndPopsTheCursor)
{
    setStops({0.2, 0.5, 0.8});
    press({xOfLocation(0.5), kMiddle});
    moveTo({xOfLocation(0.5), -20});
    // The button is still down above the bar, where a release would have deleted the stop.
    // Disabling drops the drag instead: all three stops remain and no release is needed to restore
    // the cursor.
    view.setEnabled(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(view.cell()->draggingKnobAtIndex(), -1);
    EXPECT_EQ(view.gradient().size(), 3);
}

TEST_F(GradientEditorViewTest, InterpolationBetweenAndBeyondTheStops)
{
    // The outer stops are not at 0 and 1, so locations beyond them exist and take the nearest
    // stop's colour. Location 0.5 is (0.5 - 0.25) / 0.5, halfway, and gives 100, 50, 0.
    const QGradientStops stops{{0.25, QColor(0, 0, 0)}, {0.75, QColor(200, 100, 0)}};
    const struct {
        double location;
        QColor expected;
    } cases[] = {
        {0.0, QColor(0, 0, 0)}, {0.5, QColor(100, 50, 0)}, {0.75, QColor(200, 100, 0)}, {1.0, QColor(200, 100, 0)},
    };
    for (const auto& c : cases) {
        // The function is static and gets the stops as an argument, so the fixture's view plays no
        // part.
        const QColor color = GradientEditorCell::interpolatedColorAtLocation(stops, c.location);
        EXPECT_NEAR(color.red(), c.expected.red(), 1) << c.location;
        EXPECT_NEAR(color.green(), c.expected.green(), 1) << c.location;
    }
}

} // namespace
