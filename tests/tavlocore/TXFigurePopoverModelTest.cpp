// The figure look and arrangement the Figure popover edits: gradient fill,
// derived colours, shadow effect, flips, springs and struts, spacing below,
// icon and preview outline, and sizes given as width and height.
#include "FigureTestContext.h"
#include "render/RenderTestSupport.h"

#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/render/TXTextLayoutCache.h"
#include "tavlocore/styles/TXStyleDictionary.h"

#include "hvcore/DerivedColors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace tavlocore;

namespace {

const QGradientStops kRedToBlue{{0.0, QColor(255, 0, 0)}, {1.0, QColor(0, 0, 255)}};

// Adds an empty shape and sets its bounds without recording, so a test starts with nothing to undo
// and its first step is the first on the stack.
std::shared_ptr<TXBaseShape> shapeIn(DrawingFixture& fixture, const QRectF& bounds)
{
    auto shape = fixture.add(TXBaseShape::create());
    fixture.context->quietly([&] { shape->setBounds(bounds); });
    return shape;
}

std::shared_ptr<TXTextFigure> textIn(DrawingFixture& fixture, const QRectF& bounds)
{
    auto text = TXTextFigure::create();
    text->setActiveText(TXAttributedString(QStringLiteral("Text")));
    text->setBounds(bounds);
    fixture.add(text);
    // Set once more after adding, so the bounds the tests calculate with hold whatever joining the
    // drawing did to the text figure's size.
    fixture.context->quietly([&] { text->setBounds(bounds); });
    return text;
}

} // namespace

// Each setter: one undo step that redo repeats, nothing in a read-only
// project, and nothing when the value is unchanged.
TEST(TXFigurePopoverModel, EachSetterIsOneUndoStepThatRedoRepeatsAndReadOnlyRefuses)
{
    struct Case {
        const char* what;
        // Runs three times on one figure: refused in read-only mode, then for real, then as a
        // repeat. It must therefore set a fixed value and not toggle or add.
        std::function<void(TXAssetFigure&)> change;
        // Must be false on a fresh figure, which the loop asserts first; otherwise the refusal and
        // undo checks would prove nothing.
        std::function<bool(const TXAssetFigure&)> changed;
    };
    // The two flip rows also look at the other axis, so that setting one is seen not to set both.
    // The preview shape row is given TXCircleShifter and reads back Circle: the name comes back in
    // its short form.
    const std::vector<Case> cases = {
        {"fill gradient", [](TXAssetFigure& f) { f.setFillGradient(kRedToBlue); },
         [](const TXAssetFigure& f) { return f.fillGradient() == kRedToBlue; }},
        {"gradient angle", [](TXAssetFigure& f) { f.setGradientAngleInDegrees(-90); },
         [](const TXAssetFigure& f) { return f.gradientAngleInDegrees() == -90; }},
        {"gradient centre", [](TXAssetFigure& f) { f.setGradientRelativeCenterPosition(QPointF(-0.5, 0.25)); },
         [](const TXAssetFigure& f) { return f.gradientRelativeCenterPosition() == QPointF(-0.5, 0.25); }},
        {"smart fill", [](TXAssetFigure& f) { f.setUseSmartFillColor(true); },
         [](const TXAssetFigure& f) { return f.useSmartFillColor(); }},
        {"smart text", [](TXAssetFigure& f) { f.setUseSmartTextColor(true); },
         [](const TXAssetFigure& f) { return f.useSmartTextColor(); }},
        {"shadow effect", [](TXAssetFigure& f) { f.setShadowEffect(2); },
         [](const TXAssetFigure& f) { return f.shadowEffect() == 2; }},
        {"text shadow", [](TXAssetFigure& f) { f.setAutoUseAsTextShadow(true); },
         [](const TXAssetFigure& f) { return f.shouldAutoUseAsTextShadow(); }},
        {"flip horizontally", [](TXAssetFigure& f) { f.setFlippedHorizontally(true); },
         [](const TXAssetFigure& f) { return f.isFlippedHorizontally() && !f.isFlippedVertically(); }},
        {"flip vertically", [](TXAssetFigure& f) { f.setFlippedVertically(true); },
         [](const TXAssetFigure& f) { return f.isFlippedVertically() && !f.isFlippedHorizontally(); }},
        {"layout mask", [](TXAssetFigure& f) { f.setAutoLayoutMask(4 | 8 | 16); },
         [](const TXAssetFigure& f) { return f.autoLayoutMask() == (4 | 8 | 16); }},
        {"autospace", [](TXAssetFigure& f) { f.setAutoSpaceBelow(true); },
         [](const TXAssetFigure& f) { return f.isAutoSpaceBelow(); }},
        {"icon size", [](TXAssetFigure& f) { f.setIconSize(QSizeF(80, 80)); },
         [](const TXAssetFigure& f) { return f.iconSize() == QSizeF(80, 80); }},
        {"caption within border", [](TXAssetFigure& f) { f.setCaptionWithinShapeBorder(true); },
         [](const TXAssetFigure& f) { return f.isCaptionWithinShapeBorder(); }},
        {"preview shape", [](TXAssetFigure& f) { f.setPreviewShapeShifterName(QStringLiteral("TXCircleShifter")); },
         [](const TXAssetFigure& f) { return f.previewShapeShifterName() == QStringLiteral("Circle"); }},
        {"auto inflate", [](TXAssetFigure& f) { f.setAutoInflateToAvoidClipping(true); },
         [](const TXAssetFigure& f) { return f.autoInflateToAvoidClipping(); }},
    };
    for (const Case& c : cases) {
        // A fresh drawing for each row keeps the undo stack of one setter out of the next.
        DrawingFixture fixture;
        auto figure = textIn(fixture, QRectF(10, 10, 120, 40));
        ASSERT_FALSE(c.changed(*figure)) << c.what;

        fixture.context->readOnly = true;
        // Called outside a step while the project is read-only: neither the value nor the undo
        // stack may move.
        c.change(*figure);
        EXPECT_FALSE(c.changed(*figure)) << c.what << ": a read-only project refuses";
        EXPECT_FALSE(fixture.context->undo.canUndo()) << c.what;
        fixture.context->readOnly = false;

        fixture.context->step([&] { c.change(*figure); });
        EXPECT_TRUE(c.changed(*figure)) << c.what;
        // The second identical call must record nothing. If it did, the single undo below would
        // land on a figure that is still changed.
        fixture.context->step([&] { c.change(*figure); });
        fixture.context->undo.undo();
        EXPECT_FALSE(c.changed(*figure)) << c.what << ": one step back, the same value set again added none";
        EXPECT_FALSE(fixture.context->undo.canUndo()) << c.what;
        fixture.context->undo.redo();
        EXPECT_TRUE(c.changed(*figure)) << c.what << ": redo";
    }
}

