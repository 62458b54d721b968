/*
 * Keeps a list of member figures and derives the group's own bounds from them. Changes run
 * downwards when the group is resized or shifted, and upwards when a member reports a change
 * through containedFigureDidChange; both ways end in updateBoundsFromMembers. Inserting and
 * removing are each other's undo step. A member's container has to be set and cleared together
 * with its place in the list.
 */
#include "tavlocore/figures/TXGroupFigure.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXMakeShared.h"

#include <algorithm>

namespace tavlocore {

// The constructor is protected, so groups are made here, owned by a shared_ptr; shared_from_this
// and weak_from_this below depend on that.
std::shared_ptr<TXGroupFigure> TXGroupFigure::create(const QString& uuid)
{
    return makeSharedModelObject<TXGroupFigure>(uuid);
}

TXGroupFigure::TXGroupFigure(const QString& uuid)
    : TXBaseFigure(uuid)
{
}

void TXGroupFigure::insertMemberAtIndex(const std::shared_ptr<TXBaseFigure>& figure, int index)
{
    if (!figure || figure.get() == this || !canChange())
        return;
    // A group inside one of its own members would hold itself.
    for (auto container = containingFigure(); container; container = container->containingFigure()) {
        if (container == figure)
            return;
    }
    // This comes before the clamp because the figure may already be in this group. With members A,
    // B, C, moving A to index 3 first leaves B, C, and the index is then clamped to 2, the end.
    removeFromCurrentPlace(figure);
    index = qBound(0, index, int(m_members.size()));
    m_members.insert(m_members.begin() + index, figure);
    figure->setContainer(shared_from_this());
    if (isInDrawing())
        figure->attachToDrawing(drawing());
    if (undoManager()) {
        std::weak_ptr<TXBaseFigure> weakGroup = weak_from_this();
        std::weak_ptr<TXBaseFigure> weakFigure = figure;
        registerUndo([weakGroup, weakFigure]() {
            auto group = weakGroup.lock();
            auto member = weakFigure.lock();
            if (group && member)
                group->removeContainedFigure(member);
        });
    }
    updateBoundsFromMembers();
    didChange();
}

void TXGroupFigure::removeContainedFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    const auto it = std::find(m_members.begin(), m_members.end(), figure);
    if (it == m_members.end() || !canChange())
        return;
    // Taken before the erase, so that undo puts the figure back at the same place among its
    // siblings.
    const int index = int(it - m_members.begin());
    if (undoManager()) {
        std::weak_ptr<TXBaseFigure> weakGroup = weak_from_this();
        // The undo step keeps the figure alive: it is the only owner once removed.
        registerUndo([weakGroup, figure, index]() {
            if (auto group = std::static_pointer_cast<TXGroupFigure>(weakGroup.lock()))
                group->insertMemberAtIndex(figure, index);
        });
    }
    m_members.erase(it);
    figure->setContainer(nullptr);
    figure->detachFromDrawing();
    updateBoundsFromMembers();
    didChange();
}

bool TXGroupFigure::containsCollection() const
{
    return std::any_of(m_members.begin(), m_members.end(),
                       [](const auto& member) { return member->isCollection(); });
}

void TXGroupFigure::updateBoundsFromMembers()
{
    // A null rect means nothing has been united yet, so the first member's bounds are taken as
    // they are instead of being joined with the origin. An empty group gets a null rect.
    QRectF united;
    for (const auto& member : m_members)
        united = united.isNull() ? member->bounds() : united.united(member->bounds());
    assignBounds(united);
}

void TXGroupFigure::setBounds(const QRectF& target)
{
    const QRectF normalized = target.normalized();
    // A copy, not a reference: the group's bounds may be recomputed while members are being
    // resized, and all members must be scaled from the same old rect.
    const QRectF current = bounds();
    if (normalized == current || m_members.empty() || !canChange())
        return;
    // Each member's own setter registers its undo, so the group needs none.
    const double sx = current.width() > 0 ? normalized.width() / current.width() : 1;
    // A side of zero length has no ratio, so its factor is 1. For a group at left 0 that grows
    // from width 100 to 200, sx is 2, and a member at x 10 with width 20 goes to x 20 with width
    // 40.
    const double sy = current.height() > 0 ? normalized.height() / current.height() : 1;
    for (const auto& member : m_members) {
        const QRectF r = member->bounds();
        member->setBounds(QRectF(normalized.left() + (r.left() - current.left()) * sx,
                                 normalized.top() + (r.top() - current.top()) * sy, r.width() * sx, r.height() * sy));
    }
    updateBoundsFromMembers();
    didChange();
}

void TXGroupFigure::shiftWithoutUndo(double dx, double dy)
{
    for (const auto& member : m_members)
        member->shiftWithoutUndo(dx, dy);
    updateBoundsFromMembers();
    didChange();
}

void TXGroupFigure::containedFigureDidChange(const TXBaseFigure&)
{
    updateBoundsFromMembers();
}

QRectF TXGroupFigure::realizedBounds() const
{
    QRectF united;
    for (const auto& member : m_members)
        united = united.isNull() ? member->realizedBounds() : united.united(member->realizedBounds());
    return united;
}

std::shared_ptr<TXBaseFigure> TXGroupFigure::makeCopy() const
{
    auto copy = create(uuid());
    copyBaseFieldsTo(*copy);
    for (const auto& member : m_members) {
        // Members are copied too, not shared, and pushed straight into the list:
        // insertMemberAtIndex would register undo and take figures from their current place.
        auto memberCopy = member->copy();
        memberCopy->setContainer(copy);
        copy->m_members.push_back(memberCopy);
    }
    return copy;
}

} // namespace tavlocore

