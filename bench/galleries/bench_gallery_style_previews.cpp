// Style previews of 500 figure styles in a style grid offscreen (the
// gallery's image items in a 640x420 view), each preview drawn by TavloCore
// from a shape sample on the preview pool:
//
//   first frame        cells shown now and ever (every cell the grid laid
//                      out while it settled), previews asked for (only
//                      shown cells ask), the most renderings at once
//   scrolled a page    the same for the cells a scroll brings in
//   delivery           main-thread time of one finished preview: the hop,
//                      its completion and the shown cell it updates
//   invalidation       a style modified with all 500 previews cached: its
//                      entries go, the rest stay
//   refresh            all styles refreshed with 500 previews cached
//
// Printed in ms, the median and the worst; the goal for a delivery and an
// invalidation is under 1 ms.
#include "../BenchmarkMain.h"
#include "../BenchmarkTiming.h"

#include "controls/ImageView.h"
#include "controls/lists/CollectionViewItem.h"
#include "controls/lists/CollectionViewProtocols.h"
#include "controls/lists/HVCollectionView.h"
#include "project/GalleryController.h"
#include "project/GalleryDataItem.h"
#include "project/GalleryStylePreviewManager.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/styles/TXStyleNotifications.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSemaphore>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>

using project::GalleryController;
using project::GalleryStyleDataItem;
using project::GalleryStylePreviewManager;

namespace {

constexpr int kStyles = 500;
constexpr int kRuns = 15;
const QString kImageItem = QStringLiteral("CollectionViewImageItem");

using StyleItemPointer = std::shared_ptr<GalleryStyleDataItem>;

// Renderings wait for a permit, so that each finishes alone when the
// benchmark wants it to, and count how many are under way at once.
struct CountingRenderer {
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<int> finished{0};
    QSemaphore permits;
    std::atomic<bool> gated{true};

    GalleryStylePreviewManager::Renderer renderer()
    {
        return [this](const tavlocore::TXStyleable& sample, const QVariantMap& style) {
            const int now = ++running;
            int seen = mostAtOnce.load();
            while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
            }
            if (gated)
                permits.acquire();
            QImage image = sample.imageForSampleWithStyle(style);
            --running;
            ++finished;
            return image;
        };
    }
};

// The grid of style items, asking for a preview when a cell is shown, as
// the gallery's grid does, and setting shown cells' pictures on delivery.
class StyleGrid : public controls::CollectionViewDataSource, public controls::CollectionViewDelegate {
public:
    StyleGrid()
    {
        sample = tavlocore::TXBaseShape::create();
        sample->setupWithDefaultStyle();
        for (int n = 0; n < kStyles; ++n) {
            auto item = std::make_shared<GalleryStyleDataItem>();
            item->uuid = QStringLiteral("bench-style-%1").arg(n, 3, 10, QLatin1Char('0'));
            item->title = QStringLiteral("Style %1").arg(n);
            item->style = {{tavlocore::kTXStyleFillColor, QColor::fromHsv(n * 360 / kStyles, 160, 220)},
                           {tavlocore::kTXStylePenColor, QColor::fromHsv(n * 360 / kStyles, 200, 120)}};
            items.push_back(std::move(item));
        }
        view = new controls::HVCollectionView;
        view->registerItemFactoryForIdentifier([] { return new controls::CollectionViewImageItem; }, kImageItem);
        view->setDefaultItemSize(QSizeF(80, 80));
        view->collectionViewLayout()->setItemSize(QSizeF(80, 80));
        view->collectionViewLayout()->setMinimumInteritemSpacing(6);
        view->collectionViewLayout()->setMinimumLineSpacing(6);
        view->setDelegate(this);
        view->resize(640, 420);
    }
    ~StyleGrid() override { delete view; }

    int collectionViewNumberOfItemsInSection(controls::CollectionView*, int) override { return int(items.size()); }
    controls::CollectionViewItemBase* collectionViewItemForRepresentedObjectAtIndexPath(
        controls::CollectionView* collectionView, const controls::IndexPath& path) override
    {
        controls::CollectionViewItemBase* item = collectionView->makeItemWithIdentifierForIndexPath(kImageItem, path);
        if (item)
            item->setRepresentedObject(QVariant::fromValue(items[size_t(path.item)]));
        return item;
    }
    bool respondsToCollectionViewWillDisplayItemForRepresentedObjectAtIndexPath() const override { return true; }
    void collectionViewWillDisplayItemForRepresentedObjectAtIndexPath(controls::CollectionView*,
                                                                      controls::CollectionViewItemBase* cell,
                                                                      const controls::IndexPath& path) override
    {
        const StyleItemPointer& item = items[size_t(path.item)];
        displayed.insert(path.item);
        request(item);
        if (controls::ImageView* image = cell->imageView())
            image->setImage(item->image);
    }

    void request(const StyleItemPointer& item)
    {
        if (!item->image.isNull() || item->loadingImage)
            return;
        item->loadingImage = true;
        ++asked;
        GalleryController::requestImageForStyleUUIDForStyleForStyleableObjectCompletion(
            item->uuid, item->style, sample.get(), nullptr, [this, item](const QImage& image) {
                item->loadingImage = false;
                ++delivered;
                if (image.isNull())
                    return;
                item->image = image;
                for (controls::CollectionViewItemBase* shown : view->visibleItems())
                    if (shown->representedObject().value<StyleItemPointer>() == item)
                        if (controls::ImageView* picture = shown->imageView())
                            picture->setImage(image);
            });
    }

