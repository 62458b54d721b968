/*
 * Exercises a drawing as the owner of layers, figures, a scribble and a focus, mostly through a
 * fixture that supplies a drawing with one layer and a context with an undo manager. Edits made
 * inside the context's step call are expected to come back with one undo, while its quietly call
 * is used for setup. The tests then compare what the drawing reports, such as its UUID lookup,
 * layer order, notifications and sizes, with what the edits should have left behind.
 */
#include "FigureTestContext.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "platform/Log.h"
#include "platform/PrintInfo.h"

#include <gtest/gtest.h>

using namespace tavlocore;

TEST(TXBaseDrawing, FindsEveryFigureByUUIDAsTheyComeAndGo)
{
    DrawingFixture fixture;
    auto collection = fixture.add(TXCollectionFigure::create());
    auto item = TXTextFigure::create();
    auto group = fixture.add(TXGroupFigure::create());
    auto member = TXImageFigure::create();
    member->setAssetUUID(QStringLiteral("PICTURE"));
    fixture.context->quietly([&] {
        collection->addChildFigure(item, nullptr);
        group->addMember(member);
    });

    for (const auto& figure : {std::shared_ptr<TXBaseFigure>(collection), collection->rootFigure(),
                               std::shared_ptr<TXBaseFigure>(item), std::shared_ptr<TXBaseFigure>(group),
                               std::shared_ptr<TXBaseFigure>(member)})
        EXPECT_EQ(fixture.drawing->findFigureWithUUID(figure->uuid()), figure);
    // The collection counts twice, once for itself and once for its root figure; with the item,
    // the group and the member that makes five. Taking out the item and then the group with its
    // member leaves the two of the collection.
    EXPECT_EQ(fixture.drawing->numberOfFigures(), 5);
    EXPECT_EQ(fixture.drawing->findFigureWithAssetUUID(QStringLiteral("PICTURE")), member);
    EXPECT_EQ(fixture.drawing->figures().size(), 2u) << "top-level figures only";

    fixture.context->step([&] { collection->removeFigureFromHierarchy(item); });
    EXPECT_FALSE(fixture.drawing->findFigureWithUUID(item->uuid()));
    // Removing the group from its layer must also drop the member from the lookup, though the
    // member is not removed by name.
    fixture.context->step([&] { fixture.layer->removeFigure(group); });
    EXPECT_FALSE(fixture.drawing->findFigureWithUUID(member->uuid()));
    EXPECT_EQ(fixture.drawing->numberOfFigures(), 2);
}

TEST(TXBaseDrawing, AFigureWhoseUUIDIsTakenGetsANewOne)
{
    DrawingFixture fixture;
    QStringList log;
    // The sink writes to a local list, so it has to be reset before the test ends. That happens
    // ahead of the checks, because a failing ASSERT returns early and would leave the sink
    // pointing at a dead variable.
    platform::setLogSink([&](const QString& line) { log << line; });
    auto first = fixture.add(TXTextFigure::create(QStringLiteral("SAME")));
    auto second = fixture.add(TXTextFigure::create(QStringLiteral("SAME")));
    platform::setLogSink({});
    EXPECT_EQ(first->uuid(), QStringLiteral("SAME"));
    EXPECT_NE(second->uuid(), QStringLiteral("SAME"));
    // The figure that came first keeps the UUID, so lookups by it still find the same figure; the
    // newcomer is registered under its replacement, and the clash is logged once.
    EXPECT_EQ(fixture.drawing->findFigureWithUUID(QStringLiteral("SAME")), first);
    EXPECT_EQ(fixture.drawing->findFigureWithUUID(second->uuid()), second);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("[Drawing]")));
}

TEST(TXBaseDrawing, LayerEditsUndoAndKeepTheTable)
{
    DrawingFixture fixture;
    auto figure = fixture.add(TXTextFigure::create());
    auto top = TXBaseLayer::layerWithIdentifierName(QString(), QStringLiteral("Top"));
    // Layers are listed back to front. The four steps of this test give [layer, top], [top,
    // layer], [layer, top] and finally [top], and the four undos walk the same path backwards.
    fixture.context->step([&] { fixture.drawing->insertLayerAboveLayer(top, fixture.layer); });
    EXPECT_EQ(fixture.drawing->topLayer(), top);
    EXPECT_TRUE(fixture.drawing->hasMultipleLayers());
    EXPECT_EQ(fixture.drawing->layerWithIdentifier(top->identifier()), top);
    EXPECT_EQ(fixture.drawing->layersFrontToBack().front(), top);

    fixture.context->step([&] { fixture.drawing->moveLayerAboveLayer(fixture.layer, top); });
    EXPECT_EQ(fixture.drawing->topLayer(), fixture.layer);
    fixture.context->step([&] { fixture.drawing->moveLayerBelowLayer(fixture.layer, nullptr); });
    EXPECT_EQ(fixture.drawing->layers().front(), fixture.layer) << "a null neighbour is the back";

    fixture.context->step([&] { fixture.drawing->removeLayer(fixture.layer); });
    // Taking a layer out removes its figures from the UUID table, and undoing that has to enter
    // them again, as the same objects.
    EXPECT_FALSE(fixture.drawing->findFigureWithUUID(figure->uuid()));
    fixture.context->undo.undo();
    EXPECT_EQ(fixture.drawing->findFigureWithUUID(figure->uuid()), figure);
    fixture.context->undo.undo();
    fixture.context->undo.undo();
    fixture.context->undo.undo();
    EXPECT_EQ(fixture.drawing->layers().size(), 1u);
    EXPECT_EQ(fixture.drawing->layers().front(), fixture.layer);
}

