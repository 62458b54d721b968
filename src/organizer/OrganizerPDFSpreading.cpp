// An idea space showing pages of a PDF turned into a series: copies of it
// after it, each going on with the next pages and named after them.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerKeys.h"
#include "organizer/OrganizerLoadedDrawing.h"

#include "controls/ProgressController.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

#include <algorithm>
#include <climits>

namespace organizer {

namespace {

// Read as a number: 0 makes no previews after the spread, 1, the default, passes false as the
// second argument of generatePreviewsForAssets, and any other value passes true.
const QString kSpreadPDFGeneratesPreviewsKey = QStringLiteral("Spread PDF Generates Previews");

using DrawingPointer = std::shared_ptr<tavlocore::TXBaseDrawing>;

// The figures of the drawing showing PDF pages, in its order.
QList<std::shared_ptr<tavlocore::TXAssetFigure>> pdfPageFigures(const LoadedDrawing& loaded)
{
    QList<std::shared_ptr<tavlocore::TXAssetFigure>> pages;
    if (!loaded)
        return pages;
    // The order matters to the callers, because the first figure that qualifies chooses the
    // document. Figures of other types fail the cast and are skipped.
    for (const auto& figure : loaded->figures()) {
        auto page = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure);
        if (page && page->isPDFDocumentDrawingPreview())
            pages.append(std::move(page));
    }
    return pages;
}

// The formats count pages with "%ld"; their numbers are filled like the rest.
QString filledPageFormat(const char* format, const QStringList& arguments)
{
    return platform::fillFormatPlaceholders(
        platform::localizedString(format).replace(QLatin1String("%ld"), QLatin1String("%@")), arguments);
}

// Gives titles such as "Report (page 10)" when both numbers are the same and "Report (pages 4 -
// 6)" otherwise, with the words taken from the localized strings.
QString copyTitle(const QString& title, int lowest, int highest)
{
    if (lowest == highest)
        return filledPageFormat("%@ (%@ %ld)", {title, platform::localizedString("page"), QString::number(lowest)});
    return filledPageFormat("%@ (%@ %ld - %ld)", {title, platform::localizedString("pages"), QString::number(lowest),
                                                  QString::number(highest)});
}

} // namespace

// The first figure with a document of two or more pages chooses that document, and later figures
// on it are counted. Another PDF with more than one page after that makes the answer no, while
// one-page PDFs are ignored. Ten pages in three figures can be spread; three pages in three
// figures cannot.
bool OrganizerController::canSpreadPDFWithOrganizerNode(const HVTreeNode* node)
{
    const tavlocore::TXAssetPointer asset = assetForNode(node);
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!asset || !manager || !asset->isTypeOfOrganizerIdeaSpace())
        return false;
    // Menus ask on every validation; the drawing is read again only after it changed.
    const quint64 changeCount = asset->previewChangeCount();
    // The weak pointer is compared as well as the UUID, so an answer stored for one asset object
    // is not given for another object with the same UUID. Once the asset is gone, lock() gives
    // null and the answer no longer fits.
    if (m_spreadPDFAnswer && m_spreadPDFAnswer->uuid == asset->uuid() && m_spreadPDFAnswer->asset.lock() == asset
        && m_spreadPDFAnswer->changeCount == changeCount)
        return m_spreadPDFAnswer->canSpread;

    bool canSpread = false;
    {
        const LoadedDrawing loaded(manager, asset);
        tavlocore::TXAssetPointer chosen;
        int figureCount = 0;
        int pages = 0;
        bool twoDocuments = false;
        for (const auto& page : pdfPageFigures(loaded)) {
            const tavlocore::TXAssetPointer document = page->asset();
            if (!chosen) {
                if (document && page->numberOfPages() >= 2) {
                    chosen = document;
                    pages = page->numberOfPages();
                    figureCount = 1;
                }
            } else if (document == chosen) {
                ++figureCount;
            } else if (page->numberOfPages() > 1) {
                twoDocuments = true;
                break;
            }
        }
        canSpread = !twoDocuments && chosen && pages > figureCount;
    }
    m_spreadPDFAnswer = SpreadPDFAnswer{asset->uuid(), asset, changeCount, canSpread};
    return canSpread;
}

