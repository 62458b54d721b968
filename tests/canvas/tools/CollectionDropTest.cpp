/*
 * Checks dropping figures into collections and dragging items out of them, first through
 * dropPositionInCollection alone and then through complete press, drag and release gestures.
 * Before each test the layer gets one free text figure and a three-item list, and the undo history
 * is emptied so that a gesture can be checked as a single step. The gestures that start on a list
 * item make the mover the active tool and set the selection themselves; the free figure is
 * selected with a click instead. Results are read back as item names, figure identity, layer
 * membership and the state after undo.
 */
#include "MoverTestSupport.h"

#include "canvas/tools/CollectionDrop.h"

#include "tavlocore/collections/TXCollectionFigure.h"

using namespace tavlocore;

namespace {

class CollectionDropTest : public MoverFixture {
protected:
    void SetUp() override
    {
        MoverFixture::SetUp();
        // Lies left of the list, which starts at x 400, and covers (120, 510), the point where the
        // free figure is clicked and pressed later.
        free = addTextFigure(QRectF(100, 500, 80, 30), QStringLiteral("Free"));
        list = makeList(QPointF(400, 100), {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
        undo().removeAllActions();
    }

    // Passing a null parent makes the items top-level, and they end up in the order of `names`.
    // Callers that check undo afterwards clear the history again themselves.
    std::shared_ptr<TXCollectionFigure> makeList(const QPointF& origin, const QStringList& names)
    {
        auto collection = TXCollectionFigure::create();
        model.context->quietly([&] {
            model.layer->addFigure(collection);
            collection->moveToPoint(origin);
            for (const QString& name : names) {
                auto item = TXTextFigure::create();
                item->setActiveText(TXAttributedString(name));
                collection->addChildFigure(item, nullptr);
            }
        });
        return collection;
    }

    // Asking for the children of a null parent gives the top-level items. A sub-item is not in
    // this list, so it has to be checked through the figure itself.
    TXFigureList items(const std::shared_ptr<TXCollectionFigure>& collection) const
    {
        return collection->childrenOfFigure(nullptr);
    }
    // The cast is unchecked, so this may be used just for collections whose top-level items are
    // text figures.
    QString itemNames(const std::shared_ptr<TXCollectionFigure>& collection) const
    {
        QStringList names;
        for (const auto& item : items(collection))
            names << std::static_pointer_cast<TXTextFigure>(item)->activeText().string();
        return names.join(QLatin1Char(','));
    }
    // Between two items: just above the middle of the item at `index`.
    QPointF pointBefore(const std::shared_ptr<TXCollectionFigure>& collection, int index) const
    {
        const QRectF bounds = items(collection).at(size_t(index))->realizedBounds();
        // One point above the centre keeps the pointer off the exact middle, so the item at
        // `index` counts as below the pointer.
        return QPointF(bounds.center().x(), bounds.center().y() - 1);
    }

    // Drives the mover alone, with the selection set by the test.
    void useMoverDirectly()
    {
        // Kept in a member so that a test can also send key events straight to the mover.
        moverTool = tool->figureMoverHelper();
        // Presses now reach the mover without a selecting click before them, so the test has to
        // select the item itself before it presses.
        view->setActiveTool(moverTool);
    }

    std::shared_ptr<TXTextFigure> free;
    std::shared_ptr<TXCollectionFigure> list;
    std::shared_ptr<canvas::SelectMoverTool> moverTool;
};

// The index leaves out the figures being dragged. With the pointer just above the middle of Three,
// One and Two lie above it and the index is 2; if One is the dragged figure, Two alone counts and
// the index is 1.
TEST_F(CollectionDropTest, DropPositionCountsTheItemsAboveThePointer)
{
    struct Case {
        int before;
        int index;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}}) {
        const auto position = canvas::dropPositionInCollection(list, pointBefore(list, c.before), {free});
        // A refused drop gives an empty result, so the test must stop here before reading through
        // it.
        ASSERT_TRUE(position);
        EXPECT_EQ(position->index, c.index);
        // No parent means that the drop goes among the top-level items.
        EXPECT_FALSE(position->parent);
        EXPECT_FALSE(position->guideRect.isEmpty());
    }
    const QRectF last = items(list).back()->realizedBounds();
    // One point below the last item's bottom edge, the pointer has passed all three items, so the
    // index is 3, the place for appending.
    EXPECT_EQ(canvas::dropPositionInCollection(list, last.bottomLeft() + QPointF(1, 1), {free})->index, 3);
    // The dragged items themselves are not counted.
    EXPECT_EQ(canvas::dropPositionInCollection(list, pointBefore(list, 2), {items(list).at(0)})->index, 1);
}

TEST_F(CollectionDropTest, LockedCollectionOrADropIntoItselfIsRefused)
{
    EXPECT_FALSE(canvas::dropPositionInCollection(list, pointBefore(list, 1), {list}));
    // Locked only after the first check, so that refusal comes from dropping the list into itself.
    // The second check drags the free figure, which the unlocked list accepts, so there the lock
    // is what refuses.
    model.context->quietly([&] { list->setRestrictions(kTXRestrictionEditingLocked); });
    EXPECT_FALSE(canvas::dropPositionInCollection(list, pointBefore(list, 1), {free}));
}

TEST_F(CollectionDropTest, FreeFigureDroppedOnAListIsInsertedAtTheDropPosition)
{
    click(QPointF(120, 510));
    // Worked out before the press, so the point does not depend on anything the drag does to the
    // list.
    const QPointF target = pointBefore(list, 1);
    press(QPointF(120, 510));
    // A stop left of the list, so the drag is already under way when the pointer enters it.
    dragTo(QPointF(300, 300));
    dragTo(target);
    // The button is still down here: the target and its guide are set by the drag steps, not by
    // the release.
    EXPECT_EQ(mover().dropFigure(), list);
    EXPECT_FALSE(mover().dropGuideRect().isNull());
    release(target);

    EXPECT_EQ(free->containingCollection(), list);
    ASSERT_EQ(items(list).size(), 4u);
    // Index 1 puts the figure between One and Two, giving One, Free, Two, Three.
    EXPECT_EQ(items(list).at(1), free) << itemNames(list).toStdString();
    EXPECT_EQ(figureCount(), 1) << "the figure left the layer";
    EXPECT_EQ(view->selectedFigures(), TXFigureList{free});
    expectOneUndoStep(QStringLiteral("Move"));
    // A single undo has to take the figure out of the list and also put it back on the layer,
    // which then holds two figures again.
    undo().undo();
    EXPECT_EQ(items(list).size(), 3u);
    EXPECT_FALSE(free->containingCollection());
    EXPECT_EQ(figureCount(), 2);
}

TEST_F(CollectionDropTest, ItemsDraggedWithinTheirListAreReordered)
{
    useMoverDirectly();
    const auto one = items(list).at(0);
    view->addFigureAsOnlySelection(one);
    const QPointF from = one->realizedBounds().center();
    const QRectF last = items(list).back()->realizedBounds();
    // Two points below the last item. One is being dragged and does not count, so Two and Three
    // give index 2, the end of the list, and the order becomes Two, Three, One.
    const QPointF to(last.center().x(), last.bottom() + 2);
    press(from);
    dragTo(from + QPointF(0, 10));
    EXPECT_FALSE(mover().dragImageLastBounds().isNull()) << "items travel as an image";
    EXPECT_EQ(one->containingCollection(), list) << "the item itself stays during the drag";
    dragTo(to);
    release(to);
    EXPECT_EQ(itemNames(list), QStringLiteral("Two,Three,One"));
    EXPECT_EQ(one->containingCollection(), list) << "same identity";
    expectOneUndoStep(QStringLiteral("Move"));
    undo().undo();
    EXPECT_EQ(itemNames(list), QStringLiteral("One,Two,Three"));
}

TEST_F(CollectionDropTest, OptionDraggedItemsAreCopiedIntoAnotherList)
{
    auto other = makeList(QPointF(700, 400), {QStringLiteral("X"), QStringLiteral("Y")});
    // The second list was built after SetUp emptied the history, so it is emptied again before the
    // gesture.
    undo().removeAllActions();
    useMoverDirectly();
    const auto two = items(list).at(1);
    view->addFigureAsOnlySelection(two);
    const QPointF from = two->realizedBounds().center();
    const QPointF to = pointBefore(other, 1);
    // Alt is held through the press, the drag steps and the release, and makes the drop a copy
    // instead of a move.
    press(from, Qt::AltModifier);
    dragTo(from + QPointF(10, 10), Qt::AltModifier);
    dragTo(to, Qt::AltModifier);
    EXPECT_EQ(mover().dropFigure(), other);
    release(to, Qt::AltModifier);
    EXPECT_EQ(itemNames(list), QStringLiteral("One,Two,Three")) << "the originals stay";
    EXPECT_EQ(itemNames(other), QStringLiteral("X,Two,Y"));
    // The names alone would also match if the original had been moved, so the figures themselves
    // are compared.
    EXPECT_NE(items(other).at(1), two);
    expectOneUndoStep(QStringLiteral("Move"));
    undo().undo();
    EXPECT_EQ(itemNames(other), QStringLiteral("X,Y"));
}

TEST_F(CollectionDropTest, ItemsMovedIntoAnotherListKeepTheirIdentity)
{
    auto other = makeList(QPointF(700, 400), {QStringLiteral("X"), QStringLiteral("Y")});
    useMoverDirectly();
    const auto two = items(list).at(1);
    view->addFigureAsOnlySelection(two);
    const QPointF from = two->realizedBounds().center();
    const QPointF to = pointBefore(other, 0);
    press(from);
    dragTo(from + QPointF(10, 10));
    dragTo(to);
    release(to);
    EXPECT_EQ(itemNames(list), QStringLiteral("One,Three"));
    EXPECT_EQ(itemNames(other), QStringLiteral("Two,X,Y"));
    // Same figure, not a copy with the same text: a plain drag moves the item, unlike the drag
    // with Alt.
    EXPECT_EQ(items(other).at(0), two);
}

TEST_F(CollectionDropTest, ItemDraggedOntoEmptyCanvasBecomesAFreeFigureThere)
{
    useMoverDirectly();
    const auto three = items(list).at(2);
    view->addFigureAsOnlySelection(three);
    const QRectF start = three->realizedBounds();
    const QPointF from = start.center();
    press(from);
    // The image starts where the drag left the tolerance.
    dragTo(from + QPointF(0, 5));
    dragTo(from + QPointF(-200, 405));
    // The image moves by the pointer's travel since the first step: (-200, 405) less (0, 5) is
    // (-200, 400).
    EXPECT_EQ(mover().dragImageLastBounds().topLeft(), start.topLeft() + QPointF(-200, 400));
    release(from + QPointF(-200, 405));
    EXPECT_EQ(itemNames(list), QStringLiteral("One,Two"));
    EXPECT_FALSE(three->containingFigure());
    EXPECT_EQ(three->layer(), model.layer);
    // The item lands where its image was last shown, so the five points spent on starting the drag
    // are left out here too.
    EXPECT_EQ(three->realizedBounds().topLeft(), start.topLeft() + QPointF(-200, 400));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{three});
    expectOneUndoStep(QStringLiteral("Move"));
}

