// A user lines figures up, spreads them, matches their widths and makes
// room on the canvas, all from the Arrange, Insert and View menus; each
// step is one undo.
#include "CanvasJourneyFixture.h"

#include "tavlocore/figures/TXBaseShape.h"

#include "platform/Localization.h"

namespace tavlo::journeys {
namespace {

// The tests draw figures in a new project, run menu actions by name and read geometry, selection
// and undo names back from the same figure pointers. Later steps start from the positions earlier
// ones left, so reordering them changes the expected numbers. Preferences are written straight to
// the shared defaults, some of them before launch, and teardown takes them out again.
class AlignSpaceJourneyTest : public CanvasJourney {
protected:
    void TearDown() override
    {
        // The first test writes the gap and the third the guides flag; both are removed whichever
        // test ran, so neither value is left for the next one to read.
        defaults().removeObjectForKey(tavlocore::kTXPreferencesIdeaspaceMinDistributionGap);
        defaults().removeObjectForKey(tavlocore::kTXPreferencesIdeaspaceShowSnapGuides);
        CanvasJourney::TearDown();
    }

    void undoOnce()
    {
        // The shortcut goes to the window, not the canvas view, and the result is settled before
        // the caller reads any state.
        QTest::keyClick(frontController()->window(), Qt::Key_Z, Qt::ControlModifier);
        settle();
    }
};

TEST_F(AlignSpaceJourneyTest, FiguresAreAlignedSpreadAndSizedFromTheArrangeMenu)
{
    // With no minimum gap, the spread depends on the figures alone. The span from 100 to 460 less
    // widths of 60, 100 and 60 leaves 140, or 70 for each of the two gaps if the outer figures
    // stay put.
    defaults().setObjectForKey(0.0, tavlocore::kTXPreferencesIdeaspaceMinDistributionGap);
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto a = drawShape(view, QRectF(100, 100, 60, 40));
    const auto b = drawShape(view, QRectF(180, 160, 100, 40));
    const auto c = drawShape(view, QRectF(400, 220, 60, 40));
    ASSERT_TRUE(a && b && c);

    click(view, QPointF(130, 120));
    EXPECT_FALSE(menuItem(QStringLiteral("distributeHorizontally:"))->isEnabled()) << "one figure cannot be spread";
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    ASSERT_EQ(view->selectedFigures().size(), 3u);

    // The tops start at 100, 160 and 220, so the equalities below cannot hold unless figures have
    // moved.
    ASSERT_TRUE(choose(QStringLiteral("alignTopEdges:")));
    EXPECT_EQ(a->realizedBounds().top(), b->realizedBounds().top());
    EXPECT_EQ(c->realizedBounds().top(), a->realizedBounds().top());
    EXPECT_EQ(undoName(view), platform::localizedString("Align"));

    ASSERT_TRUE(choose(QStringLiteral("distributeHorizontally:")));
    const double firstGap = b->realizedBounds().left() - a->realizedBounds().right();
    const double secondGap = c->realizedBounds().left() - b->realizedBounds().right();
    // As drawn, the gaps are 20 and 120; the tolerance of one point leaves room for rounded
    // positions but not for a spread that did nothing.
    EXPECT_NEAR(firstGap, secondGap, 1.0);
    // Equal gaps could also be zero or negative, with the figures touching or overlapping.
    EXPECT_GT(firstGap, 0);
    EXPECT_EQ(undoName(view), platform::localizedString("Distribute Horizontally"));
    undoOnce();
    EXPECT_EQ(undoName(view), platform::localizedString("Align")) << "one undo takes the whole spread back";

    // The widths are 60, 100 and 60 at this point, so b is the one the others must match.
    ASSERT_TRUE(choose(QStringLiteral("resizeToLargestWidth:")));
    EXPECT_EQ(a->bounds().width(), b->bounds().width());
    EXPECT_EQ(c->bounds().width(), b->bounds().width());
    EXPECT_EQ(undoName(view), platform::localizedString("Resize Figures"));
}

TEST_F(AlignSpaceJourneyTest, SpaceIsInsertedBelowAndAtTheTopFromTheInsertMenu)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto top = drawShape(view, QRectF(100, 100, 100, 40));
    // This figure spans 120 to 180, within the 100 to 200 of the one above, while the next starts
    // at 500. Both have their top at 250, so only the horizontal position tells them apart.
    const auto inLine = drawShape(view, QRectF(120, 250, 60, 40));
    const auto aside = drawShape(view, QRectF(500, 250, 60, 40));
    ASSERT_TRUE(top && inLine && aside);
    const QRectF inLineBefore = inLine->bounds();
    const QRectF asideBefore = aside->bounds();

