/*
 * Plays mouse gestures on a canvas that holds three text figures and checks what the select tool's
 * rubber band leaves selected. A fixture places the figures and makes the tool active; the tests
 * then press, drag and release, and read the outcome from the view's selection and from the band
 * helper's rectangles. Some tests stop between press and release, because the live selection, the
 * fast rendering, the glow and the drawn band exist just for that time. Others vary what the band
 * may pick up: modifier keys, layers, the tool's mode, a collection's items or a scribble.
 */
#include "ToolTestSupport.h"

#include "canvas/tools/SelectRubberbandTool.h"
#include "canvas/tools/SelectTool.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseScribble.h"

#include <QImage>
#include <QPainter>

using namespace tavlocore;

namespace {

// A and B share a row (y 100 to 140) with a gap from x 180 to 300, and C lies under A at y 400 to
// 440. The drags in the tests are worked out from these positions, so moving a figure changes
// which ones a band meets.
class RubberbandToolTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        a = addTextFigure(QRectF(100, 100, 80, 40), QStringLiteral("A"));
        b = addTextFigure(QRectF(300, 100, 80, 40), QStringLiteral("B"));
        c = addTextFigure(QRectF(100, 400, 80, 40), QStringLiteral("C"));
        tool = std::make_shared<canvas::SelectTool>();
        view->setActiveTool(tool);
        // Emptied last, after the figures are in place, so that a later canUndo() speaks of the
        // test's own gestures and not of the setup.
        undo().removeAllActions();
    }

    // Fetched from the tool on every call, so a test needs no pointer of its own to the helper.
    canvas::SelectRubberbandTool& band() { return *tool->rubberbandHelper(); }

    std::shared_ptr<TXTextFigure> a;
    std::shared_ptr<TXTextFigure> b;
    std::shared_ptr<TXTextFigure> c;
    std::shared_ptr<canvas::SelectTool> tool;
};

TEST_F(RubberbandToolTest, BandSelectsExactlyTheFiguresItTouches)
{
    struct Case {
        QPointF from;
        QPointF to;
        std::vector<std::shared_ptr<TXTextFigure>> selected;
    };
    // The third drag, for example, spans x 150 to 250 and y 130 to 500. It overlaps A in x 150 to
    // 180, y 130 to 140, and C in x 150 to 180, y 400 to 440, but ends 50 short of B's left edge
    // at 300.
    const std::vector<Case> cases = {
        {QPointF(50, 50), QPointF(400, 200), {a, b}},
        {QPointF(400, 200), QPointF(50, 50), {a, b}}, // dragged up and left
        {QPointF(250, 130), QPointF(150, 500), {a, c}}, // partly covered figures count
        {QPointF(500, 500), QPointF(700, 700), {}},
        {QPointF(50, 50), QPointF(900, 700), {a, b, c}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.to.x());
        // Without this the figures from the case before would still be selected when the drag
        // starts, and a band that wrongly took nothing could go unnoticed.
        view->clearSelection();
        drag(test.from, test.to);
        TXFigureList expected(test.selected.begin(), test.selected.end());
        TXFigureList selected = view->selectedFigures();
        // Sorting both lists takes the selection order out of the comparison; the cases state
        // which figures are selected, not in what sequence.
        std::sort(selected.begin(), selected.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(selected, expected);
        // The band's rectangle has to be null again once the drag has ended, or the next case
        // would start with a leftover band.
        EXPECT_TRUE(band().rubberbandRect().isNull());
    }
    EXPECT_FALSE(undo().canUndo()) << "selecting is no undo step";
}

TEST_F(RubberbandToolTest, SelectionFollowsTheBandLive)
{
    // One press serves the whole test: the band grows to A, then to B, then shrinks to 10 by 10,
    // with no release in between. The selection therefore has to be worked out again at every
    // move.
    press(QPointF(50, 50));
    dragTo(QPointF(200, 200));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{a});
    EXPECT_EQ(band().rubberbandRect(), QRectF(50, 50, 150, 150));
    EXPECT_TRUE(view->isFastRendering());
    dragTo(QPointF(400, 200));
    EXPECT_EQ(view->selectedFigures().size(), 2u);
    // The band now ends at 60, while A starts at 100, so it no longer touches a figure.
    dragTo(QPointF(60, 60));
    EXPECT_TRUE(view->isNothingSelected()) << "a shrinking band lets figures go again";
    release(QPointF(60, 60));
    EXPECT_FALSE(view->isFastRendering());
}

