// Drawing codec figures: decoding and encoding an idea space of 10,000
// figures of mixed kinds, and the memory one decoded figure takes. Memory is
// the live heap (malloc and new alike) that a decoded drawing holds, divided
// by its figures; the allocation count comes from a replaced operator new.
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// Counts calls, not bytes, and is not lowered by a delete, so a reader takes the difference of two
// loads.
std::atomic<long long> g_newCalls{0};

} // namespace

void* operator new(std::size_t size)
{
    // Relaxed order is enough: the counter publishes no other data, it just must not lose an
    // increment when threads allocate at once.
    g_newCalls.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, so an empty request
    // takes one byte.
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    // Forwards to the single-object form, so an array allocation is counted once.
    return operator new(size);
}

void operator delete(void* block) noexcept
{
    // The blocks come from malloc, so this and the other delete forms must hand them to free;
    // changing the allocator means changing them together.
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

using namespace tavlocore;

namespace {

// makeDrawing() must arrive at exactly this total, since the decode benchmark compares it with
// numberOfFigures() and the per-figure results divide by it.
constexpr int kFigures = 10000;

// A plausible idea space: text notes, lines between them, shapes, images
// and list collections with items, 10,000 figures in all.
std::shared_ptr<TXBaseDrawing> makeDrawing()
{
    auto drawing = TXBaseDrawing::create();
    auto layer = TXBaseLayer::defaultLayer();
    drawing->addLayer(layer);
    TXTextAttributes attributes;
    attributes.setFontFamily(QStringLiteral("Helvetica"));
    attributes.setFontSize(12);
    std::vector<std::shared_ptr<TXTextFigure>> notes;
    int count = 0;
    // `i` and `count` advance together, giving 6000 notes in rows of 100: note 250 lies in column
    // 50 of row 2, at (6000, 120).
    for (int i = 0; count < 6000; ++i, ++count) {
        auto note = TXTextFigure::create();
        note->setBounds(QRectF((i % 100) * 120, (i / 100) * 60, 100, 40));
        note->setActiveText(TXAttributedString(QStringLiteral("Note number %1 with some words").arg(i), attributes));
        if (i % 10 == 0) {
            note->setPriority(2);
            note->setTagUUIDs({QStringLiteral("TAG-%1").arg(i % 7)});
        }
        layer->addFigure(note);
        notes.push_back(note);
    }
    for (int i = 0; i < 2000; ++i, ++count) {
        auto line = TXLineFigure::create();
        // Line i joins notes 3i and 3i + 1. The last one, i = 1999, uses notes 5997 and 5998, so
        // more lines or fewer notes would index past the end.
        const auto& from = notes[size_t(i * 3)];
        const auto& to = notes[size_t(i * 3 + 1)];
        line->setPoints({from->bounds().center(), to->bounds().center()});
        // The ends refer to the notes by uuid, so the encoded drawing carries links between
        // figures as well as plain points.
        line->setSnapInfoAtPointIndex(0, TXLineSnapInfo{from->uuid(), kTXLineSnapCenter, 0, QPointF()});
        line->setSnapInfoAtPointIndex(1, TXLineSnapInfo{to->uuid(), kTXLineSnapCenter, 0, QPointF()});
        line->setHeadDecoration(QStringLiteral("TXWingedLineDecoration"));
        layer->addFigure(line);
    }
    for (int i = 0; i < 1000; ++i, ++count) {
        auto shape = TXBaseShape::create();
        shape->setBounds(QRectF(i, i, 50, 50));
        shape->setShapeShifterName(i % 2 ? QStringLiteral("Oval") : QStringLiteral("Diamond"));
        shape->setFillStyle(kTXFillStyleSolid);
        shape->setFillColor(QColor(200, 220, 255));
        layer->addFigure(shape);
    }
    for (int i = 0; i < 500; ++i, ++count) {
        auto image = TXImageFigure::create();
        image->setBounds(QRectF(0, i * 10, 320, 240));
        image->setAssetUUID(TXBaseFigure::newUUID());
        layer->addFigure(image);
    }
    // Each collection counts itself, its title and eight items.
    while (count + 10 <= kFigures) {
        // The loops above leave the count at 9500, so this one runs 50 times and reaches 10,000
        // exactly.
        auto collection = TXCollectionFigure::create();
        collection->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("List"), attributes));
        collection->beginStructureChanges();
        for (int item = 0; item < 8; ++item) {
            auto entry = TXTextFigure::create();
            entry->setBounds(QRectF(0, 0, 80, 16));
            entry->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(item), attributes));
            collection->addChildFigure(entry, nullptr);
        }
        collection->endStructureChanges();
        layer->addFigure(collection);
        count += 10;
    }
    // Tops up with empty text figures when fewer than ten places remain. With the present numbers
    // none are added; after a change to the mix above, this keeps the total right.
    while (count < kFigures) {
        layer->addFigure(TXTextFigure::create());
        ++count;
    }
    return drawing;
}

