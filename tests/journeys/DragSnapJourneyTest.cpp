// The user drags figures on a large board: a figure lines up with another
// thousands of points away, off screen, as it would with one next to it;
// and a step of a drag repaints where the dragged figures were and are, not
// the canvas between two of them far apart.
#include "CanvasJourneyFixture.h"

#include "tavlocore/figures/TXBaseShape.h"

#include <QPaintEvent>
#include <QRegion>

namespace tavlo::journeys {
namespace {

// What the canvas repaints, as the paint events it receives say.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

    QRegion painted;
};

class DragSnapJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesIdeaspaceEnableGuidelinesSnap);
        defaults().setBoolForKey(true, tavlocore::kTXPreferencesIdeaspaceEnableEdgeSnap);
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesIdeaspaceEnableCenterSnap);
    }

    // A figure put on the board as it stands, away from what the user sees.
    static std::shared_ptr<tavlocore::TXBaseShape> place(canvas::IdeaSpaceView* view, const QRectF& bounds)
    {
        auto shape = tavlocore::TXBaseShape::create();
        shape->setBounds(bounds);
        shape->setFillStyle(1);
        view->activeLayer()->addFigure(shape);
        return shape;
    }
};

TEST_F(DragSnapJourneyTest, AFigureLinesUpWithOneFarAwayAndAStepRepaintsOnlyWhatMoved)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    view->drawing()->setSize(QSizeF(8000, 3000));
    const auto moving = drawShape(view, QRectF(100, 100, 80, 40));
    ASSERT_TRUE(moving);
    const QRectF start = moving->realizedBounds();
    // Far to the right, off screen; its top 2 points below where the drag
    // would leave the moving figure's top.
    const auto far = place(view, QRectF(7000, start.top() + 202, 60, 90));
    far->setBounds(far->bounds().translated(0, start.top() + 202 - far->realizedBounds().top()));
    // Scattered figures that line up with nothing the drag reaches.
    for (int i = 0; i < 40; ++i)
        place(view, QRectF(2000 + i * 111.0, 900 + (i % 5) * 77.0, 30, 17));
    settle();

    click(view, QPointF(700, 500));
    drag(view, start.center(), start.center() + QPointF(150, 200));
    EXPECT_DOUBLE_EQ(moving->realizedBounds().top(), far->realizedBounds().top()) << "pulled onto the far top";
    EXPECT_DOUBLE_EQ(moving->realizedBounds().left(), start.left() + 150) << "across, nothing pulls";
    EXPECT_EQ(undoName(view), platform::localizedString("Move"));
    QTest::keyClick(frontController()->window(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(moving->realizedBounds(), start);

    // Two figures apart on screen, selected together and dragged a step.
    const auto other = drawShape(view, QRectF(220, 520, 50, 40));
    ASSERT_TRUE(other);
    click(view, QPointF(260, 300));
    QTest::mouseClick(view, Qt::LeftButton, {}, at(view, moving->realizedBounds().center()));
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, at(view, other->realizedBounds().center()));
    settle();
    ASSERT_EQ(view->selectedFigures().size(), 2u);
    const QPointF between(200, 330);
    ASSERT_TRUE(view->visibleRect().contains(between));
    const QPointF from = moving->realizedBounds().center();
    QTest::mousePress(view, Qt::LeftButton, {}, at(view, from));
    QTest::mouseMove(view, at(view, from + QPointF(10, 10)));
    // Whatever the press and the first step repainted is on screen first.
    QTest::qWait(100);
    PaintRecorder recorder;
    view->installEventFilter(&recorder);
    QTest::mouseMove(view, at(view, from + QPointF(17, 13)));
    QTest::qWait(100);
    view->removeEventFilter(&recorder);
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(view, from + QPointF(17, 13)));
    settle();
    EXPECT_TRUE(recorder.painted.contains(at(view, moving->realizedBounds().center())));
    EXPECT_TRUE(recorder.painted.contains(at(view, other->realizedBounds().center())));
    EXPECT_FALSE(recorder.painted.contains(at(view, between))) << "between them nothing changed";
}

} // namespace
} // namespace tavlo::journeys
