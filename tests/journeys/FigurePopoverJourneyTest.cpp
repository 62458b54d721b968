// The Figure popover as a user works with it: two drawn rectangles and a
// pasted text given a fill, dashes and a place, the text made bold and
// larger, the popover torn off into its panel, and every change undone.
#include "inspector/FigurePopoverFixture.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "tavlocore/text/TXTextAttributes.h"

#include <QToolButton>

#include <cmath>

namespace tavlo::journeys {
namespace {

using inspector::FigureShapePopoverController;

class FigurePopoverJourneyTest : public FigurePopoverFixture {
protected:

    static double fontSizeOf(const tavlocore::TXBaseFigure& figure)
    {
        return figure.activeText().attributesAtIndex(0).fontSize();
    }
    static bool isBold(const tavlocore::TXBaseFigure& figure)
    {
        return figure.activeText().attributesAtIndex(0).isBold();
    }

    // Along the top edge, between the corner and the middle handles: columns
    // where the outline is inked, unlike both the paper above and the fill
    // below, and columns where it is not.
    static std::pair<int, int> inkedAndBareColumnsOfTopEdge(canvas::IdeaSpaceView* view, const QRectF& bounds)
    {
        const QImage shot = view->grab().toImage();
        const int row = at(view, bounds.topLeft()).y();
        const int from = at(view, bounds.topLeft() + QPointF(bounds.width() * 0.15, 0)).x();
        const int to = at(view, bounds.topLeft() + QPointF(bounds.width() * 0.4, 0)).x();
        const QRgb paper = shot.pixel(from, row - 8);
        const QRgb fill = shot.pixel(from, row + 8);
        const auto far = [](QRgb one, QRgb other) {
            return std::abs(qRed(one) - qRed(other)) + std::abs(qGreen(one) - qGreen(other))
                       + std::abs(qBlue(one) - qBlue(other))
                   > 60;
        };
        int inked = 0;
        int bare = 0;
        for (int column = from; column <= to; ++column) {
            bool ink = false;
            for (int y = row - 1; y <= row + 1; ++y)
                ink = ink || (far(shot.pixel(column, y), paper) && far(shot.pixel(column, y), fill));
            (ink ? inked : bare) += 1;
        }
        return {inked, bare};
    }
};

TEST_F(FigurePopoverJourneyTest, FillDashesPlaceBoldAndSizeOneStepEachThenThePanelFollowsAndUndoTakesAllBack)
{
    launchWithProject();
    const auto first = drawShape(view, QRectF(80, 80, 160, 100));
    const auto second = drawShape(view, QRectF(320, 80, 160, 100));
    ASSERT_TRUE(first && second);
    pasteText(QStringLiteral("Meeting notes"));
    ASSERT_EQ(view->selectedFigures().size(), 1u) << "the pasted text is selected";
    const auto text = view->selectedFigures().front();
    ASSERT_TRUE(text->canBearText());
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    ASSERT_EQ(view->selectedFigures().size(), 3u);

    auto* button = barControl<QPushButton>("shapeButton");
    ASSERT_TRUE(button) << "the bar shows the Figure button";
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    ASSERT_TRUE(shownPopover());
    FigureShapePopoverController* popover = module()->shapePopoverController();
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->selectedTabLabel(), QLatin1String("Text"));
    const QString undoAtStart = editMenuUndoTitle();
    const QRectF firstBefore = first->bounds();
    const QRectF secondBefore = second->bounds();
    const QRectF textBefore = text->bounds();
    const QColor fillBefore = first->fillColor();
    const QString dashesBefore = first->dashedPattern();

    // Shape: a fill colour, then dashes.
    showTab(popover, "Shape");
    ASSERT_TRUE(popover->fillColorWell() && popover->penDashesPopUpButton());
    const QColor fill(0xa0, 0xe0, 0xff);
    pickColor(popover->fillColorWell(), fill);
    settle();
    EXPECT_EQ(first->fillColor(), fill);
    EXPECT_EQ(second->fillColor(), fill);
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Fill Color"));
    ASSERT_EQ(inkedAndBareColumnsOfTopEdge(view, first->bounds()).second, 0) << "a solid outline first";

    QComboBox* dashes = popover->penDashesPopUpButton();
    const int fourOnFourOff = dashes->findData(QStringLiteral("4"));
    choosePopUpItem(dashes, fourOnFourOff);
    EXPECT_EQ(first->dashedPattern(), QLatin1String("4"));
    EXPECT_EQ(second->dashedPattern(), QLatin1String("4"));
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Dashes"));
    EXPECT_EQ(view->grab().toImage().pixelColor(at(view, first->bounds().center())), fill)
        << "the canvas fills the rectangle";
    const auto [inked, bare] = inkedAndBareColumnsOfTopEdge(view, first->bounds());
    EXPECT_GT(inked, 3) << "the outline is drawn";
    EXPECT_GT(bare, 3) << "with gaps between its dashes";

