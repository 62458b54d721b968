// The user shows the rulers from the View menu, drags a figure and follows
// its edges on both rulers, measures in inches, and hides the rulers again.
#include "CanvasJourneyFixture.h"

#include "controls/HVRulerView.h"
#include "controls/HVZoomScrollView.h"

#include <QImage>
#include <QKeySequence>
#include <QMenu>

#include <cmath>
#include <set>

namespace tavlo::journeys {
namespace {

// Follows the rulers through one long journey in which each stage needs the one before: the toggle
// shows them, the drag puts edge lines on them, the release clears the lines, and the units and
// the shortcut act on rulers already in view. The lines are checked twice, as locations the rulers
// report and as pixels grabbed with the button down and again after its release. Menu items are
// looked up afresh after a change, so that title and state are the current ones.
class RulersJourneyTest : public CanvasJourney {
protected:
    // The main-menu item with that action and title, validated as a menu opening does.
    platform::MenuItem* menuItemTitled(const QString& action, const QString& title) const
    {
        // The action alone does not settle which unit is meant, so the title has to match as well.
        return menuItemWhere(
            [&](const platform::MenuItem& item) { return item.action() == action && item.title() == title; });
    }

};

TEST_F(RulersJourneyTest, ShowDragMeasureAndHide)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    controls::HVZoomScrollView* scrollView = view->enclosingScrollView();
    ASSERT_TRUE(scrollView);
    const auto shape = drawShape(view, QRectF(120, 100, 160, 80));
    ASSERT_TRUE(shape);

    platform::MenuItem* toggle = menuItem(QStringLiteral("toggleRuler:"));
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->title(), QStringLiteral("Show Ruler"));
    EXPECT_EQ(toggle->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    // Taken before the toggle, as the insets added by the rulers could otherwise shift the content
    // unnoticed.
    const QPointF origin = view->visibleRect().topLeft();
    ASSERT_TRUE(choose(QStringLiteral("toggleRuler:")));
    EXPECT_TRUE(scrollView->rulersVisible());
    // QMargins runs left, top, right, bottom: 16 on the left for the vertical ruler, 16 on top for
    // the horizontal one.
    EXPECT_EQ(scrollView->contentInsets(), QMargins(16, 16, 0, 0));
    EXPECT_EQ(view->visibleRect().topLeft(), origin) << "the content stays where it was";
    toggle = menuItem(QStringLiteral("toggleRuler:"));
    EXPECT_EQ(toggle->title(), QStringLiteral("Hide Ruler"));
    EXPECT_EQ(toggle->state(), platform::ControlStateValueOn);

    controls::HVRulerView* horizontal = scrollView->horizontalRulerView();
    controls::HVRulerView* vertical = scrollView->verticalRulerView();
    ASSERT_TRUE(horizontal && vertical);
    EXPECT_EQ(horizontal->measurementUnits(), QStringLiteral("Points"));

    // Dragging the shape by its middle: its edges ride along on both rulers.
    const QPointF start = shape->bounds().topLeft();
    // For a shape at 120, 100 that is 160 by 80, the middle is 200, 140, well away from the edges.
    const QPointF grip = shape->bounds().center();
    QTest::mousePress(view, Qt::LeftButton, {}, at(view, grip));
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(view, at(view, grip + QPointF(12, 8) * step));
    settle();
    EXPECT_NE(shape->bounds().topLeft(), start) << "the shape follows the hand";
    // toAlignedRect widens the bounds to whole numbers, so a left edge of 179.6 counts as 179.
    // Storing the result as a QRectF matters: right() is then left plus width, 180 + 160 = 340,
    // where a QRect would answer 339.
    const QRectF moved = shape->realizedBounds().toAlignedRect();
    // The sets must be equal, so a leftover line from an earlier step of the drag fails too. Both
    // sides use the ruler's own conversion, which lets the doubles be compared exactly.
    EXPECT_EQ(horizontal->rulerlineLocations(),
              (std::set<double>{horizontal->locationForDocumentCoordinate(moved.left()),
                                horizontal->locationForDocumentCoordinate(moved.right())}));
    EXPECT_EQ(vertical->rulerlineLocations(),
              (std::set<double>{vertical->locationForDocumentCoordinate(moved.top()),
                                vertical->locationForDocumentCoordinate(moved.bottom())}));
    // What the user sees: a line on the ruler over the shape's left edge.
    EXPECT_TRUE(view->window()->grab().save(folder.filePath(QStringLiteral("rulers.png"))));
    // Grabbed while the button is still down, because the release takes the lines away.
    const QImage withLines = horizontal->grab().toImage();
    // A std::set is sorted, so its first entry is the left edge. originOffset() turns the ruler's
    // location into a column of the widget.
    const int lineX = int(std::floor(*horizontal->rulerlineLocations().begin())) + horizontal->originOffset();
    // The same point as the fifth move, 5 × (12, 8) = (60, 40), so the release adds no movement.
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(view, grip + QPointF(60, 40)));
    settle();
    const QImage withoutLines = horizontal->grab().toImage();
    // Counts the rows in which the line's column differs between the two pictures. The column is
    // scaled by the pixel ratio because the images are in device pixels. On a ruler 16 high, more
    // than 8 changed rows means over half its height.
    int changed = 0;
    for (int y = 0; y < withLines.height(); ++y)
        changed += withLines.pixel(lineX * withLines.devicePixelRatio(), y)
            != withoutLines.pixel(lineX * withoutLines.devicePixelRatio(), y);
    EXPECT_GT(changed, 8) << "the line was drawn across the ruler";
    EXPECT_TRUE(horizontal->rulerlineLocations().empty());
    EXPECT_TRUE(vertical->rulerlineLocations().empty());
    EXPECT_EQ(undoName(view), QStringLiteral("Move"));

    // View › Ruler Units › Inches, on every ruler at once.
    platform::MenuItem* inches = menuItemTitled(QStringLiteral("takeRulerUnitsFrom:"), QStringLiteral("Inches"));
    ASSERT_TRUE(inches && inches->isEnabled());
    inches->trigger();
    settle();
    EXPECT_EQ(horizontal->measurementUnits(), QStringLiteral("Inches"));
    EXPECT_EQ(vertical->measurementUnits(), QStringLiteral("Inches"));
    EXPECT_EQ(menuItemTitled(QStringLiteral("takeRulerUnitsFrom:"), QStringLiteral("Inches"))->state(),
              platform::ControlStateValueOn);

    // The key hides them again.
    QTest::keyClick(view->window(), Qt::Key_R, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(scrollView->rulersVisible());
    // Hiding gives back the room on both sides; a default QMargins is zero all round.
    EXPECT_EQ(scrollView->contentInsets(), QMargins());
    EXPECT_EQ(menuItem(QStringLiteral("toggleRuler:"))->title(), QStringLiteral("Show Ruler"));
    // The choice is read from the defaults as well as from the view, since the two are separate.
    EXPECT_FALSE(defaults().boolForKey(tavlocore::kTXPreferencesIdeaspaceRulersVisible));
}

} // namespace
} // namespace tavlo::journeys
