// Loading an idea space: the decode of a stored drawing (wall time) and the
// heap one loaded figure keeps (the live heap after the decode less the heap
// before, mallinfo2, divided by the figures), for a board of N text figures
// joined by N-1 lines and for one mind-map collection of N items.
//
// Sizes come first on the command line or in TAVLO_BENCH_FIGURES, e.g.
//   bench_drawing_load 1000 10000 100000
//   TAVLO_BENCH_FIGURES=100000 bench_drawing_load --benchmark_filter=Board
// (10,000 unless sizes are given).
#include "../MindMapOfItems.h"
#include "../BenchmarkMain.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QGuiApplication>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using namespace tavlocore;

namespace {

constexpr int kDefaultFigures = 10000;

// Text figures in a square grid, each joined to the one before by a line
// that keeps to both ends' centres.
QByteArray encodedBoard(int figures)
{
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    const int side = std::max(1, int(std::lround(std::sqrt(double(figures)))));
    drawing->setSize(QSizeF(side * 140.0 + 200, (figures / side + 1) * 80.0 + 200));
    const auto layer = drawing->topLayer();
    TXTextAttributes attributes;
    attributes.setFontFamily(QStringLiteral("Helvetica"));
    attributes.setFontSize(12);
    std::shared_ptr<TXTextFigure> previous;
    for (int index = 0; index < figures; ++index) {
        auto note = TXTextFigure::create();
        note->setBounds(QRectF((index % side) * 140.0, (index / side) * 80.0, 100, 40));
        note->setActiveText(TXAttributedString(QStringLiteral("Note %1").arg(index), attributes));
        layer->addFigure(note);
        if (previous) {
            auto line = TXLineFigure::create();
            line->setPoints({previous->bounds().center(), note->bounds().center()});
            line->setSnapInfoAtPointIndex(0, TXLineSnapInfo{previous->uuid(), kTXLineSnapCenter, 0, QPointF()});
            line->setSnapInfoAtPointIndex(1, TXLineSnapInfo{note->uuid(), kTXLineSnapCenter, 0, QPointF()});
            layer->addFigure(line);
        }
        previous = note;
    }
    return TXDrawingCodec::encodeDrawing(*drawing);
}

// One mind map: a hundredth of the items under the root, the rest spread
// under those.
QByteArray encodedMindMap(int items)
{
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    drawing->setSize(QSizeF(20000, 200000));
    addMindMapOfItems(*drawing->topLayer(), items);
    return TXDrawingCodec::encodeDrawing(*drawing);
}

size_t liveHeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void decode(benchmark::State& state, const QByteArray& data, const char* label)
{
    std::chrono::steady_clock::duration decoding{};
    double bytesPerFigure = 0;
    double figures = 0;
    int decodes = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = liveHeapBytes();
        const auto start = std::chrono::steady_clock::now();
        TXError error;
        auto drawing = TXDrawingCodec::decodeDrawing(data, &error);
        decoding += std::chrono::steady_clock::now() - start;
        ++decodes;
        const size_t after = liveHeapBytes();
        if (!drawing) {
            state.SkipWithError("decode failed");
            return;
        }
        figures = double(drawing->numberOfFigures());
        bytesPerFigure = double(after > before ? after - before : 0) / std::max(1.0, figures);
        state.PauseTiming();
        drawing.reset();
        state.ResumeTiming();
    }
    state.counters["figures"] = figures;
    state.counters["decodeMs"] = std::chrono::duration<double, std::milli>(decoding).count() / std::max(1, decodes);
    state.counters["bytesPerFigure"] = bytesPerFigure;
    state.counters["storedBytesPerFigure"] = double(data.size()) / std::max(1.0, figures);
    state.SetLabel(label);
}


} // namespace

int main(int argc, char** argv)
{
    const std::vector<int> sizes = requestedBenchmarkSizes(argc, argv, {kDefaultFigures});
    return runBenchmarks<QGuiApplication>(argc, argv, [&sizes](const std::function<void()>& run) {
        PrivateSettingsFolders settings;
        // The stored forms are made before any run, so the heap they take
        // is not counted against the decode.
        std::vector<std::pair<std::string, QByteArray>> stored;
        for (const int size : sizes) {
            stored.emplace_back("Board/" + std::to_string(size), encodedBoard(size));
            stored.emplace_back("MindMap/" + std::to_string(size), encodedMindMap(size));
        }
        for (const auto& [name, data] : stored) {
            const bool board = name.rfind("Board", 0) == 0;
            benchmark::RegisterBenchmark(
                ("BM_Decode" + name).c_str(),
                [&data = data, board](benchmark::State& state) {
                    decode(state, data,
                           board ? "N text figures joined by N-1 lines (figures: both kinds)"
                                 : "one mind map of N items (figures: the map, its items and its lines)");
                })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
        run();
    });
}
