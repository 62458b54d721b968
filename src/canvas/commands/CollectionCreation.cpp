#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/MenuItemValue.h"
#include "canvas/commands/MindmapArrangementSetting.h"

#include "canvas/transfer/FigurePlacement.h"

#include "controls/text/HVTextView.h"
#include "hvcore/Geometry.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXAlbumLayout.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXIndexCardLayout.h"
#include "tavlocore/collections/TXKanbanLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXPinboardLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/view/TXEvent.h"

#include <algorithm>
#include <functional>

namespace canvas {

using namespace tavlocore;

std::optional<int> storedMindmapArrangement()
{
    const auto& defaults = platform::UserDefaults::standardUserDefaults();
    if (!defaults.objectForKey(kTXPreferencesMindmapFigureArrangementStyle).isValid())
        return std::nullopt;
    const qint64 style = defaults.integerForKey(kTXPreferencesMindmapFigureArrangementStyle);
    if (style < kTXMindmapArrangementRadial || style > kTXMindmapArrangementTree)
        return std::nullopt;
    return int(style);
}

namespace {

const QString kAlbumCreateEditTitleKey = QStringLiteral("Album Create Edit Title");
const QString kPinboardCreateEditTitleKey = QStringLiteral("Pinboard Create Edit Title");
const QString kStackCreateEditTitleKey = QStringLiteral("Stack Create Edit Title");
const QString kCompositionCreateEditTitleKey = QStringLiteral("Composition Create Edit Title");
// A table of contents keeps clear of the idea space's edges.
constexpr double kTableOfContentsMinimumOrigin = 100.0;

// How a new collection is put in front of the user.
enum class Presentation {
    // The selection tool, the first item open for typing (a list).
    FirstItem,
    // The title open for typing (a mind map).
    Title,
    // The title open for typing while it shows and the kind's setting says so.
    TitlePerSetting,
    // The collection selected.
    Collection,
};

struct CollectionKind {
    std::function<std::shared_ptr<TXCollectionLayout>()> layout;
    bool starterContent = false;
    Presentation presentation = Presentation::Collection;
    // The create-edit-title setting of TitlePerSetting.
    const QString* editTitleKey = nullptr;
    const char* undoName = "";
    // Between the default style and the placing (the stack's auto size).
    std::function<void(TXCollectionFigure&)> beforePlacing = {};
    // After the placing, before the starter content (the mind map's arrangement).
    std::function<void(TXCollectionFigure&)> afterPlacing = {};
};


// Opens the figure for typing with all its text selected, so typing replaces it.
void editWithTextSelected(IdeaSpaceView& view, const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!view.startEditingFigureWithEvent(figure, TXEvent()))
        return;
    if (controls::HVTextView* editor = view.figureEditor())
        editor->selectAll();
}

void present(IdeaSpaceView& view, const CollectionKind& kind, const std::shared_ptr<TXCollectionFigure>& collection)
{
    switch (kind.presentation) {
    case Presentation::FirstItem: {
        const TXFigureList items = collection->childrenOfFigure(nullptr);
        if (items.empty()) {
            view.clearSelection();
            return;
        }
        if (view.host())
            view.host()->activateSelectionTool(-1);
        editWithTextSelected(view, items.front());
        return;
    }
    case Presentation::Title:
        if (const auto title = collection->rootFigure()) {
            editWithTextSelected(view, title);
            return;
        }
        break;
    case Presentation::TitlePerSetting: {
        const bool wanted = kind.editTitleKey
            && platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(*kind.editTitleKey, true);
        const auto title = collection->rootFigure();
        if (wanted && title && collection->layout()->isTitleVisible()) {
            editWithTextSelected(view, title);
            return;
        }
        break;
    }
    case Presentation::Collection:
        break;
    }
    view.addFigureAsOnlySelection(collection);
}

// The procedure every create command follows.
void createCollection(IdeaSpaceView& view, const CollectionKind& kind)
{
    // Read first: ending the edit may change what is selected.
    const auto composition = view.activeUnlockedCompositionFigureViaSelectedItem();
    view.stopEditingFigure();
    const auto drawing = view.drawing();
    const auto layer = view.activeLayer();
    if (!drawing || (!composition && !layer))
        return;
    const auto collection = TXCollectionFigure::create(QString(), kind.layout());

    platform::UndoManager* undo = view.undoManager();
    if (undo)
        undo->beginUndoGrouping();
    if (composition)
        collection->setDrawing(drawing);
    else
        layer->addFigure(collection);
    collection->setupWithDefaultStyle();
    if (kind.beforePlacing)
        kind.beforePlacing(*collection);
    if (composition) {
        composition->layout()->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {collection}, nullptr, nullptr, nullptr, kTXNotFound, kHugePoint, view.selectedFigures(), false,
            kTXLayoutHintCollectionIntoComposition);
    } else {
        FigurePlacement(&view).positionFigureSoVisible(collection);
    }
    if (kind.afterPlacing)
        kind.afterPlacing(*collection);
    if (kind.starterContent)
        collection->setupWithDefaultContent();
    // At its full size now: it hides nothing the user already has.
    if (!composition)
        FigurePlacement(&view).moveFigureToUncoveredPlace(collection);
    if (undo) {
        undo->setActionName(platform::localizedString(kind.undoName));
        undo->endUndoGrouping();
    }
    if (collection->isInDrawing())
        present(view, kind, collection);
}

