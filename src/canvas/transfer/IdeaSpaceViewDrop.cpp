// The drop onto the canvas: the dragged data tried in a fixed order.
#include "canvas/IdeaSpaceView.h"

#include "canvas/SniporaManagerBase.h"
#include "canvas/tools/GestureUndoGroup.h"
#include "canvas/transfer/CanvasDragTypes.h"
#include "canvas/transfer/CanvasTransferCommands.h"
#include "canvas/transfer/DropSources.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/IdeaSpaceViewDragSupport.h"
#include "canvas/transfer/PasteboardLinks.h"
#include "canvas/transfer/PasteVideoLink.h"
#include "canvas/transfer/TXPasteRequest.h"
#include "canvas/transfer/TextFigures.h"

#include "controls/lists/DraggingInfo.h"
#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QMimeData>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kStencilInstantiatedNotification = QStringLiteral("Stencil Instantiated");
const QString kAcceptTaskPaperDragKey = QStringLiteral("Accept TaskPaper Drag");
const QString kLocalLibraryTextFiguresKey =
    QStringLiteral("Local Library Import Text Files As File Backed Text Figures");
// The note app keeps the page a note came from; "#S" survives the system's sync.
const QString kNoteSourceURLAttribute = QStringLiteral("com.quenfar.snipora:SourceURL#S");
// Tags carried along by a drag; more than a library would hold are not read.
constexpr qsizetype kMaximumDroppedTagUUIDs = 10000;

bool defaultOn(const QString& key, bool fallback)
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(key, fallback);
}

// The collection's node for the figure it would drop under; null for its top level.
std::shared_ptr<TXCollectionNode> sharedNodeOfFigure(const TXCollectionFigure& collection,
                                                     const std::shared_ptr<TXBaseFigure>& figure)
{
    const TXCollectionNode* node = figure ? collection.nodeForFigure(figure.get()) : nullptr;
    if (!node || !node->parent)
        return nullptr;
    for (const auto& child : node->parent->children) {
        if (child.get() == node)
            return child;
    }
    return nullptr;
}

QList<QUrl> localFileURLs(const QMimeData& data)
{
    QList<QUrl> files;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            files.append(url);
    }
    return files;
}

QStringList droppedTagUUIDs(const QMimeData& data)
{
    if (!dragOffersType(data, kTagUUIDsPasteboardType))
        return {};
    QStringList uuids;
    const QVariantList values =
        platform::propertyListFromData(dragDataForType(data, kTagUUIDsPasteboardType)).toList();
    for (const QVariant& value : values) {
        if (uuids.size() == kMaximumDroppedTagUUIDs)
            break;
        if (value.typeId() == QMetaType::QString)
            uuids.append(value.toString());
    }
    return uuids;
}

bool isFileInNoteStorage(const QString& path)
{
    const SniporaManagerBase* manager = SniporaManagerBase::shared();
    return manager && manager->isFileInSnipora(QUrl::fromLocalFile(path));
}

// A colour dropped on the figure: its fill, made solid when it had none,
// or the pen of a figure that takes no fill.
void setDroppedColorOfFigure(TXBaseFigure& figure, const QColor& color)
{
    if (!color.isValid())
        return;
    if (!figure.canBeFilled()) {
        figure.setPenColor(color);
        return;
    }
    // An unfilled figure would not show it at all.
    if (figure.fillStyle() == kTXFillStyleNone)
        figure.setFillStyle(kTXFillStyleSolid);
    figure.setFillColor(color);
}

// Whatever way the drop ends, the hover state goes with it: a drop
// collection left behind would take the next paste.
class DropFeedbackReset {
public:
    explicit DropFeedbackReset(IdeaSpaceView& view) : m_view(view) {}
    ~DropFeedbackReset() { m_view.draggingExited(); }
    DropFeedbackReset(const DropFeedbackReset&) = delete;
    DropFeedbackReset& operator=(const DropFeedbackReset&) = delete;

private:
    IdeaSpaceView& m_view;
};

} // namespace

