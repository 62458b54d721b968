// The index against a plain pass over every figure, on random boards that
// hold free figures, long and curved lines, a mind map, a list with nested
// items, a group, rotated figures and a hidden layer: the same figures near
// a rectangle, the same figure under a point, the same pixels drawn.
#include "RenderTestSupport.h"

#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/render/TXFigureIndex.h"
#include "tavlocore/render/TXRenderGeometry.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QPainterPathStroker>

#include <algorithm>
#include <random>

using namespace rendertest;

namespace {

// Large against the figures, so that many queries meet few or none of them.
constexpr QSizeF kBoard(3000, 2400);

// A drawing filled at random but repeatably from one seed. All values come from the single
// generator, so one more call to coin, x or y changes everything that is made after it.
struct RandomBoard : DrawingFixture {
    explicit RandomBoard(unsigned seed)
        : random(seed)
    {
        context->quietly([&] {
            drawing->setSize(kBoard);
            // The figures on this layer must not turn up in any answer of the index. They are
            // added last and hidden afterwards.
            hidden = TXBaseLayer::layerWithIdentifierName(TXBaseLayer::uniqueLayerIdentifier(), QStringLiteral("Hidden"));
            drawing->addLayer(hidden);
            for (int i = 0; i < 120; ++i) {
                // Widths run from 20 to 79 and heights from 14 to 53. Shapes with i = 0, 7, 14 and
                // so on are turned by 15 to 74 degrees, so their painted area differs from their
                // bounds.
                auto shape = rectangle(QRectF(x(), y(), 20 + coin(60), 14 + coin(40)), i % 2 ? kRed : kBlue);
                if (i % 7 == 0)
                    shape->setRotationAngleInDegrees(15 + coin(60));
                layer->addFigure(shape);
            }
            for (int i = 0; i < 80; ++i) {
                auto line = TXLineFigure::create();
                // Both ends are drawn independently, so a line can cross most of the board. Every
                // fifth line gets a bend inserted between its ends.
                QVector<QPointF> points{QPointF(x(), y()), QPointF(x(), y())};
                if (i % 5 == 0)
                    points.insert(1, QPointF(x(), y()));
                line->setPoints(points);
                line->setPenColor(kGreen);
                line->setPenWidth(1 + coin(4));
                // The steps of 4, 3 and 5 overlap differently, which yields straight, bent and
                // curved lines both with and without an arrowhead.
                if (i % 4 == 0)
                    line->setLineType(kTXLineTypeCurved);
                if (i % 3 == 0)
                    line->setHeadDecoration(QStringLiteral("TXArrowLineDecoration"));
                layer->addFigure(line);
            }
            group = TXGroupFigure::create();
            // The two members are placed independently, so the group's box can be large and mostly
            // empty.
            group->addMember(rectangle(QRectF(x(), y(), 40, 30), kYellow));
            group->addMember(rectangle(QRectF(x(), y(), 40, 30), kYellow));
            layer->addFigure(group);

            mindmap = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
            mindmap->setPenWidth(1);
            layer->addFigure(mindmap);
            // The 12 ideas with 8 details each, 108 figures, are added as one structure change. It
            // is closed before the map is moved.
            mindmap->beginStructureChanges();
            for (int i = 0; i < 12; ++i) {
                auto idea = textItem(QStringLiteral("Idea %1").arg(i));
                mindmap->addChildFigure(idea, nullptr);
                for (int j = 0; j < 8; ++j)
                    mindmap->addChildFigure(textItem(QStringLiteral("Detail %1.%2").arg(i).arg(j)), idea);
                // Collapsed once its details are in, so that the map also holds children that are
                // not shown. Tests that need a visible detail have to pick another idea.
                if (i == 3)
                    mindmap->setFigureCollapsed(idea, true);
            }
            mindmap->endStructureChanges();
            mindmap->moveToPoint(QPointF(x(), y()));

            list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
            list->setPenWidth(1);
            layer->addFigure(list);
            for (int i = 0; i < 6; ++i) {
                auto entry = textItem(QStringLiteral("Entry %1").arg(i));
                // The entry goes in before its sub-entries because they name it as their parent.
                list->addChildFigure(entry, nullptr);
                for (int j = 0; j < 3; ++j)
                    list->addChildFigure(textItem(QStringLiteral("Sub %1.%2").arg(i).arg(j)), entry);
            }
            list->moveToPoint(QPointF(x(), y()));

            for (int i = 0; i < 10; ++i)
                hidden->addFigure(rectangle(QRectF(x(), y(), 50, 50), kGreen));
            hidden->setHidden(true);
        });
    }

