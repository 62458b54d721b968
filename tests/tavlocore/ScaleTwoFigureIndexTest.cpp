// Long lines on a large board, against a pass over every figure: the index
// names exactly the figures whose bounds meet a rectangle, lines only where
// their path runs, before and after many lines move, go and come.
#include "render/RenderTestSupport.h"

#include "tavlocore/render/TXFigureIndex.h"

#include <gtest/gtest.h>

#include <QLineF>
#include <QPainterPathStroker>

#include <algorithm>
#include <random>

using namespace rendertest;

namespace {

constexpr QSizeF kWideBoard(60000, 45000);

bool touches(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool segmentMeets(const QPointF& a, const QPointF& b, const QRectF& rect)
{
    if (rect.contains(a) || rect.contains(b))
        return true;
    const QLineF segment(a, b);
    const QLineF sides[] = {{rect.topLeft(), rect.topRight()},
                            {rect.topRight(), rect.bottomRight()},
                            {rect.bottomRight(), rect.bottomLeft()},
                            {rect.bottomLeft(), rect.topLeft()}};
    return std::any_of(std::begin(sides), std::end(sides),
                       [&](const QLineF& side) { return segment.intersects(side) == QLineF::BoundedIntersection; });
}

// The corners a straight or orthogonal line runs through.
QVector<QPointF> cornersOf(const TXLineFigure& line)
{
    if (line.lineType() != kTXLineTypeOrthogonal)
        return line.points();
    QVector<QPointF> corners;
    const QVector<QPointF>& points = line.points();
    for (int i = 0; i < points.size(); ++i) {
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
    const QVector<QPointF> corners = cornersOf(line);
    qreal left = corners.front().x(), right = left, top = corners.front().y(), bottom = top;
    for (const QPointF& corner : corners) {
        left = std::min(left, corner.x());
        right = std::max(right, corner.x());
        top = std::min(top, corner.y());
        bottom = std::max(bottom, corner.y());
    }
    const QRectF box(QPointF(left, top), QPointF(right, bottom));
    const qreal margin = std::max({qreal(0), box.left() - bounds.left(), box.top() - bounds.top(),
                                   bounds.right() - box.right(), bounds.bottom() - box.bottom()});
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
    stroker.setWidth(qMax<qreal>(1, line.penWidth()));
    return stroker.createStroke(line.bezierPath()).intersects(rect.adjusted(-0.5, -0.5, 0.5, 0.5));
}

struct LongLineBoard : DrawingFixture {
    explicit LongLineBoard(unsigned seed)
        : random(seed)
    {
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
        QVector<QPointF> points{from, i % 4 == 0 ? from + QPointF(coin(400) - 200, coin(400) - 200) : QPointF(x(), y())};
        if (i % 7 == 0)
            points.insert(1, QPointF(x(), y()));
        return points;
    }

    int coin(int bound) { return int(random() % unsigned(bound)); }
    double x() { return 10 + coin(int(kWideBoard.width()) - 20) + coin(1000) / 1000.0; }
    double y() { return 10 + coin(int(kWideBoard.height()) - 20) + coin(1000) / 1000.0; }
    QRectF someRect()
    {
        const int side = coin(4) == 0 ? 8000 : coin(2) == 0 ? 600 : 40;
        return QRectF(x(), y(), 1 + coin(side), 1 + coin(side));
    }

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
    const TXFigureList found = index.figuresIntersectingRect(rect);
    TXFigureList expected;
    for (const auto& figure : board.layer->figures()) {
        const QRectF bounds = TXFigureRenderer::drawingBoundsOfFigure(*figure);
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
    for (int i = 0; i < 250; ++i)
        expectExactInRect(board, index, board.someRect());
    expectExactInRect(board, index, QRectF(QPointF(), kWideBoard));
    expectExactInRect(board, index, QRectF(QPointF(-5000, 20000), QSizeF(70000, 50)));
}

void changeAndCompare(unsigned seed)
{
    SCOPED_TRACE(seed);
    LongLineBoard board(seed);
    TXFigureIndex index(board.drawing);
    expectExactEverywhere(board, index);

    // Lines moved one by one, some taken out, and many more come: far more
    // than were added since the index was built.
    board.context->step([&] {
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
            board.context->step([&] { line->setPoints(board.somePoints(i + 1)); });
        }
        expectExactEverywhere(board, index);
    }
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
