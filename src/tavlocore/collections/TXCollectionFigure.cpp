/*
 * Keeps figures in a tree under one root figure, with an index from figure to node, and has an
 * exchangeable layout object compute where they go. Live edits take nodes out and put them in
 * through detachNode and insertNode, which keep the index, the container links and the undo steps
 * together, and then report to structureDidChange, which drops the cached order, announces the
 * change and runs the layout in updateBounds. Changes inside an item arrive in
 * containedFigureDidChange, which decides whether a new layout is needed. A depth counter puts off
 * announcement and layout during a batch, and m_isLayingOut stops the moves made by a layout from
 * starting another.
 */
#include "tavlocore/collections/TXCollectionFigure.h"

#include "tavlocore/collections/TXKanbanLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXMakeShared.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "platform/UndoManager.h"

#include <QSet>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace tavlocore {

// The root's container link and the layout's link back need a shared pointer to the finished
// object, which a constructor cannot give out, so both are set here. A null layout is replaced by
// a list layout.
std::shared_ptr<TXCollectionFigure> TXCollectionFigure::create(const QString& uuid,
                                                               std::shared_ptr<TXCollectionLayout> layout)
{
    if (!layout)
        layout = TXListLayout::collectionLayout();
    auto collection = makeSharedModelObject<TXCollectionFigure>(uuid, std::move(layout));
    collection->m_root->figure->setContainer(collection);
    collection->m_layout->setCollection(collection);
    return collection;
}

TXCollectionFigure::TXCollectionFigure(const QString& uuid, std::shared_ptr<TXCollectionLayout> layout)
    : TXBaseShape(uuid)
    , m_layout(std::move(layout))
    , m_root(std::make_shared<TXCollectionNode>())
{
    m_root->figure = TXTextFigure::create();
    // The index finds nodes by their figure, so the root gets its figure first. From here on the
    // root node has one, and other methods read m_root->figure without a null check.
    m_nodes.insert(*m_root);
}

// Layout

void TXCollectionFigure::setLayout(const std::shared_ptr<TXCollectionLayout>& layout)
{
    if (!layout || layout == m_layout || !canChange())
        return;
    // Recorded while m_layout is still the old layout. The undo comes back through this method and
    // so records the opposite step.
    registerUndoCall(&TXCollectionFigure::setLayout, m_layout);
    m_layout = layout;
    m_layout->setCollection(std::static_pointer_cast<TXCollectionFigure>(shared_from_this()));
    structureDidChange();
}

void TXCollectionFigure::setupWithDefaultContent()
{
    // Default content goes into a collection that holds nothing but its title, so existing items
    // are not mixed with it.
    if (m_layout && isEmptyExceptTitle())
        m_layout->setupWithDefaultContent();
}

void TXCollectionFigure::importLayoutFrom(const TXCollectionFigure& other)
{
    if (!other.m_layout)
        return;
    // Layouts of the same kind exchange their settings in place. Otherwise the other collection's
    // layout is cloned rather than shared, because setCollection ties a layout object to one
    // collection.
    if (m_layout && m_layout->layoutKind() == other.m_layout->layoutKind())
        m_layout->importLayoutFrom(*other.m_layout);
    else
        setLayout(other.m_layout->clone());
}

bool TXCollectionFigure::canMutateStructureForOperation(int operation) const
{
    if (!canChange())
        return false;
    if (isSyncedCopyDynamicCollection())
        return false;
    // Relies on the numeric order of the operation constants: text creation, sibling move and
    // whatever lies between them are allowed. A constant added outside that range is refused here.
    return operation >= kTXStructureOperationTextCreation && operation <= kTXStructureOperationSiblingMove;
}

TXFigureList TXCollectionFigure::placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
    const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo* positions,
    const std::shared_ptr<TXBaseFigure>& node, int index, const QPointF& location,
    const TXFigureList& currentlySelectedFigures, bool adoptStyle, int layoutHint)
{
    if (!m_layout)
        return {};
    return m_layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
        figures, tree, positions, node, index, location, currentlySelectedFigures, adoptStyle, layoutHint);
}

void TXCollectionFigure::moveFiguresToDropNodeAtIndexDropHint(const TXFigureList& figures,
                                                              const std::shared_ptr<TXBaseFigure>& node, int index,
                                                              int dropHint)
{
    if (m_layout)
        m_layout->moveFiguresToDropNodeAtIndexDropHint(figures, node, index, dropHint);
}

bool TXCollectionFigure::allowsDirectClickToContainedFigures() const
{
    // The answers without a layout differ: direct clicks on contained figures are allowed,
    // rubberband selection on the background is not.
    return !m_layout || m_layout->allowsDirectClickToContainedFigures();
}

bool TXCollectionFigure::allowRubberbandSelectionOnBackground() const
{
    return m_layout && m_layout->allowRubberbandSelectionOnBackground();
}

// First half of a pair with layoutSettingDidChange. The undo is registered before the setting
// changes; on false nothing was registered and the caller has to leave the setting as it is.
bool TXCollectionFigure::layoutSettingWillChange(std::function<void()> undo)
{
    if (!canChange())
        return false;
    registerUndo(std::move(undo));
    return true;
}

