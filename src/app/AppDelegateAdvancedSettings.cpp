// The editor of user defaults that have no control in the settings window.
#include "app/AppDelegate.h"

namespace app {

void AppDelegate::changeAdvancedPreference(QObject*) {}

void AppDelegate::changeAdvancedPreferenceKeyValueSilently(const QString&, const QString&, bool) {}

} // namespace app
