/*
 * Holds what collection layouts have in common: creation by kind, stored settings, and placing,
 * removing and dropping figures. The layout does not change the hierarchy itself but asks its
 * owning collection, after checking that the operation is allowed, between beginStructureChanges
 * and endStructureChanges. A drop takes two steps: a target is found and remembered while
 * dragging, then the figures are moved and the target is cleared. Drop indexes count only the
 * siblings that are not being dragged, and finding and moving must agree on that.
 */
#include "tavlocore/collections/TXCollectionLayout.h"

#include "tavlocore/collections/TXAlbumLayout.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXIndexCardLayout.h"
#include "tavlocore/collections/TXKanbanLayout.h"
#include "tavlocore/collections/TXLayoutSettings.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXPinboardLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "platform/Localization.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace tavlocore {

TXCollectionLayout::~TXCollectionLayout() = default;

// Copies the settings but not the remembered drop. The shared_from_this base starts afresh, as the
// copy has owners of its own. A new setting has to be added to this list too, or copies will lose
// it.
TXCollectionLayout::TXCollectionLayout(const TXCollectionLayout& other)
    : std::enable_shared_from_this<TXCollectionLayout>()
    , m_titleVisible(other.m_titleVisible)
    , m_margin(other.m_margin)
    // --- adornments ---
    , m_forceFlagLocation(other.m_forceFlagLocation)
    , m_flagLocationOverride(other.m_flagLocationOverride)
    , m_checkboxFlagOnLeftOverride(other.m_checkboxFlagOnLeftOverride)
// --- end of adornments ---
{
}

// Unknown and values outside the enumeration end at the null return, so callers have to check the
// result.
std::shared_ptr<TXCollectionLayout> TXCollectionLayout::layoutForKind(TXCollectionLayoutKind kind)
{
    switch (kind) {
    case TXCollectionLayoutKind::List: return TXListLayout::collectionLayout();
    case TXCollectionLayoutKind::Mindmap: return TXMindmapLayout::collectionLayout();
    case TXCollectionLayoutKind::Table: return TXTableLayout::collectionLayout();
    case TXCollectionLayoutKind::Matrix: return TXMatrixLayout::collectionLayout();
    case TXCollectionLayoutKind::Stack: return TXStackLayout::collectionLayout();
    case TXCollectionLayoutKind::Kanban: return TXKanbanLayout::collectionLayout();
    case TXCollectionLayoutKind::Composition: return TXCompositionLayout::collectionLayout();
    case TXCollectionLayoutKind::IndexCard: return TXIndexCardLayout::collectionLayout();
    case TXCollectionLayoutKind::Album: return TXAlbumLayout::collectionLayout();
    case TXCollectionLayoutKind::Pinboard: return TXPinboardLayout::collectionLayout();
    case TXCollectionLayoutKind::Unknown: break;
    }
    return nullptr;
}

// The range is checked before the cast, so zero, negative codes and codes beyond the last kind
// give null.
std::shared_ptr<TXCollectionLayout> TXCollectionLayout::layoutForKindCode(int code)
{
    if (code < 1 || code > kTXMaximumCollectionLayoutKind)
        return nullptr;
    return layoutForKind(TXCollectionLayoutKind(code));
}

// Unknown has no entry here, and Composition is shown under the name Tabloid.
QHash<int, QString> TXCollectionLayout::collectionLayoutTypeDisplayNames()
{
    return {
        {int(TXCollectionLayoutKind::List), platform::localizedString("List")},
        {int(TXCollectionLayoutKind::Mindmap), platform::localizedString("Mind Map")},
        {int(TXCollectionLayoutKind::Table), platform::localizedString("Table")},
        {int(TXCollectionLayoutKind::Matrix), platform::localizedString("Matrix")},
        {int(TXCollectionLayoutKind::Stack), platform::localizedString("Stack")},
        {int(TXCollectionLayoutKind::Kanban), platform::localizedString("Kanban")},
        {int(TXCollectionLayoutKind::Composition), platform::localizedString("Tabloid")},
        {int(TXCollectionLayoutKind::IndexCard), platform::localizedString("Index Card")},
        {int(TXCollectionLayoutKind::Album), platform::localizedString("Album")},
        {int(TXCollectionLayoutKind::Pinboard), platform::localizedString("Pinboard")},
    };
}

// Settings

