/*
 * Applies the mind map popover's layout, line, style and sorting controls to the current
 * selection. Each slot reads the selection afresh, returns without naming an undo action when its
 * precondition on the selection fails, makes its change and names the action last. Settings of a
 * whole map go through changeEachLayout, while style and boundary changes start from the selected
 * items and reach the map through containingCollection. Sorting is set on the parents of the
 * selected items, or on the whole maps when no item is selected.
 */
#include "inspector/collections/FigureMindmapPopoverController.h"

#include "inspector/collections/CollectionItemParents.h"
#include "inspector/collections/CollectionSortingPopUps.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXLineFigure.h"

#include <algorithm>
#include <functional>

namespace inspector {

namespace {

using tavlocore::TXBaseFigure;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;
using tavlocore::TXMindmapLayout;

// Skips null entries and collections whose layout is not a mind map layout, so callers need only
// rule out an empty list.
void changeEachLayout(const CollectionFigureList& collections, const std::function<void(TXMindmapLayout&)>& change)
{
    for (const auto& collection : collections)
        if (collection)
            if (auto* layout = dynamic_cast<TXMindmapLayout*>(collection->layout()))
                change(*layout);
}

// The lone item's collection; none unless exactly one item is selected.
std::shared_ptr<TXCollectionFigure> collectionOfLoneItem(const TXFigureList& items)
{
    // The size is tested first because front() on an empty list is undefined; a null lone entry
    // also gives null.
    return items.size() == 1 && items.front() ? items.front()->containingCollection() : nullptr;
}

// Returns the tag of the chosen entry, not its row. The slots pass it to the layout unchanged, so
// the tags given to the pop-ups must be values the layout setters understand.
int selectedTag(QObject* sender)
{
    return selectedTagOfPopUp(qobject_cast<QComboBox*>(sender));
}

} // namespace

void FigureMindmapPopoverController::takeArrangementStyleFrom(QObject* sender)
{
    const CollectionFigureList collections = currentCollections();
    if (collections.empty())
        return;
    const int style = selectedTag(sender);
    // These arrangements read best with elbow connectors.
    const bool elbow = style == tavlocore::kTXMindmapArrangementOrgChart ||
                       style == tavlocore::kTXMindmapArrangementRightDown ||
                       style == tavlocore::kTXMindmapArrangementTree;
    // The line style is written only for the elbow arrangements and is not restored later. A map
    // with line style 0 that is switched to the org chart gets 2, and this slot leaves the 2 in
    // place when another arrangement is chosen afterwards.
    changeEachLayout(collections, [&](TXMindmapLayout& layout) {
        layout.setArrangementStyle(style);
        if (elbow)
            layout.setLineStyle(2);
    });
    nameUndoAction("Set Type");
}

void FigureMindmapPopoverController::takeLineStyleFrom(QObject* sender)
{
    const CollectionFigureList collections = currentCollections();
    if (collections.empty())
        return;
    const int style = selectedTag(sender);
    changeEachLayout(collections, [style](TXMindmapLayout& layout) { layout.setLineStyle(style); });
    nameUndoAction("Set Line Style");
}

void FigureMindmapPopoverController::takeLineThicknessFrom(QObject* sender)
{
    const CollectionFigureList collections = currentCollections();
    if (collections.empty())
        return;
    const int thickness = selectedTag(sender);
    changeEachLayout(collections, [thickness](TXMindmapLayout& layout) { layout.setLineThickness(thickness); });
    nameUndoAction("Set Line Thickness");
}

void FigureMindmapPopoverController::addRelationshipLine(QObject*)
{
    const CollectionFigureList collections = currentCollections();
    const TXFigureList items = currentItems();
    // A relationship needs exactly two items. They may belong to different selected maps; the line
    // still goes on the layer of the first map.
    if (collections.empty() || items.size() != 2 || !collections.front())
        return;
    const auto layer = collections.front()->layer();
    // Checked before the line is created, so a failed precondition leaves no loose line on the
    // layer.
    if (!layer || !items.at(0) || !items.at(1))
        return;
    auto line = tavlocore::TXLineFigure::create();
    layer->addFigure(line);
    line->setLineType(tavlocore::kTXLineTypeCurved);
    // The line runs from the first item in the selection list to the second, so the order of that
    // list decides which end is which.
    line->setSnapInfoAtPointIndexToCenterOfFigure(0, items.at(0));
    // The index of the far end is asked of the line, and before the midpoint below adds another
    // point.
    line->setSnapInfoAtPointIndexToCenterOfFigure(line->lastEndpointIndex(), items.at(1));
    line->insertMidpointAtRotatedPoint(QPointF(0, 0));
    line->setupWithDefaultStyle();
    // The default look names a line type of its own; a relationship stays curved.
    line->setLineType(tavlocore::kTXLineTypeCurved);
    nameUndoAction("Add Relationship");
}

void FigureMindmapPopoverController::resetLayout(QObject*)
{
    const CollectionFigureList collections = currentCollections();
    if (collections.empty())
        return;
    // Selected items play no part here: the reset covers every selected map that has a mind map
    // layout.
    changeEachLayout(collections, [](TXMindmapLayout& layout) { layout.resetLayout(); });
    nameUndoAction("Reset Layout");
}

void FigureMindmapPopoverController::applyDefaultStyleToSelectedBranch(QObject*)
{
    const CollectionFigureList collections = currentCollections();
    // A modifiable copy, because the root may be added to it below.
    TXFigureList figures = currentItems();
    const std::shared_ptr<TXCollectionFigure> first = collections.empty() ? nullptr : collections.front();
    // With no item selected, the root of the first map stands in for the branch; further selected
    // maps are then left alone.
    if (figures.empty() && first && first->rootFigure())
        figures.push_back(first->rootFigure());
    // The first map is needed even when items are selected, since it weeds out the descendants
    // below. Each remaining figure is then styled by its own collection, which may be another map.
    if (figures.empty() || !first)
        return;
    // A figure below another chosen one is styled once, through its ancestor.
    for (const auto& figure : first->figuresAfterRemovingDescendants(figures))
        if (const auto collection = figure->containingCollection())
            collection->applyDefaultStyleToFigureRecursively(figure, true);
    nameUndoAction("Style Change");
}

void FigureMindmapPopoverController::setFigureStyleAsLevelDefault(QObject*)
{
    const TXFigureList items = currentItems();
    if (items.size() != 1)
        return;
    // The two flags are what tells the three level actions apart: false and false here, true and
    // false for siblings and cousins, true and true when children are included.
    if (const auto collection = collectionOfLoneItem(items))
        collection->setFigureStyleAsLevelDefaultModifyExistingFiguresRecursively(items.front(), false, false);
    nameUndoAction("Style Change");
}

void FigureMindmapPopoverController::copyFigureStyleToSiblings(QObject*)
{
    const TXFigureList items = currentItems();
    if (items.size() != 1)
        return;
    // Names the siblings explicitly instead of going through the level default, so cousins under
    // other parents are not among the targets.
    if (const auto collection = collectionOfLoneItem(items))
        collection->applyStyleOfFigureToFigures(items.front(), collection->siblingsOfFigure(items.front()));
    nameUndoAction("Style Change");
}

void FigureMindmapPopoverController::copyFigureStyleToSiblingsAndCousins(QObject*)
{
    const TXFigureList items = currentItems();
    if (items.size() != 1)
        return;
    if (const auto collection = collectionOfLoneItem(items))
        collection->setFigureStyleAsLevelDefaultModifyExistingFiguresRecursively(items.front(), true, false);
    nameUndoAction("Style Change");
}

void FigureMindmapPopoverController::copyFigureStyleToSiblingsCousinsAndChildren(QObject*)
{
    const TXFigureList items = currentItems();
    if (items.size() != 1)
        return;
    // Both flags are set, which extends the change from the item's level to the figures below it.
    if (const auto collection = collectionOfLoneItem(items))
        collection->setFigureStyleAsLevelDefaultModifyExistingFiguresRecursively(items.front(), true, true);
    nameUndoAction("Style Change");
}

void FigureMindmapPopoverController::takeDrawsBoundaryEnabledFrom(QObject* sender)
{
    const TXFigureList items = currentItems();
    if (items.empty())
        return;
    const auto* box = qobject_cast<QCheckBox*>(sender);
    // A sender that is not a check box counts as unchecked.
    const bool on = box && box->isChecked();
    for (const auto& item : items) {
        // The collection is looked up for each item, so a selection across several maps works.
        // Null items, items outside a collection and other kinds of layout are skipped.
        const auto collection = item ? item->containingCollection() : nullptr;
        if (auto* layout = collection ? dynamic_cast<TXMindmapLayout*>(collection->layout()) : nullptr)
            layout->setFigureDrawsBoundary(item, on);
    }
    nameUndoAction("Draws Boundary");
}

void FigureMindmapPopoverController::takeSortingFrom(QObject*)
{
    const CollectionFigureList collections = currentCollections();
    if (collections.empty())
        return;
    // Both pop-ups are read whichever of them was changed, because the primary and secondary
    // orders are set together as one list.
    const QList<int> techniques = sortingTechniquesOfPopUps(m_sortPrimaryPopUp, m_sortSecondaryPopUp);
    const TXFigureList items = currentItems();
    if (!items.empty()) {
        // Sorting belongs to a parent, not to the item: three selected siblings yield one parent,
        // and its children are sorted once.
        const TXFigureList parents = distinctParentsOf(items);
        // Must stay a named local: it lives until the end of this block and so spans the whole
        // loop, whereas an unnamed temporary would be gone before the first change.
        const StructureChangeBatch batch(parents);
        for (const auto& parent : parents)
            if (const auto collection = parent->containingCollection())
                collection->setSortingTechniquesForChildrenOfFigure(techniques, parent);
    } else {
        // No parent is singled out here, so null is passed and the order is set once for each
        // selected map.
        for (const auto& collection : collections)
            if (collection)
                collection->setSortingTechniquesForChildrenOfFigure(techniques, nullptr);
    }
    nameUndoAction("Sorting");
}

void FigureMindmapPopoverController::takeSortingRecursivelyFrom(QObject* sender)
{
    const CollectionFigureList collections = currentCollections();
    if (collections.empty())
        return;
    const auto* box = qobject_cast<QCheckBox*>(sender);
    const bool on = box && box->isChecked();
    const TXFigureList items = currentItems();
    if (!items.empty()) {
        // As with the sorting order, the flag is kept per parent, so selected siblings lead to a
        // single change.
        const TXFigureList parents = distinctParentsOf(items);
        const StructureChangeBatch batch(parents);
        for (const auto& parent : parents)
            if (const auto collection = parent->containingCollection())
                collection->setSortingRecursivelyForChildrenOfFigure(on, parent);
    } else {
        for (const auto& collection : collections)
            if (collection)
                collection->setSortingRecursivelyForChildrenOfFigure(on, nullptr);
    }
    nameUndoAction("Sort Recursively");
}

} // namespace inspector
