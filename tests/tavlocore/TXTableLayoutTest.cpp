/*
 * Runs a table layout inside a real collection and checks where cells land, what they hold and how
 * many rows, columns, headers and footers result. A test usually starts from a small table,
 * prepares it with context->quietly, makes the change under test in context->step, and then
 * compares. One undo takes back one step, so the number of undo calls has to match the steps to be
 * reverted. The cells are the collection's top-level children, row by row, so a flat list of
 * figures or texts reads as the grid. The last test sends a table through export and parser and
 * expects the same cells back.
 */
#include "CollectionTestSupport.h"

#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/export/TXCollectionExport.h"
#include "tavlocore/parsing/TXCollectionParser.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using collectiontest::CollectionFixture;
using collectiontest::sized;

namespace {

// A table of two columns and two rows whose cells have known sizes:
// c00 30×10, c01 50×10, c10 40×20, c11 20×10.
struct TableFixture : CollectionFixture<TXTableLayout> {
    TableFixture()
    {
        // Two columns must be set first: the four cells are then taken in order as two rows, which
        // is what gives the names their meaning.
        context->quietly([&] { layout->setNumberOfColumnsResizeCollection(2, true); });
        addItems({c00, c01, c10, c11});
    }

    // Reads the cells row by row, so in a table of two columns entry 2 is the first cell of the
    // second row.
    QStringList texts() const
    {
        QStringList result;
        for (const auto& cell : collection->childrenOfFigure(nullptr))
            result.append(cell->activeText().string());
        return result;
    }

    // Runs quietly, so that naming cells adds no step for a later undo to take back.
    void name(const std::vector<std::pair<std::shared_ptr<TXTextFigure>, const char*>>& names)
    {
        context->quietly([&] {
            for (const auto& [cell, text] : names)
                cell->setActiveText(TXAttributedString(QString::fromUtf8(text)));
        });
    }

    std::shared_ptr<TXTextFigure> c00 = sized(30, 10);
    std::shared_ptr<TXTextFigure> c01 = sized(50, 10);
    std::shared_ptr<TXTextFigure> c10 = sized(40, 20);
    std::shared_ptr<TXTextFigure> c11 = sized(20, 10);
};

} // namespace

TEST(TXTableLayout, ColumnsAndRowsFitTheirWidestAndTallestCells)
{
    TableFixture f;
    // No title; padding 4 inside each cell.
    EXPECT_EQ(f.c00->bounds(), QRectF(112, 62, 30, 10));
    // The grid begins 8 inside the collection's corner at 100, 50. Column 0 is 48 wide, so this
    // cell starts at 100 + 8 + 48 + 4 = 160.
    EXPECT_EQ(f.c01->bounds(), QRectF(160, 62, 50, 10));
    EXPECT_EQ(f.c10->bounds(), QRectF(112, 80, 40, 20));
    EXPECT_EQ(f.c11->bounds(), QRectF(160, 80, 20, 10));
    // Columns 48 + 58 and rows 18 + 28, with 8 on either side: 106 + 16 = 122 wide and 46 + 16 =
    // 62 high.
    EXPECT_EQ(f.collection->bounds(), QRectF(100, 50, 122, 62));
    const TXGridGeometry grid = f.layout->gridGeometry(*f.collection);
    // The widest cell counts, with 4 of padding on both sides: 40 + 8 = 48 and 50 + 8 = 58. Rows
    // do the same with the tallest cell: 10 + 8 and 20 + 8.
    EXPECT_EQ(grid.columnWidths, (std::vector<double>{48, 58}));
    EXPECT_EQ(grid.rowHeights, (std::vector<double>{18, 28}));
}

