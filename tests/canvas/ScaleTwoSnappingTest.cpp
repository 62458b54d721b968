/*
 * Compares quick lookups on crowded drawings with plain reference answers. Snap candidates taken
 * from the view's index must give the same adjustment and guides as the layer's full list of
 * figures without lines. The drawing's table of attached lines must name exactly the lines
 * expected for a figure, through a drag, undo, removals and growth. The view-based tests call
 * settle() after building and before they ask for anything; the last one works on a drawing
 * without a view.
 */
#include "tools/MoverTestSupport.h"

#include "canvas/tools/ConnectingLine.h"

#include "tavlocore/figures/TXLineFigure.h"

#include <algorithm>
#include <functional>

using namespace tavlocore;

namespace {

// The mover's canvas fixture, set up and torn down around one test body, so
// that these tests can share the suite name with other layers' tests.
class SnappingCanvas : public MoverFixture {
public:
    // The tests create this object as a local variable, so the framework does not run its set-up.
    // The constructor and destructor do it instead, and TearDown still finds the base fixture's
    // members alive.
    SnappingCanvas() { SetUp(); }
    ~SnappingCanvas() override { TearDown(); }
    // The framework's test class leaves TestBody pure virtual, so an empty one is needed before an
    // object can be created.
    void TestBody() override { }

    using MoverFixture::addTextFigure;
    using MoverFixture::click;
    using MoverFixture::dragTo;
    using MoverFixture::model;
    using MoverFixture::press;
    using MoverFixture::release;
    using MoverFixture::settle;
    using MoverFixture::undo;
    using MoverFixture::view;

    std::shared_ptr<TXLineFigure> addLine(const QPointF& from, const QPointF& to)
    {
        auto line = model.add(TXLineFigure::create());
        model.context->quietly([&] { line->setPoints({from, to}); });
        return line;
    }

