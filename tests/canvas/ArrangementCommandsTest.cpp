/*
 * Runs the canvas view's arrangement commands (locking, stacking order, grouping, sibling moves in
 * collections, layer switching) on a small model and checks what they leave in the model, the
 * selection and the undo stack. A test builds its figures, makes further setup edits through the
 * quiet path, selects, then calls a command by member pointer with no sender. Setup has to come
 * before the command and leave no undo step, because many checks expect exactly one step
 * afterwards. Table-driven tests reuse one fixture across their cases, so they reset whatever the
 * previous case left behind.
 */
#include "tools/ToolTestSupport.h"

#include "controls/BezelController.h"
#include "controls/text/CurrentEvent.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXGroupFigure.h"

#include <QLabel>

#include <functional>

using namespace tavlocore;

namespace {

// Restriction masks are combined with |, so one figure can hold several locks next to unrelated
// bits such as the no-print one.
constexpr quint32 kLock = kTXRestrictionLocked;
constexpr quint32 kEditing = kTXRestrictionEditingLocked;
constexpr quint32 kPosition = kTXRestrictionPositionLocked;

using Command = void (canvas::IdeaSpaceView::*)(QObject*);

// Adds figure, collection and bezel helpers to the canvas fixture, which supplies model, view and
// undo().
class ArrangementCommandsTest : public CanvasToolTest {
protected:
    // The shape is a 40 by 40 square that joins the model at once. Calls 80 apart, such as x = 40
    // and x = 120, leave a gap of 40 between the squares; calls 10 apart make them overlap.
    std::shared_ptr<TXBaseShape> addShape(double x, double y = 40)
    {
        auto shape = TXBaseShape::create();
        shape->setBounds(QRectF(x, y, 40, 40));
        return model.add(shape);
    }

    // Setup edits go through here so that they add no undo step. Made directly, they could be
    // counted along with the step of the command under test.
    void quietly(const std::function<void()>& change) { model.context->quietly(change); }

    // The commands take a sender object, and the tests pass null for it. The command is a pointer
    // to member so that case tables can hold it as plain data.
    void run(Command command) { std::invoke(command, view, nullptr); }

    // Takes the layout by value and moves it into the collection. A caller that passes a stored
    // pointer, as the case table of the board test does, keeps its own reference.
    std::shared_ptr<TXCollectionFigure> addCollection(std::shared_ptr<TXCollectionLayout> layout)
    {
        auto collection = TXCollectionFigure::create(QString(), std::move(layout));
        model.add(collection);
        quietly([&] { collection->moveToPoint(QPointF(100, 300)); });
        return collection;
    }

    // A null parent puts the item at the top level, which childrenOfFigure(nullptr) reads back.
    // Items line up in the order of the calls, and the sibling tests rely on that for their
    // starting order.
    std::shared_ptr<TXTextFigure> addItem(
        const std::shared_ptr<TXCollectionFigure>& collection, const std::shared_ptr<TXBaseFigure>& parent)
    {
        auto item = TXTextFigure::create();
        item->setBounds(QRectF(0, 0, 80, 20));
        quietly([&] { collection->addChildFigure(item, parent); });
        return item;
    }

    // A missing text field and an empty one both read as an empty string, so an empty result means
    // that no text was shown since the last clearBezel().
    static QString bezelText()
    {
        const QLabel* field = controls::BezelController::sharedBezelController()->textField();
        return field ? field->text() : QString();
    }

