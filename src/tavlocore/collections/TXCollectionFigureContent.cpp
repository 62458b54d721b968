/*
 * Generates the items of tables of contents, query results and synced copies, and keeps each
 * collection's level styles, colour inheritance, sorting and numbering. The refresh methods build
 * a detached tree of new figures first, and replaceItemsWithTree then swaps it in for the old
 * items within one batch of structure changes. Synced copies are found through a registry shared
 * by the whole program and guarded by a mutex, so a source can push its change to its copies, and
 * a newly loaded drawing can catch up by comparing digests. Sorting, colour and numbering settings
 * sit on the tree's nodes and are written through changeNodeSetting, which registers the undo,
 * while applySorting carries sorting codes down the tree. Batches nest by a depth count, so every
 * beginStructureChanges needs its endStructureChanges.
 */
#include "tavlocore/collections/TXCollectionFigure.h"

#include "tavlocore/TXModelContext.h"
#include "tavlocore/collections/TXCollectionTextItem.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXSyncDigest.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/tasks/TXFigureDateAttributes.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"

#include <QHash>
#include <QMutex>
#include <QScopedValueRollback>

#include <algorithm>

// Generated content of collections: tables of contents, query results and
// synced copies.

namespace tavlocore {

namespace {

// The synced copies by the UUID of their source, so that a source's change
// finds its copies without going through its idea space. Entries are only
// hints: a copy is checked to be one still when it is found. Drawings are
// read on workers too.
struct SyncedCopies {
    // Held for every read or write of bySource. QMutex is not recursive, so nothing that could
    // register a copy may run while it is locked.
    QMutex mutex;
    // Weak pointers keep the registry from holding closed collections in memory; expired ones are
    // swept when their source's list is next used. A copy that changed its source may still stand
    // under the old UUID as well.
    QHash<QString, std::vector<std::weak_ptr<TXBaseFigure>>> bySource;
};

SyncedCopies& syncedCopies()
{
    // A local static is built once, on first use, even when several threads arrive together, so
    // reading workers and the main code share one registry.
    static SyncedCopies copies;
    return copies;
}

// Levels of a table of contents stay within this; deeper outlines are cut.
constexpr int kMaximumTableOfContentsLevel = 64;
// A table of contents lists at most this many entries.
constexpr int kMaximumTableOfContentsEntries = 20000;

} // namespace

void TXCollectionFigure::setDynamicContentForReading(int type, const QString& query, const QString& syncedSource,
                                                     int textOnly, int collapse, int stop)
{
    // Type and source UUID must both be set before noteSyncedCopySource runs, because it looks at
    // both to decide whether there is anything to register.
    m_dynamicContentType = qBound(int(kTXDynamicContentNone), type, int(kTXDynamicContentSyncedCopy));
    m_queryString = query;
    m_syncedCopySourceUUID = syncedSource;
    noteSyncedCopySource();
    // Levels from a file are brought into 0 to 64 rather than refused: a stored 100 becomes 64 and
    // a stored -3 becomes 0, which means off.
    m_tableOfContentsTextOnlyAtLevel = qBound(0, textOnly, kMaximumTableOfContentsLevel);
    m_tableOfContentsCollapseAtLevel = qBound(0, collapse, kMaximumTableOfContentsLevel);
    m_tableOfContentsStopAtLevel = qBound(0, stop, kMaximumTableOfContentsLevel);
}

void TXCollectionFigure::setDynamicContentType(int type)
{
    type = qBound(int(kTXDynamicContentNone), type, int(kTXDynamicContentSyncedCopy));
    changeValue(m_dynamicContentType, type, &TXCollectionFigure::setDynamicContentType);
}

void TXCollectionFigure::setTableOfContentsTextOnlyAtLevel(int level)
{
    // The level is clamped before it is handed on, so asking for 100 when 64 is already set asks
    // for the value that stands.
    changeValue(m_tableOfContentsTextOnlyAtLevel, qBound(0, level, kMaximumTableOfContentsLevel),
                &TXCollectionFigure::setTableOfContentsTextOnlyAtLevel);
}

void TXCollectionFigure::setTableOfContentsCollapseAtLevel(int level)
{
    changeValue(m_tableOfContentsCollapseAtLevel, qBound(0, level, kMaximumTableOfContentsLevel),
                &TXCollectionFigure::setTableOfContentsCollapseAtLevel);
}

void TXCollectionFigure::setTableOfContentsStopAtLevel(int level)
{
    changeValue(m_tableOfContentsStopAtLevel, qBound(0, level, kMaximumTableOfContentsLevel),
                &TXCollectionFigure::setTableOfContentsStopAtLevel);
}

// Sets the query and the content type together, since a query text makes the collection a query
// collection. It generates no items itself; refreshDynamicContent does. Setting the text that
// already stands counts as success and registers nothing.
bool TXCollectionFigure::setQueryString(const QString& query, QString* error)
{
    if (query == m_queryString)
        return true;
    // Generating replaces all items, so a collection with items of its own is refused. One that
    // already holds query results may change its query, and clearing the text is allowed whatever
    // the collection holds.
    if (!query.isEmpty() && !isEmptyExceptTitle() && m_dynamicContentType != kTXDynamicContentQuery) {
        if (error)
            *error = platform::localizedString("Queries can only be specified for empty collections");
        return false;
    }
    if (!canChange())
        return false;
    // Text and type go into one undo entry, taken before either is overwritten. Undoing the text
    // alone could leave a query collection without a query.
    registerUndoCall(&TXCollectionFigure::restoreQueryString, std::make_pair(m_queryString, m_dynamicContentType));
    m_queryString = query;
    // An empty text resets the type only when it was a query; a table of contents stays one.
    if (!query.isEmpty())
        m_dynamicContentType = kTXDynamicContentQuery;
    else if (m_dynamicContentType == kTXDynamicContentQuery)
        m_dynamicContentType = kTXDynamicContentNone;
    didChange();
    return true;
}

void TXCollectionFigure::restoreQueryString(std::pair<QString, int> state)
{
    if (!canChange())
        return;
    // The state about to be replaced is registered with this same method, so undo and redo keep
    // swapping the two pairs.
    registerUndoCall(&TXCollectionFigure::restoreQueryString, std::make_pair(m_queryString, m_dynamicContentType));
    m_queryString = state.first;
    m_dynamicContentType = state.second;
    didChange();
}

void TXCollectionFigure::setSyncedCopySourceCollectionUUID(const QString& uuid)
{
    // A collection cannot be its own source: such a request is dropped silently and the present
    // source stays.
    if (uuid == this->uuid())
        return;
    if (uuid.isEmpty()) {
        disconnectSyncedCopyDynamicCollection();
        return;
    }
    // The same UUID counts as unchanged only while the collection is still a synced copy;
    // otherwise the call goes on and makes it one.
    if (!canChange() || (uuid == m_syncedCopySourceUUID && isSyncedCopyDynamicCollection()))
        return;
    registerUndoCall(&TXCollectionFigure::restoreSyncedCopySource,
                     std::make_pair(m_syncedCopySourceUUID, m_dynamicContentType));
    m_syncedCopySourceUUID = uuid;
    m_dynamicContentType = kTXDynamicContentSyncedCopy;
    // Must follow the two assignments above, or the copy would be registered under its old source
    // or not at all.
    noteSyncedCopySource();
    didChange();
}

void TXCollectionFigure::restoreSyncedCopySource(std::pair<QString, int> state)
{
    if (!canChange())
        return;
    registerUndoCall(&TXCollectionFigure::restoreSyncedCopySource,
                     std::make_pair(m_syncedCopySourceUUID, m_dynamicContentType));
    m_syncedCopySourceUUID = state.first;
    m_dynamicContentType = state.second;
    // Going back to an earlier source has to register the copy there. When the restored state is
    // no synced copy, the call returns without doing anything.
    noteSyncedCopySource();
    didChange();
}

void TXCollectionFigure::disconnectSyncedCopyDynamicCollection()
{
    // The type is tested first, so disconnecting an ordinary collection neither registers an undo
    // nor reports a change.
    if (!isSyncedCopyDynamicCollection() || !canChange())
        return;
    // The items stay as the last refresh left them, now the copy's own.
    registerUndoCall(&TXCollectionFigure::restoreSyncedCopySource,
                     std::make_pair(m_syncedCopySourceUUID, m_dynamicContentType));
    m_syncedCopySourceUUID.clear();
    m_dynamicContentType = kTXDynamicContentNone;
    // An error left from the last refresh would mean nothing once there is no source, so it goes
    // too.
    m_syncedCopyLastRefreshError.clear();
    didChange();
}

// The reason is written to `error` on success as well, where it is empty, so a caller's older
// message does not survive.
bool TXCollectionFigure::canBeSyncedCopySourceCollectionWithError(QString* error) const
{
    QString reason;
    // Tested ahead of hasDynamicContent, which is also true for a synced copy and would give the
    // less exact reason. Refusing copies as sources also rules out chains and circles of copies.
    if (isSyncedCopyDynamicCollection())
        reason = platform::localizedString("A synced copy cannot be the source of another synced copy.");
    else if (hasDynamicContent())
        reason = platform::localizedString("A collection with generated content cannot be copied in sync.");
    else if (!m_layout || !m_layout->canSupportSyncedCopyDynamicContent())
        reason = platform::localizedString("This kind of collection cannot be copied in sync.");
    if (error)
        *error = reason;
    return reason.isEmpty();
}

// Checks both ends: the source must be fit to be copied, and this collection needs a layout that
// supports synced content. When the source fails, its own reason is the one left in `error`.
bool TXCollectionFigure::preflightSyncedCopyFromSourceError(const TXCollectionFigure& source, QString* error) const
{
    if (!source.canBeSyncedCopySourceCollectionWithError(error))
        return false;
    if (&source == this || !m_layout || !m_layout->canSupportSyncedCopyDynamicContent()) {
        if (error)
            *error = platform::localizedString("This kind of collection cannot be copied in sync.");
        return false;
    }
    return true;
}

void TXCollectionFigure::refreshDynamicContent()
{
    if (!canChange())
        return;
    // A collection without generated content falls through to the default and keeps its items.
    switch (m_dynamicContentType) {
    case kTXDynamicContentTableOfContents: refreshTableOfContents(); break;
    case kTXDynamicContentQuery: refreshQueryContent(); break;
    case kTXDynamicContentSyncedCopy: refreshSyncedCopy(); break;
    default: break;
    }
}

// Takes out every item but the title and puts the tree's figures in their place. The tree must
// outlive the call, since the stack points at its entries.
void TXCollectionFigure::replaceItemsWithTree(const TXFigureHierarchyTree& tree)
{
    // The batch puts the layout off until the last end, so removing and inserting many items costs
    // one layout instead of one for each.
    beginStructureChanges();
    removeAllItems();
    std::vector<std::pair<const TXFigureTreeEntry*, std::shared_ptr<TXBaseFigure>>> pending;
    // Pushed from the back because the stack gives up its last entry first: for A, B, C the pops
    // come in the order A, B, C.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        pending.emplace_back(&*it, nullptr);
    while (!pending.empty()) {
        auto [entry, parent] = pending.back();
        pending.pop_back();
        // An entry without a figure is left out together with its children, which are never
        // pushed.
        if (!entry->figure)
            continue;
        // A parent is popped and inserted before its children are pushed, so it already stands in
        // the tree when they need it. A null parent means the top level, and INT32_MAX puts the
        // figure last, which keeps the tree's order.
        insertFigureUnderFigureAtIndex(entry->figure, parent, INT32_MAX);
        for (auto it = entry->children.rbegin(); it != entry->children.rend(); ++it)
            pending.emplace_back(&*it, entry->figure);
    }
    endStructureChanges();
}

// Lists the project's organizer as linked text items. Without a drawing, a project or an organizer
// it returns early and the items stay as they are.
void TXCollectionFigure::refreshTableOfContents()
{
    auto owner = isInDrawing() ? drawing() : nullptr;
    auto project = owner ? std::dynamic_pointer_cast<TXProject>(owner->context()) : nullptr;
    TXOrganizerItemManager* organizer = project ? project->organizerItemManager() : nullptr;
    if (!organizer)
        return;
    const int stop = m_tableOfContentsStopAtLevel;
    const int textOnly = m_tableOfContentsTextOnlyAtLevel;
    int count = 0;
    auto entryFor = [&](const TXAssetPointer& asset, int level) {
        // Counting here, where an entry is made, lets the loop below stop at the maximum without
        // walking the tree to measure it.
        ++count;
        QString link;
        // With textOnly at 3, levels 1 and 2 carry links and level 3 and below are plain text;
        // with 0 every level is linked.
        if (textOnly == 0 || level < textOnly)
            link = TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*asset).encodedAsRelativeHyperlinkURL().toString();
        return TXFigureTreeEntry{makeCollectionTextItem(asset->title(), link), {}};
    };
    // The user's sections form the first level when there are several;
    // otherwise the items of the one section do.
    TXAssetList tops;
    const bool sections = organizer->hasMultipleSections();
    for (const auto& section : organizer->sectionAssetsUnderSectionRecursively(nullptr, false)) {
        // The journal and the recovered items are left out of the table, as sections and with all
        // they contain.
        if (section == organizer->journalAsset() || section == organizer->recoveredAsset())
            continue;
        if (sections) {
            tops.push_back(section);
        } else {
            tops.append(organizer->organizerAssetsUnderParentAsset(section));
        }
    }
    TXFigureHierarchyTree tree;
    // Built with a stack: outlines may be deep.
    struct Pending {
        // One organizer item still to be listed, its level (1 at the top) and the vector its entry
        // is to be appended to.
        TXAssetPointer asset;
        int level;
        std::vector<TXFigureTreeEntry>* into;
    };
    std::vector<Pending> pending;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        pending.push_back(Pending{*it, 1, &tree});
    // Entries are appended in order, so a parent's vector is complete before
    // its children's entries are taken; indexes keep the places stable.
    std::vector<std::pair<std::vector<TXFigureTreeEntry>*, size_t>> parents;
    while (!pending.empty() && count < kMaximumTableOfContentsEntries) {
        // Copied out before the pop, which destroys the stack's own element.
        Pending next = pending.back();
        pending.pop_back();
        // With stop at 2, levels 1 and 2 are listed and level 3 is dropped. A dropped item's
        // children are never looked up, so the walk ends there; the fixed maximum applies even
        // when stop is 0.
        if ((stop > 0 && next.level > stop) || next.level > kMaximumTableOfContentsLevel || !next.asset)
            continue;
        next.into->push_back(entryFor(next.asset, next.level));
        // This pointer leads into the entry just appended. The stack finishes everything below an
        // entry before its next sibling is appended, so the vector holding the entry does not grow
        // while the pointer is in use.
        std::vector<TXFigureTreeEntry>* children = &next.into->back().children;
        const TXAssetList below = organizer->organizerAssetsUnderParentAsset(next.asset);
        children->reserve(size_t(below.size()));
        // Pushed in reverse so that the children come off the stack in the organizer's order. At
        // the entry limit it is therefore the end of the outline that is missing, not random parts
        // of it.
        for (auto it = below.rbegin(); it != below.rend(); ++it)
            pending.push_back(Pending{*it, next.level + 1, children});
    }
    // An outer batch around the one in replaceItemsWithTree: its end only lowers the depth, so
    // items and collapsing are laid out together.
    beginStructureChanges();
    replaceItemsWithTree(tree);
    // Comes after the items are in place, because collapsing works on the nodes that now exist at
    // that level.
    if (m_tableOfContentsCollapseAtLevel > 0)
        setLevelCollapsed(m_tableOfContentsCollapseAtLevel, true);
    endStructureChanges();
}

