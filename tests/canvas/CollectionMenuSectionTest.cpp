/*
 * Builds collections of different kinds on a canvas and compares the context menu entries that the
 * view inserts for a selection with expected lines of text. `section` does the work for nearly all
 * tests: it lets the view insert between two known items, checks the index it answers, and has
 * `treeOf` flatten the menu into strings that cover titles, actions, shortcuts, check marks and
 * nesting. Setup runs through `quietly` on a fixture whose drawing the view shows from `SetUp` on.
 * Tags do not appear in the text, so the mind map test also walks a menu directly.
 */
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"

#include "tavlocore/collections/TXAlbumLayout.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXIndexCardLayout.h"
#include "tavlocore/collections/TXKanbanLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXPinboardLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "platform/MenuItem.h"
#include "platform/Menus.h"

#include <gtest/gtest.h>

#include <QMenu>

using namespace tavlocore;
using platform::MenuItem;

namespace {

// Each entry as "title <action> {keys} [on]", separators as "---",
// submenus indented under their item.
QStringList treeOf(const QMenu* menu, const QString& indent = QString())
{
    QStringList lines;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            lines << indent + QStringLiteral("---");
            continue;
        }
        // The cast gives null for a plain `QAction`; such an entry is written with its own text
        // and without action name, state or target.
        const auto* item = qobject_cast<MenuItem*>(action);
        QString line = indent + (item ? item->title() : action->text());
        if (item && !item->action().isEmpty())
            line += QStringLiteral(" <") + item->action() + QLatin1Char('>');
        // The portable form keeps "Ctrl+Return" the same on every platform, where the native form
        // would differ, for example on macOS.
        if (!action->shortcut().isEmpty())
            line += QStringLiteral(" {") + action->shortcut().toString(QKeySequence::PortableText) + QLatin1Char('}');
        // Only On is written out. Off and Mixed look alike in the text, so the lists below cannot
        // tell them apart.
        if (item && item->state() == platform::ControlStateValueOn)
            line += QStringLiteral(" [on]");
        // No expected list holds this mark, so an item that is bound to a fixed target makes its
        // comparison fail.
        if (item && item->target())
            line += QStringLiteral(" (targeted)");
        lines << line;
        // Each level adds two spaces: an entry of the Arrangement submenu, which lies two levels
        // below the top, starts with four.
        if (action->menu())
            lines += treeOf(action->menu(), indent + QStringLiteral("  "));
    }
    return lines;
}

// The submenu's entries without its title, which the tests put in front. The four insert commands
// have the same actions and shortcuts as the sibling, child and parent commands of a mind map;
// only the titles differ, so a change to one set of actions or keys has to be checked against the
// other.
const QStringList kTabloidItems = {
    QStringLiteral("  Insert Text After Selected <createNextTextFigure:> {Ctrl+Return}"),
    QStringLiteral("  Insert Text Before Selected <createPreviousTextFigure:> {Ctrl+Shift+Return}"),
    QStringLiteral("  Insert Text In New Row <createChildTextFigure:> {Ctrl+Alt+Return}"),
    QStringLiteral("  Insert Text In New Column <createParentTextFigure:> {Ctrl+Alt+Shift+Return}"),
    QStringLiteral("  ---"),
    QStringLiteral("  Select All Figures In Column <selectAllFiguresInColumnsWithSelectedFigures>"),
    QStringLiteral("  Select All Figures In Row <selectAllFiguresInRowsWithSelectedFigures>"),
};

// All four say "Show" because a table with default content has neither headers nor footers. A test
// that adds one needs its own list, since the title then turns to "Hide".
const QStringList kTableToggles = {
    QStringLiteral("  Show Header Column <tableToggleColumnHeader:>"),
    QStringLiteral("  Show Footer Column <tableToggleColumnFooter:>"),
    QStringLiteral("  Show Header Row <tableToggleRowHeader:>"),
    QStringLiteral("  Show Footer Row <tableToggleRowFooter:>"),
};

class CollectionMenuSectionTest : public ::testing::Test {
protected:
    void SetUp() override { shown.view->setDrawing(fixture.drawing); }