TEST(TXFigurePopoverModel, SettersKeepToTheirLimits)
{
    DrawingFixture fixture;
    auto figure = textIn(fixture, QRectF(0, 0, 100, 40));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    fixture.context->quietly([&] {
        // The centre is clamped per axis, from 5 and -7 to 1 and -1, and the icon size per side,
        // so 2 rises to the minimum while 5000 falls to the maximum.
        figure->setGradientRelativeCenterPosition(QPointF(5, -7));
        figure->setShadowEffect(9);
        figure->setIconSize(QSizeF(2, 5000));
        // Of the five stops the first has no valid offset, the second lies beyond 1 and the fourth
        // has no valid colour. Blue at 0.75 and white at 0.5 remain and are put in ascending
        // order.
        figure->setFillGradient({{nan, Qt::red}, {1.5, Qt::green}, {0.75, Qt::blue}, {0.25, QColor()}, {0.5, Qt::white}});
        figure->setAutoLayoutMask(0xffff);
        // Infinity has no direction to fall back on, so the call is ignored and the starting angle
        // of 0 stays.
        figure->setGradientAngleInDegrees(std::numeric_limits<double>::infinity());
    });
    EXPECT_EQ(figure->gradientRelativeCenterPosition(), QPointF(1, -1));
    EXPECT_EQ(figure->shadowEffect(), kTXMaximumShadowEffect);
    EXPECT_EQ(figure->iconSize(), QSizeF(kTXAssetFigureMinimumIconSide, kTXAssetFigureMaximumIconSide));
    const QGradientStops kept{{0.5, QColor(Qt::white)}, {0.75, QColor(Qt::blue)}};
    EXPECT_EQ(figure->fillGradient(), kept) << "stops outside 0 to 1 or without a colour go; the rest in order";
    EXPECT_EQ(figure->autoLayoutMask(), kTXBaseFigureAllAutoLayoutBits) << "bits beyond the six are dropped";
    EXPECT_EQ(figure->gradientAngleInDegrees(), 0.0);

    QGradientStops many;
    // The offsets i / 99 run from 0 to exactly 1, so every stop is valid by itself and only the
    // count is too large.
    for (int i = 0; i < 100; ++i)
        many.append({i / 99.0, QColor(i, 0, 0)});
    fixture.context->quietly([&] { figure->setFillGradient(many); });
    EXPECT_EQ(figure->fillGradient().size(), kTXMaximumGradientStops);
}

TEST(TXFigurePopoverModel, KindsOfferFlipsLayoutAndAutospaceWhereTheyApply)
{
    DrawingFixture fixture;
    auto shape = shapeIn(fixture, QRectF(0, 0, 50, 50));
    auto text = textIn(fixture, QRectF(0, 100, 50, 20));
    EXPECT_TRUE(shape->canBeFlipped());
    EXPECT_TRUE(shape->canHaveAutoLayoutMask());
    EXPECT_FALSE(shape->canAutoSpace()) << "a shape bears no text";
    EXPECT_TRUE(text->canAutoSpace());
    EXPECT_EQ(shape->autoLayoutMask(), kTXBaseFigureDefaultAutoLayoutMask);

    // A figure outside a layer refuses the spacing flag instead of remembering it for later.
    auto loose = TXTextFigure::create();
    EXPECT_FALSE(loose->canHaveAutoLayoutMask()) << "outside a layer";
    loose->setAutoSpaceBelow(true);
    EXPECT_FALSE(loose->isAutoSpaceBelow());

    // 0xff has eight bits set; the six known ones make 63, the other two are lost.
    fixture.context->step([&] { shape->setAutoLayoutMask(0xff); });
    EXPECT_EQ(shape->autoLayoutMask(), 63u) << "only the toggleable bits are taken";
}

