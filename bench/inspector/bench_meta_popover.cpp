// The Meta popover on a real project window: 1,000 of the 10,000 figures of
// an idea space selected, in a project with 50 resources and 30 custom data
// keys, each selected figure holding 20 references, some resources and a
// value for every key. Once with figures that agree, once with figures
// that all differ, so that every page reads all of them. Timed: the
// popover's refresh while it is shown (every page, whichever shows), and
// the module's refresh that filters the bar's selection and refreshes the
// popover. Printed in ms: mean and worst; one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"

#include "app/AppDelegate.h"
#include "app/ApplicationResources.h"
#include "app/ApplicationSession.h"
#include "app/DocumentController.h"
#include "canvas/IdeaSpaceView.h"
#include "hvcore/Version.h"
#include "inspector/InspectorController.h"
#include "inspector/meta/FigureMetaInspectorController.h"
#include "inspector/meta/FigureMetaPopoverController.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXCustomDataKey.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXReference.h"
#include "tavlocore/meta/TXReferenceType.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResource.h"
#include "tavlocore/meta/TXResourceInstance.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace tavlocore;

namespace {

// slotOf divides this by kSelected, so it has to stay a whole multiple of it: 10,000 / 1,000 gives
// ten slots of 1,000 figures each. It also sets the board's height, 10,000 / 100 columns = 100
// rows of 40 units.
constexpr int kFigures = 10000;
constexpr int kSelected = 1000;
constexpr int kColumns = 100;
constexpr int kResources = 50;
constexpr int kKeys = 30;
constexpr int kReferences = 20;
constexpr int kResourcesPerFigure = 5;

// Of every ten figures the first is of the agreeing selection, the second
// of the differing one.
int slotOf(int index)
{
    // Figures 0, 10, 20 and so on fall in slot 0, and 1, 11, 21 in slot 1. makeProject and
    // MetaBoard both split by this rule, so the figures given meta data are the ones selected
    // later.
    return index % (kFigures / kSelected);
}

// The project as saved: one idea space of text cards and the meta data.
bool makeProject(const QString& location)
{
    TXError error;
    auto project = TXProject::projectAtPathWithPassword(location, QString(), &error);
    if (!project)
        return false;
    QList<TXResource> resources;
    // The objects the manager returns are kept, because the figures refer to resources by their
    // UUIDs further down.
    for (int i = 0; i < kResources; ++i)
        resources << project->resourceManager()->addResource(TXResource::resourceWithNameEmailImage(
            QStringLiteral("Person %1").arg(i), QStringLiteral("person%1@example.com").arg(i), QImage()));
    QList<TXCustomDataKey> keys;
    for (int i = 0; i < kKeys; ++i) {
        TXCustomDataKey key = TXCustomDataKey::customDataKey();
        key.setName(QStringLiteral("Key %1").arg(i));
        // Odd keys hold numbers. The loop that sets the figures' values uses the same k % 2 test,
        // so the two have to change together.
        if (i % 2)
            key.setNumberStyle(TXCustomDataKey::kNumberStyleDecimal);
        keys << project->customDataKeyManager()->addCustomDataKey(key);
    }
    const TXReferenceType type = project->referenceTypeManager()->addReferenceType(
        TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Source"), QColor(200, 40, 40)));
    QStringList jumps;
    // Twice as many targets as one figure takes, so that the window of 20 can slide from figure to
    // figure. Start 0 takes targets 0 to 19, while start 25 takes 25 to 39 and then 0 to 4, with
    // no target twice in one figure.
    for (int i = 0; i < kReferences * 2; ++i) {
        const TXBaseJumpTarget target =
            TXBaseJumpTarget::jumpTargetWithURL(QUrl(QStringLiteral("https://example.com/page/%1").arg(i)));
        jumps << project->jumpUUIDForJumpTarget(target);
    }

    const auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(
        QStringLiteral("Board"), nullptr, -1);
    drawing->setSize(QSizeF(kColumns * 60, (kFigures / kColumns) * 40));
    TXFigureList all;
    for (int i = 0; i < kFigures; ++i) {
        auto figure = TXTextFigure::create();
        figure->setupWithDefaultStyle();
        figure->setBounds(QRectF((i % kColumns) * 60, (i / kColumns) * 40, 50, 30));
        figure->setActiveText(TXAttributedString(QStringLiteral("Card %1").arg(i)));
        const auto asset =
            project->assetLibrary()->addAssetOfTypeWithTitle(kTXAssetTypeFigureText, QStringLiteral("Card"));
        figure->setAssetUUID(asset->uuid());
        const int slot = slotOf(i);
        // Slots 2 to 9 get no meta data. In slot 0, n is 0 for every figure, so all 1,000 carry
        // the same values. In slot 1, n counts 0 to 999: figure 251 has n = 25, hence 25 percent,
        // priority 1, rating 1, resources 25 to 29, "v25" for the even keys and 25 + k for the odd
        // ones.
        if (slot <= 1) {
            // The differing figures each take other values and references.
            const int n = slot == 1 ? i / (kFigures / kSelected) : 0;
            figure->setPercentComplete(n % 101);
            figure->setPriority(n % 6);
            figure->setRating(n % 6);
            // Slot 0 uses a flag location that slot 1 never takes, and slot 1 alternates between
            // two by the parity of n.
            figure->setFlagLocation(slot == 1 ? (n % 2 ? 4 : 64) : 16);
            for (int r = 0; r < kReferences; ++r)
                figure->addReference(
                    TXReference::referenceOfTypeUUIDToJumpUUID(type.uuid(), jumps[(r + n) % jumps.size()]));
            for (int r = 0; r < kResourcesPerFigure; ++r)
                figure->associateWithResourceUUIDWithInfo(
                    resources[(r + n) % kResources].uuid(),
                    TXResourceInstance::resourceInstanceWithPercentComplete((r * 20 + n) % 101));
            for (int k = 0; k < kKeys; ++k)
                figure->setValueForCustomDataKeyUUID(k % 2 ? QVariant(double(n + k)) : QVariant(QStringLiteral("v%1").arg(n)),
                                                     keys[k].uuid());
        }
        all.push_back(figure);
    }
    drawing->topLayer()->addFigures(all);
    // The project is closed whether or not the save succeeded, and the result is returned
    // afterwards. The session then opens the saved project from its path instead of sharing this
    // object.
    const bool saved = project->saveOnSuccessClearEdits(true, &error);
    project->close();
    return saved;
}

// Lets the application catch up without blocking: each pass handles what is pending, and the later
// passes pick up work that an earlier one queued or whose timer has run out since. It promises no
// particular result, so callers that need one check for it afterwards.
void settle()
{
    for (int turn = 0; turn < 6; ++turn)
        QCoreApplication::processEvents();
}

// Brings up the application on the made project and keeps the pointers the benchmarks work
// through. Each step of the constructor needs the one before. The first that fails puts its reason
// in problem and returns, leaving the later pointers null, so problem has to be checked before any
// of them is used.
struct MetaBoard {
    MetaBoard()
    {
        const QString location = folder.filePath(QStringLiteral("Meta.tavlo"));
        if (!folder.isValid() || !makeProject(location)) {
            problem = "the project was not made";
            return;
        }
        // The settings and the resources folder are in place before the session is made and
        // launched, so they hold from its first step.
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setObjectForKey(app::kAgreementDate, QStringLiteral("DisplayedEULA"));
        defaults.setIntegerForKey(1000, QStringLiteral("Displayed Welcome Project"));
        defaults.setIntegerForKey(qint64(hvcore::majorVersion()), QStringLiteral("Max Major Version"));
        defaults.setBoolForKey(false, kTXPreferencesGeneralOpenUntitled);
        app::setApplicationResourcesFolder(QStringLiteral(TAVLO_RESOURCES_PATH));
        session = std::make_unique<app::ApplicationSession>();
        session->launch({QUrl::fromLocalFile(location)});
        // The window opens, then shows its idea space, over a few turns.
        canvas::IdeaSpaceView* view = nullptr;
        // The document, its controller and the view may each appear in a different turn, so all
        // are looked up afresh on every pass. The wait ends early only when the drawing reports
        // all 10,000 figures, not as soon as a view exists, and it gives up after 20 seconds.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            settle();
            const QList<project::ProjectDocument*> open = session->documentController().nonRepositoryDocuments();
            controller = open.isEmpty() ? nullptr : open.last()->projectController();
            view = controller ? qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView()) : nullptr;
            if (view && view->drawing() && view->drawing()->figures().size() == std::size_t(kFigures))
                break;
        }
        if (!view || !view->drawing()) {
            // A controller without a usable view means the window came up but its idea space did
            // not, while no controller means no project window was found at all.
            problem = controller ? "the window shows no idea space" : "the project window did not open";
            return;
        }
        const TXFigureList figures = view->drawing()->figures();
        // The position in this list stands for the index used in makeProject, so the split depends
        // on the drawing returning its figures in the order they were added. Slots 2 to 9 go into
        // neither selection.
        for (int i = 0; i < int(figures.size()); ++i) {
            const QVariant object = QVariant::fromValue(figures[i]);
            if (slotOf(i) == 0)
                agreeing.append(object);
            else if (slotOf(i) == 1)
                differing.append(object);
        }
        bar = qobject_cast<inspector::InspectorController*>(controller->inspectorController());
        if (!bar) {
            problem = "the window has no inspector bar";
            return;
        }
        // The bar receives the agreeing figures before the popover is opened, so it opens over a
        // real selection. measure replaces that selection for each run.
        bar->refreshWithSelectedObjectsWorker(agreeing);
        settle();
        module = qobject_cast<inspector::FigureMetaInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("FigureMetaInspectorController")));
        if (!module) {
            problem = "the bar has no Meta module";
            return;
        }
        module->showMetaPopover(module->metaButton());
        settle();
        // Asked for only after the button's action and a few event turns. The popover has to be
        // really on screen, since the refresh is to be timed while it is shown.
        popover = module->metaPopoverController();
        if (!popover || !popover->popover() || !popover->popover()->isShown())
            problem = "the Meta popover did not open";
    }

    ~MetaBoard()
    {
        // These pointers are borrowed and never deleted here, so they are cleared before the
        // session ends. The last settle handles what the teardown queued while the project's
        // folder is still there.
        popover = nullptr;
        module = nullptr;
        bar = nullptr;
        session.reset();
        settle();
    }

    // Holds the project file. It is removed with the members, after the destructor's body has
    // ended the session that has the project open.
    QTemporaryDir folder;
    std::unique_ptr<app::ApplicationSession> session;
    project::ProjectController* controller = nullptr;
    inspector::InspectorController* bar = nullptr;
    inspector::FigureMetaInspectorController* module = nullptr;
    inspector::FigureMetaPopoverController* popover = nullptr;
    QVariantList agreeing;
    QVariantList differing;
    // Null means the board is ready. Otherwise it points to a string literal, which measure hands
    // on as the reason for skipping.
    const char* problem = nullptr;
};

