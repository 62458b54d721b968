// Stacking order, locks, groups, sibling moves and layer steps.
#include "canvas/IdeaSpaceView.h"

#include "canvas/tools/GestureUndoGroup.h"

#include "controls/BezelController.h"
#include "controls/HVZoomScrollView.h"
#include "controls/text/CurrentEvent.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXGroupFigure.h"

#include <algorithm>
#include <optional>

namespace canvas {

using namespace tavlocore;

namespace {

constexpr quint32 kAnyLock = kTXRestrictionLocked | kTXRestrictionEditingLocked | kTXRestrictionPositionLocked;

using StackingOperation = void (TXBaseLayer::*)(const TXFigureList&, bool);

void restack(IdeaSpaceView& view, StackingOperation operation, const char* actionName)
{
    const auto layer = view.activeInnerLayer();
    if (view.isReadOnly() || !layer)
        return;
    GestureUndoGroup step;
    step.begin(view.undoManager());
    ((*layer).*operation)(view.selectedUnlockedFiguresBackToFront(), false);
    step.end(platform::localizedString(actionName));
}

bool isShiftHeld()
{
    return controls::currentEventModifiers().testFlag(Qt::ShiftModifier);
}

// Every selected figure, locked ones too, so that a lock can be lifted: its
// own bits lose `cleared` and gain `set`; inherited locks stay in force.
void changeOwnLocks(IdeaSpaceView& view, quint32 cleared, quint32 set, const char* actionName)
{
    const TXFigureList selection = view.selectedFigures();
    if (view.isReadOnly() || selection.empty())
        return;
    GestureUndoGroup step;
    step.begin(view.undoManager());
    // First, so that undoing ends with the selection drawn afresh.
    view.undoableRefreshSelection();
    for (const auto& figure : selection)
        figure->setRestrictions((figure->restrictionsIncludeInherited(false) & ~cleared) | set);
    view.refreshSelection();
    step.end(platform::localizedString(actionName));
}

// The selection that undo (registered before the change) or redo
// (registered after it) ends with; it registers itself again each time, so
// every later undo and redo does the same.
void registerSelectionForUndo(IdeaSpaceView& view, const TXFigureList& figures)
{
    platform::UndoManager* undo = view.undoManager();
    if (!undo)
        return;
    // Weak: the undo stack must not keep removed figures alive.
    std::vector<std::weak_ptr<TXBaseFigure>> weak(figures.begin(), figures.end());
    undo->registerUndoWithTarget(&view, [&view, weak]() {
        TXFigureList alive;
        for (const auto& figure : weak) {
            if (auto locked = figure.lock())
                alive.push_back(locked);
        }
        view.addFiguresAsOnlySelection(alive);
        registerSelectionForUndo(view, alive);
    });
}

void stepLayer(IdeaSpaceView& view, int direction)
{
    const auto drawing = view.drawing();
    if (!drawing)
        return;
    const TXLayerList& layers = drawing->layers();
    const int index = drawing->indexOfLayer(view.activeLayer());
    const int next = index + direction;
    if (index < 0 || next < 0 || next >= int(layers.size()))
        return;
    const auto layer = layers[size_t(next)];
    view.setActiveLayer(layer);
    QWidget* over = view.enclosingScrollView();
    controls::BezelController::sharedBezelController()->showWithTextCenteredOverView(
        platform::localizedFormat("%@ Layer Active", {layer->name()}), over ? over : &view);
}

void moveAmongSiblings(IdeaSpaceView& view, bool above)
{
    const auto collection = view.selectedCollectionFigureViaSelectedItem();
    if (view.isReadOnly() || !collection
        || !collection->canMutateStructureForOperation(kTXStructureOperationSiblingMove))
        return;
    GestureUndoGroup step;
    step.begin(view.undoManager());
    // On a board the blocks that hold the items may move too.
    const bool canMoveParents = collection->isTabloidCollection();
    if (above)
        collection->moveFiguresAboveSiblingsCanMoveParents(view.selectedUnlockedFigures(), canMoveParents);
    else
        collection->moveFiguresBelowSiblingsCanMoveParents(view.selectedUnlockedFigures(), canMoveParents);
}

// What every member says, the group says too; where they differ it says
// nothing, so that no member's value is taken for all.
template <typename Read>
std::optional<int> sharedValue(const TXFigureList& members, Read read)
{
    std::optional<int> shared;
    for (const auto& member : members) {
        const int value = read(*member);
        if (shared && *shared != value)
            return std::nullopt;
        shared = value;
    }
    return shared;
}

void takeSharedMetaOfMembers(TXGroupFigure& group)
{
    if (const auto rating = sharedValue(group.members(), [](const TXBaseFigure& f) { return f.rating(); }))
        group.setRating(*rating);
    if (const auto checked = sharedValue(group.members(), [](const TXBaseFigure& f) { return f.checkedValue(); }))
        group.setCheckedValue(*checked);
}

} // namespace

void IdeaSpaceView::bringForward(QObject* sender)
{
    if (isShiftHeld()) {
        bringToFront(sender);
        return;
    }
    restack(*this, &TXBaseLayer::bringFiguresForwardAsGroup, "Bring Forward");
}

void IdeaSpaceView::sendBackward(QObject* sender)
{
    if (isShiftHeld()) {
        sendToBack(sender);
        return;
    }
    restack(*this, &TXBaseLayer::sendFiguresBackwardAsGroup, "Send Backward");
}

void IdeaSpaceView::bringToFront(QObject*)
{
    restack(*this, &TXBaseLayer::bringFiguresToFrontAsGroup, "Bring to Front");
}

void IdeaSpaceView::sendToBack(QObject*)
{
    restack(*this, &TXBaseLayer::sendFiguresToBackAsGroup, "Send to Back");
}

void IdeaSpaceView::lock(QObject*)
{
    changeOwnLocks(*this, kAnyLock, kTXRestrictionLocked, "Lock");
}

void IdeaSpaceView::lockEditing(QObject*)
{
    changeOwnLocks(
        *this, kTXRestrictionLocked | kTXRestrictionEditingLocked, kTXRestrictionEditingLocked, "Lock Editing");
}

void IdeaSpaceView::lockPosition(QObject*)
{
    changeOwnLocks(
        *this, kTXRestrictionLocked | kTXRestrictionPositionLocked, kTXRestrictionPositionLocked, "Lock Position");
}

void IdeaSpaceView::unlock(QObject*)
{
    changeOwnLocks(*this, kAnyLock, 0, "Unlock");
}

void IdeaSpaceView::group(QObject*)
{
    const auto layer = activeLayer();
    if (isReadOnly() || !layer)
        return;
    const TXFigureList members = selectedUnlockedFiguresBackToFront();
    // The layer groups only its own figures; fewer than two make no group,
    // and then there is no step either.
    const auto inLayer = std::count_if(
        members.begin(), members.end(), [&](const auto& figure) { return layer->indexOfFigure(figure) >= 0; });
    if (inLayer < 2)
        return;
    for (const auto& figure : members)
        stopViewingFigure(figure);
    GestureUndoGroup step;
    step.begin(undoManager());
    registerSelectionForUndo(*this, selectedFigures());
    const auto made = layer->groupExistingFigures(members);
    if (made) {
        if (!made->containsCollection())
            takeSharedMetaOfMembers(*made);
        addFigureAsOnlySelection(made);
        registerSelectionForUndo(*this, {made});
    }
    step.end(platform::localizedString("Group"));
}

void IdeaSpaceView::ungroup(QObject*)
{
    const auto layer = activeLayer();
    if (isReadOnly() || !layer)
        return;
    const TXFigureList kept = selectedFigures();
    GestureUndoGroup step;
    step.begin(undoManager());
    registerSelectionForUndo(*this, kept);
    TXFigureList members;
    for (const auto& figure : kept) {
        const auto group = std::dynamic_pointer_cast<TXGroupFigure>(figure);
        if (!group || group->isRestrictionEnabledIncludeInherited(kAnyLock, true))
            continue;
        const TXFigureList freed = layer->ungroup(group);
        members.insert(members.end(), freed.begin(), freed.end());
    }
    addFiguresAsOnlySelection(members);
    registerSelectionForUndo(*this, members);
    step.end(platform::localizedString("Ungroup"));
}

void IdeaSpaceView::moveSelectedFiguresAboveSiblings(QObject*)
{
    moveAmongSiblings(*this, true);
}

void IdeaSpaceView::moveSelectedFiguresBelowSiblings(QObject*)
{
    moveAmongSiblings(*this, false);
}

void IdeaSpaceView::gotoNextLayerUp(QObject*)
{
    stepLayer(*this, 1);
}

void IdeaSpaceView::gotoNextLayerDown(QObject*)
{
    stepLayer(*this, -1);
}

} // namespace canvas
