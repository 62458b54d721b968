/*
 * Inserts a new collection figure into the canvas. Each public command describes its kind of
 * collection in a CreationKind and hands it to createCollection, which does all the work. Once the
 * checks pass, one undo group holds the creation, styling, placement, starter content and first
 * selection. Opening an item or the title for typing comes after that group has closed. A
 * composition reached through the selected item takes the collection in; otherwise it goes on the
 * active layer.
 */
#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/FigurePlacement.h"
#include "canvas/transfer/TXPasteRequest.h"

#include "controls/text/HVTextView.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXAlbumLayout.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXPinboardLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/preferences/TXPreferences.h"

namespace canvas {

using namespace tavlocore;

namespace {

// What the new collection shows the user once it stands.
enum class Presentation {
    FirstItemForTyping,
    TitleForTyping,
    Selected,
};

// The commands fill this by position, so a field that is added or moved here shifts the values in
// their initialisers.
struct CreationKind {
    // A factory, so the layout is made when createCollection has passed its checks, afresh for
    // each run of a command.
    std::function<std::shared_ptr<TXCollectionLayout>()> layout;
    bool starterContent = false;
    Presentation presentation = Presentation::Selected;
    // The setting that lets the title open for typing; empty when always.
    QString editTitleKey;
    // Looked up with localizedString as the group closes. The pointer is not copied, so it must
    // outlive the call, as the string literals do.
    const char* undoName = "";
};

// Selects all the text once editing has begun, so that the first typed characters replace it. When
// editing does not start, the selection is left as the caller set it.
void openForTyping(IdeaSpaceView& view, const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!view.startEditingFigureWithEvent(figure, TXEvent()))
        return;
    if (controls::HVTextView* editor = view.figureEditor())
        editor->selectAll();
}

void createCollection(IdeaSpaceView& view, const CreationKind& kind)
{
    const auto layer = view.activeLayer();
    // Leaving here, ahead of beginUndoGrouping, means a refused command adds no empty undo step.
    if (view.isReadOnly() || !view.drawing() || !layer)
        return;
    // Both are read before editing stops and before the new collection becomes the selection,
    // because they decide where it is placed.
    const auto composition = view.activeUnlockedCompositionFigureViaSelectedItem();
    const TXFigureList selection = view.selectedFigures();
    view.stopEditingFigure();
    platform::UndoManager* undo = view.undoManager();
    if (undo)
        undo->beginUndoGrouping();

    const auto layout = kind.layout();
    auto collection = TXCollectionFigure::create(QString(), layout);
    // Inside a composition no layer takes the collection at this point, so it is given its drawing
    // directly; the placement call further down puts it among the composition's children.
    if (composition) {
        collection->setDrawing(view.drawing());
    } else {
        layer->addFigure(collection);
    }
    collection->setupWithDefaultStyle();
    // The casts test the layout the collection really holds; a null result skips the block, so
    // other layouts pass through untouched.
    if (auto* stack = dynamic_cast<TXStackLayout*>(collection->layout()))
        stack->setAutoSizeFromDefaultPreference();
    if (auto* mindmap = dynamic_cast<TXMindmapLayout*>(collection->layout())) {
        const QVariant style = platform::UserDefaults::standardUserDefaults().objectForKey(
            kTXPreferencesMindmapFigureArrangementStyle);
        // A preference that was never stored comes back invalid and would convert to 0. The check
        // keeps that 0 from replacing the layout's own arrangement.
        if (style.isValid())
            mindmap->setArrangementStyle(int(style.toLongLong()));
    }
    if (composition) {
        composition->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {collection}, nullptr, nullptr, nullptr, kTXNotFound, kHugePoint, selection, false, 1000);
    } else {
        FigurePlacement(&view).positionFigureSoVisible(collection);
    }
    // The content is added after placement, so the position is chosen for the collection without
    // it.
    if (kind.starterContent)
        collection->setupWithDefaultContent();

    view.addFigureAsOnlySelection(collection);
    // The group must end before the switch below, which may open an editor: text typed there is
    // not part of this insertion group.
    if (undo) {
        undo->setActionName(platform::localizedString(kind.undoName));
        undo->endUndoGrouping();
    }

    switch (kind.presentation) {
    case Presentation::FirstItemForTyping:
        // An item takes over the selection from the collection. With no first item, the selection
        // ends up empty.
        if (const auto first = collection->firstFigure()) {
            if (CanvasHost* host = view.host())
                host->activateSelectionTool(-1);
            view.addFigureAsOnlySelection(first);
            openForTyping(view, first);
        } else {
            view.clearSelection();
        }
        break;
    case Presentation::TitleForTyping: {
        // An empty key gives true without a look at the settings. With "Album Create Edit Title",
        // an unset value also gives true, while a stored false leaves the collection itself
        // selected.
        const bool wanted = kind.editTitleKey.isEmpty()
                            || platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kind.editTitleKey,
                                                                                                   true);
        const auto title = collection->rootFigure();
        if (wanted && title && collection->layout()->isTitleVisible()) {
            view.addFigureAsOnlySelection(title);
            openForTyping(view, title);
        }
        break;
    }
    case Presentation::Selected:
        break;
    }
}

} // namespace

// Starter content is requested here because the presentation needs a first item to open.
void IdeaSpaceView::createList(QObject*)
{
    createCollection(*this, {[] { return TXListLayout::collectionLayout(); }, true, Presentation::FirstItemForTyping,
                             QString(), "Insert List"});
}

void IdeaSpaceView::createMindmap(QObject*)
{
    createCollection(*this, {[] { return TXMindmapLayout::collectionLayout(); }, true, Presentation::TitleForTyping,
                             QString(), "Insert Mind Map"});
}

void IdeaSpaceView::createAlbum(QObject*)
{
    createCollection(*this, {[] { return TXAlbumLayout::collectionLayout(); }, false, Presentation::TitleForTyping,
                             QStringLiteral("Album Create Edit Title"), "Insert Album"});
}

void IdeaSpaceView::createPinboard(QObject*)
{
    createCollection(*this, {[] { return TXPinboardLayout::collectionLayout(); }, false, Presentation::TitleForTyping,
                             QStringLiteral("Pinboard Create Edit Title"), "Insert Pinboard"});
}

void IdeaSpaceView::createStack(QObject*)
{
    createCollection(*this, {[] { return TXStackLayout::collectionLayout(); }, false, Presentation::TitleForTyping,
                             QStringLiteral("Stack Create Edit Title"), "Insert Stack"});
}

void IdeaSpaceView::createTabloid(QObject*)
{
    createCollection(*this, {[] { return TXCompositionLayout::collectionLayout(); }, false,
                             Presentation::TitleForTyping, QStringLiteral("Composition Create Edit Title"),
                             "Insert Composition"});
}

// Ends with the whole matrix selected, so the empty title key is not consulted.
void IdeaSpaceView::createMatrix(QObject*)
{
    createCollection(*this, {[] { return TXMatrixLayout::collectionLayout(); }, true, Presentation::Selected,
                             QString(), "Insert Matrix"});
}

} // namespace canvas
