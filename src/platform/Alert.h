#pragma once

#include "platform/PanelPresenter.h"

#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace platform {

// An alert shown through the current PanelPresenter. Buttons answer
// AlertFirstButtonReturn, AlertSecondButtonReturn, ... in the order they were
// added; with none, one "OK" button is shown. Return presses the first
// button and Escape one titled "Cancel" unless keys are set explicitly.
// The alert owns a parentless accessory view.
class Alert {
public:
    Alert();
    ~Alert();
    Alert(Alert&&) noexcept;
    Alert& operator=(Alert&&) noexcept;
    Alert(const Alert&) = delete;
    Alert& operator=(const Alert&) = delete;

    // Buttons in this order; an empty first title becomes "OK", an empty
    // later title leaves that button and the ones after it out.
    static Alert alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        const QString& messageText, const QString& firstButton, const QString& secondButton,
        const QString& thirdButton, const QString& informativeText);

    AlertStyle alertStyle() const;
    void setAlertStyle(AlertStyle style);

    QString messageText() const;
    void setMessageText(const QString& text);
    QString informativeText() const;
    void setInformativeText(const QString& text);

    // Answers the code the button returns.
    int addButtonWithTitle(const QString& title);
    QStringList buttonTitles() const;
    // An empty sequence takes the button's default key away.
    void setKeyEquivalentForButton(int code, const QKeySequence& key);
    // Marks the button's action as destructive (shown in the alert's warning colour).
    void setButtonHasDestructiveAction(int code, bool destructive);
    // Also while the alert is up (from its accessory view's reactions).
    bool isButtonEnabled(int code) const;
    void setButtonEnabled(int code, bool enabled);

    bool showsSuppressionButton() const;
    void setShowsSuppressionButton(bool shows);
    QString suppressionButtonTitle() const;
    void setSuppressionButtonTitle(const QString& title);
    // After the alert: whether the user ticked the box.
    bool suppressionButtonState() const;
    void setSuppressionButtonState(bool on);

    bool showsHelp() const;
    void setShowsHelp(bool shows);
    QString helpAnchor() const;
    void setHelpAnchor(const QString& anchor);
    // Not owned: the one that answers the help button.
    QObject* delegate() const;
    void setDelegate(QObject* delegate);

    QWidget* accessoryView() const;
    void setAccessoryView(QWidget* view);

    // Whether the first button can be chosen. With an accessory view the
    // state lives on the view, so the "Required" rule can change it while
    // the alert runs (setFirstButtonEnabledOfAlertHoldingWidget).
    bool isFirstButtonEnabled() const;
    void setFirstButtonEnabled(bool enabled);

    // Runs as a modal session; answers the chosen button's code.
    int runModal();
    // Window-modal; the completion gets the code. The alert may go away
    // before the sheet ends.
    void beginSheetModalForWindow(QWidget* window, std::function<void(int)> completion);

    // What the presenter is given.
    AlertRequest request() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// The "Required" rule of an alert's name fields: the first button of the
// alert whose accessory view holds the widget becomes enabled or not, in
// its dialog at once. False when no alert's accessory view holds it.
bool setFirstButtonEnabledOfAlertHoldingWidget(QWidget* widget, bool enabled);
// That button's state; none when no alert's accessory view holds the widget.
std::optional<bool> firstButtonEnabledOfAlertHoldingWidget(const QWidget* widget);
// The accessory view's property that keeps the state.
inline constexpr char kAlertFirstButtonEnabledProperty[] = "alertFirstButtonEnabled";

} // namespace platform