    click(view, QPointF(150, 120));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{top});
    platform::MenuItem* directly = menuItem(QStringLiteral("insertSpaceDirectlyBelow:"));
    EXPECT_EQ(directly->title(), QStringLiteral("Space Directly Below Selected Figures"));
    ASSERT_TRUE(choose(QStringLiteral("insertSpaceDirectlyBelow:")));
    // The step is measured, not assumed, so the test holds whatever amount of space one command
    // inserts; the second insertion is checked against the same amount.
    const double step = inLine->bounds().top() - inLineBefore.top();
    EXPECT_GT(step, 0);
    EXPECT_EQ(aside->bounds(), asideBefore) << "off to the side, not in line";
    EXPECT_EQ(undoName(view), platform::localizedString("Insert Space"));

    ASSERT_TRUE(choose(QStringLiteral("insertSpaceBelow:")));
    EXPECT_EQ(aside->bounds().top(), asideBefore.top() + step) << "the plain push reaches across the canvas";

    // Nothing selected: the idea space grows at the top and everything shifts down.
    QTest::keyClick(view, Qt::Key_Escape);
    settle();
    ASSERT_TRUE(view->isNothingSelected());
    EXPECT_EQ(menuItem(QStringLiteral("insertSpaceAbove:"))->title(), QStringLiteral("Space at Top of Idea Space"));
    // Size and position are taken after the two earlier insertions, so the differences below come
    // from the growth at the top alone.
    const QSizeF size = view->drawing()->size();
    const QRectF topBefore = top->bounds();
    ASSERT_TRUE(choose(QStringLiteral("insertSpaceAbove:")));
    const double grown = view->drawing()->size().height() - size.height();
    EXPECT_GT(grown, 0);
    // Shifting by exactly the added height keeps the figure's distance from the bottom edge, and x
    // must not change.
    EXPECT_EQ(top->bounds(), topBefore.translated(0, grown));
    undoOnce();
    EXPECT_EQ(view->drawing()->size(), size);
    EXPECT_EQ(top->bounds(), topBefore);
}

TEST_F(AlignSpaceJourneyTest, TheViewMenuSwitchesSnapGuidesFocusesAndZooms)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto figure = drawShape(view, QRectF(300, 200, 40, 30));
    ASSERT_TRUE(figure);

    // Starting from a known On state fixes which way the menu item will switch the flag.
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesIdeaspaceShowSnapGuides);
    EXPECT_EQ(menuItem(QStringLiteral("showSnapGuides:"))->state(), platform::ControlStateValueOn);
    ASSERT_TRUE(choose(QStringLiteral("showSnapGuides:")));
    // The fallback passed here is true, so false can only come from a stored value; a missing key
    // would fail the check.
    EXPECT_FALSE(defaults().boolForKeyWithDefault(tavlocore::kTXPreferencesIdeaspaceShowSnapGuides, true));
    EXPECT_EQ(menuItem(QStringLiteral("showSnapGuides:"))->state(), platform::ControlStateValueOff);

    QTest::keyClick(view, Qt::Key_Escape);
    settle();
    ASSERT_TRUE(view->isNothingSelected());
    EXPECT_FALSE(menuItem(QStringLiteral("zoomToSelection:"))->isEnabled()) << "nothing selected";
    click(view, QPointF(320, 215));
    ASSERT_TRUE(choose(QStringLiteral("zoomToSelection:")));
    EXPECT_GT(view->scaleFactor(), 1.0);
    // A larger scale alone would not show that the view also scrolled to the figure.
    EXPECT_TRUE(view->visibleRect().contains(figure->bounds()));

    ASSERT_TRUE(choose(QStringLiteral("focusOnSelected:")));
    EXPECT_TRUE(view->drawing()->isFocusActive());
    EXPECT_EQ(menuItem(QStringLiteral("focusOnSelected:"))->state(), platform::ControlStateValueOn);
    ASSERT_TRUE(choose(QStringLiteral("focusOnSelected:")));
    EXPECT_FALSE(view->drawing()->isFocusActive());
}

} // namespace
} // namespace tavlo::journeys
