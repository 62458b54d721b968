// The idea space's background, page-break colour, growth, orientation and
// presentation transition.
#include "tavlocore/drawing/TXBaseDrawing.h"

#include "tavlocore/preferences/TXPreferences.h"

#include "platform/UndoManager.h"

#include <cmath>

namespace tavlocore {

template <typename Value>
void TXBaseDrawing::setFieldRegisteringUndo(Value TXBaseDrawing::*field, const Value& value, bool look)
{
    if (this->*field == value || !canChange())
        return;
    if (look)
        lookWillChange();
    if (undoManager()) {
        std::weak_ptr<TXBaseDrawing> weak = weak_from_this();
        registerUndo([weak, field, old = this->*field, look]() {
            if (auto drawing = weak.lock())
                drawing->setFieldRegisteringUndo(field, old, look);
        });
    }
    this->*field = value;
    didChange(true);
}

void TXBaseDrawing::setFillColor(const QColor& color)
{
    // Every invalid colour is the same "none".
    setFieldRegisteringUndo(&TXBaseDrawing::m_fillColor, color.isValid() ? color : QColor(), true);
}

void TXBaseDrawing::setBackgroundFillStyle(int style)
{
    if (style < kTXBackgroundFillSolid || style > kTXBackgroundFillRadialGradient)
        return;
    setFieldRegisteringUndo(&TXBaseDrawing::m_backgroundFillStyle, style, true);
}

void TXBaseDrawing::setFillGradient(const QGradientStops& stops)
{
    QGradientStops bounded;
    for (const QGradientStop& stop : stops) {
        if (std::isfinite(stop.first) && stop.second.isValid())
            bounded.append({qBound(0.0, stop.first, 1.0), stop.second});
    }
    setFieldRegisteringUndo(&TXBaseDrawing::m_fillGradient, bounded, true);
}

void TXBaseDrawing::setGradientAngleInDegrees(float degrees)
{
    if (!std::isfinite(degrees))
        return;
    setFieldRegisteringUndo(&TXBaseDrawing::m_gradientAngleInDegrees, degrees, true);
}

void TXBaseDrawing::setGradientRelativeCenterPosition(const QPointF& position)
{
    if (!std::isfinite(position.x()) || !std::isfinite(position.y()))
        return;
    setFieldRegisteringUndo(&TXBaseDrawing::m_gradientRelativeCenterPosition, position, true);
}

void TXBaseDrawing::setBackgroundImage(const QImage& image)
{
    // QImage compares pixel by pixel; the same picture set again is no change.
    if (image.isNull() && m_backgroundImage.isNull())
        return;
    setFieldRegisteringUndo(&TXBaseDrawing::m_backgroundImage, image, true);
}

void TXBaseDrawing::setBackgroundImageTechnique(int technique)
{
    if (technique < kTXBackgroundImageStretch || technique > kTXBackgroundImageTile)
        return;
    setFieldRegisteringUndo(&TXBaseDrawing::m_backgroundImageTechnique, technique, true);
}

void TXBaseDrawing::setBackgroundImageOpacity(float opacity)
{
    if (!std::isfinite(opacity))
        return;
    setFieldRegisteringUndo(&TXBaseDrawing::m_backgroundImageOpacity, qBound(0.0f, opacity, 1.0f), true);
}

void TXBaseDrawing::setPageBreakColor(const QColor& color)
{
    if (!color.isValid())
        return;
    setFieldRegisteringUndo(&TXBaseDrawing::m_pageBreakColor, color, true);
}

void TXBaseDrawing::setAutoGrowVertically(int grow)
{
    setFieldRegisteringUndo(&TXBaseDrawing::m_autoGrowVertically, grow, false);
}

void TXBaseDrawing::setAutoGrowHorizontally(int grow)
{
    setFieldRegisteringUndo(&TXBaseDrawing::m_autoGrowHorizontally, grow, false);
}

void TXBaseDrawing::setOrientation(int orientation)
{
    if (orientation < -1 || orientation > 1)
        return;
    setFieldRegisteringUndo(&TXBaseDrawing::m_orientation, orientation, false);
}

void TXBaseDrawing::setTransitionTypeSpecifier(qint32 type, const QString& specifier)
{
    if (type != kTXTransitionTypeDefault && type != kTXTransitionTypeNone && type != kTXTransitionTypeAnimated)
        return;
    QString name = type == kTXTransitionTypeAnimated ? specifier : QString();
    TXPreferences::checkForDeprecatedTransitionOfType(&type, &name);
    if ((type == m_transitionType && name == m_transitionSpecifier) || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseDrawing> weak = weak_from_this();
        registerUndo([weak, oldType = m_transitionType, oldName = m_transitionSpecifier]() {
            if (auto drawing = weak.lock())
                drawing->setTransitionTypeSpecifier(oldType, oldName);
        });
    }
    m_transitionType = type;
    m_transitionSpecifier = name;
    didChange(true);
}

} // namespace tavlocore
