// The Meta popover's Custom Data page on a real project window: the keys and
// the selected figures' values, the actions menu's validation, editing in
// place with Tab between values, mixed values, numbers, reordering by drag,
// the key sheet, deleting, and key files in and out.
#include "MetaPopoverFixture.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableCellView.h"
#include "inspector/meta/CustomDataTableDataSource.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "support/AlertResponder.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/project/TXProject.h"

#include <QDropEvent>
#include <QFile>
#include <QLocale>
#include <QMimeData>
#include <QTemporaryDir>

namespace tavlo::journeys {
namespace {

using inspector::CustomDataTableDataSource;
using inspector::FigureMetaPopoverController;
using tavlocore::TXCustomDataKey;

// One key to create. The style falls back to text, so {"Owner"} makes a text key, while {"Count",
// kNumberStyleDecimal} makes one whose values are numbers.
struct KeySpec {
    const char* name;
    int style = TXCustomDataKey::kNumberStyleText;
};

// The helpers come in two kinds. Some drive the page through its table, menu and fields; keys(),
// valueOf() and keyNames() read the project itself. A test can therefore compare what the page
// shows with what is really stored.
class FigureMetaPopoverCustomDataTest : public MetaPopoverFixture {
protected:
    // Asked of the view's project on each call, so no manager pointer is kept between steps.
    tavlocore::TXCustomDataKeyManager* keys() const { return view->project()->customDataKeyManager(); }

    // Keys made before the popover reads them, without an undo step.
    QStringList addKeys(const std::vector<KeySpec>& specs)
    {
        // Filled in the order of the specs, so uuids[i] belongs to specs[i]. The tests rely on
        // this when they index the result.
        QStringList uuids;
        quietly([&] {
            for (const KeySpec& spec : specs) {
                TXCustomDataKey key = TXCustomDataKey::customDataKey();
                key.setName(QLatin1String(spec.name));
                key.setNumberStyle(spec.style);
                // The UUID is read from the key the manager returns, since all later lookups go
                // through the manager.
                uuids.append(keys()->addCustomDataKey(key).uuid());
            }
        });
        return uuids;
    }

    // The figures selected and the popover showing its Custom Data page.
    FigureMetaPopoverController* customDataPageFor(const TXFigureList& figures)
    {
        // This can be null, and null is passed on. Callers assert the result before they touch the
        // table or the menu.
        FigureMetaPopoverController* shown = metaPopoverFor(figures);
        if (!shown)
            return nullptr;
        showMetaPage(shown, "Custom Data");
        // A widget only reports keyboard focus while its window is active, and editRow() refuses a
        // field without focus, so the window is activated before any editing.
        activate(shown->customDataTable()->window());
        shown->refreshCustomData();
        settle();
        return shown;
    }

    // Looks an item up by its action string, because the titles of some items change with the
    // selected rows. Entries that are not a platform::MenuItem are skipped by the cast. Null means
    // the menu has no such item, which the validation test also uses to show that an action is
    // absent.
    static platform::MenuItem* actionsItem(FigureMetaPopoverController* shown, const char* action)
    {
        for (QAction* each : shown->customDataActionsMenu()->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(each); item && item->action() == QLatin1String(action))
                return item;
        return nullptr;
    }

    // Chosen from the actions menu as a user does: only when enabled.
    bool chooseAction(FigureMetaPopoverController* shown, const char* action)
    {
        platform::MenuItem* item = actionsItem(shown, action);
        // Validation runs first, and a disabled or absent item is never triggered.
        // ASSERT_TRUE(chooseAction(...)) therefore also checks that the item was enabled for the
        // current selection.
        if (!item || !platform::updateMenuItem(item))
            return false;
        item->trigger();
        settle();
        return true;
    }

    static void selectRows(FigureMetaPopoverController* shown, const QList<int>& rows)
    {
        // The false asks for the selection to be replaced, not extended, so a test's earlier rows
        // do not carry over.
        shown->customDataTable()->selectRowIndexesByExtendingSelection(rows, false);
    }

    static QLineEdit* cellField(FigureMetaPopoverController* shown, const QString& column, int row)
    {
        controls::HVTableView* table = shown->customDataTable();
        // The final true asks the table to make the cell view if it has none yet. Null comes back
        // when there is no cell of the expected type, so tests that use the field at once must
        // name a row that exists.
        auto* cell = qobject_cast<controls::TableCellView*>(
            table->viewAtColumnRowMakeIfNecessary(table->columnWithIdentifier(column), row, true));
        return cell ? cell->textField() : nullptr;
    }

    static QString shownValue(FigureMetaPopoverController* shown, int row)
    {
        QLineEdit* field = cellField(shown, CustomDataTableDataSource::kValueColumn, row);
        return field ? field->text() : QStringLiteral("<no cell>");
    }

    // "Edit Value" on the row: its field takes the keys.
    QLineEdit* editRow(FigureMetaPopoverController* shown, int row)
    {
        // The menu action works on the selected rows, so the row has to be selected before the
        // action is chosen.
        selectRows(shown, {row});
        if (!chooseAction(shown, "editCustomDataValue:"))
            return nullptr;
        QLineEdit* field = cellField(shown, CustomDataTableDataSource::kValueColumn, row);
        // Null also covers a field that exists but did not get the focus, so a non-null result
        // means that editing has really begun.
        return field && field->hasFocus() ? field : nullptr;
    }

