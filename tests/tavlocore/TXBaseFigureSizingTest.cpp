/*
 * Covers how figures get and keep their size: flag size, outer margin, user resizing, natural
 * bounds, bounds that follow text, and proportional sizing. Some tests use a lone figure, since
 * the calculation needs no drawing; those about undo, saving or limits put the figure into a
 * fixture's drawing. Saving is checked by encoding the drawing and reading it back, then finding
 * the figure by its UUID. The last test sorts figures by position with the two comparison
 * functions.
 */
#include "FigureTestContext.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/render/TXFigureFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tavlocore;

namespace {

// Text and bounds are set before the figure joins the drawing, so a test starts from exactly these
// bounds and can undo back to them.
std::shared_ptr<TXTextFigure> textFigureIn(DrawingFixture& fixture, const QString& text, const QRectF& bounds)
{
    auto figure = TXTextFigure::create();
    figure->setActiveText(TXAttributedString(text));
    figure->setBounds(bounds);
    return fixture.add(figure);
}

} // namespace

TEST(TXBaseFigureSizing, FlagSizeZeroLeavesTheFlagsRowToTheRenderer)
{
    auto figure = TXTextFigure::create();
    figure->setBounds(QRectF(100, 100, 80, 40));
    // Priority and rating give the flags row something to show, so its area can be measured.
    figure->setPriority(2);
    figure->setRating(3);
    // Zero is stored as it is and means automatic; the effective size is where the default height
    // takes its place.
    EXPECT_EQ(figure->flagSize(), 0.0);
    EXPECT_EQ(figure->effectiveFlagSize(), kTXBaseFigureAutomaticFlagSize);
    const QRectF automatic = TXFigureFlags::flagAreaOfFigure(*figure);
    EXPECT_EQ(automatic.height(), kTXBaseFigureAutomaticFlagSize);

    figure->setFlagSize(30);
    EXPECT_EQ(figure->effectiveFlagSize(), 30.0);
    const QRectF larger = TXFigureFlags::flagAreaOfFigure(*figure);
    EXPECT_EQ(larger.height(), 30.0) << "the flags row is drawn at the figure's size";
    EXPECT_GT(larger.width(), automatic.width());
    EXPECT_LE(larger.bottom(), figure->bounds().top()) << "the row stays above the figure";
}

TEST(TXBaseFigureSizing, FlagSizeAndOuterMarginSurviveSavingAndDefaultsAreLeftOut)
{
    DrawingFixture fixture;
    auto plain = textFigureIn(fixture, QStringLiteral("Plain"), QRectF(0, 0, 50, 20));
    // These bytes are taken while just the default figure exists. Once the sized figure is removed
    // again the encoding must match them exactly, so encoding has to be repeatable and leave no
    // trace of the removed figure.
    const QByteArray withDefaults = TXDrawingCodec::encodeDrawing(*fixture.drawing);
    auto sized = textFigureIn(fixture, QStringLiteral("Sized"), QRectF(0, 40, 50, 20));
    fixture.context->quietly([&] {
        sized->setFlagSize(22.5);
        sized->setExternalMargin(7);
    });

    TXError error;
    auto reopened = TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*fixture.drawing), &error);
    ASSERT_TRUE(reopened) << error.localizedDescription.toStdString();
    const auto found = reopened->findFigureWithUUID(sized->uuid());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->flagSize(), 22.5);
    EXPECT_EQ(found->externalMargin(), 7.0);
    const auto plainFound = reopened->findFigureWithUUID(plain->uuid());
    ASSERT_TRUE(plainFound);
    EXPECT_EQ(plainFound->flagSize(), 0.0);
    EXPECT_EQ(plainFound->externalMargin(), 0.0);

    fixture.context->quietly([&] { fixture.layer->removeFigure(sized); });
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*fixture.drawing), withDefaults)
        << "figures at the defaults are saved as before";

    // The copy is made from the reopened figure, so it shows that values read from a file are
    // carried on as well.
    auto copy = found->copy();
    EXPECT_EQ(copy->flagSize(), 22.5);
    EXPECT_EQ(copy->externalMargin(), 7.0);
}

