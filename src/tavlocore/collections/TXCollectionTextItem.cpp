#include "tavlocore/collections/TXCollectionTextItem.h"

#include "tavlocore/figures/TXTextFigure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>

namespace tavlocore {

std::shared_ptr<TXTextFigure> makeCollectionTextItem(const QString& text, const QString& link)
{
    auto figure = TXTextFigure::create();
    TXTextAttributes attributes;
    if (!link.isEmpty())
        attributes.setLink(link);
    figure->setActiveText(TXAttributedString(text, attributes));
    // Fonts need the GUI application; tools without one get an estimate.
    double textWidth = std::ceil(text.size() * kTXDefaultFontSize * 0.6);
    double textHeight = std::ceil(kTXDefaultFontSize * 1.25);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont font(kTXDefaultFontFamily);
        font.setPointSizeF(kTXDefaultFontSize);
        const QFontMetricsF metrics(font);
        textWidth = std::ceil(metrics.horizontalAdvance(text));
        textHeight = std::ceil(metrics.height());
    }
    const double width = textWidth + 2 * figure->internalMargin();
    const double height = textHeight + 2 * figure->internalMargin();
    figure->setBounds(QRectF(0, 0, qMax(width, 24.0), height));
    return figure;
}

} // namespace tavlocore
