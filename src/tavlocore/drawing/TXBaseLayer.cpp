/*
 * Keeps the figures of one layer in stacking order, from the back at index 0 to the front at the
 * end. The editing methods first ask canChange, then register an undo step and report through
 * didChange. Undo steps call the same methods with the old state, so undoing registers the redo.
 * The undo manager and the read-only state come from the drawing, which the layer holds weakly: a
 * layer in no drawing can be changed but registers nothing. The stacking commands work out a new
 * order and leave the rest to setFigureOrder.
 */
#include "tavlocore/drawing/TXBaseLayer.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXGroupFigure.h"

#include "platform/UndoManager.h"

#include <QSet>
#include <QUuid>

#include <algorithm>

namespace tavlocore {

std::shared_ptr<TXBaseLayer> TXBaseLayer::defaultLayer()
{
    return layerWithIdentifierName(uniqueLayerIdentifier(), QString());
}

QString TXBaseLayer::uniqueLayerIdentifier()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

std::shared_ptr<TXBaseLayer> TXBaseLayer::layerWithIdentifierName(const QString& identifier, const QString& name)
{
    // An empty identifier is replaced by a fresh one, because drawings look up their layers by it.
    return std::shared_ptr<TXBaseLayer>(
        new TXBaseLayer(identifier.isEmpty() ? uniqueLayerIdentifier() : identifier, name));
}

TXBaseLayer::TXBaseLayer(const QString& identifier, const QString& name)
    : m_identifier(identifier)
    , m_name(name)
{
}

// Undo and change

platform::UndoManager* TXBaseLayer::undoManager() const
{
    auto owner = drawing();
    return owner ? owner->undoManager() : nullptr;
}

bool TXBaseLayer::canChange() const
{
    auto owner = drawing();
    // A layer outside a drawing can be changed, which lets it be filled before it is added to one.
    return !owner || !owner->isReadOnly();
}

void TXBaseLayer::registerUndo(std::function<void()> undo)
{
    // Without an undo manager the step is dropped. Callers still test for one first, which saves
    // them from building a closure that nobody keeps.
    if (platform::UndoManager* manager = undoManager())
        manager->registerUndoWithTarget(nullptr, std::move(undo));
}

// Pass true for a change to the layer's own settings and false for a change to its list of
// figures. The drawing is told in a different way for each.
void TXBaseLayer::didChange(bool layersChanged)
{
    if (auto owner = drawing()) {
        if (layersChanged) {
            owner->didChange();
            owner->layersChanged();
        } else {
            owner->figureListsDidChange();
        }
    }
}

// Settings

void TXBaseLayer::setName(const QString& name)
{
    if (name == m_name || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseLayer> weak = weak_from_this();
        registerUndo([weak, old = m_name]() {
            if (auto layer = weak.lock())
                layer->setName(old);
        });
    }
    m_name = name;
    didChange(true);
}

void TXBaseLayer::setHidden(bool hidden)
{
    if (hidden == m_hidden || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseLayer> weak = weak_from_this();
        registerUndo([weak, old = m_hidden]() {
            if (auto layer = weak.lock())
                layer->setHidden(old);
        });
    }
    m_hidden = hidden;
    didChange(true);
}

quint32 TXBaseLayer::restrictionsIncludeInherited(bool includeInherited) const
{
    quint32 result = m_restrictions;
    if (includeInherited) {
        // The two sets of bits are joined, so the drawing can add restrictions but cannot lift one
        // of the layer's own: 1 here and 2 in the drawing give 3.
        if (auto owner = drawing())
            result |= owner->restrictions();
    }
    return result;
}

void TXBaseLayer::setRestrictions(quint32 restrictions)
{
    // Masked before the comparison, so that bits outside the layer's range are neither stored nor
    // taken for a change.
    restrictions &= kTXLayerRestrictionMask;
    if (restrictions == m_restrictions || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseLayer> weak = weak_from_this();
        registerUndo([weak, old = m_restrictions]() {
            if (auto layer = weak.lock())
                layer->setRestrictions(old);
        });
    }
    m_restrictions = restrictions;
    didChange(true);
}

// Figures

int TXBaseLayer::indexOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    // Compares pointers and not UUIDs, so a copy of a figure is not found and gives -1.
    const auto it = std::find(m_figures.begin(), m_figures.end(), figure);
    return it == m_figures.end() ? -1 : int(it - m_figures.begin());
}

void TXBaseLayer::addFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    insertFigureAtIndex(figure, int(m_figures.size()));
}

