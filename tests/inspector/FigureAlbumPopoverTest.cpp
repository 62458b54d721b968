/*
 * Exercises the album popover through its own widgets and then reads the album layouts, the
 * widgets and the undo name back. Most tests follow one path: build albums, set their layouts
 * inside quietly(), open a popover on them, click or type, settle, then compare. The fixture's
 * static readers turn layouts into plain vectors, so one comparison covers the whole selection.
 * The central rule is that agreeing values show and edit as absolute numbers, while differing ones
 * leave the field empty and turn the stepper into a relative one resting at 0.
 */
#include "inspector/TitledCollectionPopoverFixture.h"

#include "inspector/collections/FigureAlbumPopoverController.h"
#include "tavlocore/collections/TXAlbumLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigureAlbumPopoverController;
using tavlocore::kTXAlbumArrangementGrid;
using tavlocore::kTXAlbumArrangementRows;
using tavlocore::TXAlbumLayout;

class FigureAlbumPopoverTest : public TitledCollectionPopoverFixture<FigureAlbumPopoverController, TXAlbumLayout> {
protected:
    const char* moduleName() const override { return "FigureAlbumInspectorController"; }

    // Albums in these arrangements, each sized by the size given: its row
    // height in rows, its column width otherwise. The other size is 60.
    std::vector<Collection> addSizedAlbums(const std::vector<int>& arrangements, const std::vector<int>& sizes)
    {
        const auto albums = addCollections(int(arrangements.size()));
        quietly([&] {
            // Both vectors are read by album index, so sizes needs at least as many entries as
            // arrangements. With arrangements {rows, grid} and sizes {120, 150} the first album
            // gets row height 120 and column width 60, the second row height 60 and column width
            // 150.
            for (std::size_t index = 0; index < albums.size(); ++index) {
                TXAlbumLayout* layout = layoutOf(albums[index]);
                layout->setArrangement(arrangements[index]);
                layout->setRowHeight(arrangements[index] == kTXAlbumArrangementRows ? sizes[index] : 60);
                layout->setColumnWidth(arrangements[index] == kTXAlbumArrangementRows ? 60 : sizes[index]);
            }
        });
        return albums;
    }

    // Chooses the dimension by the arrangement the album has at the time of the call, so the same
    // album can report a different size once its arrangement changes. The cast drops any fraction.
    static std::vector<int> sizesOf(const std::vector<Collection>& albums)
    {
        std::vector<int> sizes;
        for (const Collection& album : albums) {
            const TXAlbumLayout* layout = layoutOf(album);
            sizes.push_back(
                int(layout->arrangement() == kTXAlbumArrangementRows ? layout->rowHeight() : layout->columnWidth()));
        }
        return sizes;
    }

    // The size that does not govern each album's arrangement.
    static std::vector<int> otherSizesOf(const std::vector<Collection>& albums)
    {
        // Mirrors the choice made in sizesOf(). Checking both catches a step that writes the wrong
        // dimension, since the 60 set up by addSizedAlbums() would then have moved.
        std::vector<int> sizes;
        for (const Collection& album : albums) {
            const TXAlbumLayout* layout = layoutOf(album);
            sizes.push_back(
                int(layout->arrangement() == kTXAlbumArrangementRows ? layout->columnWidth() : layout->rowHeight()));
        }
        return sizes;
    }

    // Pairs gaps with albums by index, so there must be at least one entry for each album. In
    // these sizes the width is the horizontal gap and the height the vertical one.
    void setGaps(const std::vector<Collection>& albums, const std::vector<QSizeF>& gaps)
    {
        quietly([&] {
            for (std::size_t index = 0; index < albums.size(); ++index)
                layoutOf(albums[index])->setGapDimensions(gaps[index]);
        });
    }

    // Returns full sizes and not one direction, so a caller can check that the gap it did not
    // touch kept its value.
    static std::vector<QSizeF> gapsOf(const std::vector<Collection>& albums)
    {
        std::vector<QSizeF> gaps;
        for (const Collection& album : albums)
            gaps.push_back(layoutOf(album)->gapDimensions());
        return gaps;
    }
};

