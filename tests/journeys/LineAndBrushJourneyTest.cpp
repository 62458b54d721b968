// A user draws a line out of a shape, which stays attached to it, and
// sketches with the brush by mouse and by pen, then erases.
#include "CanvasJourneyFixture.h"

#include "canvas/tools/BrushTool.h"
#include "canvas/tools/CreationTool.h"
#include "canvas/tools/SelectTool.h"
#include "project/ProjectController.h"

#include "tavlocore/brushes/TXBaseBrush.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/figures/TXLineFigure.h"

#include "hvcore/Folders.h"
#include "platform/MenuItem.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPointingDevice>
#include <QTabletEvent>

namespace tavlo::journeys {
namespace {

// The helpers drive the canvas with mouse, keys and pen events, and read results both from the
// drawing's figures and strokes and from the rendered pixels.
class LineAndBrushJourneyTest : public CanvasJourney {
protected:
    // The figure tool, then a drag: one shape where the hand drew it.
    std::shared_ptr<tavlocore::TXBaseFigure> drawShape(canvas::IdeaSpaceView* view, const QRectF& frame)
    {
        pressKey(view, QStringLiteral("f"));
        const std::size_t before = figures(view).size();
        drag(view, frame.topLeft(), frame.bottomRight());
        return figures(view).size() == before + 1 ? figures(view).back() : nullptr;
    }

    // Renders the whole widget, so what a tool paints over the drawing, such as snap rings, is
    // seen too. The widget point serves directly as the image pixel, which needs a device pixel
    // ratio of 1.
    static QColor colourAt(canvas::IdeaSpaceView* view, const QPointF& point)
    {
        return view->grab().toImage().pixelColor(at(view, point));
    }

    // A pen stroke through the points, at the pressure, as a tablet sends it.
    static void penStroke(canvas::IdeaSpaceView* view, const QList<QPointF>& points, double pressure)
    {
        // A local device is enough because sendEvent() handles each event before it returns.
        QPointingDevice pen(QStringLiteral("journey pen"), 9001, QInputDevice::DeviceType::Stylus,
                            QPointingDevice::PointerType::Pen,
                            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
        // Runs one step past the last point to send the release. Three points give a press at the
        // first, moves to the second and third, and a release at the third with pressure 0. The
        // list must not be empty, as the release reads the point before it.
        for (int index = 0; index <= points.size(); ++index) {
            const bool last = index == points.size();
            const QEvent::Type type = index == 0 ? QEvent::TabletPress : last ? QEvent::TabletRelease : QEvent::TabletMove;
            const QPointF local = at(view, points.at(last ? index - 1 : index));
            QTabletEvent event(type, &pen, local, view->mapToGlobal(local), last ? 0.0 : pressure, 0, 0, 0, 0, 0, {},
                               type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton,
                               last ? Qt::MouseButtons() : Qt::MouseButtons(Qt::LeftButton));
            QApplication::sendEvent(view, &event);
        }
    }
};

TEST_F(LineAndBrushJourneyTest, ALineDrawnOutOfAShapeStaysAttachedToIt)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto shape = drawShape(view, QRectF(100, 100, 160, 100));
    ASSERT_TRUE(shape);

    pressKey(view, QStringLiteral("l"));
    // Kept for the second line as well: the later check on stickySnapFigure() reads this same
    // object after the tool is chosen again.
    const auto lineTool = std::dynamic_pointer_cast<canvas::CreationTool>(view->activeTool());
    ASSERT_TRUE(lineTool && lineTool->isLineTemplate());
    // Resting over the shape shows the green rings at its centre.
    const QPointF inside(200, 160);
    // A move with no button held, so the snap shows before any line is begun.
    QTest::mouseMove(view, at(view, inside));
    settle();
    EXPECT_EQ(lineTool->stickySnapFigure(), shape);
    const QColor ring = colourAt(view, shape->bounds().center() + QPointF(6, 0));
    // Strong green alone would also fit a white canvas, so red has to be low as well.
    EXPECT_GT(ring.green(), 200);
    EXPECT_LT(ring.red(), 190);

    drag(view, inside, QPointF(450, 400));
    const auto line = std::dynamic_pointer_cast<tavlocore::TXLineFigure>(figures(view).back());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->snapInfoAtPointIndex(0).figureUUID, shape->uuid());
    EXPECT_EQ(line->snapInfoAtPointIndex(0).mode, tavlocore::kTXLineSnapCenter);
    // The line was begun at (200, 160), yet its first point is the shape's centre, about (180,
    // 150): the snap moved it there.
    EXPECT_EQ(line->rotatedPointAtIndex(0), shape->bounds().center());
    EXPECT_EQ(undoName(view), QStringLiteral("Create"));

