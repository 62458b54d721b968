/*
 * Takes over the painting of a combo box through an event filter: the style draws the box, then
 * the cell draws the title itself. The title passes through a step that may drop the default
 * suffix, and is placed by the cell's own font metrics. Installing the cell in another combo box,
 * or in none, first detaches it from the current one.
 */
#include "controls/text/TXPlainTitlePopUpButtonCell.h"

#include "platform/Localization.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <cmath>

namespace controls {

TXPlainTitlePopUpButtonCell::TXPlainTitlePopUpButtonCell(QObject* parent)
    : QObject(parent)
{
}

void TXPlainTitlePopUpButtonCell::installInPopUpButton(QComboBox* popUpButton)
{
    // The guarded pointer turns null when the combo box is destroyed, so no filter is removed from
    // a dead object.
    if (m_popUpButton)
        m_popUpButton->removeEventFilter(this);
    m_popUpButton = popUpButton;
    if (popUpButton) {
        popUpButton->installEventFilter(this);
        popUpButton->update();
    }
}

QString TXPlainTitlePopUpButtonCell::titleForDrawingInView(const QString& title, const QWidget* controlView) const
{
    QString text = title;
    const auto* popUp = qobject_cast<const QComboBox*>(controlView);
    // A represented object that is not a string counts as none, and the title is then drawn as
    // given.
    const QString identifier = m_representedObject.typeId() == QMetaType::QString ? m_representedObject.toString()
                                                                                  : QString();
    // The comparison uses the data of the combo box's current item, not an item looked up by
    // title. If the localized word is "default", "Serif (default)" is drawn as "Serif" while that
    // item is current.
    if (popUp && !identifier.isEmpty() && popUp->currentData().toString() == identifier) {
        const QString suffix = QStringLiteral(" (%1)").arg(platform::localizedString("default"));
        if (text.endsWith(suffix))
            text.chop(suffix.size());
    }
    return text;
}

QFont TXPlainTitlePopUpButtonCell::titleFont() const
{
    // An explicit font wins outright; the control size matters only without one.
    if (m_font)
        return *m_font;
    QFont system = QApplication::font();
    switch (m_controlSize) {
    case ControlSize::Small: system.setPointSizeF(11); break;
    case ControlSize::Mini: system.setPointSizeF(9); break;
    default: system.setPointSizeF(13); break;
    }
    return system;
}

QRectF TXPlainTitlePopUpButtonCell::titleRectWithFrameInView(const QRectF& frame, const QWidget* controlView) const
{
    const QFontMetricsF metrics(titleFont());
    const qreal height = std::ceil(metrics.ascent() + metrics.descent());
    const QRectF bounds = controlView ? QRectF(controlView->rect()) : QRectF();
    // The vertical place comes from the whole view, not from the frame, which gives just x and
    // width. With a view 24 high and text 16 high, 12 - 8 - 1 puts the top at 3, one unit above
    // centre.
    const qreal y = std::floor(bounds.y() + bounds.height() * 0.5 - height * 0.5) - 1;
    return QRectF(frame.x(), y, frame.width(), height);
}

QRectF TXPlainTitlePopUpButtonCell::drawTitleWithFrameInView(QPainter* painter, const QString& title,
                                                             const QRectF& frame, QWidget* controlView) const
{
    const QString text = titleForDrawingInView(title, controlView);
    const QRectF rect = titleRectWithFrameInView(frame, controlView);
    const QPalette palette = controlView ? controlView->palette() : QApplication::palette();
    // Saving and restoring keeps the title's font and pen from leaking into later drawing by the
    // caller.
    painter->save();
    painter->setFont(titleFont());
    painter->setPen(palette.color(QPalette::ButtonText));
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
    return rect;
}

bool TXPlainTitlePopUpButtonCell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_popUpButton || event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    QComboBox* popUp = m_popUpButton;
    QStylePainter painter(popUp);
    QStyleOptionComboBox option;
    option.initFrom(popUp);
    option.editable = popUp->isEditable();
    option.frame = popUp->hasFrame();
    option.subControls = QStyle::SC_All;
    // The button without its own title; the cell draws that.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The style says where the title belongs, so it stays clear of the arrow.
    const QRect field = popUp->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popUp);
    drawTitleWithFrameInView(&painter, popUp->currentText(), field, popUp);
    // Answering true stops the event here; otherwise the combo box would paint itself, title
    // included, over this drawing.
    return true;
}

} // namespace controls
