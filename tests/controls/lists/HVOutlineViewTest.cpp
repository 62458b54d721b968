/*
 * Drives an HVOutlineView in a shown window with synthetic keys, clicks and direct calls, then
 * checks what it asks of its owner, which rows it shows, and where selection, editing and focus
 * end up. A fixture builds a small tree in a TreeOwner, which is both data source and delegate and
 * logs the outline's requests in calls. A test switches the owner's hooks on, attaches it, acts,
 * and compares the log, the row titles or the focus widget. Key handling runs as a table of cases,
 * the rest as single tests.
 */
#include "ListTestSupport.h"

#include "controls/lists/HVOutlineView.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using controls::HVOutlineView;
using controls::TableCellView;
using controls::TableColumn;
using tavlo::test::Node;
using tavlo::test::TreeOwner;

namespace {

class HVOutlineViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tree is open(child), closed(hidden), leaf. Once attach() has expanded open, the rows
        // are open 0, child 1, closed 2 and leaf 3, and the tests below use these numbers
        // directly. Adding or moving a node here changes them all.
        open = owner.root.add(QStringLiteral("open"), true);
        open->add(QStringLiteral("child"));
        closed = owner.root.add(QStringLiteral("closed"), true);
        closed->add(QStringLiteral("hidden"));
        owner.root.add(QStringLiteral("leaf"));
        // The layout, the line edit and the outline are children of the window, which deletes
        // them, so the fixture's pointers to them own nothing.
        auto* layout = new QVBoxLayout(&window);
        elsewhere = new QLineEdit(&window);
        layout->addWidget(elsewhere);
        outline = new HVOutlineView(&window);
        layout->addWidget(outline);
        outline->addTableColumn(new TableColumn(QStringLiteral("title")));
        window.resize(300, 400);
        window.show();
        // Qt gives the keyboard focus to widgets of the active window, so without this the
        // focusWidget() checks would have nothing to compare.
        QApplication::setActiveWindow(&window);
    }

    // Detaches both roles while outline and owner are still alive, so that the outline no longer
    // refers to the owner when the fixture's members are destroyed.
    void TearDown() override
    {
        outline->setDelegate(nullptr);
        outline->setDataSource(nullptr);
    }

    // Sets the capabilities first: the outline takes them from its owner when attached.
    void attach()
    {
        outline->setDataSource(&owner);
        outline->setDelegate(&owner);
        // Expanding needs the data source in place, because the children of open come from it. The
        // closed node stays collapsed, which gives the tests a mixed pair to select.
        outline->expandItem(open);
        outline->setFocus();
    }

    // Gives the text field of a title cell that is already there. The last argument is false, so
    // no cell is asked to be made, and a missing cell or one of another class both come back as
    // null through the qobject_cast.
    QLineEdit* titleFieldAt(int row)
    {
        auto* cell = qobject_cast<TableCellView*>(outline->viewAtColumnRowMakeIfNecessary(0, row, false));
        return cell ? cell->textField() : nullptr;
    }

    // Joins the titles of the visible rows from top to bottom, so one string shows both order and
    // expansion: hidden appears in it only while closed is expanded.
    QString shownTitles() const
    {
        QStringList parts;
        for (int row = 0; row < outline->numberOfRows(); ++row)
            parts << tavlo::test::nodeOf(outline->itemAtRow(row))->title;
        return parts.join(',');
    }

    // Members are destroyed in reverse order, so the window goes first, taking the outline with
    // it, and the owner with its nodes goes last.
    TreeOwner owner;
    QWidget window;
    QLineEdit* elsewhere = nullptr;
    HVOutlineView* outline = nullptr;
    Node* open = nullptr;
    Node* closed = nullptr;
};

// One key press with the four capabilities the owner claims, plus the log and the visible rows
// expected afterwards.
struct CapabilityKeyCase {
    const char* name;
    bool create;
    bool indent;
    bool unindent;
    bool remove;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QStringList expectedCalls;
    const char* expectedRows;

    // Googletest calls this to print a failing parameter. The name is enough to find the case in
    // the table.
    friend void PrintTo(const CapabilityKeyCase& value, std::ostream* os) { *os << value.name; }
};

class HVOutlineViewKeyTest : public HVOutlineViewTest, public ::testing::WithParamInterface<CapabilityKeyCase> {};

