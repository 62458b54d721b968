// The Insert popover's basic shapes page opening, as its host opens it: the
// page made, its view placed in a shown window, setupUI and willShow (the
// scratch project, the 42 figures and their samples), then the first layout
// and paint of the grid. Printed in ms, the median of 15 runs and the worst,
// each run a new page as each visit of the popover makes one; also the
// items' building alone. One 60 Hz frame is 16 ms.
#include "../BenchmarkMain.h"
#include "../BenchmarkTiming.h"
#include "GalleryPageBenchHost.h"

#include "controls/lists/HVCollectionView.h"
#include "galleries/BasicShapesController.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kRuns = 15;
constexpr double kFrame = 16.0;

} // namespace

int main(int argc, char** argv)
{
    offscreenUnlessPlatformChosen();
    PrivateSettingsFolders settings;
    QApplication application(argc, argv);
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(galleries::BasicShapesController::kShapesKey);

    tavlo::bench::GalleryPageBenchHost host;
    QWidget window;
    QVBoxLayout* layout = tavlo::bench::showPageWindow(window, QSize(480, 360));

    std::vector<double> opens;
    std::vector<double> builds;
    int items = 0;
    int shown = 0;
    // One warm-up visit: the fonts and the renderer's first use are the program's, not the page's.
    for (int run = 0; run <= kRuns; ++run) {
        galleries::BasicShapesController* page = nullptr;
        const double open = milliseconds([&] {
            page = galleries::BasicShapesController::embeddedGalleryControllerWithDelegate(&host);
            layout->addWidget(page->view());
            page->view()->show();
            layout->activate();
            page->setupUI();
            page->willShow();
            page->collectionView()->tile();
            window.repaint();
        });
        items = int(page->shapeDataItems().size());
        shown = int(page->collectionView()->visibleItems().size());
        page->willClose();
        delete page;

        auto* bare = galleries::BasicShapesController::embeddedGalleryControllerWithDelegate(&host);
        const double build = milliseconds([&] { bare->loadShapeDataItems(); });
        delete bare;
        if (run > 0) {
            opens.push_back(open);
            builds.push_back(build);
        }
    }

    const MedianAndWorst open = medianAndWorst(opens);
    const MedianAndWorst build = medianAndWorst(builds);
    std::printf("| step | items | cells shown | median ms | worst ms | goal ms |\n");
    std::printf("|---|---|---|---|---|---|\n");
    std::printf("| page opens (setupUI, willShow, first layout and paint) | %d | %d | %.3f | %.3f | %.0f |\n", items,
                shown, open.median, open.worst, kFrame);
    std::printf("| items built (scratch project, figures, samples) | %d | - | %.3f | %.3f | - |\n", items, build.median,
                build.worst);
    return 0;
}
