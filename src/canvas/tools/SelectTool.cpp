/*
 * Turns mouse gestures on the canvas into selection, moving, resizing, opening and text creation.
 * A press runs through an ordered series of hit tests; the first match settles what the gesture
 * means and may install a helper, which then receives the press, the drags and the release.
 * Without a helper, drags change nothing by themselves. Choices that depend on whether the pointer
 * moves are recorded at the press and settled at the release. Activation and deactivation bracket
 * the gestures: the first observes the drawing, the second closes a gesture still in progress and
 * undoes the observing.
 */
#include "canvas/tools/SelectTool.h"

#include "canvas/tools/ConnectingLine.h"
#include "canvas/tools/FileDragOut.h"
#include "canvas/tools/SelectMoverTool.h"
#include "canvas/tools/SelectRubberbandTool.h"
#include "canvas/tools/SelectToolExtendTable.h"
#include "canvas/tools/TextTool.h"
#include "canvas/tools/ToolViewCalls.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include "hvcore/Geometry.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

constexpr quint32 kLockedOrPositionLocked = kTXRestrictionLocked | kTXRestrictionPositionLocked;

bool hasRestriction40(const std::shared_ptr<TXBaseFigure>& figure)
{
    // A null figure counts as unrestricted.
    return figure && figure->isRestrictionEnabledIncludeInherited(kLockedOrPositionLocked, true);
}

// The press point in the figure's own unrotated frame.
QPointF unrotatedPoint(const std::shared_ptr<TXBaseFigure>& figure, const QPointF& point)
{
    // The turn is undone around the centre of the bounds. With the centre at (100, 100) and an
    // angle of 90, a press at (100, 150) becomes (150, 100). QTransform applies the last call
    // first, so the shift to the centre comes last in the code.
    const double angle = figure->rotationAngleInDegrees();
    if (angle == 0)
        return point;
    const QPointF center = hvcore::centerOfRect(figure->bounds());
    QTransform turn;
    turn.translate(center.x(), center.y());
    turn.rotate(-angle);
    turn.translate(-center.x(), -center.y());
    return turn.map(point);
}

} // namespace

SelectTool::SelectTool()
    : m_textHelper(TextTool::creationTool())
    , m_rubberbandHelper(std::make_shared<SelectRubberbandTool>())
    , m_figureMoverHelper(std::make_shared<SelectMoverTool>())
    , m_tooltipDelay(tooltipInitialDelay())
{
}

SelectTool::~SelectTool()
{
    clearRecords();
}

void SelectTool::setView(TXBaseDrawingView* view)
{
    TXBaseTool::setView(view);
    // The three lasting helpers follow the tool's view here; an accessory used as helper gets its
    // view in setHelper.
    m_rubberbandHelper->setView(view);
    m_textHelper->setView(view);
    m_figureMoverHelper->setView(view);
}

bool SelectTool::isReadOnly() const
{
    return isDocumentReadOnly(view());
}

bool SelectTool::isActiveLayerHidden() const
{
    // No view or no active layer counts as not hidden. Press, drag and release are all ignored
    // while this answers true.
    const auto layer = view() ? view()->activeLayer() : nullptr;
    return layer && layer->isHidden();
}

QPointF SelectTool::clampedToViewBounds(const QPointF& point) const
{
    const auto drawing = view() ? view()->drawing() : nullptr;
    if (!drawing)
        return point;
    // With bounds from (0, 0) to (800, 600), the point (-20, 650) becomes (0, 600). Drags and
    // releases outside the drawing thus reach the helpers as points on its edge.
    const QRectF bounds = drawing->bounds();
    return QPointF(std::clamp(point.x(), bounds.left(), bounds.right()),
                   std::clamp(point.y(), bounds.top(), bounds.bottom()));
}

void SelectTool::setHelper(const std::shared_ptr<TXBaseTool>& helper)
{
    m_helperTool = helper;
    // Accessories are made by the view; give them the view in case it did not.
    if (m_helperTool && !m_helperTool->view())
        m_helperTool->setView(view());
}

