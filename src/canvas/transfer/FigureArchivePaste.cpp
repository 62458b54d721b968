/*
 * Pastes a figure archive from a pasteboard into a destination's drawing in three steps that share
 * one Plan. prepare decodes the archive, builds the figures through a project package and picks a
 * collection to receive them, if there is one; place moves the figures when they go onto the layer
 * instead; apply commits the package, inserts the figures, and sets the selection and the result.
 * The order matters: the first two steps work on loose figures that belong to the plan, so they
 * can give up or move things without touching the drawing. The other entry points just build a
 * request and hand it to pasteFigureArchiveWithRequest.
 */
#include "canvas/transfer/FigureArchivePaste.h"

#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/PasteDestination.h"
#include "canvas/transfer/PasteboardUUIDList.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

#include "hvcore/Geometry.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QMimeData>
#include <QSet>

#include <algorithm>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kPasteFigureCenteredKey = QStringLiteral("Paste Figure Centered");
constexpr double kSelectionOffset = 10.0;
constexpr double kResetOriginsSpacing = 10.0;

// Fills the caller's error, if one was passed, with a localized message; the lower-level reason
// goes into the underlying description so that it is kept beside the message.
void failCannotPaste(TXError* error, const char* english, const QString& underlying = {})
{
    if (error) {
        *error = TXError::make(kFigureArchiveErrorDomain, kFigureArchiveErrorCannotPaste,
                               platform::localizedString(english));
        error->underlyingDescription = underlying;
    }
}

// The rectangle's origin when placed in the top third of the container,
// centred across it.
QPointF topThirdOrigin(const QRectF& rect, const QRectF& container)
{
    const double x = container.x() + (container.width() - rect.width()) / 2.0;
    // The rectangle's middle goes to one sixth of the container's height, the middle of the top
    // third. In a 600 by 600 container at (0, 0), a 100 by 100 rectangle gets the origin (250,
    // 50). One 300 high would start at y = -50, so y is held at the container's top.
    const double y = container.y() + container.height() / 6.0 - rect.height() / 2.0;
    return QPointF(x, std::max(container.y(), y));
}

QPointF clampedToOrigin(const QPointF& point)
{
    return QPointF(std::max(0.0, point.x()), std::max(0.0, point.y()));
}

// The assets the archived figures show or the archive carries.
int distinctAssetCount(const FigureArchive& archive)
{
    // A set, so an asset shown by several figures counts once. If two figures show A, one shows C
    // and the archive carries A and B, the count is 3; C counts although its record is not in the
    // archive, which lets apply notice that it was not brought in.
    QSet<QString> uuids;
    for (const auto& figure : flattenFigures(archive.figures)) {
        const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(figure.get());
        if (assetFigure && !assetFigure->assetUUID().isEmpty())
            uuids.insert(assetFigure->assetUUID());
    }
    for (const FigureArchiveAsset& asset : archive.assets)
        uuids.insert(asset.record.uuid);
    return int(uuids.size());
}

// An exact comparison, because place uses a zero offset to mean that no position has been chosen
// yet.
bool isZero(const QPointF& point)
{
    return point.x() == 0 && point.y() == 0;
}

} // namespace

// What one paste gathers before it changes anything. The figures stay loose until apply inserts
// them, so dropping the plan after a failure in prepare leaves the drawing as it was.
struct FigureArchivePaste::Plan {
    std::shared_ptr<TXBaseDrawing> drawing;
    std::shared_ptr<TXBaseLayer> layer;
    std::shared_ptr<TXProject> project;
    std::shared_ptr<TXAssetLibrary> library;
    FigureArchive archive;
    // What brings the figures and what they need into the project.
    std::shared_ptr<TXProjectPackage> package;
    TXFigureList figures;

    QRectF scribbleRect;
    QImage scribbleImage;
    // Set by place but acted on in apply after the commit, so a paste that fails to commit does
    // not use up the click.
    bool consumesMouseDownPoint = false;

    // The collection road: the drop's collection, and the item the figures
    // go under (null: its top level).
    std::shared_ptr<TXCollectionFigure> collection;
    std::shared_ptr<TXBaseFigure> collectionParent;
    // INT32_MAX means no index was given; apply passes it on as it is for each figure.
    int collectionIndex = INT32_MAX;
};

FigureArchivePaste::FigureArchivePaste(PasteDestination& destination, FigureArchiveLimits limits)
    : m_destination(destination)
    , m_limits(limits)
{
}

