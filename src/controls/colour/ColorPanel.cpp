/*
 * Builds the one shared colour panel and routes the colours made in it. The adjustment view, the
 * palette and the eyedropper all end in userMadeColor(), which normalises to sRGB, stores the
 * colour and hands over to sendColor(). setColor() is the quiet way in for wells and other
 * clients: it updates the controls without sending. With continuous off, a colour made while the
 * left button is down waits in m_color until eventFilter() sees the release on a slider. Hiding
 * the panel undoes its ties to target and well, so a client has to set them again for the next
 * use.
 */
#include "controls/colour/ColorPanel.h"

#include "controls/colour/ColorModels.h"
#include "controls/colour/ColorWell.h"
#include "controls/colour/HVColorAdjustmentView.h"
#include "controls/colour/HVColorPicker.h"
#include "controls/text/HVTextField.h"
#include "platform/ActionDispatch.h"
#include "platform/ColorSampler.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace controls {

namespace {

// Returns a reference to the static pointer, so sharedColorPanel() can fill it on first use while
// sharedColorPanelExists() can look at it without creating a panel.
ColorPanel*& sharedPanel()
{
    static ColorPanel* panel = nullptr;
    return panel;
}

// Menus, popovers and tool tips come and go over the window the user works in.
bool takesPanelColors(const QWidget* window)
{
    if (!window || !window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

} // namespace

ColorPanel* ColorPanel::sharedColorPanel()
{
    // Lives as long as the application.
    if (!sharedPanel())
        sharedPanel() = new ColorPanel;
    return sharedPanel();
}

bool ColorPanel::sharedColorPanelExists()
{
    return sharedPanel() != nullptr;
}

ColorPanel::ColorPanel()
{
    setObjectName(QStringLiteral("ColorPanel"));
    setWindowFlag(Qt::Tool);
    setWindowTitle(platform::localizedString("Colors"));
    // Closing merely hides the panel; the pointer in sharedPanel() has to stay valid for the next
    // use.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Showing it leaves the keys with the text being edited.
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_colorPicker = HVColorPicker::colorPickerWithMatrix();
    m_colorPicker->setParent(this);
    m_colorPicker->setTarget(this);
    m_colorPicker->setAction(QStringLiteral("chooseColor:"));

    m_eyedropperButton = new QToolButton(this);
    m_eyedropperButton->setObjectName(QStringLiteral("eyedropperButton"));
    m_eyedropperButton->setText(platform::localizedString("Color Eyedropper"));
    m_eyedropperButton->setIcon(QIcon::fromTheme(QStringLiteral("color-picker")));
    m_eyedropperButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_eyedropperButton, &QToolButton::clicked, this, [this] { pickScreenColor(m_eyedropperButton); });

    m_adjustmentView = new HVColorAdjustmentView(this);
    m_adjustmentView->setFixedSize(320, 250);
    m_adjustmentView->setColor(m_color);
    m_adjustmentView->setColorChangedHandler([this](const QColor& color) { userMadeColor(color); });
    // The sliders' mouse releases pass through eventFilter(), which is where a held colour goes
    // out.
    for (HVColorAdjustmentSlider* slider : m_adjustmentView->componentSliders())
        slider->installEventFilter(this);

    auto* palette = new QVBoxLayout;
    palette->addWidget(m_colorPicker, 0, Qt::AlignTop | Qt::AlignHCenter);
    palette->addWidget(m_eyedropperButton, 0, Qt::AlignHCenter);
    palette->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(palette);
    layout->addWidget(m_adjustmentView);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Has to follow the creation of the adjustment view, whose rows it shows or hides.
    setShowsAlpha(true);
    platform::ColorSampler& sampler = platform::ColorSampler::shared();
    connect(&sampler, &platform::ColorSampler::availabilityChanged, this, &ColorPanel::updateEyedropper);
    updateEyedropper();

    // A null `now`, as when the application loses focus, leaves the remembered window in place.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now)
            rememberWindow(now->window());
    });
    rememberWindow(QApplication::activeWindow());
}

void ColorPanel::rememberWindow(QWidget* window)
{
    // The panel itself is left out, so working in its own fields does not turn `changeColor:` away
    // from the document window.
    if (window != this && takesPanelColors(window))
        m_window = window;
}

void ColorPanel::setColor(const QColor& color)
{
    if (!color.isValid())
        return;
    m_color = sRGBColorFromColor(color);
    if (!m_showsAlpha)
        m_color.setAlphaF(1);
    m_adjustmentView->setColor(m_color);
}

void ColorPanel::setShowsAlpha(bool shows)
{
    m_showsAlpha = shows;
    // The fourth row of every model is the opacity.
    const int alphaRow = 3;
    if (m_adjustmentView->componentSliders().size() > alphaRow) {
        m_adjustmentView->componentLabels().at(alphaRow)->setVisible(shows);
        m_adjustmentView->componentSliders().at(alphaRow)->setVisible(shows);
        m_adjustmentView->componentFields().at(alphaRow)->setVisible(shows);
    }
    // m_showsAlpha is already false here, so passing the present colour through setColor() makes
    // it opaque and refreshes the view.
    if (!shows && m_color.alpha() != 255)
        setColor(m_color);
}