void TXCollectionFigure::layoutSettingDidChange()
{
    structureDidChange();
}

// Tree queries

TXCollectionNode* TXCollectionFigure::mutableNode(const TXBaseFigure* figure) const
{
    // A null figure gives a null node, so callers may pass figure.get() of an empty pointer and
    // treat it like a figure that is not in the tree.
    return figure ? m_nodes.find(figure) : nullptr;
}

const TXCollectionNode* TXCollectionFigure::nodeForFigure(const TXBaseFigure* figure) const
{
    return mutableNode(figure);
}

bool TXCollectionFigure::isFigureInHierarchy(const std::shared_ptr<TXBaseFigure>& figure) const
{
    return mutableNode(figure.get()) != nullptr;
}

// A null figure stands for the root here, unlike in parentOfFigure or siblingsOfFigure. A figure
// outside the tree gives an empty list.
TXFigureList TXCollectionFigure::childrenOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    const TXCollectionNode* node = figure ? mutableNode(figure.get()) : m_root.get();
    TXFigureList children;
    if (!node)
        return children;
    children.reserve(node->children.size());
    for (const auto& child : node->children)
        children.push_back(child->figure);
    return children;
}

// Lists descendants in reading order, a parent before its children, without the start figure
// itself. Children are pushed last to first so that the first one is popped next: for A with A1
// and A2, followed by B, the stack holds B and A, then B, A2 and A1, and the result is A, A1, A2,
// B.
TXFigureList TXCollectionFigure::childrenOfFigureRecursively(const std::shared_ptr<TXBaseFigure>& figure,
                                                            bool recursively) const
{
    if (!recursively)
        return childrenOfFigure(figure);
    const TXCollectionNode* start = figure ? mutableNode(figure.get()) : m_root.get();
    TXFigureList result;
    if (!start)
        return result;
    std::vector<const TXCollectionNode*> pending;
    for (auto it = start->children.rbegin(); it != start->children.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        const TXCollectionNode* node = pending.back();
        pending.pop_back();
        result.push_back(node->figure);
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            pending.push_back(it->get());
    }
    return result;
}

std::shared_ptr<TXBaseFigure> TXCollectionFigure::parentOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    const TXCollectionNode* node = mutableNode(figure.get());
    return node && node->parent ? node->parent->figure : nullptr;
}

// Keeps the given order and drops nulls, repeats and figures that have an ancestor in the same
// list. Figures outside the tree have no ancestors here and stay. With A1 below A and X from
// elsewhere, the list A1, A, X, A becomes A, X.
TXFigureList TXCollectionFigure::figuresAfterRemovingDescendants(const TXFigureList& figures) const
{
    // Filled completely before the second pass, since an ancestor may come later in the list than
    // its descendant.
    std::unordered_set<const TXBaseFigure*> given;
    for (const auto& figure : figures) {
        if (figure)
            given.insert(figure.get());
    }
    std::unordered_set<const TXBaseFigure*> kept;
    TXFigureList result;
    for (const auto& figure : figures) {
        if (!figure || kept.contains(figure.get()))
            continue;
        const TXCollectionNode* node = mutableNode(figure.get());
        bool belowAnother = false;
        for (const TXCollectionNode* up = node ? node->parent : nullptr; up && !belowAnother; up = up->parent)
            belowAnother = given.contains(up->figure.get());
        if (belowAnother)
            continue;
        kept.insert(figure.get());
        result.push_back(figure);
    }
    return result;
}

TXFigureList TXCollectionFigure::siblingsOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    const TXCollectionNode* node = mutableNode(figure.get());
    TXFigureList siblings;
    if (!node || !node->parent)
        return siblings;
    for (const auto& sibling : node->parent->children) {
        if (sibling->figure != figure)
            siblings.push_back(sibling->figure);
    }
    return siblings;
}

// The root is level 0, its children are level 1, and a figure outside the tree gives -1.
int TXCollectionFigure::levelForFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    const TXCollectionNode* node = mutableNode(figure.get());
    if (!node)
        return -1;
    int level = 0;
    for (const TXCollectionNode* up = node->parent; up; up = up->parent)
        ++level;
    return level;
}

// Level 0 is answered directly because the walk leaves out the root. A negative level or one below
// the deepest item gives an empty list.
TXFigureList TXCollectionFigure::figuresAtLevel(int level) const
{
    TXFigureList result;
    if (level == 0) {
        result.push_back(m_root->figure);
        return result;
    }
    for (const auto& figure : allNonRootFigures()) {
        if (levelForFigure(figure) == level)
            result.push_back(figure);
    }
    return result;
}

int TXCollectionFigure::maxLevel() const
{
    int deepest = 0;
    for (const auto& figure : allNonRootFigures())
        deepest = qMax(deepest, levelForFigure(figure));
    return deepest;
}