void SelectTool::startRubberband()
{
    // The mode is copied at each start, so a change through setMode counts from the next band on.
    // The press itself is not passed on here; the caller has to forward it.
    m_rubberbandHelper->setMode(m_mode);
    setHelper(m_rubberbandHelper);
}

void SelectTool::forwardMouseDown(const TXEvent& event, const QPointF& point)
{
    // Does nothing when the press chose no helper, so callers need not check first.
    if (m_helperTool)
        m_helperTool->mouseDownEventAtLocalPoint(event, point);
}

void SelectTool::activate()
{
    const auto drawing = view() ? view()->drawing() : nullptr;
    if (!drawing || !drawing->notificationCenter())
        return;
    // Kept so that deactivate removes the observer from the same drawing's centre, even if the
    // view shows another drawing by then.
    m_observedDrawing = drawing;
    // A tooltip of a figure that left the drawing goes with it.
    m_drawingObserver = drawing->notificationCenter()->addObserver(
        this, kTXDrawingChanged, nullptr, [this](const platform::Notification&) {
            // A hovered flag stands for its figure; the plain figure counts only when there is no
            // flag.
            const auto figure = m_lastObject.flag ? m_lastObject.flag->figure() : m_lastObject.figure;
            if (figure && !figure->isInDrawing())
                resetTooltip();
        });
}

void SelectTool::deactivate()
{
    // A gesture cut short by a tool change still ends as one closed step.
    endGesture(m_lastPoint);
    if (const auto drawing = m_observedDrawing.lock(); drawing && drawing->notificationCenter())
        drawing->notificationCenter()->removeObserverToken(m_drawingObserver);
    m_observedDrawing.reset();
    m_drawingObserver = 0;
    resetTooltip();
    displayStatusBarMessage(view(), QString());
    clearRecords();
    // Delayed calls aimed at this tool are dropped, so that none arrives once it is inactive.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
}

void SelectTool::clearRecords()
{
    // Only what waits for the release is forgotten. The first click of a click-click pair stays,
    // since the pair spans two presses and each release comes through here.
    m_figureToSelectOnMouseUpIfNoMovement.reset();
    clearPendingFlagClick();
}

bool SelectTool::isFlagFigureMovable(const std::shared_ptr<TXBaseFigure>& figure) const
{
    return figure && !isReadOnly() && !hasRestriction40(figure) && !view()->isNothingUnlockedSelected();
}

void SelectTool::endGesture(const QPointF& point)
{
    if (m_helperTool) {
        // The member is emptied before the helper is called, so a call back into the tool finds no
        // gesture running, while the local pointer keeps an accessory alive until it has finished.
        auto helper = std::move(m_helperTool);
        m_helperTool.reset();
        // A release would make the text helper create a figure; it only
        // finishes what is in progress.
        if (helper == m_textHelper)
            m_textHelper->deactivate();
        else
            helper->mouseUpEventAtLocalPoint(TXEvent(), point);
    }
    // Closed after the helper, so that changes it makes on its release still belong to the same
    // undo step.
    m_accessoryUndoGroup.end();
}