    // Moving the shape takes the line's end along.
    pressKey(view, QStringLiteral("v"));
    // Grabs the shape near its top left corner, away from the line, which runs from the centre to
    // the lower right. The check compares with the shape's new bounds, so it doesn't depend on the
    // exact distance moved.
    drag(view, QPointF(120, 110), QPointF(170, 110));
    EXPECT_EQ(line->rotatedPointAtIndex(0), shape->bounds().center());

    // Tools › Sticky Lines turns them off: the next line starts free.
    platform::MenuItem* sticky = menuItem(QStringLiteral("toggleStickyLines:"));
    ASSERT_TRUE(sticky);
    EXPECT_EQ(sticky->state(), platform::ControlStateValueOn);
    ASSERT_TRUE(choose(QStringLiteral("toggleStickyLines:")));
    EXPECT_EQ(menuItem(QStringLiteral("toggleStickyLines:"))->state(), platform::ControlStateValueOff);
    pressKey(view, QStringLiteral("l"));
    // Still over the shape, so a missing snap comes from the setting and not from the distance.
    const QPointF free = shape->bounds().center() + QPointF(10, 10);
    QTest::mouseMove(view, at(view, free));
    settle();
    EXPECT_EQ(lineTool->stickySnapFigure(), nullptr);
    drag(view, free, QPointF(500, 150));
    const auto loose = std::dynamic_pointer_cast<tavlocore::TXLineFigure>(figures(view).back());
    // If the drag had made nothing, back() would still be the first line; the comparison catches
    // that.
    ASSERT_TRUE(loose && loose != line);
    EXPECT_FALSE(loose->snapInfoAtPointIndex(0).isSet());
}

TEST_F(LineAndBrushJourneyTest, TheBrushSketchesByMouseAndPenAndTheEraserTakesInkAway)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto scribble = view->drawing()->scribble();
    ASSERT_TRUE(scribble);

    ASSERT_TRUE(choose(QStringLiteral("activateBrushTool:")));
    const auto brushTool = std::dynamic_pointer_cast<canvas::BrushTool>(view->activeTool());
    ASSERT_TRUE(brushTool && brushTool->brush());
    // A broad pencil, as the brush inspector would set it.
    brushTool->brush()->setSizeMax(8);
    drag(view, QPointF(40, 300), QPointF(200, 360));
    ASSERT_EQ(scribble->strokes().size(), 1u);
    for (float pressure : scribble->strokes().front().pressures)
        EXPECT_FLOAT_EQ(pressure, 1.0f) << "a mouse presses fully";
    // Samples the end of the stroke, the same pixel the eraser check reads again later.
    const QColor ink = colourAt(view, QPointF(200, 360));
    EXPECT_LT(ink.lightness(), 128) << "the stroke shows on the canvas";

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_TRUE(scribble->isEmpty()) << "a stroke is one undo step";
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    EXPECT_EQ(scribble->strokes().size(), 1u);

    // A light pen stroke keeps its mapped pressure.
    penStroke(view, {QPointF(40, 450), QPointF(100, 460), QPointF(160, 470)}, 0.1);
    settle();
    ASSERT_EQ(scribble->strokes().size(), 2u);
    // The input of 0.1 is stored as 0.5, and the release's pressure of 0 must not show up as the
    // last value.
    EXPECT_FLOAT_EQ(scribble->strokes().back().pressures.back(), 0.5f);

    // The eraser key, then a stroke across the first one.
    pressKey(view, QStringLiteral("e"));
    const auto eraser = std::dynamic_pointer_cast<canvas::BrushTool>(view->activeTool());
    ASSERT_TRUE(eraser && eraser->brush()->isBrushAnEraser());
    // Its midpoint is (200, 360), the end of the mouse stroke, so the eraser passes right over the
    // sampled pixel.
    drag(view, QPointF(180, 330), QPointF(220, 390));
    // Erasing adds a stroke marked as erasing instead of removing the earlier ones, so the count
    // rises to three.
    ASSERT_EQ(scribble->strokes().size(), 3u);
    EXPECT_TRUE(scribble->strokes().back().erases());
    EXPECT_GT(colourAt(view, QPointF(200, 360)).lightness(), 200) << "the ink there is gone";

    // Back to the select tool: the brushes are saved.
    const QString saved = QDir(hvcore::applicationSupportFolder()).filePath(QStringLiteral("Brushes.plist"));
    // Removed first, so that finding the file afterwards proves this change of tool wrote it.
    QFile::remove(saved);
    pressKey(view, QStringLiteral("v"));
    EXPECT_TRUE(std::dynamic_pointer_cast<canvas::SelectTool>(view->activeTool()));
    EXPECT_TRUE(QFileInfo::exists(saved));
}

} // namespace
} // namespace tavlo::journeys