void TXCollectionFigure::refreshQueryContent()
{
    auto owner = isInDrawing() ? drawing() : nullptr;
    auto project = owner ? std::dynamic_pointer_cast<TXProject>(owner->context()) : nullptr;
    if (m_queryString.isEmpty() || !project)
        return;
    const std::shared_ptr<TXQuery> query = TXQuery::queryProject(project);
    // A query that fails leaves the previous results standing instead of emptying the collection.
    if (!query->findFiguresWithQuery(m_queryString))
        return;
    // An entry per figure found, linked to it; never the collection's own.
    const QSet<QString> own = [&] {
        // The title and the entries of the last refresh can match the query themselves. Without
        // this set, the results would list the very items that are about to be replaced.
        QSet<QString> uuids{uuid()};
        for (const auto& item : orderedFigures())
            uuids.insert(item->uuid());
        return uuids;
    }();
    TXFigureHierarchyTree tree;
    for (const auto& figure : query->resultingFigures()) {
        if (!figure || own.contains(figure->uuid()))
            continue;
        // Only the first line serves as title, trimmed: "  Plan A\nDetails" gives "Plan A". A
        // figure with no text, or with a blank first line, is listed as "Untitled".
        const QString title = figure->activeText().string().section(QLatin1Char('\n'), 0, 0).trimmed();
        const QString link = TXBaseJumpTarget::jumpTargetWithFigureUUID(figure->uuid()).encodedAsRelativeHyperlinkURL().toString();
        tree.push_back(TXFigureTreeEntry{makeCollectionTextItem(title.isEmpty() ? platform::localizedString("Untitled") : title, link), {}});
    }
    replaceItemsWithTree(tree);
}

