#pragma once

#include <QString>

// Modal alerts of the three styles. The title is the message text and the
// message the informative text. Buttons in the given order answer 1000, 1001
// and 1002; an empty first title gives the one default button "OK", and an
// empty later title leaves that button and the ones after it out.
namespace hvcore {

int HVRunCriticalAlert(const QString& title, const QString& message, const QString& firstButton = QString(),
                       const QString& secondButton = QString(), const QString& thirdButton = QString());
int HVRunWarningAlert(const QString& title, const QString& message, const QString& firstButton = QString(),
                      const QString& secondButton = QString(), const QString& thirdButton = QString());
int HVRunInformationalAlert(const QString& title, const QString& message, const QString& firstButton = QString(),
                            const QString& secondButton = QString(), const QString& thirdButton = QString());

} // namespace hvcore