// Rows before each key: open, child, closed, leaf; "open" and "closed" are selected.
TEST_P(HVOutlineViewKeyTest, KeysReachTheOwnerByCapability)
{
    const CapabilityKeyCase& key = GetParam();
    // The flags are copied before attach(), since the outline would otherwise be set up with the
    // owner's defaults, which are all off. keyDown is answered in all cases, so an empty expected
    // log also proves that the key was not passed on to it.
    owner.answersCreate = key.create;
    owner.answersIndent = key.indent;
    owner.answersUnindent = key.unindent;
    owner.answersRemove = key.remove;
    owner.answersKeyDown = true;
    attach();
    outline->selectItems({open, closed});
    QTest::keyClick(outline, key.key, key.modifiers);
    // The whole list is compared, so a second request or one of another kind fails the case too.
    EXPECT_EQ(owner.calls, key.expectedCalls);
    EXPECT_EQ(shownTitles(), QString::fromLatin1(key.expectedRows));
}

// Named because it is used for the keys that must be swallowed without a request.
const QStringList kNoCalls;

// The owner logs indent, unindent and remove without touching its tree, so the rows stay
// open,child,closed,leaf in those cases. Just the Space case changes them, since expansion happens
// in the outline itself. The lambda turns the name field into the test name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, HVOutlineViewKeyTest,
    ::testing::Values(
        CapabilityKeyCase{"ReturnCreates", true, false, false, false, Qt::Key_Return, {}, {QStringLiteral("create")},
                          "open,child,closed,leaf"},
        CapabilityKeyCase{"EnterCreates", true, false, false, false, Qt::Key_Enter, {}, {QStringLiteral("create")},
                          "open,child,closed,leaf"},
        // Without creation Return does nothing and never reaches keyDown.
        CapabilityKeyCase{"ReturnWithoutCreate", false, true, true, true, Qt::Key_Return, {}, kNoCalls,
                          "open,child,closed,leaf"},
        CapabilityKeyCase{"TabIndents", false, true, true, false, Qt::Key_Tab, {},
                          {QStringLiteral("indent:open,closed")}, "open,child,closed,leaf"},
        CapabilityKeyCase{"ShiftTabUnindents", false, true, true, false, Qt::Key_Backtab, Qt::ShiftModifier,
                          {QStringLiteral("unindent:open,closed")}, "open,child,closed,leaf"},
        CapabilityKeyCase{"ShiftTabAsTabWithShiftUnindents", false, true, true, false, Qt::Key_Tab,
                          Qt::ShiftModifier, {QStringLiteral("unindent:open,closed")}, "open,child,closed,leaf"},
        // A mixed selection expands everything first.
        CapabilityKeyCase{"SpaceExpands", false, true, true, false, Qt::Key_Space, {}, kNoCalls,
                          "open,child,closed,hidden,leaf"},
        // Indent without unindent: Tab, Shift-Tab and Space are swallowed.
        CapabilityKeyCase{"TabWithoutUnindent", false, true, false, false, Qt::Key_Tab, {}, kNoCalls,
                          "open,child,closed,leaf"},
        CapabilityKeyCase{"ShiftTabWithoutUnindent", false, true, false, false, Qt::Key_Backtab, Qt::ShiftModifier,
                          kNoCalls, "open,child,closed,leaf"},
        CapabilityKeyCase{"SpaceWithoutUnindent", false, true, false, false, Qt::Key_Space, {}, kNoCalls,
                          "open,child,closed,leaf"},
        CapabilityKeyCase{"BackspaceRemoves", false, false, false, true, Qt::Key_Backspace, {},
                          {QStringLiteral("remove:open,closed")}, "open,child,closed,leaf"},
        CapabilityKeyCase{"ForwardDeleteRemoves", false, false, false, true, Qt::Key_Delete, {},
                          {QStringLiteral("remove:open,closed")}, "open,child,closed,leaf"},
        CapabilityKeyCase{"BackspaceWithoutRemove", true, true, true, false, Qt::Key_Backspace, {}, kNoCalls,
                          "open,child,closed,leaf"},
        CapabilityKeyCase{"OtherKeysReachKeyDown", true, true, true, true, Qt::Key_X, {},
                          {QStringLiteral("keyDown:x")}, "open,child,closed,leaf"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HVOutlineViewTest, CapabilitiesFollowTheOwnerAndCanBeSetDirectly)
{
    owner.answersIndent = true;
    attach();
    EXPECT_FALSE(outline->allowsIndenting()) << "indenting needs both operations";
    EXPECT_FALSE(outline->allowsCreationOfNewItems());
    EXPECT_FALSE(outline->allowsDeletion());

    // Changing the flags alone is not enough. Setting the same owner again makes the outline read
    // them anew: the data source brings indenting and creation, the delegate brings deletion.
    owner.answersUnindent = true;
    owner.answersCreate = true;
    owner.answersRemove = true;
    outline->setDataSource(&owner);
    EXPECT_TRUE(outline->allowsIndenting());
    EXPECT_TRUE(outline->allowsCreationOfNewItems());
    EXPECT_FALSE(outline->allowsDeletion()) << "deletion follows the delegate";
    outline->setDelegate(&owner);
    EXPECT_TRUE(outline->allowsDeletion());

    // A value set directly wins over what the owner claimed, so createNewItem() makes no request
    // although answersCreate is still true.
    outline->setAllowsCreationOfNewItems(false);
    outline->createNewItem(nullptr);
    EXPECT_TRUE(owner.calls.isEmpty());

    // Backspace with nothing selected does nothing.
    outline->deselectAll(nullptr);
    QTest::keyClick(outline, Qt::Key_Backspace);
    EXPECT_TRUE(owner.calls.isEmpty());
}

// Calls the action directly, without a key. With open expanded and closed collapsed, the first
// call expands closed and the second, finding both expanded, collapses both, which hides child and
// hidden alike.
TEST_F(HVOutlineViewTest, SpaceExpandsAMixedSelectionThenCollapsesIt)
{
    owner.answersIndent = true;
    owner.answersUnindent = true;
    attach();
    outline->selectItems({open, closed});
    outline->toggleExpandCollapseOnSelectedItems(nullptr);
    EXPECT_EQ(shownTitles(), QStringLiteral("open,child,closed,hidden,leaf"));
    outline->toggleExpandCollapseOnSelectedItems(nullptr);
    EXPECT_EQ(shownTitles(), QStringLiteral("open,closed,leaf"));
}

TEST_F(HVOutlineViewTest, RightClickAsksShouldSelectAndStillAsksForTheMenu)
{
    owner.answersShouldSelect = true;
    // Refuses a single node, so the same test can show a refused row (closed, row 2) and an
    // accepted one (leaf, row 3).
    owner.shouldSelect = [](Node* node) { return node->title != QLatin1String("closed"); };
    owner.answersMenu = true;
    attach();
    outline->selectItems({open});
    const QPoint point = outline->frameOfCellAtColumnRow(0, 2).center();
    QTest::mousePress(outline->viewport(), Qt::RightButton, {}, point);
    // The press and the menu request are two separate events here. The log then shows one question
    // from each: the press asks about selecting, the request asks for the menu of row 2 even
    // though that row was refused.
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, outline->viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(outline->viewport(), &request);
    EXPECT_EQ(tavlo::test::titles(outline->selectedItems()), QStringLiteral("open"));
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("shouldSelect:closed"), QStringLiteral("menu:2")}));

    owner.calls.clear();
    QTest::mousePress(outline->viewport(), Qt::RightButton, {}, outline->frameOfCellAtColumnRow(0, 3).center());
    EXPECT_EQ(tavlo::test::titles(outline->selectedItems()), QStringLiteral("leaf"));

    // Outside the rows the selection stays.
    QTest::mousePress(outline->viewport(), Qt::RightButton, {}, QPoint(50, 350));
    EXPECT_EQ(tavlo::test::titles(outline->selectedItems()), QStringLiteral("leaf"));
}

