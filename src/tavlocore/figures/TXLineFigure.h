#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QPainterPath>
#include <QVector>

namespace tavlocore {

// The point of the path nearest `point`, found to within `feather` points
// along the path; `point` itself for an empty path.
QPointF pointOnPathNearbyPointFeather(const QPainterPath& path, const QPointF& point, double feather);

enum TXLineType : int {
    kTXLineTypeStraight = 0,
    kTXLineTypeCurved = 1,
    kTXLineTypeOrthogonal = 2,
};

// How a line end keeps to a figure.
enum TXLineSnapMode : int {
    kTXLineSnapNone = 0,
    kTXLineSnapCenter = 1,
    kTXLineSnapClosestConnectionPoint = 2,
    kTXLineSnapSpecificConnectionPoint = 3,
    kTXLineSnapPosition = 4,
};

// The attachment of one end of a line to a figure, by the figure's UUID.
struct TXLineSnapInfo {
    QString figureUUID;
    int mode = kTXLineSnapNone;
    int connectionPointIndex = 0;
    QPointF relativePosition;

    bool isSet() const { return mode != kTXLineSnapNone && !figureUUID.isEmpty(); }
    bool operator==(const TXLineSnapInfo&) const = default;
};

// How a line looks besides its pen: kept apart, as most lines share it.
struct TXLineLook {
    int lineType = kTXLineTypeStraight;
    QString headDecoration;
    QString tailDecoration;
    bool headDecorationFilled = false;
    bool tailDecorationFilled = false;
    double decorationScale = 1.0;

    bool operator==(const TXLineLook&) const = default;
};

// A line through two or more points. Point 0 is the tail, the last point the
// head; the points between are midpoints. Lines do not rotate, so their
// "rotated" points are their points.
class TXLineFigure : public TXBaseFigure {
public:
    static constexpr int kNotFound = -1;

    static std::shared_ptr<TXLineFigure> create(const QString& uuid = QString());

    TXFigureKind kind() const override { return TXFigureKind::Line; }
    bool canBeFilled() const override { return false; }
    bool canBeUserRotated() const override { return false; }

    // Points.
    const QVector<QPointF>& points() const { return m_points; }
    // Fewer than two points, or points that are not finite, are refused.
    void setPoints(const QVector<QPointF>& points);
    int numberOfPoints() const { return int(m_points.size()); }
    int lastEndpointIndex() const { return numberOfPoints() - 1; }
    QPointF rotatedPointAtIndex(int index) const;
    void movePointAtIndexToRotatedPoint(int index, const QPointF& point);
    void appendEndPointAtRotatedPoint(const QPointF& point);
    int indexOfPointNearRotatedPointWithinDistance(const QPointF& point, double distance) const;
    // Into the segment nearest the point; the null point puts one midpoint
    // in the middle of the longest segment.
    void insertMidpointAtRotatedPoint(const QPointF& point);
    void removeMidpointAtIndex(int index);
    void removeAllMidpoints();
    QPainterPath bezierPath() const;

    // Attachments of the two ends (index 0 or the last endpoint).
    TXLineSnapInfo snapInfoAtPointIndex(int index) const;
    void setSnapInfoAtPointIndex(int index, const TXLineSnapInfo& info);
    void setSnapInfoAtPointIndexToCenterOfFigure(int index, const std::shared_ptr<TXBaseFigure>& figure);
    void setSnapInfoAtPointIndexToClosestConnectionPointOnFigure(int index, const std::shared_ptr<TXBaseFigure>& figure);
    void setSnapInfoAtPointIndexToSpecificConnectionPointOnFigureAtConnectionPointIndex(
        int index, const std::shared_ptr<TXBaseFigure>& figure, int connectionPointIndex);
    void setSnapInfoAtPointIndexToPositionOnFigureWithPoint(int index, const std::shared_ptr<TXBaseFigure>& figure,
                                                            const QPointF& point);
    void clearSnapInfoAtPointIndex(int index) { setSnapInfoAtPointIndex(index, TXLineSnapInfo()); }
    bool hasSnapInfoForAnyPoint() const { return m_tailSnap.isSet() || m_headSnap.isSet(); }
    // The first point's end (tail) or the last's (head).
    bool isEndAttached(bool head) const { return (head ? m_headSnap : m_tailSnap).isSet(); }
    const QString& attachedFigureUUIDOfEnd(bool head) const { return (head ? m_headSnap : m_tailSnap).figureUUID; }
    // Whether the attached figure is in the drawing.
    bool hasSnapFigureForPointIndex(int index) const;
    bool hasSnapFigureForAnyPoint() const;
    // Moves the attached ends to where their figures now are.
    void updateSnapPoints();

    // Style.
    int lineType() const { return m_lineLook->lineType; }
    void setLineType(int type);
    // Decoration class names; empty for none (see TXLineDecoration.h).
    QString headDecoration() const { return m_lineLook->headDecoration; }
    void setHeadDecoration(const QString& decoration);
    bool isHeadDecorationFilled() const { return m_lineLook->headDecorationFilled; }
    void setHeadDecorationFilled(bool filled);
    QString tailDecoration() const { return m_lineLook->tailDecoration; }
    void setTailDecoration(const QString& decoration);
    bool isTailDecorationFilled() const { return m_lineLook->tailDecorationFilled; }
    void setTailDecorationFilled(bool filled);
    double decorationScale() const { return m_lineLook->decorationScale; }
    void setDecorationScale(double scale);
    void swapHeadTailDecorations();

    // Geometry: the bounds are those of the points; setting them maps the points.
    void setBounds(const QRectF& bounds) override;
    void setBoundsWithStartPointOppositePoint(const QPointF& start, const QPointF& opposite) override;
    QRectF constrainBounds(const QRectF& bounds) const override { return bounds.normalized(); }
    QRectF realizedBounds() const override;
    void shiftWithoutUndo(double dx, double dy) override;
    QList<QPointF> allConnectionPoints() const override;
    // Along the line: x is the share of its length from point 0.
    QPointF pointAtRelativePosition(const QPointF& relative) const override;
    QPointF appropriateRelativePositionOnFigureForNearbyPoint(const QPointF& point) const override;

    QVariantMap currentStyle() const override;
    void setAttributesWithStyle(const QVariantMap& style) override;
    QVariantMap defaultStyle() const override;

protected:
    explicit TXLineFigure(const QString& uuid);
    QString keyFragmentForSpecificStyle() const override { return QStringLiteral("Line"); }
    QString displayableKeyFragmentForSpecificStyle() const override;
    std::shared_ptr<TXBaseFigure> makeCopy() const override;
    void remapFigureUUIDs(const QHash<QString, QString>& mapping) override;

private:
    friend class TXDrawingDecoder;
    bool isEndpoint(int index) const { return index == 0 || index == lastEndpointIndex(); }
    double length() const;
    QPointF snapTarget(const TXLineSnapInfo& info, const TXBaseFigure& figure, const QPointF& towards) const;

    QVector<QPointF> m_points{QPointF(0, 0), QPointF(0, 0)};
    TXLineSnapInfo m_tailSnap;
    TXLineSnapInfo m_headSnap;
    // Shared with every line of an equal look (a reader makes them one).
    TXSharedFields<TXLineLook> m_lineLook;
};

} // namespace tavlocore
