/*
 * Checks which figure a layout names as the neighbour in a given direction, and how a selection
 * grows that way. Most tests share a small tree built by one fixture, which also turns figures
 * into letters so that expectations read as tables of steps. A list answers by its visible lines
 * and outline, a mind map by where the ideas lie, and a stack has no answer at all. The table test
 * stands apart, with its own fixture and cells addressed by row and column.
 */
#include "CollectionTestSupport.h"

#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/collections/TXTableLayout.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using collectiontest::CollectionFixture;
using collectiontest::sized;

namespace {

// A title T, A with its own A1, then B: in a list one line each, in a mind
// map A and B right of the title and A1 right of A.
template <typename Layout>
struct NavigationFixture : CollectionFixture<Layout> {
    // The three figures are initialised where they are declared, so they exist before this body
    // runs. The base class depends on the template parameter, so its members can only be reached
    // through this.
    NavigationFixture()
    {
        this->addItems({a, b});
        this->context->quietly([&] { this->collection->addChildFigure(a1, a); });
    }

    // The figure a test names by its letter; "-" is none.
    std::shared_ptr<TXBaseFigure> named(const std::string& name) const
    {
        if (name == "T")
            return this->collection->rootFigure();
        if (name == "A")
            return a;
        if (name == "A1")
            return a1;
        if (name == "B")
            return b;
        return nullptr;
    }

    // The reverse of named(), used to make failures readable. A figure outside the tree gives "?",
    // so it can't be mistaken for no figure, which gives "-".
    std::string nameOf(const std::shared_ptr<TXBaseFigure>& figure) const
    {
        for (const std::string name : {"T", "A", "A1", "B"}) {
            if (named(name) == figure)
                return name;
        }
        return figure ? "?" : "-";
    }

    // Keeps the order of the list it is given, so a comparison with the result checks the order of
    // a selection as well as its members.
    std::string names(const TXFigureList& figures) const
    {
        std::string result;
        for (const auto& figure : figures)
            result += (result.empty() ? "" : " ") + nameOf(figure);
        return result;
    }

    std::shared_ptr<TXTextFigure> a = sized(60, 20);
    std::shared_ptr<TXTextFigure> a1 = sized(40, 20);
    std::shared_ptr<TXTextFigure> b = sized(60, 20);
};

struct Step {
    const char* from;
    int direction;
    const char* to;
};

// The checks don't stop at the first mismatch, so one run reports every wrong row of a table, each
// with its start and direction.
template <typename Fixture>
void expectSteps(const Fixture& fixture, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        const auto found = fixture.layout->figureInDirectionOfFigure(step.direction, fixture.named(step.from));
        EXPECT_EQ(fixture.nameOf(found), step.to) << "from " << step.from << " in direction " << step.direction;
    }
}

TEST(TXCollectionLayoutNavigation, ListStepsLineByLineAndThroughTheOutline)
{
    NavigationFixture<TXListLayout> list;
    // The visible lines are T, A, A1, B. Up and down, like previous and next, walk them regardless
    // of level, while left climbs to the parent and right enters the first child. A direction of
    // 42 matches no rule and gives none.
    expectSteps(list, {
                          {"A", kTXNavigationUp, "T"},
                          {"T", kTXNavigationUp, "-"},
                          {"A", kTXNavigationDown, "A1"},
                          {"A1", kTXNavigationDown, "B"},
                          {"B", kTXNavigationDown, "-"},
                          {"A1", kTXNavigationLeft, "A"},
                          {"A", kTXNavigationLeft, "T"},
                          {"T", kTXNavigationLeft, "-"},
                          {"A", kTXNavigationRight, "A1"},
                          {"A1", kTXNavigationRight, "-"},
                          {"B", kTXNavigationPrevious, "A1"},
                          {"A1", kTXNavigationNext, "B"},
                          {"A1", kTXNavigationParent, "A"},
                          {"T", kTXNavigationParent, "-"},
                          {"T", kTXNavigationFirstChild, "A"},
                          {"T", kTXNavigationLastChild, "B"},
                          {"A", kTXNavigationLastChild, "A1"},
                          {"B", kTXNavigationFirstChild, "-"},
                          {"A", 42, "-"},
                      });

    // Folding A takes A1 out of the lines, so A and B become direct neighbours and A has no child
    // left to step to.
    list.context->quietly([&] { list.collection->setFigureCollapsed(list.a, true); });
    expectSteps(list, {{"A", kTXNavigationDown, "B"}, {"A", kTXNavigationFirstChild, "-"}, {"B", kTXNavigationUp, "A"}});

    // A is still folded here. Without the title A is both the first line and without a parent to
    // climb to.
    list.context->quietly([&] { list.layout->setTitleVisible(false); });
    expectSteps(list, {{"A", kTXNavigationUp, "-"}, {"A", kTXNavigationParent, "-"}});
}

TEST(TXCollectionLayoutNavigation, MindMapStepsToTheNearestIdeaThatWay)
{
    NavigationFixture<TXMindmapLayout> map;
    // These two make sure the map really grows to the right, which the table below takes for
    // granted.
    ASSERT_GT(map.a->bounds().left(), map.collection->rootFigure()->bounds().right());
    ASSERT_GT(map.a1->bounds().left(), map.a->bounds().right());
    // Arrow steps go by position, whereas next and previous follow the outline: A1 leads on to B,
    // though B is one level up and nearer the title.
    expectSteps(map, {
                         {"T", kTXNavigationRight, "A"},
                         {"A", kTXNavigationRight, "A1"},
                         {"A1", kTXNavigationRight, "-"},
                         {"A", kTXNavigationLeft, "T"},
                         {"B", kTXNavigationLeft, "T"},
                         {"T", kTXNavigationLeft, "-"},
                         {"A", kTXNavigationDown, "B"},
                         {"B", kTXNavigationUp, "A"},
                         {"B", kTXNavigationDown, "-"},
                         {"T", kTXNavigationNext, "A"},
                         {"A1", kTXNavigationNext, "B"},
                         {"T", kTXNavigationPrevious, "-"},
                         {"A", kTXNavigationParent, "T"},
                         {"A1", kTXNavigationParent, "A"},
                         {"T", kTXNavigationLastChild, "B"},
                     });

    // With the branches on the other side the same tree answers in mirror image: left now leads
    // outwards, and nothing lies right of the title.
    map.context->quietly([&] { map.layout->setArrangementStyle(kTXMindmapArrangementLeft); });
    expectSteps(map, {{"T", kTXNavigationLeft, "A"}, {"A", kTXNavigationLeft, "A1"}, {"T", kTXNavigationRight, "-"}});
}

