// The Figure popover's frame on a real project window: its tabs and their
// segments, the bar button, the torn-off panel, the shelf, and the
// read-only project.
#include "FigurePopoverFixture.h"

#include "controls/HVStackingView.h"
#include "controls/SegmentedControl.h"
#include "inspector/InspectorShelfController.h"
#include "project/ShelfController.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/styles/TXTextStylesManager.h"

#include <QTabWidget>

namespace tavlo::journeys {
namespace {

using inspector::FigureShapePopoverController;

// Covers what surrounds the pages' own controls: which tab shows, where the popover lives, and
// whether its pages can be edited. The popover, the torn-off panel and the shelf use separate
// controller instances, all reached through the module.
class FigureShapePopoverFrameTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        launchWithProject();
    }

    // Joining the labels compares their number, order and exact text at once; a leading space
    // stays visible, as in "Text| Shape".
    static QString segmentLabels(const controls::SegmentedControl& segments)
    {
        QStringList labels;
        for (int index = 0; index < segments.segmentCount(); ++index)
            labels << segments.labelForSegment(index);
        return labels.join(QLatin1Char('|'));
    }

    static inspector::DetachedPopoverControllerCache& cache()
    {
        return inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
    }

    // Passing false asks whether all pages are disabled, which is stricter than "not all enabled":
    // a mix of both fails either way. A tab view without pages returns false, so an empty one
    // cannot pass.
    static bool allPagesEnabled(const FigureShapePopoverController& popover, bool enabled)
    {
        const QTabWidget* pages = popover.mainTabView();
        for (int index = 0; index < pages->count(); ++index)
            if (pages->widget(index)->isEnabled() != enabled)
                return false;
        return pages->count() > 0;
    }
};

// The user default holds a comma-separated list of labels that decides the segments, while the
// five pages stay as they are. A value that is not a string, such as 42 or a list, gives the same
// five segments as no value.
TEST_F(FigureShapePopoverFrameTest, TheSegmentsFollowTheUsersTabsAndOpenOnTheFirstThatHasAPage)
{
    // An invalid value stands for the default being absent. With clicked at -1 nothing is pressed,
    // so afterClick repeats opensOn.
    struct Case {
        const char* what;
        QVariant value;
        const char* segments;
        const char* opensOn;
        int clicked;            // a segment then clicked, or -1
        const char* afterClick; // the page it shows
    };
    // For "Nope,Shape" the first segment has no page, so the popover opens on Text although no
    // segment names it, and clicking segment 1 then shows Shape. For "Text, Shape" the second
    // label is " Shape" with its space, which matches no page, so the click leaves Text showing.
    const Case cases[] = {
        {"unset", QVariant(), "Text|Options|Shape|Extras|Geometry", "Text", 4, "Geometry"},
        {"two, reordered", QStringLiteral("Geometry,Text"), "Geometry|Text", "Geometry", 1, "Text"},
        {"an unknown label", QStringLiteral("Text,Nope"), "Text|Nope", "Text", 1, "Text"},
        {"an unknown label first", QStringLiteral("Nope,Shape"), "Nope|Shape", "Text", 1, "Shape"},
        {"labels are not trimmed", QStringLiteral("Text, Shape"), "Text| Shape", "Text", 1, "Text"},
        {"not a string", QVariant(42), "Text|Options|Shape|Extras|Geometry", "Text", 2, "Shape"},
        {"a list", QVariant(QStringList{QStringLiteral("Shape")}), "Text|Options|Shape|Extras|Geometry", "Text", -1,
         "Text"},
    };
    for (const Case& c : cases) {
        // Each row writes or removes the default itself, so no row depends on what the one before
        // it left behind.
        if (c.value.isValid())
            defaults().setObjectForKey(c.value, QLatin1String(inspector::kFigurePopupInspectorTabsDefault));
        else
            defaults().removeObjectForKey(QLatin1String(inspector::kFigurePopupInspectorTabsDefault));
        // A controller of its own is built for each row after the default is set, so its segments
        // come from that row's value; the module's popover is not involved.
        FigureShapePopoverController made;
        made.view()->show();
        ASSERT_EQ(made.mainTabView()->count(), 5) << c.what << ": the pages stay whatever the segments say";
        EXPECT_EQ(segmentLabels(*made.mainTabSegments()), QLatin1String(c.segments)) << c.what;
        EXPECT_EQ(made.selectedTabLabel(), QLatin1String(c.opensOn)) << c.what;
        if (c.clicked >= 0)
            clickSegment(made.mainTabSegments(), c.clicked);
        EXPECT_EQ(made.selectedTabLabel(), QLatin1String(c.afterClick)) << c.what;
    }
}

