// A folder of 500 PNG pictures (320 × 240 to 1280 × 960 pixels, written into
// a temporary folder) brought into a shown idea space as a drop of the
// folder's files does: the files copied into the project as assets, then a
// figure each placed, as one undo step. Then the next full paint of the 900 ×
// 700 window, which must not wait for the pictures (they are decoded in the
// background), and, once they are in, the paint with every visible picture;
// for comparison, the visible area drawn once with its pictures decoded
// first, as output draws (and as the screen did before).
// The insertion does not include painting; the paints are painting alone (a
// synchronous repaint). Goals: insertion under 3 s, the next paint within one
// 60 Hz frame (16.7 ms). Printed in ms with the mean and the worst run; say
// Debug or Release with the figures: the build type is printed as "build".
#include "../BenchmarkMain.h"
#include "ProjectCanvas.h"

#include "canvas/transfer/FigurePlacement.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/render/TXImageCache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>

using namespace tavlocore;

namespace {

constexpr int kPictures = 500;

QStringList writePictures(const QString& folder)
{
    QStringList paths;
    for (int index = 0; index < kPictures; ++index) {
        const int width = 320 + (index * 97) % 961;
        QImage image(width, width * 3 / 4, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((index * 37) % 360, 90, 230));
        QPainter painter(&image);
        for (int band = 0; band < 12; ++band)
            painter.fillRect(QRect(band * width / 12, (band * 29) % (width / 2), width / 24, width / 3),
                             QColor::fromHsv((index * 37 + band * 23) % 360, 160, 180));
        painter.drawText(image.rect(), Qt::AlignCenter, QString::number(index));
        painter.end();
        const QString path = folder + QStringLiteral("/Picture %1.png").arg(index, 3, 10, QLatin1Char('0'));
        if (image.save(path, "PNG"))
            paths.append(path);
    }
    return paths;
}

struct DropCanvas : ProjectCanvas {
    DropCanvas()
        : ProjectCanvas(QStringLiteral("Drop"), QSizeF(3000, 3000))
    {
        if (!project)
            return;
        pictures = writePictures(folder.filePath(QString()));
        show();
    }

    // What a drop of the folder's pictures does once it knows the files.
    std::size_t drop()
    {
        undo->beginUndoGrouping();
        const TXAssetList assets = view->createAssetsFromFilesFileTransferOperation(pictures,
                                                                                   kTXFileTransferOperationCopy);
        const TXFigureList figures =
            canvas::FigurePlacement(view).createFiguresForAssetsToLocation(assets, canvas::kHugePoint);
        undo->endUndoGrouping();
        return figures.size();
    }

    QStringList pictures;
};

const char* buildType()
{
#ifdef NDEBUG
    return "Release";
#else
    return "Debug";
#endif
}

struct Timings {
    double total = 0;
    double worst = 0;
    int runs = 0;

    void add(double ms)
    {
        total += ms;
        worst = std::max(worst, ms);
        ++runs;
    }
    double mean() const { return runs ? total / runs : 0; }
};

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1.0e6;
}

void BM_DropFiveHundredPicturesThenPaint(benchmark::State& state)
{
    DropCanvas canvas;
    if (!canvas.view || canvas.pictures.size() != kPictures) {
        state.SkipWithError("no project or pictures");
        return;
    }
    Timings insertion;
    Timings firstPaint;
    Timings decodedPaint;
    Timings decodeThenDraw;
    std::size_t figures = 0;
    for (auto _ : state) {
        TXImageCache::shared().clear();
        insertion.add(millisecondsOf([&] { figures = canvas.drop(); }));
        firstPaint.add(millisecondsOf([&] { canvas.view->repaint(); }));
        state.PauseTiming();
        TXImageCache::shared().waitForDecodes();
        QCoreApplication::processEvents();
        decodedPaint.add(millisecondsOf([&] { canvas.view->repaint(); }));
        // What the paint would cost if it decoded the visible pictures first.
        TXImageCache::shared().clear();
        const QRectF visible = canvas.view->visibleRect();
        decodeThenDraw.add(millisecondsOf([&] { canvas.view->imageInsideRect(visible, 1.0); }));
        canvas.undo->undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["insert_mean_ms"] = insertion.mean();
    state.counters["insert_worst_ms"] = insertion.worst;
    state.counters["first_paint_mean_ms"] = firstPaint.mean();
    state.counters["first_paint_worst_ms"] = firstPaint.worst;
    state.counters["decoded_paint_mean_ms"] = decodedPaint.mean();
    state.counters["decode_then_draw_mean_ms"] = decodeThenDraw.mean();
    state.counters["figures"] = double(figures);
    state.SetLabel(std::string(buildType()) + ", insertion not painted; paints painting alone");
}
BENCHMARK(BM_DropFiveHundredPicturesThenPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