TEST(TXFigurePopoverModel, ResizeToWidthHeightKeepsTheTopLeftAndTheProportionForMinusOne)
{
    DrawingFixture fixture;
    auto shape = shapeIn(fixture, QRectF(10, 20, 200, 100));
    fixture.context->quietly([&] {
        shape->setPenWidth(0);
        shape->setSizedProportionally(true);
    });

    // -1 leaves that side to the proportion: 200 to 300 is a factor of 1.5, so 100 becomes 150.
    fixture.context->step([&] { shape->resizeCompleteBoundsToWidthHeight(300, -1); });
    EXPECT_EQ(shape->bounds(), QRectF(10, 20, 300, 150));
    fixture.context->undo.undo();
    EXPECT_EQ(shape->bounds(), QRectF(10, 20, 200, 100));

    // The complete bounds hold margin and pen: the size typed is theirs.
    fixture.context->quietly([&] {
        shape->setPenWidth(2);
        shape->setExternalMargin(5);
    });
    // The margin of 5 and half the pen of 2 lie on both sides, which makes 200 + 2 * (5 + 1) =
    // 212. Asking for 312 therefore gives a shape 300 wide, and a complete height of 62 gives one
    // 50 high. The proportion kept is that of the bounds, not of the complete bounds.
    ASSERT_EQ(shape->completeBounds().width(), 212.0);
    fixture.context->step([&] { shape->resizeCompleteBoundsToWidthHeight(312, -1); });
    EXPECT_EQ(shape->bounds(), QRectF(10, 20, 300, 150));
    EXPECT_EQ(shape->completeBounds().width(), 312.0);
    fixture.context->step([&] { shape->resizeCompleteBoundsToWidthHeight(-1, 62); });
    EXPECT_EQ(shape->bounds().size(), QSizeF(100, 50));

}

TEST(TXFigurePopoverModel, TheCompleteBoundsOfATurnedFigureTakeTheSizeGiven)
{
    struct Case {
        const char* what;
        double rotation;
        double width;
        double height;
    };
    // Pen and margin add 2 + 2 * 3 = 8 to a complete side. After a quarter turn the shape's height
    // is what shows as width, so a width of 60 needs a height of 52 and, in proportion, a width of
    // 104. At thirty degrees each complete side depends on both sides of the shape, so the two
    // have to be worked out together.
    const std::vector<Case> cases = {
        {"quarter turn, width", 90, 60, -1},
        {"quarter turn, both", 90, 80, 200},
        {"thirty degrees, both", 30, 150, 120},
        {"thirty degrees, height", 30, -1, 90},
    };
    for (const Case& c : cases) {
        DrawingFixture fixture;
        auto shape = shapeIn(fixture, QRectF(0, 0, 100, 50));
        fixture.context->quietly([&] {
            shape->setRotationAngleInDegrees(c.rotation);
            shape->setPenWidth(2);
            shape->setExternalMargin(3);
        });
        fixture.context->step([&] { shape->resizeCompleteBoundsToWidthHeight(c.width, c.height); });
        const QSizeF complete = shape->completeBounds().size();
        // A side given as -1 was left open, so just the sides asked for are compared; the slack of
        // a millionth covers the trigonometry.
        if (c.width >= 0)
            EXPECT_NEAR(complete.width(), c.width, 1e-6) << c.what;
        if (c.height >= 0)
            EXPECT_NEAR(complete.height(), c.height, 1e-6) << c.what;
        if (c.width < 0 || c.height < 0)
            EXPECT_NEAR(shape->bounds().height() / shape->bounds().width(), 0.5, 1e-9) << c.what << ": in proportion";
        // The top left corner meant is that of the bounds before turning, which is also the corner
        // the resize holds fast.
        EXPECT_EQ(shape->bounds().topLeft(), QPointF(0, 0)) << c.what;
    }
}

TEST(TXFigurePopoverModel, SizesGivenWithinAUserResizeAreOneStep)
{
    DrawingFixture fixture;
    auto shape = shapeIn(fixture, QRectF(10, 20, 200, 100));
    // Between start and stop the sizes replace one another and none is closed as a step of its
    // own; the last one, 90 by 40, is what counts, and one undo goes back to the size at the
    // start.
    shape->startUserResize();
    shape->resizeToWidthHeight(250, -1);
    shape->resizeToWidthHeight(-1, 80);
    shape->resizeToWidthHeight(90, 40);
    shape->stopUserResize();
    EXPECT_EQ(shape->bounds(), QRectF(10, 20, 90, 40));
    fixture.context->undo.undo();
    EXPECT_EQ(shape->bounds(), QRectF(10, 20, 200, 100));
    EXPECT_FALSE(fixture.context->undo.canUndo()) << "the resize was one step";

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One unusable number spoils the whole call, so the valid height of 50 is not applied either.
    // With -1 for both sides there is no size to start from.
    shape->resizeToWidthHeight(nan, 50);
    shape->resizeToWidthHeight(-1, -1);
    shape->resizeCompleteBoundsToWidthHeight(std::numeric_limits<double>::infinity(), -1);
    EXPECT_EQ(shape->bounds(), QRectF(10, 20, 200, 100)) << "nothing to size to changes nothing";
}

