#include "tavlocore/drawing/TXBaseScribble.h"

#include "tavlocore/drawing/TXBaseDrawing.h"

#include "platform/UndoManager.h"

#include <QPolygonF>

#include <cmath>

namespace tavlocore {

QRectF TXScribbleStroke::bounds() const
{
    if (points.isEmpty())
        return QRectF();
    const double inset = pen.width / 2;
    return QPolygonF(points).boundingRect().adjusted(-inset, -inset, inset, inset);
}

std::shared_ptr<TXBaseScribble> TXBaseScribble::create()
{
    return std::shared_ptr<TXBaseScribble>(new TXBaseScribble());
}

void TXBaseScribble::setStrokes(const std::vector<TXScribbleStroke>& strokes)
{
    if (strokes == m_strokes || !canChange())
        return;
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
    m_current = TXScribbleStroke();
    m_stroking = false;
}

void TXBaseScribble::moveToPoint(const QPointF& point)
{
    m_current = TXScribbleStroke();
    m_current.pen = m_pen;
    m_current.points.append(point);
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
    TXScribbleStroke stroke = std::move(m_current);
    m_current = TXScribbleStroke();
    std::vector<TXScribbleStroke> strokes = m_strokes;
    strokes.push_back(std::move(stroke));
    setStrokes(strokes);
}

QRectF TXBaseScribble::minimumBounds() const
{
    QRectF united;
    for (const TXScribbleStroke& stroke : m_strokes) {
        if (stroke.pen.eraser)
            continue;
        const QRectF r = stroke.bounds();
        united = united.isNull() ? r : united.united(r);
    }
    return united;
}

bool TXBaseScribble::isEmptyRect(const QRectF& rect) const
{
    for (const TXScribbleStroke& stroke : m_strokes) {
        if (!stroke.pen.eraser && stroke.bounds().intersects(rect))
            return false;
    }
    return true;
}

bool TXBaseScribble::isRestrictionEnabledIncludeInherited(quint32 mask, bool includeInherited) const
{
    quint32 all = m_restrictions;
    if (includeInherited) {
        if (auto owner = drawing())
            all |= owner->restrictions();
    }
    return (all & mask) != 0;
}

void TXBaseScribble::setRestrictions(quint32 restrictions)
{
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
    return owner ? owner->undoManager() : nullptr;
}

bool TXBaseScribble::canChange() const
{
    auto owner = drawing();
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
