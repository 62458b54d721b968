/*
 * Measures and draws an attributed string by building a temporary QTextDocument for each call, so
 * no layout is cached between calls. Drawing asks for the title rectangle, which in turn measures
 * the text to centre it vertically, and then lays the text out again at that rectangle's width.
 */
#include "controls/text/HVTextFieldCell.h"

#include "controls/text/AttributedTextConverter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QWidget>

namespace controls {

namespace {

void layOut(QTextDocument& document, const tavlocore::TXAttributedString& value, const QFont& font, qreal width)
{
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    setAttributedString(&document, value);
    QTextOption option = document.defaultTextOption();
    // A negative width means no limit: lines do not wrap and the text takes its natural width.
    // Zero still wraps.
    option.setWrapMode(width >= 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    document.setTextWidth(width);
}

} // namespace

QRectF HVTextFieldCell::standardTitleRectForBounds(const QRectF& bounds) const
{
    return bounds.adjusted(kTextPadding, 0, -kTextPadding, 0);
}

QSizeF HVTextFieldCell::attributedStringSize() const
{
    QTextDocument document;
    layOut(document, m_value, m_font, -1);
    return document.documentLayout()->documentSize();
}

QSizeF HVTextFieldCell::cellSizeForBounds(const QRectF& bounds) const
{
    QTextDocument document;
    // Bounds 100 wide leave 96 for the text. Bounds narrower than the padding give 0, since a
    // negative width would turn wrapping off.
    layOut(document, m_value, m_font, qMax<qreal>(0, bounds.width() - 2 * kTextPadding));
    const QSizeF text = document.documentLayout()->documentSize();
    return QSizeF(qMin(bounds.width(), text.width() + 2 * kTextPadding), text.height());
}

QRectF HVTextFieldCell::titleRectForBounds(const QRectF& bounds) const
{
    const qreal textHeight = m_wraps ? cellSizeForBounds(bounds).height() : attributedStringSize().height();
    QRectF title = standardTitleRectForBounds(bounds);
    // In bounds 30 high, text 20 high starts 5 down and the title keeps the remaining 25, so its
    // bottom edge stays on that of the bounds. Text taller than the bounds starts above them.
    const qreal y = bounds.y() + (bounds.height() - textHeight) * 0.5;
    title.setHeight(title.height() - (y - bounds.y()));
    title.moveTop(y);
    return title;
}

void HVTextFieldCell::drawInteriorWithFrameInView(QPainter* painter, const QRectF& frame, QWidget* controlView) const
{
    const QRectF title = titleRectForBounds(frame);
    QTextDocument document;
    layOut(document, m_value, controlView && m_font == QFont() ? controlView->font() : m_font,
           m_wraps ? title.width() : -1);
    painter->save();
    // Cuts off text that overflows the frame. It is set before translating because the frame is in
    // the painter's untranslated coordinates.
    painter->setClipRect(frame);
    painter->translate(title.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    if (controlView)
        context.palette = controlView->palette();
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

} // namespace controls
