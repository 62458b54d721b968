#include "canvas/transfer/FigureArchivePaste.h"

#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/PasteDestination.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include "hvcore/Geometry.h"

#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/TemporaryFolder.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSet>

#include <algorithm>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kPasteFigureCenteredKey = QStringLiteral("Paste Figure Centered");
constexpr double kSelectionOffset = 10.0;
constexpr double kResetOriginsSpacing = 10.0;

void failCannotPaste(TXError* error, const char* english, const QString& underlying = {})
{
    if (error) {
        *error = TXError::make(kFigureArchiveErrorDomain, kFigureArchiveErrorCannotPaste,
                               platform::localizedString(english));
        error->underlyingDescription = underlying;
    }
}

// One path component a library accepts; never a name that leads elsewhere.
QString safeFileName(const QString& name)
{
    QString component = QFileInfo(name).fileName();
    component.remove(QChar(0));
    if (component.isEmpty() || component == QLatin1String(".") || component == QLatin1String(".."))
        return QStringLiteral("File");
    return component;
}

// The rectangle's origin when placed in the top third of the container,
// centred across it.
QPointF topThirdOrigin(const QRectF& rect, const QRectF& container)
{
    const double x = container.x() + (container.width() - rect.width()) / 2.0;
    const double y = container.y() + container.height() / 6.0 - rect.height() / 2.0;
    return QPointF(x, std::max(container.y(), y));
}

QPointF clampedToOrigin(const QPointF& point)
{
    return QPointF(std::max(0.0, point.x()), std::max(0.0, point.y()));
}

bool isZero(const QPointF& point)
{
    return point.x() == 0 && point.y() == 0;
}

} // namespace

struct FigureArchivePaste::Plan {
    std::shared_ptr<TXBaseDrawing> drawing;
    std::shared_ptr<TXBaseLayer> layer;
    std::shared_ptr<TXProject> project;
    std::shared_ptr<TXAssetLibrary> library;
    FigureArchive archive;
    TXFigureList figures;
    TXFigureList flat;
    QHash<QString, QString> figureUUIDMap;

    struct Asset {
        const FigureArchiveAsset* source = nullptr;
        QString stagedPath; // empty: an asset without a file
    };
    std::vector<Asset> assets;
    QString temporaryFolder;
    int assetCount = 0;
    int reusedAssetCount = 0;

    QRectF scribbleRect;
    QImage scribbleImage;
    bool consumesMouseDownPoint = false;

    // The collection road: the drop's collection, and the item the figures
    // go under (null: its top level).
    std::shared_ptr<TXCollectionFigure> collection;
    std::shared_ptr<TXBaseFigure> collectionParent;
    int collectionIndex = INT32_MAX;

    ~Plan()
    {
        if (!temporaryFolder.isEmpty())
            platform::FileSystem::removeItem(temporaryFolder);
    }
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
    m_result = {};
    if (error)
        *error = {};
    const QMimeData* pasteboard = request.pasteboard();
    if (!pasteboard || !pasteboardHasType(*pasteboard, kFigureArchivePasteboardType))
        return false;
    Plan plan;
    if (!prepare(request, plan, error) || !prepareAssets(plan, error))
        return false;
    if (!plan.collection)
        place(request, plan);
    return apply(plan, error);
}

