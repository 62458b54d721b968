/*
 * Checks the lines that the rulers show for the edges of a dragged figure. A preference switches
 * the rulers on or off, a drag then moves the figure, and the line positions held by the rulers
 * are compared with the figure's current edges. The lines have to follow each drag step, vanish on
 * release or Escape, and never appear while the rulers are hidden.
 */
#include "MoverTestSupport.h"

#include "controls/HVRulerView.h"

using namespace tavlocore;
using controls::HVRulerView;

namespace {

class MoverRulerlinesTest : public MoverFixture {
protected:
    void SetUp() override
    {
        MoverFixture::SetUp();
        figure = addTextFigure(QRectF(100, 100, 80, 40), QStringLiteral("Dragged"));
    }

    void setRulersWanted(bool wanted)
    {
        // Storing the preference comes first, because updateRulers is what brings the view in line
        // with it.
        platform::UserDefaults::standardUserDefaults().setBoolForKey(wanted,
                                                                      tavlocore::kTXPreferencesIdeaspaceRulersVisible);
        view->updateRulers();
        settle();
    }

    // Where the rulers show the edges of a rectangle of the canvas.
    std::set<double> horizontalEdges(const QRectF& rect) const
    {
        const HVRulerView* ruler = scrollView->horizontalRulerView();
        return {ruler->locationForDocumentCoordinate(rect.left()), ruler->locationForDocumentCoordinate(rect.right())};
    }
    std::set<double> verticalEdges(const QRectF& rect) const
    {
        const HVRulerView* ruler = scrollView->verticalRulerView();
        return {ruler->locationForDocumentCoordinate(rect.top()), ruler->locationForDocumentCoordinate(rect.bottom())};
    }

    std::shared_ptr<TXTextFigure> figure;
};

TEST_F(MoverRulerlinesTest, TheDraggedFiguresEdgesShowOnBothRulersUntilTheRelease)
{
    setRulersWanted(true);
    scrollView->setScaleFactor(2.0);
    settle();
    press(QPointF(120, 120));
    // The last step goes back left and up, so lines left over from a step would show in either
    // direction.
    for (const QPointF& to : {QPointF(150, 130), QPointF(170, 160), QPointF(140, 110)}) {
        SCOPED_TRACE(to.x());
        dragTo(to);
        // Rounds outwards to whole points: edges at 10.2 and 19.6 become 10 and 20. Keeping the
        // result as a QRectF matters, because right() of a QRect would be one less than the true
        // edge.
        const QRectF moved = figure->realizedBounds().toAlignedRect();
        // The lines of the last step went; only the current edges show.
        EXPECT_EQ(scrollView->horizontalRulerView()->rulerlineLocations(), horizontalEdges(moved));
        EXPECT_EQ(scrollView->verticalRulerView()->rulerlineLocations(), verticalEdges(moved));
    }
    release(QPointF(140, 110));
    EXPECT_TRUE(scrollView->horizontalRulerView()->rulerlineLocations().empty());
    EXPECT_TRUE(scrollView->verticalRulerView()->rulerlineLocations().empty());
}

TEST_F(MoverRulerlinesTest, EscapeAndHiddenRulersLeaveNoLines)
{
    setRulersWanted(true);
    press(QPointF(120, 120));
    dragTo(QPointF(150, 130));
    // One line each for the left and the right edge.
    EXPECT_EQ(scrollView->horizontalRulerView()->rulerlineLocations().size(), 2u);
    tavlocore::TXEvent escape;
    escape.type = tavlocore::TXEventType::KeyDown;
    escape.key = Qt::Key_Escape;
    EXPECT_TRUE(tool->keyDownEvent(escape));
    EXPECT_TRUE(scrollView->horizontalRulerView()->rulerlineLocations().empty());
    EXPECT_TRUE(scrollView->verticalRulerView()->rulerlineLocations().empty());
    // Escape ended the drag, not the press, so the button is released before the next gesture.
    release(QPointF(150, 130));

    setRulersWanted(false);
    // Escape keeps the movement made so far, 30 right and 10 down, so the figure now starts at
    // (130, 110).
    press(QPointF(130, 120));
    dragTo(QPointF(170, 150));
    EXPECT_TRUE(scrollView->horizontalRulerView()->rulerlineLocations().empty()) << "drawn only on shown rulers";
    release(QPointF(170, 150));
}

} // namespace
