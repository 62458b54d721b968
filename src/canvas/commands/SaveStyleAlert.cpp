#include "canvas/commands/SaveStyleAlert.h"

#include "canvas/commands/SaveStyleAccessory.h"

#include "platform/Localization.h"
#include "platform/Responder.h"

#include <QLineEdit>

namespace canvas {

platform::Alert saveStyleAlert(const QString& message, const QString& informativeText, const QString& helpAnchor,
                               SaveStyleAccessory* accessory)
{
    platform::Alert alert;
    alert.setMessageText(message);
    alert.setInformativeText(informativeText);
    const int save = alert.addButtonWithTitle(platform::localizedString("Save"));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    alert.setKeyEquivalentForButton(save, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    alert.setShowsHelp(true);
    alert.setHelpAnchor(helpAnchor);
    alert.setDelegate(platform::applicationDelegate());
    alert.setAccessoryView(accessory);
    alert.setFirstButtonEnabled(!accessory->nameField()->text().isEmpty());
    return alert;
}

} // namespace canvas
