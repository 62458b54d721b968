/*
 * Checks how a modified press widens the selection inside a collection, and how that differs
 * between lists, mind maps, tables and pinboards. The fixture builds a six-item list and one
 * figure outside it; tests that need another layout build their own collection with the same
 * helpers. Most cases select an anchor, click another item with modifiers and compare the selected
 * texts in selection order, so the order is part of what is checked. A few call the tool's extend
 * method directly, to reach states a click would not produce. The last test covers the date picker
 * menu.
 */
#include "ToolTestSupport.h"

#include "canvas/tools/SelectTool.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXPinboardLayout.h"
#include "tavlocore/collections/TXTableLayout.h"

#include "platform/MenuItem.h"

#include <QMenu>

using namespace tavlocore;

namespace {

// The undo stack is emptied at the end of the setup, so the tests can use canUndo() to prove that
// selecting left no step behind.
class SelectToolExtendTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        free = addTextFigure(QRectF(700, 600, 80, 30), QStringLiteral("Free"));
        list = std::static_pointer_cast<TXCollectionFigure>(
            makeCollection(QPointF(100, 100), nullptr, {"Item 1", "Item 2", "Item 3", "Item 4", "Item 5", "Item 6"}));
        tool = std::make_shared<canvas::SelectTool>();
        view->setActiveTool(tool);
        undo().removeAllActions();
    }

    // Builds a collection at the given origin and fills it at the top level, in the order of the
    // names. The tests pass a null layout where they want a plain list, and an empty name list
    // where the items need parents or a prepared layout first.
    std::shared_ptr<TXCollectionFigure> makeCollection(const QPointF& origin,
                                                       std::shared_ptr<TXCollectionLayout> layout,
                                                       std::initializer_list<const char*> names)
    {
        auto collection = TXCollectionFigure::create(QString(), std::move(layout));
        model.context->quietly([&] {
            // The collection joins the layer before it is moved and filled. addItem opens a
            // quietly block of its own within this one, so such blocks must be able to nest.
            model.layer->addFigure(collection);
            collection->moveToPoint(origin);
            for (const char* name : names)
                addItem(collection, nullptr, name);
        });
        return collection;
    }

    // Adds one text item under the parent, or at the top level when the parent is null. The name
    // is read as Latin-1, so other characters would come out wrong.
    std::shared_ptr<TXTextFigure> addItem(const std::shared_ptr<TXCollectionFigure>& collection,
                                          const std::shared_ptr<TXBaseFigure>& parent, const char* name)
    {
        auto item = TXTextFigure::create();
        model.context->quietly([&] {
            // Free-form sizing is switched on before the bounds and the text are set, so that the
            // item can have a size of its own, 90 by 24, instead of one that follows the text.
            item->setFreeFormSizing(true);
            item->setBounds(QRectF(0, 0, 90, 24));
            item->setActiveText(TXAttributedString(QString::fromLatin1(name)));
            collection->addChildFigure(item, parent);
        });
        return item;
    }

    // Item n of the list, counted from 1 as the user reads it.
    std::shared_ptr<TXBaseFigure> item(int number) const
    {
        // Looked up afresh at every call, so the number refers to the list's order at that moment.
        return list->childrenOfFigure(nullptr).at(size_t(number - 1));
    }
    // On the item's text, clear of the handles a selected item shows at its
    // corners and the middles of its edges.
    static QPointF pointOn(const std::shared_ptr<TXBaseFigure>& figure)
    {
        // For an item 90 wide the point lies 27 from the left edge, 18 short of the middle, where
        // a handle could catch the press.
        const QRectF bounds = figure->realizedBounds();
        return QPointF(bounds.left() + bounds.width() * 0.3, bounds.center().y());
    }

    // The selection by the items' texts ("Item " left out), in selection order.
    std::string selectedNames() const
    {
        // Items 5, 2 and 3 selected in that order give "5,2,3". Texts without the prefix, such as
        // "L1" or "0/2", pass through unchanged.
        QStringList names;
        for (const auto& figure : view->selectedFigures())
            names << QString(figure->activeText().string()).remove(QStringLiteral("Item "));
        return names.join(QLatin1Char(',')).toStdString();
    }

    // Lies in no collection, so it can stand for a figure that a range must not reach.
    std::shared_ptr<TXTextFigure> free;
    std::shared_ptr<TXCollectionFigure> list;
    std::shared_ptr<canvas::SelectTool> tool;
};

