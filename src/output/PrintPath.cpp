/*
 * Takes a project's idea spaces to paper or into a PDF, and adds links, an outline and document
 * information to the finished PDF. A print job lays its pages out in an off-screen view. Its
 * completion reopens the saved file and reads the page ranges and rectangles back from that view,
 * so the view must outlive the completion. The PDF mirror comes in as bytes with a ready layout
 * and joins the same path. Both routes describe their pages in an EnrichedJob, whose placement
 * function hides how the pages were laid out, and addJobAdditions does the rest. Organizer
 * documents take a separate route: they print from their own files or open in another application.
 */
#include "output/PrintPath.h"

#include "output/DocumentPrintView.h"
#include "output/IdeaSpacePrintView.h"
#include "output/PDFEnrichment.h"
#include "output/PrintAccessoryController.h"

#include "project/ProjectDocument.h"
#include "project/ProjectPrinting.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "hvcore/Alerts.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PrintOperation.h"
#include "platform/UserDefaults.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace output {

using tavlocore::TXAssetList;
using tavlocore::TXAssetPointer;

namespace {

const QString kLogTag = QStringLiteral("Print");

// An outline entry's point lies this far above the top of its page, so the
// page shows from its top edge.
constexpr double kOutlineDestinationRise = 20.0;

bool setting(const QString& key, bool fallback)
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(key, fallback);
}

// Takes the untranslated English text, which serves as the key for the lookup.
void showNothingToPrint(const char* message)
{
    hvcore::HVRunInformationalAlert(platform::localizedString("Nothing to Print"), platform::localizedString(message));
}

// Where the pages of one idea space show it: per page the part of the
// scaled, turned idea space, and how it was scaled, turned and moved in.
struct LinkPlacement {
    // Entry j belongs to the j-th page of the idea space's range. A page without an entry gets no
    // links.
    QList<QRectF> rects;
    double scale = 1.0;
    double rotation = 0;
    QPointF margin;
};
using PlacementOfIdeaSpace = std::function<LinkPlacement(const TXAssetPointer&, const tavlocore::TXBaseDrawing&)>;

// What a PDF job laid out, for the links, outline and information its
// settings add.
struct EnrichedJob {
    QString path;
    // Organizer items of any kind, in order; the idea spaces among them.
    TXAssetList assets;
    TXAssetList ideaspaceAssets;
    // Borrowed, so the map must outlive the job. It goes from an idea space's uuid to its
    // zero-based first page and its page count, and it is dereferenced without a null test.
    const tavlocore::TXPageIndexRanges* ranges = nullptr;
    // Called by addLinks once for an idea space that has pages in the PDF, while its drawing is
    // loaded.
    PlacementOfIdeaSpace placement;
};

// The links of each idea space's pages.
bool addLinks(PDFEnrichment& pdf, const EnrichedJob& job, tavlocore::TXOrganizerItemManager& manager)
{
    // Each drawing is loaded, asked to write its links on its pages and closed again before the
    // next one is loaded. The answer is true as soon as one page took a link.
    const tavlocore::TXPageIndexRanges& ranges = *job.ranges;
    bool modified = false;
    for (const TXAssetPointer& asset : job.ideaspaceAssets) {
        // Idea spaces that were given no pages are skipped before their drawing is loaded.
        const auto found = ranges.constFind(asset->uuid());
        if (found == ranges.constEnd())
            continue;
        const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = manager.loadDrawingWithAsset(asset);
        if (!drawing)
            continue;
        // The range comes from the layout and the page count from the PDF itself, so the two are
        // compared before a page is fetched. With a range starting at 4 in a PDF of 4 pages,
        // nothing is done.
        const quint64 first = found->location;
        const quint64 count = found->length;
        const auto pages = quint64(pdf.pageCount());
        if (count != 0 && first < pages) {
            const LinkPlacement placement = job.placement(asset, *drawing);
            // Stops at the first of three ends: the range, the PDF or the list of rectangles. With
            // a range of 3 pages from 5 in a PDF of 7 pages, j takes 0 and 1, which are pages 5
            // and 6.
            for (quint64 j = 0; j < count && first + j < pages; ++j) {
                if (j >= quint64(placement.rects.size()))
                    break;
                PDFEnrichment::Page page = pdf.page(int(first + j));
                // The whole range map goes along, not just this idea space's entry, because a link
                // may lead to the pages of another idea space.
                if (drawing->addLinksToPDFPageWithDrawRectScaleRotateMarginAssetFolderPathIdeaspaceUUIDToPageIndexRangeInDocument(
                        page, placement.rects.at(qsizetype(j)), placement.scale, placement.rotation, placement.margin,
                        QString(), ranges, pdf))
                    modified = true;
            }
        }
        // Pairs with loadDrawingWithAsset above. Nothing between the two leaves the loop body
        // early, and a new exit there would have to close the drawing too.
        manager.closeDrawing(drawing);
    }
    return modified;
}