    std::shared_ptr<TXTextFigure> text(const char* name) const
    {
        // The figure comes back without a parent; the caller adds it to a collection or to the
        // drawing.
        auto item = TXTextFigure::create();
        item->setFreeFormSizing(true);
        item->setBounds(QRectF(0, 0, 90, 24));
        item->setActiveText(TXAttributedString(QString::fromLatin1(name)));
        return item;
    }

    // A collection on the canvas with text items at its top level.
    std::shared_ptr<TXCollectionFigure> addCollection(std::shared_ptr<TXCollectionLayout> layout,
                                                      std::initializer_list<const char*> names = {})
    {
        auto collection = TXCollectionFigure::create(QString(), std::move(layout));
        fixture.context->quietly([&] {
            fixture.layer->addFigure(collection);
            collection->moveToPoint(QPointF(100, 100));
            // A null parent puts the item at the top level, which is also how
            // `childrenOfFigure(nullptr)` finds it again.
            for (const char* name : names)
                collection->addChildFigure(text(name), nullptr);
        });
        return collection;
    }

    std::shared_ptr<TXCollectionFigure> addMatrix(int rows)
    {
        auto matrix = addCollection(TXMatrixLayout::collectionLayout());
        // The static cast is not checked at run time and relies on the matrix layout passed in the
        // line above.
        auto* layout = static_cast<TXMatrixLayout*>(matrix->layout());
        fixture.context->quietly([&] {
            matrix->setupWithDefaultContent();
            // At most one of the two loops runs, so the result has the wanted number of rows
            // whatever the default content brings. Both work at the end of the matrix, so the rows
            // before it keep their indexes.
            while (layout->numberOfRows() < rows)
                layout->insertRowAtIndex(layout->numberOfRows());
            while (layout->numberOfRows() > rows)
                layout->removeRowAtIndex(layout->numberOfRows() - 1);
        });
        return matrix;
    }

    // Three body rows of three cells.
    std::shared_ptr<TXCollectionFigure> addTable()
    {
        auto table = addCollection(TXTableLayout::collectionLayout());
        // The tests count on the three by three size: cell (1, 1) is the middle one, and index 2
        // is the last row and column.
        fixture.context->quietly([&] { table->setupWithDefaultContent(); });
        return table;
    }

    static std::shared_ptr<TXBaseFigure> firstItem(const std::shared_ptr<TXCollectionFigure>& collection)
    {
        // `front()` needs at least one top-level item, so this is only for collections that were
        // created with names.
        return collection->childrenOfFigure(nullptr).front();
    }

    // The section inserted at index 1 of a menu that holds two items;
    // answers the section's items and checks that the answered index is
    // just after them.
    QStringList section(const TXFigureList& figures, int expectedCount)
    {
        QMenu menu;
        platform::addItemWithTitleActionKeyEquivalent(&menu, QStringLiteral("Before"), QString(), QString());
        platform::addItemWithTitleActionKeyEquivalent(&menu, QStringLiteral("After"), QString(), QString());
        const int next = shown.view->insertCollectionContextMenuItemsForSelectedFiguresToMenuAtIndex(figures, &menu, 1);
        // `expectedCount` counts top-level entries, so a submenu is one however many lines it adds
        // to the tree. A table in a tabloid gives two submenus, and the answered index must be 3.
        EXPECT_EQ(next, 1 + expectedCount);
        QStringList tree = treeOf(&menu);
        // With both outer items still in place, the view has neither appended its entries at the
        // end nor put them in front of the index.
        EXPECT_EQ(tree.first(), QStringLiteral("Before"));
        EXPECT_EQ(tree.last(), QStringLiteral("After"));
        // Cuts off the two outer items. If nothing was inserted the tree has two lines, and
        // `mid(1, 0)` gives an empty list.
        return tree.mid(1, tree.size() - 2);
    }

    // Declared before the view, so it is destroyed after it: members go in reverse order, and the
    // drawing outlives the view that shows it.
    DrawingFixture fixture;
    ScrolledView<canvas::IdeaSpaceView> shown;
};

