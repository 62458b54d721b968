/*
 * Checks what Return, Enter, Tab, Backspace and the arrow keys do while a figure's text is being
 * edited, in lists, mind maps, tables and stacks and on the free canvas. A test opens a figure in
 * the editor, sends keys to it and compares the collection's tree, the figure being edited, the
 * caret or the name of the undo step. Keys build on one another: one that makes or enters another
 * item leaves the edit there, and the next key acts on that item. Where a setting changes a key,
 * the test switches it midway, after checking the default behaviour.
 */
#include "TextItemsFixture.h"

#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using namespace tavlocore;

namespace {

class FigureEditorCommandsTest : public TextItemsFixture {
protected:
    controls::HVTextView* editor() const { return view->figureEditor(); }

    // Starts the edit of the item with the caret at the position (-1: the end).
    void edit(const std::shared_ptr<TXBaseFigure>& figure, int caret = -1)
    {
        // A failed ASSERT leaves just this helper and not the test that called it, so the test's
        // own expectations still run and may fail in turn.
        ASSERT_TRUE(figure);
        ASSERT_TRUE(view->startEditingFigureWithEvent(figure, TXEvent()));
        if (caret >= 0)
            setCaret(caret);
    }

    void setCaret(int position)
    {
        // textCursor() hands out a copy, so the moved cursor has to be set back to take effect.
        // setPosition() moves the anchor too, which drops a selection.
        QTextCursor cursor = editor()->textCursor();
        cursor.setPosition(position);
        editor()->setTextCursor(cursor);
    }

    int caret() const { return editor()->textCursor().position(); }

    // A key as the user presses it in the editor; each key is one step, as
    // the event's grouping makes it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        fixture.context->step([&] { QTest::keyClick(editor(), key, modifiers); });
        shown.settle();
    }

    void typeText(const char* text) { QTest::keyClicks(editor(), QString::fromUtf8(text)); }

    // Reads the text from the edited figure rather than from the editor, so a match also shows
    // that the typing reached the figure.
    QString edited() const { return textOf(view->figureBeingEdited()); }

    // Sizes the item to the editor's own lines of its text at that width,
    // so that its last line ends at the editor's bottom edge.
    void fitToEditor(const std::shared_ptr<TXBaseFigure>& figure, double width)
    {
        const auto text = std::static_pointer_cast<TXAssetFigure>(figure);
        const QPointF origin = figure->bounds().topLeft();
        fixture.context->quietly([&] {
            text->setFreeFormSizing(true);
            // The width decides where the lines wrap, so it is set first. The height of 40 is
            // provisional and is replaced once the text has been measured.
            text->setBounds(QRectF(origin, QSizeF(width, 40)));
        });
        ASSERT_TRUE(view->startEditingFigureWithEvent(figure, TXEvent()));
        // The document's height is in widget pixels and the figure's in canvas units, hence the
        // division: 120 pixels at a scale of 2 give 60 units. The margin is then added twice, for
        // the top and the bottom, so a margin of 5 makes the figure 70 high.
        const double height = editor()->document()->size().height() / view->scaleFactor();
        view->stopEditingFigure();
        fixture.context->quietly(
            [&] { text->setBounds(QRectF(origin, QSizeF(width, height + 2 * text->internalMargin()))); });
        shown.settle();
    }

    // The caret's x on the canvas.
    double caretX() const
    {
        // cursorRect() is relative to the editor's viewport, so the point goes from there to the
        // view and then to the canvas, where positions in two different items can be compared.
        // mapTo() requires the view to be an ancestor of the viewport.
        const QRect caretRect = editor()->cursorRect();
        return view->convertPointFromWidget(editor()->viewport()->mapTo(view, QPointF(caretRect.topLeft()))).x();
    }
};

// Only A is opened by hand. Return leaves N open, so Shift-Return puts P before N, and
// Option-Return, which Qt reports as AltModifier, then breaks the line in P.
TEST_F(FigureEditorCommandsTest, ReturnShiftReturnAndOptionReturnInAList)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), "Outline", {{"A"}, {"B"}});
    edit(item(*list, QStringLiteral("A")));

    press(Qt::Key_Return);
    typeText("N");
    EXPECT_EQ(treeOf(*list), QStringLiteral("Outline: A, N, B")) << "Return starts the next item";
    EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Insert Text"));

    press(Qt::Key_Return, Qt::ShiftModifier);
    typeText("P");
    EXPECT_EQ(treeOf(*list), QStringLiteral("Outline: A, P, N, B")) << "Shift-Return starts one before";

    press(Qt::Key_Return, Qt::AltModifier);
    typeText("Q");
    EXPECT_EQ(edited(), QStringLiteral("P\nQ")) << "Option-Return breaks the line inside the item";
    EXPECT_EQ(treeOf(*list), QStringLiteral("Outline: A, P\nQ, N, B"));
}