// Enters this copy in the registry under its present source, once however often it is called.
void TXCollectionFigure::noteSyncedCopySource()
{
    if (!isSyncedCopyDynamicCollection() || m_syncedCopySourceUUID.isEmpty())
        return;
    const std::weak_ptr<TXBaseFigure> self = weak_from_this();
    // During construction no shared pointer owns the object yet, so there is nothing the registry
    // could hold; the copy has to be noted again later.
    if (self.expired())
        return;
    SyncedCopies& copies = syncedCopies();
    const QMutexLocker lock(&copies.mutex);
    std::vector<std::weak_ptr<TXBaseFigure>>& known = copies.bySource[m_syncedCopySourceUUID];
    std::erase_if(known, [](const auto& copy) { return copy.expired(); });
    // Compared by address, so a copy that goes back to an earlier source does not appear twice in
    // its list.
    if (std::none_of(known.begin(), known.end(), [&](const auto& copy) { return copy.lock().get() == this; }))
        known.push_back(self);
}

// Pushes this collection's change to its copies. It first collects them under the lock, then
// refreshes them with the lock released.
void TXCollectionFigure::refreshSyncedCopiesOfThis()
{
    // Undo and redo bring the copies back with the step that changed them.
    if (m_isRefreshingCopies || isSyncedCopyDynamicCollection() || !isInDrawing())
        return;
    if (platform::UndoManager* manager = undoManager()) {
        if (manager->isUndoing() || manager->isRedoing())
            return;
    }
    const std::shared_ptr<TXBaseDrawing> owner = drawing();
    if (!owner)
        return;
    // Copies follow in every loaded idea space of the same project.
    const std::shared_ptr<TXModelContext> project = owner->context();
    auto isOfThisProject = [&](const TXCollectionFigure& copy) {
        const std::shared_ptr<TXBaseDrawing> theirs = copy.isInDrawing() ? copy.drawing() : nullptr;
        // A copy in the same drawing counts even when the drawing has no project; a copy elsewhere
        // needs the same, non-null project. This matters because the registry spans every project
        // that is open.
        return theirs && (theirs == owner || (project && theirs->context() == project));
    };
    std::vector<std::shared_ptr<TXCollectionFigure>> copies;
    {
        SyncedCopies& registry = syncedCopies();
        const QMutexLocker lock(&registry.mutex);
        const auto known = registry.bySource.find(uuid());
        if (known == registry.bySource.end())
            return;
        std::erase_if(*known, [](const auto& copy) { return copy.expired(); });
        if (known->empty()) {
            // An emptied list is removed, or the map would keep a key for every source that ever
            // had a copy.
            registry.bySource.erase(known);
            return;
        }
        for (const auto& weak : *known) {
            // The static cast holds because noteSyncedCopySource is the one place that adds
            // entries, and it adds collections.
            const auto copy = std::static_pointer_cast<TXCollectionFigure>(weak.lock());
            // The source is compared again because an entry may be stale: a copy moved from source
            // A to source B can still be listed under A.
            if (copy && copy.get() != this && copy->isSyncedCopyDynamicCollection()
                && copy->syncedCopySourceCollectionUUID() == uuid() && isOfThisProject(*copy))
                copies.push_back(copy);
        }
    }
    // While the flag is set, a further change of this collection starts no second round. The
    // rollback restores it on every way out of the function. By now the lock is released, which a
    // refresh needs: it may read another drawing, whose copies then register themselves.
    const QScopedValueRollback refreshing(m_isRefreshingCopies, true);
    for (const auto& copy : copies) {
        if (copy->canChange())
            copy->refreshSyncedCopy();
    }
}