TEST_F(CollectionMenuSectionTest, NothingSelectedOrNoCollectionInsertsNothing)
{
    const auto loose = fixture.add(text("Loose"));
    EXPECT_TRUE(section({}, 0).isEmpty());
    // The figure lies directly on the layer, so a selection that is not empty still gets no
    // entries when no collection is involved.
    EXPECT_TRUE(section({loose}, 0).isEmpty());
}

TEST_F(CollectionMenuSectionTest, AFigureInATabloidGetsTheTabloidsTextAndSelectionCommands)
{
    const auto tabloid = addCollection(TXCompositionLayout::collectionLayout(), {"Story"});
    EXPECT_EQ(section({firstItem(tabloid)}, 1), QStringList{QStringLiteral("Tabloid")} + kTabloidItems);
}

// Rows and columns of a matrix that the selection spans decide its items.
TEST_F(CollectionMenuSectionTest, MatrixItemsFollowTheRowsAndColumnsTheSelectionSpans)
{
    {
        // The selection spans rows 0 and 1 but only column 0. Two rows take away the Add Row
        // items, one column keeps the Add Column items, and the Select items are gone. Both
        // deletions stay because row 2 and the other columns would remain.
        SCOPED_TRACE("two figures in one column of a matrix with more rows and columns");
        const auto matrix = addMatrix(3);
        const auto* layout = static_cast<TXMatrixLayout*>(matrix->layout());
        EXPECT_EQ(section({layout->figureAtRowColumn(0, 0), layout->figureAtRowColumn(1, 0)}, 1), (QStringList{
            QStringLiteral("Matrix"),
            QStringLiteral("  ---"),
            QStringLiteral("  Add Column Before <matrixAddColumnBefore:>"),
            QStringLiteral("  Add Column After <matrixAddColumnAfter:>"),
            QStringLiteral("  ---"),
            QStringLiteral("  Delete Row <matrixDeleteRow:>"),
            QStringLiteral("  Delete Column <matrixDeleteColumn:>"),
        }));
    }
    {
        // A single cell spans one row and one column and covers neither direction completely, so
        // it gets the full set of commands.
        SCOPED_TRACE("one figure");
        const auto matrix = addMatrix(2);
        const auto* layout = static_cast<TXMatrixLayout*>(matrix->layout());
        EXPECT_EQ(section({layout->figureAtRowColumn(1, 1)}, 1), (QStringList{
            QStringLiteral("Matrix"),
            QStringLiteral("  Add Row Above <matrixAddRowAbove:>"),
            QStringLiteral("  Add Row Below <matrixAddRowBelow:>"),
            QStringLiteral("  ---"),
            QStringLiteral("  Add Column Before <matrixAddColumnBefore:>"),
            QStringLiteral("  Add Column After <matrixAddColumnAfter:>"),
            QStringLiteral("  ---"),
            QStringLiteral("  Select Row <matrixSelectRow:>"),
            QStringLiteral("  Select Column <matrixSelectColumn:>"),
            QStringLiteral("  ---"),
            QStringLiteral("  Delete Row <matrixDeleteRow:>"),
            QStringLiteral("  Delete Column <matrixDeleteColumn:>"),
        }));
    }
    {
        // The one row is spanned alone, so rows can be added around it. The selection covers all
        // rows and all columns, so a deletion would leave nothing of the matrix.
        SCOPED_TRACE("every cell of a one-row matrix");
        const auto matrix = addMatrix(1);
        const auto* layout = static_cast<TXMatrixLayout*>(matrix->layout());
        EXPECT_EQ(section(layout->figuresInRow(0), 1), (QStringList{
            QStringLiteral("Matrix"),
            QStringLiteral("  Add Row Above <matrixAddRowAbove:>"),
            QStringLiteral("  Add Row Below <matrixAddRowBelow:>"),
        })) << "no delete items";
    }
    {
        // Several rows and columns are spanned, which rules out adding, and all of them are
        // covered, which rules out deleting. The count of 0 means that not even an empty "Matrix"
        // submenu may appear.
        SCOPED_TRACE("every cell of a larger matrix leaves nothing to offer");
        const auto matrix = addMatrix(2);
        EXPECT_TRUE(section(matrix->childrenOfFigure(nullptr), 0).isEmpty());
    }
}