    // The bezel controller is shared, so text from an earlier step would otherwise still be there
    // and pass for a new message.
    static void clearBezel()
    {
        controls::BezelController::sharedBezelController()->window();
        if (QLabel* field = controls::BezelController::sharedBezelController()->textField())
            field->clear();
    }
};

// Each case checks the bits after the command, after undo and after redo. For example, unlock
// turns full, editing and position lock plus no-print into no-print alone; undo brings the four
// back, and redo leaves no-print again.
TEST_F(ArrangementCommandsTest, LocksChangeOnlyTheFiguresOwnLockBits)
{
    // Both masks are the figure's own bits, without what a container adds.
    struct Case {
        const char* name;
        Command command;
        quint32 before;
        quint32 after;
        const char* actionName;
    };
    const Case cases[] = {
        {"lock editing keeps a position lock", &canvas::IdeaSpaceView::lockEditing, kPosition, kEditing | kPosition,
            "Lock Editing"},
        {"lock replaces both by the full lock", &canvas::IdeaSpaceView::lock, kEditing | kPosition, kLock, "Lock"},
        {"lock position lifts the full lock", &canvas::IdeaSpaceView::lockPosition, kLock, kPosition, "Lock Position"},
        {"lock position keeps an editing lock", &canvas::IdeaSpaceView::lockPosition, kEditing, kEditing | kPosition,
            "Lock Position"},
        {"unlock clears every lock and nothing else", &canvas::IdeaSpaceView::unlock,
            kLock | kEditing | kPosition | kTXRestrictionNoPrint, kTXRestrictionNoPrint, "Unlock"},
        {"lock keeps the other bits", &canvas::IdeaSpaceView::lock, kTXRestrictionNoExport,
            kTXRestrictionNoExport | kLock, "Lock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The undo and redo of the previous case leave a step on the stack, which would spoil the
        // count of one below.
        undo().removeAllActions();
        const auto figure = addShape(40);
        quietly([&] { figure->setRestrictions(c.before); });
        view->addFigureAsOnlySelection(figure);
        run(c.command);
        // Passing false leaves out the locks of containers, so the value compared is just what the
        // command wrote on the figure itself.
        EXPECT_EQ(figure->restrictionsIncludeInherited(false), c.after);
        expectOneUndoStep(platform::localizedString(c.actionName));
        undo().undo();
        EXPECT_EQ(figure->restrictionsIncludeInherited(false), c.before) << "undo gives the old bits back";
        undo().redo();
        EXPECT_EQ(figure->restrictionsIncludeInherited(false), c.after);
    }
}

// An item is on when both figures hold its lock, mixed when one does and off when neither does. A
// full lock counts for the editing and position items too, so one fully locked figure of two makes
// the three items mixed, while two position locks turn on the position item alone.
TEST_F(ArrangementCommandsTest, TheLockItemsMarkHowMuchOfTheSelectionHoldsTheirLock)
{
    const auto first = addShape(40);
    const auto second = addShape(120);
    // The last three fields are the expected menu states of the lock, editing and position items.
    struct Case {
        const char* name;
        quint32 firstBits;
        quint32 secondBits;
        int lock;
        int editing;
        int position;
    };
    const Case cases[] = {
        {"nothing locked", 0, 0, platform::ControlStateValueOff, platform::ControlStateValueOff,
            platform::ControlStateValueOff},
        {"one of two locked", kLock, 0, platform::ControlStateValueMixed, platform::ControlStateValueMixed,
            platform::ControlStateValueMixed},
        {"both position-locked", kPosition, kPosition, platform::ControlStateValueOff, platform::ControlStateValueOff,
            platform::ControlStateValueOn},
        {"both fully locked", kLock, kLock, platform::ControlStateValueOn, platform::ControlStateValueOn,
            platform::ControlStateValueOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two figures serve in each case; setting the restrictions replaces the bits of the
        // case before, so no reset is needed.
        quietly([&] {
            first->setRestrictions(c.firstBits);
            second->setRestrictions(c.secondBits);
        });
        view->addFiguresAsOnlySelection({first, second});
        // A fresh item per query keeps the state set by one validation from showing up in the
        // next.
        const auto stateOf = [&](const char* action) {
            platform::MenuItem item(QString(), QString::fromLatin1(action), QString());
            view->validateMenuItem(&item);
            return item.state();
        };
        EXPECT_EQ(stateOf("lock:"), c.lock);
        EXPECT_EQ(stateOf("lockEditing:"), c.editing);
        EXPECT_EQ(stateOf("lockPosition:"), c.position);
    }
}

// The member has an editing lock of its own and sits in a fully locked group. Unlock clears the
// member's bits to 0 and does not reach up to the group, so the member still counts as locked
// through it.
TEST_F(ArrangementCommandsTest, UnlockLeavesALockInheritedFromTheContainer)
{
    const auto member = addShape(40);
    const auto other = addShape(120);
    auto group = TXGroupFigure::create();
    // The shapes already stand in the layer, so they are taken out before they become members;
    // otherwise they would be in the layer and in the group at once.
    quietly([&] {
        model.layer->removeFigure(member);
        model.layer->removeFigure(other);
        group->addMember(member);
        group->addMember(other);
        model.layer->addFigure(group);
        group->setRestrictions(kLock);
        member->setRestrictions(kEditing);
    });
    view->addFigureAsOnlySelection(member);
    run(&canvas::IdeaSpaceView::unlock);
    EXPECT_EQ(member->restrictionsIncludeInherited(false), 0u);
    EXPECT_TRUE(member->isRestrictionEnabledIncludeInherited(kLock, true)) << "the group's lock still holds";
    EXPECT_EQ(group->restrictionsIncludeInherited(false), kLock);
}

TEST_F(ArrangementCommandsTest, ShiftTurnsTheStepwiseOrderIntoFrontAndBack)
{
    // Indexes are positions in the layer. With Shift, bring forward takes the figure from 1 to 3
    // instead of 2, and the undo step carries the name of the command it turned into.
    struct Case {
        const char* name;
        Command command;
        Qt::KeyboardModifiers modifiers;
        int movedIndex;
        int expectedIndex;
        const char* actionName;
    };
    // Four figures, back (0) to front (3).
    const Case cases[] = {
        {"one step forward", &canvas::IdeaSpaceView::bringForward, {}, 1, 2, "Bring Forward"},
        {"Shift: all the way to the front", &canvas::IdeaSpaceView::bringForward, Qt::ShiftModifier, 1, 3,
            "Bring to Front"},
        {"one step back", &canvas::IdeaSpaceView::sendBackward, {}, 2, 1, "Send Backward"},
        {"Shift: all the way to the back", &canvas::IdeaSpaceView::sendBackward, Qt::ShiftModifier, 2, 0,
            "Send to Back"},
        {"to the front", &canvas::IdeaSpaceView::bringToFront, {}, 0, 3, "Bring to Front"},
        {"to the back", &canvas::IdeaSpaceView::sendToBack, {}, 3, 0, "Send to Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quietly([&] {
            // The loop runs over a copy of the list, because removing a figure changes the layer's
            // own list.
            for (const auto& figure : TXFigureList(model.layer->figures()))
                model.layer->removeFigure(figure);
        });
        undo().removeAllActions();
        TXFigureList pile;
        // The layer was just emptied, so pile[i] stands at layer index i, which the case table
        // counts on. The squares overlap by 30.
        for (int i = 0; i < 4; ++i)
            pile.push_back(addShape(40 + 10 * i));
        view->addFigureAsOnlySelection(pile[size_t(c.movedIndex)]);
        {
            // The modifiers hold just for this block, so Shift is not still held during the checks
            // or in the next case.
            const controls::CurrentEventModifiersScope held(c.modifiers);
            run(c.command);
        }
        EXPECT_EQ(model.layer->indexOfFigure(pile[size_t(c.movedIndex)]), c.expectedIndex);
        expectOneUndoStep(platform::localizedString(c.actionName));
    }
}

TEST_F(ArrangementCommandsTest, GroupIsOneStepThatUndoAndRedoSelectRightly)
{
    const auto a = addShape(40);
    const auto b = addShape(120);
    const auto c = addShape(200);
    view->addFiguresAsOnlySelection({a, b});
    run(&canvas::IdeaSpaceView::group);

    // Stops here if grouping did not leave two figures, since the checks below take the front and
    // back of the list.
    ASSERT_EQ(model.layer->figures().size(), 2u);
    // The group stands where its frontmost member stood, behind the third.
    const auto made = std::dynamic_pointer_cast<TXGroupFigure>(model.layer->figures().front());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->members(), (TXFigureList{a, b}));
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{made}));
    EXPECT_EQ(model.layer->figures().back(), c);

    expectOneUndoStep(platform::localizedString("Group"));
    undo().undo();
    // The layer gets back its members in their old order, with the group gone.
    EXPECT_EQ(model.layer->figures(), (TXFigureList{a, b, c}));
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{a, b})) << "undo gives the old selection back";
    undo().redo();
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{made})) << "redo selects the group again";
}