bool FigureArchivePaste::prepare(const TXPasteRequest& request, Plan& plan, TXError* error)
{
    plan.drawing = m_destination.drawing();
    plan.layer = m_destination.activeLayer();
    if (!plan.drawing || !plan.layer || plan.layer->drawing() != plan.drawing) {
        failCannotPaste(error, "There is no layer to paste the figures into.");
        return false;
    }
    if (plan.drawing->isReadOnly()) {
        failCannotPaste(error, "The figures cannot be pasted because the project is read-only.");
        return false;
    }
    plan.project = m_destination.project();
    plan.library = plan.project ? plan.project->assetLibrary() : nullptr;

    auto archive = FigureArchiveCodec::decode(pasteboardDataForType(*request.pasteboard(),
                                                                    kFigureArchivePasteboardType),
                                              error, m_limits);
    if (!archive)
        return false;
    plan.archive = std::move(*archive);
    plan.figures = plan.archive.figures;
    plan.flat = flattenFigures(plan.figures);

    // Identities are kept for the first paste after a cut and for moves, and
    // only for figures whose UUID nothing in the project holds by then (an
    // undone cut brings the originals back).
    const QMimeData& pasteboard = *request.pasteboard();
    const bool keep = (m_destination.pasteCounter() == 1 && pasteboardHasType(pasteboard, kQuenfarPasteboardCutIndicator))
                      || pasteboardHasType(pasteboard, kQuenfarPasteboardMoveIndicator);
    QHash<QString, std::shared_ptr<TXBaseFigure>> renewed;
    for (int index = 0; index < int(plan.flat.size()); ++index) {
        const auto& figure = plan.flat[size_t(index)];
        const QString source = figure->uuid();
        const bool renew = !keep || plan.drawing->findFigureWithUUID(source)
                           || (plan.project && plan.project->findFigureWithUUID(source));
        if (renew) {
            figure->setUUID(TXBaseFigure::newUUID());
            renewed.insert(source, figure);
        }
        plan.figureUUIDMap.insert(source, figure->uuid());
        if (failsAt(Stage::FigurePrepared, index)) {
            failCannotPaste(error, "The figures could not be pasted.");
            return false;
        }
    }
    // References among the pasted figures follow their new UUIDs.
    if (!renewed.isEmpty()) {
        for (const auto& figure : plan.flat) {
            if (const auto host = renewed.value(figure->figureUUIDOfStuckFigure()))
                figure->stickToFigureAtRelativePosition(host, figure->stuckRelativePosition());
            if (figure->kind() != TXFigureKind::Line)
                continue;
            auto line = std::static_pointer_cast<TXLineFigure>(figure);
            for (const int end : {0, line->lastEndpointIndex()}) {
                TXLineSnapInfo snap = line->snapInfoAtPointIndex(end);
                if (snap.isSet() && renewed.contains(snap.figureUUID)) {
                    snap.figureUUID = plan.figureUUIDMap.value(snap.figureUUID);
                    line->setSnapInfoAtPointIndex(end, snap);
                }
            }
        }
    }

    // A drop aimed at a collection of this drawing goes into it; its layout
    // then places the figures.
    if (const auto collection = request.dropCollection(); collection && collection->drawing() == plan.drawing) {
        plan.collection = collection;
        if (const auto node = request.dropNode(); node && node->figure
            && collection->nodeForFigure(node->figure.get()) == node.get() && !collection->isRootFigure(node->figure))
            plan.collectionParent = node->figure;
        if (request.dropIndex() < quint64(INT32_MAX))
            plan.collectionIndex = int(request.dropIndex());
    } else {
        chooseSelectedCollection(plan);
    }

    if (!plan.archive.scribbleImagePNG.isEmpty()) {
        const QImage image = QImage::fromData(plan.archive.scribbleImagePNG, "PNG");
        if (!image.isNull()) {
            plan.scribbleImage = image;
            plan.scribbleRect = plan.archive.scribbleRect;
        }
    }
    return true;
}

// Without a drop, a paste goes into the collection the selection lies in,
// or into the one selected collection figure (but never a copy of that
// collection into itself), after the last selected item there.
void FigureArchivePaste::chooseSelectedCollection(Plan& plan)
{
    TXFigureList unlocked;
    for (const auto& figure : m_destination.selectedFigures()) {
        if (!figure->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true))
            unlocked.push_back(figure);
    }
    const auto single = unlocked.size() == 1 ? unlocked.front() : nullptr;
    auto target = m_destination.activeUnlockedCollectionFigureViaSelectedItem();
    if (!target && single && single->isCollection())
        target = std::static_pointer_cast<TXCollectionFigure>(single);
    const bool copyOfSelected = single && single->isCollection() && plan.figures.size() == 1
                                && plan.figures.front()->uuid() == plan.figureUUIDMap.value(single->uuid());
    if (!target || copyOfSelected || target->drawing() != plan.drawing)
        return;
    plan.collection = target;

    const TXFigureList order = target->orderedFigures();
    std::shared_ptr<TXBaseFigure> last;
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
    if (!last)
        return;
    auto parent = target->parentOfFigure(last);
    if (target->isRootFigure(parent))
        parent = nullptr;
    const TXFigureList siblings = target->childrenOfFigure(parent);
    const auto at = std::find(siblings.begin(), siblings.end(), last);
    plan.collectionParent = parent;
    plan.collectionIndex = int(at - siblings.begin()) + 1;
}