TEST_F(CollectionMenuSectionTest, ASelectedMindMapOffersItsArrangementAndLinesWithTheCurrentOnesChecked)
{
    const auto map = addCollection(TXMindmapLayout::collectionLayout(), {"Idea"});
    auto* layout = static_cast<TXMindmapLayout*>(map->layout());
    fixture.context->quietly([&] {
        // Top-Down and line style 2 decide where the two "[on]" marks stand in the list below: at
        // Top-Down Map and at Elbow.
        layout->setArrangementStyle(kTXMindmapArrangementTopDown);
        layout->setLineStyle(2);
    });
    EXPECT_EQ(section({map}, 1), (QStringList{
        QStringLiteral("Mind Map"),
        QStringLiteral("  Arrangement"),
        QStringLiteral("    Radial Map <takeMindmapArrangementStyleFrom:>"),
        QStringLiteral("    Right Map <takeMindmapArrangementStyleFrom:>"),
        QStringLiteral("    Left Map <takeMindmapArrangementStyleFrom:>"),
        QStringLiteral("    Top-Down Map <takeMindmapArrangementStyleFrom:> [on]"),
        QStringLiteral("    Bottom-Up Map <takeMindmapArrangementStyleFrom:>"),
        QStringLiteral("    Right-Down Map <takeMindmapArrangementStyleFrom:>"),
        QStringLiteral("    Org Chart <takeMindmapArrangementStyleFrom:>"),
        QStringLiteral("    Tree <takeMindmapArrangementStyleFrom:>"),
        QStringLiteral("  Lines"),
        QStringLiteral("    Straight <takeMindmapLineStyleFrom:>"),
        QStringLiteral("    Curved <takeMindmapLineStyleFrom:>"),
        QStringLiteral("    Elbow <takeMindmapLineStyleFrom:> [on]"),
        QStringLiteral("    Rounded Elbow <takeMindmapLineStyleFrom:>"),
        QStringLiteral("  ---"),
        QStringLiteral("  Convert into List <convertIntoList:>"),
    }));

    // Each choice carries the code the layout takes, so what is checked is
    // what choosing it sets.
    QMenu menu;
    // Inserted at index 0 of an empty menu, so the first action is the "Mind Map" entry, and the
    // first one in its submenu is "Arrangement".
    shown.view->insertCollectionContextMenuItemsForSelectedFiguresToMenuAtIndex({map}, &menu, 0);
    QMenu* arrangement = menu.actions().at(0)->menu()->actions().at(0)->menu();
    for (QAction* action : arrangement->actions()) {
        auto* item = qobject_cast<MenuItem*>(action);
        // Sets the layout straight from the tag and reads it back, so a tag that the layout does
        // not keep as it is shows up under the title of its entry.
        fixture.context->quietly([&] { layout->setArrangementStyle(item->tag()); });
        EXPECT_EQ(layout->arrangementStyle(), item->tag()) << item->title().toStdString();
    }
}

