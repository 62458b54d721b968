// A text figure's attachment: a second asset it carries, from the clipboard
// or a chosen file, or taken away again. Each is one undo step.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/FileTransferOperationPopUp.h"
#include "canvas/tools/GestureUndoGroup.h"
#include "canvas/transfer/CanvasTransferCommands.h"
#include "canvas/transfer/FigureArchiveTypes.h"

#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include "hvcore/Alerts.h"

#include "platform/FilePanels.h"
#include "platform/Localization.h"

#include <QComboBox>
#include <QMimeData>
#include <QPointer>

namespace canvas {

using namespace tavlocore;
using platform::localizedString;

namespace {

// The pop-up of the attach panel; its item index is the operation.
QComboBox* fileOperationPopUp()
{
    return fileTransferOperationPopUp({"Copy and embed the selected file into your project",
                                       "Store an alias to the selected file in your project",
                                       "Move and embed the selected file into your project"});
}

// The asset of the project the pasteboard names by UUID, when it is one a
// figure can show.
TXAssetPointer projectAssetNamedOnPasteboard(const QMimeData& pasteboard, const TXAssetLibrary& library)
{
    const QString uuid = pasteboardStringForType(pasteboard, kAssetUUIDPasteboardType).trimmed();
    const TXAssetPointer asset = uuid.isEmpty() ? nullptr : library.assetWithUUID(uuid);
    return asset && !asset->isTypeOfOrganizerItem() ? asset : nullptr;
}

} // namespace

std::shared_ptr<TXTextFigure> IdeaSpaceView::singleSelectedUnlockedTextFigure() const
{
    const TXFigureList unlocked = selectedUnlockedFigures();
    return unlocked.size() == 1 ? std::dynamic_pointer_cast<TXTextFigure>(unlocked.front()) : nullptr;
}

std::vector<std::shared_ptr<TXAssetFigure>> IdeaSpaceView::selectedFiguresWithAttachments() const
{
    std::vector<std::shared_ptr<TXAssetFigure>> found;
    for (const auto& figure : selectedFigures()) {
        auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        if (asset && !asset->secondaryAssetUUID().isEmpty())
            found.push_back(std::move(asset));
    }
    return found;
}

void IdeaSpaceView::pasteAttachment(QObject*)
{
    const auto figure = singleSelectedUnlockedTextFigure();
    const auto owner = project();
    const auto library = owner ? owner->assetLibrary() : nullptr;
    const QMimeData* pasteboard = generalPasteboardContents();
    if (!figure || !library || !pasteboard || isReadOnly())
        return;
    GestureUndoGroup step;
    step.begin(undoManager());
    TXAssetPointer attached = projectAssetNamedOnPasteboard(*pasteboard, *library);
    if (!attached) {
        CanvasTransferCommands* transfer = transferCommands();
        PasteAssetReader* reader = transfer ? transfer->assetReader() : nullptr;
        const int operation = owner->isEmbeddingByDefault() ? kTXFileTransferOperationCopy : kTXFileTransferOperationAlias;
        const TXAssetList made = reader ? reader->readAssetsFromPasteboardFileTransferOperation(pasteboard, operation)
                                        : TXAssetList();
        attached = made.isEmpty() ? nullptr : made.first();
    }
    if (!attached) {
        step.end();
        hvcore::HVRunWarningAlert(localizedString("Paste Error"),
                                  localizedString("Unable to create an attachment for this figure."));
        return;
    }
    figure->setSecondaryAssetUUID(attached->uuid());
    step.end(localizedString("Paste Attachment"));
}

void IdeaSpaceView::attachFile(QObject*)
{
    const TXFigureList unlocked = selectedUnlockedFigures();
    const auto figure = unlocked.empty() ? nullptr : std::dynamic_pointer_cast<TXTextFigure>(unlocked.front());
    if (!figure || isReadOnly())
        return;
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(false);
    panel->setPrompt(localizedString("Attach File"));
    QComboBox* popUp = fileOperationPopUp();
    panel->setAccessoryView(popUp);
    const QPointer<QComboBox> chosenOperation(popUp);
    const QPointer<IdeaSpaceView> self(this);
    const std::weak_ptr<TXTextFigure> weakFigure = figure;
    panel->beginSheetModalForWindow(window(), [self, panel, chosenOperation, weakFigure](int result) {
        const auto attachedTo = weakFigure.lock();
        if (!self || !attachedTo || result != platform::ModalResponseOK || panel->URLs().size() != 1)
            return;
        const QUrl url = panel->URLs().constFirst();
        if (!url.isLocalFile() || !chosenOperation || attachedTo->drawing() != self->drawing())
            return;
        const int operation = chosenOperation->currentIndex();
        setInsertFileOperation(operation);
        GestureUndoGroup step;
        step.begin(self->undoManager());
        const TXAssetList made = self->createAssetsFromFilesFileTransferOperation({url.toLocalFile()}, operation);
        if (made.size() != 1)
            hvcore::HVRunWarningAlert(localizedString("File Error"),
                                      localizedString("Unable to insert file. Is this project read-only?"));
        if (made.isEmpty()) {
            step.end();
            return;
        }
        attachedTo->setSecondaryAssetUUID(made.first()->uuid());
        step.end(localizedString("Paste Attachment"));
    });
}

void IdeaSpaceView::removeAttachment(QObject*)
{
    const std::vector<std::shared_ptr<TXAssetFigure>> figures = selectedFiguresWithAttachments();
    if (figures.empty() || isReadOnly())
        return;
    GestureUndoGroup step;
    step.begin(undoManager());
    for (const auto& figure : figures)
        figure->setSecondaryAssetUUID(QString());
    step.end(localizedString("Remove Attachment"));
}

} // namespace canvas
