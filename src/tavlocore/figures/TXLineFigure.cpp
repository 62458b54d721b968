/*
 * Models a line as a list of at least two points, with the tail at the first and the head at the
 * last, each of which can be snapped to another figure. Edits to the points build a new list and
 * hand it to setPoints, which checks it, registers undo and refreshes the bounds; shiftWithoutUndo
 * is the exception. Snaps store figure UUIDs, and updateSnapPoints turns them into positions
 * through the drawing. Looks such as line type and decorations sit in m_lineLook and are changed
 * through changeSharedLook.
 */
#include "tavlocore/figures/TXLineFigure.h"

#include "platform/Localization.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXLineDecoration.h"
#include "tavlocore/figures/TXMakeShared.h"
#include "tavlocore/figures/TXStyleValues.h"

#include <QPolygonF>

#include <cmath>

namespace tavlocore {

namespace {

double distanceBetween(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The nearest point to `p` on the segment a–b, as a share t of the segment.
double projectionOnSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    // Both ends coincide, so the division below would be by zero; the start is as near as any
    // other place.
    if (lengthSquared == 0)
        return 0;
    // With a = (0, 0), b = (10, 0) and p = (4, 3) this is 40 / 100 = 0.4. A p at x = -5 would give
    // -0.5 and is clamped to 0, the segment's start.
    return qBound(0.0, QPointF::dotProduct(p - a, ab) / lengthSquared, 1.0);
}

bool isFinitePoint(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

QRectF boundsOfPoints(const QVector<QPointF>& points)
{
    // A vertical line gets zero width and a horizontal one zero height, which is why setBounds
    // checks both before it divides.
    return QPolygonF(points).boundingRect();
}

} // namespace

std::shared_ptr<TXLineFigure> TXLineFigure::create(const QString& uuid)
{
    return makeSharedModelObject<TXLineFigure>(uuid);
}

TXLineFigure::TXLineFigure(const QString& uuid)
    : TXBaseFigure(uuid)
{
    // The bounds are derived from the points, so they must be assigned again wherever m_points
    // changes.
    assignBounds(boundsOfPoints(m_points));
}

// Points

void TXLineFigure::setPoints(const QVector<QPointF>& points)
{
    // Other methods read first(), last() and points[1] without a check, so a shorter list must
    // never get in. An unchanged list returns before undo is registered, which lets
    // updateSnapPoints end here even when nothing moved.
    if (points.size() < 2 || points == m_points || !canChange())
        return;
    // One NaN or infinite coordinate rejects the whole list, before undo is registered or anything
    // is changed.
    for (const QPointF& point : points) {
        if (!isFinitePoint(point))
            return;
    }
    // Has to run while m_points still holds the old list.
    registerUndoCall(&TXLineFigure::setPoints, m_points);
    m_points = points;
    assignBounds(boundsOfPoints(m_points));
    didChange();
}

QPointF TXLineFigure::rotatedPointAtIndex(int index) const
{
    // An index outside the list gives (0, 0), which looks the same as a real point at the origin.
    return index >= 0 && index < m_points.size() ? m_points[index] : QPointF();
}

void TXLineFigure::movePointAtIndexToRotatedPoint(int index, const QPointF& point)
{
    if (index < 0 || index >= m_points.size())
        return;
    QVector<QPointF> points = m_points;
    points[index] = point;
    setPoints(points);
}

void TXLineFigure::appendEndPointAtRotatedPoint(const QPointF& point)
{
    // The new point becomes the head end, and a head snap that is set applies to it from now on.
    QVector<QPointF> points = m_points;
    points.append(point);
    setPoints(points);
}

int TXLineFigure::indexOfPointNearRotatedPointWithinDistance(const QPointF& point, double distance) const
{
    int best = kNotFound;
    double bestDistance = distance;
    for (int i = 0; i < m_points.size(); ++i) {
        const double d = distanceBetween(m_points[i], point);
        // The limit itself still counts as near. On a tie the later index wins, so on a line whose
        // ends meet the head is found rather than the tail.
        if (d <= bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void TXLineFigure::insertMidpointAtRotatedPoint(const QPointF& point)
{
    int segment = 0;
    QPointF inserted;
    // A null point, (0, 0), asks for the middle of the longest segment; another point is put into
    // the segment it lies nearest to.
    if (point.isNull()) {
        // Starting below zero lets a segment of length 0 be chosen, so a line whose points all
        // coincide still has a valid segment.
        double longest = -1;
        for (int i = 0; i + 1 < m_points.size(); ++i) {
            const double d = distanceBetween(m_points[i], m_points[i + 1]);
            if (d > longest) {
                longest = d;
                segment = i;
            }
        }
        inserted = (m_points[segment] + m_points[segment + 1]) / 2;
    } else {
        double nearest = -1;
        for (int i = 0; i + 1 < m_points.size(); ++i) {
            const double t = projectionOnSegment(point, m_points[i], m_points[i + 1]);
            const double d = distanceBetween(point, m_points[i] + t * (m_points[i + 1] - m_points[i]));
            // Distance is measured to the segment, not to its endless extension. On a tie, as near
            // a shared corner, the earlier segment is kept.
            if (nearest < 0 || d < nearest) {
                nearest = d;
                segment = i;
            }
        }
        inserted = point;
    }
    QVector<QPointF> points = m_points;
    // Segment i runs from point i to point i + 1, so in A, B, C a point for segment 1 goes in at
    // index 2, between B and C.
    points.insert(segment + 1, inserted);
    setPoints(points);
}

void TXLineFigure::removeMidpointAtIndex(int index)
{
    // The two ends cannot be removed, which keeps the list at two points or more.
    if (index <= 0 || index >= lastEndpointIndex())
        return;
    QVector<QPointF> points = m_points;
    points.remove(index);
    setPoints(points);
}

void TXLineFigure::removeAllMidpoints()
{
    if (m_points.size() <= 2)
        return;
    setPoints({m_points.first(), m_points.last()});
}

QPainterPath TXLineFigure::bezierPath() const
{
    QPainterPath path(m_points.first());
    // A curve needs a midpoint to bend at; with only two points it is drawn by the straight branch
    // at the end.
    if (m_lineLook->lineType == kTXLineTypeCurved && m_points.size() > 2) {
        // Through the midpoints' middles, bending at each midpoint.
        for (int i = 1; i + 1 < m_points.size(); ++i) {
            // For (0, 0), (10, 0), (10, 10), (20, 10) the first curve bends at (10, 0) and ends at
            // (10, 5); the second bends at (10, 10) and ends at the last point. Neighbouring
            // curves share the tangent where they meet, so the line has no kink there.
            const QPointF end = i + 2 < m_points.size() ? (m_points[i] + m_points[i + 1]) / 2 : m_points[i + 1];
            path.quadTo(m_points[i], end);
        }
    } else if (m_lineLook->lineType == kTXLineTypeOrthogonal) {
        for (int i = 1; i < m_points.size(); ++i) {
            // Across first, then up or down: from (0, 0) to (10, 5) the corner is (10, 0).
            path.lineTo(QPointF(m_points[i].x(), m_points[i - 1].y()));
            path.lineTo(m_points[i]);
        }
    } else {
        for (int i = 1; i < m_points.size(); ++i)
            path.lineTo(m_points[i]);
    }
    return path;
}

// Snapping

TXLineSnapInfo TXLineFigure::snapInfoAtPointIndex(int index) const
{
    // Only the two ends can hold a snap; a midpoint or an index outside the list reads as an unset
    // one.
    if (index == 0)
        return m_tailSnap;
    if (index == lastEndpointIndex())
        return m_headSnap;
    return TXLineSnapInfo();
}

void TXLineFigure::setSnapInfoAtPointIndex(int index, const TXLineSnapInfo& info)
{
    if (!isEndpoint(index))
        return;
    TXLineSnapInfo normalized = info;
    normalized.mode = qBound(0, info.mode, int(kTXLineSnapPosition));
    // An unset snap is cut back to the default, so that leftover fields do not make two unset
    // snaps compare as different.
    if (!normalized.isSet())
        normalized = TXLineSnapInfo();
    TXLineSnapInfo& current = index == 0 ? m_tailSnap : m_headSnap;
    if (normalized == current || !canChange())
        return;
    // The step keeps a copy of the old snap and only a weak pointer to the line. Undo runs through
    // this setter again, so the drawing is told about that change as well.
    if (undoManager()) {
        std::weak_ptr<TXBaseFigure> weak = weak_from_this();
        registerUndo([weak, index, old = current]() {
            if (auto line = std::static_pointer_cast<TXLineFigure>(weak.lock()))
                line->setSnapInfoAtPointIndex(index, old);
        });
    }
    // The drawing keeps which lines are attached to each figure.
    const auto owner = isInDrawing() ? drawing() : nullptr;
    // Must come before the assignment, while the line still names the old figure; the matching
    // call below comes once it names the new one.
    if (owner)
        owner->lineEndsWillChange(*this);
    current = normalized;
    if (owner)
        owner->lineEndsDidChange(*this);
    didChange();
    // Moves the end onto its new figure at once. This needs the new snap in place, and does
    // nothing while the line has no drawing.
    updateSnapPoints();
}

void TXLineFigure::setSnapInfoAtPointIndexToCenterOfFigure(int index, const std::shared_ptr<TXBaseFigure>& figure)
{
    // Only the UUID is stored, so a snap does not keep the figure alive. A null figure changes
    // nothing; to clear a snap, pass a default TXLineSnapInfo to setSnapInfoAtPointIndex.
    if (figure)
        setSnapInfoAtPointIndex(index, TXLineSnapInfo{figure->uuid(), kTXLineSnapCenter, 0, QPointF()});
}

void TXLineFigure::setSnapInfoAtPointIndexToClosestConnectionPointOnFigure(int index,
                                                                         const std::shared_ptr<TXBaseFigure>& figure)
{
    if (figure)
        setSnapInfoAtPointIndex(index, TXLineSnapInfo{figure->uuid(), kTXLineSnapClosestConnectionPoint, 0, QPointF()});
}

void TXLineFigure::setSnapInfoAtPointIndexToSpecificConnectionPointOnFigureAtConnectionPointIndex(
    int index, const std::shared_ptr<TXBaseFigure>& figure, int connectionPointIndex)
{
    if (figure) {
        // Only a negative index is corrected here. The upper limit is applied in snapTarget,
        // against the connection points the figure has at that moment.
        setSnapInfoAtPointIndex(index, TXLineSnapInfo{figure->uuid(), kTXLineSnapSpecificConnectionPoint,
                                                      qMax(0, connectionPointIndex), QPointF()});
    }
}

void TXLineFigure::setSnapInfoAtPointIndexToPositionOnFigureWithPoint(int index,
                                                                    const std::shared_ptr<TXBaseFigure>& figure,
                                                                    const QPointF& point)
{
    if (figure) {
        // The point is stored relative to the figure and turned back into a canvas position by
        // pointAtRelativePosition whenever the snap points are updated, so the end follows the
        // figure.
        setSnapInfoAtPointIndex(index, TXLineSnapInfo{figure->uuid(), kTXLineSnapPosition, 0,
                                                      figure->appropriateRelativePositionOnFigureForNearbyPoint(point)});
    }
}

bool TXLineFigure::hasSnapFigureForPointIndex(int index) const
{
    const TXLineSnapInfo info = snapInfoAtPointIndex(index);
    auto owner = drawing();
    // A snap can be set and still name a figure the drawing does not have, so the lookup is part
    // of the answer.
    return info.isSet() && owner && owner->findFigureWithUUID(info.figureUUID);
}

bool TXLineFigure::hasSnapFigureForAnyPoint() const
{
    return hasSnapFigureForPointIndex(0) || hasSnapFigureForPointIndex(lastEndpointIndex());
}

QPointF TXLineFigure::snapTarget(const TXLineSnapInfo& info, const TXBaseFigure& figure, const QPointF& towards) const
{
    switch (info.mode) {
    case kTXLineSnapClosestConnectionPoint: {
        const QList<QPointF> points = figure.allConnectionPoints();
        const int closest = figure.indexOfClosestConnectionPointToPoint(towards);
        // A negative index means there is no closest connection point, and the centre stands in.
        return closest >= 0 ? points[closest] : figure.bounds().center();
    }
    case kTXLineSnapSpecificConnectionPoint: {
        const QList<QPointF> points = figure.allConnectionPoints();
        if (points.isEmpty())
            return figure.bounds().center();
        // With four connection points a stored index of 6 gives the last one, index 3.
        return points[qMin(info.connectionPointIndex, int(points.size()) - 1)];
    }
    case kTXLineSnapPosition:
        return figure.pointAtRelativePosition(info.relativePosition);
    default:
        return figure.bounds().center();
    }
}

void TXLineFigure::updateSnapPoints()
{
    auto owner = drawing();
    if (!owner || !hasSnapInfoForAnyPoint())
        return;
    QVector<QPointF> points = m_points;
    // An end whose figure is not found stays null here and keeps its present position.
    const auto tail = m_tailSnap.isSet() ? owner->findFigureWithUUID(m_tailSnap.figureUUID) : nullptr;
    const auto head = m_headSnap.isSet() ? owner->findFigureWithUUID(m_headSnap.figureUUID) : nullptr;
    // Each end aims at the other end's figure (or point) for the nearest connection point.
    const QPointF tailTowards = head ? head->bounds().center() : points[1];
    // On a line of two points this fallback is the tail point itself; with midpoints it is the
    // last midpoint.
    const QPointF headTowards = tail ? tail->bounds().center() : points[points.size() - 2];
    if (tail)
        points.first() = snapTarget(m_tailSnap, *tail, tailTowards);
    if (head)
        points.last() = snapTarget(m_headSnap, *head, headTowards);
    setPoints(points);
}

// Style

void TXLineFigure::setLineType(int type)
{
    // The clamp takes kTXLineTypeOrthogonal as the highest line type, so a type added after it
    // needs a new upper limit.
    type = qBound(0, type, int(kTXLineTypeOrthogonal));
    changeSharedLook(m_lineLook, &TXLineLook::lineType, type, &TXLineFigure::setLineType);
}

void TXLineFigure::setHeadDecoration(const QString& decoration)
{
    // An unknown name becomes empty and so takes the decoration off; it does not fall back to the
    // winged one. The tail setter does the same.
    const QString name = TXLineDecoration::canonicalDecoration(decoration);
    changeSharedLook(m_lineLook, &TXLineLook::headDecoration, name, &TXLineFigure::setHeadDecoration);
}

void TXLineFigure::setHeadDecorationFilled(bool filled)
{
    changeSharedLook(m_lineLook, &TXLineLook::headDecorationFilled, filled, &TXLineFigure::setHeadDecorationFilled);
}

void TXLineFigure::setTailDecoration(const QString& decoration)
{
    const QString name = TXLineDecoration::canonicalDecoration(decoration);
    changeSharedLook(m_lineLook, &TXLineLook::tailDecoration, name, &TXLineFigure::setTailDecoration);
}

void TXLineFigure::setTailDecorationFilled(bool filled)
{
    changeSharedLook(m_lineLook, &TXLineLook::tailDecorationFilled, filled, &TXLineFigure::setTailDecorationFilled);
}

void TXLineFigure::setDecorationScale(double scale)
{
    // Checked first because clamping relies on comparisons, and those are meaningless for NaN.
    if (!std::isfinite(scale))
        return;
    scale = qBound(0.1, scale, 10.0);
    changeSharedLook(m_lineLook, &TXLineLook::decorationScale, scale, &TXLineFigure::setDecorationScale);
}

void TXLineFigure::swapHeadTailDecorations()
{
    // The head's values are copied out first, since the next two calls overwrite them before the
    // tail needs them.
    const QString head = m_lineLook->headDecoration;
    const bool headFilled = m_lineLook->headDecorationFilled;
    setHeadDecoration(m_lineLook->tailDecoration);
    setHeadDecorationFilled(m_lineLook->tailDecorationFilled);
    setTailDecoration(head);
    setTailDecorationFilled(headFilled);
}

// Geometry

void TXLineFigure::setBounds(const QRectF& target)
{
    const QRectF normalized = target.normalized();
    const QRectF current = bounds();
    if (normalized == current)
        return;
    QVector<QPointF> points = m_points;
    for (QPointF& p : points) {
        // Scales about the left edge: from left 10 and width 20 to left 0 and width 40, a point at
        // x 15 goes to 0 + 5 * 40 / 20 = 10. With no width to scale, the point is only moved, so a
        // vertical line stays vertical. The y axis works alike.
        const double x = current.width() > 0
            ? normalized.left() + (p.x() - current.left()) * normalized.width() / current.width()
            : p.x() + normalized.left() - current.left();
        const double y = current.height() > 0
            ? normalized.top() + (p.y() - current.top()) * normalized.height() / current.height()
            : p.y() + normalized.top() - current.top();
        p = QPointF(x, y);
    }
    setPoints(points);
}

void TXLineFigure::setBoundsWithStartPointOppositePoint(const QPointF& start, const QPointF& opposite)
{
    // Replaces the whole list, so midpoints are dropped.
    setPoints({start, opposite});
}

QRectF TXLineFigure::realizedBounds() const
{
    // Room for the pen and for decorations, which grow with the pen.
    const bool decorated = !m_lineLook->headDecoration.isEmpty() || !m_lineLook->tailDecoration.isEmpty();
    const double pen = penWidth() > 0 ? penWidth() : 0;
    // A pen of 2 with a decoration at scale 1 gives 1 + (4 + 6) * 1 = 11 on each side; without
    // decorations it is 1.
    const double inset = pen / 2 + (decorated ? (4 + 3 * pen) * m_lineLook->decorationScale : 0);
    // The points' rect is enough for all line types: a curve stays within the hull of its control
    // points, and an orthogonal corner takes its x and y from neighbouring points.
    return boundsOfPoints(m_points).adjusted(-inset, -inset, inset, inset);
}

void TXLineFigure::shiftWithoutUndo(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return;
    // Writes the points directly, since setPoints would register undo; that is why the bounds and
    // the change notice are handled here.
    for (QPointF& point : m_points)
        point += QPointF(dx, dy);
    assignBounds(boundsOfPoints(m_points));
    didChange();
}

QList<QPointF> TXLineFigure::allConnectionPoints() const
{
    // The order is that of the points, so a connection point index is also a point index.
    return QList<QPointF>(m_points.begin(), m_points.end());
}

double TXLineFigure::length() const
{
    // Sums the straight distances between points whatever the line type. The two relative position
    // methods below measure the same way, so a position from one fits the other.
    double total = 0;
    for (int i = 0; i + 1 < m_points.size(); ++i)
        total += distanceBetween(m_points[i], m_points[i + 1]);
    return total;
}

QPointF TXLineFigure::pointAtRelativePosition(const QPointF& relative) const
{
    const double total = length();
    if (total == 0)
        return m_points.first();
    // The share of the length is in x; y is not used. With segments of 10 and 30, x = 0.5 leaves
    // 20 to walk: 10 are used up by the first segment and the point lies 10 / 30 along the second.
    double remaining = qBound(0.0, relative.x(), 1.0) * total;
    for (int i = 0; i + 1 < m_points.size(); ++i) {
        const double segment = distanceBetween(m_points[i], m_points[i + 1]);
        // The length check keeps two coinciding points from causing 0 / 0 when nothing remains to
        // walk.
        if (remaining <= segment && segment > 0)
            return m_points[i] + (remaining / segment) * (m_points[i + 1] - m_points[i]);
        remaining -= segment;
    }
    // Reached when rounding leaves a tiny remainder after the last segment.
    return m_points.last();
}

QPointF TXLineFigure::appropriateRelativePositionOnFigureForNearbyPoint(const QPointF& point) const
{
    const double total = length();
    // Without a length no share can be worked out, and the division at the end would be by zero.
    if (total == 0)
        return QPointF(0.5, 0);
    double best = -1;
    double bestAlong = 0;
    double along = 0;
    for (int i = 0; i + 1 < m_points.size(); ++i) {
        const double segment = distanceBetween(m_points[i], m_points[i + 1]);
        const double t = projectionOnSegment(point, m_points[i], m_points[i + 1]);
        const double d = distanceBetween(point, m_points[i] + t * (m_points[i + 1] - m_points[i]));
        if (best < 0 || d < best) {
            best = d;
            // For (0, 0), (10, 0), (10, 30) and a point at (12, 20), the second segment is nearest
            // with t = 20 / 30, so this is 10 + 20 = 30 and the result is 30 / 40 = 0.75.
            bestAlong = along + t * segment;
        }
        along += segment;
    }
    return QPointF(bestAlong / total, 0);
}

// Styles

QVariantMap TXLineFigure::currentStyle() const
{
    QVariantMap style = TXBaseFigure::currentStyle();
    style.insert(kTXStyleLineType, m_lineLook->lineType);
    style.insert(kTXStyleHeadDecoration, m_lineLook->headDecoration);
    style.insert(kTXStyleHeadDecorationFilled, m_lineLook->headDecorationFilled);
    style.insert(kTXStyleTailDecoration, m_lineLook->tailDecoration);
    style.insert(kTXStyleTailDecorationFilled, m_lineLook->tailDecorationFilled);
    style.insert(kTXStyleDecorationScale, m_lineLook->decorationScale);
    return style;
}

void TXLineFigure::setAttributesWithStyle(const QVariantMap& style)
{
    TXBaseFigure::setAttributesWithStyle(style);
    // A key without a usable value leaves the line's setting alone, while a 0, false or empty
    // string that is present is applied. Going through the setters gives style values the same
    // clamping and name check as direct calls.
    if (auto type = styleInt(style, kTXStyleLineType))
        setLineType(*type);
    if (auto decoration = styleString(style, kTXStyleHeadDecoration))
        setHeadDecoration(*decoration);
    if (auto filled = styleBool(style, kTXStyleHeadDecorationFilled))
        setHeadDecorationFilled(*filled);
    if (auto decoration = styleString(style, kTXStyleTailDecoration))
        setTailDecoration(*decoration);
    if (auto filled = styleBool(style, kTXStyleTailDecorationFilled))
        setTailDecorationFilled(*filled);
    if (auto scale = styleDouble(style, kTXStyleDecorationScale))
        setDecorationScale(*scale);
}

QVariantMap TXLineFigure::defaultStyle() const
{
    QVariantMap style = TXBaseFigure::defaultStyle();
    // A line starts without fill keys, straight, with a filled winged head and a bare tail.
    style.remove(kTXStyleFillStyle);
    style.remove(kTXStyleFillColor);
    style.insert(kTXStyleLineType, int(kTXLineTypeStraight));
    style.insert(kTXStyleHeadDecoration, TXLineDecoration::wingedDecoration());
    style.insert(kTXStyleHeadDecorationFilled, true);
    style.insert(kTXStyleTailDecoration, QString());
    return style;
}

std::shared_ptr<TXBaseFigure> TXLineFigure::makeCopy() const
{
    auto copy = create(uuid());
    copyBaseFieldsTo(*copy);
    // The fields are written directly, so copying registers no undo and moves no snapped end. The
    // snaps still name the original figures until remapFigureUUIDs is called.
    copy->m_points = m_points;
    copy->assignBounds(boundsOfPoints(m_points));
    copy->m_tailSnap = m_tailSnap;
    copy->m_headSnap = m_headSnap;
    copy->m_lineLook = m_lineLook;
    return copy;
}

void TXLineFigure::remapFigureUUIDs(const QHash<QString, QString>& mapping)
{
    TXBaseFigure::remapFigureUUIDs(mapping);
    const auto owner = isInDrawing() ? drawing() : nullptr;
    // The UUIDs are changed without the snap setter, so the drawing has to be told here, before
    // and after.
    if (owner)
        owner->lineEndsWillChange(*this);
    // A UUID that is not in the mapping is kept: with A mapped to B, a tail on A moves to B and a
    // head on C stays on C.
    if (m_tailSnap.isSet())
        m_tailSnap.figureUUID = mapping.value(m_tailSnap.figureUUID, m_tailSnap.figureUUID);
    if (m_headSnap.isSet())
        m_headSnap.figureUUID = mapping.value(m_headSnap.figureUUID, m_headSnap.figureUUID);
    if (owner)
        owner->lineEndsDidChange(*this);
}

QString TXLineFigure::displayableKeyFragmentForSpecificStyle() const
{
    return platform::localizedString("Line");
}

} // namespace tavlocore
