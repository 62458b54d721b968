/*
 * Supplies the hashes, names and references that chunks are known by, and keeps a record of what
 * the stored chunks hold, so that an encode can tell which of them to write again. Change
 * notifications mark figures dirty by address and, while the changes stay simple, collect them in
 * a list. An encode starts with beginEncode, reports each chunk as kept or written, and gathers
 * the written ones in m_encoded, apart from m_stored. encodeWasStored then moves them into
 * m_stored and clears the marks; encodeWasNotStored drops them and leaves the marks for the next
 * try.
 */
#include "tavlocore/drawing/TXDrawingChunks.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include "platform/NotificationCenter.h"

#include <QCborStreamWriter>
#include <QCryptographicHash>

#include <algorithm>

namespace tavlocore {

namespace drawingchunks {

quint64 stableHash(const QString& text)
{
    // FNV-1a over the UTF-16 code units.
    quint64 hash = 14695981039346656037ull;
    for (const QChar character : text) {
        // A whole 16-bit unit goes in at each step, so the result differs from FNV-1a over the
        // bytes of the same UTF-16 text. Another step here would move run boundaries and change
        // hashed chunk names.
        hash ^= character.unicode();
        hash *= 1099511628211ull;
    }
    // FNV's low bits mix poorly; fold the high ones in.
    return hash ^ (hash >> 29);
}

// About one UUID in 128 passes. The minimum and maximum run lengths are not looked at here; the
// caller applies them.
bool endsRun(const QString& figureUUID)
{
    // The end of a UUID is as random as all of it, and every figure is asked.
    return stableHash(figureUUID.right(12)) % kRunSpan == 0;
}

bool isValidChunkName(const QString& name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (const QChar character : name) {
        const char16_t c = character.unicode();
        // Explicit ASCII ranges: QChar's own letter test would let letters of other scripts
        // through. Dots and slashes fail too, so a name cannot hold a path.
        const bool allowed = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'-';
        if (!allowed)
            return false;
    }
    return true;
}

QString chunkNameFor(const QString& figureUUID)
{
    // Suffixes for clashes are added by the writer; leave room for them.
    if (figureUUID.size() <= 48 && isValidChunkName(figureUUID))
        return figureUUID;
    // At most 16 hexadecimal digits, so the fallback is a valid name for any input, an empty UUID
    // included.
    return QString::number(stableHash(figureUUID), 16).toUpper();
}

QByteArray digestOf(const QByteArray& chunkBytes)
{
    return QCryptographicHash::hash(chunkBytes, QCryptographicHash::Sha256).left(kDigestLength);
}

QByteArray chunkReference(const QString& name, qint64 count, const QByteArray& digest)
{
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    // The array is opened with a fixed length, so exactly three appends must follow. Their order
    // is part of the stored form.
    writer.startArray(3);
    writer.append(name);
    writer.append(count);
    writer.append(digest);
    writer.endArray();
    return bytes;
}

// Each step multiplies after the XOR, so the order of the fields counts. With depth 0 and p as the
// multiplier, collapsed alone gives p * p after the first two steps, inheritsColors alone gives p.
// Numbers are compared with those of stored chunks, so a new node setting that is saved has to be
// mixed in here as well.
quint64 itemState(int depth, const TXCollectionNode& node)
{
    quint64 state = quint64(quint32(depth));
    const auto mix = [&state](quint64 value) { state = (state ^ value) * 1099511628211ull; };
    mix(node.collapsed());
    mix(node.inheritsColors());
    mix(node.childrenInheritColors());
    mix(node.sortingRecursively());
    mix(quint64(quint32(node.startNumber())));
    mix(quint64(node.sortingTechniques().size()));
    for (int code : node.sortingTechniques())
        mix(quint64(quint32(code)));
    return state;
}

// Walks with its own stack instead of recursion, so a deep tree does not use up the call stack.
// Children are pushed last to first and so popped first to last: a root with A (holding A1) and B
// gives A at 0, A1 at 1, B at 0. A node without a figure gives no entry, but its children are
// still visited. The entries point into the tree and hold only while it stays unchanged.
std::vector<ChunkEntry> itemsInOrder(const TXCollectionNode& root)
{
    std::vector<ChunkEntry> entries;
    std::vector<std::pair<const TXCollectionNode*, int>> pending;
    for (auto it = root.children.crbegin(); it != root.children.crend(); ++it)
        pending.emplace_back(it->get(), 0);
    while (!pending.empty()) {
        // Taken by value, since pop_back destroys the element.
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (node->figure)
            entries.push_back(ChunkEntry{node->figure.get(), node, depth});
        for (auto it = node->children.crbegin(); it != node->children.crend(); ++it)
            pending.emplace_back(it->get(), depth + 1);
    }
    return entries;
}

} // namespace drawingchunks

std::shared_ptr<TXDrawingChunkCache> TXDrawingChunkCache::create()
{
    // The constructor is private, which rules out std::make_shared. The cache has to be owned by a
    // shared_ptr, because watch relies on weak_from_this.
    return std::shared_ptr<TXDrawingChunkCache>(new TXDrawingChunkCache());
}

TXDrawingChunkCache::~TXDrawingChunkCache()
{
    if (const auto drawing = m_drawing.lock())
        drawing->notificationCenter()->removeObserver(this, kTXDrawingChanged, drawing.get());
}

void TXDrawingChunkCache::watch(const std::shared_ptr<TXBaseDrawing>& drawing)
{
    // Watching the same drawing again must not add a second observer.
    if (!drawing || m_drawing.lock() == drawing)
        return;
    if (const auto old = m_drawing.lock())
        old->notificationCenter()->removeObserver(this, kTXDrawingChanged, old.get());
    m_drawing = drawing;
    // Both maps are keyed by addresses of the former drawing's figures, which mean nothing for the
    // new one.
    m_contentsOffsets.clear();
    m_contentsMarked.clear();
    // Records where the contents stand now. Without this the first change of any collection, even
    // one that moves nothing, would look like a move and mark all its items.
    for (const auto& layer : drawing->layers())
        noteContentsOffsets(layer->figures());
    // A weak pointer, so that the observer neither keeps the cache alive nor calls into one that
    // is gone.
    std::weak_ptr<TXDrawingChunkCache> weak = weak_from_this();
    drawing->notificationCenter()->addObserver(this, kTXDrawingChanged, drawing.get(),
                                               [weak](const platform::Notification& notification) {
                                                   // The head holds such changes, and every save writes it.
                                                   if (notification.userInfo.value(kTXDrawingChangedFiguresUnchangedKey)
                                                           .toBool())
                                                       return;
                                                   if (const auto cache = weak.lock())
                                                       cache->drawingDidChange(notification.userInfo
                                                                                   .value(kTXDrawingChangedFigureUUIDKey)
                                                                                   .toString());
                                               });
}

void TXDrawingChunkCache::drawingDidChange(const QString& figureUUID)
{
    // Changes of the drawing itself and its layers are in the head, which
    // every save writes; figures added or removed are found by the runs.
    if (figureUUID.isEmpty()) {
        m_changesInexact = true;
        return;
    }
    const auto drawing = m_drawing.lock();
    const auto figure = drawing ? drawing->findFigureWithUUID(figureUUID) : nullptr;
    // A UUID that leads to no figure leaves no address to mark, so everything stored is given up
    // and the next encode starts afresh.
    if (!figure) {
        forgetStoredChunks();
        return;
    }
    markFigureChanged(*figure);
    if (figure->kind() == TXFigureKind::Collection) {
        const QPointF offset = static_cast<const TXCollectionFigure&>(*figure).contentsOffset();
        const auto known = m_contentsOffsets.constFind(figure.get());
        // A collection not seen before counts as moved.
        if (known == m_contentsOffsets.constEnd() || *known != offset) {
            // A map dragged as a whole moves every item at each step: items
            // of one tree all marked already need no second walk.
            const quint64 tree = static_cast<const TXCollectionFigure&>(*figure).treeSerial();
            const auto marked = m_contentsMarked.constFind(figure.get());
            if (marked == m_contentsMarked.constEnd() || *marked != tree) {
                bool flat = true;
                std::function<void(const TXBaseFigure&)> markContents = [&](const TXBaseFigure& container) {
                    for (const auto& item : container.childFigures()) {
                        // Marking the item alone is enough: the walk reaches the containers in
                        // between itself, and markFigureChanged has already marked the collection
                        // and those above it.
                        noteDirty(item.get());
                        if (item->kind() == TXFigureKind::Group || item->kind() == TXFigureKind::Collection
                            || !item->childFigures().empty())
                            flat = false;
                        markContents(*item);
                    }
                };
                markContents(*figure);
                // Nested containers change their own trees unseen from here.
                if (flat)
                    m_contentsMarked.insert(figure.get(), tree);
            }
            // Kept up to date even when the walk was skipped, so that the next change is compared
            // with the latest position.
            m_contentsOffsets.insert(figure.get(), offset);
        }
    }
    const auto container = figure->containingFigure();
    // A collection's list of items is only asked for when it is not one.
    const bool holdsNone = figure->kind() != TXFigureKind::Group && figure->kind() != TXFigureKind::Collection
        && figure->childFigures().empty();
    const bool topLevelCollection = !container && figure->kind() == TXFigureKind::Collection;
    const bool inTopLevelCollection =
        container && container->kind() == TXFigureKind::Collection && !container->containingFigure();
    // Whether a collection's items came or went is told by its stored runs
    // when the indexes ask; until then no address is trusted.
    if (topLevelCollection)
        m_itemsMayHaveGone = true;
    // Only three kinds keep the list exact: a top-level collection, a childless top-level figure,
    // and a childless item of a top-level collection. Anything else, such as a group or an item of
    // a nested collection, makes it inexact until an encode is stored.
    if (!topLevelCollection && !(holdsNone && (!container || inTopLevelCollection))) {
        m_changesInexact = true;
    } else if (!m_changesInexact && !m_changedSeen.contains(figure.get())) {
        // A figure dragged through many steps is listed once.
        m_changedSeen.insert(figure.get());
        m_changed.push_back(figure);
    }
}

// Goes through the items run by run, each found by the figure it must start with. With stored runs
// of 200 and 100 items, begin goes 0, 200, 300 and the walk ends.
bool TXDrawingChunkCache::storedItemsMatch(const TXCollectionFigure& collection) const
{
    const std::vector<drawingchunks::ChunkEntry> entries = drawingchunks::itemsInOrder(collection.figureHierarchy());
    if (entries.empty())
        return false;
    size_t begin = 0;
    while (begin < entries.size()) {
        const auto name = m_storedStarts.constFind(entries[begin].figure);
        if (name == m_storedStarts.cend())
            return false;
        const auto chunk = m_stored.constFind(*name);
        // An empty chunk would leave begin where it is and loop forever. A chunk of a layer has no
        // states, so the size test turns it down before states is indexed.
        if (chunk == m_stored.cend() || chunk->size() == 0 || chunk->states.size() != chunk->size()
            || begin + chunk->size() > entries.size())
            return false;
        for (size_t index = 0; index < chunk->size(); ++index) {
            const drawingchunks::ChunkEntry& entry = entries[begin + index];
            // An equal address proves nothing once the weak pointer has expired, as a new figure
            // may have been allocated there.
            if (chunk->addresses[index] != entry.figure || chunk->figures[index].expired()
                || chunk->states[index] != drawingchunks::itemState(entry.depth, *entry.node))
                return false;
        }
        begin += chunk->size();
    }
    return true;
}

// No value means that the changes are not known exactly; an empty list means that no figure
// changed. Containers are checked again here, since a figure may have been moved after it was
// noted.
std::optional<std::vector<std::shared_ptr<TXBaseFigure>>> TXDrawingChunkCache::exactlyChangedFigures() const
{
    if (m_changesInexact || m_stored.isEmpty())
        return std::nullopt;
    std::vector<std::shared_ptr<TXBaseFigure>> figures;
    for (const auto& weak : m_changed) {
        auto figure = weak.lock();
        // Gone since, or taken into a group or another collection: not a
        // simple change.
        if (!figure || !figure->isInDrawing())
            return std::nullopt;
        const auto container = figure->containingFigure();
        if (figure->kind() == TXFigureKind::Collection) {
            if (container || !storedItemsMatch(static_cast<const TXCollectionFigure&>(*figure)))
                return std::nullopt;
        } else if (container
                   && (container->kind() != TXFigureKind::Collection || container->containingFigure()
                       || !container->isInDrawing() || !figure->childFigures().empty())) {
            return std::nullopt;
        }
        figures.push_back(std::move(figure));
    }
    return figures;
}

void TXDrawingChunkCache::noteContentsOffsets(const std::vector<std::shared_ptr<TXBaseFigure>>& figures)
{
    for (const auto& figure : figures) {
        if (!figure)
            continue;
        if (figure->kind() == TXFigureKind::Collection)
            m_contentsOffsets.insert(figure.get(), static_cast<const TXCollectionFigure&>(*figure).contentsOffset());
        // Goes down into nested containers too, since a collection inside a group can also move
        // its contents.
        if (figure->kind() == TXFigureKind::Collection || figure->kind() == TXFigureKind::Group)
            noteContentsOffsets(figure->childFigures());
    }
}

void TXDrawingChunkCache::markFigureChanged(const TXBaseFigure& figure)
{
    noteDirty(&figure);
    for (auto container = figure.containingFigure(); container; container = container->containingFigure())
        noteDirty(container.get());
}

void TXDrawingChunkCache::noteDirty(const void* figure)
{
    const quintptr address = quintptr(figure);
    // clearDirty leaves the old bounds standing, so the first address after it starts a new span.
    // This must be read before the insert below, while m_dirty still tells whether it was empty.
    m_lowestDirty = m_dirty.isEmpty() ? address : std::min(m_lowestDirty, address);
    m_highestDirty = m_dirty.isEmpty() ? address : std::max(m_highestDirty, address);
    m_dirty.insert(figure);
    const unsigned slot = filterSlot(figure);
    // The slot is 0 to 255: its upper two bits pick the word, its lower six the bit. Slot 130 is
    // bit 2 of word 2.
    m_dirtyFilter[slot >> 6] |= quint64(1) << (slot & 63);
}

void TXDrawingChunkCache::clearDirty()
{
    m_dirty.clear();
    // These entries claim that the items are in m_dirty, so they go with it. Left behind, they
    // would make the next move skip its walk and leave the items unmarked.
    m_contentsMarked.clear();
    m_dirtyFilter.fill(0);
}

void TXDrawingChunkCache::forgetStoredChunks()
{
    m_stored.clear();
    m_storedStarts.clear();
    clearDirty();
    m_changesInexact = true;
}

void TXDrawingChunkCache::Chunk::reserve(size_t count, bool items)
{
    addresses.reserve(count);
    figures.reserve(count);
    if (items)
        states.reserve(count);
}

// The lists share one index, so a record goes into all of them at once. The figure must be owned
// by a shared_ptr, or its weak pointer counts as expired from the start.
void TXDrawingChunkCache::Chunk::append(const TXBaseFigure& figure, quint64 state, bool items)
{
    addresses.push_back(&figure);
    figures.push_back(figure.weak_from_this());
    if (items)
        states.push_back(state);
}

// Digest, count, nested names and reference stay, so the chunk can still be referred to without
// its records.
void TXDrawingChunkCache::Chunk::clearRecords()
{
    addresses.clear();
    figures.clear();
    states.clear();
}

// The pointer leads into m_stored and is good only until that hash changes.
const TXDrawingChunkCache::Chunk* TXDrawingChunkCache::storedChunk(const QString& name) const
{
    const auto found = m_stored.constFind(name);
    return found == m_stored.cend() ? nullptr : &*found;
}

const QString* TXDrawingChunkCache::storedChunkStartingWith(const TXBaseFigure* figure) const
{
    const auto found = m_storedStarts.constFind(figure);
    return found == m_storedStarts.cend() ? nullptr : &*found;
}

void TXDrawingChunkCache::beginEncode()
{
    // A new number makes every usedInEncode mark stale at once, without a walk over the chunks. It
    // also has to come first because marks start at 0, as the number does.
    ++m_encodeNumber;
    m_encoded.clear();
    m_storedKept = 0;
}

bool TXDrawingChunkCache::isNameUsed(const QString& name) const
{
    if (m_encoded.contains(name))
        return true;
    const auto stored = m_stored.constFind(name);
    return stored != m_stored.cend() && stored->usedInEncode == m_encodeNumber;
}

void TXDrawingChunkCache::useStoredChunk(const QString& name)
{
    const auto stored = m_stored.find(name);
    if (stored == m_stored.end() || stored->usedInEncode == m_encodeNumber)
        return;
    stored->usedInEncode = m_encodeNumber;
    // A name in m_encoded was counted when it was reserved; counting it twice would make
    // m_storedKept miss a chunk that dropped out.
    if (!m_encoded.contains(name))
        ++m_storedKept;
}

const QByteArray& TXDrawingChunkCache::storedReference(const QString& name)
{
    static const QByteArray none;
    const auto stored = m_stored.find(name);
    if (stored == m_stored.end())
        return none;
    // Loaded chunks get theirs at the first save that keeps them.
    if (stored->reference.isEmpty())
        stored->reference = drawingchunks::chunkReference(name, stored->count, stored->digest);
    return stored->reference;
}

void TXDrawingChunkCache::reserveEncodedChunk(const QString& name)
{
    if (m_encoded.contains(name))
        return;
    // The empty entry takes the name before the records are known, so isNameUsed already reports
    // it. Of ten stored chunks, nine kept and one written again give m_storedKept 10; a chunk with
    // a new name adds nothing.
    m_encoded.emplace(name, Chunk());
    const auto stored = m_stored.constFind(name);
    if (stored != m_stored.cend() && stored->usedInEncode != m_encodeNumber)
        ++m_storedKept;
}

void TXDrawingChunkCache::noteEncodedChunk(const QString& name, Chunk chunk)
{
    reserveEncodedChunk(name);
    // A cache lives as long as its drawing: no room a growing list leaves.
    chunk.addresses.shrink_to_fit();
    chunk.figures.shrink_to_fit();
    chunk.states.shrink_to_fit();
    m_encoded[name] = std::move(chunk);
}

void TXDrawingChunkCache::forgetStart(const QString& name, const Chunk& chunk)
{
    if (chunk.addresses.empty())
        return;
    const auto start = m_storedStarts.find(chunk.addresses.front());
    // The entry may name another chunk that starts with the same figure by now; that one stays.
    if (start != m_storedStarts.end() && *start == name)
        m_storedStarts.erase(start);
}

void TXDrawingChunkCache::encodeWasStored()
{
    // What an unchanged save leaves as it was costs nothing here: only
    // chunks written again, and those no longer referred to, change.
    if (!encodeUsesEveryStoredChunk()) {
        for (auto it = m_stored.begin(); it != m_stored.end();) {
            if (it->usedInEncode != m_encodeNumber && !m_encoded.contains(it.key())) {
                forgetStart(it.key(), *it);
                it = m_stored.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The old first figures are read from the stored chunks, so this has to happen before the loop
    // below overwrites them.
    for (auto it = m_encoded.cbegin(); it != m_encoded.cend(); ++it) {
        if (const auto stored = m_stored.constFind(it.key()); stored != m_stored.cend())
            forgetStart(it.key(), *stored);
    }
    for (auto it = m_encoded.begin(); it != m_encoded.end(); ++it) {
        // Comes before the move, which empties the addresses.
        if (!it->addresses.empty())
            m_storedStarts.insert(it->addresses.front(), it.key());
        const auto stored = m_stored.find(it.key());
        if (stored != m_stored.end())
            *stored = std::move(*it);
        else
            m_stored.emplace(it.key(), std::move(*it));
    }
    m_encoded.clear();
    // What was stored is the new baseline: dirty marks, the list of changes and both doubts start
    // again from nothing.
    clearDirty();
    m_changed.clear();
    m_changedSeen.clear();
    m_changesInexact = false;
    m_itemsMayHaveGone = false;
}

void TXDrawingChunkCache::encodeWasNotStored()
{
    // m_stored, the dirty marks and the list of changes stay, so the next encode finds the same
    // work to do. Its beginEncode resets the count and outdates the marks of use.
    m_encoded.clear();
}

} // namespace tavlocore