void TXBaseLayer::addFigures(const TXFigureList& figures)
{
    // A loaded layer takes all its figures at once: room for just those,
    // not the doubling that one at a time would leave.
    const size_t wanted = m_figures.size() + figures.size();
    // Growing at least twofold keeps repeated small additions cheap: 10 figures added to a full
    // list of 1000 reserve 2000 places, while 500 added to an empty one reserve just 500.
    if (m_figures.capacity() < wanted)
        m_figures.reserve(std::max(wanted, 2 * m_figures.size()));
    for (const auto& figure : figures)
        addFigure(figure);
}

void TXBaseLayer::addFiguresForReading(TXFigureList&& figures)
{
    // The shortcut below registers no undo and reports no change, which is right only while there
    // is no drawing to tell.
    if (!m_drawing.expired()) {
        addFigures(figures);
        return;
    }
    const std::shared_ptr<TXBaseLayer> self = shared_from_this();
    m_figures.reserve(m_figures.size() + figures.size());
    for (auto& figure : figures) {
        if (!figure)
            continue;
        // A figure that has a place already must leave it first, which addFigure sees to. This
        // also catches a figure listed twice, since its first turn gave it a layer.
        if (figure->containingFigure() || figure->layer()) {
            addFigure(figure);
            continue;
        }
        // Has to come before the move below, which leaves the pointer empty.
        figure->setLayer(self);
        m_figures.push_back(std::move(figure));
    }
}

void TXBaseLayer::insertFigureAtIndex(const std::shared_ptr<TXBaseFigure>& figure, int index)
{
    if (!figure || !canChange())
        return;
    // Only a figure that says it is here needs the search: adding thousands
    // of figures must not be quadratic.
    const bool here = !figure->containingFigure() && figure->layer().get() == this;
    const int existing = here ? indexOfFigure(figure) : -1;
    if (existing >= 0) {
        // Already here: only the stacking order changes.
        TXFigureList order = m_figures;
        order.erase(order.begin() + existing);
        // The index counts places before the figure is taken out, so a move towards the front
        // loses one. In A B C D, moving B from 1 to 3 erases it, inserts at 2 and gives A C B D.
        index = qBound(0, index > existing ? index - 1 : index, int(order.size()));
        order.insert(order.begin() + index, figure);
        setFigureOrder(order);
        return;
    }
    TXBaseFigure::removeFromCurrentPlace(figure);
    // Bounded after the removal above, against the list as it is now. An index from an old undo
    // step that lies past the end puts the figure at the front.
    index = qBound(0, index, int(m_figures.size()));
    m_figures.insert(m_figures.begin() + index, figure);
    figure->setContainer(nullptr);
    figure->setLayer(shared_from_this());
    if (auto owner = drawing())
        figure->attachToDrawing(owner);
    if (undoManager()) {
        std::weak_ptr<TXBaseLayer> weak = weak_from_this();
        // Held weakly here because the layer owns the figure now. Once undo removes it, the step
        // that removeFigure registers keeps it alive for the redo.
        std::weak_ptr<TXBaseFigure> weakFigure = figure;
        registerUndo([weak, weakFigure]() {
            auto layer = weak.lock();
            auto added = weakFigure.lock();
            if (layer && added)
                layer->removeFigure(added);
        });
    }
    didChange(false);
}

void TXBaseLayer::removeFigure(const std::shared_ptr<TXBaseFigure>& given)
{
    // The caller may pass an element of the list itself, which the erase
    // below moves: the figure is held here until it has left.
    const std::shared_ptr<TXBaseFigure> figure = given;
    // A figure inside a group or collection is not in this list, so it is not found and nothing
    // happens.
    const int index = indexOfFigure(figure);
    if (index < 0 || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseLayer> weak = weak_from_this();
        // The undo step owns the removed figure until it is put back.
        registerUndo([weak, figure, index]() {
            if (auto layer = weak.lock())
                layer->insertFigureAtIndex(figure, index);
        });
    }
    m_figures.erase(m_figures.begin() + index);
    figure->setLayer(nullptr);
    figure->detachFromDrawing();
    didChange(false);
}