// Finds the source in the copy's own drawing first, then in the rest of the project. The result is
// null when neither has it or when the UUID belongs to a figure that is no collection.
std::shared_ptr<TXCollectionFigure> TXCollectionFigure::syncedCopySource() const
{
    std::shared_ptr<TXCollectionFigure> source;
    if (auto owner = isInDrawing() ? drawing() : nullptr)
        source = std::dynamic_pointer_cast<TXCollectionFigure>(owner->findFigureWithUUID(m_syncedCopySourceUUID));
    // Another idea space of the project: loaded ones first, the others read.
    if (!source) {
        if (auto project = isInDrawing() && drawing() ? drawing()->context() : nullptr)
            source = std::dynamic_pointer_cast<TXCollectionFigure>(project->findFigureWithUUID(m_syncedCopySourceUUID));
    }
    return source;
}

bool TXCollectionFigure::keepsSyncedCopySourceDigest() const
{
    return links().masterAssetUUID.isEmpty() && links().principalFigureUUID.isEmpty();
}

void TXCollectionFigure::refreshChangedSyncedCopiesOfDrawing(
    const TXBaseDrawing& drawing, const std::function<std::shared_ptr<TXBaseFigure>(const QString&)>& findFigure)
{
    std::vector<std::shared_ptr<TXCollectionFigure>> copies;
    {
        // Every copy read is known here: cheaper than walking the drawing.
        SyncedCopies& registry = syncedCopies();
        // The lock covers collecting only. The refreshes below run outside it, because looking for
        // a source can read drawings that register copies of their own.
        const QMutexLocker lock(&registry.mutex);
        for (const auto& known : std::as_const(registry.bySource)) {
            for (const auto& weak : known) {
                auto copy = std::static_pointer_cast<TXCollectionFigure>(weak.lock());
                if (copy && copy->isSyncedCopyDynamicCollection() && copy->isInDrawing()
                    && copy->drawing().get() == &drawing)
                    copies.push_back(std::move(copy));
            }
        }
    }
    for (const auto& copy : copies) {
        // Asked again because refreshing one copy may have changed another since they were
        // collected.
        if (!copy->canChange() || !copy->isSyncedCopyDynamicCollection())
            continue;
        const auto source = std::dynamic_pointer_cast<TXCollectionFigure>(findFigure(copy->m_syncedCopySourceUUID));
        // A copy is skipped only when its own digest proves it current. One whose digest belongs
        // to a master or principal cannot prove that and is refreshed each time; one with a
        // missing source goes on too, so that the error gets recorded.
        if (source && copy->keepsSyncedCopySourceDigest() && copy->syncDigest() == syncedCopySourceDigest(*source))
            continue;
        copy->refreshSyncedCopy();
    }
}