TEST_F(CollectionDropTest, ItemDraggedOutTakesItsOwnItemsAlong)
{
    const auto two = items(list).at(1);
    auto child = TXTextFigure::create();
    model.context->quietly([&] {
        child->setActiveText(TXAttributedString(QStringLiteral("Child")));
        // Passing `two` as the parent makes this a sub-item, which itemNames does not list.
        list->addChildFigure(child, two);
    });
    undo().removeAllActions();
    useMoverDirectly();
    view->addFigureAsOnlySelection(two);
    const QPointF from = two->realizedBounds().center();
    press(from);
    dragTo(from + QPointF(0, 5));
    dragTo(from + QPointF(-250, 405));
    release(from + QPointF(-250, 405));
    EXPECT_EQ(itemNames(list), QStringLiteral("One,Three"));
    EXPECT_EQ(two->layer(), model.layer);
    // Only Two is selected, yet both figures have to reach the layer; the lookup by UUID then
    // confirms that the drawing still knows the child.
    EXPECT_EQ(child->layer(), model.layer) << "the sub-item is not lost";
    EXPECT_TRUE(model.drawing->findFigureWithUUID(child->uuid()));
    undo().undo();
    EXPECT_EQ(itemNames(list), QStringLiteral("One,Two,Three"));
    // Undo must bring back the nesting as well, not just the top-level order.
    EXPECT_EQ(list->parentOfFigure(child), two);
}

TEST_F(CollectionDropTest, EscapeBeforeReleaseLeavesTheListAsItWas)
{
    useMoverDirectly();
    const auto one = items(list).at(0);
    view->addFigureAsOnlySelection(one);
    const QPointF from = one->realizedBounds().center();
    press(from);
    dragTo(from + QPointF(0, 300));
    TXEvent escape;
    escape.type = TXEventType::KeyDown;
    escape.key = Qt::Key_Escape;
    EXPECT_TRUE(moverTool->keyDownEvent(escape));
    // The button is still down after Escape, so the release arrives as usual. It must not drop the
    // item that the cancelled drag was carrying.
    release(from + QPointF(0, 300));
    EXPECT_EQ(itemNames(list), QStringLiteral("One,Two,Three"));
    EXPECT_EQ(one->containingCollection(), list);
}

} // namespace