void TXBaseLayer::removeFigures(const TXFigureList& figures)
{
    if (figures.empty() || !canChange())
        return;
    // The set makes this one walk of the layer however many figures leave. Empty pointers, figures
    // in other places and duplicates drop out here.
    QSet<const TXBaseFigure*> leaving;
    for (const auto& figure : figures) {
        if (figure && !figure->containingFigure() && figure->layer().get() == this)
            leaving.insert(figure.get());
    }
    if (leaving.isEmpty())
        return;
    IndexedFigures removed;
    TXFigureList staying;
    staying.reserve(m_figures.size());
    // The indexes are places in the list before the removal, in rising order, which
    // insertFiguresAtIndexes relies on.
    for (size_t index = 0; index < m_figures.size(); ++index) {
        if (leaving.contains(m_figures[index].get()))
            removed.emplace_back(int(index), std::move(m_figures[index]));
        else
            staying.push_back(std::move(m_figures[index]));
    }
    m_figures = std::move(staying);
    for (const auto& [index, figure] : removed) {
        figure->setLayer(nullptr);
        figure->detachFromDrawing();
    }
    if (undoManager()) {
        std::weak_ptr<TXBaseLayer> weak = weak_from_this();
        // The undo step owns the removed figures until they are put back.
        registerUndo([weak, removed]() {
            if (auto layer = weak.lock())
                layer->insertFiguresAtIndexes(removed);
        });
    }
    didChange(false);
}

// Reverses removeFigures: each index is the figure's place in the finished list. With A C E here,
// B for 1 and D for 3, the walk takes A, B, C, D and then the rest, E. The indexes must rise, and
// the figures must not be in this layer, or leaving it would change m_figures during the walk.
void TXBaseLayer::insertFiguresAtIndexes(const IndexedFigures& figures)
{
    if (figures.empty() || !canChange())
        return;
    TXFigureList merged;
    merged.reserve(m_figures.size() + figures.size());
    size_t next = 0;
    TXFigureList inserted;
    for (const auto& [index, figure] : figures) {
        while (int(merged.size()) < index && next < m_figures.size())
            merged.push_back(m_figures[next++]);
        TXBaseFigure::removeFromCurrentPlace(figure);
        merged.push_back(figure);
        inserted.push_back(figure);
    }
    merged.insert(merged.end(), m_figures.begin() + qsizetype(next), m_figures.end());
    m_figures = std::move(merged);
    const auto owner = drawing();
    for (const auto& figure : inserted) {
        figure->setContainer(nullptr);
        figure->setLayer(shared_from_this());
        if (owner)
            figure->attachToDrawing(owner);
    }
    if (undoManager()) {
        std::weak_ptr<TXBaseLayer> weak = weak_from_this();
        std::vector<std::weak_ptr<TXBaseFigure>> weakFigures(inserted.begin(), inserted.end());
        registerUndo([weak, weakFigures]() {
            auto layer = weak.lock();
            if (!layer)
                return;
            TXFigureList again;
            // Figures that no longer exist are passed over, and the rest leave in one step.
            for (const auto& figure : weakFigures) {
                if (auto strong = figure.lock())
                    again.push_back(strong);
            }
            layer->removeFigures(again);
        });
    }
    didChange(false);
}

// Stacking order

void TXBaseLayer::setFigureOrder(const TXFigureList& order)
{
    // Only the length is checked, so the caller must pass the same figures in another order. An
    // unchanged order registers no undo step, which lets the stacking commands call this without
    // testing first.
    if (order == m_figures || order.size() != m_figures.size() || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseLayer> weak = weak_from_this();
        registerUndo([weak, old = m_figures]() {
            if (auto layer = weak.lock())
                layer->setFigureOrder(old);
        });
    }
    m_figures = order;
    didChange(false);
}

std::vector<int> TXBaseLayer::selectedIndexes(const TXFigureList& figures) const
{
    // One walk of the layer: a thousand selected among ten thousand must not
    // look each one up from the start (the inspector asks at every refresh).
    QSet<const TXBaseFigure*> selected;
    selected.reserve(qsizetype(figures.size()));
    for (const auto& figure : figures)
        selected.insert(figure.get());
    std::vector<int> indexes;
    // The indexes come out in stacking order, whatever the order of the selection. The walk ends
    // early once all are found, but goes to the end if some selected figure is not in this layer.
    for (size_t index = 0; index < m_figures.size() && indexes.size() < size_t(selected.size()); ++index)
        if (selected.contains(m_figures[index].get()))
            indexes.push_back(int(index));
    return indexes;
}

namespace {

std::vector<bool> selectionMask(const std::vector<int>& indexes, size_t count)
{
    // The indexes must be below count. They come from selectedIndexes on the same list, which
    // ensures that.
    std::vector<bool> mask(count, false);
    for (const int index : indexes)
        mask[size_t(index)] = true;
    return mask;
}

int unselectedBetween(const std::vector<bool>& mask, int from, int to)
{
    // Counts from from up to but not including to, with both cut to the mask, so a start past the
    // front gives 0.
    int count = 0;
    for (int i = qMax(0, from); i < qMin(int(mask.size()), to); ++i) {
        if (!mask[size_t(i)])
            ++count;
    }
    return count;
}

} // namespace

