/*
 * Renders a 360 × 260 idea space in a scrolled view and checks its background by reading pixels. A
 * test edits the drawing through change(), which lets the view settle, and then reads single
 * points with colourAt(), which grabs the window and maps drawing coordinates to image pixels.
 * Gradients, background pictures and page breaks are covered this way. The page breaks also depend
 * on a shared preference, which the fixture turns off before each test so that the other two
 * subjects are drawn without break lines.
 */
#include "IdeaSpaceViewFakeHost.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "support/KeptDefaults.h"

#include "platform/NotificationCenter.h"
#include "platform/PrintInfo.h"
#include "platform/UserDefaults.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace tavlocore;
using canvas::IdeaSpaceView;

namespace {

// Pages of 100 × 75 points: paper of that size without margins.
class PagedHost : public IdeaSpaceViewFakeHost {
public:
    // This paper size decides where the breaks fall. A 360 × 260 drawing holds three full pages
    // each way, so breaks are expected at x 100, 200 and 300 and at y 75, 150 and 225.
    platform::PrintInfo documentPrintInfo() const override
    {
        platform::PrintInfo info;
        info.paperSize = QSizeF(100, 75);
        info.topMargin = info.bottomMargin = info.leftMargin = info.rightMargin = 0;
        return info;
    }
};

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);
const QColor kWhite(255, 255, 255);

class IdeaSpaceBackgroundDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.context->quietly([&] {
            fixture.drawing->setSize(QSizeF(360, 260));
            fixture.drawing->setFillColor(kWhite);
        });
        shown.view->setHost(&host);
        shown.view->setDrawing(fixture.drawing);
        platform::UserDefaults::standardUserDefaults().setBoolForKey(false, kTXPreferencesIdeaspaceShowPageBreaks);
    }

    void change(const std::function<void(TXBaseDrawing&)>& edit)
    {
        fixture.context->quietly([&] { edit(*fixture.drawing); });
        shown.settle();
    }

    // The colour shown at a point of the idea space.
    QColor colourAt(const QPointF& point)
    {
        // The repaint is requested here and not left to the edit, so a change made outside the
        // drawing, such as a preference, shows up as well.
        shown.view->update();
        shown.settle();
        const QImage image = shown.window->grab().toImage();
        // The grab covers the whole window, so the point goes from drawing to view to window
        // coordinates. The image is in device pixels: at a ratio of 2, window point (10, 20) is
        // read at pixel (20, 40).
        const QPoint at =
            shown.view->mapTo(shown.window.get(), shown.view->convertPointToWidget(point).toPoint());
        return image.pixelColor(at * image.devicePixelRatio());
    }

    // Compares channel by channel and ignores alpha. The tolerance absorbs rounding, such as a
    // blend that comes out as 127 where 128 is expected.
    static bool near(const QColor& a, const QColor& b, int tolerance = 8)
    {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
               && std::abs(a.blue() - b.blue()) <= tolerance;
    }

    // As the first member it is built before SetUp() changes the preference and destroyed after
    // the view is gone.
    tavlo::test::KeptDefaults kept{{kTXPreferencesIdeaspaceShowPageBreaks}};
    DrawingFixture fixture;
    // Declared before the view's window, so the host outlives the view that was given its address.
    PagedHost host;
    ScrolledView<IdeaSpaceView> shown;
};

TEST_F(IdeaSpaceBackgroundDrawingTest, GradientsRunAtTheirAngleAndAboutTheirCentre)
{
    const QGradientStops redToBlue{{0.0, kRed}, {1.0, kBlue}};
    struct Case {
        const char* what;
        int style;
        float angle;
        QPointF centre;
        QPointF redAt;
        QPointF blueAt;
    };
    // The sample points lie one unit inside the edges, where an end colour is almost pure: at x 1
    // of 360 the red has lost about 0.3 percent. The relative centre counts from the middle, so
    // (0, 0) is the middle and (-1, -1) the top left corner.
    const Case cases[] = {
        {"left to right", kTXBackgroundFillLinearGradient, 0, {}, {1, 130}, {359, 130}},
        {"shown 90: bottom to top", kTXBackgroundFillLinearGradient, 90, {}, {180, 259}, {180, 1}},
        {"stored -90: top to bottom", kTXBackgroundFillLinearGradient, -90, {}, {180, 1}, {180, 259}},
        {"radial from the top left", kTXBackgroundFillRadialGradient, 0, {-1, -1}, {1, 1}, {359, 259}},
        {"radial from the middle", kTXBackgroundFillRadialGradient, 0, {0, 0}, {180, 130}, {1, 1}},
    };
    for (const Case& each : cases) {
        // Each case sets all four gradient properties, so none depends on what the case before it
        // left behind.
        change([&](TXBaseDrawing& drawing) {
            drawing.setFillGradient(redToBlue);
            drawing.setBackgroundFillStyle(each.style);
            drawing.setGradientAngleInDegrees(each.angle);
            drawing.setGradientRelativeCenterPosition(each.centre);
        });
        const QColor red = colourAt(each.redAt);
        const QColor blue = colourAt(each.blueAt);
        // The bounds are loose because a sample near the edge, or near the centre of a radial
        // gradient, already contains a little of the other colour.
        EXPECT_GT(red.red(), 200) << each.what;
        EXPECT_LT(red.blue(), 60) << each.what;
        EXPECT_GT(blue.blue(), 200) << each.what;
        EXPECT_LT(blue.red(), 60) << each.what;
    }
    // Only the style changes here. The white set in SetUp() must have survived the gradients.
    change([](TXBaseDrawing& drawing) { drawing.setBackgroundFillStyle(kTXBackgroundFillSolid); });
    EXPECT_EQ(colourAt({180, 130}), kWhite) << "the solid fill is the fill colour again";
}