// The outline commands of lists and mind maps, by what is selected.
TEST_F(CollectionMenuSectionTest, OutlineCommandsFollowTheSelectedItemsOfAListOrMindMap)
{
    const auto map = addCollection(TXMindmapLayout::collectionLayout(), {"One", "Two"});
    const auto list = addCollection(TXListLayout::collectionLayout(), {"First"});
    const auto one = map->childrenOfFigure(nullptr).at(0);
    const auto two = map->childrenOfFigure(nullptr).at(1);
    // Set for the first item only; the second keeps its default, which matters for the case where
    // both are selected.
    fixture.context->quietly([&] { map->setChildrenOfFigureInheritsColorsFromParent(one, true); });

    // Ends with its separator, so that whichever block comes next can be joined on directly.
    const QStringList siblingsAndChild = {
        QStringLiteral("  Add Next Sibling <createNextTextFigure:> {Ctrl+Return}"),
        QStringLiteral("  Add Previous Sibling <createPreviousTextFigure:> {Ctrl+Shift+Return}"),
        QStringLiteral("  Add Child <createChildTextFigure:> {Ctrl+Alt+Return}"),
        QStringLiteral("  Add Parent <createParentTextFigure:> {Ctrl+Alt+Shift+Return}"),
        QStringLiteral("  ---"),
    };
    const QStringList styleItems = {
        QStringLiteral("  Set Style as Level Default <setFigureStyleAsLevelDefault:>"),
        QStringLiteral("  Copy Style to Siblings <copyFigureStyleToSiblings:>"),
        QStringLiteral("  Copy Style to Level <copyFigureStyleToSiblingsAndCousins:>"),
        QStringLiteral("  Copy Style to Level & Children <copyFigureStyleToSiblingsCousinsAndChildren:>"),
    };
    // The separator at the end is part of the expected menu: in the one case that uses this block
    // it is the submenu's last entry.
    const QStringList prune = {
        QStringLiteral("  ---"),
        QStringLiteral("  Prune to Linked Collection <pruneToLinkedCollection:>"),
        QStringLiteral("  ---"),
    };
    // All cases expect a single submenu, also for two selected figures. With both map items
    // selected the colour entry is checked although only the first was set to pass its colours on.
    // In the list case the root is part of the selection, so the sibling and parent commands are
    // missing there as they are for the root alone.
    const struct {
        const char* name;
        TXFigureList selected;
        QStringList expected;
    } cases[] = {
        {"an item that passes its colours on",
         {one},
         QStringList{QStringLiteral("Mind Map")} + siblingsAndChild + styleItems
             + QStringList{QStringLiteral("  Children Inherit Colors <childrenInheritColors:> [on]")} + prune},
        {"the root: no siblings, parent or pruning",
         {map->rootFigure()},
         QStringList{QStringLiteral("Mind Map"), QStringLiteral("  Add Child <createChildTextFigure:> {Ctrl+Alt+Return}"),
                     QStringLiteral("  ---")}
             + styleItems + QStringList{QStringLiteral("  Children Inherit Colors <childrenInheritColors:>")}},
        {"two items: a relationship line, no style items or pruning",
         {one, two},
         QStringList{QStringLiteral("Mind Map")} + siblingsAndChild
             + QStringList{QStringLiteral("  Children Inherit Colors <childrenInheritColors:> [on]"),
                           QStringLiteral("  Add Relationship Line <addRelationship:>"), QStringLiteral("  ---")}},
        {"two items of a list: no relationship line",
         {firstItem(list), list->rootFigure()},
         QStringList{QStringLiteral("List"), QStringLiteral("  Add Child <createChildTextFigure:> {Ctrl+Alt+Return}"),
                     QStringLiteral("  ---"), QStringLiteral("  Children Inherit Colors <childrenInheritColors:>")}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(section(testCase.selected, 1), testCase.expected);
    }
}

// A collection selected by itself offers the commands of its kind.
TEST_F(CollectionMenuSectionTest, ASelectedCollectionOffersTheCommandsOfItsKind)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), {"Item"});
    const auto query = addCollection(TXListLayout::collectionLayout());
    const auto synced = addCollection(TXListLayout::collectionLayout());
    const auto cards = addCollection(TXIndexCardLayout::collectionLayout(), {"Card"});
    const auto stack = addCollection(TXStackLayout::collectionLayout(), {"Sheet"});
    const auto pinboard = addCollection(TXPinboardLayout::collectionLayout(), {"Pin"});
    fixture.context->quietly([&] {
        // The three lists differ in their content type: "Refresh Content" is expected for both
        // dynamic ones, "Disconnect Synced Collection" only for the synced copy, and the
        // conversion for all three.
        query->setDynamicContentType(kTXDynamicContentQuery);
        synced->setDynamicContentType(kTXDynamicContentSyncedCopy);
        // The sizing flags are set explicitly, so the expected marks do not hang on each layout's
        // default. On and off both occur: index card and pinboard are checked, the stack is not.
        static_cast<TXIndexCardLayout*>(cards->layout())->setAutoResizes(true);
        static_cast<TXStackLayout*>(stack->layout())->setAutoSize(false);
        static_cast<TXPinboardLayout*>(pinboard->layout())->setAutoResizes(true);
    });
    // Stops here if the content type alone does not make the list a synced copy, because the
    // missing disconnect entry would then say nothing about the menu.
    ASSERT_TRUE(synced->isSyncedCopyDynamicCollection());
    const struct {
        std::shared_ptr<TXCollectionFigure> selected;
        QStringList expected;
    } cases[] = {
        {list, {QStringLiteral("List"), QStringLiteral("  Convert into Mind Map <convertIntoMindmap:>")}},
        {query,
         {QStringLiteral("List"), QStringLiteral("  Refresh Content <refreshDynamicContent>"),
          QStringLiteral("  Convert into Mind Map <convertIntoMindmap:>")}},
        {synced,
         {QStringLiteral("List"), QStringLiteral("  Refresh Content <refreshDynamicContent>"),
          QStringLiteral("  Disconnect Synced Collection <disconnectSyncedCollection:>"),
          QStringLiteral("  Convert into Mind Map <convertIntoMindmap:>")}},
        {cards, {QStringLiteral("Index Card"), QStringLiteral("  Automatically Size <indexCardToggleAutoResize:> [on]")}},
        {stack, {QStringLiteral("Stack"), QStringLiteral("  Automatically Size <stackToggleAutoResize:>")}},
        {pinboard, {QStringLiteral("Pinboard"), QStringLiteral("  Automatically Size <pinboardToggleAutoResize:> [on]")}},
    };
    for (const auto& testCase : cases) {
        // The first expected line is the submenu's title. The three list cases therefore share the
        // trace "List", and only the compared entries tell which of them failed.
        SCOPED_TRACE(testCase.expected.first().toStdString());
        EXPECT_EQ(section({testCase.selected}, 1), testCase.expected);
    }
}

