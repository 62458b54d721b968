/*
 * Checks the cells of a matrix layout: the number of rows and columns, the alignment of an item in
 * its cell, and column widths shared out evenly. The fixture makes a matrix with known cell
 * positions, so expected coordinates can be worked out by hand from the cell origin, the smallest
 * cell size and the gap. Tests change the layout inside step() and take it back with undo, one
 * undo for each step. The last test sends the drawing through the codec to see which settings are
 * kept.
 */
#include "CollectionTestSupport.h"

#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/drawing/TXDrawingCodec.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using collectiontest::CollectionFixture;
using collectiontest::sized;

namespace {

// A 2 × 2 matrix at (100, 50), its title hidden: cells start at (108, 58),
// at least 160 × 100, 10 apart. The figures take the first empty cells.
struct Matrix : CollectionFixture<TXMatrixLayout> {
    explicit Matrix(const TXFigureList& figures = {})
    {
        context->quietly([&] {
            collection->setupWithDefaultContent();
            // The default content has to exist first, as it supplies the cells. No index and an
            // infinite location name no place, so the figures go to the first empty cells: the
            // first to row 0, column 0, the second to row 0, column 1.
            layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
                figures, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), {}, false,
                kTXLayoutHintCollectionIntoComposition);
        });
    }
};

} // namespace

TEST(TXMatrixLayoutCells, RowsAreAddedAndRemovedAtTheEndAndNeverBelowOne)
{
    Matrix m;
    m.context->step([&] { m.layout->setNumberOfRows(4); });
    EXPECT_EQ(m.layout->numberOfRows(), 4);
    // Empty cells count as children too: 4 rows of 2 columns give 8.
    EXPECT_EQ(m.collection->childrenOfFigure(nullptr).size(), 8u);
    m.context->undo.undo();
    EXPECT_EQ(m.layout->numberOfRows(), 2);
    // Zero rows are raised to 1, while the columns stay at 2.
    m.context->step([&] { m.layout->setNumberOfRows(0); });
    EXPECT_EQ(m.layout->numberOfRows(), 1);
    EXPECT_EQ(m.layout->numberOfColumns(), 2);
}

struct AlignmentCase {
    const char* name;
    int horizontal;
    int vertical;
    // Where the item's top left corner should be once it is aligned.
    QPointF topLeft;
};

class TXMatrixLayoutAlignment : public testing::TestWithParam<AlignmentCase> {};

TEST_P(TXMatrixLayoutAlignment, PlacesTheItemInItsCell)
{
    const AlignmentCase& c = GetParam();
    // The 40 × 20 item is smaller than the 160 × 100 cell, leaving 120 across and 80 down. Centred
    // it starts at 108 + 60 = 168 and 58 + 40 = 98, at the end at 108 + 120 = 228 and 58 + 80 =
    // 138.
    auto item = sized(40, 20);
    Matrix m({item});
    ASSERT_EQ(m.layout->figureAtRowColumn(0, 0), item);
    m.context->step([&] {
        m.layout->setHorizontalAlignmentOfFigure(c.horizontal, item);
        m.layout->setVerticalAlignmentOfFigure(c.vertical, item);
    });
    // Values past the ends are kept at the nearest end.
    EXPECT_EQ(m.layout->horizontalAlignmentOfFigure(item), qBound(0, c.horizontal, 2));
    EXPECT_EQ(m.layout->verticalAlignmentOfFigure(item), qBound(0, c.vertical, 2));
    EXPECT_EQ(item->bounds(), QRectF(c.topLeft, QSizeF(40, 20)));
    // Both alignments were set in one step, so a single undo returns the item to the cell's start
    // corner.
    m.context->undo.undo();
    EXPECT_EQ(item->bounds(), QRectF(108, 58, 40, 20));
}

// The lambda makes each case's name part of the test name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, TXMatrixLayoutAlignment,
    testing::Values(AlignmentCase{"Start", kTXMatrixAlignStart, kTXMatrixAlignStart, {108, 58}},
                    AlignmentCase{"Center", kTXMatrixAlignCenter, kTXMatrixAlignCenter, {168, 98}},
                    AlignmentCase{"End", kTXMatrixAlignEnd, kTXMatrixAlignEnd, {228, 138}},
                    AlignmentCase{"CenterTop", kTXMatrixAlignCenter, kTXMatrixAlignStart, {168, 58}},
                    AlignmentCase{"OutOfRangeIsEnd", 7, kTXMatrixAlignEnd, {228, 138}}),
    [](const testing::TestParamInfo<AlignmentCase>& info) { return std::string(info.param.name); });

TEST(TXMatrixLayoutCells, AFigureOfAnotherMatrixTakesNoAlignment)
{
    auto foreign = sized(40, 20);
    Matrix other({foreign});
    Matrix m;
    m.context->step([&] { m.layout->setHorizontalAlignmentOfFigure(kTXMatrixAlignEnd, foreign); });
    EXPECT_EQ(m.layout->horizontalAlignmentOfFigure(foreign), kTXMatrixAlignStart);
    // Looks at the stored settings as well, so the default read above cannot come from an entry
    // that is kept but ignored.
    EXPECT_FALSE(m.layout->storedSettings().contains(qint64(10)));
    EXPECT_EQ(other.layout->horizontalAlignmentOfFigure(foreign), kTXMatrixAlignStart);
}