// Rebuilds the copy from its source. When the source is missing or unfit, the reason is kept in
// m_syncedCopyLastRefreshError and the items stay as the last good refresh left them.
void TXCollectionFigure::refreshSyncedCopy()
{
    const std::shared_ptr<TXCollectionFigure> source = syncedCopySource();
    if (!source) {
        m_syncedCopyLastRefreshError = platform::localizedString("The source collection could not be found.");
        return;
    }
    QString error;
    if (!preflightSyncedCopyFromSourceError(*source, &error)) {
        m_syncedCopyLastRefreshError = error;
        return;
    }
    m_syncedCopyLastRefreshError.clear();
    // Copies with new UUIDs of the source's items, in its tree.
    TXFigureHierarchyTree tree;
    std::vector<std::pair<const TXCollectionNode*, std::vector<TXFigureTreeEntry>*>> pending{
        {&source->figureHierarchy(), &tree}};
    while (!pending.empty()) {
        auto [node, into] = pending.back();
        pending.pop_back();
        // All children are appended before pointers to their entries are taken below, and this
        // vector never grows again, so those pointers stay valid until they are popped.
        into->reserve(node->children.size());
        for (const auto& child : node->children)
            into->push_back(TXFigureTreeEntry{child->figure->templateCopy(), {}});
        // Node and entry share the same index, which is what pairs each source node with the place
        // its children are copied to.
        for (size_t i = 0; i < node->children.size(); ++i)
            pending.emplace_back(node->children[i].get(), &(*into)[i].children);
    }
    beginStructureChanges();
    if (source->rootFigure()->canBearText())
        rootFigure()->setActiveText(source->rootFigure()->activeText());
    replaceItemsWithTree(tree);
    endStructureChanges();
    // Written last, once the items match the source. Storing it earlier could make an unfinished
    // copy pass as current at the next load.
    if (keepsSyncedCopySourceDigest())
        setSyncDigest(syncedCopySourceDigest(*source));
}

// Per-level styles

void TXCollectionFigure::setLevelDefaultStyle(int level, const QVariantMap& style)
{
    // A level without a style reads as an empty map, so clearing a level that has none is no
    // change. Level 0 is accepted, negative levels are not.
    if (level < 0 || m_levelStyles.value(level) == style || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseFigure> weak = weak_from_this();
        // The old map may be empty, and undo then takes the level's entry out again. As undo runs
        // through this same method, it registers the redo by itself.
        registerUndo([weak, level, old = m_levelStyles.value(level)]() {
            if (auto collection = std::static_pointer_cast<TXCollectionFigure>(weak.lock()))
                collection->setLevelDefaultStyle(level, old);
        });
    }
    if (style.isEmpty())
        m_levelStyles.remove(level);
    else
        m_levelStyles.insert(level, style);
    didChange();
}

void TXCollectionFigure::setFigureStyleAsLevelDefaultModifyExistingFiguresRecursively(
    const std::shared_ptr<TXBaseFigure>& figure, bool modifyExisting, bool recursively)
{
    // The title (level 0) and figures outside the tree (level -1) give no level default.
    const int level = levelForFigure(figure);
    if (level < 1)
        return;
    const QVariantMap style = figure->currentStyle();
    beginStructureChanges();
    setLevelDefaultStyle(level, style);
    // `recursively` has an effect only together with `modifyExisting`. For a figure at level 2 in
    // a tree four levels deep, the style becomes the default of levels 3 and 4 too, and their
    // items take it at once.
    if (modifyExisting) {
        for (const auto& other : figuresAtLevel(level)) {
            if (other != figure)
                other->setAttributesWithStyle(style);
        }
        if (recursively) {
            for (int deeper = level + 1; deeper <= maxLevel(); ++deeper) {
                setLevelDefaultStyle(deeper, style);
                for (const auto& other : figuresAtLevel(deeper))
                    other->setAttributesWithStyle(style);
            }
        }
    }
    endStructureChanges();
}

void TXCollectionFigure::applyStyleOfFigureToFigures(const std::shared_ptr<TXBaseFigure>& figure,
                                                     const TXFigureList& figures)
{
    if (!figure)
        return;
    // Read once before the loop, so all the figures get the same style even if a change to one of
    // them reaches the source figure.
    const QVariantMap style = figure->currentStyle();
    beginStructureChanges();
    for (const auto& other : figures) {
        if (other && other != figure)
            other->setAttributesWithStyle(style);
    }
    endStructureChanges();
}

void TXCollectionFigure::applyDefaultStyleToFigureRecursively(const std::shared_ptr<TXBaseFigure>& figure,
                                                              bool recursively)
{
    const int level = levelForFigure(figure);
    // --- mind map branch style ---
    // The title's branch is the whole collection: its items take their
    // levels' styles, the title keeps its own.
    if (level < 0 || (level == 0 && !recursively))
        return;
    // --- end of mind map branch style ---
    beginStructureChanges();
    // A level without a stored style leaves its figures as they are instead of resetting them.
    auto apply = [&](const std::shared_ptr<TXBaseFigure>& target, int targetLevel) {
        const auto style = m_levelStyles.constFind(targetLevel);
        if (style != m_levelStyles.constEnd())
            target->setAttributesWithStyle(*style);
    };
    // --- mind map branch style ---
    if (level > 0)
        apply(figure, level);
    // --- end of mind map branch style ---
    if (recursively) {
        // Each item takes the style of its own level, not that of the figure the call began with.
        for (const auto& below : childrenOfFigureRecursively(figure, true))
            apply(below, levelForFigure(below));
    }
    endStructureChanges();
}

// Node settings