TEST(TXBaseFigureSizing, AUserResizeIsOneUndoStep)
{
    DrawingFixture fixture;
    auto shape = fixture.add(TXBaseShape::create());
    // The starting bounds are set quietly so that the resize is the one thing to undo; otherwise
    // the canUndo check below would not hold.
    fixture.context->quietly([&] { shape->setBounds(QRectF(10, 10, 40, 40)); });

    // Starting opens an undo group and stopping closes it. The two bounds changes and the flag
    // size in between therefore go back together, and each start needs its stop to bring the
    // grouping level to 0.
    shape->startUserResize();
    EXPECT_TRUE(shape->isInUserResize());
    shape->setBounds(QRectF(10, 10, 60, 40));
    shape->setBounds(QRectF(10, 10, 80, 50));
    shape->setFlagSize(20);
    shape->stopUserResize();
    EXPECT_FALSE(shape->isInUserResize());
    EXPECT_EQ(fixture.context->undo.groupingLevel(), 0);

    fixture.context->undo.undo();
    EXPECT_EQ(shape->bounds(), QRectF(10, 10, 40, 40));
    EXPECT_EQ(shape->flagSize(), 0.0);
    EXPECT_FALSE(fixture.context->undo.canUndo()) << "everything between start and stop was one step";

    shape->stopUserResize();
    EXPECT_EQ(fixture.context->undo.groupingLevel(), 0) << "a stop without a start closes nothing";

    auto loose = TXBaseShape::create();
    loose->startUserResize();
    EXPECT_FALSE(loose->isInUserResize()) << "outside a drawing there is nothing to group";
    loose->stopUserResize();
}

TEST(TXBaseFigureSizing, NaturalBoundsFitTheTextAndKeepOtherKinds)
{
    DrawingFixture fixture;
    fixture.drawing->setSize(QSizeF(500, 400));
    // The bounds are too narrow and far too tall for the text, so fitting has to widen them and
    // lower them, which the checks below tell apart.
    auto text = textFigureIn(fixture, QStringLiteral("A line that does not wrap"), QRectF(20, 30, 40, 200));
    auto shape = fixture.add(TXBaseShape::create());
    fixture.context->quietly([&] { shape->setBounds(QRectF(5, 5, 33, 44)); });

    fixture.context->step([&] {
        text->setBoundsToNaturalBounds();
        shape->setBoundsToNaturalBounds();
    });
    const QRectF natural = text->bounds();
    EXPECT_EQ(natural.topLeft(), QPointF(20, 30)) << "the top left stays";
    EXPECT_GT(natural.width(), 40.0);
    EXPECT_LT(natural.height(), 60.0) << "one line tall";
    EXPECT_EQ(shape->bounds(), QRectF(5, 5, 33, 44));

    // Sized again from the bounds it now has, the text keeps them.
    text->setBoundsToNaturalBounds();
    EXPECT_EQ(text->bounds(), natural);
    // This one undo has to reach the bounds from before the step, so sizing again to the same
    // bounds must not have left an undo step of its own.
    fixture.context->undo.undo();
    EXPECT_EQ(text->bounds(), QRectF(20, 30, 40, 200));
}

TEST(TXBaseFigureSizing, ConstrainedNaturalBoundsStayInsideTheDrawing)
{
    struct Case {
        const char* what;
        QRectF start;
        QSizeF drawing;
        bool constrain;
    };
    const Case cases[] = {
        {"past the right edge", QRectF(480, 10, 10, 10), QSizeF(500, 400), true},
        {"left of the drawing", QRectF(-50, -20, 10, 10), QSizeF(500, 400), true},
        {"wider than the drawing", QRectF(0, 0, 10, 10), QSizeF(60, 400), true},
        {"free to leave it", QRectF(480, 10, 10, 10), QSizeF(500, 400), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own fixture because the drawing sizes differ.
        DrawingFixture fixture;
        fixture.drawing->setSize(c.drawing);
        auto text = textFigureIn(fixture, QStringLiteral("Natural size of this text"), c.start);
        // A second figure outside the drawing, with the same text and start, yields the unlimited
        // natural bounds to compare with. The start matters because natural bounds keep the top
        // left corner.
        auto reference = TXTextFigure::create();
        reference->setActiveText(text->activeText());
        reference->setBounds(c.start);
        const QRectF natural = reference->naturalBounds();

        text->setBoundsToNaturalBoundsConstrainToDrawing(c.constrain);
        const QRectF area(QPointF(), c.drawing);
        // Without the limit the text takes its natural bounds even past the edge. The containment
        // check proves that the case really leaves the drawing.
        if (!c.constrain) {
            EXPECT_EQ(text->bounds(), natural);
            EXPECT_FALSE(area.contains(text->bounds()));
            continue;
        }
        EXPECT_TRUE(area.contains(text->bounds())) << text->bounds().x() << "," << text->bounds().width();
        // A text that fits the drawing's width is moved inside at full size. In the 60 point wide
        // drawing it has to be made smaller, so its size is not compared.
        if (natural.width() <= c.drawing.width())
            EXPECT_EQ(text->bounds().size(), natural.size()) << "moved, not resized";
    }
}

TEST(TXBaseFigureSizing, UpdateBoundsLetsATextFigureFollowItsText)
{
    struct Case {
        const char* what;
        bool freeForm;
        bool autoSizing;
        bool heightFollows;
        bool widthFollows;
    };
    // By default the height follows the text and the width stays; auto-sizing lets both follow,
    // and free-form sizing leaves both alone.
    const Case cases[] = {
        {"following its text", false, false, true, false},
        {"auto-sizing", false, true, true, true},
        {"free-form", true, false, false, false},
    };
    // Two lines at size 40 need more than 80 points, far above the starting height of 20, so the
    // height check separates the cases clearly.
    TXTextAttributes large;
    large.setFontSize(40);
    const TXAttributedString text(QStringLiteral("Two\nlines"), large);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto figure = TXTextFigure::create();
        figure->setFreeFormSizing(c.freeForm);
        figure->setAutoSizing(c.autoSizing);
        figure->setBounds(QRectF(10, 10, 300, 20));
        figure->setActiveText(text);
        figure->updateBounds();
        const QRectF bounds = figure->bounds();
        EXPECT_EQ(bounds.topLeft(), QPointF(10, 10));
        EXPECT_EQ(bounds.height() > 80, c.heightFollows) << bounds.height();
        // Any change from 300 counts, as the exact width depends on the font.
        EXPECT_EQ(bounds.width() != 300, c.widthFollows) << bounds.width();
    }
}

