#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rendertest;

namespace {

const QSize kImageSize(300, 200);

// The figure alone drawn at the scale into a white image, its top left at
// (20, 20) pixels.
QImage drawAt(const TXBaseFigure& figure, qreal scale, bool levelOfDetail, bool toScreen = true)
{
    QImage image(kImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.translate(20, 20);
    painter.scale(scale, scale);
    painter.translate(-figure.bounds().topLeft());
    TXRenderOptions options;
    options.levelOfDetail = levelOfDetail;
    options.drawingToScreen = toScreen;
    TXFigureRenderer::drawFigure(painter, figure, options);
    painter.end();
    return image;
}

bool isGrey(const QColor& c)
{
    return qAbs(c.red() - c.green()) <= 6 && qAbs(c.green() - c.blue()) <= 6;
}

std::shared_ptr<TXTextFigure> textFigure(const QRectF& bounds, qreal fontSize, const QString& string)
{
    auto text = TXTextFigure::create();
    text->setBounds(bounds);
    text->setPenWidth(0);
    text->setFillStyle(kTXFillStyleNone);
    TXTextAttributes attributes;
    attributes.setFontSize(fontSize);
    attributes.setForegroundColor(Qt::black);
    text->setActiveText(TXAttributedString(string, attributes));
    return text;
}

} // namespace

// Whether a filled, outlined rectangle is drawn in full, as a patch of its
// fill, or not at all depends on its larger side on screen; what is drawn
// matches.
TEST(TXFigureRendererDetail, AFigureIsDrawnFullAsAFillOrSkippedByItsSizeOnScreen)
{
    struct Case {
        qreal scale;
        QSizeF size;
        TXFigureDetail expected;
    };
    const std::vector<Case> cases{
        {1.0, {100, 30}, TXFigureDetail::Full},   {1.0, {3, 3}, TXFigureDetail::Fill},
        {1.0, {4, 1}, TXFigureDetail::Full},      {0.1, {100, 30}, TXFigureDetail::Full},
        {0.03, {100, 30}, TXFigureDetail::Fill},  {0.01, {100, 30}, TXFigureDetail::Fill},
        {0.002, {100, 30}, TXFigureDetail::Skipped}, {4.0, {0.05, 0.05}, TXFigureDetail::Skipped},
        {0.05, {2000, 2}, TXFigureDetail::Full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", " << c.size.width() << " × " << c.size.height());
        const auto shape = rectangle(QRectF(QPointF(500, 700), c.size), kRed);
        EXPECT_EQ(TXFigureRenderer::detailOfFigure(*shape, c.scale), c.expected);

        const QImage simplified = drawAt(*shape, c.scale, true);
        switch (c.expected) {
        case TXFigureDetail::Full:
            EXPECT_EQ(simplified, drawAt(*shape, c.scale, false));
            break;
        case TXFigureDetail::Skipped:
            EXPECT_EQ(paintedPixels(simplified, simplified.rect()), 0);
            break;
        case TXFigureDetail::Fill: {
            // Only the fill's red, never the black outline.
            const QRect area = paintedArea(simplified);
            ASSERT_FALSE(area.isEmpty());
            EXPECT_LE(area.width(), 6);
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor c = simplified.pixelColor(x, y);
                    EXPECT_TRUE(c.red() >= c.green() && c.red() >= c.blue()) << c.name().toStdString();
                }
            }
            break;
        }
        }
    }
}

// Groups are never one patch: each member keeps its own colour.
TEST(TXFigureRendererDetail, AGroupIsJudgedByItsMembers)
{
    auto group = TXGroupFigure::create();
    group->addMember(rectangle(QRectF(0, 0, 40, 40), kRed));
    group->addMember(rectangle(QRectF(60, 0, 40, 40), kBlue));
    EXPECT_EQ(TXFigureRenderer::detailOfFigure(*group, 0.03), TXFigureDetail::Full);
    const QImage image = drawAt(*group, 0.03, true);
    const QColor left = pixel(image, 20, 20);
    const QColor right = pixel(image, 22, 20);
    EXPECT_GT(left.red(), left.blue() + 30) << left.name().toStdString();
    EXPECT_GT(right.blue(), right.red() + 30) << right.name().toStdString();
}