TEST_F(HVOutlineViewTest, ControlClickSelectsTheRowBeforeTheMenuIsBuilt)
{
    owner.answersMenu = true;
    QString selectionAtMenu;
    // Takes the selection at the moment the menu is asked for. Reading it after the click could
    // not tell whether the row was selected before or after the menu was built.
    owner.onMenu = [&](controls::OutlineView* view) { selectionAtMenu = tavlo::test::titles(view->selectedItems()); };
    attach();
    outline->selectItems({open});
    // On macOS Qt reports the Control key as MetaModifier, so this is a Control-click there. Row 3
    // is leaf, while open was selected before.
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, Qt::MetaModifier,
                      outline->frameOfCellAtColumnRow(0, 3).center());
    EXPECT_EQ(selectionAtMenu, QStringLiteral("leaf"));
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("menu:3")});
    EXPECT_EQ(outline->clickedRow(), 3);
}

// The defaults are left untouched here. Row 0 is selected beforehand, so the clicks land on a row
// where selection can't be the reason that no editing starts.
TEST_F(HVOutlineViewTest, ByDefaultNoClickStartsEditing)
{
    attach();
    outline->selectItems({open});
    QLineEdit* field = titleFieldAt(0);
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mousePress(field, Qt::RightButton, {}, QPoint(4, 4));
    EXPECT_EQ(outline->editedRow(), -1);
    EXPECT_NE(QApplication::focusWidget(), field);
    EXPECT_EQ(tavlo::test::titles(outline->selectedItems()), QStringLiteral("open"));

    // The owner still edits.
    outline->editColumnRowWithEventSelect(0, 2, nullptr, true);
    EXPECT_EQ(outline->editedRow(), 2);
    EXPECT_EQ(QApplication::focusWidget(), titleFieldAt(2));
    // Escape keeps the focus on the outline.
    QTest::keyClick(titleFieldAt(2), Qt::Key_Escape);
    EXPECT_EQ(outline->editedRow(), -1);
    EXPECT_EQ(QApplication::focusWidget(), outline);
}

