/*
 * Shows a rating as a row of filled and hollow stars and turns mouse positions along the row into
 * a value. During tracking each position goes through ratingAtPoint and setIntValue, which clamps
 * and repaints silently; trackingDidEnd then sends the action. The two images and the star size
 * are shared under m_imageMutex, while the value and the maximum are not covered by it.
 */
#include "controls/HVRatingView.h"

#include "controls/StarImages.h"

#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace controls {

// The star size is read from m_starImage, so that member must stay declared before
// m_starImageSize: members are initialised in declaration order. The size is in device-independent
// units, not pixels.
HVRatingView::HVRatingView(QWidget* parent)
    : Control(parent)
    , m_starImage(controls::starImage(devicePixelRatioF()))
    , m_starDotImage(controls::starHollowImage(devicePixelRatioF()))
    , m_starImageSize(m_starImage.deviceIndependentSize())
{
}

void HVRatingView::setIntValue(qint32 value)
{
    // The inner max keeps the upper bound at 0 or more; std::clamp is undefined when the upper
    // bound is below the lower.
    m_value = std::clamp(value, 0, std::max(m_maximumValue, 0));
    update();
}

QImage HVRatingView::starImage() const
{
    QMutexLocker locker(&m_imageMutex);
    return m_starImage;
}

// Changes neither m_starImageSize nor the display; an image of another size needs setStarImageSize
// as well.
void HVRatingView::setStarImage(const QImage& image)
{
    QMutexLocker locker(&m_imageMutex);
    m_starImage = image;
}

QImage HVRatingView::starDotImage() const
{
    QMutexLocker locker(&m_imageMutex);
    return m_starDotImage;
}

void HVRatingView::setStarDotImage(const QImage& image)
{
    QMutexLocker locker(&m_imageMutex);
    m_starDotImage = image;
}

QSizeF HVRatingView::starImageSize() const
{
    QMutexLocker locker(&m_imageMutex);
    return m_starImageSize;
}

void HVRatingView::setStarImageSize(const QSizeF& size)
{
    QMutexLocker locker(&m_imageMutex);
    m_starImageSize = size;
}

qint32 HVRatingView::ratingAtPoint(const QPointF& point) const
{
    const qreal sw = starImageSize().width();
    // Written this way round so that a NaN width is caught along with zero and negative ones.
    if (!(sw > 0))
        return 0;
    const qreal x = point.x();
    if (x < sw / 3)
        return 0;
    // The first third of a star's width means 0, so a rating can be cleared. With sw = 15, x = 4
    // gives 0, x = 5 gives 1 and x = 20 gives 2.
    const qreal stars = std::floor((x - sw / 3) / sw + 1);
    // Compared as a floating-point number before the cast, so a point far to the right cannot
    // overflow qint32.
    return stars >= m_maximumValue ? m_maximumValue : static_cast<qint32>(stars);
}

bool HVRatingView::startTrackingAt(const QPointF& point)
{
    setIntValue(ratingAtPoint(point));
    return true;
}

bool HVRatingView::continueTrackingAt(const QPointF&, const QPointF& currentPoint)
{
    setIntValue(ratingAtPoint(currentPoint));
    return true;
}

void HVRatingView::stopTrackingAt(const QPointF&, const QPointF& stopPoint, bool)
{
    setIntValue(ratingAtPoint(stopPoint));
}

void HVRatingView::drawInteriorWithFrame(QPainter& painter, const QRectF& frame) const
{
    // Each getter locks and unlocks on its own, and drawing uses the copies. Holding m_imageMutex
    // around these calls would deadlock, as QMutex is not recursive.
    const QSizeF starSize = starImageSize();
    const QImage filled = starImage();
    const QImage hollow = starDotImage();
    qreal x = frame.left();
    const qreal y = frame.height() - starSize.height();
    for (qint32 i = 0; i < m_maximumValue; ++i) {
        // With a value of 3 and a maximum of 5, indexes 0 to 2 are filled, 3 and 4 hollow.
        const QImage& image = i < m_value ? filled : hollow;
        painter.drawImage(QPointF(x, y), image);
        x += starSize.width() + 2.0;
    }
}

QSize HVRatingView::sizeHint() const
{
    const QSizeF star = starImageSize();
    const int count = std::max(m_maximumValue, 0);
    // Counts the 2-unit gap after the last star too: five stars 16 wide ask for 90.
    return QSize(static_cast<int>(std::ceil(count * (star.width() + 2.0))),
                 static_cast<int>(std::ceil(star.height())));
}

void HVRatingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawInteriorWithFrame(painter, QRectF(rect()));
}

void HVRatingView::trackingDidEnd()
{
    // Sent whether or not the drag changed the value.
    sendAction();
}

} // namespace controls
