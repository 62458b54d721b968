/*
 * Tests the commands that create a text figure and open it for editing, by where the new figure
 * ends up: on the free canvas beside the selected figure, or inside a list, mind map, tabloid,
 * table or matrix. Commands go through run, which makes them one undo step, either as a direct
 * call on the view or through send by their action string. On the free canvas the tests compare
 * bounds and look. In collections many of them type a name and compare the tree as text, where
 * A(N, A1) means that A has the children N and A1.
 */
#include "TextItemsFixture.h"

#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXImageFigure.h"

#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"

#include <cmath>

using namespace tavlocore;

namespace {

class TextFigureCreationTest : public TextItemsFixture {
protected:
    // The command as one step, as the event grouping makes it.
    void run(const std::function<void()>& command) { fixture.context->step(command); }

    // The command as a menu item sends it.
    void send(const char* action)
    {
        platform::MenuItem item(QString(), QString::fromLatin1(action), QString());
        platform::sendActionFromResponder(QString::fromLatin1(action), nullptr, &item, view);
    }

    // Names what is edited now, so trees show the new item.
    void type(const char* text) { view->figureEditor()->insertPlainText(QString::fromUtf8(text)); }

    std::shared_ptr<TXBaseFigure> newestFigureOnLayer() const
    {
        // Takes the last figure in the layer's list as the newest, and gives null for an empty
        // layer.
        const TXFigureList figures = fixture.layer->figures();
        return figures.empty() ? nullptr : figures.back();
    }