// The same button opens and closes the popover, and closing it does not discard the controller.
TEST_F(FigureShapePopoverFrameTest, TheFigureButtonOpensThePopoverOnTextAndASecondPressClosesIt)
{
    const auto first = addShape(QRectF(40, 40, 80, 60));
    const auto second = addShape(QRectF(200, 40, 80, 60));
    // Two figures are selected so that the module's filtered objects can be checked to hold the
    // whole selection.
    view->addFiguresAsOnlySelection({first, second});
    settle();
    auto* button = barControl<QPushButton>("shapeButton");
    ASSERT_TRUE(button) << "the bar shows the Figure button for figures";
    EXPECT_EQ(button->text(), platform::localizedString("Figure"));
    EXPECT_EQ(module()->title(), platform::localizedString("Figure"));

    QTest::mouseClick(button, Qt::LeftButton);
    controls::Popover* shown = shownPopover();
    ASSERT_TRUE(shown);
    FigureShapePopoverController* popover = module()->shapePopoverController();
    ASSERT_TRUE(popover);
    EXPECT_EQ(shown->contentView(), popover->view());
    EXPECT_EQ(popover->selectedTabLabel(), QLatin1String("Text"));
    EXPECT_EQ(module()->filteredObjects().size(), 2);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(shownPopover()) << "a second press closes it";
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(shownPopover());
    // The pointer was taken at the first opening; finding it again after a close and a reopen
    // shows that the controller was kept.
    EXPECT_EQ(module()->shapePopoverController(), popover) << "one popover instance per window";
}

TEST_F(FigureShapePopoverFrameTest, DraggedOffItBecomesTheFigurePanelOnTheSameTabWhichTheButtonBringsForward)
{
    const auto shape = addShape(QRectF(40, 40, 80, 60));
    inspect({shape});
    FigureShapePopoverController* shown = popover();
    ASSERT_TRUE(shown && shownPopover());
    // Geometry is chosen because a popover opens on Text by default: a panel that shows Geometry
    // must have taken the tab over from the popover.
    clickSegment(shown->mainTabSegments(), 4);
    ASSERT_EQ(shown->selectedTabLabel(), QLatin1String("Geometry"));

    // Dragging off ends the popover, and the shared cache then holds the panel's window under the
    // controller's name.
    dragOff(shownPopover()->window());
    EXPECT_FALSE(shownPopover());
    const QString name = QStringLiteral("FigureShapePopoverController");
    ASSERT_TRUE(cache().isDetachedWindowForControllerNameVisible(name));
    QWidget* panel = cache().detachedWindowForControllerName(name);
    EXPECT_EQ(panel->windowTitle(), platform::localizedString("Figure"));
    FigureShapePopoverController* detached = module()->detachedShapePopoverController();
    ASSERT_TRUE(detached);
    // The panel has its own controller, so after the drag the popover's pointer must not be used
    // to reach what the panel shows.
    EXPECT_NE(detached, shown);
    EXPECT_EQ(detached->selectedTabLabel(), QLatin1String("Geometry"));

    // With the panel up, the button's press goes to it, so no popover may appear beside it.
    QTest::mouseClick(module()->shapeButton(), Qt::LeftButton);
    EXPECT_FALSE(shownPopover()) << "the button brings the panel forward instead";
    EXPECT_TRUE(cache().isDetachedWindowForControllerNameVisible(name));
}

