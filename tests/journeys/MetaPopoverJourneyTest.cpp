// A user draws two figures, selects both, opens the bar's Meta button and
// rates them; Edit › Undo names the step and takes it back. The popover
// reopens on the page last shown, tears off into a panel on that page, and
// a line alone leaves no Meta button.
#include "inspector/MetaPopoverFixture.h"

#include "platform/MenuItem.h"
#include "tavlocore/figures/TXLineFigure.h"

namespace tavlo::journeys {
namespace {

// The tests share one helper, clickStar, which turns a star number into a point on the rating
// view.
class MetaPopoverJourneyTest : public MetaPopoverFixture {
protected:
    // The rating view clicked on its star.
    static void clickStar(controls::HVRatingView* rating, int star)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then fails on its
        // own rating checks.
        ASSERT_TRUE(rating);
        const double side = rating->starImageSize().width();
        ASSERT_GT(side, 0);
        // A third of a star is left as margin, and the half aims at the middle of the star. With
        // stars 18 wide, star 4 gives 6 + 3.5 * 18 = 69.
        const QPoint point(int(side / 3 + (star - 0.5) * side), rating->height() / 2);
        // The view's own hit test has to agree before the click, so a changed layout fails here
        // and not as a puzzling wrong rating.
        ASSERT_EQ(rating->ratingAtPoint(point), star);
        QTest::mouseClick(rating, Qt::LeftButton, {}, point);
    }
};

TEST_F(MetaPopoverJourneyTest, TwoFiguresAreRatedThroughTheMetaButtonAndUndoTakesItBack)
{
    const auto first = drawShape(view, QRectF(80, 80, 120, 70));
    const auto second = drawShape(view, QRectF(300, 80, 120, 70));
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    ASSERT_EQ(view->selectedFigures().size(), 2u);

    auto* button = barControl<QPushButton>("metaButton");
    ASSERT_TRUE(button) << "the bar shows Meta for figures";
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    ASSERT_TRUE(isMetaPopoverShown());
    inspector::FigureMetaPopoverController* shown = metaPopover();
    ASSERT_EQ(shownPageLabel(shown), QStringLiteral("Meta"));
    ASSERT_EQ(shown->figures().size(), 2u);

    clickStar(shown->ratingView(), 4);
    settle();
    EXPECT_EQ(first->rating(), 4);
    EXPECT_EQ(second->rating(), 4);
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Rating"));
    // One undo has to clear the rating on both figures, which shows that rating a selection is a
    // single step.
    undo();
    EXPECT_EQ(first->rating(), 0);
    EXPECT_EQ(second->rating(), 0);
}

TEST_F(MetaPopoverJourneyTest, ThePopoverReopensOnItsLastPageAndTearsOffOntoIt)
{
    const auto shape = drawShape(view, QRectF(80, 80, 120, 70));
    ASSERT_TRUE(shape);
    click(view, QPointF(140, 115));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{shape});

    auto* button = barControl<QPushButton>("metaButton");
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    inspector::FigureMetaPopoverController* shown = metaPopover();
    ASSERT_TRUE(isMetaPopoverShown());
    // Resources is not the Meta page that the first test finds on opening, so seeing it again
    // shows that the choice was remembered.
    showMetaPage(shown, "Resources");
    // The same button closes an open popover and opens a closed one, so this click and the next
    // one do opposite things.
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    ASSERT_FALSE(isMetaPopoverShown()) << "the button closes it";

    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    ASSERT_TRUE(isMetaPopoverShown());
    EXPECT_EQ(shownPageLabel(metaPopover()), QStringLiteral("Resources"));

    tearOffMetaPopover();
    inspector::FigureMetaPopoverController* panel = detachedMetaPopover();
    ASSERT_TRUE(panel);
    EXPECT_EQ(shownPageLabel(panel), QStringLiteral("Resources"));
    // The panel's segment control has to match that of the popover it was torn from, not just
    // carry the right label.
    EXPECT_EQ(panel->mainTabSegments()->selectedSegment(), shown->mainTabSegments()->selectedSegment());
}

TEST_F(MetaPopoverJourneyTest, ALineAloneLeavesNoMetaButton)
{
    // The tool key must come before the drag for it to draw a line, which the cast below confirms.
    pressKey(view, QStringLiteral("l"));
    drag(view, QPointF(120, 300), QPointF(420, 300));
    pressKey(view, QStringLiteral("v"));
    ASSERT_EQ(figures(view).size(), 1u);
    const auto line = std::dynamic_pointer_cast<tavlocore::TXLineFigure>(figures(view).front());
    ASSERT_TRUE(line);
    // Clicks only when the new line is not already the sole selection. The point (270, 300) is the
    // middle of a line from x 120 to 420, so the click lands on it.
    if (view->selectedFigures() != TXFigureList{line})
        click(view, QPointF(270, 300));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{line});
    EXPECT_FALSE(barControl<QPushButton>("metaButton")) << "lines carry no meta data here";

    const auto shape = drawShape(view, QRectF(80, 80, 120, 70));
    ASSERT_TRUE(shape);
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    // The line is still selected here, so the button depends on at least one other figure being
    // there, not on lines being absent.
    EXPECT_TRUE(barControl<QPushButton>("metaButton")) << "a figure beside the line brings it back";
}

} // namespace
} // namespace tavlo::journeys
