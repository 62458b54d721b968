// The Meta module and the popover's frame on a real project window: the
// bar's button, the figures it hands on, the pages and their segments, the
// last page kept, the torn-off panel, the shelf and menu validation.
#include "MetaPopoverFixture.h"

#include "controls/HVStackingView.h"
#include "inspector/InspectorShelfController.h"
#include "platform/MenuItem.h"
#include "project/ShelfController.h"
#include "tavlocore/figures/TXLineFigure.h"

namespace tavlo::journeys {
namespace {

using inspector::FigureMetaPopoverController;

// Drives one FigureMetaPopoverController through the fixture's window and compares what the
// module, the popover and its copies report after each selection. Tests put figures on the active
// layer, select or inspect them, and assert the returned popover pointer before they read any
// control. The module holds on to its popover across closing, so page state carries over from one
// opening to the next. The torn-off panel and the shelf work with controllers of their own, which
// is why the tests compare pointers as well as contents.
class FigureMetaPopoverFrameTest : public MetaPopoverFixture {
protected:
    std::shared_ptr<tavlocore::TXLineFigure> addLine(const QPointF& from, const QPointF& to)
    {
        auto line = tavlocore::TXLineFigure::create();
        quietly([&] {
            line->setPoints({from, to});
            view->activeLayer()->addFigure(line);
        });
        return line;
    }
};

TEST_F(FigureMetaPopoverFrameTest, TheButtonShowsForFiguresAndTheModuleKeepsThemWithoutLines)
{
    const TXFigureList shapes = addFigures(2);
    const auto line = addLine(QPointF(40, 300), QPointF(240, 300));

    // Lines alone leave both filtered lists empty, and the button hides with them. This runs
    // before the mixed selection, so the next block also shows the button coming back.
    select({line});
    ASSERT_TRUE(metaModule());
    EXPECT_TRUE(metaModule()->view()->isHidden()) << "a selection of lines only hides the button";
    EXPECT_TRUE(metaModule()->filteredObjects().isEmpty());
    EXPECT_TRUE(metaModule()->filteredAssets().empty());

    // The line sits between the two shapes on purpose: three figures go in, two come out, and the
    // popover must list shapes[0] before shapes[1] with no gap where the line was.
    select({shapes[0], line, shapes[1]});
    EXPECT_FALSE(metaModule()->view()->isHidden());
    ASSERT_EQ(metaModule()->filteredObjects().size(), 2);
    EXPECT_EQ(metaModule()->metaButton()->text(), QStringLiteral("Meta"));
    EXPECT_EQ(metaModule()->title(), QStringLiteral("Meta"));

    FigureMetaPopoverController* shown = openMetaPopover();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(isMetaPopoverShown());
    const std::vector<std::shared_ptr<tavlocore::TXBaseFigure>> edited = shown->figures();
    ASSERT_EQ(edited.size(), 2u);
    EXPECT_EQ(edited[0], shapes[0]);
    EXPECT_EQ(edited[1], shapes[1]);
}

TEST_F(FigureMetaPopoverFrameTest, TheViewHoldsTheSegmentsAndThePagesInTheirOrder)
{
    FigureMetaPopoverController* shown = metaPopoverFor(addFigures(1));
    ASSERT_TRUE(shown);
    // QObject::children() also returns objects that are not widgets, such as layouts, so the cast
    // sorts those out before the count. The order left is the order the view holds its children
    // in.
    const QObjectList children = shown->view()->children();
    QList<QWidget*> widgets;
    for (QObject* child : children)
        if (auto* widget = qobject_cast<QWidget*>(child))
            widgets << widget;
    ASSERT_EQ(widgets.size(), 2) << "exactly the segments and the pages";
    EXPECT_EQ(widgets[0], shown->mainTabSegments());
    EXPECT_EQ(widgets[1], shown->mainTabView());
    EXPECT_TRUE(shown->mainTabView()->tabBar()->isHidden());

    const QStringList labels{"Meta", "Tags", "Dates", "Resources", "Actions", "Custom Data", "References"};
    ASSERT_EQ(shown->mainTabSegments()->segmentCount(), labels.size());
    ASSERT_EQ(shown->mainTabView()->count(), labels.size());
    // Segment and page are matched by index alone, so a label added to one list without the other,
    // or at another place, breaks the pairing for the pages after it.
    for (int index = 0; index < labels.size(); ++index) {
        EXPECT_EQ(shown->mainTabSegments()->labelForSegment(index), labels[index]);
        EXPECT_EQ(shown->mainTabView()->tabText(index), labels[index]);
    }
    EXPECT_EQ(shownPageLabel(shown), QStringLiteral("Meta"));
}

TEST_F(FigureMetaPopoverFrameTest, ThePopoverReopensOnTheLastPageShown)
{
    const TXFigureList shapes = addFigures(1);
    FigureMetaPopoverController* shown = metaPopoverFor(shapes);
    ASSERT_TRUE(shown);
    // Dates is not the page a new popover starts on, which is Meta, so finding it after reopening
    // proves that the page was kept.
    showMetaPage(shown, "Dates");
    closeMetaPopover();
    ASSERT_FALSE(isMetaPopoverShown());

    FigureMetaPopoverController* again = openMetaPopover();
    ASSERT_EQ(again, shown) << "the module keeps its popover";
    ASSERT_TRUE(isMetaPopoverShown());
    EXPECT_EQ(shownPageLabel(again), QStringLiteral("Dates"));
    // Page and segment are checked separately, because reopening has to bring back both the tab
    // view and the segment selected above it.
    EXPECT_EQ(again->mainTabSegments()->selectedSegment(),
              segmentLabelled(again->mainTabSegments(), QStringLiteral("Dates")));
}

TEST_F(FigureMetaPopoverFrameTest, ATornOffPanelStartsOnThePageShownAndTheShelfStacksEveryPage)
{
    const TXFigureList shapes = addFigures(1);
    FigureMetaPopoverController* shown = metaPopoverFor(shapes);
    ASSERT_TRUE(shown);
    // Again a page other than the first, so a panel that merely started at its default would fail.
    showMetaPage(shown, "Custom Data");
    tearOffMetaPopover();
    auto& cache = inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
    // The cache finds the panel's window by the controller's class name, so renaming the class
    // means changing this string too.
    EXPECT_EQ(cache.detachedWindowForControllerName(QStringLiteral("FigureMetaPopoverController"))->windowTitle(),
              QStringLiteral("Meta"));
    FigureMetaPopoverController* detached = detachedMetaPopover();
    ASSERT_TRUE(detached);
    EXPECT_NE(detached, shown);
    EXPECT_EQ(shownPageLabel(detached), QStringLiteral("Custom Data"));
    EXPECT_EQ(detached->figures().size(), 1u) << "the panel edits the selection too";

    controller->showShelfNamed(project::kInspectorShelfName);
    auto* shelf = qobject_cast<inspector::InspectorShelfController*>(
        controller->shelfController()->controllerWithName(project::kInspectorShelfName));
    ASSERT_TRUE(shelf && bar()->isInspectorShelfVisible());
    // Selecting again once the shelf is visible comes before its segment labels are read.
    select(shapes);
    EXPECT_TRUE(shelf->segmentLabels().contains(QStringLiteral("Meta")));
    auto* stack = qobject_cast<controls::HVStackingView*>(metaModule()->shelfView());
    ASSERT_TRUE(stack);
    FigureMetaPopoverController* copy = metaModule()->metaShelfPopoverController();
    ASSERT_TRUE(copy);
    // Popover, panel and shelf copy must be three different controllers, each holding the one
    // selected figure.
    EXPECT_NE(copy, detached);
    EXPECT_NE(copy, shown);
    EXPECT_EQ(copy->figures().size(), 1u);
}

TEST_F(FigureMetaPopoverFrameTest, HeadingsAreNeverEnabled)
{
    FigureMetaPopoverController* shown = metaPopoverFor(addFigures(1));
    ASSERT_TRUE(shown);
    // Tag 999 marks a heading and outweighs the action: toggleHideInlineMetaFrom: validates as
    // enabled on an ordinary item, yet must be refused here. The empty action covers a heading
    // without any action.
    for (const char* action : {"", "takeStartDateTimeFrom:", "toggleHideInlineMetaFrom:", "takePercentCompleteFrom:"}) {
        platform::MenuItem heading(QStringLiteral("Preferences"), QLatin1String(action), QString());
        heading.setTag(999);
        heading.setTarget(shown);
        EXPECT_FALSE(shown->validateMenuItem(&heading)) << action;
    }
    platform::MenuItem other(QStringLiteral("Other"), QStringLiteral("someActionNobodyValidates:"), QString());
    EXPECT_TRUE(shown->validateMenuItem(&other)) << "an item no page knows stays enabled";
}

} // namespace
} // namespace tavlo::journeys
