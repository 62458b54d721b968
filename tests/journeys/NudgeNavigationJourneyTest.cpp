// Selected figures nudged step by step in a project window, taken back with
// one undo each; Tab walking the canvas and the arrows walking a list.
#include "CanvasJourneyFixture.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "platform/Localization.h"

#include <QImage>

namespace tavlo::journeys {
namespace {

// Adds two helpers to the canvas fixture, one to compare what is drawn and one to undo through the
// keyboard. The undo needs the main window, so a test calls launch() first.
class NudgeNavigationJourneyTest : public CanvasJourney {
protected:
    // QImage equality compares size and pixels, so two shots match only if the view kept its size
    // and everything visible in it is back.
    QImage shot(canvas::IdeaSpaceView* view) const { return view->grab().toImage(); }

    void undoByKey()
    {
        // The key goes to the window, so undo takes the user's route; settling lets that work
        // finish before a test reads bounds or pixels.
        QTest::keyClick(frontController()->window(), Qt::Key_Z, Qt::ControlModifier);
        settle();
    }
};

TEST_F(NudgeNavigationJourneyTest, NudgedFiguresMoveOnScreenAndComeBackWithOneUndoEach)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto left = drawShape(view, QRectF(120, 100, 100, 60));
    const auto right = drawShape(view, QRectF(300, 140, 80, 40));
    ASSERT_TRUE(left && right);
    view->addFiguresAsOnlySelection({left, right});
    settle();
    // Baselines come from the figures themselves, so the checks do not depend on drawing landing
    // exactly on the requested rectangles.
    const QRectF leftBefore = left->bounds();
    const QRectF rightBefore = right->bounds();
    const QImage before = shot(view);

    // A plain arrow moves both one point; Alt with an arrow, outside any
    // collection, steps by the grid (mode 3).
    ASSERT_TRUE(view->nudgeSelectedFiguresByXUnitsYUnitsMode(1, 0, 0));
    settle();
    EXPECT_EQ(left->bounds(), leftBefore.translated(1, 0));
    EXPECT_EQ(right->bounds(), rightBefore.translated(1, 0));
    EXPECT_EQ(undoName(view), platform::localizedString("Move"));
    // The grid step is read from the drawing, not written as a number. The sideways point from the
    // first nudge must survive this vertical one.
    const double minor = view->drawing()->gridConstrainer()->minorSize();
    ASSERT_TRUE(view->nudgeSelectedFiguresByXUnitsYUnitsMode(0, 1, 3));
    settle();
    EXPECT_EQ(left->bounds(), leftBefore.translated(1, minor));
    EXPECT_NE(shot(view), before) << "the canvas shows the figures where they went";

    // Undo runs backwards: the grid step goes first, leaving the pair one point to the right, and
    // the second undo restores the start. Merged nudges would fail the first check.
    undoByKey();
    EXPECT_EQ(left->bounds(), leftBefore.translated(1, 0)) << "one undo takes one nudge back";
    undoByKey();
    EXPECT_EQ(left->bounds(), leftBefore);
    EXPECT_EQ(right->bounds(), rightBefore);
    EXPECT_EQ(shot(view), before);

    // Far to the left, the pair stops at the canvas's edge.
    ASSERT_TRUE(view->nudgeSelectedFiguresByXUnitsYUnitsMode(-1000, 0, 0));
    settle();
    // A nudge cut short still returns true. toAlignedRect rounds outward, so a left edge of 0.4
    // gives 0 and passes, while -0.4 gives -1 and fails.
    EXPECT_EQ(tavlocore::TXBaseShape::realizedBoundsForShapes({left, right}).toAlignedRect().left(), 0);

    view->clearSelection();
    EXPECT_FALSE(view->nudgeSelectedFiguresByXUnitsYUnitsMode(1, 0, 0)) << "nothing selected, nothing to move";
}

TEST_F(NudgeNavigationJourneyTest, TabWalksTheCanvasAndTheArrowsWalkAList)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto first = drawShape(view, QRectF(100, 60, 80, 40));
    const auto second = drawShape(view, QRectF(300, 60, 80, 40));
    ASSERT_TRUE(first && second);
    // Starts the walk with nothing selected, from where the first step must land on the figure
    // drawn first.
    view->clearSelection();

    view->selectNextFigure();
    EXPECT_EQ(view->selectedFigures(), TXFigureList{first});
    view->selectNextFigure();
    EXPECT_EQ(view->selectedFigures(), TXFigureList{second});
    view->selectNextFigure();
    EXPECT_EQ(view->selectedFigures(), TXFigureList{first}) << "Tab wraps round";
    // Stepping back from the first figure must wrap too, to the last one.
    view->selectPreviousFigure();
    EXPECT_EQ(view->selectedFigures(), TXFigureList{second});

    // A list of three lines, put on the canvas.
    auto list = tavlocore::TXCollectionFigure::create(QString(), tavlocore::TXListLayout::collectionLayout());
    TXFigureList lines;
    for (const QString& text : {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}) {
        auto line = tavlocore::TXTextFigure::create();
        // All three share one rectangle, so the order walked below follows from the order of
        // adding, not from these positions.
        line->setBounds(QRectF(0, 0, 80, 20));
        line->setActiveText(tavlocore::TXAttributedString(text));
        lines.push_back(line);
    }
    view->activeLayer()->addFigure(list);
    list->moveToPoint(QPointF(100, 250));
    for (const auto& line : lines)
        list->addChildFigure(line, nullptr);
    settle();

    view->addFigureAsOnlySelection(lines[0]);
    view->selectDownFigure();
    EXPECT_EQ(view->selectedFigures(), TXFigureList{lines[1]});
    view->extendSelection(3);
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{lines[1], lines[2]}));
    // From two selected lines, Up leaves just lines[1], the one above the line last added, and not
    // lines[0].
    view->selectUpFigure();
    EXPECT_EQ(view->selectedFigures(), TXFigureList{lines[1]});
    view->selectParentFigure(nullptr);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{list->rootFigure()});
}

} // namespace
} // namespace tavlo::journeys
