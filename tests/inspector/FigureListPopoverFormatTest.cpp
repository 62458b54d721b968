/*
 * Drives the List popover with real widget clicks and typed text, then checks the list model, the
 * widget state and the name of the undo step. Each test builds lists on a canvas, sets their
 * starting values inside quietly(), and only then opens the popover on a selection through
 * popoverFor(). The selection is kept in the fixture, so reinspect() can show it again after the
 * model changes. Much of the checking concerns selections whose values differ: number fields go
 * empty and their steppers turn relative, while pop-ups and check boxes fall back to a fixed
 * state.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/collections/FigureListInspectorController.h"
#include "inspector/collections/FigureListPopoverController.h"
#include "platform/Localization.h"
#include "tavlocore/collections/TXListLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <ostream>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigureListPopoverController;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;
using tavlocore::TXListLayout;

using List = std::shared_ptr<TXCollectionFigure>;

// Shared helpers for the tests below. Model changes go through layoutOf() or the list itself,
// widget changes through the popover returned by popoverFor(), and reinspect() brings the widgets
// up to date with the model.
class FigureListPopoverFormatTest : public CollectionPopoverFixture {
protected:
    // Callers dereference the result directly, so the list must carry a TXListLayout; with another
    // kind of layout the cast yields null.
    static TXListLayout* layoutOf(const List& list) { return dynamic_cast<TXListLayout*>(list->layout()); }

    // Columns keep lists side by side without overlap: column 0 spans x 40 to 220 and column 1
    // starts at 280. Use a different column for each list in a test.
    List addList(int items, int column = 0)
    {
        return addCollection(TXListLayout::collectionLayout(), QRectF(40 + 240 * column, 40, 180, 160), items);
    }

    // A list whose first item has one child: items on levels 1 and 2.
    List addListOfTwoLevels(int column = 0)
    {
        // Two top-level items plus the child make three items, and the child hangs under the first
        // of them, so front() leads to both levels.
        List list = addList(2, column);
        addItem(*list, QStringLiteral("Child"), list->childrenOfFigure(nullptr).front());
        return list;
    }

    // The selection inspected and the List popover open on it.
    FigureListPopoverController* popoverFor(const TXFigureList& selection)
    {
        // Remembered before inspecting, because reinspect() replays this selection rather than
        // asking the canvas for it.
        shown = selection;
        inspect(selection);
        settle();
        return openPopover<FigureListPopoverController>(
            collectionModule("FigureListInspectorController"));
    }

    // As the framework does after a change of the model.
    void reinspect()
    {
        // The popover stays open here, so widget pointers a test fetched earlier are still used
        // afterwards.
        inspect(shown);
        settle();
    }

    // The selection reinspect() will show. Tests that switch selection assign it first and then
    // call reinspect(), without opening the popover again.
    TXFigureList shown;
};

TEST_F(FigureListPopoverFormatTest, DifferingPrefixStylesShowTagZeroAndAChoiceSetsBothAsOneStep)
{
    const List first = addList(1, 0);
    const List second = addList(1, 1);
    quietly([&] {
        layoutOf(first)->setPrefixStyle(tavlocore::kTXListPrefixBullet);
        layoutOf(second)->setPrefixStyle(tavlocore::kTXListPrefixCheckbox);
    });
    FigureListPopoverController* popover = popoverFor({first, second});
    ASSERT_TRUE(popover);
    QComboBox* popUp = popover->prefixStylePopUp();
    ASSERT_TRUE(popUp->isEnabled());
    // Tag 0 stands for "no common style" here: one list has bullets and the other check boxes, so
    // neither tag would be true for both.
    EXPECT_EQ(popUp->currentData().toInt(), 0);

    choosePopUpItem(popUp, popUp->findData(int(tavlocore::kTXListPrefixNumber)));
    EXPECT_EQ(layoutOf(first)->prefixStyle(), quint32(tavlocore::kTXListPrefixNumber));
    EXPECT_EQ(layoutOf(second)->prefixStyle(), quint32(tavlocore::kTXListPrefixNumber));
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Bullet Format"));
    reinspect();
    EXPECT_EQ(popUp->currentData().toInt(), int(tavlocore::kTXListPrefixNumber));

    // A single undo has to bring back two different old styles, which shows that the change kept
    // each list's own value and did not open one step per list.
    undo();
    EXPECT_EQ(layoutOf(first)->prefixStyle(), quint32(tavlocore::kTXListPrefixBullet));
    EXPECT_EQ(layoutOf(second)->prefixStyle(), quint32(tavlocore::kTXListPrefixCheckbox)) << "one step for both";
}

TEST_F(FigureListPopoverFormatTest, ExpandingShowsOnWhileTheListsDifferAndOffMakesBothAlwaysExpanded)
{
    const List first = addList(1, 0);
    const List second = addList(1, 1);
    // The model flag is the reverse of the check box: always expanded means that expanding and
    // collapsing is not offered. Only the first list has it set, so the two lists differ.
    quietly([&] { layoutOf(first)->setAlwaysExpanded(true); });
    FigureListPopoverController* popover = popoverFor({first, second});
    ASSERT_TRUE(popover);
    QCheckBox* box = popover->showExpandCollapseCheckbox();
    ASSERT_TRUE(box->isEnabled());
    // One list that still allows expanding is enough to show on, unlike the title box in the next
    // test, which shows off when lists differ.
    EXPECT_TRUE(box->isChecked());

    // The click turns the box off, which stores true in both layouts; the first list already had
    // that value and the second one changes.
    QTest::mouseClick(box, Qt::LeftButton);
    settle();
    EXPECT_TRUE(layoutOf(first)->isAlwaysExpanded());
    EXPECT_TRUE(layoutOf(second)->isAlwaysExpanded());
    EXPECT_EQ(undoName(), platform::localizedString("Allow Expand/Collapse"));
    reinspect();
    EXPECT_FALSE(box->isChecked());
}

TEST_F(FigureListPopoverFormatTest, TheTitleBoxShowsTheSharedVisibilityAndSetsEveryList)
{
    const List first = addList(1, 0);
    const List second = addList(1, 1);
    quietly([&] { layoutOf(second)->setTitleVisible(false); });
    FigureListPopoverController* popover = popoverFor({first, second});
    ASSERT_TRUE(popover);
    QCheckBox* box = popover->showListTitleCheckbox();
    EXPECT_FALSE(box->isChecked()) << "differing lists show off";
    // From the off state shown for differing lists, one click means on, so the hidden title
    // appears and the visible one stays.
    QTest::mouseClick(box, Qt::LeftButton);
    settle();
    EXPECT_TRUE(layoutOf(first)->isTitleVisible());
    EXPECT_TRUE(layoutOf(second)->isTitleVisible());
    EXPECT_EQ(undoName(), platform::localizedString("List Title Visibilty"));
}

TEST_F(FigureListPopoverFormatTest, ATypedCustomPrefixGoesToEveryLevelOfTheFirstList)
{
    const List list = addListOfTwoLevels();
    const auto top = list->childrenOfFigure(nullptr).front();
    const auto child = list->childrenOfFigure(top).front();
    // The two levels get different prefixes but the same bullet, so one selection covers both
    // displays: an empty field for "x" and "y", and the common value "1" in the pop-up.
    quietly([&] {
        for (const int level : {1, 2})
            layoutOf(list)->setPrefixStyleIsCustomForLevel(true, level);
        layoutOf(list)->setCustomPrefixForLevel(QStringLiteral("x"), 1);
        layoutOf(list)->setCustomPrefixForLevel(QStringLiteral("y"), 2);
        layoutOf(list)->setCustomBulletForLevel(QStringLiteral("1"), 1);
        layoutOf(list)->setCustomBulletForLevel(QStringLiteral("1"), 2);
    });
    FigureListPopoverController* popover = popoverFor({top, child});
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->levelCustomCheckbox()->isChecked());
    ASSERT_TRUE(popover->customPrefixField()->isEnabled());
    EXPECT_TRUE(popover->customPrefixField()->text().isEmpty());
    EXPECT_EQ(popover->customBulletPopUp()->currentText(), QStringLiteral("1")) << "the shared bullet";

    typeIntoField(popover->customPrefixField(), QStringLiteral("A"));
    settle();
    EXPECT_EQ(layoutOf(list)->customPrefixForLevel(1), QStringLiteral("A"));
    EXPECT_EQ(layoutOf(list)->customPrefixForLevel(2), QStringLiteral("A"));
    EXPECT_EQ(undoName(), platform::localizedString("Set Custom Prefix"));

    // Choosing a bullet must also reach both levels, under an undo name of its own, separate from
    // the one for the prefix.
    choosePopUpItem(popover->customBulletPopUp(), popover->customBulletPopUp()->findText(QStringLiteral("a")));
    EXPECT_EQ(layoutOf(list)->customBulletForLevel(1), QStringLiteral("a"));
    EXPECT_EQ(layoutOf(list)->customBulletForLevel(2), QStringLiteral("a"));
    EXPECT_EQ(undoName(), platform::localizedString("Set Custom Bullet"));
}

TEST_F(FigureListPopoverFormatTest, TheLevelBoxNeedsAnItemAndDisablesTheCustomControlsWhileOff)
{
    const List list = addListOfTwoLevels();
    const auto top = list->childrenOfFigure(nullptr).front();
    const auto child = list->childrenOfFigure(top).front();
    // Only level 2 becomes custom, so the child and its parent give opposite answers and selecting
    // both gives a mixed one.
    quietly([&] { layoutOf(list)->setPrefixStyleIsCustomForLevel(true, 2); });

    // One selection with the state expected for the level box and for the three custom controls.
    // In these rows the controls are enabled exactly when the box is both enabled and on.
    struct Case {
        const char* name;
        TXFigureList selection;
        bool boxEnabled, boxOn, controlsEnabled;
    };
    // With the list alone there is no item to take a level from, so the box itself is disabled. A
    // mixed selection keeps the box enabled but off, and the custom controls stay disabled even
    // though level 2 is custom.
    const Case cases[] = {
        {"the list alone", {list}, false, false, false},
        {"a custom level", {child}, true, true, true},
        {"a plain level", {top}, true, false, false},
        {"both levels: differing", {top, child}, true, false, false},
    };
    FigureListPopoverController* popover = popoverFor({list});
    ASSERT_TRUE(popover);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown = c.selection;
        reinspect();
        EXPECT_EQ(popover->levelCustomCheckbox()->isEnabled(), c.boxEnabled);
        EXPECT_EQ(popover->levelCustomCheckbox()->isChecked(), c.boxOn);
        EXPECT_EQ(popover->customPrefixField()->isEnabled(), c.controlsEnabled);
        EXPECT_EQ(popover->customBulletPopUp()->isEnabled(), c.controlsEnabled);
        EXPECT_EQ(popover->customSuffixField()->isEnabled(), c.controlsEnabled);
    }

    shown = {top, child};
    reinspect();
    // Clicking the mixed, off box turns it on for both levels: level 1 changes from plain to
    // custom and level 2 remains custom.
    QTest::mouseClick(popover->levelCustomCheckbox(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(layoutOf(list)->prefixStyleIsCustomForLevel(1));
    EXPECT_TRUE(layoutOf(list)->prefixStyleIsCustomForLevel(2));
    EXPECT_EQ(undoName(), platform::localizedString("Set Custom List Format"));
}

// Spacings of levels 1 and 2 before a single click of the stepper, the direction of the click, and
// the spacings expected after it.
struct LevelStepCase {
    double first, second;
    bool up;
    double expectedFirst, expectedSecond;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LevelStepCase. Without it a failing case would be printed as raw bytes instead of, say, "5 and 1
// up".
void PrintTo(const LevelStepCase& step, std::ostream* out)
{
    *out << step.first << " and " << step.second << (step.up ? " up" : " down");
}

// WithParamInterface adds only the parameter access. The test base class already comes from the
// fixture, and TestWithParam would bring in a second one.
class FigureListPopoverLevelStepTest : public FigureListPopoverFormatTest,
                                       public ::testing::WithParamInterface<LevelStepCase> {};

TEST_P(FigureListPopoverLevelStepTest, DifferingLevelSpacingsStepEachLevelAndNoneReachesZero)
{
    const LevelStepCase& step = GetParam();
    const List list = addListOfTwoLevels();
    const auto top = list->childrenOfFigure(nullptr).front();
    const auto child = list->childrenOfFigure(top).front();
    quietly([&] {
        layoutOf(list)->setLineSpacingForLevel(step.first, 1);
        layoutOf(list)->setLineSpacingForLevel(step.second, 2);
    });
    FigureListPopoverController* popover = popoverFor({top, child});
    ASSERT_TRUE(popover);
    QSpinBox* stepper = popover->lineSpacingStepper();
    EXPECT_TRUE(popover->lineSpacingField()->text().isEmpty());
    EXPECT_EQ(stepper->value(), 0);
    // In relative mode the stepper holds a change, not a spacing: it rests at 0 and has room for
    // one step down. The assertion comes before the click because a minimum of 0 would make
    // stepping down impossible.
    ASSERT_EQ(stepper->minimum(), -stepper->singleStep()) << "relative: the minimum is below 0";

    clickStepper(stepper, step.up);
    settle();
    // Exact comparison of doubles works here because the spacings are small whole numbers moved by
    // whole steps.
    EXPECT_EQ(layoutOf(list)->lineSpacingForLevel(1), step.expectedFirst);
    EXPECT_EQ(layoutOf(list)->lineSpacingForLevel(2), step.expectedSecond);
    EXPECT_EQ(stepper->value(), 0) << "back at 0 for the next click";
    EXPECT_EQ(undoName(), platform::localizedString("Set Line Spacing"));
}

// The last two cases end alike from different starts: 2 steps down to 1, whereas 1 would become 0
// and is left at 1, while the other level still goes from 5 to 4.
INSTANTIATE_TEST_SUITE_P(Spacings, FigureListPopoverLevelStepTest,
                         ::testing::Values(LevelStepCase{5, 1, true, 6, 2}, LevelStepCase{5, 2, false, 4, 1},
                                           // Stepped to 0 the second keeps its spacing.
                                           LevelStepCase{5, 1, false, 4, 1}));

TEST_F(FigureListPopoverFormatTest, AListsOwnSpacingShowsAndTypedGoesToEveryListWithoutItems)
{
    const List first = addList(1, 0);
    const List second = addList(1, 1);
    quietly([&] {
        layoutOf(first)->setLineSpacing(6);
        layoutOf(second)->setLineSpacing(6);
    });
    FigureListPopoverController* popover = popoverFor({first, second});
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->lineSpacingField()->text(), QStringLiteral("6"));
    // When the lists agree the stepper holds the spacing itself, and a minimum of at least 1 keeps
    // a click from bringing it to 0.
    EXPECT_GE(popover->lineSpacingStepper()->minimum(), 1) << "absolute while they agree";
    EXPECT_EQ(popover->lineSpacingStepper()->value(), 6);

    // Called without a direction, the helper steps up, so the common 6 becomes 7 in both lists.
    clickStepper(popover->lineSpacingStepper());
    settle();
    EXPECT_EQ(layoutOf(first)->lineSpacing(), 7.0);
    EXPECT_EQ(layoutOf(second)->lineSpacing(), 7.0);
    EXPECT_EQ(popover->lineSpacingField()->text(), QStringLiteral("7")) << "the field follows the stepper";

    typeIntoField(popover->lineSpacingField(), QStringLiteral("12"));
    settle();
    EXPECT_EQ(layoutOf(first)->lineSpacing(), 12.0);
    EXPECT_EQ(layoutOf(second)->lineSpacing(), 12.0);
    EXPECT_EQ(undoName(), platform::localizedString("Set Line Spacing"));

    // Nothing between lines shows as differing spacings do.
    quietly([&] { layoutOf(first)->setLineSpacing(0); layoutOf(second)->setLineSpacing(0); });
    reinspect();
    EXPECT_TRUE(popover->lineSpacingField()->text().isEmpty());
    // Although both lists agree on 0, the stepper is relative again, so its range reaches below 0
    // as it does for differing values.
    EXPECT_LT(popover->lineSpacingStepper()->minimum(), 0);
}

TEST_F(FigureListPopoverFormatTest, WithoutItemsTheStartNumberShowsOneAndFiveSetsTheTopLevel)
{
    const List list = addList(2);
    // The stored start is 3, yet with only the list selected the field is expected to show 1. The
    // number 3 makes that difference visible; a stored 1 would prove nothing.
    quietly([&] { list->setStartNumberForChildrenOfFigure(3, nullptr); });
    FigureListPopoverController* popover = popoverFor({list});
    ASSERT_TRUE(popover);
    ASSERT_TRUE(popover->startNumberField()->isEnabled());
    EXPECT_EQ(popover->startNumberField()->text(), QStringLiteral("1"));
    EXPECT_EQ(popover->startNumberStepper()->minimum(), 0);

    typeIntoField(popover->startNumberField(), QStringLiteral("5"));
    settle();
    // A null parent addresses the top level, so the typed number replaces the 3 set above.
    EXPECT_EQ(list->startNumberForChildrenOfFigure(nullptr), 5);
    EXPECT_EQ(undoName(), platform::localizedString("Set Start Number"));
}

TEST_F(FigureListPopoverFormatTest, DifferingStartNumbersStepEachParentAndNeverToZero)
{
    const List list = addListOfTwoLevels();
    const auto top = list->childrenOfFigure(nullptr).front();
    const auto child = list->childrenOfFigure(top).front();
    // A start number belongs to the parent whose children it counts. The number for the top item
    // is therefore stored under its parent, and the number for the child under the top item.
    quietly([&] {
        list->setStartNumberForChildrenOfFigure(4, list->parentOfFigure(top));
        list->setStartNumberForChildrenOfFigure(1, top);
    });
    FigureListPopoverController* popover = popoverFor({top, child});
    ASSERT_TRUE(popover);
    QSpinBox* stepper = popover->startNumberStepper();
    EXPECT_TRUE(popover->startNumberField()->text().isEmpty());
    ASSERT_LT(stepper->minimum(), 0);

    // One step down takes 4 to 3, but 1 would become 0, so that parent keeps its number while the
    // other one moves.
    clickStepper(stepper, false);
    settle();
    EXPECT_EQ(list->startNumberForChildrenOfFigure(list->parentOfFigure(top)), 3);
    EXPECT_EQ(list->startNumberForChildrenOfFigure(top), 1) << "a start of 0 would leave the list";
    EXPECT_EQ(stepper->value(), 0);

    reinspect();
    // Stepping up continues from the values just reached: 3 becomes 4 and the 1 that was held back
    // becomes 2.
    clickStepper(stepper, true);
    settle();
    EXPECT_EQ(list->startNumberForChildrenOfFigure(list->parentOfFigure(top)), 4);
    EXPECT_EQ(list->startNumberForChildrenOfFigure(top), 2);
    EXPECT_EQ(undoName(), platform::localizedString("Set Start Number"));
}

TEST_F(FigureListPopoverFormatTest, TheRootDisablesTheStartNumberAndTheStyleCopies)
{
    const List list = addList(2);
    struct Case {
        const char* name;
        TXFigureList selection;
        bool startNumber, copies;
    };
    const TXFigureList items = list->childrenOfFigure(nullptr);
    // The start number is available for anything but the root, while the style copies need exactly
    // one item as their source. A list selected by itself therefore gets the first but not the
    // second.
    const Case cases[] = {
        {"the root", {list->rootFigure()}, false, false},
        {"one item", {items.front()}, true, true},
        {"two items", items, true, false},
        {"the list alone", {list}, true, false},
    };
    FigureListPopoverController* popover = popoverFor({list});
    ASSERT_TRUE(popover);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown = c.selection;
        reinspect();
        EXPECT_EQ(popover->startNumberField()->isEnabled(), c.startNumber);
        EXPECT_EQ(popover->startNumberStepper()->isEnabled(), c.startNumber);
        EXPECT_EQ(popover->copyFigureStyleToSiblingsButton()->isEnabled(), c.copies);
        EXPECT_EQ(popover->copyFigureStyleToSiblingsAndCousinsButton()->isEnabled(), c.copies);
        EXPECT_EQ(popover->copyFigureStyleToSiblingsCousinsAndChildrenButton()->isEnabled(), c.copies);
        EXPECT_EQ(popover->setFigureStyleAsLevelDefaultButton()->isEnabled(), c.copies);
        // Applying the default style stays enabled for each of these selections, the root
        // included.
        EXPECT_TRUE(popover->applyDefaultStyleToSelectedBranchButton()->isEnabled());
    }
}

TEST_F(FigureListPopoverFormatTest, CopyingStyleNeedsExactlyOneItemAlsoFromAMenu)
{
    const List list = addList(3);
    const TXFigureList items = list->childrenOfFigure(nullptr);
    // Red marks the first item, so a copied style can be recognized on the third one, which is not
    // part of the first selection.
    quietly([&] { items.front()->setFillColor(QColor(Qt::red)); });
    FigureListPopoverController* popover = popoverFor({items.at(0), items.at(1)});
    ASSERT_TRUE(popover);
    // Puts a known step on top of the undo stack. An action that wrongly did something would then
    // change the name compared in the loop.
    QTest::mouseClick(popover->showListTitleCheckbox(), Qt::LeftButton);
    settle();
    const QString before = undoName();
    for (const char* action : {"copyFigureStyleToSiblings", "copyFigureStyleToSiblingsAndCousins",
                               "copyFigureStyleToSiblingsCousinsAndChildren", "setFigureStyleAsLevelDefault"}) {
        SCOPED_TRACE(action);
        // Invoking by name goes past the disabled buttons, so the action itself has to refuse two
        // selected items. The assertion catches a renamed action or changed signature, which would
        // otherwise look like a correct refusal.
        ASSERT_TRUE(QMetaObject::invokeMethod(popover, action, Q_ARG(QObject*, nullptr)));
        EXPECT_EQ(undoName(), before);
        EXPECT_NE(items.at(2)->fillColor(), QColor(Qt::red));
    }

    shown = {items.front()};
    reinspect();
    // With one item selected the same copy goes through, and the fill reaches the third item, a
    // sibling that was not selected.
    QTest::mouseClick(popover->copyFigureStyleToSiblingsButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(items.at(2)->fillColor(), QColor(Qt::red));
    EXPECT_EQ(undoName(), platform::localizedString("Style Change"));
}

TEST_F(FigureListPopoverFormatTest, AnEmptyNumberFieldCommittedChangesNothing)
{
    const List list = addList(1);
    quietly([&] { layoutOf(list)->setLineSpacing(6); });
    FigureListPopoverController* popover = popoverFor({list});
    ASSERT_TRUE(popover);
    // Toggling the title gives the undo stack a known top entry, so a step added by either field
    // would show up as a different name.
    QTest::mouseClick(popover->showListTitleCheckbox(), Qt::LeftButton);
    settle();
    const QString before = undoName();
    reinspect();
    for (controls::HVTextField* field : {popover->lineSpacingField(), popover->startNumberField()}) {
        SCOPED_TRACE(field->objectName().toStdString());
        // Committing empty text must not be read as 0: the spacing stays at 6 and the start number
        // at 1, and no undo step is added.
        typeIntoField(field, QString());
        settle();
        EXPECT_EQ(undoName(), before);
    }
    EXPECT_EQ(layoutOf(list)->lineSpacing(), 6.0);
    EXPECT_EQ(list->startNumberForChildrenOfFigure(nullptr), 1);
}

TEST_F(FigureListPopoverFormatTest, ApplyingTheDefaultStyleWithoutItemsRestylesTheFirstListFromItsTitle)
{
    const List list = addList(2);
    const TXFigureList items = list->childrenOfFigure(nullptr);
    quietly([&] {
        // Records the first item's style as the default of its level, before the second item is
        // painted differently below.
        list->setFigureStyleAsLevelDefaultModifyExistingFiguresRecursively(items.front(), false, false);
        // The blue fill sets the second item apart from the level default; if both already looked
        // alike, the final comparison could pass without any restyling.
        items.back()->setFillColor(QColor(Qt::blue));
    });
    FigureListPopoverController* popover = popoverFor({list});
    ASSERT_TRUE(popover);
    ASSERT_TRUE(popover->applyDefaultStyleToSelectedBranchButton()->isEnabled());
    // No item is selected, so the command has to work from the list itself and still reach the
    // items below it.
    QTest::mouseClick(popover->applyDefaultStyleToSelectedBranchButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(items.back()->fillColor(), items.front()->fillColor()) << "the level's default reached the item";
    EXPECT_EQ(undoName(), platform::localizedString("Style Change"));
}

} // namespace

} // namespace tavlo::journeys
