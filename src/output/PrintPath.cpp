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

void showNothingToPrint(const char* message)
{
    hvcore::HVRunInformationalAlert(platform::localizedString("Nothing to Print"), platform::localizedString(message));
}

// The links of each idea space's pages.
bool addLinks(PDFEnrichment& pdf, platform::PrintOperation& operation, const PrintJobContext& context,
              tavlocore::TXOrganizerItemManager& manager)
{
    const IdeaSpacePrintView& view = *context.printView;
    const tavlocore::TXPageIndexRanges& ranges = view.ideaspaceUUIDToPageIndexRange();
    const platform::PrintInfo& info = operation.printInfo();
    bool modified = false;
    for (const TXAssetPointer& asset : context.ideaspaceAssets) {
        const auto found = ranges.constFind(asset->uuid());
        if (found == ranges.constEnd())
            continue;
        const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = manager.loadDrawingWithAsset(asset);
        if (!drawing)
            continue;
        const quint64 first = found->location;
        const quint64 count = found->length;
        const auto pages = quint64(pdf.pageCount());
        const QList<QRectF> rects = view.ideaspaceUUIDToRects().value(asset->uuid());
        if (count != 0 && first < pages) {
            for (quint64 j = 0; j < count && first + j < pages; ++j) {
                if (j >= quint64(rects.size()))
                    break;
                double scale = 1.0;
                double rotation = 0;
                view.infoForDrawingPrintInfoScaleRotationPageSizeBoundsScaledRotatedBounds(
                    *drawing, info, &scale, &rotation, nullptr, nullptr, nullptr);
                PDFEnrichment::Page page = pdf.page(int(first + j));
                if (drawing->addLinksToPDFPageWithDrawRectScaleRotateMarginAssetFolderPathIdeaspaceUUIDToPageIndexRangeInDocument(
                        page, rects.at(qsizetype(j)), scale, rotation, QPointF(info.leftMargin, info.topMargin),
                        QString(), ranges, pdf))
                    modified = true;
            }
        }
        manager.closeDrawing(drawing);
    }
    return modified;
}

// Prints what the panel and Qt can: PDFs and pictures.
void printFileHere(const QString& path, const platform::PrintInfo& printInfo, QWidget* window)
{
    DocumentPrintView view(path);
    if (!view.isPrintable()) {
        platform::logLine(kLogTag, QStringLiteral("Cannot read %1 to print it").arg(path));
        return;
    }
    platform::PrintInfo info = printInfo;
    info.dictionary.remove(platform::kPrintJobDisposition);
    info.dictionary.remove(platform::kPrintJobSavingURL);
    platform::PrintOperation operation(view, info);
    operation.setPrintPanelShowsOrientation(true);
    operation.runOperationModalForWindow(window, {});
}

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
};

} // namespace

project::ProjectPrinting& PrintPath::projectPrinting()
{
    static OutputProjectPrinting printing;
    return printing;
}

bool PrintPath::printIdeaSpaceAssetsForWindowToFileName(project::ProjectDocument& document, const TXAssetList& assets,
                                                        QWidget* window, const QString& fileName, QString* error)
{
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
    const PrintJobContext context{view, assets, ideaspaces};
    bool ran = false;
    operation.runOperationModalForWindow(window, [&context, &ran](platform::PrintOperation& job, bool success) {
        ran = success;
        printOperationDidRunSuccessContextInfo(job, success, context);
    });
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
    const QUrl saved = operation.printInfo().dictionary.value(platform::kPrintJobSavingURL).toUrl();
    if (saved.isEmpty() || !context.printView)
        return;
    const QString path = saved.toLocalFile();
    PDFEnrichment pdf(path);
    if (!pdf.isOpen())
        return;
    TXAssetPointer someIdeaSpace = context.ideaspaceAssets.isEmpty() ? nullptr : context.ideaspaceAssets.first();
    const auto library = someIdeaSpace ? someIdeaSpace->library() : nullptr;
    const auto project = library ? std::dynamic_pointer_cast<tavlocore::TXProject>(library->context()) : nullptr;
    tavlocore::TXOrganizerItemManager* manager = project ? project->organizerItemManager() : nullptr;
    bool modified = false;
    if (manager && setting(kPDFExportAddLinksKey, true) && addLinks(pdf, operation, context, *manager))
        modified = true;
    if (manager && setting(kPDFExportIncludeOutlineKey, true)) {
        const tavlocore::TXOrganizerTreeNode tree = manager->treeFromOrganizerAssets(context.assets);
        std::vector<hvcore::PDFOutlineEntry> outline;
        addNodeToPDFOutlineForDocumentAllAssetsIdeaspaceUUIDToPageIndexRange(
            tree, outline, pdf.mediaBoxes(), context.assets, context.printView->ideaspaceUUIDToPageIndexRange());
        pdf.additions().outline = std::move(outline);
        modified = true;
    }
    const bool meta = setting(kPDFExportIncludeDocumentMetaKey, true);
    if (meta)
        pdf.additions().information =
            documentInformationForJob(path, context.ideaspaceAssets, project ? project->location() : QString());
    if (meta || modified)
        pdf.write();
}

void PrintPath::addNodeToPDFOutlineForDocumentAllAssetsIdeaspaceUUIDToPageIndexRange(
    const tavlocore::TXOrganizerTreeNode& node, std::vector<hvcore::PDFOutlineEntry>& outline,
    const QList<QRectF>& documentMediaBoxes, const TXAssetList& allAssets,
    const tavlocore::TXPageIndexRanges& ideaspaceUUIDToPageIndexRange)
{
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
    for (qsizetype i = start; start >= 0 && i < allAssets.size(); ++i) {
        const auto range = ideaspaceUUIDToPageIndexRange.constFind(allAssets.at(i)->uuid());
        if (range == ideaspaceUUIDToPageIndexRange.constEnd())
            continue;
        if (range->location < quint64(documentMediaBoxes.size())) {
            const QRectF media = documentMediaBoxes.at(qsizetype(range->location));
            entry.pageIndex = int(range->location);
            entry.destinationX = media.x();
            entry.destinationY = media.height() + kOutlineDestinationRise;
        }
        break;
    }
    for (const tavlocore::TXOrganizerTreeNode& child : node.children)
        addNodeToPDFOutlineForDocumentAllAssetsIdeaspaceUUIDToPageIndexRange(
            child, entry.children, documentMediaBoxes, allAssets, ideaspaceUUIDToPageIndexRange);
    outline.push_back(std::move(entry));
}

void PrintPath::printDocumentAssets(project::ProjectDocument& document, const TXAssetList& assets)
{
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
        if (DocumentPrintView::isPrintableHere(path)) {
            printFileHere(path, document.printInfo(), window);
        } else if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
            elsewhere.append(QFileInfo(path).fileName());
        } else {
            platform::logLine(kLogTag, QStringLiteral("No application opens %1").arg(path));
        }
    }
    if (!elsewhere.isEmpty())
        hvcore::HVRunInformationalAlert(
            platform::localizedString("Print in Its Own Application"),
            platform::localizedFormat("\"%@\" opened in the application that shows it. Print it from there.",
                                      {elsewhere.join(QStringLiteral("\", \""))}));
}

} // namespace output
