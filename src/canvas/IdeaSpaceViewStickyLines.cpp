/*
 * Flips the stored sticky-lines preference and mirrors it as the menu item's check mark; the view
 * keeps no copy of it here.
 */
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/preferences/TXPreferences.h"

#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

namespace canvas {

void IdeaSpaceView::toggleStickyLines(QObject*)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // An unset preference counts as on, so the first toggle stores false; the validation below
    // must use the same default.
    const bool on = defaults.boolForKeyWithDefault(tavlocore::kTXPreferencesIdeaspaceStickyLinesEnabled, true);
    defaults.setBoolForKey(!on, tavlocore::kTXPreferencesIdeaspaceStickyLinesEnabled);
}

bool IdeaSpaceView::validateStickyLinesItem(platform::MenuItem* item) const
{
    const bool on = platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
        tavlocore::kTXPreferencesIdeaspaceStickyLinesEnabled, true);
    item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    return true;
}

} // namespace canvas
