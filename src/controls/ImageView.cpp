/*
 * Draws an image centred in the control, shrunk in proportion when it is too large and never
 * enlarged.
 */
#include "controls/ImageView.h"

#include <QPainter>

namespace controls {

ImageView::ImageView(QWidget* parent)
    : Control(parent)
{
}

void ImageView::setImage(const QImage& image)
{
    m_image = image;
    update();
}

QRectF ImageView::imageRect() const
{
    if (m_image.isNull())
        return QRectF();
    QSizeF size = m_image.deviceIndependentSize();
    const QSizeF bounds = this->size();
    // A 400 x 200 image in a 100 x 100 view becomes 100 x 50 and is placed at (0, 25).
    if (size.width() > bounds.width() || size.height() > bounds.height())
        size.scale(bounds, Qt::KeepAspectRatio);
    return QRectF(QPointF((bounds.width() - size.width()) / 2, (bounds.height() - size.height()) / 2), size);
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), m_image);
}

} // namespace controls
