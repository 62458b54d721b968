/*
 * Drives the text tool with mouse gestures on the canvas and checks what they leave behind: the
 * new figure, the figure being edited and the undo stack. SetUp makes the tool through
 * ToolActivation, activates it in the view and empties the undo stack, so a test sees only its own
 * steps. The gestures of the base class reach the tool through the view. Whether an empty figure
 * stays is settled when its editing ends, so several tests look at the drawing before and after
 * stopEditingFigure.
 */
#include "ToolTestSupport.h"

#include "canvas/ToolActivation.h"
#include "canvas/tools/TextTool.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXLineDecoration.h"

#include "controls/text/HVTextView.h"
#include "platform/UserDefaults.h"

using namespace tavlocore;

namespace {

class TextToolTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        // Must run first: it creates the view and the drawing that the lines below use.
        CanvasToolTest::SetUp();
        tool = canvas::ToolActivation::makeTextTool();
        // The provider reads grid through this at call time, so a test can change the grid after
        // SetUp and the next click follows it.
        tool->setGridStateProvider([this](const TXBaseDrawing*) { return grid; });
        view->setActiveTool(tool);
        undo().removeAllActions();
    }

    // Needs a layer with at least one figure, which is why callers assert the count first where it
    // matters. The result is null when the last figure is not a TXAssetFigure.
    std::shared_ptr<TXAssetFigure> lastFigure() const
    {
        return std::dynamic_pointer_cast<TXAssetFigure>(model.layer->figures().back());
    }

    std::shared_ptr<canvas::TextTool> tool;
    canvas::TextToolGridState grid;
};

TEST_F(TextToolTest, AClickPlacesTheNewFigureByTheGridAndStartsEditingIt)
{
    struct Case {
        bool vertical;
        bool horizontal;
        // Without snapping the corner lies 8 left of and 12 above the click. With only the
        // vertical setting on, it lies 4 left and 14 above. With the horizontal one on, it is the
        // click itself, which sits on multiples of 20 both ways (20 x 20 and 15 x 20).
        QPointF origin;
    };
    // Internal margin 4, font size 12, minor size 20; the click is at 400, 300.
    const Case cases[] = {
        {false, false, QPointF(392, 288)},
        {true, false, QPointF(396, 286)},
        {false, true, QPointF(400, 300)},
        {true, true, QPointF(400, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("vertical %1 horizontal %2").arg(c.vertical).arg(c.horizontal).toStdString());
        grid = {c.vertical, c.horizontal, 20};
        // Ends the previous row's edit before the grid's next click; whatever figures are left are
        // then removed by hand.
        view->stopEditingFigure();
        model.context->quietly([&] {
            // Walks a copy of the list, because removeFigure changes the layer's own list during
            // the loop.
            for (const auto& figure : TXFigureList(model.layer->figures()))
                model.layer->removeFigure(figure);
        });
        undo().removeAllActions();

        click(QPointF(400, 300));
        ASSERT_EQ(figureCount(), 1);
        const auto created = lastFigure();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->internalMargin(), 4.0);
        EXPECT_EQ(created->bounds().topLeft(), c.origin);
        EXPECT_EQ(view->figureBeingEdited(), created);
        EXPECT_EQ(tool->lastCreatedFigure(), created);
        // Undoes and redoes the creation while the figure is still in the editor, so it comes last
        // in the row.
        expectOneUndoStep(QStringLiteral("Create"));
    }
}

// Both stacks are checked: removing the figure by a plain undo would leave the creation waiting to
// be redone.
TEST_F(TextToolTest, AnEmptyNewFigureIsRemovedWhenEditingEndsAndLeavesNoUndoStep)
{
    click(QPointF(400, 300));
    ASSERT_EQ(figureCount(), 1);
    view->stopEditingFigure();
    EXPECT_EQ(figureCount(), 0);
    EXPECT_EQ(tool->lastCreatedFigure(), nullptr);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(undo().canRedo());
}

TEST_F(TextToolTest, AnEmptyDraggedFigureIsRemovedWithoutAnUndoStepToo)
{
    drag(QPointF(100, 100), QPointF(260, 140));
    ASSERT_EQ(figureCount(), 1);
    view->stopEditingFigure();
    EXPECT_EQ(figureCount(), 0);
    EXPECT_FALSE(undo().canUndo());
    // Registration has to be on again once the gesture is over, or later edits would leave no undo
    // steps.
    EXPECT_TRUE(undo().isUndoRegistrationEnabled());
}