    // Makes an item of random width, 70 to 109, at the origin; the collection it is added to gives
    // it its place. The solid fill makes its whole area paint.
    std::shared_ptr<TXTextFigure> textItem(const QString& name)
    {
        auto item = TXTextFigure::create();
        item->setBounds(QRectF(0, 0, 70 + coin(40), 18));
        item->setFillStyle(kTXFillStyleSolid);
        item->setFillColor(QColor(200, 220, 255));
        item->setActiveText(TXAttributedString(name));
        return item;
    }

    // Returns 0 to bound - 1, so bound must be positive. It advances the generator, which is why
    // helpers that call it take the board without const.
    int coin(int bound) { return int(random() % unsigned(bound)); }
    // Gives 20 to 2819, and y() gives 20 to 2219, so that shapes and items starting there have
    // room before the edge of the board.
    double x() { return 20 + coin(int(kBoard.width()) - 200); }
    double y() { return 20 + coin(int(kBoard.height()) - 200); }
    QRectF someRect()
    {
        // One rectangle in three may be up to 600 long on each side, the others up to 40. This
        // exercises both wide and narrow queries.
        const double side = coin(3) == 0 ? 600 : 40;
        return QRectF(x(), y(), 1 + coin(int(side)), 1 + coin(int(side)));
    }

    // The reference list for the index: figures of the shown layers in layer order. Comparisons
    // rely on that order, and the point check walks it backwards to meet the topmost figure first.
    TXFigureList visibleFigures() const
    {
        TXFigureList all;
        for (const auto& each : drawing->layers()) {
            if (!each->isHidden())
                all.insert(all.end(), each->figures().begin(), each->figures().end());
        }
        return all;
    }

