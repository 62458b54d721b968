#pragma once

#include "canvas/tools/GestureUndoGroup.h"

#include "tavlocore/view/TXBaseTool.h"

#include <memory>
#include <vector>

namespace canvas {

// Moves the selected movable figures by dragging; the whole drag is one undo
// step named "Move". A drag that never leaves the 4-point tolerance moves
// nothing.
class SelectMoverTool : public tavlocore::TXBaseTool {
    Q_OBJECT
public:
    static constexpr double kMoveThreshold = 4.0;

    // True once the drag has left the tolerance and moved figures.
    bool isReallyMoving() const { return m_reallyMoving; }

    void deactivate() override;
    void mouseDownEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseDragEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseUpEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;

private:
    // The selection without locked or position-locked figures, collection
    // items, and figures whose container moves them already.
    tavlocore::TXFigureList figuresToMove() const;
    void finishMove();

    std::vector<std::weak_ptr<tavlocore::TXBaseFigure>> m_figures;
    GestureUndoGroup m_undoGroup;
    QPointF m_startPoint;
    QPointF m_appliedOffset;
    bool m_pressed = false;
    bool m_reallyMoving = false;
};

} // namespace canvas