TEST_F(FigureEditorCommandsTest, ReturnInTheTitleOfAListGoesToTheFirstItem)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), "Outline", {{"A"}, {"B"}});
    edit(list->rootFigure());
    press(Qt::Key_Return);
    EXPECT_EQ(view->figureBeingEdited(), item(*list, QStringLiteral("A")));
    EXPECT_EQ(treeOf(*list), QStringLiteral("Outline: A, B")) << "nothing made";
}

// The caret is set to 2, inside "Beta", because a caret at the start or the end could also come
// from the item being opened anew.
TEST_F(FigureEditorCommandsTest, TabAndShiftTabInAListKeepEditingWithTheSameSelection)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), "Outline", {{"A"}, {"Beta"}, {"C"}});
    const auto beta = item(*list, QStringLiteral("Beta"));
    edit(beta, 2);

    press(Qt::Key_Tab);
    EXPECT_EQ(treeOf(*list), QStringLiteral("Outline: A(Beta), C"));
    EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Indent"));
    EXPECT_EQ(view->figureBeingEdited(), beta);
    EXPECT_EQ(caret(), 2);

    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(treeOf(*list), QStringLiteral("Outline: A, Beta, C"));
    EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Outdent"));
    EXPECT_EQ(view->figureBeingEdited(), beta);
    EXPECT_EQ(caret(), 2);

    // The tree now reads as it did at the start, so undoing both changes at once would show "A,
    // Beta, C" again. "A(Beta), C" appears only if the outdent alone was undone.
    fixture.context->undo.undo();
    EXPECT_EQ(treeOf(*list), QStringLiteral("Outline: A(Beta), C")) << "each level change is one step";

    edit(list->rootFigure());
    press(Qt::Key_Tab);
    EXPECT_EQ(view->figureBeingEdited(), item(*list, QStringLiteral("A"))) << "Tab in the title goes to the first item";
}

// Alpha has the child A1 so that the item shown before the deleted one differs from its previous
// sibling: the edit must land in A1, not in Alpha.
TEST_F(FigureEditorCommandsTest, BackspaceInAnEmptyItemDeletesItAndContinuesAtTheEndOfThePreviousOne)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), "Outline", {{"Alpha", {{"A1"}}}, {"B"}});
    edit(item(*list, QStringLiteral("B")));
    press(Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(treeOf(*list), QStringLiteral("Outline: Alpha(A1), , B"));

    press(Qt::Key_Backspace);
    EXPECT_EQ(treeOf(*list), QStringLiteral("Outline: Alpha(A1), B"));
    EXPECT_EQ(view->figureBeingEdited(), item(*list, QStringLiteral("A1"))) << "the item shown before it";
    EXPECT_EQ(caret(), 2) << "at the end of its text";
    EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Delete"));

    edit(item(*list, QStringLiteral("B")));
    press(Qt::Key_Return);
    press(Qt::Key_Backspace);
    EXPECT_EQ(treeOf(*list), QStringLiteral("Outline: Alpha(A1), B")) << "the last child goes too";
    EXPECT_EQ(view->figureBeingEdited(), item(*list, QStringLiteral("B")));
    EXPECT_EQ(caret(), 1);
}

// Title and item are both empty, so the tree reads ": " and the count of figures is what shows
// that the item is still there. The item is fetched by its index, as it has no text to be found
// by.
TEST_F(FigureEditorCommandsTest, BackspaceKeepsTheOnlyTopLevelItemAndTheTitle)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), "", {{""}});
    edit(list->figureAtIndexUnderNode(0, nullptr));
    press(Qt::Key_Backspace);
    EXPECT_EQ(treeOf(*list), QStringLiteral(": "));
    EXPECT_EQ(list->allNonRootFigures().size(), 1u);

    edit(list->rootFigure());
    press(Qt::Key_Backspace);
    EXPECT_EQ(view->figureBeingEdited(), list->rootFigure());
}