void TXCollectionFigure::changeNodeSetting(TXCollectionNode* node, const std::function<void(TXCollectionNode&)>& change)
{
    if (!node || !canChange())
        return;
    // This copy keeps the old settings and the old order of the direct children. It relies on
    // edit() leaving alone the settings block that the copy still shares.
    TXCollectionNode before = *node;
    change(*node);
    // The collapsed state is not compared, so a change that touches nothing else ends here without
    // undo or layout. A new setting that goes through this method has to be added to this
    // comparison.
    const bool same = before.inheritsColors() == node->inheritsColors() &&
                      before.childrenInheritColors() == node->childrenInheritColors() &&
                      isSameSetting(before.sortingTechniques(), node->sortingTechniques()) &&
                      before.sortingRecursively() == node->sortingRecursively() &&
                      before.startNumber() == node->startNumber();
    if (same)
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseFigure> weak = weak_from_this();
        // The root is remembered as such and not by its figure, so undo still finds it after the
        // title figure was exchanged.
        const bool isRoot = node == m_root.get();
        std::weak_ptr<TXBaseFigure> weakFigure = node->figure;
        // The order of every level below comes back with the settings: a
        // recursive sort changes them all.
        struct Order {
            bool isRoot = false;
            std::weak_ptr<TXBaseFigure> parent;
            std::vector<std::weak_ptr<TXBaseFigure>> children;
        };
        // Taken before structureDidChange below, since the child nodes are shared with the live
        // tree and a later reordering would show in them.
        std::vector<Order> orders;
        std::vector<const TXCollectionNode*> pending{&before};
        while (!pending.empty()) {
            const TXCollectionNode* level = pending.back();
            pending.pop_back();
            Order order;
            order.isRoot = level == &before ? isRoot : false;
            order.parent = level == &before ? weakFigure : std::weak_ptr<TXBaseFigure>(level->figure);
            for (const auto& child : level->children) {
                order.children.push_back(child->figure);
                // Items without children have no order to restore and are not walked.
                if (!child->children.empty())
                    pending.push_back(child.get());
            }
            orders.push_back(std::move(order));
        }
        registerUndo([weak, isRoot, weakFigure, before, orders]() {
            auto collection = std::static_pointer_cast<TXCollectionFigure>(weak.lock());
            if (!collection)
                return;
            TXCollectionNode* target = isRoot ? collection->m_root.get()
                                              : collection->mutableNode(weakFigure.lock().get());
            // Restoring goes through the same method, which registers the opposite step for redo.
            collection->changeNodeSetting(target, [&](TXCollectionNode& restored) {
                // Collapsing is a change of its own, with its own undo.
                const bool collapsed = restored.collapsed();
                restored.settings = before.settings;
                restored.setCollapsed(collapsed);
                if (!target)
                    return;
                // Back to the orders that stood before; a sorting still in
                // force sorts them again.
                for (const Order& order : orders) {
                    TXCollectionNode* level = order.isRoot ? collection->m_root.get()
                                                           : collection->mutableNode(order.parent.lock().get());
                    // A parent that has left the tree since is skipped; the other levels still get
                    // their order back.
                    if (!level)
                        continue;
                    std::vector<std::shared_ptr<TXCollectionNode>> reordered;
                    for (const auto& weakChild : order.children) {
                        auto child = weakChild.lock();
                        TXCollectionNode* childNode = child ? collection->mutableNode(child.get()) : nullptr;
                        // Searched among this level's present children, so a child that was
                        // removed or moved under another parent is not brought back.
                        auto found = std::find_if(level->children.begin(), level->children.end(),
                                                  [childNode](const auto& c) { return c.get() == childNode; });
                        if (found != level->children.end())
                            reordered.push_back(*found);
                    }
                    // Children that were not there before go to the end. If the order was A, B, C
                    // and the level now holds C, D, A, the result is A, C, D.
                    for (const auto& child : level->children) {
                        if (std::find(reordered.begin(), reordered.end(), child) == reordered.end())
                            reordered.push_back(child);
                    }
                    level->children = std::move(reordered);
                }
                // The children were exchanged directly, past the methods that insert and detach
                // nodes, so the kept order must be dropped here.
                collection->orderDidChange();
            });
        });
    }
    structureDidChange();
}

bool TXCollectionFigure::childrenOfFigureInheritParentColors(const std::shared_ptr<TXBaseFigure>& figure) const
{
    const TXCollectionNode* node = figure ? mutableNode(figure.get()) : m_root.get();
    return node && node->childrenInheritColors();
}

void TXCollectionFigure::setChildrenOfFigureInheritsColorsFromParent(const std::shared_ptr<TXBaseFigure>& figure,
                                                                     bool inherits)
{
    TXCollectionNode* node = figure ? mutableNode(figure.get()) : m_root.get();
    if (!node)
        return;
    beginStructureChanges();
    changeNodeSetting(node, [inherits](TXCollectionNode& n) { n.setChildrenInheritColors(inherits); });
    // In the same batch as the setting, so both are laid out together. Switching inheritance off
    // copies nothing back: the children keep the colours they have.
    if (inherits)
        copyColorsToInheritingChildren(*node->figure);
    endStructureChanges();
}

bool TXCollectionFigure::figureInheritsColorsFromParent(const std::shared_ptr<TXBaseFigure>& figure) const
{
    const TXCollectionNode* node = mutableNode(figure.get());
    // Either flag is enough. Clearing the item's own flag therefore changes nothing in this answer
    // while its parent still hands its colours to all its children. The title has no parent and
    // never inherits.
    return node && node->parent && (node->inheritsColors() || node->parent->childrenInheritColors());
}

void TXCollectionFigure::setFigureInheritsColorsFromParent(const std::shared_ptr<TXBaseFigure>& figure, bool inherits)
{
    TXCollectionNode* node = mutableNode(figure.get());
    if (!node || !node->parent)
        return;
    beginStructureChanges();
    changeNodeSetting(node, [inherits](TXCollectionNode& n) { n.setInheritsColors(inherits); });
    // Starts at the parent, because colours are copied from a node to its children; siblings that
    // inherit are coloured again along with the item.
    if (inherits)
        copyColorsToInheritingChildren(*node->parent->figure);
    endStructureChanges();
}