// Builds the list on first use after a change, root first and then the items in reading order. The
// shared pointer lets a caller go on iterating its list even if orderDidChange drops the cached
// one meanwhile.
std::shared_ptr<const TXFigureList> TXCollectionFigure::orderedFigureList() const
{
    if (!m_orderedFigures) {
        auto result = std::make_shared<TXFigureList>(TXFigureList{m_root->figure});
        const TXFigureList items = allNonRootFigures();
        result->insert(result->end(), items.begin(), items.end());
        m_orderedFigures = std::move(result);
    }
    return m_orderedFigures;
}

// Has to run whenever nodes or the root figure change. Besides the cached order it withdraws
// m_laidOutFramesCurrent, so putBackMovedItem cannot use frames computed for the former tree.
void TXCollectionFigure::orderDidChange()
{
    m_orderedFigures.reset();
    ++m_treeSerial;
    m_laidOutFramesCurrent = false;
}

TXFigureList TXCollectionFigure::allNonRootFigures() const
{
    return childrenOfFigureRecursively(nullptr, true);
}

// The same walk as childrenOfFigureRecursively, except that it does not go below a collapsed node.
// The collapsed item itself is still listed: with A collapsed over A1, followed by B, the result
// is A, B. A list layout that is always expanded ignores the collapsed flags.
TXFigureList TXCollectionFigure::allVisibleChildrenRecursively() const
{
    // --- list format ---
    if (const auto* list = dynamic_cast<const TXListLayout*>(m_layout.get()); list && list->isAlwaysExpanded())
        return allNonRootFigures();
    // --- end of list format ---
    TXFigureList result;
    // A collapsed title folds the whole collection into itself.
    if (m_root->collapsed())
        return result;
    std::vector<const TXCollectionNode*> pending;
    for (auto it = m_root->children.rbegin(); it != m_root->children.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        const TXCollectionNode* node = pending.back();
        pending.pop_back();
        result.push_back(node->figure);
        if (node->collapsed())
            continue;
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            pending.push_back(it->get());
    }
    return result;
}

bool TXCollectionFigure::hasChildrenInTree(const std::shared_ptr<TXBaseFigure>& figure) const
{
    const TXCollectionNode* node = mutableNode(figure.get());
    return node && !node->children.empty();
}

bool TXCollectionFigure::isFigureCollapsed(const std::shared_ptr<TXBaseFigure>& figure) const
{
    const TXCollectionNode* node = mutableNode(figure.get());
    return node && node->collapsed();
}

std::shared_ptr<TXBaseFigure> TXCollectionFigure::firstFigure() const
{
    return m_root->children.empty() ? nullptr : m_root->children.front()->figure;
}

// Filters the full order by membership instead of comparing positions, so repeats merge and
// figures outside the collection drop out: B, A, B gives A, B. The cost follows the size of the
// collection, not of the given list.
TXFigureList TXCollectionFigure::sortFiguresInIndexOrder(const TXFigureList& figures) const
{
    QSet<const TXBaseFigure*> wanted;
    for (const auto& figure : figures)
        wanted.insert(figure.get());
    TXFigureList result;
    const auto order = orderedFigureList();
    for (const auto& figure : *order) {
        if (wanted.contains(figure.get()))
            result.push_back(figure);
    }
    return result;
}

// Returns -1 for the root and for figures outside the tree, so the result needs a check before it
// is used as a position.
int TXCollectionFigure::indexOfFigureAmongSiblings(const std::shared_ptr<TXBaseFigure>& figure) const
{
    const TXCollectionNode* node = mutableNode(figure.get());
    if (!node || !node->parent)
        return -1;
    const auto& siblings = node->parent->children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == node)
            return int(i);
    }
    return -1;
}

// Structure

// The tree walks use explicit stacks: trees read from files may be deep.

void TXCollectionFigure::indexSubtree(TXCollectionNode& node)
{
    // Also sets the parent pointers below the given node, so a caller just has to link the child
    // lists. The parent of the given node itself is left alone and must be set by the caller.
    orderDidChange();
    std::vector<TXCollectionNode*> pending{&node};
    while (!pending.empty()) {
        TXCollectionNode* current = pending.back();
        pending.pop_back();
        m_nodes.insert(*current);
        for (const auto& child : current->children) {
            child->parent = current;
            pending.push_back(child.get());
        }
    }
}

// The child links stay intact, so a detached subtree can be put back whole. The laid-out frames go
// too: they are keyed by address, and a later figure at the same address would otherwise find a
// stale entry.
void TXCollectionFigure::unindexSubtree(const TXCollectionNode& node)
{
    orderDidChange();
    std::vector<const TXCollectionNode*> pending{&node};
    while (!pending.empty()) {
        const TXCollectionNode* current = pending.back();
        pending.pop_back();
        m_nodes.remove(*current);
        m_laidOutFrames.remove(current->figure.get());
        for (const auto& child : current->children)
            pending.push_back(child.get());
    }
}

