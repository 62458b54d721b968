// Figures tied to a leader move with it when the user drags it, on lined
// paper that snaps what is dragged; one undo puts everything back.
#include "CanvasJourneyFixture.h"

#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <QImage>
#include <QUuid>

#include <cmath>

namespace tavlo::journeys {
namespace {

class ArrangementJourneyTest : public CanvasJourney {};

TEST_F(ArrangementJourneyTest, ADraggedLeaderTakesItsFollowerAndBundleAlongOnLinedPaper)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto leader = drawShape(view, QRectF(100, 100, 120, 60));
    const auto follower = drawShape(view, QRectF(300, 100, 80, 40));
    const auto bundled = drawShape(view, QRectF(100, 300, 80, 40));
    const auto loose = drawShape(view, QRectF(400, 300, 80, 40));
    ASSERT_TRUE(leader && follower && bundled && loose);

    const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = view->drawing();
    follower->setLeadingFigureUUID(leader->uuid());
    const QString bundle = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    leader->setFigureBundleUUID(bundle);
    bundled->setFigureBundleUUID(bundle);
    // Lined paper: lines across every 24 points, and y snaps to them.
    tavlocore::TXGridConstrainer* grid = drawing->gridConstrainer();
    grid->setMajorSize(96);
    grid->setMinorStepsPerMajor(4);
    grid->setHorizontalDrawn(true);
    grid->setVerticalDrawn(false);
    grid->setVerticalSnapEnabled(true);
    grid->setHorizontalSnapEnabled(false);
    settle();

    const auto frames = [&] {
        return QList<QRectF>{leader->bounds(), follower->bounds(), bundled->bounds(), loose->bounds()};
    };
    const QList<QRectF> before = frames();

    // The user drags the leader by its middle.
    drag(view, QPointF(160, 130), QPointF(197, 171));
    const QPointF moved = leader->bounds().topLeft() - before[0].topLeft();
    EXPECT_DOUBLE_EQ(moved.x(), 37) << "across, nothing snaps";
    EXPECT_NE(moved.y(), 0);
    EXPECT_DOUBLE_EQ(std::fmod(moved.y(), grid->minorSize()), 0) << "down, the drag moves from line to line";
    EXPECT_EQ(follower->bounds(), before[1].translated(moved)) << "the follower came along";
    EXPECT_EQ(bundled->bounds(), before[2].translated(moved)) << "the bundle came along";
    EXPECT_EQ(loose->bounds(), before[3]) << "a figure not tied stays";

    // One undo takes the whole move back.
    QTest::keyClick(frontController()->window(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(frames(), before);

    // A bundle switched off stays behind; the follower still follows.
    drawing->disabledBundleUUIDs().insert(bundle);
    drag(view, QPointF(160, 130), QPointF(200, 130));
    const QPointF second = leader->bounds().topLeft() - before[0].topLeft();
    EXPECT_DOUBLE_EQ(second.x(), 40);
    EXPECT_EQ(follower->bounds(), before[1].translated(second));
    EXPECT_EQ(bundled->bounds(), before[2]);

    // The lines are drawn across the canvas, none down it.
    const QImage shot = view->grab().toImage();
    const int lineRow = at(view, QPointF(0, 2 * grid->minorSize())).y();
    const int betweenRow = at(view, QPointF(0, 2.5 * grid->minorSize())).y();
    const int column = at(view, QPointF(620, 0)).x();
    ASSERT_TRUE(shot.rect().contains(column, lineRow));
    const QColor paper = shot.pixelColor(column, betweenRow);
    bool lineSeen = false;
    for (int row = lineRow - 1; row <= lineRow + 1; ++row)
        lineSeen = lineSeen || shot.pixelColor(column, row) != paper;
    EXPECT_TRUE(lineSeen) << "a line across at every minor step";
}

} // namespace
} // namespace tavlo::journeys