void SelectTool::mouseDownEventAtLocalPoint(const TXEvent& event, const QPointF& point)
{
    auto* canvas = view();
    if (!canvas || isActiveLayerHidden())
        return;

    // What is left of a gesture that got no release is dropped here, not completed.
    m_helperTool.reset();
    m_accessoryUndoGroup.end();
    m_startPoint = point;
    m_lastPoint = point;
    m_figureToSelectOnMouseUpIfNoMovement.reset();
    clearPendingFlagClick();
    m_isDraggingToFinder = false;
    resetTooltip();

    // A plain press replaces the selection, Shift or Command extends it, and Option turns either
    // back into replacing: Shift gives false, Shift with Option gives true.
    const bool replace = !(event.isShiftKeyDown() || event.isCommandKeyDown()) || event.isOptionKeyDown();
    const bool isDouble = event.isDoubleClick();

    const TXFigureList& selection = canvas->selectedFigures();
    // Taken before the press changes the selection. The release compares against it to decide on a
    // connected figure.
    if (selection.size() == 1)
        m_previousFigure = selection.front();
    else
        m_previousFigure = canvas->figureBeingEdited();

    // Ctrl+Alt+Shift drags the file of the lone selected figure out, wherever the press lies.
    if (event.isCommandKeyDown() && event.isOptionKeyDown() && event.isShiftKeyDown()) {
        if (const auto previous = m_previousFigure.lock(); previous && figureHasFileToDragOut(*previous)) {
            // Set before the drag begins, so that drag and release events are ignored from then
            // on; the next press that gets past the checks above clears it.
            m_isDraggingToFinder = true;
            dragFileOfFigureOutOfView(*canvas, *previous);
            return;
        }
    }

    // A single press reaches the items of the active collection.
    const quint32 activeItems = isDouble ? 0 : kTXFindFigureItemsOfActiveCollection;
    const auto figure = canvas->findFigureUnderPointOptions(point, kTXFindFigureExactShape | activeItems);

    if (auto hover = canvas->findHoverAccessoryUnderPoint(point)) {
        // The accessory handles the click itself and the press ends here whatever it answers. Only
        // the drive answer also makes it the helper for the following drag.
        const int result = hover->handleClickEvent(event);
        if (result == kTXAccessoryClickDrive) {
            setHelper(hover);
            forwardMouseDown(event, point);
        }
        return;
    }

    if (auto accessory = canvas->findAccessoryUnderPoint(point)) {
        // Option on a resize handle draws a connecting line out of the figure.
        if (event.isOptionKeyDown() && dynamic_cast<TXBaseResizeAccessory*>(accessory.get())) {
            if (isReadOnly())
                return;
            // The last handle of the new line takes over the press, so the same drag goes on to
            // shape the line. Without a line the list is empty and the gesture ends without a
            // helper.
            const auto line = createConnectingLineFromFigure(canvas, undoManager(), accessory->figure(), point);
            const TXAccessoryList handles = line ? canvas->accessoriesForSelectedFigure(line) : TXAccessoryList();
            if (!handles.empty()) {
                setHelper(handles.back());
                forwardMouseDown(event, point);
            }
            return;
        }
        // In a read-only document no helper is set, so the forwarding below does nothing and the
        // press still ends at the accessory.
        if (!isReadOnly())
            setHelper(accessory);
        forwardMouseDown(event, point);
        return;
    }

    if (mouseDownOnFlag(event, point))
        return;

    // In mode 2 a press on a figure is treated like one on empty canvas.
    if (m_mode == 2 || !figure) {
        canvas->stopEditingFigure();
        closeMiniPopovers(canvas);
        // Cleared before the band gets the press, because the band works from the selection held
        // at that moment.
        if (replace)
            canvas->clearSelection();
        // A single press draws a band, a double one goes to the text helper. A double press in a
        // read-only document gets no helper.
        if (!isDouble)
            startRubberband();
        else if (!isReadOnly())
            setHelper(m_textHelper);
        forwardMouseDown(event, point);
        return;
    }

    // The editor takes presses inside the figure it edits.
    if (canvas->figureBeingEdited() == figure)
        return;

    mouseDownOnFigure(event, point, figure, replace, isDouble);
}

void SelectTool::mouseDownOnFigure(const TXEvent& event, const QPointF& point,
                                   const std::shared_ptr<TXBaseFigure>& figure, bool replace, bool isDouble)
{
    view()->stopEditingFigure();
    if (!replace) {
        // Forwarding after this has an effect only if a band was started; toggling an unlocked
        // figure leaves the drag without a helper.
        extendSelection(figure, event.isShiftKeyDown());
        forwardMouseDown(event, point);
        return;
    }
    // False means that the press has been used up, for example by an editor that opened, and no
    // helper may see it.
    if (replaceSelection(event, point, figure, isDouble))
        forwardMouseDown(event, point);
}

