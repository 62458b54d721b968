/*
 * Collects what an alert shows in a shared state, hands a completed copy to the current
 * PanelPresenter and takes the answer back. request() builds that copy for both the modal and the
 * sheet run, and each run writes the suppression tick into the state so that it can be read
 * afterwards. The first button's enabled state has two homes: a flag in the state and, once an
 * accessory view is set, a dynamic property on that view, which wins when both exist. Code that
 * knows only a widget inside the view can change the property, and the dialog on screen watches
 * it.
 */
#include "platform/Alert.h"

#include "platform/AlertDialog.h"

#include "platform/Localization.h"
#include "platform/ModalSessions.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// Shared rather than unique, so that a sheet's completion can keep it, and with it a parentless
// accessory view, after the Alert itself is gone.
struct Alert::State {
    AlertRequest request;
    bool firstButtonEnabled = true;
    // Both QPointers turn null when Qt deletes the object elsewhere, for example a view together
    // with its parent.
    QPointer<QWidget> accessory;
    QPointer<QObject> delegate;

    ~State()
    {
        // A view that has a parent is deleted by that parent, so only a parentless one is deleted
        // here.
        if (accessory && !accessory->parent())
            delete accessory;
    }
};

Alert::Alert()
    : m_state(std::make_shared<State>())
{
}

Alert::~Alert() = default;
// Moving leaves the source with a null m_state, which the other methods dereference, so a
// moved-from Alert can only be destroyed or assigned to.
Alert::Alert(Alert&&) noexcept = default;
Alert& Alert::operator=(Alert&&) noexcept = default;

Alert Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
    const QString& messageText, const QString& firstButton, const QString& secondButton, const QString& thirdButton,
    const QString& informativeText)
{
    Alert alert;
    alert.setMessageText(messageText);
    alert.setInformativeText(informativeText);
    alert.addButtonWithTitle(firstButton.isEmpty() ? localizedString("OK") : firstButton);
    // The third title is looked at only when there is a second: "Delete", "" and "Help" give the
    // single button "Delete".
    if (!secondButton.isEmpty()) {
        alert.addButtonWithTitle(secondButton);
        if (!thirdButton.isEmpty())
            alert.addButtonWithTitle(thirdButton);
    }
    return alert;
}

AlertStyle Alert::alertStyle() const { return m_state->request.style; }
void Alert::setAlertStyle(AlertStyle style) { m_state->request.style = style; }
QString Alert::messageText() const { return m_state->request.messageText; }
void Alert::setMessageText(const QString& text) { m_state->request.messageText = text; }
QString Alert::informativeText() const { return m_state->request.informativeText; }
void Alert::setInformativeText(const QString& text) { m_state->request.informativeText = text; }

int Alert::addButtonWithTitle(const QString& title)
{
    m_state->request.buttons << AlertButton{title, std::nullopt};
    // The size already counts the new button: the second one added gives first code + 2 - 1, one
    // above the first code.
    return AlertFirstButtonReturn + int(m_state->request.buttons.size()) - 1;
}

QStringList Alert::buttonTitles() const
{
    return m_state->request.buttonTitles();
}

void Alert::setKeyEquivalentForButton(int code, const QKeySequence& key)
{
    // Codes rise by one per button, so the difference is the list index. A code that matches no
    // added button is ignored.
    const int index = code - AlertFirstButtonReturn;
    if (index >= 0 && index < m_state->request.buttons.size())
        m_state->request.buttons[index].keyEquivalent = key;
}

void Alert::setButtonHasDestructiveAction(int code, bool destructive)
{
    const int index = code - AlertFirstButtonReturn;
    if (index >= 0 && index < m_state->request.buttons.size())
        m_state->request.buttons[index].destructive = destructive;
}

bool Alert::isButtonEnabled(int code) const
{
    const int index = code - AlertFirstButtonReturn;
    // The "Required" rule changes only the view's property, not the list entry, so the first
    // button is answered from isFirstButtonEnabled().
    if (index == 0 && !m_state->request.buttons.isEmpty())
        return isFirstButtonEnabled();
    return index >= 0 && index < m_state->request.buttons.size() && m_state->request.buttons[index].enabled;
}

void Alert::setButtonEnabled(int code, bool enabled)
{
    // A dialog on screen is reached through the accessory view, whose window() is then the
    // AlertDialog. Without such a view the change shows only in the next request.
    const int index = code - AlertFirstButtonReturn;
    if (index < 0 || index >= m_state->request.buttons.size())
        return;
    // The first button's state is the one the "Required" rule keeps.
    if (index == 0)
        setFirstButtonEnabled(enabled);
    m_state->request.buttons[index].enabled = enabled;
    // The dialog up now holds the accessory view.
    if (auto* dialog = m_state->accessory ? qobject_cast<AlertDialog*>(m_state->accessory->window()) : nullptr)
        dialog->setButtonEnabled(index, enabled);
}

bool Alert::showsSuppressionButton() const { return m_state->request.showsSuppressionButton; }
void Alert::setShowsSuppressionButton(bool shows) { m_state->request.showsSuppressionButton = shows; }