TEST(TXTableLayout, SizesSetWinAndMinusOneFitsOrDiffers)
{
    TableFixture f;
    f.context->step([&] {
        f.layout->setWidthOfColumnResizeCollection(100, 1, true);
        f.layout->setHeightOfRowResizeCollection(40, 0, true);
    });
    // The set sizes include the padding and replace the fitted ones: 48 + 100 + 16 = 164 wide, 40
    // + 28 + 16 = 84 high.
    EXPECT_EQ(f.collection->bounds(), QRectF(100, 50, 164, 84));
    EXPECT_EQ(f.layout->widthOfColumn(1), 100.0);
    // A column with no set width answers -1, although it is drawn 48 wide. The set width of column
    // 1 does not affect it.
    EXPECT_EQ(f.layout->widthOfColumn(0), -1.0);
    EXPECT_EQ(f.layout->widthOfColumns(std::nullopt), -1.0) << "the widths differ";
    EXPECT_EQ(f.layout->heightOfRows(QList<int>{0}), 40.0);
    // The second row moves down with the taller first one: 50 + 8 + 40 + 4 = 102.
    EXPECT_EQ(f.c10->bounds().top(), 102.0);

    // Automatic row heights never cut a cell.
    f.context->step([&] {
        f.layout->setHeightOfRowResizeCollection(5, 1, true);
        f.layout->setAutoRowHeights(true);
    });
    // The height of 5 set above is too small for c10, so the row takes what that cell needs, 20 +
    // 8 = 28.
    EXPECT_EQ(f.layout->gridGeometry(*f.collection).rowHeights[1], 28.0);

    f.context->step([&] { f.layout->distributeWidthsOfColumns(std::nullopt); });
    // Distributing shares out the widths as drawn: (48 + 100) / 2 = 74 for both columns, which now
    // agree and so give one answer.
    EXPECT_EQ(f.layout->widthOfColumns(std::nullopt), 74.0);
    f.context->undo.undo();
    f.context->undo.undo();
    f.context->undo.undo();
    // Three steps, three undos: the distribution, the row height with the automatic setting, and
    // the first sizes. Neither column has a set width any more.
    EXPECT_EQ(f.layout->widthOfColumns(std::nullopt), -1.0);
    EXPECT_FALSE(f.layout->autoRowHeights());
}

TEST(TXTableLayout, AlignmentsPlaceCellsInTheirColumns)
{
    TableFixture f;
    // Three values for two columns, the last of them unknown, to show that the surplus changes
    // nothing.
    f.context->step([&] { f.layout->applyColumnHorizontalAlignments({kTXTableAlignCenter, kTXTableAlignRight, 7}); });
    // Column 0 has 48 - 8 = 40 for content. c00 is 30 wide, so centring moves it by 5, from 112 to
    // 117, while c10 fills the 40 and stays where it was.
    EXPECT_EQ(f.c00->bounds().left(), 117.0);
    EXPECT_EQ(f.c10->bounds().left(), 112.0);
    // Column 1 ends at 156 + 58 = 214, less 4 of padding gives 210.
    EXPECT_EQ(f.c11->bounds().right(), 210.0);
    EXPECT_EQ(f.layout->columnHorizontalAlignments(),
              (QList<int>{kTXTableAlignCenter, kTXTableAlignRight}))
        << "an unknown value is left, and trailing left columns are not kept";
}

