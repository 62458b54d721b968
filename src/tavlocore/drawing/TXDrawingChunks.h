#pragma once

#include "tavlocore/TXError.h"

#include <QByteArray>
#include <QHash>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavlocore {

class TXBaseDrawing;
class TXBaseFigure;
class TXCollectionFigure;
struct TXCollectionNode;

// Long figure lists of a stored drawing lie in chunk files beside its head
// document: a layer's figures, and a collection's items in the order they
// are shown (docs/FORMAT.md, "Idea spaces"). Runs end where a figure's UUID
// says so, so that an edit, insertion or removal changes one chunk and
// leaves the others as they were.
namespace drawingchunks {

// Lists longer than this are stored in chunks.
inline constexpr int kChunkedListThreshold = 256;
// A run holds at least this many records unless the list ends, and at most
// the maximum; between them it ends after a figure whose UUID hash is a
// multiple of the span.
inline constexpr int kMinimumRun = 32;
inline constexpr int kRunSpan = 128;
inline constexpr int kMaximumRun = 512;
// Bytes of a chunk's digest in its reference.
inline constexpr int kDigestLength = 16;
// A hostile head names no more chunks than this.
inline constexpr int kMaximumChunks = 1 << 20;

// The same hash on every machine and every run: boundaries must not move
// between the save and the next open.
quint64 stableHash(const QString& text);
bool endsRun(const QString& figureUUID);
// A chunk's file name part: the UUID of its first figure when that is a
// plain UUID, else a hash of it.
QString chunkNameFor(const QString& figureUUID);
// Names a head may refer to: letters, digits and hyphens, 1 to 64 of them.
bool isValidChunkName(const QString& name);
QByteArray digestOf(const QByteArray& chunkBytes);
// The head's reference to a chunk, encoded: its name, its count of records
// and its digest.
QByteArray chunkReference(const QString& name, qint64 count, const QByteArray& digest);
// A collection item's place and node settings as one number: a run whose
// items keep their figures and these is unchanged.
quint64 itemState(int depth, const TXCollectionNode& node);

// One record of a list stored in chunks.
struct ChunkEntry {
    const TXBaseFigure* figure;
    const TXCollectionNode* node; // collection items only
    int depth;
};
// Every item under the root, each before its children, with its depth: the
// order a collection's items are stored in.
std::vector<ChunkEntry> itemsInOrder(const TXCollectionNode& root);

// A list stored in chunks as the encoder goes through it: a layer's figures
// where they are, or a collection's items in order.
class ChunkList {
public:
    explicit ChunkList(const std::vector<std::shared_ptr<TXBaseFigure>>& figures)
        : m_figures(figures.data()), m_size(figures.size())
    {
    }
    explicit ChunkList(const std::vector<ChunkEntry>& items) : m_items(items.data()), m_size(items.size()) {}

    size_t size() const { return m_size; }
    bool holdsItems() const { return m_items != nullptr; }
    const TXBaseFigure* figure(size_t index) const { return m_items ? m_items[index].figure : m_figures[index].get(); }
    // Collection items only.
    const ChunkEntry& item(size_t index) const { return m_items[index]; }

private:
    const std::shared_ptr<TXBaseFigure>* m_figures = nullptr;
    const ChunkEntry* m_items = nullptr;
    size_t m_size = 0;
};

} // namespace drawingchunks

// A drawing as a chunked save hands it to its storage.
struct TXChunkedDrawingData {
    QByteArray head;
    // Chunks whose bytes this save encoded, by name.
    QHash<QString, QByteArray> changedChunks;
    // Every chunk the head refers to, directly or through other chunks; any
    // other chunk of the drawing is no longer used.
    QStringList chunkNames;
    // When known: the only figures that changed since the stored drawing,
    // no figure having come, gone or moved in the stacking order or in a
    // collection's tree. Each is a top-level figure that holds no others, an
    // item of a top-level collection that holds no others, or a top-level
    // collection itself (its own fields, not its items'). Indexes over the
    // figures update just these.
    std::optional<std::vector<std::shared_ptr<TXBaseFigure>>> changedFigures;
};

// What one loaded drawing's stored chunks hold, so that a save encodes only
// the chunks whose figures changed. It watches the drawing's change
// notifications; structural changes (figures added, removed, reordered) are
// found by comparing each run's figures with the stored ones.
class TXDrawingChunkCache : public std::enable_shared_from_this<TXDrawingChunkCache> {
public:
    static std::shared_ptr<TXDrawingChunkCache> create();
    ~TXDrawingChunkCache();
    TXDrawingChunkCache(const TXDrawingChunkCache&) = delete;
    TXDrawingChunkCache& operator=(const TXDrawingChunkCache&) = delete;

    // Starts following the drawing's changes (once; a later drawing replaces it).
    void watch(const std::shared_ptr<TXBaseDrawing>& drawing);
    // The figure changed: its chunk, and the chunks of what contains it, are
    // encoded again by the next save.
    void markFigureChanged(const TXBaseFigure& figure);
    // What changed is not known figure by figure.
    void markChangesInexact() { m_changesInexact = true; }
    // Nothing stored can be trusted any more (the stored drawing was replaced).
    void forgetStoredChunks();

