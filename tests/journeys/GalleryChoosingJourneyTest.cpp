// A user styles two figures from the inspector bar's Style popover: a click
// tries a style on both as one step, Return takes the selected one and keeps
// the popover, and a double-click takes another and closes it.
#include "GalleryJourneyFixture.h"

#include "controls/Popover.h"
#include "inspector/InspectorController.h"
#include "inspector/StyleInspectorController.h"
#include "inspector/StylePopoverController.h"

#include <QPushButton>

namespace tavlo::journeys {
namespace {

class GalleryChoosingJourneyTest : public GalleryJourney {};

TEST_F(GalleryChoosingJourneyTest, StylesTriedOnTwoFiguresWithClicksAndReturnThenTakenWithADoubleClick)
{
    const QString red = addStyle(QStringLiteral("Choosing Red"), Qt::red);
    const QString green = addStyle(QStringLiteral("Choosing Green"), Qt::green);
    const QString blue = addStyle(QStringLiteral("Choosing Blue"), Qt::blue);
    ASSERT_FALSE(red.isEmpty() || green.isEmpty() || blue.isEmpty());
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    controller->window()->resize(1400, 900);
    settle();

    const auto left = drawShape(view, QRectF(100, 120, 140, 70));
    const auto right = drawShape(view, QRectF(320, 120, 140, 70));
    ASSERT_TRUE(left && right);
    view->addFiguresAsOnlySelection({left, right});
    settle();
    const QColor penBefore = left->penColor();

    auto* styleButton = barControl<QPushButton>("styleButton");
    ASSERT_TRUE(styleButton && styleButton->isEnabled());
    QTest::mouseClick(styleButton, Qt::LeftButton);
    settle();
    ASSERT_TRUE(shownPopover()) << "the style popover opened";
    auto* bar = qobject_cast<inspector::InspectorController*>(controller->inspectorController());
    auto* module = qobject_cast<inspector::StyleInspectorController*>(
        bar->moduleControllerWithName(QStringLiteral("StyleInspectorController")));
    ASSERT_TRUE(module && module->stylePopoverController());
    project::GalleryController* styles = module->stylePopoverController()->galleryController();
    ASSERT_TRUE(styles && styles->view()->isVisible());
    project::GallerySourceNode* personalStyles = personalStylesNode(styles);
    ASSERT_TRUE(personalStyles) << "the personal repository lists no styles";
    clickRow(styles, personalStyles);
    const int redIndex = indexOfTitle(styles, QStringLiteral("Choosing Red"));
    const int greenIndex = indexOfTitle(styles, QStringLiteral("Choosing Green"));
    const int blueIndex = indexOfTitle(styles, QStringLiteral("Choosing Blue"));
    ASSERT_TRUE(redIndex >= 0 && greenIndex >= 0 && blueIndex >= 0);

    // A click: both figures take the style at once, one undo takes it off both.
    clickItem(styles, redIndex);
    EXPECT_EQ(left->styleUUID(), red);
    EXPECT_EQ(right->styleUUID(), red);
    EXPECT_EQ(right->penColor(), QColor(Qt::red));
    EXPECT_TRUE(shownPopover());
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(left->penColor(), penBefore);
    EXPECT_EQ(right->penColor(), penBefore);
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    EXPECT_EQ(right->styleUUID(), red);

    // Return takes the selected style and keeps the popover.
    controls::HVCollectionView* grid = styles->galleryCollectionView();
    grid->setSelectionIndexPaths({{0, greenIndex}});
    grid->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(grid, Qt::Key_Return);
    settle();
    EXPECT_EQ(left->styleUUID(), green);
    EXPECT_EQ(right->penColor(), QColor(Qt::green));
    EXPECT_TRUE(shownPopover()) << "Return tries the style and stays";

    // A double-click takes another and closes.
    doubleClickItem(styles, blueIndex);
    EXPECT_EQ(left->styleUUID(), blue);
    EXPECT_EQ(right->styleUUID(), blue);
    EXPECT_FALSE(shownPopover()) << "a double-click closes the popover";
}

} // namespace
} // namespace tavlo::journeys
