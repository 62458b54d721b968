#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>

class QPainter;
class QWidget;

namespace controls {

// A text cell that draws its text centred vertically in its frame, for
// controls and item views that draw cells.
class HVTextFieldCell {
public:
    tavlocore::TXAttributedString attributedStringValue() const { return m_value; }
    void setAttributedStringValue(const tavlocore::TXAttributedString& value) { m_value = value; }
    void setStringValue(const QString& string) { m_value = tavlocore::TXAttributedString(string); }
    QFont font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }
    // Word wrapping, else one line.
    bool wraps() const { return m_wraps; }
    void setWraps(bool wraps) { m_wraps = wraps; }

    // The standard title rectangle: the bounds less the text padding.
    QRectF standardTitleRectForBounds(const QRectF& bounds) const;
    QSizeF attributedStringSize() const;
    QSizeF cellSizeForBounds(const QRectF& bounds) const;
    QRectF titleRectForBounds(const QRectF& bounds) const;
    void drawInteriorWithFrameInView(QPainter* painter, const QRectF& frame, QWidget* controlView) const;

    static constexpr qreal kTextPadding = 2;

private:
    tavlocore::TXAttributedString m_value;
    QFont m_font;
    bool m_wraps = false;
};

} // namespace controls
