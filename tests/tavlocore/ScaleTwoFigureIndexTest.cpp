// Long lines on a large board, against a pass over every figure: the index
// names exactly the figures whose bounds meet a rectangle, lines only where
// their path runs, before and after many lines move, go and come. And the
// index of an idea space read for a view, built with the decode.
#include "LibraryTestSupport.h"
#include "render/RenderTestSupport.h"
#include "support/EventLoopWait.h"

#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/render/TXFigureIndex.h"
#include "tavlocore/render/TXFigureIndexAhead.h"

#include <gtest/gtest.h>

#include <QLineF>
#include <QPainterPathStroker>

#include <algorithm>
#include <functional>
#include <random>

using namespace rendertest;

namespace {

constexpr QSizeF kWideBoard(60000, 45000);

// Edges count as meeting: spans of 0 to 10 and 10 to 20 touch. QRectF::intersects() would deny
// that, and it also finds nothing for a rectangle without width or height, such as the box of a
// level line.
bool touches(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool segmentMeets(const QPointF& a, const QPointF& b, const QRectF& rect)
{
    // Needed for a segment that lies wholly inside, which crosses none of the sides.
    if (rect.contains(a) || rect.contains(b))
        return true;
    const QLineF segment(a, b);
    const QLineF sides[] = {{rect.topLeft(), rect.topRight()},
                            {rect.topRight(), rect.bottomRight()},
                            {rect.bottomRight(), rect.bottomLeft()},
                            {rect.bottomLeft(), rect.topLeft()}};
    // A segment running along a side is parallel to it and reported as not crossing it, but it
    // still meets one of the sides at right angles, or has an end on the edge that the test above
    // caught.
    return std::any_of(std::begin(sides), std::end(sides),
                       [&](const QLineF& side) { return segment.intersects(side) == QLineF::BoundedIntersection; });
}

// The corners a straight or orthogonal line runs through.
QVector<QPointF> cornersOf(const TXLineFigure& line)
{
    // Curved lines would come back as their bare points too; expectExactInRect sorts them out
    // before it gets here.
    if (line.lineType() != kTXLineTypeOrthogonal)
        return line.points();
    QVector<QPointF> corners;
    const QVector<QPointF>& points = line.points();
    for (int i = 0; i < points.size(); ++i) {
        // An orthogonal line goes level to the next x first and then up or down: from (0,0) to
        // (10,5) it turns at (10,0).
        if (i > 0)
            corners.append(QPointF(points[i].x(), points[i - 1].y()));
        corners.append(points[i]);
    }
    return corners;
}

// A plain line meets a rectangle where its corners' segments, grown by as
// much as its drawing bounds reach past them, do.
bool plainLineMeets(const TXLineFigure& line, const QRectF& bounds, const QRectF& rect)
{
    if (rect.contains(bounds))
        return true;
    // The line must have at least one point, as front() is read below. A single point makes no
    // segment and so counts as met only when its bounds lie inside the rectangle.
    const QVector<QPointF> corners = cornersOf(line);
    qreal left = corners.front().x(), right = left, top = corners.front().y(), bottom = top;
    for (const QPointF& corner : corners) {
        left = std::min(left, corner.x());
        right = std::max(right, corner.x());
        top = std::min(top, corner.y());
        bottom = std::max(bottom, corner.y());
    }
    const QRectF box(QPointF(left, top), QPointF(right, bottom));
    // The largest reach on any of the four sides, and not below 0. Corners spanning 100 to 200 by
    // 50 to 60 with bounds of 97 to 203 by 47 to 64 reach 3, 3, 3 and 4, so the margin is 4.
    const qreal margin = std::max({qreal(0), box.left() - bounds.left(), box.top() - bounds.top(),
                                   bounds.right() - box.right(), bounds.bottom() - box.bottom()});
    // Growing the rectangle by the margin stands in for thickening the segments, which can then be
    // tested as bare lines.
    const QRectF reach = rect.adjusted(-margin, -margin, margin, margin);
    for (int i = 1; i < corners.size(); ++i) {
        if (segmentMeets(corners[i - 1], corners[i], reach))
            return true;
    }
    return false;
}

bool curvePaintsInto(const TXLineFigure& line, const QRectF& rect)
{
    QPainterPathStroker stroker;
    // A pen thinner than 1 is taken as 1, so that a hairline still has an area to meet the
    // rectangle with.
    stroker.setWidth(qMax<qreal>(1, line.penWidth()));
    return stroker.createStroke(line.bezierPath()).intersects(rect.adjusted(-0.5, -0.5, 0.5, 0.5));
}

struct LongLineBoard : DrawingFixture {
    explicit LongLineBoard(unsigned seed)
        : random(seed)
    {
        // Everything here draws from one generator, so the order of the calls decides the board of
        // a seed. One more draw anywhere changes all that follows it, including the rectangles
        // asked about later.
        context->quietly([&] {
            drawing->setSize(kWideBoard);
            for (int i = 0; i < 300; ++i)
                layer->addFigure(rectangle(QRectF(x(), y(), 20 + coin(300), 14 + coin(200)), kRed));
            for (int i = 0; i < 400; ++i)
                layer->addFigure(someLine(i));
        });
    }

    std::shared_ptr<TXLineFigure> someLine(int i)
    {
        auto line = TXLineFigure::create();
        line->setPoints(somePoints(i));
        line->setPenColor(kGreen);
        line->setPenWidth(1 + coin(6));
        if (i % 5 == 1)
            line->setLineType(kTXLineTypeOrthogonal);
        else if (i % 17 == 3)
            line->setLineType(kTXLineTypeCurved);
        return line;
    }

    QVector<QPointF> somePoints(int i)
    {
        // Mostly across much of the board, some short, a few three-pointed.
        const QPointF from(x(), y());
        // The short lines end within 200 of their start in both directions and may therefore leave
        // the board by up to 190.
        QVector<QPointF> points{from, i % 4 == 0 ? from + QPointF(coin(400) - 200, coin(400) - 200) : QPointF(x(), y())};
        // The extra point goes between the ends, so a line that was short, such as number 28,
        // makes a long detour.
        if (i % 7 == 0)
            points.insert(1, QPointF(x(), y()));
        return points;
    }

    // Gives 0 to bound - 1; bound must be above 0. The generator's plain output is used because
    // the standard distributions may give other numbers with another library.
    int coin(int bound) { return int(random() % unsigned(bound)); }
    // From 10 to just under 59990, with a fraction in thousandths, so positions seldom fall on
    // whole numbers.
    double x() { return 10 + coin(int(kWideBoard.width()) - 20) + coin(1000) / 1000.0; }
    double y() { return 10 + coin(int(kWideBoard.height()) - 20) + coin(1000) / 1000.0; }
    QRectF someRect()
    {
        // A quarter of the rectangles are up to 8000 wide and high, three eighths up to 600 and
        // three eighths up to 40. They begin on the board but may run past its right and lower
        // edges.
        const int side = coin(4) == 0 ? 8000 : coin(2) == 0 ? 600 : 40;
        return QRectF(x(), y(), 1 + coin(side), 1 + coin(side));
    }

    // Places count lines alone, in the layer's order and from 0, so removing a line shifts the
    // places after it. A place beyond the last line gives null, which the callers do not expect.
    std::shared_ptr<TXLineFigure> lineAt(size_t place) const
    {
        size_t seen = 0;
        for (const auto& figure : layer->figures()) {
            if (figure->kind() == TXFigureKind::Line && seen++ == place)
                return std::static_pointer_cast<TXLineFigure>(figure);
        }
        return nullptr;
    }

    std::mt19937 random;
};

void expectExactInRect(const LongLineBoard& board, const TXFigureIndex& index, const QRectF& rect)
{
    // The answer is compared as a list against one built in the layer's order, so the index must
    // name its figures in that order and without repeats.
    const TXFigureList found = index.figuresIntersectingRect(rect);
    TXFigureList expected;
    for (const auto& figure : board.layer->figures()) {
        const QRectF bounds = TXFigureRenderer::drawingBoundsOfFigure(*figure);
        // The bounds decide for figures other than lines. For a line they are a first sieve, and
        // its path is looked at afterwards.
        if (!touches(bounds, rect))
            continue;
        if (figure->kind() != TXFigureKind::Line) {
            expected.push_back(figure);
            continue;
        }
        const auto& line = static_cast<const TXLineFigure&>(*figure);
        if (line.lineType() == kTXLineTypeCurved) {
            // Curves by their flattened path: the index's answer stands,
            // provided a curve painting there is in it.
            const bool named = std::find(found.begin(), found.end(), figure) != found.end();
            if (named)
                expected.push_back(figure);
            else
                EXPECT_FALSE(curvePaintsInto(line, rect)) << "a curve painting there";
            continue;
        }
        if (plainLineMeets(line, bounds, rect))
            expected.push_back(figure);
    }
    if (found == expected)
        return;
    ADD_FAILURE() << "around " << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
    // Names the figures that are in one list but not in the other. If just the order differs, the
    // message above stands alone.
    for (const auto& figure : board.layer->figures()) {
        const bool inFound = std::find(found.begin(), found.end(), figure) != found.end();
        const bool inExpected = std::find(expected.begin(), expected.end(), figure) != expected.end();
        if (inFound != inExpected)
            ADD_FAILURE() << (inFound ? "named, not expected: " : "expected, not named: ") << int(figure->kind())
                          << (figure->kind() == TXFigureKind::Line
                                  ? " line of type " + std::to_string(static_cast<const TXLineFigure&>(*figure).lineType())
                                  : std::string());
    }
}

void expectExactEverywhere(LongLineBoard& board, const TXFigureIndex& index)
{
    // The rectangles come from the board's own generator, which is why the board is not const
    // here: checking also moves on what later steps will draw.
    for (int i = 0; i < 250; ++i)
        expectExactInRect(board, index, board.someRect());
    expectExactInRect(board, index, QRectF(QPointF(), kWideBoard));
    // A strip 50 high that starts left of the board and ends right of it. The long lines it meets
    // mostly have both ends far away from it.
    expectExactInRect(board, index, QRectF(QPointF(-5000, 20000), QSizeF(70000, 50)));
}

void changeAndCompare(unsigned seed)
{
    SCOPED_TRACE(seed);
    LongLineBoard board(seed);
    // This one index lives through all the changes below, so the later checks are about how it
    // follows them, not about building it.
    TXFigureIndex index(board.drawing);
    expectExactEverywhere(board, index);

    // Lines moved one by one, some taken out, and many more come: far more
    // than were added since the index was built.
    board.context->step([&] {
        // Places 0 to 295 in steps of 5, well within the 400 lines. Moving a line does not change
        // its place in the layer, so the places stay valid during the loop.
        for (size_t place = 0; place < 60; ++place)
            board.lineAt(place * 5)->setPoints(board.somePoints(int(place)));
    });
    expectExactEverywhere(board, index);
    board.context->step([&] {
        for (int i = 0; i < 30; ++i)
            board.layer->removeFigure(board.lineAt(size_t(i) * 7));
    });
    expectExactEverywhere(board, index);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 40; ++i) {
            const auto line = board.someLine(i);
            board.context->step([&] { board.layer->addFigure(line); });
            // Adding and moving are steps of their own, so the index sees a figure it has just
            // taken in change again, and undo later meets them one at a time.
            board.context->step([&] { line->setPoints(board.somePoints(i + 1)); });
        }
        expectExactEverywhere(board, index);
    }
    // Undoing runs the changes backwards: added lines go, removed ones return and moved ones go
    // back. The list comparison also requires the returned lines to be named in their place in the
    // layer.
    while (board.context->undo.canUndo())
        board.context->undo.undo();
    expectExactEverywhere(board, index);
}

} // namespace