void TXCollectionFigure::copyColorsOfFigureToChildren(const std::shared_ptr<TXBaseFigure>& figure)
{
    const TXCollectionNode* node = figure ? mutableNode(figure.get()) : nullptr;
    if (!node)
        return;
    beginStructureChanges();
    // While the flag is set, copyColorsToInheritingChildren returns at once, so the colours go
    // down one level only, whatever the children's own settings. The earlier value is put back so
    // that a spread already under way stays marked.
    const bool wasSpreading = m_isSpreadingColors;
    m_isSpreadingColors = true;
    for (const auto& child : node->children) {
        child->figure->setFillColor(figure->fillColor());
        child->figure->setPenColor(figure->penColor());
    }
    m_isSpreadingColors = wasSpreading;
    endStructureChanges();
}

void TXCollectionFigure::copyColorsToInheritingChildren(const TXBaseFigure& figure)
{
    // Setting a colour below can report a change that leads back here; the flag ends that second
    // run, as this one already covers the levels beneath.
    if (m_isSpreadingColors)
        return;
    // The colours run down as far as the children keep inheriting.
    m_isSpreadingColors = true;
    std::vector<const TXCollectionNode*> pending;
    if (const TXCollectionNode* start = mutableNode(&figure))
        pending.push_back(start);
    while (!pending.empty()) {
        const TXCollectionNode* node = pending.back();
        pending.pop_back();
        for (const auto& child : node->children) {
            // A child that inherits by neither flag stops the run: nothing below it is reached,
            // even items that inherit from it.
            if (!child->inheritsColors() && !node->childrenInheritColors())
                continue;
            child->figure->setFillColor(node->figure->fillColor());
            child->figure->setPenColor(node->figure->penColor());
            // Pushed after it took its colours, so its own children read the new ones from it.
            pending.push_back(child.get());
        }
    }
    m_isSpreadingColors = false;
}

void TXCollectionFigure::spreadColorsToSiblingsOfFigure(const QList<QColor>& colors,
                                                        const std::shared_ptr<TXBaseFigure>& figure)
{
    const TXCollectionNode* node = mutableNode(figure.get());
    if (!node || !node->parent || colors.isEmpty())
        return;
    beginStructureChanges();
    const auto& siblings = node->parent->children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        // The colours repeat by index: with 3 colours and 5 siblings the order is 0, 1, 2, 0, 1.
        // An invalid colour uses up its turn but leaves that sibling as it was.
        const QColor& color = colors.at(qsizetype(i % size_t(colors.size())));
        if (color.isValid())
            siblings[i]->figure->setFillColor(color);
    }
    endStructureChanges();
}

// Sorting

QList<int> TXCollectionFigure::sortingTechniquesForChildrenOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    const TXCollectionNode* node = figure ? mutableNode(figure.get()) : m_root.get();
    return node ? node->sortingTechniques() : QList<int>();
}

void TXCollectionFigure::setSortingTechniquesForChildrenOfFigure(const QList<int>& techniques,
                                                                 const std::shared_ptr<TXBaseFigure>& figure)
{
    QList<int> valid;
    for (int code : techniques) {
        // The remainder strips the descending mark: 107 gives key 7. Codes 100 (key 0) and 210
        // (beyond the descending range) are dropped, as are repeats, while 7 and 107 count as
        // different codes. If no code is left, the children go back to manual order.
        const int key = code % kTXSortingDescending;
        // --- done date sorting ---
        const bool known = (key >= kTXSortingByTitle && key <= kTXSortingByRating) || key == kTXSortingByDoneDate;
        // --- end of done date sorting ---
        if (known && code > 0 &&
            code < 2 * kTXSortingDescending && !valid.contains(code))
            valid.append(code);
    }
    TXCollectionNode* node = figure ? mutableNode(figure.get()) : m_root.get();
    changeNodeSetting(node, [&valid](TXCollectionNode& n) { n.settings.edit().sortingTechniques = valid; });
}

bool TXCollectionFigure::sortingRecursivelyForChildrenOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    const TXCollectionNode* node = figure ? mutableNode(figure.get()) : m_root.get();
    return node && node->sortingRecursively();
}

void TXCollectionFigure::setSortingRecursivelyForChildrenOfFigure(bool recursively,
                                                                  const std::shared_ptr<TXBaseFigure>& figure)
{
    TXCollectionNode* node = figure ? mutableNode(figure.get()) : m_root.get();
    changeNodeSetting(node, [recursively](TXCollectionNode& n) { n.settings.edit().sortingRecursively = recursively; });
}

namespace {

// Only a figure that shows a file knows when it last changed: its file's record.
QDateTime modifiedDateOf(const TXBaseFigure& figure)
{
    const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure);
    const auto asset = assetFigure ? assetFigure->asset() : nullptr;
    return asset ? asset->lastModifiedDate() : QDateTime();
}

// What one sorting key reads of a figure, read once per sort: some (a due
// date taken from subtasks) cost a walk of the figure's tasks.
struct SortValue {
    // Only the member that fits the key is filled; compareSortValues must read the same one for
    // that key.
    QString text;
    QDateTime date;
    bool hasDate = false;
    int number = 0;
};

SortValue sortValueOf(const TXBaseFigure& figure, int key)
{
    SortValue value;
    // A date counts only when it is both switched on and valid, so a date that is stored but not
    // in use sorts as absent.
    const auto dated = [&value](const QDateTime& date, bool used) {
        value.hasDate = used && date.isValid();
        if (value.hasDate)
            value.date = date;
    };
    switch (key) {
    case kTXSortingByTitle: value.text = figure.activeText().string(); break;
    case kTXSortingByAddedDate: dated(TXFigureDateAttributes::addedDate(figure), true); break;
    case kTXSortingByModifiedDate: dated(modifiedDateOf(figure), true); break;
    case kTXSortingByDueDate: dated(figure.dueDate(), figure.useDueDate()); break;
    case kTXSortingByStartDate: dated(figure.startDate(), figure.useStartDate()); break;
    case kTXSortingByActionDate:
        // The action date is the start date when there is one, else the due date.
        dated(figure.useStartDate() ? figure.startDate() : figure.dueDate(),
              figure.useStartDate() || figure.useDueDate());
        break;
    case kTXSortingByProgress: value.number = figure.percentComplete(); break;
    case kTXSortingByPriority: value.number = figure.priority(); break;
    case kTXSortingByRating: value.number = figure.rating(); break;
    // --- done date sorting ---
    case kTXSortingByDoneDate: dated(figure.doneDate(), figure.useDoneDate()); break;
    // --- end of done date sorting ---
    default: break;
    }
    return value;
}

