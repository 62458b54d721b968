// Drawings of idea spaces: read through the storage when first asked for,
// shared while anyone holds them, and kept in memory while they carry edits
// that no save has written yet.
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXDrawingChunks.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXSyncFileWatcher.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXDrawingLoadFacts.h"
#include "tavlocore/organizer/TXDrawingStorage.h"
#include "tavlocore/organizer/TXOrganizerDrawingLoad.h"
#include "tavlocore/organizer/TXOrganizerMasterData.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/render/TXFigureIndexAhead.h"
#include "tavlocore/styles/TXStyleReach.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/SideBySide.h"
#include "platform/UndoManager.h"

#include <QSet>

#include <functional>

namespace tavlocore {

TXAssetPointer TXOrganizerItemManager::ideaSpaceOfAsset(const TXAssetPointer& item) const
{
    if (!item || asset(item->uuid()) != item)
        return nullptr;
    const TXAssetPointer target = item->isTypeOfOrganizerAlias() ? item->aliasTargetAsset() : item;
    return target && target->isTypeOfOrganizerIdeaSpace() ? target : nullptr;
}

std::shared_ptr<TXBaseDrawing> TXOrganizerItemManager::drawingForAsset(const TXAssetPointer& item, bool toShow)
{
    const TXAssetPointer target = ideaSpaceOfAsset(item);
    if (!target)
        return nullptr;
    const QString uuid = target->uuid();
    if (const auto found = m_drawings.constFind(uuid); found != m_drawings.constEnd()) {
        if (auto drawing = found->weak.lock())
            return drawing;
    }
    // A background load of it is under way: its result is waited for, not
    // read a second time.
    if (m_backgroundLoads.contains(uuid))
        return waitForBackgroundLoad(uuid);

    StoredDrawing stored;
    const std::optional<StoredBytes> bytes = readStoredDrawing(uuid, &stored.error);
    if (bytes)
        stored = decodeStoredDrawing(*bytes, toShow);
    else
        stored.stored = false;
    return installStoredDrawing(uuid, stored);
}

std::optional<TXOrganizerItemManager::StoredBytes> TXOrganizerItemManager::readStoredDrawing(const QString& uuid,
                                                                                             TXError* error) const
{
    if (!m_storage)
        return std::nullopt;
    std::optional<QByteArray> head = m_storage->readDrawingHead(uuid, error);
    if (!head)
        return std::nullopt;
    StoredBytes bytes;
    bytes.head = std::move(*head);
    bytes.chunked = m_storage->storesDrawingChunks();
    // Every chunk is read here, while the caller waits: the decode may run
    // on a worker, which must not touch the store. Reading and checking the
    // files of a large drawing one after another took longer than decoding
    // them side by side.
    const QStringList names = TXDrawingCodec::chunkNamesOfHead(bytes.head);
    std::vector<std::optional<QByteArray>> chunks(size_t(names.size()));
    std::vector<TXError> errors(size_t(names.size()));
    const auto readChunk = [&](size_t index) {
        chunks[index] = m_storage->readDrawingChunk(uuid, names[qsizetype(index)], &errors[index]);
    };
    if (m_storage->readsChunksSideBySide()) {
        platform::runSideBySide(chunks.size(), 8, readChunk);
    } else {
        for (size_t index = 0; index < chunks.size(); ++index)
            readChunk(index);
    }
    bytes.chunks.reserve(names.size());
    for (size_t index = 0; index < chunks.size(); ++index) {
        if (chunks[index])
            bytes.chunks.insert(names[qsizetype(index)], std::move(*chunks[index]));
        else if (errors[index])
            bytes.chunkErrors.insert(names[qsizetype(index)], errors[index]);
    }
    return bytes;
}

qsizetype TXOrganizerItemManager::StoredBytes::size() const
{
    qsizetype total = head.size();
    for (const QByteArray& chunk : chunks)
        total += chunk.size();
    return total;
}

TXOrganizerItemManager::StoredDrawing TXOrganizerItemManager::decodeStoredDrawing(const StoredBytes& bytes,
                                                                                   bool toShow)
{
    StoredDrawing stored;
    stored.chunks = bytes.chunked ? TXDrawingChunkCache::create() : nullptr;
    const auto readChunk = [&bytes](const QString& name, TXError* chunkError) -> std::optional<QByteArray> {
        if (const auto found = bytes.chunks.constFind(name); found != bytes.chunks.constEnd())
            return *found;
        if (chunkError)
            *chunkError = bytes.chunkErrors.value(name);
        return std::nullopt;
    };
    stored.drawing =
        TXDrawingCodec::decodeChunkedDrawing(bytes.head, readChunk, &stored.error, &stored.warnings, stored.chunks.get());
    // The figures are this thread's alone until the drawing is installed:
    // measuring them here spares the first paint a pass over all of them.
    if (toShow && stored.drawing)
        stored.index = std::make_shared<TXFigureIndex::Built>(TXFigureIndex::buildAhead(stored.drawing));
    // Only changes known figure by figure can build on them.
    if (stored.chunks && stored.drawing)
        stored.facts = std::make_shared<const TXDrawingLoadFacts>(TXDrawingLoadFacts::ofDrawing(*stored.drawing));
    return stored;
}

std::shared_ptr<TXBaseDrawing> TXOrganizerItemManager::installStoredDrawing(const QString& uuid, StoredDrawing& stored)
{
    std::shared_ptr<TXBaseDrawing> drawing = stored.drawing;
    TXError& error = stored.error;
    if (stored.stored) {
        for (const TXDrawingCodecWarning& warning : stored.warnings)
            platform::logLine(QStringLiteral("TXOrganizerItemManager"), warning.message);
        if (m_storage && (!stored.warnings.empty() || !drawing))
            m_storage->drawingLoadDidReport(uuid, drawing ? TXError() : error, stored.warnings);
    } else if (error && m_storage) {
        m_storage->drawingLoadDidReport(uuid, error, {});
    } else if (!error) {
        drawing = TXBaseDrawing::createWithDefaultLayer();
    }
    if (!drawing) {
        platform::logLine(QStringLiteral("TXOrganizerItemManager"),
                          QStringLiteral("Cannot load the idea space %1: %2").arg(uuid, error.localizedDescription));
        return nullptr;
    }
    adoptDrawing(uuid, drawing, false, stored.chunks);
    if (stored.index)
        TXFigureIndexAhead::offer(drawing, std::move(*stored.index));
    DrawingEntry& entry = m_drawings[uuid];
    entry.syncedCopiesUnchecked = true;
    entry.loadFacts = stored.facts;
    // The links the package holds are those of the drawing as loaded: a
    // save where no figure showing an asset changed leaves them.
    if (stored.facts && m_library->fileChildrenOfAssetAre(uuid, stored.facts->assetUses)) {
        entry.assetShowers = stored.facts->assetShowers;
        entry.assetShowersKnown = true;
    }
    TXSyncFileWatcher::shared().watchFiguresOfDrawing(*drawing);
    return drawing;
}

void TXOrganizerItemManager::adoptDrawing(const QString& uuid, const std::shared_ptr<TXBaseDrawing>& drawing,
                                          bool edited, std::shared_ptr<TXDrawingChunkCache> chunks)
{
    drawing->setContext(m_library->context());
    drawing->setAssetUUID(uuid);
    DrawingEntry entry;
    entry.weak = drawing;
    entry.edited = edited;
    if (edited)
        entry.strong = drawing;
    if (!chunks && m_storage && m_storage->storesDrawingChunks())
        chunks = TXDrawingChunkCache::create();
    if (chunks)
        chunks->watch(drawing);
    entry.chunks = std::move(chunks);
    m_drawings.insert(uuid, entry);
    std::weak_ptr<TXOrganizerItemManager> weak = weak_from_this();
    const auto changed = [weak, uuid](const platform::Notification&) {
        if (const auto manager = weak.lock())
            manager->drawingDidChange(uuid);
    };
    drawing->notificationCenter()->addObserver(this, kTXDrawingChanged, drawing.get(), changed);
    drawing->notificationCenter()->addObserver(this, kTXDrawingLayersChanged, drawing.get(), changed);
}

void TXOrganizerItemManager::renameDrawingEntry(const QString& oldUUID, const QString& newUUID)
{
    const auto found = m_drawings.find(oldUUID);
    if (found == m_drawings.end())
        return;
    const DrawingEntry entry = *found;
    m_drawings.erase(found);
    const auto drawing = entry.weak.lock();
    if (!drawing)
        return;
    // Its observers know it by the old UUID: they are made again.
    drawing->notificationCenter()->removeObserver(this, kTXDrawingChanged, drawing.get());
    drawing->notificationCenter()->removeObserver(this, kTXDrawingLayersChanged, drawing.get());
    // Its chunks were stored under the old UUID: the first save writes them all.
    adoptDrawing(newUUID, drawing, entry.edited);
    DrawingEntry& adopted = m_drawings[newUUID];
    adopted.useCount = entry.useCount;
    adopted.strong = entry.strong;
}

bool TXOrganizerItemManager::changeOrganizerAssetToUUID(const TXAssetPointer& item, const QString& uuid)
{
    if (!canChange() || !item || asset(item->uuid()) != item || !item->isTypeOfOrganizerIdeaSpace()
        || m_library->organizerParentUUID(item->uuid()).isEmpty())
        return false;
    const QString oldUUID = item->uuid();
    if (m_storage) {
        TXError error;
        if (m_storage->readDrawingHead(oldUUID, &error) || error)
            return false;
    }
    if (!m_library->changeAssetUUID(item, uuid))
        return false;
    renameDrawingEntry(oldUUID, item->uuid());
    std::weak_ptr<TXOrganizerItemManager> weak = weak_from_this();
    m_library->registerUndo([weak, item, oldUUID]() {
        if (const auto manager = weak.lock())
            manager->changeOrganizerAssetToUUID(item, oldUUID);
    });
    return true;
}

void TXOrganizerItemManager::drawingDidChange(const QString& assetUUID)
{
    const auto found = m_drawings.find(assetUUID);
    if (found == m_drawings.end())
        return;
    found->edited = true;
    found->strong = found->weak.lock();
    if (m_storage)
        m_storage->drawingDidChange(assetUUID);
}

TXOrganizerItemManager::DrawingEntry* TXOrganizerItemManager::entryForDrawing(
    const std::shared_ptr<TXBaseDrawing>& drawing)
{
    if (!drawing)
        return nullptr;
    const auto found = m_drawings.find(drawing->assetUUID());
    if (found == m_drawings.end() || found->weak.lock() != drawing)
        return nullptr;
    return &*found;
}

std::shared_ptr<TXBaseDrawing> TXOrganizerItemManager::createDrawingWithTitleParentAtIndex(
    const QString& title, const TXAssetPointer& parent, int index)
{
    if (!canChange())
        return nullptr;
    const TXAssetPointer target = parent ? parent : ensureDefaultParent();
    if (!target || asset(target->uuid()) != target || !canHoldItems(target))
        return nullptr;
    TXAssetPointer item = m_library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerIdeaSpace, title);
    if (!item)
        return nullptr;
    if (!move(item, TXAssetLinkKind::Item, target, index)) {
        m_library->removeAsset(item);
        return nullptr;
    }
    // Held as edited: nothing is stored for it until it is saved.
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    adoptDrawing(item->uuid(), drawing, true);
    return drawing;
}