// The layout class's new layout, as a plain collection layout.
template <typename Layout>
std::function<std::shared_ptr<TXCollectionLayout>()> layoutOf()
{
    return [] { return std::shared_ptr<TXCollectionLayout>(Layout::collectionLayout()); };
}

// The collection whose auto-size a toggle changes, when it is of the kind.
std::shared_ptr<TXCollectionFigure> toggledCollection(const IdeaSpaceView& view,
                                                      bool (TXCollectionFigure::*isOfKind)() const)
{
    auto collection = view.selectedCollectionFigure();
    if (!collection)
        collection = view.selectedCollectionFigureViaSelectedItem();
    return collection && ((*collection).*isOfKind)() ? collection : nullptr;
}

template <typename Layout>
void toggleAutoResize(IdeaSpaceView& view, QObject* sender, bool (TXCollectionFigure::*isOfKind)() const,
                      void (Layout::*setter)(bool))
{
    const auto collection = toggledCollection(view, isOfKind);
    auto* layout = collection ? dynamic_cast<Layout*>(collection->layout()) : nullptr;
    if (!layout)
        return;
    const bool value = toggledValueFromSender(sender);
    platform::UndoManager* undo = view.undoManager();
    if (undo)
        undo->beginUndoGrouping();
    (layout->*setter)(value);
    view.refreshSelection();
    if (undo) {
        undo->setActionName(platform::localizedString("Toggle Auto Resize"));
        undo->endUndoGrouping();
    }
}

} // namespace

void IdeaSpaceView::createList(QObject*)
{
    createCollection(*this, {layoutOf<TXListLayout>(), true, Presentation::FirstItem, nullptr, "Insert List"});
}

void IdeaSpaceView::createMindmap(QObject*)
{
    createCollection(*this, {layoutOf<TXMindmapLayout>(), true, Presentation::Title, nullptr, "Insert Mind Map", {},
                             [](TXCollectionFigure& collection) {
                                 auto* mindmap = dynamic_cast<TXMindmapLayout*>(collection.layout());
                                 if (const std::optional<int> style = storedMindmapArrangement(); style && mindmap)
                                     mindmap->setArrangementStyle(*style);
                             }});
}

void IdeaSpaceView::createTable(QObject*)
{
    createCollection(*this, {layoutOf<TXTableLayout>(), true, Presentation::Collection, nullptr, "Insert Table"});
}

void IdeaSpaceView::createIndexCard(QObject*)
{
    createCollection(*this,
                     {layoutOf<TXIndexCardLayout>(), false, Presentation::Collection, nullptr, "Insert Index Card"});
}

