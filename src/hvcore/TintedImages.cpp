/*
 * Recolours pictures by their alpha channel and draws two stock pictures, a check mark and a
 * question mark. The icon overload turns the icon into pixels and leaves the tinting to the image
 * overload. Each stock picture is made at the first call and kept for the life of the process.
 */
#include "hvcore/TintedImages.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QStyle>

namespace hvcore {

QImage tintedImageWithColor(const QImage& image, const QColor& color)
{
    if (image.isNull())
        return image;
    // The conversion gives the painter an alpha channel to work with and leaves the caller's image
    // untouched. A picture without transparency comes out as a plain rectangle of the colour.
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    // SourceIn multiplies the colour's alpha by the pixel's: a half covered pixel stays half
    // covered under an opaque colour and drops to a quarter under a half transparent one.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), color);
    painter.end();
    return result;
}

QIcon tintedImageWithColor(const QIcon& image, const QColor& color, const QSize& pixelSize)
{
    if (image.isNull())
        return image;
    // An icon may give fewer pixels than asked for; the tinted icon then holds that smaller size.
    const QImage drawn = image.pixmap(pixelSize).toImage();
    return QIcon(QPixmap::fromImage(tintedImageWithColor(drawn, color)));
}

const QImage& checkMarkTemplateImage()
{
    static const QImage image = [] {
        QImage drawn(kCheckMarkTemplateSide, kCheckMarkTemplateSide, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath check;
        // The round pen reaches 1 beyond the path, so the mark covers 2.5 to 13.5 across and 3.5
        // to 12.5 down, inside the 16-point square.
        check.moveTo(3.5, 8.5);
        check.lineTo(6.5, 11.5);
        check.lineTo(12.5, 4.5);
        painter.drawPath(check);
        return drawn;
    }();
    return image;
}

// --- thumbnails ---
QImage questionMarkIcon()
{
    // The theme or style in force at the first call decides the picture; a later change of theme
    // does not alter it.
    static const QImage image = [] {
        const QSize side(kQuestionMarkIconSide, kQuestionMarkIconSide);
        QIcon icon = QIcon::fromTheme(QStringLiteral("dialog-question"));
        // Styles exist only under a QApplication. With another kind of application object, or
        // none, the cast gives null and the drawn fallback below is used.
        if (icon.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()))
            icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
        QImage drawn = icon.isNull() ? QImage() : icon.pixmap(side).toImage();
        // An icon without a large version comes back small; a 48-pixel square is enlarged to 256
        // here.
        if (!drawn.isNull() && drawn.size() != side)
            drawn = drawn.scaled(side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (drawn.isNull()) {
            // No theme and no style: a ring with a hook and a dot.
            drawn = QImage(side, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            // The shapes below are given on a 16-unit square; at a scale of 16 the 1.2 pen becomes
            // 19.2 pixels wide.
            painter.scale(kQuestionMarkIconSide / 16.0, kQuestionMarkIconSide / 16.0);
            painter.setPen(QPen(Qt::darkGray, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawEllipse(QRectF(1, 1, 14, 14));
            QPainterPath hook;
            hook.moveTo(5.8, 6.0);
            // Starts at the left of the circle and runs 240 degrees clockwise over the top to the
            // lower right, from where the line leads back to the middle.
            hook.arcTo(QRectF(5.8, 3.6, 4.4, 4.4), 180, -240);
            hook.lineTo(8.0, 9.6);
            painter.drawPath(hook);
            painter.drawPoint(QPointF(8.0, 11.8));
        }
        return drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }();
    return image;
}
// --- end of thumbnails ---

} // namespace hvcore