std::shared_ptr<TXBaseDrawing> TXOrganizerItemManager::loadDrawingWithAsset(const TXAssetPointer& item)
{
    auto drawing = drawingForAsset(item, true);
    bool checkSyncedCopies = false;
    if (DrawingEntry* entry = entryForDrawing(drawing)) {
        ++entry->useCount;
        entry->strong = drawing;
        checkSyncedCopies = std::exchange(entry->syncedCopiesUnchecked, false);
    }
    // A source may have changed while this idea space was not in memory.
    // Finding the sources may read other idea spaces, so the entry is not
    // used after; those read only to look are let go again. A load is no
    // step of the user's: nothing to undo.
    if (checkSyncedCopies && canChange()) {
        std::vector<std::shared_ptr<TXBaseDrawing>> looked;
        const auto findFigure = [&](const QString& uuid) -> std::shared_ptr<TXBaseFigure> {
            QSet<QString> searched;
            for (const auto& loaded : loadedDrawings()) {
                searched.insert(loaded->assetUUID());
                if (auto figure = loaded->findFigureWithUUID(uuid))
                    return figure;
            }
            for (const TXAssetPointer& space : m_library->assetsOfType(kTXAssetTypeOrganizerIdeaSpace)) {
                if (searched.contains(space->uuid()))
                    continue;
                const auto read = drawingForAsset(space);
                if (!read)
                    continue;
                looked.push_back(read);
                if (auto figure = read->findFigureWithUUID(uuid))
                    return figure;
            }
            return nullptr;
        };
        platform::UndoManager* undo = m_library->undoManager();
        if (undo)
            undo->disableUndoRegistration();
        TXCollectionFigure::refreshChangedSyncedCopiesOfDrawing(*drawing, findFigure);
        if (undo)
            undo->enableUndoRegistration();
    }
    return drawing;
}