void IdeaSpaceView::createAlbum(QObject*)
{
    createCollection(*this, {layoutOf<TXAlbumLayout>(), false, Presentation::TitlePerSetting,
                             &kAlbumCreateEditTitleKey, "Insert Album"});
}

void IdeaSpaceView::createPinboard(QObject*)
{
    createCollection(*this, {layoutOf<TXPinboardLayout>(), false, Presentation::TitlePerSetting,
                             &kPinboardCreateEditTitleKey, "Insert Pinboard"});
}

void IdeaSpaceView::createStack(QObject*)
{
    createCollection(*this, {layoutOf<TXStackLayout>(), false, Presentation::TitlePerSetting, &kStackCreateEditTitleKey,
                             "Insert Stack", [](TXCollectionFigure& collection) {
                                 if (auto* stack = dynamic_cast<TXStackLayout*>(collection.layout()))
                                     stack->setAutoSizeFromDefaultPreference();
                             }});
}

void IdeaSpaceView::createKanban(QObject*)
{
    createCollection(*this, {layoutOf<TXKanbanLayout>(), true, Presentation::Collection, nullptr, "Insert Kanban"});
}

void IdeaSpaceView::createTabloid(QObject*)
{
    createCollection(*this, {layoutOf<TXCompositionLayout>(), false, Presentation::TitlePerSetting,
                             &kCompositionCreateEditTitleKey, "Insert Composition"});
}

void IdeaSpaceView::createMatrix(QObject*)
{
    createCollection(*this, {layoutOf<TXMatrixLayout>(), true, Presentation::Collection, nullptr, "Insert Matrix"});
}

void IdeaSpaceView::createTableOfContentsList(QObject*)
{
    createTableOfContentsCollectionWithLayout(TXListLayout::collectionLayout());
}

void IdeaSpaceView::createTableOfContentsMindMap(QObject*)
{
    createTableOfContentsCollectionWithLayout(TXMindmapLayout::collectionLayout());
}

std::shared_ptr<TXCollectionFigure> IdeaSpaceView::createTableOfContentsCollectionWithLayout(
    const std::shared_ptr<TXCollectionLayout>& layout)
{
    stopEditingFigure();
    const auto layer = activeLayer();
    if (!layer || !layout)
        return nullptr;
    const auto collection = TXCollectionFigure::create(QString(), layout);

    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    layer->addFigure(collection);
    collection->setDynamicContentType(kTXDynamicContentTableOfContents);
    collection->setupWithDefaultStyle();
    if (auto* mindmap = dynamic_cast<TXMindmapLayout*>(collection->layout());
        mindmap && collection->styleUUID() == TXMindmapLayout::defaultStyleUUID())
        mindmap->setArrangementStyle(kTXMindmapArrangementRight);
    collection->refreshDynamicContent();
    const QPointF visibleOrigin = FigurePlacement(this).visibleRect().topLeft();
    collection->moveToPoint(hvcore::integralPoint(QPointF(std::max(visibleOrigin.x(), kTableOfContentsMinimumOrigin),
                                                          std::max(visibleOrigin.y(), kTableOfContentsMinimumOrigin))));
    addFigureAsOnlySelection(collection);
    if (undo) {
        undo->setActionName(platform::localizedString("Insert Table Of Contents"));
        undo->endUndoGrouping();
    }
    return collection;
}

void IdeaSpaceView::indexCardToggleAutoResize(QObject* sender)
{
    toggleAutoResize(*this, sender, &TXCollectionFigure::isIndexCardCollection, &TXIndexCardLayout::setAutoResizes);
}

void IdeaSpaceView::pinboardToggleAutoResize(QObject* sender)
{
    toggleAutoResize(*this, sender, &TXCollectionFigure::isPinboardCollection, &TXPinboardLayout::setAutoResizes);
}

void IdeaSpaceView::stackToggleAutoResize(QObject* sender)
{
    toggleAutoResize(*this, sender, &TXCollectionFigure::isStackCollection, &TXStackLayout::setAutoSize);
}

} // namespace canvas
