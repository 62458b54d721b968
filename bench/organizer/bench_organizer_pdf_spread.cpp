// An idea space showing page 1 of a 200-page PDF spread over 199 new idea
// spaces by the organizer's command, as the user starts it: the count, the
// 199 copies read from one package archive and imported after the source,
// their pages and titles, the one rebuild of the items tree, and the one
// save of the project that ends it. The progress window is shown and
// updated; nothing else is painted, and preview pictures (drawn later, off
// the main thread, by the window) are not in it. Goal: under 5 s.
#include "../BenchmarkMain.h"

#include "organizer/OrganizerController.h"
#include "QuietOrganizerHost.h"

#include "platform/UndoManager.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kPages = 200;

using Host = bench::QuietOrganizerHost;

bool writePDF(const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(200, 300), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int page = 1; page <= kPages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.fillRect(QRectF(0, 0, 200, 300), page % 2 ? Qt::red : Qt::blue);
        painter.drawText(QPointF(20, 40), QStringLiteral("Page %1").arg(page));
    }
    return painter.end();
}

// One section holding the idea space "Handout" that shows the PDF's first page.
struct Handout {
    Handout()
    {
        project = tavlocore::TXProject::projectAtPathWithPassword(folder.path() + QStringLiteral("/Bench.tavlo"), {});
        manager = project->organizerItemManager();
        library = project->assetLibrary();
        const QString pdf = folder.path() + QStringLiteral("/Handout.pdf");
        if (!writePDF(pdf))
            return;
        const auto file = library->addAssetFromPathFileTransferOperation(pdf, tavlocore::kTXFileTransferOperationCopy);
        const auto drawing =
            manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Handout"), manager->defaultParentAsset(), -1);
        auto page = tavlocore::TXAssetFigure::create();
        page->setAssetUUID(file->uuid());
        page->setDisplayingAs(tavlocore::kTXDisplayingAsPreview);
        page->setBounds(QRectF(0, 0, 200, 300));
        drawing->topLayer()->addFigure(page);
        source = library->assetWithUUID(drawing->assetUUID());
        manager->closeDrawing(drawing);
        project->saveOnSuccessClearEdits(true);
        project->undoManager()->removeAllActions();
        host.bound = project;
        controller = std::make_unique<organizer::OrganizerController>();
        controller->view()->resize(300, 700);
        controller->view()->show();
        controller->projectOpening(&host);
        controller->selectSectionWithUUID(manager->defaultParentAsset()->uuid());
        QApplication::processEvents();
    }

    ~Handout()
    {
        if (controller)
            controller->projectClosing();
        controller.reset();
        if (project)
            project->close();
    }

    int items() const { return int(manager->organizerAssetsUnderParentAsset(manager->defaultParentAsset()).size()); }

    QTemporaryDir folder;
    std::shared_ptr<tavlocore::TXProject> project;
    tavlocore::TXOrganizerItemManager* manager = nullptr;
    std::shared_ptr<tavlocore::TXAssetLibrary> library;
    tavlocore::TXAssetPointer source;
    Host host;
    std::unique_ptr<organizer::OrganizerController> controller;
};

Handout* g_handout = nullptr;

void BM_SpreadTwoHundredPagePDF(benchmark::State& state)
{
    Handout& handout = *g_handout;
    if (!handout.source) {
        state.SkipWithError("the fixture could not be made");
        return;
    }
    int made = 0;
    int rebuilds = 0;
    bool saved = false;
    for (auto _ : state) {
        state.PauseTiming();
        handout.controller->selectOrganizerAssetWithUUID(handout.source->uuid());
        const int before = handout.controller->organizerReloadCount();
        state.ResumeTiming();

        handout.controller->spreadPDF(nullptr);

        state.PauseTiming();
        made = handout.items() - 1;
        rebuilds = handout.controller->organizerReloadCount() - before;
        saved = !handout.project->isEdited();
        if (made != kPages - 1) {
            state.SkipWithError(QStringLiteral("the spread made %1 idea spaces, selected %2")
                                    .arg(made)
                                    .arg(handout.controller->selectedOrganizerAssets().size())
                                    .toStdString()
                                    .c_str());
            break;
        }
        // Back to the one idea space for the next round, saved again.
        handout.project->undoManager()->undo();
        handout.project->saveOnSuccessClearEdits(true);
        handout.controller->organizerDataSourceWillChange();
        handout.controller->reloadOrganizerList();
        handout.controller->organizerDataSourceChanged();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["made"] = made;
    state.counters["rebuilds"] = rebuilds;
    state.counters["saved"] = saved ? 1 : 0;
}
BENCHMARK(BM_SpreadTwoHundredPagePDF)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv, [](const std::function<void()>& run) {
        Handout handout;
        g_handout = &handout;
        run();
        g_handout = nullptr;
    });
}