bool FigureArchivePaste::pasteFigureArchiveFromPasteboard(const QMimeData* pasteboard, TXError* error)
{
    return pasteFigureArchiveWithRequest(TXPasteRequest::requestWithPasteboard(pasteboard), error);
}

bool FigureArchivePaste::pasteFigureArchiveFromPasteboardToLocation(const QMimeData* pasteboard,
                                                                    const QPointF& location, TXError* error)
{
    return pasteFigureArchiveWithRequest(TXPasteRequest::requestWithPasteboardToLocation(pasteboard, location), error);
}

bool FigureArchivePaste::pasteFigureArchiveFromPasteboardToLocationDropCollectionDropNodeDropIndexDropHint(
    const QMimeData* pasteboard, const QPointF& location, const std::shared_ptr<TXCollectionFigure>& dropCollection,
    const std::shared_ptr<TXCollectionNode>& dropNode, quint64 dropIndex, quint64 dropHint, TXError* error)
{
    return pasteFigureArchiveWithRequest(
        TXPasteRequest::requestWithPasteboardToLocationDropCollectionDropNodeDropIndexDropHint(
            pasteboard, location, dropCollection, dropNode, dropIndex, dropHint),
        error);
}

bool FigureArchivePaste::pasteFigureArchiveWithRequest(const TXPasteRequest& request, TXError* error)
{
    // Cleared before any check, so a paste that fails does not leave the previous paste's figures
    // and counts in result().
    m_result = {};
    if (error)
        *error = {};
    const QMimeData* pasteboard = request.pasteboard();
    // No archive on the pasteboard is not a failure: the error stays cleared, which is how a
    // caller tells this case from a damaged archive.
    if (!pasteboard || !pasteboardHasType(*pasteboard, kFigureArchivePasteboardType))
        return false;
    Plan plan;
    if (!prepare(request, plan, error))
        return false;
    if (!plan.collection)
        place(request, plan);
    return apply(plan, error);
}

bool FigureArchivePaste::prepare(const TXPasteRequest& request, Plan& plan, TXError* error)
{
    plan.drawing = m_destination.drawing();
    plan.layer = m_destination.activeLayer();
    // The active layer has to belong to the drawing being pasted into, since the read-only check,
    // the undo manager and the UUID test all come from that drawing.
    if (!plan.drawing || !plan.layer || plan.layer->drawing() != plan.drawing) {
        failCannotPaste(error, "There is no layer to paste the figures into.");
        return false;
    }
    if (plan.drawing->isReadOnly()) {
        failCannotPaste(error, "The figures cannot be pasted because the project is read-only.");
        return false;
    }
    plan.project = m_destination.project();
    // Without a project there is no library; apply checks for null before it uses it.
    plan.library = plan.project ? plan.project->assetLibrary() : nullptr;

    // decode gets the caller's error directly, so its own codes, such as too large or newer
    // version, reach the caller instead of the general cannot-paste code.
    auto archive = FigureArchiveCodec::decode(pasteboardDataForType(*request.pasteboard(),
                                                                    kFigureArchivePasteboardType),
                                              error, m_limits);
    if (!archive)
        return false;
    plan.archive = std::move(*archive);

    // Identities are kept for the first paste after a cut and for moves, and
    // only for figures whose UUID nothing in the project holds by then (an
    // undone cut brings the originals back).
    const QMimeData& pasteboard = *request.pasteboard();
    // A cut counts only while the paste counter is 1, so pasting the same cut a second time gives
    // new identities. The move indicator counts whatever the counter says.
    const bool keep = (m_destination.pasteCounter() == 1 && pasteboardHasType(pasteboard, kQuenfarPasteboardCutIndicator))
                      || pasteboardHasType(pasteboard, kQuenfarPasteboardMoveIndicator);
    plan.package = TXProjectPackage::packageForProjectWithContents(plan.project, plan.archive.packageContents());
    plan.package->setKeepUUIDsAsIs(keep);
    const auto drawing = plan.drawing;
    // The test holds its own reference to the drawing, so it does not depend on the plan's
    // lifetime.
    plan.package->setFigureUUIDTakenTest([drawing](const QString& uuid) { return bool(drawing->findFigureWithUUID(uuid)); });
    if (m_failureHook) {
        // Translates the package's stages into this class's own. ItemAdded has no counterpart
        // here, so the hook is not asked about it.
        plan.package->setFailureHook([this](TXProjectPackage::Stage stage, int index) {
            switch (stage) {
            case TXProjectPackage::Stage::FigurePrepared: return failsAt(Stage::FigurePrepared, index);
            case TXProjectPackage::Stage::AssetPrepared: return failsAt(Stage::AssetPrepared, index);
            case TXProjectPackage::Stage::AssetAdded: return failsAt(Stage::AssetAdded, index);
            case TXProjectPackage::Stage::ItemAdded: return false;
            }
            return false;
        });
    }
    TXError inner;
    if (!plan.package->prepareImport(&inner)) {
        failCannotPaste(error, "The figures could not be pasted.", inner.localizedDescription);
        return false;
    }
    plan.figures = plan.package->figures();
    if (request.options() & TXPasteRequestOptionFigureInstances)
        makeInstancesOfCopiedFigures(pasteboard, plan);

    // A drop aimed at a collection of this drawing goes into it; its layout
    // then places the figures.
    if (const auto collection = request.dropCollection(); collection && collection->drawing() == plan.drawing) {
        plan.collection = collection;
        // The node is used as parent only if the collection still maps its figure to this very
        // node and the figure is not the root. Otherwise the parent stays null and the figures go
        // to the top level.
        if (const auto node = request.dropNode(); node && node->figure
            && collection->nodeForFigure(node->figure.get()) == node.get() && !collection->isRootFigure(node->figure))
            plan.collectionParent = node->figure;
        // The index arrives as 64 bits; a value that does not fit below INT32_MAX leaves the
        // default instead of being cut down to a wrong int.
        if (request.dropIndex() < quint64(INT32_MAX))
            plan.collectionIndex = int(request.dropIndex());
    } else {
        chooseSelectedCollection(plan);
    }

    if (!plan.archive.scribbleImagePNG.isEmpty()) {
        const QImage image = QImage::fromData(plan.archive.scribbleImagePNG, "PNG");
        // An image that cannot be read is left out and the figures are still pasted; the rectangle
        // is set only together with an image, so the two stay in step.
        if (!image.isNull()) {
            plan.scribbleImage = image;
            plan.scribbleRect = plan.archive.scribbleRect;
        }
    }
    return true;
}