TEST(TXFigurePopoverModel, AutospaceMovesTheFiguresBelowInTheSameStep)
{
    DrawingFixture fixture;
    // Four positions are covered: the growing figure, one beneath it that overlaps it sideways,
    // one at the same height as that but clear to the right, and one above. Of the other three,
    // just the one beneath may move.
    auto spacer = textIn(fixture, QRectF(0, 0, 100, 20));
    auto below = shapeIn(fixture, QRectF(20, 50, 40, 20));
    auto aside = shapeIn(fixture, QRectF(200, 50, 40, 20));
    auto above = shapeIn(fixture, QRectF(0, -40, 40, 20));
    // Done quietly, so that the growth below is the first thing that can be undone.
    fixture.context->quietly([&] {
        spacer->setFreeFormSizing(true);
        spacer->setAutoSpaceBelow(true);
    });

    // The bottom edge goes from 20 to 45. The figure below is moved within the same step, from 50
    // to 75, which is why one undo has to bring back both.
    fixture.context->step([&] { spacer->setBounds(QRectF(0, 0, 100, 45)); });
    EXPECT_EQ(below->bounds().top(), 75.0) << "moved by the 25 points the figure grew";
    EXPECT_EQ(aside->bounds().top(), 50.0) << "not under it";
    EXPECT_EQ(above->bounds().top(), -40.0);

    fixture.context->undo.undo();
    EXPECT_EQ(spacer->bounds().height(), 20.0);
    EXPECT_EQ(below->bounds().top(), 50.0) << "one step takes both back";
    EXPECT_FALSE(fixture.context->undo.canUndo());
    fixture.context->undo.redo();
    EXPECT_EQ(below->bounds().top(), 75.0);
    EXPECT_EQ(spacer->bounds().height(), 45.0);
}

TEST(TXFigurePopoverModel, EveryNewFieldSurvivesSavingAndAnOldRecordReadsWithTheDefaults)
{
    DrawingFixture fixture;
    auto plain = textIn(fixture, QRectF(0, 0, 50, 20));
    auto plainShape = shapeIn(fixture, QRectF(0, 200, 50, 20));
    // Taken before the two changed figures are added: these are the bytes the drawing must return
    // to once they are removed at the end.
    const QByteArray withDefaults = TXDrawingCodec::encodeDrawing(*fixture.drawing);
    auto text = textIn(fixture, QRectF(0, 40, 80, 30));
    auto shape = shapeIn(fixture, QRectF(100, 40, 80, 30));
    const QGradientStops stops{{0.0, QColor(10, 20, 30)}, {0.4, QColor(200, 100, 50, 128)}, {1.0, Qt::white}};
    // The middle stop is half transparent, which checks that alpha is saved with the colour. On
    // the text, the oval and the inflating may change its height here, before saving, so the
    // reload is compared with the bounds that result.
    fixture.context->quietly([&] {
        shape->setFillGradient(stops);
        shape->setGradientAngleInDegrees(-37.5);
        shape->setGradientRelativeCenterPosition(QPointF(-1, 0.5));
        shape->setUseSmartFillColor(true);
        shape->setShadowEffect(3);
        shape->setFlippedHorizontally(true);
        shape->setAutoLayoutMask(4 | 32);
        text->setUseSmartTextColor(true);
        text->setAutoUseAsTextShadow(true);
        text->setFlippedVertically(true);
        text->setIconSize(QSizeF(128, 96));
        text->setCaptionWithinShapeBorder(true);
        text->setPreviewShapeShifterName(QStringLiteral("Cloud"));
        text->setShapeShifterName(QStringLiteral("Oval"));
        text->setAutoInflateToAvoidClipping(true);
        // Last, so that the figures below stay where they are.
        text->setAutoSpaceBelow(true);
    });

    TXError error;
    auto reopened = TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*fixture.drawing), &error);
    ASSERT_TRUE(reopened) << error.localizedDescription.toStdString();
    const auto readShape = reopened->findFigureWithUUID(shape->uuid());
    // The lookup returns the base figure type; the icon size, caption and preview outline are
    // reached through TXAssetFigure, hence the cast.
    const auto readText = std::dynamic_pointer_cast<TXAssetFigure>(reopened->findFigureWithUUID(text->uuid()));
    ASSERT_TRUE(readShape);
    ASSERT_TRUE(readText);
    EXPECT_EQ(readShape->fillGradient(), stops);
    EXPECT_EQ(readShape->gradientAngleInDegrees(), -37.5);
    EXPECT_EQ(readShape->gradientRelativeCenterPosition(), QPointF(-1, 0.5));
    EXPECT_TRUE(readShape->useSmartFillColor());
    EXPECT_EQ(readShape->shadowEffect(), 3);
    EXPECT_TRUE(readShape->isFlippedHorizontally());
    EXPECT_FALSE(readShape->isFlippedVertically());
    EXPECT_EQ(readShape->autoLayoutMask(), quint32(4 | 32));
    EXPECT_TRUE(readText->useSmartTextColor());
    EXPECT_TRUE(readText->shouldAutoUseAsTextShadow());
    EXPECT_TRUE(readText->isFlippedVertically());
    EXPECT_TRUE(readText->isAutoSpaceBelow());
    EXPECT_EQ(readText->iconSize(), QSizeF(128, 96));
    EXPECT_TRUE(readText->isCaptionWithinShapeBorder());
    EXPECT_EQ(readText->previewShapeShifterName(), QStringLiteral("Cloud"));
    EXPECT_TRUE(readText->autoInflateToAvoidClipping());
    EXPECT_EQ(readText->bounds(), text->bounds()) << "read as saved, not grown again";

    // Both untouched figures went through the same save with the new fields at their defaults, and
    // must come back with exactly those.
    for (const auto& uuid : {plain->uuid(), plainShape->uuid()}) {
        const auto old = std::dynamic_pointer_cast<TXBaseShape>(reopened->findFigureWithUUID(uuid));
        ASSERT_TRUE(old);
        EXPECT_TRUE(old->fillGradient().isEmpty());
        EXPECT_EQ(old->gradientAngleInDegrees(), 0.0);
        EXPECT_EQ(old->gradientRelativeCenterPosition(), QPointF());
        EXPECT_FALSE(old->useSmartFillColor());
        EXPECT_FALSE(old->useSmartTextColor());
        EXPECT_EQ(old->shadowEffect(), 0);
        EXPECT_FALSE(old->shouldAutoUseAsTextShadow());
        EXPECT_FALSE(old->isFlippedHorizontally());
        EXPECT_FALSE(old->isFlippedVertically());
        EXPECT_EQ(old->autoLayoutMask(), kTXBaseFigureDefaultAutoLayoutMask);
        EXPECT_FALSE(old->isAutoSpaceBelow());
    }
    const auto oldText = std::dynamic_pointer_cast<TXAssetFigure>(reopened->findFigureWithUUID(plain->uuid()));
    EXPECT_EQ(oldText->iconSize(), QSizeF(kTXAssetFigureIconSide, kTXAssetFigureIconSide));
    EXPECT_TRUE(oldText->previewShapeShifterName().isEmpty());

    fixture.context->quietly([&] {
        fixture.layer->removeFigure(text);
        fixture.layer->removeFigure(shape);
    });
    // Equal bytes also show that the plain shape was not moved. It lies under the text figure, so
    // a push by the spacing below would have changed its saved bounds.
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*fixture.drawing), withDefaults)
        << "figures at the defaults are saved as before";
}

