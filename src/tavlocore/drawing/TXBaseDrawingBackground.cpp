// The idea space's background, page-break colour, growth, orientation and
// presentation transition.
#include "tavlocore/drawing/TXBaseDrawing.h"

#include "tavlocore/figures/TXFigureStyle.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/render/TXImageFiles.h"

#include "platform/UndoManager.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace tavlocore {

namespace {

// Decides whether a setter has anything to do; a type needs its own specialisation where plain ==
// is too loose or too slow.
template <typename Value>
bool isSameValue(const Value& a, const Value& b)
{
    return a == b;
}

// QPointF's == is fuzzy; a small move of the centre is a change.
template <>
bool isSameValue(const QPointF& a, const QPointF& b)
{
    return a.x() == b.x() && a.y() == b.y();
}

// Copies that share pixel data share a cache key, so the costly pixel comparison runs only when
// the keys differ.
template <>
bool isSameValue(const QImage& a, const QImage& b)
{
    return a.cacheKey() == b.cacheKey() || a == b;
}

} // namespace

// The shared path of the single-field setters. Undo calls this same method with the old value,
// which registers the opposite step in turn, and that is how redo comes about. Callers must
// range-check and normalise the value first, since nothing here does.
template <typename Value>
void TXBaseDrawing::setFieldRegisteringUndo(Value TXBaseDrawing::*field, const Value& value, bool look)
{
    if (isSameValue(this->*field, value) || !canChange())
        return;
    // Has to run while the field still holds the old value.
    if (look)
        lookWillChange();
    if (undoManager()) {
        // A weak pointer keeps the undo entry from owning the drawing; once the drawing is gone,
        // the entry does nothing.
        std::weak_ptr<TXBaseDrawing> weak = weak_from_this();
        // The old value is copied into the closure here, before the assignment below overwrites
        // it.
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
    // Stops are sanitised before the comparison, so input that cleans up to the stored stops
    // registers no undo.
    setFieldRegisteringUndo(&TXBaseDrawing::m_fillGradient, TXFigureStyle::sanitizedGradientStops(stops), true);
}

void TXBaseDrawing::setGradientAngleInDegrees(float degrees)
{
    // NaN never equals itself, so a stored NaN would make each later call look like a change.
    if (!std::isfinite(degrees))
        return;
    // The remainder keeps its sign: 450 becomes 90 and 360 becomes 0, but -90 stays -90 and
    // differs from 270.
    setFieldRegisteringUndo(&TXBaseDrawing::m_gradientAngleInDegrees, std::fmod(degrees, 360.0f), true);
}

void TXBaseDrawing::setGradientRelativeCenterPosition(const QPointF& position)
{
    if (!std::isfinite(position.x()) || !std::isfinite(position.y()))
        return;
    // Each axis is limited separately: (1.5, -0.25) becomes (1, -0.25). Clamping would let NaN
    // through, hence the check above.
    const QPointF clamped(std::clamp(position.x(), -1.0, 1.0), std::clamp(position.y(), -1.0, 1.0));
    setFieldRegisteringUndo(&TXBaseDrawing::m_gradientRelativeCenterPosition, clamped, true);
}

void TXBaseDrawing::setBackgroundImage(const QImage& image)
{
    // QImage compares pixel by pixel; the same picture set again is no change.
    if (image.isNull() && m_backgroundImage.isNull())
        return;
    setFieldRegisteringUndo(&TXBaseDrawing::m_backgroundImage, image.isNull() ? QImage() : image, true);
}

// Encodes on first request and keeps the result until the picture's cache key changes.
QByteArray TXBaseDrawing::backgroundImagePNGData() const
{
    if (m_backgroundImage.isNull())
        return QByteArray();
    // Undo puts pictures back without telling: the data is known by the
    // picture it was made of.
    if (m_backgroundImagePNGData.isEmpty() || m_backgroundImagePNGKey != m_backgroundImage.cacheKey()) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        if (!m_backgroundImage.save(&buffer, "PNG"))
            data.clear();
        // A failed encoding is stored as empty data, which the test above treats as missing, so
        // the next call tries again.
        m_backgroundImagePNGData = data;
        m_backgroundImagePNGKey = m_backgroundImage.cacheKey();
    }
    return m_backgroundImagePNGData;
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

// Returns a null image for empty data, an unreadable or oversized header, or a failed decode. The
// format is left for the reader to detect.
QImage TXBaseDrawing::backgroundImageFromData(const QByteArray& data)
{
    if (data.isEmpty())
        return QImage();
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is checked before any pixel is decoded.
    const QSize size = reader.size();
    // The product is widened to 64 bits first: 50000 by 50000 is 2,500,000,000, more than a 32-bit
    // int holds.
    if (!size.isValid() || qint64(size.width()) * size.height() > kTXMaximumImagePixels)
        return QImage();
    return reader.read();
}

// Returns true only if some field differed. Each differing field goes through its own undo
// registration and change notice.
bool TXBaseDrawing::takeBackgroundFrom(const TXBaseDrawing& other)
{
    // Checked up front because the field setter refuses silently, and changed would then be
    // reported wrongly.
    if (!canChange())
        return false;
    bool changed = false;
    // A generic lambda, as the member pointers have different types.
    const auto take = [&](auto field) {
        if (!isSameValue(this->*field, other.*field)) {
            setFieldRegisteringUndo(field, other.*field, true);
            changed = true;
        }
    };
    take(&TXBaseDrawing::m_backgroundFillStyle);
    take(&TXBaseDrawing::m_fillColor);
    take(&TXBaseDrawing::m_fillGradient);
    take(&TXBaseDrawing::m_gradientAngleInDegrees);
    take(&TXBaseDrawing::m_gradientRelativeCenterPosition);
    take(&TXBaseDrawing::m_backgroundImage);
    take(&TXBaseDrawing::m_backgroundImageTechnique);
    take(&TXBaseDrawing::m_backgroundImageOpacity);
    take(&TXBaseDrawing::m_pageBreakColor);
    return changed;
}

void TXBaseDrawing::setPageBreakColor(const QColor& color)
{
    // Unlike the fill colour, an invalid colour is refused here rather than stored as "none".
    if (!color.isValid())
        return;
    setFieldRegisteringUndo(&TXBaseDrawing::m_pageBreakColor, color, true);
}

void TXBaseDrawing::setAutoGrowVertically(int grow)
{
    // Passes false for look, so lookWillChange is skipped; any int is stored.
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

// Type and specifier change together under one undo step, so this does not use the single-field
// setter.
void TXBaseDrawing::setTransitionTypeSpecifier(qint32 type, const QString& specifier)
{
    // Pairs older versions wrote come in their current form.
    QString name = specifier;
    // May rewrite both values, so it must precede the type check.
    TXPreferences::checkForDeprecatedTransitionOfTypeSpecifier(&type, &name);
    if (type != kTXTransitionTypeDefault && type != kTXTransitionTypeNone && type != kTXTransitionTypeAnimated)
        return;
    // Only the animated type keeps a specifier; clearing it first makes two "none" settings with
    // different names compare equal.
    if (type != kTXTransitionTypeAnimated)
        name.clear();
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
