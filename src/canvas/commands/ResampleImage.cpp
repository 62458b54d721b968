// "Resample Image...": the edit-image sheet on the picture of the single
// selected asset figure, its result swapped in as one undoable step.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/EditImageController.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include "platform/Bookmark.h"
#include "platform/Localization.h"

namespace canvas {

using namespace tavlocore;

bool IdeaSpaceView::canShowResampleImageSheet() const
{
    const auto figure = singleSelectedAssetFigure();
    const auto preview = figure ? figure->previewAsset() : nullptr;
    return preview && !isReadOnly() && EditImageController::isAcceptedImageFile(preview->fileURL());
}

void IdeaSpaceView::showResampleImageSheet(QObject*)
{
    if (!canShowResampleImageSheet())
        return;
    const auto figure = singleSelectedAssetFigure();
    const auto preview = figure->previewAsset();
    const QString original = preview->fileURL();
    platform::startAccessingSecurityScopedResourceIfNecessary(original);
    EditImageController* sheet = EditImageController::defaultViewControllerForAssetFigure(figure, window());
    if (!sheet) {
        platform::stopAccessingSecurityScopedResourceIfNecessary(original);
        return;
    }
    QPointer<IdeaSpaceView> self(this);
    connect(sheet, &QDialog::finished, this, [self, sheet, figure, original](int code) {
        platform::stopAccessingSecurityScopedResourceIfNecessary(original);
        const QUrl result = sheet->resultingFileURL();
        sheet->deleteLater();
        if (!self)
            return;
        // The canvas takes the keys again, as it had them before the sheet.
        self->setFocus(Qt::OtherFocusReason);
        if (code != kEditImageReturnOK || result.isEmpty())
            return;
        // The result lies in a folder that goes when the project closes, so
        // even a linked picture takes it as a copy of its own; undo links the
        // old file again.
        self->undoableSwapFileForAssetNewFileFileTransferOperationUndoActionName(
            figure->asset(), result, kTXFileTransferOperationCopy, platform::localizedString("Resample Image"));
    });
    sheet->open();
}

} // namespace canvas
