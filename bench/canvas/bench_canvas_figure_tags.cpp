// Tags on 1,000 selected file figures of a 10,000-figure idea space, whose
// project holds 200 tag sets of 50 tags; every selected figure carries one
// tag of its own and another through its asset. Measured through the real
// canvas:
// - the context menu's tags submenu filled with its 10,000 items and their
//   check marks, and the same items without marks (the difference is what
//   the marks cost);
// - Format › Tags of a menu bar opened, then one set's submenu, their marks
//   set by validation as each opens;
// - one tag toggled on all of them (figure and asset written, one undo step).
// Not painted. Printed in ms: the mean and the worst of the runs; one 60 Hz
// frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "ProjectCanvas.h"

#include "canvas/IdeaSpaceView.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/MenuItem.h"
#include "platform/UndoManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace tavlocore;

namespace {

constexpr int kFigures = 10000;
constexpr int kSelected = 1000;
constexpr int kColumns = 100;
constexpr int kSets = 200;
constexpr int kTagsPerSet = 50;

struct TaggedCanvas : ProjectCanvas {
    TaggedCanvas()
        : ProjectCanvas(QStringLiteral("Tags"), QSizeF(kColumns * 60, (kFigures / kColumns) * 40))
    {
        if (!project)
            return;
        for (int s = 0; s < kSets; ++s) {
            auto set = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Set %1").arg(s));
            for (int t = 0; t < kTagsPerSet; ++t)
                set->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Tag %1-%2").arg(s).arg(t)));
            project->addProjectTagSet(set);
            sets.push_back(set);
        }
        toggled = sets.front()->tags().front()->uuid();
        TXFigureList all;
        for (int i = 0; i < kFigures; ++i) {
            auto figure = TXTextFigure::create();
            figure->setBounds(QRectF((i % kColumns) * 60, (i / kColumns) * 40, 50, 30));
            figure->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(i)));
            if (i % (kFigures / kSelected) == 0) {
                const auto asset = project->assetLibrary()->addAssetOfTypeWithTitle(kTXAssetTypeFigureText,
                                                                                    QStringLiteral("Item"));
                figure->setAssetUUID(asset->uuid());
                const int n = int(selected.size());
                figure->setTagUUIDs({sets.at(n % kSets)->tags().at(1)->uuid()});
                asset->setTagUUIDs({sets.at((n + 7) % kSets)->tags().at(2)->uuid()});
                selected.push_back(figure);
            }
            all.push_back(figure);
        }
        layer->addFigures(all);
        show();
        view->addFiguresAsOnlySelection(TXFigureList(selected.begin(), selected.end()));
    }

    bool allHold(bool held) const
    {
        return std::all_of(selected.begin(), selected.end(), [&](const auto& figure) {
            return figure->figureTagUUIDs().contains(toggled) == held
                && figure->asset()->isAssociatedWithTagUUID(toggled) == held;
        });
    }

    std::vector<std::shared_ptr<TXAssetTagSet>> sets;
    std::vector<std::shared_ptr<TXTextFigure>> selected;
    QString toggled;
};

struct Timing {
    double worst = 0;
    double total = 0;
    int runs = 0;
    void add(double seconds)
    {
        worst = std::max(worst, seconds);
        total += seconds;
        ++runs;
    }
    void report(benchmark::State& state) const
    {
        state.counters["mean_ms"] = runs ? total / runs * 1000 : 0;
        state.counters["worst_ms"] = worst * 1000;
    }
};

// The former items go as the event loop comes round between two openings,
// and glibc merges their memory then rather than in the next fill.
void letFormerItemsGo()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void fillContextTagsMenu(benchmark::State& state, bool marks)
{
    TaggedCanvas canvas;
    if (!canvas.view) {
        state.SkipWithError("no project");
        return;
    }
    Timing timing;
    QMenu menu;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        canvas.view->fillTagsMenuUpdateCheckmarksIncludePopoverTip(&menu, marks, false);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        timing.add(seconds);
        letFormerItemsGo();
    }
    timing.report(state);
    state.counters["sets"] = double(menu.actions().size());
    state.SetLabel("not painted");
}

