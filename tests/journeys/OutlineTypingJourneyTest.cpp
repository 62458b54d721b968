// A user writes an outline in a list and a mind map from the keyboard, in
// the real project window: Insert › Text, Return, Tab, Shift-Tab,
// Backspace and the arrows in the figure editor.
#include "CanvasJourneyFixture.h"

#include "controls/text/HVTextView.h"
#include "tavlocore/collections/TXMindmapLayout.h"

#include <QStringList>

namespace tavlo::journeys {
namespace {

// Types into the figure editor with simulated keys and compares the resulting structure as text,
// each test starting from a new project. The typing helpers ask the view for its current editor on
// every call, so a test can keep typing after Return or Tab has moved the edit to another figure.
// They need an open editor, which a test gets from an insert command or from Return on a selected
// figure. The tree helper reads a list or mind map without ending the edit.
class OutlineTypingJourney : public CanvasJourney {
protected:
    canvas::IdeaSpaceView* start()
    {
        launch();
        canvas::IdeaSpaceView* view = newProject();
        // An expectation, not an assertion, because googletest's ASSERT macros need a void
        // function; each test asserts the returned view itself.
        EXPECT_TRUE(view);
        return view;
    }

    static controls::HVTextView* editor(canvas::IdeaSpaceView* view) { return view->figureEditor(); }

    void key(canvas::IdeaSpaceView* view, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(editor(view), key, modifiers);
        settle();
    }

    void type(canvas::IdeaSpaceView* view, const char* text)
    {
        QTest::keyClicks(editor(view), QString::fromUtf8(text));
        settle();
    }

    // The tree, the edited item read from the editor: "A(A1, A2), B".
    static QString tree(const canvas::IdeaSpaceView* view, const tavlocore::TXCollectionNode& node)
    {
        QStringList parts;
        // Only the children of the given node are printed, never the node itself. An item without
        // text still adds a part, so an empty last item shows as a trailing comma and space.
        for (const auto& child : node.children) {
            QString part = child->figure == view->figureBeingEdited() ? view->figureEditor()->toPlainText()
                                                                      : child->figure->activeText().string();
            if (!child->children.empty())
                part += QLatin1Char('(') + tree(view, *child) + QLatin1Char(')');
            parts << part;
        }
        return parts.join(QStringLiteral(", "));
    }