// One stepper click on several albums. The arrangements and sizes run in parallel, one entry for
// each album. The label and the undo name are separate fields because they can differ when the
// arrangements are mixed.
struct SizeStepCase {
    const char* name;
    std::vector<int> arrangements;
    std::vector<int> sizes;
    bool up;
    std::vector<int> expected;
    const char* label;
    const char* undoName;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const SizeStepCase& step, std::ostream* out)
{
    *out << step.name;
}

// The fixture is already a GoogleTest fixture, so only the parameter interface is added. Deriving
// from TestWithParam instead would bring in the Test base a second time.
class FigureAlbumPopoverSizeStepTest : public FigureAlbumPopoverTest,
                                       public ::testing::WithParamInterface<SizeStepCase> {};

TEST_P(FigureAlbumPopoverSizeStepTest, DifferingSizesStepEachAlbumsOwnSize)
{
    const SizeStepCase& step = GetParam();
    const auto albums = addSizedAlbums(step.arrangements, step.sizes);
    FigureAlbumPopoverController* popover = popoverFor(figuresOf(albums));
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->columnWidthLabel()->text(), platform::localizedString(step.label));
    // Sizes such as 120 and 150 have no common number to show, so the field stays empty instead of
    // showing the first one.
    EXPECT_TRUE(popover->columnWidthField()->text().isEmpty());
    QSpinBox* stepper = popover->columnWidthStepper();
    ASSERT_TRUE(stepper->isEnabled());
    EXPECT_EQ(stepper->value(), 0);
    // The range must reach one step below 0. A spin box clamps at its minimum, so with a minimum
    // of 0 a click down would leave the value at 0 and signal no change.
    EXPECT_EQ(stepper->minimum(), -stepper->singleStep()) << "relative: the minimum is below 0";

    // The click is an offset for each album and not a new common size: 120 and 150 become 121 and
    // 151, keeping their difference of 30.
    clickStepper(stepper, step.up);
    settle();
    EXPECT_EQ(sizesOf(albums), step.expected);
    EXPECT_EQ(otherSizesOf(albums), std::vector<int>(albums.size(), 60)) << "the other size stays";
    // Left at -1 after a click down, the stepper would already sit on its minimum and a second
    // click down could not move it.
    EXPECT_EQ(stepper->value(), 0) << "back at 0 for the next click";
    EXPECT_TRUE(popover->columnWidthField()->text().isEmpty());
    EXPECT_EQ(undoName(), platform::localizedString(step.undoName));

    // One step for all the albums.
    undo();
    settle();
    // A single undo has to bring back every starting size. If each album had its own step, only
    // one of them would return here.
    EXPECT_EQ(sizesOf(albums), step.sizes);
}

// The case names tell the codes apart: 2 is rows and 1 is a grid. Both mixed orders are listed
// because the label stays the same in the two while the undo name changes. In "rows then grid" the
// first album's row height goes from 120 to 121 and the second's column width from 150 to 151.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FigureAlbumPopoverSizeStepTest,
    ::testing::Values(SizeStepCase{"rows up", {2, 2}, {120, 150}, true, {121, 151}, "Row Height", "Set Row Height"},
                      SizeStepCase{"grids down", {1, 1}, {120, 150}, false, {119, 149}, "Column Width",
                                   "Set Column Width"},
                      // The mixed arrangement reads as 0, sized by a column width;
                      // the step is named after the last album's arrangement.
                      SizeStepCase{"rows then grid", {2, 1}, {120, 150}, true, {121, 151}, "Column Width",
                                   "Set Column Width"},
                      SizeStepCase{"grid then rows", {1, 2}, {120, 150}, true, {121, 151}, "Column Width",
                                   "Set Row Height"}));

