// Insert › File… and the imports of lists, mind maps and tables from files:
// an open panel on the canvas's window, collection files turned into
// collections, the rest placed as file figures.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/FileTransferOperationPopUp.h"
#include "canvas/tools/GestureUndoGroup.h"
#include "canvas/transfer/CanvasTransferCommands.h"
#include "canvas/transfer/FigurePlacement.h"

#include "tavlocore/library/TXAssetLibrary.h"

#include "hvcore/Alerts.h"

#include "platform/FilePanels.h"
#include "platform/Localization.h"

#include <QComboBox>
#include <QPointer>

#include <algorithm>

namespace canvas {

using namespace tavlocore;
using platform::localizedString;

namespace {

// Figures on the free canvas that went under a selection out of sight, or
// reach past its edge, move into the visible area together, so the user sees
// what was inserted; items of a collection stay where its layout put them.
void bringFiguresIntoView(const TXFigureList& figures, const QRectF& visible)
{
    TXFigureList loose;
    for (const auto& figure : figures)
        if (figure && !figure->containingCollection())
            loose.push_back(figure);
    if (loose.empty() || visible.isEmpty())
        return;
    QRectF bounds;
    for (const auto& figure : loose)
        bounds = bounds.united(figure->bounds());
    if (visible.contains(bounds))
        return;
    // Too large to fit, the top left shows.
    const double dx = bounds.width() > visible.width() || bounds.left() < visible.left()
        ? visible.left() - bounds.left()
        : std::min(0.0, visible.right() - bounds.right());
    const double dy = bounds.height() > visible.height() || bounds.top() < visible.top()
        ? visible.top() - bounds.top()
        : std::min(0.0, visible.bottom() - bounds.bottom());
    for (const auto& figure : loose)
        figure->moveByDeltaXDeltaY(dx, dy);
}

} // namespace

void IdeaSpaceView::insertFile(QObject*)
{
    insertFileWorkerWithPromptWithMessageFileTypesAutoConvert(localizedString("Insert"), QString(), {}, false);
}

void IdeaSpaceView::insertListFile(QObject*)
{
    insertFileWorkerWithPromptWithMessageFileTypesAutoConvert(
        localizedString("Import"), localizedString("Import a list from a supported file format"),
        {QStringLiteral("opml")}, true);
}

void IdeaSpaceView::insertMindMapFile(QObject*)
{
    insertFileWorkerWithPromptWithMessageFileTypesAutoConvert(
        localizedString("Import"), localizedString("Import a mind map from a supported file format"),
        {QStringLiteral("mmap"), QStringLiteral("itmz"), QStringLiteral("mindnode"), QStringLiteral("imx")}, true);
}

void IdeaSpaceView::insertTableFile(QObject*)
{
    insertFileWorkerWithPromptWithMessageFileTypesAutoConvert(
        localizedString("Import"), localizedString("Import a table from a supported file format"),
        {QStringLiteral("csv")}, true);
}

void IdeaSpaceView::insertFileWorkerWithPromptWithMessageFileTypesAutoConvert(const QString& prompt,
                                                                             const QString& message,
                                                                             const QStringList& fileTypes,
                                                                             bool autoConvert)
{
    if (!drawing() || isReadOnly())
        return;
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(true);
    panel->setAllowedFileTypes(fileTypes);
    panel->setPrompt(prompt);
    if (!message.isEmpty())
        panel->setMessage(message);
    QPointer<QComboBox> chosenOperation;
    if (!autoConvert) {
        chosenOperation = fileTransferOperationPopUp({"Copy and embed the selected files into your project",
                                                     "Store aliases to the selected files in your project",
                                                     "Move and embed the selected files into your project"});
        panel->setAccessoryView(chosenOperation);
    }
    const QPointer<IdeaSpaceView> self(this);
    const std::weak_ptr<TXBaseDrawing> shown = drawing();
    panel->beginSheetModalForWindow(window(), [self, panel, chosenOperation, autoConvert, shown](int result) {
        if (!self || result != platform::ModalResponseOK || panel->URLs().isEmpty())
            return;
        // The canvas may show another idea space by now.
        if (self->drawing() != shown.lock())
            return;
        const int operation = chosenOperation ? chosenOperation->currentIndex() : kTXFileTransferOperationCopy;
        self->insertChosenFilesAutoConvertOperation(panel->URLs(), autoConvert, operation);
    });
}

void IdeaSpaceView::insertChosenFilesAutoConvertOperation(const QList<QUrl>& urls, bool autoConvert, int operation)
{
    QList<QUrl> files;
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            files.append(url);
    if (files.isEmpty() || !drawing() || isReadOnly())
        return;
    // The conversions and the figures are one step.
    GestureUndoGroup step;
    step.begin(undoManager());
    const QStringList remaining = preprocessPossibleCollectionFiles(files, autoConvert, operation, kHugePoint);
    if (!remaining.isEmpty()) {
        setInsertFileOperation(operation);
        const TXAssetList assets = createAssetsFromFilesFileTransferOperation(remaining, operation);
        if (assets.size() < remaining.size())
            hvcore::HVRunWarningAlert(localizedString("File Error"),
                                      localizedString("Unable to insert file. Is this project read-only?"));
        // A collection just converted from one of the files is selected;
        // the other files go beside it, not into it.
        if (remaining.size() < files.size())
            clearSelection();
        CanvasTransferCommands* transfer = transferCommands();
        FigurePlacement ownPlacement(this);
        FigurePlacement& placement = transfer ? transfer->placement() : ownPlacement;
        const TXFigureList placed =
            assets.isEmpty() ? TXFigureList() : placement.createFiguresForAssetsToLocation(assets, kHugePoint);
        if (placed.empty()) {
            step.end();
            return;
        }
        bringFiguresIntoView(placed, placement.visibleRect());
    }
    step.end(localizedString("Insert"));
}

} // namespace canvas
