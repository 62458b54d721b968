// The canvas's mini dates popover for 1,000 selected figures of a 10,000
// figure idea space: figures whose dates all agree (every figure is read),
// figures whose dates all differ (the gathering stops once all is mixed),
// and 1,000 items of one list, each starting when the one before ends, so
// that every date is found through the items before it. Timed: the
// popover's refresh while it is shown. Printed in ms: mean and worst; one
// 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "../canvas/ProjectCanvas.h"
#include "TextCardBoard.h"

#include "project/FigureMiniMetaDatesViewController.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/meta/TXFigureMeta.h"

#include <QApplication>

#include <memory>

using namespace tavlocore;

namespace {

constexpr int kFigures = 10000;
constexpr int kSelected = 1000;
constexpr int kColumns = 100;

struct DatesBoard : ProjectCanvas {
    DatesBoard()
        : ProjectCanvas(QStringLiteral("Dates"), QSizeF(kColumns * 60, (kFigures / kColumns) * 40 + 2000))
    {
        if (!project)
            return;
        const QDateTime start(QDate(2031, 3, 3), QTime(9, 0));
        TXFigureList all;
        for (int i = 0; i < kFigures - kSelected; ++i) {
            auto shape = TXBaseShape::create();
            shape->setBounds(QRectF((i % kColumns) * 60, (i / kColumns) * 40, 50, 30));
            const int slot = i % 9;
            shape->setUseStartDate(true);
            shape->setStartDate(start);
            shape->setUseDueDate(true);
            shape->setDueDate(start.addDays(5));
            shape->setTaskDuration(2);
            if (slot == 1) {
                const int n = int(differing.size());
                shape->setUseStartDate(n % 2);
                shape->setStartDate(start.addDays(n));
                shape->setStartDateTechnique(n % 2);
                shape->setDueDate(start.addDays(n + 3));
                shape->setUseDoneDate(n % 3 == 0);
                shape->setTaskDuration(n);
                shape->setTaskDurationUnits(kTXDurationUnitDay + n % 4);
            }
            if (slot == 0 && agreeing.size() < size_t(kSelected))
                agreeing.push_back(shape);
            else if (slot == 1 && differing.size() < size_t(kSelected))
                differing.push_back(shape);
            all.push_back(shape);
        }
        layer->addFigures(all);

        // The list's items start when the one before ends; the first at a date of its own.
        auto list = TXCollectionFigure::create();
        layer->addFigure(list);
        list->moveToPoint(QPointF(0, (kFigures / kColumns) * 40 + 100));
        for (int i = 0; i < kSelected; ++i) {
            auto item = TXBaseShape::create();
            item->setBounds(QRectF(0, 0, 80, 20));
            list->addChildFigure(item, nullptr);
            item->setUseStartDate(true);
            item->setUseDueDate(true);
            item->setStartDate(start);
            item->setTaskDuration(1);
            listItems.push_back(item);
        }
        show();
        popover = std::make_unique<project::FigureMiniMetaDatesViewController>();
    }

    std::unique_ptr<project::FigureMiniMetaDatesViewController> popover;
    TXFigureList agreeing;
    TXFigureList differing;
    TXFigureList listItems;
};

DatesBoard* theBoard = nullptr;

const TXFigureList& selectionOf(const benchmark::State& state)
{
    switch (state.range(0)) {
    case 1:
        return theBoard->differing;
    case 2:
        return theBoard->listItems;
    default:
        return theBoard->agreeing;
    }
}

void BM_MiniDatesPopoverRefresh(benchmark::State& state)
{
    if (!theBoard || !theBoard->popover || !theBoard->view) {
        state.SkipWithError("no popover");
        return;
    }
    theBoard->view->addFiguresAsOnlySelection(selectionOf(state));
    theBoard->popover->showDatesForView(theBoard->view);
    QCoreApplication::processEvents();
    if (!theBoard->popover->popover()->isShown()) {
        state.SkipWithError("the popover did not show");
        return;
    }
    timeTurns(state, {}, [] { theBoard->popover->refreshDates(); });
    state.counters["figures"] = double(theBoard->popover->figures().size());
    theBoard->popover->popover()->close();
}

} // namespace

BENCHMARK(BM_MiniDatesPopoverRefresh)->Arg(0)->Arg(1)->Arg(2)->ArgName("agreeing0_differing1_list2")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theBoard);
}
