/*
 * Keeps the view's selection and active layer and answers questions about them. Selection changes
 * here go through setSelection, which filters the figures, keeps m_selection and m_selectedSet in
 * step, drops the cached handles, repaints and notifies. The query methods derive ordered,
 * unlocked or collection views from m_selection without changing it. Layer rules come from
 * isLayerSelectable, which the hit test shares.
 */
#include "tavlocore/view/TXBaseDrawingView.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/view/TXViewRenderer.h"

#include <QHash>

#include <unordered_set>

#include <algorithm>

namespace tavlocore {

namespace {

// Stacking rank of every figure of the drawing, contained figures right
// after their container.
QHash<const TXBaseFigure*, int> stackingRanks(const TXBaseDrawing& drawing)
{
    QHash<const TXBaseFigure*, int> ranks;
    // One counter runs through all layers and levels. A container with two children followed by
    // another figure gets 0, the children 1 and 2, and the next figure 3.
    int next = 0;
    std::function<void(const TXFigureList&)> visit = [&](const TXFigureList& figures) {
        for (const auto& figure : figures) {
            ranks.insert(figure.get(), next++);
            visit(figure->childFigures());
        }
    };
    for (const auto& layer : drawing.layers())
        visit(layer->figures());
    return ranks;
}

// Keeps the order of the input, so a sorted list stays sorted.
TXFigureList withoutRestriction(const TXFigureList& figures, quint32 mask)
{
    TXFigureList result;
    for (const auto& figure : figures) {
        if (!figure->isRestrictionEnabledIncludeInherited(mask, true))
            result.push_back(figure);
    }
    return result;
}

} // namespace

// MARK: Layers

std::shared_ptr<TXBaseLayer> TXBaseDrawingView::activeLayer() const
{
    if (!m_drawing)
        return nullptr;
    // The layer is held weakly. If it is gone or has left the drawing, the top layer stands in.
    if (auto layer = m_activeLayer.lock(); layer && m_drawing->indexOfLayer(layer) >= 0)
        return layer;
    return m_drawing->topLayer();
}

// A layer outside the drawing is refused. Null is accepted and returns the choice to the top
// layer.
void TXBaseDrawingView::setActiveLayer(const std::shared_ptr<TXBaseLayer>& layer)
{
    if (layer && (!m_drawing || m_drawing->indexOfLayer(layer) < 0))
        return;
    const auto before = activeLayer();
    m_activeLayer = layer;
    // Compares the effective layers: choosing the top layer explicitly while it already stands in
    // is remembered but posts nothing.
    if (activeLayer() == before)
        return;
    platform::NotificationCenter::defaultCenter().postNotificationName(kBaseDrawingViewActiveLayerChanged, this);
}

std::shared_ptr<TXBaseLayer> TXBaseDrawingView::activeInnerLayer() const
{
    if (auto collection = selectedCollectionFigureViaSelectedItem())
        return collection->layer();
    return activeLayer();
}

void TXBaseDrawingView::setSelectableLayers(const std::optional<TXLayerSet>& layers)
{
    // Must be set before the loop, because isLayerSelectable reads it to decide which selected
    // figures stay.
    m_selectableLayers = layers;
    TXFigureList kept;
    for (const auto& figure : m_selection) {
        if (isLayerSelectable(figure->layer()))
            kept.push_back(figure);
    }
    setSelection(kept);
}

TXLayerSet TXBaseDrawingView::effectiveSelectableLayers() const
{
    TXLayerSet layers;
    if (!m_drawing)
        return layers;
    for (const auto& layer : m_drawing->layers()) {
        if (isLayerSelectable(layer))
            layers.insert(layer);
    }
    return layers;
}

// A hidden layer is never selectable. Without a set every visible layer is; with an empty set none
// is.
bool TXBaseDrawingView::isLayerSelectable(const std::shared_ptr<TXBaseLayer>& layer) const
{
    if (!layer || layer->isHidden())
        return false;
    return !m_selectableLayers || m_selectableLayers->count(layer) > 0;
}

// MARK: Selection

bool TXBaseDrawingView::setSelection(TXFigureList figures)
{
    TXFigureList cleaned;
    // Drops duplicates while the first occurrence keeps its place: A, B, A becomes A, B.
    std::unordered_set<const TXBaseFigure*> seen;
    for (const auto& figure : figures) {
        // Only figures shown by this view; a figure of another drawing or one
        // already removed would leave a dangling selection.
        if (!figure || !m_drawing || figure->drawing() != m_drawing || !figure->isInDrawing())
            continue;
        if (seen.insert(figure.get()).second)
            cleaned.push_back(figure);
    }
    // The comparison includes the order, so the same figures in another order count as a change.
    if (cleaned == m_selection)
        return false;
    // Called before and after the swap, since the area is computed from m_selection: first the old
    // figures are repainted, then the new ones.
    invalidateSelectionArea();
    m_selection = std::move(cleaned);
    m_selectedSet = std::move(seen);
    m_accessories.clear();
    invalidateSelectionArea();
    // Comes after the lists and the handle cache are updated, so observers see the finished state.
    postSelectionChanged();
    refreshInspectorImmediately(false);
    return true;
}

void TXBaseDrawingView::postSelectionChanged()
{
    selectionDidChange();
    platform::NotificationCenter::defaultCenter().postNotificationName(kBaseDrawingViewSelectionChanged, this);
}

// The union of the drawing bounds, widened for the handles that stick out. A handle size of 8 at
// scale 2 adds 4 units on each side. Nothing selected gives a null rectangle, which is returned
// without a margin.
QRectF TXBaseDrawingView::selectionAreaRect() const
{
    QRectF area;
    for (const auto& figure : m_selection)
        area |= m_renderer->drawingBoundsOfFigure(*figure);
    if (area.isNull())
        return area;
    const double margin = TXViewRenderer::handleSize() / scaleFactor();
    return area.adjusted(-margin, -margin, margin, margin);
}

void TXBaseDrawingView::invalidateSelectionArea()
{
    setNeedsDisplayOfOverlayInRect(selectionAreaRect());
}

// Drops references to figures that have left the drawing; the edit is ended first, then the
// selection is trimmed.
void TXBaseDrawingView::removeFromSelectionFiguresNotInDrawing()
{
    if (m_editedFigure && (!m_editedFigure->isInDrawing() || m_editedFigure->drawing() != m_drawing)) {
        // The edited figure went away (undo, delete): drop the edit unsaved.
        m_editedFigure.reset();
        if (m_figureEditor)
            m_figureEditor->hide();
    }
    TXFigureList kept;
    for (const auto& figure : m_selection) {
        if (figure->isInDrawing() && figure->drawing() == m_drawing)
            kept.push_back(figure);
    }
    // The kept list is a subset in the same order, so comparing sizes is enough to detect a
    // change.
    if (kept.size() != m_selection.size())
        setSelection(kept);
}

TXFigureList TXBaseDrawingView::selectedFiguresBackToFront() const
{
    // Fewer than two figures need no order, which saves walking the whole drawing for the ranks.
    if (!m_drawing || m_selection.size() < 2)
        return m_selection;
    const auto ranks = stackingRanks(*m_drawing);
    TXFigureList sorted = m_selection;
    std::stable_sort(sorted.begin(), sorted.end(), [&ranks](const auto& a, const auto& b) {
        // A figure without a rank gets -1 and sorts to the back.
        return ranks.value(a.get(), -1) < ranks.value(b.get(), -1);
    });
    return sorted;
}

TXFigureList TXBaseDrawingView::selectedFiguresInScanlineOrder() const
{
    TXFigureList sorted = m_selection;
    std::stable_sort(sorted.begin(), sorted.end(), sortFiguresInScanlineOrder);
    return sorted;
}

TXFigureList TXBaseDrawingView::selectedUnlockedFigures() const
{
    return withoutRestriction(m_selection, kTXRestrictionLocked);
}

TXFigureList TXBaseDrawingView::selectedUnlockedFiguresBackToFront() const
{
    return withoutRestriction(selectedFiguresBackToFront(), kTXRestrictionLocked);
}

TXFigureList TXBaseDrawingView::selectedMovableFigures() const
{
    return withoutRestriction(m_selection, kTXRestrictionLocked | kTXRestrictionPositionLocked);
}

TXFigureList TXBaseDrawingView::selectedEditableFigures() const
{
    return withoutRestriction(m_selection, kTXRestrictionLocked | kTXRestrictionEditingLocked);
}

bool TXBaseDrawingView::isFigureSelected(const std::shared_ptr<TXBaseFigure>& figure) const
{
    return figure && m_selectedSet.count(figure.get()) > 0;
}

void TXBaseDrawingView::addFigureAsOnlySelection(const std::shared_ptr<TXBaseFigure>& figure)
{
    setSelection(figure ? TXFigureList{figure} : TXFigureList());
}

void TXBaseDrawingView::addFiguresAsOnlySelection(const TXFigureList& figures)
{
    setSelection(figures);
}

void TXBaseDrawingView::addFiguresToSelection(const TXFigureList& figures)
{
    // Existing figures stay in front of the new ones; setSelection removes any repeats.
    TXFigureList combined = m_selection;
    combined.insert(combined.end(), figures.begin(), figures.end());
    setSelection(combined);
}

void TXBaseDrawingView::removeFiguresFromSelection(const TXFigureList& figures)
{
    // The set makes each lookup cheap, so the work grows with the sum of the two lists, not their
    // product.
    const std::unordered_set<const TXBaseFigure*> removed = [&] {
        std::unordered_set<const TXBaseFigure*> set;
        for (const auto& figure : figures)
            set.insert(figure.get());
        return set;
    }();
    TXFigureList kept;
    for (const auto& figure : m_selection) {
        if (!removed.count(figure.get()))
            kept.push_back(figure);
    }
    setSelection(kept);
}

void TXBaseDrawingView::toggleFigureSelection(const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!figure)
        return;
    if (isFigureSelected(figure))
        removeFiguresFromSelection({figure});
    else
        addFiguresToSelection({figure});
}

