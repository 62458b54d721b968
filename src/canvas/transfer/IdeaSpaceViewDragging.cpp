// The drag operation of the canvas and its feedback while a drag hovers.
#include "canvas/IdeaSpaceView.h"

#include "canvas/tools/StickyLine.h"
#include "canvas/transfer/CanvasDragTypes.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/IdeaSpaceViewDragSupport.h"

#include "controls/lists/DraggingInfo.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

#include <QDropEvent>

namespace canvas {

using namespace tavlocore;

namespace {

// Exact shapes, and the items inside collections rather than the collections.
constexpr quint32 kDropHitOptions = kTXFindFigureExactShape | kTXFindFigureInsideCollections;

const QString kLocalLibraryDragEmbedKey = QStringLiteral("Local Library Drag Embed");

// Markers that rule a drag out whatever else it offers, so they are tested before
// availableDragType picks a type the canvas would take.
bool offersRefusedMarker(const QMimeData& data)
{
    return dragOffersType(data, kFromSectionsPasteboardType)
        || dragOffersType(data, kFromIdeaSpaceTemplatesIndicatorPasteboardType)
        || carriesDragOutMarker(data);
}

} // namespace

// draggingUpdated compares the result with isPlaceholder() and swaps when the two differ: with no
// key (false) a placeholder (true) takes the file, with Shift (true) an ordinary asset figure
// (false) does.
bool dragInvertsPlaceholderRule(Qt::KeyboardModifiers modifiers)
{
    // Desktops keep Super-drags for themselves, so Shift does the same.
    return modifiers & (Qt::MetaModifier | Qt::ShiftModifier);
}

bool IdeaSpaceViewDragSupport::embedsDraggedFiles(const IdeaSpaceView& view, const QMimeData& data)
{
    const auto project = view.project();
    const bool embed = project && project->isEmbeddingByDefault();
    if (!dragOffersType(data, kFromLocalLibraryIndicatorPasteboardType))
        return embed;
    // The project's choice is only the fallback here; a value stored under the library's own key
    // wins over it.
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kLocalLibraryDragEmbedKey, embed);
}

// The one gate for hover and drop: the drag events ask it, and performDragOperation asks again
// before it changes anything. Refusals come first, then colours and packages, whose answer ignores
// the modifiers, and last the file rules, where the modifiers count.
Qt::DropAction IdeaSpaceView::dragOperationForDraggingInfo(const controls::DraggingInfo& info) const
{
    const QMimeData* data = info.draggingPasteboard;
    const auto layer = activeLayer();
    const auto currentProject = project();
    if (!data || !drawing() || !currentProject || !layer || layer->isHidden() || isReadOnly())
        return Qt::IgnoreAction;
    if (offersRefusedMarker(*data))
        return Qt::IgnoreAction;
    const QString type = availableDragType(*data);
    if (type.isEmpty())
        return Qt::IgnoreAction;
    // A colour has nowhere to go on the empty canvas, so it needs a figure under the pointer.
    if (type == kColorDragFormat)
        return findFigureUnderPoint(convertPointFromWidget(info.draggingLocation)) ? Qt::CopyAction : Qt::IgnoreAction;
    if (type == mimeFormatForPasteboardType(kTXProjectPackagePboardType)) {
        // Read once per drag: the package is parsed in full.
        if (m_dragPackageData != data) {
            const auto package =
                TXProjectPackage::packageForProjectFromData(currentProject, dragDataForType(*data, type));
            // The cache is keyed by the address of the data, not its content. A later drag may get
            // the same address, so dragEnterEvent and draggingExited must both reset it. A package
            // that can't be read is cached too, as one from elsewhere, and gives a copy.
            m_dragPackageData = data;
            m_dragPackageFromThisProject =
                package && package->originatingProjectLocation() == currentProject->location();
        }
        // Organizer items are linked within their project, never moved between projects.
        return m_dragPackageFromThisProject ? Qt::LinkAction : Qt::CopyAction;
    }
    // Control is tested before Alt and the embedding choice, so it moves the files even when Alt
    // is held as well.
    if (info.modifiers & Qt::ControlModifier)
        return Qt::MoveAction;
    const bool embed = IdeaSpaceViewDragSupport::embedsDraggedFiles(*this, *data);
    const bool alt = info.modifiers & Qt::AltModifier;
    // Alt flips the choice: embedding on gives a copy, or a link with Alt; embedding off gives a
    // link, or a copy with Alt.
    return embed != alt ? Qt::CopyAction : Qt::LinkAction;
}

// Repeats the Control and Alt rules of dragOperationForDraggingInfo in the library's terms; the
// two must change together, or the cursor would promise something other than the drop does. It
// refuses nothing itself, so performDragOperation calls the other one first.
int IdeaSpaceView::fileTransferOperationForDraggingInfo(const controls::DraggingInfo& info) const
{
    if (info.modifiers & Qt::ControlModifier)
        return kTXFileTransferOperationMove;
    const bool embed =
        info.draggingPasteboard && IdeaSpaceViewDragSupport::embedsDraggedFiles(*this, *info.draggingPasteboard);
    const bool alt = info.modifiers & Qt::AltModifier;
    return embed != alt ? kTXFileTransferOperationCopy : kTXFileTransferOperationAlias;
}

