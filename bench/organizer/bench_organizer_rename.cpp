// Renaming an organizer item that 200 figures link to, in a project of
// 1,000 idea spaces: 100 of them hold two linking texts each, the other 900
// a text without links. Measured is the whole rename as the title field
// commits it (the title change, the link index's lookup, reading the idea
// spaces that hold the links, rewriting the 200 texts, saving the renamed
// item's own idea space), without painting. Between rounds, outside the
// time, the project is saved so that every idea space is out of memory
// again. "ideaSpacesRead" counts the idea spaces in memory right after the
// rename, i.e. those read to rewrite links (the goal: the 100 that link,
// not the 900 others; the item's own idea space, read and let go again as
// the rename saves it, is not among them); "rewritten" how many of the 200
// texts show the new title. Goal: under 50 ms.
#include "../BenchmarkMain.h"

#include "organizer/OrganizerCellViews.h"
#include "organizer/OrganizerController.h"
#include "QuietOrganizerHost.h"

#include "controls/lists/HVOutlineView.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kIdeaSpaces = 1000;
constexpr int kLinkingIdeaSpaces = 100;
constexpr int kLinksPerIdeaSpace = 2;

using Host = bench::QuietOrganizerHost;

std::shared_ptr<tavlocore::TXTextFigure> addText(tavlocore::TXBaseDrawing& drawing, const QString& text, int index)
{
    auto figure = tavlocore::TXTextFigure::create();
    figure->setBounds(QRectF(20, 20 + 50 * index, 300, 40));
    figure->setActiveText(tavlocore::TXAttributedString(text));
    drawing.topLayer()->addFigure(figure);
    return figure;
}

struct LinkedProject {
    LinkedProject()
    {
        project = tavlocore::TXProject::projectAtPathWithPassword(folder.path() + QStringLiteral("/Bench.tavlo"), {});
        manager = project->organizerItemManager();
        library = project->assetLibrary();
        const auto section = manager->defaultParentAsset();
        const auto planDrawing = manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Plan"), section, -1);
        plan = library->assetWithUUID(planDrawing->assetUUID());
        manager->closeDrawing(planDrawing);
        const QString link =
            tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(plan->uuid()).encodedAsRelativeHyperlinkURL().toString();
        // The linking idea spaces spread through the list, one in ten.
        for (int index = 0; index < kIdeaSpaces; ++index) {
            const auto drawing =
                manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Idea Space %1").arg(index), section, -1);
            if (index % (kIdeaSpaces / kLinkingIdeaSpaces) == 0) {
                for (int copy = 0; copy < kLinksPerIdeaSpace; ++copy)
                    linked.push_back(
                        {drawing->assetUUID(), addText(*drawing, QStringLiteral("See [Plan](%1) now").arg(link), copy)->uuid()});
            } else {
                addText(*drawing, QStringLiteral("Nothing linked here"), 0);
            }
            manager->closeDrawing(drawing);
        }
        project->saveOnSuccessClearEdits(true);

        host.bound = project;
        controller = std::make_unique<organizer::OrganizerController>();
        controller->view()->resize(300, 700);
        controller->view()->show();
        controller->projectOpening(&host);
        controller->selectSectionWithUUID(section->uuid());
        QApplication::processEvents();
    }

    ~LinkedProject()
    {
        controller->projectClosing();
        controller.reset();
        project->close();
    }

    // The plan's title field in its row, as the user edits it.
    organizer::OrganizerTitleTextField* titleField() const
    {
        organizer::HVTreeNode* node = controller->organizerNodeForAsset(plan);
        const int row = node ? controller->organizerOutlineView()->rowForItem(node) : -1;
        auto* cell = qobject_cast<organizer::OrganizerTableCellView*>(
            controller->organizerOutlineView()->viewAtColumnRowMakeIfNecessary(0, row, true));
        return cell ? qobject_cast<organizer::OrganizerTitleTextField*>(cell->secondaryTextField()) : nullptr;
    }

    // How many linking texts show the title; reads the idea spaces.
    int textsShowing(const QString& title) const
    {
        int count = 0;
        for (const auto& [assetUUID, figureUUID] : linked) {
            const auto drawing = manager->weakDrawingWithAsset(library->assetWithUUID(assetUUID));
            const auto figure = drawing ? drawing->findFigureWithUUID(figureUUID) : nullptr;
            if (figure && figure->activeText().string().startsWith(QStringLiteral("See [%1](").arg(title)))
                ++count;
        }
        return count;
    }

    QTemporaryDir folder;
    std::shared_ptr<tavlocore::TXProject> project;
    tavlocore::TXOrganizerItemManager* manager = nullptr;
    std::shared_ptr<tavlocore::TXAssetLibrary> library;
    tavlocore::TXAssetPointer plan;
    std::vector<std::pair<QString, QString>> linked;
    Host host;
    std::unique_ptr<organizer::OrganizerController> controller;
};

LinkedProject* g_project = nullptr;

void BM_RenameLinkedFromTwoHundredFigures(benchmark::State& state)
{
    LinkedProject& linked = *g_project;
    const QString titles[] = {QStringLiteral("Project Plan"), QStringLiteral("Plan")};
    int round = 0;
    std::size_t read = 0;
    int rewritten = 0;
    for (auto _ : state) {
        state.PauseTiming();
        organizer::OrganizerTitleTextField* field = linked.titleField();
        if (!field) {
            state.SkipWithError("the item's title field is missing");
            break;
        }
        const QString title = titles[round++ % 2];
        field->beginTitleEditing();
        field->setText(title);
        state.ResumeTiming();

        field->commitTitleEditing();

        state.PauseTiming();
        read = linked.manager->loadedDrawings().size();
        rewritten = linked.textsShowing(title);
        // Out of memory again for the next round.
        linked.project->saveOnSuccessClearEdits(true);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["ideaSpaces"] = kIdeaSpaces;
    state.counters["ideaSpacesRead"] = double(read);
    state.counters["rewritten"] = rewritten;
}
BENCHMARK(BM_RenameLinkedFromTwoHundredFigures)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv, [](const std::function<void()>& run) {
        LinkedProject project;
        g_project = &project;
        run();
        g_project = nullptr;
    });
}