TEST(ScaleTwoTest, AnIndexOfLongLinesNamesWhatAPassOverEveryFigureNames)
{
    for (const unsigned seed : {3u, 19u, 2025u})
        changeAndCompare(seed);
}

// An idea space read from its store: the index its first view makes was
// built with the decode, and answers as one built at the first query does.
namespace {

using IdeaSpaceEdit = std::function<void(TXBaseDrawing&)>;

struct StoredIdeaSpace : librarytest::Project {
    StoredIdeaSpace()
    {
        auto created = manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Stored"), nullptr, -1);
        item = library->assetWithUUID(created->assetUUID());
        created->setSize(QSizeF(8000, 6000));
        auto& layer = *created->topLayer();
        std::mt19937 random(5);
        std::vector<std::shared_ptr<TXTextFigure>> notes;
        for (int index = 0; index < 2400; ++index) {
            auto note = TXTextFigure::create();
            // Forty notes to a row and sixty rows, which fill the 8000 by 6000 board: note 41 lies
            // at x 220, y 120, and the last column ends at 7920.
            note->setBounds(QRectF((index % 40) * 200.0 + 20, (index / 40) * 100.0 + 20, 100, 30));
            note->setActiveText(TXAttributedString(QStringLiteral("Note %1").arg(index)));
            layer.addFigure(note);
            notes.push_back(note);
        }
        // Lines from a note to an earlier one, many across much of the board.
        for (size_t index = 1; index < notes.size(); index += 2) {
            auto line = TXLineFigure::create();
            // Counting starts at 1, so the modulus is not 0 and the line leads to a note with a
            // lower number. The odd notes get one line each, 1200 in all.
            line->setPoints({notes[random() % index]->bounds().center(), notes[index]->bounds().center()});
            line->setPenWidth(1 + random() % 4);
            if (index % 5 == 1)
                line->setLineType(kTXLineTypeOrthogonal);
            layer.addFigure(line);
        }
        auto map = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
        layer.addFigure(map);
        map->beginStructureChanges();
        std::vector<std::shared_ptr<TXBaseFigure>> ideas;
        for (int index = 0; index < 300; ++index) {
            auto idea = TXTextFigure::create();
            idea->setActiveText(TXAttributedString(QStringLiteral("Idea %1").arg(index)));
            idea->setBounds(QRectF(0, 0, 90, 20));
            // Ideas 0, 7, 14 and so on up to 294 have no parent given, 43 of them. The others hang
            // under an earlier idea, so the tree cannot loop, and the test for an empty list keeps
            // the modulus from being 0.
            map->addChildFigure(idea, ideas.empty() || index % 7 == 0 ? nullptr : ideas[random() % ideas.size()]);
            ideas.push_back(idea);
        }
        map->endStructureChanges();
        map->moveToPoint(QPointF(500, 2900));
        EXPECT_TRUE(manager->saveDrawingOnSuccessClearEdits(created, true));
    }

