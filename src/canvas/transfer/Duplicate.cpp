/*
 * Duplicates the selected figures by copying them to a private pasteboard and pasting them
 * straight back into the same view. The second command does the same for a single asset figure but
 * gives the copy its own file, by turning off sharing of the asset while the paste runs.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/CanvasTransferCommands.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/FigureImageMimeData.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"

namespace canvas {

using namespace tavlocore;

void IdeaSpaceView::duplicate(QObject*)
{
    CanvasTransferCommands* commands = transferCommands();
    if (!commands || isReadOnly())
        return;
    // A pasteboard of the duplicate's own, so the clipboard keeps what the user copied.
    FigureImageMimeData pasteboard;
    // False leaves out the image export, since the paste that follows reads the figure archive.
    if (!commands->copyToPasteboardWithChildrenWithImageExport(pasteboard, true, false))
        return;
    addPasteboardMarker(pasteboard, kQuenfarPasteboardDuplicateIndicator);
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    if (pasteFigureArchiveFromPasteboard(&pasteboard) && undo)
        undo->setActionName(platform::localizedString("Duplicate"));
    if (undo)
        undo->endUndoGrouping();
    pasteboard.clear();
}

void IdeaSpaceView::duplicateUnderlyingAsset(QObject* sender)
{
    const auto original = singleSelectedAssetFigure();
    const TXAssetPointer asset = original ? original->asset() : nullptr;
    // The asset must be shareable at the start, because the end of the method sets sharing back to
    // true without remembering an earlier value.
    if (!asset || asset->isFileAnAlias() || !asset->hasFile() || !asset->canBeShared() || isReadOnly())
        return;
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    // While the asset may not be shared, the paste gives the copy a file of its own.
    asset->setCanBeShared(false);
    // The group that duplicate opens is nested in this one, so a single undo takes back the whole
    // command.
    duplicate(sender);
    const auto copy = singleSelectedAssetFigure();
    // If the paste did nothing, the original is still the selected figure, and the comparison
    // keeps it from being taken for the copy.
    if (const TXAssetPointer copied = copy && copy != original ? copy->asset() : nullptr)
        copied->setCanBeShared(true);
    // Runs whether or not the copy was made. An early return added above it would leave the
    // original asset unshareable.
    asset->setCanBeShared(true);
    if (undo)
        undo->endUndoGrouping();
}

} // namespace canvas
