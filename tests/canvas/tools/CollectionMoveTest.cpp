/*
 * Drags a mind map of 300 items as one selected figure and checks that the map and its items move
 * together. SetUp builds the map, registers an observer that counts change notifications by figure
 * UUID, and makes the mover the active tool. The test clears those counts before each drag step
 * and compares the frames with a snapshot taken before the press, then undoes the whole drag.
 */
#include "MoverTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"

#include <QHash>

using namespace tavlocore;

namespace {

// A whole mind map dragged by the mover: every item goes along, and the map
// takes its new bounds once per step, not once per item.
class CollectionMoveTest : public MoverFixture {
protected:
    void SetUp() override
    {
        MoverFixture::SetUp();
        map = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
        model.context->quietly([&] {
            model.layer->addFigure(map);
            map->beginStructureChanges();
            std::vector<std::shared_ptr<TXBaseFigure>> ideas;
            for (int index = 0; index < 300; ++index) {
                auto item = TXTextFigure::create();
                item->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(index)));
                // The first six items are top-level, and the other 294 are shared out among them
                // in turn: item 6 goes under idea 0 and item 7 under idea 1, so each idea gets 49.
                if (index < 6) {
                    map->addChildFigure(item, nullptr);
                    ideas.push_back(item);
                } else {
                    map->addChildFigure(item, ideas[size_t(index) % ideas.size()]);
                }
            }
            map->endStructureChanges();
            map->moveToPoint(QPointF(100, 100));
        });
        undo().removeAllActions();
        token = model.drawing->notificationCenter()->addObserver(
            this, kTXDrawingChanged, model.drawing.get(), [this](const platform::Notification& note) {
                ++told[note.userInfo.value(kTXDrawingChangedFigureUUIDKey).toString()];
            });
        view->addFigureAsOnlySelection(map);
        // The mover alone, with the map selected as one figure.
        moverTool = tool->figureMoverHelper();
        view->setActiveTool(moverTool);
    }

    void TearDown() override
    {
        // The observer captures `this`, so it has to be removed before the fixture goes away.
        model.drawing->notificationCenter()->removeObserverToken(token);
        MoverFixture::TearDown();
    }

    QHash<const TXBaseFigure*, QRectF> frames() const
    {
        // Keyed by pointer, so the final comparison after undo also requires the same figure
        // objects, not just equal rectangles.
        QHash<const TXBaseFigure*, QRectF> result;
        for (const auto& figure : items())
            result.insert(figure.get(), figure->bounds());
        return result;
    }

    TXFigureList items() const
    {
        TXFigureList all = map->allNonRootFigures();
        all.push_back(map->rootFigure());
        return all;
    }

    std::shared_ptr<TXCollectionFigure> map;
    std::shared_ptr<canvas::SelectMoverTool> moverTool;
    platform::ObserverToken token = 0;
    QHash<QString, int> told;
};

TEST_F(CollectionMoveTest, EachStepMovesEveryItemAndTellsTheMapsBoundsOnce)
{
    const QRectF start = map->bounds();
    const auto before = frames();
    const QPointF from = start.topLeft() + QPointF(5, 5);
    press(from);
    // Offsets from the press point, not from the previous step. The third step therefore moves the
    // map by (45, 12), and the expected bounds are still the starting ones shifted by (75, 52).
    const QPointF steps[] = {QPointF(30, 0), QPointF(30, 40), QPointF(75, 52)};
    for (const QPointF& offset : steps) {
        SCOPED_TRACE(offset.x());
        told.clear();
        dragTo(from + offset);
        EXPECT_EQ(told.value(map->uuid()), 1) << "the map's bounds are changed once per step";
        EXPECT_EQ(map->bounds(), start.translated(offset));
        for (const auto& figure : items())
            EXPECT_EQ(figure->bounds(), before.value(figure.get()).translated(offset));
    }
    release(from + steps[2]);
    expectOneUndoStep(QStringLiteral("Move"));
    undo().undo();
    EXPECT_EQ(map->bounds(), start);
    EXPECT_EQ(frames(), before);
}

} // namespace