    std::shared_ptr<TXBaseDrawing> load(bool inBackground)
    {
        if (inBackground) {
            bool done = false;
            const auto load =
                manager->loadDrawingWithAssetInBackground(item, nullptr, [&](const auto&) { done = true; }, true);
            EXPECT_TRUE(load.pending) << "large enough to be read on a worker";
            // The callback writes to the local done, so the wait must end before this block does.
            // When nothing is pending there is nothing to wait for, and the failed expectation
            // above tells of it.
            EXPECT_TRUE(!load.pending || tavlo::test::runEventLoopUntil([&] { return done; }));
        }
        return manager->loadDrawingWithAsset(item);
    }

    TXAssetPointer item;
};

std::shared_ptr<TXCollectionFigure> mapOf(const TXBaseDrawing& drawing)
{
    // Looks in the first layer alone, where the constructor puts the map, so a layer added by an
    // edit is not searched.
    for (const auto& figure : drawing.layers().front()->figures()) {
        if (figure->isCollection())
            return std::static_pointer_cast<TXCollectionFigure>(figure);
    }
    return nullptr;
}

std::shared_ptr<TXBaseFigure> nthOfKind(const TXBaseDrawing& drawing, TXFigureKind kind, size_t place)
{
    // Counts from 0 within the kind and gives null when there are too few. The notes were added
    // first, so text 40 is note 40, at x 20, y 120.
    size_t seen = 0;
    for (const auto& figure : drawing.layers().front()->figures()) {
        if (figure->kind() == kind && seen++ == place)
            return figure;
    }
    return nullptr;
}

// Every kind of question, over a grid of spots and rectangles of a few sizes.
void expectSameAnswers(const TXBaseDrawing& drawing, const TXFigureIndex& taken, const TXFigureIndex& built)
{
    const auto map = mapOf(drawing);
    // A failed assertion leaves this helper but not the test that called it.
    ASSERT_TRUE(map);
    // Three sizes at 15 by 15 spots make 675 rectangles, from 15 by 10.5 to 2100 by 1470. The grid
    // begins at -100, so some lie partly or wholly outside the board.
    for (const qreal side : {15.0, 260.0, 2100.0}) {
        for (qreal y = -100; y < 6000; y += 430) {
            for (qreal x = -100; x < 8000; x += 570) {
                const QRectF rect(x, y, side, side * 0.7);
                SCOPED_TRACE(QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(side).toStdString());
                EXPECT_EQ(taken.figuresIntersectingRect(rect), built.figuresIntersectingRect(rect));
                EXPECT_EQ(taken.figuresInsideRect(rect), built.figuresInsideRect(rect));
                EXPECT_EQ(taken.topmostFigureAtPoint(rect.center(), 3, true),
                          built.topmostFigureAtPoint(rect.center(), 3, true));
                // Declared anew for each rectangle, so what one question put into the lists cannot
                // hide a difference in the next.
                TXFigureList takenItems, builtItems, takenNear, builtNear;
                std::vector<int> takenConnectors, builtConnectors;
                EXPECT_EQ(taken.collectionContentsToDrawInRect(*map, rect, takenItems, takenConnectors),
                          built.collectionContentsToDrawInRect(*map, rect, builtItems, builtConnectors));
                EXPECT_EQ(takenItems, builtItems);
                EXPECT_EQ(takenConnectors, builtConnectors);
                EXPECT_EQ(taken.collectionFiguresNearRect(*map, rect, takenNear),
                          built.collectionFiguresNearRect(*map, rect, builtNear));
                EXPECT_EQ(takenNear, builtNear);
            }
        }
    }
}

} // namespace