void ColorPanel::bindColorWell(ColorWell* well)
{
    if (m_activeWell == well)
        return;
    // Exclusive: the well before lets go.
    if (ColorWell* previous = m_activeWell) {
        // Cleared before the call, because deactivate() comes back through releaseColorWell(),
        // which then finds nothing to release.
        m_activeWell = nullptr;
        previous->deactivate();
    }
    m_activeWell = well;
}

void ColorPanel::releaseColorWell(ColorWell* well)
{
    // A well that has already been replaced must not unbind its successor, hence the comparison.
    if (m_activeWell == well)
        m_activeWell = nullptr;
}

void ColorPanel::orderFrontColorPanel(QObject*)
{
    orderFront();
}

void ColorPanel::orderFront()
{
    rememberWindow(QApplication::activeWindow());
    show();
    raise();
}

void ColorPanel::chooseColor(QObject* sender)
{
    QColor color;
    if (const auto* picker = qobject_cast<const HVColorPicker*>(sender))
        color = picker->color();
    else if (sender)
        color = sender->property("color").value<QColor>();
    if (color.isValid())
        userMadeColor(color);
}

void ColorPanel::pickScreenColor(QObject*)
{
    platform::ColorSampler& sampler = platform::ColorSampler::shared();
    if (!sampler.isAvailable())
        return;
    // A cancelled or refused sampling leaves every colour as it was.
    sampler.showSamplerWithSelectionHandler(this, [this](std::optional<QColor> color) {
        if (color)
            userMadeColor(*color);
    });
}

void ColorPanel::updateEyedropper()
{
    const bool available = platform::ColorSampler::shared().isAvailable();
    m_eyedropperButton->setEnabled(available);
    m_eyedropperButton->setToolTip(available ? platform::localizedString("Color Eyedropper")
                                             : platform::ColorSampler::unavailableToolTip());
}

void ColorPanel::userMadeColor(const QColor& color)
{
    QColor made = sRGBColorFromColor(color);
    if (!made.isValid())
        return;
    if (!m_showsAlpha)
        made.setAlphaF(1);
    m_color = made;
    // The view is left alone when it already shows this colour, as it does when the change came
    // from the view itself and normalising altered nothing.
    if (!m_adjustmentView->updating() && m_adjustmentView->color() != made)
        m_adjustmentView->setColor(made);
    // A slider drag of a panel that is not continuous sends once, at the release.
    if (!m_continuous && (QApplication::mouseButtons() & Qt::LeftButton)) {
        // The colour is already in m_color, so later steps of the drag just overwrite it and the
        // release sends the last one.
        m_holdingForRelease = true;
        return;
    }
    sendColor();
}

void ColorPanel::sendColor()
{
    m_holdingForRelease = false;
    // The well's action runs client code that may destroy the panel; the guard keeps the members
    // below from being touched after that.
    const QPointer<ColorPanel> guard(this);
    if (ColorWell* well = m_activeWell)
        well->takeColorFromPanel(m_color);
    if (!guard)
        return;
    // A target shuts out the responder chain even when the action is empty; in that case just
    // colorChanged follows.
    if (m_target) {
        if (!m_action.isEmpty())
            platform::sendAction(m_action, m_target, this);
    } else if (m_window) {
        // The chain starts at the window's focus widget, so the text being edited is asked first,
        // and at the window itself when nothing in it has focus.
        QObject* responder = m_window->focusWidget() ? static_cast<QObject*>(m_window->focusWidget())
                                                     : static_cast<QObject*>(m_window.data());
        platform::sendActionFromResponder(QStringLiteral("changeColor:"), nullptr, this, responder);
    }
    emit colorChanged(m_color);
}

bool ColorPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the slider handles its release. Queuing the send lets the slider
    // finish first, and the flag is tested again because that handling may itself have sent the
    // colour through userMadeColor().
    if (event->type() == QEvent::MouseButtonRelease && m_holdingForRelease)
        QMetaObject::invokeMethod(this, [this] {
            if (m_holdingForRelease)
                sendColor();
        }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void ColorPanel::closeEvent(QCloseEvent* event)
{
    event->accept();
}

void ColorPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the window is minimised; the target
    // and the well then keep the panel.
    if (event->spontaneous())
        return;
    // The wells and the gradient editors that hold the panel let go of it.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        QLatin1String(kColorPanelWillCloseNotification), this);
    // Reset after the notification, so observers still find the old target and action while they
    // let go.
    m_target = nullptr;
    m_action = QStringLiteral("changeColor:");
    if (ColorWell* well = m_activeWell) {
        // Same order as in bindColorWell(): unbound first, then told.
        m_activeWell = nullptr;
        well->deactivate();
    }
}

} // namespace controls
