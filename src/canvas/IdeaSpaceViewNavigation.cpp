/*
 * Moves the selection from the most recently selected figure to a neighbour. When the selection is
 * an item of a collection, the collection's layout decides what lies in a direction. Otherwise
 * next and previous walk the drawing's figures in scanline order and scroll the chosen one into
 * view before selecting it. The parent and child menu items are validated with the same lookup
 * that their actions use, so a change to figureInDirection affects both.
 */
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include "hvcore/Geometry.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

namespace canvas {

using namespace tavlocore;

namespace {

const QString kIdeaSpaceTabTextFieldsOnly = QStringLiteral("Idea Space Tab Text Fields Only");

// Without a stored preference the walk visits figures of all kinds.
bool tabVisitsTextFiguresOnly()
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kIdeaSpaceTabTextFieldsOnly, false);
}

// The most recently selected figure.
std::shared_ptr<TXBaseFigure> anchorFigure(const IdeaSpaceView& view)
{
    const TXFigureList selection = view.selectedFigures();
    return selection.empty() ? nullptr : selection.back();
}

// What the layout of the collection whose item is selected finds in the
// direction from the anchor; none outside collections.
std::shared_ptr<TXBaseFigure> figureInDirection(const IdeaSpaceView& view, int direction)
{
    const auto anchor = anchorFigure(view);
    const auto collection = anchor ? view.selectedCollectionFigureViaSelectedItem() : nullptr;
    if (!collection || !collection->layout())
        return nullptr;
    return collection->layout()->figureInDirectionOfFigure(direction, anchor);
}

// When the layout finds nothing, the selection stays as it was.
void selectFigureInDirection(IdeaSpaceView& view, int direction)
{
    if (const auto figure = figureInDirection(view, direction))
        view.addFigureAsOnlySelection(figure);
}

// A null figure or one that is not an asset fails the cast and counts as not text.
bool isTextFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
    return asset && asset->isDisplayingAsTextFigure();
}

// The figure after (step 1) or before (step -1) the anchor in reading order,
// wrapping round; none when the walk comes back to the anchor.
std::shared_ptr<TXBaseFigure> stepInScanlineOrder(const TXFigureList& order, const TXBaseFigure* anchor, int step,
                                                  bool textOnly)
{
    const int count = int(order.size());
    // This stays -1 when the anchor is null or not in the list, and the walk then gives up.
    int start = -1;
    for (int i = 0; i < count && start < 0; ++i) {
        if (order[size_t(i)].get() == anchor)
            start = i;
    }
    if (start < 0 || count < 2)
        return nullptr;
    // Adding count before the remainder keeps the index from going negative when step is -1. With
    // four figures and start 0, the walk backwards visits 3, 2 and 1 and ends on reaching 0.
    for (int index = (start + step + count) % count; index != start; index = (index + step + count) % count) {
        const auto& candidate = order[size_t(index)];
        if (!textOnly || isTextFigure(candidate))
            return candidate;
    }
    return nullptr;
}

} // namespace

void IdeaSpaceView::selectLeftFigure()
{
    selectFigureInDirection(*this, kTXNavigationLeft);
}

void IdeaSpaceView::selectRightFigure()
{
    selectFigureInDirection(*this, kTXNavigationRight);
}

void IdeaSpaceView::selectUpFigure()
{
    selectFigureInDirection(*this, kTXNavigationUp);
}

void IdeaSpaceView::selectDownFigure()
{
    selectFigureInDirection(*this, kTXNavigationDown);
}

void IdeaSpaceView::selectNextFigure()
{
    if (selectedCollectionFigureViaSelectedItem())
        selectFigureInDirection(*this, kTXNavigationNext);
    else
        selectNextFigureOnIdeaSpaceOnlyEditable(tabVisitsTextFiguresOnly());
}

void IdeaSpaceView::selectPreviousFigure()
{
    // Going back needs a figure to start from, whereas selectNextFigure can begin with nothing
    // selected.
    if (isNothingSelected())
        return;
    if (selectedCollectionFigureViaSelectedItem())
        selectFigureInDirection(*this, kTXNavigationPrevious);
    else
        selectPreviousFigureOnIdeaSpaceOnlyEditable(tabVisitsTextFiguresOnly());
}

