/*
 * Checks how tools are made, cached and configured: one ToolActivation hands out each tool once
 * under a key built from its kind and number, while the static make functions build a new tool on
 * every call. The shapes offered come from a user default, the look of a new shape from the saved
 * personal styles, and both fall back to built-in values. The memory check is tested with a shared
 * alert responder that answers queued questions, so a test queues its answers before it calls the
 * check.
 */
#include "ToolTestSupport.h"

#include "canvas/ToolActivation.h"
#include "canvas/tools/BrushTool.h"
#include "tavlocore/brushes/TXBaseBrush.h"
#include "canvas/tools/CreationTool.h"
#include "canvas/tools/SelectTool.h"
#include "canvas/tools/TextTool.h"

#include "support/AlertResponder.h"

#include "tavlocore/figures/TXLineDecoration.h"
#include "tavlocore/figures/TXShapeShifter.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/styles/TXStyleManager.h"

#include "platform/UserDefaults.h"

using namespace tavlocore;
using tavlo::test::AlertResponder;

namespace {

class ToolActivationTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        // The responder is shared by the whole process; without the reset, alerts and answers of
        // an earlier test would be counted here.
        AlertResponder::shared().reset();
    }

    platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // Reads the shape from the tool's template figure, so nothing has to be drawn. An empty string
    // means the template is not a shape.
    static QString shapeOf(const std::shared_ptr<canvas::CreationTool>& tool)
    {
        const auto shape = std::dynamic_pointer_cast<TXBaseShape>(tool->templateFigure());
        return shape ? shape->shapeShifterName() : QString();
    }

    // A new one for each test, so its cache starts empty and the count of tools is exact.
    canvas::ToolActivation tools;
};

TEST_F(ToolActivationTest, EachToolIsMadeOnceUnderItsKey)
{
    const auto select = tools.selectionTool(0);
    const auto text = tools.textTool();
    const auto line = tools.lineTool(1);
    const auto figure = tools.figureTool(2);
    const auto brush = tools.brushTool(3);
    const auto eraser = tools.eraserTool();
    EXPECT_EQ(tools.selectionTool(0), select);
    EXPECT_EQ(tools.textTool(), text);
    EXPECT_EQ(tools.lineTool(1), line);
    EXPECT_EQ(tools.figureTool(2), figure);
    EXPECT_EQ(tools.brushTool(3), brush);
    EXPECT_EQ(tools.eraserTool(), eraser);
    // Twelve requests so far, but six different keys. The request for line tool 2 comes later
    // because it would add a seventh.
    EXPECT_EQ(tools.count(), 6);
    EXPECT_EQ(tools.cachedToolForKey(QStringLiteral("SelectionTool 0")), select);
    EXPECT_EQ(tools.cachedToolForKey(QStringLiteral("TextTool")), text);
    EXPECT_EQ(tools.cachedToolForKey(QStringLiteral("LineTool 1")), line);
    EXPECT_EQ(tools.cachedToolForKey(QStringLiteral("FigureTool 2")), figure);
    EXPECT_EQ(tools.cachedToolForKey(QStringLiteral("BrushTool 3")), brush);
    EXPECT_EQ(tools.cachedToolForKey(QStringLiteral("EraserTool")), eraser);
    EXPECT_NE(tools.lineTool(2), line) << "every variant is a tool of its own";
    // Both brushes are dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(brush->brush() && eraser->brush());
    EXPECT_EQ(brush->brush()->internalName(), QStringLiteral("Highlighter"));
    EXPECT_TRUE(eraser->brush()->isBrushAnEraser());
}

TEST_F(ToolActivationTest, EachPaneHasItsOwnInstanceOfEveryTool)
{
    // A second object has its own cache, so the same keys give different tools.
    canvas::ToolActivation secondary;
    EXPECT_NE(tools.textTool(), secondary.textTool());
    EXPECT_NE(tools.selectionTool(0), secondary.selectionTool(0));
    EXPECT_NE(tools.lineTool(0), secondary.lineTool(0));
    EXPECT_NE(tools.figureTool(0), secondary.figureTool(0));
}

TEST_F(ToolActivationTest, TheSelectionToolTakesItsModeEachTime)
{
    for (qint64 mode = 0; mode < canvas::ToolActivation::kSelectModeCount; ++mode)
        EXPECT_EQ(tools.selectionTool(mode)->mode(), mode);
    // The modes are cached as separate tools; asking for mode 0 does not switch the tool of mode
    // 1.
    EXPECT_NE(tools.selectionTool(1), tools.selectionTool(0));
}

TEST_F(ToolActivationTest, BrushNumbersNameTheTemplateBrushes)
{
    const QStringList expected = {"Pencil", "Ballpoint", "FeltTip", "Highlighter", "PaintBrush"};
    // The order of the names is the numbering. A larger kBrushCount needs more names here, as at()
    // must stay within the list.
    for (int number = 0; number < canvas::ToolActivation::kBrushCount; ++number)
        EXPECT_EQ(tools.brushTool(number)->brush()->internalName(), expected.at(number));
    // A number past the end still gives a tool, one that carries no brush.
    EXPECT_EQ(tools.brushTool(5)->brush(), nullptr) << "no brush beyond the five";
}