TEST(TXCollectionLayoutNavigation, ExtendingGrowsTheSelectionByOne)
{
    NavigationFixture<TXListLayout> list;
    // The selection is passed by value, so each call starts from exactly the figures written in
    // its line.
    const auto extendList = [&](TXFigureList figures, int direction) {
        return list.names(list.layout->extendSelectedFiguresInDirection(figures, direction));
    };
    EXPECT_EQ(extendList({list.a1}, kTXNavigationDown), "A1 B");
    EXPECT_EQ(extendList({list.a1}, kTXNavigationUp), "A A1");
    EXPECT_EQ(extendList({list.b, list.a}, kTXNavigationDown), "A A1 B") << "the lines between come along, in order";
    EXPECT_EQ(extendList({list.b}, kTXNavigationDown), "B") << "nothing below the last line";
    // A list extends only along its lines; sideways the selection comes back as it was, although a
    // plain step left from A1 would reach A.
    EXPECT_EQ(extendList({list.a1}, kTXNavigationLeft), "A1");

    NavigationFixture<TXMindmapLayout> map;
    const auto extendMap = [&](TXFigureList figures, int direction) {
        return map.names(map.layout->extendSelectedFiguresInDirection(figures, direction));
    };
    EXPECT_EQ(extendMap({map.a}, kTXNavigationRight), "A A1");
    // A's neighbour is already selected and A1 has none to its right, so nothing is added and
    // nothing appears twice.
    EXPECT_EQ(extendMap({map.a, map.a1}, kTXNavigationRight), "A A1");
    // Unlike a list, the map puts the new figure at the end instead of sorting: A comes after B
    // although it lies above it.
    EXPECT_EQ(extendMap({map.b}, kTXNavigationUp), "B A");
}

TEST(TXCollectionLayoutNavigation, KindsWithoutRulesAnswerNothing)
{
    NavigationFixture<TXStackLayout> stack;
    // The loop relies on the direction constants being consecutive, with left as the lowest and
    // last child as the highest. A direction numbered outside that range would go untested.
    for (int direction = kTXNavigationLeft; direction <= kTXNavigationLastChild; ++direction)
        EXPECT_EQ(stack.layout->figureInDirectionOfFigure(direction, stack.a), nullptr) << direction;
    // Without rules the selection is handed back unchanged, not emptied.
    EXPECT_EQ(stack.names(stack.layout->extendSelectedFiguresInDirection({stack.a}, kTXNavigationDown)), "A");
}

} // namespace

namespace {

TEST(TXCollectionLayoutNavigation, TableStepsByCellAndReadsAcrossTheRows)
{
    collectiontest::CollectionFixture<TXTableLayout> table;
    table.context->quietly([&] { table.collection->setupWithDefaultContent(); });
    const TXTableLayout& layout = *table.layout;
    // The cases name row 1 and column 1 directly, so a default table smaller than two by two would
    // make them meaningless.
    ASSERT_GE(layout.numberOfRows(), 2);
    ASSERT_GE(layout.numberOfColumns(), 2);
    const int lastColumn = layout.numberOfColumns() - 1;
    const int lastRow = layout.numberOfRows() - 1;
    struct Case {
        int row;
        int column;
        int direction;
        int toRow; // -1: none
        int toColumn;
    };
    // Left, right, up and down stop at the table's edges. Next and previous run on across rows:
    // from the last column next goes to column 0 of the row below, and only the very first and
    // last cells have nowhere to go.
    const Case cases[] = {
        {0, 0, kTXNavigationRight, 0, 1},
        {0, 1, kTXNavigationLeft, 0, 0},
        {0, 0, kTXNavigationLeft, -1, 0},
        {0, lastColumn, kTXNavigationRight, -1, 0},
        {0, 0, kTXNavigationDown, 1, 0},
        {1, 0, kTXNavigationUp, 0, 0},
        {0, 0, kTXNavigationUp, -1, 0},
        {lastRow, 0, kTXNavigationDown, -1, 0},
        {0, lastColumn, kTXNavigationNext, 1, 0},
        {1, 0, kTXNavigationPrevious, 0, lastColumn},
        {0, 0, kTXNavigationPrevious, -1, 0},
        {lastRow, lastColumn, kTXNavigationNext, -1, 0},
    };
    for (const Case& c : cases) {
        const auto found = layout.figureInDirectionOfFigure(c.direction, layout.figureAtRowColumn(c.row, c.column));
        // A negative row stands for no figure; the column is then ignored.
        const auto wanted = c.toRow < 0 ? nullptr : layout.figureAtRowColumn(c.toRow, c.toColumn);
        EXPECT_EQ(found, wanted) << "from " << c.row << "," << c.column << " in direction " << c.direction;
    }
    EXPECT_EQ(layout.figureInDirectionOfFigure(kTXNavigationNext, table.collection->rootFigure()), nullptr)
        << "the title is no cell";
}

} // namespace
