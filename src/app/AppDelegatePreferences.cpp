/*
 * Shows the shared preferences controller with the general and presentation panes, picked by
 * identifier; the sender is ignored.
 */
#include "app/AppDelegate.h"

#include "app/preferences/HVPreferencesController.h"

namespace app {

void AppDelegate::showPreferencePanel(QObject*)
{
    preferences::HVPreferencesController::sharedPreferencesController().showPreferencesWithIdentifiers(
        {QStringLiteral("GeneralPreferencesPlugin"), QStringLiteral("PresentationPreferencesPlugin")});
}

} // namespace app