void TXBaseLayer::bringFiguresToFrontAsGroup(const TXFigureList& figures, bool)
{
    // Both parts keep their own order: in A B C D, bringing A and C to the front gives B D A C.
    const std::vector<int> indexes = selectedIndexes(figures);
    const std::vector<bool> mask = selectionMask(indexes, m_figures.size());
    TXFigureList order;
    for (size_t i = 0; i < m_figures.size(); ++i) {
        if (!mask[i])
            order.push_back(m_figures[i]);
    }
    for (const int index : indexes)
        order.push_back(m_figures[size_t(index)]);
    setFigureOrder(order);
}

void TXBaseLayer::sendFiguresToBackAsGroup(const TXFigureList& figures, bool)
{
    // The selected figures go first in their own order: in A B C D, sending B and D to the back
    // gives B D A C.
    const std::vector<int> indexes = selectedIndexes(figures);
    const std::vector<bool> mask = selectionMask(indexes, m_figures.size());
    TXFigureList order;
    for (const int index : indexes)
        order.push_back(m_figures[size_t(index)]);
    for (size_t i = 0; i < m_figures.size(); ++i) {
        if (!mask[i])
            order.push_back(m_figures[i]);
    }
    setFigureOrder(order);
}

void TXBaseLayer::bringFiguresForwardAsGroup(const TXFigureList& figures, bool asGroup)
{
    const std::vector<int> indexes = selectedIndexes(figures);
    if (indexes.empty())
        return;
    std::vector<bool> mask = selectionMask(indexes, m_figures.size());
    TXFigureList order = m_figures;
    if (asGroup) {
        // The figures close up just in front of the first figure in front of them all.
        const int front = indexes.back();
        // The frontmost selected figure is at the front already, so there is nothing to pass.
        if (front + 1 >= int(order.size()))
            return;
        // It lies beyond the last selected index, so it is not selected itself. In A B C D E with
        // A and C selected it is D, and the result is B D A C E.
        const auto passed = order[size_t(front + 1)];
        TXFigureList result;
        for (size_t i = 0; i < order.size(); ++i) {
            if (!mask[i])
                result.push_back(order[i]);
            if (order[i] == passed) {
                for (const int index : indexes)
                    result.push_back(order[size_t(index)]);
            }
        }
        setFigureOrder(result);
        return;
    }
    // Goes from front to back so that each figure moves one place at most, and neighbours move
    // together. In A B C D with A and B selected, B passes C, then A passes C, giving C A B D. The
    // mask has to follow each swap.
    for (int i = int(order.size()) - 2; i >= 0; --i) {
        if (mask[size_t(i)] && !mask[size_t(i + 1)]) {
            std::swap(order[size_t(i)], order[size_t(i + 1)]);
            mask[size_t(i)] = false;
            mask[size_t(i + 1)] = true;
        }
    }
    setFigureOrder(order);
}

void TXBaseLayer::sendFiguresBackwardAsGroup(const TXFigureList& figures, bool asGroup)
{
    const std::vector<int> indexes = selectedIndexes(figures);
    if (indexes.empty())
        return;
    std::vector<bool> mask = selectionMask(indexes, m_figures.size());
    TXFigureList order = m_figures;
    if (asGroup) {
        const int back = indexes.front();
        if (back == 0)
            return;
        // The figure just behind the rearmost selected one. In A B C D E with C and E selected it
        // is B, and the result is A C E B D.
        const auto passed = order[size_t(back - 1)];
        TXFigureList result;
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i] == passed) {
                for (const int index : indexes)
                    result.push_back(order[size_t(index)]);
            }
            if (!mask[i])
                result.push_back(order[i]);
        }
        setFigureOrder(result);
        return;
    }
    // The mirror of the forward walk: going from back to front keeps a moved figure from being met
    // again in the same pass.
    for (size_t i = 1; i < order.size(); ++i) {
        if (mask[i] && !mask[i - 1]) {
            std::swap(order[i], order[i - 1]);
            mask[i] = false;
            mask[i - 1] = true;
        }
    }
    setFigureOrder(order);
}

int TXBaseLayer::canBringFiguresToFrontAsGroup(const TXFigureList& figures, bool) const
{
    const std::vector<int> indexes = selectedIndexes(figures);
    if (indexes.empty())
        return 0;
    // Counts the unselected figures in front of the rearmost selected one, and 0 means the command
    // would change nothing. In A B C with A and C selected, B makes it 1.
    return unselectedBetween(selectionMask(indexes, m_figures.size()), indexes.front() + 1, int(m_figures.size()));
}

