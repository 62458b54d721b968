/*
 * Exercises tools that create a figure by dragging: an oval tool made active in SetUp, and text
 * and line tools made by single tests. Once the pointer has moved far enough, a new figure based
 * on the tool's template is put on the active layer, and the rest of the drag sizes it, all within
 * one undo step. The tests also cover a press on a selected figure's handle, a change of tool in
 * the middle of a drag, and a read-only document.
 */
#include "ToolTestSupport.h"

#include "canvas/ToolActivation.h"
#include "canvas/tools/CreationTool.h"
#include "canvas/tools/SelectTool.h"

#include "tavlocore/figures/TXShapeShifter.h"

using namespace tavlocore;

namespace {

class CreationToolTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        tool = canvas::ToolActivation::makeFigureToolWithShape(QStringLiteral("Oval"));
        view->setActiveTool(tool);
        undo().removeAllActions();
    }

    // Gives null both for an empty layer and for more than one figure, so a test that asserts a
    // result also checks that exactly one figure was made.
    std::shared_ptr<TXBaseFigure> onlyFigure() const
    {
        return model.layer->figures().size() == 1 ? model.layer->figures().front() : nullptr;
    }

    std::shared_ptr<canvas::CreationTool> tool;
};

TEST_F(CreationToolTest, ADragCreatesAFigureOnlyBeyondThreePoints)
{
    struct Case {
        double distance;
        int figures;
    };
    // The limit itself is not enough: 3.0 points create nothing, 3.5 do. The short drag has to
    // come first, since the figure count and the undo state carry over to the next case.
    for (const Case& c : {Case{3.0, 0}, Case{3.5, 1}}) {
        SCOPED_TRACE(c.distance);
        drag(QPointF(200, 200), QPointF(200 + c.distance, 200));
        EXPECT_EQ(figureCount(), c.figures);
        EXPECT_EQ(undo().canUndo(), c.figures > 0);
    }
    const auto created = onlyFigure();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->bounds().topLeft(), QPointF(200, 200));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{created});
    // After the release the tool holds on to neither the finished figure nor the helper that sized
    // it.
    EXPECT_EQ(tool->createdFigure(), nullptr);
    EXPECT_EQ(tool->helperTool(), nullptr);
    expectOneUndoStep(QStringLiteral("Create"));
    undo().undo();
    EXPECT_EQ(figureCount(), 0);
}

TEST_F(CreationToolTest, TheRestOfTheDragSizesTheNewFigureInEitherDirection)
{
    struct Case {
        QPointF from;
        QPointF to;
    };
    // The second drag goes up and to the left, from (500, 400) to (380, 300). The figure must
    // still get a normal rectangle, 120 by 100 with its top-left corner at (380, 300).
    for (const Case& c : {Case{QPointF(100, 100), QPointF(260, 190)}, Case{QPointF(500, 400), QPointF(380, 300)}}) {
        SCOPED_TRACE(c.to.x());
        model.context->quietly([&] {
            // Loops over a copy of the list, because removing figures changes the layer's own
            // list.
            for (const auto& figure : TXFigureList(model.layer->figures()))
                model.layer->removeFigure(figure);
        });
        undo().removeAllActions();
        drag(c.from, c.to);
        const auto created = onlyFigure();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->bounds(), QRectF(c.from, c.to).normalized());
        expectOneUndoStep(QStringLiteral("Create"));
    }
}

TEST_F(CreationToolTest, TheNewFigureCopiesTheTemplatesShapeAndGoesToTheActiveLayer)
{
    auto front = TXBaseLayer::layerWithIdentifierName(TXBaseLayer::uniqueLayerIdentifier(), QStringLiteral("Front"));
    model.context->quietly([&] { model.drawing->addLayer(front); });
    // Sets the active layer explicitly, so the expected layer does not depend on what adding Front
    // did to it.
    view->setActiveLayer(model.layer);
    drag(QPointF(100, 100), QPointF(200, 200));
    ASSERT_EQ(model.layer->figures().size(), 1u);
    EXPECT_TRUE(front->figures().empty());
    const auto shape = std::dynamic_pointer_cast<TXBaseShape>(model.layer->figures().front());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->shapeShifterName(), QStringLiteral("Oval"));
    // The template stays with the tool for further drags, so the new figure needs an identity of
    // its own.
    EXPECT_NE(shape->uuid(), tool->templateFigure()->uuid());
    EXPECT_FALSE(shape->isUndoDisabled());
}

