/*
 * Renders a shared drawing or single figures into images and checks colours at known points,
 * counts of painted pixels or the extent of the painted area. The colour checks carry tolerances,
 * wide ones where an edge or thin stroke blends with its surroundings. Tests that change the
 * shared drawing do so through its context, in a step or quietly, and render again to see the
 * effect. Others cover output restrictions, text layout, images that change on disk, the image
 * cache's limit and rendering on several threads at once.
 */
#include "RenderTestSupport.h"

#include "hvcore/DerivedColors.h"
#include "tavlocore/figures/TXLineDecoration.h"
#include "tavlocore/render/TXImageCache.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace rendertest;

// The points belong to the fixture's layout, so moving a figure there means moving its points
// here. Most kinds are tested both where paint must be and where it must not be.
TEST(TXFigureRendererPixels, EachKindPaintsWhereItMustAndNowhereElse)
{
    RenderFixture f;
    const QImage image = f.render();

    // Filled rectangle: its fill inside, its pen on the edge, nothing beside it.
    EXPECT_TRUE(isClose(pixel(image, 60, 45), kRed)) << pixel(image, 60, 45).name().toStdString();
    // The point lies on the edge itself, where the pen can blend with the fill or the background,
    // hence the wide tolerance.
    EXPECT_TRUE(isClose(pixel(image, 20, 45), Qt::black, 80));
    EXPECT_TRUE(isClose(pixel(image, 10, 45), kBackground, 2));
    EXPECT_TRUE(isClose(pixel(image, 60, 80), kBackground, 2));

    // Unfilled oval: the stroke at its left end, the inside left empty.
    EXPECT_TRUE(isClose(pixel(image, 130, 45), kBlue, 60)) << pixel(image, 130, 45).name().toStdString();
    EXPECT_TRUE(isClose(pixel(image, 170, 45), kBackground, 2));

    // Line: its stroke, and nothing a few pixels off it.
    EXPECT_TRUE(isClose(pixel(image, 100, 110), kGreen));
    EXPECT_TRUE(isClose(pixel(image, 100, 116), kBackground, 2));
    // The arrow head is filled and wider than the line.
    EXPECT_TRUE(isClose(pixel(image, 195, 113), kGreen, 80)) << pixel(image, 195, 113).name().toStdString();

    // Text: glyphs inside the text box.
    EXPECT_GT(paintedPixels(image, QRect(240, 20, 140, 60)), 40);

    // Image from its file.
    EXPECT_TRUE(isClose(pixel(image, 260, 120), kGreen, 10)) << pixel(image, 260, 120).name().toStdString();

    // Missing image: a grey placeholder with a cross.
    const QColor placeholderFill = pixel(image, 330, 110);
    EXPECT_TRUE(isClose(placeholderFill, QColor(222, 222, 222), 12)) << placeholderFill.name().toStdString();
    // One matching pixel within 1 of the point is enough, so the thin cross may fall a pixel to
    // either side.
    EXPECT_TRUE(anyPixelNear(image, QPoint(320, 120), 1, [](QColor c) { return isClose(c, QColor(150, 150, 150), 30); }));

    // Group members.
    EXPECT_TRUE(isClose(pixel(image, 35, 165), kYellow));
    EXPECT_TRUE(isClose(pixel(image, 75, 165), kYellow));
    EXPECT_TRUE(isClose(pixel(image, 55, 165), kBackground, 2));

    // File: its page icon on top, its title below.
    EXPECT_GT(paintedPixels(image, QRect(90, 225, 70, 34)), 30);
    EXPECT_GT(paintedPixels(image, QRect(90, 262, 70, 22)), 10);

    // Unknown figure: a dashed box edge, an empty inside.
    EXPECT_GT(paintedPixels(image, QRect(299, 179, 3, 42)), 10);
    // This area starts 10 pixels inside the left edge at x = 300, so the dashes cannot reach it
    // and any painted pixel would mean a fill.
    EXPECT_EQ(paintedPixels(image, QRect(310, 190, 40, 20)), 0);
}