TEST(TXFigurePopoverModel, TheLookGoesThroughTheStyleDictionary)
{
    DrawingFixture fixture;
    auto source = textIn(fixture, QRectF(0, 0, 80, 30));
    auto target = textIn(fixture, QRectF(0, 50, 80, 30));
    fixture.context->quietly([&] {
        source->setFillGradient(kRedToBlue);
        source->setGradientAngleInDegrees(45);
        source->setGradientRelativeCenterPosition(QPointF(0.5, -0.25));
        source->setUseSmartFillColor(true);
        source->setUseSmartTextColor(true);
        source->setShadowEffect(1);
        source->setAutoUseAsTextShadow(true);
        source->setPreviewShapeShifterName(QStringLiteral("Circle"));
    });
    // In a style the gradient and centre are held as text: stops are written as offset:colour
    // pairs joined by semicolons, the centre as a pair in braces.
    const QVariantMap style = source->currentStyle();
    EXPECT_EQ(style.value(kTXStyleFillGradient).toString(), QStringLiteral("0:#ff0000;1:#0000ff"));
    EXPECT_EQ(style.value(kTXStyleGradientCenter).toString(), QStringLiteral("{0.5, -0.25}"));
    // Cleaning the figure's own style must give it back unaltered; a key unknown to the cleaner or
    // a value in another form would be lost between copying and applying.
    EXPECT_EQ(sanitizedStyle(style, false), style) << "the dictionary keeps every key";

    // One call sets many properties, and they have to share one undo step.
    fixture.context->step([&] { target->setAttributesWithStyle(style); });
    EXPECT_EQ(target->fillGradient(), kRedToBlue);
    EXPECT_EQ(target->gradientAngleInDegrees(), 45.0);
    EXPECT_EQ(target->gradientRelativeCenterPosition(), QPointF(0.5, -0.25));
    EXPECT_TRUE(target->useSmartFillColor());
    EXPECT_TRUE(target->useSmartTextColor());
    EXPECT_EQ(target->shadowEffect(), 1);
    EXPECT_TRUE(target->shouldAutoUseAsTextShadow());
    EXPECT_EQ(target->previewShapeShifterName(), QStringLiteral("Circle"));
    EXPECT_EQ(target->currentStyle(), style);
    fixture.context->undo.undo();
    EXPECT_TRUE(target->fillGradient().isEmpty()) << "applying the style was one step";
}

TEST(TXFigurePopoverModel, AHostileGradientOrCentreInAStyleIsDroppedOrClamped)
{
    struct Case {
        const char* what;
        QString gradient;
        bool kept;
    };
    QStringList many;
    // Each of the 40 stops is valid alone, so the count is what gets the text refused. The setter,
    // in contrast, shortens a list that is too long.
    for (int i = 0; i < 40; ++i)
        many.append(QStringLiteral("0.5:#ffffff"));
    // One bad stop drops the whole gradient, not just that stop. In the first row #800000ff is
    // blue with an alpha of 0x80, as Qt reads eight digits with alpha first.
    const std::vector<Case> cases = {
        {"well formed", QStringLiteral("0:#ff0000;1:#800000ff"), true},
        {"not a number", QStringLiteral("nan:#ff0000;1:#0000ff"), false},
        {"offset beyond 1", QStringLiteral("0:#ff0000;2:#0000ff"), false},
        {"no colour", QStringLiteral("0:#ff0000;1:nothing"), false},
        {"no colon", QStringLiteral("0 #ff0000"), false},
        {"too many stops", many.join(QLatin1Char(';')), false},
    };
    for (const Case& c : cases) {
        const QVariantMap style{{kTXStyleFillGradient, c.gradient}};
        const QVariantMap clean = sanitizedStyle(style, false);
        EXPECT_EQ(clean.contains(kTXStyleFillGradient), c.kept) << c.what;

        DrawingFixture fixture;
        auto figure = shapeIn(fixture, QRectF(0, 0, 50, 50));
        // The style is applied as it came, not in its cleaned form, so the figure has to turn the
        // bad gradients down by itself.
        fixture.context->quietly([&] { figure->setAttributesWithStyle(style); });
        EXPECT_EQ(figure->fillGradient().isEmpty(), !c.kept) << c.what;
    }
    // A centre that is finite but too far out is clamped to 1 and -1; an infinite one loses its
    // key altogether.
    const QVariantMap centre = sanitizedStyle({{kTXStyleGradientCenter, QStringLiteral("{9, -9}")}}, false);
    EXPECT_EQ(centre.value(kTXStyleGradientCenter).toString(), QStringLiteral("{1, -1}"));
    EXPECT_FALSE(sanitizedStyle({{kTXStyleGradientCenter, QStringLiteral("{inf, 0}")}}, false)
                     .contains(kTXStyleGradientCenter));
}