    void typeAndReturn(QLineEdit* field, const QString& text)
    {
        // Selecting everything first makes the typing replace the old text. With "7" in the field,
        // typing "abc" gives "abc" and not "7abc".
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }

    static QVariant valueOf(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, const QString& uuid)
    {
        // An invalid QVariant means that the figure has no value for the key, which is how the
        // tests recognise a cleared or deleted value.
        return figure->valueForCustomDataKeyUUID(uuid);
    }

    // Names in the manager's sorted order, so one comparison checks both which keys exist and how
    // they are ordered.
    QStringList keyNames() const
    {
        QStringList names;
        for (const QString& uuid : keys()->sortedCustomDataKeyUUIDs())
            names.append(keys()->customDataKeyWithUUID(uuid)->name());
        return names;
    }
};

// The actions menu as validation leaves it for a selection of rows.
struct MenuCase {
    const char* name;
    std::vector<KeySpec> keys;
    // Row numbers start at zero and follow the order of the keys: {0, 2} out of Alpha, Beta and
    // Gamma selects Alpha and Gamma with a gap between them.
    QList<int> rows;
    // These flags are the enabled states expected after validation. Editing needs exactly one row,
    // clearing, modifying and deleting need at least one, and sorting depends on the number of
    // keys, not on the rows.
    bool edit;
    bool clear;
    bool sort;
    bool modify;
    // The titles are compared after validation has run, since they can name the selected key.
    const char* modifyTitle;
    bool remove;
    const char* deleteTitle;
};

// GoogleTest finds this overload through the namespace of MenuCase and prints the case name in
// failure messages in place of the raw bytes.
void PrintTo(const MenuCase& row, std::ostream* os)
{
    *os << row.name;
}

// The common fixture has no parameter of its own, so the parameter interface is mixed in here and
// the plain TEST_F tests stay unaffected.
class CustomDataMenuValidation : public FigureMetaPopoverCustomDataTest,
                                 public testing::WithParamInterface<MenuCase> {};

TEST_P(CustomDataMenuValidation, EnablesAndTitlesTheItemsForTheSelectedRows)
{
    const MenuCase& c = GetParam();
    addKeys(c.keys);
    FigureMetaPopoverController* shown = customDataPageFor(addFigures(1));
    ASSERT_TRUE(shown);
    selectRows(shown, c.rows);
    // Returns the title as validation left it, so updateMenuItem() must run before title() is
    // read. Fatal assertions cannot be used in a lambda that returns a value, hence the EXPECT
    // followed by a null check.
    const auto check = [&](const char* action, bool enabled) {
        platform::MenuItem* item = actionsItem(shown, action);
        EXPECT_TRUE(item) << action;
        if (item) {
            EXPECT_EQ(platform::updateMenuItem(item), enabled) << action;
        }
        return item ? item->title() : QString();
    };
    check("editCustomDataValue:", c.edit);
    check("clearCustomDataValue:", c.clear);
    check("sortCustomDataKeys:", c.sort);
    EXPECT_EQ(check("modifyCustomDataKey:", c.modify), QString::fromUtf8(c.modifyTitle));
    EXPECT_EQ(check("deleteCustomDataKey:", c.remove), QString::fromUtf8(c.deleteTitle));
    // Adding, importing and exporting do not depend on the selection, so they are expected to be
    // enabled in all the cases, NoRow included.
    check("addCustomDataKey:", true);
    check("importCustomDataKeysFromProject:", true);
    check("importCustomDataKeysFromFile:", true);
    check("exportCustomDataKeysToFile:", true);
    EXPECT_FALSE(actionsItem(shown, "takeShowCustomDataFigureAdornment:")) << "nothing draws that adornment";
}

// Two rows turn off editing and give the general titles, while one row puts its key's name in
// them. A key with an empty name appears as "Unknown". OneKey turns sorting off, as a single key
// has no order to change. Clearing is enabled although no figure has a value, so it follows the
// rows and not the values. The closing lambda makes the test names, which must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, CustomDataMenuValidation,
    testing::Values(
        MenuCase{"NoRow", {{"Alpha"}, {"Beta"}}, {}, false, false, true, false, "Modify Key and Value Formatter...",
                 false, "Delete Key..."},
        MenuCase{"OneRow", {{"Alpha"}, {"Beta"}}, {1}, true, true, true, true, "Modify \"Beta\" Key...", true,
                 "Delete \"Beta\" Key..."},
        MenuCase{"TwoRows", {{"Alpha"}, {"Beta"}, {"Gamma"}}, {0, 2}, false, true, true, true,
                 "Modify Key and Value Formatter...", true, "Delete Keys..."},
        MenuCase{"NamelessKey", {{"Alpha"}, {""}}, {1}, true, true, true, true, "Modify \"Unknown\" Key...", true,
                 "Delete \"Unknown\" Key..."},
        MenuCase{"OneKey", {{"Alpha"}}, {0}, true, true, false, true, "Modify \"Alpha\" Key...", true,
                 "Delete \"Alpha\" Key..."}),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(FigureMetaPopoverCustomDataTest, ValuesShowFormattedMixedOrEmptyAndOnlyKeysWithValuesCanBeShown)
{
    // Each key stands for one state. Count is 5 on the first figure and absent on the second, so
    // it is mixed; Owner is "Ann" on both; Unused has no value on either.
    const QStringList uuids = addKeys({{"Count", TXCustomDataKey::kNumberStyleDecimal}, {"Owner"}, {"Unused"}});
    const TXFigureList figures = addFigures(2);
    quietly([&] {
        figures[0]->setValueForCustomDataKeyUUID(5.0, uuids[0]);
        figures[0]->setValueForCustomDataKeyUUID(QStringLiteral("Ann"), uuids[1]);
        figures[1]->setValueForCustomDataKeyUUID(QStringLiteral("Ann"), uuids[1]);
    });
    FigureMetaPopoverController* shown = customDataPageFor(figures);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->displayedCustomDataKeyUUIDs(), uuids);
    EXPECT_EQ(cellField(shown, CustomDataTableDataSource::kKeyColumn, 0)->text(), QStringLiteral("Count"));
    EXPECT_TRUE(shown->isCustomDataValueMixed(uuids[0])) << "5 and no value";
    // A mixed key has no single raw value to give. The check above is what tells it apart from a
    // key without values.
    EXPECT_FALSE(shown->customDataRawValueForKeyUUID(uuids[0]));
    EXPECT_EQ(shownValue(shown, 0), QStringLiteral("<mixed values>"));
    EXPECT_EQ(shown->customDataRawValueForKeyUUID(uuids[1]), QVariant(QStringLiteral("Ann")));
    EXPECT_EQ(shownValue(shown, 1), QStringLiteral("Ann"));
    EXPECT_EQ(shownValue(shown, 2), QString()) << "no figure has a value";