TEST(TXBaseFigureSizing, ResizingByDeltasKeepsTheTopLeftAndNeverFlips)
{
    DrawingFixture fixture;
    auto shape = fixture.add(TXBaseShape::create());
    fixture.context->quietly([&] { shape->setBounds(QRectF(10, 20, 100, 50)); });
    shape->resizeByDeltaWidthDeltaHeight(100, 50);
    EXPECT_EQ(shape->bounds(), QRectF(10, 20, 200, 100));
    // The width would become 200 - 500 = -300 and is held at 1, while the left edge stays at 10.
    shape->resizeByDeltaWidthDeltaHeight(-500, 0);
    EXPECT_EQ(shape->bounds(), QRectF(10, 20, 1, 100)) << "the smallest size, not a mirrored one";
    // A delta that is not a number cancels the whole call: the valid 5 is not added to the height
    // either.
    shape->resizeByDeltaWidthDeltaHeight(std::nan(""), 5);
    EXPECT_EQ(shape->bounds(), QRectF(10, 20, 1, 100));

    auto collection = fixture.add(TXCollectionFigure::create());
    const QRectF before = collection->bounds();
    // A figure that users may not resize ignores deltas and keeps its bounds.
    EXPECT_FALSE(collection->canBeUserResized());
    collection->resizeByDeltaWidthDeltaHeight(50, 50);
    EXPECT_EQ(collection->bounds(), before);
}

TEST(TXBaseFigureSizing, ProportionalSizingIsUndoneSavedAndCopied)
{
    DrawingFixture fixture;
    auto shape = fixture.add(TXBaseShape::create());
    EXPECT_FALSE(shape->isSizedProportionally());
    fixture.context->step([&] { shape->setSizedProportionally(true); });
    EXPECT_TRUE(shape->isSizedProportionally());
    fixture.context->undo.undo();
    EXPECT_FALSE(shape->isSizedProportionally());
    // The redo turns the setting on again, so the drawing encoded below holds the value that
    // differs from the default.
    fixture.context->undo.redo();

    TXError error;
    auto reopened = TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*fixture.drawing), &error);
    ASSERT_TRUE(reopened) << error.localizedDescription.toStdString();
    const auto found = reopened->findFigureWithUUID(shape->uuid());
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->isSizedProportionally());
    EXPECT_TRUE(found->copy()->isSizedProportionally());
}

TEST(TXBaseFigureSizing, PositionOrdersReadTheRealizedBounds)
{
    auto at = [](const QRectF& bounds) {
        auto shape = TXBaseShape::create();
        // Without a pen width the realized bounds match the bounds given, so the expected order
        // can be read from the numbers.
        shape->setPenWidth(0);
        shape->setBounds(bounds);
        return shape;
    };
    // The two figures at x 0 are listed with the lower one first. A stable sort would keep them
    // that way if the comparison saw a tie, so the expected order shows that the top edge is
    // compared too.
    TXFigureList figures{at(QRectF(50, 0, 10, 10)), at(QRectF(0, 30, 10, 10)), at(QRectF(0, 10, 10, 10))};
    std::stable_sort(figures.begin(), figures.end(), sortFiguresFromLeftToRight);
    EXPECT_EQ(figures[0]->bounds().topLeft(), QPointF(0, 10)) << "ties go by the top edge";
    EXPECT_EQ(figures[2]->bounds().topLeft(), QPointF(50, 0));
    std::stable_sort(figures.begin(), figures.end(), sortFiguresFromTopToBottom);
    EXPECT_EQ(figures[0]->bounds().topLeft(), QPointF(50, 0));
    EXPECT_EQ(figures[2]->bounds().topLeft(), QPointF(0, 30));
}