bool TXCollectionLayout::changeSetting(std::function<void()> undo, const std::function<void()>& change)
{
    // The owner is asked before anything changes and receives the undo step; if it refuses,
    // `change` is not run and the result is false. A layout without an owner is changed directly,
    // with no undo step and no notice.
    auto owner = collection();
    if (owner && !owner->layoutSettingWillChange(std::move(undo)))
        return false;
    change();
    if (owner)
        owner->layoutSettingDidChange();
    return true;
}

void TXCollectionLayout::setTitleVisible(bool visible)
{
    changeValue(m_titleVisible, visible, &TXCollectionLayout::setTitleVisible);
}

void TXCollectionLayout::setMargin(double margin)
{
    // NaN and infinity are ignored instead of bounded, as NaN has no place in a range. Finite
    // values are brought within limits: -5 becomes 0 and 1500 becomes 1000.
    if (!std::isfinite(margin))
        return;
    changeValue(m_margin, qBound(0.0, margin, 1000.0), &TXCollectionLayout::setMargin);
}

// The defaults given here, such as 8 for the margin, must stay the same as those in
// restoreStoredSettings, or a setting could come back changed.
QCborMap TXCollectionLayout::storedSettings() const
{
    QCborMap settings;
    layoutsettings::putBool(settings, layoutsettings::kTitleVisible, m_titleVisible, defaultTitleVisible());
    layoutsettings::putNumber(settings, layoutsettings::kMargin, m_margin, 8.0);
    // --- adornments ---
    writeAdornmentSettings(settings);
    // --- end of adornments ---
    writeSettings(settings);
    return settings;
}

// Writes the fields directly, without asking the owner or recording undo; a change that should be
// undoable goes through applyStoredSettings.
void TXCollectionLayout::restoreStoredSettings(const QCborMap& settings)
{
    m_titleVisible = layoutsettings::readBool(settings, layoutsettings::kTitleVisible, defaultTitleVisible());
    m_margin = layoutsettings::readNumber(settings, layoutsettings::kMargin, 8.0, 0.0, 1000.0);
    // --- adornments ---
    readAdornmentSettings(settings);
    // --- end of adornments ---
    readSettings(settings);
}

void TXCollectionLayout::applyStoredSettings(const QCborMap& settings)
{
    // The full set of old settings serves as the undo state. If it equals the new one, no undo
    // step is made.
    const QCborMap old = storedSettings();
    if (old == settings)
        return;
    // The undo step holds the layout weakly, so it neither keeps it alive nor touches it once it
    // is gone. Undoing runs this method again with the old settings, which registers the way back
    // in turn.
    std::weak_ptr<TXCollectionLayout> weak = weak_from_this();
    changeSetting(
        [weak, old]() {
            if (auto layout = weak.lock())
                layout->applyStoredSettings(old);
        },
        [this, &settings]() { restoreStoredSettings(settings); });
}

// An empty map leaves each setting read by restoreStoredSettings with only its default to go by,
// and the reset can be undone like any other change of settings.
void TXCollectionLayout::resetLayout()
{
    applyStoredSettings(QCborMap());
}

void TXCollectionLayout::importLayoutFrom(const TXCollectionLayout& other)
{
    // Settings are taken over only between layouts of the same kind, since writeSettings and
    // readSettings may differ from one kind to another.
    if (other.layoutKind() == layoutKind() && &other != this)
        applyStoredSettings(other.storedSettings());
}

// Clicks and drags

bool TXCollectionLayout::dragCollectionIfShapesDragged(const std::vector<std::shared_ptr<TXBaseFigure>>& figures) const
{
    // Dragging the title drags the whole collection.
    auto owner = collection();
    if (!owner)
        return false;
    // One root figure among the dragged ones is enough.
    for (const auto& figure : figures) {
        if (owner->isRootFigure(figure))
            return true;
    }
    return false;
}

// Gives 2 only for a point within the collection's bounds that lies on none of its ordered
// figures, and only if text may be created there; otherwise 0.
int TXCollectionLayout::handleDoubleClickAtUnrotatedPoint(const QPointF& point) const
{
    auto owner = collection();
    if (!owner || !owner->bounds().contains(point))
        return 0;
    for (const auto& figure : owner->orderedFigures()) {
        if (figure->bounds().contains(point))
            return 0;
    }
    return owner->canMutateStructureForOperation(kTXStructureOperationTextCreation) ? 2 : 0;
}

// Placing

