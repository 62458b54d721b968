// The Insert popover of a real project window: the toolbar's Insert bringing
// it up on the selector (its 26 rows filled, laid out and painted), and the
// List row switching it to the gallery of the user's 200 list styles (the
// page made, its source list and grid filled, laid out and painted, the
// previews asked of the preview pool). Printed in ms, the median of 15 runs
// and the worst, each run a new showing as each click makes one; also how
// many previews were still being drawn off the main thread when the page
// was painted, at the first visit and later (the previews are kept). One 60 Hz frame is 16 ms.
#include "../BenchmarkMain.h"
#include "../BenchmarkTiming.h"
#include "../ProjectWindowLaunch.h"

#include "controls/lists/HVCollectionView.h"
#include "galleries/InsertFigurePopoverController.h"
#include "platform/ActionDispatch.h"
#include "project/GalleryController.h"
#include "project/GalleryDataItem.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRuns = 15;
constexpr int kStyles = 200;
constexpr double kFrame = 16.0;

bool makeProject(const QString& location)
{
    tavlocore::TXError error;
    auto project = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
    if (!project)
        return false;
    project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Board"), nullptr, -1);
    const bool saved = project->saveOnSuccessClearEdits(true, &error);
    project->close();
    return saved;
}

// The user's list styles, each its own pen colour, and the gallery set to show them.
void addListStyles()
{
    auto sample = tavlocore::TXCollectionFigure::create();
    sample->setLayout(tavlocore::TXCollectionLayout::layoutForKind(tavlocore::TXCollectionLayoutKind::List));
    sample->setupWithDefaultStyle();
    for (int index = 0; index < kStyles; ++index) {
        sample->setPenColor(QColor::fromHsv(index * 360 / kStyles, 200, 200));
        tavlocore::TXStyleManager::styleManager().addPersonalStyleInGroupWithNameWithStyle(
            sample->keyForStyleGroup(), QStringLiteral("List %1").arg(index + 1), sample->currentStyle());
    }
    const tavlocore::TXRepositoryManager& repositories = tavlocore::TXRepositoryManager::repositoryManager();
    platform::UserDefaults::standardUserDefaults().setObjectForKey(
        QStringLiteral("[%1] <styles>").arg(repositories.titleForRepository(repositories.personalPath())),
        sample->displayableKeyForStyleGroup() + QStringLiteral(" Gallery Selected Group"));
}

} // namespace

int main(int argc, char** argv)
{
    offscreenUnlessPlatformChosen();
    PrivateSettingsFolders settings;
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString location = folder.filePath(QStringLiteral("Board.tavlo"));
    if (!folder.isValid() || !makeProject(location)) {
        std::printf("the project was not made\n");
        return 1;
    }
    tavlo::bench::LaunchedProjectWindow launched = tavlo::bench::launchProjectWindow(location, 0);
    if (launched.problem) {
        std::printf("%s\n", launched.problem);
        return 1;
    }
    addListStyles();
    project::ProjectController* controller = launched.controller;
    controller->window()->setGeometry(QRect(0, 0, 1000, 700));
    tavlo::bench::settleEvents();
    auto* popover = qobject_cast<galleries::InsertFigurePopoverController*>(controller->insertFigurePopoverController());
    if (!popover) {
        std::printf("no insert popover\n");
        return 1;
    }

    std::vector<double> selectors;
    std::vector<double> galleries;
    int rows = 0;
    int styles = 0;
    int drawing = 0;
    int firstDrawing = 0;
    // One warm-up showing: the fonts and the first layout are the program's, not the popover's.
    for (int run = 0; run <= kRuns; ++run) {
        const double selector = milliseconds([&] {
            platform::sendAction(QStringLiteral("insertFigure:"), controller, nullptr);
            controller->insertFigurePopover()->window()->repaint();
        });
        rows = int(popover->selectorItems().size());
        tavlo::bench::settleEvents();

        project::GalleryController* page = nullptr;
        const double gallery = milliseconds([&] {
            popover->handleActionClickedOnIconShowInstantly(QStringLiteral("insertList"), false, false);
            page = qobject_cast<project::GalleryController*>(popover->insertItemController());
            if (page && page->galleryCollectionView())
                page->galleryCollectionView()->tile();
            controller->insertFigurePopover()->window()->repaint();
        });
        if (page) {
            styles = int(page->galleryDataItems().size());
            drawing = 0;
            for (const auto& item : page->galleryDataItems())
                if (const auto* style = dynamic_cast<const project::GalleryStyleDataItem*>(item.get()))
                    drawing += style->loadingImage ? 1 : 0;
            if (run == 0)
                firstDrawing = drawing;
        }
        controller->insertFigurePopover()->close();
        tavlo::bench::settleEvents();
        if (run > 0) {
            selectors.push_back(selector);
            galleries.push_back(gallery);
        }
    }

    const MedianAndWorst selector = medianAndWorst(selectors);
    const MedianAndWorst gallery = medianAndWorst(galleries);
    std::printf("| step | rows or styles | previews being drawn off the main thread (first visit, later) | median ms | "
                "worst ms | goal ms |\n");
    std::printf("|---|---|---|---|---|---|\n");
    std::printf("| popover comes up on the selector | %d | - | %.3f | %.3f | %.0f |\n", rows, selector.median,
                selector.worst, kFrame);
    std::printf("| List row switches to the gallery of styles | %d | %d, %d | %.3f | %.3f | %.0f |\n", styles,
                firstDrawing, drawing, gallery.median, gallery.worst, kFrame);
    return 0;
}