std::shared_ptr<TXBaseDrawing> TXOrganizerItemManager::weakDrawingWithAsset(const TXAssetPointer& item)
{
    return drawingForAsset(item);
}

void TXOrganizerItemManager::closeDrawing(const std::shared_ptr<TXBaseDrawing>& drawing)
{
    DrawingEntry* entry = entryForDrawing(drawing);
    if (!entry)
        return;
    if (entry->useCount > 0)
        --entry->useCount;
    if (entry->useCount == 0 && !entry->edited)
        entry->strong.reset();
}

std::shared_ptr<TXBaseDrawing> TXOrganizerItemManager::editedDrawingWithAsset(const TXAssetPointer& item) const
{
    if (!item)
        return nullptr;
    const auto found = m_drawings.constFind(item->uuid());
    if (found == m_drawings.cend() || !found->edited)
        return nullptr;
    return found->weak.lock();
}

int TXOrganizerItemManager::useCountOfDrawingWithAsset(const TXAssetPointer& item) const
{
    return item ? m_drawings.value(item->uuid()).useCount : 0;
}

bool TXOrganizerItemManager::isDrawingEdited(const std::shared_ptr<TXBaseDrawing>& drawing) const
{
    return const_cast<TXOrganizerItemManager*>(this)->entryForDrawing(drawing)
        && m_drawings.value(drawing->assetUUID()).edited;
}