void SelectTool::extendSelection(const std::shared_ptr<TXBaseFigure>& figure, bool isShift)
{
    auto* canvas = view();
    const auto containing = figure->containingFigure();
    const auto container = containing && containing->isCollection() ? containing : nullptr;
    std::shared_ptr<TXBaseFigure> itemSelected = canvas->selectedCollectionFigureViaSelectedItem();
    const std::shared_ptr<TXBaseFigure> active =
        itemSelected ? itemSelected : std::shared_ptr<TXBaseFigure>(canvas->selectedCollectionFigure());

    auto target = figure;
    // An item of a collection that is not the active one stands for its whole collection. With
    // items of A selected, Shift on an item of B makes B the target, and clearing itemSelected
    // leads to the plain toggle below.
    if (container && (!active || container != active)) {
        target = container;
        itemSelected.reset();
    }

    const auto itemCollection = std::dynamic_pointer_cast<TXCollectionFigure>(itemSelected);
    // The order matters: itemCollection is dereferenced only after container is found equal to
    // itemSelected. The last branch is reached when items of a collection are selected and the
    // pressed figure is in no collection; it then replaces them instead of joining them.
    if (figure == active && target == figure)
        startRubberband();
    else if (container && container == itemSelected && isShift && !isPinboardCollection(*itemCollection))
        extendSelectionInCollectionToFigure(itemCollection, figure);
    else if (container && container == itemSelected)
        canvas->toggleFigureSelection(figure);
    else if (!itemSelected)
        canvas->toggleFigureSelection(target);
    else
        canvas->addFigureAsOnlySelection(target);

    // A locked target cannot be moved, so a drag from it draws a band.
    if (hasRestriction40(target))
        startRubberband();
}

