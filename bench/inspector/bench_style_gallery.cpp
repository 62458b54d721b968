// The Figure popover's style gallery over a personal repository of 500
// figure styles, on its Extras page in the bar popover. Timed: a fill that
// builds every entry (previews forgotten first, so the shown ones are asked
// for again), and a refill for the same figure with nothing changed.
// Printed in ms: mean and worst; one 60 Hz frame is 16.7 ms. Counters: the
// entries, those shown, the previews asked for per fill and the entries
// built again by a refill.
#include "../BenchmarkMain.h"
#include "TextCardBoard.h"

#include "controls/lists/HVCollectionView.h"
#include "inspector/FigureShapeInspectorController.h"
#include "inspector/FigureShapePopoverController.h"
#include "inspector/StyleGallery.h"
#include "project/GalleryStylePreviewManager.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QApplication>

using namespace tavlocore;

namespace {

constexpr int kStyles = 500;

// Sets up one figure, the styles, the bar and the open popover, in that order. gallery is assigned
// last, so a null gallery tells both benchmarks that some earlier step failed.
struct GalleryBoard : ProjectCanvas {
    GalleryBoard()
        : ProjectCanvas(QStringLiteral("Styles"), QSizeF(1200, 800))
    {
        if (!project)
            return;
        shape = TXBaseShape::create();
        shape->setupWithDefaultStyle();
        shape->setBounds(QRectF(100, 100, 120, 60));
        layer->addFigures({shape});
        for (int n = 0; n < kStyles; ++n) {
            auto look = TXBaseShape::create();
            look->setupWithDefaultStyle();
            // Spreads the hues over the circle, from 0 for the first style to 499 * 360 / 500 =
            // 359 for the last. Integer division lets some neighbours share a hue: styles 0 and 1
            // both get 0.
            look->setFillColor(QColor::fromHsv(n * 360 / kStyles, 160, 220));
            // The styles go to the shared style manager, not to the project, and are there before
            // the bar is made. Names are padded to three digits, as in "Style 007", so sorting by
            // name keeps the number order.
            TXStyleManager::styleManager().addPersonalStyleInGroupWithNameWithStyle(
                kTXStyleGroupFigure, QStringLiteral("Style %1").arg(n, 3, 10, QLatin1Char('0')), look->currentStyle());
        }
        show();
        bar = inspector::InspectorController::defaultViewController();
        bar->view()->resize(1400, 27);
        bar->view()->show();
        QCoreApplication::processEvents();
        // The cast to the base pointer makes the variant hold the figure type that the bar's
        // selections carry elsewhere in these benchmarks.
        bar->refreshWithSelectedObjectsWorker({QVariant::fromValue(std::shared_ptr<TXBaseFigure>(shape))});
        module = qobject_cast<inspector::FigureShapeInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("FigureShapeInspectorController")));
        if (!module)
            return;
        module->showShapePopover(module->shapeButton());
        QCoreApplication::processEvents();
        popover = module->shapePopoverController();
        if (!popover)
            return;
        popover->selectTabWithLabel(QStringLiteral("Extras"));
        gallery = popover->styleGallery();
        QComboBox* repositories = gallery->styleRepositoryPopUp();
        // Changing the index in code does not send the combo box's activated signal, so the next
        // call hands the choice to the gallery explicitly.
        repositories->setCurrentIndex(repositories->findData(TXRepositoryManager::repositoryManager().personalPath()));
        gallery->takeStyleRepositoryFrom(repositories);
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
        // Previews requested during the setup are finished here, so they do not run on into the
        // first timed turn.
        project::GalleryStylePreviewManager::sharedManager().waitForIdle();
    }

    // Only the bar is deleted; module, popover and gallery are borrowed pointers.
    ~GalleryBoard() { delete bar; }

    std::shared_ptr<TXBaseShape> shape;
    inspector::InspectorController* bar = nullptr;
    inspector::FigureShapeInspectorController* module = nullptr;
    inspector::FigureShapePopoverController* popover = nullptr;
    inspector::StyleGallery* gallery = nullptr;
};

GalleryBoard* theBoard = nullptr;

void BM_GalleryFill(benchmark::State& state)
{
    if (!theBoard || !theBoard->gallery)
        return state.SkipWithError("no gallery");
    inspector::StyleGallery* gallery = theBoard->gallery;
    project::GalleryStylePreviewManager& previews = project::GalleryStylePreviewManager::sharedManager();
    int requests = 0;
    int fills = 0;
    timeTurns(
        state,
        [&] {
            // Outstanding previews are finished before they are forgotten, so that none from the
            // last turn arrives during the next. This whole step runs ahead of each fill and is
            // not part of its time.
            previews.waitForIdle();
            previews.stylesRefreshed();
            // The next fill builds every entry again.
            gallery->forgetStyleableObject();
        },
        [&] {
            // The gallery's count runs on over its whole life, setup included, so only the growth
            // during this fill is added: from 40 to 60 adds 20.
            const int before = gallery->previewRequestsMade();
            theBoard->popover->refreshStyle();
            requests += gallery->previewRequestsMade() - before;
            ++fills;
        });
    previews.waitForIdle();
    state.counters["styles"] = double(gallery->styleImageDataItems().size());
    state.counters["shown"] = double(gallery->styleImageCollectionView()->visibleItems().size());
    // An average over the fills really made: 600 requests in 30 fills give 20. With no fill it
    // reports 0 instead of dividing by zero.
    state.counters["preview requests per fill"] = fills ? double(requests) / fills : 0;
}

void BM_GalleryRefillWithNothingChanged(benchmark::State& state)
{
    if (!theBoard || !theBoard->gallery)
        return state.SkipWithError("no gallery");
    inspector::StyleGallery* gallery = theBoard->gallery;
    // One untimed refresh first brings the gallery up to date, since the fill benchmark may have
    // left it emptied or with previews pending. The counts below are read only after that, so they
    // start from a settled state.
    theBoard->popover->refreshStyle();
    project::GalleryStylePreviewManager::sharedManager().waitForIdle();
    const int built = gallery->itemsBuilt();
    const int requests = gallery->previewRequestsMade();
    timeTurns(state, {}, [] { theBoard->popover->refreshStyle(); });
    // Both counters are totals over all the timed turns, not per refill. They stay at 0 only if no
    // turn built an entry or asked for a preview.
    state.counters["entries rebuilt"] = double(gallery->itemsBuilt() - built);
    state.counters["preview requests"] = double(gallery->previewRequestsMade() - requests);
}

} // namespace

BENCHMARK(BM_GalleryFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_GalleryRefillWithNothingChanged)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

int main(int argc, char** argv)
{
    // Outlives the runs, during which the board adds its 500 personal styles.
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theBoard);
}