TEST(TXTableLayout, RowsAndColumnsGoInAndOutWithUndo)
{
    TableFixture f;
    f.name({{f.c00, "a"}, {f.c01, "b"}, {f.c10, "c"}, {f.c11, "d"}});
    // The new row goes in before index 1, between the two old ones, and is filled with empty cells
    // at once, so that each place in the grid keeps a figure.
    f.context->step([&] { EXPECT_TRUE(f.layout->insertRowAtIndexResizeCollection(1, false)); });
    EXPECT_EQ(f.texts(), (QStringList{"a", "b", "", "", "c", "d"}));
    f.context->step([&] { EXPECT_TRUE(f.layout->insertColumnAtIndexResizeCollection(1, false)); });
    EXPECT_EQ(f.layout->numberOfColumns(), 3);
    EXPECT_EQ(f.texts(), (QStringList{"a", "", "b", "", "", "", "c", "", "d"}));
    // Column 0 held "a", an empty cell and "c"; those three go, and the empty column added before
    // moves to the front.
    f.context->step([&] { EXPECT_TRUE(f.layout->removeColumnAtIndexResizeCollection(0, false)); });
    EXPECT_EQ(f.texts(), (QStringList{"", "b", "", "", "", "d"}));
    f.context->undo.undo();
    f.context->undo.undo();
    f.context->undo.undo();
    EXPECT_EQ(f.texts(), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(f.layout->numberOfColumns(), 2);
    // The bounds are worked out again before they are compared. c11 must be the same figure as at
    // the start, back in its old place.
    f.context->quietly([&] { f.collection->updateBounds(); });
    EXPECT_EQ(f.c11->bounds(), QRectF(160, 80, 20, 10));

    // The last row and column stay.
    f.context->step([&] { EXPECT_TRUE(f.layout->removeRowAtIndexResizeCollection(0, false)); });
    // One row is left after the first removal, so the second is refused and returns false.
    EXPECT_FALSE(f.layout->removeRowAtIndexResizeCollection(0, false));
}

TEST(TXTableLayout, HeadersAndFootersGiveCellTypes)
{
    TableFixture f;
    f.context->step([&] {
        // The table has no headers yet, so three body rows are three rows in all. The header set
        // next is taken from these rows and not added to them, which leaves two body rows.
        f.layout->setNumberOfBodyRowsResizeCollection(3, true);
        f.layout->setNumberOfRowHeaders(1);
        f.layout->setNumberOfColumnFooters(1);
    });
    ASSERT_EQ(f.layout->numberOfRows(), 3);
    EXPECT_EQ(f.layout->numberOfBodyRows(), 2);
    struct Case {
        int row;
        int column;
        int type;
    };
    // Cell 0, 1 lies in both the header row and the footer column; the row header wins. The other
    // cells of the last column are footers.
    for (const Case& c : {Case{0, 0, kTXTableCellRowHeader}, Case{0, 1, kTXTableCellRowHeader},
                          Case{1, 0, kTXTableCellBody}, Case{1, 1, kTXTableCellColumnFooter},
                          Case{2, 1, kTXTableCellColumnFooter}}) {
        EXPECT_EQ(f.layout->cellTypeOfFigure(f.layout->figureAtRowColumn(c.row, c.column)), c.type)
            << c.row << "," << c.column;
    }
    // The root figure belongs to the collection but is no cell, and gets -1 rather than a cell
    // type.
    EXPECT_EQ(f.layout->cellTypeOfFigure(f.collection->rootFigure()), -1);

    // Deleting a header row lowers the count; headers cannot outgrow the rows.
    f.context->step([&] { f.layout->removeRowAtIndexResizeCollection(0, false); });
    EXPECT_EQ(f.layout->numberOfRowHeaders(), 0);
    f.context->step([&] { f.layout->setNumberOfRowHeaders(10); });
    // Two rows remain after the deletion, so a request for ten headers is cut to two.
    EXPECT_EQ(f.layout->numberOfRowHeaders(), 2);
}

TEST(TXTableLayout, ARowOrColumnPutBetweenHeadersOrFootersJoinsThem)
{
    // Six rows and six columns: two header, two body and two footer ones.
    struct Case {
        const char* name;
        bool row;
        int index;
        int headers;
        int footers;
    };
    // Rows 0 and 1 are headers, 2 and 3 body, 4 and 5 footers, and the columns likewise. An
    // insertion joins a group only when it has that group on both sides: index 1 gives three
    // headers, while index 2, on the border, leaves two.
    const Case cases[] = {
        {"row between the header rows", true, 1, 3, 2},
        {"row after the header rows", true, 2, 2, 2},
        {"row before the footer rows", true, 4, 2, 2},
        {"row between the footer rows", true, 5, 2, 3},
        {"column between the header columns", false, 1, 3, 2},
        {"column between the footer columns", false, 5, 2, 3},
        {"column before the footer columns", false, 4, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollectionFixture<TXTableLayout> f;
        f.context->quietly([&] {
            // The counts of headers and footers come after this call, so they are carved out of
            // the six and the total stays six.
            f.layout->setNumberOfBodyRowsBodyColumns(6, 6);
            f.layout->setNumberOfRowHeaders(2);
            f.layout->setNumberOfRowFooters(2);
            f.layout->setNumberOfColumnHeaders(2);
            f.layout->setNumberOfColumnFooters(2);
        });
        // Pick the row or the column count by the case, so that both directions share the checks
        // below.
        auto headers = [&] { return c.row ? f.layout->numberOfRowHeaders() : f.layout->numberOfColumnHeaders(); };
        auto footers = [&] { return c.row ? f.layout->numberOfRowFooters() : f.layout->numberOfColumnFooters(); };
        f.context->step([&] {
            EXPECT_TRUE(c.row ? f.layout->insertRowAtIndexResizeCollection(c.index, false)
                              : f.layout->insertColumnAtIndexResizeCollection(c.index, false));
        });
        EXPECT_EQ(headers(), c.headers);
        EXPECT_EQ(footers(), c.footers);
        // The insertion and the raised header or footer count are one step, so a single undo must
        // bring back both.
        f.context->undo.undo();
        EXPECT_EQ(headers(), 2);
        EXPECT_EQ(footers(), 2);
        EXPECT_EQ(c.row ? f.layout->numberOfRows() : f.layout->numberOfColumns(), 6);
    }
}

TEST(TXTableLayout, StylesOfACellTypeReachItsCellsNewOnesToo)
{
    TableFixture f;
    // A throwaway figure painted red supplies a complete style map, so the test need not know how
    // a style is keyed.
    const QVariantMap header = [&] {
        auto probe = sized(1, 1);
        probe->setFillColor(QColor(Qt::red));
        return probe->currentStyle();
    }();
    f.context->step([&] {
        f.layout->setNumberOfRowHeaders(1);
        f.layout->setRowHeaderStyle(header);
    });
    EXPECT_EQ(f.c00->fillColor(), QColor(Qt::red));
    EXPECT_EQ(f.c01->fillColor(), QColor(Qt::red));
    EXPECT_NE(f.c10->fillColor(), QColor(Qt::red));
    // Index 2 is just past the two columns, so this appends one. Its cell in the header row must
    // take the header style on its own, and the one below must not.
    f.context->step([&] { f.layout->insertColumnAtIndexResizeCollection(2, false); });
    EXPECT_EQ(f.layout->figureAtRowColumn(0, 2)->fillColor(), QColor(Qt::red));
    EXPECT_NE(f.layout->figureAtRowColumn(1, 2)->fillColor(), QColor(Qt::red));
}

TEST(TXTableLayout, SortingMovesBodyRowsOnly)
{
    TableFixture f;
    f.context->quietly([&] {
        // The header is set before the body rows here, so the four body rows come on top of it and
        // make five rows.
        f.layout->setNumberOfRowHeaders(1);
        f.layout->setNumberOfBodyRowsResizeCollection(4, true);
    });
    ASSERT_EQ(f.layout->numberOfRows(), 5);
    const QStringList keys{"Key", "10", "9", "apple", "cherry"};
    for (int row = 0; row < 5; ++row) {
        f.context->quietly([&] {
            f.layout->figureAtRowColumn(row, 0)->setActiveText(TXAttributedString(keys[row]));
            // Column 1 holds the old row number, which shows that whole rows move and not just the
            // cells of the sorted column.
            f.layout->figureAtRowColumn(row, 1)->setActiveText(TXAttributedString(QString::number(row)));
        });
    }
    ASSERT_TRUE(f.layout->canSortBodyRowsByColumnAtIndex(0));
    f.context->step([&] { EXPECT_TRUE(f.layout->sortBodyRowsByColumnAtIndexAscending(0, true)); });
    // As text "10" would come before "9"; by value 9 comes first. The numbers beside the keys
    // follow them: 2, 1, 3, 4.
    EXPECT_EQ(f.texts(), (QStringList{"Key", "0", "9", "2", "10", "1", "apple", "3", "cherry", "4"}))
        << "numbers by value first, then text; the header stays";
    f.context->step([&] { EXPECT_TRUE(f.layout->sortBodyRowsByColumnAtIndexAscending(0, false)); });
    // Skips the two header cells and looks at the first body row. Sorted downwards it is "cherry",
    // still with its old number 4.
    EXPECT_EQ(f.texts().mid(2, 2), (QStringList{"cherry", "4"}));
    f.context->undo.undo();
    f.context->undo.undo();
    EXPECT_EQ(f.texts(), (QStringList{"Key", "0", "10", "1", "9", "2", "apple", "3", "cherry", "4"}));
}

TEST(TXTableLayout, ConvertingMovesARowAmongHeadersBodyAndFooters)
{
    TableFixture f;
    f.context->quietly([&] { f.layout->setNumberOfBodyRowsResizeCollection(4, true); });
    for (int row = 0; row < 4; ++row)
        f.context->quietly([&] { f.layout->figureAtRowColumn(row, 0)->setActiveText(TXAttributedString(QString::number(row))); });
    // Each row is labelled in column 0 with its first index, so this list shows where the rows
    // have gone.
    auto column = [&] {
        QStringList result;
        for (const auto& cell : f.layout->figuresInColumn(0))
            result.append(cell->activeText().string());
        return result;
    };
    // Refused for two reasons: row 1 is a body row already, and a column header is no type a row
    // can have.
    EXPECT_FALSE(f.layout->canConvertRowAtIndexToCellType(1, kTXTableCellBody));
    EXPECT_FALSE(f.layout->canConvertRowAtIndexToCellType(1, kTXTableCellColumnHeader));
    // Headers must stay together at the top, so row "2" moves up to index 0 and the others close
    // the gap.
    f.context->step([&] { EXPECT_TRUE(f.layout->convertRowAtIndexToCellType(2, kTXTableCellRowHeader)); });
    EXPECT_EQ(column(), (QStringList{"2", "0", "1", "3"}));
    EXPECT_EQ(f.layout->numberOfRowHeaders(), 1);
    // Index 1 now holds row "0". It moves below the body to become the only footer.
    f.context->step([&] { EXPECT_TRUE(f.layout->convertRowAtIndexToCellType(1, kTXTableCellRowFooter)); });
    EXPECT_EQ(column(), (QStringList{"2", "1", "3", "0"}));
    EXPECT_EQ(f.layout->numberOfRowFooters(), 1);
    // A header turned into a footer goes in before the existing ones, next to the body: "2" lands
    // ahead of "0". Both counts change in the same step.
    f.context->step([&] { EXPECT_TRUE(f.layout->convertRowAtIndexToCellType(0, kTXTableCellRowFooter)); });
    EXPECT_EQ(column(), (QStringList{"1", "3", "2", "0"}));
    EXPECT_EQ(f.layout->numberOfRowHeaders(), 0);
    EXPECT_EQ(f.layout->numberOfRowFooters(), 2);
    f.context->undo.undo();
    f.context->undo.undo();
    f.context->undo.undo();
    EXPECT_EQ(column(), (QStringList{"0", "1", "2", "3"}));
    EXPECT_EQ(f.layout->numberOfRowHeaders() + f.layout->numberOfRowFooters(), 0);
}

TEST(TXTableLayout, PlacingFollowsPositionsOrFillsCells)
{
    CollectionFixture<TXTableLayout> f;
    // Starts from a single cell, so that the positions below can only be met if the table grows.
    f.context->quietly([&] { f.layout->setNumberOfBodyRowsBodyColumns(1, 1); });
    ASSERT_EQ(f.collection->childrenOfFigure(nullptr).size(), 1u);
    auto a = sized(10, 10);
    auto b = sized(10, 10);
    auto c = sized(10, 10);
    TXPositionsInfo positions;
    positions.insert(a->uuid(), TXCellPosition{0, 0});
    positions.insert(b->uuid(), TXCellPosition{0, 2});
    positions.insert(c->uuid(), TXCellPosition{1, 1});
    f.context->quietly([&] {
        // Neither an index nor a finite point is given, so the places come from the positions
        // alone. Column 2 and row 1 are the largest asked for, which makes three columns and two
        // rows.
        const auto placed = f.collection->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {a, b, c}, nullptr, &positions, nullptr, kTXNotFound, QPointF(qInf(), qInf()), {}, false, 0);
        EXPECT_EQ(placed.size(), 3u);
    });
    EXPECT_EQ(f.layout->numberOfColumns(), 3);
    EXPECT_EQ(f.layout->numberOfRows(), 2);
    EXPECT_EQ(f.layout->figureAtRowColumn(0, 0), a);
    EXPECT_EQ(f.layout->figureAtRowColumn(0, 2), b);
    EXPECT_EQ(f.layout->figureAtRowColumn(1, 1), c);
    // The position is counted from the table's corner and not from the figures asked about: c
    // stays at column 1, although that is the leftmost column of the two.
    EXPECT_EQ(f.collection->positionsInfoForFigures({b, c}).value(c->uuid()), (TXCellPosition{1, 1}));
    // Rows come back ascending and once each: the figures are given from the bottom up, and a and
    // b share row 0.
    EXPECT_EQ(f.layout->indexesOfRowsWithFigures({c, b, a}), (QList<int>{0, 1}));

    // Without positions, the figures fill cells across from the selected cell.
    auto d = sized(10, 10);
    auto e = sized(10, 10);
    // The fill begins at the selected cell itself. b sits in the last column of row 0, so d takes
    // its place and e wraps to the start of row 1.
    f.context->quietly([&] {
        f.collection->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {d, e}, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), {b}, false,
            kTXLayoutHintAcrossAndDown);
    });
    EXPECT_EQ(f.layout->figureAtRowColumn(0, 2), d);
    EXPECT_EQ(f.layout->figureAtRowColumn(1, 0), e);
    EXPECT_FALSE(f.collection->isFigureInHierarchy(b)) << "a placed figure replaces the cell it takes";
}

