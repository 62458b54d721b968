// A wheel-zoom step (Ctrl+Alt with the wheel) on a canvas of 10,000
// figures (a 100 × 100 grid): the wheel event goes in through the real
// canvas, the window's step by the zoom increments sets the scroll view's
// scale, and the view takes it. Measured without painting, and with the
// repaint of the visible area that follows on screen.
#include "../BenchmarkMain.h"
#include "GridCanvas.h"

#include "canvas/CanvasHost.h"
#include "controls/EventSender.h"
#include "project/ZoomSteps.h"

#include <QApplication>
#include <QWheelEvent>

namespace {

// Measures what one wheel notch costs on a full grid, with or without the repaint. zoomSteps
// builds the canvas, sets a ZoomingHost on its view and calls wheelStep once per iteration. The
// event goes to the view, the zoom request comes back to the host, and the host's step writes the
// new scale to the scroll view. The host borrows the canvas, so it is taken off the view before
// either of them is destroyed.
constexpr int kSide = 100;
constexpr double kPitch = 20.0;

// The project window as far as a zoom step goes: the step of the user
// defaults applied to the canvas's scroll view.
class ZoomingHost : public canvas::CanvasHost {
public:
    // Keeps a reference, not a copy, so the canvas has to outlive the host; zoomSteps declares the
    // canvas first for that.
    explicit ZoomingHost(GridCanvas& canvas) : m_canvas(canvas) {}

    void zoomIn(QObject*) override { step(true); }
    void zoomOut(QObject*) override { step(false); }

    // From here on the host answers as an active, editable pane with the selection tool on and no
    // media playing, and its actions do nothing, so no window work beyond the zoom step enters the
    // time.
    void displayStatusBarMessage(const QString&) override {}
    void refreshInspectorImmediately(bool) override {}
    void setIgnoreInspectorRefreshRequests(bool) override {}
    bool ignoresInspectorRefreshRequests() const override { return false; }
    void setInspectorIgnoresRefreshes(bool) override {}
    void refreshInspectorWithSameSelection() override {}
    bool hasActiveInspectorPopover() const override { return false; }
    void closeActiveInspectorPopover() override {}
    void updateFigureHelperMouseLocation(const QPointF&, canvas::IdeaSpaceView*, bool) override {}
    bool isActivePane() const override { return true; }
    void activatePane() override {}
    bool isReadOnly() const override { return false; }
    void zoomToFit(QObject*) override {}
    void validateControls() override {}
    bool isSelectionToolActivated() const override { return true; }
    void activateSelectionTool(int) override {}
    std::optional<QColor> themeColorForElementInherit(const QString&, bool) const override { return std::nullopt; }
    bool shouldStreamToMarked() const override { return false; }
    void streamTextToMarked(const QString&) override {}
    void startPauseMedia() override {}
    bool mediaIsPlayingFigure(const std::shared_ptr<tavlocore::TXBaseFigure>&) const override { return false; }
    void stopMedia() override {}
    bool isSearchVisible() const override { return false; }
    bool selectOrganizerAssetWithUUID(const QString&) override { return false; }
    void deleteAllIdeaSpacePreviews() override {}
    void cancelSearch() override {}
    canvas::FigureMiniMetaTagsViewControllerBase* figureMiniMetaTagsViewController() const override
    {
        return nullptr;
    }
    canvas::FigureMiniMetaDatesViewControllerBase* figureMiniMetaDatesViewController() const override
    {
        return nullptr;
    }
    void selectFirstOrganizerItem() override {}
    void selectLastOrganizerItem() override {}
    void selectPreviousOrganizerItem() override {}
    void selectNextOrganizerItem() override {}
    void goBackwardInHistory() override {}
    void goForwardInHistory() override {}
    bool isRecordingFigure(const std::shared_ptr<tavlocore::TXBaseFigure>&) const override { return false; }
    bool startPlayingMediaFigure(const std::shared_ptr<tavlocore::TXBaseFigure>&) override { return false; }
    void fixBrokenAssetAliases(const QList<std::shared_ptr<tavlocore::TXAsset>>&) override {}
    bool openOutsideURL(const QUrl&) override { return false; }
    bool openApplicationLink(const QUrl&) override { return false; }
    const platform::ContactStore* contactStore() const override { return nullptr; }
    void showLibrary() override {}

private:
    // Starts from the requested scale and reads the settings anew on every call, so that read is
    // part of the measured step. The proposed scale passes the limit of its own direction before
    // the scroll view gets it.
    void step(bool in)
    {
        const double current = m_canvas.scrollView->requestedScaleFactor();
        const project::ZoomStepSettings settings = project::ZoomStepSettings::fromUserDefaults(in);
        m_canvas.scrollView->setScaleFactor(in ? project::limitEventStepIn(project::scrollStepIn(current, settings))
                                               : project::limitEventStepOut(project::scrollStepOut(current, settings)));
        // Follows the change of scale, so the accessories are refreshed against the new one.
        m_canvas.view->refreshAccessories();
    }

    GridCanvas& m_canvas;
};

// A notch of 1 is a step in, -1 a step out.
void wheelStep(GridCanvas& canvas, int notch)
{
    // Computed for each event, because the visible rectangle changes with the scale.
    const QPointF at = canvas.view->convertPointToWidget(canvas.view->visibleRect().center());
    // Qt counts wheel angles in eighths of a degree and a common notch is 15 degrees, so 15 × 8 =
    // 120; notch -1 sends -120. The pixel delta stays null, as with a plain mouse wheel.
    QWheelEvent event(at, canvas.view->mapToGlobal(at), QPoint(), QPoint(0, 120 * notch), Qt::NoButton,
                      Qt::ControlModifier | Qt::AltModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns and takes no ownership, so the event can live on the
    // stack.
    QApplication::sendEvent(canvas.view, &event);
}

void zoomSteps(benchmark::State& state, bool paint)
{
    GridCanvas canvas(kSide, kPitch);
    ZoomingHost host(canvas);
    canvas.view->setHost(&host);
    canvas.scrollView->setScaleFactor(1.0);
    // Runs on across iterations: 0 to 19 divide to 0, which is even, so in; 20 to 39 divide to 1,
    // so out; 40 gives 2 and goes in again.
    int step = 0;
    for (auto _ : state) {
        // Twenty steps in, then twenty out, so the scale stays near 1.
        wheelStep(canvas, (step++ / 20) % 2 == 0 ? 1 : -1);
        // repaint paints before it returns; update would leave the paint to an event loop that
        // does not turn here.
        if (paint)
            canvas.view->repaint();
    }
    state.counters["scale"] = canvas.scrollView->magnification();
    // The host is declared after the canvas and so destroyed first; the view must drop its pointer
    // before that.
    canvas.view->setHost(nullptr);
}

void BM_WheelZoomStepOverTenThousand(benchmark::State& state)
{
    zoomSteps(state, false);
    state.SetLabel("one Ctrl+Alt wheel step, not painted");
}
BENCHMARK(BM_WheelZoomStepOverTenThousand)->Unit(benchmark::kMillisecond);

void BM_WheelZoomStepAndPaintOverTenThousand(benchmark::State& state)
{
    zoomSteps(state, true);
    state.SetLabel("one Ctrl+Alt wheel step and the repaint of the visible area");
}
BENCHMARK(BM_WheelZoomStepAndPaintOverTenThousand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