TEST(TXBaseDrawing, SizeBackgroundAndRestrictionsUndo)
{
    DrawingFixture fixture;
    int changed = 0;
    fixture.drawing->notificationCenter()->addObserver(&changed, kTXDrawingChanged, fixture.drawing.get(),
                                                       [&](const platform::Notification&) { ++changed; });
    // Three setters share one undo step but still post one notification each. The count is read
    // before the undo, so it covers just these three changes.
    fixture.context->step([&] {
        fixture.drawing->setSize(QSizeF(2000, -5));
        fixture.drawing->setFillColor(QColor(250, 240, 230));
        fixture.drawing->setRestriction(kTXRestrictionNoPresent);
    });
    // The negative height is raised to 1, while the valid width is taken as given.
    EXPECT_EQ(fixture.drawing->size(), QSizeF(2000, 1));
    EXPECT_EQ(changed, 3);
    fixture.context->undo.undo();
    EXPECT_EQ(fixture.drawing->size(), kTXDefaultDrawingSize);
    EXPECT_EQ(fixture.drawing->fillColor(), QColor(255, 255, 255));
    EXPECT_EQ(fixture.drawing->restrictions(), 0u);
}

TEST(TXBaseDrawing, FigureChangesReachTheProjectAndObservers)
{
    DrawingFixture fixture;
    auto figure = fixture.add(TXTextFigure::create());
    QString changedUUID;
    fixture.drawing->notificationCenter()->addObserver(&changedUUID, kTXDrawingChanged, fixture.drawing.get(),
                                                       [&](const platform::Notification& n) {
                                                           changedUUID = n.userInfo.value(kTXDrawingChangedFigureUUIDKey).toString();
                                                       });
    // Whatever adding the figure recorded is cleared, so the single entry expected below comes
    // from the rating change.
    fixture.context->changes.clear();
    fixture.context->step([&] { figure->setRating(3); });
    EXPECT_EQ(changedUUID, figure->uuid());
    EXPECT_EQ(fixture.context->changes, QStringList{QStringLiteral("DRAWING-ASSET")});
    // With one figure in the drawing, the minimum bounds are exactly that figure's drawing bounds.
    EXPECT_EQ(fixture.drawing->minimumDrawingBounds(), figure->drawingBounds());
}

TEST(TXBaseDrawing, ScratchDrawingUsesItsOwnUndoManager)
{
    auto drawing = TXBaseDrawing::create();
    auto layer = TXBaseLayer::defaultLayer();
    drawing->addLayer(layer);
    platform::UndoManager undo;
    // Without grouping by event, the explicit begin and end calls decide what one undo takes back:
    // here both the added figure and its priority.
    undo.setGroupsByEvent(false);
    drawing->setUndoManager(&undo);
    auto figure = TXTextFigure::create();
    undo.beginUndoGrouping();
    layer->addFigure(figure);
    figure->setPriority(1);
    undo.endUndoGrouping();
    undo.undo();
    EXPECT_TRUE(layer->figures().empty());
    EXPECT_EQ(figure->priority(), 0);
    EXPECT_FALSE(drawing->isReadOnly());
}

TEST(TXBaseDrawing, ScanlineOrderReadsTopToBottomThenLeftToRight)
{
    DrawingFixture fixture;
    // Bounds are set before the figure is added, and the order of the calls below is the stacking
    // order that settles ties.
    const auto at = [&](double x, double y) {
        auto figure = TXTextFigure::create();
        figure->setBounds(QRectF(x, y, 40, 20));
        return fixture.add(figure);
    };
    const auto lowerLeft = at(10, 300);
    const auto topRight = at(400, 10);
    const auto topLeft = at(20, 10);
    const auto behind = at(20, 10);
    auto upper = TXBaseLayer::defaultLayer();
    fixture.context->quietly([&] { fixture.drawing->addLayer(upper); });
    auto onUpperLayer = TXTextFigure::create();
    onUpperLayer->setBounds(QRectF(0, 100, 40, 20));
    fixture.context->quietly([&] { upper->addFigure(onUpperLayer); });

    // Rows go by y first: 10, 100, 300. Within the row at 10, x decides, 20 before 400, and the
    // two figures at (20, 10) stay in the order they were added. The upper layer's figure sorts in
    // by position instead of coming before or after the rest.
    const TXFigureList expected{topLeft, behind, topRight, onUpperLayer, lowerLeft};
    EXPECT_EQ(fixture.drawing->figuresInScanlineOrder(), expected)
        << "every layer's figures; figures at one spot keep their stacking order";
}

