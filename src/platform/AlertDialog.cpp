/*
 * Builds the alert's widgets from a copy of the request, then turns clicks and keys into one
 * answer code. Clicks, key equivalents and closing the window all go through choose(), which
 * refuses disabled buttons and ends the dialog. Button index, key index and answer code run in
 * parallel, so the lists must keep the order in which the buttons were added. The accessory view
 * is only borrowed: an event filter follows its first-button property, and it is given back before
 * the dialog's children are deleted.
 */
#include "platform/AlertDialog.h"

#include "platform/Alert.h"
#include "platform/AlertButtonSymbols.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QColor>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace platform {

namespace {

QStyle::StandardPixmap iconFor(AlertStyle style)
{
    switch (style) {
    case AlertStyle::Critical: return QStyle::SP_MessageBoxCritical;
    case AlertStyle::Informational: return QStyle::SP_MessageBoxInformation;
    case AlertStyle::Warning: break;
    }
    // Warning leaves the switch to end here, so a value outside the enumeration gets an icon too.
    return QStyle::SP_MessageBoxWarning;
}

} // namespace

AlertDialog::AlertDialog(const AlertRequest& request, QWidget* parent)
    : QDialog(parent)
    , m_request(request)
{
    // The code below reads the first key and the first button unconditionally, so a request
    // without buttons gets one here as well.
    if (m_request.buttons.isEmpty())
        m_request.buttons << AlertButton{localizedString("OK"), std::nullopt};
    m_keys = m_request.effectiveKeyEquivalents();
    // This is what answer() reports if the dialog ends without choose(), for instance when it is
    // destroyed while open.
    m_code = m_request.cancelCode();
    setWindowTitle(QString());
    setSizeGripEnabled(false);

    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(iconFor(request.style), nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);

    auto* column = new QVBoxLayout;
    // Messages carry names and links from outside: never read as markup.
    auto* message = new QLabel(request.messageText, this);
    message->setTextFormat(Qt::PlainText);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(message);
    if (!request.informativeText.isEmpty()) {
        auto* informative = new QLabel(request.informativeText, this);
        informative->setTextFormat(Qt::PlainText);
        informative->setWordWrap(true);
        informative->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(informative);
    }
    if (request.accessoryView) {
        m_accessory = request.accessoryView;
        // Must be read before the layout makes the view a child of this dialog. Null is kept as
        // null, so the view becomes parentless again later.
        m_accessoryParent = request.accessoryView->parentWidget();
        column->addWidget(request.accessoryView);
        request.accessoryView->show();
        request.accessoryView->installEventFilter(this);
    }
    if (request.showsSuppressionButton) {
        m_suppression = new QCheckBox(request.suppressionButtonTitle, this);
        m_suppression->setChecked(request.suppressionButtonState);
        column->addWidget(m_suppression);
    }

    auto* row = new QHBoxLayout;
    if (request.showsHelp) {
        m_delegate = request.delegate;
        m_help = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton, nullptr, this), QString(), this);
        m_help->setToolTip(localizedString("Help"));
        m_help->setAutoDefault(false);
        connect(m_help, &QPushButton::clicked, this, &AlertDialog::showHelp);
        row->addWidget(m_help);
    }
    row->addStretch();
    for (qsizetype i = 0; i < m_request.buttons.size(); ++i) {
        const AlertButtonLook look = alertButtonLookForTitle(m_request.buttons.at(i).title);
        auto* button = new QPushButton(look.icon, look.title, this);
        // Keys are matched here, not by the focused button.
        button->setAutoDefault(false);
        // The default look is given only when Return really is the first button's key, so the
        // highlight matches what keyPressEvent() does.
        button->setDefault(i == 0 && m_keys.at(0) == QKeySequence(Qt::Key_Return));
        connect(button, &QPushButton::clicked, this, [this, i] { choose(int(i)); });
        button->setEnabled(m_request.buttons.at(i).enabled);
        if (m_request.buttons.at(i).destructive) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText, QColor(196, 43, 28));
            button->setPalette(palette);
        }
        m_buttons << button;
    }
    // Added back to front so that the first button ends up rightmost: "OK", "Cancel" are laid out
    // as "Cancel", "OK". m_buttons itself keeps the order of the codes.
    for (auto it = m_buttons.crbegin(); it != m_buttons.crend(); ++it)
        row->addWidget(*it);
    // This overrides the first entry's own enabled flag set in the loop, and updateFirstButton()
    // then lets the accessory view's property override both.
    m_buttons.first()->setEnabled(m_request.firstButtonEnabled);
    updateFirstButton();
    column->addLayout(row);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    layout->addLayout(column, 1);

    if (m_accessory)
        m_accessory->setFocus();
    else if (!m_buttons.isEmpty())
        m_buttons.first()->setFocus();
}