bool TXOrganizerItemManager::hasEditedDrawings() const
{
    for (auto it = m_drawings.cbegin(); it != m_drawings.cend(); ++it) {
        if (it->edited && asset(it.key()))
            return true;
    }
    return false;
}

std::vector<std::shared_ptr<TXBaseDrawing>> TXOrganizerItemManager::loadedDrawings() const
{
    std::vector<std::shared_ptr<TXBaseDrawing>> drawings;
    for (const DrawingEntry& entry : m_drawings) {
        if (auto drawing = entry.weak.lock())
            drawings.push_back(std::move(drawing));
    }
    return drawings;
}

bool TXOrganizerItemManager::saveDrawingOnSuccessClearEdits(const std::shared_ptr<TXBaseDrawing>& drawing,
                                                            bool clearEdits, TXError* error)
{
    if (!drawing)
        return false;
    const TXAssetPointer item = asset(drawing->assetUUID());
    if (!item || !m_storage)
        return false;
    if (m_library->isReadOnly()) {
        if (error)
            *error = TXError::make(kTXPackageErrorDomain, kTXPackageErrorReadOnly,
                                   platform::localizedString("The project is read-only."));
        return false;
    }
    // Instances in this idea space too take their principals' edits before it is written.
    DrawingEntry* entry = entryForDrawing(drawing);
    const auto exactly = entry && entry->chunks ? entry->chunks->exactlyChangedFigures() : std::nullopt;
    if (!exactly || mayChangeDependencies(*drawing, *exactly))
        updateInstancesOfPrincipalsInDrawing(*drawing);
    entry = entryForDrawing(drawing);
    std::optional<TXFigureList> changed;
    if (!writeDrawing(item->uuid(), *drawing, entry ? entry->chunks.get() : nullptr, &changed, error))
        return false;
    syncFileLinksOfDrawing(*drawing, changed ? &*changed : nullptr);
    if (!changed || mayChangeDependencies(*drawing, *changed))
        noteDependenciesOfDrawing(*drawing);
    entry = entryForDrawing(drawing);
    if (entry)
        entry->loadFacts.reset();
    const bool wasEdited = entry && entry->edited;
    if (entry && clearEdits) {
        entry->edited = false;
        if (entry->useCount == 0)
            entry->strong.reset();
    }
    if (wasEdited)
        item->touch();
    return true;
}

