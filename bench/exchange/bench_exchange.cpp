// An OPML outline of 10,000 items, each with a note of about 2 KB (some
// 20 MB in all), brought in as a mind map the way Insert › File… does once
// the user answers "Mind Map": the file read and parsed, the map with its
// notes added to the real canvas and laid out. Then the same map exported
// as OPML (Export OPML's tree and the file written) and as a PDF through
// the project document's print path, as File › Export › PDF runs it.
// Each goal is under 1 s in Release. Printed in ms; median_ms is the
// median of the five runs.
#include "../BenchmarkMain.h"
#include "../../tests/support/DocumentServicesStandIn.h"
#include "../canvas/ProjectCanvas.h"

#include "canvas/transfer/PasteAsCollection.h"
#include "canvas/transfer/SelectionTextExport.h"
#include "output/PrintPath.h"

#include "platform/DocumentControllerBase.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectPrinting.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/parsing/TXCollectionParser.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

using namespace tavlocore;

namespace {

constexpr int kTopItems = 100;
constexpr int kItems = 10'000;
constexpr int kNoteCharacters = 2000;

const QString kOutlineTitle = QStringLiteral("Outline");

QByteArray noteOfItem(int index)
{
    QByteArray note = "Note of item " + QByteArray::number(index) + ":&#10;";
    static const QByteArray words = "a few words about the plan &amp; what comes next, ";
    while (note.size() < kNoteCharacters)
        note += words;
    return note;
}

QByteArray outlineItem(int index)
{
    return "<outline text=\"Item " + QByteArray::number(index) + "\" _note=\"" + noteOfItem(index)
         + "\" url=\"https://example.org/item/" + QByteArray::number(index) + "\"";
}

// 100 top items of 99 children each.
QString writeOutline(const QString& path)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml version=\"2.0\"><head><title>Outline"
                      "</title></head><body>\n";
    const int childrenEach = kItems / kTopItems - 1;
    int index = 0;
    for (int top = 0; top < kTopItems; ++top) {
        text += outlineItem(index++) + ">\n";
        for (int child = 0; child < childrenEach; ++child)
            text += "  " + outlineItem(index++) + "/>\n";
        text += "</outline>\n";
    }
    text += "</body></opml>\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

struct Outline {
    QTemporaryDir folder;
    QString path = writeOutline(folder.filePath(kOutlineTitle + QStringLiteral(".opml")));
};

Outline* g_outline = nullptr;

// What the import does with the file once the user chose a mind map.
std::shared_ptr<TXCollectionFigure> importAsMindMap(canvas::IdeaSpaceView& view, const QString& path)
{
    const auto parser = canvas::collectionParserOfView(view);
    if (!parser->parseOPMLFile(path))
        return nullptr;
    return view.addMindmapUsingParserWithDefaultTitle(parser.get(), kOutlineTitle);
}

// The runs' times, of which the median is printed beside the goal.
class Runs {
public:
    void start() { m_timer.start(); }
    void stop() { m_times.push_back(double(m_timer.nsecsElapsed()) / 1e6); }

