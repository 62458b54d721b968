#include "MoverTestSupport.h"

#include "canvas/tools/ConnectingLine.h"

#include "tavlocore/figures/TXLineFigure.h"

#include <algorithm>

using namespace tavlocore;

namespace {

// A board with figures near the moving rectangles and others aligned with
// them from thousands of points away, plus what must never pull: lines,
// excluded figures and figures of another layer.
class SnapCandidatesTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        // Scattered small figures around the origin, sizes varying.
        for (int row = 0; row < 12; ++row) {
            for (int column = 0; column < 12; ++column)
                addTextFigure(QRectF(column * 131.0 + row * 7, row * 97.0 + column * 3, 20 + (row * column) % 40,
                                     15 + (row + column) % 25));
        }
        // Far away, each lined up with the moving rectangle of one case.
        addTextFigure(QRectF(15000, 302, 40, 30));    // top
        addTextFigure(QRectF(305, 12000, 70, 90));    // left
        addTextFigure(QRectF(-9000, 318, 50, 22));    // centre y, on the left
        addTextFigure(QRectF(8000, 3000, 60, 40));    // far below and right
        addTextFigure(QRectF(339, -7000, 20, 100));   // right edge, far above
        // Two at the same distance on either side: the first in the layer wins.
        addTextFigure(QRectF(2000, 5001, 30, 30));
        addTextFigure(QRectF(-1000, 5001, 30, 30));
        excludedFigure = addTextFigure(QRectF(301, 260, 30, 30));
        auto line = model.add(canvas::makeConnectingLineFigureWithArrowheadsDashed(0, false));
        model.context->quietly([&] { line->setPoints({QPointF(300, 200), QPointF(360, 250)}); });
        other = TXBaseLayer::defaultLayer();
        model.context->quietly([&] {
            model.drawing->addLayer(other);
            auto aligned = TXTextFigure::create();
            aligned->setFreeFormSizing(true);
            aligned->setBounds(QRectF(300, 100, 60, 40));
            other->addFigure(aligned);
        });
        settle();
    }

    // Every figure of the layer that may pull, as the drag once gathered them.
    TXFigureList everyCandidate() const
    {
        TXFigureList all;
        for (const auto& figure : model.layer->figures()) {
            if (!figure->isHidden() && figure->kind() != TXFigureKind::Line && figure != excludedFigure)
                all.push_back(figure);
        }
        return all;
    }

    TXFigureList indexCandidates(const QRectF& rect, const canvas::SnapSettings& settings) const
    {
        return canvas::snapCandidatesForRect(*view, model.layer, rect, settings, {excludedFigure.get()});
    }

    static void expectSameSnap(const canvas::SnapResult& found, const canvas::SnapResult& reference)
    {
        EXPECT_EQ(found.snappedX, reference.snappedX);
        EXPECT_EQ(found.snappedY, reference.snappedY);
        EXPECT_EQ(found.adjustment, reference.adjustment);
        ASSERT_EQ(found.guides.size(), reference.guides.size());
        for (size_t i = 0; i < found.guides.size(); ++i)
            EXPECT_EQ(found.guides[i].line, reference.guides[i].line) << "guide " << i;
    }

    std::shared_ptr<TXTextFigure> excludedFigure;
    std::shared_ptr<TXBaseLayer> other;
};