void TXBaseDrawingView::clearSelection()
{
    setSelection({});
}

// Selection changes made by the block are overwritten. Restoring through setSelection leaves out
// figures the block removed from the drawing, and posts nothing if the selection is already the
// saved one.
void TXBaseDrawingView::preserveSelectionAcrossBlock(const std::function<void()>& block)
{
    const TXFigureList saved = m_selection;
    if (block)
        block();
    setSelection(saved);
}

std::shared_ptr<TXAssetFigure> TXBaseDrawingView::singleSelectedAssetFigure() const
{
    return m_selection.size() == 1 ? std::dynamic_pointer_cast<TXAssetFigure>(m_selection.front()) : nullptr;
}

std::shared_ptr<TXCollectionFigure> TXBaseDrawingView::selectedCollectionFigure() const
{
    return m_selection.size() == 1 ? std::dynamic_pointer_cast<TXCollectionFigure>(m_selection.front()) : nullptr;
}

// The first figure sets the collection and all others must share it directly. Items of two
// collections, or an item next to a figure outside, give null.
std::shared_ptr<TXCollectionFigure> TXBaseDrawingView::selectedCollectionFigureViaSelectedItem() const
{
    if (m_selection.empty())
        return nullptr;
    const auto collection = m_selection.front()->containingCollection();
    if (!collection)
        return nullptr;
    for (const auto& figure : m_selection) {
        if (figure->containingCollection() != collection)
            return nullptr;
    }
    return collection;
}