// Needs a collection already owned by a shared pointer, so it cannot run from the constructor.
// Outside a drawing the figures get just their container.
void TXCollectionFigure::adoptSubtree(TXCollectionNode& node)
{
    const std::shared_ptr<TXBaseFigure> self = shared_from_this();
    const std::shared_ptr<TXBaseDrawing> owner = isInDrawing() ? drawing() : nullptr;
    std::vector<TXCollectionNode*> pending{&node};
    while (!pending.empty()) {
        TXCollectionNode* current = pending.back();
        pending.pop_back();
        current->figure->setContainer(self);
        if (owner)
            current->figure->attachToDrawing(owner);
        for (const auto& child : current->children)
            pending.push_back(child.get());
    }
}

// The figure must have left its former place before this call, and the caller reports the change
// with structureDidChange afterwards. The index is clamped: with three children, INT32_MAX becomes
// 3 and appends, and a negative index becomes 0.
void TXCollectionFigure::insertNode(const std::shared_ptr<TXCollectionNode>& node, TXCollectionNode* parent,
                                    int index)
{
    index = qBound(0, index, int(parent->children.size()));
    parent->children.insert(parent->children.begin() + index, node);
    node->parent = parent;
    indexSubtree(*node);
    adoptSubtree(*node);
    if (undoManager()) {
        std::weak_ptr<TXBaseFigure> weak = weak_from_this();
        // The step holds the node strongly and the collection weakly. It acts only if the figure
        // still belongs to this very node; if the figure was removed or now sits in another node,
        // detachNode would work on a node without a valid place.
        registerUndo([weak, node]() {
            auto collection = std::static_pointer_cast<TXCollectionFigure>(weak.lock());
            if (!collection || collection->mutableNode(node->figure.get()) != node.get())
                return;
            collection->detachNode(node.get());
            collection->structureDidChange();
        });
    }
}

// Takes a node out together with its subtree and returns it ready for insertNode. The root must
// not be passed, because it has no parent to be taken from.
std::shared_ptr<TXCollectionNode> TXCollectionFigure::detachNode(TXCollectionNode* node)
{
    TXCollectionNode* parent = node->parent;
    auto it = std::find_if(parent->children.begin(), parent->children.end(),
                           [node](const auto& child) { return child.get() == node; });
    // Held before the erase, since the parent's list may own the last reference and the node would
    // then be destroyed while still in use.
    std::shared_ptr<TXCollectionNode> detached = *it;
    const int index = int(it - parent->children.begin());
    parent->children.erase(it);
    detached->parent = nullptr;
    unindexSubtree(*detached);
    std::vector<TXCollectionNode*> pending{detached.get()};
    while (!pending.empty()) {
        TXCollectionNode* current = pending.back();
        pending.pop_back();
        current->figure->setContainer(nullptr);
        current->figure->detachFromDrawing();
        for (const auto& child : current->children)
            pending.push_back(child.get());
    }
    if (undoManager()) {
        std::weak_ptr<TXBaseFigure> weak = weak_from_this();
        // The parent is remembered by its figure, not by its node, because the figure may be in a
        // new node by the time of the undo. The root is remembered by a flag, because its figure
        // may have been replaced by setRootFigure.
        const bool parentIsRoot = parent == m_root.get();
        std::weak_ptr<TXBaseFigure> parentFigure = parent->figure;
        registerUndo([weak, detached, parentIsRoot, parentFigure, index]() {
            auto collection = std::static_pointer_cast<TXCollectionFigure>(weak.lock());
            if (!collection)
                return;
            TXCollectionNode* target = parentIsRoot ? collection->m_root.get()
                                                    : collection->mutableNode(parentFigure.lock().get());
            if (!target)
                return;
            // The figure may have been placed elsewhere since, and has to leave that place before
            // it gets this container again. The index was taken before the erase, so it goes back
            // between the same siblings.
            removeFromCurrentPlace(detached->figure);
            collection->insertNode(detached, target, index);
            collection->structureDidChange();
        });
    }
    return detached;
}

// A null parent means the root. Nothing happens if the figure is the collection itself, its root
// figure or one of its containers, or if the parent is not in the tree.
void TXCollectionFigure::insertFigureUnderFigureAtIndex(const std::shared_ptr<TXBaseFigure>& figure,
                                                        const std::shared_ptr<TXBaseFigure>& parent, int index)
{
    if (!figure || figure.get() == this || isRootFigure(figure) || !canChange())
        return;
    TXCollectionNode* parentNode = parent ? mutableNode(parent.get()) : m_root.get();
    if (!parentNode)
        return;
    // The collection cannot hold one of its own containers.
    for (auto container = containingFigure(); container; container = container->containingFigure()) {
        if (container == figure)
            return;
    }
    if (TXCollectionNode* existing = mutableNode(figure.get())) {
        // Walks from the new parent up to the root. Meeting the moved node there means that the
        // figure would land below itself, which would cut a loop off from the tree. The walk
        // starts at the parent, so a figure cannot become its own child either.
        for (const TXCollectionNode* up = parentNode; up; up = up->parent) {
            if (up == existing)
                return;
        }
        // Indexes count the siblings left after the figure is taken out.
        auto node = detachNode(existing);
        // With siblings A, B, C, moving A to index 1 first leaves B, C and then gives B, A, C. The
        // same node is put back, so its children and collapsed state move along. Two undo steps
        // are recorded; in reverse order they empty the new place and then fill the old one.
        insertNode(node, parentNode, index);
    } else {
        removeFromCurrentPlace(figure);
        auto node = std::make_shared<TXCollectionNode>();
        node->figure = figure;
        insertNode(node, parentNode, index);
    }
    structureDidChange();
}

