// A saved figure style as a user applies it: two figures selected with the
// mouse, the bar's Figure button, the Extras page, a click on the style's
// preview; both figures take it as one "Set Style" step, which Edit › Undo
// takes back.
#include "inspector/FigurePopoverFixture.h"

#include "controls/lists/HVCollectionView.h"
#include "inspector/StyleGallery.h"
#include "platform/MenuItem.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QDir>

namespace tavlo::journeys {
namespace {

using inspector::FigureShapePopoverController;

// The test starts and ends without personal styles, and "Personal" is set as the style repository
// while it runs. SetUp does not launch; the test does so itself once its style is saved.
class StyleGalleryJourneyTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        // Made before the key is overwritten and released last in TearDown, so the change to the
        // default lies wholly between the two.
        kept = std::make_unique<KeptDefaults>(QStringList{QStringLiteral("Style Repository")});
        defaults().setObjectForKey(QStringLiteral("Personal"), QStringLiteral("Style Repository"));
        clearPersonalStyles();
    }

    void TearDown() override
    {
        FigurePopoverFixture::TearDown();
        clearPersonalStyles();
        kept.reset();
    }

    // Removes the whole folder with its contents; a folder that does not exist is no error.
    static void clearPersonalStyles()
    {
        QDir(tavlocore::TXRepositoryManager::repositoryManager().personalPath() + QStringLiteral("/Styles"))
            .removeRecursively();
    }

    std::unique_ptr<KeptDefaults> kept;
};

TEST_F(StyleGalleryJourneyTest, TwoSelectedFiguresTakeAStyleFromTheGalleryAndUndoTakesItBack)
{
    // A scratch shape that never joins the project; it serves just to produce the style that is
    // saved.
    auto look = tavlocore::TXBaseShape::create();
    look->setupWithDefaultStyle();
    look->setFillColor(QColor(Qt::darkMagenta));
    const QString plum = tavlocore::TXStyleManager::styleManager().addPersonalStyleInGroupWithNameWithStyle(
        tavlocore::kTXStyleGroupFigure, QStringLiteral("Plum"), look->currentStyle());
    ASSERT_FALSE(plum.isEmpty());
    launchWithProject();
    const auto first = addShape(QRectF(100, 100, 120, 60));
    const auto second = addShape(QRectF(300, 100, 120, 60));
    // Stands for both figures, since they are made alike. The check after it makes sure that this
    // colour differs from the style's; otherwise neither applying nor undoing would show.
    const QColor before = second->fillColor();
    ASSERT_NE(before, QColor(Qt::darkMagenta));

    click(view, first->bounds().center());
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, at(view, second->bounds().center()));
    settle();
    ASSERT_EQ(view->selectedFigures().size(), 2u);

    inspector::FigureShapeInspectorController* figure = module();
    ASSERT_TRUE(figure && figure->shapeButton() && figure->shapeButton()->isVisible());
    QTest::mouseClick(figure->shapeButton(), Qt::LeftButton);
    settle();
    FigureShapePopoverController* shown = figure->shapePopoverController();
    ASSERT_TRUE(shown && shown->popover() && shown->popover()->isShown());
    showTab(shown, "Extras");
    settle();

    inspector::StyleGallery* gallery = shown->styleGallery();
    ASSERT_TRUE(gallery);
    controls::HVCollectionView* collection = shown->styleImageCollectionView();
    ASSERT_TRUE(collection && collection->isVisible());
    // One style is expected, as the personal folder was emptied and Plum alone was added; the
    // index path {0, 0} clicked below therefore means Plum.
    ASSERT_EQ(gallery->styleImageDataItems().size(), 1u);
    ASSERT_EQ(gallery->styleImageDataItems().front()->title, QStringLiteral("Plum"));
    QTest::mouseClick(collection->viewport(), Qt::LeftButton, {}, collection->frameForItemAtIndexPath({0, 0}).center());
    settle();
    EXPECT_EQ(first->styleUUID(), plum);
    EXPECT_EQ(second->styleUUID(), plum);
    EXPECT_EQ(first->fillColor(), QColor(Qt::darkMagenta));
    EXPECT_EQ(second->fillColor(), QColor(Qt::darkMagenta));
    EXPECT_EQ(undoName(), platform::localizedString("Set Style"));

    // A single call has to bring both figures back. With a separate step for each figure, one of
    // them would still be dark magenta here.
    undo();
    EXPECT_TRUE(first->styleUUID().isEmpty());
    EXPECT_TRUE(second->styleUUID().isEmpty());
    EXPECT_EQ(second->fillColor(), before) << "one step for both";
    EXPECT_EQ(first->fillColor(), before);
}

} // namespace
} // namespace tavlo::journeys
