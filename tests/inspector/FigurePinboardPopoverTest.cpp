/*
 * Clicks through the pinboard popover's title and auto-resize checkboxes and its style button, and
 * checks the effect on the pinboards themselves. The fixture supplies the steps: addCollections
 * puts pinboards on the canvas, popoverFor opens the popover on their figures, and layoutOf
 * reaches the layout that holds each flag. One parameterized body serves both checkboxes, with the
 * case saying which one it drives. Set-up changes go through quietly(), so the step a click leaves
 * is the one that undo() takes back.
 */
#include "inspector/TitledCollectionPopoverFixture.h"

#include "inspector/collections/FigurePinboardPopoverController.h"
#include "tavlocore/collections/TXPinboardLayout.h"

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigurePinboardPopoverController;
using tavlocore::TXPinboardLayout;

class FigurePinboardPopoverTest
    : public TitledCollectionPopoverFixture<FigurePinboardPopoverController, TXPinboardLayout> {
protected:
    const char* moduleName() const override { return "FigurePinboardInspectorController"; }
};

struct FlagCase {
    const char* name;
    // Picks the flag under test: true for title visibility, false for auto resizing.
    bool title;
    // One starting value per pinboard, so its length also decides how many pinboards are made.
    std::vector<bool> values;
    // The check state expected before the click; afterwards every pinboard must hold the opposite.
    bool shown;
    const char* undoName;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in FlagCase's namespace.
// Without it a failing parameter prints as raw bytes.
void PrintTo(const FlagCase& flag, std::ostream* out)
{
    *out << flag.name;
}

class FigurePinboardPopoverFlagTest : public FigurePinboardPopoverTest,
                                      public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FigurePinboardPopoverFlagTest, DisagreeingPinboardsShowOffAndAClickSetsEveryPinboard)
{
    const FlagCase& flag = GetParam();
    const auto pinboards = addCollections(int(flag.values.size()));
    const auto valueOf = [&](const Collection& pinboard) {
        return flag.title ? layoutOf(pinboard)->isTitleVisible() : layoutOf(pinboard)->autoResizes();
    };
    quietly([&] {
        for (std::size_t index = 0; index < pinboards.size(); ++index) {
            if (flag.title)
                layoutOf(pinboards[index])->setTitleVisible(flag.values[index]);
            else
                layoutOf(pinboards[index])->setAutoResizes(flag.values[index]);
        }
    });
    FigurePinboardPopoverController* popover = popoverFor(figuresOf(pinboards));
    ASSERT_TRUE(popover);
    QCheckBox* box = flag.title ? popover->titleVisibilityCheckbox() : popover->autoResizesCheckbox();
    ASSERT_TRUE(box->isEnabled()) << flag.name;
    EXPECT_EQ(box->checkState(), flag.shown ? Qt::Checked : Qt::Unchecked) << flag.name;

    // From {true, false} the box shows off, so the click turns both on: the first pinboard keeps
    // its value and the second changes. The undo below must still bring back true and false, not
    // one value for both.
    QTest::mouseClick(box, Qt::LeftButton);
    settle();
    for (const Collection& pinboard : pinboards)
        EXPECT_EQ(valueOf(pinboard), !flag.shown) << flag.name;
    EXPECT_EQ(undoName(), platform::localizedString(flag.undoName)) << flag.name;

    // One step for all the pinboards.
    undo();
    settle();
    for (std::size_t index = 0; index < pinboards.size(); ++index)
        EXPECT_EQ(valueOf(pinboards[index]), flag.values[index]) << flag.name;
}

// Auto resizing has the mixed pair in both orders. A popover that copied the first pinboard's
// value would fail on {true, false}, and one that copied the last would fail on {false, true}.
INSTANTIATE_TEST_SUITE_P(
    Flags, FigurePinboardPopoverFlagTest,
    ::testing::Values(FlagCase{"titles on and off", true, {true, false}, false, "Title Visibilty"},
                      FlagCase{"titles on", true, {true, true}, true, "Title Visibilty"},
                      FlagCase{"auto resizing on and off", false, {true, false}, false, "Auto Resizes"},
                      FlagCase{"auto resizing off and on", false, {false, true}, false, "Auto Resizes"},
                      FlagCase{"auto resizing on", false, {true, true}, true, "Auto Resizes"}));

class FigurePinboardPopoverStyleButtonTest : public FigurePinboardPopoverTest,
                                             public ::testing::WithParamInterface<StyleButtonCase> {};

TEST_P(FigurePinboardPopoverStyleButtonTest, OnlyOneItemBesideTheTitleCopiesItsStyle)
{
    const StyleButtonCase& styleCase = GetParam();
    const Collection pinboard = addCollections(1, 3).front();
    FigurePinboardPopoverController* popover = popoverFor(selectionOf(pinboard, styleCase.selected));
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->styleCopyToAllButton()->isEnabled(), styleCase.enabled) << styleCase.name;
}

INSTANTIATE_TEST_SUITE_P(Selections, FigurePinboardPopoverStyleButtonTest, ::testing::ValuesIn(styleButtonCases()));

TEST_F(FigurePinboardPopoverTest, CopyingTheStyleGivesItToTheItemsSiblings)
{
    expectStyleCopiedToSiblings();
}

TEST_F(FigurePinboardPopoverTest, WithNoPinboardTheControlsAreOffAndChangeNothing)
{
    const auto pinboards = addCollections(2);
    FigurePinboardPopoverController* popover = popoverFor(figuresOf(pinboards));
    expectNothingInspectedChangesNothing(popover, pinboards);
    EXPECT_FALSE(popover->autoResizesCheckbox()->isEnabled());
}

} // namespace

} // namespace tavlo::journeys
