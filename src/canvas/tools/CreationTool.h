#pragma once

#include "canvas/tools/GestureUndoGroup.h"
#include "canvas/tools/StickyLine.h"

#include "tavlocore/view/TXBaseTool.h"

#include <memory>

namespace tavlocore {
class TXBaseFigure;
} // namespace tavlocore

namespace canvas {

// Adds a new figure by dragging out a copy of a template figure. The figure
// goes to the active layer and becomes the only selection; the rest of the
// drag sizes it through its own resize handle, and creation and sizing are
// one undo step named "Create". A line template starts its lines attached
// to the figure under the pointer, and Alt at the release continues the
// line point by point.
class CreationTool : public tavlocore::TXBaseTool {
    Q_OBJECT
public:
    // A press becomes a drag beyond this distance on either axis.
    static constexpr double kClickTolerance = 3.0;

    static std::shared_ptr<CreationTool> creationToolWithTemplateFigure(
        const std::shared_ptr<tavlocore::TXBaseFigure>& templateFigure);
    explicit CreationTool(const std::shared_ptr<tavlocore::TXBaseFigure>& templateFigure);
    ~CreationTool() override;

    const std::shared_ptr<tavlocore::TXBaseFigure>& templateFigure() const { return m_templateFigure; }
    std::shared_ptr<tavlocore::TXBaseFigure> createdFigure() const { return m_createdFigure; }
    std::shared_ptr<tavlocore::TXBaseTool> helperTool() const { return m_helperTool; }
    QPointF startPoint() const { return m_startPoint; }
    bool usingLocalUndoGroup() const { return m_undoGroup.isOpen(); }
    bool cursorIsReallyMoving() const { return m_cursorIsReallyMoving; }

    // Makes `createdFigure` from the template between the two points and
    // adds it to the active layer; false when no figure was made.
    bool makeNewFigureFromPointToPoint(const QPointF& start, const QPointF& opposite);

    // Sticky lines (line templates only).
    bool isLineTemplate() const;
    std::shared_ptr<tavlocore::TXBaseFigure> stickySnapFigure() const { return m_stickySnapFigure; }
    QPointF stickyLinePoint() const { return m_stickyLinePoint; }
    int stickyLineMode() const { return m_stickyLine.mode; }
    int stickyLinePointIndex() const { return m_stickyLine.pointIndex; }
    bool stickyLineContinuing() const { return m_stickyLineContinuing; }
    // Follows the figure under the pointer while no button is down.
    void lineCreationMouseMoveEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point);
    // Settles the mode for the snap figure and shows it.
    void lineCreationDrawRect(QPainter& painter, const QRectF& rect);
    // Point 0 of the new line attaches to the snap figure by the mode.
    void setSnapInfoForNewLineFigure();
    void resetStickyLineSupport();

    void activate() override;
    void deactivate() override;
    void mouseDownEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseDragEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseUpEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseMoveEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void flagsChanged(const tavlocore::TXEvent& event) override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    tavlocore::TXInspectableObject inspectableObject() const override;
    // The handle at the corner away from the press, so the drag pulls the
    // far corner whichever way it goes.
    std::shared_ptr<tavlocore::TXBaseAccessory> appropriateResizeAccessoryForFigure(
        const std::shared_ptr<tavlocore::TXBaseFigure>& figure) override;

protected:
    void setCreatedFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) { m_createdFigure = figure; }
    void setHelperTool(const std::shared_ptr<tavlocore::TXBaseTool>& helper);
    void setStartPoint(const QPointF& point) { m_startPoint = point; }
    // The pointer (constrained) at the drag that made the figure.
    QPointF creationPoint() const { return m_creationPoint; }
    // The handle location pointing from the start point towards `point`.
    int cornerLocationTowards(const QPointF& point) const;
    // A handle gesture on an existing figure (no creation) is one undo step too.
    GestureUndoGroup& accessoryUndoGroup() { return m_accessoryUndoGroup; }

private:
    void invalidateStickySnapFigure();
    // Alt at the release of a new line: one more point, following the pointer.
    void continueLineFromPoint(const tavlocore::TXEvent& event, const QPointF& point);

    std::shared_ptr<tavlocore::TXBaseFigure> m_templateFigure;
    std::shared_ptr<tavlocore::TXBaseFigure> m_createdFigure;
    std::shared_ptr<tavlocore::TXBaseTool> m_helperTool;
    GestureUndoGroup m_undoGroup;
    GestureUndoGroup m_accessoryUndoGroup;
    QPointF m_startPoint;
    QPointF m_creationPoint;
    bool m_kludgeRefreshCursor = false;
    bool m_cursorIsReallyMoving = false;
    bool m_creationAttempted = false;
    std::shared_ptr<tavlocore::TXBaseFigure> m_stickySnapFigure;
    QPointF m_stickyLinePoint;
    StickyLineChoice m_stickyLine;
    // Command as the last pointer event had it.
    bool m_stickyCommandDown = false;
    bool m_stickyLineContinuing = false;
};

} // namespace canvas
