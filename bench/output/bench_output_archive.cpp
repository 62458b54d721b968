// File › Create Archive… of a saved project with 1,000 idea spaces (a text
// figure each), zipped: the save-to copy in the private temporary folder,
// the zip and its delivery, until the run reports it is done. Nothing is
// painted but the progress window. Printed in ms.
#include "../BenchmarkMain.h"

#include "platform/DocumentControllerBase.h"
#include "platform/FileSystem.h"
#include "project/ProjectArchive.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tavlocore;

namespace {

constexpr int kIdeaSpaces = 1000;

// Document controller and project services in one object, so the opened document can be registered
// with it without the rest of the application. Its answers are fixed: no document belongs to a
// repository and no template is found.
class BenchServices : public platform::DocumentControllerBase, public project::ProjectDocumentServices {
public:
    bool isRepositoryDocument(const platform::Document*) const override { return false; }
    bool closingRepositories() const override { return false; }
    std::shared_ptr<TXAsset> findIdeaSpaceTemplateAssetWithUUID(const QString&) const override { return nullptr; }
    TXRepositoryManager& repositoryManager() const override { return repositories; }
    void refreshWidgetDataForProjectAtPath(const QString&) override {}

    // Mutable because repositoryManager() is const yet hands out a non-const reference.
    mutable TXRepositoryManager repositories{QString(), QString()};
};

// Builds the project on disk and closes it again, so the benchmark opens it from its file as a
// document. False means the project could not be created or saved.
bool makeProject(const QString& location)
{
    TXError error;
    auto project = TXProject::projectAtPathWithPassword(location, QString(), &error);
    if (!project)
        return false;
    TXOrganizerItemManager* organizer = project->organizerItemManager();
    for (int i = 0; i < kIdeaSpaces; ++i) {
        const auto drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Space %1").arg(i), nullptr, -1);
        auto figure = TXTextFigure::create();
        figure->setBounds(QRectF(40, 40, 300, 40));
        figure->setActiveText(TXAttributedString(QStringLiteral("The notes of idea space %1").arg(i)));
        drawing->layers().front()->addFigure(figure);
        organizer->closeDrawing(drawing);
    }
    // The result is kept rather than returned at once, so the project is closed after a failed
    // save too.
    const bool saved = project->saveOnSuccessClearEdits(true, &error);
    project->close();
    return saved;
}

void BM_ZippedArchiveOfAThousandIdeaSpaces(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString location = folder.filePath(QStringLiteral("Plan.tavlo"));
    // The short circuit matters: makeProject() runs only when the temporary folder exists.
    if (!folder.isValid() || !makeProject(location)) {
        state.SkipWithError("no project");
        return;
    }
    // Declared after the folder, so it is destroyed first, while the project's files are still
    // there.
    BenchServices services;
    auto* document = new project::ProjectDocument;
    platform::Error error;
    if (!document->initWithContentsOfURLOfType(QUrl::fromLocalFile(location), project::kProjectDocumentType, &error)) {
        state.SkipWithError("the project does not open");
        return;
    }
    services.addDocument(document);
    project::ProjectArchiveOptions options;
    options.zip = true;
    const QString chosen = folder.filePath(QStringLiteral("Plan Archive.tavlo"));
    bool delivered = false;
    qint64 bytes = 0;
    for (auto _ : state) {
        // A fresh loop each round is also the connection's context object, so the handler and its
        // captured references cannot outlive the round.
        QEventLoop loop;
        // The handler is connected after start() returns, so this relies on finished arriving
        // later, from the event loop; a signal sent inside start() would leave exec() waiting.
        project::ProjectArchive* run = project::ProjectArchive::start(document, chosen, options);
        QObject::connect(run, &project::ProjectArchive::finished, &loop, [&](bool done, const QString& destination) {
            delivered = done;
            // The size has to be read here, before the round's cleanup removes the zip.
            bytes = QFileInfo(destination).size();
            loop.quit();
        });
        loop.exec();
        state.PauseTiming();
        // Removes "Plan Archive.tavlo.zip" outside the measured time, so the next round finds the
        // name free again.
        platform::FileSystem::removeItem(chosen + QStringLiteral(".zip"));
        state.ResumeTiming();
    }
    // The delivery flag and size come from the last round alone; 1,536 bytes would show as 1.5
    // KiB.
    state.counters["idea spaces"] = kIdeaSpaces;
    state.counters["delivered"] = delivered ? 1 : 0;
    state.counters["zip KiB"] = double(bytes) / 1024.0;
    state.SetLabel("copy, zip and delivery; progress window only painted");
}

} // namespace

BENCHMARK(BM_ZippedArchiveOfAThousandIdeaSpaces)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