// Nothing here assigns it: main hands it to runBenchmarksSharing, and measure treats null as a
// reason to skip.
MetaBoard* theBoard = nullptr;

// Shared by the three benchmarks. The first argument of each registration has to be the selection,
// 0 for agreeing and 1 for differing, and work runs only once the board is known to be usable.
void measure(benchmark::State& state, const std::function<void()>& work)
{
    if (!theBoard || theBoard->problem) {
        state.SkipWithError(theBoard && theBoard->problem ? theBoard->problem : "no board");
        return;
    }
    // Changing the selection and the events that follow happen once, ahead of the loop, so their
    // cost stays out of the figures.
    theBoard->bar->refreshWithSelectedObjectsWorker(state.range(0) ? theBoard->differing : theBoard->agreeing);
    settle();
    double worst = 0;
    double total = 0;
    int runs = 0;
    // Only work is inside the timer. The loop does not run the event queue between turns, so
    // anything a refresh posts for later is not counted.
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        // Google Benchmark expects seconds here and uses them only because the registrations ask
        // for manual time. The counters below turn the same seconds into ms: 20 runs totalling 0.1
        // s give a mean of 5.
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        total += seconds;
        ++runs;
    }
    state.counters["mean_ms"] = runs ? total / runs * 1000 : 0;
    state.counters["worst_ms"] = worst * 1000;
    // Shows in the output how many figures the popover really held, to be compared with the 1,000
    // selected.
    state.counters["figures"] = double(theBoard->popover->figures().size());
    // While the shelf shows the inspector, the module refreshes its copy too.
    state.counters["shelf"] = theBoard->bar->isInspectorShelfVisible() ? 1 : 0;
}

