/*
 * Checks that a table layout asked for the rows and columns of a set of figures in one call gives
 * the same sorted lines, each once, as the separate row and column queries. A fixture fills a
 * four-column table, and cellsAt turns places into the figures that are passed in. The inputs go
 * from none to the whole table, with repeated, foreign and null figures among them.
 */
#include "CollectionTestSupport.h"

#include "tavlocore/collections/TXTableLayout.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using collectiontest::CollectionFixture;
using collectiontest::sized;

namespace {

// Four columns of small cells in five rows or more.
struct GridFixture : CollectionFixture<TXTableLayout> {
    GridFixture()
    {
        // The column count is set before the cells are added, so that 20 cells fill 20 / 4 = 5
        // rows.
        context->quietly([&] { layout->setNumberOfColumnsResizeCollection(4, true); });
        TXFigureList cells;
        for (int index = 0; index < 20; ++index)
            cells.push_back(sized(10, 10));
        addItems(cells);
    }

    // Keeps the order and the repeats of the places, since the tests depend on both reaching the
    // layout.
    TXFigureList cellsAt(const std::vector<std::pair<int, int>>& places) const
    {
        TXFigureList figures;
        for (const auto& [row, column] : places)
            figures.push_back(layout->figureAtRowColumn(row, column));
        return figures;
    }
};

} // namespace

TEST(TXTableLayoutLines, FewAndManyFiguresGiveTheLinesTheGridGives)
{
    GridFixture f;
    ASSERT_GE(f.layout->numberOfRows(), 5);
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> places;
    };
    const Case cases[] = {
        {"one cell", {{2, 1}}},
        {"a few cells out of order", {{4, 3}, {0, 0}, {4, 0}}},
        {"many cells, some twice",
         {{1, 1}, {1, 2}, {3, 1}, {3, 2}, {1, 1}, {3, 3}, {1, 3}, {3, 0}, {1, 0}, {3, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TXFigureList figures = f.cellsAt(c.places);
        const TXTableLayout::Lines lines = f.layout->linesWithFigures(figures);
        EXPECT_EQ(lines.rows, f.layout->indexesOfRowsWithFigures(figures));
        EXPECT_EQ(lines.columns, f.layout->indexesOfColumnsWithFigures(figures));
    }
    // Fixed values as well, in case both ways of asking were wrong alike: the eleven places lie in
    // rows 1 and 3 only and touch all four columns.
    const TXTableLayout::Lines many = f.layout->linesWithFigures(f.cellsAt(cases[2].places));
    EXPECT_EQ(many.rows, (QList<int>{1, 3}));
    EXPECT_EQ(many.columns, (QList<int>{0, 1, 2, 3}));
}

TEST(TXTableLayoutLines, FiguresOfOtherCollectionsAndNoneHoldNoLines)
{
    GridFixture f;
    GridFixture other;
    // The other table has the same shape, so each of these places exists in f too. Only the check
    // that a figure belongs to this table keeps the result empty.
    TXFigureList strangers = other.cellsAt({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {0, 1}});
    strangers.push_back(nullptr);
    strangers.push_back(f.collection->rootFigure());
    const TXTableLayout::Lines lines = f.layout->linesWithFigures(strangers);
    EXPECT_TRUE(lines.rows.isEmpty());
    EXPECT_TRUE(lines.columns.isEmpty());
    EXPECT_TRUE(f.layout->linesWithFigures({}).rows.isEmpty());
}

TEST(TXTableLayoutLines, EveryCellOfALargeTableGivesEveryLine)
{
    GridFixture f;
    const TXFigureList all = f.collection->childrenOfFigure(nullptr);
    const TXTableLayout::Lines lines = f.layout->linesWithFigures(all);
    QList<int> everyRow;
    for (int row = 0; row < f.layout->numberOfRows(); ++row)
        everyRow.append(row);
    ASSERT_GE(everyRow.size(), 5);
    EXPECT_EQ(lines.rows, everyRow);
    EXPECT_EQ(lines.columns, (QList<int>{0, 1, 2, 3}));
}