// With one album there is nothing to disagree, so the stepper holds the size itself: it starts at
// 120, and a click up makes the size, the field and the stepper's source value 121.
TEST_F(FigureAlbumPopoverTest, OneAlbumsSizeIsShownAndTheFieldFollowsItsStepper)
{
    const auto albums = addSizedAlbums({kTXAlbumArrangementRows}, {120});
    FigureAlbumPopoverController* popover = popoverFor(figuresOf(albums));
    ASSERT_TRUE(popover);
    QSpinBox* stepper = popover->columnWidthStepper();
    EXPECT_EQ(popover->columnWidthLabel()->text(), platform::localizedString("Row Height"));
    EXPECT_EQ(popover->columnWidthField()->text(), QStringLiteral("120"));
    EXPECT_EQ(stepper->value(), 120);
    // An absolute stepper ends at 1, so clicking down cannot bring it to a size of 0, unlike the
    // relative one whose minimum lies below 0.
    EXPECT_EQ(stepper->minimum(), 1);

    clickStepper(stepper, true);
    settle();
    EXPECT_EQ(sizesOf(albums), std::vector<int>{121});
    EXPECT_EQ(popover->columnWidthField()->text(), QStringLiteral("121"));
    EXPECT_EQ(undoName(), platform::localizedString("Set Row Height"));
}

// Text typed into one field of a two-album selection. For text that is refused, the expected
// numbers are simply the starting ones.
struct TypedCase {
    const char* name;
    // Chooses the field typed into: the size field when true, the horizontal gap field when false.
    // It also decides what the expected numbers are compared with.
    bool size;
    const char* typed;
    // Sizes, or the horizontal gaps, after typing into two albums at 120
    // and 150 (gaps 10 and 20 by 8).
    std::vector<int> expected;
    // After a first step named "Title Visibilty".
    const char* undoName;
};

void PrintTo(const TypedCase& typed, std::ostream* out)
{
    *out << typed.name;
}

class FigureAlbumPopoverTypedTest : public FigureAlbumPopoverTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(FigureAlbumPopoverTypedTest, TypedNumbersGoToEveryAlbumAndOtherTextIsIgnored)
{
    const TypedCase& typed = GetParam();
    // Both albums are grids, so the size field stands for the column width and an accepted size is
    // named "Set Column Width".
    const auto albums = addSizedAlbums({kTXAlbumArrangementGrid, kTXAlbumArrangementGrid}, {120, 150});
    setGaps(albums, {QSizeF(10, 8), QSizeF(20, 8)});
    FigureAlbumPopoverController* popover = popoverFor(figuresOf(albums));
    ASSERT_TRUE(popover);
    // Puts a step with a known name on top before anything is typed. Refused text must leave that
    // name in place, which shows that no step was added; accepted text must replace it.
    QTest::mouseClick(popover->titleVisibilityCheckbox(), Qt::LeftButton);
    settle();
    ASSERT_EQ(undoName(), platform::localizedString("Title Visibilty"));
    reinspect();

    typeIntoField(typed.size ? popover->columnWidthField() : popover->horizontalGapField(),
                  QLatin1String(typed.typed));
    settle();
    if (typed.size) {
        EXPECT_EQ(sizesOf(albums), typed.expected) << typed.name;
    } else {
        // Only the horizontal gaps are collected for comparison. The vertical ones are checked
        // inside the loop, since both albums start at 8 and typing a horizontal gap must not reach
        // them.
        std::vector<int> horizontal;
        for (const QSizeF& gaps : gapsOf(albums)) {
            horizontal.push_back(int(gaps.width()));
            EXPECT_EQ(gaps.height(), 8.0) << "the vertical gap stays";
        }
        EXPECT_EQ(horizontal, typed.expected) << typed.name;
    }
    EXPECT_EQ(undoName(), platform::localizedString(typed.undoName)) << typed.name;
}

