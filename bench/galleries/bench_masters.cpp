// The masters panel of a project window shown offscreen, over a project of
// 500 master idea spaces.
//
//   reload                the rows read again from the organizer, the table
//                         reloaded with the selection kept, the visible cells
//                         made (previews, titles) and the panel painted
//   drop reordering 100   100 selected masters (every fifth) dropped into
//                         the gap before row 250: each moved in the outline,
//                         the rows read again, the remembered master selected
//                         and the panel painted
//   100 asset notices     removal notices of a listed master 10 ms apart on
//                         a manual clock: how many reloads they give and when
//                         the one reload comes after the last notice
//
// Printed in ms, the median of 15 runs and the worst; one 60 Hz frame is
// 16 ms.
#include "../BenchmarkMain.h"
#include "../BenchmarkTiming.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVTableView.h"
#include "platform/Clock.h"
#include "platform/Document.h"
#include "project/MastersController.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {

constexpr int kMasters = 500;
constexpr int kDragged = 100;
constexpr int kDropRow = 250;
constexpr int kNotices = 100;
constexpr int kRuns = 15;
constexpr double kFrame = 16.0;

bool makeMastersProject(const QString& location)
{
    tavlocore::TXError error;
    auto project = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
    if (!project)
        return false;
    tavlocore::TXOrganizerItemManager* manager = project->organizerItemManager();
    manager->closeDrawing(manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Ideas"), nullptr, 0));
    for (int i = 0; i < kMasters; ++i)
        manager->closeDrawing(manager->createDrawingWithTitleParentAtIndex(
            QStringLiteral("Master %1").arg(i), manager->masterIdeaspacesRootAsset(), -1));
    const bool saved = project->saveOnSuccessClearEdits(true, &error);
    project->close();
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    offscreenUnlessPlatformChosen();
    PrivateSettingsFolders settings;
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString location = folder.filePath(QStringLiteral("Masters.tavlo"));
    if (!makeMastersProject(location)) {
        std::fprintf(stderr, "the project of masters could not be made\n");
        return 1;
    }

    auto* document = new project::ProjectDocument;
    platform::Error error;
    if (!document->initWithContentsOfURLOfType(QUrl::fromLocalFile(location), project::kProjectDocumentType, &error)) {
        std::fprintf(stderr, "the project did not open: %s\n", qPrintable(error.localizedDescription));
        return 1;
    }
    auto* controller = new project::ProjectController;
    document->addWindowController(controller);
    controller->showWindow(nullptr);
    controller->window()->resize(1400, 900);
    controller->showMasters(nullptr);
    QCoreApplication::processEvents();
    project::MastersController* masters = controller->mastersController();
    controls::HVTableView* table = masters->mastersTableView();
    QWidget* panel = masters->view();
    tavlocore::TXOrganizerItemManager* manager = controller->project()->organizerItemManager();
    const auto root = manager->masterIdeaspacesRootAsset();

    // Reload, one warm-up run first.
    table->selectRowIndexesByExtendingSelection({3}, false);
    std::vector<double> reloads;
    for (int run = 0; run <= kRuns; ++run) {
        const double time = milliseconds([&] {
            masters->reloadResults();
            table->tile();
            panel->repaint();
        });
        if (run > 0)
            reloads.push_back(time);
    }
    const int rows = int(masters->resultingMasterAssets().size());

    // Drops reordering 100 rows; each run starts from the same order.
    QList<int> dragged;
    for (int i = 0; i < kDragged; ++i)
        dragged << i * (kMasters / kDragged);
    const tavlocore::TXAssetList original = masters->resultingMasterAssets();
    std::vector<double> drops;
    std::vector<double> starts;
    bool reordered = true;
    for (int run = 0; run <= kRuns; ++run) {
        for (int i = 0; i < original.size(); ++i)
            manager->insertChildOrganizerAssetOfParentAssetAtIndex(original.at(i), root, i);
        masters->reloadResults();
        table->selectRowIndexesByExtendingSelection(dragged, false);
        std::unique_ptr<QMimeData> data;
        const double start = milliseconds([&] { data.reset(table->mimeDataForDraggedRows(dragged)); });
        controls::DraggingInfo info;
        info.draggingPasteboard = data.get();
        info.draggingSource = table;
        info.draggingSourceOperationMask = Qt::MoveAction | Qt::CopyAction;
        const double drop = milliseconds([&] {
            masters->tableViewAcceptDropRowDropOperation(table, info, kDropRow, controls::TableViewDropOperation::Above);
            table->tile();
            panel->repaint();
        });
        const tavlocore::TXAssetList after = masters->resultingMasterAssets();
        reordered = reordered && after.size() == original.size() && after.at(kDropRow - kDragged / 2) == original.at(0);
        if (run > 0) {
            drops.push_back(drop);
            starts.push_back(start);
        }
    }

    // Notices on a manual clock.
    platform::ManualClock clock;
    platform::Clock::setCurrent(&clock);
    const auto listed = masters->resultingMasterAssets().first();
    const int before = masters->reloadCount();
    for (int notice = 0; notice < kNotices; ++notice) {
        controller->project()->notificationCenter()->postNotificationName(tavlocore::kTXAssetLibraryRemovedAsset,
                                                                          listed.get());
        clock.advance(10);
    }
    qint64 waited = 10;
    while (masters->reloadCount() == before && waited < 2000) {
        clock.advance(1);
        ++waited;
    }
    clock.advance(2000);
    const int reloadsAfterNotices = masters->reloadCount() - before;
    platform::Clock::setCurrent(nullptr);

    const MedianAndWorst reload = medianAndWorst(reloads);
    const MedianAndWorst drop = medianAndWorst(drops);
    const MedianAndWorst start = medianAndWorst(starts);
    std::printf("| step | rows | median ms | worst ms | goal ms |\n");
    std::printf("|---|---|---|---|---|\n");
    std::printf("| reload (rows, table, visible cells, paint) | %d | %.3f | %.3f | %.0f |\n", rows, reload.median,
                reload.worst, kFrame);
    std::printf("| drop reordering %d rows before row %d%s | %d | %.3f | %.3f | %.0f |\n", kDragged, kDropRow,
                reordered ? "" : " (ORDER WRONG)", rows, drop.median, drop.worst, kFrame);
    std::printf("| drag data of %d rows (row items, package of the masters) | %d | %.3f | %.3f | - |\n", kDragged,
                rows, start.median, start.worst);
    std::printf("\n%d asset notices 10 ms apart: %d reload(s), %lld ms after the last notice (goal: 1, 250 ms)\n",
                kNotices, reloadsAfterNotices, static_cast<long long>(waited));

    document->close();
    QCoreApplication::processEvents();
    return 0;
}
