// An index kept through random sequences of changes to the layers' lists
// (figures added, removed, reordered, grouped, ungrouped, moved to another
// layer, items of a collection added and removed, steps undone) answers as
// an index built afresh after each step.
#include "RenderTestSupport.h"

#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/render/TXFigureIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace rendertest;

namespace {

constexpr QSizeF kArea(6000, 5000);

// A drawing with two layers and one collection that changes itself at random. Everything random
// here, the probe points of expectSameAnswers included, is drawn from one generator, so adding or
// dropping a single draw shifts all that follows for a given seed.
struct ChangingBoard : DrawingFixture {
    explicit ChangingBoard(unsigned seed)
        : random(seed)
    {
        context->quietly([&] {
            drawing->setSize(kArea);
            second = TXBaseLayer::layerWithIdentifierName(TXBaseLayer::uniqueLayerIdentifier(), QStringLiteral("Second"));
            drawing->addLayer(second);
            // Every third figure is a line: i = 0, 3, ... 147 gives 50 lines among 100 boxes.
            for (int i = 0; i < 150; ++i)
                layer->addFigure(i % 3 == 0 ? someLine() : someBox());
            for (int i = 0; i < 20; ++i)
                second->addFigure(someBox());
            mindmap = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
            layer->addFigure(mindmap);
            // Six top-level items with four children each, 30 in all. A null parent means the top
            // level.
            for (int i = 0; i < 6; ++i) {
                auto idea = textItem();
                mindmap->addChildFigure(idea, nullptr);
                for (int j = 0; j < 4; ++j)
                    mindmap->addChildFigure(textItem(), idea);
            }
            mindmap->moveToPoint(QPointF(x(), y()));
        });
    }

    // Gives 0 to bound - 1, so coin(n) == 0 holds about once in n. A bound of zero or less counts
    // as 1, which avoids a modulo by zero and gives 0.
    int coin(int bound) { return int(random() % unsigned(std::max(1, bound))); }
    // From 20 to 5719, as 6000 - 300 leaves 5700 values. A box is at most 99 wide and so ends by
    // 5818, inside the area; y() does the same for the height.
    double x() { return 20 + coin(int(kArea.width()) - 300); }
    double y() { return 20 + coin(int(kArea.height()) - 300); }

    std::shared_ptr<TXBaseFigure> someBox() { return rectangle(QRectF(x(), y(), 20 + coin(80), 14 + coin(60)), kBlue); }

    // Long ones cross many cells of the path grid.
    std::shared_ptr<TXBaseFigure> someLine()
    {
        auto line = TXLineFigure::create();
        QVector<QPointF> points{QPointF(x(), y()), QPointF(x(), y())};
        // One line in three gets a bend. It goes in at index 1, between the two ends.
        if (coin(3) == 0)
            points.insert(1, QPointF(x(), y()));
        line->setPoints(points);
        line->setPenWidth(1 + coin(5));
        if (coin(4) == 0)
            line->setLineType(kTXLineTypeCurved);
        if (coin(3) == 0)
            line->setHeadDecoration(QStringLiteral("TXArrowLineDecoration"));
        return line;
    }