TEST_F(TextToolTest, TypedTextKeepsTheFigureAndUndoTakesItAwayAgain)
{
    click(QPointF(400, 300));
    // Held before the edit ends, so the text can be compared on the same object that the click
    // created.
    const auto created = lastFigure();
    // The text goes into the editor only; the check after stopEditingFigure shows that ending the
    // edit hands it to the figure.
    view->figureEditor()->setPlainText(QStringLiteral("Hello"));
    view->stopEditingFigure();
    ASSERT_EQ(figureCount(), 1);
    EXPECT_EQ(created->activeText().string(), QStringLiteral("Hello"));

    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Typing"));
    undo().undo();
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Create"));
    undo().undo();
    EXPECT_EQ(figureCount(), 0);
    EXPECT_FALSE(undo().canUndo());
    // One redo brings back the creation alone; the typing is a second step above it.
    undo().redo();
    EXPECT_EQ(figureCount(), 1);
}

TEST_F(TextToolTest, AClickOnAnExistingTextFigureEditsItAndCreatesNothing)
{
    const auto existing = addTextFigure(QRectF(100, 100, 120, 40), QStringLiteral("Existing"));
    // Inside the figure, which covers x 100 to 220 and y 100 to 140. The undo stack is not cleared
    // after adding the figure, so the last check covers that as well.
    click(QPointF(130, 120));
    EXPECT_EQ(figureCount(), 1);
    EXPECT_EQ(view->figureBeingEdited(), existing);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(TextToolTest, ADragMakesATextFigureOfTheDraggedWidth)
{
    drag(QPointF(100, 100), QPointF(260, 140));
    ASSERT_EQ(figureCount(), 1);
    const auto created = lastFigure();
    EXPECT_EQ(created->bounds().left(), 100);
    EXPECT_EQ(created->bounds().right(), 260);
    EXPECT_EQ(view->figureBeingEdited(), created);
    EXPECT_TRUE(undo().isUndoRegistrationEnabled());
    expectOneUndoStep(QStringLiteral("Create"));
    undo().undo();
    EXPECT_EQ(figureCount(), 0);
    undo().redo();
    ASSERT_EQ(figureCount(), 1);
    // Fetched again instead of using created, so the check looks at what the layer holds after the
    // redo.
    EXPECT_EQ(lastFigure()->bounds().right(), 260);
}

TEST_F(TextToolTest, AClickOnALineMakesALabelStuckToIt)
{
    auto line = TXLineFigure::create();
    line->setPoints({QPointF(100, 400), QPointF(500, 400)});
    model.add(line);
    // The middle of the line, which runs from x 100 to x 500 at y 400.
    click(QPointF(300, 400));
    ASSERT_EQ(figureCount(), 2);
    const auto label = lastFigure();
    EXPECT_EQ(label->activeText().string(), QStringLiteral("Label"));
    EXPECT_EQ(label->figureUUIDOfStuckFigure(), line->uuid());
    EXPECT_EQ(label->activeTextAttributes().fontSize(), 12.0);
    EXPECT_EQ(view->figureBeingEdited(), label);
    // The preset text is fully selected, so the first key typed replaces it.
    EXPECT_EQ(view->figureEditor()->textCursor().selectedText(), QStringLiteral("Label"));
}

// The modifiers choose the look of the connecting line: Ctrl gives an arrow at the head, Shift
// adds one at the tail, Alt drops both, and Alt with Shift gives a dashed line. On macOS Qt
// reports the Command key as ControlModifier.
TEST_F(TextToolTest, CommandClickBesideASelectedFigureMakesAConnectedFigure)
{
    struct Case {
        Qt::KeyboardModifiers modifiers;
        QString head;
        QString tail;
        QString dash;
    };
    const QString winged = TXLineDecoration::wingedDecoration();
    const Case cases[] = {
        {Qt::ControlModifier, winged, QString(), QString()},
        {Qt::ControlModifier | Qt::ShiftModifier, winged, winged, QString()},
        {Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, QString(), QString(), QStringLiteral("2")},
        {Qt::ControlModifier | Qt::AltModifier, QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.modifiers));
        view->stopEditingFigure();
        model.context->quietly([&] {
            for (const auto& figure : TXFigureList(model.layer->figures()))
                model.layer->removeFigure(figure);
        });
        // Its width of 150 is the width expected of the new figure below.
        const auto source = addTextFigure(QRectF(100, 100, 150, 40), QStringLiteral("Source"));
        view->addFigureAsOnlySelection(source);
        undo().removeAllActions();

        click(QPointF(500, 400), c.modifiers);
        ASSERT_EQ(figureCount(), 3);
        std::shared_ptr<TXLineFigure> line;
        std::shared_ptr<TXAssetFigure> created;
        // Sorts the figures by type and identity, so the test does not depend on their order in
        // the layer.
        for (const auto& figure : model.layer->figures()) {
            if (auto asLine = std::dynamic_pointer_cast<TXLineFigure>(figure))
                line = asLine;
            else if (figure != source)
                created = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        }
        ASSERT_NE(line, nullptr);
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->bounds().width(), 150);
        EXPECT_EQ(line->snapInfoAtPointIndex(0).figureUUID, source->uuid());
        EXPECT_EQ(line->snapInfoAtPointIndex(line->lastEndpointIndex()).figureUUID, created->uuid());
        EXPECT_EQ(line->headDecoration(), c.head);
        EXPECT_EQ(line->tailDecoration(), c.tail);
        // An empty dash means the row makes no claim about the pattern; it does not demand a solid
        // line.
        if (!c.dash.isEmpty()) {
            EXPECT_EQ(line->dashedPattern(), c.dash);
        }
        EXPECT_EQ(view->figureBeingEdited(), created);
        // An empty connected figure stays: it is joined to its line.
        view->stopEditingFigure();
        EXPECT_EQ(figureCount(), 3);
        expectOneUndoStep(QStringLiteral("Create Connected Text Figure"));
    }
}

