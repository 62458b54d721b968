/*
 * Turns the selected unlocked figures into collections, or one kind of collection into another, as
 * a single named undo step. List, mind map and stack go through convertSelectedCollections, which
 * swaps the layout of an existing hierarchical collection. Index cards take another road: a new
 * card is made for a loose figure, and the figure is moved into it by a cut and a paste over a
 * private pasteboard. Cut and paste both work from the view's selection, so it is set anew before
 * each of them and ends on the finished cards.
 */
#include "canvas/commands/CollectionMoves.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/CanvasTransferCommands.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/FigurePlacement.h"
#include "platform/Pasteboard.h"

#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXIndexCardLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"

#include <QFileInfo>
#include <QMimeData>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kIndexCardTitleFormatKey = QStringLiteral("Convert Into Index Card Title Format");
// Stands in when the setting is missing; with 2, a file at /a/b/plan.png gives the title plan.png.
constexpr qint64 kDefaultIndexCardTitleFormat = 2;

// A pasteboard of the conversion's own whose archive moves the figure: it
// keeps its identity.
class MovePasteboard : public platform::PrivatePasteboard {
public:
    void setContents(std::unique_ptr<QMimeData> contents) override
    {
        // Null contents, as convertIntoIndexCard passes at the end, get no marker and go straight
        // to the base class.
        if (contents)
            addPasteboardMarker(*contents, kQuenfarPasteboardMoveIndicator);
        platform::PrivatePasteboard::setContents(std::move(contents));
    }
};

// The new layout for each selected hierarchical collection that `takes`,
// fitted to its items, as one named step.
void convertSelectedCollections(IdeaSpaceView& view, const char* name,
                                const std::function<bool(const TXCollectionFigure&)>& takes,
                                const std::function<std::shared_ptr<TXCollectionLayout>()>& layout)
{
    // Leaving before the undo group opens keeps begin and end paired; the loop below skips a
    // figure with continue for the same reason.
    if (view.isReadOnly())
        return;
    platform::UndoManager* undo = view.undoManager();
    if (undo)
        undo->beginUndoGrouping();
    view.undoableRefreshSelection();
    for (const auto& figure : view.selectedUnlockedFigures()) {
        if (!figure->isCollection())
            continue;
        const auto collection = std::static_pointer_cast<TXCollectionFigure>(figure);
        if (!collection->isHierarchicalCollection() || !takes(*collection))
            continue;
        // The factory is called once per collection, so one result is not handed to several of
        // them.
        collection->setLayout(layout());
        // A stack takes its auto size from the preference before the natural bounds below are
        // asked for.
        if (auto* stack = dynamic_cast<TXStackLayout*>(collection->layout()))
            stack->setAutoSizeFromDefaultPreference();
        collection->setBoundsToNaturalBounds();
    }
    view.refreshSelection();
    if (undo) {
        undo->setActionName(platform::localizedString(name));
        undo->endUndoGrouping();
    }
}

// The title of an index card made for the figure; empty for none.
QString indexCardTitleForFigure(const TXBaseFigure& figure, qint64 format)
{
    const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure);
    const auto asset = assetFigure ? assetFigure->asset() : nullptr;
    const QString path = asset ? asset->fileURL() : QString();
    // Figures that show no asset, or an asset without a file, end here with no title, as does a
    // format of zero or below. Past this line asset is known to be non-null, which case 3 relies
    // on.
    if (path.isEmpty() || format <= 0)
        return {};
    switch (format) {
    case 1:
        return hvcore::fileNameOnly(path);
    case 2:
        return QFileInfo(path).fileName();
    case 3:
        return asset->isFileAnAlias() ? hvcore::friendlyPath(path) : QFileInfo(path).fileName();
    default:
        return {};
    }
}

} // namespace

void IdeaSpaceView::convertIntoList(QObject*)
{
    convertSelectedCollections(
        *this, "Convert Into List", [](const TXCollectionFigure& c) { return !c.isListCollection(); },
        [] { return TXListLayout::collectionLayout(); });
}

void IdeaSpaceView::convertIntoMindmap(QObject*)
{
    convertSelectedCollections(
        *this, "Convert Into Mind Map", [](const TXCollectionFigure& c) { return !c.isMindmapCollection(); },
        [] { return TXMindmapLayout::collectionLayout(); });
}

void IdeaSpaceView::convertIntoStack(QObject*)
{
    // A stack holds one level of items.
    convertSelectedCollections(
        *this, "Convert Into Stack",
        [](const TXCollectionFigure& c) { return !c.isStackCollection() && c.maxLevel() == 1; },
        [] { return TXStackLayout::collectionLayout(); });
}

void IdeaSpaceView::convertIntoIndexCard(QObject*)
{
    const auto layer = activeLayer();
    CanvasTransferCommands* commands = transferCommands();
    if (isReadOnly() || !layer || !commands)
        return;
    stopEditingFigure();
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    undoableRefreshSelection();
    const qint64 format = platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(
        kIndexCardTitleFormatKey, kDefaultIndexCardTitleFormat);
    TXFigureList cards;
    for (const auto& figure : selectedUnlockedFigures()) {
        // A collection, or a figure that already sits in one, is passed over: only loose figures
        // get a card.
        if (figure->isCollection() || figure->containingCollection())
            continue;
        auto card = TXCollectionFigure::create(QString(), TXIndexCardLayout::collectionLayout());
        layer->addFigure(card);
        card->setupWithDefaultStyle();
        const QString title = indexCardTitleForFigure(*figure, format);
        if (const auto root = card->rootFigure(); root && !title.isEmpty())
            root->setActiveText(TXAttributedString(title, root->activeTextAttributes()));

        // Taken before the cut, because putBack needs the place the figure had while it still
        // stood in the drawing.
        const FigurePlaces places({figure});
        addFigureAsOnlySelection(figure);
        MovePasteboard pasteboard;
        bool moved = commands->cutToPasteboardWithChildrenWithImageExport(pasteboard, true, false);
        if (moved) {
            // The selection now says where the paste goes: the card's first figure if it has one,
            // otherwise the card itself.
            const auto first = card->firstFigure();
            addFigureAsOnlySelection(first ? first : std::static_pointer_cast<TXBaseFigure>(card));
            // A paste that reports success but leaves the card with its title alone counts as a
            // failure too.
            moved = commands->pasteFigureArchiveFromPasteboard(pasteboard.contents())
                    && !card->isEmptyExceptTitle();
        }
        pasteboard.setContents(nullptr);
        if (!moved) {
            // The figure stays a figure of its own rather than being lost.
            TXBaseFigure::removeFromCurrentPlace(card);
            places.putBack();
            continue;
        }
        // Failed cards do not get this far, so the selection and the cascade below work on filled
        // cards.
        cards.push_back(card);
    }
    addFiguresAsOnlySelection(cards);
    FigurePlacement(this).cascadeFiguresOverlap(cards, true);
    refreshSelection();
    if (undo) {
        undo->setActionName(platform::localizedString("Convert Into Index Card"));
        undo->endUndoGrouping();
    }
}

} // namespace canvas