// Each pasted figure that can be an instance follows the figure it was
// copied from, or that figure's own principal when it still exists. Only a
// copy made in this project says which figures it came from.
void FigureArchivePaste::makeInstancesOfCopiedFigures(const QMimeData& pasteboard, Plan& plan)
{
    if (!plan.project || !pasteboardComesFromProjectAt(pasteboard, plan.project->location()))
        return;
    // The list has to be present and not empty for instances to be made; which figure each one
    // follows is worked out from the package's UUID map below.
    const std::optional<QStringList> principals =
        uuidListFromPasteboard(pasteboard, kPrincipalFigureUUIDsPasteboardType);
    if (!principals || principals->isEmpty())
        return;
    QHash<QString, QString> sourceOfPasted;
    // Kept in a local so that both iterators come from the same map. The loop turns it round, from
    // source to pasted into pasted to source.
    const QHash<QString, QString> map = plan.package->figureUUIDMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        sourceOfPasted.insert(it.value(), it.key());
    for (const auto& figure : plan.figures) {
        if (!dynamic_cast<const TXAssetFigure*>(figure.get()) || !figure->canBePrincipalFigure())
            continue;
        const QString sourceUUID = sourceOfPasted.value(figure->uuid());
        const auto sourceFigure = sourceUUID.isEmpty() ? nullptr : plan.project->findFigureWithUUID(sourceUUID);
        if (!sourceFigure)
            continue;
        const QString own = sourceFigure->principalFigureUUID();
        // Keeps instances from forming chains: a copy of B, where B follows A, also follows A. If
        // A is gone from the project, the copy follows B itself.
        figure->setPrincipalFigureUUID(!own.isEmpty() && plan.project->findFigureWithUUID(own) ? own : sourceUUID);
    }
}