namespace {

// Besides NaN and infinity, finite coordinates beyond 1e30 either way count as no location, so
// 1e31 in x alone is enough.
bool isNoLocation(const QPointF& point)
{
    return !std::isfinite(point.x()) || !std::isfinite(point.y()) || std::abs(point.x()) > 1e30 ||
           std::abs(point.y()) > 1e30;
}

} // namespace

// Looks from the last selected figure backwards for one that has a place in this collection, and
// points right behind it: a figure at index 2 gives its parent and index 3. With no such figure
// the answer is the end of the top level. A null parent stands for the top level.
std::pair<std::shared_ptr<TXBaseFigure>, int> TXCollectionLayout::defaultInsertionPoint(
    const TXCollectionFigure& collection, const TXFigureList& currentlySelectedFigures) const
{
    for (auto it = currentlySelectedFigures.rbegin(); it != currentlySelectedFigures.rend(); ++it) {
        const TXCollectionNode* node = collection.nodeForFigure(it->get());
        if (!node || !node->parent)
            continue;
        const auto& siblings = node->parent->children;
        const auto found = std::find_if(siblings.begin(), siblings.end(),
                                        [node](const auto& sibling) { return sibling.get() == node; });
        const bool topLevel = node->parent == &collection.figureHierarchy();
        return {topLevel ? nullptr : node->parent->figure, int(found - siblings.begin()) + 1};
    }
    return {nullptr, INT32_MAX};
}

TXFigureList TXCollectionLayout::placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
    const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo*,
    const std::shared_ptr<TXBaseFigure>& node, int index, const QPointF& location,
    const TXFigureList& currentlySelectedFigures, bool adoptStyle, int layoutHint)
{
    // Only figures that really ended up in the hierarchy are returned, so the list may be shorter
    // than what was given.
    TXFigureList placed;
    auto owner = collection();
    if (!owner || !owner->canMutateStructureForOperation(kTXStructureOperationTextCreation))
        return placed;
    // The root figure as `node` means the top level, just as null does.
    std::shared_ptr<TXBaseFigure> parent = node && !owner->isRootFigure(node) ? node : nullptr;
    int at = index;
    // A place is searched for only if neither node nor index was given: at the location if there
    // is one, otherwise behind the selection.
    if (!node && index == kTXNotFound) {
        if (!isNoLocation(location)) {
            if (auto target = dropTargetAtPoint(*owner, location, figures, layoutHint)) {
                parent = target->parent;
                at = target->index;
            }
        } else {
            std::tie(parent, at) = defaultInsertionPoint(*owner, currentlySelectedFigures);
        }
    }
    // Negative indexes mean the end. INT32_MAX is used for that from here on.
    if (at < 0)
        at = INT32_MAX;
    owner->beginStructureChanges();
    // Entries go in parents first, so every item finds its parent in place.
    std::vector<std::pair<const TXFigureTreeEntry*, std::shared_ptr<TXBaseFigure>>> pending;
    // A false result also keeps the entry's children from being queued, so an item that was not
    // accepted leaves out its whole branch.
    auto insert = [&](const std::shared_ptr<TXBaseFigure>& figure, const std::shared_ptr<TXBaseFigure>& under,
                      int position) {
        if (!figure)
            return false;
        owner->insertFigureUnderFigureAtIndex(figure, under, position);
        if (!owner->isFigureInHierarchy(figure))
            return false;
        if (adoptStyle)
            owner->applyDefaultStyleToFigureRecursively(figure, false);
        return true;
    };
    if (tree && !tree->empty()) {
        for (const auto& entry : *tree) {
            if (insert(entry.figure, parent, at)) {
                placed.push_back(entry.figure);
                // Moves on only after a successful insertion, so two figures placed at 3 land on 3
                // and 4 with no gap for one that failed. INT32_MAX must stay as it is, as adding
                // to it would overflow.
                if (at != INT32_MAX)
                    ++at;
                for (auto it = entry.children.rbegin(); it != entry.children.rend(); ++it)
                    pending.emplace_back(&*it, entry.figure);
            }
        }
        // The top level is complete before any children go in. For A with a1 and a2, and B with
        // b1, the figures are placed as A, B, b1, a1, a2: the last branch comes first, but
        // siblings keep their order.
        while (!pending.empty()) {
            auto [entry, under] = pending.back();
            pending.pop_back();
            if (insert(entry->figure, under, INT32_MAX)) {
                placed.push_back(entry->figure);
                // Reversed, so that the stack gives the children in order.
                for (auto it = entry->children.rbegin(); it != entry->children.rend(); ++it)
                    pending.emplace_back(&*it, entry->figure);
            }
        }
    } else {
        for (const auto& figure : figures) {
            if (insert(figure, parent, at)) {
                placed.push_back(figure);
                if (at != INT32_MAX)
                    ++at;
            }
        }
    }
    owner->endStructureChanges();
    return placed;
}