QString Alert::suppressionButtonTitle() const
{
    const QString& title = m_state->request.suppressionButtonTitle;
    return title.isEmpty() ? localizedString("Do not show this message again") : title;
}

void Alert::setSuppressionButtonTitle(const QString& title) { m_state->request.suppressionButtonTitle = title; }
bool Alert::suppressionButtonState() const { return m_state->request.suppressionButtonState; }
void Alert::setSuppressionButtonState(bool on) { m_state->request.suppressionButtonState = on; }

bool Alert::showsHelp() const { return m_state->request.showsHelp; }
void Alert::setShowsHelp(bool shows) { m_state->request.showsHelp = shows; }
QString Alert::helpAnchor() const { return m_state->request.helpAnchor; }
void Alert::setHelpAnchor(const QString& anchor) { m_state->request.helpAnchor = anchor; }
QObject* Alert::delegate() const { return m_state->delegate; }
void Alert::setDelegate(QObject* delegate) { m_state->delegate = delegate; }

QWidget* Alert::accessoryView() const
{
    return m_state->accessory;
}

void Alert::setAccessoryView(QWidget* view)
{
    // Setting the same view again must stop here, or a parentless one would be deleted below and
    // then stored.
    if (m_state->accessory == view)
        return;
    if (m_state->accessory && !m_state->accessory->parent())
        delete m_state->accessory;
    m_state->accessory = view;
    // Besides carrying the state, the property marks the widget as an accessory view:
    // alertAccessoryHolding() finds it by this.
    if (view)
        view->setProperty(kAlertFirstButtonEnabledProperty, m_state->firstButtonEnabled);
}

bool Alert::isFirstButtonEnabled() const
{
    // Without an accessory view the lookup starts from null and gives none, so the flag in the
    // state answers.
    if (const std::optional<bool> shown = firstButtonEnabledOfAlertHoldingWidget(m_state->accessory))
        return *shown;
    return m_state->firstButtonEnabled;
}

void Alert::setFirstButtonEnabled(bool enabled)
{
    // The flag is kept even when a view holds the state, so that a view set later starts with the
    // same value.
    m_state->firstButtonEnabled = enabled;
    if (m_state->accessory)
        m_state->accessory->setProperty(kAlertFirstButtonEnabledProperty, enabled);
}

namespace {

// The accessory view of an alert that holds the widget (itself included).
QWidget* alertAccessoryHolding(const QWidget* widget)
{
    // Climbs from the widget to its ancestors and stops at the nearest marked one. A property
    // holding false is still valid; only one that was not set is skipped.
    for (auto* each = const_cast<QWidget*>(widget); each; each = each->parentWidget())
        if (each->property(kAlertFirstButtonEnabledProperty).isValid())
            return each;
    return nullptr;
}

} // namespace

bool setFirstButtonEnabledOfAlertHoldingWidget(QWidget* widget, bool enabled)
{
    QWidget* accessory = alertAccessoryHolding(widget);
    if (!accessory)
        return false;
    // Qt sends the change event during this call, so the dialog filtering the view updates its
    // button before it returns.
    accessory->setProperty(kAlertFirstButtonEnabledProperty, enabled);
    return true;
}

std::optional<bool> firstButtonEnabledOfAlertHoldingWidget(const QWidget* widget)
{
    const QWidget* accessory = alertAccessoryHolding(widget);
    if (!accessory)
        return std::nullopt;
    return accessory->property(kAlertFirstButtonEnabledProperty).toBool();
}

AlertRequest Alert::request() const
{
    AlertRequest request = m_state->request;
    // The default button goes into the copy only. A button added later is still the first and gets
    // the first code.
    if (request.buttons.isEmpty())
        request.buttons << AlertButton{localizedString("OK"), std::nullopt};
    request.suppressionButtonTitle = suppressionButtonTitle();
    request.accessoryView = m_state->accessory;
    request.delegate = m_state->delegate;
    request.firstButtonEnabled = isFirstButtonEnabled();
    return request;
}

int Alert::runModal()
{
    // The copy is taken before the session starts; later changes reach a running dialog only
    // through the accessory view.
    const AlertRequest shown = request();
    AlertAnswer answer;
    {
        // The inner block ends the modal session before the answer is stored and returned.
        ModalSessionScope session;
        answer = PanelPresenter::current().presentAlert(shown);
    }
    m_state->request.suppressionButtonState = answer.suppressionButtonState;
    return answer.code;
}

void Alert::beginSheetModalForWindow(QWidget* window, std::function<void(int)> completion)
{
    // The callback captures the state and not this, so the Alert may be moved or destroyed while
    // the sheet is up.
    std::shared_ptr<State> state = m_state;
    PanelPresenter::current().presentAlertSheet(request(), window, [state, completion](const AlertAnswer& answer) {
        state->request.suppressionButtonState = answer.suppressionButtonState;
        if (completion)
            completion(answer.code);
    });
}

} // namespace platform