TEST(TXTableLayout, ADroppedCellSwapsPlaces)
{
    TableFixture f;
    ASSERT_TRUE(f.layout->readyForDropAtPointForFiguresDropHint(f.c11->bounds().center(), {f.c00}, 0));
    // Child indexes count across the rows: row 1, column 1 of a two-column table is 1 * 2 + 1 = 3.
    EXPECT_EQ(f.layout->dropChildIndex(), 3);
    f.context->step([&] {
        f.collection->moveFiguresToDropNodeAtIndexDropHint({f.c00}, f.layout->dropNode(), 3, 0);
    });
    // Only the dragged cell and the one under it trade places. Inserting c00 at index 3 instead
    // would have shifted c01 and c10 as well.
    EXPECT_EQ(f.collection->childrenOfFigure(nullptr), (TXFigureList{f.c11, f.c01, f.c10, f.c00}));
    // The move also clears the drop target, so none is left over for the next drag.
    EXPECT_FALSE(f.layout->hasDropTarget());
    f.context->undo.undo();
    EXPECT_EQ(f.collection->childrenOfFigure(nullptr), (TXFigureList{f.c00, f.c01, f.c10, f.c11}));
}

TEST(TXTableLayout, ATableGoesOutAsATableAndComesBackTheSame)
{
    TableFixture f;
    // The texts hold what the formats must escape or replace: a comma, double quotes and a line
    // break.
    f.name({{f.c00, "Item"}, {f.c01, "Note, with \"quotes\""}, {f.c10, "Rent"}, {f.c11, "due\nmonthly"}});
    // Alignments are compared for Markdown only. The right-aligned column comes last, so the left
    // one before it is kept in the list.
    f.context->quietly([&] { f.layout->applyColumnHorizontalAlignments({kTXTableAlignLeft, kTXTableAlignRight}); });
    const std::vector<QStringList> rows = {{QStringLiteral("Item"), QStringLiteral("Note, with \"quotes\"")},
                                           {QStringLiteral("Rent"), QStringLiteral("due\nmonthly")}};
    struct Case {
        const char* format;
        // A pointer to the parser's method lets each case name its own parser and share the loop.
        bool (TXCollectionParser::*parse)(const QString&);
        std::vector<QStringList> expected;
    };
    const Case cases[] = {
        {"csv", &TXCollectionParser::parseCSVText, rows},
        // Tab-separated and Markdown cells hold no line breaks.
        {"txt", &TXCollectionParser::parseTabDelimitedTabularText,
         {rows[0], {QStringLiteral("Rent"), QStringLiteral("due monthly")}}},
        {"md", &TXCollectionParser::parseMarkdownTabularText, {rows[0], {QStringLiteral("Rent"), QStringLiteral("due monthly")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Tab-separated text is what the plain export without a named format gives; the other two
        // are asked for by name.
        const auto info = QLatin1String(c.format) == QLatin1String("txt")
            ? TXTextExportInfo::exportAsPlainText()
            : TXTextExportInfo::exportAsPlainTextWithFormat(QString::fromLatin1(c.format));
        const QString text = attributedStringWithExportInfo(*f.collection, info).string();
        // A new parser for each case, so that figures and positions of one format cannot mix with
        // the next.
        TXCollectionParser parser(nullptr);
        ASSERT_TRUE((parser.*c.parse)(text)) << text.toStdString();
        // Starts as two rows of two empty strings, so a cell the parser leaves out shows up as a
        // difference.
        std::vector<QStringList> parsed(2, QStringList(2));
        for (const auto& figure : parser.figures()) {
            const TXCellPosition position = parser.positionsInfo().value(figure->uuid());
            // Stops the test before a row or column past the 2 by 2 grid is used as an index
            // below.
            ASSERT_LT(position.row, 2);
            ASSERT_LT(position.column, 2);
            parsed[size_t(position.row)][position.column] = figure->activeText().string();
        }
        EXPECT_EQ(parsed, c.expected);
        if (QLatin1String(c.format) == QLatin1String("md"))
            EXPECT_EQ(parser.columnAlignments(), (QList<int>{kTXTableAlignLeft, kTXTableAlignRight}));
    }
}
