/*
 * Turns a press, drag and release into a new figure. The press records the start point, the first
 * drag beyond the tolerance makes the figure, and a resize handle kept in m_helperTool then
 * receives the later drags and the release. m_createdFigure tells a creation from a gesture on an
 * existing handle, and it is cleared at the release unless a line is being continued. The
 * creation's undo group opens before the figure is made and closes at the release, so changes to
 * the figure must come before that end.
 */
#include "canvas/tools/CreationTool.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include "hvcore/Geometry.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <cmath>

namespace canvas {

using namespace tavlocore;

std::shared_ptr<CreationTool> CreationTool::creationToolWithTemplateFigure(
    const std::shared_ptr<TXBaseFigure>& templateFigure)
{
    return std::make_shared<CreationTool>(templateFigure);
}

CreationTool::CreationTool(const std::shared_ptr<TXBaseFigure>& templateFigure)
    : m_templateFigure(templateFigure)
{
    setActivationCursor(QCursor(Qt::CrossCursor));
}

CreationTool::~CreationTool()
{
    resetStickyLineSupport();
    // The template is shared and may outlive the tool, so the drawing lent to it in activate() is
    // taken back.
    if (m_templateFigure)
        m_templateFigure->setDrawing(nullptr);
}

void CreationTool::setHelperTool(const std::shared_ptr<TXBaseTool>& helper)
{
    m_helperTool = helper;
    if (m_helperTool && !m_helperTool->view())
        m_helperTool->setView(view());
}

bool CreationTool::makeNewFigureFromPointToPoint(const QPointF& start, const QPointF& opposite)
{
    // Dropped before any check, so createdFigure() is null after every false return.
    m_createdFigure.reset();
    auto* canvas = view();
    const auto layer = canvas ? canvas->activeLayer() : nullptr;
    if (!m_templateFigure || !layer)
        return false;
    auto copy = m_templateFigure->templateCopy();
    if (!copy)
        return false;
    copy->setBoundsWithStartPointOppositePoint(start, opposite);
    // Set before the figure joins the layer because setSnapInfoForNewLineFigure() reads the line
    // from this member.
    m_createdFigure = copy;
    if (isLineTemplate())
        setSnapInfoForNewLineFigure();
    layer->addFigure(copy);
    // A figure the layer refused (a read-only project) was not made.
    if (copy->layer() != layer) {
        m_createdFigure.reset();
        return false;
    }
    // The attached end moves onto its figure now that both share a drawing.
    if (auto line = std::dynamic_pointer_cast<TXLineFigure>(copy))
        line->updateSnapPoints();
    // The style is read from the template at each creation, so a change to its current style
    // reaches the next figure.
    copy->setAttributesWithStyle(m_templateFigure->currentStyle());
    copy->setStyleUUID(m_templateFigure->styleUUID());
    if (auto* undo = undoManager())
        undo->setActionName(platform::localizedString("Create"));
    return true;
}

// Y grows downwards. From a start of (100, 100), the point (40, 160) gives bottom left. Equal
// coordinates count as right and down, so the start point itself gives bottom right.
int CreationTool::cornerLocationTowards(const QPointF& point) const
{
    const bool right = point.x() >= m_startPoint.x();
    const bool down = point.y() >= m_startPoint.y();
    if (right)
        return down ? kTXAccessoryLocationBottomRight : kTXAccessoryLocationTopRight;
    return down ? kTXAccessoryLocationBottomLeft : kTXAccessoryLocationTopLeft;
}

std::shared_ptr<TXBaseAccessory> CreationTool::appropriateResizeAccessoryForFigure(
    const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!view() || !figure)
        return nullptr;
    // Relies on m_creationPoint, which the drag must set before it asks for the handle.
    return view()->findAccessoryAtLocationForFigure(cornerLocationTowards(m_creationPoint), figure);
}

TXInspectableObject CreationTool::inspectableObject() const
{
    if (!m_templateFigure)
        return {};
    return m_templateFigure;
}

void CreationTool::activate()
{
    m_kludgeRefreshCursor = false;
    // A creation left over is finished first. deactivate() also takes the drawing from the
    // template, so this must come before the template is given one below.
    if (m_createdFigure)
        deactivate();
    if (!view())
        return;
    if (m_templateFigure)
        m_templateFigure->setDrawing(view()->drawing());
    view()->clearSelection();
}

// The class name in the call selects this release even if a subclass overrides it. It runs first
// because it needs the helper and the created figure, which are cleared at the end.
void CreationTool::deactivate()
{
    // Finishes a creation in progress as a plain release would.
    CreationTool::mouseUpEventAtLocalPoint(TXEvent(), QPointF());
    if (m_templateFigure)
        m_templateFigure->setDrawing(nullptr);
    resetStickyLineSupport();
    m_stickyLineContinuing = false;
    m_createdFigure.reset();
    m_helperTool.reset();
}

void CreationTool::mouseDownEventAtLocalPoint(const TXEvent& event, const QPointF& point)
{
    m_kludgeRefreshCursor = false;
    // The continued line's point follows the pointer until the release.
    if (m_stickyLineContinuing && m_helperTool)
        return;
    m_createdFigure.reset();
    m_creationAttempted = false;
    m_accessoryUndoGroup.end();
    auto* canvas = view();
    if (!canvas)
        return;
    // A handle under the pointer wins over creation. m_createdFigure is already null here, which
    // is how the drag knows that an existing figure is being changed.
    if (auto accessory = canvas->findAccessoryUnderPoint(point)) {
        setHelperTool(accessory);
        accessory->mouseDownEventAtLocalPoint(event, point);
        return;
    }
    canvas->clearSelection();
    // Constrained like the drag points, so the tolerance test compares like with like.
    m_startPoint = canvas->constrainPoint(point);
    m_cursorIsReallyMoving = false;
}

