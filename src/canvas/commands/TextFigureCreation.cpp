/*
 * Inserts a new text figure next to the selection, or inside it, and opens it for editing. The
 * menu slots boil down to a mode number for createTextFigureWithMode, which then branches on the
 * selected collection: a table just moves the selection, a matrix gains a row, and otherwise a
 * figure is built, positioned and given to the layer or to the collection at the spot
 * itemPlacement works out. createTextFigureAtEndOfCollection changes the selection first and then
 * takes the same route, so the selection is the state that links the steps.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/FigurePlacement.h"
#include "hvcore/Geometry.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXKanbanLayout.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/view/TXEvent.h"

#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

// The modes travel as plain int, which is why itemPlacement keeps a branch for numbers outside
// this list. It also resolves Default to Child or Next.
enum TextFigureMode : int {
    kTextFigureModeDefault = 0,
    kTextFigureModeNext = 1,
    kTextFigureModePrevious = 2,
    kTextFigureModeChild = 3,
    kTextFigureModeParent = 4,
};

// The point for the complete bounds that puts the bounds on whole points.
QPointF completeOriginForIntegralBounds(const TXBaseFigure& figure, const QPointF& completeOrigin)
{
    // With bounds starting at (10, 10) and complete bounds at (7, 6) the offset is (3, 4). A
    // complete origin of (20.5, 30.2) puts the bounds at (23.5, 34.2), floored to (23, 34), so
    // (20, 30) is returned.
    const QPointF offset = figure.bounds().topLeft() - figure.completeBounds().topLeft();
    const QPointF bounds = completeOrigin + offset;
    return QPointF(std::floor(bounds.x()), std::floor(bounds.y())) - offset;
}

// A stack of a kanban board takes new cards only where the board lets it.
bool isKanbanStackRefusingFigures(const std::shared_ptr<TXCollectionFigure>& collection)
{
    if (!collection->isStackCollection())
        return false;
    const auto board = collection->containingCollection();
    if (!board || !board->isKanbanCollection())
        return false;
    const auto* layout = dynamic_cast<const TXKanbanLayout*>(board->layout());
    return layout && !layout->doesStackSupportAddFigure(collection);
}

// The neighbour's look without its content: an empty text, no meta.
std::shared_ptr<TXBaseFigure> emptyFigureLike(const TXTextFigure& neighbour)
{
    auto figure = std::dynamic_pointer_cast<TXAssetFigure>(neighbour.templateCopy());
    if (!figure)
        return nullptr;
    // The text is emptied next, so the look of the neighbour's characters has to be kept in the
    // default attributes.
    figure->setDefaultActiveTextAttributes(neighbour.activeTextAttributes());
    figure->setActiveText(TXAttributedString());
    figure->setMeta(TXFigureMeta());
    return figure;
}

// Where a new item goes in a collection; no value drops the figure.
struct ItemPlacement {
    // The figure that becomes the parent. It stays null, with index at kTXNotFound, when a tabloid
    // collection is steered by the hint alone.
    std::shared_ptr<TXBaseFigure> node;
    int index = kTXNotFound;
    int hint = kTXLayoutHintDefault;
    // The branches that hang under a new parent.
    TXFigureList movedFigures;
};

// Previous and Parent count from the first selected node, Next and Child from the last. With
// children A, B, C and the last two selected, Previous gives index 1 and Next gives index 3.
std::optional<ItemPlacement> itemPlacement(TXCollectionFigure& collection, const TXFigureList& selection, int mode)
{
    const bool isList = collection.isListCollection();
    const bool isTabloid = collection.isTabloidCollection();
    const TXCollectionNode* root = &collection.figureHierarchy();
    const TXFigureList ordered = collection.sortFiguresInIndexOrder(selection);
    ItemPlacement placement;
    placement.movedFigures =
        TXCollectionFigure::figuresForNodes(TXCollectionFigure::rootBranchNodesFromNodesInArray(
            collection.nodesForFigures(ordered)));
    // Nothing of the tree selected stands for its root.
    const TXCollectionNode* first = collection.firstNodeGivenFigures(selection);
    const TXCollectionNode* last = collection.lastNodeGivenFigures(selection);
    if (!first)
        first = root;
    if (!last)
        last = root;

    // An open list item with children is followed on screen by its first child, so the default
    // puts the new item there; otherwise it becomes the next sibling.
    if (mode == kTextFigureModeDefault) {
        const bool expandedParent = isList && !last->children.empty() && !last->collapsed();
        mode = expandedParent ? kTextFigureModeChild : kTextFigureModeNext;
    }
    // The root has no siblings, so when it is the last node every mode ends up adding a child.
    if (mode == kTextFigureModeChild || last == root) {
        if (isTabloid) {
            placement.hint = kTXLayoutHintCompositionChild;
            return placement;
        }
        placement.node = last->figure;
        // A list takes the child at the top, right under its parent; other collections append it,
        // so three children give index 3.
        placement.index = isList ? 0 : int(last->children.size());
        // A collapsed parent would hide the new child. The caller has its undo group open by now,
        // so this change belongs to the same step.
        collection.setFigureCollapsed(last->figure, false);
        return placement;
    }
    // Reads node->parent unchecked, so the cases below test for a parent before calling it.
    const auto indexUnderParent = [](const TXCollectionNode* node) {
        const auto& siblings = node->parent->children;
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == node)
                return int(i);
        }
        return kTXNotFound;
    };
    switch (mode) {
    case kTextFigureModeParent:
        if (isTabloid) {
            placement.hint = kTXLayoutHintCompositionParent;
            return placement;
        }
        // Outside a tabloid the new parent first goes in as a sibling at the first node's place;
        // createTextFigureWithMode then moves the selected branches under it.
        [[fallthrough]];
    case kTextFigureModePrevious:
        // Reached when the root is selected together with one of its descendants: first is then
        // the root, and nothing can go before it.
        if (!first->parent)
            return std::nullopt;
        placement.node = first->parent->figure;
        placement.index = indexUnderParent(first);
        return placement;
    case kTextFigureModeNext:
        if (!last->parent)
            return std::nullopt;
        placement.node = last->parent->figure;
        placement.index = indexUnderParent(last) + 1;
        return placement;
    default:
        platform::logLine(QStringLiteral("Canvas"),
                          QStringLiteral("Unable to create text figure due to unknow mode = %1").arg(mode));
        return std::nullopt;
    }
}

} // namespace

void IdeaSpaceView::createTextFigure(QObject*)
{
    createTextFigureWithMode(kTextFigureModeDefault);
}

void IdeaSpaceView::createNextTextFigure(QObject*)
{
    createTextFigureWithMode(kTextFigureModeNext);
}

void IdeaSpaceView::createPreviousTextFigure(QObject*)
{
    createTextFigureWithMode(kTextFigureModePrevious);
}

void IdeaSpaceView::createChildTextFigure(QObject*)
{
    createTextFigureWithMode(kTextFigureModeChild);
}

void IdeaSpaceView::createParentTextFigure(QObject*)
{
    createTextFigureWithMode(kTextFigureModeParent);
}

// The early returns up to the building of the figure come before the undo group is opened, so none
// of them leaves a group open. After that, success and failure both run through the one place that
// closes it.
void IdeaSpaceView::createTextFigureWithMode(int mode)
{
    if (isFigureEditing())
        stopEditingFigure();
    const auto drawing = this->drawing();
    const auto layer = activeLayer();
    if (!drawing || !layer)
        return;
    const auto collection = selectedCollectionFigureViaSelectedItem();
    const TXFigureList selection = selectedFigures();

    if (collection && isKanbanStackRefusingFigures(collection))
        return;
    // Nothing is created in a table: Previous steps back and every other mode, Child and Parent
    // included, steps forward.
    if (collection && collection->isTableCollection()) {
        if (mode == kTextFigureModePrevious)
            selectPreviousFigure();
        else
            selectNextFigure();
        return;
    }
    // Several selected figures give no neighbour, so the new figure gets the default style, though
    // itemPlacement still uses the whole selection.
    const std::shared_ptr<TXBaseFigure> neighbour = selection.size() == 1 ? selection.front() : nullptr;

    if (collection && collection->isMatrixCollection()) {
        auto* matrix = dynamic_cast<TXMatrixLayout*>(collection->layout());
        if (!neighbour || !matrix)
            return;
        const int row = matrix->indexOfRowWithFigure(neighbour);
        if (row < 0)
            return;
        const bool below = mode == kTextFigureModeDefault || mode == kTextFigureModeNext;
        // For a neighbour in row 2, Default and Next insert row 3; the other modes insert at 2,
        // ahead of the neighbour's row.
        const int newRow = below ? row + 1 : row;
        if (!matrix->insertRowAtIndex(newRow))
            return;
        if (const auto cell = matrix->figureAtRowColumn(newRow, 0)) {
            addFigureAsOnlySelection(cell);
            startEditingFigureWithEvent(cell, TXEvent());
        }
        return;
    }

    const auto textNeighbour = std::dynamic_pointer_cast<TXTextFigure>(neighbour);
    // A collection's root does not pass its look on; a figure made from it starts with the default
    // style.
    const bool lendsItsLook = textNeighbour && !(collection && collection->isRootFigure(neighbour));
    std::shared_ptr<TXBaseFigure> figure = lendsItsLook ? emptyFigureLike(*textNeighbour) : nullptr;
    if (figure) {
        figure->setDrawing(drawing);
        if (!collection)
            figure->setAttributesWithStyle(textNeighbour->currentStyle());
    } else {
        figure = TXTextFigure::create();
        figure->setDrawing(drawing);
        figure->setupWithDefaultStyle();
    }
    // The stacking and centring below work from the figure's size, so it has to be settled first.
    figure->setBoundsToNaturalBounds();

    if (m_host)
        m_host->activateSelectionTool(-1);

    const QRectF bounds = figure->bounds();
    if (!neighbour) {
        const QRectF area = FigurePlacement(this).visibleRect();
        // toAlignedRect rounds outwards, so a fractional origin can make the figure a point
        // larger: x 10.4 with width 100 becomes x 10 with width 101.
        figure->setBounds(QRectF(topThirdRectOriginInRect(bounds, area), bounds.size()).toAlignedRect());
    } else {
        const QRectF own = figure->completeBounds();
        const QRectF anchor = neighbour->completeBounds();
        const QPointF origin = mode == kTextFigureModePrevious ? leftStackRectOriginOverRect(own, anchor)
                                                               : leftStackRectOriginUnderRect(own, anchor);
        figure->moveCompleteBoundsToPoint(completeOriginForIntegralBounds(*figure, origin));
    }

    platform::UndoManager* undo = undoManager();
    // Opening a collapsed node, adding the figure and moving branches under it have to be undone
    // together.
    if (undo)
        undo->beginUndoGrouping();
    bool placed = false;
    if (!collection) {
        const TXGridConstrainer* grid = drawing->gridConstrainer();
        // The static cast relies on both ways of building the figure above yielding an asset
        // figure.
        const auto text = std::static_pointer_cast<TXAssetFigure>(figure);
        if (grid && grid->isVerticalSnapEnabled() && !grid->isHorizontalSnapEnabled()) {
            // Lined paper: the text's lines sit on the grid's lines.
            const QPointF snapped = constrainPoint(figure->bounds().topLeft());
            // The figure is raised by its margin so that the text, not the frame, meets the line:
            // a snapped y of 60 with a margin of 4 puts the frame at 56.
            figure->moveToPoint(hvcore::offsetPoint(snapped, 0, -text->internalMargin()));
            text->setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(grid->minorSize(), grid->minorSize(),
                                                                                 -1.0, -1.0);
        }
        layer->addFigure(figure);
        // The figure is asked where it ended up, so a layer that did not take it counts as a
        // failure.
        placed = figure->layer() == layer;
    } else if (collection->canMutateStructureForOperation(kTXStructureOperationTextCreation)) {
        if (const std::optional<ItemPlacement> target = itemPlacement(*collection, selection, mode)) {
            const TXFigureList done =
                collection->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
                    {figure}, nullptr, nullptr, target->node, target->index, kHugePoint, selection, true,
                    target->hint);
            placed = !done.empty();
            // The new parent must already be in the tree before branches can be moved under it. In
            // a tabloid the layout hint stands for this step.
            if (placed && mode == kTextFigureModeParent && !collection->isTabloidCollection())
                collection->moveFiguresToChildrenOfFigure(target->movedFigures, figure);
        }
    }
    if (undo) {
        if (placed)
            undo->setActionName(platform::localizedString("Insert Text"));
        undo->endUndoGrouping();
    }
    if (!placed)
        return;
    scrollRectToVisible(figure->drawingBounds());
    startEditingFigureWithEvent(figure, TXEvent());
}

namespace {

// The collection a menu item carries; null for other senders.
std::shared_ptr<TXCollectionFigure> collectionOfSender(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    const auto figure = item ? item->representedObject().value<std::shared_ptr<TXBaseFigure>>() : nullptr;
    return figure && figure->isCollection() ? std::static_pointer_cast<TXCollectionFigure>(figure) : nullptr;
}

} // namespace

void IdeaSpaceView::createFirstTextFigureInCollection(QObject* sender)
{
    createTextFigureAtEndOfCollection(collectionOfSender(sender), true);
}

void IdeaSpaceView::createLastTextFigureInCollection(QObject* sender)
{
    createTextFigureAtEndOfCollection(collectionOfSender(sender), false);
}

// Looks for a collection in the argument, then through the selected item, then as the single
// unlocked selected figure. Without one, this is a plain Previous or Next.
void IdeaSpaceView::createTextFigureAtEndOfCollection(std::shared_ptr<TXCollectionFigure> collection, bool first)
{
    if (!collection)
        collection = selectedCollectionFigureViaSelectedItem();
    if (!collection) {
        const TXFigureList unlocked = selectedUnlockedFigures();
        if (unlocked.size() == 1 && unlocked.front()->isCollection())
            collection = std::static_pointer_cast<TXCollectionFigure>(unlocked.front());
    }
    if (!collection) {
        createTextFigureWithMode(first ? kTextFigureModePrevious : kTextFigureModeNext);
        return;
    }
    const auto root = collection->rootFigure();
    if (!root) {
        createTextFigureWithMode(kTextFigureModeDefault);
        return;
    }
    const TXFigureList children = collection->childrenOfFigure(root);
    if (children.empty()) {
        addFigureAsOnlySelection(root);
        createTextFigureWithMode(kTextFigureModeChild);
        return;
    }
    // The outermost child becomes the selection that itemPlacement measures from: among three
    // children, Previous yields index 0 and Next yields index 3.
    addFigureAsOnlySelection(first ? children.front() : children.back());
    createTextFigureWithMode(first ? kTextFigureModePrevious : kTextFigureModeNext);
}

} // namespace canvas