    std::shared_ptr<TXTextFigure> textItem()
    {
        auto item = TXTextFigure::create();
        item->setBounds(QRectF(0, 0, 60 + coin(60), 18));
        item->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(coin(1000))));
        return item;
    }

    // The first layer three times in four, so most changes meet the fuller list and the
    // collection.
    std::shared_ptr<TXBaseLayer> someLayer() { return coin(4) == 0 ? second : layer; }

    // Null when the layer has no figures, so callers check before use. It can also return the
    // collection, which the removing and moving cases must turn down themselves.
    std::shared_ptr<TXBaseFigure> someFigureOf(const TXBaseLayer& of)
    {
        const TXFigureList& figures = of.figures();
        return figures.empty() ? nullptr : figures[size_t(coin(int(figures.size())))];
    }

    // Draws count times and drops repeats, so the result may be shorter than count or empty. It
    // comes in the order drawn, not in stacking order. The collection is left out because change()
    // and expectSameAnswers go on using it on its layer.
    TXFigureList someFiguresOf(const TXBaseLayer& of, int count)
    {
        TXFigureList some;
        for (int i = 0; i < count; ++i) {
            auto figure = someFigureOf(of);
            if (figure && figure != mindmap && std::find(some.begin(), some.end(), figure) == some.end())
                some.push_back(figure);
        }
        return some;
    }

    // One random change as one undo step; false when it found nothing to do.
    bool change()
    {
        // Drawn before the case is known, so the cases that ignore it use up the same draws.
        const auto target = someLayer();
        switch (coin(12)) {
        case 0:
            // The + 1 lets the index equal the size, which puts the box at the very end.
            context->step([&] { target->insertFigureAtIndex(someBox(), coin(int(target->figures().size()) + 1)); });
            return true;
        case 1:
            context->step([&] { target->addFigure(someLine()); });
            return true;
        case 2: {
            const auto figure = someFigureOf(*target);
            if (!figure || figure == mindmap)
                return false;
            context->step([&] { target->removeFigure(figure); });
            return true;
        }
        case 3: {
            const TXFigureList some = someFiguresOf(*target, 1 + coin(5));
            if (some.empty())
                return false;
            context->step([&] { target->removeFigures(some); });
            return true;
        }
        case 4: {
            const TXFigureList some = someFiguresOf(*target, 1 + coin(3));
            // The step runs even when the list is empty. The result is then false, so the caller
            // that checks single steps neither compares nor counts it.
            context->step([&] {
                if (coin(2))
                    target->bringFiguresToFrontAsGroup(some, true);
                else
                    target->sendFiguresBackwardAsGroup(some, false);
            });
            return !some.empty();
        }
        case 5: {
            // Asks for two to four figures, but repeats and the collection are dropped, so fewer
            // than two may be left to group.
            const TXFigureList some = someFiguresOf(*target, 2 + coin(3));
            if (some.size() < 2)
                return false;
            context->step([&] { target->groupExistingFigures(some); });
            return true;
        }
        case 6: {
            for (const auto& figure : target->figures()) {
                if (figure->kind() == TXFigureKind::Group) {
                    // A pointer of its own keeps the group alive while ungroup takes it out of the
                    // list that figure refers to. The return that follows is needed too, since the
                    // loop must not go on over a list that has just changed.
                    const auto group = std::static_pointer_cast<TXGroupFigure>(figure);
                    context->step([&] { target->ungroup(group); });
                    return true;
                }
            }
            return false;
        }
        case 7: {
            // To the other layer.
            const auto figure = someFigureOf(*layer);
            if (!figure || figure == mindmap)
                return false;
            // Moves run one way, from layer to second, whatever target is. The figure is not
            // removed first: the insertion alone has to take it off its old layer, and the index
            // must notice both sides.
            context->step([&] { second->insertFigureAtIndex(figure, coin(int(second->figures().size()) + 1)); });
            return true;
        }
        case 8: {
            const auto ideas = mindmap->childrenOfFigure(nullptr);
            // Without any top-level item, or one time in three, the new item goes to the top
            // level; otherwise it goes under a random top-level item.
            const auto parent = ideas.empty() || coin(3) == 0 ? nullptr : ideas[size_t(coin(int(ideas.size())))];
            context->step([&] { mindmap->addChildFigure(textItem(), parent); });
            return true;
        }
        case 9: {
            const TXFigureList items = mindmap->allVisibleChildrenRecursively();
            if (items.size() < 3)
                return false;
            const auto item = items[size_t(coin(int(items.size())))];
            context->step([&] { mindmap->removeFigureFromHierarchy(item); });
            return true;
        }
        case 10:
            // Many at once, past what is followed one by one.
            context->step([&] {
                for (int i = 0; i < 80; ++i)
                    target->addFigure(someBox());
            });
            return true;
        // Only 11 is left of coin(12), so about one try in twelve undoes the latest step,
        // whichever kind it was.
        default:
            if (!context->undo.canUndo())
                return false;
            context->undo.undo();
            return true;
        }
    }

    std::mt19937 random;
    std::shared_ptr<TXBaseLayer> second;
    std::shared_ptr<TXCollectionFigure> mindmap;
};