std::optional<TXOrganizerItemManager::LoadFactsSince> TXOrganizerItemManager::loadFactsOfDrawing(
    const QString& uuid) const
{
    const auto entry = m_drawings.constFind(uuid);
    if (entry == m_drawings.cend() || !entry->loadFacts || !entry->chunks)
        return std::nullopt;
    std::optional<TXFigureList> changed = entry->chunks->exactlyChangedFigures();
    if (!changed)
        return std::nullopt;
    return LoadFactsSince{entry->loadFacts, std::move(*changed)};
}

// --- drawing chunks ---
bool TXOrganizerItemManager::mayChangeDependencies(const TXBaseDrawing& drawing, const TXFigureList& changed)
{
    // With none before, only a figure now tied to a master or principal makes
    // any; without any, no instance here follows a principal either.
    ensureMasterDependencies();
    if (!drawing.masterTemplateAssetUUID().isEmpty()
        || !m_masterData->dependencies().value(drawing.assetUUID()).isEmpty())
        return true;
    for (const auto& figure : changed) {
        if (!figure->masterAssetUUID().isEmpty() || figure->isInstanceOfPrincipalFigure())
            return true;
    }
    return false;
}

bool TXOrganizerItemManager::writeDrawing(const QString& uuid, const TXBaseDrawing& drawing,
                                          TXDrawingChunkCache* chunks, std::optional<TXFigureList>* changed,
                                          TXError* error)
{
    if (!chunks || !m_storage->storesDrawingChunks())
        return m_storage->writeDrawingData(uuid, TXDrawingCodec::encodeDrawing(drawing), error);
    // Twice at most: when a chunk the cache counts on is not stored after
    // all, every chunk is encoded again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const TXChunkedDrawingData data = TXDrawingCodec::encodeChunkedDrawing(drawing, *chunks);
        switch (m_storage->writeChunkedDrawingData(uuid, data, error)) {
        case TXDrawingStorage::ChunkedWrite::Written:
            chunks->encodeWasStored();
            if (changed)
                *changed = data.changedFigures;
            return true;
        case TXDrawingStorage::ChunkedWrite::Failed:
            chunks->encodeWasNotStored();
            return false;
        case TXDrawingStorage::ChunkedWrite::ChunksMissing:
            chunks->encodeWasNotStored();
            chunks->forgetStoredChunks();
            break;
        }
    }
    return false;
}
// --- end of drawing chunks ---

bool TXOrganizerItemManager::saveEditedDrawings(TXError* error)
{
    bool all = true;
    // Saving a principal can change its instances in drawings saved before
    // it; they are written in the same save. Instances take a principal's
    // edits once, so a few passes settle it.
    constexpr int kPasses = 4;
    QSet<const TXBaseDrawing*> failed;
    for (int pass = 0; pass < kPasses; ++pass) {
        std::vector<std::shared_ptr<TXBaseDrawing>> edited;
        for (const DrawingEntry& entry : m_drawings) {
            // A removed idea space keeps its edits in memory in case an undo
            // brings it back; nothing is written for it meanwhile.
            if (entry.edited && entry.strong && asset(entry.strong->assetUUID()) && !failed.contains(entry.strong.get()))
                edited.push_back(entry.strong);
        }
        if (edited.empty())
            break;
        for (const auto& drawing : edited) {
            if (!saveDrawingOnSuccessClearEdits(drawing, true, all ? error : nullptr)) {
                all = false;
                failed.insert(drawing.get());
            }
        }
    }
    return all;
}

namespace {

// Every asset UUID the drawing's figures show, in the order they come, as
// often as they show it: assets of asset figures and attachments in texts.
// `showing` learns the figures that show any.
void forEachAssetUseInDrawing(const TXBaseDrawing& drawing, const std::function<void(const QString&)>& use,
                              QSet<const void*>* showing = nullptr)
{
    const TXFigureList top = drawing.figures();
    std::vector<std::shared_ptr<TXBaseFigure>> pending(top.crbegin(), top.crend());
    while (!pending.empty()) {
        const auto figure = pending.back();
        pending.pop_back();
        forEachAssetUseOfFigure(*figure, [&](const QString& uuid) {
            use(uuid);
            if (showing)
                showing->insert(figure.get());
        });
        const TXFigureList children = figure->childFigures();
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            pending.push_back(*it);
    }
}

} // namespace