TEST(TXFigureRendererPixels, MindmapDrawsItsConnectors)
{
    RenderFixture f;
    const auto& connectors = f.mindmap->connectors();
    // An assertion, since with an empty list the loop below would check nothing and pass.
    ASSERT_EQ(connectors.size(), 2u);
    const QImage image = f.render();
    for (const auto& connector : connectors) {
        // Half way between the ends is where a straight connector passes, and a curve that is
        // symmetric about its middle too. The search radius of 2 allows for rounding to whole
        // pixels.
        const QPointF middle = (connector.start + connector.end) / 2;
        EXPECT_TRUE(anyPixelNear(image, middle.toPoint(), 2, [](QColor c) { return isClose(c, Qt::black, 120); }))
            << middle.x() << "," << middle.y();
    }
}

TEST(TXFigureRendererPixels, SelectionHandlesAtTheCorners)
{
    RenderFixture f;
    TXRenderOptions options = f.options();
    // Rendered first with the same options but no selection, to prove that the handle colour is
    // not already at the corners.
    const QImage plain = f.render(options);
    options.drawSelection = true;
    options.selectedFigureUUIDs = {f.filledRect->uuid(), f.line->uuid(), f.unknown->uuid()};
    const QImage selected = f.render(options);

    // Handle borders stand outside the figure, where nothing was painted before.
    const QColor selection(38, 120, 230);
    // The rectangle's corners are at x 20 and 100, y 20 and 70. Pixel 17 has its centre at 17.5
    // and pixel 102 at 102.5, so both lie 2.5 outside an edge, where the border of a handle
    // centred on the corner runs.
    for (const QPoint corner : {QPoint(17, 17), QPoint(102, 17), QPoint(102, 72), QPoint(17, 72)}) {
        EXPECT_FALSE(anyPixelNear(plain, corner, 1, [&](QColor c) { return isClose(c, selection, 30); }));
        EXPECT_TRUE(anyPixelNear(selected, corner, 1, [&](QColor c) { return isClose(c, selection, 30); }))
            << corner.x() << "," << corner.y();
    }
    // The middle of the top edge has one too; the handle inside is white.
    EXPECT_TRUE(anyPixelNear(selected, QPoint(60, 17), 1, [&](QColor c) { return isClose(c, selection, 30); }));
    EXPECT_TRUE(isClose(pixel(selected, 60, 20), Qt::white, 10));
    // A line has handles on its two ends only.
    EXPECT_TRUE(anyPixelNear(selected, QPoint(20, 106), 1, [&](QColor c) { return isClose(c, selection, 40); }));
    // x = 110 is well along the line and away from both ends, where a box would have a middle
    // handle.
    EXPECT_FALSE(anyPixelNear(selected, QPoint(110, 106), 1, [&](QColor c) { return isClose(c, selection, 40); }));
    // The unknown figure is locked: grey handles, none in the selection colour.
    EXPECT_TRUE(f.unknown->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true));
    EXPECT_TRUE(isClose(pixel(selected, 300, 180), QColor(170, 170, 170), 10));
    // A radius of 4 covers the surroundings of the whole corner handle, so its border is searched
    // as well as its inside.
    EXPECT_FALSE(anyPixelNear(selected, QPoint(300, 180), 4, [&](QColor c) { return isClose(c, selection, 30); }));
}

// Handle rectangles are in drawing units. Half the width at scale 2 comes out at the same number
// of pixels as the full width at scale 1.
TEST(TXFigureRendererPixels, HandlesKeepTheirSizeOnScreen)
{
    auto shape = rectangle(QRectF(10, 10, 100, 100), kRed);
    const auto atOne = TXFigureRenderer::handleRectsOfFigure(*shape, 1);
    const auto atTwo = TXFigureRenderer::handleRectsOfFigure(*shape, 2);
    ASSERT_EQ(atOne.size(), 8);
    EXPECT_DOUBLE_EQ(atOne[0].width(), TXFigureRenderer::kHandleSize);
    EXPECT_DOUBLE_EQ(atTwo[0].width(), TXFigureRenderer::kHandleSize / 2);
    // Index 0 is the top left corner and 4 the opposite one, the order that handle hit testing
    // also reports.
    EXPECT_EQ(atOne[0].center(), QPointF(10, 10));
    EXPECT_EQ(atOne[4].center(), QPointF(110, 110));
}

