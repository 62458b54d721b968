// A branch of a collection moves out into a collection of its own below the
// source: the branch's figure stays behind and jumps to the new collection,
// whose title (the branch's figure, copied) jumps back.
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kPrunedTitlePrependFormatKey = QStringLiteral("Pruned Title Prepend Format");
constexpr double kPrunedCollectionOffset = 75.0;

// The branch's figures as new figures of the project, and the old UUIDs'
// new ones; null when they could not be copied.
std::shared_ptr<TXProjectPackage> copiesOfFigures(const std::shared_ptr<TXProject>& project,
                                                  const TXFigureList& figures, platform::UndoManager* undo)
{
    const auto packed = TXProjectPackage::packageForProjectContainingFigures(project, figures);
    if (!packed)
        return nullptr;
    auto copy = TXProjectPackage::packageForProjectFromData(project, packed->archive());
    if (!copy)
        return nullptr;
    copy->setUndoManager(undo);
    return copy->import() ? copy : nullptr;
}

void setJumpAction(TXProject& project, TXBaseFigure& figure, const QString& ideaSpaceUUID, const QString& figureUUID)
{
    const QString jumpUUID = project.jumpUUIDForJumpTarget(
        TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(ideaSpaceUUID, figureUUID));
    figure.setFigureAction(TXBaseAction::actionWithJumpTargetUUID(jumpUUID));
}

// The source's title in front of the new title, as the user's format says
// ("%@: " unless set); the title fills its %@ and nothing else is read.
void prefixTitle(TXCollectionFigure& collection, const QString& sourceTitle)
{
    auto* title = dynamic_cast<TXTextFigure*>(collection.rootFigure().get());
    if (!title || !hvcore::containsText(sourceTitle))
        return;
    const QVariant format =
        platform::UserDefaults::standardUserDefaults().objectForKey(kPrunedTitlePrependFormatKey);
    const QString prefix = platform::fillFormatPlaceholders(
        format.isValid() ? format.toString() : QStringLiteral("%@: "), {sourceTitle});
    TXAttributedString text = title->activeText();
    text.replaceCharactersInRangeWithString(TXTextRange{0, 0}, prefix);
    title->setActiveText(text);
    title->setBoundsToNaturalBounds();
    collection.updateBounds();
}

} // namespace

void IdeaSpaceView::pruneToLinkedCollection(QObject*)
{
    stopEditingFigure();
    const auto source = selectedCollectionFigureViaSelectedItem();
    const TXFigureList unlocked = selectedUnlockedFigures();
    const auto owner = project();
    const auto layer = activeLayer();
    if (!source || unlocked.size() != 1 || !owner || !layer || !drawing() || isReadOnly())
        return;
    const auto branch = unlocked.front();
    // A synced copy keeps its structure, and the title is no branch.
    if (source->isRootFigure(branch) || !source->isFigureInHierarchy(branch) || source->isStructureReadOnlyForUserEdits())
        return;
    const QString ideaSpaceUUID = drawing()->assetUUID();

    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    TXFigureHierarchyTree tree =
        source->extractTreeContainingFiguresWithEntireHierarchyTree({branch}, source->figureHierarchy());
    const auto copy = copiesOfFigures(owner, source->expandedFiguresOfFigures({branch}), undo);
    if (copy)
        TXCollectionFigure::updateHierarchyWithUUIDMappingsForFigures(tree, copy->figureUUIDMap(), copy->figures());
    if (!copy || tree.empty()) {
        // Nothing was changed (an import is all or nothing).
        if (undo)
            undo->endUndoGrouping();
        return;
    }
    const auto* sourceTitle = dynamic_cast<const TXTextFigure*>(source->rootFigure().get());
    const QString sourceTitleText = sourceTitle ? sourceTitle->activeText().string() : QString();

    source->beginStructureChanges();
    for (const auto& child : source->childrenOfFigure(branch))
        TXBaseFigure::removeFromCurrentPlace(child);
    source->endStructureChanges();

    auto linked = TXCollectionFigure::create();
    linked->importLayoutFrom(*source);
    setJumpAction(*owner, *branch, ideaSpaceUUID, linked->uuid());
    source->updateBounds();
    layer->addFigure(linked);

    // The branch's copy heads the new collection, its sub-branch under it.
    const TXFigureTreeEntry& head = tree.front();
    linked->setRootFigure(head.figure);
    if (TXCollectionLayout* layout = linked->layout())
        layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {}, &head.children, nullptr, nullptr, 0, kHugePoint, {}, true, kTXLayoutHintDefault);
    linked->setAttributesWithStyle(source->currentStyle());
    setJumpAction(*owner, *linked->rootFigure(), ideaSpaceUUID, branch->uuid());

    const QRectF sourceBounds = source->bounds();
    const QPointF below(std::round(sourceBounds.left()), std::round(sourceBounds.bottom() + kPrunedCollectionOffset));
    linked->setBounds(QRectF(constrainPoint(below), sourceBounds.size()));
    linked->updateBounds();
    addFigureAsOnlySelection(linked);
    prefixTitle(*linked, sourceTitleText);
    if (linked->isFigureCollapsed(linked->rootFigure()))
        linked->setFigureCollapsedIncludingSublevels(linked->rootFigure(), false, false);
    scrollFigureToCentreUnlessVisible(linked);

    if (undo) {
        undo->setActionName(platform::localizedString("Prune to Linked Collection"));
        undo->endUndoGrouping();
    }
}

} // namespace canvas