// Covers three ways a selected group can stand: free, locked by its own bit, and unlocked itself
// but inside a locked group. Just the first is taken apart.
TEST_F(ArrangementCommandsTest, UngroupSkipsGroupsUnderAnyLock)
{
    // Builds a group of two shapes in the layer; the second shape starts 50 to the right of the
    // first, which leaves a gap of 10.
    const auto makeGroup = [&](double x) {
        const auto first = addShape(x);
        const auto second = addShape(x + 50);
        auto group = TXGroupFigure::create();
        quietly([&] {
            model.layer->removeFigure(first);
            model.layer->removeFigure(second);
            group->addMember(first);
            group->addMember(second);
            model.layer->addFigure(group);
        });
        return group;
    };
    const auto free = makeGroup(40);
    const auto positionLocked = makeGroup(200);
    quietly([&] { positionLocked->setRestrictions(kPosition); });
    const auto inner = makeGroup(400);
    auto outer = TXGroupFigure::create();
    const auto beside = addShape(600);
    quietly([&] {
        model.layer->removeFigure(inner);
        model.layer->removeFigure(beside);
        outer->addMember(inner);
        outer->addMember(beside);
        model.layer->addFigure(outer);
        outer->setRestrictions(kEditing);
    });
    // The members are copied before the command runs, because they are what the selection must
    // hold once the group has been dissolved.
    const TXFigureList freeMembers = free->members();

    view->addFiguresAsOnlySelection({free, positionLocked, inner});
    run(&canvas::IdeaSpaceView::ungroup);
    EXPECT_EQ(view->selectedFigures(), freeMembers);
    // A negative index means the figure is not in the layer.
    EXPECT_LT(model.layer->indexOfFigure(free), 0);
    EXPECT_GE(model.layer->indexOfFigure(positionLocked), 0) << "a locked group stays";
    EXPECT_EQ(inner->containingFigure(), outer) << "a group inside a locked one stays";
    expectOneUndoStep(platform::localizedString("Ungroup"));
    undo().undo();
    EXPECT_GE(model.layer->indexOfFigure(free), 0);
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{free, positionLocked, inner}));

    // Clearing the stack makes sure that the action name checked at the end comes from the second
    // ungroup, which meets a locked group alone and still leaves a step of that name.
    undo().removeAllActions();
    view->addFiguresAsOnlySelection({positionLocked});
    run(&canvas::IdeaSpaceView::ungroup);
    EXPECT_TRUE(view->selectedFigures().empty()) << "nothing to ungroup leaves nothing selected";
    EXPECT_EQ(undo().undoActionName(), platform::localizedString("Ungroup"));
}

