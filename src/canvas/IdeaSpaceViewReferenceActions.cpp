// Removing the references of the only selected figure, each after a
// confirmation.
#include "canvas/IdeaSpaceView.h"

#include "canvas/menus/ReferenceMenuRows.h"

#include "hvcore/Alerts.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"

namespace canvas {

using namespace tavlocore;

// Each action keeps its own copy of the selection while the question is open, so the figure that
// was asked about is the one changed even if the selection changes meanwhile. Removing one
// reference takes it from the row stored in the menu item, and a sender or row that yields no
// reference ends the action before the user is asked.
void IdeaSpaceView::removeReference(QObject* sender)
{
    const TXFigureList selection = selectedFigures();
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (selection.size() != 1 || !item)
        return;
    const QVariantMap row = item->representedObject().toMap();
    const std::optional<TXReference> reference = referenceOfRow(row);
    if (!reference)
        return;
    const int answer = hvcore::HVRunWarningAlert(
        platform::localizedString("Remove Reference"),
        platform::localizedFormat("Please confirm you wish to remove the reference link to: %@",
                                  {row.value(kReferenceRowTitleKey).toString()}),
        platform::localizedString("Remove Reference"), platform::localizedString("Cancel"));
    if (answer == platform::AlertFirstButtonReturn)
        selection.front()->removeReference(*reference);
}

// Unlike removeReference this reads nothing from the sender, so it does not need a menu item.
void IdeaSpaceView::removeAllReferences(QObject*)
{
    const TXFigureList selection = selectedFigures();
    if (selection.size() != 1)
        return;
    const int answer = hvcore::HVRunWarningAlert(
        platform::localizedString("Remove All References"),
        platform::localizedString("Please confirm you wish to remove all references for this figure."),
        platform::localizedString("Remove All References"), platform::localizedString("Cancel"));
    // Any other answer leaves the references untouched.
    if (answer == platform::AlertFirstButtonReturn)
        selection.front()->removeAllReferences();
}

} // namespace canvas
