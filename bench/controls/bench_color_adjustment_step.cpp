// Colour adjustment figures: one step of a slider drag. The step goes the
// way a mouse move does (the slider's new position, its action, the 60 track
// samples of the four rows recomputed, the new colour and its text, the
// owner's handler), then the whole view is painted into an image. The first
// figure leaves the painting out. A drag stays smooth within 16 ms a step.
#include "../BenchmarkMain.h"

#include "controls/SegmentedControl.h"
#include "controls/colour/HVColorAdjustmentView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

using controls::HVColorAdjustmentSlider;
using controls::HVColorAdjustmentView;

struct Popover {
    Popover()
    {
        // The colour well's popover size.
        view.resize(320, 250);
        view.show();
        view.setColor(QColor(40, 120, 200));
        view.setColorChangedHandler([this](const QColor& color) {
            lastHanded = color;
            ++handedCount;
        });
        image = QImage(view.size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        QApplication::processEvents();
    }

    // One position further along the row's track, back and forth.
    void step(int row)
    {
        HVColorAdjustmentSlider* slider = view.componentSliders().at(row);
        int next = slider->value() + direction * slider->maximum() / 200;
        if (next >= slider->maximum() || next <= slider->minimum()) {
            direction = -direction;
            next = std::clamp(next, slider->minimum(), slider->maximum());
        }
        slider->setValue(next);
    }

    // As the model segment does.
    void chooseSpace(int space)
    {
        view.spaceSegments()->setSelectedSegment(space);
        view.changeSpace(view.spaceSegments());
    }

    void paint()
    {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        view.render(&painter);
    }

    HVColorAdjustmentView view;
    QImage image;
    QColor lastHanded;
    qint64 handedCount = 0;
    int direction = 1;
};

Popover* thePopover = nullptr;

void measure(benchmark::State& state, bool painting)
{
    const int row = int(state.range(0));
    thePopover->chooseSpace(int(state.range(1)));
    double worst = 0;
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        thePopover->step(row);
        if (painting)
            thePopover->paint();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        total += seconds;
        ++runs;
    }
    benchmark::DoNotOptimize(thePopover->lastHanded);
    state.counters["handed"] = double(thePopover->handedCount);
    state.counters["mean_ms"] = runs ? total / runs * 1000 : 0;
    state.counters["worst_ms"] = worst * 1000;
    state.counters["goal_ms"] = 16;
}

void BM_SliderStepWithoutPainting(benchmark::State& state)
{
    measure(state, false);
}

void BM_SliderStepPainted(benchmark::State& state)
{
    measure(state, true);
}

} // namespace

// Arguments: the row and the space (0 RGB, 1 OKLCH, the costliest model).
BENCHMARK(BM_SliderStepWithoutPainting)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({3, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);
BENCHMARK(BM_SliderStepPainted)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({3, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, thePopover);
}