    // With only the first figure left, Count is no longer mixed, and its one value, 5, can be
    // shown and formatted.
    select({figures[0]});
    shown->refreshCustomData();
    // The expected text comes from the key's own formatter, so the check does not depend on how
    // the user's locale writes numbers.
    const TXCustomDataKey count = *keys()->customDataKeyWithUUID(uuids[0]);
    EXPECT_EQ(shownValue(shown, 0), count.formattedStringWithValue(5.0)) << "formatted by the key";
    EXPECT_EQ(shown->customDataRawValueForKeyUUID(uuids[0]), QVariant(5.0));

    select(figures);
    // A real click, so the checkbox's own handling is tested too. Unused drops out and the three
    // rows become two; Count stays, because one figure having a value is enough.
    QTest::mouseClick(shown->showOnlyModifiedCustomDataCheckbox(), Qt::LeftButton);
    settle();
    EXPECT_EQ(shown->displayedCustomDataKeyUUIDs(), (QStringList{uuids[0], uuids[1]})) << "mixed keys stay";
    EXPECT_EQ(shown->customDataTable()->numberOfRows(), 2);
}

TEST_F(FigureMetaPopoverCustomDataTest, NothingSelectedDisablesThePage)
{
    addKeys({{"Count"}});
    FigureMetaPopoverController* shown = customDataPageFor(addFigures(1));
    ASSERT_TRUE(shown);
    // Checked while a figure is still selected, because the checkbox is expected to be disabled
    // once the selection is empty.
    shown->showOnlyModifiedCustomDataCheckbox()->setChecked(true);
    select({});
    shown->refreshCustomData();
    EXPECT_FALSE(shown->customDataTable()->isEnabled());
    EXPECT_FALSE(shown->showOnlyModifiedCustomDataCheckbox()->isEnabled());
    EXPECT_FALSE(shown->customDataActionsButton()->isEnabled());
    EXPECT_EQ(shown->customDataTable()->numberOfRows(), 0);
}

TEST_F(FigureMetaPopoverCustomDataTest, AReadOnlyProjectKeepsItsKeysAndValues)
{
    // Two keys and a selected row would normally enable editing, clearing and sorting, so their
    // disabled state below can only come from the project being read-only.
    addKeys({{"Count"}, {"Owner"}});
    FigureMetaPopoverController* shown = customDataPageFor(addFigures(1));
    ASSERT_TRUE(shown);
    // Changed once the page is already showing, so the refresh has to pick up the new state.
    view->project()->setReadOnly(true);
    shown->refreshCustomData();
    selectRows(shown, {0});
    for (const char* action : {"editCustomDataValue:", "clearCustomDataValue:", "sortCustomDataKeys:",
                               "addCustomDataKey:", "modifyCustomDataKey:", "deleteCustomDataKey:",
                               "importCustomDataKeysFromProject:", "importCustomDataKeysFromFile:"})
        EXPECT_FALSE(platform::updateMenuItem(actionsItem(shown, action))) << action;
    // Exporting only reads the keys, so it remains available.
    EXPECT_TRUE(platform::updateMenuItem(actionsItem(shown, "exportCustomDataKeysToFile:")));
    EXPECT_TRUE(cellField(shown, CustomDataTableDataSource::kValueColumn, 0)->isReadOnly());
    // Put back before the test ends, as the project belongs to the fixture's window.
    view->project()->setReadOnly(false);
}

// What typing into a value writes on both selected figures.
struct TypedCase {
    const char* name;
    int style;
    QString typed;
    // The value expected on each figure afterwards. An invalid QVariant means the value is
    // removed; for refused input it is the 7.0 that was there before.
    QVariant stored;
    // True when the typed text should raise the alert and leave the undo steps untouched.
    bool invalid;
};

void PrintTo(const TypedCase& row, std::ostream* os)
{
    *os << row.name;
}

class CustomDataTyping : public FigureMetaPopoverCustomDataTest, public testing::WithParamInterface<TypedCase> {};

TEST_P(CustomDataTyping, WritesTextNumbersOrNothing)
{
    const TypedCase& c = GetParam();
    const QStringList uuids = addKeys({{"Value", c.style}});
    const TXFigureList figures = addFigures(2);
    // Both figures start with the same 7.0, so the value is not mixed and the field has something
    // to edit. It is also what a refused entry must leave in place and what undo must bring back.
    quietly([&] {
        for (const auto& figure : figures)
            figure->setValueForCustomDataKeyUUID(7.0, uuids[0]);
    });
    FigureMetaPopoverController* shown = customDataPageFor(figures);
    ASSERT_TRUE(shown);
    QLineEdit* field = editRow(shown, 0);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), QStringLiteral("7")) << "the plain value, not the formatted one";
    // Read after editing has begun, so a later difference comes from committing the text and not
    // from the setup.
    const quint64 steps = view->undoManager()->stepSerial();
    // The answer must be queued before Return is pressed, because the alert comes up while the
    // text is being committed.
    if (c.invalid)
        test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    typeAndReturn(field, c.typed);
    for (const auto& figure : figures)
        EXPECT_EQ(valueOf(figure, uuids[0]), c.stored);
    if (c.invalid) {
        // Asserted before front() is used, which needs a list that is not empty.
        ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
        EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.messageText, QStringLiteral("Invalid Number"));
        EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.informativeText,
                  QStringLiteral("A number is expected for this custom value."));
        EXPECT_EQ(view->undoManager()->stepSerial(), steps) << "nothing written";
    } else {
        EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
        // Fatal, because the undo below only proves something when the typing has registered a
        // step.
        ASSERT_NE(view->undoManager()->stepSerial(), steps);
        EXPECT_EQ(view->undoManager()->undoActionName(), QString()) << "value changes name no step";
        // A single undo must restore 7.0 on both figures, which shows that the two writes share
        // one step.
        view->undoManager()->undo();
        for (const auto& figure : figures)
            EXPECT_EQ(valueOf(figure, uuids[0]), QVariant(7.0)) << "one step for both figures";
    }
}

