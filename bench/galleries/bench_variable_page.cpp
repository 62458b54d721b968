// The Insert popover's Variable page opening, as its host opens it: the page
// made, its view placed in a shown window, setupUI and willShow (the tree of
// 74 entries with their samples, every group expanded), then the first
// layout and paint of the outline. Printed in ms, the median of 15 runs and
// the worst, each run a new page as each visit of the popover makes one;
// also the tree's building alone. One 60 Hz frame is 16 ms.
#include "../BenchmarkMain.h"
#include "../BenchmarkTiming.h"

#include "controls/lists/HVOutlineView.h"
#include "galleries/InsertVariableController.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 15;
constexpr double kFrame = 16.0;

class BenchHost : public project::EmbeddedGalleryControllerDelegate {
public:
    project::ProjectController* projectController() const override { return nullptr; }
    void closeWindow() override {}
};

struct Figures {
    double median = 0;
    double worst = 0;
};

Figures figuresOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrivateSettingsFolders settings;
    QApplication application(argc, argv);

    BenchHost host;
    QWidget window;
    window.resize(400, 480);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.show();
    QCoreApplication::processEvents();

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

    const Figures open = figuresOf(opens);
    const Figures build = figuresOf(builds);
    std::printf("| step | entries | rows | median ms | worst ms | goal ms |\n");
    std::printf("|---|---|---|---|---|---|\n");
    std::printf("| page opens (setupUI, willShow, first layout and paint) | %d | %d | %.3f | %.3f | %.0f |\n", entries,
                rows, open.median, open.worst, kFrame);
    std::printf("| tree built (entries and samples, view not shown) | %d | - | %.3f | %.3f | - |\n", entries,
                build.median, build.worst);
    return 0;
}
