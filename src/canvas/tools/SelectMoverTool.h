#pragma once

#include "canvas/tools/CollectionDrop.h"
#include "canvas/tools/GestureUndoGroup.h"
#include "canvas/tools/SnappingGuides.h"

#include "tavlocore/view/TXBaseTool.h"

#include <QImage>
#include <QSet>

#include <memory>
#include <optional>
#include <vector>

namespace tavlocore {
class TXBaseLayer;
class TXCollectionFigure;
} // namespace tavlocore

namespace canvas {

// Moves the selected movable figures by dragging: live, snapped to nearby
// figures and the idea-space guidelines, into and out of collections, as
// copies with Option, or joined by a line with Command. The whole drag is
// one undo step named "Move" ("Connect Figures" after a connection). A drag
// that never leaves the 4-point tolerance moves nothing.
class SelectMoverTool : public tavlocore::TXBaseTool {
    Q_OBJECT
public:
    static constexpr double kMoveThreshold = 4.0;
    // How often a drag held outside the visible area scrolls on.
    static constexpr double kAutoscrollInterval = 0.05;

    // True once the drag has left the tolerance.
    bool isReallyMoving() const { return m_reallyMoving; }
    bool abortDrag() const { return m_abortDrag; }
    QPointF startPoint() const { return m_startPoint; }
    QPointF lastPoint() const { return m_lastPoint; }
    bool dragShouldCopy() const { return m_dragShouldCopy; }
    bool makingConnectedFigure() const { return m_makingConnectedFigure; }
    // Items of a collection travel as an image of themselves.
    const QImage& dragImage() const { return m_dragImage; }
    QRectF dragImageStartBounds() const { return m_dragImageStartBounds; }
    QRectF dragImageLastBounds() const { return m_dragImageLastBounds; }
    std::shared_ptr<tavlocore::TXCollectionFigure> startCollectionFigure() const { return m_startCollection.lock(); }
    // The collection that accepted the drop, or the figure to connect to.
    std::shared_ptr<tavlocore::TXBaseFigure> dropFigure() const { return m_dropFigure.lock(); }
    const std::optional<CollectionDropPosition>& dropPosition() const { return m_dropPosition; }
    QRectF dropGuideRect() const { return m_dropGuideRect; }
    std::shared_ptr<tavlocore::TXBaseAccessory> accessoryTool() const { return m_accessoryTool.lock(); }
    void setAccessoryTool(const std::shared_ptr<tavlocore::TXBaseAccessory>& accessory) { m_accessoryTool = accessory; }
    qint64 dropHint() const { return m_dropHint; }
    void setDropHint(qint64 hint) { m_dropHint = hint; }

    // Snapping of the moving rectangle: `offset` is the pointer's movement
    // since the last step. Answers the pointer pulled into alignment.
    QPointF snapPointWithInitialOffset(const QPointF& point, const QPointF& offset);
    const std::vector<SnapGuide>& snapGuides() const { return m_snapGuides; }
    void addSnapGuide(const QLineF& line) { addSnapGuideWithColor(line, QColor()); }
    void addSnapGuideWithColor(const QLineF& line, const QColor& color);
    void clearSnapGuides();

    void deactivate() override;
    void mouseDownEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseDragEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseUpEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    // Escape ends the drag where it is.
    bool keyDownEvent(const tavlocore::TXEvent& event) override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    // The selection without locked or position-locked figures, collection
    // items, and figures whose container moves them already.
    tavlocore::TXFigureList figuresToMove() const;
    tavlocore::TXFigureList movedFigures() const;
    void setMovedFigures(const tavlocore::TXFigureList& figures);
    void startDrag(const tavlocore::TXEvent& event, const QPointF& point);
    void makeDragImage(const tavlocore::TXFigureList& items);
    void collectSnapFigures(const std::shared_ptr<tavlocore::TXBaseFigure>& context);
    void clearDropState();
    QPointF constrainedAndSnapped(const tavlocore::TXEvent& event, const QPointF& point, bool snap, bool axis);
    // Answers the delta applied, which may be rounded down.
    QPointF applyDelta(QPointF delta, const QPointF& pointer);
    void showPosition(const QRectF& rect);
    void dropOnMouseUp(const tavlocore::TXEvent& event, const QPointF& point);
    void dropIntoCollection(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection);
    void putDragImageDown();
    void connectFigures(const tavlocore::TXEvent& event);
    void cleanUp();
    void invalidateDragImage(double outset);
    // While the pointer is outside the visible area the view keeps
    // scrolling toward it, and the figures follow the pointer.
    void scheduleAutoscroll(const tavlocore::TXEvent& event, const QPointF& point);
    void autoscroll();
    void cancelAutoscroll();

    std::vector<std::weak_ptr<tavlocore::TXBaseFigure>> m_moved;
    std::vector<std::weak_ptr<tavlocore::TXBaseFigure>> m_dragItems;
    // Whose figures the moving ones snap to; the candidates of each step
    // come from the view's index near the moving bounds.
    struct SnapSource {
        std::weak_ptr<tavlocore::TXBaseLayer> layer;
        QSet<const tavlocore::TXBaseFigure*> excluded;
        // Whether the layer had any figure to snap to at all.
        bool any = false;
    };
    std::optional<SnapSource> m_snapSource;
    std::vector<SnapGuide> m_snapGuides;
    tavlocore::TXFigureList m_attachedLines;
    GestureUndoGroup m_undoGroup;
    QImage m_dragImage;
    QRectF m_dragImageStartBounds;
    QRectF m_dragImageLastBounds;
    QRectF m_connectedFigureOriginalBounds;
    QRectF m_dropGuideRect;
    std::weak_ptr<tavlocore::TXCollectionFigure> m_startCollection;
    std::weak_ptr<tavlocore::TXBaseFigure> m_dropFigure;
    std::weak_ptr<tavlocore::TXBaseFigure> m_snapContext;
    std::weak_ptr<tavlocore::TXBaseFigure> m_hoveringOverCollection;
    std::weak_ptr<tavlocore::TXBaseAccessory> m_accessoryTool;
    std::optional<CollectionDropPosition> m_dropPosition;
    QPointF m_startPoint;
    QPointF m_lastPoint;
    tavlocore::TXEvent m_autoscrollEvent;
    QPointF m_autoscrollPoint;
    qint64 m_dropHint = 0;
    int m_constrainVerticallyOrHorizontally = 0;
    bool m_pressed = false;
    bool m_abortDrag = false;
    bool m_reallyMoving = false;
    bool m_dragShouldCopy = false;
    bool m_makingConnectedFigure = false;
    bool m_madeConnection = false;
    bool m_fastRendering = false;
};

} // namespace canvas