bool IdeaSpaceView::performDragOperation(const controls::DraggingInfo& info)
{
    DropFeedbackReset reset(*this);
    const QMimeData* data = info.draggingPasteboard;
    const auto currentProject = project();
    CanvasTransferCommands* commands = transferCommands();
    // What the hover refused, the drop refuses too.
    if (!data || !currentProject || !commands || dragOperationForDraggingInfo(info) == Qt::IgnoreAction)
        return false;
    const QPointF point = convertPointFromWidget(info.draggingLocation);
    const QString type = availableDragType(*data);
    const int operation = fileTransferOperationForDraggingInfo(info);
    FigurePlacement& placement = commands->placement();

    setFocus(Qt::OtherFocusReason);
    clearSelection();
    // Everything one drop makes is one step of Edit › Undo.
    GestureUndoGroup step;
    step.begin(undoManager());

    // The figure the hover glowed takes the dropped file in place of its own.
    if (const auto swapped = draggingOverPlaceholderFigure()) {
        const bool done = swapFigureAssetWithPasteboardFileTransferOperation(swapped, data, operation);
        addFigureAsOnlySelection(swapped);
        return done;
    }

    if (type == kColorDragFormat) {
        if (const auto figure = findFigureUnderPoint(point)) {
            setDroppedColorOfFigure(*figure, qvariant_cast<QColor>(data->colorData()));
            if (platform::UndoManager* undo = undoManager())
                undo->setActionName(platform::localizedString("Set Color"));
            return true;
        }
    }

    IdeaSpaceViewDragSupport::redrawDropFeedback(*this);
    bool handled = false;
    TXAssetList assets;

    // Links to organizer items and figures, one per dragged item. Copied
    // figures carry a link to themselves beside the archive: they are
    // dropped as figures.
    if (pasteboardHasType(*data, kTXBaseJumpTargetPasteboardType)
        && !pasteboardHasType(*data, kFigureArchivePasteboardType)) {
        QList<TXBaseJumpTarget> targets;
        for (const QMimeData* item : info.pasteboardItems()) {
            if (auto target = item ? jumpTargetOnPasteboard(*item) : std::nullopt)
                targets.append(*target);
        }
        for (TXBaseJumpTarget& target : targets) {
            // A link within this project stays relative.
            if (target.isJumpWithinProjectIdentifiedBy(currentProject->uuid(), currentProject->location())) {
                target.clearProject();
                target.setTitle(QString());
            }
        }
        const QPointF location = dropCollectionFigure() ? kHugePoint : point;
        handled = placement.placeFiguresToLocation(ideaSpaceLinkFiguresForJumpTargets(targets), location);
    }

    // A video link becomes a player when the user wants one.
    if (const QList<QUrl> urls = data->urls(); !urls.isEmpty()) {
        const VideoLinkPaste video = insertVideoLinkWithURL(*this, urls.constFirst());
        if (video == VideoLinkPaste::Cancelled)
            return false;
        handled = handled || video == VideoLinkPaste::Embedded;
    }

    if (!handled && pasteboardHasType(*data, kFigureArchivePasteboardType)) {
        const auto collection = dropCollectionFigure();
        const TXCollectionLayout* layout = collection ? collection->layout() : nullptr;
        const TXPasteRequest request =
            TXPasteRequest::requestWithPasteboardToLocationDropCollectionDropNodeDropIndexDropHint(
                data, point, collection, layout ? sharedNodeOfFigure(*collection, layout->dropNode()) : nullptr,
                layout ? quint64(qint64(layout->dropChildIndex())) : 0, layout ? quint64(layout->dropHint()) : 0);
        if (commands->pasteFigureArchiveWithRequest(request)) {
            handled = true;
            if (platform::UndoManager* undo = undoManager())
                undo->setActionName(platform::localizedString("Paste"));
            if (dragOffersType(*data, kFromStencilAssetUUIDPasteboardType)) {
                // The object is the stencil asset's identifier.
                const QString stencil = QString::fromUtf8(dragDataForType(*data, kFromStencilAssetUUIDPasteboardType));
                platform::NotificationCenter::defaultCenter().postNotificationName(kStencilInstantiatedNotification,
                                                                                   &stencil);
            }
        }
    }

    // A contact, as its card.
    if (!handled && dragOffersVCard(*data)) {
        const DroppedContact contact = assetForDroppedContact(*currentProject->assetLibrary(), dragVCardData(*data));
        if (contact.refused)
            return false;
        if (contact.asset)
            assets.append(contact.asset);
    }

    bool noteSource = false;
    if (!handled && assets.isEmpty()) {
        const QList<QUrl> files =
            dragOffersType(*data, kTXProjectPackagePboardType) ? QList<QUrl>() : localFileURLs(*data);
        if (!files.isEmpty()) {
            QStringList paths = preprocessPossibleCollectionFiles(files, false, operation, point);
            const bool firstInNoteStorage = !paths.isEmpty() && isFileInNoteStorage(paths.constFirst());
            if (operation != kTXFileTransferOperationAlias
                && (firstInNoteStorage || dragOffersType(*data, kFromLocalLibraryIndicatorPasteboardType))) {
                noteSource = firstInNoteStorage;
                paths = preprocessPossibleSniporaNoteFiles(paths, operation, point);
            }
            // Some files became collections or notes; the others go beside
            // them, not into the collection each conversion selects.
            if (paths.size() < files.size()) {
                handled = true;
                clearSelection();
            }
            if (!paths.isEmpty()) {
                assets = createAssetsFromFilesFileTransferOperation(paths, operation);
                if (assets.size() < paths.size())
                    hvcore::HVRunWarningAlert(
                        platform::localizedString("File Error"),
                        platform::localizedString("Unable to insert file. Is this project read-only?"));
            }
        } else {
            if (defaultOn(kAcceptTaskPaperDragKey, true) && data->hasText()
                && hvcore::isTaskPaperOutline(data->text())) {
                pasteAsListFromPasteboard(data);
                return true;
            }
            if (PasteAssetReader* reader = commands->assetReader())
                assets = reader->readAssetsFromPasteboardFileTransferOperation(data, operation);
            // Text that brought no file or picture (a browser's selection or
            // link) lands as a text figure, as a paste of it does.
            if (assets.isEmpty() && data->hasText() && !data->text().trimmed().isEmpty()) {
                if (placement.placeFiguresToLocation(TXFigureList{newTextFigureWithText(TXAttributedString(data->text()))}, point))
                    handled = true;
            } else if (assets.isEmpty())
                hvcore::HVRunWarningAlert(
                    platform::localizedString("File Error"),
                    platform::localizedString("Unable to insert assets. Is this project read-only?"));
            else if (assets.size() == 1 && assets.constFirst()->type() == kTXAssetTypeFigureImage)
                takeBrowserImageSourceFromDrag(*assets.constFirst(), *data);
        }
    }

    if (!assets.isEmpty()) {
        const TXFigureList figures = placement.createFiguresForAssetsToLocation(assets, point);
        // Files converted before still count when these fail.
        handled = handled || !figures.empty();
        updateMetaViaInlineTokensForFigures(figures);
        if (noteSource) {
            for (const TXAssetPointer& asset : assets) {
                const QString value =
                    getExtendedAttributeInFile(kNoteSourceURLAttribute, QUrl::fromLocalFile(asset->fileURL()));
                const QUrl source(value.trimmed(), QUrl::StrictMode);
                if (source.isValid() && !source.scheme().isEmpty())
                    asset->setURL(source);
            }
        }
        if (const QStringList tags = droppedTagUUIDs(*data); !tags.isEmpty()) {
            for (const auto& figure : figures) {
                const auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure);
                const TXAssetPointer asset = assetFigure ? assetFigure->asset() : nullptr;
                for (const QString& uuid : tags) {
                    if (const auto tag = asset ? currentProject->findTagWithUUID(uuid) : nullptr)
                        asset->associateWithTagUUID(tag->uuid());
                }
            }
        }
        if (dragOffersType(*data, kFromLocalLibraryIndicatorPasteboardType)
            && defaultOn(kLocalLibraryTextFiguresKey, false)) {
            for (const auto& figure : figures) {
                const auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure);
                if (assetFigure && assetFigure->canDisplayAsTextFigure())
                    assetFigure->setDisplayingAs(kTXDisplayingAsTextFigure);
            }
        }
    }

    if (CanvasHost* window = host())
        window->scheduleDocumentAutosaving();
    return handled;
}

} // namespace canvas
