/*
 * Sends layout and outline commands to a canvas view and checks the settings, tree, selection and
 * undo name they leave behind. Collections are prepared through `quietly`, and the command then
 * runs inside one `step`, so a single undo has to lead back to the prepared state. Commands that
 * read a number from their sender go through `sendTagged`, the others through `run`. Where a
 * command must do nothing, `markUndoStack` first puts a known name on top of the undo stack.
 */
#include "TextItemsFixture.h"

#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXTableLayout.h"

#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"

using namespace tavlocore;

namespace {

class CollectionLayoutCommandsTest : public TextItemsFixture {
protected:
    // The menu item with the tag, sent as one event's step.
    void sendTagged(const char* action, int tag)
    {
        platform::MenuItem item(QString(), QString::fromLatin1(action), QString());
        item.setTag(tag);
        // The lambda captures the local item by reference, so the step has to run it before
        // `sendTagged` returns.
        fixture.context->step([&] { platform::sendActionFromResponder(QString::fromLatin1(action), nullptr, &item, view); });
    }

    void run(const std::function<void()>& command) { fixture.context->step(command); }

    // Names a step of its own, so that a command that names none leaves it.
    void markUndoStack()
    {
        run([&] {
            // An empty undo action gives the step something to carry the name, though undoing it
            // changes nothing.
            fixture.context->undo.registerUndoWithTarget(nullptr, [] {});
            fixture.context->undo.setActionName(QStringLiteral("Earlier"));
        });
    }

    static TXMindmapLayout& mindmap(const std::shared_ptr<TXCollectionFigure>& collection)
    {
        // The reference cast throws `std::bad_cast` for a collection of another kind, so a mix-up
        // in a test fails at once.
        return dynamic_cast<TXMindmapLayout&>(*collection->layout());
    }

    std::shared_ptr<TXCollectionFigure> addCurvedMap(const char* title)
    {
        auto map = addCollection(TXMindmapLayout::collectionLayout(), title, {{"Idea"}});
        fixture.context->quietly([&] {
            // Both start values differ from what the commands set and line style 1 also differs
            // from the reset value 0, so a change, a reset and an undo can each be told from no
            // effect.
            mindmap(map).setArrangementStyle(kTXMindmapArrangementRight);
            mindmap(map).setLineStyle(1);
        });
        return map;
    }