TEST_F(RubberbandToolTest, ShiftOrCommandTogglesTheInitialSelectionAndOptionStartsAfresh)
{
    struct Case {
        Qt::KeyboardModifiers modifiers;
        std::vector<std::shared_ptr<TXTextFigure>> selected;
    };
    // A selected, band over A and B.
    for (const Case& test : {Case{Qt::ShiftModifier, {b}}, Case{Qt::ControlModifier, {b}},
                             Case{Qt::ShiftModifier | Qt::AltModifier, {a, b}}}) {
        // With Shift or Command the band flips what it touches: A goes out, B comes in, and C
        // stays because the band never reaches it, which leaves B and C. With Option added, the
        // earlier selection is dropped first, which leaves A and B.
        view->addFiguresAsOnlySelection({a, c});
        drag(QPointF(50, 50), QPointF(400, 200), test.modifiers);
        TXFigureList expected(test.selected.begin(), test.selected.end());
        if (!(test.modifiers & Qt::AltModifier))
            expected.push_back(c); // untouched, kept
        TXFigureList selected = view->selectedFigures();
        std::sort(selected.begin(), selected.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(selected, expected) << int(test.modifiers);
    }
}

TEST_F(RubberbandToolTest, ClickWithoutDragSelectsNothing)
{
    // A starts out selected, so an empty selection at the end shows that the press on bare canvas
    // cleared it, even though the pointer moved by just 4 each way.
    view->addFigureAsOnlySelection(a);
    press(QPointF(600, 600));
    dragTo(QPointF(604, 604));
    release(QPointF(604, 604));
    EXPECT_TRUE(view->isNothingSelected());
    EXPECT_TRUE(band().rubberbandRect().isNull());
}

TEST_F(RubberbandToolTest, OnlySelectableLayersAreSearched)
{
    auto other = TXBaseLayer::layerWithIdentifierName(TXBaseLayer::uniqueLayerIdentifier(), QStringLiteral("Other"));
    model.context->quietly([&] { model.drawing->addLayer(other); });
    auto onOther = tavlocore::TXTextFigure::create();
    // This places the figure wholly inside the band used below, x 50 to 400 and y 50 to 200, so
    // its layer alone decides whether it is taken.
    onOther->setBounds(QRectF(150, 150, 40, 40));
    model.context->quietly([&] { other->addFigure(onOther); });

    view->setSelectableLayers(TXLayerSet{model.layer});
    drag(QPointF(50, 50), QPointF(400, 200));
    EXPECT_FALSE(view->isFigureSelected(onOther));
    EXPECT_EQ(view->selectedFigures().size(), 2u);

    // Lifting the restriction and hiding the first layer turns the result round: A and B are still
    // under the band but hidden, and the figure on the other layer can now be selected.
    view->setSelectableLayers(std::nullopt);
    model.context->quietly([&] { model.layer->setHidden(true); });
    drag(QPointF(50, 50), QPointF(400, 200));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{onOther}) << "figures of hidden layers are not taken";
}

TEST_F(RubberbandToolTest, ScribbleModeSelectsNoFigures)
{
    tool->setMode(2);
    // The same drag picks up A and B in the default mode, so the empty selection comes from the
    // mode and not from the path.
    drag(QPointF(50, 50), QPointF(400, 200));
    EXPECT_TRUE(view->isNothingSelected());
    EXPECT_TRUE(band().selectedScribbleRect().isNull()) << "no scribble there";
}