void IdeaSpaceViewDragSupport::redrawDropFeedback(IdeaSpaceView& view)
{
    // A swap figure takes precedence over the guide. Its area is widened by the hit tolerance
    // through stickyLineFeedbackArea, whereas a collection's guide is redrawn in its own rect.
    if (const auto figure = view.draggingOverPlaceholderFigure())
        view.setNeedsDisplayInRect(stickyLineFeedbackArea(*figure, view.hitTolerance()));
    else if (!view.dropGuideRect().isEmpty())
        view.setNeedsDisplayInRect(view.dropGuideRect());
}

void IdeaSpaceViewDragSupport::clearDropFeedback(IdeaSpaceView& view)
{
    // Must come before the resets below: the area to redraw is worked out from the very figure and
    // rect they forget.
    redrawDropFeedback(view);
    if (const auto collection = view.dropCollectionFigure(); collection && collection->layout())
        collection->layout()->clearDrop();
    view.setDropCollectionFigure(nullptr);
    view.setDropGuideRect(QRectF());
    view.setDraggingOverPlaceholderFigure(nullptr);
}

// Works out the drop target afresh on every move and leaves it in the view, where
// performDragOperation picks it up: either a figure to swap or a collection to drop into, never
// both.
Qt::DropAction IdeaSpaceView::draggingUpdated(const controls::DraggingInfo& info)
{
    const Qt::DropAction operation = dragOperationForDraggingInfo(info);
    // A drag the canvas refuses shows no glow and no guide, and its data
    // is not read further.
    if (operation == Qt::IgnoreAction) {
        IdeaSpaceViewDragSupport::clearDropFeedback(*this);
        return operation;
    }
    // Not null here, since a drag without data was answered with IgnoreAction above.
    const QMimeData* data = info.draggingPasteboard;
    // A colour needs no stored target; the drop looks up the figure under its point itself.
    if (availableDragType(*data) == kColorDragFormat)
        return operation;

    const QPointF point = convertPointFromWidget(info.draggingLocation);
    const auto figure = findFigureUnderPointOptions(point, kDropHitOptions);
    IdeaSpaceViewDragSupport::clearDropFeedback(*this);
    const auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure);
    const auto collectionFigure = std::dynamic_pointer_cast<TXCollectionFigure>(figure);

    // Without Meta (or Shift) only placeholders take the dropped file in
    // place of theirs; with it every other asset figure does, and they do not.
    if (assetFigure && assetFigure->isPlaceholder() != dragInvertsPlaceholderRule(info.modifiers)
        && canSwapFigureAssetWithPasteboard(assetFigure, data)) {
        setDraggingOverPlaceholderFigure(assetFigure);
        setDropGuideRect(assetFigure->realizedBounds());
        IdeaSpaceViewDragSupport::redrawDropFeedback(*this);
        return operation;
    }

    // The hit test finds items inside collections, so an asset figure that isn't swapped stands
    // for the collection holding it.
    const auto collection = collectionFigure ? collectionFigure
                                             : (assetFigure ? assetFigure->containingCollection() : nullptr);
    TXCollectionLayout* layout = collection ? collection->layout() : nullptr;
    // The collection is remembered only if its layout accepts the point; a figure archive dropped
    // later takes its node, index and hint from that layout. Otherwise the drop collection stays
    // null, as cleared above.
    if (layout && layout->readyForDropAtPointForFiguresDropHint(point, {}, 0)) {
        setDropCollectionFigure(collection);
        setDropGuideRect(layout->invalidationRectForDropGuide());
        IdeaSpaceViewDragSupport::redrawDropFeedback(*this);
    }
    return operation;
}

// Runs when the drag leaves and also, through DropFeedbackReset, at the end of every
// performDragOperation.
void IdeaSpaceView::draggingExited()
{
    IdeaSpaceViewDragSupport::clearDropFeedback(*this);
    m_dragPackageData = nullptr;
}

void IdeaSpaceView::dragEnterEvent(QDragEnterEvent* event)
{
    m_dragPackageData = nullptr;
    // Entering only settles the operation; the glow and guide first appear with a move event.
    controls::answerDragEnter(event, true, [this](const controls::DraggingInfo& info) {
        return dragOperationForDraggingInfo(info);
    });
}

void IdeaSpaceView::dragMoveEvent(QDragMoveEvent* event)
{
    controls::answerDragMove(event, [this](const controls::DraggingInfo& info) { return draggingUpdated(info); });
}

void IdeaSpaceView::dragLeaveEvent(QDragLeaveEvent* event)
{
    draggingExited();
    event->accept();
}

void IdeaSpaceView::dropEvent(QDropEvent* event)
{
    Qt::DropAction performed = Qt::IgnoreAction;
    controls::answerDrop(
        event,
        [this, &performed](const controls::DraggingInfo& info) {
            // Kept before the drop runs, because performDragOperation changes the canvas and ends
            // in draggingExited; asking again afterwards could give another answer.
            performed = dragOperationForDraggingInfo(info);
            return performDragOperation(info);
        },
        // The canvas moves dropped files itself; a source told "move" might
        // delete the file before the project has taken it.
        [&performed] { return performed == Qt::MoveAction ? Qt::CopyAction : performed; });
}

} // namespace canvas