// Written as the default locale writes it, for example "12.5" in English and "12,5" in German, so
// the case tests the user's own decimal sign.
const QString kDecimalNumber = QLocale().toString(12.5);

// Outer spaces are dropped and inner ones kept: "  Ann Lee " is stored as "Ann Lee". Three spaces
// shrink to nothing, which removes the value without an alert even for a number key. "inf" is
// listed beside "abc" because number parsers can accept it as infinity, and it must be refused all
// the same.
INSTANTIATE_TEST_SUITE_P(
    Texts, CustomDataTyping,
    testing::Values(
        TypedCase{"TextKeepsWhatIsTyped", TXCustomDataKey::kNumberStyleText, QStringLiteral("  Ann Lee "),
                  QVariant(QStringLiteral("Ann Lee")), false},
        TypedCase{"NumberInTheUsersNotation", TXCustomDataKey::kNumberStyleCurrency, kDecimalNumber, QVariant(12.5),
                  false},
        TypedCase{"NotANumber", TXCustomDataKey::kNumberStyleDecimal, QStringLiteral("abc"), QVariant(7.0), true},
        TypedCase{"NoFiniteNumber", TXCustomDataKey::kNumberStyleDecimal, QStringLiteral("inf"), QVariant(7.0), true},
        TypedCase{"EmptyRemovesTheValues", TXCustomDataKey::kNumberStyleDecimal, QStringLiteral("   "), QVariant(),
                  false}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST_F(FigureMetaPopoverCustomDataTest, AMixedValueStartsEmptyAndTabBetweenValuesWritesOnlyWhatWasTyped)
{
    // Three rows let the edited row be followed both ways: 0, 1, 2 with Tab, then 1, 0 and -1 with
    // Shift-Tab.
    const QStringList uuids = addKeys({{"Count", TXCustomDataKey::kNumberStyleDecimal}, {"Owner"}, {"Place"}});
    const TXFigureList figures = addFigures(2);
    // Only the first figure gets a value, which makes Count mixed across the two selected figures.
    quietly([&] { figures[0]->setValueForCustomDataKeyUUID(5.0, uuids[0]); });
    FigureMetaPopoverController* shown = customDataPageFor(figures);
    ASSERT_TRUE(shown);
    controls::HVTableView* table = shown->customDataTable();

    // Taken before editing starts, so that neither opening the field nor leaving it untouched may
    // add an undo step.
    const quint64 steps = view->undoManager()->stepSerial();
    QLineEdit* field = editRow(shown, 0);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), QString()) << "differing values give nothing to edit";
    // Nothing has been typed, so the empty text must not count as clearing. The first figure has
    // to keep its 5, although emptying a field by typing does remove values.
    QTest::keyClick(field, Qt::Key_Tab);
    settle();
    advance(0.2);
    EXPECT_EQ(valueOf(figures[0], uuids[0]), QVariant(5.0));
    EXPECT_FALSE(valueOf(figures[1], uuids[0]).isValid()) << "\"<mixed values>\" is never stored";
    EXPECT_EQ(view->undoManager()->stepSerial(), steps);
    EXPECT_EQ(table->editedRow(), 1) << "Tab goes on to the next value";
    QLineEdit* owner = cellField(shown, CustomDataTableDataSource::kValueColumn, 1);
    // QTest sends keys straight to the widget it is given, so the focus is checked separately to
    // show that the table itself moved it here.
    ASSERT_TRUE(owner->hasFocus());

    // Owner has no value yet and its field is empty, so there is no old text to select first.
    QTest::keyClicks(owner, QStringLiteral("Ann"));
    QTest::keyClick(owner, Qt::Key_Tab);
    settle();
    advance(0.2);
    // Leaving by Tab commits typed text to all the selected figures, just as Return does.
    EXPECT_EQ(valueOf(figures[0], uuids[1]), QVariant(QStringLiteral("Ann")));
    EXPECT_EQ(valueOf(figures[1], uuids[1]), QVariant(QStringLiteral("Ann")));
    EXPECT_EQ(table->editedRow(), 2);
    EXPECT_EQ(shownValue(shown, 1), QStringLiteral("Ann"));

    QLineEdit* place = cellField(shown, CustomDataTableDataSource::kValueColumn, 2);
    // Qt reports Shift-Tab as its own key, Key_Backtab, so no modifier is passed.
    QTest::keyClick(place, Qt::Key_Backtab);
    settle();
    advance(0.2);
    EXPECT_EQ(table->editedRow(), 1) << "Shift-Tab goes back";
    // The field is fetched again, so the check does not depend on the table keeping the same cell
    // view after the value was written.
    owner = cellField(shown, CustomDataTableDataSource::kValueColumn, 1);
    EXPECT_EQ(owner->selectedText(), QStringLiteral("Ann")) << "its text selected";
    QTest::keyClick(owner, Qt::Key_Backtab);
    settle();
    advance(0.2);
    EXPECT_EQ(table->editedRow(), 0);

    field = cellField(shown, CustomDataTableDataSource::kValueColumn, 0);
    QTest::keyClick(field, Qt::Key_Backtab);
    settle();
    advance(0.2);
    // -1 means that no row is being edited. Going back from row 0 does not wrap round to the last
    // row.
    EXPECT_EQ(table->editedRow(), -1) << "Shift-Tab on the first row only ends the editing";
}