// A typed 0 is a number and is taken as a gap, while empty text and "wide" are not numbers and
// change nothing. The pair keeps text that fails to convert from being treated as 0.
INSTANTIATE_TEST_SUITE_P(
    Typed, FigureAlbumPopoverTypedTest,
    ::testing::Values(TypedCase{"gap 30", false, "30", {30, 30}, "Set Horizontal Gap"},
                      TypedCase{"gap 0", false, "0", {0, 0}, "Set Horizontal Gap"},
                      TypedCase{"size 200", true, "200", {200, 200}, "Set Column Width"},
                      // No number: no size falls to nothing by accident.
                      TypedCase{"size empty", true, "", {120, 150}, "Title Visibilty"},
                      TypedCase{"gap no number", false, "wide", {10, 20}, "Title Visibilty"}));

// Typing 120 into an album that is already 120 wide is no change, so the checkbox's step stays on
// top. Otherwise the user would have to undo a step that did nothing.
TEST_F(FigureAlbumPopoverTest, TheCurrentSizeTypedNamesNoStep)
{
    const auto albums = addSizedAlbums({kTXAlbumArrangementGrid}, {120});
    FigureAlbumPopoverController* popover = popoverFor(figuresOf(albums));
    ASSERT_TRUE(popover);
    QTest::mouseClick(popover->titleVisibilityCheckbox(), Qt::LeftButton);
    settle();
    reinspect();
    typeIntoField(popover->columnWidthField(), QStringLiteral("120"));
    settle();
    EXPECT_EQ(undoName(), platform::localizedString("Title Visibilty"));
}

// One stepper click on a gap in one direction. There is one entry in gaps for each album, and its
// length also decides how many albums are made.
struct GapStepCase {
    const char* name;
    bool horizontal;
    std::vector<int> gaps;
    bool up;
    std::vector<int> expected;
};

void PrintTo(const GapStepCase& step, std::ostream* out)
{
    *out << step.name;
}

class FigureAlbumPopoverGapStepTest : public FigureAlbumPopoverTest,
                                      public ::testing::WithParamInterface<GapStepCase> {};

TEST_P(FigureAlbumPopoverGapStepTest, DifferingGapsStepEachAlbumsOwnGapAndTheOtherStays)
{
    const GapStepCase& step = GetParam();
    const auto albums = addCollections(int(step.gaps.size()));
    // The gap that is not stepped is 8 in every album. One selection therefore covers both modes:
    // the stepped gap differs and is relative, the other agrees and is absolute.
    std::vector<QSizeF> gaps;
    for (int gap : step.gaps)
        gaps.push_back(step.horizontal ? QSizeF(gap, 8) : QSizeF(8, gap));
    setGaps(albums, gaps);
    FigureAlbumPopoverController* popover = popoverFor(figuresOf(albums));
    ASSERT_TRUE(popover);
    controls::HVTextField* field = step.horizontal ? popover->horizontalGapField() : popover->verticalGapField();
    QSpinBox* stepper = step.horizontal ? popover->horizontalGapStepper() : popover->verticalGapStepper();
    controls::HVTextField* otherField = step.horizontal ? popover->verticalGapField() : popover->horizontalGapField();
    QSpinBox* otherStepper = step.horizontal ? popover->verticalGapStepper() : popover->horizontalGapStepper();
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_LT(stepper->minimum(), 0);
    EXPECT_EQ(otherField->text(), QStringLiteral("8")) << "the shared gap shows";
    EXPECT_EQ(otherStepper->value(), 8);
    EXPECT_EQ(otherStepper->minimum(), 1);

    clickStepper(stepper, step.up);
    settle();
    std::vector<int> stepped;
    for (const QSizeF& after : gapsOf(albums)) {
        // Reads the stepped direction into the list, then checks that the opposite one is still 8,
        // so a step that wrote both directions or swapped them fails.
        stepped.push_back(int(step.horizontal ? after.width() : after.height()));
        EXPECT_EQ(step.horizontal ? after.height() : after.width(), 8.0) << step.name;
    }
    EXPECT_EQ(stepped, step.expected) << step.name;
    EXPECT_EQ(stepper->value(), 0);
    EXPECT_EQ(undoName(), platform::localizedString(step.horizontal ? "Set Horizontal Gap" : "Set Vertical Gap"));
}

