/*
 * Implements a swatch button that borrows the shared colour panel while it is active. A click or
 * Space runs toggleActivation(), and m_active records whether this well holds the panel. Colours
 * travel both ways: setColor() pushes to the panel while active, and takeColorFromPanel() brings
 * the user's choice back and sends the action. The panel's setColor() sends nothing, which keeps
 * this exchange from looping.
 */
#include "controls/colour/ColorWell.h"

#include "controls/colour/ColorPanel.h"
#include "hvcore/ColorConversions.h"
#include "platform/ActionDispatch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace controls {

ColorWell::ColorWell(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ColorWell::~ColorWell()
{
    // Checking for existence first keeps a dying well from creating the panel just to leave it.
    if (m_active && ColorPanel::sharedColorPanelExists())
        ColorPanel::sharedColorPanel()->releaseColorWell(this);
}

void ColorWell::setColor(const QColor& color)
{
    if (!color.isValid())
        return;
    m_color = color;
    if (m_active)
        ColorPanel::sharedColorPanel()->setColor(color);
    update();
}

void ColorWell::activate(bool exclusive)
{
    // Every well binds the panel alone, as wells never share it here.
    Q_UNUSED(exclusive);
    ColorPanel* panel = ColorPanel::sharedColorPanel();
    m_active = true;
    // Binding first makes the previous well let go before the panel takes this well's colour, so
    // that well does not receive it.
    panel->bindColorWell(this);
    panel->setColor(m_color);
    panel->orderFront();
    update();
}

void ColorWell::deactivate()
{
    if (!m_active)
        return;
    // Cleared before the panel is told, so a nested call returns at the check above.
    m_active = false;
    if (ColorPanel::sharedColorPanelExists())
        ColorPanel::sharedColorPanel()->releaseColorWell(this);
    update();
}

void ColorWell::takeColorFromPanel(const QColor& color)
{
    if (!color.isValid())
        return;
    setColor(color);
    sendAction();
}

bool ColorWell::sendActionTo(const QString& action, QObject* target)
{
    // Emitted even when the action is empty; the false result then means just that no action went
    // out.
    emit colorChanged(m_color);
    if (action.isEmpty())
        return false;
    return platform::sendAction(action, target, this);
}

QSize ColorWell::sizeHint() const
{
    return {44, 23};
}

void ColorWell::mouseDown(QMouseEvent* event)
{
    standardMouseDown(event);
}

void ColorWell::standardMouseDown(QMouseEvent* event)
{
    // A subclass whose mouseDown() skips this leaves the flag false, and the release then toggles
    // nothing.
    m_trackingStandardClick = event->button() == Qt::LeftButton;
}

void ColorWell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    if (!isEnabled())
        return;
    mouseDown(event);
}

void ColorWell::mouseReleaseEvent(QMouseEvent* event)
{
    const bool tracking = m_trackingStandardClick;
    // Reset before toggling, so one press gives at most one toggle, wherever the release lands.
    m_trackingStandardClick = false;
    if (tracking && isEnabled() && rect().contains(event->position().toPoint()))
        toggleActivation();
}

void ColorWell::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && isEnabled()) {
        toggleActivation();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ColorWell::changeEvent(QEvent* event)
{
    // A disabled well gives the panel up.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        deactivate();
    QWidget::changeEvent(event);
}

void ColorWell::toggleActivation()
{
    if (m_active)
        deactivate();
    else
        activate(true);
}

void ColorWell::drawStandardWell(QPainter& painter) const
{
    QStyleOptionButton option;
    option.initFrom(this);
    if (m_active)
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    // At the size hint of 44 by 23 this leaves a swatch of 34 by 13. The clear colour is drawn as
    // a red diagonal on white.
    const QRectF swatch = QRectF(rect()).adjusted(5, 5, -5, -5);
    if (hvcore::isClearColor(m_color)) {
        painter.fillRect(swatch, Qt::white);
        painter.setPen(QPen(Qt::red, 1));
        painter.drawLine(swatch.topLeft(), swatch.bottomRight());
    } else {
        // White goes underneath so that a translucent colour blends with it and not with the
        // bezel.
        painter.fillRect(swatch, Qt::white);
        painter.fillRect(swatch, m_color);
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Mid));
    // One less in width and height, because an outline drawn with a one-pixel pen reaches a pixel
    // past the rectangle's size.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

void ColorWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawStandardWell(painter);
}

} // namespace controls