// Links, outline and document information as the settings say; answers
// whether there is anything to write.
bool addJobAdditions(PDFEnrichment& pdf, const EnrichedJob& job)
{
    // The project is found through the first idea space and stands for the whole job. Without an
    // idea space, a library or a project there is no manager, so links and outline are left out,
    // while the document information can still be added.
    TXAssetPointer someIdeaSpace = job.ideaspaceAssets.isEmpty() ? nullptr : job.ideaspaceAssets.first();
    const auto library = someIdeaSpace ? someIdeaSpace->library() : nullptr;
    const auto project = library ? std::dynamic_pointer_cast<tavlocore::TXProject>(library->context()) : nullptr;
    tavlocore::TXOrganizerItemManager* manager = project ? project->organizerItemManager() : nullptr;
    bool modified = false;
    // The order of the tests matters: addLinks changes the PDF as it runs, so it must not be
    // reached when the setting is off.
    if (manager && setting(kPDFExportAddLinksKey, true) && addLinks(pdf, job, *manager))
        modified = true;
    if (manager && setting(kPDFExportIncludeOutlineKey, true)) {
        // Built from all the organizer items of the job, not just its idea spaces, so that other
        // items get their entries as well.
        const tavlocore::TXOrganizerTreeNode tree = manager->treeFromOrganizerAssets(job.assets);
        std::vector<hvcore::PDFOutlineEntry> outline;
        PrintPath::addNodeToPDFOutlineForDocumentAllAssetsIdeaspaceUUIDToPageIndexRange(tree, outline, pdf.mediaBoxes(),
                                                                                        job.assets, *job.ranges);
        pdf.additions().outline = std::move(outline);
        // The outline counts as a change by itself, so the PDF is written even when no page took a
        // link.
        modified = true;
    }
    const bool meta = setting(kPDFExportIncludeDocumentMetaKey, true);
    if (meta)
        pdf.additions().information =
            documentInformationForJob(job.path, job.ideaspaceAssets, project ? project->location() : QString());
    return meta || modified;
}

// Prints what the panel and Qt can: PDFs and pictures.
void printFileHere(const QString& path, const platform::PrintInfo& printInfo, QWidget* window)
{
    // Declared before the operation that refers to it, and therefore destroyed after it.
    DocumentPrintView view(path);
    if (!view.isPrintable()) {
        platform::logLine(kLogTag, QStringLiteral("Cannot read %1 to print it").arg(path));
        return;
    }
    platform::PrintInfo info = printInfo;
    // The copied print info may still name a file to save to. Both entries are taken out so that
    // this job does not inherit that target; the caller's print info stays as it was.
    info.dictionary.remove(platform::kPrintJobDisposition);
    info.dictionary.remove(platform::kPrintJobSavingURL);
    platform::PrintOperation operation(view, info);
    operation.setPrintPanelShowsOrientation(true);
    operation.runOperationModalForWindow(window, {});
}