bool SelectTool::replaceSelection(const TXEvent& event, const QPointF& point,
                                  const std::shared_ptr<TXBaseFigure>& figure, bool isDouble)
{
    auto* canvas = view();
    canvas->stopEditingFigure();

    const quint32 activeItems = isDouble ? 0 : kTXFindFigureItemsOfActiveCollection;
    // This search also looks inside collections. The result is what gets opened or edited, while
    // figure is what gets selected; they differ when the press meets an item within a collection.
    auto second = canvas->findFigureUnderPointOptions(
        point, kTXFindFigureExactShape | kTXFindFigureInsideCollections | activeItems);
    if (!second)
        second = figure;
    bool opens = false;
    if (isDouble) {
        if (std::dynamic_pointer_cast<TXLineFigure>(second)) {
            if (!isReadOnly())
                setHelper(m_textHelper);
            return true;
        }
        opens = true;
    }

    const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
    // An asset not shown as a preview goes into editing only if it has a visible action with a
    // nonzero type and the setting allows it. If the canvas declines to edit, the press continues
    // below.
    if (opens && asset && !asset->isDisplayingAsPreview()) {
        const auto action = figure->figureAction();
        const bool edits =
            platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault("Double Click Adorned Figure Edits", true);
        if (action && action->type() != 0 && figure->areActionsVisible() && edits &&
            canvas->startEditingFigureWithEvent(figure, event))
            return false;
    }

    const auto collection = std::dynamic_pointer_cast<TXCollectionFigure>(figure);
    if (opens && collection && collection->layout()) {
        // The layout gets the point in the collection's unrotated frame. Answer 1 ends the press,
        // 2 hands it to the text helper, and other answers let it go on as an ordinary double
        // press.
        const int result = collection->layout()->handleDoubleClickAtUnrotatedPoint(unrotatedPoint(figure, point));
        if (result == 1)
            return false;
        if (result == 2) {
            if (!isReadOnly())
                setHelper(m_textHelper);
            return true;
        }
    }

    const auto containing = figure->containingFigure();
    const auto container = containing && containing->isCollection() ? containing : nullptr;
    const auto containerCollection = std::dynamic_pointer_cast<TXCollectionFigure>(container);
    const double interval = platform::UserDefaults::standardUserDefaults().doubleForKeyWithDefault(
        "Select Tool Click Click Interval", 3.0);

    // The branches are tried in order. A selected container that refuses direct clicks keeps its
    // selection for now, so a drag can move it whole; the pressed item is selected at the release
    // if no move took place.
    if (container && canvas->isFigureSelected(container) && !opens && containerCollection &&
        !containerCollection->allowsDirectClickToContainedFigures()) {
        m_figureToSelectOnMouseUpIfNoMovement = figure;
    } else if (collection && collection->allowRubberbandSelectionOnBackground() && !canvas->isFigureSelected(figure)) {
        // Set up here and not through startRubberband, since the band must also know its
        // collection before the press is forwarded. The selection is left to the band.
        m_rubberbandHelper->setMode(m_mode);
        m_rubberbandHelper->setActiveCollectionFigure(collection);
        setHelper(m_rubberbandHelper);
        return true;
    } else if (canvas->isFigureSelected(figure) && !opens && interval > 0) {
        // Two slow clicks on an already selected figure start editing. With the defaults,
        // timestamps 100.0 and 102.5 and an offset of (8, -6) do so; an offset of (12, 0) does not
        // but still uses up the pair. A second press at 104.0 comes too late and becomes a new
        // first click. An interval of zero or less turns this off.
        const auto armedFigure = m_firstClickClickFigure.lock();
        if (m_firstClickClickEvent && event.timestamp - m_firstClickClickEvent->timestamp < interval &&
            armedFigure == second) {
            const double radius = platform::UserDefaults::standardUserDefaults().doubleForKeyWithDefault(
                "Select Tool Click Click Radius", 10.0);
            const QPointF distance = event.locationInWindow - m_firstClickClickEvent->locationInWindow;
            if (std::abs(distance.x()) <= radius && std::abs(distance.y()) <= radius)
                canvas->startEditingFigureWithEvent(second, event);
            m_firstClickClickEvent.reset();
            m_firstClickClickFigure.reset();
        } else {
            m_firstClickClickEvent = event;
            m_firstClickClickFigure = second;
        }
    } else {
        canvas->addFigureAsOnlySelection(figure);
    }

    if (opens) {
        openFigure(second, event);
    } else if (m_figureToSelectOnMouseUpIfNoMovement.lock() && hasRestriction40(container)) {
        // The container stays put; the release selects the item.
    } else if (!hasRestriction40(figure)) {
        // The mover is chosen only if the selection holds something unlocked and the document can
        // be changed; otherwise the drag has no helper.
        if (!canvas->isNothingUnlockedSelected() && !isReadOnly())
            setHelper(m_figureMoverHelper);
    } else {
        startRubberband();
    }
    return true;
}

void SelectTool::openFigure(const std::shared_ptr<TXBaseFigure>& figure, const TXEvent& event)
{
    // Opening a figure's file or link belongs to the canvas commands; an
    // equation opens in its sheet, the text a figure bears for editing.
    if (openEquationFigure(view()))
        return;
    if (figure && figure->canBearText())
        view()->startEditingFigureWithEvent(figure, event);
}

void SelectTool::mouseDragEventAtLocalPoint(const TXEvent& event, const QPointF& rawPoint)
{
    auto* canvas = view();
    if (!canvas || m_isDraggingToFinder || isActiveLayerHidden())
        return;
    // Comes first because it can change the helper that the rest of this method consults. It gets
    // the point before clamping.
    turnPendingFlagClickIntoMove(event, rawPoint);
    // The press that started editing by click-click can also have chosen the mover, so the editor
    // is closed before the figure moves.
    if (m_helperTool == m_figureMoverHelper && canvas->isFigureEditing())
        canvas->stopEditingFigure();

    const QPointF point = clampedToViewBounds(rawPoint);
    m_lastPoint = point;
    const bool hide = m_helperTool ? m_helperTool->hideAccessoriesWhenDragged() : hideAccessoriesWhenDragged();
    if (hide)
        canvas->setAccessoriesVisible(false);
    // During a drag the glow shows only for a band; the release turns it on again.
    canvas->setGlowVisible(m_helperTool && m_helperTool == m_rubberbandHelper);

    // The undo group below opens on a drag, not on the press, so a mere click on a handle opens
    // none.
    if (!m_helperTool)
        return;
    // Even a small handle drag changes the figure; an unchanged one leaves no step.
    if (dynamic_cast<TXBaseAccessory*>(m_helperTool.get()))
        m_accessoryUndoGroup.begin(undoManager());
    m_helperTool->mouseDragEventAtLocalPoint(event, point);
}

