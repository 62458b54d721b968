/*
 * Turns outline text from the pasteboard, or the results of a parser that has already run, into a
 * list, mind map or table. The pasteboard commands check and parse the text first and touch the
 * drawing only when that succeeds, inside one undo group. The paste methods of the view all end in
 * pasteWithParser, which adds to a fitting collection in the selection or builds a new one. Those
 * methods open no undo group themselves; pasteCollectionAsOneStep supplies it around them.
 */
#include "canvas/transfer/PasteAsCollection.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/CanvasTransferCommands.h"
#include "canvas/transfer/FigurePlacement.h"
#include "canvas/transfer/ParsedCollections.h"
#include "canvas/transfer/PasteboardRichText.h"
#include "canvas/transfer/TXPasteRequest.h"

#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/parsing/TXCollectionParser.h"
#include "tavlocore/parsing/TXOutlineTextReader.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QMimeData>

namespace canvas {

using namespace tavlocore;

namespace {

// The parsed figures go into the collection: a parsed title becomes the
// title of a new collection and the first item, with its items below it,
// of one that already has items; the rest go where the selection says.
void addParsedFigures(const TXCollectionParser& parser, TXCollectionFigure& collection, bool isNew,
                      const TXFigureList& selection)
{
    const auto hierarchy = parser.figureHierarchy();
    if (!hierarchy)
        return;
    TXFigureHierarchyTree tree = hierarchyTreeBelow(*hierarchy);
    // With a title T over items A and B, a new collection gets T as its root and the tree {A, B}.
    // A collection already in use keeps its own root, so the tree becomes {T {A, B}} and T arrives
    // as an ordinary item.
    if (hierarchy->figure) {
        if (isNew)
            collection.setRootFigure(hierarchy->figure);
        else
            tree = {TXFigureTreeEntry{hierarchy->figure, std::move(tree)}};
    }
    // A title alone in a new collection is already placed as its root, so nothing is left to
    // insert.
    if (tree.empty())
        return;
    // Only the top level is listed here; deeper figures travel in the tree.
    TXFigureList figures;
    for (const auto& entry : tree)
        figures.push_back(entry.figure);
    // No node, index or point is named, so the selection is the only hint to the spot. A new
    // collection gets an empty one, since the old selection lies outside it.
    const TXPositionsInfo& positions = parser.positionsInfo();
    collection.placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
        figures, &tree, &positions, nullptr, kTXNotFound, kHugePoint, isNew ? TXFigureList() : selection, true, 0);
}

std::shared_ptr<TXCollectionFigure> pasteWithParser(IdeaSpaceView& view, TXCollectionParser& parser,
                                                    ParsedCollectionKind kind)
{
    view.stopEditingFigure();
    // Read now because a new collection becomes the only selection further down, while its
    // placement into a composition still needs the old one.
    const TXFigureList selection = view.selectedFigures();
    const auto composition = view.activeUnlockedCompositionFigureViaSelectedItem();
    auto candidate = view.activeUnlockedCollectionFigureViaSelectedItem();
    if (!candidate)
        candidate = view.selectedUnlockedCollectionFigure();
    // The kind must match: pasting a mind map with a list selected makes a new mind map and leaves
    // the list as it was.
    if (candidate && isCollectionOfKind(*candidate, kind)
        && candidate->canMutateStructureForOperation(kTXStructureOperationTextCreation)) {
        sizeParsedFigures(parser);
        addParsedFigures(parser, *candidate, false, selection);
        if (kind == ParsedCollectionKind::Table)
            finishParsedTable(*candidate, parser);
        return candidate;
    }

    const auto layer = view.activeLayer();
    // A composition can take the collection without an active layer, so a layer is required only
    // when there is no composition.
    if (!view.drawing() || (!composition && !layer))
        return nullptr;
    auto collection = TXCollectionFigure::create(QString(), layoutOfParsedCollectionKind(kind));
    // A collection bound for a composition joins no layer. It is given the drawing directly, so
    // that it has one during set-up, and enters the composition once it is filled.
    if (composition)
        collection->setDrawing(view.drawing());
    else
        layer->addFigure(collection);
    setUpNewParsedCollection(*collection);
    view.addFigureAsOnlySelection(collection);
    // Items get their natural size before they are placed, so the collection receives them at the
    // size that shows their text.
    sizeParsedFigures(parser);
    addParsedFigures(parser, *collection, true, selection);
    if (kind == ParsedCollectionKind::Table)
        finishParsedTable(*collection, parser);
    if (composition) {
        composition->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {collection}, nullptr, nullptr, nullptr, kTXNotFound, kHugePoint, selection, false,
            kTXLayoutHintCollectionIntoComposition);
    } else {
        // Positioning waits until the items are in, because they decide how large the collection
        // is.
        FigurePlacement(&view).positionFigureSoVisible(collection);
    }
    return collection;
}

