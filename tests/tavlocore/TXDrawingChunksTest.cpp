// Drawings stored as a head and chunk files: what a save encodes after an
// edit, how the pieces read back, and what damage does.
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXDrawingChunks.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QCborMap>
#include <QCborValue>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace tavlocore;

namespace {

// What a storage holds of one drawing.
struct Stored {
    QByteArray head;
    QHash<QString, QByteArray> chunks;

    // The lambda keeps a plain this pointer, so the Stored must outlive the reader made from it.
    // An absent chunk gives nullopt and leaves the TXError untouched; turning that into an error
    // is left to the codec, as the damage test expects.
    TXDrawingCodec::ChunkReader reader() const
    {
        return [this](const QString& name, TXError*) -> std::optional<QByteArray> {
            if (!chunks.contains(name))
                return std::nullopt;
            return chunks.value(name);
        };
    }

    // Takes a save as a storage would: changed chunks in, unused ones out.
    void take(const TXChunkedDrawingData& data)
    {
        head = data.head;
        for (auto it = data.changedChunks.cbegin(); it != data.changedChunks.cend(); ++it)
            chunks.insert(it.key(), it.value());
        // Pruning goes by chunkNames, which names kept and changed chunks alike. Going by
        // changedChunks would throw away each chunk the save left alone, and the head would then
        // refer to chunks that are gone.
        const QSet<QString> used(data.chunkNames.cbegin(), data.chunkNames.cend());
        // keys() returns a list of its own, so removing from the hash inside the loop does not
        // disturb the iteration.
        for (const QString& name : chunks.keys()) {
            if (!used.contains(name))
                chunks.remove(name);
        }
    }
};

// Where a run ends follows from its figures' UUIDs: the fixtures' figures
// take UUIDs made from their names, so every run of a test chunks alike.
template <class Figure>
std::shared_ptr<Figure> named(std::shared_ptr<Figure> figure, const QString& name)
{
    // Version 5 UUIDs are a hash of this namespace and the name, so "text 7" gets the same UUID in
    // every run. Another namespace value would move the run ends, and with them the chunk counts
    // that the tests bound.
    static const QUuid space(QStringLiteral("{6f1c2a5e-0b7d-4c39-9e42-3d8a1f5b7c60}"));
    figure->setUUID(QUuid::createUuidV5(space, name).toString(QUuid::WithoutBraces).toUpper());
    return figure;
}

// Places figures on a grid, a hundred to a row, in cells of 120 by 60. Index 250 lands at (6000,
// 120). Index -1, which tests use for an added figure, gives remainder -1 and quotient 0, so it
// sits at (-120, 0) under a name no other figure has.
std::shared_ptr<TXTextFigure> textFigure(int index)
{
    auto text = named(TXTextFigure::create(), QStringLiteral("text %1").arg(index));
    text->setBounds(QRectF((index % 100) * 120.0, (index / 100) * 60.0, 100, 40));
    text->setActiveText(TXAttributedString(QStringLiteral("Figure %1").arg(index)));
    return text;
}

// N text figures joined by N-1 lines.
std::shared_ptr<TXBaseDrawing> freeBoard(int figures)
{
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    TXFigureList list;
    std::shared_ptr<TXBaseFigure> previous;
    for (int i = 0; i < figures; ++i) {
        auto text = textFigure(i);
        if (previous) {
            auto line = named(TXLineFigure::create(), QStringLiteral("line %1").arg(i));
            line->setPoints({previous->bounds().center(), text->bounds().center()});
            list.push_back(line);
        }
        list.push_back(text);
        previous = text;
    }
    drawing->topLayer()->addFigures(list);
    return drawing;
}

// One mind map of N items: a hundredth of them top ideas, the rest under them.
std::shared_ptr<TXBaseDrawing> mindMap(int items, std::shared_ptr<TXCollectionFigure>* map = nullptr)
{
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    auto collection = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    drawing->topLayer()->addFigure(collection);
    collection->beginStructureChanges();
    // At least one top idea is needed, or the remainder taken further down would divide by zero.
    // mindMap(3000) gets 30 ideas with 99 items under each.
    const int ideas = std::max(1, items / 100);
    TXFigureList tops;
    for (int i = 0; i < items; ++i) {
        auto item = textFigure(i);
        if (i < ideas) {
            // A null parent makes the item a top idea. The ideas come first in the loop, so tops
            // is complete before an item needs a parent: of 3000 items, item 30 goes under idea 0
            // and item 31 under idea 1.
            collection->addChildFigure(item, nullptr);
            tops.push_back(item);
        } else {
            collection->addChildFigure(item, tops[size_t(i) % tops.size()]);
        }
    }
    collection->endStructureChanges();
    if (map)
        *map = collection;
    return drawing;
}

QByteArray wholeOf(const TXBaseDrawing& drawing)
{
    return TXDrawingCodec::encodeDrawing(drawing);
}

// Reads the head as plain CBOR, apart from the codec, and takes off a tag around the top map
// first. A map without the key gives 0, which differs from the 1 expected of a small drawing.
qint64 readerVersionOf(const QByteArray& head)
{
    QCborValue top = QCborValue::fromCbor(head);
    if (top.isTag())
        top = top.taggedValue();
    return top.toMap().value(QStringLiteral("readerVersion")).toInteger();
}

// The drawing as a save stores it, in chunks or as one document.
Stored storedAs(const TXBaseDrawing& drawing, bool chunked)
{
    Stored stored;
    if (chunked) {
        auto cache = TXDrawingChunkCache::create();
        stored.take(TXDrawingCodec::encodeChunkedDrawing(drawing, *cache));
    } else {
        stored.head = wholeOf(drawing);
    }
    return stored;
}

// The two optional outputs stand in another order than in decodeChunkedDrawing: cache comes before
// warnings here. A caller that passes no error still hands the codec a valid pointer. A cache that
// is passed learns the chunks that were read, and later encodes can build on them.
std::shared_ptr<TXBaseDrawing> readBack(const Stored& stored, TXError* error = nullptr,
                                        TXDrawingChunkCache* cache = nullptr,
                                        std::vector<TXDrawingCodecWarning>* warnings = nullptr)
{
    TXError ignored;
    return TXDrawingCodec::decodeChunkedDrawing(stored.head, stored.reader(), error ? error : &ignored, warnings,
                                                cache);
}

} // namespace

