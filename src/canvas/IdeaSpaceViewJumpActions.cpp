// Jumps between a synced instance and its principal figure.
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/links/TXBaseJumpTarget.h"

#include "hvcore/Alerts.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"

namespace canvas {

using namespace tavlocore;

namespace {

// The figure a menu item carries; null for other senders and other objects.
std::shared_ptr<TXBaseFigure> figureOfSender(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    return item ? item->representedObject().value<std::shared_ptr<TXBaseFigure>>() : nullptr;
}

} // namespace

void IdeaSpaceView::jumpToFigureFromSender(QObject* sender)
{
    // A menu item without a usable figure still goes on to jumpToFigure, which then shows the
    // alert; a sender that is no menu item is ignored silently.
    if (qobject_cast<platform::MenuItem*>(sender))
        jumpToFigure(figureOfSender(sender));
}

void IdeaSpaceView::disconnectFromPrincipalFigure(QObject* sender)
{
    const auto instance = figureOfSender(sender);
    if (!instance)
        return;
    // The link is cleared before refreshSelection runs, so whatever the refresh reads from the
    // figure is already the unlinked state.
    instance->setPrincipalFigureUUID(QString());
    refreshSelection();
}

void IdeaSpaceView::jumpToFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    // Null has to be caught here: the jump target is built from a reference to the figure, so
    // dereferencing an empty pointer below would be undefined behaviour.
    if (!figure) {
        hvcore::HVRunWarningAlert(platform::localizedString("Figure Not Found"),
                                  platform::localizedString(
                                      "Unable to jump to figure as it cannot be found in the project."));
        return;
    }
    openJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*figure));
}

} // namespace canvas