TEST_F(CollectionMenuSectionTest, ABodyCellOffersCellStyleHeaderFooterRowAndColumnCommands)
{
    const auto table = addTable();
    auto* layout = static_cast<TXTableLayout*>(table->layout());
    // One footer column turns one of the four toggles to "Hide" while the others keep "Show". Of
    // the three columns it takes the last, so cell (1, 1) is still a body cell.
    fixture.context->quietly([&] { layout->setNumberOfColumnFooters(1); });
    EXPECT_EQ(section({layout->figureAtRowColumn(1, 1)}, 1), (QStringList{
        QStringLiteral("Table"),
        QStringLiteral("  Copy Style to All Body Cells <takeTableCellStyleFrom:>"),
        QStringLiteral("  ---"),
        QStringLiteral("  Show Header Column <tableToggleColumnHeader:>"),
        QStringLiteral("  Hide Footer Column <tableToggleColumnFooter:>"),
        QStringLiteral("  Show Header Row <tableToggleRowHeader:>"),
        QStringLiteral("  Show Footer Row <tableToggleRowFooter:>"),
        QStringLiteral("  ---"),
        QStringLiteral("  Convert to Header Row <tableConvertRowToHeader:>"),
        QStringLiteral("  Convert to Footer Row <tableConvertRowToFooter:>"),
        QStringLiteral("  Convert to Header Column <tableConvertColumnToHeader:>"),
        QStringLiteral("  Convert to Footer Column <tableConvertColumnToFooter:>"),
        QStringLiteral("  ---"),
        QStringLiteral("  Add Row Above <tableAddRowAbove:>"),
        QStringLiteral("  Add Row Below <tableAddRowBelow:>"),
        QStringLiteral("  ---"),
        QStringLiteral("  Sort Ascending <tableSortColumnAscending:>"),
        QStringLiteral("  Sort Descending <tableSortColumnDescending:>"),
        QStringLiteral("  ---"),
        QStringLiteral("  Add Column Before <tableAddColumnBefore:>"),
        QStringLiteral("  Add Column After <tableAddColumnAfter:>"),
        QStringLiteral("  ---"),
        QStringLiteral("  Select Row <tableSelectRow:>"),
        QStringLiteral("  Select Column <tableSelectColumn:>"),
        QStringLiteral("  ---"),
        QStringLiteral("  Delete Row <tableDeleteRow:>"),
        QStringLiteral("  Delete Column <tableDeleteColumn:>"),
    }));
}