void TXCollectionLayout::removeFiguresAtIndexesToNodeReplaceWithPlaceholders(const QList<int>& indexes,
                                                                             const std::shared_ptr<TXBaseFigure>& node,
                                                                             bool replace)
{
    auto owner = collection();
    if (!owner || !owner->canMutateStructureForOperation(kTXStructureOperationRemoval))
        return;
    QList<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    // An index listed twice would otherwise be handled twice and leave an extra placeholder.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // The indexes refer to the children as they are now; this list stays unchanged while the
    // hierarchy does not.
    const TXFigureList children = owner->childrenOfFigure(node);
    owner->beginStructureChanges();
    // From the last index down, so that the earlier ones stay put.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if (*it < 0 || *it >= int(children.size()))
            continue;
        // The placeholder takes the index and pushes the old figure one place on. That figure is
        // then removed by identity, so the shift does no harm and the number of siblings stays the
        // same.
        if (replace)
            owner->insertFigureUnderFigureAtIndex(TXTextFigure::create(), node, *it);
        owner->removeFigureFromHierarchy(children[size_t(*it)]);
    }
    owner->endStructureChanges();
}

// Drops

std::optional<TXCollectionLayout::DropTarget> TXCollectionLayout::dropTargetAtPoint(
    const TXCollectionFigure& collection, const QPointF& point, const TXFigureList& figures, int) const
{
    // Items in reading order: the drop goes before the first item whose
    // middle lies below the point, among that item's siblings.
    QSet<const TXBaseFigure*> dragged;
    for (const auto& figure : figures)
        dragged.insert(figure.get());
    const QRectF area = collection.bounds();
    // `markY` follows the bottom of the last item passed, starting from the title or the top
    // margin, and places the guide when the drop goes to the end.
    double markY = area.top() + margin();
    if (isTitleVisible())
        markY = collection.rootFigure()->bounds().bottom();
    for (const auto& item : collection.allVisibleChildrenRecursively()) {
        if (dragged.contains(item.get()))
            continue;
        const QRectF frame = item->bounds();
        // For an item from 100 to 120 the middle is 110: a point at 105 or exactly 110 drops
        // before it, one at 115 goes on to the next item.
        if (frame.center().y() >= point.y()) {
            const TXCollectionNode* node = collection.nodeForFigure(item.get());
            int index = 0;
            // Dragged siblings are not counted, as they will have left their places by then: with
            // a, b, c and b dragged, a drop before c has index 1.
            for (const auto& sibling : node->parent->children) {
                if (sibling.get() == node)
                    break;
                if (!dragged.contains(sibling->figure.get()))
                    ++index;
            }
            const bool topLevel = node->parent == &collection.figureHierarchy();
            // The guide is a strip 4 high, centred on the item's top edge and running from the
            // item's left side to the right side of the collection.
            return DropTarget{topLevel ? nullptr : node->parent->figure, index,
                              QRectF(frame.left(), frame.top() - 2.0, area.right() - frame.left(), 4.0)};
        }
        markY = frame.bottom();
    }
    // Below the middle of the last item the drop goes to the end of the top level, even if that
    // item is nested.
    int index = 0;
    for (const auto& child : collection.figureHierarchy().children) {
        if (!dragged.contains(child->figure.get()))
            ++index;
    }
    return DropTarget{nullptr, index, QRectF(area.left(), markY - 2.0, area.width(), 4.0)};
}