    // Geometry: 50 typed in x moves all three in one step.
    showTab(popover, "Geometry");
    ASSERT_TRUE(popover->xField());
    typeIntoField(popover->xField(), QStringLiteral("50"));
    settle();
    EXPECT_DOUBLE_EQ(first->bounds().x(), 50);
    EXPECT_DOUBLE_EQ(second->bounds().x(), 50);
    EXPECT_DOUBLE_EQ(text->bounds().x(), 50);
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set X Position"));

    // The text alone: a click on the paper, where the bar leaves the Figure
    // module and closes its popover, a click on the text and the Figure
    // button again. Bold, then one point larger.
    click(view, QPointF(700, 500));
    click(view, text->bounds().center());
    settle();
    ASSERT_EQ(view->selectedFigures().size(), 1u);
    ASSERT_EQ(view->selectedFigures().front(), text);
    button = barControl<QPushButton>("shapeButton");
    ASSERT_TRUE(button);
    if (!shownPopover())
        QTest::mouseClick(button, Qt::LeftButton);
    settle();
    ASSERT_TRUE(shownPopover());
    ASSERT_EQ(module()->shapePopoverController(), popover) << "the window's one popover";
    showTab(popover, "Text");
    ASSERT_TRUE(popover->textAttributesControl() && popover->fontSizeStepper());
    const double sizeBefore = fontSizeOf(*text);
    ASSERT_FALSE(isBold(*text));
    QTest::mouseClick(popover->textAttributesControl()->findChildren<QToolButton*>().at(0), Qt::LeftButton);
    settle();
    EXPECT_TRUE(isBold(*text));
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Bold"));
    // The pasted text has the figure's size, shown in the size box.
    const double sizeShown = popover->fontSizeComboBox()->currentText().toDouble();
    ASSERT_GT(sizeShown, 0);
    clickStepper(popover->fontSizeStepper());
    settle();
    EXPECT_DOUBLE_EQ(fontSizeOf(*text), sizeShown + 1);
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Font Size"));

    // Torn off, the "Figure" panel follows the next selection.
    showTab(popover, "Geometry");
    ASSERT_TRUE(shownPopover()) << "the popover stayed open";
    dragOff(shownPopover()->window());
    settle();
    EXPECT_FALSE(shownPopover());
    FigureShapePopoverController* panel = module()->detachedShapePopoverController();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->view()->window()->isVisible());
    EXPECT_EQ(panel->view()->window()->windowTitle(), platform::localizedString("Figure"));
    EXPECT_EQ(panel->selectedTabLabel(), QLatin1String("Geometry"));
    // Shown positions are whole points.
    EXPECT_EQ(inspector::figurepopover::finiteNumberOfField(panel->yField()),
              std::optional<double>(std::nearbyint(text->bounds().y())));
    // A rectangle, below the text.
    click(view, second->bounds().bottomLeft() + QPointF(10, -10));
    settle();
    ASSERT_EQ(view->selectedFigures().size(), 1u);
    const auto rectangle = view->selectedFigures().front();
    ASSERT_NE(rectangle, text);
    ASSERT_NE(std::nearbyint(rectangle->bounds().y()), std::nearbyint(text->bounds().y()));
    EXPECT_EQ(inspector::figurepopover::finiteNumberOfField(panel->yField()),
              std::optional<double>(std::nearbyint(rectangle->bounds().y())))
        << "the panel shows the figure selected now";

    // Edit › Undo takes each change back, the last first.
    activate(controller->window());
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_DOUBLE_EQ(fontSizeOf(*text), sizeBefore);
    EXPECT_TRUE(isBold(*text));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_FALSE(isBold(*text));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(first->bounds(), firstBefore);
    EXPECT_EQ(second->bounds(), secondBefore);
    EXPECT_EQ(text->bounds(), textBefore);
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(first->dashedPattern(), dashesBefore);
    EXPECT_EQ(second->dashedPattern(), dashesBefore);
    EXPECT_EQ(first->fillColor(), fill);
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(first->fillColor(), fillBefore);
    EXPECT_EQ(editMenuUndoTitle(), undoAtStart);
}

} // namespace
} // namespace tavlo::journeys