void BM_TagsMenuMarksForAThousandFigures(benchmark::State& state)
{
    fillContextTagsMenu(state, true);
}
BENCHMARK(BM_TagsMenuMarksForAThousandFigures)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_TagsMenuItemsWithoutMarks(benchmark::State& state)
{
    fillContextTagsMenu(state, false);
}
BENCHMARK(BM_TagsMenuItemsWithoutMarks)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Format › Tags of a menu bar, filled without marks as the project window
// fills it; its marks come from validation as a menu opens, groups opened.
struct MainTagsMenu {
    explicit MainTagsMenu(canvas::IdeaSpaceView* view)
    {
        formatItem.setSubmenu(&format);
        bar.addAction(&formatItem);
        tagsItem = new platform::MenuItem(QStringLiteral("Tags"), QString(), QString(), &format);
        tagsItem->setSubmenu(new QMenu(&format));
        format.addAction(tagsItem);
        view->fillTagsMenuUpdateCheckmarks(tagsItem->submenu(), false);
    }
    QMenu* tags() const { return tagsItem->submenu(); }
    QMenu* setMenu(const QString& name) const
    {
        for (QAction* action : tags()->actions())
            if (action->text() == name)
                return action->menu();
        return nullptr;
    }

    QMenuBar bar;
    QMenu format;
    platform::MenuItem formatItem;
    platform::MenuItem* tagsItem = nullptr;
};

// One opening of a menu as a user does it: its items validated as it is
// about to show and as it shows, and laid out. Not painted.
double secondsToOpen(QMenu* menu)
{
    QElapsedTimer timer;
    timer.start();
    menu->popup(QPoint(0, 0));
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    menu->hide();
    return seconds;
}

void BM_MainMenuTagsMarksForAThousandFigures(benchmark::State& state)
{
    TaggedCanvas canvas;
    if (!canvas.view) {
        state.SkipWithError("no project");
        return;
    }
    MainTagsMenu main(canvas.view);
    // A set with tags on the selection, its own and through assets.
    QMenu* set = main.setMenu(QStringLiteral("Set 1"));
    if (!set || set->actions().size() < 3) {
        state.SkipWithError("no set");
        return;
    }
    Timing sets;
    Timing tags;
    for (auto _ : state) {
        const double setsSeconds = secondsToOpen(main.tags());
        const double tagsSeconds = secondsToOpen(set);
        state.SetIterationTime(setsSeconds + tagsSeconds);
        sets.add(setsSeconds);
        tags.add(tagsSeconds);
    }
    // Five of the 1,000 hold Tag 1-1 of their own and five Tag 1-2 through
    // their asset; none holds Tag 1-0.
    const auto stateOf = [set](int index) {
        return qobject_cast<platform::MenuItem*>(set->actions().at(index))->state();
    };
    const bool marked = stateOf(0) == platform::ControlStateValueOff
        && stateOf(1) == platform::ControlStateValueMixed && stateOf(2) == platform::ControlStateValueMixed;
    state.counters["sets_mean_ms"] = sets.runs ? sets.total / sets.runs * 1000 : 0;
    state.counters["sets_worst_ms"] = sets.worst * 1000;
    state.counters["tags_mean_ms"] = tags.runs ? tags.total / tags.runs * 1000 : 0;
    state.counters["tags_worst_ms"] = tags.worst * 1000;
    state.counters["marked"] = marked ? 1 : 0;
    state.SetLabel("Format > Tags, then a set's submenu; not painted");
}
BENCHMARK(BM_MainMenuTagsMarksForAThousandFigures)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ToggleATagOnAThousandFigures(benchmark::State& state)
{
    TaggedCanvas canvas;
    if (!canvas.view) {
        state.SkipWithError("no project");
        return;
    }
    Timing timing;
    bool written = true;
    bool oneStep = true;
    for (auto _ : state) {
        canvas.undo->removeAllActions();
        QElapsedTimer timer;
        timer.start();
        canvas.view->toggleTagUUID(canvas.toggled);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        timing.add(seconds);
        written = written && canvas.allHold(true);
        canvas.undo->undo();
        oneStep = oneStep && !canvas.undo->canUndo() && canvas.allHold(false);
    }
    timing.report(state);
    state.counters["written"] = written ? 1 : 0;
    state.counters["one_step"] = oneStep ? 1 : 0;
    state.SetLabel("not painted");
}
BENCHMARK(BM_ToggleATagOnAThousandFigures)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
