/*
 * Records freehand strokes, pasted images and erased rectangles as one ordered list of marks, and
 * answers bounds and emptiness questions about them. A stroke grows in m_current between
 * moveToPoint and doneDrawing. Finished strokes, pastes and erasures all reach the list through
 * setStrokes, which handles the read-only check, undo and change notice. Erasing therefore removes
 * nothing from the list: it adds a mark, and what is still visible is found by rendering the marks
 * into a small image.
 */
#include "tavlocore/drawing/TXBaseScribble.h"

#include "tavlocore/brushes/TXBaseBrush.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/render/TXScribbleRenderer.h"

#include "platform/UndoManager.h"

#include <QBuffer>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace tavlocore {

namespace {

// The longest side, in pixels, of the images that pixel questions draw.
inline constexpr double kProbeSide = 1024;

bool isFiniteRect(const QRectF& rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

// A pressure the tablet could not measure counts as full.
double boundedPressure(double pressure)
{
    // The finite test comes first because a NaN cannot be clamped meaningfully by qBound.
    return std::isfinite(pressure) ? qBound(0.0, pressure, 1.0) : 1.0;
}

} // namespace

double TXScribblePen::widthAtPressure(double pressure) const
{
    if (!sizePressureSensitive)
        return width;
    // A fifth of the width remains at zero pressure, so the line never vanishes: width 10 gives 2
    // at pressure 0, 6 at 0.5 and 10 at 1.
    return width * (0.2 + 0.8 * boundedPressure(pressure));
}

QColor TXScribblePen::colorAtPressure(double pressure) const
{
    if (!colorPressureSensitive)
        return color;
    // Light pressure leaves a paler mark, never a white one.
    const double towardsWhite = 0.7 * (1.0 - boundedPressure(pressure));
    // Moves a channel towards 255 and rounds: at pressure 0.5 the share is 0.35, so black's 0
    // becomes int(89.25 + 0.5) = 89. Alpha stays as it is.
    const auto mix = [towardsWhite](int channel) { return int(channel + (255 - channel) * towardsWhite + 0.5); };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()), color.alpha());
}

QRectF TXScribbleStroke::bounds() const
{
    if (kind != Kind::Stroke)
        return rect;
    // Without this, the widening below would turn an empty stroke into a pen-sized rectangle
    // around the origin.
    if (points.isEmpty())
        return QRectF();
    // Half the full width is enough at any pressure, since widthAtPressure never exceeds it. A
    // single dot thus gets a rectangle as large as the pen.
    const double inset = pen.width / 2;
    return QPolygonF(points).boundingRect().adjusted(-inset, -inset, inset, inset);
}

std::shared_ptr<TXBaseScribble> TXBaseScribble::create()
{
    return std::shared_ptr<TXBaseScribble>(new TXBaseScribble());
}

void TXBaseScribble::setStrokes(const std::vector<TXScribbleStroke>& strokes)
{
    // Equal strokes or a read-only drawing leave no undo step and send no change notice.
    if (strokes == m_strokes || !canChange())
        return;
    // Must run before the assignment, as it captures the old strokes. The undo calls this same
    // method, which registers the opposite step in turn. The weak pointer keeps the undo step from
    // holding the scribble alive.
    if (undoManager()) {
        std::weak_ptr<TXBaseScribble> weak = weak_from_this();
        registerUndo([weak, old = m_strokes]() {
            if (auto scribble = weak.lock())
                scribble->setStrokes(old);
        });
    }
    m_strokes = strokes;
    didChange();
}

void TXBaseScribble::getReadyForDrawing()
{
    // Drops an unfinished stroke; finished marks stay.
    m_current = TXScribbleStroke();
    m_stroking = false;
}

void TXBaseScribble::moveToPoint(const QPointF& point)
{
    // The brush is read anew for each stroke, so later changes to it don't affect a stroke under
    // way. The pen stays in m_pen even if the brush is then set to null.
    if (m_brush)
        m_pen = m_brush->scribblePen();
    m_current = TXScribbleStroke();
    m_current.pen = m_pen;
    m_current.points.append(point);
    // Points and pressures grow in step, one pressure per point; the start has none given and
    // counts as full.
    m_current.pressures.append(1.0f);
    m_stroking = true;
}

void TXBaseScribble::lineToPointWithPressure(const QPointF& point, double pressure)
{
    if (!m_stroking || !std::isfinite(point.x()) || !std::isfinite(point.y()))
        return;
    m_current.points.append(point);
    m_current.pressures.append(float(std::isfinite(pressure) ? qBound(0.0, pressure, 1.0) : 1.0));
}

void TXBaseScribble::doneDrawing()
{
    if (!m_stroking)
        return;
    m_stroking = false;
    // The current stroke is cleared before the list changes, so anyone told of the change doesn't
    // see the stroke twice. In a read-only drawing setStrokes refuses it and the stroke is lost.
    TXScribbleStroke stroke = std::move(m_current);
    m_current = TXScribbleStroke();
    std::vector<TXScribbleStroke> strokes = m_strokes;
    strokes.push_back(std::move(stroke));
    setStrokes(strokes);
}

void TXBaseScribble::appendMark(TXScribbleStroke mark)
{
    std::vector<TXScribbleStroke> marks = m_strokes;
    marks.push_back(std::move(mark));
    setStrokes(marks);
}

bool TXBaseScribble::hasErasures() const
{
    return std::any_of(m_strokes.begin(), m_strokes.end(), [](const TXScribbleStroke& mark) { return mark.erases(); });
}