const QByteArray& encodedDrawing()
{
    // Built on the first call and kept until the program ends, so the benchmarks share the same
    // bytes. The callers fetch it before their timed loops, which keeps building and encoding out
    // of the measurements.
    static const QByteArray data = TXDrawingCodec::encodeDrawing(*makeDrawing());
    return data;
}

size_t liveHeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    // Blocks that malloc maps separately, usually large ones, are missing from uordblks, so hblkhd
    // is added to include them.
    return info.uordblks + info.hblkhd;
}

void BM_DecodeDrawing10000Figures(benchmark::State& state)
{
    const QByteArray& data = encodedDrawing();
    for (auto _ : state) {
        TXError error;
        auto drawing = TXDrawingCodec::decodeDrawing(data, &error);
        if (!drawing || drawing->numberOfFigures() != kFigures)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(drawing);
    }
    state.counters["figures"] = kFigures;
    state.counters["bytes"] = double(data.size());
    state.counters["bytes_per_figure_on_disk"] = double(data.size()) / kFigures;
}
BENCHMARK(BM_DecodeDrawing10000Figures)->Unit(benchmark::kMillisecond);

void BM_EncodeDrawing10000Figures(benchmark::State& state)
{
    TXError error;
    // Encodes a drawing that has itself been through the codec, decoded once outside the loop so
    // that only encoding is timed.
    const auto drawing = TXDrawingCodec::decodeDrawing(encodedDrawing(), &error);
    for (auto _ : state) {
        QByteArray data = TXDrawingCodec::encodeDrawing(*drawing);
        benchmark::DoNotOptimize(data);
    }
    state.counters["figures"] = kFigures;
}
BENCHMARK(BM_EncodeDrawing10000Figures)->Unit(benchmark::kMillisecond);

void BM_MemoryPerDecodedFigure(benchmark::State& state)
{
    // Must come before the baseline is read: on a first call the encoded bytes would otherwise
    // count as memory of the decoded figures.
    const QByteArray& data = encodedDrawing();
    double bytesPerFigure = 0;
    double newCallsPerFigure = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = liveHeapBytes();
        const long long callsBefore = g_newCalls.load();
        TXError error;
        auto drawing = TXDrawingCodec::decodeDrawing(data, &error);
        // Read while `drawing` is still alive. Temporary blocks the decoder has already freed do
        // not show in this figure, though their allocations do show in the call count.
        const size_t after = liveHeapBytes();
        // Overwritten on every pass, so the counters report the last one. Growth of 5,000,000
        // bytes would give 500 bytes per figure.
        bytesPerFigure = double(after - before) / kFigures;
        newCallsPerFigure = double(g_newCalls.load() - callsBefore) / kFigures;
        benchmark::DoNotOptimize(drawing);
    }
    state.counters["heap_bytes_per_figure"] = bytesPerFigure;
    state.counters["new_calls_per_figure"] = newCallsPerFigure;
}
BENCHMARK(BM_MemoryPerDecodedFigure)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
