/*
 * Runs a modal alert in one of three styles and returns the modal run's answer. The public
 * functions differ only in the style they hand to runAlert, which builds a new alert for each
 * call, sets its style and then runs it.
 */
#include "hvcore/Alerts.h"

#include "platform/Alert.h"

namespace hvcore {

namespace {

int runAlert(platform::AlertStyle style, const QString& title, const QString& message, const QString& firstButton,
             const QString& secondButton, const QString& thirdButton)
{
    // The informative text goes last here, after the buttons, although runAlert takes it right
    // after the title. All five arguments are QStrings, so a swapped pair would still compile.
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        title, firstButton, secondButton, thirdButton, message);
    alert.setAlertStyle(style);
    return alert.runModal();
}

} // namespace

int HVRunCriticalAlert(const QString& title, const QString& message, const QString& firstButton,
                       const QString& secondButton, const QString& thirdButton)
{
    return runAlert(platform::AlertStyle::Critical, title, message, firstButton, secondButton, thirdButton);
}

int HVRunWarningAlert(const QString& title, const QString& message, const QString& firstButton,
                      const QString& secondButton, const QString& thirdButton)
{
    return runAlert(platform::AlertStyle::Warning, title, message, firstButton, secondButton, thirdButton);
}

int HVRunInformationalAlert(const QString& title, const QString& message, const QString& firstButton,
                            const QString& secondButton, const QString& thirdButton)
{
    return runAlert(platform::AlertStyle::Informational, title, message, firstButton, secondButton, thirdButton);
}

} // namespace hvcore