TEST_F(HVOutlineViewTest, EditingUnlessFocusNeedsTheOutlineToHaveTheFocusFirst)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // Two separate rules decide about left clicks. With the plain one off and the focus one on, a
    // click edits only if the outline had the focus before it.
    defaults.setBoolForKey(false, QStringLiteral("OutlineView No Edit On Left Click"));
    defaults.setBoolForKey(true, QStringLiteral("OutlineView No Edit On Left Click Unless Focus"));
    attach();
    outline->selectItems({closed});
    elsewhere->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), elsewhere);

    // The first click from another view selects the row without editing.
    QLineEdit* field = titleFieldAt(0);
    // Here the click does two things, moving the selection from closed to open and the focus from
    // the line edit to the outline. Both conditions for editing hold only from the next click on.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(tavlo::test::titles(outline->selectedItems()), QStringLiteral("open"));
    EXPECT_EQ(outline->editedRow(), -1);
    EXPECT_EQ(QApplication::focusWidget(), outline);

    // A later click on the selected row's title edits it.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(outline->editedRow(), 0);
    EXPECT_EQ(QApplication::focusWidget(), field);

    // Even from elsewhere, a selected row edits when only the plain rule is off.
    defaults.setBoolForKey(false, QStringLiteral("OutlineView No Edit On Left Click Unless Focus"));
    elsewhere->setFocus();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(HVOutlineViewTest, FindsTheFirstAndLastRowsThatAreNoGroups)
{
    attach();
    // Rows: open, child, closed, leaf.
    owner.isGroup = [](Node* node) { return node->title == QLatin1String("open") || node->title == QLatin1String("leaf"); };
    EXPECT_EQ(outline->indexOfFirstNonGroupItem(), 1) << "asked without checking respondsTo";
    EXPECT_EQ(outline->indexOfLastNonGroupItem(), 2);
    owner.isGroup = [](Node*) { return true; };
    EXPECT_EQ(outline->indexOfFirstNonGroupItem(), HVOutlineView::NotFound);
    EXPECT_EQ(outline->indexOfLastNonGroupItem(), HVOutlineView::NotFound);
    // Clearing the vector destroys the nodes, so the fixture's open and closed must not be used
    // after this. The reload makes the outline read the empty root, and no rows gives the same
    // answer as nothing but groups.
    owner.root.children.clear();
    outline->reloadData();
    EXPECT_EQ(outline->indexOfFirstNonGroupItem(), HVOutlineView::NotFound);
}

TEST_F(HVOutlineViewTest, InsetReductionMovesCellsAndTrianglesLeft)
{
    attach();
    const QRect cell = outline->frameOfCellAtColumnRow(0, 1);
    const QRect triangle = outline->frameOfOutlineCellAtRow(0);
    outline->setCellInsetReduction(6);
    // Only the left edge moves, so the cell grows by 6: one with x from 20 to 199 would then run
    // from 14 to 199. The triangle is translated instead and keeps its width.
    EXPECT_EQ(outline->frameOfCellAtColumnRow(0, 1), cell.adjusted(-6, 0, 0, 0));
    EXPECT_EQ(outline->frameOfOutlineCellAtRow(0), triangle.translated(-6, 0));
    // Asks for the existing cell view without making one, to check that the widget on screen was
    // moved too and not just the computed frame.
    auto* shown = outline->viewAtColumnRowMakeIfNecessary(0, 1, false);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->geometry(), cell.adjusted(-6, 0, 0, 0));
    // Going back to 0 must restore the first frame exactly, so reductions replace each other and
    // do not add up.
    outline->setCellInsetReduction(0);
    EXPECT_EQ(outline->frameOfCellAtColumnRow(0, 1), cell);
}

} // namespace
