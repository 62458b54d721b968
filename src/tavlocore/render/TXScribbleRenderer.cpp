/*
 * Draws a scribble's marks in list order, either straight to a given painter or through an image
 * that keeps them apart from what is already there. drawScribble picks the marks that meet the
 * area. Without erasures they go one by one through drawMark; with erasures imageOfMarks runs the
 * same drawMark on a transparent image, which is then drawn whole. drawMark passes ink on to
 * drawInkStroke, and traceStroke draws the line for ink and eraser strokes alike. No state is kept
 * between calls.
 */
#include "tavlocore/render/TXScribbleRenderer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tavlocore {

namespace {

// Pixels a stroke's own image may take before its scale shrinks.
inline constexpr double kMaximumStrokeLayerPixels = 4096.0 * 4096.0;

QPen penFor(const TXScribblePen& look, double width, const QColor& color)
{
    // Qt takes a pen of width 0 as a cosmetic line, one pixel wide at any zoom, so the width is
    // held at 0.1 or more.
    QPen pen(color, qMax(0.1, width));
    pen.setCapStyle(look.isHighlighter() ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(look.isHighlighter() ? Qt::BevelJoin : Qt::RoundJoin);
    return pen;
}

bool hasVaryingPen(const TXScribblePen& look)
{
    return look.sizePressureSensitive || look.colorPressureSensitive;
}

double pressureAt(const TXScribbleStroke& stroke, qsizetype index)
{
    // A stroke may have fewer pressures than points; the points without one count as full
    // pressure.
    return index < stroke.pressures.size() ? double(stroke.pressures[index]) : 1.0;
}

// The stroke's outline at full opacity, segment by segment where the pen
// follows the pressure.
void traceStroke(QPainter& painter, const TXScribbleStroke& stroke)
{
    const TXScribblePen& look = stroke.pen;
    painter.setBrush(Qt::NoBrush);
    // A path of a single point would draw no line, so a tap becomes a filled dot with the pen's
    // width as its diameter. The stroke must have at least one point, which drawMark checks before
    // it calls.
    if (stroke.points.size() == 1) {
        const double width = look.widthAtPressure(pressureAt(stroke, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.colorAtPressure(pressureAt(stroke, 0)));
        painter.drawEllipse(stroke.points.first(), width / 2, width / 2);
        return;
    }
    if (!hasVaryingPen(look)) {
        QPainterPath path(stroke.points.first());
        for (qsizetype i = 1; i < stroke.points.size(); ++i)
            path.lineTo(stroke.points[i]);
        painter.setPen(penFor(look, look.width, look.color));
        painter.drawPath(path);
        return;
    }
    // Each segment takes the mean of its two ends: pressures 0.4 and 0.8 draw it at 0.6.
    for (qsizetype i = 1; i < stroke.points.size(); ++i) {
        const double pressure = (pressureAt(stroke, i - 1) + pressureAt(stroke, i)) / 2;
        painter.setPen(penFor(look, look.widthAtPressure(pressure), look.colorAtPressure(pressure)));
        painter.drawLine(stroke.points[i - 1], stroke.points[i]);
    }
}

// A translucent stroke whose segments overlap is drawn opaque on an image of
// its own first, so that the joints do not show darker.
void drawInkStroke(QPainter& painter, const TXScribbleStroke& stroke)
{
    const TXScribblePen& look = stroke.pen;
    const bool translucent = look.opacity < 1.0 || look.color.alpha() < 255;
    const QPainter::CompositionMode mode =
        look.isHighlighter() ? QPainter::CompositionMode_Multiply : QPainter::CompositionMode_SourceOver;
    // One path does not overlap itself; only pressure segments need the image.
    if (!translucent || !hasVaryingPen(look)) {
        painter.save();
        painter.setCompositionMode(mode);
        // Multiplied, not set, so that an opacity the caller has put on the painter still counts:
        // 0.5 there and 0.4 on the pen give 0.2.
        painter.setOpacity(painter.opacity() * look.opacity);
        traceStroke(painter, stroke);
        painter.restore();
        return;
    }
    QRectF area = stroke.bounds();
    if (painter.hasClipping())
        area = area.intersected(painter.clipBoundingRect());
    if (area.isEmpty())
        return;
    double scale = painter.deviceTransform().m11() > 0 ? painter.deviceTransform().m11() : 1.0;
    const double pixels = area.width() * area.height() * scale * scale;
    // The pixel count grows with the square of the scale, hence the root: a layer four times too
    // large is drawn at half the scale and stretched when it is put back.
    if (pixels > kMaximumStrokeLayerPixels)
        scale *= std::sqrt(kMaximumStrokeLayerPixels / pixels);
    QImage layer(qMax(1, int(std::ceil(area.width() * scale))), qMax(1, int(std::ceil(area.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter inner(&layer);
        inner.setRenderHint(QPainter::Antialiasing, painter.testRenderHint(QPainter::Antialiasing));
        // Qt applies the later call first: points are moved so that the area starts at the origin,
        // then scaled to layer pixels.
        inner.scale(scale, scale);
        inner.translate(-area.topLeft());
        TXScribbleStroke opaque = stroke;
        // The colour's own alpha is taken out here and comes back as alphaF in the opacity below,
        // once for the whole stroke instead of once per overlapping segment.
        opaque.pen.color.setAlpha(255);
        traceStroke(inner, opaque);
    }
    painter.save();
    painter.setCompositionMode(mode);
    painter.setOpacity(painter.opacity() * look.opacity * look.color.alphaF());
    painter.drawImage(area, layer);
    painter.restore();
}

// Erasing uses CompositionMode_Clear, which empties whatever the painter holds, not only ink. On a
// shared canvas it would cut through the drawing below, so marks that erase may come here only
// with a painter on an image of their own, as imageOfMarks sets up.
void drawMark(QPainter& painter, const TXScribbleStroke& mark)
{
    switch (mark.kind) {
    case TXScribbleStroke::Kind::Image:
        painter.drawImage(mark.rect, mark.image);
        break;
    case TXScribbleStroke::Kind::Erasure:
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(mark.rect, Qt::transparent);
        painter.restore();
        break;
    case TXScribbleStroke::Kind::Stroke:
        // traceStroke reads the first point, so a stroke without points must stop here.
        if (mark.points.isEmpty())
            break;
        if (mark.pen.eraser) {
            painter.save();
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            traceStroke(painter, mark);
            painter.restore();
        } else {
            drawInkStroke(painter, mark);
        }
        break;
    }
}

bool meets(const TXScribbleStroke& mark, const QRectF& area, bool everything)
{
    return everything || mark.bounds().intersects(area);
}

} // namespace

void TXScribbleRenderer::drawScribble(QPainter& painter, const TXBaseScribble& scribble, const QRectF& area)
{
    // This flag is passed on to meets, since an empty rectangle intersects nothing and would
    // otherwise drop every mark.
    const bool everything = !area.isValid() || area.isEmpty();
    const auto& marks = scribble.strokes();
    // The stroke being drawn shows as the last mark.
    const TXScribbleStroke* current =
        scribble.isStroking() && !scribble.currentStroke().points.isEmpty() ? &scribble.currentStroke() : nullptr;
    if (current && !meets(*current, area, everything))
        current = nullptr;
    bool erasing = false;
    QRectF inked;
    // Finds out in one go whether a mark in the area erases and how far the ink reaches. Erasures
    // do not widen the ink's bounds, as they add nothing to see.
    const auto consider = [&](const TXScribbleStroke& mark) {
        if (!meets(mark, area, everything))
            return;
        if (mark.erases())
            erasing = true;
        else
            inked = inked.isNull() ? mark.bounds() : inked.united(mark.bounds());
    };
    for (const TXScribbleStroke& mark : marks)
        consider(mark);
    if (current)
        consider(*current);
    // With no ink in the area, erasures have nothing to act on.
    if (inked.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!erasing) {
        for (const TXScribbleStroke& mark : marks) {
            if (meets(mark, area, everything))
                drawMark(painter, mark);
        }
        // Drawn after the finished marks, so that it lies on top of them.
        if (current)
            drawMark(painter, *current);
    } else {
        // Only the part that is drawn gets pixels, at the painter's scale.
        QRectF region = everything ? inked : inked.intersected(area);
        if (painter.hasClipping())
            region = region.intersected(painter.clipBoundingRect());
        const double scale = painter.deviceTransform().m11() > 0 ? painter.deviceTransform().m11() : 1.0;
        std::vector<TXScribbleStroke> withCurrent;
        // imageOfMarks takes a single list, so the marks are copied only while a stroke is in
        // progress. It goes last because an eraser stroke must clear the marks before it.
        if (current) {
            withCurrent = marks;
            withCurrent.push_back(*current);
        }
        // The image is made for the same aligned rectangle it is drawn into below, so ink does not
        // shift: a region from 1.2 to 4.7 becomes 1 to 5 in both places.
        const QImage image = imageOfMarks(current ? withCurrent : marks, region.toAlignedRect(), scale);
        if (!image.isNull())
            painter.drawImage(QRectF(region.toAlignedRect()), image);
    }
    painter.restore();
}

QImage TXScribbleRenderer::imageOfMarks(const std::vector<TXScribbleStroke>& marks, const QRectF& rect, double scale)
{
    const QRectF area = rect.normalized();
    // A region that clipping has left empty ends here too, and drawScribble then draws nothing.
    if (!area.isValid() || area.isEmpty() || !std::isfinite(scale) || scale <= 0)
        return QImage();
    const double longest = qMax(area.width(), area.height()) * scale;
    // Both sides shrink by the same factor, so the picture keeps its proportions: a longest side
    // of twice the limit halves the scale.
    if (longest > kTXScribbleMaximumImageSide)
        scale *= kTXScribbleMaximumImageSide / longest;
    QImage image(qMax(1, int(std::ceil(area.width() * scale))), qMax(1, int(std::ceil(area.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    painter.setClipRect(area);
    // The order matters: an erasure clears the marks before it and leaves those after it whole.
    for (const TXScribbleStroke& mark : marks) {
        if (mark.bounds().intersects(area))
            drawMark(painter, mark);
    }
    return image;
}

QRect TXScribbleRenderer::opaqueBounds(const QImage& image)
{
    if (image.isNull())
        return QRect();
    // The conversion makes every pixel a 32-bit value, which reading the rows as QRgb relies on.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The box starts inside out, so the first pixel with any alpha sets all four sides, and right
    // stays at -1 when there is none.
    int left = pixels.width(), top = pixels.height(), right = -1, bottom = -1;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return QRect();
    // QRect counts both corners as inside: left 2 and right 5 give a width of 4.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace tavlocore