bool FigureArchivePaste::prepareAssets(Plan& plan, TXError* error)
{
    QStringList referenced;
    QSet<QString> seen;
    for (const auto& figure : plan.flat) {
        const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(figure.get());
        if (assetFigure && !assetFigure->assetUUID().isEmpty() && !seen.contains(assetFigure->assetUUID())) {
            seen.insert(assetFigure->assetUUID());
            referenced.append(assetFigure->assetUUID());
        }
    }
    QHash<QString, const FigureArchiveAsset*> archived;
    for (const FigureArchiveAsset& asset : plan.archive.assets)
        archived.insert(asset.record.uuid, &asset);
    plan.assetCount = int(referenced.size());
    int index = 0;
    for (const QString& uuid : referenced) {
        // The same asset is shown again, not copied: the project already holds it.
        if (plan.library && plan.library->assetWithUUID(uuid)) {
            ++plan.reusedAssetCount;
            continue;
        }
        const FigureArchiveAsset* source = archived.value(uuid);
        // Aliases are not made from clipboard data: the archive would choose
        // which outside file the project refers to.
        if (!plan.library || !source || source->record.file.isAlias)
            continue;
        // Outline items are not figure assets; a record claiming to be one
        // would add a stray item to the organizer.
        if (TXAsset::createWithRecord(source->record)->isTypeOfOrganizerItem())
            continue;
        Plan::Asset asset{source, {}};
        if (!source->record.file.fileName.isEmpty()) {
            if (!source->fileData)
                continue;
            QString problem;
            if (plan.temporaryFolder.isEmpty()) {
                plan.temporaryFolder =
                    platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Paste XXXXXX"), &problem);
            }
            const QString folder = plan.temporaryFolder + QStringLiteral("/%1").arg(index);
            asset.stagedPath = folder + QLatin1Char('/') + safeFileName(source->record.file.fileName);
            QFile file(asset.stagedPath);
            if (plan.temporaryFolder.isEmpty() || !platform::FileSystem::createDirectory(folder, &problem)
                || !file.open(QIODevice::WriteOnly) || file.write(*source->fileData) != source->fileData->size()) {
                failCannotPaste(error, "The files of the figures could not be prepared for pasting.",
                                problem.isEmpty() ? file.errorString() : problem);
                return false;
            }
        }
        plan.assets.push_back(asset);
        if (failsAt(Stage::AssetPrepared, index)) {
            failCannotPaste(error, "The figures could not be pasted.");
            return false;
        }
        ++index;
    }
    return true;
}

void FigureArchivePaste::place(const TXPasteRequest& request, Plan& plan)
{
    TXFigureList& figures = plan.figures;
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
    if (!plan.scribbleImage.isNull())
        bounds = bounds.isNull() ? plan.scribbleRect : bounds.united(plan.scribbleRect);

    QPointF delta;
    if (!isHugePoint(request.location()))
        delta = m_destination.constrainPoint(request.location() - bounds.topLeft());
    const TXFigureList selected = m_destination.selectedFigures();
    if (isZero(delta) && !selected.empty()) {
        const QPointF below = TXBaseShape::realizedBoundsForShapes(selected).topLeft() + QPointF(0, kSelectionOffset);
        delta = m_destination.constrainPoint(below - bounds.topLeft());
    }
    if (isZero(delta) && selected.empty() && !m_destination.isMouseButtonDown()) {
        const QPointF click = m_destination.mouseDownPointInView();
        if (!isHugePoint(click)) {
            plan.consumesMouseDownPoint = true;
            if (visible.contains(click)) {
                QPointF point = click;
                if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kPasteFigureCenteredKey,
                                                                                         false))
                    point -= QPointF(float(bounds.width() * 0.5), float(bounds.height() * 0.5));
                delta = m_destination.constrainPoint(clampedToOrigin(point) - bounds.topLeft());
            }
        }
    }
    if (isZero(delta)) {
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
        if (!plan.scribbleImage.isNull())
            plan.scribbleRect.translate(delta);
    }
}