// Each figure is appended, so the given order is kept, and one that is already a child moves to
// the end: moving A among A, B gives B, A. If a figure and its descendant are both given, they end
// up side by side; figuresAfterRemovingDescendants avoids that.
void TXCollectionFigure::moveFiguresToChildrenOfFigure(const TXFigureList& figures,
                                                       const std::shared_ptr<TXBaseFigure>& parent)
{
    beginStructureChanges();
    for (const auto& figure : figures)
        insertFigureUnderFigureAtIndex(figure, parent, INT32_MAX);
    endStructureChanges();
}

// Takes the figure's whole subtree along. The root cannot be removed this way;
// removeContainedFigure replaces it instead.
void TXCollectionFigure::removeFigureFromHierarchy(const std::shared_ptr<TXBaseFigure>& figure)
{
    TXCollectionNode* node = mutableNode(figure.get());
    if (!node || node == m_root.get() || !canChange())
        return;
    detachNode(node);
    structureDidChange();
}

void TXCollectionFigure::removeContainedFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    if (isRootFigure(figure)) {
        // The title is going elsewhere; a collection always keeps one.
        setRootFigure(TXTextFigure::create());
        return;
    }
    removeFigureFromHierarchy(figure);
}

// Exchanges the figure inside the root node, so the children and the root's settings stay. A
// figure already in the tree is refused, because one figure would then belong to two nodes.
void TXCollectionFigure::setRootFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!figure || figure == m_root->figure || figure.get() == this || isFigureInHierarchy(figure) || !canChange())
        return;
    removeFromCurrentPlace(figure);
    const std::shared_ptr<TXBaseFigure> old = m_root->figure;
    registerUndoCall(&TXCollectionFigure::setRootFigure, old);
    // Removed under the old figure and inserted again under the new one. Changing the figure while
    // the node is indexed would leave an entry for a figure that is no longer here.
    m_nodes.remove(*m_root);
    old->setContainer(nullptr);
    old->detachFromDrawing();
    m_root->figure = figure;
    m_nodes.insert(*m_root);
    orderDidChange();
    figure->setContainer(shared_from_this());
    if (isInDrawing())
        figure->attachToDrawing(drawing());
    structureDidChange();
}

void TXCollectionFigure::setFigureCollapsed(const std::shared_ptr<TXBaseFigure>& figure, bool collapsed)
{
    TXCollectionNode* node = mutableNode(figure.get());
    // A state that is already set ends here, so it records no undo step and causes no layout. This
    // also covers an undo whose figure is gone: the weak pointer gives null and no node is found.
    if (!node || node->collapsed() == collapsed || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseFigure> weak = weak_from_this();
        std::weak_ptr<TXBaseFigure> weakFigure = figure;
        registerUndo([weak, weakFigure, old = node->collapsed()]() {
            auto collection = std::static_pointer_cast<TXCollectionFigure>(weak.lock());
            if (collection)
                collection->setFigureCollapsed(weakFigure.lock(), old);
        });
    }
    node->setCollapsed(collapsed);
    structureDidChange();
}

// Below the figure, items without children are skipped, while the figure itself is set either way.
// A null figure changes nothing in the first call but means the root in the walk, so with
// sublevels it reaches the items of the whole collection.
void TXCollectionFigure::setFigureCollapsedIncludingSublevels(const std::shared_ptr<TXBaseFigure>& figure,
                                                              bool collapsed, bool includingSublevels)
{
    beginStructureChanges();
    setFigureCollapsed(figure, collapsed);
    if (includingSublevels) {
        for (const auto& below : childrenOfFigureRecursively(figure, true)) {
            if (hasChildrenInTree(below))
                setFigureCollapsed(below, collapsed);
        }
    }
    endStructureChanges();
}

// Unlike collapseAll, this sets the flag on items without children too, so children added to them
// later start out hidden when the level was collapsed.
void TXCollectionFigure::setLevelCollapsed(int level, bool collapsed)
{
    beginStructureChanges();
    for (const auto& figure : figuresAtLevel(level))
        setFigureCollapsed(figure, collapsed);
    endStructureChanges();
}

void TXCollectionFigure::collapseAll()
{
    beginStructureChanges();
    // The root is left out, since a collapsed root would hide the whole collection behind its
    // title.
    for (const auto& figure : allNonRootFigures()) {
        if (hasChildrenInTree(figure))
            setFigureCollapsed(figure, true);
    }
    endStructureChanges();
}