// Compares the long-lived index with one built here from the drawing as it stands, so the
// reference owes nothing to earlier notifications. Only equality is checked: a probe that hits
// nothing still counts, as both must then find nothing. A step of -1 marks the check before the
// first change.
void expectSameAnswers(ChangingBoard& board, const TXFigureIndex& kept, int step)
{
    const TXFigureIndex fresh(board.drawing);
    for (int i = 0; i < 25; ++i) {
        // Sides run from 1 to 1500 about one time in three, else from 1 to 60, so both wide and
        // narrow searches are tried. The 1 + keeps a rectangle from being empty.
        const double side = board.coin(3) == 0 ? 1500 : 60;
        const QRectF rect(board.x(), board.y(), 1 + board.coin(int(side)), 1 + board.coin(int(side)));
        EXPECT_EQ(kept.figuresIntersectingRect(rect), fresh.figuresIntersectingRect(rect)) << "step " << step;
        EXPECT_EQ(kept.figuresInsideRect(rect), fresh.figuresInsideRect(rect)) << "step " << step;
    }
    // A row and a column far longer than the drawing. They cross at x 2000 to 2200 and y 1000 to
    // 1300, where a figure is met by both.
    const std::vector<QRectF> band{QRectF(0, 1000, 1e7, 300), QRectF(2000, 0, 200, 1e7)};
    EXPECT_EQ(kept.figuresIntersectingRects(band), fresh.figuresIntersectingRects(band)) << "step " << step;
    // Runs from -100,-100 to 6100,5100, a margin of 100 around the whole area.
    const QRectF everywhere(QPointF(-100, -100), kArea + QSizeF(200, 200));
    EXPECT_EQ(kept.figuresIntersectingRect(everywhere), fresh.figuresIntersectingRect(everywhere)) << "step " << step;
    for (int i = 0; i < 40; ++i) {
        const QPointF point(board.x(), board.y());
        EXPECT_EQ(kept.topmostFigureAtPoint(point, 3, true), fresh.topmostFigureAtPoint(point, 3, true))
            << "step " << step << " at " << point.x() << "," << point.y();
    }
    // On figures, where the stacking order decides.
    for (int i = 0; i < 20; ++i) {
        const auto figure = board.someFigureOf(*board.layer);
        // An empty layer stays empty during the check, so further draws would give null as well.
        if (!figure)
            break;
        const QPointF point = figure->bounds().center();
        EXPECT_EQ(kept.topmostFigureAtPoint(point, 1, false), fresh.topmostFigureAtPoint(point, 1, false))
            << "step " << step;
    }
    TXFigureList keptNear;
    TXFigureList freshNear;
    // The lists are worth comparing only if both calls return the same. A failed ASSERT leaves
    // this function only, not the test that called it.
    ASSERT_EQ(kept.collectionFiguresNearRect(*board.mindmap, board.mindmap->bounds(), keptNear),
              fresh.collectionFiguresNearRect(*board.mindmap, board.mindmap->bounds(), freshNear));
    EXPECT_EQ(keptNear, freshNear) << "step " << step;
}

} // namespace

class TXFigureIndexFollowsLists : public ::testing::TestWithParam<unsigned> {};

TEST_P(TXFigureIndexFollowsLists, AnswersAsAFreshIndexAfterEachChange)
{
    ChangingBoard board(GetParam());
    // Built once and kept through all the changes; rebuilding it in the loop would leave nothing
    // to test.
    TXFigureIndex kept(board.drawing);
    expectSameAnswers(board, kept, -1);
    int step = 0;
    // Ends after 60 checked changes. The limit of 400 tries stops the loop if change() keeps
    // finding nothing to do.
    for (int tries = 0; step < 60 && tries < 400; ++tries) {
        if (!board.change())
            continue;
        expectSameAnswers(board, kept, step);
        ++step;
        // The first mismatch ends the run, as later steps would mostly repeat it and hide which
        // change caused it.
        if (::testing::Test::HasFailure())
            return;
    }
}