// The result counts the idea space that is already there: 0 when no figure has at least two pages
// left from the one it shows, 1 when the figures already cover the rest. The UUIDs of the figures
// on the chosen document come back in the drawing's order. Either page pointer may be null.
int OrganizerController::calculateNumberOfOrganizerItemsNeededToSpreadPDFFromOrganizerNode(
    const HVTreeNode* node, QStringList& resultingPDFFigureUUIDs, int* startingPageNumber, int* endingPageNumber)
{
    resultingPDFFigureUUIDs.clear();
    int start = 0;
    int end = 0;
    tavlocore::TXAssetPointer chosen;
    int figureCount = 0;
    {
        const LoadedDrawing loaded(organizerItemManager(), assetForNode(node));
        for (const auto& page : pdfPageFigures(loaded)) {
            const tavlocore::TXAssetPointer document = page->asset();
            if (!chosen) {
                // Overwritten by each figure until one is chosen, then fixed. When none is chosen,
                // start and end hold the numbers of the last PDF figure looked at, so a caller has
                // to check the result before using them.
                end = page->numberOfPages();
                start = page->displayPage();
                // Counted from the page shown: page 9 of 10 leaves two pages and qualifies, page
                // 10 leaves one and does not.
                if (document && end - start + 1 >= 2) {
                    chosen = document;
                    figureCount = 1;
                    resultingPDFFigureUUIDs.append(page->uuid());
                }
            } else if (document == chosen) {
                ++figureCount;
                resultingPDFFigureUUIDs.append(page->uuid());
            }
        }
    }
    if (startingPageNumber)
        *startingPageNumber = start;
    if (endingPageNumber)
        *endingPageNumber = end;
    if (!chosen)
        return 0;
    const int remaining = end - start + 1;
    if (remaining <= figureCount)
        return 1;
    // Rounds up. Ten pages from page 1 in three figures give (10 + 3 - 1) / 3 = 4 idea spaces, the
    // last with one new page. figureCount is at least 1 here, since choosing a document sets it.
    return (remaining + figureCount - 1) / figureCount;
}

