/*
 * Drives the table of contents popover with mouse clicks and checks three things: the levels kept
 * on the figures, the state of the controls, and what one undo restores. The helpers build
 * collections, select them on the view, hand the same selection to the inspector and open the
 * popover from its button. In the level tests a Level value picks the setter, the getter and the
 * pair of controls that take part. The stored defaults for the levels live outside the view and
 * would carry over, so the fixture removes them before a test begins. Tests that check undo empty
 * the history after the popover has opened, so that one undo speaks for the tested action alone.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/collections/FigureTableOfContentsInspectorController.h"
#include "inspector/collections/FigureTableOfContentsPopoverController.h"

#include "tavlocore/collections/TXListLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace tavlo::journeys {

namespace {

using inspector::FigureTableOfContentsInspectorController;
using inspector::FigureTableOfContentsPopoverController;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;

using Table = std::shared_ptr<TXCollectionFigure>;

// The order must match levelKeys(), because TurnsTheLevelOnOrOff casts the value to an index:
// Collapse is 1 and so picks the second key.
enum class Level { TextOnly, Collapse, Stop };

// Built on the first call and returned by reference, so the fixture can loop over it twice without
// making new lists.
const QStringList& levelKeys()
{
    static const QStringList keys = {tavlocore::kTXPreferencesFigureDynamicTableOfContentsTextOnlyAtLevel,
                                     tavlocore::kTXPreferencesFigureDynamicTableOfContentsCollapseAtLevel,
                                     tavlocore::kTXPreferencesFigureDynamicTableOfContentsStopAtLevel};
    return keys;
}

// Common ground for the parameterised suites and the two plain tests. Tables made here have no
// undo step of their own, and a popover from popoverFor() is already open.
class FigureTableOfContentsPopoverTest : public CollectionPopoverFixture {
protected:
    void SetUp() override
    {
        // Created before the loop below removes the keys, while they still hold whatever was
        // stored earlier.
        keptLevels = std::make_unique<KeptDefaults>(levelKeys());
        // The cases with no stored value expect the built-in level. A key left behind by something
        // else would put its own number in place of that level.
        for (const QString& key : levelKeys())
            defaults().removeObjectForKey(key);
        // The base set-up comes after the removal, so whatever it creates starts without stored
        // levels.
        CollectionPopoverFixture::SetUp();
    }

    void TearDown() override
    {
        // The reverse of SetUp(): the base goes down first, and the kept defaults are released
        // once it is done.
        CollectionPopoverFixture::TearDown();
        keptLevels.reset();
    }

    // A generated list with the three levels given, without undo.
    Table addTable(int textOnly, int collapse, int stop, int index = 0)
    {
        // Tables are 160 wide and start 260 apart, so they don't overlap: index 0 covers x from 40
        // to 200, index 1 from 300 to 460.
        Table table = addCollection(tavlocore::TXListLayout::collectionLayout(),
                                    QRectF(40 + 260 * index, 40, 160, 120), 0);
        quietly([&] {
            // This is what makes the collection count for the module. The visibility test adds a
            // list without it, and that list stays out of the filtered objects.
            table->setDynamicContentType(tavlocore::kTXDynamicContentTableOfContents);
            table->setTableOfContentsTextOnlyAtLevel(textOnly);
            table->setTableOfContentsCollapseAtLevel(collapse);
            table->setTableOfContentsStopAtLevel(stop);
        });
        return table;
    }

    // Gives null when the bar has no module of that name or it has another type, so check the
    // result before the first use in a test.
    FigureTableOfContentsInspectorController* tocModule() const
    {
        return qobject_cast<FigureTableOfContentsInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("FigureTableOfContentsInspectorController")));
    }

    // Stops short of opening the popover, which lets the visibility test look at a module whose
    // view is hidden.
    void select(const TXFigureList& selection)
    {
        view->addFiguresAsOnlySelection(selection);
        inspect(selection);
        settle();
    }

    // The selection inspected and the popover opened with the bar button.
    FigureTableOfContentsPopoverController* popoverFor(const TXFigureList& selection)
    {
        select(selection);
        FigureTableOfContentsInspectorController* module = tocModule();
        // A missing module or button ends in null, which the caller's ASSERT_TRUE reports instead
        // of crashing on the click.
        if (!module || !module->tableOfContentsButton())
            return nullptr;
        // The button toggles, as ButtonTogglesThePopover checks, so this counts on the popover
        // being closed beforehand.
        QTest::mouseClick(module->tableOfContentsButton(), Qt::LeftButton);
        settle();
        auto* shown = qobject_cast<FigureTableOfContentsPopoverController*>(module->tableOfContentsPopoverController());
        // A pointer comes back only for a controller of the right type whose popover is really on
        // show. Callers can then click its controls without further checks.
        return shown && shown->popover() && shown->popover()->isShown() ? shown : nullptr;
    }

    static int levelOf(const Table& table, Level level)
    {
        switch (level) {
        case Level::TextOnly:
            return table->tableOfContentsTextOnlyAtLevel();
        case Level::Collapse:
            return table->tableOfContentsCollapseAtLevel();
        case Level::Stop:
            return table->tableOfContentsStopAtLevel();
        }
        // Reached only by a value outside the enum. The levels in the cases are 0 or more, so -1
        // can't pass for one of them.
        return -1;
    }

    // Keeps the order of the tables, so the result can be compared as a whole with the `before`
    // and `after` lists of a case.
    static std::vector<int> levelsOf(const std::vector<Table>& tables, Level level)
    {
        std::vector<int> levels;
        for (const Table& table : tables)
            levels.push_back(levelOf(table, level));
        return levels;
    }

    // The check box comes first and the pop-up second; the tests unpack the pair in that order.
    static std::pair<QCheckBox*, QComboBox*> controlsOf(FigureTableOfContentsPopoverController* popover, Level level)
    {
        switch (level) {
        case Level::TextOnly:
            return {popover->textOnlyAtLevelCheckbox(), popover->textOnlyAtLevelValuePopUp()};
        case Level::Collapse:
            return {popover->collapseAtLevelCheckbox(), popover->collapseAtLevelValuePopUp()};
        case Level::Stop:
            return {popover->stopAtLevelCheckbox(), popover->stopAtLevelValuePopUp()};
        }
        // Two null pointers, again only for a value outside the enum.
        return {};
    }

    // Two tables whose `level` holds the values given, every other level at 1.
    std::vector<Table> addTablesWith(Level level, const std::vector<int>& values)
    {
        // One table is made for each value, so {1} gives a single table. With Level::Collapse and
        // {1, 5} the calls are addTable(1, 1, 1, 0) and addTable(1, 5, 1, 1).
        std::vector<Table> tables;
        for (std::size_t index = 0; index < values.size(); ++index) {
            const int v = values[index];
            tables.push_back(addTable(level == Level::TextOnly ? v : 1, level == Level::Collapse ? v : 1,
                                      level == Level::Stop ? v : 1, int(index)));
        }
        return tables;
    }

    static TXFigureList figuresOf(const std::vector<Table>& tables) { return TXFigureList(tables.begin(), tables.end()); }

    // Held by pointer so that its life can start inside SetUp() and end inside TearDown(), after
    // the base class has finished.
    std::unique_ptr<KeptDefaults> keptLevels;
};

// What the popover shows of one level over the selected tables.
struct ShownCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and use only
    // letters, digits and underscores.
    const char* name;
    Level level;
    std::vector<int> values;
    // Checked when the tables share a level above 0, unchecked when they are at 0, partial when
    // they differ: {2, 4} is as mixed as {0, 2}.
    Qt::CheckState state;
    // -1 for none.
    int popUpIndex;
    // Off only where no table has the level. A mixed selection keeps the pop-up on, so that one
    // level can be chosen for the whole selection.
    bool popUpEnabled;
};

class FigureTableOfContentsShownTest : public FigureTableOfContentsPopoverTest,
                                       public ::testing::WithParamInterface<ShownCase> {};

TEST_P(FigureTableOfContentsShownTest, ShowsTheSharedLevel)
{
    const ShownCase& c = GetParam();
    const auto tables = addTablesWith(c.level, c.values);
    FigureTableOfContentsPopoverController* popover = popoverFor(figuresOf(tables));
    ASSERT_TRUE(popover);
    const auto [checkbox, popUp] = controlsOf(popover, c.level);
    // The check box and the regenerate button stay enabled whatever the levels are; only the
    // pop-up depends on them.
    EXPECT_TRUE(checkbox->isEnabled());
    EXPECT_EQ(checkbox->checkState(), c.state);
    EXPECT_EQ(popUp->currentIndex(), c.popUpIndex);
    EXPECT_EQ(popUp->isEnabled(), c.popUpEnabled);
    EXPECT_TRUE(popover->regenerateButton()->isEnabled());
}

// The item index is the level minus one: {4, 4} shows item 3 and {1} shows item 0, while {2, 4}
// has no shared level and shows -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureTableOfContentsShownTest,
    ::testing::Values(ShownCase{"IncludeMixed", Level::Stop, {2, 4}, Qt::PartiallyChecked, -1, true},
                      ShownCase{"IncludeShared", Level::Stop, {4, 4}, Qt::Checked, 3, true},
                      ShownCase{"CollapseOff", Level::Collapse, {0, 0}, Qt::Unchecked, -1, false},
                      ShownCase{"TextOnlyOffAndOn", Level::TextOnly, {0, 2}, Qt::PartiallyChecked, -1, true},
                      ShownCase{"OneTableAtLevelOne", Level::TextOnly, {1}, Qt::Checked, 0, true},
                      // Deeper than the pop-up offers: on, but no item to show.
                      ShownCase{"BeyondTheItems", Level::Stop, {40}, Qt::Checked, -1, true}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

// A level chosen from the pop-up goes to every selected table.
struct ChoiceCase {
    const char* name;
    Level level;
    // Also the state expected after the undo.
    std::vector<int> before;
    // Counted from 0, so the level set is one higher: item 2 gives {3, 3}.
    int item;
    std::vector<int> after;
    // The step's name; empty for a step left unnamed.
    const char* undoName;
};

class FigureTableOfContentsChoiceTest : public FigureTableOfContentsPopoverTest,
                                        public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(FigureTableOfContentsChoiceTest, SetsTheChosenLevelOnEveryTable)
{
    const ChoiceCase& c = GetParam();
    const auto tables = addTablesWith(c.level, c.before);
    FigureTableOfContentsPopoverController* popover = popoverFor(figuresOf(tables));
    ASSERT_TRUE(popover);
    // Emptied once the popover is open, so that canUndo() and the step's name below can come only
    // from the choice.
    view->undoManager()->removeAllActions();
    const auto [checkbox, popUp] = controlsOf(popover, c.level);

    choosePopUpItem(popUp, c.item);

    EXPECT_EQ(levelsOf(tables, c.level), c.after);
    EXPECT_TRUE(view->undoManager()->canUndo());
    EXPECT_EQ(undoName(), *c.undoName ? platform::localizedString(c.undoName) : QString());
    // The box may have been partial before; with one level above 0 on the whole selection it is
    // fully checked.
    EXPECT_EQ(checkbox->checkState(), Qt::Checked);
    EXPECT_EQ(popUp->currentIndex(), c.item);
    // A single undo must bring back each table's own level, {3, 3} to {2, 4}. One step per table
    // would leave part of the change in place.
    undo();
    settle();
    EXPECT_EQ(levelsOf(tables, c.level), c.before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FigureTableOfContentsChoiceTest,
    ::testing::Values(ChoiceCase{"IncludeMixedTakesThird", Level::Stop, {2, 4}, 2, {3, 3}, ""},
                      ChoiceCase{"CollapseMixed", Level::Collapse, {1, 5}, 3, {4, 4}, ""},
                      ChoiceCase{"TextOnlyNamesItsStep", Level::TextOnly, {2, 2}, 0, {1, 1}, "Text Only"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// A check box turned on takes the stored default, or the built-in level;
// turned off it takes the level away.
struct CheckCase {
    const char* name;
    Level level;
    std::vector<int> before;
    // The stored default; none when the key is absent.
    std::optional<int> stored;
    // The entries must be equal, because the test works out the expected state of the controls
    // from the first one.
    std::vector<int> after;
    const char* undoName;
};

class FigureTableOfContentsCheckTest : public FigureTableOfContentsPopoverTest,
                                       public ::testing::WithParamInterface<CheckCase> {};

TEST_P(FigureTableOfContentsCheckTest, TurnsTheLevelOnOrOff)
{
    const CheckCase& c = GetParam();
    // Tests whether a value is given, not whether it is above 0, so TextOnlyKeyAtZero really
    // writes a 0. It has to be written before the click that reads it.
    if (c.stored)
        defaults().setIntegerForKey(*c.stored, levelKeys()[int(c.level)]);
    const auto tables = addTablesWith(c.level, c.before);
    FigureTableOfContentsPopoverController* popover = popoverFor(figuresOf(tables));
    ASSERT_TRUE(popover);
    view->undoManager()->removeAllActions();
    const auto [checkbox, popUp] = controlsOf(popover, c.level);

    QTest::mouseClick(checkbox, Qt::LeftButton);
    settle();

    EXPECT_EQ(levelsOf(tables, c.level), c.after);
    EXPECT_EQ(undoName(), platform::localizedString(c.undoName));
    // With {5, 5} the box is checked and the pop-up shows item 4. With {0, 0} the box is clear,
    // the pop-up is off and its index is -1.
    const bool on = c.after.front() > 0;
    EXPECT_EQ(checkbox->checkState(), on ? Qt::Checked : Qt::Unchecked);
    EXPECT_EQ(popUp->isEnabled(), on);
    EXPECT_EQ(popUp->currentIndex(), on ? c.after.front() - 1 : -1);
    undo();
    settle();
    EXPECT_EQ(levelsOf(tables, c.level), c.before);
}

// The built-in levels are 3 for text only, 2 for collapse and 3 for stop. A stored 0 counts as no
// default: IncludeBuiltIn goes from {0} to {3}. MixedTurnsOn replaces the 1 that one table already
// had, giving {4, 4}.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureTableOfContentsCheckTest,
    ::testing::Values(CheckCase{"TextOnlyKeyAbsent", Level::TextOnly, {0, 0}, std::nullopt, {3, 3}, "Text Only"},
                      CheckCase{"TextOnlyKeyAtZero", Level::TextOnly, {0, 0}, 0, {3, 3}, "Text Only"},
                      CheckCase{"TextOnlyKeyAtFive", Level::TextOnly, {0, 0}, 5, {5, 5}, "Text Only"},
                      CheckCase{"CollapseBuiltIn", Level::Collapse, {0, 0}, std::nullopt, {2, 2}, "Collapse Level"},
                      CheckCase{"IncludeBuiltIn", Level::Stop, {0}, 0, {3}, "Include To Level"},
                      CheckCase{"CollapseOff", Level::Collapse, {2, 2}, std::nullopt, {0, 0}, "Collapse Level"},
                      // A mixed box turns on with its click.
                      CheckCase{"MixedTurnsOn", Level::TextOnly, {1, 0}, 4, {4, 4}, "Text Only"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Which selections show the module's button, and what it edits then.
struct VisibilityCase {
    const char* name;
    // Also the number of objects the module is expected to keep from the selection.
    int tables;
    bool withList;
    bool withShape;
    bool shown;
};

class FigureTableOfContentsVisibilityTest : public FigureTableOfContentsPopoverTest,
                                            public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(FigureTableOfContentsVisibilityTest, ShowsOnlyForTablesOfContents)
{
    const VisibilityCase& c = GetParam();
    TXFigureList selection;
    std::vector<Table> tables;
    for (int index = 0; index < c.tables; ++index) {
        // The levels start at 0, so the later click on the stop box turns that level on.
        tables.push_back(addTable(0, 0, 0, index));
        selection.push_back(tables.back());
    }
    // Stays null unless the case asks for a list; the last check of the test relies on that.
    Table list;
    if (c.withList) {
        list = addCollection(tavlocore::TXListLayout::collectionLayout(), QRectF(40, 300, 160, 120), 2);
        selection.push_back(list);
    }
    if (c.withShape)
        selection.push_back(addShape(QRectF(300, 300, 80, 60)));
    select(selection);

    FigureTableOfContentsInspectorController* module = tocModule();
    ASSERT_TRUE(module);
    // isHidden() tells whether the view itself was hidden, so the answer doesn't depend on its
    // parents being on screen.
    EXPECT_EQ(module->view()->isHidden(), !c.shown);
    EXPECT_EQ(module->filteredObjects().size(), c.tables);
    // The module offers nothing for the shelf, even in the cases where its button shows.
    EXPECT_FALSE(module->shouldDisplayInShelfForCurrentSelection());
    EXPECT_EQ(module->shelfView(), nullptr);
    if (!c.shown)
        return;

    // Only the tables of contents are edited.
    QTest::mouseClick(module->tableOfContentsButton(), Qt::LeftButton);
    settle();
    auto* popover = qobject_cast<FigureTableOfContentsPopoverController*>(module->tableOfContentsPopoverController());
    ASSERT_TRUE(popover);
    QTest::mouseClick(popover->stopAtLevelCheckbox(), Qt::LeftButton);
    settle();
    // The stored keys are absent here, so the level is the built-in 3. The parentheses make a
    // vector with one 3 per table; braces would mean a list of two numbers.
    EXPECT_EQ(levelsOf(tables, Level::Stop), std::vector<int>(tables.size(), 3));
    // The list was selected together with the table, yet its own level must still be 0.
    if (list) {
        EXPECT_EQ(list->tableOfContentsStopAtLevel(), 0);
    }
}

// ListAlone and ShapeAlone have no table, so they end at the early return; the other cases go on
// to click.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureTableOfContentsVisibilityTest,
    ::testing::Values(VisibilityCase{"OneTable", 1, false, false, true},
                      VisibilityCase{"TwoTables", 2, false, false, true},
                      VisibilityCase{"TableAndList", 1, true, false, true},
                      VisibilityCase{"TableAndShape", 1, false, true, true},
                      VisibilityCase{"ListAlone", 0, true, false, false},
                      VisibilityCase{"ShapeAlone", 0, false, true, false}),
    [](const ::testing::TestParamInfo<VisibilityCase>& info) { return std::string(info.param.name); });

TEST_F(FigureTableOfContentsPopoverTest, ButtonTogglesThePopover)
{
    const Table table = addTable(0, 0, 3);
    FigureTableOfContentsPopoverController* popover = popoverFor({table});
    ASSERT_TRUE(popover);
    QTest::mouseClick(tocModule()->tableOfContentsButton(), Qt::LeftButton);
    settle();
    // Holds whether the popover object is gone or merely hidden.
    EXPECT_FALSE(popover->popover() && popover->popover()->isShown());
}

TEST_F(FigureTableOfContentsPopoverTest, RegenerateBuildsTheEntriesAgain)
{
    const Table table = addTable(0, 0, 0);
    // Without this the later check would prove nothing, as the entries might have been there from
    // the start.
    ASSERT_TRUE(table->isEmptyExceptTitle());
    FigureTableOfContentsPopoverController* popover = popoverFor({table});
    ASSERT_TRUE(popover);
    view->undoManager()->removeAllActions();

    QTest::mouseClick(popover->regenerateButton(), Qt::LeftButton);
    settle();

    EXPECT_FALSE(table->isEmptyExceptTitle()) << "the project's idea space is listed";
    EXPECT_TRUE(view->undoManager()->canUndo());
    // The generated entries must belong to the undo step, so one undo leaves the table empty
    // again.
    undo();
    settle();
    EXPECT_TRUE(table->isEmptyExceptTitle());
}

} // namespace

} // namespace tavlo::journeys