    void show()
    {
        view->setDataSource(this);
        view->show();
        view->reloadData();
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
    }

    int shownCells() const { return int(view->visibleItems().size()); }

    std::shared_ptr<tavlocore::TXBaseShape> sample;
    std::vector<StyleItemPointer> items;
    controls::HVCollectionView* view = nullptr;
    // Every item a cell was ever shown for.
    QSet<int> displayed;
    int asked = 0;
    int delivered = 0;
};

// Lets each rendering under way finish alone and times the main-thread turn
// that delivers it.
std::vector<double> deliverOneByOne(StyleGrid& grid, CountingRenderer& renderer)
{
    GalleryStylePreviewManager& manager = GalleryStylePreviewManager::sharedManager();
    std::vector<double> deliveries;
    QElapsedTimer waited;
    waited.start();
    while (manager.generationsUnderWay() > 0 && waited.elapsed() < 60000) {
        const int finished = renderer.finished;
        const int delivered = grid.delivered;
        renderer.permits.release();
        QElapsedTimer rendering;
        rendering.start();
        while (renderer.finished == finished && rendering.elapsed() < 5000)
            QThread::usleep(50);
        // The generation stores its picture and posts the delivery.
        QThread::msleep(2);
        deliveries.push_back(milliseconds([&] { QCoreApplication::sendPostedEvents(); }));
        if (grid.delivered == delivered)
            deliveries.pop_back();
    }
    return deliveries;
}

} // namespace

int main(int argc, char** argv)
{
    offscreenUnlessPlatformChosen();
    PrivateSettingsFolders settings;
    QApplication application(argc, argv);
    GalleryStylePreviewManager& manager = GalleryStylePreviewManager::sharedManager();
    CountingRenderer renderer;
    manager.setRenderer(renderer.renderer());

    std::printf("| step | styles | shown now | shown ever | asked | most at once | median ms | worst ms |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");

    StyleGrid grid;
    grid.show();
    const int firstShown = grid.shownCells();
    const int firstAsked = grid.asked;
    // Renderings start at once; give the pool time to take on more than it may.
    QThread::msleep(50);
    const int firstDisplayed = int(grid.displayed.size());
    std::printf("| first frame | %d | %d | %d | %d | %d | - | - |\n", kStyles, firstShown, firstDisplayed, firstAsked,
                renderer.mostAtOnce.load());
    const MedianAndWorst firstDeliveries = medianAndWorst(deliverOneByOne(grid, renderer));

    const int askedBefore = grid.asked;
    QScrollBar* scroll = grid.view->verticalScrollBar();
    scroll->setValue(scroll->value() + grid.view->viewport()->height());
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();
    QThread::msleep(50);
    std::printf("| scrolled a page | %d | %d | %d | %d | %d | - | - |\n", kStyles, grid.shownCells(),
                int(grid.displayed.size()) - firstDisplayed, grid.asked - askedBefore, renderer.mostAtOnce.load());
    const MedianAndWorst scrolledDeliveries = medianAndWorst(deliverOneByOne(grid, renderer));
    std::printf("| delivery, first frame | %d | - | - | - | - | %.3f | %.3f |\n", kStyles, firstDeliveries.median,
                firstDeliveries.worst);
    std::printf("| delivery, scrolled page | %d | - | - | - | - | %.3f | %.3f |\n", kStyles, scrolledDeliveries.median,
                scrolledDeliveries.worst);

    // Every style cached, then one style changed at a time.
    renderer.gated = false;
    renderer.permits.release(kStyles * 4);
    for (const StyleItemPointer& item : grid.items)
        grid.request(item);
    manager.waitForIdle();
    const int cached = manager.cachedImageCount();
    std::vector<double> invalidations;
    for (int run = 0; run < kRuns * 4; ++run) {
        const QString uuid = grid.items[size_t(run * 7 % kStyles)]->uuid;
        invalidations.push_back(milliseconds([&] {
            tavlocore::postStyleNotification(tavlocore::kTXStyleManagerStyleModified,
                                             {{tavlocore::kTXStyleManagerStyleUUIDKey, uuid}});
        }));
    }
    const MedianAndWorst invalidation = medianAndWorst(invalidations);
    std::printf("| invalidation, one style of %d cached | %d | - | - | - | - | %.3f | %.3f |\n", cached, kStyles,
                invalidation.median, invalidation.worst);

    std::vector<double> refreshes;
    for (int run = 0; run < 5; ++run) {
        for (const StyleItemPointer& item : grid.items)
            item->image = QImage();
        for (const StyleItemPointer& item : grid.items)
            grid.request(item);
        manager.waitForIdle();
        refreshes.push_back(
            milliseconds([] { tavlocore::postStyleNotification(tavlocore::kTXStyleManagerStylesRefreshed); }));
    }
    const MedianAndWorst refresh = medianAndWorst(refreshes);
    std::printf("| refresh, %d cached | %d | - | - | - | - | %.3f | %.3f |\n", kStyles, kStyles, refresh.median,
                refresh.worst);
    std::printf("| renderings under way at once, whole run | %d | - | - | - | %d | - | - |\n", kStyles,
                renderer.mostAtOnce.load());
    std::fflush(stdout);

    manager.waitForIdle();
    manager.setRenderer({});
    return 0;
}