// Without a drop, a paste goes into the collection the selection lies in,
// or into the one selected collection figure (but never a copy of that
// collection into itself), after the last selected item there.
void FigureArchivePaste::chooseSelectedCollection(Plan& plan)
{
    // Locked figures, including those locked through what they inherit from, neither choose the
    // collection nor set the position in it.
    TXFigureList unlocked;
    for (const auto& figure : m_destination.selectedFigures()) {
        if (!figure->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true))
            unlocked.push_back(figure);
    }
    const auto single = unlocked.size() == 1 ? unlocked.front() : nullptr;
    auto target = m_destination.activeUnlockedCollectionFigureViaSelectedItem();
    if (!target && single && single->isCollection())
        target = std::static_pointer_cast<TXCollectionFigure>(single);
    // The only pasted figure is a copy of the selected collection when its UUID is the one the
    // package mapped the selected UUID to. Copying a collection and pasting while it is still
    // selected therefore puts the copy on the layer.
    const bool copyOfSelected = single && single->isCollection() && plan.figures.size() == 1
                                && plan.figures.front()->uuid() == plan.package->figureUUIDMap().value(single->uuid());
    if (!target || copyOfSelected || target->drawing() != plan.drawing)
        return;
    plan.collection = target;

    const TXFigureList order = target->orderedFigures();
    std::shared_ptr<TXBaseFigure> last;
    // Starts at -1 so that an item at position 0 can win. The selection need not be in the
    // collection's order, so the item with the highest position is looked for.
    qsizetype lastPosition = -1;
    for (const auto& figure : unlocked) {
        const auto it = std::find(order.begin(), order.end(), figure);
        if (it == order.end() || target->isRootFigure(figure))
            continue;
        if (const qsizetype position = it - order.begin(); position > lastPosition) {
            lastPosition = position;
            last = figure;
        }
    }
    // Nothing inside the collection is selected, for example when only the collection itself is;
    // the parent stays null and the index stays unset.
    if (!last)
        return;
    // The plan writes the top level as a null parent, so a root figure found as parent is turned
    // into null.
    auto parent = target->parentOfFigure(last);
    if (target->isRootFigure(parent))
        parent = nullptr;
    const TXFigureList siblings = target->childrenOfFigure(parent);
    const auto at = std::find(siblings.begin(), siblings.end(), last);
    plan.collectionParent = parent;
    // One past the last selected item: with siblings A, B and C and B selected, the position is 1
    // and the index becomes 2, between B and C.
    plan.collectionIndex = int(at - siblings.begin()) + 1;
}

void FigureArchivePaste::place(const TXPasteRequest& request, Plan& plan)
{
    TXFigureList& figures = plan.figures;
    // Stacks the figures in a column from (10, 10). If the first one's realized bounds then run
    // from y = 10 to 60, the next is moved to y = 70. This comes before the bounds are measured,
    // as it changes them.
    if (pasteboardHasType(*request.pasteboard(), kResetOriginsIndicatorPasteboardType)) {
        double y = kResetOriginsSpacing;
        for (const auto& figure : figures) {
            figure->moveToXY(kResetOriginsSpacing, y);
            const QRectF bounds = figure->realizedBounds();
            y = bounds.y() + bounds.height() + kResetOriginsSpacing;
        }
    }

    const QRectF visible = m_destination.visibleRect().intersected(hvcore::rectFromSize(plan.drawing->size()));
    QRectF bounds = TXBaseShape::realizedBoundsForShapes(figures);
    // The scribble moves with the figures, so it counts towards the bounds they are placed by.
    if (!plan.scribbleImage.isNull())
        bounds = bounds.isNull() ? plan.scribbleRect : bounds.united(plan.scribbleRect);

    // The steps below are tried in order, each only while the offset is still zero: the request's
    // location, the selection, the last click, then a fallback for badly placed figures. If none
    // applies, the figures keep the position they were copied with.
    QPointF delta;
    if (!isHugePoint(request.location()))
        delta = m_destination.constrainPoint(request.location() - bounds.topLeft());
    const TXFigureList selected = m_destination.selectedFigures();
    if (isZero(delta) && !selected.empty()) {
        // Aims for the selection's left edge, 10 below its top. With the selection at (100, 40)
        // and the pasted bounds there too, the offset is (0, 10) before the destination constrains
        // it, so the copy does not cover its source.
        const QPointF below = TXBaseShape::realizedBoundsForShapes(selected).topLeft() + QPointF(0, kSelectionOffset);
        delta = m_destination.constrainPoint(below - bounds.topLeft());
    }
    if (isZero(delta) && selected.empty() && !m_destination.isMouseButtonDown()) {
        const QPointF click = m_destination.mouseDownPointInView();
        if (!isHugePoint(click)) {
            // The click is used up even when it lies outside the visible area and does not place
            // anything.
            plan.consumesMouseDownPoint = true;
            if (visible.contains(click)) {
                QPointF point = click;
                // By default the click becomes the top left corner. With the setting on it becomes
                // the centre: a click at (300, 300) with bounds of 200 by 100 puts the corner at
                // (200, 250).
                if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kPasteFigureCenteredKey,
                                                                                         false))
                    point -= QPointF(float(bounds.width() * 0.5), float(bounds.height() * 0.5));
                delta = m_destination.constrainPoint(clampedToOrigin(point) - bounds.topLeft());
            }
        }
    }
    if (isZero(delta)) {
        // Figures count as badly placed when they start exactly at the origin, start beyond it in
        // both directions, or do not touch the visible area. Being negative in one direction alone
        // is accepted as long as part of them is visible.
        const bool badlyPlaced = isZero(bounds.topLeft()) || (bounds.x() < 0 && bounds.y() < 0)
                                 || !bounds.intersects(visible);
        if (badlyPlaced) {
            const QPointF point = clampedToOrigin(topThirdOrigin(bounds, visible));
            delta = m_destination.constrainPoint(point - bounds.topLeft());
        }
    }
    if (!isZero(delta)) {
        // Loose figures: moving them registers nothing.
        for (const auto& figure : figures)
            figure->moveByDeltaXDeltaY(delta.x(), delta.y());
        // The same offset as the figures, so the scribble keeps its place relative to them.
        if (!plan.scribbleImage.isNull())
            plan.scribbleRect.translate(delta);
    }
}