TEST(ScaleTwoTest, AnIdeaSpaceReadForAViewComesWithItsFigureIndexBuilt)
{
    for (const bool inBackground : {false, true}) {
        SCOPED_TRACE(inBackground ? "read on a worker" : "read at once");
        StoredIdeaSpace space;
        const auto drawing = space.load(inBackground);
        ASSERT_TRUE(drawing);
        EXPECT_TRUE(TXFigureIndexAhead::isWaiting(*drawing));

        // The order matters: the first index made takes the waiting one, so the second finds none
        // and has to build its own, which makes it the measure for the first.
        const TXFigureIndex taken(drawing);
        EXPECT_FALSE(TXFigureIndexAhead::isWaiting(*drawing)) << "taken by the first index made";
        const TXFigureIndex built(drawing);
        expectSameAnswers(*drawing, taken, built);
        // The counts are read after the questions, so a build put off until the first query would
        // be counted as well.
        EXPECT_EQ(taken.wholeBuildCount(), 0) << "nothing measured at the first query";
        EXPECT_EQ(built.wholeBuildCount(), 1);
        // Guards against two empty indexes that agree with each other.
        EXPECT_FALSE(taken.figuresIntersectingRect(QRectF(0, 0, 8000, 6000)).empty());
    }
}

TEST(ScaleTwoTest, AnIdeaSpaceEditedBeforeItsFirstViewKeepsItsIndexBuiltAheadRight)
{
    struct Case {
        const char* name;
        IdeaSpaceEdit edit;
        // The edit is followed, not answered by building again.
        bool followed;
    };
    const std::vector<Case> cases = {
        {"a note moved far",
         [](TXBaseDrawing& d) { nthOfKind(d, TXFigureKind::Text, 40)->moveToPoint(QPointF(7600, 5600)); }, true},
        {"a line drawn elsewhere",
         [](TXBaseDrawing& d) {
             std::static_pointer_cast<TXLineFigure>(nthOfKind(d, TXFigureKind::Line, 3))
                 ->setPoints({QPointF(10, 5900), QPointF(7900, 30)});
         },
         true},
        {"a figure added and one taken out",
         [](TXBaseDrawing& d) {
             auto note = TXTextFigure::create();
             note->setBounds(QRectF(3000, 3000, 400, 60));
             d.layers().front()->addFigure(note);
             d.layers().front()->removeFigure(nthOfKind(d, TXFigureKind::Text, 7));
         },
         true},
        {"an item of the map moved",
         [](TXBaseDrawing& d) {
             const auto map = mapOf(d);
             const auto item = map->childFigures().at(map->childFigures().size() / 2);
             // The step is relative to where the item lies now, so it is a real move wherever the
             // layout has put it.
             item->moveToPoint(item->bounds().topLeft() + QPointF(40, 25));
         },
         true},
        {"the whole map moved",
         [](TXBaseDrawing& d) { mapOf(d)->moveToPoint(QPointF(4200, 800)); }, true},
        {"a layer added",
         [](TXBaseDrawing& d) { d.addLayer(TXBaseLayer::layerWithIdentifierName(QStringLiteral("more"), QStringLiteral("More"))); }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Every case starts from an idea space of its own, so no edit is seen by the next case.
        StoredIdeaSpace space;
        const auto drawing = space.load(false);
        ASSERT_TRUE(drawing);
        space.step([&] { test.edit(*drawing); });
        // Asked before an index is made, as making one takes the waiting index away. An added
        // layer is the case where it is dropped instead of followed.
        EXPECT_EQ(TXFigureIndexAhead::isWaiting(*drawing), test.followed);

        const TXFigureIndex taken(drawing);
        const TXFigureIndex built(drawing);
        expectSameAnswers(*drawing, taken, built);
        // Where the waiting index was dropped, the first index made finds none and measures
        // everything once, with the same answers.
        EXPECT_EQ(taken.wholeBuildCount(), test.followed ? 0 : 1);
    }
}

TEST(ScaleTwoTest, AnIndexBuiltAheadThatNoViewTakesGoesWithItsDrawing)
{
    StoredIdeaSpace space;
    auto drawing = space.load(false);
    ASSERT_TRUE(drawing);
    ASSERT_TRUE(TXFigureIndexAhead::isWaiting(*drawing));
    // Weak references watch the drawing and one of its figures without keeping them alive, so what
    // is tested is whether the waiting index does.
    const std::weak_ptr<TXBaseDrawing> weakDrawing = drawing;
    const std::weak_ptr<TXBaseFigure> weakFigure = drawing->topLayer()->figures().front();
    space.manager->closeDrawing(drawing);
    // The test's own reference has to go as well as the organizer's, or the drawing would live on
    // whatever the index does.
    drawing.reset();
    EXPECT_TRUE(weakDrawing.expired());
    EXPECT_TRUE(weakFigure.expired()) << "the waiting index holds no figure past its drawing";
}