bool TXCollectionLayout::readyForDropAtPointForFiguresDropHint(const QPointF& point, const TXFigureList& figures,
                                                               int dropHint)
{
    // Forgets the earlier target first, so a refusal cannot leave an old one behind.
    clearDrop();
    auto owner = collection();
    if (!owner || !owner->canMutateStructureForOperation(kTXStructureOperationSiblingMove))
        return false;
    // The collection cannot go into itself or its own items.
    for (const auto& figure : figures) {
        // The climb starts at the collection itself and goes on through the figures that contain
        // it, so dragging any of them over it is refused.
        for (auto up = std::static_pointer_cast<TXBaseFigure>(owner); up; up = up->containingFigure()) {
            if (up == figure)
                return false;
        }
    }
    const auto target = dropTargetAtPoint(*owner, point, figures, dropHint);
    if (!target)
        return false;
    for (const auto& figure : figures) {
        // A figure cannot go under itself or its own descendants either, so the target parent and
        // its ancestors are compared with what is dragged.
        for (const TXCollectionNode* up = owner->nodeForFigure(target->parent.get()); up; up = up->parent) {
            if (up->figure == figure)
                return false;
        }
    }
    m_dropNode = target->parent;
    // A flag of its own is needed because a null `m_dropNode` is a valid target, the top level.
    m_hasDrop = true;
    m_dropChildIndex = target->index;
    m_dropHint = dropHint;
    m_dropGuide = target->guide;
    return true;
}

void TXCollectionLayout::clearDrop()
{
    m_dropNode.reset();
    m_hasDrop = false;
    m_dropChildIndex = kTXNotFound;
    m_dropHint = 0;
    m_dropGuide = QRectF();
}

void TXCollectionLayout::moveFiguresToDropNodeAtIndexDropHint(const TXFigureList& figures,
                                                              const std::shared_ptr<TXBaseFigure>& node, int index,
                                                              int)
{
    auto owner = collection();
    if (!owner || !owner->canMutateStructureForOperation(kTXStructureOperationSiblingMove))
        return;
    const std::shared_ptr<TXBaseFigure> parent = node && !owner->isRootFigure(node) ? node : nullptr;
    QSet<const TXBaseFigure*> moving;
    for (const auto& figure : figures)
        moving.insert(figure.get());
    // The figures go before the sibling that stays at `index`.
    std::shared_ptr<TXBaseFigure> anchor;
    // Counts down over the siblings that stay. With a, b, c, d, b moving and index 1, a is passed,
    // b is skipped and c becomes the anchor. If the index is negative or past the end, there is no
    // anchor and the figures go last.
    int remaining = index;
    for (const auto& sibling : owner->childrenOfFigure(parent)) {
        if (moving.contains(sibling.get()))
            continue;
        if (remaining-- == 0) {
            anchor = sibling;
            break;
        }
    }
    TXFigureList moved;
    owner->beginStructureChanges();
    for (const auto& figure : figures) {
        // Items under another moving item travel with it.
        if (const auto up = owner->parentOfFigure(figure); up && moving.contains(up.get()))
            continue;
        // Read anew for each figure, because each insertion shifts the positions, and without the
        // figure itself, because the insertion index counts the siblings left once it is taken
        // out. Moving b and then e before c in a, b, c, d gives position 1 for b and 2 for e, so
        // the result is a, b, e, c, d.
        TXFigureList siblings = owner->childrenOfFigure(parent);
        siblings.erase(std::remove(siblings.begin(), siblings.end(), figure), siblings.end());
        int position = int(siblings.size());
        if (anchor) {
            const auto found = std::find(siblings.begin(), siblings.end(), anchor);
            if (found != siblings.end())
                position = int(found - siblings.begin());
        }
        owner->insertFigureUnderFigureAtIndex(figure, parent, position);
        if (owner->isFigureInHierarchy(figure))
            moved.push_back(figure);
    }
    // Called before the structure changes end, so whatever it changes still belongs to the same
    // group, and only with figures that are in the hierarchy after the move.
    figuresDidMoveToNode(moved, parent);
    owner->endStructureChanges();
    clearDrop();
}

// Unknown kinds

TXUnknownLayout::TXUnknownLayout(int kindCode, const QByteArray& encodedSettings)
    : m_kindCode(kindCode)
    , m_encodedSettings(encodedSettings)
{
}

// The copy keeps the kind code and the encoded settings as they were given, without interpreting
// them.
std::shared_ptr<TXCollectionLayout> TXUnknownLayout::clone() const
{
    return std::make_shared<TXUnknownLayout>(*this);
}

// Gives back the collection's current bounds and places no items, as nothing is known about how
// this kind arranges them.
TXCollectionLayoutResult TXUnknownLayout::layoutCollection(const TXCollectionFigure& collection) const
{
    TXCollectionLayoutResult result;
    result.bounds = collection.bounds();
    return result;
}

} // namespace tavlocore
