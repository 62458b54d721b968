// A user sketches, selects the ink with the rubber band and makes it an
// image figure from the context menu, then turns a shape into ink from the
// Edit menu and takes it back.
#include "CanvasJourneyFixture.h"

#include "canvas/tools/BrushTool.h"
#include "tavlocore/brushes/TXBaseBrush.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/render/TXFigurePictures.h"

#include "platform/MenuItem.h"

namespace tavlo::journeys {
namespace {

using ScribbleConversionJourneyTest = CanvasJourney;

TEST_F(ScribbleConversionJourneyTest, InkBecomesAnImageFigureAndAShapeBecomesInk)
{
    if (!tavlocore::TXFigurePictures::canWriteTIFF())
        GTEST_SKIP() << "No TIFF writer here";
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto scribble = view->drawing()->scribble();

    ASSERT_TRUE(choose(QStringLiteral("activateBrushTool:")));
    const auto brushTool = std::dynamic_pointer_cast<canvas::BrushTool>(view->activeTool());
    ASSERT_TRUE(brushTool && brushTool->brush());
    brushTool->brush()->setSizeMax(8);
    drag(view, QPointF(200, 300), QPointF(320, 360));
    const QRectF ink = scribble->minimumBounds();
    ASSERT_FALSE(ink.isEmpty());

    // The select tool's rubber band around the ink selects it.
    pressKey(view, QStringLiteral("v"));
    drag(view, QPointF(120, 220), QPointF(420, 440));
    ASSERT_FALSE(view->selectedScribbleRect().isEmpty());
    QMenu* menu = rightClick(view, ink.center());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Convert Selection To Image Figure"));

    auto figures = this->figures(view);
    ASSERT_EQ(figures.size(), 1u);
    const auto image = std::dynamic_pointer_cast<tavlocore::TXImageFigure>(figures.front());
    ASSERT_TRUE(image);
    EXPECT_NEAR(image->bounds().x(), ink.x(), 1.0);
    EXPECT_NEAR(image->bounds().y(), ink.y(), 1.0);
    EXPECT_TRUE(scribble->isEmptyRect(ink));
    EXPECT_EQ(view->selectedFigures(), figures);
    EXPECT_EQ(undoName(view), QStringLiteral("Convert Scribble to Image Figure"));

    // A shape goes into the scribble from the Edit menu, titled for it.
    const auto shape = drawShape(view, QRectF(500, 120, 100, 60));
    ASSERT_TRUE(shape);
    view->addFigureAsOnlySelection(shape);
    platform::MenuItem* item = menuItem(QStringLiteral("convertBetweenScribbleAndFigure:"));
    ASSERT_TRUE(item);
    platform::updateMenuItem(item);
    EXPECT_EQ(item->title(), QStringLiteral("Convert Selection To Scribble"));
    ASSERT_TRUE(choose(QStringLiteral("convertBetweenScribbleAndFigure:")));
    EXPECT_EQ(this->figures(view).size(), 1u);
    EXPECT_FALSE(scribble->isEmptyRect(QRectF(500, 120, 100, 60)));
    EXPECT_FALSE(view->selectedScribbleRect().isEmpty());
    EXPECT_EQ(undoName(view), QStringLiteral("Convert Selection to Scribble"));

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(this->figures(view).size(), 2u);
    EXPECT_TRUE(scribble->isEmptyRect(QRectF(500, 120, 100, 60)));
}

} // namespace
} // namespace tavlo::journeys
