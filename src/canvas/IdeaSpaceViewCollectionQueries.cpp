#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/PasteboardUUIDList.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/project/TXProject.h"

#include "platform/UserDefaults.h"

#include <QMimeData>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kMindMapCollapseToTitleKey = QStringLiteral("Mind Map Collapse To Title");
const QString kListCollapseToTitleKey = QStringLiteral("List Collapse To Title");

// Lists and mind maps may read their state from the first item instead of the title.
bool collapsesToTitle(const TXCollectionFigure& collection)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    if (collection.isMindmapCollection())
        return defaults.boolForKey(kMindMapCollapseToTitleKey);
    if (collection.isListCollection())
        return defaults.boolForKey(kListCollapseToTitleKey);
    return true;
}

int collapseStateOf(const TXCollectionFigure& collection)
{
    const auto root = collection.rootFigure();
    if (collapsesToTitle(collection))
        return collection.isFigureCollapsed(root) ? 1 : 0;
    if (collection.hasChildrenInTree(root))
        return collection.isFigureCollapsed(root) || collection.isFigureCollapsed(collection.firstFigure()) ? 1 : 0;
    const TXFigureList topLevel = collection.figuresAtLevel(1);
    return !topLevel.empty() && collection.isFigureCollapsed(topLevel.front()) ? 1 : 0;
}

} // namespace

int IdeaSpaceView::selectedCollectionCollapseState() const
{
    std::vector<std::shared_ptr<TXCollectionFigure>> candidates;
    if (auto context = selectedCollectionFigureViaSelectedItem()) {
        candidates.push_back(std::move(context));
    } else {
        for (const auto& figure : selectedFiguresBackToFront()) {
            if (figure->isCollection())
                candidates.push_back(std::static_pointer_cast<TXCollectionFigure>(figure));
        }
    }
    int state = -1;
    for (const auto& collection : candidates) {
        if (collection->isHierarchicalCollection())
            state = collapseStateOf(*collection);
    }
    return state;
}

std::shared_ptr<TXCollectionFigure> IdeaSpaceView::syncedCollectionSourceFromPasteboard(const QMimeData* pasteboard) const
{
    const auto currentProject = project();
    if (!pasteboard || !currentProject || !pasteboardComesFromProjectAt(*pasteboard, currentProject->location()))
        return nullptr;
    const std::optional<QStringList> uuids = uuidListFromPasteboard(*pasteboard, kSyncedCollectionSourceUUIDsPasteboardType);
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
    return source->layout()->canSupportSyncedCopyDynamicContent() && layout->canSupportSyncedCopyDynamicContent()
        && layout->canImportSyncedCopyFromLayoutSourceMaxDepth(*source->layout(), source->maxLevel() + 1);
}

} // namespace canvas
