#include "tavlocore/figures/TXBaseFigure.h"

#include "tavlocore/drawing/TXBaseDrawing.h"

#include "hvcore/Geometry.h"
#include "platform/UndoManager.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace tavlocore {

namespace {

// Shrunk in proportion when larger than the area, then moved into it.
QRectF keptInside(const QRectF& rect, const QRectF& area)
{
    QRectF result = rect;
    if (result.width() > area.width() || result.height() > area.height()) {
        const double scale = std::min(area.width() / result.width(), area.height() / result.height());
        result.setSize(result.size() * scale);
    }
    result.moveLeft(std::clamp(result.left(), area.left(), area.right() - result.width()));
    result.moveTop(std::clamp(result.top(), area.top(), area.bottom() - result.height()));
    return result;
}

} // namespace

void TXBaseFigure::setBoundsToNaturalBoundsConstrainToDrawing(bool constrain)
{
    QRectF natural = naturalBounds();
    const auto owner = drawing();
    if (constrain && owner && !natural.isEmpty()) {
        const QRectF area = hvcore::rectFromSize(owner->size());
        if (!area.isEmpty())
            natural = keptInside(natural, area);
    }
    setBounds(natural);
}

void TXBaseFigure::setBoundsToRestrictedBoundsIfNecessary()
{
    const auto owner = drawing();
    const QRectF area = owner ? hvcore::rectFromSize(owner->size()) : QRectF();
    if (area.isEmpty() || m_bounds.isEmpty() || area.contains(m_bounds))
        return;
    setBounds(keptInside(m_bounds, area));
}

namespace {

// The undo manager of each figure in a resize by the user, which groups
// the resize's steps; few figures are ever in one, so they keep no field
// for it. Main thread only, as the resizes are.
QHash<const TXBaseFigure*, QPointer<platform::UndoManager>>& userResizeManagers()
{
    static QHash<const TXBaseFigure*, QPointer<platform::UndoManager>> managers;
    return managers;
}

} // namespace

void TXBaseFigure::startUserResize()
{
    platform::UndoManager* manager = undoManager();
    if (isInUserResize() || !manager || !canChange())
        return;
    userResizeManagers().insert(this, manager);
    m_inUserResize = true;
    manager->beginUndoGrouping();
}

void TXBaseFigure::stopUserResize()
{
    if (!m_inUserResize)
        return;
    const QPointer<platform::UndoManager> manager = userResizeManagers().take(this);
    m_inUserResize = false;
    if (manager)
        manager->endUndoGrouping();
}

bool TXBaseFigure::isInUserResize() const
{
    return m_inUserResize && !userResizeManagers().value(this).isNull();
}

void TXBaseFigure::forgetUserResize()
{
    if (m_inUserResize)
        userResizeManagers().remove(this);
}

void TXBaseFigure::setSizedProportionally(bool proportionally)
{
    changeValue(m_sizedProportionally, proportionally, &TXBaseFigure::setSizedProportionally);
}

void TXBaseFigure::resizeByDeltaWidthDeltaHeight(double deltaWidth, double deltaHeight)
{
    if (!std::isfinite(deltaWidth) || !std::isfinite(deltaHeight) || !canBeUserResized())
        return;
    QRectF resized = bounds();
    resized.setWidth(resized.width() + deltaWidth);
    resized.setHeight(resized.height() + deltaHeight);
    // A shrink past nothing stops at the smallest size rather than flipping.
    resized.setWidth(std::max(resized.width(), 0.0));
    resized.setHeight(std::max(resized.height(), 0.0));
    setBounds(constrainBounds(resized));
}

namespace {

// The size asked for, a negative side taken from the other in the
// proportion of `current`; invalid when both are negative.
QSizeF sizeKeepingProportion(double width, double height, const QSizeF& current)
{
    if (width < 0 && height < 0)
        return {};
    if (width < 0)
        width = current.height() > 0 ? height * current.width() / current.height() : current.width();
    else if (height < 0)
        height = current.width() > 0 ? width * current.height() / current.width() : current.height();
    return QSizeF(width, height);
}

} // namespace

void TXBaseFigure::resizeToWidthHeight(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height) || !canBeUserResized())
        return;
    const QSizeF size = sizeKeepingProportion(width, height, m_bounds.size());
    if (!size.isValid())
        return;
    setBounds(constrainBounds(QRectF(m_bounds.topLeft(), size)));
}

void TXBaseFigure::resizeCompleteBoundsToWidthHeight(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height) || !canBeUserResized() || (width < 0 && height < 0))
        return;
    // completeBounds is the bounds grown by the pen, turned, then grown by
    // the margin on each side: across, a (w + pen) + b (h + pen) + 2 margin,
    // and down, b (w + pen) + a (h + pen) + 2 margin.
    const double pen = std::max(0.0, m_style->penWidth);
    const double margin = 2 * m_rare->externalMargin;
    const double radians = qDegreesToRadians(m_rare->rotation);
    const double a = std::abs(std::cos(radians));
    const double b = std::abs(std::sin(radians));
    const QSizeF current = m_bounds.size();
    QSizeF size;
    if (height < 0) {
        const double ratio = current.width() > 0 ? current.height() / current.width() : 0;
        const double w = (width - margin - pen * (a + b)) / (a + b * ratio);
        size = QSizeF(w, w * ratio);
    } else if (width < 0) {
        const double ratio = current.height() > 0 ? current.width() / current.height() : 0;
        const double h = (height - margin - pen * (a + b)) / (a + b * ratio);
        size = QSizeF(h * ratio, h);
    } else if (const double determinant = a * a - b * b; std::abs(determinant) > 1e-6) {
        const double across = width - margin;
        const double down = height - margin;
        size = QSizeF((a * across - b * down) / determinant - pen, (a * down - b * across) / determinant - pen);
    } else {
        // Turned by 45 degrees both sides follow the sum alone: the
        // proportion stays and the width decides.
        resizeCompleteBoundsToWidthHeight(width, -1);
        return;
    }
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()))
        return;
    size = QSizeF(std::max(size.width(), 0.0), std::max(size.height(), 0.0));
    setBounds(constrainBounds(QRectF(m_bounds.topLeft(), size)));
}

void TXBaseFigure::setFlagSize(double size)
{
    if (!std::isfinite(size))
        return;
    size = std::clamp(size, 0.0, kTXBaseFigureMaxFlagSize);
    changeSharedValue(m_rare, &TXBaseFigureRareFields::flagSize, size, &TXBaseFigure::setFlagSize);
}

void TXBaseFigure::setExternalMargin(double margin)
{
    if (!std::isfinite(margin))
        return;
    margin = std::clamp(margin, 0.0, kTXBaseFigureMaxExternalMargin);
    changeSharedValue(m_rare, &TXBaseFigureRareFields::externalMargin, margin, &TXBaseFigure::setExternalMargin);
}

QRectF TXBaseFigure::completeBounds() const
{
    const double margin = m_rare->externalMargin;
    return realizedBounds().adjusted(-margin, -margin, margin, margin);
}

void TXBaseFigure::moveCompleteBoundsToPoint(const QPointF& point)
{
    const QPointF delta = point - completeBounds().topLeft();
    if (!delta.isNull())
        moveByDeltaXDeltaY(delta.x(), delta.y());
}

} // namespace tavlocore
