// The Insert popover's Variable page opening, as its host opens it: the page
// made, its view placed in a shown window, setupUI and willShow (the tree of
// 74 entries with their samples, every group expanded), then the first
// layout and paint of the outline. Printed in ms, the median of 15 runs and
// the worst, each run a new page as each visit of the popover makes one;
// also the tree's building alone. One 60 Hz frame is 16 ms.
#include "../BenchmarkMain.h"
#include "../BenchmarkTiming.h"
#include "GalleryPageBenchHost.h"

#include "controls/lists/HVOutlineView.h"
#include "galleries/InsertVariableController.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 15;
constexpr double kFrame = 16.0;

int entriesBelow(const galleries::InsertVariableNode* node)
{
    int entries = node->isEntry() ? 1 : 0;
    for (int index = 0; index < node->numberOfChildren(); ++index)
        entries += entriesBelow(node->childAtIndex(index));
    return entries;
}

} // namespace

int main(int argc, char** argv)
{
    offscreenUnlessPlatformChosen();
    PrivateSettingsFolders settings;
    QApplication application(argc, argv);

    tavlo::bench::GalleryPageBenchHost host;
    QWidget window;
    QVBoxLayout* layout = tavlo::bench::showPageWindow(window, QSize(400, 480));

    std::vector<double> opens;
    std::vector<double> builds;
    int entries = 0;
    int rows = 0;
    // One warm-up visit: the fonts and the renderer's first use are the program's, not the page's.
    for (int run = 0; run <= kRuns; ++run) {
        galleries::InsertVariableController* page = nullptr;
        const double open = milliseconds([&] {
            page = new galleries::InsertVariableController(&host);
            layout->addWidget(page->view());
            page->setupUI();
            page->willShow();
            page->variablesOutlineView()->tile();
            window.repaint();
        });
        entries = entriesBelow(page->variablesTree());
        rows = page->variablesOutlineView()->numberOfRows();
        page->willClose();
        delete page->view();
        delete page;

        auto* bare = new galleries::InsertVariableController(&host);
        const double build = milliseconds([&] { bare->setupUI(); });
        delete bare;
        if (run > 0) {
            opens.push_back(open);
            builds.push_back(build);
        }
    }

    const MedianAndWorst open = medianAndWorst(opens);
    const MedianAndWorst build = medianAndWorst(builds);
    std::printf("| step | entries | rows | median ms | worst ms | goal ms |\n");
    std::printf("|---|---|---|---|---|---|\n");
    std::printf("| page opens (setupUI, willShow, first layout and paint) | %d | %d | %.3f | %.3f | %.0f |\n", entries,
                rows, open.median, open.worst, kFrame);
    std::printf("| tree built (entries and samples, view not shown) | %d | - | %.3f | %.3f | - |\n", entries,
                build.median, build.worst);
    return 0;
}
