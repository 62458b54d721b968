// Clear All Meta on 1,000 selected figures of a 10,000-figure idea space,
// through the real canvas of a project: every selected figure carries a
// percent complete, checkmark, rating, priority, dates, a duration, a
// resource, a tag (its own and its asset's) and a note, and loses them all
// as one undo step on the project's undo manager. Painting is not included:
// the window is shown once before the figures are measured and nothing is
// drawn in between. Printed in ms: the mean and the worst of the runs; one
// 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "ProjectCanvas.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/HVZoomScrollView.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/UndoManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>

using namespace tavlocore;

namespace {

constexpr int kFigures = 10000;
constexpr int kSelected = 1000;
constexpr int kColumns = 100;

struct MetaCanvas : ProjectCanvas {
    MetaCanvas()
        : ProjectCanvas(QStringLiteral("Tasks"), QSizeF(kColumns * 60, (kFigures / kColumns) * 40))
    {
        if (!project)
            return;
        auto set = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
        auto tag = TXAssetTag::assetTagWithNameImage(QStringLiteral("Urgent"));
        set->addTag(tag);
        project->addProjectTagSet(set);
        tagUUID = tag->uuid();
        TXResource resource = TXResource::resource();
        resource.setName(QStringLiteral("Ann"));
        resourceUUID = project->resourceManager()->addResource(resource).uuid();
        TXFigureList all;
        for (int i = 0; i < kFigures; ++i) {
            auto figure = TXTextFigure::create();
            figure->setBounds(QRectF((i % kColumns) * 60, (i / kColumns) * 40, 50, 30));
            figure->setActiveText(TXAttributedString(QStringLiteral("Task %1").arg(i)));
            if (i % (kFigures / kSelected) == 0) {
                const auto asset = project->assetLibrary()->addAssetOfTypeWithTitle(kTXAssetTypeFigureText,
                                                                                    QStringLiteral("Task"));
                figure->setAssetUUID(asset->uuid());
                selected.push_back(figure);
            }
            all.push_back(figure);
        }
        layer->addFigures(all);
        show();
        view->addFiguresAsOnlySelection(TXFigureList(selected.begin(), selected.end()));
    }

    // Every attribute Clear All Meta clears, outside any undo step.
    void giveMeta()
    {
        platform::UndoManager* undo = project->undoManager();
        undo->disableUndoRegistration();
        TXFigureMeta meta;
        meta.percentComplete = 40;
        meta.checkedValue = 1;
        meta.checkmarkVisible = true;
        meta.rating = 4;
        meta.priority = 2;
        meta.useStartDate = true;
        meta.startDate = QDateTime(QDate(2031, 3, 1), QTime(9, 0), Qt::UTC);
        meta.useDueDate = true;
        meta.dueDate = QDateTime(QDate(2031, 3, 9), QTime(17, 0), Qt::UTC);
        meta.taskDuration = 3;
        meta.resources.insert(resourceUUID, TXResourceInstance::resourceInstanceWithPercentComplete(30));
        meta.tagUUIDs = {tagUUID};
        for (const auto& figure : selected) {
            figure->setMeta(meta);
            figure->asset()->setTagUUIDs({tagUUID});
            figure->asset()->setNote(TXAttributedString(QStringLiteral("A note")));
        }
        undo->enableUndoRegistration();
    }

    bool isCleared() const
    {
        return std::all_of(selected.begin(), selected.end(), [](const auto& figure) {
            return figure->meta().isDefault() && figure->asset()->tagUUIDs().isEmpty() && !figure->asset()->hasNote();
        });
    }

    std::vector<std::shared_ptr<TXTextFigure>> selected;
    QString tagUUID;
    QString resourceUUID;
};

void BM_ClearAllMetaOnAThousandOfTenThousandFigures(benchmark::State& state)
{
    MetaCanvas canvas;
    if (!canvas.view) {
        state.SkipWithError("no project");
        return;
    }
    bool cleared = true;
    double worst = 0;
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        canvas.giveMeta();
        QElapsedTimer timer;
        timer.start();
        canvas.view->clearAllMeta(nullptr);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        total += seconds;
        ++runs;
        cleared = cleared && canvas.isCleared();
    }
    state.counters["figures"] = double(canvas.view->metaWorkingSet().size());
    state.counters["mean_ms"] = runs ? total / runs * 1000 : 0;
    state.counters["worst_ms"] = worst * 1000;
    state.counters["cleared"] = cleared ? 1 : 0;
    state.SetLabel("not painted");
}
BENCHMARK(BM_ClearAllMetaOnAThousandOfTenThousandFigures)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
