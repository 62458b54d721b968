// Masters and synced instances across the idea spaces of a project: which
// idea spaces depend on what, and bringing them in line when a master or a
// principal figure changed, whether they are loaded or not.
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXSyncDigest.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerMasterData.h"

#include "platform/UndoManager.h"

#include <deque>

namespace tavlocore {

// Replaces the drawing's whole entry with what it reports now. A drawing that follows no master
// and holds no instances passes two empty sets, which takes its entry out.
void TXOrganizerItemManager::noteDependenciesOfDrawing(const TXBaseDrawing& drawing)
{
    // A file left incomplete must not be written as if it were whole.
    ensureMasterDependencies();
    m_masterData->setDependenciesOfDrawing(
        drawing.assetUUID(), TXDrawingDependencies{drawing.dependencyMasterAssetUUIDs(),
                                                   drawing.principalFigureUUIDsOfInstances()});
}

// Run by the methods here before they read the dependency table. It returns at once while the
// table is complete; otherwise it loads the idea spaces one by one, which can be slow in a large
// project.
void TXOrganizerItemManager::ensureMasterDependencies()
{
    if (m_masterData->isComplete())
        return;
    // The file was damaged: every idea space is read once to find out again.
    QHash<QString, TXDrawingDependencies> found;
    for (const TXAssetPointer& item : m_library->assetsOfType(kTXAssetTypeOrganizerIdeaSpace)) {
        const auto drawing = drawingForAsset(item);
        // An idea space that cannot be loaded is left out of the rebuilt table, so changes of its
        // masters do not find it there.
        if (!drawing)
            continue;
        const TXDrawingDependencies dependencies{drawing->dependencyMasterAssetUUIDs(),
                                                 drawing->principalFigureUUIDsOfInstances()};
        if (!dependencies.isEmpty())
            found.insert(item->uuid(), dependencies);
    }
    m_masterData->replaceDependencies(found);
}

// Joins two sources: drawings in memory are asked directly, and the saved table answers for the
// rest.
QStringList TXOrganizerItemManager::dependentDrawingsOfMaster(const QString& masterUUID)
{
    ensureMasterDependencies();
    // Drawings in memory answer for themselves: they may have changed since
    // they were saved.
    QStringList dependents;
    QSet<QString> inMemory;
    // Entries hold their drawings weakly. One whose drawing is gone counts as not loaded and is
    // left to the saved table.
    for (auto it = m_drawings.cbegin(); it != m_drawings.cend(); ++it) {
        const auto drawing = it->weak.lock();
        if (!drawing)
            continue;
        inMemory.insert(it.key());
        if (it.key() != masterUUID && drawing->dependencyMasterAssetUUIDs().contains(masterUUID))
            dependents.append(it.key());
    }
    // A loaded drawing that stopped following the master may still be listed in the table. It is
    // in `inMemory`, so the outdated entry is passed over. The asset() test drops entries whose
    // idea space is no longer found.
    for (const QString& uuid : m_masterData->drawingsDependingOnMaster(masterUUID)) {
        if (uuid != masterUUID && !inMemory.contains(uuid) && asset(uuid))
            dependents.append(uuid);
    }
    return dependents;
}

// `change` returns whether it altered the drawing. Only a drawing that was not in memory before is
// saved here; one already loaded keeps the change as an unsaved edit. Registration is switched off
// once and on once, so nothing between may return early.
void TXOrganizerItemManager::changeDrawingsWithoutUndo(const QStringList& assetUUIDs,
                                                       const std::function<bool(TXBaseDrawing&)>& change)
{
    platform::UndoManager* undo = m_library->undoManager();
    if (undo)
        undo->disableUndoRegistration();
    for (const QString& uuid : assetUUIDs) {
        const TXAssetPointer item = asset(uuid);
        if (!item || m_drawingsBeingUpdated.contains(uuid))
            continue;
        // Must be asked before drawingForAsset, which may load the drawing: afterwards a drawing
        // read just for this could not be told from one that was in use.
        const auto known = m_drawings.constFind(uuid);
        const bool inMemory = known != m_drawings.cend() && known->weak.lock();
        const auto drawing = drawingForAsset(item);
        if (!drawing)
            continue;
        // While the change and the save run, a nested call that comes back to this drawing skips
        // it at the test above.
        m_drawingsBeingUpdated.insert(uuid);
        // What was only read for this is written back and let go again.
        if (change(*drawing) && !inMemory)
            saveDrawingOnSuccessClearEdits(drawing, true);
        m_drawingsBeingUpdated.remove(uuid);
    }
    if (undo)
        undo->enableUndoRegistration();
}

// Goes breadth first along the masters. If B follows A and C follows B, a change of A is applied
// to B first, and only then does B, already up to date, serve as the source for C.
void TXOrganizerItemManager::updateAllDependentsOfMaster(const TXAssetPointer& master)
{
    // The pointer must be the very asset the library holds under that UUID; a stale or foreign one
    // is ignored.
    if (!master || asset(master->uuid()) != master || !canChange())
        return;
    // Masters may follow masters: their dependents come next, each master once.
    std::deque<QString> pending{master->uuid()};
    QSet<QString> done;
    while (!pending.empty()) {
        const QString masterUUID = pending.front();
        pending.pop_front();
        if (done.contains(masterUUID))
            continue;
        // Marked before its dependents are looked up, so masters that follow each other in a ring
        // still come to an end.
        done.insert(masterUUID);
        const auto masterDrawing = drawingForAsset(asset(masterUUID));
        // A master that cannot be loaded passes nothing on, and its broadcast date stays as it
        // was.
        if (!masterDrawing)
            continue;
        const QStringList dependents = dependentDrawingsOfMaster(masterUUID);
        changeDrawingsWithoutUndo(dependents, [&](TXBaseDrawing& drawing) {
            return drawing.reapplyChangesFromMaster(*masterDrawing);
        });
        // Dependent masters are queued even when reapplying changed nothing in them, so drawings
        // further down the chain are still checked.
        for (const QString& uuid : dependents) {
            if (isMaster(asset(uuid)))
                pending.push_back(uuid);
        }
        // Recorded for each master the walk got through, not just the one it started from.
        m_masterData->setLastBroadcastOfMaster(masterUUID, QDateTime::currentDateTimeUtc());
    }
}

// Gives the time updateAllDependentsOfMaster recorded for this master, or a null date when there
// is no master.
QDateTime TXOrganizerItemManager::lastModifiedDateAtLastBroadcastOfMaster(const TXAssetPointer& master) const
{
    return master ? m_masterData->lastBroadcastOfMaster(master->uuid()) : QDateTime();
}

// Offers the idea spaces at any depth under the master section, without the drawing itself. With
// no drawing, `own` is empty and no candidate is refused for a loop.
TXAssetList TXOrganizerItemManager::compatibleMasterTemplatesForDrawing(const std::shared_ptr<TXBaseDrawing>& drawing)
{
    TXAssetList compatible;
    const TXAssetPointer root = masterIdeaspacesRootAsset();
    if (!root)
        return compatible;
    const QString own = drawing ? drawing->assetUUID() : QString();
    for (const TXAssetPointer& candidate : organizerAssetsUnderParentAssetRecursively(root, true)) {
        if (!candidate->isTypeOfOrganizerIdeaSpace() || candidate->uuid() == own)
            continue;
        // A master that follows this drawing, however indirectly, would
        // make a loop.
        bool loops = false;
        QSet<QString> seen;
        // Follows the candidate's masters upwards. If M1 follows M2 and M2 follows this drawing,
        // `uuid` goes from M1 to M2 to `own`, and M1 is refused. The walk also ends at a drawing
        // without a master, at one that cannot be loaded, or at a ring that does not include this
        // drawing.
        for (QString uuid = candidate->uuid(); !uuid.isEmpty() && !seen.contains(uuid) && !loops;) {
            seen.insert(uuid);
            const auto step = drawingForAsset(asset(uuid));
            uuid = step ? step->masterTemplateAssetUUID() : QString();
            loops = !own.isEmpty() && uuid == own;
        }
        if (!loops)
            compatible.push_back(candidate);
    }
    return compatible;
}

std::vector<std::shared_ptr<TXBaseFigure>> TXOrganizerItemManager::figureInstancesOfPrincipalFigureUUID(
    const QString& uuid)
{
    std::vector<std::shared_ptr<TXBaseFigure>> instances;
    if (uuid.isEmpty())
        return instances;
    ensureMasterDependencies();
    QSet<QString> inMemory;
    std::vector<std::shared_ptr<TXBaseDrawing>> drawings;
    // Every loaded drawing is searched, listed in the table or not, because it may hold instances
    // that were never saved.
    for (auto it = m_drawings.cbegin(); it != m_drawings.cend(); ++it) {
        if (auto drawing = it->weak.lock()) {
            inMemory.insert(it.key());
            drawings.push_back(std::move(drawing));
        }
    }
    std::vector<std::shared_ptr<TXBaseDrawing>> read;
    for (const QString& drawingUUID : m_masterData->drawingsWithInstancesOfPrincipal(uuid)) {
        if (inMemory.contains(drawingUUID))
            continue;
        if (auto drawing = drawingForAsset(asset(drawingUUID))) {
            read.push_back(drawing);
            drawings.push_back(std::move(drawing));
        }
    }
    for (const auto& drawing : drawings) {
        for (const auto& figure : flattenFigures(drawing->figures())) {
            if (figure->principalFigureUUID() == uuid)
                instances.push_back(figure);
        }
    }
    // A figure knows its drawing only weakly: those read for the answer stay
    // until the next question.
    m_instanceDrawings = std::move(read);
    return instances;
}

// Asks loaded drawings directly and uses the table only for the others. Whether the principals
// themselves still exist is not checked.
QSet<QString> TXOrganizerItemManager::principalFigureUUIDsOfAllInstances()
{
    ensureMasterDependencies();
    QSet<QString> principals;
    QSet<QString> inMemory;
    for (auto it = m_drawings.cbegin(); it != m_drawings.cend(); ++it) {
        if (const auto drawing = it->weak.lock()) {
            inMemory.insert(it.key());
            principals.unite(drawing->principalFigureUUIDsOfInstances());
        }
    }
    for (auto it = m_masterData->dependencies().cbegin(); it != m_masterData->dependencies().cend(); ++it) {
        if (!inMemory.contains(it.key()))
            principals.unite(it->principalFigureUUIDs);
    }
    return principals;
}

void TXOrganizerItemManager::updateInstancesOfPrincipalsInDrawing(TXBaseDrawing& drawing)
{
    ensureMasterDependencies();
    // Principals are figures some instance names; instances in memory may
    // not be saved yet.
    QHash<QString, QStringList> holders;
    // Entries of loaded drawings are taken too, even if outdated: a holder listed wrongly costs a
    // look at its figures but changes nothing, since bringInLine tests each figure itself.
    for (auto it = m_masterData->dependencies().cbegin(); it != m_masterData->dependencies().cend(); ++it) {
        for (const QString& principal : it->principalFigureUUIDs)
            holders[principal].append(it.key());
    }
    for (auto it = m_drawings.cbegin(); it != m_drawings.cend(); ++it) {
        if (const auto loaded = it->weak.lock()) {
            for (const QString& principal : loaded->principalFigureUUIDsOfInstances()) {
                // Keeps a drawing that is both in the table and in memory from being listed twice.
                if (!holders[principal].contains(it.key()))
                    holders[principal].append(it.key());
            }
        }
    }
    if (holders.isEmpty())
        return;
    for (const auto& principal : flattenFigures(drawing.figures())) {
        const auto found = holders.constFind(principal->uuid());
        if (found == holders.cend() || !principal->canBePrincipalFigure())
            continue;
        // Computed once for each principal and compared with the digest its instances kept from
        // their last update.
        const QString digest = principalContentDigest(*principal);
        const auto bringInLine = [&](TXBaseDrawing& target) {
            bool changed = false;
            for (const auto& instance : flattenFigures(target.figures())) {
                // An instance with an equal digest is left alone, so a drawing whose instances are
                // all up to date reports no change and is not written again.
                if (instance->principalFigureUUID() != principal->uuid() || instance->syncDigest() == digest)
                    continue;
                instance->setActiveText(principal->activeText());
                instance->setMeta(principal->meta());
                // Stores the principal's digest, not one of the instance's own, so the next
                // comparison is between like values.
                instance->setSyncDigest(digest);
                changed = true;
            }
            return changed;
        };
        QStringList others;
        for (const QString& uuid : *found) {
            // The principal's own drawing is changed directly, through the reference the caller
            // holds. changeDrawingsWithoutUndo would skip it while it is marked as being updated.
            if (uuid == drawing.assetUUID()) {
                platform::UndoManager* undo = m_library->undoManager();
                if (undo)
                    undo->disableUndoRegistration();
                bringInLine(drawing);
                if (undo)
                    undo->enableUndoRegistration();
            } else {
                others.append(uuid);
            }
        }
        // The principal's own idea space is being written: it is not updated twice.
        const bool guarding = !m_drawingsBeingUpdated.contains(drawing.assetUUID());
        // If an outer call has already marked the drawing, `guarding` is false and the mark is
        // left for that call to remove.
        if (guarding)
            m_drawingsBeingUpdated.insert(drawing.assetUUID());
        changeDrawingsWithoutUndo(others, bringInLine);
        if (guarding)
            m_drawingsBeingUpdated.remove(drawing.assetUUID());
    }
}

} // namespace tavlocore