TEST_F(FigureMetaPopoverCustomDataTest, DoubleClicksEditAValueOrOpenTheKeySheet)
{
    addKeys({{"Count"}, {"Owner"}});
    FigureMetaPopoverController* shown = customDataPageFor(addFigures(1));
    ASSERT_TRUE(shown);
    controls::HVTableView* table = shown->customDataTable();
    const auto doubleClick = [&](const QString& column, int row) {
        // The cell's centre, used as a position in the viewport, which is the widget that receives
        // a table's mouse events.
        const QPoint point = table->frameOfCellAtColumnRow(table->columnWithIdentifier(column), row).center();
        // A plain click goes first, as in a real double click, and the closing release leaves no
        // button held down for the next call.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, point);
        settle();
    };
    doubleClick(CustomDataTableDataSource::kValueColumn, 1);
    EXPECT_EQ(table->selectedRows(), QList<int>{1});
    EXPECT_EQ(table->editedRow(), 1);
    // In the value column the double click edits in place and must not open the sheet as well.
    EXPECT_FALSE(shown->customDataKeySheet());

    // This happens while row 1 is still being edited, so the second double click also has to move
    // the selection to row 0.
    doubleClick(CustomDataTableDataSource::kKeyColumn, 0);
    EXPECT_EQ(table->selectedRows(), QList<int>{0});
    ASSERT_TRUE(shown->customDataKeySheet()) << "the key's sheet";
    EXPECT_EQ(shown->customDataKeySheet()->nameField()->text(), QStringLiteral("Count"));
    QTest::mouseClick(shown->customDataKeySheet()->cancelButton(), Qt::LeftButton);
    settle();
    // The accessor is null again once the sheet has closed, which is why tests fetch the sheet
    // anew each time it opens.
    EXPECT_FALSE(shown->customDataKeySheet());
}

