// Ties of figures to other figures: masters, principals, leaders, bundles.
#include "tavlocore/figures/TXBaseFigure.h"

#include "tavlocore/TXModelContext.h"
#include "tavlocore/drawing/TXBaseDrawing.h"

#include <QSet>

namespace tavlocore {

namespace {

// The figures of the open move batches that have moved; main thread only.
struct MoveBatchState {
    // Counts the MoveBatch objects now alive. Nested batches share the one set of moved figures.
    int depth = 0;
    QSet<const TXBaseFigure*> moved;
};

MoveBatchState& moveBatchState()
{
    static MoveBatchState state;
    return state;
}

bool isAssetFigureKind(TXFigureKind kind)
{
    return kind == TXFigureKind::Asset || kind == TXFigureKind::Text || kind == TXFigureKind::Image;
}

} // namespace

TXBaseFigure::MoveBatch::MoveBatch()
{
    ++moveBatchState().depth;
}

TXBaseFigure::MoveBatch::~MoveBatch()
{
    MoveBatchState& state = moveBatchState();
    // Only the end of the outermost batch clears the set. Clearing at an inner end would let the
    // outer batch move the same figures a second time.
    if (--state.depth == 0)
        state.moved.clear();
}

const TXFigureLinks& TXBaseFigure::links() const
{
    return m_rare->links;
}

bool TXFigureLinks::hasTies() const
{
    // Master and principal links do not count as ties here; only a leader or a bundle does.
    return !leadingFigureUUID.isEmpty() || !figureBundleUUID.isEmpty();
}

// The link setters below copy the present links, alter the copy and pass it here, so undo, the
// drawing's count of tied figures and the change notice are handled in one place.
void TXBaseFigure::setLinks(const TXFigureLinks& links)
{
    if (links == this->links() || !canChange())
        return;
    // The old links are handed over before the edit below replaces them.
    registerUndoCall(&TXBaseFigure::setLinks, this->links());
    const bool tiedBefore = this->links().hasTies();
    m_rare.edit().links = links;
    // The count changes only when the figure passes between tied and untied. Giving an untied
    // figure a leader adds 1, adding a bundle then changes nothing, and clearing both at once
    // subtracts 1. A figure outside a drawing is not reported.
    if (tiedBefore != links.hasTies() && m_inDrawing) {
        if (const auto owner = drawing())
            owner->tiedFiguresDidChange(tiedBefore ? -1 : 1);
    }
    didChange();
}

// Masters

void TXBaseFigure::setMasterAssetUUIDMasterFigureUUID(const QString& assetUUID, const QString& figureUUID)
{
    TXFigureLinks changed = links();
    changed.masterAssetUUID = assetUUID;
    // A master figure means nothing without its asset, so an empty asset UUID clears both.
    changed.masterFigureUUID = assetUUID.isEmpty() ? QString() : figureUUID;
    if (assetUUID.isEmpty()) {
        changed.overrideMasterOrigin = false;
        // The digest serves the master link and the principal link alike, so it goes only when
        // neither is left. setPrincipalFigureUUID keeps the same rule from the other side.
        if (changed.principalFigureUUID.isEmpty())
            changed.syncDigest.clear();
    }
    setLinks(changed);
}

bool TXBaseFigure::isInstanceOfMasterStencil() const
{
    const QString& master = links().masterAssetUUID;
    if (master.isEmpty())
        return false;
    const auto owner = drawing();
    // A figure in the drawing that is itself the template of this master is not an instance of it.
    // Without a drawing to compare, a figure with a master counts as an instance.
    return !owner || owner->masterTemplateAssetUUID() != master;
}

void TXBaseFigure::setOverrideMasterOrigin()
{
    // The flag needs a master, and it is dropped again when setMasterAssetUUIDMasterFigureUUID
    // removes that master.
    if (links().masterAssetUUID.isEmpty() || links().overrideMasterOrigin)
        return;
    TXFigureLinks changed = links();
    changed.overrideMasterOrigin = true;
    setLinks(changed);
}

void TXBaseFigure::setSyncDigest(const QString& digest)
{
    TXFigureLinks changed = links();
    changed.syncDigest = digest;
    setLinks(changed);
}

// Synced instances

void TXBaseFigure::setPrincipalFigureUUID(const QString& uuid)
{
    // A figure cannot be its own principal; such a call leaves the present link as it was.
    if (uuid == m_uuid)
        return;
    TXFigureLinks changed = links();
    changed.principalFigureUUID = uuid;
    if (uuid.isEmpty() && changed.masterAssetUUID.isEmpty())
        changed.syncDigest.clear();
    setLinks(changed);
}

std::shared_ptr<TXBaseFigure> TXBaseFigure::principalFigure() const
{
    const QString& uuid = links().principalFigureUUID;
    if (uuid.isEmpty())
        return nullptr;
    const auto owner = drawing();
    if (!owner)
        return nullptr;
    // The figure's own drawing is searched first and the project only after that, so a principal
    // may live in another drawing, whereas a leader is looked up in the same drawing only.
    if (auto found = owner->findFigureWithUUID(uuid))
        return found;
    const auto project = owner->context();
    return project ? project->findFigureWithUUID(uuid) : nullptr;
}

bool TXBaseFigure::canBePrincipalFigure() const
{
    return isAssetFigureKind(kind()) && !isCollection();
}

// Followers

void TXBaseFigure::setLeadingFigureUUID(const QString& uuid)
{
    if (uuid == m_uuid)
        return;
    TXFigureLinks changed = links();
    changed.leadingFigureUUID = uuid;
    setLinks(changed);
}

std::shared_ptr<TXBaseFigure> TXBaseFigure::leadingFigure() const
{
    const QString& uuid = links().leadingFigureUUID;
    const auto owner = m_inDrawing ? drawing() : nullptr;
    if (uuid.isEmpty() || !owner)
        return nullptr;
    auto leader = owner->findFigureWithUUID(uuid);
    // setLinks does not reject a figure's own UUID as leader, so the lookup guards against
    // returning the figure itself.
    return leader.get() == this ? nullptr : leader;
}

TXFigureList TXBaseFigure::followingFigures() const
{
    TXFigureList followers;
    const auto owner = m_inDrawing ? drawing() : nullptr;
    // With no tied figures in the drawing the answer is known to be empty, which spares flattening
    // and walking all its figures.
    if (!owner || owner->numberOfTiedFigures() == 0)
        return followers;
    for (const auto& figure : flattenFigures(owner->figures())) {
        if (figure.get() != this && figure->links().leadingFigureUUID == m_uuid)
            followers.push_back(figure);
    }
    return followers;
}

bool TXBaseFigure::canBeLeadingFigure() const
{
    // Nested figures are excluded. Followers and bundle members are held to the same condition.
    return m_inDrawing && !containingFigure() && ownLayer();
}

bool TXBaseFigure::canBeFollowingFigure() const
{
    return canBeLeadingFigure();
}

// Bundles

void TXBaseFigure::setFigureBundleUUID(const QString& uuid)
{
    TXFigureLinks changed = links();
    changed.figureBundleUUID = uuid;
    setLinks(changed);
}

bool TXBaseFigure::canBeInFigureBundle() const
{
    return canBeLeadingFigure();
}

TXFigureList TXBaseFigure::figuresInSameBundle() const
{
    // The result leaves out this figure, so a bundle with no other member gives an empty list.
    TXFigureList members;
    const QString& bundle = links().figureBundleUUID;
    const auto owner = m_inDrawing ? drawing() : nullptr;
    if (bundle.isEmpty() || !owner || owner->numberOfTiedFigures() == 0)
        return members;
    for (const auto& figure : flattenFigures(owner->figures())) {
        if (figure.get() != this && figure->links().figureBundleUUID == bundle)
            members.push_back(figure);
    }
    return members;
}

// Collects the given figures and all that their ties reach, in order of discovery and without
// nulls or duplicates. If A leads B and B shares a bundle with C, passing A gives A, B, C. The
// seen set is what ends the loop when ties form a circle.
TXFigureList TXBaseFigure::expandWithFollowingOrBundledFigures(const TXFigureList& figures)
{
    TXFigureList result;
    QSet<const TXBaseFigure*> seen;
    const auto add = [&](const std::shared_ptr<TXBaseFigure>& figure) {
        if (figure && !seen.contains(figure.get())) {
            seen.insert(figure.get());
            result.push_back(figure);
        }
    };
    for (const auto& figure : figures)
        add(figure);
    // Ties chain: a follower's bundle comes along, and so on.
    for (size_t i = 0; i < result.size(); ++i) {
        // The pointer is copied because add may grow the vector, which would leave a reference to
        // the element dangling.
        const auto figure = result[i];
        for (const auto& follower : figure->followingFigures())
            add(follower);
        const auto owner = figure->drawing();
        // A bundle the drawing lists as disabled is not pulled in, but followers still are.
        if (figure->isInFigureBundle() && owner && !owner->disabledBundleUUIDs().contains(figure->figureBundleUUID())) {
            for (const auto& member : figure->figuresInSameBundle())
                add(member);
        }
    }
    return result;
}

// Callers need an open MoveBatch: figures are marked as moved here, and the marks are cleared only
// when the outermost batch ends. Until then a marked figure does not move again, even with another
// delta.
void TXBaseFigure::moveWithTies(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return;
    MoveBatchState& state = moveBatchState();
    const auto owner = m_inDrawing ? drawing() : nullptr;
    // Without ties there is nothing to expand, so the figure moves alone, under the same
    // once-per-batch rule.
    if (!owner || owner->numberOfTiedFigures() == 0) {
        if (!state.moved.contains(this)) {
            state.moved.insert(this);
            setBounds(m_bounds.translated(dx, dy));
        }
        return;
    }
    const TXFigureList moving = expandWithFollowingOrBundledFigures({shared_from_this()});
    for (const auto& figure : moving) {
        if (state.moved.contains(figure.get()))
            continue;
        // Marking comes before setBounds, so a nested move set off by the new bounds finds the
        // figure already done.
        state.moved.insert(figure.get());
        figure->setBounds(figure->m_bounds.translated(dx, dy));
    }
}

// Gives the copy and its nested figures new UUIDs. With a mapping of A to X and a figure A that
// contains B, A becomes X and B gets a fresh UUID, and both pairs end up in the applied mapping.
std::shared_ptr<TXBaseFigure> TXBaseFigure::copyWithUUIDs(const QHash<QString, QString>& mapping) const
{
    auto copy = makeCopy();
    QHash<QString, QString> applied = mapping;
    for (const auto& figure : flattenFigures({copy})) {
        const QString wanted = mapping.value(figure->m_uuid);
        const QString uuid = wanted.isEmpty() ? newUUID() : wanted;
        applied.insert(figure->m_uuid, uuid);
        figure->m_uuid = uuid;
    }
    // This must come after the loop, when the mapping also holds the UUIDs made there. Entries for
    // figures outside this copy are still in it, so references to them can be remapped too.
    copy->remapFigureUUIDs(applied);
    return copy;
}

} // namespace tavlocore
