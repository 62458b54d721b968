/*
 * Draws a drawing as plain rectangles scaled to fit, and builds a byte key from the same inputs.
 * Picture and key share the helpers for canvas, background, figure choice and frame colours, which
 * is what keeps them in step. Anything new that the picture reads must also go into the key, or a
 * change of it would go unnoticed.
 */
#include "tavlocore/project/TXProjectSketch.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <QPainter>

#include <algorithm>

namespace tavlocore {

namespace {
// Beyond this many frames a small picture shows nothing more, and each
// save of the first idea space redraws it.
constexpr size_t kMaximumFigures = 2000;

// The front-most figures, front to back.
std::vector<const TXBaseFigure*> sketchedFigures(const TXBaseDrawing& drawing)
{
    std::vector<const TXBaseFigure*> shown;
    const TXLayerList layers = drawing.layersFrontToBack();
    // The limit runs across all layers together: with 2,500 visible figures the 500 rearmost are
    // left out. Figures lie back to front within a layer, so each list is read in reverse. The
    // pointers own nothing and hold only while the drawing keeps its figures.
    for (auto layer = layers.cbegin(); layer != layers.cend() && shown.size() < kMaximumFigures; ++layer) {
        if ((*layer)->isHidden())
            continue;
        const TXFigureList& figures = (*layer)->figures();
        for (auto it = figures.crbegin(); it != figures.crend() && shown.size() < kMaximumFigures; ++it)
            shown.push_back(it->get());
    }
    return shown;
}

struct SketchedFrame {
    QColor pen;
    QColor fill; // invalid: no fill
    QRectF bounds;
};

SketchedFrame frameOfFigure(const TXBaseFigure& figure)
{
    SketchedFrame frame{figure.penColor(), QColor(), figure.drawingBounds()};
    // A figure without a visible pen gets a gray frame, as it could otherwise leave no trace in
    // the picture.
    if (!frame.pen.isValid() || frame.pen.alpha() == 0)
        frame.pen = QColor(128, 128, 128);
    if (figure.fillStyle() != 0 && figure.fillColor().isValid())
        frame.fill = figure.fillColor();
    return frame;
}

QColor backgroundOfDrawing(const TXBaseDrawing& drawing)
{
    return drawing.fillColor().isValid() ? drawing.fillColor() : QColor(Qt::white);
}

QSizeF canvasOfDrawing(const TXBaseDrawing& drawing)
{
    const QSizeF canvas = drawing.size();
    // A width or height of zero would make the scale a division by zero.
    return canvas.isEmpty() ? kTXDefaultDrawingSize : canvas;
}
} // namespace

QImage sketchOfDrawing(const TXBaseDrawing& drawing, const QSize& size)
{
    if (size.isEmpty())
        return {};
    const QSizeF canvas = canvasOfDrawing(drawing);
    // The smaller ratio fits both sides: a canvas of 1000 by 500 in a size of 200 by 200 gives
    // min(0.2, 0.4) = 0.2, and an image of 200 by 100.
    const double scale = std::min(size.width() / canvas.width(), size.height() / canvas.height());
    // A very flat canvas would round down to no pixels: 10000 by 10 in 100 by 100 gives a height
    // of 0.1, which is raised to 1.
    const QSize pixels(std::max(1, int(canvas.width() * scale)), std::max(1, int(canvas.height() * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(backgroundOfDrawing(drawing));
    QPainter painter(&image);
    painter.scale(scale, scale);
    const std::vector<const TXBaseFigure*> shown = sketchedFigures(drawing);
    // The list runs front to back, so it is painted in reverse to let front figures cover those
    // behind.
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        const SketchedFrame frame = frameOfFigure(**it);
        // A pen of width 0 is cosmetic in Qt: it stays one pixel wide whatever the painter's
        // scale.
        painter.setPen(QPen(frame.pen, 0));
        if (frame.fill.isValid())
            painter.setBrush(frame.fill);
        else
            painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame.bounds);
    }
    return image;
}

QByteArray sketchKeyOfDrawing(const TXBaseDrawing& drawing, const QSize& size)
{
    // The frames themselves, not a digest of them: each save of the first
    // idea space asks, and comparing them costs less than hashing them.
    QByteArray frames;
    // Copies the value's raw bytes, so it suits only plain values without padding or pointers.
    const auto add = [&frames](const auto& value) {
        frames.append(reinterpret_cast<const char*>(&value), qsizetype(sizeof value));
    };
    const QSizeF canvas = canvasOfDrawing(drawing);
    const std::vector<const TXBaseFigure*> shown = sketchedFigures(drawing);
    // Each figure adds seven values of 8 bytes, 56 in all; the 48 amply covers the size, canvas
    // and background in front.
    frames.reserve(qsizetype(48 + shown.size() * 56));
    add(size.width());
    add(size.height());
    add(canvas.width());
    add(canvas.height());
    add(backgroundOfDrawing(drawing).rgba64());
    for (const TXBaseFigure* figure : shown) {
        const SketchedFrame frame = frameOfFigure(*figure);
        add(frame.pen.rgba64());
        add(frame.fill.isValid() ? frame.fill.rgba64() : QRgba64::fromRgba64(0));
        // Tells a figure without fill from one whose fill colour is all zero bits, as both add the
        // same colour value.
        add(quint64(frame.fill.isValid()));
        add(frame.bounds.x());
        add(frame.bounds.y());
        add(frame.bounds.width());
        add(frame.bounds.height());
    }
    return frames;
}

} // namespace tavlocore