    std::shared_ptr<TXLineFigure> addAttachedLine(const std::shared_ptr<TXBaseFigure>& from,
                                                  const std::shared_ptr<TXBaseFigure>& to)
    {
        // The line already runs from centre to centre, so its points agree with the attachments
        // made next. The first figure gets the line's start and the second its end, an order the
        // drag test relies on.
        auto line = addLine(from->bounds().center(), to->bounds().center());
        model.context->quietly([&] {
            line->setSnapInfoAtPointIndexToCenterOfFigure(0, from);
            line->setSnapInfoAtPointIndexToCenterOfFigure(line->lastEndpointIndex(), to);
        });
        return line;
    }
};

bool contains(const TXFigureList& list, const std::shared_ptr<TXBaseFigure>& figure)
{
    // Pointers are compared, so an equal-looking copy of a figure does not count.
    return std::find(list.begin(), list.end(), figure) != list.end();
}

// The lines the drawing's table names for the figure, each once.
TXFigureList tableLinesOf(const TXBaseDrawing& drawing, const std::shared_ptr<TXBaseFigure>& figure)
{
    // Repeats are dropped because sameMembers also compares lengths, and a line with both ends on
    // one figure could be named twice.
    TXFigureList lines;
    drawing.forEachLineAttachedToUUID(figure->uuid(), [&](TXLineFigure& line) {
        const auto found = line.shared_from_this();
        if (!contains(lines, found))
            lines.push_back(found);
    });
    return lines;
}

bool sameMembers(TXFigureList a, TXFigureList b)
{
    // Sorting by address gives both lists the same order, whatever it is. The lists are taken by
    // value, so the caller's order stays, and a duplicate in one list still makes them differ.
    const auto byAddress = [](const auto& x, const auto& y) { return x.get() < y.get(); };
    std::sort(a.begin(), a.end(), byAddress);
    std::sort(b.begin(), b.end(), byAddress);
    return a == b;
}

TEST(ScaleTwoTest, SnapCandidatesComeFromAroundTheMovingBoundsWithoutLines)
{
    SnappingCanvas canvas;
    // A grid of figures and, across it, long lines that cross every band
    // through the moving bounds.
    for (int row = 0; row < 10; ++row) {
        // Columns are 90 apart and rows 70, with widths from 30 to 48 so that right edges and
        // centres vary. Row 3, column 3 gives x 275, y 215 and width 36, close to the moving
        // rectangle.
        for (int column = 0; column < 10; ++column)
            canvas.addTextFigure(QRectF(column * 90.0 + 5, row * 70.0 + 5, 30 + (row + column) % 20, 20));
    }
    for (int i = 0; i < 20; ++i) {
        canvas.addLine(QPointF(-5000, i * 37.0), QPointF(5000, 700 - i * 37.0));
        canvas.addLine(QPointF(i * 47.0, -5000), QPointF(900 - i * 47.0, 5000));
    }
    // The edges lie at x 302 and 342 and at y 212 and 232. The top of alignedNear at 213 is 1 away
    // and that of alignedFar at 210 is 2 away.
    const QRectF moving(302, 212, 40, 20);
    auto near = canvas.addTextFigure(QRectF(380, 290, 30, 30));             // nothing lines up
    auto alignedNear = canvas.addTextFigure(QRectF(370, 213, 30, 30));      // its top 1 point below
    auto alignedFar = canvas.addTextFigure(QRectF(20000, 210, 30, 30));     // top within the pull, far away
    auto farAway = canvas.addTextFigure(QRectF(20000, 20000, 30, 30));      // off every band
    canvas.settle();

    const canvas::SnapSettings settings;
    const TXFigureList candidates = canvas::snapCandidatesForRect(*canvas.view, canvas.model.layer, moving, settings, {});
    EXPECT_TRUE(std::none_of(candidates.begin(), candidates.end(),
                             [](const auto& figure) { return figure->kind() == TXFigureKind::Line; }));
    EXPECT_TRUE(contains(candidates, alignedNear));
    EXPECT_TRUE(contains(candidates, alignedFar)) << "a figure in line with the moving bounds pulls from afar";
    EXPECT_FALSE(contains(candidates, farAway));
    EXPECT_FALSE(contains(candidates, near));
    // The layer has 104 figures besides its 40 lines, so a result below 40 shows that the lookup
    // really narrows the choice.
    EXPECT_LT(candidates.size(), 40u);

    // The index asked without lines answers what it answers with them, less the lines.
    const std::vector<QRectF> bands = canvas::snapReachOfRect(moving, settings);
    // The filter keeps the order of the full answer, so the comparison below also requires the
    // same order from the lookup without lines.
    TXFigureList withoutLines;
    for (const auto& figure : canvas.view->figuresIntersectingRects(bands)) {
        if (figure->kind() != TXFigureKind::Line)
            withoutLines.push_back(figure);
    }
    EXPECT_EQ(canvas.view->figuresExceptLinesIntersectingRects(bands), withoutLines);

    // And the guides are those that every figure of the layer gives.
    TXFigureList all;
    for (const auto& figure : canvas.model.layer->figures()) {
        if (figure->kind() != TXFigureKind::Line)
            all.push_back(figure);
    }
    // The moving bounds are plain rectangles and not figures of the layer, so the full list needs
    // nothing taken out. The others try fractional coordinates, a wide flat shape and a small one.
    for (const QRectF& rect : {moving, QRectF(96.5, 73, 31, 22), QRectF(1, 1, 900, 5), QRectF(455, 355, 10, 10)}) {
        SCOPED_TRACE(testing::Message() << rect.x() << ", " << rect.y());
        TXFigureList fromIndex = canvas::snapCandidatesForRect(*canvas.view, canvas.model.layer, rect, settings, {});
        TXFigureList every = all;
        const auto found = canvas::snapRectToFigures(rect, fromIndex, settings);
        const auto reference = canvas::snapRectToFigures(rect, every, settings);
        EXPECT_EQ(found.adjustment, reference.adjustment);
        // The sizes must agree before the loop reads both lists by the same index; the guides must
        // also come in the same order.
        ASSERT_EQ(found.guides.size(), reference.guides.size());
        for (size_t i = 0; i < found.guides.size(); ++i)
            EXPECT_EQ(found.guides[i].line, reference.guides[i].line);
    }
}

TEST(ScaleTwoTest, DragStartFindsExactlyTheAttachedLinesFromTheDrawingsTable)
{
    SnappingCanvas canvas;
    auto moved = canvas.addTextFigure(QRectF(100, 100, 60, 30));
    auto left = canvas.addTextFigure(QRectF(10, 300, 40, 20));
    auto right = canvas.addTextFigure(QRectF(400, 300, 40, 20));
    const auto first = canvas.addAttachedLine(moved, left);
    const auto second = canvas.addAttachedLine(right, moved);
    const auto elsewhere = canvas.addAttachedLine(left, right);
    const auto loose = canvas.addLine(QPointF(600, 20), QPointF(700, 600));
    canvas.settle();
    const TXBaseDrawing& drawing = *canvas.model.drawing;
    // The table is asked directly and then through linesAttachedToFigures. One line starts at the
    // moved figure and the other ends there, so both ends must be known.
    EXPECT_TRUE(sameMembers(tableLinesOf(drawing, moved), {first, second}));
    EXPECT_TRUE(sameMembers(canvas::linesAttachedToFigures(canvas.model.drawing, {moved}), {first, second}));

    // The drag carries both attached ends along, and nothing else.
    const QLineF elsewhereBefore(elsewhere->points().first(), elsewhere->points().last());
    // Copied before the drag, since the line's own points could change with it.
    const QVector<QPointF> looseBefore = loose->points();
    // Beside the lines, which run over the figure from its centre.
    canvas.click(QPointF(105, 104));
    // The press lands inside the figure, away from its centre at (130, 115) where the attached
    // lines meet. The drag runs from (105, 104) to (205, 204), so the top left goes from (100,
    // 100) to (200, 200).
    canvas.press(QPointF(105, 104));
    canvas.dragTo(QPointF(155, 154));
    canvas.dragTo(QPointF(205, 204));
    canvas.release(QPointF(205, 204));
    EXPECT_EQ(moved->bounds().topLeft(), QPointF(200, 200));
    EXPECT_EQ(first->points().first(), moved->bounds().center());
    EXPECT_EQ(second->points().last(), moved->bounds().center());
    EXPECT_EQ(QLineF(elsewhere->points().first(), elsewhere->points().last()), elsewhereBefore);
    EXPECT_EQ(loose->points(), looseBefore);

    // The table follows every change of an end, its undo, and lines coming and going.
    struct Step {
        const char* what;
        std::function<void()> change;
        TXFigureList expected;
    };
    // Grouping makes each change one undo step, so the single undo in the list reverses exactly
    // the change before it. The change is captured by value because the returned function outlives
    // the parameter.
    const auto asOneStep = [&canvas](std::function<void()> change) {
        return [&canvas, change] {
            canvas.undo().beginUndoGrouping();
            change();
            canvas.undo().endUndoGrouping();
        };
    };
    // The steps build on each other and must keep this order. The undo restores the end let go
    // before it, and the removed line must come back with its attachment intact when it is added
    // again.
    const std::vector<Step> steps{
        {"an end let go", asOneStep([&] { first->clearSnapInfoAtPointIndex(0); }), {second}},
        {"undone", [&] { canvas.undo().undo(); }, {first, second}},
        {"an end attached", asOneStep([&] { loose->setSnapInfoAtPointIndexToCenterOfFigure(0, moved); }), {first, second, loose}},
        {"a line removed", asOneStep([&] { canvas.model.layer->removeFigure(second); }), {first, loose}},
        {"and added again", asOneStep([&] { canvas.model.layer->addFigure(second); }), {first, second, loose}},
        {"an end moved to another figure", asOneStep([&] { loose->setSnapInfoAtPointIndexToCenterOfFigure(0, right); }),
         {first, second}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_TRUE(sameMembers(tableLinesOf(drawing, moved), step.expected));
        EXPECT_TRUE(sameMembers(canvas::linesAttachedToFigures(canvas.model.drawing, {moved}), step.expected));
    }
    // After the last step the line must be listed under its new figure, and not merely be gone
    // from the old one.
    EXPECT_TRUE(contains(tableLinesOf(drawing, right), loose));
}

TEST(ScaleTwoTest, AttachedLinesTableKeepsEveryLineThroughGrowthAndRemovals)
{
    DrawingFixture model;
    // Many lines on a few figures: long probe runs, and the table grows
    // several times as they come.
    std::vector<std::shared_ptr<TXTextFigure>> hubs;
    for (int i = 0; i < 3; ++i)
        hubs.push_back(model.add(TXTextFigure::create()));
    std::vector<std::shared_ptr<TXLineFigure>> lines;
    model.context->quietly([&] {
        for (int i = 0; i < 300; ++i) {
            auto line = TXLineFigure::create();
            line->setSnapInfoAtPointIndexToCenterOfFigure(0, hubs[size_t(i % 3)]);
            if (i % 2 == 0)
                line->setSnapInfoAtPointIndexToCenterOfFigure(line->lastEndpointIndex(), hubs[size_t((i + 1) % 3)]);
            model.layer->addFigure(line);
            lines.push_back(line);
        }
    });
    // What each hub must give: the lines with either end on it.
    const auto expected = [&](size_t hub, const std::function<bool(int)>& present) {
        // The answer comes from the index arithmetic alone and never asks the table, which makes
        // it an independent reference.
        TXFigureList found;
        for (int i = 0; i < int(lines.size()); ++i) {
            const bool tail = size_t(i % 3) == hub;
            const bool head = i % 2 == 0 && size_t((i + 1) % 3) == hub;
            if (present(i) && (tail || head))
                found.push_back(lines[size_t(i)]);
        }
        return found;
    };
    const auto all = [](int) { return true; };
    for (size_t hub = 0; hub < hubs.size(); ++hub)
        EXPECT_TRUE(sameMembers(tableLinesOf(*model.drawing, hubs[hub]), expected(hub, all))) << "hub " << hub;
    // Many leave, from the last back, cutting probe runs in their middle.
    const auto stays = [](int i) { return i % 3 != 1 && i % 7 != 0; };
    model.context->quietly([&] {
        for (int i = int(lines.size()); i-- > 0;) {
            if (!stays(i))
                model.layer->removeFigure(lines[size_t(i)]);
        }
    });
    // The lines that stayed must still be found after their neighbours in the table have gone, and
    // none of the removed ones may turn up.
    for (size_t hub = 0; hub < hubs.size(); ++hub)
        EXPECT_TRUE(sameMembers(tableLinesOf(*model.drawing, hubs[hub]), expected(hub, stays))) << "hub " << hub;
}

} // namespace
