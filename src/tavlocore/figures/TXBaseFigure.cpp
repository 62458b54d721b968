/*
 * Holds what figures have in common: geometry, style, attributes, place in a container or layer,
 * ties to other figures, and membership of a drawing. A typical setter cleans its input, returns
 * early if nothing would change or the drawing is read-only, registers the undo with the old
 * value, stores the new one and ends in didChange. That call passes the news to the figure's own
 * observers, its container and its drawing. Undo works only between attachToDrawing and
 * detachFromDrawing. Notification centres sit in one locked table shared by all figures, and free
 * functions at the end flatten, filter and sort figure lists.
 */
#include "tavlocore/figures/TXBaseFigure.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/render/TXFigureRenderer.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <QMutex>
#include <QSet>
#include <QTransform>
#include <QUuid>

#include <atomic>
#include <cmath>
#include <unordered_map>

namespace tavlocore {

namespace {

// One NaN or infinity in the bounds would spread into every centre, union and distance computed
// from them.
bool isFiniteRect(const QRectF& rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

// QTransform applies the last added step first: the point is moved so that the centre is the
// origin, turned, and moved back. With y pointing down, (10, 0) turned by 90 degrees around (0, 0)
// lands on (0, 10).
QPointF rotatedAround(const QPointF& point, const QPointF& centre, double degrees)
{
    if (degrees == 0)
        return point;
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(degrees);
    transform.translate(-centre.x(), -centre.y());
    return transform.map(point);
}

} // namespace

TXBaseFigure::TXBaseFigure(const QString& uuid)
    : m_uuid(uuid.isEmpty() ? newUUID() : uuid)
{
}

namespace {

// The notification centres of the figures that made one. A figure may be
// made or dropped on a worker (a drawing decoded there), so the table is
// locked; figures without a centre never look into it.
struct NotificationCentres {
    QMutex lock;
    std::unordered_map<const TXBaseFigure*, std::unique_ptr<platform::NotificationCenter>> byFigure;
};

NotificationCentres& notificationCentres()
{
    // Allocated once and never deleted, so a figure destroyed while the program's static objects
    // are torn down still finds the table and its lock.
    static NotificationCentres* const centres = new NotificationCentres;
    return *centres;
}

} // namespace

// --- search stamp ---
quint64 TXBaseFigure::nextSearchStamp()
{
    // Stamps start at 1 and no two calls get the same one, on whichever thread. Relaxed order is
    // enough because only the number matters, not the order of other memory writes around it.
    static std::atomic<quint64> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
// --- end of search stamp ---

TXBaseFigure::~TXBaseFigure()
{
    forgetUserResize();
    if (m_hasNotificationCenter) {
        // Observers removing themselves as the centre goes find it still there.
        std::unique_ptr<platform::NotificationCenter> centre;
        {
            // The centre is moved out under the lock but destroyed after the locker is gone.
            // QMutex is not recursive, so code run by that destruction could otherwise block on
            // this same lock.
            NotificationCentres& centres = notificationCentres();
            const QMutexLocker locker(&centres.lock);
            const auto found = centres.byFigure.find(this);
            if (found != centres.byFigure.end()) {
                centre = std::move(found->second);
                centres.byFigure.erase(found);
            }
        }
    }
}

QString TXBaseFigure::newUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool TXBaseFigure::setUUID(const QString& uuid)
{
    // The drawing has registered the figure by the time m_inDrawing is set, so the UUID may change
    // only before attaching or after detaching.
    if (m_inDrawing || uuid.isEmpty())
        return false;
    m_uuid = uuid;
    return true;
}

void TXBaseFigure::setDrawing(const std::shared_ptr<TXBaseDrawing>& drawing)
{
    // An attached figure changes its drawing through attachToDrawing and detachFromDrawing, which
    // keep the registration in step; here the pointer is set only for a figure outside.
    if (!m_inDrawing)
        m_drawing = drawing;
}

// Climbs through the containers until one has no container itself, so a figure nested in two
// groups reports the layer of the outer group.
std::shared_ptr<TXBaseLayer> TXBaseFigure::layer() const
{
    if (auto container = containingFigure())
        return container->layer();
    return ownLayer();
}

// m_place holds either the layer or the container, and m_placeIsContainer tells which. The static
// casts check nothing, so the flag must change together with the pointer. The pointer is weak: a
// figure doesn't keep its parent alive.
std::shared_ptr<TXBaseLayer> TXBaseFigure::ownLayer() const
{
    return m_placeIsContainer ? nullptr : std::static_pointer_cast<TXBaseLayer>(m_place.lock());
}

std::shared_ptr<TXBaseFigure> TXBaseFigure::containingFigure() const
{
    return m_placeIsContainer ? std::static_pointer_cast<TXBaseFigure>(m_place.lock()) : nullptr;
}

void TXBaseFigure::setContainer(const std::shared_ptr<TXBaseFigure>& container)
{
    if (container) {
        m_place = container;
        m_placeIsContainer = true;
    } else if (m_placeIsContainer) {
        // Clearing the container leaves a layer alone, so a figure that has already moved to a
        // layer doesn't lose its new place when the old container lets go.
        m_place.reset();
        m_placeIsContainer = false;
    }
}

void TXBaseFigure::setLayer(const std::shared_ptr<TXBaseLayer>& layer)
{
    if (layer) {
        m_place = layer;
        m_placeIsContainer = false;
    } else if (!m_placeIsContainer) {
        // The mirror case: clearing the layer has no effect once the figure sits in a container.
        m_place.reset();
    }
}

std::shared_ptr<TXCollectionFigure> TXBaseFigure::containingCollection() const
{
    auto container = containingFigure();
    if (container && container->isCollection())
        return std::static_pointer_cast<TXCollectionFigure>(container);
    return nullptr;
}

// Without recursion this finds the nearest collection, passing over containers of other kinds,
// while containingCollection looks only at the direct container. With recursion the loop runs to
// the top and the last match wins, which is the outermost collection.
std::shared_ptr<TXCollectionFigure> TXBaseFigure::containingCollectionRecursively(bool recursively) const
{
    std::shared_ptr<TXCollectionFigure> found;
    for (auto container = containingFigure(); container; container = container->containingFigure()) {
        if (container->isCollection()) {
            found = std::static_pointer_cast<TXCollectionFigure>(container);
            if (!recursively)
                break;
        }
    }
    return found;
}

void TXBaseFigure::removeContainedFigure(const std::shared_ptr<TXBaseFigure>&)
{
}

TXFigureList TXBaseFigure::childrenRecursively(bool recursively) const
{
    TXFigureList children = childFigures();
    if (!recursively)
        return children;
    // Flattening lists each child followed by its own descendants, not level by level.
    return flattenFigures(children);
}

std::shared_ptr<TXBaseFigure> TXBaseFigure::containingGroup() const
{
    auto container = containingFigure();
    return container && container->kind() == TXFigureKind::Group ? container : nullptr;
}

// Same climb as for collections: the nearest group, or the outermost one when recursive.
std::shared_ptr<TXBaseFigure> TXBaseFigure::containingGroupRecursively(bool recursively) const
{
    std::shared_ptr<TXBaseFigure> found;
    for (auto container = containingFigure(); container; container = container->containingFigure()) {
        if (container->kind() == TXFigureKind::Group) {
            found = container;
            if (!recursively)
                break;
        }
    }
    return found;
}

bool TXBaseFigure::isHidden() const
{
    auto owner = layer();
    return owner && owner->isHidden();
}

void TXBaseFigure::removeFromCurrentPlace(const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!figure)
        return;
    // The container is asked first, because layer() would also give a contained figure the layer
    // of its ancestors, although that layer doesn't hold it directly. A figure without a place is
    // left alone.
    if (auto container = figure->containingFigure())
        container->removeContainedFigure(figure);
    else if (auto owner = figure->ownLayer())
        owner->removeFigure(figure);
}

// Geometry

void TXBaseFigure::setBounds(const QRectF& bounds)
{
    // Normalising turns a rectangle with negative width or height into the same area with positive
    // ones, so the comparison and the stored bounds use one form.
    const QRectF normalized = bounds.normalized();
    if (normalized == m_bounds || !isFiniteRect(normalized) || !canChange())
        return;
    // The undo takes the old bounds, so it must be registered before they are overwritten; the
    // same goes for the delta below. Undoing runs setBounds again and so moves the contents back
    // as well.
    registerUndoCall(&TXBaseFigure::setBounds, m_bounds);
    const QPointF delta = normalized.topLeft() - m_bounds.topLeft();
    m_bounds = normalized;
    // Contents follow the top-left corner only. Growing the figure at its right or bottom edge
    // gives a zero delta and leaves them where they are.
    if (!delta.isNull())
        translateContents(delta.x(), delta.y());
    didChange();
}

void TXBaseFigure::translateContents(double, double)
{
}

// Moves the figure and its contents with neither an undo step nor the read-only check, but still
// reports the change. A caller that needs the move undone must provide for that itself.
void TXBaseFigure::shiftWithoutUndo(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return;
    m_bounds.translate(dx, dy);
    translateContents(dx, dy);
    didChange();
}

void TXBaseFigure::containedFigureDidChange(const TXBaseFigure&)
{
}

QRectF TXBaseFigure::realizedBounds() const
{
    // The pen is centred on the outline, so half of its width lies outside. A pen of 4 around 100
    // by 50 gives 104 by 54.
    const double inset = m_style->penWidth > 0 ? m_style->penWidth / 2 : 0;
    const QRectF grown = m_bounds.adjusted(-inset, -inset, inset, inset);
    if (m_rare->rotation == 0)
        return grown;
    QTransform transform;
    const QPointF centre = m_bounds.center();
    transform.translate(centre.x(), centre.y());
    transform.rotate(m_rare->rotation);
    transform.translate(-centre.x(), -centre.y());
    // The result is the upright box around the turned rectangle, so it is usually larger than the
    // rectangle itself.
    return transform.mapRect(grown);
}

QRectF TXBaseFigure::drawingBounds() const
{
    const QRectF realized = realizedBounds();
    if (!m_style->shadowed)
        return realized;
    const double blur = m_style->shadowBlur;
    // The shadow is the realized box moved by the offset and grown by the blur. For a box from (0,
    // 0) to (100, 50) with offsets of 4 and a blur of 6 it runs from (-2, -2) to (110, 60), and
    // the union with the box is the same here.
    const QRectF shadow = realized.translated(m_style->shadowXOffset, m_style->shadowYOffset)
                              .adjusted(-blur, -blur, blur, blur);
    return realized.united(shadow);
}

void TXBaseFigure::moveToPoint(const QPointF& point)
{
    const QPointF delta = point - m_bounds.normalized().topLeft();
    moveByDeltaXDeltaY(delta.x(), delta.y());
}

void TXBaseFigure::moveByDeltaXDeltaY(double dx, double dy)
{
    // The batch has to live until moveWithTies returns, so it is a named local and not a
    // temporary.
    MoveBatch batch;
    moveWithTies(dx, dy);
}

void TXBaseFigure::setBoundsWithStartPointOppositePoint(const QPointF& start, const QPointF& opposite)
{
    setBounds(constrainBounds(QRectF(start, opposite).normalized()));
}

QRectF TXBaseFigure::constrainBounds(const QRectF& bounds) const
{
    // At least 1 by 1, so dragging back to the start point doesn't leave an empty figure. The
    // top-left corner stays put when a side is raised to 1.
    QRectF result = bounds.normalized();
    result.setWidth(qMax(result.width(), 1.0));
    result.setHeight(qMax(result.height(), 1.0));
    return result;
}

void TXBaseFigure::setRotationAngleInDegrees(double degrees)
{
    if (!std::isfinite(degrees) || !canBeUserRotated())
        return;
    // One turn is one turn: keep the angle in (-360, 360).
    degrees = std::fmod(degrees, 360.0);
    changeSharedValue(m_rare, &TXBaseFigureRareFields::rotation, degrees, &TXBaseFigure::setRotationAngleInDegrees);
}

QList<QPointF> TXBaseFigure::allConnectionPoints() const
{
    const QRectF r = m_bounds;
    const QPointF centre = r.center();
    // The order is top, right, bottom, left, before rotation. Indexes from
    // indexOfClosestConnectionPointToPoint refer to it, so reordering would change what an index
    // means.
    return {rotatedAround(QPointF(centre.x(), r.top()), centre, m_rare->rotation),
            rotatedAround(QPointF(r.right(), centre.y()), centre, m_rare->rotation),
            rotatedAround(QPointF(centre.x(), r.bottom()), centre, m_rare->rotation),
            rotatedAround(QPointF(r.left(), centre.y()), centre, m_rare->rotation)};
}

bool TXBaseFigure::strokeContainsPoint(const QPointF& point, double tolerance) const
{
    return TXFigureRenderer::strokeContainsPoint(*this, point, tolerance);
}

int TXBaseFigure::indexOfClosestConnectionPointToPoint(const QPointF& point) const
{
    const QList<QPointF> points = allConnectionPoints();
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < points.size(); ++i) {
        const QPointF d = points[i] - point;
        // Squared distance orders the points just as the true distance does. On a tie the lower
        // index wins, and -1 comes back only for an empty list.
        const double distance = QPointF::dotProduct(d, d);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Relative (0, 0) is the top-left corner and (1, 1) the bottom-right one, both before rotation.
// The result is in drawing coordinates with the rotation applied.
QPointF TXBaseFigure::pointAtRelativePosition(const QPointF& relative) const
{
    const QPointF unrotated(m_bounds.left() + relative.x() * m_bounds.width(),
                            m_bounds.top() + relative.y() * m_bounds.height());
    return rotatedAround(unrotated, m_bounds.center(), m_rare->rotation);
}

QPointF TXBaseFigure::appropriateRelativePositionOnFigureForNearbyPoint(const QPointF& point) const
{
    // The inverse of pointAtRelativePosition: the point is turned back first, then measured
    // against the upright bounds. In bounds at (0, 0) sized 200 by 100 without rotation, (50, 150)
    // gives (0.25, 1.5), limited to (0.25, 1).
    const QPointF unrotated = rotatedAround(point, m_bounds.center(), -m_rare->rotation);
    // A side of zero length has no proportion to measure, so the middle is used instead of
    // dividing by zero.
    const double x = m_bounds.width() > 0 ? (unrotated.x() - m_bounds.left()) / m_bounds.width() : 0.5;
    const double y = m_bounds.height() > 0 ? (unrotated.y() - m_bounds.top()) / m_bounds.height() : 0.5;
    return QPointF(qBound(0.0, x, 1.0), qBound(0.0, y, 1.0));
}

void TXBaseFigure::setStuckFigure(const QString& uuid, const QPointF& relative)
{
    // The UUID and the position are one value here: they are compared, undone and stored together,
    // so an undo can't bring back one without the other.
    if ((uuid == m_rare->stuckFigureUUID && relative == m_rare->stuckPosition) || !canChange())
        return;
    if (undoManager()) {
        // The undo holds the figure weakly. It neither keeps a dropped figure alive nor does
        // anything once the figure is gone.
        std::weak_ptr<TXBaseFigure> weak = weak_from_this();
        registerUndo([weak, uuid = m_rare->stuckFigureUUID, relative = m_rare->stuckPosition]() {
            if (auto figure = weak.lock())
                figure->setStuckFigure(uuid, relative);
        });
    }
    TXBaseFigureRareFields& rare = m_rare.edit();
    rare.stuckFigureUUID = uuid;
    rare.stuckPosition = relative;
    didChange();
}

void TXBaseFigure::stickToFigureAtRelativePosition(const std::shared_ptr<TXBaseFigure>& figure,
                                                   const QPointF& relative)
{
    // No figure, or the figure itself, unties it. Sticking to itself would make it chase its own
    // position.
    if (!figure || figure.get() == this) {
        setStuckFigure(QString(), QPointF());
        return;
    }
    // The tie is stored first, because the repositioning reads the host and the spot from it.
    setStuckFigure(figure->uuid(), relative);
    redeterminePositionOnStuckFigure();
}

void TXBaseFigure::redeterminePositionOnStuckFigure()
{
    auto owner = drawing();
    if (m_rare->stuckFigureUUID.isEmpty() || !owner)
        return;
    auto host = owner->findFigureWithUUID(m_rare->stuckFigureUUID);
    if (!host)
        return;
    // The centre of this figure, not its corner, is put on the spot. If the host isn't found in
    // the drawing, the tie stays and the figure doesn't move.
    const QPointF target = host->pointAtRelativePosition(m_rare->stuckPosition);
    const QPointF delta = target - m_bounds.center();
    moveByDeltaXDeltaY(delta.x(), delta.y());
}

void TXBaseFigure::redeterminePositionOnStuckFigureWithNearbyPoint(const QPointF& point)
{
    auto owner = drawing();
    if (m_rare->stuckFigureUUID.isEmpty() || !owner)
        return;
    auto host = owner->findFigureWithUUID(m_rare->stuckFigureUUID);
    if (!host)
        return;
    // Slides the figure along its host: the point is turned into a relative spot, limited to the
    // host's bounds, and the figure is then placed there.
    setStuckFigure(m_rare->stuckFigureUUID, host->appropriateRelativePositionOnFigureForNearbyPoint(point));
    redeterminePositionOnStuckFigure();
}

void TXBaseFigure::adjustStuckFigureByXOffsetYOffset(const std::shared_ptr<TXBaseFigure>& figure, double dx, double dy)
{
    // Called on the host; a figure stuck to something else is left alone.
    if (!figure || figure->m_rare->stuckFigureUUID != m_uuid || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    // The offset is in drawing units. On an unrotated host of 200 by 100, a spot at (0.5, 0.5)
    // shifted by (20, 0) becomes (0.6, 0.5).
    const QPointF spot = pointAtRelativePosition(figure->m_rare->stuckPosition) + QPointF(dx, dy);
    figure->stickToFigureAtRelativePosition(shared_from_this(), appropriateRelativePositionOnFigureForNearbyPoint(spot));
}

void TXBaseFigure::adjustStuckFigureByXPercentYPercent(const std::shared_ptr<TXBaseFigure>& figure, double xPercent,
                                                      double yPercent)
{
    if (!figure || figure->m_rare->stuckFigureUUID != m_uuid || !std::isfinite(xPercent) || !std::isfinite(yPercent))
        return;
    // The percentages are fractions of the host's size: 0.1 is a tenth. From 0.95 a step of 0.1
    // stops at 1.
    const QPointF relative(qBound(0.0, figure->m_rare->stuckPosition.x() + xPercent, 1.0),
                           qBound(0.0, figure->m_rare->stuckPosition.y() + yPercent, 1.0));
    figure->stickToFigureAtRelativePosition(shared_from_this(), relative);
}

// Restrictions

quint32 TXBaseFigure::restrictionsIncludeInherited(bool includeInherited) const
{
    quint32 result = m_restrictions;
    if (!includeInherited)
        return result;
    // A container answers for everything above it, including the layer at the top, so a contained
    // figure doesn't ask a layer itself. Restrictions are bits and only add up; nothing below can
    // lift an inherited one.
    if (auto container = containingFigure())
        return result | container->restrictionsIncludeInherited(true);
    if (auto owner = ownLayer())
        result |= owner->restrictionsIncludeInherited(true);
    return result;
}

void TXBaseFigure::setRestrictions(quint32 restrictions)
{
    // Bits outside the mask are dropped before comparing and storing.
    restrictions &= kTXFigureRestrictionMask;
    changeValue(m_restrictions, restrictions, &TXBaseFigure::setRestrictions);
}

TXFigureList TXBaseFigure::filterFiguresWithoutRestrictionIncludeInherited(const TXFigureList& figures,
                                                                           quint32 restriction, bool includeInherited)
{
    TXFigureList kept;
    kept.reserve(figures.size());
    for (const auto& figure : figures) {
        if (figure && !figure->isRestrictionEnabledIncludeInherited(restriction, includeInherited))
            kept.push_back(figure);
    }
    return kept;
}

QRectF TXBaseFigure::drawingBoundsForFiguresAndFlags(const TXFigureList& figures, int flags)
{
    QRectF united;
    for (const auto& figure : figures) {
        if (!figure)
            continue;
        // Bit 1 of the flags adds shadows to the measured boxes; without it only the pen and the
        // rotation count.
        const QRectF r = (flags & 1) ? figure->drawingBounds() : figure->realizedBounds();
        // The first box is taken as it is. An empty list gives a null rectangle.
        united = united.isNull() ? r : united.united(r);
    }
    return united;
}

// Appearance

void TXBaseFigure::setPenColor(const QColor& color)
{
    if (!color.isValid())
        return;
    changeSharedLook(m_style, &TXFigureStyle::penColor, color, &TXBaseFigure::setPenColor);
}

void TXBaseFigure::setPenWidth(double width)
{
    if (!std::isfinite(width))
        return;
    // Out-of-range numbers are limited, not refused; only NaN and infinity are ignored. The other
    // numeric style setters treat them the same way, each with its own range.
    width = qBound(0.0, width, kTXBaseFigureMaxPenWidth);
    changeSharedLook(m_style, &TXFigureStyle::penWidth, width, &TXBaseFigure::setPenWidth);
}

void TXBaseFigure::setDashedPattern(const QString& pattern)
{
    // The pattern is stored in normalised form, so later reads may differ from the text passed in.
    const QString normalized = TXFigureStyle::normalizedDashedPattern(pattern);
    changeSharedLook(m_style, &TXFigureStyle::dashedPattern, normalized, &TXBaseFigure::setDashedPattern);
}

void TXBaseFigure::setFillStyle(int style)
{
    style = qBound(0, style, kTXMaximumFillStyle);
    changeSharedLook(m_style, &TXFigureStyle::fillStyle, style, &TXBaseFigure::setFillStyle);
}

void TXBaseFigure::setFillColor(const QColor& color)
{
    if (!color.isValid())
        return;
    changeSharedLook(m_style, &TXFigureStyle::fillColor, color, &TXBaseFigure::setFillColor);
}

void TXBaseFigure::setShadowed(bool shadowed)
{
    changeSharedLook(m_style, &TXFigureStyle::shadowed, shadowed, &TXBaseFigure::setShadowed);
}

void TXBaseFigure::setShadowColor(const QColor& color)
{
    if (!color.isValid())
        return;
    changeSharedLook(m_style, &TXFigureStyle::shadowColor, color, &TXBaseFigure::setShadowColor);
}

void TXBaseFigure::setShadowBlur(double blur)
{
    if (!std::isfinite(blur))
        return;
    blur = qMax(0.0, blur);
    changeSharedLook(m_style, &TXFigureStyle::shadowBlur, blur, &TXBaseFigure::setShadowBlur);
}

void TXBaseFigure::setShadowXOffset(double offset)
{
    // Offsets have no range, since a shadow may fall to either side; negative values are kept.
    if (!std::isfinite(offset) || offset == m_style->shadowXOffset || !canChange())
        return;
    lookWillChange();
    registerUndoCall(&TXBaseFigure::setShadowXOffset, m_style->shadowXOffset);
    m_style.edit().shadowXOffset = offset;
    didChange();
}

void TXBaseFigure::setShadowYOffset(double offset)
{
    if (!std::isfinite(offset) || offset == m_style->shadowYOffset || !canChange())
        return;
    lookWillChange();
    registerUndoCall(&TXBaseFigure::setShadowYOffset, m_style->shadowYOffset);
    m_style.edit().shadowYOffset = offset;
    didChange();
}

void TXBaseFigure::setCornerRadius(double radius)
{
    if (!std::isfinite(radius))
        return;
    radius = qBound(0.0, radius, kTXBaseFigureMaxCornerRadius);
    changeSharedLook(m_style, &TXFigureStyle::cornerRadius, radius, &TXBaseFigure::setCornerRadius);
}

void TXBaseFigure::setOpacity(double opacity)
{
    if (!std::isfinite(opacity))
        return;
    opacity = qBound(0.0, opacity, 1.0);
    changeSharedLook(m_style, &TXFigureStyle::opacity, opacity, &TXBaseFigure::setOpacity);
}

const TXAttributedString& TXBaseFigure::activeText() const
{
    // Returned by reference, so the empty text must outlive the call; a static does.
    static const TXAttributedString none;
    return none;
}

void TXBaseFigure::setActiveText(const TXAttributedString&)
{
}

// Attributes

namespace {

bool isPropertyListValue(const QVariant& value, int depth = 0)
{
    // Nesting is cut off at 64 levels, which bounds the recursion for lists and maps inside each
    // other.
    if (depth > 64)
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDateTime:
        return true;
    case QMetaType::QVariantList:
        // One unsuitable item makes the whole list unsuitable; the same holds for maps.
        for (const QVariant& item : value.toList()) {
            if (!isPropertyListValue(item, depth + 1))
                return false;
        }
        return true;
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (!isPropertyListValue(it.value(), depth + 1))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace

void TXBaseFigure::setAttributeForKey(const QVariant& value, const QString& key)
{
    if (key.isEmpty())
        return;
    // A null or invalid value removes the key. The undo of a first insertion relies on this: old
    // is then invalid, and setting it takes the key out again.
    const bool removing = !value.isValid() || value.isNull();
    // Attributes are saved as property-list values; others could not be.
    if (!removing && !isPropertyListValue(value))
        return;
    const QVariantMap& attributes = m_rare->attributes;
    const auto it = attributes.constFind(key);
    const QVariant old = it == attributes.constEnd() ? QVariant() : *it;
    // Removing an absent key, or storing an equal value, leaves no undo step and sends no
    // notification.
    if (removing ? !old.isValid() : (old.isValid() && old == value))
        return;
    if (!canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseFigure> weak = weak_from_this();
        registerUndo([weak, key, old]() {
            if (auto figure = weak.lock())
                figure->setAttributeForKey(old, key);
        });
    }
    if (removing)
        m_rare.edit().attributes.remove(key);
    else
        m_rare.edit().attributes.insert(key, value);
    didChange();
}

bool TXBaseFigure::boolAttributeForKeyWithDefault(const QString& key, bool fallback) const
{
    const QVariantMap& attributes = m_rare->attributes;
    const auto it = attributes.constFind(key);
    if (it == attributes.constEnd())
        return fallback;
    // Text is read by meaning, because QVariant would take a string such as "no" for true. "YES",
    // " true " and "2" are true; "no" and other text that isn't a whole number are false, as toInt
    // gives 0 for it.
    if (it->typeId() == QMetaType::QString) {
        const QString text = it->toString().trimmed().toLower();
        return text == QLatin1String("yes") || text == QLatin1String("true") || text.toInt() != 0;
    }
    return it->toBool();
}

// Copies

std::shared_ptr<TXBaseFigure> TXBaseFigure::templateCopy() const
{
    auto copy = makeCopy();
    QHash<QString, QString> mapping;
    // Two passes are needed. A figure may be stuck to one that comes later in the tree, whose new
    // UUID is known only after the whole tree has been renewed.
    copy->renewUUIDsRecursively(mapping);
    copy->remapFigureUUIDs(mapping);
    return copy;
}

// UUID, place, drawing and notification centre are not carried over: the copy starts outside any
// drawing. The tie to a stuck figure comes along with m_rare and still names the old UUID until
// remapFigureUUIDs runs.
void TXBaseFigure::copyBaseFieldsTo(TXBaseFigure& target) const
{
    target.m_bounds = m_bounds;
    target.m_restrictions = m_restrictions;
    target.m_preventAutoRemove = m_preventAutoRemove;
    target.m_style = m_style;
    target.m_rare = m_rare;
    target.m_sizedProportionally = m_sizedProportionally;
    target.m_meta = m_meta ? std::make_unique<TXFigureMeta>(*m_meta) : nullptr;
}

void TXBaseFigure::renewUUIDsRecursively(QHash<QString, QString>& mapping)
{
    const QString fresh = newUUID();
    // The old UUID is recorded before it is replaced, or ties to this figure couldn't be followed.
    mapping.insert(m_uuid, fresh);
    m_uuid = fresh;
    for (const auto& child : childFigures())
        child->renewUUIDsRecursively(mapping);
}

void TXBaseFigure::remapFigureUUIDs(const QHash<QString, QString>& mapping)
{
    // Only ties within the copied tree are in the mapping. A tie to a figure outside it keeps
    // pointing at that figure.
    if (const QString stuck = m_rare->stuckFigureUUID; !stuck.isEmpty() && mapping.contains(stuck))
        m_rare.edit().stuckFigureUUID = mapping.value(stuck);
    if (const QString leader = m_rare->links.leadingFigureUUID; !leader.isEmpty() && mapping.contains(leader))
        m_rare.edit().links.leadingFigureUUID = mapping.value(leader);
    for (const auto& child : childFigures())
        child->remapFigureUUIDs(mapping);
}

// Undo, notifications and the drawing


platform::NotificationCenter* TXBaseFigure::notificationCenter()
{
    NotificationCentres& centres = notificationCentres();
    const QMutexLocker locker(&centres.lock);
    // Made on first request. The table owns the centre through a pointer, so the address handed
    // out stays valid when the table grows, until the figure is destroyed.
    std::unique_ptr<platform::NotificationCenter>& centre = centres.byFigure[this];
    if (!centre)
        centre = std::make_unique<platform::NotificationCenter>();
    m_hasNotificationCenter = true;
    return centre.get();
}

platform::NotificationCenter* TXBaseFigure::existingNotificationCenter() const
{
    // The flag spares figures without a centre the lock, which matters as didChange asks on every
    // change.
    if (!m_hasNotificationCenter)
        return nullptr;
    NotificationCentres& centres = notificationCentres();
    const QMutexLocker locker(&centres.lock);
    const auto found = centres.byFigure.find(this);
    return found != centres.byFigure.end() ? found->second.get() : nullptr;
}

platform::UndoManager* TXBaseFigure::undoManager() const
{
    // Without a manager registerUndo does nothing, so changes made while a figure is being built
    // outside a drawing leave no undo steps.
    if (m_undoDisabled || !m_inDrawing)
        return nullptr;
    auto owner = m_drawing.lock();
    return owner ? owner->undoManager() : nullptr;
}

bool TXBaseFigure::canChange() const
{
    // A figure without a drawing can always be changed.
    auto owner = m_drawing.lock();
    return !owner || !owner->isReadOnly();
}

void TXBaseFigure::registerUndo(std::function<void()> undo)
{
    if (platform::UndoManager* manager = undoManager())
        manager->registerUndoWithTarget(nullptr, std::move(undo));
}

namespace {

// A counter and not a flag, so that nested ContainerMove objects work: the inner one ending leaves
// the outer one in force.
int& containerMoveDepth()
{
    // Per thread: a worker decoding figures never sits inside a move.
    thread_local int depth = 0;
    return depth;
}

} // namespace

TXBaseFigure::ContainerMove::ContainerMove()
{
    ++containerMoveDepth();
}

TXBaseFigure::ContainerMove::~ContainerMove()
{
    --containerMoveDepth();
}

// Every change ends here, and the order matters: search stamps first, then the figure's own
// observers, then the container and the drawing. Inside a ContainerMove the last two are skipped,
// while stamps and observers still get the change.
void TXBaseFigure::didChange()
{
    // --- search stamp ---
    // Before the container-move return: search records follow every change.
    noteSearchableChange();
    if (m_inDrawing)
        if (auto owner = m_drawing.lock())
            owner->noteSearchableChange();
    // --- end of search stamp ---
    if (platform::NotificationCenter* centre = existingNotificationCenter())
        centre->postNotificationName(kTXBaseFigureChanged, this);
    if (containerMoveDepth() > 0)
        return;
    if (auto container = containingFigure())
        container->containedFigureDidChange(*this);
    if (m_inDrawing) {
        if (auto owner = m_drawing.lock())
            owner->figureDidChange(*this);
    }
}

const TXCodecExtras& TXBaseFigure::codecExtras() const
{
    return m_rare->codecExtras;
}

void TXBaseFigure::setCodecExtras(const TXCodecExtras& extras)
{
    // Stored without an undo step or a change notification.
    if (!(extras == m_rare->codecExtras))
        m_rare.edit().codecExtras = extras;
}

void TXBaseFigure::attachToDrawing(const std::shared_ptr<TXBaseDrawing>& drawing)
{
    if (!drawing)
        return;
    // A figure belongs to one drawing at a time, so it leaves the old one before it is registered
    // with the new one.
    if (m_inDrawing && m_drawing.lock() != drawing)
        detachFromDrawing();
    if (!m_inDrawing) {
        m_drawing = drawing;
        // Registered while still outside, so that a UUID clash can renew it.
        drawing->registerFigure(*this);
        m_inDrawing = true;
    }
    // Children are visited even if the figure was already attached, so one added since then gets
    // registered too.
    for (const auto& child : childFigures())
        child->attachToDrawing(drawing);
}

void TXBaseFigure::detachFromDrawing()
{
    // Children leave first, while their parent is still registered.
    for (const auto& child : childFigures())
        child->detachFromDrawing();
    if (!m_inDrawing)
        return;
    if (auto owner = m_drawing.lock())
        owner->unregisterFigure(*this);
    // The state is cleared before the notification goes out, so observers meet a figure that is
    // already outside and has no undo manager.
    m_inDrawing = false;
    m_drawing.reset();
    if (platform::NotificationCenter* centre = existingNotificationCenter())
        centre->postNotificationName(kTXBaseFigureRemoved, this);
}

// Lists every figure before its children, in the given order. A group A holding B and C, followed
// by D, gives A, B, C, D. Null entries are skipped.
TXFigureList flattenFigures(const TXFigureList& figures)
{
    TXFigureList result;
    // An explicit stack: deep nesting must not exhaust the call stack.
    std::vector<std::shared_ptr<TXBaseFigure>> pending(figures.rbegin(), figures.rend());
    while (!pending.empty()) {
        auto figure = std::move(pending.back());
        pending.pop_back();
        if (!figure)
            continue;
        result.push_back(figure);
        const TXFigureList children = figure->childFigures();
        // Pushed in reverse, because the last one pushed is the first one taken.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return result;
}

TXFigureList nonDimmedFigures(const TXFigureList& figures)
{
    TXFigureList result;
    result.reserve(figures.size());
    for (const auto& figure : figures) {
        if (!figure)
            continue;
        const auto drawing = figure->drawing();
        const auto project = drawing ? drawing->project() : nullptr;
        const std::shared_ptr<TXQuery> query = project ? project->activeSearchQuery() : nullptr;
        // Without a project or an active search nothing counts as dimmed, and all figures stay.
        if (!query || query->matchesFigure(*figure))
            result.push_back(figure);
    }
    return result;
}

TXFigureList outermostFigures(const TXFigureList& figures)
{
    // Ancestors are looked up in a set, which avoids searching the list at every step up. Entries
    // must not be null, as the second loop follows each of them.
    QSet<const TXBaseFigure*> listed;
    for (const auto& figure : figures)
        listed.insert(figure.get());
    TXFigureList result;
    for (const auto& figure : figures) {
        bool inside = false;
        // An ancestor at any height counts. With a group and a figure two levels inside it both
        // listed, only the group is kept, even if the level between isn't listed.
        for (auto up = figure->containingFigure(); up && !inside; up = up->containingFigure())
            inside = listed.contains(up.get());
        if (!inside)
            result.push_back(figure);
    }
    return result;
}

// Rows are compared exactly: a figure whose top is 10 comes before one at 10.5, however far right
// it lies. Left edges decide only between equal tops. The plain bounds are used, without pen or
// rotation.
bool sortFiguresInScanlineOrder(const std::shared_ptr<TXBaseFigure>& a, const std::shared_ptr<TXBaseFigure>& b)
{
    const QRectF ra = a->bounds();
    const QRectF rb = b->bounds();
    if (ra.top() != rb.top())
        return ra.top() < rb.top();
    return ra.left() < rb.left();
}

// Compares the boxes with pen and rotation included, so a turned figure sorts by where it visibly
// begins. Equal left edges fall back to the top.
bool sortFiguresFromLeftToRight(const std::shared_ptr<TXBaseFigure>& a, const std::shared_ptr<TXBaseFigure>& b)
{
    const QRectF ra = a->realizedBounds();
    const QRectF rb = b->realizedBounds();
    if (ra.left() != rb.left())
        return ra.left() < rb.left();
    return ra.top() < rb.top();
}

// Same order as the scanline one, but on the realized boxes, so a thick pen or a rotation can
// change the result.
bool sortFiguresFromTopToBottom(const std::shared_ptr<TXBaseFigure>& a, const std::shared_ptr<TXBaseFigure>& b)
{
    const QRectF ra = a->realizedBounds();
    const QRectF rb = b->realizedBounds();
    if (ra.top() != rb.top())
        return ra.top() < rb.top();
    return ra.left() < rb.left();
}

} // namespace tavlocore