// The shelf has no tabs to switch: it stacks the pages of a third controller instance, separate
// from the popover's.
TEST_F(FigureShapePopoverFrameTest, TheShelfShowsTheFigureTabWithItsFivePagesStacked)
{
    const auto shape = addShape(QRectF(40, 40, 80, 60));
    // The shelf is opened before anything is selected, so the later inspect has to bring the
    // Figure tab into a shelf that is already showing.
    controller->showShelfNamed(project::kInspectorShelfName);
    auto* shelf = qobject_cast<inspector::InspectorShelfController*>(
        controller->shelfController()->controllerWithName(project::kInspectorShelfName));
    ASSERT_TRUE(shelf && bar()->isInspectorShelfVisible());
    inspect({shape});
    EXPECT_TRUE(shelf->segmentLabels().contains(platform::localizedString("Figure")));

    auto* stack = qobject_cast<controls::HVStackingView*>(module()->shelfView());
    ASSERT_TRUE(stack);
    FigureShapePopoverController* copy = module()->shapeShelfPopoverController();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, module()->shapePopoverController());
    QStringList pages;
    // The pages are recognised by their object names; stacked views without a name are not pages
    // and are left out.
    for (const QWidget* stacked : stack->stackedSubviews())
        if (!stacked->objectName().isEmpty())
            pages << stacked->objectName();
    EXPECT_EQ(pages, (QStringList{QStringLiteral("textTab"), QStringLiteral("optionsTab"), QStringLiteral("shapeTab"),
                                  QStringLiteral("extrasTab"), QStringLiteral("geometryTab")}))
        << "every page at once, in the tabs' order, without the segments";
    EXPECT_FALSE(stack->isAncestorOf(copy->mainTabSegments()));
    // Asking again must return the same stack, not build a second one.
    EXPECT_EQ(module()->shelfView(), stack) << "built once";
}

// The same controller is followed from editable to read-only and back, so the change has to reach
// pages that already exist.
TEST_F(FigureShapePopoverFrameTest, InAReadOnlyProjectEveryPageIsDisabled)
{
    const auto shape = addShape(QRectF(40, 40, 80, 60));
    inspect({shape});
    FigureShapePopoverController* shown = popover();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(allPagesEnabled(*shown, true));

    // The shape is inspected again after each switch, before the pages are checked, so the test
    // covers the state at a new inspection and not an immediate update.
    controller->project()->setReadOnly(true);
    inspect({shape});
    EXPECT_TRUE(allPagesEnabled(*shown, false));
    EXPECT_TRUE(shown->mainTabSegments()->isEnabled()) << "the pages can still be looked at";

    controller->project()->setReadOnly(false);
    inspect({shape});
    EXPECT_TRUE(allPagesEnabled(*shown, true));
}

// One selected group counts as two objects for the module, itself and its member, and the popover
// must work on the same list.
TEST_F(FigureShapePopoverFrameTest, TheModuleEditsWhatAGroupHoldsToo)
{
    auto member = tavlocore::TXBaseShape::create();
    auto group = tavlocore::TXGroupFigure::create();
    // Only the group is added to the layer; the member gets there through the group, so it can
    // reach the filtered objects only by way of the group's contents.
    quietly([&] {
        member->setupWithDefaultStyle();
        member->setBounds(QRectF(100, 100, 80, 60));
        group->addMember(member);
        view->activeLayer()->addFigure(group);
    });
    inspect({group});
    ASSERT_TRUE(module());
    ASSERT_EQ(module()->filteredObjects().size(), 2) << "the group and its member";
    FigureShapePopoverController* shown = popover();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->filteredObjects(), module()->filteredObjects());
}

// Refreshes are counted on two instances, the popover on screen and the shelf's copy, so that a
// listener tied only to the visible one would fail.
TEST_F(FigureShapePopoverFrameTest, AChangeOfTheProjectsTextStylesRefreshesTheTextOfEveryLoadedInstance)
{
    const auto text = addText(QRectF(40, 40, 120, 40), QStringLiteral("Agenda"));
    inspect({text});
    FigureShapePopoverController* shown = popover();
    ASSERT_TRUE(shown);
    // The shelf's copy, made by the module but not on screen.
    module()->shelfView();
    FigureShapePopoverController* shelf = module()->shapeShelfPopoverController();
    // The copy must have its view loaded, since the refresh is expected of loaded instances only.
    ASSERT_TRUE(shelf && shelf->isViewLoaded());
    // Both counts are read after loading, so refreshes made while the views were being built are
    // not taken for the one under test.
    const int shownBefore = shown->textStylesRefreshCount();
    const int shelfBefore = shelf->textStylesRefreshCount();

    controller->project()->textStylesManager()->setDefaultParagraphStyleUUID(QStringLiteral("a-style"));
    // Only an increase is required, so an instance may refresh more than once for a single change.
    EXPECT_GT(shown->textStylesRefreshCount(), shownBefore);
    EXPECT_GT(shelf->textStylesRefreshCount(), shelfBefore) << "shown or not";
}

} // namespace
} // namespace tavlo::journeys