int TXBaseLayer::canSendFiguresToBackAsGroup(const TXFigureList& figures, bool) const
{
    const std::vector<int> indexes = selectedIndexes(figures);
    if (indexes.empty())
        return 0;
    // Counts the unselected figures behind the frontmost selected one, since even one of them
    // means that a selected figure can still go further back.
    return unselectedBetween(selectionMask(indexes, m_figures.size()), 0, indexes.back());
}

int TXBaseLayer::canBringFiguresForwardAsGroup(const TXFigureList& figures, bool asGroup) const
{
    const std::vector<int> indexes = selectedIndexes(figures);
    if (indexes.empty())
        return 0;
    // As a group, only figures in front of the whole selection count; singly, gaps inside it count
    // too. In A B C with A and C selected that gives 0 and 1.
    const int from = (asGroup ? indexes.back() : indexes.front()) + 1;
    return unselectedBetween(selectionMask(indexes, m_figures.size()), from, int(m_figures.size()));
}

int TXBaseLayer::canSendFiguresBackwardAsGroup(const TXFigureList& figures, bool asGroup) const
{
    const std::vector<int> indexes = selectedIndexes(figures);
    if (indexes.empty())
        return 0;
    // The mirror of the forward case: a group is held by its rearmost figure, while single figures
    // can still move into gaps in the selection.
    const int to = asGroup ? indexes.front() : indexes.back();
    return unselectedBetween(selectionMask(indexes, m_figures.size()), 0, to);
}

// Groups

std::shared_ptr<TXGroupFigure> TXBaseLayer::groupExistingFigures(const TXFigureList& figures)
{
    const std::vector<int> indexes = selectedIndexes(figures);
    // Only figures directly in this layer count, so two figures of which one is inside a group are
    // not enough.
    if (indexes.size() < 2 || !canChange())
        return nullptr;
    TXFigureList members;
    for (const int index : indexes)
        members.push_back(m_figures[size_t(index)]);
    // The group goes in first, just in front of its frontmost member, so
    // that every membership change below registers its undo in the drawing.
    auto group = TXGroupFigure::create();
    insertFigureAtIndex(group, indexes.back() + 1);
    for (const auto& member : members)
        group->addMember(member);
    return group;
}

TXFigureList TXBaseLayer::ungroup(const std::shared_ptr<TXGroupFigure>& group)
{
    const int index = indexOfFigure(group);
    if (index < 0 || !canChange())
        return {};
    // A copy of the list, since each insertion below takes a member out of the group.
    const TXFigureList members = group->members();
    // The members take the group's place one after another and push it forward. A group at 2 with
    // three members leaves them at 2, 3 and 4 and stands at 5 itself until it is removed.
    for (size_t i = 0; i < members.size(); ++i)
        insertFigureAtIndex(members[i], index + int(i));
    removeFigure(group);
    return members;
}

TXFigureList TXBaseLayer::replaceContainerWithItsFigures(const std::shared_ptr<TXCollectionFigure>& collection)
{
    // The result is empty if there is no collection, if it is not directly in this layer or if the
    // layer cannot change.
    const int index = collection ? indexOfFigure(collection) : -1;
    if (index < 0 || !canChange())
        return {};
    TXFigureList figures;
    // A title the user wrote is kept; the empty one every collection has is not.
    const auto title = collection->rootFigure();
    if (title && title->activeText().containsText())
        figures.push_back(title);
    const TXFigureList items = collection->allNonRootFigures();
    figures.insert(figures.end(), items.begin(), items.end());
    // Last first, all at the collection's index: each item leaves the
    // collection before its parent does, and the layer gets them in order.
    // No layout while it empties: the items stay where they were drawn.
    collection->beginStructureChanges();
    for (auto it = figures.rbegin(); it != figures.rend(); ++it)
        insertFigureAtIndex(*it, index);
    // Removed only after its items have left, and still before the structure changes end, so the
    // emptied collection is out of the layer by then.
    removeFigure(collection);
    collection->endStructureChanges();
    return figures;
}

// The drawing

void TXBaseLayer::attachToDrawing(const std::shared_ptr<TXBaseDrawing>& drawing)
{
    // Set before the figures are attached, so a figure that asks its layer for the drawing at that
    // moment finds it.
    m_drawing = drawing;
    for (const auto& figure : m_figures)
        figure->attachToDrawing(drawing);
}

void TXBaseLayer::detachFromDrawing()
{
    // The reverse order of attaching: the layer still knows its drawing while its figures leave
    // it.
    for (const auto& figure : m_figures)
        figure->detachFromDrawing();
    m_drawing.reset();
}

} // namespace tavlocore
