#include "canvas/commands/CollectionMoves.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/CanvasTransferCommands.h"
#include "canvas/transfer/FigurePlacement.h"
#include "canvas/transfer/PasteAsCollection.h"

#include "controls/text/TextObjects.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

namespace canvas {

using namespace tavlocore;

namespace {

constexpr double kCollectedListWidth = 500.0;

// Text figures only, one of them holding a tab: an indented outline.
bool readsAsOutline(const TXFigureList& figures)
{
    if (figures.empty())
        return false;
    bool tabbed = false;
    for (const auto& figure : figures) {
        const auto* asset = dynamic_cast<const TXAssetFigure*>(figure.get());
        if (!asset || !asset->isDisplayingAsTextFigure())
            return false;
        tabbed = tabbed || asset->activeText().string().contains(QLatin1Char('\t'));
    }
    return tabbed;
}

// The selection's text becomes a list or mind map of its outline; the
// figures go back where they were when nothing could be made of it.
bool collectOutline(IdeaSpaceView& view, PastedOutlineKind kind, const char* name)
{
    CanvasTransferCommands* commands = view.transferCommands();
    if (!commands || !readsAsOutline(view.selectedFigures()))
        return false;
    CollectionMove move(view, name);
    if (!move.cutSelection())
        return false;
    const auto collection = pasteOutlineFromPasteboard(view, commands->generalPasteboard().contents(), kind);
    if (!collection)
        move.putFiguresBack(nullptr);
    return true;
}

// The collection the create command left open for typing or selected.
std::shared_ptr<TXCollectionFigure> createdCollection(const IdeaSpaceView& view)
{
    if (auto collection = view.activeUnlockedCollectionFigureViaSelectedItem())
        return collection;
    return view.selectedUnlockedCollectionFigure();
}

// Pinboards, stacks, compositions and matrices: the collection's items land
// where the figures stood.
void collectInPlace(IdeaSpaceView& view, QObject* sender, void (IdeaSpaceView::*create)(QObject*), const char* name)
{
    if (view.isReadOnly() || !view.drawing())
        return;
    view.stopEditingFigure();
    if (view.isNothingUnlockedSelected() || !view.transferCommands()) {
        (view.*create)(sender);
        return;
    }
    const QRectF bounds = TXBaseShape::drawingBoundsForShapes(view.selectedUnlockedFigures());
    CollectionMove move(view, name);
    if (!move.cutSelection())
        return;
    (view.*create)(sender);
    view.stopEditingFigure();
    const auto collection = createdCollection(view);
    if (collection && collection->layout()) {
        const double margin = collection->layout()->margin();
        collection->moveToPoint(bounds.topLeft() - QPointF(margin, margin));
    }
    move.pasteInto(collection, sender);
}

} // namespace

void IdeaSpaceView::collectIntoList(QObject* sender)
{
    const auto layer = activeLayer();
    if (isReadOnly() || !drawing() || !layer)
        return;
    stopEditingFigure();
    if (collectOutline(*this, PastedOutlineKind::List, "Paste as List"))
        return;
    if (isNothingUnlockedSelected() || !transferCommands()) {
        createList(sender);
        return;
    }
    CollectionMove move(*this, "Collect into List");
    if (!move.cutSelection())
        return;
    const auto layout = TXListLayout::collectionLayout();
    layout->setWidth(kCollectedListWidth);
    auto collection = TXCollectionFigure::create(QString(), layout);
    layer->addFigure(collection);
    collection->setupWithDefaultStyle();
    addFigureAsOnlySelection(collection);
    if (!move.pasteInto(collection, sender))
        return;
    FigurePlacement(this).positionFigureSoVisible(collection);
    const auto title = collection->rootFigure();
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    if ((!title || !title->activeText().containsText())
        && defaults.boolForKey(kTXPreferencesListFigureListTitleIsVisible)) {
        auto named = TXTextFigure::create();
        const QString text = defaults.stringForKeyWithDefault(QStringLiteral("List Title"),
                                                              platform::localizedString("My List"));
        named->setActiveText(TXAttributedString(text, named->activeTextAttributes()));
        named->setBoundsToNaturalBounds();
        collection->setRootFigure(named);
    }
}

void IdeaSpaceView::collectIntoMindmap(QObject* sender)
{
    const auto layer = activeLayer();
    if (isReadOnly() || !drawing() || !layer)
        return;
    stopEditingFigure();
    if (collectOutline(*this, PastedOutlineKind::Mindmap, "Paste as Mind Map"))
        return;
    if (isNothingUnlockedSelected() || !transferCommands()) {
        createMindmap(sender);
        return;
    }
    const size_t count = selectedFigures().size();
    CollectionMove move(*this, "Collect into Mind Map");
    if (!move.cutSelection())
        return;
    std::shared_ptr<TXCollectionFigure> collection;
    if (count == 1) {
        collection = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
        layer->addFigure(collection);
        collection->setupWithDefaultStyle();
        addFigureAsOnlySelection(collection);
    } else {
        createMindmap(sender);
        // The title open for typing reads "Title" as if typed.
        const QString title = platform::localizedString("Title");
        collection = createdCollection(*this);
        if (!isFigureEditing() || !controls::insertTextIntoTextObject(figureEditor(), title)) {
            if (const auto root = collection ? collection->rootFigure() : nullptr)
                root->setActiveText(TXAttributedString(title, root->activeTextAttributes()));
        }
        stopEditingFigure();
    }
    if (!move.pasteInto(collection, sender))
        return;
    FigurePlacement(this).positionFigureSoVisible(collection);
}

void IdeaSpaceView::collectIntoAlbum(QObject* sender)
{
    if (isReadOnly() || !drawing())
        return;
    stopEditingFigure();
    if (isNothingUnlockedSelected() || !transferCommands()) {
        createAlbum(sender);
        return;
    }
    CollectionMove move(*this, "Collect into Album");
    if (!move.cutSelection())
        return;
    createAlbum(sender);
    stopEditingFigure();
    const auto collection = createdCollection(*this);
    if (!move.pasteInto(collection, sender))
        return;
    FigurePlacement(this).positionFigureSoVisible(collection);
}

void IdeaSpaceView::collectIntoPinboard(QObject* sender)
{
    collectInPlace(*this, sender, &IdeaSpaceView::createPinboard, "Collect into Pinboard");
}

void IdeaSpaceView::collectIntoStack(QObject* sender)
{
    collectInPlace(*this, sender, &IdeaSpaceView::createStack, "Collect into Stack");
}

void IdeaSpaceView::collectIntoComposition(QObject* sender)
{
    collectInPlace(*this, sender, &IdeaSpaceView::createTabloid, "Collect into Composition");
}

void IdeaSpaceView::collectIntoMatrix(QObject* sender)
{
    collectInPlace(*this, sender, &IdeaSpaceView::createMatrix, "Collect into Matrix");
}

void IdeaSpaceView::uncollect(QObject*)
{
    const auto layer = activeLayer();
    if (isReadOnly() || !layer)
        return;
    stopEditingFigure();
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    registerSelectionRestore(*this, selectedFigures());
    TXFigureList freed;
    for (const auto& figure : selectedFigures()) {
        if (!figure->isCollection() || figure->isRestrictionEnabledIncludeInherited(kAnyLockRestrictions, true))
            continue;
        const TXFigureList items =
            layer->replaceContainerWithItsFigures(std::static_pointer_cast<TXCollectionFigure>(figure));
        freed.insert(freed.end(), items.begin(), items.end());
    }
    addFiguresAsOnlySelection(freed);
    if (undo) {
        undo->setActionName(platform::localizedString("Uncollect"));
        undo->endUndoGrouping();
    }
}

} // namespace canvas