TEST_F(FigureMetaPopoverCustomDataTest, TheSheetAddsAndModifiesKeysAndCancelChangesNothing)
{
    const QStringList uuids = addKeys({{"Count"}});
    FigureMetaPopoverController* shown = customDataPageFor(addFigures(1));
    ASSERT_TRUE(shown);

    ASSERT_TRUE(chooseAction(shown, "addCustomDataKey:"));
    inspector::EditCustomKeyController* sheet = shown->customDataKeySheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->parentWidget(), shown->customDataTable()->window()) << "on the popover's window";
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    QTest::keyClicks(sheet->nameField(), QStringLiteral("Budget"));
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    settle();
    // The new key goes to the end and is not sorted in: "Budget" follows "Count", so its row is 1.
    EXPECT_EQ(keyNames(), (QStringList{"Count", "Budget"}));
    EXPECT_EQ(shown->customDataTable()->selectedRows(), QList<int>{1}) << "the new key is selected";

    selectRows(shown, {0});
    ASSERT_TRUE(chooseAction(shown, "modifyCustomDataKey:"));
    sheet = shown->customDataKeySheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->createButton()->text(), QStringLiteral("Update"));
    // Changing the text directly is enough here, as the point is that Cancel drops whatever the
    // field holds.
    sheet->nameField()->setText(QStringLiteral("Changed"));
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(keyNames(), (QStringList{"Count", "Budget"})) << "Cancel leaves the key";

    // Row 0 is not selected again, so this also needs the selection to have survived the cancelled
    // sheet.
    ASSERT_TRUE(chooseAction(shown, "modifyCustomDataKey:"));
    sheet = shown->customDataKeySheet();
    ASSERT_TRUE(sheet);
    QTest::keyClick(sheet->nameField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(sheet->nameField(), QStringLiteral("Amount"));
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(keyNames(), (QStringList{"Amount", "Budget"}));
    // Figures hold their values by key UUID, so a renamed key must keep its UUID or its values
    // would no longer be found.
    EXPECT_EQ(keys()->sortedCustomDataKeyUUIDs().first(), uuids[0]) << "the same key, updated";
    EXPECT_EQ(cellField(shown, CustomDataTableDataSource::kKeyColumn, 0)->text(), QStringLiteral("Amount"));

    // "Amount" already comes before "Budget", so sorting must leave the order as it is.
    ASSERT_TRUE(chooseAction(shown, "sortCustomDataKeys:"));
    EXPECT_EQ(keyNames(), (QStringList{"Amount", "Budget"}));
}