void SelectTool::mouseUpEventAtLocalPoint(const TXEvent& event, const QPointF& rawPoint)
{
    auto* canvas = view();
    if (!canvas || m_isDraggingToFinder || isActiveLayerHidden())
        return;

    const QPointF point = clampedToViewBounds(rawPoint);
    m_lastPoint = point;
    const QPointF travel = point - m_startPoint;
    // The limit itself does not count as movement: with 4.0, a travel of (4, 4) is a click and (5,
    // 0) is a move.
    const bool moved = std::abs(travel.x()) > kMovementThreshold || std::abs(travel.y()) > kMovementThreshold;
    bool flagHandled = false;
    // A real move cancels both the postponed selection and the pending flag click.
    if (m_helperTool == m_figureMoverHelper && m_figureMoverHelper->isReallyMoving()) {
        m_figureToSelectOnMouseUpIfNoMovement.reset();
        clearPendingFlagClick();
    } else {
        flagHandled = resolvePendingFlagClick(event, moved);
    }

    // Noted now because clearRecords empties the record; a release that selected an item must not
    // also create a connected figure.
    const bool selectsOnRelease = m_figureToSelectOnMouseUpIfNoMovement.lock() != nullptr;
    if (auto figure = m_figureToSelectOnMouseUpIfNoMovement.lock())
        canvas->addFigureAsOnlySelection(figure);
    if (m_helperTool) {
        // Emptied before the call for the same reason as in endGesture. The undo group again
        // closes only afterwards.
        auto helper = std::move(m_helperTool);
        m_helperTool.reset();
        helper->mouseUpEventAtLocalPoint(event, point);
    }
    m_accessoryUndoGroup.end();

    const auto previous = m_previousFigure.lock();
    // Read after the helper has finished, as a band can change the selection. Command on empty
    // canvas keeps the lone figure selected and so passes the test below, while Command on that
    // figure toggles it off and fails it.
    const TXFigureList selected = canvas->selectedFigures();
    if (!moved && !flagHandled && event.isCommandKeyDown() && !selectsOnRelease && previous && selected.size() == 1 &&
        selected.front() == previous && !isReadOnly())
        createConnectedFigureWithEventAtLocalPoint(event, point);

    refreshMiniPopovers(canvas);
    clearRecords();
    canvas->setAccessoriesVisible(true);
    canvas->setGlowVisible(true);
}

void SelectTool::createConnectedFigureWithEventAtLocalPoint(const TXEvent& event, const QPointF&)
{
    // The release point is ignored: the new figure belongs where the press was.
    createConnectedFigure(view(), undoManager(), m_previousFigure.lock(), m_startPoint, event);
}

bool SelectTool::keyDownEvent(const TXEvent& event)
{
    // Keys reach a helper only during a gesture; between gestures the answer is false.
    return m_helperTool ? m_helperTool->keyDownEvent(event) : false;
}

void SelectTool::checkForAutoRemoval()
{
    // Asks the text helper directly, since text editing can outlast the gesture and m_helperTool
    // is then null.
    m_textHelper->checkForAutoRemoval();
}

void SelectTool::drawRect(QPainter& painter, const QRectF& rect)
{
    // Only the current helper draws, so nothing is painted between gestures.
    if (m_helperTool)
        m_helperTool->drawRect(painter, rect);
}

} // namespace canvas