TEST(TXFigureRendererPixels, OnlyTheDirtyRectangleIsPainted)
{
    RenderFixture f;
    // A colour the drawing does not use marks the pixels that no painting has reached.
    const QColor untouched(255, 0, 255);
    const QImage image = f.render(f.options(), QRectF(0, 0, 120, 90), untouched);
    EXPECT_TRUE(isClose(pixel(image, 60, 45), kRed));
    // Inside the dirty rectangle, which ends at x = 120, but on no figure: the background must be
    // painted there too, or old content would stay. The next two points lie outside, one to the
    // right and one below.
    EXPECT_TRUE(isClose(pixel(image, 110, 45), kBackground, 2));
    EXPECT_TRUE(isClose(pixel(image, 170, 45), untouched, 2));
    EXPECT_TRUE(isClose(pixel(image, 60, 110), untouched, 2));
}

TEST(TXFigureRendererPixels, HiddenFiguresLayersAndPrintRestrictions)
{
    RenderFixture f;
    TXRenderOptions options = f.options();
    // Hiding through the options concerns this render only; the figure in the drawing is not
    // changed.
    options.hiddenFigureUUIDs = {f.filledRect->uuid()};
    EXPECT_TRUE(isClose(pixel(f.render(options), 60, 45), kBackground, 2));

    f.context->quietly([&] { f.line->setRestriction(kTXRestrictionNoPrint); });
    // Fresh options drop the hidden UUIDs, so that from here on the restriction alone decides.
    options = f.options();
    EXPECT_TRUE(isClose(pixel(f.render(options), 100, 110), kGreen));
    // The figure's bit does nothing until the options name it: the same line is drawn just above
    // and left out now.
    options.omittedRestrictions = kTXRestrictionNoPrint;
    EXPECT_TRUE(isClose(pixel(f.render(options), 100, 110), kBackground, 2));

    // With its layer hidden the drawing leaves the whole image blank, without any option set.
    f.context->quietly([&] { f.layer->setHidden(true); });
    EXPECT_EQ(paintedPixels(f.render(), QRect(0, 0, 400, 300)), 0);
}

