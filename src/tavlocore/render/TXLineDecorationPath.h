#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QString>

namespace tavlocore {

class TXLineFigure;

// The look of one line-end decoration, placed at its end of the line.
struct TXDecorationGeometry {
    // Closed parts, filled when the decoration is filled (arrows always are).
    QPainterPath closedPath;
    bool alwaysFilled = false;
    // Open parts, only stroked.
    QPainterPath openPath;
    // How far the line stops short of its end, so it does not show through.
    qreal lineInset = 0;

    bool isEmpty() const { return closedPath.isEmpty() && openPath.isEmpty(); }
};

// The decoration `className` with its tip at `tip`, pointing along
// `direction`; sized by the line's pen and decoration scale.
TXDecorationGeometry lineDecorationGeometry(const QString& className, const QPointF& tip, const QPointF& direction,
                                            qreal penWidth, qreal decorationScale);

// The two ends of a line with the direction in which each points out.
struct TXLineEnds {
    QPointF tail;
    QPointF tailDirection;
    QPointF head;
    QPointF headDirection;
};
TXLineEnds lineEndsOfPath(const QPainterPath& path);

} // namespace tavlocore
