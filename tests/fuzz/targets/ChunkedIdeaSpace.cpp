// An idea space as a package stores it once its lists are long: the head
// "Drawing.cbor" and the chunk files "Chunks/<name>.cbor" of its asset
// folder, as a file set (see FileSet.h). The chunks are read as the
// organizer reads them: those the head lists, by valid names only.
// Oracles: the head with its chunks reads as the one document
// bundleChunkedDrawing makes of them does, to the same drawing (where a
// reading gives the same each time); a drawing read saves, with the cache
// its reading filled and with a fresh one, to a head listing exactly the
// chunks the save names, which reads back to the same drawing.
#include "../support/FileSet.h"
#include "../support/FuzzProcess.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXDrawingChunks.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/package/TXPackageFormat.h"

#include <QHash>
#include <QSet>

namespace {

using namespace tavlocore;
using tavlo::fuzz::fuzzCheck;

const QString kHead = QStringLiteral("Drawing.cbor");
const QString kChunksFolder = QStringLiteral("Chunks/");
const QString kChunkExtension = QStringLiteral(".cbor");

// What the storage holds of the drawing.
struct Stored {
    QByteArray head;
    QHash<QString, QByteArray> chunks;

    TXDrawingCodec::ChunkReader reader() const
    {
        return [this](const QString& name, TXError* error) -> std::optional<QByteArray> {
            if (const auto found = chunks.constFind(name); found != chunks.constEnd())
                return *found;
            if (error)
                *error = TXError::make(kTXPackageErrorDomain, kTXPackageErrorFileMissing, QStringLiteral("missing"));
            return std::nullopt;
        };
    }

    // As a storage takes a save: changed chunks in, those no longer named out.
    void take(const TXChunkedDrawingData& data)
    {
        head = data.head;
        for (auto it = data.changedChunks.cbegin(); it != data.changedChunks.cend(); ++it)
            chunks.insert(it.key(), it.value());
        const QSet<QString> used(data.chunkNames.cbegin(), data.chunkNames.cend());
        for (const QString& name : chunks.keys()) {
            if (!used.contains(name))
                chunks.remove(name);
        }
    }
};

// The head and, of the chunk files, those its list names.
Stored storedFrom(const std::vector<tavlo::fuzz::FileSetEntry>& entries)
{
    Stored stored;
    QHash<QString, QByteArray> files;
    for (const tavlo::fuzz::FileSetEntry& entry : entries) {
        if (entry.path == kHead)
            stored.head = entry.data;
        else if (entry.path.startsWith(kChunksFolder) && entry.path.endsWith(kChunkExtension))
            files.insert(entry.path.mid(kChunksFolder.size()).chopped(kChunkExtension.size()), entry.data);
    }
    for (const QString& name : TXDrawingCodec::chunkNamesOfHead(stored.head)) {
        if (drawingchunks::isValidChunkName(name) && files.contains(name))
            stored.chunks.insert(name, files.value(name));
    }
    return stored;
}

QByteArray wholeOf(const TXBaseDrawing& drawing)
{
    return TXDrawingCodec::encodeDrawing(drawing);
}

// A save of the drawing, taken by the storage, reads back as the drawing.
void checkSave(const std::shared_ptr<TXBaseDrawing>& drawing, TXDrawingChunkCache& cache, Stored stored,
               const char* message)
{
    const TXChunkedDrawingData data = TXDrawingCodec::encodeChunkedDrawing(*drawing, cache);
    fuzzCheck(TXDrawingCodec::chunkNamesOfHead(data.head) == data.chunkNames,
              "a saved head does not list the chunks the save names");
    stored.take(data);
    cache.encodeWasStored();
    TXError error;
    const auto again = TXDrawingCodec::decodeChunkedDrawing(stored.head, stored.reader(), &error);
    fuzzCheck(again != nullptr, message);
    fuzzCheck(wholeOf(*again) == wholeOf(*drawing), "a saved idea space reads back as another drawing");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Stored stored = storedFrom(tavlo::fuzz::readFileSet(tavlo::fuzz::fuzzInput(data, size)));

    const auto cache = TXDrawingChunkCache::create();
    TXError error;
    const auto drawing = TXDrawingCodec::decodeChunkedDrawing(stored.head, stored.reader(), &error, nullptr, cache.get());
    TXError bundleError;
    const std::optional<QByteArray> bundle = TXDrawingCodec::bundleChunkedDrawing(stored.head, stored.reader(), &bundleError);
    const auto fromBundle = bundle ? TXDrawingCodec::decodeDrawing(*bundle, &bundleError) : nullptr;
    fuzzCheck((drawing != nullptr) == (fromBundle != nullptr),
              "the head and its chunks read otherwise than the one document made of them");
    if (drawing) {
        // A figure without a usable UUID gets a new one at each reading: the
        // two ways are compared where reading twice gives the same.
        const QByteArray whole = wholeOf(*fromBundle);
        if (wholeOf(*TXDrawingCodec::decodeDrawing(*bundle, &bundleError)) == whole)
            fuzzCheck(whole == wholeOf(*drawing), "the one document made of the chunks is another drawing");
        cache->watch(drawing);
        checkSave(drawing, *cache, stored, "the save of an idea space read from chunks cannot be read");
        const auto fresh = TXDrawingChunkCache::create();
        checkSave(drawing, *fresh, Stored(), "an idea space saved in chunks cannot be read");
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
