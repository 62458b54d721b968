#pragma once

#include "controls/Control.h"

#include <QPointF>

class QPainter;

namespace controls {

// Picks the centre of a radial gradient as a relative point: x from -1
// (left) to 1 (right), y from -1 (top) to 1 (bottom), set by clicking,
// dragging and the arrow keys.
class HVRadialCenterView : public Control {
    Q_OBJECT
public:
    explicit HVRadialCenterView(QWidget* parent = nullptr);

    QPointF relativePoint() const { return m_relativePoint; }
    // Each coordinate is clamped to [-1, 1].
    void setRelativePoint(const QPointF& point);

    // The mouse: every call places the point and sends the action.
    bool startTrackingAt(const QPointF& point) override;
    bool continueTrackingAt(const QPointF& lastPoint, const QPointF& currentPoint) override;
    void stopTrackingAt(const QPointF& lastPoint, const QPointF& stopPoint, bool mouseIsUp) override;

    void drawWithFrame(QPainter& painter, const QRectF& frame) const;
    // Whether the frame shows the focus colour.
    bool showsFirstResponder() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void trackTo(const QPointF& point);
    void changeTo(const QPointF& point);

    QPointF m_relativePoint;
};

} // namespace controls