TEST_F(IdeaSpaceBackgroundDrawingTest, APictureLiesAsItsTechniqueSaysAtItsOpacity)
{
    // 100 × 50: wider than the idea space's proportions.
    QImage wide(100, 50, QImage::Format_ARGB32);
    wide.fill(kGreen);
    // 20 × 20: red top-left quarter, the rest blue.
    QImage tile(20, 20, QImage::Format_ARGB32);
    tile.fill(kBlue);
    // The temporary painter is destroyed at the end of this statement, which finishes the painting
    // before the image is copied into the cases.
    QPainter(&tile).fillRect(QRect(0, 0, 10, 10), kRed);

    struct Case {
        const char* what;
        QImage image;
        int technique;
        float opacity;
        QPointF at;
        QColor expected;
    };
    // Fitting scales 100 × 50 by 3.6 to 360 × 180, which leaves 40 points clear above and below,
    // so y 5 stays white and y 130 is green. Filling scales by 5.2 to 520 × 260 and reaches the
    // top. With tiles of 20, (25, 45) falls on (5, 5) of a tile, in the red quarter, and (35, 45)
    // on (15, 5), in the blue. Half of green over white gives 128 in red and blue.
    const Case cases[] = {
        {"stretched over everything", wide, kTXBackgroundImageStretch, 1, {2, 2}, kGreen},
        {"fitted leaves the top clear", wide, kTXBackgroundImageFit, 1, {180, 5}, kWhite},
        {"fitted fills the middle band", wide, kTXBackgroundImageFit, 1, {180, 130}, kGreen},
        {"filled covers the top too", wide, kTXBackgroundImageFill, 1, {180, 5}, kGreen},
        {"tiled repeats the quarter", tile, kTXBackgroundImageTile, 1, {25, 45}, kRed},
        {"tiled keeps the rest", tile, kTXBackgroundImageTile, 1, {35, 45}, kBlue},
        {"half opacity over white", wide, kTXBackgroundImageStretch, 0.5f, {2, 2}, QColor(128, 255, 128)},
    };
    for (const Case& each : cases) {
        change([&](TXBaseDrawing& drawing) {
            drawing.setBackgroundImage(each.image);
            drawing.setBackgroundImageTechnique(each.technique);
            drawing.setBackgroundImageOpacity(each.opacity);
        });
        const QColor shownColour = colourAt(each.at);
        EXPECT_TRUE(near(shownColour, each.expected))
            << each.what << ": " << shownColour.name().toStdString() << " for " << each.expected.name().toStdString();
    }
}

TEST_F(IdeaSpaceBackgroundDrawingTest, PageBreaksShowInTheirColourOnlyWhileSwitchedOn)
{
    change([](TXBaseDrawing& drawing) { drawing.setPageBreakColor(kRed); });
    // Probes one point to each side of the expected position, across the line, because a thin line
    // may land on a neighbouring pixel. The wide tolerance of 40 accepts a line softened by
    // antialiasing.
    const auto hasBreakNear = [&](const QPointF& point, bool vertical) {
        for (int offset = -1; offset <= 1; ++offset) {
            const QPointF probe = point + (vertical ? QPointF(offset, 0) : QPointF(0, offset));
            if (near(colourAt(probe), kRed, 40))
                return true;
        }
        return false;
    };
    EXPECT_FALSE(hasBreakNear({100, 30}, true)) << "hidden by default";

    // The value is stored before the notification goes out, so whoever reads it in response finds
    // the new one.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(true, kTXPreferencesIdeaspaceShowPageBreaks);
    platform::NotificationCenter::defaultCenter().postNotificationName(
        kTXPreferencesIdeaspaceAllNeedRefreshNotification);
    for (const double x : {100.0, 200.0, 300.0})
        EXPECT_TRUE(hasBreakNear({x, 30}, true)) << "a page ends at x " << x;
    // x 50 lies midway between two vertical breaks, so only a horizontal break can turn these
    // probes red.
    for (const double y : {75.0, 150.0, 225.0})
        EXPECT_TRUE(hasBreakNear({50, y}, false)) << "a page ends at y " << y;
    EXPECT_EQ(colourAt({50, 30}), kWhite) << "inside a page nothing is marked";

    // The test posts no notification this time. The repaint that colourAt() asks for has to be
    // enough to hide the breaks.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(false, kTXPreferencesIdeaspaceShowPageBreaks);
    EXPECT_FALSE(hasBreakNear({100, 30}, true));
}

} // namespace