// Lets project documents print through the ProjectPrinting interface without knowing PrintPath. It
// holds no state and passes each call on unchanged.
class OutputProjectPrinting : public project::ProjectPrinting {
public:
    bool printIdeaSpaceAssetsForWindowToFileName(project::ProjectDocument& document, const TXAssetList& assets,
                                                 QWidget* window, const QString& fileName, QString* error) override
    {
        return PrintPath::printIdeaSpaceAssetsForWindowToFileName(document, assets, window, fileName, error);
    }
    void printDocumentAssets(project::ProjectDocument& document, const TXAssetList& assets) override
    {
        PrintPath::printDocumentAssets(document, assets);
    }
    QByteArray pdfMirrorWithLinksAndOutline(const QByteArray& pdf, const tavlocore::TXPublishPDFLayout& layout) override
    {
        return PrintPath::pdfMirrorWithLinksAndOutline(pdf, layout);
    }
};

} // namespace

project::ProjectPrinting& PrintPath::projectPrinting()
{
    // Made on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static OutputProjectPrinting printing;
    return printing;
}

bool PrintPath::printIdeaSpaceAssetsForWindowToFileName(project::ProjectDocument& document, const TXAssetList& assets,
                                                        QWidget* window, const QString& fileName, QString* error)
{
    // The filtered list is what gets laid out. The unfiltered one is kept for the outline, which
    // also names items that have no pages.
    TXAssetList ideaspaces;
    for (const TXAssetPointer& asset : assets) {
        if (asset && asset->isTypeOfOrganizerIdeaSpace())
            ideaspaces.append(asset);
    }
    if (ideaspaces.isEmpty()) {
        showNothingToPrint("There was nothing to print. Perhaps the selected idea spaces have permissions which do "
                           "not permit printing?");
        return false;
    }
    platform::PrintInfo info = document.printInfo();
    // The test below is written as !(x > 0) so that it catches NaN as well as zero and negative
    // sizes.
    const QSizeF printable = info.printableSize();
    // Tiles and expansion divide by the printable size.
    if (!(printable.width() > 0) || !(printable.height() > 0)) {
        hvcore::HVRunInformationalAlert(
            platform::localizedString("Unable to Print"),
            platform::localizedString("The margins leave no room on the paper to print on. Make them smaller in "
                                      "the print options or the project settings and try again."));
        return false;
    }
    info.dictionary.insert(platform::kPrintHeaderAndFooter, false);
    // The file name alone decides the kind of job. With one, the save target is set and both
    // panels stay away; without one, the panel and its accessory are set up.
    const bool toFile = !fileName.isEmpty();
    if (toFile) {
        info.dictionary.insert(platform::kPrintJobDisposition, platform::kPrintSaveJob);
        info.dictionary.insert(platform::kPrintJobSavingURL, QUrl::fromLocalFile(fileName));
        info.dictionary.insert(kTavloPDFExportKey, true);
    }

    // Off screen: the view is laid out and drawn, never shown.
    QWidget offscreen(nullptr, Qt::FramelessWindowHint);
    offscreen.setAttribute(Qt::WA_DontShowOnScreen);
    offscreen.resize(printable.toSize());
    // A child of the off-screen widget, yet deleted by hand further down. Qt takes a deleted child
    // off its parent's list, so the parent does not delete it a second time.
    auto* view = new IdeaSpacePrintView(QRectF(QPointF(0, 0), printable), &offscreen);
    view->setAssets(ideaspaces);

    platform::PrintOperation operation(*view, info);
    operation.setShowsPrintPanel(!toFile);
    operation.setShowsProgressPanel(!toFile);
    operation.setCanSpawnSeparateThread(false);
    PrintAccessoryController* accessory = nullptr;
    if (!toFile) {
        accessory = PrintAccessoryController::defaultViewControllerWithDocument(&document);
        accessory->setPreviewedView(view);
        operation.setPrintPanelOptionTabs({accessory});
        operation.setPrintPanelShowsOrientation(true);
    }
    // The completion below captures this and ran by reference, so both must stay in scope until
    // the modal run has returned.
    const PrintJobContext context{view, assets, ideaspaces};
    bool ran = false;
    // The additions are made inside the completion, while the view with its page ranges still
    // exists. Moving this step after the deletion of the view would leave the context with a
    // dangling pointer.
    operation.runOperationModalForWindow(window, [&context, &ran](platform::PrintOperation& job, bool success) {
        ran = success;
        printOperationDidRunSuccessContextInfo(job, success, context);
    });
    // Null for a job that goes to a file, where delete does nothing.
    delete accessory;
    // The view lets its last drawing go while the project is still there.
    delete view;
    if (!ran && error)
        *error = operation.errorString();
    return ran;
}

