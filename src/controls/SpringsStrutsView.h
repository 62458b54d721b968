#pragma once

#include "controls/Control.h"

#include <QLineF>
#include <QRectF>
#include <QVector>

class QPainter;

namespace controls {

// The bits of a layout mask that the editor shows.
enum SpringsStrutsElement : qint32 {
    SpringsStrutsLeftStrut = 1,
    SpringsStrutsTopStrut = 2,
    SpringsStrutsRightStrut = 4,
    SpringsStrutsBottomStrut = 8,
    SpringsStrutsHorizontalSpring = 16,
    SpringsStrutsVerticalSpring = 32,
};

// Edits a six-bit layout mask: a click on a strut or spring flips its bit
// when that bit is toggleable, and every click sends the action.
class SpringsStrutsView : public Control {
    Q_OBJECT
public:
    explicit SpringsStrutsView(QWidget* parent = nullptr);

    qint32 autoLayoutMask() const { return m_autoLayoutMask; }
    void setAutoLayoutMask(qint32 mask);
    qint32 toggleableLayoutMask() const { return m_toggleableLayoutMask; }
    void setToggleableLayoutMask(qint32 mask);

    // Handles a click; answers false, so a drag does nothing more.
    bool startTrackingAt(const QPointF& point) override;
    void drawWithFrame(QPainter& painter, const QRectF& frame) const;

    // Geometry shared by drawing and clicks, for a frame of that size with
    // its origin at the top left.
    static QRectF innerBox(const QSizeF& size);
    // The element under the point, or 0.
    static qint32 elementAtPoint(const QPointF& point, const QSizeF& size);
    // The element's line (start to end); its end caps are drawn from it.
    static QLineF elementLine(qint32 element, const QSizeF& size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    qint32 m_autoLayoutMask = 0;
    qint32 m_toggleableLayoutMask = 0;
};

} // namespace controls