TEST(TXMatrixLayoutCells, DistributedColumnsTakeTheWidestAndMoveWithInsertedColumns)
{
    auto narrow = sized(40, 20);
    auto wide = sized(200, 50);
    Matrix m({narrow, wide});
    ASSERT_EQ(m.layout->figureAtRowColumn(0, 1), wide);
    // Column 1 starts at 108 + 160 + 10 = 278 while column 0 has the smallest width.
    EXPECT_EQ(m.layout->figureAtRowColumn(1, 1)->bounds().left(), 278.0);

    // No list means all columns. The widest needs 200, so both get 200 and column 1 moves to 108 +
    // 200 + 10 = 318.
    m.context->step([&] { m.layout->distributeWidthsOfColumns(std::nullopt); });
    EXPECT_EQ(m.layout->columnWidths(), (QList<double>{200, 200}));
    EXPECT_EQ(m.layout->figureAtRowColumn(1, 1)->bounds().left(), 318.0);
    EXPECT_EQ(m.layout->figureAtRowColumn(1, 0)->bounds().width(), 200.0) << "an empty cell fills its column";

    m.context->step([&] { m.layout->setNumberOfColumnsResizeCollection(3, true); });
    m.context->step([&] { m.layout->insertColumnAtIndexResizeCollection(0, true); });
    // A width of -1 stands for a column with none set. The new column 0 gets it and the two widths
    // of 200 move right with their columns; the last of the four columns has no entry.
    EXPECT_EQ(m.layout->columnWidths(), (QList<double>{-1, 200, 200}));
    m.context->step([&] { m.layout->removeColumnAtIndexResizeCollection(1, true); });
    EXPECT_EQ(m.layout->columnWidths(), (QList<double>{-1, 200}));
    // Four undos for the four steps: remove, insert, add a column, distribute.
    m.context->undo.undo();
    m.context->undo.undo();
    m.context->undo.undo();
    m.context->undo.undo();
    EXPECT_TRUE(m.layout->columnWidths().isEmpty());
    EXPECT_EQ(m.layout->figureAtRowColumn(1, 1)->bounds().left(), 278.0);
}

TEST(TXMatrixLayoutCells, DistributingSomeColumnsLeavesTheOthers)
{
    auto narrow = sized(40, 20);
    auto wide = sized(200, 50);
    Matrix m({narrow, wide});
    // Only column 0 counts here, so the wide figure in column 1 has no say: the 40 wide item sits
    // in a cell of at least 160, and 160 is the result.
    m.context->step([&] { m.layout->distributeWidthsOfColumns(QList<int>{0, 9}); });
    EXPECT_EQ(m.layout->columnWidths(), (QList<double>{160, -1})) << "column 9 does not exist";
}

TEST(TXMatrixLayoutCells, WidthsAndAlignmentsOfHeldItemsAreSaved)
{
    auto item = sized(40, 20);
    auto gone = sized(40, 20);
    Matrix m({item, gone});
    m.context->step([&] {
        m.layout->setHorizontalAlignmentOfFigure(kTXMatrixAlignCenter, item);
        m.layout->setVerticalAlignmentOfFigure(kTXMatrixAlignEnd, item);
        m.layout->setVerticalAlignmentOfFigure(kTXMatrixAlignEnd, gone);
        m.layout->distributeWidthsOfColumns(std::nullopt);
    });
    // Removed after its alignment was set, so there is an entry that saving has to leave out.
    m.context->step([&] { m.collection->removeFigureFromHierarchy(gone); });

    auto decoded = TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*m.drawing), nullptr);
    ASSERT_TRUE(decoded);
    auto again = std::static_pointer_cast<TXCollectionFigure>(decoded->findFigureWithUUID(m.collection->uuid()));
    ASSERT_TRUE(again);
    auto* layout = static_cast<TXMatrixLayout*>(again->layout());
    // Decoding makes new figure objects, so the item is looked up by UUID before the decoded
    // layout is asked about it.
    auto reread = std::static_pointer_cast<TXBaseFigure>(decoded->findFigureWithUUID(item->uuid()));
    EXPECT_EQ(layout->horizontalAlignmentOfFigure(reread), kTXMatrixAlignCenter);
    EXPECT_EQ(layout->verticalAlignmentOfFigure(reread), kTXMatrixAlignEnd);
    EXPECT_EQ(layout->columnWidths(), (QList<double>{160, 160}));
    // Two vertical alignments were set above and one of the figures is gone, which leaves one
    // entry.
    EXPECT_EQ(layout->storedSettings().value(qint64(11)).toArray().size(), 1) << "the removed item's is left out";
}