void PrintPath::printOperationDidRunSuccessContextInfo(platform::PrintOperation& operation, bool success,
                                                       const PrintJobContext& context)
{
    Q_UNUSED(success);
    // Read from the operation's own print info, not from the file name the job began with, so a
    // PDF chosen in the print panel gets its additions too. The URL is empty for a job that went
    // to a printer.
    const QUrl saved = operation.printInfo().dictionary.value(platform::kPrintJobSavingURL).toUrl();
    if (saved.isEmpty() || !context.printView)
        return;
    const QString path = saved.toLocalFile();
    PDFEnrichment pdf(path);
    if (!pdf.isOpen())
        return;
    const IdeaSpacePrintView& view = *context.printView;
    const platform::PrintInfo& info = operation.printInfo();
    EnrichedJob job{path, context.assets, context.ideaspaceAssets, &view.ideaspaceUUIDToPageIndexRange(), {}};
    // Captures the view and the print info by reference and is used up before this function
    // returns. Scale and rotation are asked for again with the job's print info, so that links
    // land where the drawing was put.
    job.placement = [&view, &info](const TXAssetPointer& asset, const tavlocore::TXBaseDrawing& drawing) {
        LinkPlacement placement;
        // An idea space the view has no rectangles for yields an empty list, and addLinks then
        // stops at its first page.
        placement.rects = view.ideaspaceUUIDToRects().value(asset->uuid());
        // The three null pointers stand for page size and bounds, which link placement does not
        // need.
        view.infoForDrawingPrintInfoScaleRotationPageSizeBoundsScaledRotatedBounds(
            drawing, info, &placement.scale, &placement.rotation, nullptr, nullptr, nullptr);
        placement.margin = QPointF(info.leftMargin, info.topMargin);
        return placement;
    };
    if (addJobAdditions(pdf, job))
        pdf.write();
}

QByteArray PrintPath::pdfMirrorWithLinksAndOutline(const QByteArray& pdfData, const tavlocore::TXPublishPDFLayout& layout)
{
    PDFEnrichment pdf(pdfData, layout.path);
    // Two outcomes are kept apart here: bytes that cannot be opened give an empty result, while a
    // PDF to which the settings add nothing is handed back as it came.
    if (!pdf.isOpen())
        return {};
    EnrichedJob job{layout.path, layout.assets, layout.ideaspaceAssets, &layout.pageRanges, {}};
    // Each idea space is one page of its own size, drawn whole from the corner.
    job.placement = [&pdf, &layout](const TXAssetPointer& asset, const tavlocore::TXBaseDrawing&) {
        // Rotation and margin keep their defaults of zero. With a single rectangle in the list,
        // addLinks handles the first page of the range and then stops.
        LinkPlacement placement;
        placement.scale = layout.ideaspaceScales.value(asset->uuid(), 1.0);
        const quint64 first = layout.pageRanges.value(asset->uuid()).location;
        // Guards the at() call, which must not get an index beyond the last page.
        if (first < quint64(pdf.pageCount()))
            placement.rects = {QRectF(QPointF(0, 0), pdf.mediaBoxes().at(qsizetype(first)).size())};
        return placement;
    };
    if (!addJobAdditions(pdf, job))
        return pdfData;
    return pdf.enrichedData();
}