// The floor applies to each album by itself. Stepping {0, 5} down gives {0, 4}: the first stays at
// 0 and does not hold back the second.
INSTANTIATE_TEST_SUITE_P(
    Gaps, FigureAlbumPopoverGapStepTest,
    ::testing::Values(GapStepCase{"vertical up", false, {10, 20}, true, {11, 21}},
                      GapStepCase{"horizontal down", true, {10, 20}, false, {9, 19}},
                      // A gap stops at 0.
                      GapStepCase{"horizontal down from 0", true, {0, 5}, false, {0, 4}},
                      GapStepCase{"vertical down from 0", false, {5, 0}, false, {4, 0}}));

// A shared gap of 0 looks like a resting relative stepper, because both have the value 0. The
// field's text and the step mode tell them apart.
TEST_F(FigureAlbumPopoverTest, ASharedGapOfNothingShowsAsItIsAndStepsByOne)
{
    const auto albums = addCollections(2);
    setGaps(albums, {QSizeF(0, 8), QSizeF(0, 8)});
    FigureAlbumPopoverController* popover = popoverFor(figuresOf(albums));
    ASSERT_TRUE(popover);
    QSpinBox* stepper = popover->horizontalGapStepper();
    EXPECT_EQ(popover->horizontalGapField()->text(), QStringLiteral("0"));
    EXPECT_EQ(stepper->value(), 0);
    EXPECT_FALSE(inspector::figurepopover::isInStepMode(stepper)) << "a shared value is absolute";

    // In absolute mode the stepper's new value is the gap itself, so going from 0 to 1 gives both
    // albums a gap of 1.
    clickStepper(stepper, true);
    settle();
    for (const QSizeF& gaps : gapsOf(albums))
        EXPECT_EQ(gaps.width(), 1.0);
    EXPECT_EQ(popover->horizontalGapField()->text(), QStringLiteral("1"));
}

TEST_F(FigureAlbumPopoverTest, TheArrangementPopUpNamesTheLayoutsCodes)
{
    // The first album has column width 120 and row height 60, the second row height 150 and column
    // width 60. The unused 60 matters later, when both albums become rows.
    const auto albums = addSizedAlbums({kTXAlbumArrangementGrid, kTXAlbumArrangementRows}, {120, 150});
    FigureAlbumPopoverController* popover = popoverFor(figuresOf(albums));
    ASSERT_TRUE(popover);
    QComboBox* popUp = popover->arrangementPopUp();
    ASSERT_EQ(popUp->count(), 2);
    // Items are found by the arrangement code stored as their data, so the test does not depend on
    // their order in the list.
    EXPECT_EQ(popUp->itemText(popUp->findData(kTXAlbumArrangementGrid)), platform::localizedString("Grid"));
    EXPECT_EQ(popUp->itemText(popUp->findData(kTXAlbumArrangementRows)), platform::localizedString("Rows"));
    EXPECT_TRUE(popUp->isEnabled());
    // An index of -1 leaves either arrangement free to be chosen. Preselecting one would make
    // choosing it no change of index.
    EXPECT_EQ(popUp->currentIndex(), -1) << "mixed arrangements select none";

    choosePopUpItem(popUp, popUp->findData(kTXAlbumArrangementRows));
    for (const Collection& album : albums)
        EXPECT_EQ(layoutOf(album)->arrangement(), kTXAlbumArrangementRows);
    EXPECT_EQ(undoName(), platform::localizedString("Album Arrangement"));

    reinspect();
    EXPECT_EQ(popUp->currentData().toInt(), kTXAlbumArrangementRows);
    EXPECT_EQ(popover->columnWidthLabel()->text(), platform::localizedString("Row Height"));
    // Now the first album too is sized by its row height: 60 beside 150.
    EXPECT_TRUE(popover->columnWidthField()->text().isEmpty());
    // The sizes compared are now the row heights 60 and 150, which differ, so the stepper has to
    // be relative.
    EXPECT_TRUE(inspector::figurepopover::isInStepMode(popover->columnWidthStepper()));
}