// The middle item has lines of 8 letters and a line break, so they start at 0, 9 and 18, and
// column 4 is caret 4, 13 or 22. Down from 4 gives 13, still in the item; Down from 22 has no line
// left and goes to caret 4 of the last item.
TEST_F(FigureEditorCommandsTest, UpAndDownLeaveAnItemOnlyFromItsFirstAndLastLinesKeepingTheCaretsX)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), "Outline",
                                    {{"abcdefgh"}, {"abcdefgh\nabcdefgh\nabcdefgh"}, {"abcdefgh"}});
    // The first and last items share a text, so they are told apart by their place in the list and
    // not by item().
    const TXFigureList items = list->allNonRootFigures();
    ASSERT_EQ(items.size(), 3u);
    const auto first = items[0];
    const auto middle = items[1];
    const auto last = items[2];
    for (const auto& each : items)
        fitToEditor(each, 240);

    struct Case {
        const char* name;
        int startCaret; // in the middle item
        Qt::Key key;
        std::shared_ptr<TXBaseFigure> landsIn;
        int landsAt;
    };
    const Case cases[] = {
        {"Down on the first line stays", 4, Qt::Key_Down, middle, 13},
        {"Down on the middle line stays", 13, Qt::Key_Down, middle, 22},
        {"Down on the last line goes to the next item's first line", 22, Qt::Key_Down, last, 4},
        {"Up on the last line stays", 22, Qt::Key_Up, middle, 13},
        {"Up on the middle line stays", 13, Qt::Key_Up, middle, 4},
        {"Up on the first line goes to the previous item's last line", 4, Qt::Key_Up, first, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit(middle, c.startCaret);
        const double x = caretX();
        press(c.key);
        EXPECT_EQ(view->figureBeingEdited(), c.landsIn);
        EXPECT_EQ(caret(), c.landsAt);
        EXPECT_NEAR(caretX(), x, 1.0) << "the horizontal position is kept";
    }

    edit(first, 3);
    press(Qt::Key_Up);
    EXPECT_EQ(view->figureBeingEdited(), list->rootFigure()) << "the title lies above the first item";
    edit(last, 3);
    press(Qt::Key_Down);
    EXPECT_EQ(view->figureBeingEdited(), last) << "nothing below the last item";
}

// The caret at 14 is far to the right of a two-letter text, so keeping its x would put it beyond
// "ab"; it is held at 2, the text's length.
TEST_F(FigureEditorCommandsTest, TheArrivingCaretStaysInsideTheTargetsText)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), "Outline", {{"abcdefghijklmnop"}, {"ab"}});
    fitToEditor(item(*list, QStringLiteral("abcdefghijklmnop")), 300);
    fitToEditor(item(*list, QStringLiteral("ab")), 60);
    edit(item(*list, QStringLiteral("abcdefghijklmnop")), 14);
    press(Qt::Key_Down);
    EXPECT_EQ(view->figureBeingEdited(), item(*list, QStringLiteral("ab")));
    EXPECT_EQ(caret(), 2) << "past the short text's end, the caret takes its end";
}

// Tab in A makes A1, Return makes A2 after it, Shift-Tab puts P between A and A2, and Shift-Return
// puts Q before P. A1 stays where it was, so the new parent takes in the edited item alone.
TEST_F(FigureEditorCommandsTest, TabShiftTabAndReturnInAMindMap)
{
    const auto map = addCollection(TXMindmapLayout::collectionLayout(), "Map", {{"A"}, {"B"}});
    edit(item(*map, QStringLiteral("A")));

    press(Qt::Key_Tab);
    typeText("A1");
    EXPECT_EQ(treeOf(*map), QStringLiteral("Map: A(A1), B")) << "Tab makes a child";
    press(Qt::Key_Return);
    typeText("A2");
    EXPECT_EQ(treeOf(*map), QStringLiteral("Map: A(A1, A2), B")) << "Return makes a sibling";
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    typeText("P");
    EXPECT_EQ(treeOf(*map), QStringLiteral("Map: A(A1, P(A2)), B")) << "Shift-Tab makes a parent";
    press(Qt::Key_Return, Qt::ShiftModifier);
    typeText("Q");
    EXPECT_EQ(treeOf(*map), QStringLiteral("Map: A(A1, Q, P(A2)), B"));
}

