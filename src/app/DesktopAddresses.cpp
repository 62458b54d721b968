/*
 * Asks QDesktopServices to open an address and turns a refusal into a log line, a warning alert
 * and a false answer.
 */
#include "app/DesktopAddresses.h"

#include "hvcore/Alerts.h"
#include "platform/Localization.h"
#include "platform/Log.h"

#include <QDesktopServices>

namespace app {

bool openAddressOnDesktop(const QUrl& address)
{
    // Validity is tested first, so a malformed address never reaches the desktop and fails like a
    // refused one.
    if (address.isValid() && QDesktopServices::openUrl(address))
        return true;
    platform::logLine(QString(), QStringLiteral("Unable to open %1").arg(address.toString()));
    hvcore::HVRunWarningAlert(platform::localizedString("Cannot Open Address"),
                              platform::localizedString("Tavlo could not hand “%1” to your web browser or mail "
                                                        "program.")
                                  .arg(address.toDisplayString()));
    return false;
}

} // namespace app