TEST(TXBaseScribble, StrokesBecomeOneUndoStepEach)
{
    DrawingFixture fixture;
    auto scribble = fixture.drawing->scribble();
    TXScribblePen pen;
    pen.color = QColor(Qt::blue);
    pen.width = 4;
    scribble->setPen(pen);
    scribble->getReadyForDrawing();
    fixture.context->step([&] {
        scribble->moveToPoint(QPointF(10, 10));
        scribble->lineToPointWithPressure(QPointF(20, 10), 0.5);
        // A pressure outside the range is limited, so 7 is stored as 1. The starting point, which
        // is given no pressure, also gets 1.
        scribble->lineToPointWithPressure(QPointF(30, 30), 7);
        EXPECT_TRUE(scribble->isStroking());
        scribble->doneDrawing();
    });
    ASSERT_EQ(scribble->strokes().size(), 1u);
    // This refers to a stroke in the scribble's list, so it is read before the undo below empties
    // that list.
    const TXScribbleStroke& stroke = scribble->strokes().front();
    EXPECT_EQ(stroke.points.size(), 3);
    EXPECT_EQ(stroke.pressures, (QVector<float>{1.0f, 0.5f, 1.0f}));
    EXPECT_EQ(stroke.pen, pen);
    // The points span 10 to 30 both ways, and half the pen width of 4 is added on each side: 8 to
    // 32, or 24 across.
    EXPECT_EQ(scribble->minimumBounds(), QRectF(8, 8, 24, 24));
    // This rectangle ends at y 9, above the line at y 10 and between two recorded points. It
    // counts as inked because the pen reaches up to y 8.
    EXPECT_FALSE(scribble->isEmptyRect(QRectF(15, 6, 2, 3)));
    EXPECT_TRUE(scribble->isEmptyRect(QRectF(100, 100, 5, 5)));
    fixture.context->undo.undo();
    EXPECT_TRUE(scribble->isEmpty());
    scribble->lineToPointWithPressure(QPointF(1, 1), 1);
    scribble->doneDrawing();
    EXPECT_TRUE(scribble->isEmpty()) << "no stroke without a move first";
}

TEST(TXBaseDrawing, FocusTakesTheFiguresWithWhatHoldsThemAndWhatTheyHold)
{
    DrawingFixture fixture;
    auto collection = fixture.add(TXCollectionFigure::create());
    auto item = TXTextFigure::create();
    auto loose = fixture.add(TXTextFigure::create());
    fixture.context->quietly([&] { collection->addChildFigure(item, nullptr); });
    // Clearing the record after the setup lets the last checks show that focusing leaves neither a
    // project change nor an undo step.
    fixture.context->changes.clear();
    EXPECT_FALSE(fixture.drawing->isFocusActive());

    fixture.drawing->setFocusOnFigures({item});
    EXPECT_TRUE(fixture.drawing->isFocusActive());
    EXPECT_TRUE(fixture.drawing->isFigureInFocus(*item));
    EXPECT_TRUE(fixture.drawing->isFigureInFocus(*collection)) << "its holder, or the item would be dimmed with it";
    EXPECT_FALSE(fixture.drawing->isFigureInFocus(*loose));

    fixture.drawing->setFocusOnFigures({loose});
    EXPECT_FALSE(fixture.drawing->isFigureInFocus(*item)) << "a new focus replaces the old";
    fixture.drawing->setFocusOnFigures({collection});
    EXPECT_TRUE(fixture.drawing->isFigureInFocus(*item)) << "what it holds";
    fixture.drawing->clearFocus();
    EXPECT_FALSE(fixture.drawing->isFocusActive());
    EXPECT_TRUE(fixture.context->changes.isEmpty()) << "focus changes nothing in the project";
    EXPECT_FALSE(fixture.context->undo.canUndo());
}

TEST(TXBaseDrawing, TheDesiredSizeHoldsTheContentAndShrinksOnlyWhenAllowed)
{
    DrawingFixture fixture;
    fixture.context->quietly([&] { fixture.drawing->setSize(QSizeF(1000, 800)); });
    auto figure = fixture.add(TXTextFigure::create());
    fixture.context->quietly([&] { figure->setBounds(QRectF(900, 100, 300, 50)); });
    const platform::PrintInfo paper;
    struct Case {
        bool canShrink;
        QSizeF wished;
        QSizeF desired;
    };
    // The figure reaches past the right edge.
    const double right = figure->drawingBounds().right();
    // Unless shrinking is allowed, the current 1000 by 800 is a lower limit; the content is one in
    // either case. Wishing for 500 by 500 gives a height of 800 without shrinking, but 500 with
    // it, since the figure's bounds end at y 150. The width stays at the figure's right edge both
    // times.
    const Case cases[] = {
        {false, {1300, 1000}, {1300, 1000}},
        {false, {1000, 1000}, {right, 1000}},
        {false, {500, 500}, {right, 800}},
        {true, {500, 500}, {right, 500}},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(fixture.drawing->desiredSizeWithPrintInfoScreenCanShrinkWithInitialDrawingSize(
                      paper, nullptr, entry.canShrink, entry.wished),
                  entry.desired)
            << entry.canShrink << " " << entry.wished.width();
}