TEST_F(RubberbandToolTest, ToggleBandFromASelectedItemWorksOnItsCollectionOnly)
{
    auto list = TXCollectionFigure::create();
    TXFigureList items;
    model.context->quietly([&] {
        model.layer->addFigure(list);
        list->moveToPoint(QPointF(500, 100));
        for (int i = 0; i < 3; ++i) {
            auto item = TXTextFigure::create();
            item->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(i)));
            list->addChildFigure(item, nullptr);
            items.push_back(item);
        }
    });
    view->addFigureAsOnlySelection(items[0]);
    // The list places its items itself, so the path is taken from their realized bounds instead of
    // fixed numbers.
    const QRectF second = items[1]->realizedBounds();
    const QRectF third = items[2]->realizedBounds();
    // From beside the list, over the last two items and the free figure B's row.
    const QPointF from(second.right() + 30, second.center().y());
    // The band runs from the second item's middle to the third's, so it misses the first item and
    // does not toggle it off. Leftwards it reaches x 250, past B's whole width of 300 to 380.
    const QPointF to(250, third.center().y());
    drag(from, to, Qt::ShiftModifier);
    TXFigureList selected = view->selectedFigures();
    std::sort(selected.begin(), selected.end());
    TXFigureList expected = items;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(selected, expected) << "the first item is kept, the two touched are added, B is not taken";
}

TEST_F(RubberbandToolTest, BandOverScribbleSelectsItsRegion)
{
    auto scribble = TXBaseScribble::create();
    TXScribbleStroke stroke;
    stroke.points = {QPointF(600, 600), QPointF(650, 650)};
    stroke.pressures = {1.0f, 1.0f};
    scribble->setStrokes({stroke});
    model.context->quietly([&] { model.drawing->setScribble(scribble); });

    struct Case {
        qint64 mode;
        QPointF from;
        QPointF to;
        QRectF region;
    };
    // The region is the band itself with its corners put in order, not the stroke's bounds:
    // dragging from 700 back to 580 still gives 580, 580, 120, 120, although the stroke spans 600
    // to 650. The mode 1 case follows two that found a region, so it also shows that the old
    // region does not linger.
    for (const Case& c : {Case{2, QPointF(580, 580), QPointF(700, 700), QRectF(580, 580, 120, 120)},
                          Case{0, QPointF(700, 700), QPointF(580, 580), QRectF(580, 580, 120, 120)},
                          Case{1, QPointF(580, 580), QPointF(700, 700), QRectF()},
                          Case{2, QPointF(800, 100), QPointF(900, 200), QRectF()}}) {
        SCOPED_TRACE(c.mode);
        tool->setMode(c.mode);
        drag(c.from, c.to);
        EXPECT_EQ(band().selectedScribbleRect(), c.region);
    }
}

TEST_F(RubberbandToolTest, BandIsDrawnWhileDraggingAndGoneAfterwards)
{
    press(QPointF(500, 300));
    dragTo(QPointF(700, 500));
    QImage image(1000, 800, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before pixels are read from the image it paints on.
        QPainter painter(&image);
        tool->drawRect(painter, QRectF(0, 0, 1000, 800));
    }
    const QColor inside = image.pixelColor(600, 400);
    EXPECT_NE(inside, QColor(Qt::white)) << "the band is filled";
    EXPECT_GT(inside.blue(), inside.red());
    EXPECT_EQ(image.pixelColor(800, 600), QColor(Qt::white)) << "nothing outside the band";
    // The outline, darker than the fill, on every side inside the band.
    for (const QPoint& edge : {QPoint(500, 400), QPoint(699, 400), QPoint(600, 300), QPoint(600, 499)})
        EXPECT_LT(image.pixelColor(edge).lightness(), inside.lightness() - 50) << edge.x() << "," << edge.y();
    release(QPointF(700, 500));

    // Wiped to white first, as the band painted earlier would otherwise still be in the image and
    // fail the check.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        band().drawRect(painter, QRectF(0, 0, 1000, 800));
    }
    EXPECT_EQ(image.pixelColor(600, 400), QColor(Qt::white));
}

TEST_F(RubberbandToolTest, GlowIsSetDuringTheBandAndClearedAfter)
{
    press(QPointF(50, 50));
    dragTo(QPointF(400, 200));
    EXPECT_TRUE(view->glowColor().isValid());
    // A small tolerance is needed because QColor keeps alpha as an integer, so 0.7 does not come
    // back exactly.
    EXPECT_NEAR(view->glowColor().alphaF(), 0.7, 0.01);
    release(QPointF(400, 200));
    EXPECT_FALSE(view->glowColor().isValid());
}

} // namespace