TEST_F(SnapCandidatesTest, GuidesFromTheIndexEqualThoseOfEveryFigure)
{
    canvas::SnapSettings edgesOnly;
    edgesOnly.centers = false;
    canvas::SnapSettings centresOnly;
    centresOnly.edges = false;
    canvas::SnapSettings both;
    std::vector<QRectF> rects{
        QRectF(300, 300, 60, 40),    // the far ones line up with it
        QRectF(300.5, 299.2, 60, 40),
        QRectF(2000, 4900, 500, 100),
        QRectF(500, 5002, 30, 28),   // as far from either of the pair
        QRectF(-20000, -20000, 10, 10),
        QRectF(131, 97, 20, 15),     // on one of the scattered figures
    };
    // And many more, spread over and around the scattered figures.
    quint32 seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(range));
    };
    for (int i = 0; i < 300; ++i)
        rects.emplace_back(next(1800) - 200 + next(10) / 10.0, next(1400) - 200, 5 + next(200), 5 + next(120));

    int pulledFromFar = 0;
    for (const canvas::SnapSettings* settings : {&both, &edgesOnly, &centresOnly}) {
        for (const QRectF& rect : rects) {
            SCOPED_TRACE(testing::Message() << "rect " << rect.x() << ", " << rect.y() << " " << rect.width() << " x "
                                            << rect.height() << ", edges " << settings->edges << ", centres "
                                            << settings->centers);
            TXFigureList all = everyCandidate();
            TXFigureList near = indexCandidates(rect, *settings);
            EXPECT_LT(near.size(), all.size());
            const auto reference = canvas::snapRectToFigures(rect, all, *settings);
            const auto found = canvas::snapRectToFigures(rect, near, *settings);
            expectSameSnap(found, reference);
            for (const auto& guide : found.guides) {
                if (std::max({std::abs(guide.line.x1()), std::abs(guide.line.x2()), std::abs(guide.line.y1()),
                              std::abs(guide.line.y2())}) > 4000)
                    ++pulledFromFar;
            }
        }
    }
    EXPECT_GT(pulledFromFar, 3) << "the far figures must take part";
}

TEST_F(SnapCandidatesTest, CandidatesFollowTheLayerAndItsChanges)
{
    const canvas::SnapSettings settings;
    const QRectF rect(300, 300, 60, 40);
    const auto contains = [](const TXFigureList& list, const std::shared_ptr<TXBaseFigure>& figure) {
        return std::find(list.begin(), list.end(), figure) != list.end();
    };
    // A figure moved into line is found at once; one moved away is not.
    auto mover = addTextFigure(QRectF(5000, 5000, 10, 10));
    EXPECT_FALSE(contains(indexCandidates(rect, settings), mover));
    mover->setBounds(QRectF(25000, 301, 10, 10));
    EXPECT_TRUE(contains(indexCandidates(rect, settings), mover));
    // Only the layer asked for; of another layer, only its own figures.
    for (const auto& figure : indexCandidates(rect, settings))
        EXPECT_EQ(figure->layer(), model.layer);
    const TXFigureList others = canvas::snapCandidatesForRect(*view, other, QRectF(300, 100, 60, 40), settings, {});
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others.front()->layer(), other);
    // The figures of a hidden layer are hidden: none pulls.
    model.context->quietly([&] { other->setHidden(true); });
    EXPECT_TRUE(canvas::snapCandidatesForRect(*view, other, QRectF(300, 100, 60, 40), settings, {}).empty());
}

class SnapFarMoverTest : public MoverFixture {};

TEST_F(SnapFarMoverTest, DragSnapsToAFigureFarAwayOnTheSameLine)
{
    setSnapping(false, true);
    model.context->quietly([&] { model.drawing->setSize(QSizeF(40000, 3000)); });
    auto moving = addTextFigure(QRectF(100, 300, 80, 40), QStringLiteral("Moving"));
    // Thousands of points to the right, its top 2 points below where the drag goes.
    auto far = addTextFigure(QRectF(30000, 502, 80, 40), QStringLiteral("Far"));
    for (int i = 0; i < 50; ++i)
        addTextFigure(QRectF(600 + i * 300, 900 + (i % 7) * 55, 40, 20));
    undo().removeAllActions();
    click(QPointF(120, 320));
    press(QPointF(120, 320));
    dragTo(QPointF(220, 520));
    EXPECT_EQ(moving->bounds().topLeft(), QPointF(200, 502));
    ASSERT_EQ(mover().snapGuides().size(), 1u);
    const QLineF guide = mover().snapGuides().front().line;
    EXPECT_NEAR(guide.y1(), guide.y2(), 0.01);
    EXPECT_GT(std::max(guide.x1(), guide.x2()), 30000) << "the guide runs to the far figure";
    release(QPointF(220, 520));
    expectOneUndoStep(QStringLiteral("Move"));
}

} // namespace
