#include "canvas/IdeaSpaceView.h"

#include "controls/text/CurrentEvent.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"

namespace canvas {

using namespace tavlocore;

namespace {

const QString kMindMapCollapseToTitleKey = QStringLiteral("Mind Map Collapse To Title");
const QString kListCollapseToTitleKey = QStringLiteral("List Collapse To Title");

enum CollapseRequest : int {
    kExpand = 0,
    kCollapse = 1,
    kToggle = -1,
};

using CollectionList = std::vector<std::shared_ptr<TXCollectionFigure>>;

// Title mode folds the whole collection into its title; otherwise the
// title stays open and its first level folds.
bool collapsesToTitle(const TXCollectionFigure& collection)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    if (collection.isMindmapCollection())
        return defaults.boolForKeyWithDefault(kMindMapCollapseToTitleKey, false);
    if (collection.isListCollection())
        return defaults.boolForKeyWithDefault(kListCollapseToTitleKey, false);
    return true;
}

bool isCollapsed(const TXCollectionFigure& collection)
{
    const auto root = collection.rootFigure();
    if (collapsesToTitle(collection))
        return collection.isFigureCollapsed(root);
    if (collection.hasChildrenInTree(root))
        return collection.isFigureCollapsed(root) || collection.isFigureCollapsed(collection.firstFigure());
    const TXFigureList topLevel = collection.figuresAtLevel(1);
    return !topLevel.empty() && collection.isFigureCollapsed(topLevel.front());
}

// The selected item's collection, else the selected collections back to front.
CollectionList candidateCollections(const IdeaSpaceView& view)
{
    if (auto context = view.selectedCollectionFigureViaSelectedItem())
        return {std::move(context)};
    CollectionList candidates;
    for (const auto& figure : view.selectedFiguresBackToFront()) {
        if (figure->isCollection())
            candidates.push_back(std::static_pointer_cast<TXCollectionFigure>(figure));
    }
    return candidates;
}

bool isOptionKeyDown()
{
    return controls::currentEventModifiers().testFlag(Qt::AltModifier);
}

// Sets the state by title mode; a request that is already the state leaves it.
void setTitleModeState(IdeaSpaceView& view, TXCollectionFigure& collection, int request, bool recursively)
{
    const auto root = collection.rootFigure();
    const bool state = collection.isFigureCollapsed(root);
    if (request != kToggle && bool(request) == state)
        return;
    collection.setFigureCollapsedIncludingSublevels(root, !state, recursively);
    view.refreshSelection();
}

// Sets the state by child mode and answers the state it set.
bool setChildModeState(TXCollectionFigure& collection, int request, bool recursively)
{
    const auto root = collection.rootFigure();
    const bool rootHasChildren = collection.hasChildrenInTree(root);
    const TXFigureList figures = rootHasChildren ? collection.childrenOfFigure(root) : collection.figuresAtLevel(1);
    bool current = false;
    if (rootHasChildren && collection.isFigureCollapsed(root)) {
        current = true;
        if (request != kCollapse)
            collection.setFigureCollapsedIncludingSublevels(root, false, recursively);
    } else {
        current = !figures.empty() && collection.isFigureCollapsed(figures.front());
    }
    const bool state = request == kToggle ? !current : bool(request);
    for (const auto& figure : figures)
        collection.setFigureCollapsedIncludingSublevels(figure, state, recursively);
    return state;
}

} // namespace

int IdeaSpaceView::selectedCollectionCollapseState() const
{
    int state = -1;
    for (const auto& collection : candidateCollections(*this)) {
        if (collection->isHierarchicalCollection())
            state = isCollapsed(*collection) ? 1 : 0;
    }
    return state;
}

bool IdeaSpaceView::setCollectionCollapsedRecursively(int state, bool recursively)
{
    const CollectionList candidates = candidateCollections(*this);
    int request = state;
    bool anyHierarchical = false;
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    for (const auto& collection : candidates) {
        if (!collection->isHierarchicalCollection())
            continue;
        anyHierarchical = true;
        // One layout for the whole collection, however many items fold.
        collection->beginStructureChanges();
        if (collapsesToTitle(*collection))
            setTitleModeState(*this, *collection, request, recursively);
        else
            request = setChildModeState(*collection, request, recursively) ? kCollapse : kExpand;
        collection->endStructureChanges();
    }
    if (undo)
        undo->endUndoGrouping();
    if (!anyHierarchical)
        return false;
    addFiguresAsOnlySelection(TXFigureList(candidates.begin(), candidates.end()));
    return true;
}

void IdeaSpaceView::expandCollection(QObject*)
{
    setCollectionCollapsedRecursively(kExpand, isOptionKeyDown());
}

void IdeaSpaceView::collapseCollection(QObject*)
{
    setCollectionCollapsedRecursively(kCollapse, isOptionKeyDown());
}

bool IdeaSpaceView::toggleCollectionCollapse(QObject*)
{
    return setCollectionCollapsedRecursively(kToggle, isOptionKeyDown());
}

void IdeaSpaceView::refreshDynamicContent(QObject*)
{
    for (const auto& figure : selectedUnlockedFigures())
        figure->refreshDynamicContent();
}

void IdeaSpaceView::disconnectSyncedCollection(QObject*)
{
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    for (const auto& figure : selectedUnlockedFigures()) {
        if (figure->isCollection())
            std::static_pointer_cast<TXCollectionFigure>(figure)->disconnectSyncedCopyDynamicCollection();
    }
    refreshSelection();
    if (undo) {
        undo->setActionName(platform::localizedString("Disconnect Synced Collection"));
        undo->endUndoGrouping();
    }
}

} // namespace canvas
