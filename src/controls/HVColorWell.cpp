/*
 * Shows a colour as a swatch on a push button and edits it through one QColorDialog at a time,
 * opened by a click. The setters only store their value and call update(); paintEvent then works
 * out the swatch from m_color, the three embolden percentages and the letter flag. A colour
 * confirmed in the dialog comes back through takeColorFromDialog, which stores it and then
 * announces it, whereas setColor announces nothing. The object name is part of the key for the
 * stored colour, so it has to be set before setDefaultShiftColor is called.
 */
#include "controls/HVColorWell.h"

#include "hvcore/DerivedColors.h"
#include "platform/UserDefaults.h"

#include <QColorDialog>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionButton>

namespace controls {

HVColorWell::HVColorWell(QWidget* parent)
    : QPushButton(parent)
{
    // The 5-unit inset in paintEvent leaves a 24 by 12 swatch of this size.
    setFixedSize(34, 22);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QPushButton::clicked, this, &HVColorWell::openColorDialog);
}

void HVColorWell::setColor(const QColor& color)
{
    // QColor equality also compares the colour model, so the same shade given as HSV instead of
    // RGB counts as a change and repaints.
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void HVColorWell::setStartGradientEmboldenPercentage(double percentage)
{
    m_startEmbolden = percentage;
    update();
}

void HVColorWell::setMiddleGradientEmboldenPercentage(double percentage)
{
    m_middleEmbolden = percentage;
    update();
}

void HVColorWell::setEndGradientEmboldenPercentage(double percentage)
{
    m_endEmbolden = percentage;
    update();
}

void HVColorWell::setDefaultShiftColor(const QColor& color)
{
    QColor shown = color;
    if (!objectName().isEmpty()) {
        const QString stored = platform::UserDefaults::standardUserDefaults().stringForKey(
            QStringLiteral("%1 Last Used Color").arg(objectName()));
        // A stored string that does not parse as a colour leaves the caller's colour in place.
        if (QColor::isValidColorName(stored))
            shown = QColor::fromString(stored);
    }
    m_defaultShiftColor = shown;
    setColor(shown);
}

void HVColorWell::setLetterAEnabled(bool enabled)
{
    m_letterAEnabled = enabled;
    update();
}

QColorDialog* HVColorWell::colorDialog() const
{
    return m_dialog;
}

QColor HVColorWell::emboldenedColor(double percentage) const
{
    if (percentage <= 0)
        return m_color;
    return hvcore::emboldenedColorByPercentage(m_color, percentage);
}

void HVColorWell::openColorDialog()
{
    // WA_DeleteOnClose destroys the dialog when it closes and the QPointer then turns null, so a
    // later click builds a new one that starts from the current colour.
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    m_dialog = new QColorDialog(m_color, this);
    m_dialog->setObjectName(QStringLiteral("ColorPanel"));
    m_dialog->setOption(QColorDialog::ShowAlphaChannel);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // colorSelected comes only when the user confirms, so cancelling leaves the well as it was.
    connect(m_dialog, &QColorDialog::colorSelected, this, &HVColorWell::takeColorFromDialog);
    m_dialog->open();
}

void HVColorWell::takeColorFromDialog(const QColor& color)
{
    setColor(color);
    // Sent even if the confirmed colour equals the old one, because the early return in setColor
    // does not reach this far.
    emit colorChanged(m_color);
    sendActionFrom(this);
}

void HVColorWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const QRectF swatch = QRectF(rect()).adjusted(5, 5, -5, -5);
    if (!isEnabled())
        painter.setOpacity(0.5);
    // Tested before the gradient, so a fully transparent colour is struck through whatever the
    // percentages are.
    if (m_color.alpha() == 0) {
        // The clear colour: white, struck through.
        painter.fillRect(swatch, Qt::white);
        painter.setPen(QPen(Qt::red, 1.5));
        painter.drawLine(swatch.bottomLeft(), swatch.topRight());
    } else if (hasGradient()) {
        QLinearGradient gradient(swatch.topLeft(), swatch.topRight());
        // A stop at 0 keeps the plain colour: with 0, 0 and 0.5 the left half is flat and the
        // shading runs from the middle to the right edge.
        gradient.setColorAt(0, emboldenedColor(m_startEmbolden));
        gradient.setColorAt(0.5, emboldenedColor(m_middleEmbolden));
        gradient.setColorAt(1, emboldenedColor(m_endEmbolden));
        painter.fillRect(swatch, gradient);
    } else {
        painter.fillRect(swatch, m_color);
    }
    if (m_letterAEnabled) {
        // Dark or light, whichever reads on the colour; a clear swatch shows white.
        painter.setPen(m_color.alpha() == 0 ? QColor(Qt::black) : hvcore::appropriateLabelColor(m_color));
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(swatch, Qt::AlignCenter, QStringLiteral("A"));
    }
    // Undoes the dimming of a disabled well, so the border is drawn at full strength.
    painter.setOpacity(1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(swatch);
}

} // namespace controls