// Here the index is asked nothing between the changes of a round, so it has to take in several at
// once. Results of change() are ignored, so a round may hold fewer than four.
TEST_P(TXFigureIndexFollowsLists, FollowsSeveralChangesBetweenQueries)
{
    // The offset gives seeds 103, 111, 141 and 1077, so these runs differ from those of the test
    // above.
    ChangingBoard board(GetParam() + 100);
    TXFigureIndex kept(board.drawing);
    expectSameAnswers(board, kept, -1);
    for (int round = 0; round < 15; ++round) {
        for (int changes = 0; changes < 4; ++changes)
            board.change();
        expectSameAnswers(board, kept, round);
        if (::testing::Test::HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TXFigureIndexFollowsLists, ::testing::Values(3u, 11u, 41u, 977u));

TEST(TXFigureIndexFollowsListsRepaint, AnAddedOrRemovedFigureTellsWhereItIs)
{
    DrawingFixture f;
    f.add(rendertest::rectangle(QRectF(10, 10, 50, 50), kRed));
    TXFigureIndex index(f.drawing);
    ASSERT_EQ(index.figuresIntersectingRect(QRectF(0, 0, 100, 100)).size(), 1u);
    const auto added = rendertest::rectangle(QRectF(300, 200, 40, 30), kBlue);
    // Index 0 puts the box behind the red one. The two do not overlap, so the point 320,215 can
    // only meet the new box.
    f.context->step([&] { f.layer->insertFigureAtIndex(added, 0); });
    const QRectF where = index.changedRectForFigureUUID(added->uuid());
    EXPECT_TRUE(where.contains(added->bounds()));
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(320, 215), 0, false), added);
    f.context->step([&] { f.layer->removeFigure(added); });
    // Asking above already emptied the record for this figure, so what comes back now stems from
    // the removal alone. The uuid must still be answered although the figure has left the drawing.
    EXPECT_TRUE(index.changedRectForFigureUUID(added->uuid()).contains(added->bounds()));
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(320, 215), 0, false), nullptr);
}

TEST(TXFigureIndexFollowsListsBuild, ManyLongLinesAreEachFoundAlongTheirWholePath)
{
    // Enough lines that their cells are found on several threads.
    DrawingFixture f;
    std::mt19937 random(17);
    const auto coordinate = [&random] { return double(random() % 60000u); };
    TXFigureList lines;
    for (int i = 0; i < 5000; ++i) {
        auto line = TXLineFigure::create();
        line->setPoints({QPointF(coordinate(), coordinate()), QPointF(coordinate(), coordinate())});
        lines.push_back(line);
    }
    f.context->quietly([&] {
        f.drawing->setSize(QSizeF(60000, 60000));
        // The lines are in place before the index is built, so this tests the first build and not
        // the following of changes.
        f.layer->addFigures(lines);
    });
    TXFigureIndex index(f.drawing);
    for (const auto& figure : lines) {
        const auto& line = static_cast<const TXLineFigure&>(*figure);
        for (const qreal at : {0.02, 0.31, 0.5, 0.77, 0.98}) {
            // A point at a fraction of the way between the ends: from 0,0 to 10000,2000 at 0.31 it
            // is 3100,620. The query is a square of side 1 around it, so a path cell missed in the
            // middle of a line shows up even when both ends are found.
            const QPointF on = line.points().front() + (line.points().back() - line.points().front()) * at;
            const TXFigureList found = index.figuresIntersectingRect(QRectF(on - QPointF(0.5, 0.5), QSizeF(1, 1)));
            ASSERT_NE(std::find(found.begin(), found.end(), figure), found.end()) << "at " << on.x() << "," << on.y();
            // Many lines may cross the same square, and they have to come in the layer's order,
            // however the work of finding cells was divided.
            ASSERT_TRUE(std::is_sorted(found.begin(), found.end(), [&](const auto& a, const auto& b) {
                return f.layer->indexOfFigure(a) < f.layer->indexOfFigure(b);
            }));
        }
    }
}