bool FigureArchivePaste::apply(Plan& plan, TXError* error)
{
    platform::UndoManager* undo = plan.drawing->undoManager();
    const auto library = plan.library;
    if (library)
        library->beginBulkChanges();

    // Assets go in without undo registration, so that a failure can take
    // them out again and leave no step; the paste's own step removes them.
    platform::UndoManager* libraryUndo = library ? library->undoManager() : nullptr;
    if (libraryUndo)
        libraryUndo->disableUndoRegistration();
    TXAssetList added;
    QHash<QString, QString> assetUUIDMap;
    bool assetsAdded = true;
    for (int index = 0; index < int(plan.assets.size()); ++index) {
        const Plan::Asset& planned = plan.assets[size_t(index)];
        const TXAssetRecord& record = planned.source->record;
        TXAssetPointer asset;
        if (!planned.stagedPath.isEmpty()) {
            asset = library->addAssetFromPathFileTransferOperation(planned.stagedPath, kTXFileTransferOperationCopy);
            if (asset) {
                asset->setType(record.type);
                asset->setSubType(record.subType);
                asset->setTitle(record.title);
                asset->setNote(record.note);
                asset->setTagUUIDs(record.tagUUIDs);
                asset->setReferences(record.references);
                asset->setCanBeShared(record.canBeShared);
            }
        } else {
            asset = TXAsset::createWithRecord(record);
            if (!library->addAsset(asset))
                asset.reset();
        }
        if (asset)
            added.append(asset);
        if (!asset || failsAt(Stage::AssetAdded, index)) {
            assetsAdded = false;
            break;
        }
        assetUUIDMap.insert(record.uuid, asset->uuid());
    }
    if (!assetsAdded) {
        for (auto it = added.crbegin(); it != added.crend(); ++it)
            library->removeAsset(*it);
    }
    if (libraryUndo)
        libraryUndo->enableUndoRegistration();
    if (!assetsAdded) {
        library->endBulkChanges();
        failCannotPaste(error, "The files of the figures could not be added to the project.");
        return false;
    }

    for (const auto& figure : plan.flat) {
        auto* assetFigure = dynamic_cast<TXAssetFigure*>(figure.get());
        if (assetFigure && assetUUIDMap.contains(assetFigure->assetUUID()))
            assetFigure->setAssetUUID(assetUUIDMap.value(assetFigure->assetUUID()));
    }

    if (plan.consumesMouseDownPoint)
        m_destination.setMouseDownPointInView(kHugePoint);
    if (undo)
        undo->beginUndoGrouping();
    if (undo && !added.isEmpty()) {
        std::weak_ptr<TXAssetLibrary> weakLibrary = library;
        undo->registerUndoWithTarget(nullptr, [weakLibrary, added]() {
            if (const auto owner = weakLibrary.lock()) {
                for (auto it = added.crbegin(); it != added.crend(); ++it)
                    owner->removeAsset(*it);
            }
        });
    }
    if (plan.collection) {
        plan.collection->beginStructureChanges();
        int index = plan.collectionIndex;
        for (const auto& figure : plan.figures) {
            plan.collection->insertFigureUnderFigureAtIndex(figure, plan.collectionParent, index);
            if (index != INT32_MAX)
                ++index;
        }
        plan.collection->endStructureChanges();
    } else {
        plan.layer->addFigures(plan.figures);
    }
    // Lines that end on a pasted figure (kept identities) find it again.
    for (const auto& figure : flattenFigures(plan.drawing->figures())) {
        if (figure->kind() == TXFigureKind::Line)
            std::static_pointer_cast<TXLineFigure>(figure)->updateSnapPoints();
    }
    if (undo && m_destination.undoTarget()) {
        PasteDestination* destination = &m_destination;
        undo->registerUndoWithTarget(m_destination.undoTarget(), [destination]() { destination->clearSelection(); });
    }
    m_destination.addFiguresAsOnlySelection(plan.figures);
    if (!plan.figures.empty())
        m_destination.scrollRectToVisible(plan.figures.front()->drawingBounds());
    m_destination.setSelectedScribbleImageRect(plan.scribbleImage, plan.scribbleRect);
    if (undo)
        undo->endUndoGrouping();

    m_result.figures = plan.figures;
    m_result.figureUUIDMap = plan.figureUUIDMap;
    m_result.assetCount = plan.assetCount;
    m_result.importedAssetCount = plan.reusedAssetCount + int(added.size());
    if (library)
        library->endBulkChanges();
    if (m_result.importedAssetCount != m_result.assetCount)
        m_destination.pasteDidMissAssets();
    return true;
}

} // namespace canvas
