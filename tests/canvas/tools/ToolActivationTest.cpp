#include "ToolTestSupport.h"

#include "canvas/ToolActivation.h"
#include "canvas/tools/BrushTool.h"
#include "canvas/tools/CreationTool.h"
#include "canvas/tools/SelectTool.h"
#include "canvas/tools/TextTool.h"

#include "support/AlertResponder.h"

#include "tavlocore/figures/TXLineDecoration.h"
#include "tavlocore/figures/TXShapeShifter.h"

#include "platform/UserDefaults.h"

using namespace tavlocore;
using tavlo::test::AlertResponder;

namespace {

class ToolActivationTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        AlertResponder::shared().reset();
        activation = std::make_unique<canvas::ToolActivation>(view);
        activation->setInstalledMemoryProvider([this] { return installedMegabytes; });
    }

    // A drawing whose sketching needs exactly `megabytes`.
    void setRequiredMemory(quint32 megabytes)
    {
        model.context->quietly([&] { model.drawing->setSize(QSizeF(1024, 128.0 * megabytes)); });
        ASSERT_EQ(canvas::ToolActivation::memoryInMBRequiredForSize(model.drawing->size()), megabytes);
    }

    platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    std::unique_ptr<canvas::ToolActivation> activation;
    quint32 installedMegabytes = 16000;
};

TEST_F(ToolActivationTest, EachToolIsMadeOnceAndHandedToTheCanvas)
{
    const auto select = activation->activateSelectionTool();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(view->activeTool(), select);
    EXPECT_TRUE(activation->isSelectionToolActivated());

    const auto text = activation->activateTextTool();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(view->activeTool(), text);
    EXPECT_EQ(activation->selectedSegment(), canvas::ToolActivation::kTextSegment);
    EXPECT_FALSE(activation->isSelectionToolActivated());

    EXPECT_EQ(activation->activateSelectionTool(), select);
    EXPECT_EQ(activation->activateTextTool(), text);
    EXPECT_EQ(activation->cachedToolForKey(QStringLiteral("SelectionTool 0")), select);
    EXPECT_EQ(activation->cachedToolForKey(QStringLiteral("TextTool")), text);

    const auto eraser = activation->activateEraserTool();
    ASSERT_NE(eraser, nullptr);
    EXPECT_TRUE(eraser->isEraser());
    EXPECT_EQ(activation->selectedSegment(), canvas::ToolActivation::kBrushSegment);
}

TEST_F(ToolActivationTest, ASegmentClickActivatesThatSegmentsLastVariant)
{
    const auto bidirectional = activation->activateLineTool(2);
    activation->activateSelectionTool();
    EXPECT_EQ(activation->activateDrawingTool(canvas::ToolActivation::kLineSegment), bidirectional);
    const auto text = activation->activateDrawingTool(canvas::ToolActivation::kTextSegment);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text, activation->cachedToolForKey(QStringLiteral("TextTool")));
    EXPECT_EQ(activation->activateDrawingTool(5), nullptr);
    EXPECT_EQ(activation->selectedSegment(), canvas::ToolActivation::kTextSegment);
}

TEST_F(ToolActivationTest, EachPaneHasItsOwnInstanceOfEveryTool)
{
    canvas::ToolActivation secondary(nullptr);
    EXPECT_NE(activation->activateTextTool(), secondary.activateTextTool());
    EXPECT_NE(activation->activateSelectionTool(), secondary.activateSelectionTool());
    EXPECT_NE(activation->activateLineTool(), secondary.activateLineTool());
}

TEST_F(ToolActivationTest, SelectionVariantsSetTheModeAndAreRemembered)
{
    const auto figuresOnly = activation->activateSelectionTool(1);
    ASSERT_NE(figuresOnly, nullptr);
    EXPECT_EQ(figuresOnly->mode(), 1);
    activation->activateTextTool();
    // A segment click (no menu tag) brings back the last variant.
    EXPECT_EQ(activation->activateSelectionTool(), figuresOnly);
    EXPECT_EQ(activation->currentSelectToolTag(), 1);
    // A tag outside the variants activates nothing.
    EXPECT_EQ(activation->activateSelectionTool(7), nullptr);
    EXPECT_EQ(view->activeTool(), figuresOnly);
}

TEST_F(ToolActivationTest, TheLineShortcutCyclesThroughTheLineKinds)
{
    activation->activateSelectionTool();
    QList<qint64> kinds;
    for (int press = 0; press < 4; ++press) {
        ASSERT_NE(activation->activateLineToolEx(), nullptr);
        kinds << activation->currentLineToolTag();
    }
    EXPECT_EQ(kinds, (QList<qint64>{0, 1, 2, 0}));
}

TEST_F(ToolActivationTest, TheBrushShortcutCyclesThroughTheBrushes)
{
    QStringList brushes;
    for (int press = 0; press < 6; ++press) {
        const auto brush = activation->activateBrushToolEx();
        ASSERT_NE(brush, nullptr);
        brushes << brush->brush();
    }
    EXPECT_EQ(brushes, (QStringList{"Pencil", "Ballpoint", "FeltTip", "Highlighter", "PaintBrush", "Pencil"}));
}

