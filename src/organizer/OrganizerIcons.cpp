/*
 * Paints the organizer's small row images at run time and alters finished ones. organizerIconImage
 * takes the style's folder icon when it can and otherwise has drawTemplate paint a black shape on
 * a transparent image, with all coordinates given as fractions of the size. Such a shape can then
 * be recoloured by imageWithHighlightedColor, which returns a new image, while drawAliasBadge
 * paints into the image it is given. labelSwatchImage stands apart and uses its colour directly.
 * The functions share no state.
 */
#include "organizer/OrganizerIcons.h"

#include "hvcore/TintedImages.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace organizer {

namespace {

QImage blankImage(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the fill is what makes the background transparent.
    image.fill(Qt::transparent);
    return image;
}

void drawTemplate(QPainter& painter, OrganizerIcon icon, const QRectF& box)
{
    const double w = box.width();
    const double h = box.height();
    // Turns fractions of the box into points: in a 16 by 16 box at the origin, at(0.5, 0.25) is
    // (8, 4).
    auto at = [&](double x, double y) { return QPointF(box.x() + x * w, box.y() + y * h); };
    // Lines scale with the icon but never get thinner than 1: a width of 16 gives 1.33, a width of
    // 8 gives 1 and not 0.67.
    QPen pen(Qt::black, qMax(1.0, w / 12.0));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Shapes are outlines unless their case sets a black brush.
    painter.setBrush(Qt::NoBrush);
    switch (icon) {
    case OrganizerIcon::IdeaSpace: {
        // A sheet with a folded corner.
        QPainterPath path;
        path.moveTo(at(0.2, 0.08));
        path.lineTo(at(0.62, 0.08));
        path.lineTo(at(0.82, 0.28));
        path.lineTo(at(0.82, 0.92));
        path.lineTo(at(0.2, 0.92));
        path.closeSubpath();
        painter.setBrush(Qt::black);
        painter.drawPath(path);
        break;
    }
    case OrganizerIcon::Folder: {
        QPainterPath path;
        path.moveTo(at(0.06, 0.22));
        path.lineTo(at(0.4, 0.22));
        path.lineTo(at(0.5, 0.32));
        path.lineTo(at(0.94, 0.32));
        path.lineTo(at(0.94, 0.86));
        path.lineTo(at(0.06, 0.86));
        path.closeSubpath();
        painter.setBrush(Qt::black);
        painter.drawPath(path);
        break;
    }
    case OrganizerIcon::Divider:
        painter.drawLine(at(0.1, 0.35), at(0.9, 0.35));
        painter.drawLine(at(0.1, 0.65), at(0.9, 0.65));
        break;
    case OrganizerIcon::Section:
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(at(0.1, 0.15), at(0.9, 0.4)), w * 0.06, h * 0.06);
        painter.drawRoundedRect(QRectF(at(0.1, 0.55), at(0.9, 0.85)), w * 0.06, h * 0.06);
        break;
    case OrganizerIcon::Journal:
        painter.drawRoundedRect(QRectF(at(0.18, 0.1), at(0.86, 0.92)), w * 0.08, h * 0.08);
        painter.drawLine(at(0.32, 0.1), at(0.32, 0.92));
        painter.drawLine(at(0.45, 0.38), at(0.74, 0.38));
        painter.drawLine(at(0.45, 0.56), at(0.74, 0.56));
        break;
    case OrganizerIcon::Trash:
        painter.drawLine(at(0.14, 0.22), at(0.86, 0.22));
        painter.drawLine(at(0.4, 0.1), at(0.6, 0.1));
        painter.drawPolygon(QPolygonF({at(0.24, 0.26), at(0.76, 0.26), at(0.7, 0.92), at(0.3, 0.92)}));
        break;
    case OrganizerIcon::Archive:
        painter.drawRect(QRectF(at(0.08, 0.14), at(0.92, 0.34)));
        painter.drawRect(QRectF(at(0.14, 0.34), at(0.86, 0.88)));
        painter.drawLine(at(0.4, 0.5), at(0.6, 0.5));
        break;
    case OrganizerIcon::Recovered: {
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The arc runs from 40 to 320 degrees, which leaves a gap on the right, and the arrowhead
        // sits at its upper end.
        painter.drawArc(QRectF(at(0.16, 0.16), at(0.84, 0.84)), 40 * 16, 280 * 16);
        QPainterPath head;
        head.moveTo(at(0.84, 0.12));
        head.lineTo(at(0.86, 0.4));
        head.lineTo(at(0.6, 0.34));
        head.closeSubpath();
        painter.setBrush(Qt::black);
        painter.drawPath(head);
        break;
    }
    case OrganizerIcon::Note:
        painter.drawRoundedRect(QRectF(at(0.14, 0.1), at(0.86, 0.9)), w * 0.08, h * 0.08);
        painter.drawLine(at(0.3, 0.32), at(0.7, 0.32));
        painter.drawLine(at(0.3, 0.5), at(0.7, 0.5));
        painter.drawLine(at(0.3, 0.68), at(0.56, 0.68));
        break;
    }
}

} // namespace

