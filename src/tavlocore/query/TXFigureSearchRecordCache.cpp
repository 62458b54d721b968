/*
 * Answers a drawing's search records from what the last call kept. recordsOfDrawing compares the
 * drawing's stamp, the asset library and the idea space UUID with the kept ones; when they agree,
 * refreshOutsideParts rereads just the outside parts, otherwise rebuild walks the drawing and
 * takes over the own parts that still hold. Both helpers use the shared state without locking, so
 * they rely on recordsOfDrawing holding m_mutex.
 */
#include "tavlocore/query/TXFigureSearchRecordCache.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/project/TXProject.h"

namespace tavlocore {

namespace {

bool sameOwner(const std::weak_ptr<const TXBaseFigure>& kept, const std::shared_ptr<TXBaseFigure>& figure)
{
    // When neither orders before the other, both share one control block. The weak pointer keeps
    // that block allocated after its figure is gone, so a new figure at the same address compares
    // as different.
    return !kept.owner_before(figure) && !figure.owner_before(kept);
}

} // namespace

std::shared_ptr<TXFigureSearchRecordCache> TXFigureSearchRecordCache::ofDrawing(const TXBaseDrawing& drawing)
{
    // One mutex serves the slots of every drawing, so two first calls cannot each make a cache.
    static std::mutex making;
    std::lock_guard lock(making);
    std::shared_ptr<TXFigureSearchRecordCache>& slot = drawing.searchRecordCacheSlot();
    if (!slot)
        slot = std::make_shared<TXFigureSearchRecordCache>();
    return slot;
}

quint64 TXFigureSearchRecordCache::ownPartsMade() const
{
    std::lock_guard lock(m_mutex);
    return m_ownPartsMade;
}

TXFigureSearchRecordCache::Records TXFigureSearchRecordCache::recordsOfDrawing(const TXBaseDrawing& drawing,
                                                                             const TXProject& project)
{
    std::lock_guard lock(m_mutex);
    // The library pointer is compared, never followed. Null m_records (no call yet) or a null
    // refresh leads to the rebuild.
    if (m_records && m_drawingStamp == drawing.searchStamp() && m_library == project.assetLibrary().get()
        && m_ideaSpaceUUID == drawing.assetUUID())
        if (Records records = refreshOutsideParts(project))
            return records;
    return rebuild(drawing, project);
}

TXFigureSearchRecordCache::Records TXFigureSearchRecordCache::refreshOutsideParts(const TXProject& project)
{
    // An unchanged drawing still holds every figure of its entries; null
    // if one is gone all the same.
    std::shared_ptr<std::vector<TXFigureSearchRecord>> patched;
    for (const size_t index : m_outsideIndexes) {
        const Entry& entry = m_entries[index];
        const std::shared_ptr<const TXBaseFigure> figure = entry.owner.lock();
        if (!figure)
            return nullptr;
        // Starts from the own part, not the last record, so an outside tag or date that has gone
        // does not linger.
        TXFigureSearchRecord record = *entry.own;
        TXFigureSearchRecord::addOutsideParts(*figure, project, &record);
        // The own part was kept before rebuild set its order; without this a record could differ
        // by its place alone.
        record.order = int(index);
        if (record == (*m_records)[index])
            continue;
        // Copied once: the records handed out before stay as they were.
        if (!patched)
            patched = std::make_shared<std::vector<TXFigureSearchRecord>>(*m_records);
        (*patched)[index] = std::move(record);
    }
    if (patched)
        m_records = std::move(patched);
    return m_records;
}

TXFigureSearchRecordCache::Records TXFigureSearchRecordCache::rebuild(const TXBaseDrawing& drawing,
                                                                      const TXProject& project)
{
    // Taken first: a change while walking is seen by the next call.
    m_drawingStamp = drawing.searchStamp();
    m_library = project.assetLibrary().get();
    m_ideaSpaceUUID = drawing.assetUUID();

    auto records = std::make_shared<std::vector<TXFigureSearchRecord>>();
    std::vector<Entry> entries;
    QHash<const TXBaseFigure*, size_t> indexOfFigure;
    std::vector<size_t> outsideIndexes;
    entries.reserve(m_entries.size());
    records->reserve(m_entries.size());
    indexOfFigure.reserve(qsizetype(m_entries.size()));

    const auto record = [&](const std::shared_ptr<TXBaseFigure>& figure) {
        const TXBaseFigure* textHolder = figure.get();
        std::shared_ptr<TXBaseFigure> textHolderOwner = figure;
        if (figure->kind() == TXFigureKind::Collection) {
            // A collection's text comes from its title figure, whose stamp is therefore watched
            // too; other figures are their own text holder.
            textHolderOwner = static_cast<const TXCollectionFigure&>(*figure).rootFigure();
            textHolder = textHolderOwner.get();
        }
        const quint64 textHolderStamp = textHolder ? textHolder->searchStamp() : 0;
        const size_t index = records->size();
        // The same figures come in the same order, mostly.
        const Entry* old = nullptr;
        // If a figure is inserted in front, the one kept at 0 comes at 1: the entry at 1 is not
        // its own, and the hash finds it at 0.
        if (index < m_entries.size() && m_entries[index].figure == figure.get()) {
            old = &m_entries[index];
        } else if (const auto found = m_indexOfFigure.constFind(figure.get()); found != m_indexOfFigure.cend()) {
            old = &m_entries[*found];
        }
        const bool current = old && sameOwner(old->owner, figure) && old->stamp == figure->searchStamp()
            && old->textHolder == textHolder && old->textHolderStamp == textHolderStamp
            && (!textHolder || sameOwner(old->textHolderOwner, textHolderOwner));
        TXFigureSearchRecord own;
        if (current) {
            // An entry without an own part reads nothing outside, so its last record serves;
            // entries and records share positions. Both must stay untouched until the walk ends.
            own = old->own ? *old->own : (*m_records)[size_t(old - m_entries.data())];
            own.ideaSpaceUUID = m_ideaSpaceUUID;
        }
        // A figure whose UUID was renewed without telling is made again too.
        if (!current || own.figureUUID != figure->uuid()) {
            own = TXFigureSearchRecord::ownRecordOfFigure(*figure, m_ideaSpaceUUID);
            ++m_ownPartsMade;
        }
        Entry entry{figure.get(), figure, figure->searchStamp(), textHolder, textHolderOwner, textHolderStamp, {}};
        if (TXFigureSearchRecord::readsOutsideFigure(*figure)) {
            // Copied before the outside parts are added, so refreshOutsideParts has a bare record
            // to add them to.
            entry.own = own;
            TXFigureSearchRecord::addOutsideParts(*figure, project, &own);
            outsideIndexes.push_back(index);
        }
        own.order = int(index);
        records->push_back(std::move(own));
        indexOfFigure.insert(figure.get(), index);
        entries.push_back(std::move(entry));
    };

    // Depth first, as TXFigureSearchRecordWalk: the title figure of a
    // collection is found as the collection.
    struct Level {
        TXFigureList figures;
        size_t next = 0;
        const TXBaseFigure* titleFigure = nullptr;
    };
    std::vector<Level> levels;
    levels.push_back(Level{drawing.figures(), 0, nullptr});
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next >= level.figures.size()) {
            levels.pop_back();
            continue;
        }
        // A copy of the pointer, because the push_back below may move the levels and leave the
        // level reference dangling.
        const std::shared_ptr<TXBaseFigure> figure = level.figures[level.next++];
        // Only the title figure's record is skipped; its children are still walked. Figure A, then
        // collection C holding title T and figure B, gives A, C, B with orders 0, 1, 2.
        if (figure.get() != level.titleFigure)
            record(figure);
        const TXBaseFigure* innerTitle = figure->kind() == TXFigureKind::Collection
            ? static_cast<const TXCollectionFigure&>(*figure).rootFigure().get()
            : nullptr;
        if (TXFigureList children = figure->childFigures(); !children.empty())
            levels.push_back(Level{std::move(children), 0, innerTitle});
    }

    // Replaced together, since they describe one walk by position.
    m_records = std::move(records);
    m_entries = std::move(entries);
    m_indexOfFigure = std::move(indexOfFigure);
    m_outsideIndexes = std::move(outsideIndexes);
    return m_records;
}

} // namespace tavlocore