void CreationTool::mouseDragEventAtLocalPoint(const TXEvent& event, const QPointF& rawPoint)
{
    if (m_helperTool) {
        // Begun at a drag and not at the press, so a mere click on a handle opens no group.
        if (!m_createdFigure)
            m_accessoryUndoGroup.begin(undoManager());
        m_helperTool->mouseDragEventAtLocalPoint(event, rawPoint);
        return;
    }
    auto* canvas = view();
    if (!canvas)
        return;
    const QPointF point = canvas->constrainPoint(rawPoint);
    if (!m_cursorIsReallyMoving) {
        // From a start of (100, 100), the point (103, 97) is still a click and (104, 100) is a
        // drag. The flag then stays set until the next press, so coming back to the start does not
        // stop the drag.
        if (std::abs(point.x() - m_startPoint.x()) <= kClickTolerance &&
            std::abs(point.y() - m_startPoint.y()) <= kClickTolerance)
            return;
        m_cursorIsReallyMoving = true;
    }
    // One attempt per gesture: a figure the layer refuses is not tried again at each further drag
    // event.
    if (m_creationAttempted || m_createdFigure)
        return;
    m_creationAttempted = true;
    m_creationPoint = point;

    m_undoGroup.begin(undoManager());
    const bool made = makeNewFigureFromPointToPoint(m_startPoint, point);
    // Only after the figure is made, since the new line's attachment is read from this state.
    resetStickyLineSupport();
    if (!made)
        return;
    canvas->addFigureAsOnlySelection(m_createdFigure);
    auto accessory = appropriateResizeAccessoryForFigure(m_createdFigure);
    if (!accessory)
        accessory = canvas->findAccessoryClosestToPointForFigure(point, m_createdFigure);
    // Without a handle the figure keeps the size of this first drag, and the release still
    // finishes it.
    if (!accessory)
        return;
    setHelperTool(accessory);
    canvas->setAccessoriesVisible(false);
    canvas->setGlowVisible(false);
    // The handle expects a gesture of its own, so it gets a press at its centre and then a drag to
    // the pointer. Later drags reach it through the branch at the top.
    accessory->mouseDownEventAtLocalPoint(event, hvcore::centerOfRect(accessory->bounds()));
    accessory->mouseDragEventAtLocalPoint(event, point);
}

void CreationTool::mouseUpEventAtLocalPoint(const TXEvent& event, const QPointF& point)
{
    if (m_helperTool) {
        // The member is emptied before the call, so code run by the helper's release finds no
        // helper in this tool.
        auto helper = std::move(m_helperTool);
        m_helperTool.reset();
        helper->mouseUpEventAtLocalPoint(event, point);
    }
    m_accessoryUndoGroup.end();
    if (auto text = std::dynamic_pointer_cast<TXTextFigure>(m_createdFigure)) {
        // With the default of 30, a text 12 wide switches to auto sizing and one exactly 30 wide
        // keeps its width. This happens before the group ends, so it belongs to the creation's
        // undo step.
        const double minimum =
            platform::UserDefaults::standardUserDefaults().doubleForKeyWithDefault("Create Tool Min Text Width", 30.0);
        if (!text->isFreeFormSizing() && text->bounds().width() < minimum)
            text->setAutoSizing(true);
    }
    if (auto line = std::dynamic_pointer_cast<TXLineFigure>(m_createdFigure); line && m_undoGroup.isOpen())
        line->updateSnapPoints();
    m_undoGroup.end();
    m_creationAttempted = false;
    // Leaves before the cleanup below, because the line must stay in m_createdFigure to receive
    // its next point. A release without the key ends the line.
    if (std::dynamic_pointer_cast<TXLineFigure>(m_createdFigure) && event.isOptionKeyDown()) {
        continueLineFromPoint(event, point);
        return;
    }
    m_stickyLineContinuing = false;
    auto* canvas = view();
    if (m_createdFigure && canvas)
        canvas->addFigureAsOnlySelection(m_createdFigure);
    if (canvas) {
        canvas->setAccessoriesVisible(true);
        canvas->setGlowVisible(true);
    }
    if (m_createdFigure)
        m_kludgeRefreshCursor = true;
    m_createdFigure.reset();
}

void CreationTool::mouseMoveEventAtLocalPoint(const TXEvent& event, const QPointF& point)
{
    // No button is down between the points of a continued line, so plain moves are passed on as
    // drags.
    if (m_stickyLineContinuing && m_helperTool)
        m_helperTool->mouseDragEventAtLocalPoint(event, point);
    else if (isLineTemplate())
        lineCreationMouseMoveEventAtLocalPoint(event, point);
    auto* canvas = view();
    if (!m_kludgeRefreshCursor || !canvas)
        return;
    // Back to the tool's cursor once the pointer is off the new figure's handles.
    if (canvas->accessoriesVisible() && !canvas->isFigureEditing() && !canvas->findAccessoryUnderPoint(point)) {
        canvas->setCursor(activationCursor());
        m_kludgeRefreshCursor = false;
    }
}

void CreationTool::flagsChanged(const TXEvent& event)
{
    if (m_helperTool)
        m_helperTool->flagsChanged(event);
}

void CreationTool::drawRect(QPainter& painter, const QRectF& rect)
{
    if (m_helperTool)
        m_helperTool->drawRect(painter, rect);
    else if (isLineTemplate())
        lineCreationDrawRect(painter, rect);
}

} // namespace canvas
