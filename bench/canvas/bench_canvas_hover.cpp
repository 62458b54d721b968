// A hover move through the real select tool on a canvas of 10,000 figures
// (a 100 × 100 grid), a tenth of them with flags: each move finds the object
// under the pointer, writes the status line and makes the tooltip's text
// (its delay is 0, so it is shown at once). Nothing is painted: the figures
// and flags do not change.
#include "../BenchmarkMain.h"
#include "GridCanvas.h"

#include "controls/HVTooltip.h"
#include "platform/UserDefaults.h"

#include <QApplication>

#include <algorithm>

using namespace tavlocore;

namespace {

constexpr int kSide = 100;
constexpr double kPitch = 20.0;

void BM_HoverMoveOverTenThousand(benchmark::State& state)
{
    GridCanvas canvas(kSide, kPitch);
    const TXFigureList figures = canvas.drawing->figures();
    for (size_t i = 0; i < figures.size(); i += 10) {
        figures[i]->setRating(3);
        figures[i]->setPriority(2);
    }
    platform::UserDefaults::standardUserDefaults().setBoolForKey(true, QStringLiteral("Figure Tooltip Info"));
    platform::UserDefaults::standardUserDefaults().setDoubleForKey(0, QStringLiteral("Figure Tooltip Initial Delay"));
    canvas.view->setFocus(Qt::OtherFocusReason);
    QApplication::setActiveWindow(&canvas.window);
    int step = 0;
    int shown = 0;
    for (auto _ : state) {
        // Over figures, flags and the gaps between them in turn.
        const QPointF point(10 + (step % 40) * 5.0, 10 + (step / 40 % 40) * 5.0);
        ++step;
        auto event = TXEvent::mouseEvent(TXEventType::MouseMoved, canvas.view->convertPointToWindow(point), {}, 0);
        canvas.view->mouseMoved(event);
        shown += controls::HVTooltip::sharedTooltip().isShown() ? 1 : 0;
    }
    state.counters["tooltip shown"] = benchmark::Counter(double(shown) / double(std::max(step, 1)));
    state.SetLabel("one mouse move, status line and tooltip");
}
BENCHMARK(BM_HoverMoveOverTenThousand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