    // The result of the last encode, once the storage has taken it.
    void encodeWasStored();
    void encodeWasNotStored();

    bool isEmpty() const { return m_stored.isEmpty(); }
    // The figures changed since the last stored encode, when they are all of
    // the kinds TXChunkedDrawingData names and no collection among them has
    // items come, gone or moved since.
    std::optional<std::vector<std::shared_ptr<TXBaseFigure>>> exactlyChangedFigures() const;
    int storedChunkCount() const { return int(m_stored.size()); }

    // A chunk's records, side by side: a save compares just the addresses
    // of most of them.
    struct Chunk {
        // An address compares cheaply; while its weak pointer has not
        // expired, no other figure can be at that address.
        std::vector<const TXBaseFigure*> addresses;
        std::vector<std::weak_ptr<const TXBaseFigure>> figures;
        // Collection items only: each node's own state (depth, collapsed,
        // node settings) folded into a number.
        std::vector<quint64> states;
        QByteArray digest;
        qint64 count = 0;
        // Chunks referred to from inside this one, at any depth.
        QStringList nested;
        // The head's reference to the chunk, encoded once.
        QByteArray reference;
        // The encode that last referred to the stored chunk.
        quint64 usedInEncode = 0;

        size_t size() const { return addresses.size(); }
        void reserve(size_t count, bool items);
        void append(const TXBaseFigure& figure, quint64 state, bool items);
        void clearRecords();
    };

    // The encoder's access. An encode leaves the stored chunks as they are
    // until it is stored: a failed save keeps what the disk holds.
    const Chunk* storedChunk(const QString& name) const;
    // The name of the stored chunk whose first record is the figure.
    const QString* storedChunkStartingWith(const TXBaseFigure* figure) const;
    // No figure came or went since the last stored encode (as far as the
    // notifications tell): a record's address is still its figure.
    bool addressesHold() const { return !m_changesInexact && !m_itemsMayHaveGone; }
    // The lowest dirty address and how far above it the highest lies: an
    // address outside is not dirty. Nothing dirty gives an empty span.
    std::pair<quintptr, quintptr> dirtySpan() const
    {
        return m_dirty.isEmpty() ? std::pair<quintptr, quintptr>{1, 0}
                                 : std::pair<quintptr, quintptr>{m_lowestDirty, m_highestDirty - m_lowestDirty};
    }
    bool isDirty(const TXBaseFigure* figure) const
    {
        // An encode asks of every figure, and few are dirty: one bit per
        // address's hash answers most without the set.
        const unsigned slot = filterSlot(figure);
        return (m_dirtyFilter[slot >> 6] >> (slot & 63) & 1) != 0 && m_dirty.contains(figure);
    }
    void beginEncode();
    // Whether this encode refers to a chunk of the name already.
    bool isNameUsed(const QString& name) const;
    // This encode refers to the stored chunk as it is.
    void useStoredChunk(const QString& name);
    // The stored chunk's reference, encoded.
    const QByteArray& storedReference(const QString& name);
    // This encode writes a chunk of the name; its records follow.
    void reserveEncodedChunk(const QString& name);
    void noteEncodedChunk(const QString& name, Chunk chunk);
    // Every stored chunk is still referred to by this encode.
    bool encodeUsesEveryStoredChunk() const { return m_storedKept == m_stored.size(); }

private:
    TXDrawingChunkCache() = default;
    void drawingDidChange(const QString& figureUUID);
    void forgetStart(const QString& name, const Chunk& chunk);

    QHash<QString, Chunk> m_stored;
    QHash<const void*, QString> m_storedStarts;
    // Chunks this encode writes; stored chunks of the same name give way
    // to them.
    QHash<QString, Chunk> m_encoded;
    quint64 m_encodeNumber = 0;
    // Stored chunks this encode keeps or writes again.
    qsizetype m_storedKept = 0;
    // Raw addresses, never dereferenced: a stale one only costs a re-encode.
    QSet<const void*> m_dirty;
    std::array<quint64, 4> m_dirtyFilter{};
    quintptr m_lowestDirty = 0;
    quintptr m_highestDirty = 0;
    static unsigned filterSlot(const void* address)
    {
        return unsigned((quint64(quintptr(address)) >> 4) * 0x9E3779B97F4A7C15ull >> 56);
    }
    void noteDirty(const void* figure);
    void clearDirty();
    // Where each collection's contents stood when last seen: a collection
    // moved as a whole shifts its items without a word from each of them.
    QHash<const void*, QPointF> m_contentsOffsets;
    // Collections of leaf items all marked dirty, by their tree's serial then.
    QHash<const void*, quint64> m_contentsMarked;
    void noteContentsOffsets(const std::vector<std::shared_ptr<TXBaseFigure>>& figures);
    std::vector<std::weak_ptr<TXBaseFigure>> m_changed;
    QSet<const void*> m_changedSeen;
    bool m_changesInexact = false;
    // A collection told of a change: its items may have come or gone.
    bool m_itemsMayHaveGone = false;
    // The collection's items, in the order stored, are those of the stored
    // chunks, in the same places and states.
    bool storedItemsMatch(const TXCollectionFigure& collection) const;
    std::weak_ptr<TXBaseDrawing> m_drawing;
};

} // namespace tavlocore