void PrintPath::addNodeToPDFOutlineForDocumentAllAssetsIdeaspaceUUIDToPageIndexRange(
    const tavlocore::TXOrganizerTreeNode& node, std::vector<hvcore::PDFOutlineEntry>& outline,
    const QList<QRectF>& documentMediaBoxes, const TXAssetList& allAssets,
    const tavlocore::TXPageIndexRanges& ideaspaceUUIDToPageIndexRange)
{
    // A node without data, such as a root, makes no entry. Its children go straight into the
    // caller's list, so no empty level appears in the outline.
    if (!node.data) {
        for (const tavlocore::TXOrganizerTreeNode& child : node.children)
            addNodeToPDFOutlineForDocumentAllAssetsIdeaspaceUUIDToPageIndexRange(
                child, outline, documentMediaBoxes, allAssets, ideaspaceUUIDToPageIndexRange);
        return;
    }
    hvcore::PDFOutlineEntry entry;
    entry.title = node.data->title();
    // The item's own pages, else those of the next printed idea space after
    // it in the job.
    const qsizetype start = allAssets.indexOf(node.data);
    // For the job folder, A, B, with A on page 0 and B on page 2, the folder has no range of its
    // own and takes page 0 from A. An item that is not in the job has start -1, so the loop never
    // runs and its entry keeps its default destination.
    for (qsizetype i = start; start >= 0 && i < allAssets.size(); ++i) {
        const auto range = ideaspaceUUIDToPageIndexRange.constFind(allAssets.at(i)->uuid());
        if (range == ideaspaceUUIDToPageIndexRange.constEnd())
            continue;
        if (range->location < quint64(documentMediaBoxes.size())) {
            const QRectF media = documentMediaBoxes.at(qsizetype(range->location));
            entry.pageIndex = int(range->location);
            entry.destinationX = media.x();
            // PDF coordinates grow upwards from the bottom edge, so the height is the top. A page
            // 792 points high gives 812.
            entry.destinationY = media.height() + kOutlineDestinationRise;
        }
        // The search ends at the first idea space with a range, even if that range lies beyond the
        // PDF's pages.
        break;
    }
    // The children must be in place before the entry is moved into the outline, since entry is not
    // to be used after the move.
    for (const tavlocore::TXOrganizerTreeNode& child : node.children)
        addNodeToPDFOutlineForDocumentAllAssetsIdeaspaceUUIDToPageIndexRange(
            child, entry.children, documentMediaBoxes, allAssets, ideaspaceUUIDToPageIndexRange);
    outline.push_back(std::move(entry));
}

void PrintPath::printDocumentAssets(project::ProjectDocument& document, const TXAssetList& assets)
{
    // Paths are gathered first, so that the alert for an empty selection comes before any file is
    // printed or opened.
    QStringList paths;
    for (const TXAssetPointer& asset : assets) {
        if (!asset || !asset->isTypeOfOrganizerDocument())
            continue;
        const QString path = asset->fileURL();
        if (!path.isEmpty())
            paths.append(path);
    }
    if (paths.isEmpty()) {
        showNothingToPrint("There was nothing to print. Perhaps the selected Organizer items have permissions which "
                           "do not permit printing?");
        return;
    }
    QWidget* window = nullptr;
    QStringList elsewhere;
    for (const QString& path : std::as_const(paths)) {
        // Files that can be printed here run one after the other, each in an operation of its own.
        // The others are handed to the desktop, and their names are collected for one closing
        // message.
        if (DocumentPrintView::isPrintableHere(path)) {
            printFileHere(path, document.printInfo(), window);
        } else if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
            elsewhere.append(QFileInfo(path).fileName());
        } else {
            platform::logLine(kLogTag, QStringLiteral("No application opens %1").arg(path));
        }
    }
    // The join supplies the inner quotation marks and the format the outer ones: a.doc and b.doc
    // become "a.doc", "b.doc".
    if (!elsewhere.isEmpty())
        hvcore::HVRunInformationalAlert(
            platform::localizedString("Print in Its Own Application"),
            platform::localizedFormat("\"%@\" opened in the application that shows it. Print it from there.",
                                      {elsewhere.join(QStringLiteral("\", \""))}));
}

} // namespace output
