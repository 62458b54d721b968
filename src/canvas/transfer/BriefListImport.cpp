/*
 * Turns a brief file into a list on the canvas: the brief's text outline is parsed into a tree of
 * figures, which goes into the selected unlocked collection or, without one, into a new list on
 * the active layer. Reading, parsing and the search for a target come first, so a failure there
 * returns false before any undo step is opened.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/brief/Brief.h"
#include "canvas/commands/NamedUndoStep.h"
#include "canvas/transfer/FigurePlacement.h"
#include "canvas/transfer/ParsedCollections.h"
#include "canvas/transfer/PasteAsCollection.h"

#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/parsing/TXCollectionParser.h"
#include "tavlocore/styles/TXStyleManager.h"

namespace canvas {

using namespace tavlocore;

namespace {

// The style brief lists take, where the repositories hold it.
const QString kBriefListStyleUUID = QStringLiteral("6F72BFAA-EB16-4201-ACCD-F5372073E17C");

} // namespace

bool IdeaSpaceView::addListWithCBTFile(const QString& path)
{
    stopEditingFigure();
    if (!drawing() || isReadOnly())
        return false;
    const auto brief = Brief::briefWithPath(path);
    if (!brief)
        return false;
    const QString outline = brief->textOutlineWithAnswers(true);
    if (!hvcore::containsText(outline))
        return false;
    const auto parser = collectionParserOfView(*this);
    if (!parser->parseCRTabDelimitedHierarchicalText(outline))
        return false;
    const auto hierarchy = parser->figureHierarchy();
    if (!hierarchy)
        return false;
    // A brief of one category reads as an outline with a title: that
    // category stays an item, the file's name becomes the title.
    TXFigureHierarchyTree tree = hierarchyTreeBelow(*hierarchy);
    // With a parsed title "Budget" over A and B, the tree becomes the single entry Budget holding
    // A and B; without a title it stays A, B.
    if (hierarchy->figure)
        tree = {TXFigureTreeEntry{hierarchy->figure, std::move(tree)}};
    // Only the top level is listed here; deeper figures reach the insertion through the tree.
    TXFigureList figures;
    for (const auto& entry : tree)
        figures.push_back(entry.figure);
    sizeParsedFigures(*parser);

    auto target = activeUnlockedCollectionFigureViaSelectedItem();
    if (!target)
        target = selectedUnlockedCollectionFigure();
    // The layer matters only when a new list has to be made, so an existing target does without
    // it.
    const auto layer = activeLayer();
    if (!target && !layer)
        return false;

    asOneStep(undoManager(), "Insert List", [&] {
        if (!target)
            target = addNewParsedCollection(*this, *layer, ParsedCollectionKind::List);
        // The insertion is not handed the target: it goes into the collection the selection names,
        // so the target has to be settled before this call.
        addFiguresWithHierarchyTreeWithPositionsInfo(figures, &tree, nullptr);
        target->setRootFigure(titleFigureWithText(hvcore::fileNameOnly(path)));
        const auto project = this->project();
        if (const auto style = TXStyleManager::styleManager().styleWithUUIDInGroupIncludeMastersInProject(
                kBriefListStyleUUID, target->keyForStyleGroup(), project.get()))
            target->setAttributesWithStyleStyleUUID(*style, kBriefListStyleUUID);
        FigurePlacement(this).positionFigureSoVisible(target);
        addFigureAsOnlySelection(target);
    });
    return true;
}

} // namespace canvas