AlertDialog::~AlertDialog()
{
    // Has to happen here, since the base class destructor deletes the remaining children and would
    // take the view with them.
    releaseAccessory();
}

void AlertDialog::releaseAccessory()
{
    // Callers read the accessory view after the alert; it is not ours.
    if (!m_accessory)
        return;
    // From here on a change of the view's property no longer reaches this dialog. The property
    // itself stays on the view, where the Alert still reads it.
    m_accessory->removeEventFilter(this);
    m_accessory->hide();
    m_accessory->setParent(m_accessoryParent);
    // Clearing the pointer makes a second call, such as the one from the destructor, do nothing.
    m_accessory = nullptr;
}

AlertAnswer AlertDialog::answer() const
{
    // Without a check box the state from the request is handed back unchanged, so the caller can
    // store the answer without checking.
    return AlertAnswer{m_code, m_suppression ? m_suppression->isChecked() : m_request.suppressionButtonState};
}

void AlertDialog::updateFirstButton()
{
    // With no accessory view, or after it was released, there is no value and the button stays as
    // it is.
    if (const std::optional<bool> enabled = firstButtonEnabledOfAlertHoldingWidget(m_accessory))
        m_buttons.first()->setEnabled(*enabled);
}

bool AlertDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_accessory && event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kAlertFirstButtonEnabledProperty)
        updateFirstButton();
    // The event is only observed; it still goes on to the view.
    return QDialog::eventFilter(watched, event);
}

void AlertDialog::setButtonEnabled(int index, bool enabled)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    m_request.buttons[index].enabled = enabled;
    m_buttons.at(index)->setEnabled(enabled);
}

void AlertDialog::choose(int index)
{
    // A disabled button cannot be chosen, by its key either.
    if (index < 0 || index >= m_buttons.size() || !m_buttons.at(index)->isEnabled())
        return;
    // Index 1 gives the first code plus one, the same code addButtonWithTitle() answered. It is
    // stored before done() because finished() handlers may call answer().
    m_code = AlertFirstButtonReturn + index;
    done(m_code);
}

void AlertDialog::showHelp()
{
    if (!m_delegate)
        return;
    bool shown = false;
    // The method is found by name at run time, so the delegate needs an invokable alertShowHelp
    // taking a QString and returning bool. A return value requires the direct call.
    QMetaObject::invokeMethod(m_delegate.data(), "alertShowHelp", Qt::DirectConnection, Q_RETURN_ARG(bool, shown),
                              Q_ARG(QString, m_request.helpAnchor));
}

void AlertDialog::reject()
{
    // Closing the window is Escape: only a button with that key ends the
    // alert.
    const int escape = int(m_keys.indexOf(QKeySequence(Qt::Key_Escape)));
    if (escape >= 0)
        choose(escape);
}

void AlertDialog::keyPressEvent(QKeyEvent* event)
{
    // Drops the keypad flag, which would otherwise keep a keypad key from matching. Keypad Enter
    // thus becomes plain Return.
    const Qt::KeyboardModifiers modifiers = event->modifiers()
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    int key = event->key();
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key)));
    // If two buttons share a key, the one added first gets it.
    const int index = int(m_keys.indexOf(pressed));
    if (index >= 0) {
        choose(index);
        return;
    }
    // Reached only when no button has Escape, so reject() finds none either and the key is
    // swallowed.
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier)
        return reject();
    QDialog::keyPressEvent(event);
}

} // namespace platform