// Dates absent sort last.
int compareSortValues(const SortValue& a, const SortValue& b, int key)
{
    switch (key) {
    case kTXSortingByTitle: return QString::localeAwareCompare(a.text, b.text);
    case kTXSortingByProgress:
    case kTXSortingByPriority:
    case kTXSortingByRating: return a.number - b.number;
    default:
        // Settled before the dates are compared, so an absent date never takes part in a
        // comparison; two absent ones are equal and leave the decision to the next code.
        if (a.hasDate != b.hasDate)
            return a.hasDate ? -1 : 1;
        if (!a.hasDate)
            return 0;
        return a.date < b.date ? -1 : (b.date < a.date ? 1 : 0);
    }
}

// The values stand in the order of the codes, so that one index serves both lists in
// compareByTechniques.
std::vector<SortValue> sortValuesOf(const TXBaseFigure& figure, const QList<int>& techniques)
{
    std::vector<SortValue> values;
    values.reserve(size_t(techniques.size()));
    for (int code : techniques)
        values.push_back(sortValueOf(figure, code % kTXSortingDescending));
    return values;
}

int compareByTechniques(const std::vector<SortValue>& a, const std::vector<SortValue>& b,
                        const QList<int>& techniques)
{
    // The first code that tells the two apart decides. With codes 8 and 101, figures go by
    // priority ascending, and those of equal priority by title descending.
    for (qsizetype index = 0; index < techniques.size(); ++index) {
        const int code = techniques.at(index);
        const int order = compareSortValues(a[size_t(index)], b[size_t(index)], code % kTXSortingDescending);
        // The sign is turned for the whole key, absent dates included, so undated figures come
        // first under a descending date code.
        if (order != 0)
            return code >= kTXSortingDescending ? -order : order;
    }
    return 0;
}

// Sorts the items by their values, each read once.
template <class Item, class FigureOf>
void sortByTechniques(std::vector<Item>& items, const QList<int>& techniques, FigureOf figureOf)
{
    std::vector<std::pair<Item, std::vector<SortValue>>> keyed;
    keyed.reserve(items.size());
    for (auto& item : items) {
        // The values must be read before the item is moved into the pair, which leaves the
        // original empty. The figure is dereferenced without a test, so an item without one may
        // not be passed in.
        auto values = sortValuesOf(*figureOf(item), techniques);
        keyed.emplace_back(std::move(item), std::move(values));
    }
    // A stable sort is what keeps ties in their present order, so sorting again changes nothing
    // between equal items.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return compareByTechniques(a.second, b.second, techniques) < 0;
    });
    for (size_t index = 0; index < items.size(); ++index)
        items[index] = std::move(keyed[index].first);
}

} // namespace

void TXCollectionFigure::sortFiguresByTechniques(TXFigureList& figures, const QList<int>& techniques)
{
    if (techniques.isEmpty())
        return;
    sortByTechniques(figures, techniques, [](const std::shared_ptr<TXBaseFigure>& figure) { return figure.get(); });
}

// Walks the tree from the root with the codes each level inherits, sorts the children of each node
// that has codes in force, and works out m_isSorting anew on the way.
void TXCollectionFigure::applySorting()
{
    m_isSorting = false;
    // The pointers lead into the nodes' own settings, which must not be edited during the walk.
    std::vector<std::pair<TXCollectionNode*, const QList<int>*>> pending{{m_root.get(), nullptr}};
    while (!pending.empty()) {
        auto [node, inherited] = pending.back();
        pending.pop_back();
        // A node's own codes win over inherited ones.
        const QList<int>* techniques = !node->sortingTechniques().isEmpty() ? &node->sortingTechniques() : inherited;
        m_isSorting = m_isSorting || techniques;
        if (techniques && node->children.size() > 1) {
            // Called even if the sort then leaves everything where it was, as the result is not
            // compared with the old order.
            orderDidChange();
            sortByTechniques(node->children, *techniques,
                             [](const std::shared_ptr<TXCollectionNode>& child) { return child->figure.get(); });
        }
        // If the root sorts recursively by title, an item without codes passes the title sorting
        // on. An item with its own priority sorting that is not recursive sorts its children by
        // priority and passes on nothing, so the levels below those children keep their manual
        // order.
        const QList<int>* passed = !node->sortingTechniques().isEmpty() && node->sortingRecursively() ? techniques
                                   : node->sortingTechniques().isEmpty()                             ? inherited
                                                                                                   : nullptr;
        for (const auto& child : node->children)
            pending.emplace_back(child.get(), passed);
    }
}

// Numbering

int TXCollectionFigure::startNumberForChildrenOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    const TXCollectionNode* node = figure ? mutableNode(figure.get()) : m_root.get();
    // For a figure outside the tree the answer is 1, the same as a node's default.
    return node ? node->startNumber() : 1;
}

void TXCollectionFigure::setStartNumberForChildrenOfFigure(int number, const std::shared_ptr<TXBaseFigure>& figure)
{
    TXCollectionNode* node = figure ? mutableNode(figure.get()) : m_root.get();
    // Numbering may start at 0; negative numbers become 0 and anything above a million becomes a
    // million.
    number = qBound(0, number, 1000000);
    changeNodeSetting(node, [number](TXCollectionNode& n) { n.settings.edit().startNumber = number; });
}

TXPositionsInfo TXCollectionFigure::positionsInfoForFigures(const TXFigureList& figures) const
{
    return m_layout ? m_layout->positionsInfoForFigures(figures) : TXPositionsInfo();
}

} // namespace tavlocore
