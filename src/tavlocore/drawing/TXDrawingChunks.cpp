#include "tavlocore/drawing/TXDrawingChunks.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include "platform/NotificationCenter.h"

#include <QCryptographicHash>

namespace tavlocore {

namespace drawingchunks {

quint64 stableHash(const QString& text)
{
    // FNV-1a over the UTF-16 code units.
    quint64 hash = 14695981039346656037ull;
    for (const QChar character : text) {
        hash ^= character.unicode();
        hash *= 1099511628211ull;
    }
    // FNV's low bits mix poorly; fold the high ones in.
    return hash ^ (hash >> 29);
}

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
    return QString::number(stableHash(figureUUID), 16).toUpper();
}

QByteArray digestOf(const QByteArray& chunkBytes)
{
    return QCryptographicHash::hash(chunkBytes, QCryptographicHash::Sha256).left(kDigestLength);
}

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

std::vector<ChunkEntry> itemsInOrder(const TXCollectionNode& root)
{
    std::vector<ChunkEntry> entries;
    std::vector<std::pair<const TXCollectionNode*, int>> pending;
    for (auto it = root.children.crbegin(); it != root.children.crend(); ++it)
        pending.emplace_back(it->get(), 0);
    while (!pending.empty()) {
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
    return std::shared_ptr<TXDrawingChunkCache>(new TXDrawingChunkCache());
}

TXDrawingChunkCache::~TXDrawingChunkCache()
{
    if (const auto drawing = m_drawing.lock())
        drawing->notificationCenter()->removeObserver(this, kTXDrawingChanged, drawing.get());
}

void TXDrawingChunkCache::watch(const std::shared_ptr<TXBaseDrawing>& drawing)
{
    if (!drawing || m_drawing.lock() == drawing)
        return;
    if (const auto old = m_drawing.lock())
        old->notificationCenter()->removeObserver(this, kTXDrawingChanged, old.get());
    m_drawing = drawing;
    m_contentsOffsets.clear();
    for (const auto& layer : drawing->layers())
        noteContentsOffsets(layer->figures());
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
    if (!figure) {
        forgetStoredChunks();
        return;
    }
    markFigureChanged(*figure);
    if (figure->kind() == TXFigureKind::Collection) {
        const QPointF offset = static_cast<const TXCollectionFigure&>(*figure).contentsOffset();
        const auto known = m_contentsOffsets.constFind(figure.get());
        if (known == m_contentsOffsets.constEnd() || *known != offset) {
            std::function<void(const TXBaseFigure&)> markContents = [&](const TXBaseFigure& container) {
                for (const auto& item : container.childFigures()) {
                    noteDirty(item.get());
                    markContents(*item);
                }
            };
            markContents(*figure);
            m_contentsOffsets.insert(figure.get(), offset);
        }
    }
    const auto container = figure->containingFigure();
    const bool holdsNone = figure->childFigures().empty() && figure->kind() != TXFigureKind::Group
        && figure->kind() != TXFigureKind::Collection;
    const bool topLevelCollection = !container && figure->kind() == TXFigureKind::Collection;
    const bool inTopLevelCollection =
        container && container->kind() == TXFigureKind::Collection && !container->containingFigure();
    // Whether a collection's items came or went is told by its stored runs
    // when the indexes ask; until then no address is trusted.
    if (topLevelCollection)
        m_itemsMayHaveGone = true;
    if (!topLevelCollection && !(holdsNone && (!container || inTopLevelCollection))) {
        m_changesInexact = true;
    } else if (!m_changesInexact && !m_changedSeen.contains(figure.get())) {
        m_changedSeen.insert(figure.get());
        m_changed.push_back(figure);
    }
}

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
        if (chunk == m_stored.cend() || chunk->records.empty() || begin + chunk->records.size() > entries.size())
            return false;
        for (size_t index = 0; index < chunk->records.size(); ++index) {
            const Record& was = chunk->records[index];
            const drawingchunks::ChunkEntry& entry = entries[begin + index];
            if (was.address != entry.figure || was.figure.expired()
                || was.state != drawingchunks::itemState(entry.depth, *entry.node))
                return false;
        }
        begin += chunk->records.size();
    }
    return true;
}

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
    m_dirty.insert(figure);
    const unsigned slot = filterSlot(figure);
    m_dirtyFilter[slot >> 6] |= quint64(1) << (slot & 63);
}

void TXDrawingChunkCache::clearDirty()
{
    m_dirty.clear();
    m_dirtyFilter.fill(0);
}

void TXDrawingChunkCache::forgetStoredChunks()
{
    m_stored.clear();
    m_storedStarts.clear();
    clearDirty();
    m_changesInexact = true;
}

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

TXDrawingChunkCache::Chunk TXDrawingChunkCache::takeStoredChunk(const QString& name)
{
    const auto found = m_stored.find(name);
    if (found == m_stored.end())
        return {};
    Chunk chunk = std::move(*found);
    // What is left says nothing matches, should this encode not be stored.
    found->records.clear();
    found->nested.clear();
    return chunk;
}

void TXDrawingChunkCache::beginEncode()
{
    m_encoded.clear();
    m_encoded.reserve(m_stored.size());
}

void TXDrawingChunkCache::noteEncodedChunk(const QString& name, Chunk chunk)
{
    // QHash::insert copies its value: the records are moved in instead,
    // without the room a growing list leaves (a cache lives as long as its
    // drawing).
    chunk.records.shrink_to_fit();
    m_encoded.emplace(name, std::move(chunk));
}

void TXDrawingChunkCache::encodeWasStored()
{
    m_stored = std::move(m_encoded);
    m_encoded.clear();
    m_storedStarts.clear();
    for (auto it = m_stored.cbegin(); it != m_stored.cend(); ++it) {
        if (!it->records.empty())
            m_storedStarts.insert(it->records.front().address, it.key());
    }
    clearDirty();
    m_changed.clear();
    m_changedSeen.clear();
    m_changesInexact = false;
    m_itemsMayHaveGone = false;
}

void TXDrawingChunkCache::encodeWasNotStored()
{
    m_encoded.clear();
}

} // namespace tavlocore