// The child is already the first under its parent, so it can't rise among its siblings. In a list
// the top level stays first, second; on a board the parent rises in its place, giving second,
// first.
TEST_F(ArrangementCommandsTest, OnlyABoardLetsParentsMoveAlongWithTheirItems)
{
    struct Case {
        const char* name;
        std::shared_ptr<TXCollectionLayout> layout;
        bool parentMoves;
    };
    const Case cases[] = {
        {"a list", TXListLayout::collectionLayout(), false},
        {"a board", TXCompositionLayout::collectionLayout(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto collection = addCollection(c.layout);
        const auto first = addItem(collection, nullptr);
        const auto second = addItem(collection, nullptr);
        const auto child = addItem(collection, second);
        addItem(collection, second);
        view->addFigureAsOnlySelection(child);
        // The command reaches the collection through the selected item, so this must hold before
        // the move means anything.
        ASSERT_EQ(view->selectedCollectionFigureViaSelectedItem(), collection);
        run(&canvas::IdeaSpaceView::moveSelectedFiguresAboveSiblings);
        const TXFigureList top = collection->childrenOfFigure(nullptr);
        EXPECT_EQ(top.front(), c.parentMoves ? second : first);
        EXPECT_EQ(collection->childrenOfFigure(second).front(), child);
    }
}

TEST_F(ArrangementCommandsTest, SiblingMovesInAListAreOneStepEachWay)
{
    const auto list = addCollection(TXListLayout::collectionLayout());
    const auto first = addItem(list, nullptr);
    const auto second = addItem(list, nullptr);
    view->addFigureAsOnlySelection(first);
    run(&canvas::IdeaSpaceView::moveSelectedFiguresBelowSiblings);
    EXPECT_EQ(list->childrenOfFigure(nullptr), (TXFigureList{second, first}));
    expectOneUndoStep(QString());
    // The selection is not renewed: the move back depends on the first item still being selected
    // after the move down.
    run(&canvas::IdeaSpaceView::moveSelectedFiguresAboveSiblings);
    EXPECT_EQ(list->childrenOfFigure(nullptr), (TXFigureList{first, second}));
}

TEST_F(ArrangementCommandsTest, LayerStepsStopAtTheEndsAndNameTheNewLayer)
{
    std::shared_ptr<TXBaseLayer> top;
    // The layer added last lies on top, so "Front" is one step up from "Back", with nothing beyond
    // either.
    quietly([&] {
        model.layer->setName(QStringLiteral("Back"));
        top = TXBaseLayer::layerWithIdentifierName(QString(), QStringLiteral("Front"));
        model.drawing->addLayer(top);
    });
    view->setActiveLayer(model.layer);
    clearBezel();
    run(&canvas::IdeaSpaceView::gotoNextLayerDown);
    EXPECT_EQ(view->activeLayer(), model.layer);
    EXPECT_TRUE(bezelText().isEmpty()) << "no bezel at the bottom";

    run(&canvas::IdeaSpaceView::gotoNextLayerUp);
    EXPECT_EQ(view->activeLayer(), top);
    // The placeholder takes the layer's name, which gives the localized form of "Front Layer
    // Active".
    EXPECT_EQ(bezelText(), platform::localizedFormat("%@ Layer Active", {QStringLiteral("Front")}));

    // Without this the text of the step up would still be there, and the check for no bezel would
    // fail.
    clearBezel();
    run(&canvas::IdeaSpaceView::gotoNextLayerUp);
    EXPECT_EQ(view->activeLayer(), top);
    EXPECT_TRUE(bezelText().isEmpty()) << "no bezel at the top";

    run(&canvas::IdeaSpaceView::gotoNextLayerDown);
    EXPECT_EQ(view->activeLayer(), model.layer);
    EXPECT_EQ(bezelText(), platform::localizedFormat("%@ Layer Active", {QStringLiteral("Back")}));
    EXPECT_FALSE(undo().canUndo()) << "switching layers is no change to undo";
}

// The ten commands run one after another on the same model. The stack is not cleared between them,
// so the single check at the end speaks for the lot.
TEST_F(ArrangementCommandsTest, AReadOnlyProjectTakesNoArrangement)
{
    const auto a = addShape(40);
    const auto b = addShape(120);
    auto group = TXGroupFigure::create();
    const auto c = addShape(200);
    const auto d = addShape(280);
    quietly([&] {
        model.layer->removeFigure(c);
        model.layer->removeFigure(d);
        group->addMember(c);
        group->addMember(d);
        model.layer->addFigure(group);
    });
    const TXFigureList order = model.layer->figures();
    // Set after the figures are built, so that setup itself still goes through.
    model.context->readOnly = true;
    const Command commands[] = {
        &canvas::IdeaSpaceView::bringForward,
        &canvas::IdeaSpaceView::sendBackward,
        &canvas::IdeaSpaceView::bringToFront,
        &canvas::IdeaSpaceView::sendToBack,
        &canvas::IdeaSpaceView::lock,
        &canvas::IdeaSpaceView::lockEditing,
        &canvas::IdeaSpaceView::lockPosition,
        &canvas::IdeaSpaceView::unlock,
        &canvas::IdeaSpaceView::group,
        &canvas::IdeaSpaceView::ungroup,
    };
    for (const Command command : commands) {
        // Selected afresh each round, with two loose shapes and a group, so that both group and
        // ungroup have something they could act on.
        view->addFiguresAsOnlySelection({a, b, group});
        run(command);
        EXPECT_EQ(model.layer->figures(), order);
        for (const auto& figure : order)
            EXPECT_EQ(figure->restrictionsIncludeInherited(false), 0u);
    }
    EXPECT_FALSE(undo().canUndo());
}

} // namespace
