/*
 * Paints a light pane with an optional image and an optional message under it. The setters store
 * their value and schedule a repaint; paintEvent() then asks imageRect() and messageRect() for the
 * places, and the message's place depends on the image's height.
 */
#include "controls/SubContentPlaceholderView.h"

#include "hvcore/TextHelpers.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace controls {

SubContentPlaceholderView::SubContentPlaceholderView(QWidget* parent)
    : QWidget(parent)
{
}

void SubContentPlaceholderView::setDisplayMessage(const QString& message)
{
    m_displayMessage = message;
    update();
}

void SubContentPlaceholderView::setDisplayImage(const QImage& image)
{
    m_displayImage = image;
    update();
}

// Used for both measuring and painting, so the text fits the rectangle computed for it.
QFont SubContentPlaceholderView::messageFont() const
{
    QFont font = this->font();
    font.setPixelSize(22);
    return font;
}

QRectF SubContentPlaceholderView::imageRect(const QSizeF& bounds) const
{
    // Sizes are in points, so a 200-pixel image at ratio 2 counts as 100. Without an image the
    // height is 0 and the message starts right at one third of the pane.
    const QSizeF image = m_displayImage.isNull() ? QSizeF(0, 0) : m_displayImage.deviceIndependentSize();
    return QRectF(bounds.width() / 2 - image.width() / 2, bounds.height() / 3 - image.height() / 2,
                  image.width(), image.height());
}

QRectF SubContentPlaceholderView::messageRect(const QSizeF& bounds) const
{
    if (!hvcore::containsText(m_displayMessage))
        return QRectF();
    // In a pane 300 high with an image 80 high, the image spans 60 to 140 and the message starts
    // at 140.
    const QSizeF text = QFontMetricsF(messageFont()).size(0, m_displayMessage);
    const QRectF image = imageRect(bounds);
    return QRectF(bounds.width() / 2 - text.width() / 2, bounds.height() / 3 + image.height() / 2, text.width(),
                  text.height());
}

void SubContentPlaceholderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSizeF bounds = size();
    painter.fillRect(rect(), QColor::fromRgbF(0.97, 0.97, 0.97));
    if (!m_displayImage.isNull())
        painter.drawImage(imageRect(bounds).topLeft(), m_displayImage);

    const QRectF text = messageRect(bounds);
    // messageRect() answers a null rectangle when there is no text, which ends the painting here.
    if (text.isNull())
        return;
    const QFont font = messageFont();
    const QFontMetricsF metrics(font);
    const qreal lineHeight = std::ceil(metrics.ascent() + metrics.descent());
    painter.setFont(font);
    // The white shadow one point below the text.
    painter.setPen(Qt::white);
    painter.drawText(text.translated(0, 1), Qt::AlignHCenter, m_displayMessage);
    // One gradient per line, lined up with the text's lines.
    QLinearGradient gradient(QPointF(0, text.top()), QPointF(0, text.top() + lineHeight));
    gradient.setColorAt(0, QColor::fromRgbF(0.5, 0.5, 0.5));
    gradient.setColorAt(1, QColor::fromRgbF(0.65, 0.65, 0.65));
    // Repeating restarts the gradient every lineHeight, so the second line of text shades like the
    // first.
    gradient.setSpread(QGradient::RepeatSpread);
    painter.setPen(QPen(QBrush(gradient), 1));
    painter.drawText(text, Qt::AlignHCenter, m_displayMessage);
}

} // namespace controls