void TXCollectionFigure::removeAllItems()
{
    if (m_root->children.empty() || !canChange())
        return;
    beginStructureChanges();
    // Taken from the back so that the undo steps, run in reverse, find valid indexes: A, B, C
    // leave from 2, 1 and 0 and come back at 0, 1 and 2.
    while (!m_root->children.empty())
        detachNode(m_root->children.back().get());
    // Inside the batch this just marks the change; without the mark endStructureChanges would not
    // call didChange.
    structureDidChange();
    endStructureChanges();
}

// Puts in a tree that was built elsewhere, without undo steps, change messages or a layout. It
// does nothing once the collection is in a drawing, where such a change would go unrecorded.
void TXCollectionFigure::setHierarchyForReading(const std::shared_ptr<TXBaseFigure>& root,
                                                const std::vector<std::shared_ptr<TXCollectionNode>>& children)
{
    if (isInDrawing())
        return;
    if (root) {
        m_nodes.remove(*m_root);
        m_root->figure->setContainer(nullptr);
        m_root->figure = root;
        m_nodes.insert(*m_root);
        orderDidChange();
        root->setContainer(shared_from_this());
    }
    // An empty list leaves the present children in place; it does not clear the collection.
    if (!children.empty()) {
        for (const auto& child : m_root->children)
            unindexSubtree(*child);
        // A read collection may hold a hundred thousand items: its index
        // gets room for all of them at once.
        qsizetype count = 0;
        std::vector<const TXCollectionNode*> counting;
        for (const auto& child : children)
            counting.push_back(child.get());
        while (!counting.empty()) {
            const TXCollectionNode* current = counting.back();
            counting.pop_back();
            ++count;
            for (const auto& grandchild : current->children)
                counting.push_back(grandchild.get());
        }
        m_nodes.reserve(m_nodes.size() + count);
        m_root->children = children;
        for (const auto& child : m_root->children) {
            // indexSubtree sets parents just below the node it is given, so the link to the root
            // is made here.
            child->parent = m_root.get();
            indexSubtree(*child);
            adoptSubtree(*child);
        }
    }
}

// Counterpart of setLayout for reading: no undo step, no announcement and no new layout.
void TXCollectionFigure::setLayoutForReading(const std::shared_ptr<TXCollectionLayout>& layout)
{
    if (!layout || isInDrawing())
        return;
    m_layout = layout;
    m_layout->setCollection(std::static_pointer_cast<TXCollectionFigure>(shared_from_this()));
}

void TXCollectionFigure::refreshConnectors()
{
    if (m_layout) {
        // Takes just the connectors from the result. The computed frames are dropped, so the items
        // keep the bounds they have.
        m_connectors = m_layout->layoutCollection(*this).connectors;
        // Kept as long as the collection: without the room the layout's list grew.
        m_connectors.shrink_to_fit();
    }
}

// Layout

void TXCollectionFigure::endStructureChanges()
{
    // Batches may be nested, and just the outermost end does the work. An end without a matching
    // begin leaves the counter at zero.
    if (m_structureChangeDepth > 0 && --m_structureChangeDepth == 0) {
        orderDidChange();
        // The mark is cleared before didChange runs, so a change caused by that call is not wiped
        // out afterwards.
        if (std::exchange(m_structureChangedInBatch, false))
            didChange();
        // Runs even if the structure stayed the same, because containedFigureDidChange skips its
        // layout for items that change during a batch.
        updateBounds();
        refreshSyncedCopiesOfThis();
    }
}

void TXCollectionFigure::structureDidChange()
{
    orderDidChange();
    // Within a batch the change is told once, at its end: each telling
    // measures the whole collection again.
    if (m_structureChangeDepth > 0) {
        m_structureChangedInBatch = true;
        return;
    }
    didChange();
    updateBounds();
    refreshSyncedCopiesOfThis();
    // --- adornments ---
    updateProgressOfFiguresFollowingChildren();
    // --- end of adornments ---
}

void TXCollectionFigure::updateBounds()
{
    // The flag keeps the method from entering itself: setting an item's bounds below reports back
    // to the collection.
    if (!m_layout || m_isLayingOut)
        return;
    m_isLayingOut = true;
    // Sorting comes before the layout, so the frames are computed for the sorted order.
    applySorting();
    TXCollectionLayoutResult result = m_layout->layoutCollection(*this);
    // Before the items move, so that each item's change finds its connectors
    // where they now run.
    std::vector<TXLayoutConnector> before = std::exchange(m_connectors, std::move(result.connectors));
    bool moved = false;
    m_laidOutFrames.clear();
    m_laidOutFrames.reserve(m_nodes.size());
    m_nodes.forEach([&](const TXCollectionNode& node) {
        TXBaseFigure& figure = *node.figure;
        // Frames are looked up by uuid. An item without one keeps its bounds and gets no entry in
        // m_laidOutFrames, so a later change to it leads to a full layout.
        const auto frame = result.frames.constFind(figure.uuid());
        if (frame == result.frames.constEnd())
            return;
        // Only what moves is touched.
        if (figure.bounds() != *frame) {
            // Undo puts the items back without a layout; registered before
            // their moves, the connectors go back after them.
            if (!std::exchange(moved, true) && before != m_connectors)
                registerConnectorsRestore(std::move(before));
            figure.setBounds(*frame);
        }
        // Stores the bounds the figure really took, not the requested frame. The two can differ: a
        // nested collection keeps its own size in setBounds. Storing the request would make such
        // an item look moved at its next change.
        m_laidOutFrames.insert(&figure, LaidOut{figure.bounds(), m_layout->itemLayoutKey(*this, figure)});
    });
    // An item's new size may turn its connectors with nothing moving.
    if (!moved && before != m_connectors)
        registerConnectorsRestore(std::move(before));
    // A null rectangle from the layout leaves the collection's bounds as they are.
    if (!result.bounds.isNull())
        setLayoutBounds(result.bounds);
    m_laidOutFramesCurrent = true;
    m_isLayingOut = false;
}