TEST_F(FigureMetaPopoverCustomDataTest, KeysDraggedToTheTopKeepTheirOrderAndStaySelected)
{
    const QStringList uuids = addKeys({{"A"}, {"B"}, {"C"}, {"D"}});
    FigureMetaPopoverController* shown = customDataPageFor(addFigures(1));
    ASSERT_TRUE(shown);
    controls::HVTableView* table = shown->customDataTable();
    // Performs a drop without a real drag: the table makes the data for the rows, and an event
    // built by hand is given back to it. False means that the table gave no data or turned the
    // drop down.
    const auto drop = [&](const QList<int>& rows, int row) {
        // The event keeps only a plain pointer to the data, so the data is owned here and outlives
        // the event.
        std::unique_ptr<QMimeData> data(table->mimeDataForDraggedRows(rows));
        if (!data)
            return false;
        const QPoint point = table->rectOfRow(row).center();
        QDropEvent event(QPointF(point), Qt::MoveAction, data.get(), Qt::LeftButton, {});
        controls::DraggingInfo info = controls::DraggingInfo::fromDropEvent(event);
        // An event built by hand comes from no widget, so the source is filled in. The table
        // accepts only drags that began in itself.
        info.draggingSource = table;
        const bool taken = table->performDragOperation(info);
        settle();
        return taken;
    };

    // The rows are passed as D then C, yet they land as C, D: moved keys keep their order in the
    // table, not the order of the list. A, B, C, D becomes C, D, A, B.
    ASSERT_TRUE(drop({3, 2}, 0)) << "a drop onto the first row lands above it";
    EXPECT_EQ(keyNames(), (QStringList{"C", "D", "A", "B"}));
    // The selection follows the moved keys to their new rows and does not stay on rows 2 and 3.
    EXPECT_EQ(table->selectedRows(), (QList<int>{0, 1}));
    EXPECT_EQ(shown->displayedCustomDataKeyUUIDs(), (QStringList{uuids[2], uuids[3], uuids[0], uuids[1]}));

    QTest::mouseClick(shown->showOnlyModifiedCustomDataCheckbox(), Qt::LeftButton);
    settle();
    // With some keys hidden, a row number no longer gives a key's place in the full order, so no
    // drag data is made.
    EXPECT_FALSE(table->mimeDataForDraggedRows({0})) << "rows are not dragged while some keys are hidden";
    QTest::mouseClick(shown->showOnlyModifiedCustomDataCheckbox(), Qt::LeftButton);
    settle();
    // Taken while all the keys are shown, so real drag data exists when the checkbox is switched
    // on again. The drop below is then refused because of the hidden keys and not for lack of
    // data.
    std::unique_ptr<QMimeData> data(table->mimeDataForDraggedRows({0}));
    ASSERT_TRUE(data);
    QTest::mouseClick(shown->showOnlyModifiedCustomDataCheckbox(), Qt::LeftButton);
    settle();
    QDropEvent event(QPointF(table->rectOfRow(0).center()), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    controls::DraggingInfo info = controls::DraggingInfo::fromDropEvent(event);
    info.draggingSource = table;
    EXPECT_FALSE(table->performDragOperation(info)) << "nor dropped";
    // The source is taken away and all the keys are shown again, so the missing source is the one
    // reason left to refuse the drop.
    info.draggingSource = nullptr;
    QTest::mouseClick(shown->showOnlyModifiedCustomDataCheckbox(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(table->performDragOperation(info)) << "only drags from this table";
    // Still the order from the first drop, so the refused drops moved nothing.
    EXPECT_EQ(keyNames(), (QStringList{"C", "D", "A", "B"}));
}

TEST_F(FigureMetaPopoverCustomDataTest, DeletingAKeyAsksAndTakesItsValuesOffEveryFigure)
{
    const QStringList uuids = addKeys({{"Count"}, {"Owner"}, {"Place"}});
    const TXFigureList figures = addFigures(3);
    // All three figures get values although only the first will be selected. The "y" under Place
    // shows that deleting Owner leaves the values of other keys alone.
    quietly([&] {
        for (const auto& figure : figures) {
            figure->setValueForCustomDataKeyUUID(QStringLiteral("x"), uuids[1]);
            figure->setValueForCustomDataKeyUUID(QStringLiteral("y"), uuids[2]);
        }
    });
    FigureMetaPopoverController* shown = customDataPageFor({figures[0]});
    ASSERT_TRUE(shown);
    selectRows(shown, {1});

    // The first button is Cancel and the second deletes. The answer is queued beforehand, because
    // the alert comes up while the action runs.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(chooseAction(shown, "deleteCustomDataKey:"));
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest asked = test::AlertResponder::shared().alerts().front().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Delete Custom Key"));
    EXPECT_EQ(asked.informativeText, QStringLiteral("Are you sure you wish to delete the custom key \"Owner\" from all "
                                                    "figures in this project? This cannot be undone."));
    // Fatal, because both buttons are read by index below.
    ASSERT_EQ(asked.buttons.size(), 2);
    EXPECT_EQ(asked.buttons[0].title, QStringLiteral("Cancel"));
    EXPECT_TRUE(asked.buttons[1].destructive);
    EXPECT_EQ(keyNames(), (QStringList{"Count", "Owner", "Place"})) << "Cancel keeps it";

    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    // Owner's row is still selected after the cancelled attempt, so the action can be chosen again
    // directly.
    ASSERT_TRUE(chooseAction(shown, "deleteCustomDataKey:"));
    EXPECT_EQ(keyNames(), (QStringList{"Count", "Place"}));
    for (const auto& figure : figures) {
        EXPECT_FALSE(valueOf(figure, uuids[1]).isValid()) << "also on figures not selected";
        EXPECT_EQ(valueOf(figure, uuids[2]), QVariant(QStringLiteral("y")));
    }
    EXPECT_EQ(shown->displayedCustomDataKeyUUIDs(), (QStringList{uuids[0], uuids[2]}));
}

TEST_F(FigureMetaPopoverCustomDataTest, DeleteInTheTableClearsTheSelectedFiguresValuesAfterTheAlert)
{
    const QStringList uuids = addKeys({{"Count"}, {"Owner"}});
    const TXFigureList figures = addFigures(2);
    quietly([&] {
        for (const auto& figure : figures)
            figure->setValueForCustomDataKeyUUID(QStringLiteral("x"), uuids[1]);
    });
    FigureMetaPopoverController* shown = customDataPageFor({figures[0]});
    ASSERT_TRUE(shown);
    controls::HVTableView* table = shown->customDataTable();
    selectRows(shown, {1});
    // The Delete key is handled by the table and not through the menu, so the table itself takes
    // the focus.
    table->setFocus();

    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    QTest::keyClick(table, Qt::Key_Delete);
    settle();
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest asked = test::AlertResponder::shared().alerts().front().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Delete Selected Custom Values"));
    EXPECT_TRUE(asked.informativeText.contains(QStringLiteral("You cannot undo this operation.")));
    EXPECT_EQ(asked.buttons[0].title, QStringLiteral("Cancel"));
    EXPECT_EQ(valueOf(figures[0], uuids[1]), QVariant(QStringLiteral("x"))) << "Cancel keeps the values";

    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    // The same key on the same row, now answered with the second button, so the answer alone
    // decides whether the values go.
    QTest::keyClick(table, Qt::Key_Delete);
    settle();
    EXPECT_FALSE(valueOf(figures[0], uuids[1]).isValid());
    EXPECT_EQ(valueOf(figures[1], uuids[1]), QVariant(QStringLiteral("x"))) << "only the selected figures";
    EXPECT_EQ(keyNames(), (QStringList{"Count", "Owner"})) << "the keys stay";
    EXPECT_EQ(table->selectedRows(), QList<int>{1});

    // The value is set on the figure directly, not through the page, so the page is refreshed
    // before the menu is used.
    quietly([&] { figures[0]->setValueForCustomDataKeyUUID(QStringLiteral("z"), uuids[0]); });
    shown->refreshCustomData();
    selectRows(shown, {0});
    // No answer is queued: unlike the Delete key, the menu item is expected to clear at once.
    ASSERT_TRUE(chooseAction(shown, "clearCustomDataValue:"));
    EXPECT_FALSE(valueOf(figures[0], uuids[0]).isValid()) << "Clear Values asks nothing";
}

TEST_F(FigureMetaPopoverCustomDataTest, KeysGoOutToAFileAndComeBackWhileDamagedFilesBringNothing)
{
    // The folder is deleted with this object, and the files written below go with it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Count uses a style other than the default text style, so a number style lost on the way
    // through the file would show.
    const QStringList uuids = addKeys({{"Count", TXCustomDataKey::kNumberStyleCurrency}, {"Owner"}});
    FigureMetaPopoverController* shown = customDataPageFor(addFigures(1));
    ASSERT_TRUE(shown);
    // A copy of the key and not a pointer, because the key is removed from the manager before the
    // comparison.
    const TXCustomDataKey count = *keys()->customDataKeyWithUUID(uuids[0]);

    const QString file = folder.filePath(QStringLiteral("Keys.plist"));
    // The path is queued before the action, so that it is ready when the panel asks for a file.
    test::AlertResponder::shared().queueChosenPath(file);
    ASSERT_TRUE(chooseAction(shown, "exportCustomDataKeysToFile:"));
    test::AlertResponder::shared().finishSheets();
    settle();
    ASSERT_EQ(test::AlertResponder::shared().panels().size(), 1);
    const platform::PanelRequest saving = test::AlertResponder::shared().panels().front().request;
    EXPECT_EQ(saving.kind, platform::PanelKind::Save);
    EXPECT_EQ(saving.prompt, QStringLiteral("Export"));
    EXPECT_EQ(saving.nameFieldStringValue,
              view->project()->name() + QStringLiteral(" Custom Data Keys"));
    EXPECT_EQ(saving.allowedFileTypes, QStringList{QStringLiteral("plist")});
    ASSERT_TRUE(QFile::exists(file));

    // Both keys are removed so that the import has to create them again. Finding them under their
    // old UUIDs then shows that the file carries the UUIDs too.
    quietly([&] {
        keys()->removeCustomDataKeyWithUUID(uuids[0]);
        keys()->removeCustomDataKeyWithUUID(uuids[1]);
    });
    shown->refreshCustomData();
    test::AlertResponder::shared().queueChosenPath(file);
    ASSERT_TRUE(chooseAction(shown, "importCustomDataKeysFromFile:"));
    test::AlertResponder::shared().finishSheets();
    settle();
    // The responder's list still holds the export panel, so the import panel is the last one.
    EXPECT_EQ(test::AlertResponder::shared().panels().last().request.allowedFileTypes,
              QStringList{QStringLiteral("plist")});
    EXPECT_EQ(keyNames(), (QStringList{"Count", "Owner"}));
    EXPECT_EQ(*keys()->customDataKeyWithUUID(uuids[0]), count) << "the key as it was, number style included";
    EXPECT_EQ(shown->displayedCustomDataKeyUUIDs(), uuids) << "the page shows them";

    const QString damaged = folder.filePath(QStringLiteral("Damaged.plist"));
    QFile garbage(damaged);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // The first 60 bytes of a real export: the file begins like a valid one and then breaks off.
    garbage.write(exported.readAll().left(60));
    // Closing writes out the buffered bytes, so the import reads the shortened file and not an
    // empty one.
    garbage.close();
    // Owner is removed and Count kept, so anything the damaged file still brought in would show up
    // as Owner coming back.
    quietly([&] { keys()->removeCustomDataKeyWithUUID(uuids[1]); });
    test::AlertResponder::shared().queueChosenPath(damaged);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(chooseAction(shown, "importCustomDataKeysFromFile:"));
    test::AlertResponder::shared().finishSheets();
    settle();
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.messageText,
              QStringLiteral("The custom data keys cannot be imported."));
    EXPECT_EQ(keyNames(), QStringList{"Count"}) << "nothing came in";
}

TEST_F(FigureMetaPopoverCustomDataTest, KeysComeFromAnotherProject)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Other.") + tavlocore::TXProject::projectFileExtension());
    {
        // The other project lives in its own block and is closed at the end of it, so the import
        // opens a finished file that nothing here still holds open.
        tavlocore::TXError error;
        auto other = tavlocore::TXProject::projectAtPathWithPassword(path, QString(), &error);
        ASSERT_TRUE(other) << error.localizedDescription.toStdString();
        TXCustomDataKey key = TXCustomDataKey::customDataKey();
        key.setName(QStringLiteral("Imported"));
        other->customDataKeyManager()->addCustomDataKey(key);
        // The key has to be on disk, because the import gets only the path and not this project
        // object.
        ASSERT_TRUE(other->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
        other->close();
    }
    // The window's project has a key of its own, which shows that importing adds to the keys and
    // does not replace them.
    addKeys({{"Count"}});
    FigureMetaPopoverController* shown = customDataPageFor(addFigures(1));
    ASSERT_TRUE(shown);
    test::AlertResponder::shared().queueChosenPath(path);
    ASSERT_TRUE(chooseAction(shown, "importCustomDataKeysFromProject:"));
    test::AlertResponder::shared().finishSheets();
    settle();
    ASSERT_EQ(test::AlertResponder::shared().panels().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().panels().front().request.allowedFileTypes,
              QStringList{tavlocore::TXProject::projectFileExtension()});
    EXPECT_EQ(test::AlertResponder::shared().panels().front().request.prompt, QStringLiteral("Import"));
    // The imported key lands after the existing one, as a key added by hand does.
    EXPECT_EQ(keyNames(), (QStringList{"Count", "Imported"}));
}

} // namespace
} // namespace tavlo::journeys