// Trims both ends and keeps the attributes of what remains. For "  a b " start stops at 2 and end
// at 5, giving the range {2, 3}, or "a b". Text of spaces alone moves start up to end, and the
// result is empty.
TXAttributedString trimmedAttributedString(const TXAttributedString& text)
{
    const QString& string = text.string();
    int start = 0;
    int end = int(string.size());
    while (start < end && string.at(start).isSpace())
        ++start;
    while (end > start && string.at(end - 1).isSpace())
        --end;
    return text.attributedSubstringFromRange({start, end - start});
}

} // namespace

std::shared_ptr<TXCollectionParser> collectionParserOfView(const IdeaSpaceView& view)
{
    const auto project = view.project();
    // A view without a project gets a parser with a null library.
    return TXCollectionParser::collectionParserWithAssetLibrary(project ? project->assetLibrary() : nullptr);
}

std::shared_ptr<TXCollectionFigure> pasteCollectionAsOneStep(
    IdeaSpaceView& view, const char* actionName, const std::function<std::shared_ptr<TXCollectionFigure>()>& paste)
{
    platform::UndoManager* undo = view.undoManager();
    if (undo)
        undo->beginUndoGrouping();
    const auto collection = paste();
    // Selecting happens inside the group, so it belongs to the same step as the paste.
    if (collection)
        view.addFigureAsOnlySelection(collection);
    // The group is closed whether or not the paste gave a collection, to balance the begin above;
    // the name must be set while it is still open.
    if (undo) {
        if (collection)
            undo->setActionName(platform::localizedString(actionName));
        undo->endUndoGrouping();
    }
    return collection;
}

std::shared_ptr<TXCollectionFigure> pasteOutlineFromPasteboard(IdeaSpaceView& view, const QMimeData* pasteboard,
                                                               PastedOutlineKind kind)
{
    const auto drawing = view.drawing();
    if (!pasteboard || !pasteboard->hasText() || !drawing || view.isReadOnly())
        return nullptr;
    const bool mindmap = kind == PastedOutlineKind::Mindmap;
    // A list keeps its leading white space, since indentation carries the levels of an outline; a
    // mind map's text is trimmed at both ends.
    TXAttributedString text(mindmap ? pasteboard->text().trimmed() : pasteboard->text());
    if (!hvcore::containsText(text.string()))
        return nullptr;
    // Styled text replaces the plain text when there is some, trimmed by the same rule. The
    // TaskPaper test follows, so it judges the text that is really parsed.
    if (const auto rich = richTextOfPasteboard(*pasteboard))
        text = mindmap ? trimmedAttributedString(*rich) : *rich;
    const bool taskPaper = hvcore::isTaskPaperOutline(text.string());

    // Parsing comes before the undo group opens, so unreadable text returns with the drawing
    // untouched.
    const auto parser = collectionParserOfView(view);
    if (!parser->parseCRTabDelimitedHierarchicalTextWithFormat(
            text, taskPaper ? kTXOutlineTextFormatTaskPaper : kTXOutlineTextFormatIndented))
        return nullptr;

    // The lambda borrows the parser and the flags by reference, which holds because it is run
    // before this call returns. The check marks are set inside it so that one undo takes them back
    // along with the paste.
    return pasteCollectionAsOneStep(view, mindmap ? "Paste as Mind Map" : "Paste as List", [&]() {
        const auto collection = mindmap ? view.pasteAsMindmapWithParser(*parser) : view.pasteAsListWithParser(*parser);
        if (collection && taskPaper)
            finishTaskPaperCollection(*collection);
        return collection;
    });
}

std::shared_ptr<TXCollectionFigure> IdeaSpaceView::pasteAsListWithParser(TXCollectionParser& parser)
{
    return pasteWithParser(*this, parser, ParsedCollectionKind::List);
}

std::shared_ptr<TXCollectionFigure> IdeaSpaceView::pasteAsMindmapWithParser(TXCollectionParser& parser)
{
    return pasteWithParser(*this, parser, ParsedCollectionKind::Mindmap);
}

std::shared_ptr<TXCollectionFigure> IdeaSpaceView::pasteAsTableWithParser(TXCollectionParser& parser)
{
    return pasteWithParser(*this, parser, ParsedCollectionKind::Table);
}

void IdeaSpaceView::pasteAsListFromPasteboard(const QMimeData* pasteboard)
{
    pasteOutlineFromPasteboard(*this, pasteboard, PastedOutlineKind::List);
}

void IdeaSpaceView::pasteAsMindmapFromPasteboard(const QMimeData* pasteboard)
{
    pasteOutlineFromPasteboard(*this, pasteboard, PastedOutlineKind::Mindmap);
}

void IdeaSpaceView::pasteAsList(QObject*)
{
    pasteAsListFromPasteboard(generalPasteboardContents());
}

void IdeaSpaceView::pasteAsMindmap(QObject*)
{
    pasteAsMindmapFromPasteboard(generalPasteboardContents());
}

} // namespace canvas