QImage organizerIconImage(OrganizerIcon icon, const QSize& size)
{
    // Asking for the style needs an application object; without one the folder is drawn like the
    // other icons.
    if (icon == OrganizerIcon::Folder && qApp) {
        // The platform's own folder icon where the style has one.
        const QIcon folder = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
        if (!folder.isNull()) {
            const QImage image = folder.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // An icon may deliver a pixmap smaller or larger than requested, so it is scaled to
            // return exactly the size asked for. A null image falls through to the drawn folder.
            if (!image.isNull())
                return image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    QImage image = blankImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawTemplate(painter, icon, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage imageWithHighlightedColor(const QImage& image, const QColor& color)
{
    return hvcore::tintedImageWithColor(image, color);
}

// Tint first and lay the badge on afterwards: a later tint would give its white box and black
// arrow the same colour.
void drawAliasBadge(QImage& image)
{
    if (image.isNull())
        return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is 45 percent of the width, in the lower left corner: on a 20 by 20 image it is 9
    // wide and starts at y 11.
    const double side = image.width() * 0.45;
    const QRectF box(0, image.height() - side, side, side);
    painter.setPen(QPen(Qt::black, qMax(1.0, side / 10)));
    painter.setBrush(Qt::white);
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    QPainterPath arrow;
    arrow.moveTo(box.x() + side * 0.25, box.bottom() - side * 0.25);
    arrow.quadTo(box.x() + side * 0.3, box.y() + side * 0.35, box.right() - side * 0.25, box.y() + side * 0.3);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrow);
    // Two short strokes from the end of the curve form the arrowhead.
    painter.drawLine(QPointF(box.right() - side * 0.25, box.y() + side * 0.3),
                     QPointF(box.right() - side * 0.45, box.y() + side * 0.18));
    painter.drawLine(QPointF(box.right() - side * 0.25, box.y() + side * 0.3),
                     QPointF(box.right() - side * 0.4, box.y() + side * 0.45));
}

QImage labelSwatchImage(const QSize& size, const QColor& color)
{
    QImage image = blankImage(size);
    // The inset takes 1 from each side, so a width or height of 2 would leave nothing to fill; the
    // image stays transparent.
    if (size.width() < 3 || size.height() < 3)
        return image;
    QPainter painter(&image);
    const QRectF box = QRectF(image.rect()).adjusted(1, 1, -1, -1);
    painter.fillRect(box, color);
    painter.setPen(QPen(color.darker(165), 1));
    // Moving in by half a pixel centres the 1-wide outline on whole pixels, so antialiasing is not
    // needed for a sharp edge.
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    return image;
}

} // namespace organizer
