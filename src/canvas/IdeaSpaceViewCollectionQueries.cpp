/*
 * Decides whether a pasteboard names one collection of this same project that can be pasted as a
 * synced copy, by looking its UUID up in the project and then asking both layouts.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/PasteboardUUIDList.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/project/TXProject.h"

#include <QMimeData>

namespace canvas {

using namespace tavlocore;

std::shared_ptr<TXCollectionFigure> IdeaSpaceView::syncedCollectionSourceFromPasteboard(const QMimeData* pasteboard) const
{
    const auto currentProject = project();
    if (!pasteboard || !currentProject || !pasteboardComesFromProjectAt(*pasteboard, currentProject->location()))
        return nullptr;
    const std::optional<QStringList> uuids = uuidListFromPasteboard(*pasteboard, kSyncedCollectionSourceUUIDsPasteboardType);
    // An empty list or two UUIDs give no source, just as a missing list does.
    if (!uuids || uuids->size() != 1)
        return nullptr;
    const auto figure = currentProject->findFigureWithUUID(uuids->front());
    return figure && figure->isCollection() ? std::static_pointer_cast<TXCollectionFigure>(figure) : nullptr;
}

bool IdeaSpaceView::canPasteAsSyncedCollectionFromPasteboardLayout(const QMimeData* pasteboard,
                                                                   const TXCollectionLayout* layout) const
{
    if (!layout)
        return false;
    const auto source = syncedCollectionSourceFromPasteboard(pasteboard);
    if (!source || !source->canBeSyncedCopySourceCollectionWithError(nullptr) || !source->layout())
        return false;
    // Both layouts must support dynamic content, and the receiving one is asked about one level
    // more than the source's maxLevel(): a source at 2 is tested with a depth of 3.
    return source->layout()->canSupportSyncedCopyDynamicContent() && layout->canSupportSyncedCopyDynamicContent()
        && layout->canImportSyncedCopyFromLayoutSourceMaxDepth(*source->layout(), source->maxLevel() + 1);
}

} // namespace canvas