    // A mind map with a central idea; the canvas has no command that makes one yet.
    std::shared_ptr<tavlocore::TXCollectionFigure> addMindmap(canvas::IdeaSpaceView* view, const QString& title)
    {
        auto map = tavlocore::TXCollectionFigure::create(QString(), tavlocore::TXMindmapLayout::collectionLayout());
        platform::UndoManager* undo = view->undoManager();
        // Building the map must leave no undo step, so that the undo names read later come from
        // the test's own keys. Nothing between here and the enabling call may return early.
        undo->disableUndoRegistration();
        map->setupWithDefaultStyle();
        view->activeLayer()->addFigure(map);
        map->moveToPoint(QPointF(200, 400));
        map->rootFigure()->setActiveText(tavlocore::TXAttributedString(title));
        undo->enableUndoRegistration();
        settle();
        return map;
    }
};

TEST_F(OutlineTypingJourney, AFreeTextFigureFromTheInsertMenu)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    platform::MenuItem* text = menuItem(QStringLiteral("createTextFigure:"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->title(), QStringLiteral("Text"));
    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    ASSERT_TRUE(view->isFigureEditing());
    type(view, "Plans");
    // Keypad Enter ends the edit and leaves the figure selected. It is a different key from
    // Return, which adds an item when pressed in a list.
    key(view, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(view->isFigureEditing()) << "Enter ends the edit";
    const TXFigureList selected = view->selectedFigures();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front()->activeText().string(), QStringLiteral("Plans"));

    // The same menu action is retitled now that a figure is selected; with nothing selected it
    // read "Text".
    EXPECT_EQ(menuItem(QStringLiteral("createTextFigure:"))->title(), QStringLiteral("Text Under Selected"));
    ASSERT_TRUE(choose(QStringLiteral("createPreviousTextFigure:")));
    type(view, "Title");
    key(view, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(view->selectedFigures().size(), 1u);
    const auto title = view->selectedFigures().front();
    // Y grows downwards on the canvas, so a figure above has its bottom at a smaller value than
    // the other's top.
    EXPECT_LT(title->bounds().bottom(), selected.front()->bounds().top()) << "over the selected figure";
    EXPECT_EQ(title->bounds().left(), selected.front()->bounds().left());

    // Insert › Text's key, pressed while the title is edited again.
    QTest::keyClick(view, Qt::Key_Return);
    settle();
    ASSERT_EQ(view->figureBeingEdited(), title);
    // Sent to the open editor, not to the view: it has to end the title's edit, keep its text and
    // open the new figure in one go.
    key(view, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(view->isFigureEditing());
    EXPECT_NE(view->figureBeingEdited(), title) << "a new figure under the title";
    EXPECT_EQ(title->activeText().string(), QStringLiteral("Title"));
    EXPECT_EQ(undoName(view), QStringLiteral("Insert Text"));
}

TEST_F(OutlineTypingJourney, ATypedFigureGrowsWithItsText)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    // This pointer is kept because the edit stays on one figure until Escape; it is not used after
    // that.
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_TRUE(editor);
    const int emptyWidth = editor->width();
    type(view, "Hello world, a first note");
    EXPECT_GT(editor->width(), emptyWidth * 4) << "the editor widens as the line grows";
    const int oneLine = editor->height();
    key(view, Qt::Key_Return, Qt::ShiftModifier);
    type(view, "second");
    EXPECT_GT(editor->height(), oneLine) << "and heightens for a second line";
    key(view, Qt::Key_Escape);
    ASSERT_EQ(view->selectedFigures().size(), 1u);
    const auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(view->selectedFigures().front());
    ASSERT_TRUE(figure);
    // Half a unit of slack absorbs rounding: a width of 180 passes for a natural width of 180.4,
    // since 180.5 is not smaller.
    EXPECT_GE(figure->bounds().width() + 0.5, figure->naturalBounds().width()) << "the whole line shows";
    EXPECT_GE(figure->bounds().height() + 0.5, figure->naturalBounds().height()) << "both lines show";
    // A fixed floor, since the comparisons above would also hold if both bounds had collapsed.
    EXPECT_GT(figure->bounds().width(), 100.0);
}

TEST_F(OutlineTypingJourney, AListTypedFromTheKeyboard)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    const auto list = addList(view, {"Fruit"});
    const auto fruit = list->childrenOfFigure(nullptr).front();
    // The first click takes the list, the second its item; Return edits it.
    click(view, fruit->realizedBounds().center());
    click(view, fruit->realizedBounds().center());
    ASSERT_EQ(view->selectedFigures(), TXFigureList{fruit});
    QTest::keyClick(view, Qt::Key_Return);
    settle();
    ASSERT_EQ(view->figureBeingEdited(), fruit);

    key(view, Qt::Key_Return);
    type(view, "Apples");
    // Return opened "Apples" beside "Fruit"; Tab now pushes it one level down, under the item
    // before it.
    key(view, Qt::Key_Tab);
    EXPECT_EQ(tree(view, list->figureHierarchy()), QStringLiteral("Fruit(Apples)"));
    // A new item starts at the level of the one being edited, so "Pears" and "Bread" both begin
    // under "Fruit" until "Bread" is outdented.
    key(view, Qt::Key_Return);
    type(view, "Pears");
    key(view, Qt::Key_Return);
    type(view, "Bread");
    // Qt reports Shift+Tab as Key_Backtab with Shift held, not as Key_Tab.
    key(view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(tree(view, list->figureHierarchy()), QStringLiteral("Fruit(Apples, Pears), Bread"));
    EXPECT_EQ(undoName(view), QStringLiteral("Outdent"));

    // A stray empty item goes with Backspace; the caret ends up after "Bread".
    key(view, Qt::Key_Return);
    key(view, Qt::Key_Backspace);
    EXPECT_EQ(tree(view, list->figureHierarchy()), QStringLiteral("Fruit(Apples, Pears), Bread"));
    // Read from the figure rather than the editor, which shows that the typed text was stored in
    // the item.
    EXPECT_EQ(view->figureBeingEdited()->activeText().string(), QStringLiteral("Bread"));

    // "Pears" is a level deeper than "Bread": Up follows the rows as shown, not the previous
    // sibling, which would be "Fruit".
    key(view, Qt::Key_Up);
    EXPECT_EQ(view->figureEditor()->toPlainText(), QStringLiteral("Pears")) << "Up goes to the item shown above";
    key(view, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(view->isFigureEditing());

    // Moving with Up and ending the edit added no undo step of their own, so the first undo brings
    // back the empty item, seen as the trailing comma and space.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(tree(view, list->figureHierarchy()), QStringLiteral("Fruit(Apples, Pears), Bread, "))
        << "the deletion is undone first";

    ASSERT_TRUE(choose(QStringLiteral("createFirstTextFigureInCollection:")));
    type(view, "Milk");
    key(view, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(choose(QStringLiteral("createLastTextFigureInCollection:")));
    type(view, "Salt");
    key(view, Qt::Key_Enter, Qt::KeypadModifier);
    // The restored empty item is still there, hence the gap between "Bread" and "Salt".
    EXPECT_EQ(tree(view, list->figureHierarchy()), QStringLiteral("Milk, Fruit(Apples, Pears), Bread, , Salt"));
}

TEST_F(OutlineTypingJourney, AMindMapTypedFromTheKeyboard)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    const auto map = addMindmap(view, QStringLiteral("Trip"));
    click(view, map->rootFigure()->realizedBounds().center());
    click(view, map->rootFigure()->realizedBounds().center());
    ASSERT_EQ(view->selectedFigures(), TXFigureList{map->rootFigure()});
    ASSERT_TRUE(choose(QStringLiteral("createChildTextFigure:")));
    ASSERT_TRUE(view->isFigureEditing());

    type(view, "Travel");
    // In a mind map Tab opens a new child of the edited item, where in the list it indented the
    // item itself.
    key(view, Qt::Key_Tab);
    type(view, "Train");
    key(view, Qt::Key_Return);
    type(view, "Bus");
    // Shift+Return inserts before the edited item, so "Tram" lands between "Train" and "Bus".
    key(view, Qt::Key_Return, Qt::ShiftModifier);
    type(view, "Tram");
    EXPECT_EQ(tree(view, map->figureHierarchy()), QStringLiteral("Travel(Train, Tram, Bus)"));
    // Shift+Tab puts a new parent around the edited item: "Tram" becomes "Local(Tram)" and keeps
    // its place between its neighbours.
    key(view, Qt::Key_Backtab, Qt::ShiftModifier);
    type(view, "Local");
    EXPECT_EQ(tree(view, map->figureHierarchy()), QStringLiteral("Travel(Train, Local(Tram), Bus)"));
    key(view, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(undoName(view), QStringLiteral("Typing"));
}

} // namespace
} // namespace tavlo::journeys
