#pragma once

#include "tavlocore/view/TXBaseTool.h"

#include <QPointF>

#include <memory>
#include <optional>
#include <utility>

namespace tavlocore {
class TXBaseBrush;
class TXBaseScribble;
} // namespace tavlocore

namespace canvas {

// The sketching tool: freehand strokes into the idea space's scribble with
// the pen's pressure, each stroke one undo step. With the eraser brush, or
// a pen turned round to its eraser end, it erases.
class BrushTool : public tavlocore::TXBaseTool {
    Q_OBJECT
public:
    // Moves closer than this to the last stored point are dropped.
    static constexpr double kMinimumSampleDistance = 0.5;
    // With Shift, the stroke locks to an axis once it has left this square.
    static constexpr double kShiftLockDistance = 4.0;
    // On brushes wider than this, small moves with falling pressure add no segment.
    static constexpr double kThinningBrushSize = 10.0;
    static constexpr double kThinningDistance = 2.0;

    enum class CursorShape { Square, Crosshair, Circle };

    // With the "Pencil" brush.
    BrushTool();
    ~BrushTool() override;

    // Null: no brush, and no strokes.
    std::shared_ptr<tavlocore::TXBaseBrush> brush() const { return m_brush; }
    // The brush's pen starts with its drawing end.
    void setBrush(const std::shared_ptr<tavlocore::TXBaseBrush>& brush);

    bool useCrosshairForSmallBrush() const { return m_useCrosshairForSmallBrush; }
    quint32 crosshairAtSize() const { return m_crosshairAtSize; }
    bool scribbleIsConstrainedHorizontally() const { return m_constrainedHorizontally; }
    bool scribbleIsConstrainedVertically() const { return m_constrainedVertically; }
    float oldPressure() const { return m_oldPressure; }
    qint64 brushLogLevel() const { return m_brushLogLevel; }
    // The last point stored in the stroke.
    QPointF startPoint() const { return m_startPoint; }

    // The event's pressure through "Scribble Pressure Multiplier", "… Min"
    // and "… Max"; full pressure stays full.
    static double tweakPressure(const tavlocore::TXEvent& event);
    // The cursor for the brush at a pressure, and its side (the brush's size
    // there, rounded up).
    CursorShape cursorShapeForPressure(float pressure, int* size = nullptr) const;
    QCursor brushCursorForPressure(float pressure) const;
    void updateCursorWithPressure(float pressure);
    void brushChanged();

    void activate() override;
    void deactivate() override;
    void mouseDownEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseDragEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseUpEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void tabletProximityEvent(const tavlocore::TXEvent& event) override;
    tavlocore::TXInspectableObject inspectableObject() const override;
    bool shouldCoalesceMouseEvents() const override;
    bool usesTabletPressure() const override { return true; }

protected:
    // Proximity is told to the application object, not to a widget.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<tavlocore::TXBaseScribble> scribble() const;
    void log(const QString& line) const;
    // Repaints where the stroke grew between the two points.
    void invalidateSegment(const QPointF& from, const QPointF& to, double width);
    void finishStroke();
    // A stroke makes the stored preview out of date, however the drawing
    // reports its change.
    void markPreviewForRegeneration();

    bool m_useCrosshairForSmallBrush = false;
    bool m_constrainedHorizontally = false;
    bool m_constrainedVertically = false;
    float m_oldPressure = 1.0f;
    quint32 m_crosshairAtSize = 0;
    std::shared_ptr<tavlocore::TXBaseBrush> m_brush;
    qint64 m_brushLogLevel = 0;
    QPointF m_startPoint;
    bool m_fastRendering = false;
    bool m_stroking = false;
    std::optional<std::pair<CursorShape, int>> m_shownCursor;
};

} // namespace canvas