// The cell style item names the selected cell's type; the footer column
// alone is worded without "All".
TEST_F(CollectionMenuSectionTest, TheCellStyleItemNamesTheCellType)
{
    const auto table = addTable();
    auto* layout = static_cast<TXTableLayout*>(table->layout());
    fixture.context->quietly([&] {
        layout->setNumberOfRowHeaders(1);
        layout->setNumberOfRowFooters(1);
        layout->setNumberOfColumnHeaders(1);
        layout->setNumberOfColumnFooters(1);
    });
    // Headers and footers have to be taken out of the three existing rows. If they were added as
    // new rows, row 2 would no longer be the footer and the cases below would point at the wrong
    // cells.
    ASSERT_EQ(layout->numberOfRows(), 3);
    // With one header and one footer each way, (1, 1) is the only body cell left. The other cases
    // use the middle of each edge and avoid the corners, where a row type and a column type meet.
    const struct {
        int row;
        int column;
        const char* title;
    } cases[] = {
        {1, 1, "Copy Style to All Body Cells"},
        {0, 1, "Copy Style to All Header Row Cells"},
        {2, 1, "Copy Style to All Footer Row Cells"},
        {1, 0, "Copy Style to All Header Column Cells"},
        {1, 2, "Copy Style to Footer Column Cells"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.title);
        const QStringList items = section({layout->figureAtRowColumn(testCase.row, testCase.column)}, 1);
        // Index 0 is the "Table" title and index 1 the cell style entry. The size is asserted
        // first because reading past the end of the list is not allowed.
        ASSERT_GE(items.size(), 2);
        EXPECT_EQ(items.at(1), QStringLiteral("  %1 <takeTableCellStyleFrom:>").arg(QLatin1String(testCase.title)));
    }
}

TEST_F(CollectionMenuSectionTest, ASelectedTableOutsideCollectionsOffersOnlyItsFourToggles)
{
    // The table itself is selected and not one of its cells, so there is no row, column or cell
    // type for further commands to work on.
    EXPECT_EQ(section({addTable()}, 1), QStringList{QStringLiteral("Table")} + kTableToggles);
}

TEST_F(CollectionMenuSectionTest, ATableInATabloidGetsASubmenuAfterTheTabloids)
{
    const auto tabloid = addCollection(TXCompositionLayout::collectionLayout());
    // Created by hand because `addCollection` would put the table straight on the layer, and here
    // it has to be a child of the tabloid.
    auto table = TXCollectionFigure::create(QString(), TXTableLayout::collectionLayout());
    fixture.context->quietly([&] {
        table->setupWithDefaultContent();
        tabloid->addChildFigure(table, nullptr);
    });
    // Makes sure the table really counts as lying in the tabloid; otherwise a missing first
    // submenu would be a matter of setup and not of the menu.
    ASSERT_EQ(table->containingCollectionRecursively(false), tabloid);
    // Two top-level entries are expected: the tabloid treats the table like any other figure in
    // it, and the table adds its own toggles after that.
    EXPECT_EQ(section({table}, 2), QStringList{QStringLiteral("Tabloid")} + kTabloidItems
                                       + QStringList{QStringLiteral("Table")} + kTableToggles);
}

TEST_F(CollectionMenuSectionTest, KanbanBoardsAndAlbumsAddNothing)
{
    for (auto layout : std::initializer_list<std::shared_ptr<TXCollectionLayout>>{
             TXKanbanLayout::collectionLayout(), TXAlbumLayout::collectionLayout()}) {
        const auto collection = addCollection(layout, {"Card"});
        SCOPED_TRACE(collection->displayableKeyForSpecificStyle().toStdString());
        // The last figure of the recursive list is taken, so the test need not know how deep a
        // layout places its items. The name passed above keeps the list from being empty.
        const auto item = collection->childrenOfFigureRecursively(nullptr, true).back();
        // Shows that the item does lie in this collection, so the empty section comes from the
        // kind of collection and not from an item outside of one.
        ASSERT_EQ(item->containingCollectionRecursively(false), collection);
        EXPECT_TRUE(section({item}, 0).isEmpty());
    }
}

} // namespace