void IdeaSpaceView::selectNextFigureOnIdeaSpaceOnlyEditable(bool textOnly)
{
    const auto owner = drawing();
    if (!owner)
        return;
    const TXFigureList order = owner->figuresInScanlineOrder();
    std::shared_ptr<TXBaseFigure> chosen;
    // With no anchor to step from, the first figure in scanline order is taken, without the text
    // filter.
    if (isNothingSelected())
        chosen = order.empty() ? nullptr : order.front();
    else
        chosen = stepInScanlineOrder(order, anchorFigure(*this).get(), 1, textOnly);
    if (!chosen)
        return;
    scrollFigureToCentreUnlessVisible(chosen);
    addFigureAsOnlySelection(chosen);
}

void IdeaSpaceView::selectPreviousFigureOnIdeaSpaceOnlyEditable(bool textOnly)
{
    const auto owner = drawing();
    if (!owner || isNothingSelected())
        return;
    const auto chosen = stepInScanlineOrder(owner->figuresInScanlineOrder(), anchorFigure(*this).get(), -1, textOnly);
    if (!chosen)
        return;
    scrollFigureToCentreUnlessVisible(chosen);
    addFigureAsOnlySelection(chosen);
}

void IdeaSpaceView::scrollFigureToCentreUnlessVisible(const std::shared_ptr<TXBaseFigure>& figure)
{
    const auto owner = drawing();
    if (!owner || !figure)
        return;
    // Only the part of the view that lies over the drawing counts, so the figure is centred within
    // that part.
    const QRectF visible = visibleRect().intersected(owner->bounds());
    const QRectF bounds = figure->realizedBounds();
    // A figure that is only partly visible is still scrolled, because the whole of its bounds must
    // fit inside.
    if (visible.isEmpty() || visible.contains(bounds))
        return;
    // Where the figure lies in the visible part once centred; a figure
    // larger than it on an axis keeps its near edge at the near edge.
    const QRectF centred = hvcore::centerRectInRect(bounds, visible).intersected(visible);
    const QPointF rounded = hvcore::integralPoint(centred.topLeft());
    // The origin moves by the gap between where the figure is and where it should appear. With (0,
    // 0, 400, 300) visible and a 100 by 50 figure at (600, 500), the centred corner is (150, 125),
    // so the view scrolls to (450, 375).
    scrollPointToOrigin(visible.topLeft() + (bounds.topLeft() - rounded));
}

void IdeaSpaceView::selectParentFigure(QObject*)
{
    // Editing ends before the lookup, so the step starts from the selection as it stands
    // afterwards.
    stopEditingFigure();
    selectFigureInDirection(*this, kTXNavigationParent);
}

void IdeaSpaceView::selectFirstChildFigure(QObject*)
{
    stopEditingFigure();
    selectFigureInDirection(*this, kTXNavigationFirstChild);
}

void IdeaSpaceView::selectLastChildFigure(QObject*)
{
    stopEditingFigure();
    selectFigureInDirection(*this, kTXNavigationLastChild);
}

// The layout receives the whole selection, not just the anchor, and its answer replaces that
// selection. An empty answer changes nothing.
void IdeaSpaceView::extendSelection(int direction)
{
    if (isNothingSelected())
        return;
    const auto collection = selectedCollectionFigureViaSelectedItem();
    if (!collection || !collection->layout())
        return;
    const TXFigureList extended = collection->layout()->extendSelectedFiguresInDirection(selectedFigures(), direction);
    if (!extended.empty())
        addFiguresAsOnlySelection(extended);
}

// No value means that the action is not one of those handled here, while false means that it is
// one but has no figure to go to.
std::optional<bool> IdeaSpaceView::validateNavigationMenuItem(platform::MenuItem* item) const
{
    const QString action = item->action();
    if (action == QLatin1String("selectParentFigure:"))
        return figureInDirection(*this, kTXNavigationParent) != nullptr;
    if (action == QLatin1String("selectFirstChildFigure:"))
        return figureInDirection(*this, kTXNavigationFirstChild) != nullptr;
    if (action == QLatin1String("selectLastChildFigure:"))
        return figureInDirection(*this, kTXNavigationLastChild) != nullptr;
    return std::nullopt;
}

} // namespace canvas