void TXBaseScribble::pasteImageToRect(const QImage& image, const QRectF& rect)
{
    if (image.isNull() || !isFiniteRect(rect) || rect.normalized().isEmpty())
        return;
    TXScribbleStroke mark;
    mark.kind = TXScribbleStroke::Kind::Image;
    mark.rect = rect.normalized();
    mark.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (mark.image.width() > kTXScribbleMaximumImageSide || mark.image.height() > kTXScribbleMaximumImageSide)
        mark.image = mark.image.scaled(kTXScribbleMaximumImageSide, kTXScribbleMaximumImageSide, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);
    // Encoded after the scaling, so the PNG holds the same pixels as the image.
    QBuffer buffer(&mark.imageData);
    buffer.open(QIODevice::WriteOnly);
    mark.image.save(&buffer, "PNG");
    appendMark(std::move(mark));
}

void TXBaseScribble::eraseRect(const QRectF& rect)
{
    // Erasing where no ink shows adds no mark and no undo step.
    if (!isFiniteRect(rect) || rect.normalized().isEmpty() || isEmptyRect(rect.normalized()))
        return;
    TXScribbleStroke mark;
    mark.kind = TXScribbleStroke::Kind::Erasure;
    mark.rect = rect.normalized();
    appendMark(std::move(mark));
}

QImage TXBaseScribble::imageFromRect(const QRectF& rect, double scale) const
{
    return TXScribbleRenderer::imageOfMarks(m_strokes, rect, scale);
}

quint32 TXBaseScribble::memoryInMBRequiredForSize(const QSizeF& size)
{
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || size.isEmpty())
        return 0;
    // Four bytes per pixel, rounded up: 1000 by 1000 takes 3.81, so 4. The cap keeps the
    // conversion to quint32 in range.
    const double megabytes = std::ceil(size.width() * size.height() * 4 / (1024.0 * 1024.0));
    return megabytes >= double(UINT32_MAX) ? UINT32_MAX : quint32(megabytes);
}

QRectF TXBaseScribble::minimumBounds() const
{
    QRectF united;
    for (const TXScribbleStroke& stroke : m_strokes) {
        if (stroke.erases())
            continue;
        const QRectF r = stroke.bounds();
        united = united.isNull() ? r : united.united(r);
    }
    // Without erasures the geometry is exact enough and nothing needs rendering. With them, only
    // pixels tell what ink is left.
    if (united.isNull() || !hasErasures())
        return united;
    return tightestBoundsGivenRect(united);
}

QRectF TXBaseScribble::tightestBoundsGivenRect(const QRectF& rect) const
{
    const QRectF area = rect.normalized();
    if (!isFiniteRect(area) || area.isEmpty())
        return QRectF();
    // A bounded number of pixels, whatever the rectangle's size.
    const double scale = qMin(4.0, kProbeSide / qMax(area.width(), area.height()));
    // For a side of 2048 the scale is 0.5, so a probe pixel covers 2 units and ink starting at
    // pixel 10 lies 20 units into the area. Small areas are enlarged at most 4 times.
    const QImage probe = TXScribbleRenderer::imageOfMarks(m_strokes, area, scale);
    const QRect inked = TXScribbleRenderer::opaqueBounds(probe);
    if (inked.isNull())
        return QRectF();
    const QRectF found(area.x() + inked.x() / scale, area.y() + inked.y() / scale, inked.width() / scale,
                       inked.height() / scale);
    // Whole pixels can reach past the area's edge, so the result is cut back to it.
    return found.intersected(area);
}

bool TXBaseScribble::isEmptyRect(const QRectF& rect) const
{
    const QRectF area = rect.normalized();
    // A cheap test on bounds first; the probe is rendered only when some inking mark comes near.
    const bool anyInk = std::any_of(m_strokes.begin(), m_strokes.end(), [&](const TXScribbleStroke& stroke) {
        return !stroke.erases() && stroke.bounds().intersects(area);
    });
    return !anyInk || tightestBoundsGivenRect(area).isNull();
}

bool TXBaseScribble::isRestrictionEnabledIncludeInherited(quint32 mask, bool includeInherited) const
{
    quint32 all = m_restrictions;
    if (includeInherited) {
        if (auto owner = drawing())
            all |= owner->restrictions();
    }
    // One shared bit is enough: mask 3 matches restrictions of 2.
    return (all & mask) != 0;
}

void TXBaseScribble::setRestrictions(quint32 restrictions)
{
    // Masked before the comparison, so bits above the lowest four never count as a change: 25 is
    // treated as 9.
    restrictions &= 15;
    if (restrictions == m_restrictions || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseScribble> weak = weak_from_this();
        registerUndo([weak, old = m_restrictions]() {
            if (auto scribble = weak.lock())
                scribble->setRestrictions(old);
        });
    }
    m_restrictions = restrictions;
    didChange();
}

platform::UndoManager* TXBaseScribble::undoManager() const
{
    auto owner = drawing();
    // Null outside a drawing, in which case changes are made without undo.
    return owner ? owner->undoManager() : nullptr;
}

bool TXBaseScribble::canChange() const
{
    auto owner = drawing();
    // A scribble in no drawing can be changed freely.
    return !owner || !owner->isReadOnly();
}

void TXBaseScribble::registerUndo(std::function<void()> undo)
{
    if (platform::UndoManager* manager = undoManager())
        manager->registerUndoWithTarget(nullptr, std::move(undo));
}

void TXBaseScribble::didChange()
{
    if (auto owner = drawing())
        owner->didChange();
}

} // namespace tavlocore