void TXCollectionFigure::registerConnectorsRestore(std::vector<TXLayoutConnector> connectors)
{
    if (!undoManager() || !canChange())
        return;
    std::weak_ptr<TXBaseFigure> weak = weak_from_this();
    registerUndo([weak, connectors = std::move(connectors)]() mutable {
        auto collection = std::static_pointer_cast<TXCollectionFigure>(weak.lock());
        if (!collection)
            return;
        // Swaps the two lists and registers the one just replaced, so the opposite step can swap
        // them back. The closure gives its list away and is good for one run.
        std::vector<TXLayoutConnector> present = std::exchange(collection->m_connectors, std::move(connectors));
        collection->registerConnectorsRestore(std::move(present));
        // What keeps its own copy of the connectors takes them again.
        collection->didChange();
    });
}

void TXCollectionFigure::setLayoutBounds(const QRectF& target)
{
    if (target == bounds() || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseFigure> weak = weak_from_this();
        registerUndo([weak, old = bounds()]() {
            if (auto collection = std::static_pointer_cast<TXCollectionFigure>(weak.lock()))
                collection->setLayoutBounds(old);
        });
    }
    // The collection's own setBounds keeps the present size, so a size computed by the layout has
    // to go in through assignBounds.
    assignBounds(target);
    didChange();
}

void TXCollectionFigure::containedFigureDidChange(const TXBaseFigure& figure)
{
    if (m_isLayingOut)
        return;
    // Undo and redo put every item back where it was; laying out or passing
    // colours on in between would only record extra steps.
    if (platform::UndoManager* manager = undoManager()) {
        if (manager->isUndoing() || manager->isRedoing()) {
            m_laidOutFramesCurrent = false;
            return;
        }
    }
    // Comes before the batch check, so colours are passed on during a batch as well; just the
    // layout waits for its end.
    copyColorsToInheritingChildren(figure);
    if (m_structureChangeDepth > 0) {
        m_laidOutFramesCurrent = false;
        return;
    }
    refreshSyncedCopiesOfThis();
    // A board's card whose value changed goes to its new column.
    if (const auto board = containingCollection(); board && board->isKanbanCollection()) {
        // This collection then sits inside a board, and its direct children are compared as cards.
        // For such a card cardDidChange takes over and the checks below are skipped; deeper items
        // go on to them.
        auto* kanban = static_cast<TXKanbanLayout*>(board->layout());
        for (const auto& child : m_root->children) {
            if (child->figure.get() == &figure) {
                kanban->cardDidChange(child->figure);
                return;
            }
        }
    }
    // A change that leaves the item where the layout put it (its text, its
    // colours) moves nothing else.
    const auto laidOut = m_laidOutFrames.constFind(&figure);
    // An equal key means that the layout would treat the item as before. With unchanged bounds
    // nothing is left to do, and an item that was just moved may be put back. A changed key, a new
    // size or an item without a recorded frame leads to the full layout.
    if (!m_isSorting && laidOut != m_laidOutFrames.constEnd() && m_layout &&
        laidOut->key == m_layout->itemLayoutKey(*this, figure)) {
        if (laidOut->frame == figure.bounds() || putBackMovedItem(figure, laidOut->frame))
            return;
    }
    updateBounds();
}

bool TXCollectionFigure::putBackMovedItem(const TXBaseFigure& figure, const QRectF& laidOutFrame)
{
    // The recorded frame still holds if nothing else has changed since the layout, the layout
    // places items by size alone and the size is the same. An item laid out at (10, 40) and
    // dragged to (60, 45) then returns to (10, 40) without measuring the rest. The caller has
    // checked m_layout.
    if (!m_laidOutFramesCurrent || !m_layout->placesItemsBySizeOnly() || laidOutFrame.size() != figure.bounds().size())
        return false;
    TXCollectionNode* node = mutableNode(&figure);
    if (!node || node == m_root.get())
        return false;
    // Without the flag, moving the item back would report a change and enter
    // containedFigureDidChange again.
    m_isLayingOut = true;
    node->figure->setBounds(laidOutFrame);
    m_isLayingOut = false;
    return true;
}