TEST_F(FigureEditorCommandsTest, ReturnTabAndArrowsInATable)
{
    const auto table = addCollection(TXTableLayout::collectionLayout(), "Table", {});
    fixture.context->quietly([&] { table->setupWithDefaultContent(); });
    const auto* layout = static_cast<const TXTableLayout*>(table->layout());
    const auto first = layout->figureAtRowColumn(0, 0);
    const auto second = layout->figureAtRowColumn(0, 1);
    fixture.context->quietly([&] {
        first->setActiveText(TXAttributedString(QStringLiteral("one")));
        second->setActiveText(TXAttributedString(QStringLiteral("two")));
    });
    const size_t cells = table->allNonRootFigures().size();

    edit(first);
    press(Qt::Key_Return);
    EXPECT_EQ(edited(), QStringLiteral("one\n")) << "Return breaks the line";
    // Takes the line break out again, so "one" is back to 3 characters and the caret check after
    // Left can expect 3.
    press(Qt::Key_Backspace);

    press(Qt::Key_Tab);
    EXPECT_EQ(view->figureBeingEdited(), second);
    EXPECT_EQ(editor()->textCursor().selectedText(), QStringLiteral("two")) << "the next cell's text selected";

    // Drops the selection that Tab made and puts the caret at the start, where Left leaves the
    // cell.
    setCaret(0);
    press(Qt::Key_Left);
    EXPECT_EQ(view->figureBeingEdited(), first) << "Left at the start goes to the cell before";
    EXPECT_EQ(caret(), 3) << "at its end";
    press(Qt::Key_Right);
    EXPECT_EQ(view->figureBeingEdited(), second) << "Right at the end goes to the cell after";

    setCaret(1);
    press(Qt::Key_Right);
    EXPECT_EQ(view->figureBeingEdited(), second);
    EXPECT_EQ(caret(), 2) << "inside the text the caret only moves";
    EXPECT_EQ(table->allNonRootFigures().size(), cells);

    setDefault(true, QStringLiteral("Table Return Edits Next Row"));
    edit(first);
    press(Qt::Key_Return);
    EXPECT_EQ(view->figureBeingEdited(), layout->figureAtRowColumn(1, 0)) << "the cell below";
}

// The first part ends with four items: One, Before, New and Two. The count is still 4 after the
// setting is off, because Return then adds a line break to Two and no item.
TEST_F(FigureEditorCommandsTest, ReturnInAStackMakesItemsUnlessTheSettingSaysNo)
{
    const auto stack = addCollection(TXStackLayout::collectionLayout(), "Stack", {{"One"}, {"Two"}});
    edit(item(*stack, QStringLiteral("One")));
    press(Qt::Key_Return);
    typeText("New");
    EXPECT_EQ(treeOf(*stack), QStringLiteral("Stack: One, New, Two"));
    press(Qt::Key_Return, Qt::ShiftModifier);
    typeText("Before");
    EXPECT_EQ(treeOf(*stack), QStringLiteral("Stack: One, Before, New, Two"));
    press(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(edited(), QStringLiteral("Before\n"));

    setDefault(false, QStringLiteral("Stack Return Creates Sibling"));
    edit(item(*stack, QStringLiteral("Two")));
    press(Qt::Key_Return);
    EXPECT_EQ(edited(), QStringLiteral("Two\n"));
    EXPECT_EQ(stack->allNonRootFigures().size(), 4u);
}

// The figures belong to no collection. Control-Tab moves on with the navigation setting still at
// its default, while Shift-Tab is tried after that setting is switched on.
TEST_F(FigureEditorCommandsTest, OnTheFreeCanvasTabTypesATabUnlessItNavigates)
{
    auto first = fixture.add(textFigure("First"));
    auto second = fixture.add(textFigure("Second"));
    fixture.context->quietly([&] {
        first->moveToPoint(QPointF(100, 100));
        second->moveToPoint(QPointF(100, 300));
    });
    edit(first);
    press(Qt::Key_Tab);
    EXPECT_EQ(edited(), QStringLiteral("First\t"));
    EXPECT_EQ(view->figureBeingEdited(), first);

    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(view->figureBeingEdited(), second) << "Control-Tab goes to the next text figure";

    setDefault(true, QStringLiteral("Navigate Editable Text Figures Via Tab"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view->figureBeingEdited(), first);

    setDefault(true, QStringLiteral("Return Ends Editing"));
    press(Qt::Key_Return);
    EXPECT_FALSE(view->isFigureEditing());
    EXPECT_EQ(view->selectedFigures(), TXFigureList{first});
}

TEST_F(FigureEditorCommandsTest, EnterEndsEditingWhereverTheFigureIs)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), "Outline", {{"A"}});
    edit(item(*list, QStringLiteral("A")));
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(view->isFigureEditing());
    EXPECT_EQ(treeOf(*list), QStringLiteral("Outline: A"));

    setDefault(false, kTXPreferencesTextFigureEnterEndsEditing);
    // The first Enter closed the editor, so the item has to be opened again. Enter now makes the
    // next item, which takes the typed B.
    edit(item(*list, QStringLiteral("A")));
    press(Qt::Key_Enter, Qt::KeypadModifier);
    typeText("B");
    EXPECT_EQ(treeOf(*list), QStringLiteral("Outline: A, B")) << "Enter is then Return";
}

} // namespace
