// Zoom scroll view figures: what keeping a zoom-to-fit request alive costs
// while a large document changes its frame often. A re-fit computes the
// factor, re-magnifies around the zoom centre, moves the document view and
// updates the scroll bars; the last figure adds the redraw of a document of
// 10,000 figures at the new scale.
#include "BenchmarkMain.h"

#include "controls/ClipView.h"
#include "controls/HVClipView.h"
#include "controls/HVZoomScrollView.h"


#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

using controls::HVClipView;
using controls::HVZoomScrollView;

constexpr QSizeF kDocumentSize(20000, 15000);

// Draws its figures at the scroll view's magnification, only those in the
// area to redraw.
class FigureDocument : public QWidget {
public:
    explicit FigureDocument(int figures)
    {
        // The fixed seed repeats the layout from run to run. The largest right edge is 19,799 +
        // 199 = 19,998 and the largest bottom edge 14,799 + 149 = 14,948, so each figure lies
        // inside kDocumentSize.
        QRandomGenerator random(42);
        m_figures.reserve(figures);
        for (int i = 0; i < figures; ++i)
            m_figures.emplace_back(random.bounded(19800), random.bounded(14800), 40 + random.bounded(160),
                                   30 + random.bounded(120));
    }

    HVZoomScrollView* scrollView = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const double scale = scrollView ? scrollView->magnification() : 1.0;
        painter.scale(scale, scale);
        // Turns the event's view coordinates into document units, which m_figures uses. At scale
        // 0.05 a 100 by 50 area at (10, 20) becomes 2,000 by 1,000 at (200, 400). The
        // magnification must not be zero here.
        const QRectF dirty(QRectF(event->rect()).topLeft() / scale, QRectF(event->rect()).size() / scale);
        painter.setPen(Qt::darkGray);
        painter.setBrush(QColor(250, 230, 160));
        for (const QRectF& figure : m_figures)
            if (figure.intersects(dirty))
                painter.drawRect(figure);
    }

private:
    std::vector<QRectF> m_figures;
};

struct Pane {
    explicit Pane(int figures)
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        scrollView = new HVZoomScrollView;
        auto* clip = new HVClipView;
        clip->setCenteringEnabled(true);
        scrollView->setContentView(clip);
        // The layout makes the window the parent of the scroll view, so the window deletes it and
        // the scrollView member does not own it.
        layout->addWidget(scrollView);
        document = new FigureDocument(figures);
        // Set before the document is installed, so that no paint falls back to scale 1.
        document->scrollView = scrollView;
        scrollView->setDocumentView(document, kDocumentSize);
        window->resize(1200, 800);
        window->show();
        // Handles the show and layout events first, so that zoomToFit meets a window already laid
        // out; the settle after it clears what the fit posted before any timing starts.
        settle();
        scrollView->zoomToFit();
        settle();
    }

    static void settle()
    {
        QCoreApplication::processEvents();
        // Picks up events posted while the first round was running.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    HVZoomScrollView* scrollView = nullptr;
    FigureDocument* document = nullptr;
};

void BM_RefitOnDocumentFrameChange(benchmark::State& state)
{
    Pane pane(0);
    bool taller = false;
    for (auto _ : state) {
        // The document starts 15,000 high, so alternating makes each pass a real change. In a 1200
        // by 800 window the height limits the fit, as 800 / 15,000 is about 0.053 and 1200 /
        // 20,000 is 0.06, so the factor changes too.
        taller = !taller;
        pane.scrollView->setDocumentFrameSize(taller ? QSizeF(20000, 15100) : kDocumentSize);
        benchmark::DoNotOptimize(pane.scrollView->magnification());
    }
    state.SetLabel("document frame change, refit only");
}
BENCHMARK(BM_RefitOnDocumentFrameChange);

void BM_RefitOnViewResize(benchmark::State& state)
{
    Pane pane(0);
    bool wider = false;
    for (auto _ : state) {
        wider = !wider;
        // The window starts 1200 wide, so the first pass already changes it.
        pane.window->resize(wider ? 1210 : 1200, 800);
        benchmark::DoNotOptimize(pane.scrollView->magnification());
    }
    state.SetLabel("window resize, refit only");
}
BENCHMARK(BM_RefitOnViewResize);

void BM_RefitAndRedraw(benchmark::State& state)
{
    Pane pane(static_cast<int>(state.range(0)));
    bool taller = false;
    for (auto _ : state) {
        taller = !taller;
        pane.scrollView->setDocumentFrameSize(taller ? QSizeF(20000, 15100) : kDocumentSize);
        // On a visible widget repaint runs paintEvent before it returns, whereas update would only
        // queue the redraw and leave it outside the pass.
        pane.document->repaint();
    }
    state.SetLabel("document frame change, refit and redraw");
}
BENCHMARK(BM_RefitAndRedraw)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