// Takes just the position from the target, since the size comes from the layout. Normalizing first
// makes a rectangle drawn leftwards work: x 50 with width -30 gives a left edge of 20.
void TXCollectionFigure::setBounds(const QRectF& target)
{
    TXBaseFigure::setBounds(QRectF(target.normalized().topLeft(), bounds().size()));
}

void TXCollectionFigure::translateContents(double dx, double dy)
{
    // Saved and restored because a move can happen while a layout is running; simply clearing the
    // flag at the end would let the remaining item moves start another layout.
    const bool wasLayingOut = m_isLayingOut;
    m_isLayingOut = true;
    // The recorded frames are not shifted along. If they still counted as current,
    // putBackMovedItem would return an item to where it was before the whole collection moved.
    m_laidOutFramesCurrent = false;
    m_contentsOffset += QPointF(dx, dy);
    {
        // The collection's own change, told after this, covers its items.
        ContainerMove move;
        const auto order = orderedFigureList();
        for (const auto& figure : *order)
            figure->shiftWithoutUndo(dx, dy);
    }
    // Connectors hold points in the same coordinates as the items, so they are shifted by the same
    // amount and no layout is needed.
    for (TXLayoutConnector& connector : m_connectors) {
        connector.start += QPointF(dx, dy);
        connector.end += QPointF(dx, dy);
    }
    m_isLayingOut = wasLayingOut;
}

// Copies

void TXCollectionFigure::remapFigureUUIDs(const QHash<QString, QString>& mapping)
{
    TXBaseShape::remapFigureUUIDs(mapping);
    if (m_layout)
        m_layout->remapFigureUUIDs(mapping);
    // A copy made with its source follows the source's copy.
    if (!m_syncedCopySourceUUID.isEmpty()) {
        // If the source is not in the mapping, it was not copied along, and this copy goes on
        // following the original source.
        m_syncedCopySourceUUID = mapping.value(m_syncedCopySourceUUID, m_syncedCopySourceUUID);
        noteSyncedCopySource();
    }
}

QString TXCollectionFigure::displayableKeyFragmentForSpecificStyle() const
{
    const QString name = m_layout ? TXCollectionLayout::collectionLayoutTypeDisplayNames().value(int(m_layout->layoutKind()))
                                  : QString();
    return name.isEmpty() ? TXBaseShape::displayableKeyFragmentForSpecificStyle() : name;
}

// The copy keeps the uuids it is made with; remapFigureUUIDs can change references afterwards. If
// this collection has no layout, create gives the copy a list layout.
std::shared_ptr<TXBaseFigure> TXCollectionFigure::makeCopy() const
{
    auto copy = create(uuid(), m_layout ? m_layout->clone() : nullptr);
    copyShapeFieldsTo(*copy);
    // Copies the tree node by node, without recursion.
    std::vector<std::pair<const TXCollectionNode*, TXCollectionNode*>> pending{{m_root.get(), copy->m_root.get()}};
    // create has already indexed a default title. It is cleared before the root figure is
    // replaced, so no entry for that title remains.
    copy->m_nodes.clear();
    copy->m_root->figure = m_root->figure->copy();
    // The connectors name items by address: each names the copy's items.
    QHash<const TXBaseFigure*, const TXBaseFigure*> copies;
    copies.reserve(m_nodes.size());
    copies.insert(m_root->figure.get(), copy->m_root->figure.get());
    copy->m_root->settings = m_root->settings;
    copy->m_dynamicContentType = m_dynamicContentType;
    copy->m_queryString = m_queryString;
    copy->m_syncedCopySourceUUID = m_syncedCopySourceUUID;
    copy->noteSyncedCopySource();
    copy->m_tableOfContentsTextOnlyAtLevel = m_tableOfContentsTextOnlyAtLevel;
    copy->m_tableOfContentsCollapseAtLevel = m_tableOfContentsCollapseAtLevel;
    copy->m_tableOfContentsStopAtLevel = m_tableOfContentsStopAtLevel;
    copy->m_levelStyles = m_levelStyles;
    while (!pending.empty()) {
        auto [source, target] = pending.back();
        pending.pop_back();
        // Pairs are taken from the end of the stack, but each child list is filled front to back
        // in one go, so the order of siblings is preserved.
        for (const auto& child : source->children) {
            auto node = std::make_shared<TXCollectionNode>();
            node->figure = child->figure->copy();
            copies.insert(child->figure.get(), node->figure.get());
            node->settings = child->settings;
            node->parent = target;
            target->children.push_back(node);
            pending.emplace_back(child.get(), node.get());
        }
    }
    // The nodes were linked directly, without insertNode, so no undo steps arose. Index and
    // containers are therefore set up here in one pass, the new root figure included.
    copy->indexSubtree(*copy->m_root);
    copy->adoptSubtree(*copy->m_root);
    copy->m_connectors = m_connectors;
    for (TXLayoutConnector& connector : copy->m_connectors) {
        // An address without a counterpart becomes null, so no connector of the copy points at an
        // item of the source.
        connector.parent = copies.value(connector.parent);
        connector.child = copies.value(connector.child);
    }
    return copy;
}

} // namespace tavlocore