// Disagreeing titles show as unchecked and not as a partial state. A click on an unchecked box
// checks it, so the outcome is fixed: both titles become visible, whichever one was hidden before.
TEST_F(FigureAlbumPopoverTest, DisagreeingTitlesShowOffAndAClickShowsBoth)
{
    const auto albums = addCollections(2);
    quietly([&] {
        layoutOf(albums[0])->setTitleVisible(true);
        layoutOf(albums[1])->setTitleVisible(false);
    });
    FigureAlbumPopoverController* popover = popoverFor(figuresOf(albums));
    ASSERT_TRUE(popover);
    QCheckBox* box = popover->titleVisibilityCheckbox();
    ASSERT_TRUE(box->isEnabled());
    EXPECT_EQ(box->checkState(), Qt::Unchecked);

    QTest::mouseClick(box, Qt::LeftButton);
    settle();
    for (const Collection& album : albums)
        EXPECT_TRUE(layoutOf(album)->isTitleVisible());
    EXPECT_EQ(undoName(), platform::localizedString("Title Visibilty"));
}

class FigureAlbumPopoverStyleButtonTest : public FigureAlbumPopoverTest,
                                          public ::testing::WithParamInterface<StyleButtonCase> {};

TEST_P(FigureAlbumPopoverStyleButtonTest, OnlyOneItemBesideTheTitleCopiesItsStyle)
{
    const StyleButtonCase& styleCase = GetParam();
    const Collection album = addCollections(1, 3).front();
    FigureAlbumPopoverController* popover = popoverFor(selectionOf(album, styleCase.selected));
    ASSERT_TRUE(popover);
    // The cases come from the shared styleButtonCases(), so the rule for enabling this button is
    // written once, outside this popover's tests.
    EXPECT_EQ(popover->styleCopyToAllButton()->isEnabled(), styleCase.enabled) << styleCase.name;
}

INSTANTIATE_TEST_SUITE_P(Selections, FigureAlbumPopoverStyleButtonTest, ::testing::ValuesIn(styleButtonCases()));

TEST_F(FigureAlbumPopoverTest, CopyingTheStyleGivesItToTheItemsSiblings)
{
    expectStyleCopiedToSiblings();
}

// The popover is first opened on two real albums, so controls that were on have to go off again.
// The checks below rely on the state that the shared helper leaves behind.
TEST_F(FigureAlbumPopoverTest, WithNoAlbumTheControlsAreOffAndChangeNothing)
{
    const auto albums = addCollections(2);
    FigureAlbumPopoverController* popover = popoverFor(figuresOf(albums));
    expectNothingInspectedChangesNothing(popover, albums);
    EXPECT_FALSE(popover->arrangementPopUp()->isEnabled());
    EXPECT_FALSE(popover->columnWidthStepper()->isEnabled());
    EXPECT_FALSE(popover->horizontalGapField()->isEnabled());
    EXPECT_FALSE(popover->verticalGapStepper()->isEnabled());
    // With no album to give an arrangement, the label falls back to the column width wording.
    EXPECT_EQ(popover->columnWidthLabel()->text(), platform::localizedString("Column Width"));

    const std::vector<QSizeF> before = gapsOf(albums);
    // The field is disabled and takes no typing, so the text is set from code and the handler is
    // called directly. This checks the handler itself, not just the disabled widget: the 30 must
    // reach neither album.
    popover->verticalGapField()->setText(QStringLiteral("30"));
    popover->takeVerticalGapFrom(popover->verticalGapField());
    EXPECT_EQ(gapsOf(albums), before);
}

} // namespace

} // namespace tavlo::journeys
