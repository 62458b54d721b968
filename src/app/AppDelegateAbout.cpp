// --- about, agreement, what's new ---
#include "app/AboutController.h"
#include "app/AppDelegate.h"

namespace app {

void AppDelegate::showAboutPanel(QObject*)
{
    AboutController::showPanel();
}

} // namespace app