    // The item's state as the menu shows it.
    int validatedState(const char* action, int tag)
    {
        platform::MenuItem item(QString(), QString::fromLatin1(action), QString());
        item.setTag(tag);
        // Validation writes the state into the item, and its answer must be true, so each state
        // check also requires the command to be enabled.
        EXPECT_TRUE(view->validateMenuItem(&item));
        return item.state();
    }
};

TEST_F(CollectionLayoutCommandsTest, RowAndColumnArrangementsTakeElbowLines)
{
    // All cases start from arrangement Right with line style 1. Tree, Org Chart and Right-Down
    // must switch the line style to 2, while Left and Radial must leave the 1 alone.
    const struct {
        const char* name;
        int arrangement;
        int lineStyle;
    } cases[] = {
        {"Tree", kTXMindmapArrangementTree, 2},
        {"Org Chart", kTXMindmapArrangementOrgChart, 2},
        {"Right-Down Map", kTXMindmapArrangementRightDown, 2},
        {"Left Map", kTXMindmapArrangementLeft, 1},
        {"Radial Map", kTXMindmapArrangementRadial, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto map = addCurvedMap("Plans");
        view->addFigureAsOnlySelection(map);
        sendTagged("takeMindmapArrangementStyleFrom:", c.arrangement);
        EXPECT_EQ(mindmap(map).arrangementStyle(), c.arrangement);
        EXPECT_EQ(mindmap(map).lineStyle(), c.lineStyle);
        EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Set Arrangement"));
        EXPECT_EQ(validatedState("takeMindmapArrangementStyleFrom:", c.arrangement), platform::ControlStateValueOn);
        // For Tree this single undo goes from Tree with line style 2 back to Right with 1; a
        // separate step for the line style would leave one of the two changed.
        fixture.context->undo.undo();
        EXPECT_EQ(mindmap(map).arrangementStyle(), kTXMindmapArrangementRight);
        EXPECT_EQ(mindmap(map).lineStyle(), 1) << "one step takes both back";
    }
}

TEST_F(CollectionLayoutCommandsTest, ALineStyleChangesTheSelectedMindMapsOnly)
{
    const auto map = addCurvedMap("Map");
    const auto other = addCurvedMap("Other");
    const auto list = addCollection(TXListLayout::collectionLayout(), "List", {{"A"}});
    const auto locked = addCurvedMap("Locked");
    fixture.context->quietly([&] { locked->setRestriction(kTXRestrictionLocked); });
    view->addFiguresAsOnlySelection({map, list, locked});
    // Taken before the command, so that the comparison below covers all stored settings of the
    // list, not just one.
    const QCborMap listSettings = list->layout()->storedSettings();

    sendTagged("takeMindmapLineStyleFrom:", 3);
    EXPECT_EQ(mindmap(map).lineStyle(), 3);
    EXPECT_EQ(mindmap(locked).lineStyle(), 1) << "a locked map stays";
    EXPECT_EQ(mindmap(other).lineStyle(), 1) << "an unselected map stays";
    EXPECT_EQ(list->layout()->storedSettings(), listSettings);
    EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Set Line Style"));
    // The selection still holds the list and the locked map with style 1, yet the state is On and
    // not Mixed: neither of them counts.
    EXPECT_EQ(validatedState("takeMindmapLineStyleFrom:", 3), platform::ControlStateValueOn);

    // A sender without a value does nothing.
    markUndoStack();
    // The marker has to come first: "Set Line Style" is already on top of the stack, so a needless
    // second step of that name would go unnoticed.
    run([&] { view->takeMindmapLineStyleFrom(nullptr); });
    sendTagged("takeMindmapLineStyleFrom:", -1);
    EXPECT_EQ(mindmap(map).lineStyle(), 3);
    EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Earlier"));

    view->addFiguresAsOnlySelection({map, other});
    // The two maps now have styles 3 and 1, so 3 is Mixed because one of them has it, and 0 is Off
    // because neither does.
    EXPECT_EQ(validatedState("takeMindmapLineStyleFrom:", 3), platform::ControlStateValueMixed);
    EXPECT_EQ(validatedState("takeMindmapLineStyleFrom:", 0), platform::ControlStateValueOff);
}

TEST_F(CollectionLayoutCommandsTest, ResetLayoutPutsEverySelectedCollectionBackToItsDefaults)
{
    const auto map = addCurvedMap("Map");
    const auto list = addCollection(TXListLayout::collectionLayout(), "List", {{"A"}});
    fixture.context->quietly([&] { list->layout()->setMargin(30); });
    view->addFiguresAsOnlySelection({map, list});
    run([&] { view->resetLayout(nullptr); });
    EXPECT_EQ(mindmap(map).lineStyle(), 0);
    // Compared with a newly made layout instead of a number, so the check follows the list's
    // default margin if that changes.
    EXPECT_EQ(list->layout()->margin(), TXListLayout::collectionLayout()->margin());
    EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Reset Layout"));
    fixture.context->undo.undo();
    EXPECT_EQ(mindmap(map).lineStyle(), 1);
    EXPECT_EQ(list->layout()->margin(), 30.0);
}

TEST_F(CollectionLayoutCommandsTest, IndentMovesTheOutermostSelectedBranchesInOutlineOrder)
{
    // Indenting puts an item under the sibling before it. With C selected before B, working in
    // selection order would put C under B first and give A(B(B1, C)); outline order moves B under
    // A, then C after it.
    const struct {
        const char* name;
        std::vector<const char*> selected;
        const char* after;
    } cases[] = {
        {"an item with its selected child", {"B", "B1"}, "Outline: A(B(B1)), C"},
        {"last item selected first", {"C", "B"}, "Outline: A(B(B1), C)"},
        {"the first item cannot", {"A"}, "Outline: A, B(B1), C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = addCollection(TXListLayout::collectionLayout(), "Outline", {{"A"}, {"B", {{"B1"}}}, {"C"}});
        TXFigureList selection;
        for (const char* text : c.selected)
            selection.push_back(item(*list, QString::fromLatin1(text)));
        view->addFiguresAsOnlySelection(selection);
        run([&] { view->indent(nullptr); });
        EXPECT_EQ(treeOf(*list), QString::fromLatin1(c.after));
        EXPECT_EQ(view->selectedFigures(), selection) << "the selection stays";
        // The step is named even for the first item, which has no sibling before it and so stays
        // in place.
        EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Indent Figures"));

        // Selects something else before the undo, so the selection check below cannot pass just
        // because nothing touched the selection.
        view->addFigureAsOnlySelection(list->rootFigure());
        fixture.context->undo.undo();
        EXPECT_EQ(treeOf(*list), QStringLiteral("Outline: A, B(B1), C"));
        EXPECT_EQ(view->selectedFigures(), selection) << "undo brings the selection back";
    }
}

TEST_F(CollectionLayoutCommandsTest, OutdentKeepsTheOutlineInReadingOrder)
{
    // When A2 moves out alone, A3 becomes its child: left under A it would be read before A2. When
    // both are selected, both move out and A3 stays a sibling.
    const struct {
        const char* name;
        std::vector<const char*> selected;
        const char* after;
    } cases[] = {
        {"a middle item takes the items after it", {"A2"}, "Outline: A(A1), A2(A3), B"},
        {"siblings keep their order", {"A2", "A3"}, "Outline: A(A1), A2, A3, B"},
        {"a top-level item cannot", {"B"}, "Outline: A(A1, A2, A3), B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list =
            addCollection(TXListLayout::collectionLayout(), "Outline", {{"A", {{"A1"}, {"A2"}, {"A3"}}}, {"B"}});
        TXFigureList selection;
        for (const char* text : c.selected)
            selection.push_back(item(*list, QString::fromLatin1(text)));
        view->addFiguresAsOnlySelection(selection);
        run([&] { view->outdent(nullptr); });
        EXPECT_EQ(treeOf(*list), QString::fromLatin1(c.after));
        EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Outdent Figures"));
        fixture.context->undo.undo();
        EXPECT_EQ(treeOf(*list), QStringLiteral("Outline: A(A1, A2, A3), B"));
    }
}

TEST_F(CollectionLayoutCommandsTest, LevelsChangeOnlyInsideAHierarchicalCollection)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), "Outline", {{"A"}, {"B"}});
    const auto table = addCollection(TXTableLayout::collectionLayout(), "Grid", {{"X"}, {"Y"}});
    const auto loose = textFigure("Loose");
    fixture.context->quietly([&] { fixture.layer->addFigure(loose); });
    // None of these selections holds an item of a list or mind map. Unlike an item that has no
    // room to move, they must not even leave a named step.
    const struct {
        const char* name;
        TXFigureList selection;
    } cases[] = {
        {"nothing selected", {}},
        {"the list itself", {list}},
        {"a figure outside collections", {loose}},
        {"cells of a table", {item(*table, QStringLiteral("Y"))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->addFiguresAsOnlySelection(c.selection);
        // Set anew for each case, so that a step named in one case cannot hide in the next.
        markUndoStack();
        run([&] { view->indent(nullptr); });
        run([&] { view->outdent(nullptr); });
        EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Earlier")) << "no step named";
        // Checked in all cases, so a command that falls back to some unselected list is caught
        // too.
        EXPECT_EQ(treeOf(*list), QStringLiteral("Outline: A, B"));
    }
}

} // namespace
