// The window's canvas tools: each key brings its tool, pressed again the next
// variant; the segment menus choose a variant; each pane has its own tools.
#include "CanvasJourneyFixture.h"

#include "canvas/tools/CreationTool.h"
#include "canvas/tools/SelectTool.h"
#include "canvas/tools/TextTool.h"
#include "project/ContentController.h"
#include "tavlocore/figures/TXBaseShape.h"

#include "platform/MenuItem.h"

#include <QMenu>

#include <memory>

namespace tavlo::journeys {
namespace {

using ToolJourneyTest = CanvasJourney;
using canvas::ToolActivation;

// Casting a null pointer gives null, so a missing tool, a tool that is not a CreationTool and a
// template that is not a TXBaseShape all end in an empty name, which fails a comparison instead of
// crashing.
QString shapeOf(const std::shared_ptr<tavlocore::TXBaseTool>& tool)
{
    const auto creation = std::dynamic_pointer_cast<canvas::CreationTool>(tool);
    const auto shape =
        creation ? std::dynamic_pointer_cast<tavlocore::TXBaseShape>(creation->templateFigure()) : nullptr;
    return shape ? shape->shapeShifterName() : QString();
}

// The line kind whose cached tool of the primary pane the tool is; -1 for none.
int lineKindOf(project::ProjectController* controller, const std::shared_ptr<tavlocore::TXBaseTool>& tool)
{
    // Tools are matched by identity, not by type, and only against the primary pane's cache, so an
    // equal tool made elsewhere gives -1. Testing tool first keeps a null tool from matching an
    // empty cache entry.
    for (int kind = 0; kind < ToolActivation::kLineKindCount; ++kind)
        if (tool && controller->cachedPrimaryDrawingTools().cachedToolForKey(ToolActivation::lineToolKey(kind)) == tool)
            return kind;
    return -1;
}

TEST_F(ToolJourneyTest, TheLineAndFigureKeysMoveOnToTheNextVariantWhenPressedAgain)
{
    // Written before launch; with just two shapes the third press already has to wrap round.
    defaults().setObjectForKey(QStringLiteral("Circle,Cloud"), QStringLiteral("Shapes"));
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);

    QList<int> kinds;
    // Four presses over three kinds show the wrap. They leave kind 0 as the last one used, which
    // the final check of this test relies on.
    for (int press = 0; press < 4; ++press) {
        pressKey(view, QStringLiteral("l"));
        kinds << lineKindOf(frontController(), view->activeTool());
    }
    EXPECT_EQ(kinds, (QList<int>{0, 1, 2, 0})) << "the last used kind first, wrapping after the bidirectional";

    QStringList shapes;
    // The first press comes from a line tool, so it only brings the figure tool with Circle; the
    // next two presses move on.
    for (int press = 0; press < 3; ++press) {
        pressKey(view, QStringLiteral("f"));
        shapes << shapeOf(view->activeTool());
    }
    EXPECT_EQ(shapes, (QStringList{"Circle", "Cloud", "Circle"}));

    // From another tool the key brings back the variant chosen last.
    pressKey(view, QStringLiteral("f"));
    // The press before this one moved from Circle to Cloud. Going through the select tool means
    // the next figure key returns to Cloud instead of advancing to Circle.
    pressKey(view, QStringLiteral("v"));
    pressKey(view, QStringLiteral("f"));
    EXPECT_EQ(shapeOf(view->activeTool()), QStringLiteral("Cloud"));
    pressKey(view, QStringLiteral("l"));
    EXPECT_EQ(lineKindOf(frontController(), view->activeTool()), 0);
}

TEST_F(ToolJourneyTest, TheSegmentMenusChooseTheVariantAndItStaysChosen)
{
    defaults().setObjectForKey(QStringLiteral("Circle,Diamond"), QStringLiteral("Shapes"));
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();

    // The caller owns the created menu, and its items go with it, so diamond may be used only
    // while figures is alive.
    const std::unique_ptr<QMenu> figures(controller->createFigureToolSubmenu());
    ASSERT_EQ(figures->actions().size(), 2);
    auto* diamond = qobject_cast<platform::MenuItem*>(figures->actions().at(1));
    ASSERT_TRUE(diamond);
    // The tag is the position in the configured list, Circle 0 and Diamond 1, and the represented
    // object carries the shape's name.
    EXPECT_EQ(diamond->tag(), 1);
    EXPECT_EQ(diamond->representedObject().toString(), QStringLiteral("Diamond"));
    EXPECT_FALSE(diamond->icon().isNull());
    diamond->trigger();
    settle();
    EXPECT_EQ(shapeOf(view->activeTool()), QStringLiteral("Diamond"));
    EXPECT_EQ(controller->selectedDrawingToolSegment(), ToolActivation::kFigureSegment);

    const std::unique_ptr<QMenu> lines(controller->createLineToolSubmenu());
    ASSERT_EQ(lines->actions().size(), 3);
    // The entries follow the order of the line kinds, so the one at index 2 must activate kind 2.
    lines->actions().at(2)->trigger();
    settle();
    EXPECT_EQ(lineKindOf(frontController(), view->activeTool()), 2);

    const std::unique_ptr<QMenu> selections(controller->createSelectionToolSubmenu());
    ASSERT_EQ(selections->actions().size(), 3);
    selections->actions().at(1)->trigger();
    settle();
    // Kept so that the end of the test can compare instances.
    const auto select = std::dynamic_pointer_cast<canvas::SelectTool>(view->activeTool());
    ASSERT_TRUE(select);
    EXPECT_EQ(select->mode(), 1) << "only figures";
    EXPECT_TRUE(controller->isSelectionToolActivated());

    // The figure key brings back the shape chosen in the menu.
    pressKey(view, QStringLiteral("f"));
    EXPECT_EQ(shapeOf(view->activeTool()), QStringLiteral("Diamond"));
    pressKey(view, QStringLiteral("v"));
    // Pointer equality is stricter than comparing modes: the key must bring back the very tool the
    // menu activated.
    EXPECT_EQ(std::dynamic_pointer_cast<canvas::SelectTool>(view->activeTool()), select) << "the variant stays chosen";
}

TEST_F(ToolJourneyTest, EachPaneGetsItsOwnInstanceOfTheTool)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    project::ContentController* content = controller->contentController();
    // The second pane is opened before the key is pressed, so that one press has to supply a tool
    // for both.
    content->showSecondaryView(nullptr);
    settle();
    pressKey(view, QStringLiteral("t"));
    // True asks for the primary pane's tool, false for the secondary's.
    const auto primary = content->activeToolForPrimary(true);
    const auto secondary = content->activeToolForPrimary(false);
    ASSERT_TRUE(std::dynamic_pointer_cast<canvas::TextTool>(primary));
    ASSERT_TRUE(std::dynamic_pointer_cast<canvas::TextTool>(secondary));
    EXPECT_NE(primary, secondary);
    // Each pane's active tool must also be the one in that pane's own cache, under the same key,
    // so the two caches may not share an instance.
    EXPECT_EQ(primary, controller->cachedPrimaryDrawingTools().cachedToolForKey(QStringLiteral("TextTool")));
    EXPECT_EQ(secondary, controller->cachedSecondaryDrawingTools().cachedToolForKey(QStringLiteral("TextTool")));
    EXPECT_EQ(view->activeTool(), primary);
}

} // namespace
} // namespace tavlo::journeys
