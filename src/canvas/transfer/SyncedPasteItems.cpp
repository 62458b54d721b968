// Synced copies of a collection copied in this project, and the menu items
// that offer them and the synced instances.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/MindmapArrangementSetting.h"
#include "canvas/menus/MenuBuilding.h"
#include "canvas/transfer/FigurePlacement.h"
#include "canvas/transfer/PasteboardUUIDList.h"
#include "canvas/transfer/TXPasteRequest.h"

#include "hvcore/Alerts.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/project/TXProject.h"

#include <QMenu>
#include <QMimeData>

namespace canvas {

using namespace tavlocore;

// Works in two phases. Until the undo group opens, a failed check returns false and the new
// collection is in neither a layer nor a composition; from there on no path returns early, so the
// group closes and the result is true. A null layout, no source on the pasteboard, no drawing or a
// read-only view stops it before editing is ended.
bool IdeaSpaceView::pasteAsSyncedCollectionFromPasteboardWithLayoutUndoActionName(
    const QMimeData* pasteboard, const std::shared_ptr<TXCollectionLayout>& layout, const QString& undoActionName)
{
    const auto source = syncedCollectionSourceFromPasteboard(pasteboard);
    if (!layout || !source || !drawing() || isReadOnly())
        return false;
    stopEditingFigure();
    // Composition, selection and layer are read once editing has ended and before the new
    // collection becomes the only selection. The composition branch passes on this earlier
    // selection.
    const auto composition = activeUnlockedCompositionFigureViaSelectedItem();
    const TXFigureList selection = selectedFigures();
    // The layer may be null as long as there is a composition; it is dereferenced only when there
    // is none.
    const auto layer = activeLayer();
    if (!composition && !layer)
        return false;

    auto collection = TXCollectionFigure::create(QString(), layout);
    collection->setDrawing(drawing());
    QString error;
    // Preflight comes before the undo group and before the figure is added, so a refused source
    // leaves no half-built collection in the layer. The alert shows the reported reason, or the
    // general text when that is empty.
    if (!collection->preflightSyncedCopyFromSourceError(*source, &error)) {
        hvcore::HVRunWarningAlert(platform::localizedString("Synced Copy"),
                                  error.isEmpty()
                                      ? platform::localizedString("The copied collection cannot be used as a synced source.")
                                      : error);
        return false;
    }

    platform::UndoManager* undo = undoManager();
    // A view may have no undo manager. The paste then still runs, just without a group or an
    // action name.
    if (undo)
        undo->beginUndoGrouping();
    // Without a composition the collection joins the layer here, before its setup, and is
    // positioned later. With one, it is handed over only after its content has been refreshed.
    if (!composition)
        layer->addFigure(collection);
    collection->setSyncedCopySourceCollectionUUID(source->uuid());
    collection->setupWithDefaultStyle();
    // The cast gives null for list and stack layouts, so they skip the stored arrangement. A mind
    // map with none stored keeps the style it already has.
    if (auto* mindmap = dynamic_cast<TXMindmapLayout*>(collection->layout())) {
        if (const auto style = storedMindmapArrangement())
            mindmap->setArrangementStyle(*style);
    }
    // Runs after source, style and arrangement are set and before either placement, so that the
    // collection being placed is the refreshed one.
    collection->refreshDynamicContent();
    if (composition) {
        composition->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {collection}, nullptr, nullptr, nullptr, kTXNotFound, kHugePoint, selection, false, 1000);
    } else {
        FigurePlacement(this).positionFigureSoVisible(collection);
    }
    addFigureAsOnlySelection(collection);
    // The name is set while the group is still open; an empty name sets none.
    if (undo) {
        if (!undoActionName.isEmpty())
            undo->setActionName(undoActionName);
        undo->endUndoGrouping();
    }
    return true;
}

// The menu actions drop the result: a refused source has already shown its alert, and the other
// failures pass silently.
void IdeaSpaceView::pasteAsSyncedList(QObject*)
{
    pasteAsSyncedCollectionFromPasteboardWithLayoutUndoActionName(
        generalPasteboardContents(), TXListLayout::collectionLayout(), platform::localizedString("Paste as Synced List"));
}

void IdeaSpaceView::pasteAsSyncedMindmap(QObject*)
{
    pasteAsSyncedCollectionFromPasteboardWithLayoutUndoActionName(generalPasteboardContents(),
                                                                  TXMindmapLayout::collectionLayout(),
                                                                  platform::localizedString("Paste as Synced Mind Map"));
}

void IdeaSpaceView::pasteAsSyncedStack(QObject*)
{
    pasteAsSyncedCollectionFromPasteboardWithLayoutUndoActionName(
        generalPasteboardContents(), TXStackLayout::collectionLayout(), platform::localizedString("Paste as Synced Stack"));
}

// Returns the number of items added, not counting the separator. Nothing is offered unless the
// pasteboard comes from the location of the current project. With figure UUIDs present and only
// the list layout accepted, the menu gets two items and a separator, and the result is 2.
int IdeaSpaceView::addSyncedPasteItemsToMenuFromPasteboard(QMenu* menu, const QMimeData* pasteboard)
{
    const auto currentProject = project();
    if (!menu || !pasteboard || !currentProject || !pasteboardComesFromProjectAt(*pasteboard, currentProject->location()))
        return 0;
    int added = 0;
    // Actions go in as text, so the compiler does not check them against the methods above; a
    // renamed method needs its string changed too.
    const auto append = [&](const char* title, const char* action) {
        platform::MenuItem* item = appendItem(menu, platform::localizedString(title), QString::fromLatin1(action));
        item->setKeyEquivalent(QString());
        ++added;
    };
    // A missing UUID list and an empty one are treated alike: no instance item.
    if (const auto principals = uuidListFromPasteboard(*pasteboard, kPrincipalFigureUUIDsPasteboardType);
        principals && !principals->isEmpty())
        append("Synced Figure Instance", "pasteAsFigureInstance:");
    // Each layout is tested by itself, so any mix of the three items can appear. The raw pointer
    // is only relied on during the call.
    if (canPasteAsSyncedCollectionFromPasteboardLayout(pasteboard, TXListLayout::collectionLayout().get()))
        append("Synced List", "pasteAsSyncedList:");
    if (canPasteAsSyncedCollectionFromPasteboardLayout(pasteboard, TXMindmapLayout::collectionLayout().get()))
        append("Synced Mind Map", "pasteAsSyncedMindmap:");
    if (canPasteAsSyncedCollectionFromPasteboardLayout(pasteboard, TXStackLayout::collectionLayout().get()))
        append("Synced Stack", "pasteAsSyncedStack:");
    if (added > 0)
        appendSeparator(menu);
    return added;
}

} // namespace canvas