namespace {

// A shape of the given fill alone at (0, 0, 100, 100), without a pen.
QImage renderedFill(int fillStyle, const std::function<void(TXBaseShape&)>& setUp)
{
    // setUp runs after the common settings, so a test can override any of them. Without a pen the
    // fill reaches the edge pixels the tests look at.
    auto shape = TXBaseShape::create();
    shape->setBounds(QRectF(0, 0, 100, 100));
    shape->setPenWidth(0);
    shape->setFillStyle(fillStyle);
    shape->setFillColor(QColor(200, 40, 40));
    setUp(*shape);
    return rendertest::renderAlone(*shape, QSize(100, 100));
}

int brightness(const QColor& colour)
{
    // Runs from 0 for black to 765 for white; the brightness limits in the tests below are on this
    // scale.
    return colour.red() + colour.green() + colour.blue();
}

} // namespace

TEST(TXFigurePopoverModelRendering, ALinearGradientRunsAtItsAngle)
{
    using rendertest::isClose;
    using rendertest::pixel;
    // Fill style 2 is the linear gradient. At -90 degrees the first stop is at the top and the
    // last at the bottom; at the default angle it runs from left to right.
    const QImage down = renderedFill(2, [](TXBaseShape& s) {
        s.setFillGradient(kRedToBlue);
        s.setGradientAngleInDegrees(-90);
    });
    // Pixel 2 of 100 is already some 2.5 percent along the gradient, about 6 levels in a channel,
    // so the ends are compared with a tolerance.
    EXPECT_TRUE(isClose(pixel(down, 50, 2), Qt::red, 20)) << pixel(down, 50, 2).name().toStdString();
    EXPECT_TRUE(isClose(pixel(down, 50, 97), Qt::blue, 20)) << pixel(down, 50, 97).name().toStdString();
    EXPECT_TRUE(isClose(pixel(down, 3, 30), pixel(down, 96, 30), 4)) << "a row is one colour";

    const QImage across = renderedFill(2, [](TXBaseShape& s) { s.setFillGradient(kRedToBlue); });
    EXPECT_TRUE(isClose(pixel(across, 2, 50), Qt::red, 20));
    EXPECT_TRUE(isClose(pixel(across, 97, 50), Qt::blue, 20));

    // Without stops, from the fill colour to a stronger one.
    const QImage plain = renderedFill(2, [](TXBaseShape&) {});
    const QColor stronger = hvcore::emboldenedColorByPercentage(QColor(200, 40, 40), 1.8);
    EXPECT_TRUE(isClose(pixel(plain, 1, 50), QColor(200, 40, 40), 12));
    EXPECT_TRUE(isClose(pixel(plain, 98, 50), stronger, 12)) << pixel(plain, 98, 50).name().toStdString();
}

TEST(TXFigurePopoverModelRendering, ARadialGradientSpreadsFromItsCentre)
{
    const QGradientStops whiteToBlack{{0.0, Qt::white}, {1.0, Qt::black}};
    // Fill style 3 is radial. The centre is relative to the shape: 0 is the middle and -1 on both
    // axes the top left corner, from where the last stop is reached near the opposite corner.
    const QImage corner = renderedFill(3, [&](TXBaseShape& s) {
        s.setFillGradient(whiteToBlack);
        s.setGradientRelativeCenterPosition(QPointF(-1, -1));
    });
    const QColor topLeft = rendertest::pixel(corner, 1, 1);
    const QColor bottomRight = rendertest::pixel(corner, 98, 98);
    EXPECT_GT(brightness(topLeft), 700) << topLeft.name().toStdString();
    EXPECT_LT(brightness(bottomRight), 80) << bottomRight.name().toStdString();
    // Pins the direction in between: nearer the centre has to be lighter.
    EXPECT_GT(brightness(rendertest::pixel(corner, 20, 20)), brightness(rendertest::pixel(corner, 60, 60)));

    const QImage centred = renderedFill(3, [&](TXBaseShape& s) { s.setFillGradient(whiteToBlack); });
    EXPECT_GT(brightness(rendertest::pixel(centred, 50, 50)), 700);
    EXPECT_LT(brightness(rendertest::pixel(centred, 1, 1)), 120);
}