bool FigureArchivePaste::apply(Plan& plan, TXError* error)
{
    // May be null, so each use below checks it.
    platform::UndoManager* undo = plan.drawing->undoManager();
    const auto library = plan.library;
    // Bulk changes and the undo group are both opened before the commit, and both ways out of this
    // method have to close them.
    if (library)
        library->beginBulkChanges();
    if (undo)
        undo->beginUndoGrouping();
    // The package's step (the assets it added) is the paste's own.
    plan.package->setUndoManager(undo);
    TXError inner;
    // The commit comes before the figures are inserted, so a failure here returns with the layer
    // and the collection untouched.
    if (!plan.package->commitImport(&inner)) {
        if (undo)
            undo->endUndoGrouping();
        if (library)
            library->endBulkChanges();
        failCannotPaste(error, "The files of the figures could not be added to the project.", inner.localizedDescription);
        return false;
    }

    if (plan.consumesMouseDownPoint)
        m_destination.setMouseDownPointInView(kHugePoint);
    if (plan.collection) {
        // The figures are inserted as one structure change rather than one for each figure.
        plan.collection->beginStructureChanges();
        int index = plan.collectionIndex;
        for (const auto& figure : plan.figures) {
            plan.collection->insertFigureUnderFigureAtIndex(figure, plan.collectionParent, index);
            // Counting up keeps the figures in order: three figures from index 2 go in at 2, 3 and
            // 4. INT32_MAX is not counted up, as that would overflow the int.
            if (index != INT32_MAX)
                ++index;
        }
        plan.collection->endStructureChanges();
    } else {
        plan.layer->addFigures(plan.figures);
    }
    // Lines that end on a pasted figure (kept identities) find it again.
    for (const auto& figure : flattenFigures(plan.drawing->figures())) {
        // Goes through the whole drawing, as a line that was there before the paste may end on a
        // figure that has just come back.
        if (figure->kind() == TXFigureKind::Line)
            std::static_pointer_cast<TXLineFigure>(figure)->updateSnapPoints();
    }
    if (undo && m_destination.undoTarget()) {
        PasteDestination* destination = &m_destination;
        // Registered inside the paste's undo group, so undoing the paste also clears the
        // selection, which would otherwise still name the removed figures.
        undo->registerUndoWithTarget(m_destination.undoTarget(), [destination]() { destination->clearSelection(); });
    }
    m_destination.addFiguresAsOnlySelection(plan.figures);
    // An archive can hold just a scribble, so there may be no first figure to scroll to.
    if (!plan.figures.empty())
        m_destination.scrollRectToVisible(plan.figures.front()->drawingBounds());
    m_destination.setSelectedScribbleImageRect(plan.scribbleImage, plan.scribbleRect);
    if (undo)
        undo->endUndoGrouping();

    m_result.figures = plan.figures;
    m_result.figureUUIDMap = plan.package->figureUUIDMap();
    m_result.assetCount = distinctAssetCount(plan.archive);
    m_result.importedAssetCount = int(plan.package->importedAssets().size());
    if (library)
        library->endBulkChanges();
    // The paste still succeeds when assets are missing; the destination is only told about it.
    // This comes after the undo group and the bulk changes are closed.
    if (m_result.importedAssetCount != m_result.assetCount)
        m_destination.pasteDidMissAssets();
    return true;
}

} // namespace canvas
