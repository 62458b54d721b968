// A jump to one figure among 10,000 text figures on an idea space, through
// the real canvas as the project window hands it over: the figure is found,
// scrolled to the centre of the visible area and selected, and, with the
// second argument, the window is repainted at once, so the redraw of the
// newly visible area is timed too. Each jump goes to a figure far from the
// last. The highlight that flashes 0.2 s later is turned off: it comes
// after the frame that shows the jump. Printed in ms, mean and worst; one
// 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "ProjectCanvas.h"

#include "canvas/IdeaSpaceView.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include "platform/UserDefaults.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

using namespace tavlocore;

namespace {

constexpr int kColumns = 100;
constexpr int kRows = 100;
constexpr double kCellWidth = 160;
constexpr double kCellHeight = 100;
const QString kHighlightKey = QStringLiteral("Search Highlight Figure");

struct JumpCanvas : ProjectCanvas {
    JumpCanvas()
        : ProjectCanvas(QStringLiteral("Figures"), QSizeF(kColumns * kCellWidth, kRows * kCellHeight))
    {
        if (!project)
            return;
        for (int i = 0; i < kColumns * kRows; ++i) {
            auto figure = TXTextFigure::create();
            figure->setBounds(QRectF((i % kColumns) * kCellWidth, (i / kColumns) * kCellHeight, 120, 60));
            figure->setActiveText(TXAttributedString(QStringLiteral("Figure %1").arg(i)));
            layer->addFigure(figure);
            targets.push_back(TXBaseJumpTarget::jumpTargetWithFigure(*figure));
        }
        show();
        // The first picture of the figures is not a jump's.
        window.repaint();
    }

    std::vector<TXBaseJumpTarget> targets;
};

// The second argument repaints the window after each jump.
void BM_JumpToAFigureAmongTenThousand(benchmark::State& state)
{
    const bool painted = state.range(0) != 0;
    platform::UserDefaults::standardUserDefaults().setBoolForKey(false, kHighlightKey);
    JumpCanvas canvas;
    if (!canvas.view) {
        state.SkipWithError("no project");
        return;
    }
    const std::size_t count = canvas.targets.size();
    std::size_t next = 0;
    bool shown = true;
    double total = 0;
    double worst = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        // A stride that is prime to the count lands far from the last figure.
        next = (next + 4999) % count;
        const TXBaseJumpTarget& target = canvas.targets[next];
        timer.start();
        const bool jumped = canvas.view->gotoJumpTarget(target);
        if (painted)
            canvas.window.repaint();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const TXFigureList selected = canvas.view->selectedFigures();
        shown = shown && jumped && selected.size() == 1 && selected.front()->uuid() == target.figureUUID()
            && canvas.view->visibleRect().contains(
                selected.front()->realizedBounds().intersected(canvas.drawing->bounds()));
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        worst = std::max(worst, ms);
    }
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(kHighlightKey);
    state.counters["figures"] = double(canvas.drawing->numberOfFigures());
    state.counters["mean_ms"] = state.iterations() ? total / double(state.iterations()) : 0;
    state.counters["worst_ms"] = worst;
    state.counters["shown"] = shown ? 1 : 0;
    state.SetLabel(painted ? "select, scroll and repaint" : "select and scroll, not painted");
}
BENCHMARK(BM_JumpToAFigureAmongTenThousand)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
