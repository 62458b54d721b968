#pragma once

#include "tavlocore/view/TXBaseTool.h"

#include <memory>
#include <vector>

namespace tavlocore {
class TXCollectionFigure;
} // namespace tavlocore

namespace canvas {

// The select tool's area-selection helper: a band dragged over the canvas
// selects, live, every figure it touches on the selectable layers (or the
// items of one collection). Command or Shift without Option toggles the
// selection held at the press. The band is drawn by drawRect.
class SelectRubberbandTool : public tavlocore::TXBaseTool {
    Q_OBJECT
public:
    static constexpr double kDragThreshold = 4.0;
    // A scribble region must be larger than this on one axis.
    static constexpr double kMinimumScribbleRegion = 3.0;

    // 0 figures and scribble region, 1 figures only, 2 scribble region only.
    qint64 mode() const { return m_mode; }
    void setMode(qint64 mode) { m_mode = mode; }
    std::shared_ptr<tavlocore::TXCollectionFigure> activeCollectionFigure() const { return m_activeCollection.lock(); }
    void setActiveCollectionFigure(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection)
    {
        m_activeCollection = collection;
    }

    QPointF startPoint() const { return m_startPoint; }
    // Zero when no band is shown.
    QRectF rubberbandRect() const { return m_rubberbandRect; }
    bool isReallyMoving() const { return m_reallyMoving; }
    // The scribble region the last band selected; zero when none.
    QRectF selectedScribbleRect() const;

    // The figures of the canvas (or of the collection) that the rectangle touches.
    tavlocore::TXFigureList figuresTouchedByRect(const QRectF& rect) const;

    bool hideAccessoriesWhenDragged() const override { return false; }
    void deactivate() override;
    void mouseDownEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseDragEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseUpEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void invalidateBand();
    void setIgnoreInspectorRefreshRequests(bool ignore);

    std::vector<std::weak_ptr<tavlocore::TXBaseFigure>> m_initiallySelected;
    std::weak_ptr<tavlocore::TXCollectionFigure> m_activeCollection;
    QPointF m_startPoint;
    QRectF m_rubberbandRect;
    qint64 m_mode = 0;
    bool m_pressed = false;
    bool m_reallyMoving = false;
    bool m_fastRendering = false;
};

} // namespace canvas
