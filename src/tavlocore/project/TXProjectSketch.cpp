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
} // namespace

QImage sketchOfDrawing(const TXBaseDrawing& drawing, const QSize& size)
{
    if (size.isEmpty())
        return {};
    QSizeF canvas = drawing.size();
    if (canvas.isEmpty())
        canvas = kTXDefaultDrawingSize;
    const double scale = std::min(size.width() / canvas.width(), size.height() / canvas.height());
    const QSize pixels(std::max(1, int(canvas.width() * scale)), std::max(1, int(canvas.height() * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(drawing.fillColor().isValid() ? drawing.fillColor() : QColor(Qt::white));
    QPainter painter(&image);
    painter.scale(scale, scale);
    // The front-most figures, drawn back to front.
    std::vector<const TXBaseFigure*> shown;
    const TXLayerList layers = drawing.layersFrontToBack();
    for (auto layer = layers.cbegin(); layer != layers.cend() && shown.size() < kMaximumFigures; ++layer) {
        if ((*layer)->isHidden())
            continue;
        const TXFigureList& figures = (*layer)->figures();
        for (auto it = figures.crbegin(); it != figures.crend() && shown.size() < kMaximumFigures; ++it)
            shown.push_back(it->get());
    }
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        const TXBaseFigure* figure = *it;
        QColor pen = figure->penColor();
        if (!pen.isValid() || pen.alpha() == 0)
            pen = QColor(128, 128, 128);
        painter.setPen(QPen(pen, 0));
        if (figure->fillStyle() != 0 && figure->fillColor().isValid())
            painter.setBrush(figure->fillColor());
        else
            painter.setBrush(Qt::NoBrush);
        painter.drawRect(figure->drawingBounds());
    }
    return image;
}

} // namespace tavlocore
