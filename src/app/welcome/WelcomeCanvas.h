#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

namespace tavlocore {
class TXBaseDrawing;
class TXBaseFigure;
class TXBaseLayer;
class TXTextFigure;
} // namespace tavlocore

namespace welcome {

// Lays the figures of one idea space of the Welcome project out, in the
// drawing's coordinates (points, origin top left).
class WelcomeCanvas {
public:
    explicit WelcomeCanvas(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing);

    // Plain text, wrapped at `width`; the figure is as tall as its text.
    std::shared_ptr<tavlocore::TXTextFigure> text(const QString& text, const QPointF& topLeft, double width);
    std::shared_ptr<tavlocore::TXTextFigure> heading(const QString& text, const QPointF& topLeft, double width);
    // Lines under a bold title, one figure.
    std::shared_ptr<tavlocore::TXTextFigure> list(const QString& title, const QStringList& lines,
                                                  const QPointF& topLeft, double width);
    // A filled shape (a shape name such as "RoundedRect") with centred text.
    std::shared_ptr<tavlocore::TXTextFigure> shape(const QString& shapeName, const QRectF& bounds, const QColor& fill,
                                                   const QString& text);
    // A straight line with an arrow head, attached to both figures, so it
    // follows them when they move.
    void arrow(const std::shared_ptr<tavlocore::TXBaseFigure>& from, const std::shared_ptr<tavlocore::TXBaseFigure>& to);

private:
    std::shared_ptr<tavlocore::TXTextFigure> textFigure(const QString& text, const QPointF& topLeft, double width,
                                                        double fontSize, bool bold);

    std::shared_ptr<tavlocore::TXBaseDrawing> m_drawing;
    std::shared_ptr<tavlocore::TXBaseLayer> m_layer;
};

} // namespace welcome