void BM_MetaPopoverRefresh(benchmark::State& state)
{
    measure(state, [] { theBoard->popover->refresh(); });
}

// One page's share of the refresh, to tell where the time goes.
void BM_MetaPageRefresh(benchmark::State& state)
{
    using Popover = inspector::FigureMetaPopoverController;
    // The benchmark's second argument is an index into this table, so page 3 is Actions. The range
    // 0 to 5 in the registration has to follow any change here, since the index is not checked.
    static const std::pair<const char*, void (Popover::*)()> pages[] = {
        {"Meta", &Popover::refreshMeta},           {"Dates", &Popover::refreshDates},
        {"Resources", &Popover::refreshResources}, {"Actions", &Popover::refreshActions},
        {"Custom Data", &Popover::refreshCustomData}, {"References", &Popover::refreshReferences}};
    const auto& [name, refresh] = pages[state.range(1)];
    state.SetLabel(name);
    // The member is called on the popover inside the lambda, so theBoard is touched only after
    // measure has checked it.
    measure(state, [refresh] { (theBoard->popover->*refresh)(); });
}

void BM_MetaModuleRefresh(benchmark::State& state)
{
    // The bar's selection stays as measure set it, so each turn filters the same 1,000 objects
    // again.
    measure(state, [] { theBoard->module->refresh(); });
}

} // namespace

BENCHMARK(BM_MetaPopoverRefresh)->Arg(0)->Arg(1)->ArgName("differing")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(20);
// The product gives 12 runs, both selections for each of the six pages, with 10 timed turns
// apiece.
BENCHMARK(BM_MetaPageRefresh)->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5}})->ArgNames({"differing", "page"})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MetaModuleRefresh)->Arg(0)->Arg(1)->ArgName("differing")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    // Lives until runBenchmarksSharing has returned, so it is in force while the board writes its
    // user defaults.
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theBoard);
}