    void report(benchmark::State& state) const
    {
        if (m_times.empty())
            return;
        std::vector<double> sorted = m_times;
        std::sort(sorted.begin(), sorted.end());
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.SetLabel("goal under 1000 ms");
    }

private:
    QElapsedTimer m_timer;
    std::vector<double> m_times;
};

size_t itemsOf(const TXCollectionFigure& map)
{
    return map.childrenOfFigureRecursively(nullptr, true).size();
}

void BM_ImportOPMLAsMindMap(benchmark::State& state)
{
    ProjectCanvas canvas(QStringLiteral("Import"), QSizeF(1024, 768));
    if (!canvas.project) {
        state.SkipWithError("no project");
        return;
    }
    canvas.show();
    size_t items = 0;
    Runs runs;
    for (auto _ : state) {
        runs.start();
        const auto map = importAsMindMap(*canvas.view, g_outline->path);
        runs.stop();
        state.PauseTiming();
        if (!map) {
            state.SkipWithError("the outline did not become a mind map");
            break;
        }
        items = itemsOf(*map);
        canvas.view->clearSelection();
        canvas.undo->disableUndoRegistration();
        canvas.layer->removeFigure(map);
        canvas.undo->enableUndoRegistration();
        canvas.undo->removeAllActions();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["items"] = double(items);
    runs.report(state);
}
BENCHMARK(BM_ImportOPMLAsMindMap)->Unit(benchmark::kMillisecond)->Iterations(5);

// A canvas holding the imported map, made outside the measurement.
struct ImportedMap {
    ImportedMap()
    {
        if (!canvas.project)
            return;
        canvas.show();
        map = importAsMindMap(*canvas.view, g_outline->path);
    }
    ProjectCanvas canvas{QStringLiteral("Exchange"), QSizeF(1024, 768)};
    std::shared_ptr<TXCollectionFigure> map;
};

void BM_ExportMindMapAsOPML(benchmark::State& state)
{
    ImportedMap imported;
    if (!imported.map) {
        state.SkipWithError("no imported map");
        return;
    }
    const QString target = imported.canvas.folder.filePath(QStringLiteral("Export.opml"));
    Runs runs;
    for (auto _ : state) {
        runs.start();
        const QString outline = imported.map->opmlOutlineForTree(nullptr);
        const bool written = canvas::writeExportedFile(target, outline.toUtf8());
        runs.stop();
        if (!written) {
            state.SkipWithError("the OPML file was not written");
            break;
        }
    }
    state.counters["items"] = double(itemsOf(*imported.map));
    state.counters["MB"] = double(QFileInfo(target).size()) / 1e6;
    runs.report(state);
}
BENCHMARK(BM_ExportMindMapAsOPML)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExportMindMapAsPDF(benchmark::State& state)
{
    ImportedMap imported;
    if (!imported.map) {
        state.SkipWithError("no imported map");
        return;
    }
    // The map saved, then its project opened as the document a window shows.
    ProjectCanvas& canvas = imported.canvas;
    const QString location = canvas.folder.filePath(QStringLiteral("Exchange.tavlo"));
    const QRectF mapBounds = imported.map->bounds();
    imported.map.reset();
    canvas.view->setDrawing(nullptr);
    canvas.project->organizerItemManager()->closeDrawing(canvas.drawing);
    canvas.drawing.reset();
    canvas.layer.reset();
    canvas.project->saveOnSuccessClearEdits(true, nullptr);
    canvas.project->close();
    canvas.project.reset();

    tavlo::test::DocumentServicesStandIn services;
    auto* document = new project::ProjectDocument;
    platform::Error error;
    if (!document->initWithContentsOfURLOfType(QUrl::fromLocalFile(location), project::kProjectDocumentType, &error)) {
        delete document;
        state.SkipWithError("the project did not open");
        return;
    }
    services.addDocument(document);
    const auto ideaSpaces =
        document->organizerItemManager()->publicDrawingAssetsUnderParentAssetWithoutRestriction(nullptr, 0);
    const QString target = canvas.folder.filePath(QStringLiteral("Export.pdf"));
    Runs runs;
    for (auto _ : state) {
        runs.start();
        const bool written = document->printIdeaSpaceAssetsForWindowToFileName(ideaSpaces, nullptr, target);
        runs.stop();
        if (!written) {
            state.SkipWithError("no PDF written");
            break;
        }
    }
    state.counters["map_height"] = mapBounds.height();
    state.counters["MB"] = double(QFileInfo(target).size()) / 1e6;
    runs.report(state);
}
BENCHMARK(BM_ExportMindMapAsPDF)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    PrivateSettingsFolders settings;
    return runBenchmarks<QApplication>(argc, argv, [](const std::function<void()>& run) {
        TXPreferences::registerDefaults();
        project::ProjectPrinting::install(&output::PrintPath::projectPrinting());
        Outline outline;
        g_outline = &outline;
        if (!outline.path.isEmpty())
            run();
        g_outline = nullptr;
        project::ProjectPrinting::install(nullptr);
    });
}