TEST(TXFigurePopoverModelRendering, AFlippedShapeIsMirroredInItsBounds)
{
    // A triangle stands on its base; flipped vertically it hangs from it.
    auto filledTriangle = [](bool flipped) {
        auto shape = TXBaseShape::create();
        shape->setBounds(QRectF(0, 0, 100, 100));
        shape->setShapeShifterName(QStringLiteral("Triangle"));
        shape->setPenWidth(0);
        shape->setFillStyle(1);
        shape->setFillColor(Qt::black);
        shape->setFlippedVertically(flipped);
        return shape;
    };
    auto upright = filledTriangle(false);
    auto flipped = filledTriangle(true);
    const QImage uprightImage = rendertest::renderAlone(*upright, QSize(100, 100));
    const QImage flippedImage = rendertest::renderAlone(*flipped, QSize(100, 100));
    for (const QPoint& point : {QPoint(5, 5), QPoint(5, 95), QPoint(95, 5), QPoint(95, 95), QPoint(50, 50)}) {
        // Rows run from 0 to 99, so row 5 is compared with row 94; the tolerance allows for
        // smoothed edges.
        const QPoint mirrored(point.x(), 99 - point.y());
        EXPECT_TRUE(rendertest::isClose(uprightImage.pixelColor(point), flippedImage.pixelColor(mirrored), 30))
            << point.x() << "," << point.y();
    }
    // Without this check a flip that did nothing could pass for a shape that looks the same both
    // ways.
    EXPECT_NE(rendertest::paintedPixels(uprightImage, QRect(0, 0, 100, 20)),
              rendertest::paintedPixels(flippedImage, QRect(0, 0, 100, 20)))
        << "the triangle is not symmetric top to bottom";
    EXPECT_EQ(flipped->bounds(), upright->bounds());
    // At (10, 5), close to a top corner, a triangle standing on its base is not hit, while one
    // hanging from it is. One differing point is enough.
    EXPECT_TRUE(flipped->fillBezierPath().contains(QPointF(50, 95)) != upright->fillBezierPath().contains(QPointF(50, 95))
                || flipped->fillBezierPath().contains(QPointF(10, 5)) != upright->fillBezierPath().contains(QPointF(10, 5)))
        << "the outline used for hits is mirrored too";
}

TEST(TXFigurePopoverModelRendering, SmartTextColourReadsOnTheFill)
{
    auto text = TXTextFigure::create();
    text->setBounds(QRectF(0, 0, 200, 60));
    TXAttributedString string(QStringLiteral("WWWWWWWW"));
    TXTextAttributes big;
    big.setFontSize(36);
    // A colour set on the characters themselves; the smart colour has to win over it when drawing.
    big.setForegroundColor(QColor(20, 20, 20));
    string.addAttributesInRange(big, TXTextRange{0, string.length()});
    text->setActiveText(string);
    text->setFillStyle(1);
    text->setFillColor(QColor(10, 10, 60));
    text->setPenWidth(0);
    auto lightPixels = [](const QImage& image) {
        int count = 0;
        // The comparison counts as 1 or 0, so this sums the pixels above 600 of 765, which neither
        // the dark text nor the fill reaches.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += brightness(image.pixelColor(x, y)) > 600;
        return count;
    };
    const QImage dark = rendertest::renderAlone(*text, QSize(200, 60));
    EXPECT_EQ(lightPixels(dark), 0) << "dark text on a dark fill";
    text->setUseSmartTextColor(true);
    const QImage smart = rendertest::renderAlone(*text, QSize(200, 60));
    EXPECT_GT(lightPixels(smart), 50) << "white text on the dark fill";
}

TEST(TXFigurePopoverModelRendering, AnUnfilledTextCastsItsShadowFromItsGlyphs)
{
    auto text = TXTextFigure::create();
    text->setBounds(QRectF(0, 0, 200, 60));
    TXAttributedString string(QStringLiteral("WWWW"));
    TXTextAttributes big;
    big.setFontSize(36);
    string.addAttributesInRange(big, TXTextRange{0, string.length()});
    text->setActiveText(string);
    text->setPenWidth(0);
    text->setShadowed(true);
    text->setShadowColor(QColor(255, 0, 0));
    // Without blur and with a small offset the shadow keeps its full red next to the glyphs, so it
    // can be counted by colour.
    text->setShadowBlur(0);
    text->setShadowXOffset(3);
    text->setShadowYOffset(3);
    auto redPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        return count;
    };
    // The same figure is drawn before and after the switch; the first image is just a reference,
    // as the counts need only differ.
    const QImage outline = rendertest::renderAlone(*text, QSize(200, 60));
    text->setAutoUseAsTextShadow(true);
    const QImage glyphs = rendertest::renderAlone(*text, QSize(200, 60));
    EXPECT_GT(redPixels(glyphs), 50) << "the glyphs' shadow shows beside them";
    EXPECT_NE(redPixels(glyphs), redPixels(outline));
}

TEST(TXFigurePopoverModelRendering, APreviewShapeClipsThePictureAndTheIconTakesItsSize)
{
    // Removed with its contents when it goes out of scope, so it has to outlive every rendering
    // that reads the picture.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("green.png"));
    QImage green(40, 40, QImage::Format_RGB32);
    green.fill(QColor(0, 160, 0));
    ASSERT_TRUE(green.save(path));
    TXRenderOptions options;
    // Any asset UUID leads to the one green file, whatever the figure asks for.
    options.assetFilePath = [path](const QString&) { return path; };

    auto image = TXImageFigure::create();
    image->setAssetUUID(QStringLiteral("IMAGE-ASSET"));
    image->setBounds(QRectF(0, 0, 100, 100));
    image->setPenWidth(0);
    const QImage square = rendertest::renderAlone(*image, QSize(100, 100), options);
    EXPECT_TRUE(rendertest::isClose(square.pixelColor(3, 3), QColor(0, 160, 0), 10));
    image->setPreviewShapeShifterName(QStringLiteral("Circle"));
    const QImage round = rendertest::renderAlone(*image, QSize(100, 100), options);
    // The pixel at (3, 3) lies about 66 from the centre, outside the radius of 50.
    EXPECT_TRUE(rendertest::isClose(round.pixelColor(3, 3), rendertest::kBackground, 10)) << "outside the circle";
    EXPECT_TRUE(rendertest::isClose(round.pixelColor(50, 50), QColor(0, 160, 0), 10));
    image->setPreviewShapeShifterName(QStringLiteral("NoSuchShape"));
    EXPECT_EQ(image->previewShapeShifterName(), QStringLiteral("NoSuchShape")) << "kept";
    const QImage unknown = rendertest::renderAlone(*image, QSize(100, 100), options);
    EXPECT_EQ(unknown, square) << "a name this version does not know draws no outline";

    // A file as an icon: the glyph grows with the icon size.
    auto file = TXAssetFigure::create();
    file->setBounds(QRectF(0, 0, 200, 200));
    file->setPenWidth(0);
    const QImage small = rendertest::renderAlone(*file, QSize(200, 200));
    file->setIconSize(QSizeF(256, 256));
    const QImage large = rendertest::renderAlone(*file, QSize(200, 200));
    EXPECT_GT(rendertest::paintedPixels(large, QRect(0, 0, 200, 200)),
              2 * rendertest::paintedPixels(small, QRect(0, 0, 200, 200)));
}

