#include "app/DisplayEULAController.h"

#include "platform/Alert.h"
#include "platform/Localization.h"

namespace app {

bool DisplayEULAController::userAgreesToEULA()
{
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Tavlo License Agreement"), platform::localizedString("Agree"),
        platform::localizedString("Disagree"), QString(),
        platform::localizedString("Please read the license agreement. By clicking Agree you accept its terms; "
                                  "Disagree quits Tavlo."));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_Escape));
    return alert.runModal() == platform::AlertFirstButtonReturn;
}

} // namespace app