TEST_F(CreationToolTest, ANarrowTextFigureThatSizesWithItsTextBecomesAutoSizing)
{
    auto textTool = canvas::CreationTool::creationToolWithTemplateFigure([] {
        auto figure = TXTextFigure::create();
        figure->disableUndo(true);
        figure->setupWithDefaultStyle();
        figure->setFreeFormSizing(false);
        return figure;
    }());
    view->setActiveTool(textTool);
    struct Case {
        double width;
        bool autoSizing;
    };
    // A drag 20 points wide is taken as too narrow to be a chosen width, so the figure sizes
    // itself; at 40 points auto sizing stays off.
    for (const Case& c : {Case{20, true}, Case{40, false}}) {
        SCOPED_TRACE(c.width);
        // Gives y 200 for the first drag and 300 for the second, so the second does not start on
        // the 30-point-high figure made before.
        const double y = 100 + c.width * 5;
        drag(QPointF(100, y), QPointF(100 + c.width, y + 30));
        const auto created = std::dynamic_pointer_cast<TXTextFigure>(model.layer->figures().back());
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->isAutoSizing(), c.autoSizing);
    }
}

TEST_F(CreationToolTest, PressOnAHandleOfASelectedFigureResizesItAndCreatesNothing)
{
    auto existing = addTextFigure(QRectF(100, 100, 80, 40), QStringLiteral("Box"));
    view->addFigureAsOnlySelection(existing);
    const auto handle = view->findAccessoryAtLocationForFigure(kTXAccessoryLocationRight, existing);
    ASSERT_NE(handle, nullptr);
    const QPointF edge = handle->bounds().center();
    // Starts on the right handle of the selected figure, and there resizing takes precedence over
    // creating.
    drag(edge, edge + QPointF(50, 0));
    EXPECT_EQ(figureCount(), 1);
    EXPECT_NEAR(existing->bounds().right(), edge.x() + 50, 0.01);
    // Level 0 means that the resize closed its undo group, which the undo below relies on.
    EXPECT_EQ(undo().groupingLevel(), 0);
    ASSERT_TRUE(undo().canUndo());
    undo().undo();
    EXPECT_EQ(existing->bounds(), QRectF(100, 100, 80, 40));
}

TEST_F(CreationToolTest, SwitchingToolsMidDragLeavesTheFigureSelectedAndTheUndoStepClosed)
{
    press(QPointF(100, 100));
    dragTo(QPointF(150, 150));
    ASSERT_NE(tool->createdFigure(), nullptr);
    EXPECT_TRUE(tool->usingLocalUndoGroup());
    // No release is sent: the change of tool alone has to finish the figure and close the undo
    // group that is open at this point.
    view->setActiveTool(std::make_shared<canvas::SelectTool>());

    const auto created = onlyFigure();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{created});
    EXPECT_FALSE(tool->usingLocalUndoGroup());
    // Deactivating the tool detaches the template from the drawing, the counterpart of the
    // attachment made on activation.
    EXPECT_EQ(tool->templateFigure()->drawing(), nullptr);
    expectOneUndoStep(QStringLiteral("Create"));
}

TEST_F(CreationToolTest, TheInspectorShowsTheTemplateAndActivationAttachesItToTheDrawing)
{
    const auto object = tool->inspectableObject();
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<TXBaseFigure>>(object));
    EXPECT_EQ(std::get<std::shared_ptr<TXBaseFigure>>(object), tool->templateFigure());
    EXPECT_EQ(tool->templateFigure()->drawing(), model.drawing);
}

TEST_F(CreationToolTest, ALineToolDrawsALineBetweenPressAndRelease)
{
    auto lineTool = canvas::ToolActivation::makeLineTool(1);
    view->setActiveTool(lineTool);
    drag(QPointF(100, 100), QPointF(300, 180));
    const auto line = std::dynamic_pointer_cast<TXLineFigure>(onlyFigure());
    ASSERT_NE(line, nullptr);
    // Point order follows the drag: index 0 is where the button went down, and the last endpoint
    // is where it came up.
    EXPECT_EQ(line->rotatedPointAtIndex(0), QPointF(100, 100));
    EXPECT_EQ(line->rotatedPointAtIndex(line->lastEndpointIndex()), QPointF(300, 180));
    expectOneUndoStep(QStringLiteral("Create"));
}

TEST_F(CreationToolTest, ReadOnlyDocumentCreatesNothing)
{
    // Set after the tool became active, so the refusal has to happen during the drag itself.
    model.context->readOnly = true;
    drag(QPointF(100, 100), QPointF(200, 200));
    EXPECT_EQ(figureCount(), 0);
    // The refused drag must not leave an undo group open either.
    EXPECT_EQ(undo().groupingLevel(), 0);
    EXPECT_FALSE(undo().canUndo());
}

} // namespace
