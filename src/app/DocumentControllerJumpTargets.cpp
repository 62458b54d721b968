// Jump targets of DocumentController: a "tavlo" link or a target made in the
// program becomes its project's window, showing the target.
#include "app/AppDelegate.h"
#include "app/DocumentController.h"

#include "app/OpenItemAlerts.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/ProjectWindowFront.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QPointer>

namespace app {

namespace {

using tavlocore::TXBaseJumpTarget;

QString linkText(const TXBaseJumpTarget& target)
{
    const QUrl link = target.originalHyperlinkURL();
    return displayTextForURL(link.isEmpty() ? target.encodedAsHyperlinkURL() : link);
}

void alertCannotOpenLink(const QString& message)
{
    hvcore::HVRunWarningAlert(platform::localizedString("Cannot Open Link"), message);
}

void showJumpTargetInDocument(project::ProjectDocument* document, const TXBaseJumpTarget& target)
{
    if (project::ProjectController* controller = project::bringProjectWindowToFront(document))
        controller->gotoJumpTarget(target);
}

} // namespace

bool DocumentController::openTavloHyperlink(const QUrl& link)
{
    const std::optional<TXBaseJumpTarget> target = TXBaseJumpTarget::jumpTargetFromHyperlink(link);
    if (!target) {
        alertCannotOpenLink(platform::localizedString("The link “%1” does not name a place Tavlo can go to.")
                                .arg(displayTextForURL(link)));
        return false;
    }
    return openJumpTarget(*target);
}

bool DocumentController::openJumpTarget(const TXBaseJumpTarget& target)
{
    if (target.isWelcomeProject()) {
        AppDelegate* delegate = AppDelegate::shared();
        if (!delegate)
            return false;
        delegate->openWelcomeToTavloJumpToSectionNamedOrJumpTargetSearchFor({}, target, {});
        return true;
    }
    if (target.isJumpProjectUnspecified()) {
        // The active project, even while another program has the focus.
        project::ProjectDocument* current = activeProjectDocument();
        project::ProjectController* controller = current ? current->projectController() : nullptr;
        if (!controller) {
            alertCannotOpenLink(platform::localizedString("The link “%1” points into the current project, and no "
                                                          "project is open.")
                                    .arg(linkText(target)));
            return false;
        }
        controller->gotoJumpTargetInActiveView(target, !currentModifierFlags().testFlag(Qt::AltModifier));
        return true;
    }
    if (!hvcore::fileExistsAtURL(target.projectURL())) {
        // Until moved projects are searched for, an open project with the
        // target's identifier is the one it means.
        if (project::ProjectDocument* open = documentForUUID(target.projectUUID())) {
            showJumpTargetInDocument(open, target);
            return true;
        }
        const QString lastKnown = target.lastKnownProjectPath();
        alertCannotOpenLink(
            lastKnown.isEmpty()
                ? platform::localizedString("Tavlo cannot find the project of the link “%1”.").arg(linkText(target))
                : platform::localizedString("Tavlo cannot find the project “%1” of the link “%2”.")
                      .arg(hvcore::friendlyPath(lastKnown), linkText(target)));
        return false;
    }
    continueOpenJumpTarget(target);
    return true;
}

bool DocumentController::openJumpTargetReplacingProjectController(const TXBaseJumpTarget& target,
                                                                  project::ProjectController* controller)
{
    const bool open = documentForUUID(target.projectUUID())
        || (!target.projectURL().isEmpty() && documentForURL(target.projectURL()));
    if (!controller || open || target.isWelcomeProject() || target.isJumpProjectUnspecified())
        return openJumpTarget(target);
    return controller->openJumpTarget(target);
}

void DocumentController::continueOpenJumpTarget(const TXBaseJumpTarget& target)
{
    if (auto* open = qobject_cast<project::ProjectDocument*>(documentForURL(target.projectURL()))) {
        showJumpTargetInDocument(open, target);
        return;
    }
    QPointer<DocumentController> self(this);
    openProjectAtURLReportingFailure(target.projectURL(),
                                     [self, target](project::ProjectDocument* document, bool alreadyOpen) {
                                         project::ProjectController* controller = document->projectController();
                                         if (!self || !controller)
                                             return;
                                         controller->showWindow(nullptr);
                                         // Option shows a project that was open already in the other pane.
                                         const bool option =
                                             self->currentModifierFlags().testFlag(Qt::AltModifier);
                                         controller->gotoJumpTargetInActiveView(target, !alreadyOpen || !option);
                                     });
}

} // namespace app