TEST_F(ToolActivationTest, LineToolTemplatesCarryTheKindsDecorations)
{
    const QString winged = TXLineDecoration::wingedDecoration();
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
    for (const QString& name : {QStringLiteral("NoSuchShape"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        const auto tool = canvas::ToolActivation::makeFigureToolWithShape(name);
        const auto shape = std::dynamic_pointer_cast<TXBaseShape>(tool->templateFigure());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->shapeShifterName(), TXShapeShifter::defaultShapeName());
        ASSERT_NE(shape->shapeShifter(), nullptr);
    }
    // A menu index without an item draws the default shape too, and draws.
    const auto tool = activation->activateFigureTool(999);
    ASSERT_NE(tool, nullptr);
    drag(QPointF(100, 100), QPointF(200, 200));
    const auto created = std::dynamic_pointer_cast<TXBaseShape>(model.layer->figures().back());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->shapeShifterName(), TXShapeShifter::defaultShapeName());
}

TEST_F(ToolActivationTest, TheShapesSettingGivesTheFigureMenusShapes)
{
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
    EXPECT_EQ(builtIn.size(), 36);
}

TEST_F(ToolActivationTest, TheFigureSegmentBringsBackTheLastChosenShape)
{
    defaults().setObjectForKey(QStringLiteral("Circle,Cloud"), "Shapes");
    const auto cloud = activation->activateFigureTool(1);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<TXBaseShape>(cloud->templateFigure())->shapeShifterName(),
              QStringLiteral("Cloud"));
    activation->activateSelectionTool();
    EXPECT_EQ(activation->activateFigureTool(), cloud);
    // The shortcut moves on, wrapping after the last shape.
    EXPECT_EQ(std::dynamic_pointer_cast<TXBaseShape>(activation->activateFigureToolEx()->templateFigure())
                  ->shapeShifterName(),
              QStringLiteral("Circle"));
}

TEST_F(ToolActivationTest, AReadOnlyProjectOnlyActivatesTheSelectionTool)
{
    model.context->readOnly = true;
    EXPECT_EQ(activation->activateTextTool(), nullptr);
    EXPECT_EQ(activation->activateLineTool(), nullptr);
    EXPECT_EQ(activation->activateFigureTool(), nullptr);
    EXPECT_EQ(activation->activateBrushTool(), nullptr);
    EXPECT_EQ(activation->activateEraserTool(), nullptr);
    EXPECT_EQ(activation->activateLineToolEx(), nullptr);
    EXPECT_NE(activation->activateSelectionTool(), nullptr);
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

TEST_F(ToolActivationTest, TheMemoryCheckWarnsAboveHalfAndRefusesAboveAllInstalledMemory)
{
    installedMegabytes = 1000;
    struct Case {
        quint32 required;
        int answer; // 0: no alert expected
        bool brush;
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
        AlertResponder::shared().reset();
        setRequiredMemory(c.required);
        activation->activateTextTool();
        if (c.answer)
            AlertResponder::shared().queueAlertAnswer(c.answer);
        const auto brush = activation->activateBrushTool();
        EXPECT_EQ(brush != nullptr, c.brush);
        EXPECT_EQ(activation->isSelectionToolActivated(), !c.brush);
        ASSERT_EQ(AlertResponder::shared().alerts().size(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(AlertResponder::shared().alerts().front().request.messageText, QString::fromLatin1(c.title));
        }
    }
}

TEST_F(ToolActivationTest, TheMemoryWarningNamesTheSizeAndCanBeSuppressed)
{
    installedMegabytes = 2000;
    setRequiredMemory(1536);
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, true);
    ASSERT_NE(activation->activateBrushTool(), nullptr);
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_TRUE(AlertResponder::shared().alerts().front().request.informativeText.contains(QStringLiteral("1.536 GB")));
    EXPECT_TRUE(defaults().boolForKey("Scribble Hide Memory Warning"));

    // Suppressed: the next activation asks nothing.
    ASSERT_NE(activation->activateBrushTool(), nullptr);
    EXPECT_EQ(AlertResponder::shared().alerts().size(), 1);
}

TEST_F(ToolActivationTest, MemorySizesReadInMegabytesOrGigabytes)
{
    EXPECT_EQ(canvas::ToolActivation::formattedMemorySize(999), QStringLiteral("999 MB"));
    EXPECT_EQ(canvas::ToolActivation::formattedMemorySize(1000), QStringLiteral("1 GB"));
    EXPECT_EQ(canvas::ToolActivation::formattedMemorySize(1536), QStringLiteral("1.536 GB"));
}

TEST_F(ToolActivationTest, TheEraserHasNoMemoryCheck)
{
    installedMegabytes = 10;
    setRequiredMemory(100);
    EXPECT_NE(activation->activateEraserTool(), nullptr);
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

} // namespace
