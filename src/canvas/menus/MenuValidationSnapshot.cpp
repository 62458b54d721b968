/*
 * Gathers in one pass what menu validation asks of the view: pasteboard, undo manager, selection
 * and the collections around it. The pasteboard contents come through the view's transfer
 * commands, which are kept by the view as a plain object and cast back on each read.
 */
#include "canvas/menus/MenuValidationSnapshot.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/CanvasTransferCommands.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"

namespace canvas {

using namespace tavlocore;

namespace {

// Flattening first lets asset figures inside groups count too; figures of other kinds are dropped.
std::vector<std::shared_ptr<TXAssetFigure>> assetFiguresOf(const TXFigureList& figures)
{
    std::vector<std::shared_ptr<TXAssetFigure>> assets;
    for (const auto& figure : flattenFigures(figures)) {
        if (auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure))
            assets.push_back(std::move(asset));
    }
    return assets;
}

} // namespace

CanvasTransferCommands* IdeaSpaceView::transferCommands() const
{
    // Null when no commands are set or the object is of another class, so callers check before
    // use.
    return qobject_cast<CanvasTransferCommands*>(m_transferCommands.data());
}

void IdeaSpaceView::setTransferCommands(CanvasTransferCommands* commands)
{
    m_transferCommands = commands;
}

const QMimeData* IdeaSpaceView::generalPasteboardContents() const
{
    const CanvasTransferCommands* commands = transferCommands();
    return commands ? commands->generalPasteboard().contents() : nullptr;
}

MenuValidationSnapshot MenuValidationSnapshot::take(const IdeaSpaceView& view)
{
    MenuValidationSnapshot snapshot;
    snapshot.pasteboard = view.generalPasteboardContents();
    snapshot.undoManager = view.undoManager();
    snapshot.innerLayer = view.activeInnerLayer();
    snapshot.collectionContext = view.selectedCollectionFigureViaSelectedItem();
    // Reads the collection context set just above, so it must come after it.
    snapshot.pinboardContext = snapshot.collectionContext && snapshot.collectionContext->isPinboardCollection();
    snapshot.selectedCollection = view.selectedCollectionFigure();
    snapshot.selection = view.selectedFigures();
    snapshot.unlockedSelection = view.selectedUnlockedFigures();
    // Both asset lists derive from the snapshot's own selections, which therefore have to be
    // filled first.
    snapshot.assetSelection = assetFiguresOf(snapshot.selection);
    snapshot.unlockedAssetSelection = assetFiguresOf(snapshot.unlockedSelection);
    snapshot.scribbleSelection = view.selectedScribbleRect();
    return snapshot;
}

} // namespace canvas
