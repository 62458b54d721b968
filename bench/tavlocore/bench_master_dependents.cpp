// A master idea space changed and its 100 dependents brought in line, most
// of them not loaded: those are read, updated and staged for the next save.
// The second figure adds that save, which fsyncs, so it depends on the file
// system that holds TMPDIR.
#include "../BenchmarkMain.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using namespace tavlocore;

namespace {

// Builds a project with one master drawing and many dependents, closes it, opens it again and
// loads just a few of the dependents. Each round gives the master's first figure a new pen width,
// saves and closes the master off the clock, and then times updateAllDependentsOfMaster, in the
// second benchmark together with the project's save. The pen width follows from the round number,
// so it also serves as a mark: after its last round, the first benchmark looks for it in a
// dependent that was not loaded.
constexpr int kDependents = 100;
// Dependents the canvas has open while the master changes.
constexpr int kLoadedDependents = 10;
constexpr int kMasterFigures = 20;
constexpr int kOwnFigures = 20;

// Rows of ten, with shapes at even indexes and texts at odd ones: index 13 is a text at x 180, y
// top + 40. The master's 20 figures end at y 70, so a dependent's own, which start at 200, do not
// overlap them.
void addFigures(TXBaseDrawing& drawing, int count, double top)
{
    TXFigureList list;
    for (int i = 0; i < count; ++i) {
        const QRectF bounds((i % 10) * 60.0, top + (i / 10) * 40.0, 50, 30);
        if (i % 2 == 0) {
            auto shape = TXBaseShape::create();
            shape->setBounds(bounds);
            list.push_back(shape);
        } else {
            auto text = TXTextFigure::create();
            text->setBounds(bounds);
            text->setActiveText(TXAttributedString(QStringLiteral("Figure %1").arg(i)));
            list.push_back(text);
        }
    }
    drawing.topLayer()->addFigures(list);
}

struct MasterProject {
    QTemporaryDir folder;
    std::shared_ptr<TXProject> project;
    QString masterUUID;
    std::vector<std::shared_ptr<TXBaseDrawing>> loaded;

    bool make()
    {
        const QString path = folder.filePath(QStringLiteral("Masters.tavlo"));
        {
            auto built = TXProject::projectAtPathWithPassword(path, {});
            if (!built)
                return false;
            TXOrganizerItemManager& organizer = *built->organizerItemManager();
            auto master = organizer.createDrawingWithTitleParentAtIndex(QStringLiteral("Master"),
                                                                        organizer.masterIdeaspacesRootAsset(), -1);
            addFigures(*master, kMasterFigures, 0);
            // Kept as a string because the project that made the master is closed below; master()
            // uses it to find the asset in the reopened one.
            masterUUID = master->assetUUID();
            for (int i = 0; i < kDependents; ++i) {
                auto dependent = organizer.createDrawingWithTitleParentAtIndex(QStringLiteral("Day %1").arg(i),
                                                                               nullptr, -1);
                dependent->changeToMasterFromCurrentMaster(*master, nullptr);
                addFigures(*dependent, kOwnFigures, 200);
            }
            if (!built->saveOnSuccessClearEdits(true))
                return false;
            built->close();
        }
        project = TXProject::projectAtPathWithPasswordReadOnly(path, {}, false);
        if (!project)
            return false;
        TXOrganizerItemManager& organizer = *project->organizerItemManager();
        for (const TXAssetPointer& item : project->assetLibrary()->assetsOfType(kTXAssetTypeOrganizerIdeaSpace)) {
            // Takes dependents from the front of the list, while lastDependentTook takes the one
            // at the end. The two stay apart as long as kDependents is larger than
            // kLoadedDependents.
            if (int(loaded.size()) == kLoadedDependents)
                break;
            if (item->uuid() != masterUUID)
                loaded.push_back(organizer.loadDrawingWithAsset(item));
        }
        return true;
    }

    TXAssetPointer master() const { return project->assetLibrary()->assetWithUUID(masterUUID); }

    // The master edited as the canvas does: changed, saved, closed.
    bool editMaster(int round)
    {
        TXOrganizerItemManager& organizer = *project->organizerItemManager();
        auto drawing = organizer.loadDrawingWithAsset(master());
        if (!drawing)
            return false;
        // Widths run from 1 to 20: round 1 gives 2, round 19 gives 20 and round 20 gives 1.
        // Neighbouring rounds differ, so there is a change to pass on each time.
        drawing->figures().front()->setPenWidth(1 + round % 20);
        const bool saved = organizer.saveDrawingOnSuccessClearEdits(drawing, true);
        organizer.closeDrawing(drawing);
        return saved;
    }

    // The last dependent, never loaded here, holds the master's latest change.
    bool lastDependentTook(int round) const
    {
        TXOrganizerItemManager& organizer = *project->organizerItemManager();
        const TXAssetList ideaSpaces = project->assetLibrary()->assetsOfType(kTXAssetTypeOrganizerIdeaSpace);
        TXAssetPointer last;
        for (const TXAssetPointer& item : ideaSpaces) {
            if (item->uuid() != masterUUID)
                last = item;
        }
        auto drawing = last ? organizer.loadDrawingWithAsset(last) : nullptr;
        if (!drawing)
            return false;
        bool took = false;
        // One match is enough, since editMaster changes a single figure. Figures without a master
        // figure's UUID are passed over, so a dependent's own cannot match by chance. The round
        // must be the one last given to editMaster.
        for (const auto& figure : drawing->figures())
            took = took || (!figure->masterFigureUUID().isEmpty() && figure->penWidth() == 1 + round % 20);
        organizer.closeDrawing(drawing);
        return took;
    }

    // The loaded drawings are let go before their project is closed, and the folder, declared
    // first, is deleted after both.
    ~MasterProject()
    {
        loaded.clear();
        if (project)
            project->close();
    }
};

// The dependents brought in line (staged, not yet saved).
void BM_UpdateAllDependents(benchmark::State& state)
{
    MasterProject p;
    if (!p.make()) {
        state.SkipWithError("cannot make the project");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The round is raised before the edit, so after the loop it still names the last edit, as
        // lastDependentTook needs.
        if (!p.editMaster(++round)) {
            state.SkipWithError("cannot edit the master");
            return;
        }
        state.ResumeTiming();
        p.project->organizerItemManager()->updateAllDependentsOfMaster(p.master());
    }
    if (!p.lastDependentTook(round)) {
        state.SkipWithError("a dependent that is not loaded did not take the change");
        return;
    }
    state.counters["dependents"] = kDependents;
    state.counters["loaded"] = kLoadedDependents;
}
BENCHMARK(BM_UpdateAllDependents)->Unit(benchmark::kMillisecond);

// The same, with the save that writes them.
void BM_UpdateAllDependentsAndSave(benchmark::State& state)
{
    MasterProject p;
    if (!p.make()) {
        state.SkipWithError("cannot make the project");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!p.editMaster(++round)) {
            state.SkipWithError("cannot edit the master");
            return;
        }
        state.ResumeTiming();
        p.project->organizerItemManager()->updateAllDependentsOfMaster(p.master());
        // The save stays on the clock, so each round begins with the last one's updates already
        // written and none pile up.
        if (!p.project->saveOnSuccessClearEdits(true)) {
            state.SkipWithError("save failed");
            return;
        }
    }
}
BENCHMARK(BM_UpdateAllDependentsAndSave)->Unit(benchmark::kMillisecond);

} // namespace

// The BENCHMARK lines register both functions during static initialisation, so there is nothing
// left to register here.
int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
