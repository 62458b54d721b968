/*
 * Drives the mindmap popover through its own widgets and checks what reaches the maps, their
 * figures and the name of the latest undo step. The fixture builds two maps for each test; a test
 * then selects figures with popoverFor, which opens and refreshes the popover, acts through
 * pickTag or press, and reads the result back from the layout or the figures. Set-up edits run
 * inside quietly, before the popover opens. Parameterised cases cover mixed values, arrangement
 * choices and which controls a selection enables.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/collections/FigureMindmapPopoverController.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXLineFigure.h"

#include <QCheckBox>
#include <QTabWidget>

#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigureMindmapPopoverController;
using tavlocore::TXBaseFigure;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;
using tavlocore::TXMindmapLayout;

// The map must carry a TXMindmapLayout, because the cast result is dereferenced directly. The
// reference is to the map's own layout, so tests use it both to prepare values and to read them
// back.
TXMindmapLayout& layoutOf(const std::shared_ptr<TXCollectionFigure>& map)
{
    return *dynamic_cast<TXMindmapLayout*>(map->layout());
}

// The user picks the entry with the tag, as the pop-up sends it.
void pickTag(QComboBox* popUp, int tag)
{
    // A failed ASSERT leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_TRUE(popUp);
    // findData gives -1 when no entry carries the tag, which the next check reports together with
    // the tag.
    const int index = popUp->findData(tag);
    ASSERT_GE(index, 0) << tag;
    popUp->setCurrentIndex(index);
    // QComboBox does not send activated when the index is set from code, so it is emitted by hand;
    // without it a handler connected to that signal would not run.
    emit popUp->activated(index);
}

// The user shows the control's page and clicks it.
void press(QAbstractButton* button)
{
    ASSERT_TRUE(button);
    // Qt drops mouse clicks on a disabled button, so this stops here instead of letting a later
    // expectation fail for an unclear reason.
    ASSERT_TRUE(button->isEnabled());
    QWidget* popoverView = button->window();
    // Only a button that lies inside one of the tab pages causes a switch; for a button elsewhere
    // in the window the current page stays.
    if (auto* pages = popoverView->findChild<QTabWidget*>(QStringLiteral("mainTabView")))
        for (int index = 0; index < pages->count(); ++index)
            if (pages->widget(index)->isAncestorOf(button))
                pages->setCurrentIndex(index);
    // The page switch and its layout must take effect before the click point is worked out from
    // the button's size. A button 100 wide and 20 high is clicked at (8, 10), one only 10 wide at
    // x = 5, so the point stays inside narrow buttons too.
    QCoreApplication::processEvents();
    // Near the left edge: a check box takes clicks on its box and title only.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(qMin(8, button->width() / 2), button->height() / 2));
}

// gtest builds a new fixture object and calls SetUp for every test, so changes a test makes to its
// maps do not carry over through these members.
class FigureMindmapPopoverTest : public CollectionPopoverFixture {
protected:
    // Two maps side by side, each with two top-level items.
    void SetUp() override
    {
        CollectionPopoverFixture::SetUp();
        // The first map's frame spans x 40 to 240 and the second's 400 to 600, so the frames do
        // not overlap.
        first = addMindmap(2, QRectF(40, 40, 200, 160));
        second = addMindmap(2, QRectF(400, 40, 200, 160));
    }

    // Selects first, then opens, then refreshes, so the controls show the new selection even when
    // a test calls this a second time. Gives null when no popover opens, which is why callers
    // assert the result before using it.
    FigureMindmapPopoverController* popoverFor(const TXFigureList& selection)
    {
        inspect(selection);
        FigureMindmapPopoverController* shown = openPopover<FigureMindmapPopoverController>(mindmapModule());
        if (shown)
            shown->refresh();
        return shown;
    }
    // A null parent stands for the top level, so this gives the map's top-level items, not the
    // root figure. The sorting tests use the same null key for top-level sorting.
    TXFigureList items(const std::shared_ptr<TXCollectionFigure>& map) const { return map->childrenOfFigure(nullptr); }
    // Undo names are compared in localized form, so the expectations do not depend on the language
    // the tests run in.
    static QString undoTitleOf(const char* name) { return platform::localizedString(name); }

    std::shared_ptr<TXCollectionFigure> first;
    std::shared_ptr<TXCollectionFigure> second;
};

TEST_F(FigureMindmapPopoverTest, ThePagesAreChosenByTheirSegments)
{
    FigureMindmapPopoverController* popover = popoverFor({first});
    ASSERT_TRUE(popover);
    controls::SegmentedControl* segments = popover->mainTabSegments();
    ASSERT_EQ(segments->segmentCount(), 4);
    ASSERT_EQ(popover->mainTabView()->count(), 4);
    // The order matters: each label is checked against both the segment and the tab page with the
    // same index.
    const QStringList labels{"Layout", "Styles", "Sorting", "Colors"};
    for (int segment = 0; segment < 4; ++segment) {
        EXPECT_EQ(segments->labelForSegment(segment), labels[segment]);
        EXPECT_EQ(popover->mainTabView()->tabText(segment), labels[segment]);
    }
    EXPECT_EQ(popover->selectedTabLabel(), "Layout");
    // Selecting the segment and then handing the control to the switch method stands in for a
    // click; the page is expected to change by the second call.
    segments->setSelectedSegment(2);
    popover->takeMainTabSwitchFrom(segments);
    EXPECT_EQ(popover->selectedTabLabel(), "Sorting");
    // This compares the direct parent, so wrapping the sort pop-up in another container on the
    // Sorting page would make it fail.
    EXPECT_EQ(popover->mainTabView()->currentWidget(), popover->sortPrimaryPopUp()->parentWidget());

    // The query controls stand on the Layout page.
    QWidget* layoutPage = popover->mainTabView()->widget(0);
    // isAncestorOf accepts any depth, so the query controls may sit inside a nested block on the
    // page.
    EXPECT_TRUE(layoutPage->isAncestorOf(popover->queryBlock()->queryField()));
    EXPECT_TRUE(layoutPage->isAncestorOf(popover->queryBlock()->queryRefreshButton()));
    EXPECT_TRUE(layoutPage->isAncestorOf(popover->queryBlock()->typingMenuButton()));
    EXPECT_TRUE(layoutPage->isAncestorOf(popover->lineStylePopUp()));
}

TEST_F(FigureMindmapPopoverTest, EachPagesControlsFitWithoutOverlapping)
{
    FigureMindmapPopoverController* popover = popoverFor({items(first).at(0)});
    ASSERT_TRUE(popover);
    QTabWidget* pages = popover->mainTabView();
    // The Colors page is laid out by its own side.
    for (int index = 0; index < 3; ++index) {
        popover->selectMainTabSegment(index);
        // Checks only the page's direct children. Their geometry is in the page's own coordinates,
        // which lets it be compared with the page's rect and with each other without mapping.
        QWidget* page = pages->widget(index);
        // The window takes the size a newly shown page asks for a turn or two later.
        const auto settled = [page] {
            // Settled means that no visible control is narrower than its minimum size hint.
            for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (control->isVisible() && control->width() < control->minimumSizeHint().width())
                    return false;
            return true;
        };
        // Events are processed at least once and then for up to 2000 ms. Running out of time is
        // not a failure in itself; the width check below then names the control that is still too
        // narrow.
        QDeadlineTimer deadline(2000);
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        while (!settled() && !deadline.hasExpired());
        ASSERT_TRUE(page->isVisible());
        // Hidden controls are left out, as they may keep stale geometry and take no room on the
        // page.
        std::vector<QWidget*> controls;
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control->isVisible())
                controls.push_back(control);
        ASSERT_FALSE(controls.empty());
        for (QWidget* control : controls) {
            const QRect frame = control->geometry();
            EXPECT_TRUE(page->rect().contains(frame)) << control->objectName().toStdString();
            EXPECT_GE(frame.width(), control->minimumSizeHint().width()) << control->objectName().toStdString();
            // Frames that merely touch do not count as overlapping: one covering x 0 to 49 and a
            // neighbour starting at 50 pass.
            for (QWidget* other : controls)
                if (other != control)
                    EXPECT_FALSE(frame.intersects(other->geometry()))
                        << control->objectName().toStdString() << " / " << other->objectName().toStdString();
        }
    }
}

TEST_F(FigureMindmapPopoverTest, ThePopUpsHoldTheirEntriesAndTags)
{
    FigureMindmapPopoverController* popover = popoverFor({first});
    ASSERT_TRUE(popover);
    // Joins text and tag as "Tree=8" and keeps the order, so the comparison covers wording, tags
    // and sequence. The sequence is not numeric: Right-Down Map with tag 7 stands before Org Chart
    // with tag 6.
    const auto entries = [](const QComboBox* popUp) {
        QStringList shown;
        for (int index = 0; index < popUp->count(); ++index)
            shown << QStringLiteral("%1=%2").arg(popUp->itemText(index)).arg(popUp->itemData(index).toInt());
        return shown;
    };
    EXPECT_EQ(entries(popover->arrangementStylePopUp()),
              (QStringList{"Radial Map=1", "Right Map=2", "Left Map=3", "Top-Down Map=4", "Bottom-Up Map=5",
                           "Right-Down Map=7", "Org Chart=6", "Tree=8"}));
    EXPECT_EQ(entries(popover->lineStylePopUp()),
              (QStringList{"Straight=0", "Curved=1", "Elbow=2", "Rounded Elbow=3"}));
    EXPECT_EQ(entries(popover->lineThicknessPopUp()), (QStringList{"Thin=100", "Medium=200", "Thick=300"}));
    EXPECT_EQ(popover->sortPrimaryPopUp()->itemText(0), "Manually");
    EXPECT_EQ(popover->sortSecondaryPopUp()->count(), popover->sortPrimaryPopUp()->count() - 1);
}

// One row of the refresh test. In each two-element array the first value goes to the first map and
// the second to the second map.
struct CollectionRefreshCase {
    const char* name;
    int arrangements[2];
    int lineStyles[2];
    int thicknesses[2];
    // Shown tags (-1: no selection) and enabled states.
    int shownArrangement, shownLineStyle, shownThickness;
    bool lineStyleEnabled, thicknessEnabled;
};

class MindmapCollectionRefresh : public FigureMindmapPopoverTest,
                                 public ::testing::WithParamInterface<CollectionRefreshCase> {};

TEST_P(MindmapCollectionRefresh, ShowsTheMapsValuesOrNoneWhenTheyDiffer)
{
    const CollectionRefreshCase& c = GetParam();
    quietly([&] {
        int index = 0;
        // The index moves along with the maps, so this list must keep the order of the arrays in
        // the case.
        for (const auto& map : {first, second}) {
            layoutOf(map).setArrangementStyle(c.arrangements[index]);
            layoutOf(map).setLineStyle(c.lineStyles[index]);
            layoutOf(map).setLineThickness(c.thicknesses[index]);
            ++index;
        }
    });
    FigureMindmapPopoverController* popover = popoverFor({first, second});
    ASSERT_TRUE(popover);
    // Turns "nothing selected" into -1, which cannot be mistaken for an entry because the tags of
    // these three pop-ups are all 0 or higher.
    const auto shownTag = [](const QComboBox* popUp) {
        return popUp->currentIndex() < 0 ? -1 : popUp->currentData().toInt();
    };
    // The arrangement pop-up stays enabled even when the maps differ, unlike the line style and
    // thickness pop-ups, so a mixed selection can still be given one arrangement.
    EXPECT_TRUE(popover->arrangementStylePopUp()->isEnabled());
    EXPECT_EQ(shownTag(popover->arrangementStylePopUp()), c.shownArrangement);
    EXPECT_EQ(shownTag(popover->lineStylePopUp()), c.shownLineStyle);
    EXPECT_EQ(shownTag(popover->lineThicknessPopUp()), c.shownThickness);
    EXPECT_EQ(popover->lineStylePopUp()->isEnabled(), c.lineStyleEnabled);
    EXPECT_EQ(popover->lineThicknessPopUp()->isEnabled(), c.thicknessEnabled);
}

// Each value is judged on its own. In LineStylesDiffer the styles 0 and 3 give -1 and a disabled
// pop-up, while the shared arrangement 2 and thickness 100 are still shown. The case name becomes
// part of the test name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    FigureMindmapPopover, MindmapCollectionRefresh,
    ::testing::Values(
        CollectionRefreshCase{"AllAlike", {4, 4}, {1, 1}, {200, 200}, 4, 1, 200, true, true},
        CollectionRefreshCase{"RadialAndTree", {1, 8}, {0, 0}, {100, 100}, -1, 0, 100, true, true},
        CollectionRefreshCase{"LineStylesDiffer", {2, 2}, {0, 3}, {100, 100}, 2, -1, 100, false, true},
        CollectionRefreshCase{"ThicknessesDiffer", {2, 2}, {2, 2}, {100, 300}, 2, 2, -1, true, false}),
    [](const ::testing::TestParamInfo<CollectionRefreshCase>& info) { return std::string(info.param.name); });

// One row of the arrangement test: the tag to pick and the outcome expected on both maps.
struct ArrangementCase {
    const char* name;
    int chosen;
    // The line style both maps end with; they start straight.
    int lineStyle;
};

class MindmapArrangementChoice : public FigureMindmapPopoverTest,
                                 public ::testing::WithParamInterface<ArrangementCase> {};

TEST_P(MindmapArrangementChoice, SetsEveryMapAndElbowsTheChartsAndTrees)
{
    const ArrangementCase& c = GetParam();
    // The maps start with different arrangements, so the pop-up must show no entry at first and
    // the pick has to bring both to the same value.
    quietly([&] {
        layoutOf(first).setArrangementStyle(tavlocore::kTXMindmapArrangementRadial);
        layoutOf(second).setArrangementStyle(tavlocore::kTXMindmapArrangementTree);
    });
    FigureMindmapPopoverController* popover = popoverFor({first, second});
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->arrangementStylePopUp()->currentIndex(), -1);

    pickTag(popover->arrangementStylePopUp(), c.chosen);
    for (const auto& map : {first, second}) {
        EXPECT_EQ(layoutOf(map).arrangementStyle(), c.chosen);
        EXPECT_EQ(layoutOf(map).lineStyle(), c.lineStyle);
    }
    EXPECT_EQ(undoName(), undoTitleOf("Set Type"));
}

// Tags 6, 7 and 8 must also switch the lines to 2, the Elbow entry. Tag 3 must leave them at 0,
// Straight, which shows that the change of line style depends on the arrangement picked.
INSTANTIATE_TEST_SUITE_P(FigureMindmapPopover, MindmapArrangementChoice,
                         ::testing::Values(ArrangementCase{"OrgChart", 6, 2}, ArrangementCase{"RightDown", 7, 2},
                                           ArrangementCase{"Tree", 8, 2}, ArrangementCase{"LeftMap", 3, 0}),
                         [](const ::testing::TestParamInfo<ArrangementCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FigureMindmapPopoverTest, LineStyleThicknessAndResetChangeEveryMap)
{
    FigureMindmapPopoverController* popover = popoverFor({first, second});
    ASSERT_TRUE(popover);
    // Both maps must change from a single pick. The undo name is read after each command, before
    // the next one replaces it.
    pickTag(popover->lineStylePopUp(), 3);
    EXPECT_EQ(layoutOf(first).lineStyle(), 3);
    EXPECT_EQ(layoutOf(second).lineStyle(), 3);
    EXPECT_EQ(undoName(), undoTitleOf("Set Line Style"));

    pickTag(popover->lineThicknessPopUp(), 300);
    EXPECT_EQ(layoutOf(first).lineThickness(), 300);
    EXPECT_EQ(layoutOf(second).lineThickness(), 300);
    EXPECT_EQ(undoName(), undoTitleOf("Set Line Thickness"));

    // One value is read from each map: the first map's line style goes from 3 back to 0 and the
    // second map's thickness from 300 back to 100, so the reset has to reach both maps and both
    // settings.
    press(popover->resetLayoutButton());
    EXPECT_EQ(layoutOf(first).lineStyle(), 0);
    EXPECT_EQ(layoutOf(second).lineThickness(), 100);
    EXPECT_EQ(undoName(), undoTitleOf("Reset Layout"));
}

TEST_F(FigureMindmapPopoverTest, ARelationshipJoinsTheCentresOfTwoItemsInTheFirstMapsLayer)
{
    // The two items belong to different maps, so the test can tell that the line lands in the
    // first map's layer.
    const auto a = items(first).at(0);
    const auto b = items(second).at(1);
    FigureMindmapPopoverController* popover = popoverFor({a, b});
    ASSERT_TRUE(popover);
    const auto layer = first->layer();
    ASSERT_TRUE(layer);
    // Counted before the click; the new line is then expected as the one extra figure at the back
    // of the layer's list.
    const std::size_t before = layer->figures().size();

    press(popover->addRelationshipButton());
    ASSERT_EQ(layer->figures().size(), before + 1);
    auto line = std::dynamic_pointer_cast<tavlocore::TXLineFigure>(layer->figures().back());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->lineType(), tavlocore::kTXLineTypeCurved);
    ASSERT_EQ(line->numberOfPoints(), 3) << "one midpoint";
    // The ends follow the selection order {a, b}: point 0 and the end read with false belong to a,
    // the last endpoint and the end read with true to b.
    EXPECT_EQ(line->rotatedPointAtIndex(0), a->bounds().center());
    EXPECT_EQ(line->rotatedPointAtIndex(line->lastEndpointIndex()), b->bounds().center());
    EXPECT_EQ(line->attachedFigureUUIDOfEnd(false), a->uuid());
    EXPECT_EQ(line->attachedFigureUUIDOfEnd(true), b->uuid());
    EXPECT_EQ(undoName(), undoTitleOf("Add Relationship"));
}

// One row of the enabling test: which candidates to select and which groups of controls must then
// be enabled.
struct ItemEnablingCase {
    const char* name;
    // Indexes into [map, root, item 1, item 2, child of item 1].
    std::vector<int> selection;
    bool relationship, siblingStyles, boundary, sorting;
};

class MindmapItemEnabling : public FigureMindmapPopoverTest,
                            public ::testing::WithParamInterface<ItemEnablingCase> {};

TEST_P(MindmapItemEnabling, EnablesWhatTheSelectedItemsCanTake)
{
    const ItemEnablingCase& c = GetParam();
    const auto child = addItem(*first, QStringLiteral("Child"), items(first).at(0));
    // The order here gives the indexes in the case table their meaning, so a new candidate belongs
    // at the end. An index past the end makes at() throw.
    const TXFigureList candidates{first, first->rootFigure(), items(first).at(0), items(first).at(1), child};
    TXFigureList selection;
    for (int index : c.selection)
        selection.push_back(candidates.at(index));
    FigureMindmapPopoverController* popover = popoverFor(selection);
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->addRelationshipButton()->isEnabled(), c.relationship);
    // The casts give the braced list one element type, which the loop needs to deduce it. These
    // four buttons share one expected state, and the object name tells which one failed.
    for (QWidget* control : {static_cast<QWidget*>(popover->copyFigureStyleToSiblingsButton()),
                             static_cast<QWidget*>(popover->copyFigureStyleToSiblingsAndCousinsButton()),
                             static_cast<QWidget*>(popover->copyFigureStyleToSiblingsCousinsAndChildrenButton()),
                             static_cast<QWidget*>(popover->setFigureStyleAsLevelDefaultButton())})
        EXPECT_EQ(control->isEnabled(), c.siblingStyles) << control->objectName().toStdString();
    EXPECT_EQ(popover->drawsBoundaryCheckbox()->isEnabled(), c.boundary);
    EXPECT_EQ(popover->sortPrimaryPopUp()->isEnabled(), c.sorting);
    EXPECT_EQ(popover->sortRecursivelyCheckbox()->isEnabled(), c.sorting);
    // Resetting the layout and applying the branch style must stay enabled for every selection in
    // the table, so the cases have no field for them.
    EXPECT_TRUE(popover->resetLayoutButton()->isEnabled());
    EXPECT_TRUE(popover->applyDefaultStyleToSelectedBranchButton()->isEnabled());
}

// In these cases a relationship needs exactly two items, while sibling styles and the boundary
// need exactly one. Sorting is open to the root and to items, but not to the map alone.
INSTANTIATE_TEST_SUITE_P(
    FigureMindmapPopover, MindmapItemEnabling,
    ::testing::Values(ItemEnablingCase{"TheMapAlone", {0}, false, false, false, false},
                      ItemEnablingCase{"TheRootAlone", {1}, false, false, false, true},
                      ItemEnablingCase{"OneItem", {2}, false, true, true, true},
                      ItemEnablingCase{"TwoItems", {2, 3}, true, false, false, true},
                      ItemEnablingCase{"ThreeItems", {2, 3, 4}, false, false, false, true}),
    [](const ::testing::TestParamInfo<ItemEnablingCase>& info) { return std::string(info.param.name); });

TEST_F(FigureMindmapPopoverTest, TheRootsBranchStyleRestylesTheWholeMap)
{
    const auto item = items(first).at(0);
    const auto other = items(first).at(1);
    const auto child = addItem(*first, QStringLiteral("Child"), item);
    // The item serves as a brush: it is coloured red and its style stored as the default for level
    // 1, then green for level 2. Its own style is saved first and put back last, so it does not
    // start out with the colour the command should give it.
    quietly([&] {
        const QVariantMap plain = item->currentStyle();
        item->setPenColor(QColor(Qt::red));
        first->setLevelDefaultStyle(1, item->currentStyle());
        item->setPenColor(QColor(Qt::green));
        first->setLevelDefaultStyle(2, item->currentStyle());
        item->setAttributesWithStyle(plain);
    });
    FigureMindmapPopoverController* popover = popoverFor({first->rootFigure()});
    ASSERT_TRUE(popover);
    EXPECT_FALSE(popover->copyFigureStyleToSiblingsButton()->isEnabled());

    press(popover->applyDefaultStyleToSelectedBranchButton());
    // Level 1 is the top-level items and level 2 their children, so both items turn red and the
    // child green.
    EXPECT_EQ(item->penColor(), QColor(Qt::red));
    EXPECT_EQ(other->penColor(), QColor(Qt::red));
    EXPECT_EQ(child->penColor(), QColor(Qt::green));
    EXPECT_EQ(undoName(), undoTitleOf("Style Change"));
}

TEST_F(FigureMindmapPopoverTest, AnItemAndItsDescendantTakeTheBranchStyleInOneStep)
{
    const auto item = items(first).at(0);
    const auto other = items(first).at(1);
    const auto child = addItem(*first, QStringLiteral("Child"), item);
    QColor otherColor;
    quietly([&] {
        const QVariantMap plain = item->currentStyle();
        item->setPenColor(QColor(Qt::red));
        first->setLevelDefaultStyle(1, item->currentStyle());
        item->setPenColor(QColor(Qt::green));
        first->setLevelDefaultStyle(2, item->currentStyle());
        item->setAttributesWithStyle(plain);
        // The second item is not selected, so its colour is kept to show later that the command
        // stayed within the chosen branch.
        otherColor = other->penColor();
    });
    const QColor before = item->penColor();
    // The child already lies in the item's branch and is listed ahead of it, so the selection
    // overlaps itself. Each figure must still get the style of its own level.
    FigureMindmapPopoverController* popover = popoverFor({child, item});
    ASSERT_TRUE(popover);

    press(popover->applyDefaultStyleToSelectedBranchButton());
    EXPECT_EQ(item->penColor(), QColor(Qt::red));
    EXPECT_EQ(child->penColor(), QColor(Qt::green));
    EXPECT_EQ(other->penColor(), otherColor) << "outside the branch";
    EXPECT_EQ(undoName(), undoTitleOf("Style Change"));
    // A single undo must restore both figures; a separate step for each would leave one of them
    // restyled. The child is compared with the item's old colour, so the two are expected to start
    // alike.
    view->undoManager()->undo();
    EXPECT_EQ(item->penColor(), before);
    EXPECT_EQ(child->penColor(), before) << "one step takes the branch back";
}

TEST_F(FigureMindmapPopoverTest, OneItemsStyleGoesToItsSiblingsCousinsAndChildren)
{
    const auto item = items(first).at(0);
    const auto sibling = items(first).at(1);
    const auto child = addItem(*first, QStringLiteral("Child"), item);
    const auto cousin = addItem(*first, QStringLiteral("Cousin"), sibling);
    // Blue marks the style being copied: any figure that turns blue later was reached by a
    // command.
    quietly([&] { child->setPenColor(QColor(Qt::blue)); });
    FigureMindmapPopoverController* popover = popoverFor({child});
    ASSERT_TRUE(popover);

    // The child is the only child of its parent, so this command has no sibling to change, and the
    // cousin under the other item must keep its colour.
    press(popover->copyFigureStyleToSiblingsButton());
    EXPECT_NE(cousin->penColor(), QColor(Qt::blue)) << "a cousin is no sibling";

    press(popover->setFigureStyleAsLevelDefaultButton());
    // The child sits two levels below the root, so its whole style, not just the pen colour, must
    // become the default for level 2.
    EXPECT_EQ(first->levelDefaultStyle(2), child->currentStyle());
    EXPECT_NE(cousin->penColor(), QColor(Qt::blue)) << "existing figures keep their look";

    press(popover->copyFigureStyleToSiblingsAndCousinsButton());
    EXPECT_EQ(cousin->penColor(), QColor(Qt::blue));
    // The parent is on another level, so copying to siblings and cousins must not reach it.
    EXPECT_NE(item->penColor(), QColor(Qt::blue));

    // Added under the cousin so that the last command has a child to reach beyond the selected
    // item's own level. The popover is then opened again for the same child.
    const auto grandchild = addItem(*first, QStringLiteral("Grandchild"), cousin);
    popover = popoverFor({child});
    press(popover->copyFigureStyleToSiblingsCousinsAndChildrenButton());
    EXPECT_EQ(grandchild->penColor(), QColor(Qt::blue));
    EXPECT_EQ(undoName(), undoTitleOf("Style Change"));
}

TEST_F(FigureMindmapPopoverTest, TheBoundaryBoxSetsTheItemsBoundary)
{
    const auto item = items(first).at(0);
    FigureMindmapPopoverController* popover = popoverFor({item});
    ASSERT_TRUE(popover);
    // The box must start unchecked, since the click toggles it and would otherwise clear the
    // boundary.
    EXPECT_FALSE(popover->drawsBoundaryCheckbox()->isChecked());
    press(popover->drawsBoundaryCheckbox());
    EXPECT_TRUE(layoutOf(first).figureDrawsBoundary(item));
    EXPECT_EQ(undoName(), undoTitleOf("Draws Boundary"));
    // Refreshing must keep the box checked, so the boundary just stored has to be what the popover
    // shows.
    popover->refresh();
    EXPECT_TRUE(popover->drawsBoundaryCheckbox()->isChecked());
}

TEST_F(FigureMindmapPopoverTest, SortingIsStoredForTheParentsOfTheSelectedItems)
{
    const auto item = items(first).at(0);
    const auto child = addItem(*first, QStringLiteral("Child"), item);
    const auto otherChild = addItem(*second, QStringLiteral("Other"), items(second).at(1));
    // The selected items have different parents in different maps, so one pick must be stored in
    // two places.
    FigureMindmapPopoverController* popover = popoverFor({child, otherChild});
    ASSERT_TRUE(popover);
    EXPECT_FALSE(popover->sortSecondaryPopUp()->isEnabled()) << "manual order has no second technique";

    pickTag(popover->sortPrimaryPopUp(), 104);
    // The refresh lets the popover take in the new primary technique; only then is the secondary
    // pop-up expected to be enabled.
    popover->refresh();
    EXPECT_TRUE(popover->sortSecondaryPopUp()->isEnabled());
    pickTag(popover->sortSecondaryPopUp(), 1);
    // The list holds the primary technique first and the secondary second, stored under the parent
    // of the selected item and not under the item itself.
    EXPECT_EQ(first->sortingTechniquesForChildrenOfFigure(item), (QList<int>{104, 1}));
    EXPECT_EQ(second->sortingTechniquesForChildrenOfFigure(items(second).at(1)), (QList<int>{104, 1}));
    EXPECT_TRUE(first->sortingTechniquesForChildrenOfFigure(nullptr).isEmpty()) << "only the items' parents";
    EXPECT_EQ(undoName(), undoTitleOf("Sorting"));
    popover->refresh();
    EXPECT_EQ(popover->sortPrimaryPopUp()->currentData().toInt(), 104);
    EXPECT_EQ(popover->sortSecondaryPopUp()->currentData().toInt(), 1);

    // Recursion is stored for each parent separately from the techniques and has an undo name of
    // its own.
    press(popover->sortRecursivelyCheckbox());
    EXPECT_TRUE(first->sortingRecursivelyForChildrenOfFigure(item));
    EXPECT_TRUE(second->sortingRecursivelyForChildrenOfFigure(items(second).at(1)));
    EXPECT_EQ(undoName(), undoTitleOf("Sort Recursively"));

    // Picking tag 0 must clear the whole list, including the secondary technique 1. After the
    // refresh the secondary pop-up is disabled and shows no entry.
    pickTag(popover->sortPrimaryPopUp(), 0);
    EXPECT_TRUE(first->sortingTechniquesForChildrenOfFigure(item).isEmpty());
    popover->refresh();
    EXPECT_FALSE(popover->sortSecondaryPopUp()->isEnabled());
    EXPECT_EQ(popover->sortSecondaryPopUp()->currentIndex(), -1);
}

TEST_F(FigureMindmapPopoverTest, SortingWithOnlyTheMapsSetsTheirTopLevels)
{
    FigureMindmapPopoverController* popover = popoverFor({first, second});
    ASSERT_TRUE(popover);
    // No item: the pop-up stays disabled, the command still serves the maps.
    popover->sortPrimaryPopUp()->setCurrentIndex(popover->sortPrimaryPopUp()->findData(101));
    // The command is called directly with the pop-up, without going through the activated signal.
    popover->takeSortingFrom(popover->sortPrimaryPopUp());
    // With only maps selected the technique is stored under the null key, the top level of each
    // map. No secondary was chosen, so the list has one element.
    EXPECT_EQ(first->sortingTechniquesForChildrenOfFigure(nullptr), (QList<int>{101}));
    EXPECT_EQ(second->sortingTechniquesForChildrenOfFigure(nullptr), (QList<int>{101}));
}

TEST_F(FigureMindmapPopoverTest, SortingWithOnlyTheRootChangesNothingButIsNamed)
{
    FigureMindmapPopoverController* popover = popoverFor({first->rootFigure()});
    ASSERT_TRUE(popover);
    // Leaves a different undo name behind first, so that finding "Sorting" at the end can only
    // come from the sort command.
    pickTag(popover->arrangementStylePopUp(), 6);
    ASSERT_EQ(undoName(), undoTitleOf("Set Type"));
    pickTag(popover->sortPrimaryPopUp(), 1);
    // Both keys that could stand for the root's children are checked, null and the root figure
    // itself, and neither may receive the technique.
    EXPECT_TRUE(first->sortingTechniquesForChildrenOfFigure(nullptr).isEmpty());
    EXPECT_TRUE(first->sortingTechniquesForChildrenOfFigure(first->rootFigure()).isEmpty());
    EXPECT_EQ(undoName(), undoTitleOf("Sorting"));
}

} // namespace

} // namespace tavlo::journeys