    // Looks at the origin alone; width and height may have fractions.
    static bool isWholePoints(const QRectF& rect)
    {
        return rect.x() == std::floor(rect.x()) && rect.y() == std::floor(rect.y());
    }
};

TEST_F(TextFigureCreationTest, NothingSelectedPutsAnOpenFigureInTheTopThirdOfTheVisibleIdeaSpace)
{
    // Scrolls away from the top left first, so that a figure simply put near the origin of the
    // drawing would not pass.
    view->scrollRectToVisible(QRectF(1200, 1200, 10, 10));
    shown.settle();
    // The visible part is cut to the drawing's size, since the view could show space beyond it
    // where no figure should go.
    const QRectF area = view->visibleRect().intersected(QRectF(QPointF(), fixture.drawing->size()));
    ASSERT_FALSE(area.isEmpty());

    run([&] { view->createTextFigure(nullptr); });

    const auto figure = newestFigureOnLayer();
    ASSERT_TRUE(std::dynamic_pointer_cast<TXTextFigure>(figure));
    const QRectF bounds = figure->bounds();
    EXPECT_TRUE(area.contains(bounds.topLeft())) << "inside the visible part of the idea space";
    // For an area that starts at 900 and is 600 high, the figure's top has to be less than 1100.
    EXPECT_LT(bounds.top(), area.top() + area.height() / 3.0) << "in the top third";
    EXPECT_TRUE(isWholePoints(bounds));
    EXPECT_EQ(view->figureBeingEdited(), figure);
    EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Insert Text"));
    EXPECT_EQ(host.selectionToolActivations, 1);

    // Editing ends before the undo, so that the step taken back is the insertion. The figure is
    // still held here and can be asked whether it is in the drawing.
    view->stopEditingFigure();
    fixture.context->undo.undo();
    EXPECT_FALSE(figure->isInDrawing()) << "undo takes the figure away";
}

TEST_F(TextFigureCreationTest, UnderAndOverAFreeTextFigureWithItsLookButNotItsContent)
{
    auto neighbour = textFigure("Neighbour");
    // Fill, pen width and tag are set to values that can be recognised on the new figure: the
    // first two must be taken over, the tag must not.
    fixture.context->quietly([&] {
        fixture.layer->addFigure(neighbour);
        neighbour->moveToPoint(QPointF(300, 400));
        neighbour->setFillColor(QColor(200, 40, 40));
        neighbour->setPenWidth(3);
        neighbour->setTagUUIDs({QStringLiteral("TAG")});
    });
    struct Case {
        const char* name;
        const char* command;
        bool over;
    };
    const Case cases[] = {
        {"under", "createTextFigure:", false},
        {"under, next", "createNextTextFigure:", false},
        {"over", "createPreviousTextFigure:", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The command before left its new figure being edited, so the neighbour is selected again
        // to have each case start from it.
        view->addFigureAsOnlySelection(neighbour);
        run([&] { send(c.command); });
        const auto figure = view->figureBeingEdited();
        ASSERT_TRUE(figure);
        ASSERT_NE(figure, neighbour);
        EXPECT_EQ(figure->bounds().left(), neighbour->bounds().left()) << "left edges aligned";
        // Left edges are compared by the plain bounds, but for keeping clear of each other the
        // complete bounds count.
        if (c.over)
            EXPECT_LE(figure->completeBounds().bottom(), neighbour->completeBounds().top());
        else
            EXPECT_GE(figure->completeBounds().top(), neighbour->completeBounds().bottom());
        // The checks above would also pass for a figure far away in the right direction; this one
        // keeps it close.
        EXPECT_LT(std::abs(figure->bounds().center().y() - neighbour->bounds().center().y()), 80.0) << "right beside it";
        EXPECT_EQ(figure->fillColor(), neighbour->fillColor());
        EXPECT_EQ(figure->penWidth(), neighbour->penWidth());
        EXPECT_TRUE(figure->activeText().isEmpty());
        EXPECT_TRUE(figure->meta().tagUUIDs.isEmpty()) << "the neighbour's tags stay with it";
        view->stopEditingFigure();
    }
}

TEST_F(TextFigureCreationTest, NextToAnImageTheDefaultLookIsTaken)
{
    auto image = TXImageFigure::create();
    fixture.context->quietly([&] {
        image->setBounds(QRectF(500, 500, 120, 80));
        image->setFillColor(QColor(10, 200, 10));
        fixture.layer->addFigure(image);
    });
    // Never added to the layer: it just supplies the default fill to compare with. The image's own
    // green must not be taken over.
    auto plain = TXTextFigure::create();
    plain->setDrawing(fixture.drawing);
    plain->setupWithDefaultStyle();

    for (bool over : {false, true}) {
        SCOPED_TRACE(over ? "over" : "under");
        view->addFigureAsOnlySelection(image);
        run([&] { over ? view->createPreviousTextFigure(nullptr) : view->createTextFigure(nullptr); });
        const auto figure = view->figureBeingEdited();
        ASSERT_TRUE(std::dynamic_pointer_cast<TXTextFigure>(figure));
        EXPECT_EQ(figure->fillColor(), plain->fillColor());
        // Beside an image the complete bounds are aligned, with a tolerance of one point, where a
        // text neighbour calls for equal plain bounds.
        EXPECT_NEAR(figure->completeBounds().left(), image->completeBounds().left(), 1.0) << "left edges aligned";
        if (over)
            EXPECT_LE(figure->completeBounds().bottom(), image->completeBounds().top());
        else
            EXPECT_GE(figure->completeBounds().top(), image->completeBounds().bottom());
        view->stopEditingFigure();
    }
}

TEST_F(TextFigureCreationTest, OnLinedPaperTheTextSitsOnTheGridLines)
{
    TXGridConstrainer* grid = fixture.drawing->gridConstrainer();
    fixture.context->quietly([&] {
        // Snapping in the vertical direction alone is what makes the grid act as lined paper here.
        grid->setVerticalSnapEnabled(true);
        grid->setHorizontalSnapEnabled(false);
    });
    const double minor = grid->minorSize();
    auto neighbour = textFigure("Line");
    fixture.context->quietly([&] {
        fixture.layer->addFigure(neighbour);
        neighbour->moveToPoint(QPointF(200, 205));
    });
    view->addFigureAsOnlySelection(neighbour);

    run([&] { view->createTextFigure(nullptr); });

    const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(view->figureBeingEdited());
    ASSERT_TRUE(figure);
    const double lineY = figure->bounds().top() + figure->internalMargin();
    EXPECT_NEAR(std::fmod(lineY, minor), 0.0, 1e-6) << "raised by its margin from a grid line";
    EXPECT_GT(figure->bounds().top(), neighbour->bounds().top());
    // Equal minimum and maximum heights fix each line of text to the grid spacing, so the lines
    // after the first stay on the grid too.
    const TXParagraphStyle paragraph = figure->defaultActiveTextAttributes().paragraphStyle();
    EXPECT_EQ(paragraph.minimumLineHeight, minor);
    EXPECT_EQ(paragraph.maximumLineHeight, minor);
}

TEST_F(TextFigureCreationTest, ReturnInAListGoesUnderAnExpandedItemAndBesideACollapsedOne)
{
    // A starts expanded with one child, so the new item becomes its first child and comes before
    // A1.
    const auto list = addCollection(TXListLayout::collectionLayout(), "List", {{"A", {{"A1"}}}, {"B"}});
    view->addFigureAsOnlySelection(item(*list, QStringLiteral("A")));
    run([&] { view->createTextFigure(nullptr); });
    type("N");
    EXPECT_EQ(treeOf(*list), QStringLiteral("List: A(N, A1), B")) << "a new first child";
    EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Insert Text"));
    view->stopEditingFigure();

    // Once A is collapsed, a child would be hidden as soon as it was made. The same command
    // therefore has to put the new item after A, and A must stay collapsed.
    fixture.context->quietly([&] { list->setFigureCollapsed(item(*list, QStringLiteral("A")), true); });
    view->addFigureAsOnlySelection(item(*list, QStringLiteral("A")));
    run([&] { view->createTextFigure(nullptr); });
    type("M");
    EXPECT_EQ(treeOf(*list), QStringLiteral("List: A(N, A1), M, B")) << "the next sibling";
    EXPECT_TRUE(list->isFigureCollapsed(item(*list, QStringLiteral("A"))));
}

TEST_F(TextFigureCreationTest, SiblingsChildAndParentInAMindMap)
{
    const auto map = addCollection(TXMindmapLayout::collectionLayout(), "Map", {{"A", {{"A1"}}}, {"B"}, {"C"}});
    const auto a = item(*map, QStringLiteral("A"));
    // A starts collapsed; the first case adds a child to it, and the check after the loop expects
    // it to be open by then.
    fixture.context->quietly([&] { map->setFigureCollapsed(a, true); });
    struct Case {
        const char* name;
        std::vector<const char*> selected;
        const char* command;
        const char* tree;
    };
    // All cases work on the same map, so each expected tree contains the items made before it and
    // the order of the cases matters. In the parent case the tree goes from A, B, N, N, C to A,
    // N(B, C), N, N: the new parent takes the place of B, and C joins it from behind the two items
    // between.
    const Case cases[] = {
        {"child of the last selected, appended", {"A"}, "createChildTextFigure:",
         "Map: A(A1, N), B, C"},
        {"next sibling", {"B"}, "createNextTextFigure:", "Map: A(A1, N), B, N, C"},
        {"previous sibling", {"C"}, "createPreviousTextFigure:", "Map: A(A1, N), B, N, N, C"},
        {"default in a mind map is the next sibling", {"A1"}, "createTextFigure:",
         "Map: A(A1, N, N), B, N, N, C"},
        {"parent of two items, which move under it", {"B", "C"}, "createParentTextFigure:",
         "Map: A(A1, N, N), N(B, C), N, N"},
        {"the title takes a child", {"Map"}, "createTextFigure:", "Map: A(A1, N, N), N(B, C), N, N, N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TXFigureList selection;
        // Items are found by their text. The new ones are all called N, so no case may select one
        // of those by name.
        for (const char* text : c.selected)
            selection.push_back(item(*map, QString::fromUtf8(text)));
        view->addFiguresAsOnlySelection(selection);
        run([&] { send(c.command); });
        // Typing needs the editor, so the test stops here if the command did not open one.
        ASSERT_TRUE(view->isFigureEditing());
        type("N");
        view->stopEditingFigure();
        EXPECT_EQ(treeOf(*map), QString::fromUtf8(c.tree));
    }
    EXPECT_FALSE(map->isFigureCollapsed(a)) << "the new child's parent opened";
}

TEST_F(TextFigureCreationTest, AParentInATabloidIsANewColumnThatTakesNothingUnder)
{
    const auto tabloid = addCollection(TXCompositionLayout::collectionLayout(), "Paper", {{"One"}, {"Two"}});
    // The same command in a mind map would move both items under the new one. Here the new item
    // has to stay without children and One has to remain on level 1.
    view->addFiguresAsOnlySelection({item(*tabloid, QStringLiteral("One")), item(*tabloid, QStringLiteral("Two"))});
    run([&] { view->createParentTextFigure(nullptr); });
    const auto figure = view->figureBeingEdited();
    ASSERT_TRUE(figure);
    EXPECT_TRUE(tabloid->isFigureInHierarchy(figure));
    EXPECT_TRUE(tabloid->childrenOfFigure(figure).empty());
    EXPECT_EQ(tabloid->levelForFigure(item(*tabloid, QStringLiteral("One"))), 1);
}

TEST_F(TextFigureCreationTest, InATableTheCommandsOnlyMoveBetweenCells)
{
    const auto table = addCollection(TXTableLayout::collectionLayout(), "Table", {});
    fixture.context->quietly([&] { table->setupWithDefaultContent(); });
    const auto* layout = static_cast<const TXTableLayout*>(table->layout());
    // The number of cells is kept so that the end of the test can show that no command added one.
    const size_t cells = table->allNonRootFigures().size();
    ASSERT_GE(cells, 2u);
    const auto first = layout->figureAtRowColumn(0, 0);
    const auto second = layout->figureAtRowColumn(0, 1);

    view->addFigureAsOnlySelection(first);
    // The command that makes a figure elsewhere moves the selection from cell 0,0 to 0,1 here, and
    // the one for a previous figure moves it back, without opening an editor.
    run([&] { view->createTextFigure(nullptr); });
    EXPECT_EQ(view->selectedFigures(), TXFigureList{second});
    run([&] { view->createPreviousTextFigure(nullptr); });
    EXPECT_EQ(view->selectedFigures(), TXFigureList{first});
    EXPECT_EQ(table->allNonRootFigures().size(), cells) << "no figure made";
    EXPECT_FALSE(view->isFigureEditing());
}

TEST_F(TextFigureCreationTest, InAMatrixARowGoesBelowOrAboveAndItsFirstCellIsChosen)
{
    const auto matrix = addCollection(TXMatrixLayout::collectionLayout(), "Matrix", {});
    fixture.context->quietly([&] { matrix->setupWithDefaultContent(); });
    auto* layout = static_cast<TXMatrixLayout*>(matrix->layout());
    const int rows = layout->numberOfRows();
    // A cell of the second column is chosen so that the check for the first cell of the new row
    // means something: the new selection must be in column 0, not below or above this cell.
    const auto cell = layout->figureAtRowColumn(0, 1);

    view->addFigureAsOnlySelection(cell);
    run([&] { send("createNextTextFigure:"); });
    // The same matrix is used throughout, so the row count climbs from rows to rows + 1 and rows +
    // 2 and then has to stay there.
    EXPECT_EQ(layout->numberOfRows(), rows + 1);
    EXPECT_EQ(layout->indexOfRowWithFigure(cell), 0) << "the new row is below";
    EXPECT_EQ(view->selectedFigures(), TXFigureList{layout->figureAtRowColumn(1, 0)});
    EXPECT_EQ(view->figureBeingEdited(), layout->figureAtRowColumn(1, 0)) << "the new row's first cell takes typing";
    view->stopEditingFigure();

    view->addFigureAsOnlySelection(cell);
    run([&] { send("createPreviousTextFigure:"); });
    EXPECT_EQ(layout->numberOfRows(), rows + 2);
    // The row that went in above has pushed the cell from index 0 to 1, so the new row's first
    // cell is now at 0, 0.
    EXPECT_EQ(layout->indexOfRowWithFigure(cell), 1) << "the new row is above";
    EXPECT_EQ(view->selectedFigures(), TXFigureList{layout->figureAtRowColumn(0, 0)});
    view->stopEditingFigure();

    view->addFiguresAsOnlySelection({layout->figureAtRowColumn(0, 0), cell});
    run([&] { send("createNextTextFigure:"); });
    EXPECT_EQ(layout->numberOfRows(), rows + 2) << "two cells selected: nothing";
}

TEST_F(TextFigureCreationTest, FirstAndLastItemOfACollection)
{
    // The collection is found in three ways in this test: from the selected collection itself,
    // from the object that the sending menu item carries, and from a selected item inside it.
    const auto empty = addCollection(TXListLayout::collectionLayout(), "Empty", {});
    view->addFigureAsOnlySelection(empty);
    run([&] { view->createLastTextFigureInCollection(nullptr); });
    type("N");
    view->stopEditingFigure();
    EXPECT_EQ(treeOf(*empty), QStringLiteral("Empty: N")) << "the first item under the title";

    const auto list = addCollection(TXListLayout::collectionLayout(), "List", {{"A", {{"A1"}}}, {"B"}});
    platform::MenuItem carrier(QStringLiteral("Add"), QStringLiteral("createLastTextFigureInCollection:"), QString());
    // A QVariant keeps the exact type it is given, so the list is turned into a pointer to the
    // base figure before it is stored.
    carrier.setRepresentedObject(QVariant::fromValue(std::shared_ptr<TXBaseFigure>(list)));
    // With nothing selected, the menu item is the one thing left that says which collection is
    // meant.
    view->clearSelection();
    run([&] { view->createLastTextFigureInCollection(&carrier); });
    type("Last");
    view->stopEditingFigure();
    run([&] { view->createFirstTextFigureInCollection(&carrier); });
    type("First");
    view->stopEditingFigure();
    EXPECT_EQ(treeOf(*list), QStringLiteral("List: First, A(A1), B, Last"));

    // A1 is nested under A, yet the new item goes to the end of the list's top level and not under
    // A.
    view->addFigureAsOnlySelection(item(*list, QStringLiteral("A1")));
    run([&] { view->createLastTextFigureInCollection(nullptr); });
    type("End");
    view->stopEditingFigure();
    EXPECT_EQ(treeOf(*list), QStringLiteral("List: First, A(A1), B, Last, End")) << "the selected item's collection";
}

TEST_F(TextFigureCreationTest, ACollectionThatRefusesStructureChangesGetsNothing)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), "List", {{"A"}});
    // A synced copy takes its items from its source only.
    fixture.context->quietly([&] { list->setDynamicContentType(kTXDynamicContentSyncedCopy); });
    view->addFigureAsOnlySelection(item(*list, QStringLiteral("A")));
    run([&] { view->createTextFigure(nullptr); });
    EXPECT_EQ(treeOf(*list), QStringLiteral("List: A"));
    EXPECT_FALSE(view->isFigureEditing());
    EXPECT_TRUE(fixture.context->undo.undoActionName().isEmpty());

    // With the list open to changes again and A still selected, the mode alone can be the reason
    // that nothing is made.
    fixture.context->quietly([&] { list->setDynamicContentType(kTXDynamicContentNone); });
    run([&] { view->createTextFigureWithMode(9); });
    EXPECT_EQ(treeOf(*list), QStringLiteral("List: A")) << "an unknown mode makes nothing in a collection";
}

} // namespace