TEST_F(SelectToolExtendTest, AShiftPressInAListAddsTheRangeFromTheLastSelectedItem)
{
    struct Press {
        int item;
        Qt::KeyboardModifiers modifiers;
    };
    struct Case {
        const char* name;
        int selectedItem;
        std::vector<Press> presses;
        const char* selected;
    };
    // The anchor keeps its place and the rest of the range follows in list order: with 5 selected,
    // a Shift-press on 2 appends 2, 3, 4 and gives 5,2,3,4. In the case with several, Command
    // makes the selection 2,4, and Shift on 6 then adds 5 and 6 from anchor 4; item 3 stays out
    // because the range does not start at 2.
    const Case cases[] = {
        {"down the list", 2, {{5, Qt::ShiftModifier}}, "2,3,4,5"},
        {"up the list", 5, {{2, Qt::ShiftModifier}}, "5,2,3,4"},
        {"the pressed item alone", 4, {{4, Qt::ShiftModifier}}, "4"},
        // The anchor is the item selected last, not the first one.
        {"from the last of several", 2, {{4, Qt::ControlModifier}, {6, Qt::ShiftModifier}}, "2,4,5,6"},
        {"a second range grows on", 1, {{2, Qt::ShiftModifier}, {4, Qt::ShiftModifier}}, "1,2,3,4"},
        // Command toggles one item; Option makes the Shift-press a plain one.
        {"Command toggles", 2, {{5, Qt::ControlModifier}}, "2,5"},
        {"Command toggles out", 2, {{5, Qt::ControlModifier}, {2, Qt::ControlModifier}}, "5"},
        {"Option replaces", 2, {{5, Qt::ShiftModifier | Qt::AltModifier}}, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces whatever the case before left selected, so that every case starts from one
        // known anchor.
        view->addFigureAsOnlySelection(item(c.selectedItem));
        for (const Press& press : c.presses)
            click(pointOn(item(press.item)), press.modifiers);
        EXPECT_EQ(selectedNames(), c.selected);
        // A click must not leave a helper tool active, as that would take part in the next press.
        EXPECT_EQ(tool->helperTool(), nullptr);
    }
    EXPECT_FALSE(undo().canUndo()) << "selecting changes nothing in the model";
}

TEST_F(SelectToolExtendTest, AShiftPressOnAnotherCollectionsItemDoesNotExtend)
{
    const auto other = makeCollection(QPointF(500, 100), nullptr, {"Item A", "Item B", "Item C"});
    view->addFigureAsOnlySelection(item(2));
    // The third item of the other list is pressed while an item of the first list is the anchor,
    // so no common range exists.
    click(pointOn(other->childrenOfFigure(nullptr).at(2)), Qt::ShiftModifier);
    // The press reaches the other collection as a whole, which becomes the selection.
    EXPECT_EQ(view->selectedFigures(), TXFigureList{other});
}

TEST_F(SelectToolExtendTest, AMindMapRangeStaysAmongChildrenOfOneParent)
{
    // Created empty, because the items need parents, which makeCollection cannot give them.
    const auto map = makeCollection(QPointF(100, 400), TXMindmapLayout::collectionLayout(), {});
    const auto left = addItem(map, nullptr, "Left");
    const auto right = addItem(map, nullptr, "Right");
    const auto l1 = addItem(map, left, "L1");
    const auto l2 = addItem(map, left, "L2");
    const auto l3 = addItem(map, left, "L3");
    const auto r1 = addItem(map, right, "R1");

    struct Case {
        const char* name;
        std::shared_ptr<TXBaseFigure> anchor;
        std::shared_ptr<TXBaseFigure> pressed;
        const char* selected;
    };
    // In map order the items are Left, L1, L2, L3, Right, R1. From Right up to Left the range
    // takes Left and its three children, while R1 comes after Right and stays out. Where anchor
    // and pressed item have different parents, the selection stays as it was: the press neither
    // adds nor replaces.
    const Case cases[] = {
        {"siblings", l1, l3, "L1,L2,L3"},
        // The range runs in the map's order, so what lies under the siblings comes along.
        {"siblings with children", right, left, "Right,Left,L1,L2,L3"},
        {"another parent", l2, r1, "L2"},
        {"a child of a sibling", left, r1, "Left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->addFigureAsOnlySelection(c.anchor);
        click(pointOn(c.pressed), Qt::ShiftModifier);
        EXPECT_EQ(selectedNames(), c.selected);
    }
}

TEST_F(SelectToolExtendTest, AShiftPressInATableSelectsTheBlockOfCellsAlone)
{
    // Three columns; eight cells, so the last cell of row 2 is empty.
    auto layout = TXTableLayout::collectionLayout();
    const auto table = makeCollection(QPointF(100, 400), layout, {});
    // The column count is set before the cells are added, so that eight items fill rows of three
    // and leave the last place of row 2 empty.
    model.context->quietly([&] { layout->setNumberOfColumnsResizeCollection(3, true); });
    for (const char* name : {"0/0", "0/1", "0/2", "1/0", "1/1", "1/2", "2/0", "2/1"})
        addItem(table, nullptr, name);
    // Gives null for a place without an item, so a case may press just a filled cell: pointOn
    // reads the figure's bounds.
    const auto cell = [&](int row, int column) { return layout->figureAtRowColumn(row, column); };
    // These two checks stop the test if the items did not fill the table as the cases assume.
    ASSERT_TRUE(cell(2, 1));
    ASSERT_FALSE(cell(2, 2));

    struct Case {
        const char* name;
        TXFigureList selection;
        std::pair<int, int> pressed;
        const char* selected;
    };
    // Anchor and pressed cell are opposite corners of a block. From 0/2 to 2/0 it spans three rows
    // and three columns, nine places with one empty, hence eight names. In the last case the
    // anchor is 1/1, selected last, so the block covers rows 1 to 2 and columns 0 to 1, and 0/1
    // drops out. Names come row by row whichever corner was pressed.
    const Case cases[] = {
        {"down and right", {cell(0, 0)}, {2, 1}, "0/0,0/1,1/0,1/1,2/0,2/1"},
        {"up and left, row by row", {cell(2, 1)}, {0, 0}, "0/0,0/1,1/0,1/1,2/0,2/1"},
        {"the empty cell is skipped", {cell(0, 2)}, {2, 0}, "0/0,0/1,0/2,1/0,1/1,1/2,2/0,2/1"},
        {"one row", {cell(1, 2)}, {1, 0}, "1/0,1/1,1/2"},
        // The block takes the place of what was selected before.
        {"without the earlier selection", {cell(0, 1), cell(1, 1)}, {2, 0}, "1/0,1/1,2/0,2/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->addFiguresAsOnlySelection(c.selection);
        click(pointOn(cell(c.pressed.first, c.pressed.second)), Qt::ShiftModifier);
        EXPECT_EQ(selectedNames(), c.selected);
        EXPECT_EQ(tool->helperTool(), nullptr);
    }
    EXPECT_FALSE(undo().canUndo()) << "selecting changes nothing in the model";
}

TEST_F(SelectToolExtendTest, AShiftPressOnAPinboardAddsThePressedItemAlone)
{
    const auto board = makeCollection(QPointF(100, 400), TXPinboardLayout::collectionLayout(), {});
    const auto first = addItem(board, nullptr, "P1");
    const auto second = addItem(board, nullptr, "P2");
    const auto third = addItem(board, nullptr, "P3");
    // P2 is placed between the other two and was also added between them, so a range by position
    // or by order would include it.
    model.context->quietly([&] {
        first->moveToPoint(QPointF(120, 460));
        second->moveToPoint(QPointF(260, 460));
        third->moveToPoint(QPointF(400, 460));
    });
    view->addFigureAsOnlySelection(first);
    tool->extendSelectionInCollectionToFigure(board, third);
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{first, third}));
}

TEST_F(SelectToolExtendTest, ExtendingWithFiguresOutsideTheCollectionChangesNothing)
{
    // Called directly: a selection whose last figure lies outside the
    // collection, and a pressed figure that is no item of it.
    view->addFiguresAsOnlySelection({item(2), free});
    tool->extendSelectionInCollectionToFigure(list, item(5));
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{item(2), free}));

    // Now the anchor is valid and the pressed figure is the stranger; the free figure must not be
    // toggled in either.
    view->addFigureAsOnlySelection(item(2));
    tool->extendSelectionInCollectionToFigure(list, free);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{item(2)});

    // With nothing selected the pressed item toggles in.
    view->clearSelection();
    tool->extendSelectionInCollectionToFigure(list, item(5));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{item(5)});
}

TEST_F(SelectToolExtendTest, TheDatePickerIsKeptButItsItemIsDisabled)
{
    // One event serves both calls, so the selection alone makes the difference between no menu and
    // a menu.
    const auto pressAt = event(TXEventType::LeftMouseDown, QPointF(300, 300));
    EXPECT_EQ(tool->showDatePickerForSelectionWithEvent(pressAt), nullptr) << "nothing selected";

    view->addFigureAsOnlySelection(free);
    QMenu* menu = tool->showDatePickerForSelectionWithEvent(pressAt);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 2);
    // This local variable hides the fixture's item() for the rest of the test.
    auto* item = qobject_cast<platform::MenuItem*>(menu->actions().at(0));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->title(), QStringLiteral("Date Picker"));
    EXPECT_EQ(item->action(), QStringLiteral("chooseDate:"));
    EXPECT_EQ(item->target(), tool.get());
    EXPECT_FALSE(item->isEnabled()) << "nothing answers chooseDate:";
    EXPECT_FALSE(menu->actions().at(1)->isEnabled()) << "the picker follows its item";
    EXPECT_EQ(menu->font().pointSizeF(), 10.0);
    // Closed here so that the menu does not stay open beyond the test.
    menu->close();
}

} // namespace
