// A user works in a large mind map and next to a long line: a click deep in
// the map takes the item there, a dragged item repaints where it was and
// where it lands, and a click picks a long diagonal line only near it.
#include "CanvasJourneyFixture.h"
#include "MindMapOfIdeas.h"

#include "canvas/tools/CollectionDrop.h"
#include "tavlocore/figures/TXLineFigure.h"

#include <QPaintEvent>

namespace tavlo::journeys {
namespace {

// The areas the canvas repaints, in its own coordinates.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    ~PaintRecorder() override { m_widget->removeEventFilter(this); }

    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* m_widget;
};

class LargeCollectionJourney : public CanvasJourney {
protected:
    canvas::IdeaSpaceView* start()
    {
        launch();
        canvas::IdeaSpaceView* view = newProject();
        EXPECT_TRUE(view);
        return view;
    }

    // A map of `ideas` main ideas with `details` items under each.
    std::shared_ptr<tavlocore::TXCollectionFigure> addMindMap(canvas::IdeaSpaceView* view, int ideas, int details)
    {
        platform::UndoManager* undo = view->undoManager();
        undo->disableUndoRegistration();
        view->drawing()->setSize(QSizeF(6000, 80000));
        auto map = addMindMapOfIdeas(*view->activeLayer(), ideas, details);
        undo->enableUndoRegistration();
        settle();
        return map;
    }

    void showAndSelect(canvas::IdeaSpaceView* view, const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        view->scrollRectToVisible(figure->realizedBounds().adjusted(-200, -200, 200, 200));
        settle();
        // The first click takes the map, the second the item in it.
        click(view, figure->realizedBounds().center());
        click(view, figure->realizedBounds().center());
    }
};

TEST_F(LargeCollectionJourney, AClickDeepInALargeMindMapSelectsTheItemThere)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    const auto map = addMindMap(view, 30, 99);
    const TXFigureList items = map->allVisibleChildrenRecursively();
    ASSERT_EQ(items.size(), 3000u);
    const auto deep = items[2871];
    showAndSelect(view, deep);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{deep});
    // Its neighbour in the map, a click away.
    const auto next = items[2872];
    click(view, next->realizedBounds().center());
    EXPECT_EQ(view->selectedFigures(), TXFigureList{next});
    // Past the map, nothing answers.
    click(view, map->realizedBounds().bottomRight() + QPointF(200, 200));
    EXPECT_TRUE(view->isNothingSelected());
}

TEST_F(LargeCollectionJourney, ADraggedItemRepaintsWhereItWasAndWhereItLands)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    const auto map = addMindMap(view, 20, 60);
    const auto ideas = map->childrenOfFigure(nullptr);
    const auto dragged = map->childrenOfFigure(ideas[10])[5];
    // Further down among its siblings, on screen with it.
    const auto target = map->childrenOfFigure(ideas[10])[12];
    showAndSelect(view, dragged);
    ASSERT_EQ(view->selectedFigures(), TXFigureList{dragged});
    const QRectF before = dragged->realizedBounds();
    const QPointF from = before.center();
    const QPointF to = target->realizedBounds().center() + QPointF(0, 4);
    const auto expected = canvas::dropPositionInCollection(map, to, {dragged});
    ASSERT_TRUE(expected);

    PaintRecorder recorder(view);
    drag(view, from, to);
    const auto parent = map->parentOfFigure(dragged);
    EXPECT_EQ(parent, expected->parent ? expected->parent : map->rootFigure()) << "dropped where the map shows the mark";
    EXPECT_EQ(map->indexOfFigureAmongSiblings(dragged), expected->index);
    EXPECT_NE(dragged->realizedBounds(), before);
    EXPECT_EQ(undoName(view).isEmpty(), false);
    const QRect wasThere = view->convertRectToWidget(before).toAlignedRect();
    const QRect isThere = view->convertRectToWidget(dragged->realizedBounds()).toAlignedRect();
    ASSERT_TRUE(view->visibleRect().contains(dragged->realizedBounds().center())) << "it lands in sight";
    EXPECT_TRUE(recorder.painted.contains(wasThere.center())) << "where it was";
    EXPECT_TRUE(recorder.painted.contains(isThere.center())) << "where it lands";

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(map->parentOfFigure(dragged), ideas[10]);
    EXPECT_EQ(dragged->realizedBounds(), before);
    // Found again where it is back.
    click(view, map->realizedBounds().bottomRight() + QPointF(200, 200));
    showAndSelect(view, dragged);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{dragged});
}

TEST_F(LargeCollectionJourney, AClickNearALongDiagonalLineSelectsItAndOneInItsBoxAwayFromItDoesNot)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    platform::UndoManager* undo = view->undoManager();
    undo->disableUndoRegistration();
    auto line = tavlocore::TXLineFigure::create();
    line->setupWithDefaultStyle();
    line->setPoints({QPointF(60, 40), QPointF(760, 560)});
    view->activeLayer()->addFigure(line);
    undo->enableUndoRegistration();
    settle();
    view->scrollPointToOrigin(QPointF(0, 0));
    settle();

    // A pixel beside the line, halfway along.
    click(view, QPointF(410, 300) + QPointF(1, -1));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{line});
    // In its bounding box, far from it.
    click(view, QPointF(700, 100));
    EXPECT_TRUE(view->isNothingSelected());
    click(view, QPointF(120, 500));
    EXPECT_TRUE(view->isNothingSelected());
}

} // namespace
} // namespace tavlo::journeys