TEST(TXDrawingChunks, LongListsRoundTripThroughChunksAndAsOneDocument)
{
    const struct {
        const char* what;
        std::shared_ptr<TXBaseDrawing> drawing;
    } rows[] = {
        {"free board", freeBoard(2000)},
        {"mind map", mindMap(3000)},
        {"small drawing", freeBoard(20)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto cache = TXDrawingChunkCache::create();
        const TXChunkedDrawingData data = TXDrawingCodec::encodeChunkedDrawing(*row.drawing, *cache);
        Stored stored;
        stored.take(data);
        // Twenty texts and 19 lines make 39 figures, too few for chunks, so this row must stay one
        // document with reader version 1. The other rows, with 3999 figures and a map of 3000
        // items, must be split.
        const bool small = std::string(row.what) == "small drawing";
        EXPECT_EQ(data.chunkNames.isEmpty(), small);
        // An empty cache knows no stored chunk, so the first save has to hand over each one; for
        // the small drawing both sizes are 0.
        EXPECT_EQ(data.changedChunks.size(), data.chunkNames.size());
        // Only a drawing with chunks asks for a reader that knows them.
        EXPECT_EQ(readerVersionOf(data.head), small ? 1 : TXDrawingCodec::kChunkedReaderVersion);
        EXPECT_EQ(TXDrawingCodec::chunkNamesOfHead(data.head), data.chunkNames);

        TXError error;
        const auto read = readBack(stored, &error);
        ASSERT_TRUE(read) << error.localizedDescription.toStdString();
        EXPECT_EQ(wholeOf(*read), wholeOf(*row.drawing));

        // Readers of whole documents get the head with its chunks inside.
        const std::optional<QByteArray> bundle = TXDrawingCodec::bundleChunkedDrawing(data.head, stored.reader(), &error);
        ASSERT_TRUE(bundle);
        const auto fromBundle = TXDrawingCodec::decodeDrawing(*bundle, &error);
        ASSERT_TRUE(fromBundle) << error.localizedDescription.toStdString();
        EXPECT_EQ(wholeOf(*fromBundle), wholeOf(*row.drawing));
    }
}

TEST(TXDrawingChunks, AnEditEncodesOnlyTheChunksItTouches)
{
    // mindMap sets these while the table below is built, and the edits reach them by reference
    // later. Each map row has a variable of its own, or the second call would replace the map that
    // the first row is to edit.
    std::shared_ptr<TXCollectionFigure> map;
    std::shared_ptr<TXCollectionFigure> otherMap;
    const struct {
        const char* what;
        std::shared_ptr<TXBaseDrawing> drawing;
        std::function<void(TXBaseDrawing&)> edit;
        // Upper bound on the chunks the second save encodes. Run ends follow from the UUIDs, so a
        // change inside a figure leaves them in place and touches one chunk, while an added or
        // removed figure can also shift an end and touch two.
        int mostChanged;
    } rows[] = {
        {"move one figure", freeBoard(3000),
         [](TXBaseDrawing& d) { d.figures()[2000]->setBounds(QRectF(5, 5, 50, 50)); }, 1},
        {"insert one figure", freeBoard(3000),
         [](TXBaseDrawing& d) { d.topLayer()->insertFigureAtIndex(textFigure(-1), 1500); }, 2},
        {"remove one figure", freeBoard(3000),
         [](TXBaseDrawing& d) { d.topLayer()->removeFigure(d.figures()[1234]); }, 2},
        {"retext one item", mindMap(3000, &map),
         [&map](TXBaseDrawing&) {
             std::static_pointer_cast<TXTextFigure>(map->allNonRootFigures()[1700])
                 ->setActiveText(TXAttributedString(QStringLiteral("Changed")));
         },
         1},
        {"collapse one item", mindMap(3000, &otherMap),
         [&otherMap](TXBaseDrawing&) { otherMap->setFigureCollapsed(otherMap->allNonRootFigures()[20], true); }, 1},
        {"nothing", freeBoard(3000), [](TXBaseDrawing&) {}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto cache = TXDrawingChunkCache::create();
        cache->watch(row.drawing);
        Stored stored;
        stored.take(TXDrawingCodec::encodeChunkedDrawing(*row.drawing, *cache));
        // Confirms the encode as stored. The next encode counts its changes from here, as the
        // "nothing" row shows with its bound of 0.
        cache->encodeWasStored();
        const QStringList namesBefore = TXDrawingCodec::chunkNamesOfHead(stored.head);
        // With a handful of chunks a bound of 1 or 2 would say little, so the drawing has to be
        // split into more than ten.
        ASSERT_GT(namesBefore.size(), 10);

        row.edit(*row.drawing);
        const TXChunkedDrawingData data = TXDrawingCodec::encodeChunkedDrawing(*row.drawing, *cache);
        cache->encodeWasStored();
        EXPECT_LE(data.changedChunks.size(), row.mostChanged);
        if (row.mostChanged > 0) {
            EXPECT_GE(data.changedChunks.size(), 1);
        }
        // The list of chunks stays, but for a renamed one.
        int kept = 0;
        // Counts the names found in both heads. At most one old name may be gone: of 30 old names,
        // at least 29 must still be in use.
        for (const QString& name : data.chunkNames)
            kept += namesBefore.contains(name) ? 1 : 0;
        EXPECT_GE(kept, namesBefore.size() - 1);
        stored.take(data);

        // What was kept and what was written read back as the drawing is.
        const auto read = readBack(stored);
        ASSERT_TRUE(read);
        EXPECT_EQ(wholeOf(*read), wholeOf(*row.drawing));
    }
}

TEST(TXDrawingChunks, ADrawingReadFromChunksSavesOnlyWhatChangesAfterwards)
{
    auto drawing = freeBoard(3000);
    auto first = TXDrawingChunkCache::create();
    Stored stored;
    stored.take(TXDrawingCodec::encodeChunkedDrawing(*drawing, *first));

    auto cache = TXDrawingChunkCache::create();
    const auto read = readBack(stored, nullptr, cache.get());
    ASSERT_TRUE(read);
    // The drawing exists once the decode is done, so watching starts here, before the edit. The
    // read has already entered each chunk in the cache, and an encode straight after it finds
    // nothing to write.
    cache->watch(read);
    EXPECT_EQ(cache->storedChunkCount(), stored.chunks.size());
    EXPECT_TRUE(TXDrawingCodec::encodeChunkedDrawing(*read, *cache).changedChunks.isEmpty());
    cache->encodeWasStored();

    // Index 76 is text 38, as texts have the even places. One figure inside one run changes, so
    // exactly one chunk is encoded.
    read->figures()[76]->setBounds(QRectF(1, 2, 30, 40));
    const TXChunkedDrawingData data = TXDrawingCodec::encodeChunkedDrawing(*read, *cache);
    EXPECT_EQ(data.changedChunks.size(), 1);
    stored.take(data);
    const auto again = readBack(stored);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->figures()[76]->bounds(), QRectF(1, 2, 30, 40));
}

// Follows one cache through a refused save, one that makes up for it, a large removal and a save
// without changes. The cache has to be told the outcome of an encode, by encodeWasStored or
// encodeWasNotStored, before the next one, as that decides what the next one builds on.
TEST(TXDrawingChunks, ARefusedSaveAndGoneRunsLeaveTheStoredChunksToBuildOn)
{
    auto drawing = freeBoard(3000);
    auto cache = TXDrawingChunkCache::create();
    cache->watch(drawing);
    Stored stored;
    stored.take(TXDrawingCodec::encodeChunkedDrawing(*drawing, *cache));
    cache->encodeWasStored();

    // The storage refuses the first save: the next one still writes just
    // the chunks of both edits.
    drawing->figures()[4000]->setBounds(QRectF(5, 5, 50, 50));
    const TXChunkedDrawingData refused = TXDrawingCodec::encodeChunkedDrawing(*drawing, *cache);
    EXPECT_EQ(refused.changedChunks.size(), 1);
    // The cache goes on counting from the last confirmed save. Confirming here instead would make
    // the next encode leave out the chunk of the first edit, which the storage does not have.
    cache->encodeWasNotStored();
    drawing->figures()[100]->setBounds(QRectF(7, 7, 50, 50));
    const TXChunkedDrawingData both = TXDrawingCodec::encodeChunkedDrawing(*drawing, *cache);
    // The edits hit indexes 4000 and 100, far enough apart to lie in two runs: one chunk comes
    // from the refused save and one is new.
    EXPECT_EQ(both.changedChunks.size(), 2);
    stored.take(both);
    cache->encodeWasStored();
    auto read = readBack(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(wholeOf(*read), wholeOf(*drawing));

    // Whole runs go: their chunks leave the head, the rest stay.
    const int chunksBefore = int(stored.chunks.size());
    const TXFigureList all = drawing->figures();
    // Of 5999 figures, those at 1000 to 2399 go: 1400 leave and 4599 stay.
    const TXFigureList gone(all.begin() + 1000, all.begin() + 2400);
    drawing->topLayer()->removeFigures(gone);
    const TXChunkedDrawingData shorter = TXDrawingCodec::encodeChunkedDrawing(*drawing, *cache);
    // The runs cut at either end of the gap may be encoded again. Those wholly inside it just
    // vanish from the names, and the next check wants at least six fewer than before.
    EXPECT_LE(shorter.changedChunks.size(), 2);
    EXPECT_LT(shorter.chunkNames.size(), chunksBefore - 5);
    EXPECT_FALSE(shorter.changedFigures) << "figures went: not a change of known figures";
    stored.take(shorter);
    cache->encodeWasStored();
    read = readBack(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(wholeOf(*read), wholeOf(*drawing));

    // Nothing changed since: the head comes out byte for byte as stored.
    const TXChunkedDrawingData unchanged = TXDrawingCodec::encodeChunkedDrawing(*drawing, *cache);
    EXPECT_TRUE(unchanged.changedChunks.isEmpty());
    EXPECT_EQ(unchanged.head, stored.head);
    EXPECT_EQ(unchanged.chunkNames.size(), shorter.chunkNames.size());
}

TEST(TXDrawingChunks, AOneDocumentDrawingReadsAsBeforeAndIsChunkedWhenSaved)
{
    auto drawing = freeBoard(1000);
    Stored old;
    old.head = wholeOf(*drawing);
    auto cache = TXDrawingChunkCache::create();
    TXError error;
    const auto read = readBack(old, &error, cache.get());
    ASSERT_TRUE(read) << error.localizedDescription.toStdString();
    // Nothing was read from chunks, so the cache has nothing to build on, and the first chunked
    // save has to write all of them.
    EXPECT_TRUE(cache->isEmpty());
    const TXChunkedDrawingData data = TXDrawingCodec::encodeChunkedDrawing(*read, *cache);
    EXPECT_FALSE(data.chunkNames.isEmpty());
    EXPECT_EQ(data.changedChunks.size(), data.chunkNames.size());
}

TEST(TXDrawingChunks, MissingDamagedOrHostileChunksMakeTheDrawingDamaged)
{
    auto drawing = mindMap(2000);
    auto cache = TXDrawingChunkCache::create();
    Stored good;
    good.take(TXDrawingCodec::encodeChunkedDrawing(*drawing, *cache));
    const QString some = good.chunks.keys().front();

    Stored missing = good;
    missing.chunks.remove(some);
    Stored flipped = good;
    // One bit in the middle of the chunk flips and its size stays the same, so the length cannot
    // give the damage away; the digest in the head can.
    flipped.chunks[some][flipped.chunks[some].size() / 2] ^= 0x40;
    Stored truncated = good;
    truncated.chunks[some].chop(5);
    // The same chunk named twice: its figures would be there twice.
    Stored twice = good;
    {
        const QByteArray name = some.toUtf8();
        const qsizetype first = twice.head.indexOf(name);
        const QString other = good.chunks.keys().back();
        const qsizetype second = twice.head.indexOf(other.toUtf8());
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        // Names of equal length can be swapped without touching the length that CBOR stores in
        // front of the text. The head stays well formed, and the repeated chunk is what the codec
        // has to notice.
        ASSERT_EQ(name.size(), other.toUtf8().size());
        twice.head.replace(second, name.size(), name);
    }
    // A name that would lead out of the drawing's folder.
    Stored escaping = good;
    {
        const QByteArray name = some.toUtf8();
        // "../../x" has 7 characters, and name.size() - 7 more fill it up to the old length, so
        // the trouble lies in the name and not in the CBOR around it.
        QByteArray hostile = "../../x" + QByteArray(name.size() - 7, 'y');
        escaping.head.replace(escaping.head.indexOf(name), name.size(), hostile);
    }

    // The head's list of chunks (after the references) names one that is
    // missing, and no reference leads to.
    Stored listedMissing = good;
    {
        const QByteArray name = some.toUtf8();
        // The last place of the name is the list and the first is the reference. The check that
        // they differ makes sure the reference keeps its good name.
        const qsizetype listed = listedMissing.head.lastIndexOf(name);
        ASSERT_GT(listed, listedMissing.head.indexOf(name));
        listedMissing.head.replace(listed, name.size(), QByteArray(name.size(), 'Z'));
    }

    const struct {
        const char* what;
        const Stored& stored;
    } rows[] = {{"missing", missing}, {"flipped", flipped}, {"truncated", truncated}, {"twice", twice},
                {"escaping", escaping}, {"listed but missing", listedMissing}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TXError error;
        EXPECT_FALSE(readBack(row.stored, &error));
        EXPECT_EQ(error.code, kTXDrawingCodecErrorDamaged);
        // Either step may refuse: the bundling, or the decoding of its result. The first half
        // guards the dereference in the second, which bundles again because the first result is
        // not kept.
        EXPECT_FALSE(TXDrawingCodec::bundleChunkedDrawing(row.stored.head, row.stored.reader(), &error)
                     && TXDrawingCodec::decodeDrawing(
                         *TXDrawingCodec::bundleChunkedDrawing(row.stored.head, row.stored.reader(), &error), &error));
    }
}

TEST(TXDrawingChunks, AUUIDTwiceAcrossChunksIsRenewedAsInOneDocument)
{
    // Big drawings look for repeated UUIDs in shards side by side.
    for (const int size : {1500, 9000}) {
        SCOPED_TRACE(size);
        auto drawing = freeBoard(size);
        auto cache = TXDrawingChunkCache::create();
        Stored stored;
        stored.take(TXDrawingCodec::encodeChunkedDrawing(*drawing, *cache));
        // The last figure takes the first one's UUID, in its chunk file, with
        // the digest its reference gives following.
        const QByteArray first = drawing->figures().front()->uuid().toUtf8();
        const QByteArray last = drawing->figures().back()->uuid().toUtf8();
        int changed = 0;
        for (auto it = stored.chunks.begin(); it != stored.chunks.end(); ++it) {
            if (!it.value().contains(last))
                continue;
            // The old digest has to be taken before the bytes change, since it is what finds the
            // place in the head. Without the new one there, the chunk would count as damaged and
            // the repeated UUID would go unseen.
            const QByteArray digest = drawingchunks::digestOf(it.value());
            it.value().replace(last, first);
            stored.head.replace(digest, drawingchunks::digestOf(it.value()));
            ++changed;
        }
        ASSERT_EQ(changed, 1);
        const QByteArray whole = wholeOf(*drawing).replace(last, first);

        std::vector<TXDrawingCodecWarning> wholeWarnings;
        std::vector<TXDrawingCodecWarning> chunkWarnings;
        TXError error;
        const auto fromWhole = TXDrawingCodec::decodeDrawing(whole, &error, &wholeWarnings);
        const auto fromChunks = readBack(stored, &error, nullptr, &chunkWarnings);
        ASSERT_TRUE(fromWhole);
        ASSERT_TRUE(fromChunks) << error.localizedDescription.toStdString();
        for (const auto& read : {fromWhole, fromChunks}) {
            EXPECT_EQ(read->figures().front()->uuid().toUtf8(), first);
            EXPECT_NE(read->figures().back()->uuid().toUtf8(), first);
            EXPECT_EQ(read->numberOfFigures(), drawing->numberOfFigures());
        }
        ASSERT_EQ(chunkWarnings.size(), wholeWarnings.size());
        ASSERT_EQ(chunkWarnings.size(), 1u);
        EXPECT_EQ(chunkWarnings[0].kind, TXDrawingCodecWarning::kDuplicateUUID);
    }
}

TEST(TXDrawingChunks, ItemsDeeperThanTheNestingLimitAreDamaged)
{
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    auto collection = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    drawing->topLayer()->addFigure(collection);
    collection->beginStructureChanges();
    std::shared_ptr<TXBaseFigure> parent;
    // A long chain, then enough siblings at the bottom to be stored in chunks.
    for (int depth = 0; depth < TXDrawingCodec::kMaximumNesting - 4; ++depth) {
        // parent is null on the first pass, so the chain starts with a top idea, and each further
        // item hangs under the one before it.
        auto item = textFigure(depth);
        collection->addChildFigure(item, parent);
        parent = item;
    }
    for (int i = 0; i < drawingchunks::kChunkedListThreshold; ++i)
        collection->addChildFigure(textFigure(i), parent);
    collection->endStructureChanges();

    auto cache = TXDrawingChunkCache::create();
    Stored stored;
    stored.take(TXDrawingCodec::encodeChunkedDrawing(*drawing, *cache));
    // Without chunks both reads would take in the same single document, and comparing them would
    // show nothing.
    ASSERT_FALSE(stored.chunks.isEmpty());
    TXError error;
    // The whole document form refuses it too: the limit holds either way.
    const bool wholeReads = bool(TXDrawingCodec::decodeDrawing(wholeOf(*drawing), &error));
    const bool chunkedReads = bool(readBack(stored, &error));
    EXPECT_EQ(chunkedReads, wholeReads);
}

// An edit of items in a big mind map is told to the indexes figure by
// figure; anything that changes the tree is not, before the encode (where
// instances are brought up to date) nor after it.
TEST(TXDrawingChunks, ItemEditsInAMindMapAreKnownExactlyAndTreeChangesAreNot)
{
    const auto item = [](TXCollectionFigure& map, size_t index) { return map.allNonRootFigures()[index]; };
    // The layout moves the items around a change of the tree, or all of them.
    constexpr int kEvery = 1000;
    const struct {
        const char* what;
        std::function<TXFigureList(TXCollectionFigure&)> edit; // what must be among the changed figures
        // Whether the cache can name the changed figures one by one. An empty optional is not an
        // empty list: the list says that nothing changed, the optional that the changes are not
        // known by figure.
        bool exact;
        int mostChanged;
    } rows[] = {
        {"retitle an item",
         [&](TXCollectionFigure& map) {
             auto figure = item(map, 1700);
             std::static_pointer_cast<TXTextFigure>(figure)->setActiveText(TXAttributedString(QStringLiteral("Otter")));
             return TXFigureList{figure};
         },
         true, 1},
        {"give an item a due date",
         [&](TXCollectionFigure& map) {
             auto figure = item(map, 900);
             figure->setUseDueDate(true);
             return TXFigureList{figure};
         },
         true, 1},
        {"drag an item its layout puts back",
         [&](TXCollectionFigure& map) {
             auto figure = item(map, 2500);
             figure->setBounds(figure->bounds().translated(40, 9));
             return TXFigureList{figure};
         },
         true, 1},
        {"give the title a due date",
         [](TXCollectionFigure& map) {
             map.rootFigure()->setUseDueDate(true);
             return TXFigureList{map.rootFigure()};
         },
         true, 1},
        {"give the map a due date",
         [](TXCollectionFigure& map) {
             // A bound of 0 means that the map's own fields are written in the head: the map is
             // listed as changed and yet no chunk is encoded.
             map.setUseDueDate(true);
             return TXFigureList{std::static_pointer_cast<TXBaseFigure>(map.shared_from_this())};
         },
         true, 0},
        {"move the whole map",
         [](TXCollectionFigure& map) {
             map.moveToPoint(map.bounds().topLeft() + QPointF(300, 200));
             return TXFigureList{};
         },
         true, kEvery},
        {"add an item", [&](TXCollectionFigure& map) { map.addChildFigure(textFigure(-1), item(map, 40)); return TXFigureList{}; },
         false, kEvery},
        {"remove an item", [&](TXCollectionFigure& map) { map.removeFigureFromHierarchy(item(map, 1300)); return TXFigureList{}; },
         false, kEvery},
        {"move an item under another idea",
         [&](TXCollectionFigure& map) {
             map.moveFiguresToChildrenOfFigure({item(map, 2000)}, item(map, 3));
             return TXFigureList{};
         },
         false, kEvery},
        {"collapse an item", [&](TXCollectionFigure& map) { map.setFigureCollapsed(item(map, 10), true); return TXFigureList{}; },
         false, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::shared_ptr<TXCollectionFigure> map;
        const auto drawing = mindMap(3000, &map);
        auto cache = TXDrawingChunkCache::create();
        cache->watch(drawing);
        Stored stored;
        stored.take(TXDrawingCodec::encodeChunkedDrawing(*drawing, *cache));
        cache->encodeWasStored();
        ASSERT_TRUE(cache->exactlyChangedFigures());
        EXPECT_TRUE(cache->exactlyChangedFigures()->empty());

        const TXFigureList edited = row.edit(*map);
        // Asked once before the encode and once through its result, since the encode brings
        // instances up to date and could add changes of its own. Both answers must agree, in their
        // order too.
        const auto before = cache->exactlyChangedFigures();
        const TXChunkedDrawingData data = TXDrawingCodec::encodeChunkedDrawing(*drawing, *cache);
        cache->encodeWasStored();
        EXPECT_EQ(before.has_value(), row.exact);
        EXPECT_EQ(data.changedFigures.has_value(), row.exact);
        if (row.exact && before && data.changedFigures) {
            EXPECT_EQ(*before, *data.changedFigures);
            for (const auto& figure : edited)
                EXPECT_NE(std::find(before->cbegin(), before->cend(), figure), before->cend());
            // Each changed figure is the map or one of its items.
            for (const auto& figure : *before)
                EXPECT_TRUE(figure == map || figure->containingFigure() == map);
        }
        EXPECT_LE(data.changedChunks.size(), row.mostChanged);
        stored.take(data);
        const auto read = readBack(stored);
        ASSERT_TRUE(read);
        EXPECT_EQ(wholeOf(*read), wholeOf(*drawing));
    }
}

TEST(TXDrawingChunks, LinesReadBackShareTheUUIDTextOfTheFiguresTheyKeepTo)
{
    // Lines joined to figures in other chunks, and one whose figure is gone.
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    TXFigureList list;
    std::vector<std::shared_ptr<TXTextFigure>> texts;
    for (int i = 0; i < 1200; ++i) {
        texts.push_back(textFigure(i));
        list.push_back(texts.back());
    }
    for (size_t i = 1; i < texts.size(); ++i) {
        auto line = named(TXLineFigure::create(), QStringLiteral("line %1").arg(i));
        line->setPoints({texts[i / 2]->bounds().center(), texts[i]->bounds().center()});
        line->setSnapInfoAtPointIndexToCenterOfFigure(0, texts[i / 2]);
        line->setSnapInfoAtPointIndexToCenterOfFigure(1, texts[i]);
        list.push_back(line);
    }
    auto dangling = named(TXLineFigure::create(), QStringLiteral("dangling line"));
    dangling->setSnapInfoAtPointIndex(0, TXLineSnapInfo{QStringLiteral("GONE"), kTXLineSnapCenter, 0, QPointF()});
    list.push_back(dangling);
    drawing->topLayer()->addFigures(list);

    for (const bool chunked : {true, false}) {
        SCOPED_TRACE(chunked ? "chunks" : "one document");
        const Stored stored = storedAs(*drawing, chunked);
        const auto read = readBack(stored);
        ASSERT_TRUE(read);
        EXPECT_EQ(wholeOf(*read), wholeOf(*drawing));
        int shared = 0;
        for (const auto& figure : read->figures()) {
            if (figure->kind() != TXFigureKind::Line)
                continue;
            const auto& line = static_cast<const TXLineFigure&>(*figure);
            for (const int end : {0, line.lastEndpointIndex()}) {
                const TXLineSnapInfo snap = line.snapInfoAtPointIndex(end);
                if (!snap.isSet())
                    continue;
                const auto target = read->findFigureWithUUID(snap.figureUUID);
                if (!target) {
                    EXPECT_EQ(snap.figureUUID, QStringLiteral("GONE"));
                    continue;
                }
                // Pointers are compared, not text: both strings must use one buffer, so a figure's
                // UUID is held once however many lines name it. constData does not detach, so
                // asking leaves the sharing as it is.
                EXPECT_EQ(snap.figureUUID.constData(), target->uuid().constData());
                ++shared;
            }
        }
        // 1199 lines with two ends each make 2398. The dangling line adds none, as its one set end
        // has no target.
        EXPECT_EQ(shared, 2 * int(texts.size() - 1));
    }
}

TEST(TXDrawingChunks, UUIDsAndTextsReadBackStayWholeAndApartWhenChangedOrKeptPastTheDrawing)
{
    // The read figures' UUIDs and texts lie side by side in memory: each
    // must still end where it ends, change alone, and live as long as a copy.
    auto drawing = freeBoard(700);
    QStringList written;
    QStringList texts;
    for (const auto& figure : drawing->figures()) {
        written.push_back(figure->uuid());
        texts.push_back(figure->activeText().string());
    }

    for (const bool chunked : {true, false}) {
        SCOPED_TRACE(chunked ? "chunks" : "one document");
        const Stored stored = storedAs(*drawing, chunked);
        auto read = readBack(stored);
        ASSERT_TRUE(read);
        TXFigureList figures = read->figures();
        ASSERT_EQ(int(figures.size()), written.size());
        for (size_t i = 0; i < figures.size(); ++i) {
            const QString uuid = figures[i]->uuid();
            const QString text = figures[i]->activeText().string();
            ASSERT_EQ(uuid, written[int(i)]);
            ASSERT_EQ(text, texts[int(i)]);
            // Ends where C-style readers of the text expect it to.
            EXPECT_EQ(uuid.utf16()[uuid.size()], 0);
            // The unit just past the end must be zero; with texts packed side by side it could
            // otherwise be the first letter of the next one.
            EXPECT_EQ(text.utf16()[text.size()], 0);
            EXPECT_EQ(read->findFigureWithUUID(uuid), figures[i]);
        }

        // A text grown in place, a figure given a new UUID and a note
        // given a new text leave their neighbours as they were.
        QString grown = figures[10]->uuid();
        // The copy may share the figure's buffer. Growing it must move it to room of its own, or
        // the five extra letters would run into the neighbouring text.
        grown.append(QStringLiteral("-more"));
        grown[0] = u'#';
        read->topLayer()->removeFigure(figures[11]);
        const QString renewed = TXBaseFigure::newUUID();
        ASSERT_TRUE(figures[11]->setUUID(renewed));
        // Texts have the even indexes, so the search that starts at 14 ends there too, and the
        // note's neighbours are the lines at 13 and 15.
        const auto note = std::find_if(figures.begin() + 14, figures.end(), [](const auto& figure) {
            return figure->kind() == TXFigureKind::Text;
        });
        ASSERT_NE(note, figures.end());
        // Kept as a number because figures.clear() further down ends the iterator's life, while
        // the index is still needed after it.
        const int noteIndex = int(note - figures.begin());
        static_cast<TXTextFigure&>(**note).setActiveText(TXAttributedString(QStringLiteral("Changed")));
        EXPECT_EQ(figures[11]->uuid(), renewed);
        EXPECT_EQ((*note)->activeText().string(), QStringLiteral("Changed"));
        for (const int neighbour : {10, 12, noteIndex - 1, noteIndex + 1}) {
            EXPECT_EQ(figures[size_t(neighbour)]->uuid(), written[neighbour]);
            EXPECT_EQ(figures[size_t(neighbour)]->activeText().string(), texts[neighbour]);
        }
        EXPECT_EQ(grown, QStringLiteral("#") + written[10].mid(1) + QStringLiteral("-more"));

        // A copy outlives the drawing and its figures, and, alone with the
        // room they left, grows like any text.
        QString kept = figures[20]->uuid();
        QString keptText = figures[noteIndex + 1]->activeText().string();
        // Both have to go: the list and the drawing each hold the figures by shared pointer, and
        // either one would keep them alive.
        figures.clear();
        read.reset();
        EXPECT_EQ(kept, written[20]);
        kept.append(QStringLiteral("-kept"));
        EXPECT_EQ(kept, written[20] + QStringLiteral("-kept"));
        EXPECT_EQ(keptText, texts[noteIndex + 1]);
    }
}