    std::mt19937 random;
    std::shared_ptr<TXBaseLayer> hidden;
    std::shared_ptr<TXGroupFigure> group;
    std::shared_ptr<TXCollectionFigure> mindmap;
    std::shared_ptr<TXCollectionFigure> list;
};

// Touching edges count as a meeting, as when one ends at 50 and the other begins at 50, and so do
// rectangles without width or height. QRectF::intersects says no in these cases, so it cannot
// replace this.
bool meetsRect(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// What a line paints, exactly: its stroked path and its decorations.
bool linePaintsInto(const TXLineFigure& line, const QRectF& rect)
{
    QPainterPathStroker stroker;
    // Thin lines are treated as at least 1 wide, so that a very thin pen still has an area to
    // test.
    stroker.setWidth(qMax<qreal>(1, line.penWidth()));
    QPainterPath painted = stroker.createStroke(line.bezierPath());
    painted.addPath(txrender::decorationOutline(line));
    // The margin of half a unit makes lines that just miss the rectangle count too, so the index
    // has to name them as well.
    return painted.intersects(rect.adjusted(-0.5, -0.5, 0.5, 0.5));
}

// Every figure the index names must be one a pass over the bounds names
// (lines may be fewer), and every line that paints into the rectangle must be
// among them.
void expectAgreementInRect(const RandomBoard& board, const TXFigureIndex& index, const QRectF& rect)
{
    const TXFigureList found = index.figuresIntersectingRect(rect);
    TXFigureList byBounds;
    for (const auto& figure : board.visibleFigures()) {
        if (meetsRect(TXFigureRenderer::drawingBoundsOfFigure(*figure), rect))
            byBounds.push_back(figure);
    }
    TXFigureList expected;
    std::copy_if(byBounds.begin(), byBounds.end(), std::back_inserter(expected), [&](const auto& figure) {
        // A line the index left out is dropped from the expectation; other kinds must match
        // exactly. The index may thus skip a line whose box meets the rectangle while the line
        // itself passes elsewhere.
        return figure->kind() != TXFigureKind::Line
            || std::find(found.begin(), found.end(), figure) != found.end();
    });
    // Compares whole lists, so the order of the figures has to agree too, and a figure returned
    // twice would fail.
    EXPECT_EQ(found, expected) << "around " << rect.x() << "," << rect.y() << " " << rect.width() << "x"
                               << rect.height();
    for (const auto& figure : byBounds) {
        // Covers what the filter above lets through: a line that was left out must not paint into
        // the rectangle.
        if (figure->kind() == TXFigureKind::Line && linePaintsInto(static_cast<const TXLineFigure&>(*figure), rect))
            EXPECT_NE(std::find(found.begin(), found.end(), figure), found.end()) << "a line painting there";
    }
}

void expectAgreementAtPoint(const RandomBoard& board, const TXFigureIndex& index, const QPointF& point,
                            qreal tolerance)
{
    std::shared_ptr<TXBaseFigure> expected;
    const TXFigureList all = board.visibleFigures();
    // Runs from the top down and stops at the first figure that contains the point, which is the
    // answer the index must give.
    for (auto it = all.rbegin(); it != all.rend() && !expected; ++it) {
        if (TXFigureRenderer::figureContainsPoint(**it, point, tolerance))
            expected = *it;
    }
    EXPECT_EQ(index.topmostFigureAtPoint(point, tolerance, true), expected)
        << "at " << point.x() << "," << point.y();
}

void expectCollectionAgreement(const TXFigureIndex& index, const TXCollectionFigure& collection, const QRectF& rect)
{
    TXFigureList expected;
    for (const auto& figure : collection.orderedFigures()) {
        if (meetsRect(TXFigureRenderer::drawingBoundsOfFigure(*figure), rect))
            expected.push_back(figure);
    }
    TXFigureList found;
    // The figures come back through found, and the result tells whether the index could answer at
    // all. A refusal ends the check here.
    ASSERT_TRUE(index.collectionFiguresNearRect(collection, rect, found));
    EXPECT_EQ(found, expected);

    TXFigureList drawn;
    std::vector<int> connectors;
    ASSERT_TRUE(index.collectionContentsToDrawInRect(collection, rect, drawn, connectors));
    TXFigureList expectedDrawn;
    // The drawing query is held against the visible children in their recursive order, unlike the
    // query above, which follows orderedFigures().
    for (const auto& figure : collection.allVisibleChildrenRecursively()) {
        if (meetsRect(TXFigureRenderer::drawingBoundsOfFigure(*figure), rect))
            expectedDrawn.push_back(figure);
    }
    EXPECT_EQ(drawn, expectedDrawn);
    // Every connector whose path runs through the rectangle is drawn.
    const int style = TXFigureRenderer::connectorStyleOfCollection(collection);
    // Style and pen come from the renderer, so the path tested below is the one that is drawn.
    const qreal pen = TXFigureRenderer::connectorPenOfCollection(collection).widthF();
    for (int i = 0; i < int(collection.connectors().size()); ++i) {
        QPainterPathStroker stroker;
        stroker.setWidth(qMax<qreal>(1, pen));
        const QPainterPath path = stroker.createStroke(TXFigureRenderer::connectorPath(collection.connectors()[size_t(i)], style));
        // Checked one way only: the index may name connectors that turn out not to touch the
        // rectangle, but it must not miss one that does. The numbers it returns are positions in
        // connectors().
        if (path.intersects(rect))
            EXPECT_NE(std::find(connectors.begin(), connectors.end(), i), connectors.end()) << "connector " << i;
    }
}

QImage renderBoard(const RandomBoard& board, const QRectF& dirty, const TXFigureIndex* index)
{
    // A quarter of the board each way, 750 by 600 pixels, matching the scale set on the painter.
    QImage target(int(kBoard.width() / 4), int(kBoard.height() / 4), QImage::Format_ARGB32_Premultiplied);
    target.fill(kBackground);
    QPainter painter(&target);
    painter.scale(0.25, 0.25);
    TXRenderOptions options;
    options.drawFlags = false;
    // Null makes the renderer go without an index, which gives the reference picture.
    options.index = index;
    TXFigureRenderer::drawDrawing(painter, *board.drawing, dirty, options);
    painter.end();
    return target;
}

// Runs random rectangles and points, points on the lines, and queries inside both collections. It
// draws new random values at each call, so repeated calls on one board ask different questions.
void expectAgreementEverywhere(RandomBoard& board, const TXFigureIndex& index)
{
    for (int i = 0; i < 60; ++i)
        expectAgreementInRect(board, index, board.someRect());
    // Odd rounds allow a distance of 3, even rounds need an exact hit.
    for (int i = 0; i < 150; ++i)
        expectAgreementAtPoint(board, index, QPointF(board.x(), board.y()), i % 2 ? 3 : 0);
    // On the lines, where a bounding box alone would answer wrongly nearby.
    for (const auto& figure : board.layer->figures()) {
        if (figure->kind() != TXFigureKind::Line)
            continue;
        const QPainterPath path = static_cast<const TXLineFigure&>(*figure).bezierPath();
        for (const qreal at : {0.1, 0.5, 0.8}) {
            const QPointF on = path.pointAtPercent(at);
            expectAgreementAtPoint(board, index, on, 1);
            // The shifted point is often still inside the line's box but away from its stroke, so
            // an index that looked at boxes alone would answer wrongly.
            expectAgreementAtPoint(board, index, on + QPointF(40, -35), 1);
        }
    }
    for (const auto& collection : {board.mindmap, board.list}) {
        expectCollectionAgreement(index, *collection, collection->bounds());
        for (const auto& item : collection->orderedFigures()) {
            // About a quarter of the items are probed with a tiny rectangle, after the whole
            // collection has been asked for once.
            if (board.coin(4) == 0)
                expectCollectionAgreement(index, *collection, QRectF(item->bounds().center(), QSizeF(3, 3)));
        }
    }
}

} // namespace

// The parameter is the seed of the RandomBoard.
class TXFigureIndexAgreement : public ::testing::TestWithParam<unsigned> {};

TEST_P(TXFigureIndexAgreement, AnswersAsAPassOverEveryFigure)
{
    RandomBoard board(GetParam());
    // Built once and kept through all the changes below, so agreement after a change shows that
    // the index has followed it.
    TXFigureIndex index(board.drawing);
    expectAgreementEverywhere(board, index);

    // Changes the index follows one by one: an item that grows, the map
    // moved as a whole, a line moved, a figure rotated, and each undone.
    const auto ideas = board.mindmap->childrenOfFigure(nullptr);
    board.context->step([&] {
        // Text and size change in one step. At 260 by 40 the item is much larger than the 109 by
        // 18 it could have at most before.
        ideas[1]->setActiveText(TXAttributedString(QStringLiteral("A much longer idea than before, growing")));
        ideas[1]->setBounds(QRectF(ideas[1]->bounds().topLeft(), QSizeF(260, 40)));
    });
    expectAgreementEverywhere(board, index);
    board.context->step([&] { board.mindmap->moveByDeltaXDeltaY(-137, 91); });
    expectAgreementEverywhere(board, index);
    board.context->step([&] { board.list->moveByDeltaXDeltaY(210, -40); });
    const auto line = std::find_if(board.layer->figures().begin(), board.layer->figures().end(),
                                   [](const auto& figure) { return figure->kind() == TXFigureKind::Line; });
    ASSERT_NE(line, board.layer->figures().end());
    // The line now runs almost from corner to corner, so it must be found along a long new path
    // and no longer on its old one.
    board.context->step([&] { std::static_pointer_cast<TXLineFigure>(*line)->setPoints({QPointF(10, 10), QPointF(2900, 2300)}); });
    board.context->step([&] { board.group->setRotationAngleInDegrees(30); });
    expectAgreementEverywhere(board, index);
    // Undoing restores the figures by another route than the calls above, and the index has to
    // notice that as well.
    for (int step = 0; step < 6; ++step)
        board.context->undo.undo();
    expectAgreementEverywhere(board, index);
}

TEST_P(TXFigureIndexAgreement, DrawsTheSamePixelsAsAPassOverEveryFigure)
{
    RandomBoard board(GetParam());
    TXFigureIndex index(board.drawing);
    // An empty dirty rectangle stands for the whole drawing here; the same picture is asked of the
    // index further down.
    const QImage whole = renderBoard(board, QRectF(), nullptr);
    for (int i = 0; i < 12; ++i) {
        // The first two rounds cover the map and the list, the other ten take random areas.
        const QRectF dirty = i < 2 ? (i == 0 ? board.mindmap->bounds() : board.list->bounds()) : board.someRect();
        // Image equality compares the pixels exactly. Both renders use the same dirty rectangle,
        // so the index is the only difference between them.
        EXPECT_EQ(renderBoard(board, dirty, &index), renderBoard(board, dirty, nullptr)) << "dirty area " << i;
    }
    const QRectF everywhere = QRectF(QPointF(0, 0), kBoard);
    EXPECT_EQ(renderBoard(board, everywhere, &index), renderBoard(board, everywhere, nullptr));
    EXPECT_EQ(renderBoard(board, QRectF(), &index), whole);
    // After the map moved, its new place draws as before.
    board.context->step([&] { board.mindmap->moveByDeltaXDeltaY(55, 66); });
    EXPECT_EQ(renderBoard(board, board.mindmap->bounds(), &index), renderBoard(board, board.mindmap->bounds(), nullptr));
}

// Both parameterised tests run with each of the four seeds, which makes eight runs.
INSTANTIATE_TEST_SUITE_P(Seeds, TXFigureIndexAgreement, ::testing::Values(1u, 7u, 41u, 2024u));

TEST(TXFigureIndexCollections, ARecolouredItemRepaintsItselfNotItsWholeMap)
{
    RandomBoard board(3);
    TXFigureIndex index(board.drawing);
    TXFigureList near;
    // Has the index look at the map's items before the change, so that it already knows them when
    // one is recoloured.
    ASSERT_TRUE(index.collectionFiguresNearRect(*board.mindmap, board.mindmap->bounds(), near));
    // The result is dropped; the call is made for its effect on the index before the change that
    // is measured.
    index.changedRectForFigureUUID(board.mindmap->uuid());
    // The first detail of idea 5. Idea 3 is the collapsed one, so this detail is visible and has
    // an area to repaint.
    const auto item = board.mindmap->childrenOfFigure(board.mindmap->childrenOfFigure(nullptr)[5]).front();
    const QRectF itemArea = TXFigureRenderer::drawingBoundsOfFigure(*item);
    board.context->step([&] { item->setFillColor(kYellow); });
    const QRectF changed = index.changedRectForFigureUUID(item->uuid());
    EXPECT_TRUE(changed.contains(itemArea));
    // Leaves room for margins: an item of 100 by 18 covers 1800, so up to 7200 passes, while the
    // area of a map with about a hundred items would not.
    EXPECT_LT(changed.width() * changed.height(), 4 * itemArea.width() * itemArea.height())
        << "only the item, not the map";
}

TEST(TXFigureIndexCollections, AMapMovedAsAWholeRepaintsItsOldAndNewPlaceAndTellsOnce)
{
    RandomBoard board(5);
    TXFigureIndex index(board.drawing);
    TXFigureList near;
    ASSERT_TRUE(index.collectionFiguresNearRect(*board.mindmap, board.mindmap->bounds(), near));
    index.changedRectForFigureUUID(board.mindmap->uuid());
    // Taken before the move, because the old place has to be repainted to clear it.
    const QRectF before = TXFigureRenderer::drawingBoundsOfFigure(*board.mindmap);
    int told = 0;
    // The address of the counter serves as the observer's key, and the same address removes it
    // again. The drawing as the sender keeps notifications of other objects out.
    board.drawing->notificationCenter()->addObserver(&told, kTXDrawingChanged, board.drawing.get(),
                                                     [&](const platform::Notification&) { ++told; });
    board.context->step([&] { board.mindmap->moveByDeltaXDeltaY(300, 120); });
    // Removed before the test goes on, since the callback holds a reference to the local counter.
    board.drawing->notificationCenter()->removeObserver(&told);
    EXPECT_EQ(told, 1) << "the map, not each of its items";
    const QRectF after = TXFigureRenderer::drawingBoundsOfFigure(*board.mindmap);
    const QRectF changed = index.changedRectForFigureUUID(board.mindmap->uuid());
    EXPECT_TRUE(changed.contains(before));
    EXPECT_TRUE(changed.contains(after));
    // Read after the move, so the checks below ask at the item's new place.
    const auto leaf = board.mindmap->allVisibleChildrenRecursively().back();
    // Asked this way, the point over an item answers with the map that holds it.
    EXPECT_EQ(index.topmostFigureAtPoint(leaf->bounds().center(), 0, false), board.mindmap);
    // The list was filled by the first query; without clearing, an old entry could satisfy the
    // check below.
    near.clear();
    ASSERT_TRUE(index.collectionFiguresNearRect(*board.mindmap, QRectF(leaf->bounds().center(), QSizeF(1, 1)), near));
    EXPECT_NE(std::find(near.begin(), near.end(), leaf), near.end());
}

TEST(TXFigureIndexLines, ALongDiagonalMeetsOnlyTheCellsItCrosses)
{
    DrawingFixture f;
    auto line = TXLineFigure::create();
    line->setPoints({QPointF(0, 0), QPointF(4000, 4000)});
    f.add(line);
    TXFigureIndex index(f.drawing);
    EXPECT_EQ(index.figuresIntersectingRect(QRectF(1990, 1990, 20, 20)), TXFigureList{line});
    // The line passes through (3500, 3500), about 2260 away from this rectangle, although its box
    // contains it.
    EXPECT_TRUE(index.figuresIntersectingRect(QRectF(3500, 300, 40, 40)).empty()) << "inside the box, far from the line";
    // The point is about 0.7 away from the diagonal, within the tolerance of 2.
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(1000, 1001), 2, false), line);
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(3500, 300), 2, false), nullptr);
    // Moved, it answers along its new path only.
    f.context->step([&] { line->setPoints({QPointF(0, 4000), QPointF(4000, 0)}); });
    // The new path follows y = 4000 - x. At x = 1000 it is at 3000, far from this rectangle on the
    // old path, while at x = 3500 it is at 500, the middle of the next one.
    EXPECT_TRUE(index.figuresIntersectingRect(QRectF(990, 990, 20, 20)).empty());
    EXPECT_EQ(index.figuresIntersectingRect(QRectF(3490, 490, 20, 20)), TXFigureList{line});
}
