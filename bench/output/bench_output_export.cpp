// An idea space of 10,000 figures (text and shapes) on 4,000 × 3,000 points,
// exported by the image exporter as one PNG of the whole idea space and by
// the print path as a PDF, through a real project document. Painting is
// included: every figure is drawn into the image or the PDF. Printed in ms.
// The HTML export of the same idea space (PNG of the whole idea space, a
// record of all 10,000 figures, the filled page) runs its step machine to
// the end into a new folder each time; the records alone (links, areas and
// figure records of every figure, painting excluded) are timed beside it.
// Then the print path's peak memory (getrusage maxrss) after PDFs of 1, 10
// and 100 such idea spaces of 500 figures each, printed in MiB: it stays
// flat because each drawing is closed once its page is drawn.
#include "../BenchmarkMain.h"
#include "../../tests/support/DocumentServicesStandIn.h"

#include "output/ExportAccessoryController.h"
#include "output/HTMLProjectExporter.h"
#include "output/ImageProjectExporter.h"
#include "output/PrintPath.h"

#include "platform/DocumentControllerBase.h"
#include "platform/RunLoop.h"
#include "platform/UndoManager.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace tavlocore;

namespace {

void fill(TXBaseDrawing& drawing, int figures)
{
    const QSizeF size = drawing.size();
    const int columns = 100;
    const double cellWidth = size.width() / columns;
    const double cellHeight = size.height() / ((figures + columns - 1) / columns);
    for (int i = 0; i < figures; ++i) {
        const QRectF cell((i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth * 0.9, cellHeight * 0.8);
        if (i % 2) {
            auto text = TXTextFigure::create();
            text->setBounds(cell);
            text->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(i)));
            drawing.topLayer()->addFigure(text);
        } else {
            auto shape = TXBaseShape::create();
            shape->setBounds(cell);
            shape->setFillStyle(kTXFillStyleSolid);
            shape->setFillColor(QColor::fromHsv(i % 360, 160, 220));
            drawing.topLayer()->addFigure(shape);
        }
    }
}

struct Project {
    Project(int spaces, int figures, const QSizeF& size)
    {
        const QString location = folder.filePath(QStringLiteral("Bench.tavlo"));
        auto model = TXProject::projectAtPathWithPassword(location, {});
        if (!model)
            return;
        model->undoManager()->disableUndoRegistration();
        for (int i = 0; i < spaces; ++i) {
            auto drawing = model->organizerItemManager()->createDrawingWithTitleParentAtIndex(
                QStringLiteral("Space %1").arg(i), nullptr, -1);
            drawing->setSize(size);
            fill(*drawing, figures);
            model->organizerItemManager()->closeDrawing(drawing);
        }
        model->saveOnSuccessClearEdits(true, nullptr);
        model->close();
        document = new project::ProjectDocument;
        platform::Error error;
        if (!document->initWithContentsOfURLOfType(QUrl::fromLocalFile(location), project::kProjectDocumentType,
                                                   &error)) {
            delete document;
            document = nullptr;
            return;
        }
        services.addDocument(document);
        for (const auto& asset :
             document->organizerItemManager()->publicDrawingAssetsUnderParentAssetWithoutRestriction(nullptr, 0))
            ideaSpaces.append(asset);
    }

    QTemporaryDir folder;
    tavlo::test::DocumentServicesStandIn services;
    project::ProjectDocument* document = nullptr;
    QList<std::shared_ptr<TXAsset>> ideaSpaces;
};

Project* g_large = nullptr;

void BM_ExportPNG(benchmark::State& state)
{
    output::ImageProjectExporter exporter(g_large->document);
    exporter.accessoryController()->setImageType(output::kExportImageTypePNG);
    exporter.accessoryController()->setUseIdeaSpaceSize(true);
    const QString target = g_large->folder.filePath(QStringLiteral("large"));
    for (auto _ : state) {
        const QString written = exporter.exportDrawingAssetToFilename(g_large->ideaSpaces.first(), target);
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_ExportPNG)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintPDF(benchmark::State& state)
{
    const QString target = g_large->folder.filePath(QStringLiteral("large.pdf"));
    for (auto _ : state) {
        const bool written = output::PrintPath::printIdeaSpaceAssetsForWindowToFileName(
            *g_large->document, g_large->ideaSpaces, nullptr, target);
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_PrintPDF)->Unit(benchmark::kMillisecond)->Iterations(3);

// A template of the tags only, in a repository of the bench's own.
void installTemplate(Project& project)
{
    const QString repository = project.folder.filePath(QStringLiteral("Repository"));
    const QString folder = repository + QStringLiteral("/HTML Export Templates/Bench");
    QDir().mkpath(folder);
    QFile index(folder + QStringLiteral("/index.html"));
    if (index.open(QIODevice::WriteOnly))
        index.write("<title>{tavlo_project_title}</title><script>var s = {tavlo_slides_array};</script>");
    project.services.repositories = TXRepositoryManager(repository, QString());
}

void BM_ExportHTML(benchmark::State& state)
{
    int run = 0;
    for (auto _ : state) {
        output::HTMLProjectExporter exporter(g_large->document);
        exporter.htmlAccessoryController()->setImageType(output::kExportImageTypePNG);
        exporter.htmlAccessoryController()->setUseIdeaSpaceSize(true);
        exporter.setExportedAssets(g_large->ideaSpaces.mid(0, 1));
        const QString site = g_large->folder.filePath(QStringLiteral("site-%1").arg(++run));
        QDir().mkpath(site);
        exporter.setLocation(site);
        // Each step by hand: the run loop's scheduled next step is dropped.
        while (!exporter.completedSuccessfully()) {
            exporter.export_(nullptr);
            platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(&exporter);
        }
        benchmark::DoNotOptimize(exporter.allExportedData());
    }
}
BENCHMARK(BM_ExportHTML)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HTMLRecords(benchmark::State& state)
{
    output::HTMLProjectExporter exporter(g_large->document);
    auto* manager = g_large->document->organizerItemManager();
    const auto drawing = manager->loadDrawingWithAsset(g_large->ideaSpaces.first());
    const TXFigureList figures = flattenFigures(drawing->figures());
    for (auto _ : state) {
        QVariantList records;
        for (const auto& figure : figures) {
            const QString href = exporter.exportHrefForFigure(*figure);
            if (const auto area = exporter.exportAssetsGenerateAreaForFigureWithOffsetHref(*figure, {}, href))
                records.append(*area);
            records.append(exporter.exportAllFiguresDictionaryForFigureWithOffsetHref(*figure, {}, href));
        }
        benchmark::DoNotOptimize(records);
    }
    manager->closeDrawing(drawing);
}
BENCHMARK(BM_HTMLRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void printPeakMemory()
{
    Project many(100, 500, QSizeF(4000, 3000));
    if (!many.document)
        return;
    for (int count : {1, 10, 100}) {
        output::PrintPath::printIdeaSpaceAssetsForWindowToFileName(*many.document, many.ideaSpaces.mid(0, count),
                                                                   nullptr, many.folder.filePath(QStringLiteral("many.pdf")));
        std::printf("print peak memory after %3d idea spaces: %.1f MiB\n", count, peakMiB());
    }
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv, [](const std::function<void()>& run) {
        TXPreferences::registerDefaults();
        Project large(1, 10'000, QSizeF(4000, 3000));
        g_large = &large;
        installTemplate(large);
        if (large.document)
            run();
        g_large = nullptr;
        printPeakMemory();
    });
}