// Text whose x-height on screen is below a few pixels is drawn as grey bars
// where its lines are; its largest font decides.
TEST(TXFigureRendererDetail, TextTooSmallToReadIsGreekedByItsLargestFont)
{
    struct Case {
        qreal fontSize;
        qreal runFontSize; // 0: no run of its own size
        qreal scale;
        bool greeked;
    };
    const std::vector<Case> cases{
        {12, 0, 1.0, false}, {12, 0, 0.5, false}, {12, 0, 0.4, true},  {12, 0, 0.1, true},
        {48, 0, 0.2, false}, {48, 0, 0.1, true},  {12, 48, 0.2, false}, {12, 48, 0.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fontSize << " pt (run " << c.runFontSize << ") at " << c.scale);
        auto text = textFigure(QRectF(0, 0, 400, 200), c.fontSize, QStringLiteral("A sentence long enough to wrap "
                                                                                  "over more than one line of text"));
        if (c.runFontSize > 0) {
            TXAttributedString string = text->activeText();
            TXTextAttributes big;
            big.setFontSize(c.runFontSize);
            string.addAttributesInRange(big, TXTextRange{0, 1});
            text->setActiveText(string);
        }
        EXPECT_EQ(TXFigureRenderer::isTextGreeked(*text, c.scale), c.greeked);
    }

    // Drawn greeked: grey bars only, one above the other, no black glyphs.
    const auto text = textFigure(QRectF(0, 0, 400, 200), 12, QStringLiteral("A sentence long enough to wrap over "
                                                                           "more than one line of text, and more"));
    const QImage greeked = drawAt(*text, 0.4, true);
    int grey = 0;
    for (int y = 0; y < greeked.height(); ++y) {
        for (int x = 0; x < greeked.width(); ++x) {
            const QColor c = greeked.pixelColor(x, y);
            if (isClose(c, kBackground, 4))
                continue;
            EXPECT_TRUE(isGrey(c) && c.red() > 120) << x << "," << y << " " << c.name().toStdString();
            ++grey;
        }
    }
    EXPECT_GT(grey, 100);
    // Two lines at least: a blank row between painted ones.
    const QRect area = paintedArea(greeked);
    bool gap = false;
    for (int y = area.top(); y <= area.bottom(); ++y)
        gap = gap || paintedPixels(greeked, QRect(area.left(), y, area.width(), 1)) == 0;
    EXPECT_TRUE(gap);

    // Readable, the text is drawn in its black glyphs.
    const QImage readable = drawAt(*text, 1.0, true);
    EXPECT_EQ(readable, drawAt(*text, 1.0, false));
}

// Shadows and line ends too small to see are left out; large enough, they
// are drawn as without simplification.
TEST(TXFigureRendererDetail, ShadowsAndLineEndsTooSmallToSeeGo)
{
    auto shadowed = rectangle(QRectF(0, 0, 300, 200), kRed);
    shadowed->setShadowed(true);
    shadowed->setShadowXOffset(4);
    shadowed->setShadowYOffset(4);
    shadowed->setShadowBlur(3);
    auto plain = rectangle(QRectF(0, 0, 300, 200), kRed);

    auto arrow = TXLineFigure::create();
    arrow->setPoints({QPointF(0, 0), QPointF(4000, 0)});
    arrow->setPenColor(kGreen);
    arrow->setPenWidth(1);
    arrow->setHeadDecoration(QStringLiteral("TXArrowLineDecoration"));
    auto bare = TXLineFigure::create();
    bare->setPoints({QPointF(0, 0), QPointF(4000, 0)});
    bare->setPenColor(kGreen);
    bare->setPenWidth(1);

    // 7 units of shadow at 5 %: a third of a pixel.
    EXPECT_EQ(drawAt(*shadowed, 0.05, true), drawAt(*plain, 0.05, true));
    EXPECT_NE(drawAt(*shadowed, 0.5, true), drawAt(*plain, 0.5, true));
    EXPECT_EQ(drawAt(*shadowed, 0.5, true), drawAt(*shadowed, 0.5, false));
    // An arrow head of 7 units at 5 %.
    EXPECT_EQ(drawAt(*arrow, 0.05, true), drawAt(*bare, 0.05, true));
    EXPECT_NE(drawAt(*arrow, 0.05, false), drawAt(*bare, 0.05, false));
}

// Prints and exports draw every figure in full at any size.
TEST(TXFigureRendererDetail, OutputIsAlwaysDrawnInFull)
{
    RenderFixture f;
    auto shadowed = rectangle(QRectF(150, 240, 40, 40), kBlue);
    shadowed->setShadowed(true);
    f.add(shadowed);
    for (const qreal scale : {0.02, 0.1, 0.4, 1.0}) {
        SCOPED_TRACE(scale);
        const auto draw = [&](bool levelOfDetail, bool toScreen) {
            QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
            image.fill(kBackground);
            QPainter painter(&image);
            painter.scale(scale, scale);
            TXRenderOptions options = f.options();
            options.levelOfDetail = levelOfDetail;
            options.drawingToScreen = toScreen;
            TXFigureRenderer::drawDrawing(painter, *f.drawing, QRectF(), options);
            painter.end();
            return image;
        };
        EXPECT_EQ(draw(true, false), draw(false, false));
    }
}