TEST(TXFigureRendererPixels, OutputLeavesOutWhatItsRestrictionAndHookSay)
{
    RenderFixture f;
    // A group member (yellow, at 35,165) with the export bit, the layer with
    // none: only an export leaves it out; a layer bit reaches every figure.
    f.context->quietly([&] {
        f.group->members().front()->setRestriction(kTXRestrictionNoExport);
        // A fill slightly off white, and opaque, so the background shows up in an image that
        // starts transparent.
        f.drawing->setFillColor(QColor(250, 250, 250));
    });
    // The last three columns are the expected results for the red rectangle, the yellow group
    // member and the background. The print row omits a bit that no figure here carries, so it must
    // look like the screen row.
    const struct {
        const char* name;
        quint32 omitted;
        bool permitRed;
        bool background;
        bool redDrawn;
        bool yellowDrawn;
        bool backgroundDrawn;
    } cases[] = {
        {"screen", 0, true, true, true, true, true},
        {"print", kTXRestrictionNoPrint, true, true, true, true, true},
        {"export", kTXRestrictionNoExport, true, true, true, false, true},
        {"hook refuses the red rectangle", 0, false, true, false, true, true},
        {"no background", 0, true, false, true, true, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TXRenderOptions options = f.options();
        options.drawingToScreen = false;
        options.omittedRestrictions = test.omitted;
        options.drawBackground = test.background;
        // The hook captures a copy of the UUID and refuses just that figure; the yellow member
        // must still be drawn.
        const QString red = f.filledRect->uuid();
        if (!test.permitRed)
            options.isDrawingPermitted = [red](const TXBaseFigure& figure) { return figure.uuid() != red; };
        // Starting from transparent pixels, full alpha at (390, 290), where no figure is, can only
        // come from the background.
        const QImage image = f.render(options, QRectF(), Qt::transparent);
        EXPECT_EQ(isClose(pixel(image, 60, 45), kRed), test.redDrawn);
        EXPECT_EQ(isClose(pixel(image, 35, 165), kYellow), test.yellowDrawn);
        EXPECT_EQ(pixel(image, 390, 290).alpha() == 255, test.backgroundDrawn);
    }
    // Now the bit is on the layer, while most figures have none of their own, and still nothing
    // may be painted.
    f.context->quietly([&] { f.layer->setRestriction(kTXRestrictionNoExport); });
    TXRenderOptions exporting = f.options();
    exporting.omittedRestrictions = kTXRestrictionNoExport;
    exporting.drawBackground = false;
    // With the background off as well, pixels are counted against transparent, the colour the
    // image started with.
    EXPECT_EQ(paintedPixels(f.render(exporting, QRectF(), Qt::transparent), QRect(0, 0, 400, 300), Qt::transparent), 0);
}

TEST(TXFigureRendererPixels, StyleOpacityRotationAndDashes)
{
    // Half opacity: red blended with white.
    auto faded = rectangle(QRectF(50, 50, 100, 100), kRed);
    faded->setPenWidth(0);
    faded->setOpacity(0.5);
    // Opacity 0.5 takes half of the fill and half of the white behind it, so green ends half way
    // between the fill's green and 255. The pen is off so that it cannot add to the mix.
    const QColor blended = pixel(renderAlone(*faded), 100, 100);
    EXPECT_NEAR(blended.green(), (255 + kRed.green()) / 2, 8);

    // A long thin bar turned 90 degrees stands upright.
    auto bar = rectangle(QRectF(50, 140, 200, 20), kBlue);
    // Turned about its centre (150, 150), the bar covers x 140 to 160 and y 50 to 250. (150, 80)
    // is inside only after the turn and (70, 150) only before it.
    bar->setRotationAngleInDegrees(90);
    const QImage turned = renderAlone(*bar);
    EXPECT_TRUE(isClose(pixel(turned, 150, 80), kBlue));
    EXPECT_TRUE(isClose(pixel(turned, 70, 150), kBackground, 2));

    // A dashed line leaves gaps; a solid one none.
    auto dashed = TXLineFigure::create();
    dashed->setPoints({QPointF(10, 100), QPointF(290, 100)});
    dashed->setPenWidth(2);
    // Dashes and gaps of equal length paint about half of the 240 pixels sampled, some 120. A
    // solid line would paint all of them and break the upper limit of 180.
    dashed->setDashedPattern(QStringLiteral("6,6"));
    const QImage dashes = renderAlone(*dashed);
    const int painted = paintedPixels(dashes, QRect(20, 100, 240, 1));
    EXPECT_GT(painted, 80);
    EXPECT_LT(painted, 180);
}

TEST(TXFigureRendererPixels, GradientFillsRunToTheEmboldenedFillColour)
{
    // The inspector's linear (2) and radial (3) gradient fill styles.
    for (const int style : {2, 3}) {
        auto shape = rectangle(QRectF(50, 50, 200, 100), kRed);
        shape->setPenWidth(0);
        shape->setFillStyle(style);
        const QImage image = renderAlone(*shape);
        // The end colour is computed with the same helper the expectation is named after, from the
        // figure's own fill colour, so the test holds no second colour value.
        const QColor strong = hvcore::emboldenedColorByPercentage(kRed, 1.8);
        // The linear style runs from left to right, the radial one from the centre outwards. The
        // samples sit a pixel or two inside the box, so the end is not quite reached there and
        // gets the wider tolerance.
        const QPoint start = style == 2 ? QPoint(51, 100) : QPoint(150, 100);
        const QPoint end = style == 2 ? QPoint(248, 100) : QPoint(51, 100);
        EXPECT_TRUE(isClose(pixel(image, start.x(), start.y()), kRed, 10)) << style;
        EXPECT_TRUE(isClose(pixel(image, end.x(), end.y()), strong, 20))
            << style << " " << pixel(image, end.x(), end.y()).name().toStdString() << " "
            << strong.name().toStdString();
    }
}

TEST(TXFigureRendererPixels, ShadowsAreSkippedWhenRenderingFast)
{
    auto shape = rectangle(QRectF(50, 50, 100, 100), kRed);
    shape->setShadowed(true);
    shape->setShadowColor(QColor(0, 0, 0, 200));
    shape->setShadowXOffset(20);
    shape->setShadowYOffset(20);
    // The square ends at 150 and its shadow, moved by 20, covers 70 to 170. (160, 160) is
    // therefore in the shadow and outside the square.
    const QPoint belowRight(160, 160);
    EXPECT_FALSE(isClose(pixel(renderAlone(*shape), belowRight.x(), belowRight.y()), kBackground, 8));
    TXRenderOptions fast;
    // Only this flag differs from the render above, so the missing shadow is its effect.
    fast.fastRender = true;
    EXPECT_TRUE(isClose(pixel(renderAlone(*shape, QSize(300, 300), fast), belowRight.x(), belowRight.y()),
                        kBackground, 2));
}

// Whatever a figure paints lies inside its drawing bounds, or dirty-rectangle
// redraws would leave traces behind.
TEST(TXFigureRendererPixels, PaintingStaysInsideTheDrawingBounds)
{
    // Each of the four figures paints beyond its plain geometry in its own way. Here it is the
    // shadow, which reaches right by its offset, up by the negative one, and further by its blur.
    auto shadowed = rectangle(QRectF(80, 80, 100, 60), kRed);
    shadowed->setShadowed(true);
    shadowed->setShadowXOffset(12);
    shadowed->setShadowYOffset(-9);
    shadowed->setShadowBlur(6);

    // Turning lifts the ends out of the original box, and the thick pen adds to them.
    auto rotated = rectangle(QRectF(60, 120, 180, 30), kBlue);
    rotated->setRotationAngleInDegrees(30);
    rotated->setPenWidth(6);

    auto arrows = TXLineFigure::create();
    arrows->setPoints({QPointF(60, 200), QPointF(150, 80), QPointF(240, 210)});
    arrows->setLineType(kTXLineTypeCurved);
    arrows->setPenWidth(5);
    // Decorations at both ends of a curve, enlarged by the scale below, stick out sideways from
    // the line's points.
    arrows->setHeadDecoration(QStringLiteral("TXCrowsFeetCircleLineDecoration"));
    arrows->setTailDecoration(QStringLiteral("TXStopCircleLineDecoration"));
    arrows->setDecorationScale(2);

    auto text = TXTextFigure::create();
    // The text needs far more room than 60 by 20, so the bounds have to allow for any part drawn
    // outside the box.
    text->setBounds(QRectF(100, 100, 60, 20));
    text->setActiveText(TXAttributedString(QStringLiteral("Far too much text for this small box to hold")));

    for (const auto& figure : TXFigureList{shadowed, rotated, arrows, text}) {
        const QRect painted = paintedArea(renderAlone(*figure));
        ASSERT_FALSE(painted.isNull());
        const QRectF bounds = TXFigureRenderer::drawingBoundsOfFigure(*figure);
        // The painted rectangle counts whole pixels, so even a faintly touched pixel at the rim
        // must lie within the bounds.
        EXPECT_TRUE(bounds.contains(QRectF(painted))) << int(figure->kind()) << ": painted " << painted.x() << ","
                                                      << painted.y() << " " << painted.width() << "x"
                                                      << painted.height();
    }
}

TEST(TXFigureRendererPixels, EveryDecorationDrawsAtTheHead)
{
    // The names come from the library's own list, so a decoration added there is tested without a
    // change here.
    for (const QString& name : TXLineDecoration::decorationClassNames()) {
        auto line = TXLineFigure::create();
        line->setPoints({QPointF(20, 150), QPointF(200, 150)});
        line->setPenWidth(2);
        line->setHeadDecoration(name);
        // The line at y = 150 with a pen of 2 covers y 149 to 151. The strip checked next has rows
        // 144 to 148, so what is painted in it belongs to the decoration and not to the stroke.
        const QImage image = renderAlone(*line);
        // Something stands off the line near its head.
        EXPECT_GT(paintedPixels(image, QRect(150, 144, 52, 5)), 0) << name.toStdString();
        EXPECT_TRUE(TXFigureRenderer::drawingBoundsOfFigure(*line).contains(QRectF(paintedArea(image))))
            << name.toStdString();
    }
}

TEST(TXFigureRendererText, AttributesReachTheGlyphs)
{
    auto figure = TXTextFigure::create();
    figure->setBounds(QRectF(10, 10, 280, 80));
    figure->setPenWidth(0);
    TXTextAttributes red;
    red.setFontSize(24);
    red.setForegroundColor(kRed);
    // This run sets no colour, so the blue counted at the end has to come from its being a link.
    TXTextAttributes link;
    link.setFontSize(24);
    link.setLink(QStringLiteral("https://example.org/"));
    TXAttributedString text(QStringLiteral("WWW"), red);
    text.appendAttributedString(TXAttributedString(QStringLiteral(" WWW"), link));
    figure->setActiveText(text);

    const QImage image = renderAlone(*figure);
    // Counts pixels near one colour within the text box. The blended rims of the glyphs mostly
    // fall outside the tolerance, which is why a low minimum of 20 is asked for.
    auto count = [&](const QColor& colour) {
        int n = 0;
        for (int y = 10; y < 90; ++y) {
            for (int x = 10; x < 290; ++x)
                n += isClose(image.pixelColor(x, y), colour, 50) ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(count(kRed), 20);
    EXPECT_GT(count(QColor(0, 102, 204)), 20);
}

TEST(TXFigureRendererText, AlignmentMovesTheText)
{
    // The alignment travels in the paragraph style of the text's attributes. The text is two
    // letters in a box 300 wide, so left, centre and right give clearly separate places, the
    // centred one around x = 150.
    auto alignedAt = [](int alignment) {
        auto figure = TXTextFigure::create();
        figure->setBounds(QRectF(0, 0, 300, 40));
        figure->setPenWidth(0);
        TXTextAttributes attributes;
        attributes.setFontSize(16);
        TXParagraphStyle paragraph;
        paragraph.alignment = alignment;
        attributes.setParagraphStyle(paragraph);
        figure->setActiveText(TXAttributedString(QStringLiteral("ab"), attributes));
        return paintedArea(renderAlone(*figure, QSize(300, 40)));
    };
    const QRect left = alignedAt(kTXTextAlignmentLeft);
    const QRect centre = alignedAt(kTXTextAlignmentCenter);
    const QRect right = alignedAt(kTXTextAlignmentRight);
    EXPECT_LT(left.left(), 20);
    EXPECT_NEAR(centre.center().x(), 150, 10);
    EXPECT_GT(right.right(), 280);
}

TEST(TXFigureRendererText, ChangedTextIsLaidOutAgain)
{
    RenderFixture f;
    // This render comes before the change on purpose of the comparison: if its layout were used
    // again, the second count would be the same and the test would fail.
    const int before = paintedPixels(f.render(), QRect(240, 20, 140, 60));
    TXTextAttributes attributes;
    attributes.setFontSize(18);
    f.context->step([&] {
        // The new text is longer at size 18, so more pixels must be painted in the same area.
        f.text->setActiveText(TXAttributedString(QStringLiteral("Hello render, now with more"), attributes));
    });
    const int after = paintedPixels(f.render(), QRect(240, 20, 140, 60));
    EXPECT_GT(after, before);
}

TEST(TXFigureRendererImages, ImagesFollowTheirFileAndBadFilesShowThePlaceholder)
{
    RenderFixture f;
    // Loads the green picture first, so that the next render has an earlier result it must not
    // reuse.
    EXPECT_TRUE(isClose(pixel(f.render(), 260, 120), kGreen, 10));

    // The file changes on disk: the new picture is shown.
    writeSolidPNG(f.pngPath, kRed);
    QFile file(f.pngPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Moves the modification time a minute ahead. Two writes in quick succession could otherwise
    // carry the same time on a file system with coarse time stamps, and the change could not be
    // told from it.
    file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime);
    file.close();
    EXPECT_TRUE(isClose(pixel(f.render(), 260, 120), kRed, 10));

    // Bytes that are no image: the placeholder, no crash.
    QFile broken(f.pngPath);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes begin with the PNG signature but no image data follows, so the failure comes in
    // decoding and not from an unknown format.
    broken.write("\x89PNG\r\n\x1a\n garbage");
    broken.close();
    QFile touch(f.pngPath);
    ASSERT_TRUE(touch.open(QIODevice::ReadWrite));
    // 120 seconds, beyond the 60 used before, so the time differs from that of the red picture
    // too.
    touch.setFileTime(QDateTime::currentDateTimeUtc().addSecs(120), QFileDevice::FileModificationTime);
    touch.close();
    // Sampled 10 to the right of and 10 above the point used for the picture, to meet the
    // placeholder's fill and not its cross.
    EXPECT_TRUE(isClose(pixel(f.render(), 270, 110), QColor(222, 222, 222), 12));
}

TEST(TXFigureRendererImages, CacheStaysWithinItsBound)
{
    QTemporaryDir folder;
    TXImageCache cache;
    // 512 bytes, room for two pictures of 8 by 8 pixels at 4 bytes each. Five are loaded, so older
    // ones have to go.
    cache.setMaximumBytes(8 * 8 * 4 * 2);
    for (int i = 0; i < 5; ++i) {
        const QString path = folder.filePath(QStringLiteral("%1.png").arg(i));
        writeSolidPNG(path, kBlue);
        EXPECT_FALSE(cache.imageAtPath(path).isNull());
        // Checked after every load, so the limit must hold all the time and not just at the end,
        // while the picture just asked for is still returned.
        EXPECT_LE(cache.totalBytes(), 8 * 8 * 4 * 2);
    }
    // A file that does not exist and an empty path both give a null image.
    EXPECT_TRUE(cache.imageAtPath(folder.filePath(QStringLiteral("none.png"))).isNull());
    EXPECT_TRUE(cache.imageAtPath(QString()).isNull());
}

TEST(TXFigureRendererThreads, PreviewsRenderOnOtherThreadsAlike)
{
    RenderFixture f;
    // Rendered on the test's own thread before the others start, as the image they must match
    // exactly.
    const QImage expected = f.render();
    // Sized before the threads start and not resized after, so each thread writes its own element
    // without a lock.
    std::vector<QImage> results(4);
    std::vector<std::thread> threads;
    // The index is captured by value, because the loop variable moves on while the threads run.
    // The fixture is captured by reference and outlives them.
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&f, &results, i] { results[i] = f.render(); });
    // All threads are joined before the results are read; the joins also make their writes visible
    // here.
    for (auto& thread : threads)
        thread.join();
    for (const QImage& result : results)
        EXPECT_EQ(result, expected);
}

TEST(TXFigureRendererPixels, CollectionsDrawTheirVisibleItemsOnly)
{
    DrawingFixture f;
    auto list = TXCollectionFigure::create();
    list->setPenWidth(0);
    list->rootFigure()->setBounds(QRectF(20, 20, 100, 20));
    // Item and child start with the same rectangle. The list has to give them their places, so the
    // test reads positions from the figures later and does not assume any.
    auto item = rectangle(QRectF(0, 0, 60, 20), kBlue);
    auto child = rectangle(QRectF(0, 0, 60, 20), kRed);
    list->addChildFigure(item, nullptr);
    list->addChildFigure(child, item);
    f.add(list);
    // Kept as a copy, taken while the child is visible, so the same spot can be checked after the
    // collapse.
    const QRectF childPlace = child->bounds();
    ASSERT_TRUE(isClose(pixel(renderAlone(*list), int(childPlace.center().x()), int(childPlace.center().y())), kRed));

    // Collapsing the item hides what is under it, while the item itself must still be drawn.
    f.context->step([&] { list->setFigureCollapsed(item, true); });
    const QImage collapsed = renderAlone(*list);
    EXPECT_TRUE(isClose(pixel(collapsed, int(item->bounds().center().x()), int(item->bounds().center().y())), kBlue));
    // The area is shrunk by 2 pixels on each side, so the outline of the item next to it does not
    // count as a trace of the child.
    EXPECT_EQ(paintedPixels(collapsed, childPlace.toAlignedRect().adjusted(2, 2, -2, -2)), 0);
}