TEST_F(ToolActivationTest, LineToolTemplatesCarryTheKindsDecorations)
{
    const QString winged = TXLineDecoration::wingedDecoration();
    // Makes the tool outside the cache; the decorations are set on the template figure, from which
    // the drawn lines get theirs.
    const auto directional = std::dynamic_pointer_cast<TXLineFigure>(
        canvas::ToolActivation::makeLineTool(1)->templateFigure());
    ASSERT_NE(directional, nullptr);
    EXPECT_EQ(directional->headDecoration(), winged);
    EXPECT_TRUE(directional->isHeadDecorationFilled());
    EXPECT_TRUE(directional->tailDecoration().isEmpty());

    const auto both = std::dynamic_pointer_cast<TXLineFigure>(canvas::ToolActivation::makeLineTool(2)->templateFigure());
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->headDecoration(), winged);
    EXPECT_EQ(both->tailDecoration(), winged);
    EXPECT_TRUE(both->isTailDecorationFilled());
}

TEST_F(ToolActivationTest, AnUnknownShapeNameFallsBackToTheDefaultShape)
{
    // An unknown name and an empty one must both end in a usable shape, with its shifter in place
    // and not just a name.
    for (const QString& name : {QStringLiteral("NoSuchShape"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        const auto tool = canvas::ToolActivation::makeFigureToolWithShape(name);
        const auto shape = std::dynamic_pointer_cast<TXBaseShape>(tool->templateFigure());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->shapeShifterName(), TXShapeShifter::defaultShapeName());
        ASSERT_NE(shape->shapeShifter(), nullptr);
    }
}

// The saved defaults are looked up from the narrow key to the wide one: first the shape's own,
// then those for shapes in general, then the built-in look. With red saved for shapes and blue for
// circles, a circle comes out blue and an oval stays red.
TEST_F(ToolActivationTest, AShapeToolDrawsAVisibleShapeWithTheDefaultsSavedForItsShapeFirst)
{
    using tavlocore::TXStyleManager;
    // Hides the fixture's shapeOf inside this test and returns the figure, not the name. It makes
    // a new tool each time, so a default saved just before is picked up.
    const auto shapeOf = [](const QString& name) {
        return canvas::ToolActivation::makeFigureToolWithShape(name)->templateFigure();
    };
    const auto built = shapeOf(QStringLiteral("Circle"));
    EXPECT_GT(built->penWidth(), 0) << "the built-in look of a shape has an outline";
    EXPECT_EQ(built->fillStyle(), int(tavlocore::kTXFillStyleSolid));
    EXPECT_EQ(built->keyForSpecificStyle(), QStringLiteral("Figure Attributes Circle"));

    // Defaults saved for shapes in general, then for circles only.
    QVariantMap shapes = built->currentStyle();
    shapes.insert(tavlocore::kTXStyleFillColor, QStringLiteral("#FF0000"));
    TXStyleManager::setPersonalDefaultStyleForKey(shapes, QStringLiteral("Figure Attributes Shape"));
    EXPECT_EQ(shapeOf(QStringLiteral("Circle"))->fillColor(), QColor(Qt::red));
    EXPECT_EQ(shapeOf(QStringLiteral("Oval"))->fillColor(), QColor(Qt::red));
    QVariantMap circles = shapes;
    circles.insert(tavlocore::kTXStyleFillColor, QStringLiteral("#0000FF"));
    TXStyleManager::setPersonalDefaultStyleForKey(circles, QStringLiteral("Figure Attributes Circle"));
    EXPECT_EQ(shapeOf(QStringLiteral("Circle"))->fillColor(), QColor(Qt::blue));
    EXPECT_EQ(shapeOf(QStringLiteral("Oval"))->fillColor(), QColor(Qt::red));
    // Personal defaults outlive the tool objects; left in place they would colour the shapes of
    // later tests.
    TXStyleManager::removePersonalDefaultStyleForKey(QStringLiteral("Figure Attributes Circle"));
    TXStyleManager::removePersonalDefaultStyleForKey(QStringLiteral("Figure Attributes Shape"));
}

TEST_F(ToolActivationTest, TheShapesSettingGivesTheFigureMenusShapes)
{
    // One row for each form the setting can take. A string is split at commas, a list is taken
    // item by item, and names that are not built in are dropped. If nothing is left, the full
    // built-in list is used.
    struct Case {
        const char* name;
        QVariant value;
        QStringList shapes;
    };
    const QStringList builtIn = TXShapeShifter::builtInShapeNames();
    const Case cases[] = {
        {"one string", QStringLiteral("Circle,Diamond"), {"Circle", "Diamond"}},
        {"array", QVariantList{QStringLiteral("Cloud"), QStringLiteral("Note")}, {"Cloud", "Note"}},
        {"unknown names skipped", QVariantList{QStringLiteral("Bogus"), QStringLiteral("Hexagon")}, {"Hexagon"}},
        {"nothing known", QStringLiteral("Bogus, Nope"), builtIn},
        {"empty string", QString(), builtIn},
        {"another type", 42, builtIn},
        {"missing", QVariant(), builtIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults().setObjectForKey(c.value, "Shapes");
        EXPECT_EQ(canvas::ToolActivation::shapeNames(), c.shapes);
    }
    // Pins the number of shapes, so adding or removing a built-in one has to be matched here.
    EXPECT_EQ(builtIn.size(), 36);
}

TEST_F(ToolActivationTest, FigureToolsDrawTheShapeOfTheirMenuIndex)
{
    // Has to be set before the tools are asked for, because the index is looked up in this list: 0
    // is Circle and 1 is Cloud.
    defaults().setObjectForKey(QStringLiteral("Circle,Cloud"), "Shapes");
    EXPECT_EQ(shapeOf(tools.figureTool(0)), QStringLiteral("Circle"));
    EXPECT_EQ(shapeOf(tools.figureTool(1)), QStringLiteral("Cloud"));
    // An index without a menu item draws the default shape, and draws.
    const auto beyond = tools.figureTool(999);
    EXPECT_EQ(shapeOf(beyond), TXShapeShifter::defaultShapeName());
    view->setActiveTool(beyond);
    // The fallback must also work in a real gesture, not only in the template.
    drag(QPointF(100, 100), QPointF(200, 200));
    const auto created = std::dynamic_pointer_cast<TXBaseShape>(model.layer->figures().back());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->shapeShifterName(), TXShapeShifter::defaultShapeName());
}

// With 1000 installed, 500 is exactly half and passes in silence, while 501 asks. A need of 1000
// still only asks; 1001 is refused, and the button pressed makes no difference.
TEST_F(ToolActivationTest, TheMemoryCheckWarnsAboveHalfAndRefusesAboveAllInstalledMemory)
{
    struct Case {
        quint32 required;
        int answer; // 0: no alert expected
        bool passes;
        const char* title;
    };
    const Case cases[] = {
        {500, 0, true, ""},
        {501, platform::AlertFirstButtonReturn, true, "Memory Warning"},
        {501, platform::AlertFirstButtonReturn + 1, false, "Memory Warning"},
        {1000, platform::AlertFirstButtonReturn, true, "Memory Warning"},
        {1001, platform::AlertFirstButtonReturn, false, "Not Enough Memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.required);
        // Cleared for each row, so the size and the front alert below belong to this row alone.
        AlertResponder::shared().reset();
        if (c.answer)
            AlertResponder::shared().queueAlertAnswer(c.answer);
        EXPECT_EQ(canvas::ToolActivation::passesMemoryCheck(1000, c.required), c.passes);
        // Stops here if the count is wrong, since the next step reads the front alert.
        ASSERT_EQ(AlertResponder::shared().alerts().size(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(AlertResponder::shared().alerts().front().request.messageText, QString::fromLatin1(c.title));
        }
    }
}

TEST_F(ToolActivationTest, TheMemoryWarningNamesTheSizeAndCanBeSuppressed)
{
    // The second argument ticks the box that suppresses the question. The need of 1536 is above
    // half of 2000, so the warning is due.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, true);
    ASSERT_TRUE(canvas::ToolActivation::passesMemoryCheck(2000, 1536));
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_TRUE(AlertResponder::shared().alerts().front().request.informativeText.contains(QStringLiteral("1.536 GB")));
    EXPECT_TRUE(defaults().boolForKey("Scribble Hide Memory Warning"));

    // Suppressed: the next check asks nothing.
    ASSERT_TRUE(canvas::ToolActivation::passesMemoryCheck(2000, 1536));
    EXPECT_EQ(AlertResponder::shared().alerts().size(), 1);
}

TEST_F(ToolActivationTest, MemorySizesReadInMegabytesOrGigabytes)
{
    // The step to gigabytes is decimal: 1000 MB is 1 GB, so 1536 MB reads 1.536 GB.
    EXPECT_EQ(canvas::ToolActivation::formattedMemorySize(999), QStringLiteral("999 MB"));
    EXPECT_EQ(canvas::ToolActivation::formattedMemorySize(1000), QStringLiteral("1 GB"));
    EXPECT_EQ(canvas::ToolActivation::formattedMemorySize(1536), QStringLiteral("1.536 GB"));
    // Each 1024 by 128 piece of the drawing, 131072 square units, counts as one megabyte, so a
    // height of 128 x 700 needs 700.
    model.context->quietly([&] { model.drawing->setSize(QSizeF(1024, 128.0 * 700)); });
    EXPECT_EQ(canvas::ToolActivation::memoryInMBRequiredForSize(model.drawing->size()), 700u);
}

} // namespace
