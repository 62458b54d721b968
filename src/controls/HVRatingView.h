#pragma once

#include "controls/Control.h"

#include <QImage>
#include <QMutex>
#include <QSizeF>

class QPainter;

namespace controls {

// A row of star images: `value` filled stars, then hollow ones up to
// `maximumValue`, set by clicking or dragging along the row. The action is
// sent when the mouse goes up.
class HVRatingView : public Control {
    Q_OBJECT
public:
    explicit HVRatingView(QWidget* parent = nullptr);

    // Clamped to [0, maximumValue] and redrawn; sends no action.
    void setIntValue(qint32 value);
    qint32 intValue() const { return m_value; }

    // Plain accessors: no clamping, no redraw.
    qint32 value() const { return m_value; }
    void setValue(qint32 value) { m_value = value; }
    qint32 maximumValue() const { return m_maximumValue; }
    void setMaximumValue(qint32 maximum) { m_maximumValue = maximum; }

    QImage starImage() const;
    void setStarImage(const QImage& image);
    QImage starDotImage() const;
    void setStarDotImage(const QImage& image);
    QSizeF starImageSize() const;
    void setStarImageSize(const QSizeF& size);

    // The rating a point of the row stands for, before clamping.
    qint32 ratingAtPoint(const QPointF& point) const;

    bool startTrackingAt(const QPointF& point) override;
    bool continueTrackingAt(const QPointF& lastPoint, const QPointF& currentPoint) override;
    void stopTrackingAt(const QPointF& lastPoint, const QPointF& stopPoint, bool mouseIsUp) override;

    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void trackingDidEnd() override;

private:
    qint32 m_maximumValue = 5;
    qint32 m_value = 0;
    mutable QMutex m_imageMutex;
    QImage m_starImage;
    QImage m_starDotImage;
    QSizeF m_starImageSize;
};

} // namespace controls