TEST(TXFigurePopoverModel, AutoInflateGrowsATextFigureUntilItsTextFitsInsideTheOutline)
{
    DrawingFixture fixture;
    auto text = TXTextFigure::create();
    text->setActiveText(TXAttributedString(QStringLiteral("A few words that wrap over some lines")));
    text->setBounds(QRectF(10, 10, 120, 40));
    fixture.add(text);
    fixture.context->quietly([&] {
        // Settles the size to the text first, so that the growth measured later comes from the
        // inflating alone.
        text->updateBounds();
        text->setShapeShifterName(QStringLiteral("Rectangle"));
    });
    EXPECT_FALSE(text->canToggleAutoInflateBoundsToAvoidClipping()) << "a rectangle cuts into no text";
    fixture.context->quietly([&] { text->setShapeShifterName(QStringLiteral("Oval")); });
    ASSERT_TRUE(text->canToggleAutoInflateBoundsToAvoidClipping());
    // The bounds before switching on; the check after it makes sure the oval really cuts into the
    // text area, otherwise there would be nothing to grow for.
    const QRectF before = text->bounds();
    EXPECT_FALSE(text->fillBezierPath().contains(text->bounds().adjusted(4, 4, -4, -4)));

    fixture.context->step([&] { text->setAutoInflateToAvoidClipping(true); });
    EXPECT_EQ(text->bounds().topLeft(), before.topLeft());
    EXPECT_EQ(text->bounds().width(), before.width());
    EXPECT_GT(text->bounds().height(), before.height());
    const QRectF inside = text->textBounds();
    EXPECT_TRUE(text->fillBezierPath().contains(inside)) << "the text is laid out inside the oval";
    // Laying the text out again at that width checks the other half: containment alone would pass
    // even if the text ran out at the bottom. One unit of slack allows for rounding.
    const TXLaidOutText laidOut(text->activeText(), text->defaultActiveTextAttributes(), inside.width());
    EXPECT_LE(laidOut.size().height(), inside.height() + 1) << "and fits there";

    fixture.context->undo.undo();
    EXPECT_EQ(text->bounds(), before) << "one step";
    EXPECT_FALSE(text->autoInflateToAvoidClipping());
}

TEST(TXFigurePopoverModel, HostileFlipAndLayoutBitsInASavedRecordAreDropped)
{
    DrawingFixture fixture;
    auto shape = shapeIn(fixture, QRectF(0, 0, 50, 50));
    fixture.context->quietly([&] {
        shape->setFlippedHorizontally(true);
        shape->setAutoLayoutMask(4 | 32);
        shape->setShadowEffect(2);
    });
    QByteArray bytes = TXDrawingCodec::encodeDrawing(*fixture.drawing);
    // Same-length edits of the values: flips 1 → 23, mask 36 → 255, effect 2 → 23.
    const auto patch = [&](const QByteArray& from, const QByteArray& to) {
        // Takes the first match, and the assertion leaves just this lambda, so a pattern that is
        // missing marks the test as failed without stopping it.
        const qsizetype at = bytes.indexOf(from);
        ASSERT_GE(at, 0) << from.toHex().toStdString();
        bytes.replace(at, from.size(), to);
    };
    // 23 is the largest number CBOR holds in a single byte, so it can take the place of 1 or 2,
    // and 255 uses the same two-byte form as 36. Any other length would shift the bytes that
    // follow.
    patch(QByteArray::fromHex("186b01"), QByteArray::fromHex("186b17"));
    patch(QByteArray::fromHex("186c1824"), QByteArray::fromHex("186c18ff"));
    patch(QByteArray::fromHex("181d02"), QByteArray::fromHex("181d17"));

    TXError error;
    auto reopened = TXDrawingCodec::decodeDrawing(bytes, &error);
    ASSERT_TRUE(reopened) << error.localizedDescription.toStdString();
    const auto read = reopened->findFigureWithUUID(shape->uuid());
    ASSERT_TRUE(read);
    // 23 is 16 + 4 + 2 + 1, so both flip bits are set and the rest is ignored.
    EXPECT_TRUE(read->isFlippedHorizontally());
    EXPECT_TRUE(read->isFlippedVertically()) << "bits 1 and 2 of 23 are flips";
    EXPECT_EQ(read->autoLayoutMask(), kTXBaseFigureAllAutoLayoutBits) << "bits beyond the six are dropped";
    EXPECT_EQ(read->shadowEffect(), kTXMaximumShadowEffect);
    // The unknown bits are dropped on the way in, so a drawing saved again no longer carries the
    // 23 it was given.
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*reopened).indexOf(QByteArray::fromHex("186b17")), -1)
        << "what is written again is clean";
}