void TXOrganizerItemManager::syncFileLinksOfDrawing(const TXBaseDrawing& drawing, const TXFigureList* changed)
{
    const auto entry = m_drawings.find(drawing.assetUUID());
    // --- drawing chunks ---
    // Figures that show no asset, before or after their change, change no link.
    if (changed && entry != m_drawings.end() && entry->assetShowersKnown) {
        bool touched = false;
        for (const auto& figure : *changed) {
            touched = touched || entry->assetShowers.contains(figure.get());
            forEachAssetUseOfFigure(*figure, [&](const QString&) { touched = true; });
        }
        if (!touched)
            return;
    }
    // --- end of drawing chunks ---
    // The assets the figures show, each once; the library leaves out what is
    // no file asset.
    QStringList used;
    QSet<QString> seen;
    QSet<const void*> showing;
    forEachAssetUseInDrawing(
        drawing,
        [&](const QString& uuid) {
            if (seen.contains(uuid))
                return;
            seen.insert(uuid);
            used.append(uuid);
        },
        &showing);
    m_library->setFileChildrenOfAsset(drawing.assetUUID(), used);
    if (entry != m_drawings.end()) {
        entry->assetShowers = std::move(showing);
        entry->assetShowersKnown = true;
    }
}

QHash<QString, int> TXOrganizerItemManager::figureUseCountsOfAssetUUIDs(const QSet<QString>& uuids) const
{
    QHash<QString, int> counts;
    for (const QString& uuid : uuids) {
        if (!uuid.isEmpty())
            counts.insert(uuid, 0);
    }
    if (counts.isEmpty())
        return counts;
    QSet<QString> counted;
    for (auto it = m_drawings.cbegin(); it != m_drawings.cend(); ++it) {
        const auto drawing = it->weak.lock();
        if (!drawing)
            continue;
        counted.insert(it.key());
        forEachAssetUseInDrawing(*drawing, [&](const QString& used) {
            if (const auto count = counts.find(used); count != counts.end())
                ++*count;
        });
    }
    for (auto count = counts.begin(); count != counts.end(); ++count) {
        const QString organizerParent = m_library->organizerParentUUID(count.key());
        for (const QString& parent : m_library->parentUUIDs(count.key())) {
            if (parent != organizerParent && !counted.contains(parent))
                ++*count;
        }
    }
    return counts;
}

void TXOrganizerItemManager::removeFiguresShowingAssetUUID(const QString& uuid)
{
    if (uuid.isEmpty() || !canChange())
        return;
    const auto removeFrom = [&uuid](const TXBaseDrawing& drawing) {
        TXFigureList showing;
        for (const auto& figure : flattenFigures(drawing.figures())) {
            if (const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(figure.get());
                assetFigure && assetFigure->assetUUID() == uuid)
                showing.push_back(figure);
        }
        for (const auto& figure : outermostFigures(showing))
            TXBaseFigure::removeFromCurrentPlace(figure);
        return !showing.empty();
    };
    QSet<QString> inMemory;
    for (const auto& drawing : loadedDrawings()) {
        inMemory.insert(drawing->assetUUID());
        removeFrom(*drawing);
    }
    // The idea spaces that showed it when last saved are read and changed
    // too, so that no saved figure is left showing what is gone; the next
    // save writes them, and undo holds them for as long as it can reach them.
    std::vector<std::shared_ptr<TXBaseDrawing>> read;
    const QString organizerParent = m_library->organizerParentUUID(uuid);
    for (const QString& parent : m_library->parentUUIDs(uuid)) {
        if (parent == organizerParent || inMemory.contains(parent))
            continue;
        if (const auto drawing = drawingForAsset(asset(parent)); drawing && removeFrom(*drawing))
            read.push_back(drawing);
    }
    keepDrawingsForUndo(m_library->undoManager(), std::move(read));
}

} // namespace tavlocore