std::shared_ptr<TXCollectionFigure> TXBaseDrawingView::selectedUnlockedCollectionFigure() const
{
    auto collection = selectedCollectionFigure();
    if (collection && collection->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true))
        return nullptr;
    return collection;
}

std::shared_ptr<TXCollectionFigure> TXBaseDrawingView::activeUnlockedCollectionFigureViaSelectedItem() const
{
    auto collection = selectedCollectionFigureViaSelectedItem();
    if (!collection)
        collection = selectedCollectionFigure();
    if (collection && collection->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true))
        return nullptr;
    return collection;
}

// Starts from the active collection and climbs through its containers to the nearest composition,
// giving null if there is none. The lock is tested on the one found, not on the start.
std::shared_ptr<TXCollectionFigure> TXBaseDrawingView::activeUnlockedCompositionFigureViaSelectedItem() const
{
    auto collection = selectedCollectionFigureViaSelectedItem();
    if (!collection)
        collection = selectedCollectionFigure();
    while (collection && !collection->isCompositionCollection())
        collection = collection->containingCollection();
    if (collection && collection->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true))
        return nullptr;
    return collection;
}

// The selected rectangle itself is kept, so the same region stays chosen after its ink is gone.
void TXBaseDrawingView::eraseScribbleRect()
{
    const auto scribble = m_drawing ? m_drawing->scribble() : nullptr;
    if (!scribble || m_selectedScribbleRect.isEmpty())
        return;
    scribble->eraseRect(m_selectedScribbleRect);
    setNeedsDisplayInRect(m_selectedScribbleRect);
}

} // namespace tavlocore