TEST_F(TextToolTest, AClickOnACollectionsBackgroundPutsTheNewFigureIntoIt)
{
    auto collection = TXCollectionFigure::create();
    model.context->quietly([&] {
        collection->setBounds(QRectF(100, 100, 300, 200));
        model.layer->addFigure(collection);
        auto item = TXTextFigure::create();
        item->setActiveText(TXAttributedString(QStringLiteral("Item")));
        collection->addChildFigure(item, nullptr);
    });
    // A spot of the collection that its layout gives to new text.
    std::optional<QPointF> spot;
    const QRectF area = collection->bounds();
    // Tries points 3 apart, starting 1 inside the edge, and stops both loops at the first hit. For
    // this 300 by 200 area that is at most 100 columns by 67 rows.
    for (double y = area.top() + 1; y < area.bottom() && !spot; y += 3) {
        for (double x = area.left() + 1; x < area.right() && !spot; x += 3) {
            if (collection->layout()->handleDoubleClickAtUnrotatedPoint(QPointF(x, y)) == 2 &&
                view->findFigureUnderPointOptions(QPointF(x, y), 6) == collection)
                spot = QPointF(x, y);
        }
    }
    ASSERT_TRUE(spot.has_value());
    undo().removeAllActions();

    click(*spot);
    const TXFigureList items = collection->childrenOfFigure(nullptr);
    ASSERT_EQ(items.size(), 2u);
    // The new item is expected in front of the existing one, at the head of the collection's top
    // level.
    const auto created = std::dynamic_pointer_cast<TXAssetFigure>(items.front());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->containingCollection(), collection);
    EXPECT_EQ(view->figureBeingEdited(), created);
    // Inside a collection an empty figure stays.
    view->stopEditingFigure();
    EXPECT_EQ(collection->childrenOfFigure(nullptr).size(), 2u);
    expectOneUndoStep(QStringLiteral("Create"));
    undo().undo();
    EXPECT_EQ(collection->childrenOfFigure(nullptr).size(), 1u);
}

TEST_F(TextToolTest, ANewFigureWithTextIsNotRemoved)
{
    click(QPointF(400, 300));
    const auto created = lastFigure();
    model.context->quietly([&] { created->setActiveText(TXAttributedString(QStringLiteral("Kept"))); });
    // Called directly while the figure is still being edited; the text was set behind the editor's
    // back, so the check has to look at the figure itself.
    tool->checkForAutoRemoval();
    EXPECT_EQ(figureCount(), 1);
}

TEST_F(TextToolTest, DeactivationForgetsTheLastCreatedFigure)
{
    click(QPointF(400, 300));
    view->setActiveTool(nullptr);
    EXPECT_EQ(tool->lastCreatedFigure(), nullptr);
    // Switching tools in the middle of an edit must not leave an undo group open.
    EXPECT_EQ(undo().groupingLevel(), 0);
}

} // namespace