// What can refuse the work up front, from a read-only project to a missing parent or package, is
// checked before beginBulkChanges, so those returns leave no change open.
void OrganizerController::spreadPDF(QObject*)
{
    HVTreeNode* node = selectedOrganizerNode();
    const tavlocore::TXAssetPointer source = assetForNode(node);
    const auto current = project();
    const auto library = assetLibrary();
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!source || !current || !library || !manager || isProjectReadOnly())
        return;
    const QString title = source->title();
    QStringList spreadFigureUUIDs;
    int start = 0;
    int end = 0;
    const int needed =
        calculateNumberOfOrganizerItemsNeededToSpreadPDFFromOrganizerNode(node, spreadFigureUUIDs, &start, &end);
    // The selected idea space is itself the first of the series, so one fewer has to be made.
    const int copies = needed - 1;
    // No copy to make: the project stays as it is and is not saved.
    if (needed == 0 || spreadFigureUUIDs.isEmpty() || copies < 1)
        return;
    const int figureCount = int(spreadFigureUUIDs.size());

    const QString parentUUID = library->organizerParentUUID(source->uuid());
    const tavlocore::TXAssetPointer parent = library->assetWithUUID(parentUUID);
    int index = library->indexOfChild(parentUUID, source->uuid(), tavlocore::TXAssetLinkKind::Item);
    if (!parent || index < 0)
        return;

    tavlocore::TXAssetList packed{source};
    // Organizer items below the idea space stay out of the package, so the copies do not repeat
    // them; its other assets go along.
    for (const tavlocore::TXAssetPointer& child : library->childrenOfAssetRecursively(source, false)) {
        if (!child->isTypeOfOrganizerContentItem())
            packed.append(child);
    }
    const auto package = tavlocore::TXProjectPackage::packageForProjectContainingAssets(current, packed);
    if (!package)
        return;
    // Archived once, before the first copy, so every copy starts from the source with its own
    // pages.
    const QByteArray archive = package->archive();

    controls::ProgressController progress;
    progress.setCancelEnabled(false);
    progress.setTitle(platform::localizedString("Creating Idea Spaces"));
    progress.setMessage(platform::localizedString("Spreading PDF..."));
    progress.setStepsToComplete(quint64(copies));
    progress.showWindow();

    const qint64 previews = defaults().integerForKeyWithDefault(kSpreadPDFGeneratesPreviewsKey, 1);
    tavlocore::TXAssetList made;
    // There is no early return from here on. A copy that fails leaves the lambda with false, and
    // the calls after it still rebuild the list, close the data source change and end the bulk
    // changes.
    library->beginBulkChanges();
    organizerDataSourceWillChange();
    const bool done = performMovesAsOneStep("Spread PDF Across Idea Spaces", [&] {
        for (int copy = 1; copy <= copies; ++copy) {
            // A package read anew for every copy gives each new UUIDs.
            const auto fresh = tavlocore::TXProjectPackage::packageForProjectFromData(current, archive);
            if (!fresh)
                return false;
            // Raised before each import, so the first copy lands right after the source and each
            // later one after the copy before it.
            ++index;
            bool imported = false;
            performIgnoringNotifications(
                [&] { imported = fresh->importOrganizerItemsUnderParentAssetAtIndex(parent, index); });
            // The imported assets have new UUIDs, and the package's map leads from the source's
            // UUID to that of its copy. The figure map below does the same for the figures of the
            // drawing.
            const tavlocore::TXAssetPointer item =
                imported ? library->assetWithUUID(fresh->assetUUIDMap().value(source->uuid())) : nullptr;
            const DrawingPointer drawing = item ? manager->weakDrawingWithAsset(item) : nullptr;
            if (!drawing)
                return false;
            int lowest = INT_MAX;
            int highest = 0;
            for (const QString& uuid : spreadFigureUUIDs) {
                const auto page = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(
                    drawing->findFigureWithUUID(fresh->figureUUIDMap().value(uuid)));
                if (!page)
                    continue;
                // The page read here is the source's, not the previous copy's, so the offset grows
                // with the copy number. Figures on pages 1, 2 and 3 of 10 show 4, 5 and 6 in the
                // first copy and 7, 8 and 9 in the second; in the third they would come to 10, 11
                // and 12.
                const int next = page->displayPage() + copy * figureCount;
                if (next > end) {
                    // Figures past the end stay on the last page and do not count for the title,
                    // so that third copy is named after page 10 alone.
                    page->setDisplayPage(end);
                } else {
                    page->setDisplayPage(next);
                    lowest = std::min(lowest, next);
                    highest = std::max(highest, next);
                }
            }
            // The first spread figure never passes the end; this only guards a damaged copy.
            if (highest == 0)
                lowest = highest = end;
            performIgnoringNotifications([&] { item->setTitle(copyTitle(title, lowest, highest)); });
            // The pages were changed after the import, so a preview drawn from the source would
            // not match them.
            item->setForcePreviewNeedsUpdating(true);
            made.append(item);
            progress.incrementStepsCompleted();
            progress.updateUI();
        }
        return true;
    });
    reloadOrganizerList();
    organizerDataSourceChanged();
    // What the bracket held back is already in the rebuilt list.
    performIgnoringNotifications([&] { library->endBulkChanges(); });
    // After a failure nothing is saved here and no previews are asked for.
    if (done)
        current->saveOnSuccessClearEdits(true);
    progress.hideWindow();
    // Drawn off the main thread once the copies are saved; with 0 they wait
    // for the next preview run.
    if (done && previews != 0 && m_projectController)
        m_projectController->generatePreviewsForAssets(made, previews != 1);
}

} // namespace organizer
