/*
 * Makes text figures sized to fit their text, measuring it in the default font.
 */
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
    const QSizeF textSize = defaultFontTextSize(text);
    const double width = textSize.width() + 2 * figure->internalMargin();
    const double height = textSize.height() + 2 * figure->internalMargin();
    // Empty or very short text still gets a width of 24. The height needs no such floor, because
    // it follows the font and not the text.
    figure->setBounds(QRectF(0, 0, qMax(width, 24.0), height));
    return figure;
}

// Measures the text as a single line and rounds up, so fractions are not cut off. As an example of
// the estimate, 5 characters at a font size of 10 would give 30 by 13.
QSizeF defaultFontTextSize(const QString& text)
{
    // Fonts need the GUI application; tools without one get an estimate.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QSizeF(std::ceil(text.size() * kTXDefaultFontSize * 0.6), std::ceil(kTXDefaultFontSize * 1.25));
    QFont font(kTXDefaultFontFamily);
    font.setPointSizeF(kTXDefaultFontSize);
    const QFontMetricsF metrics(font);
    return QSizeF(std::ceil(metrics.horizontalAdvance(text)), std::ceil(metrics.height()));
}

} // namespace tavlocore
