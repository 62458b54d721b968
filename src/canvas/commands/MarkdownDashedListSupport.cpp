/*
 * Asks in a modal alert whether the project should support dashed lists and stores the answer in
 * the project. With the checkbox ticked, the answer also goes to the user defaults. Text figures
 * are then refreshed and the host's idea space previews deleted.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/CanvasHost.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

namespace canvas {

using platform::localizedString;

void IdeaSpaceView::toggleMarkdownDashedListSupport(QObject*)
{
    const auto project = this->project();
    if (!project)
        return;
    const bool supported = project->markdownDashedListsSupported();
    platform::Alert alert;
    alert.setMessageText(localizedString("Markdown Dashed Lists"));
    alert.setInformativeText(
        platform::localizedFormat("Support for markdown dashed lists is currently %@ within this project.",
                                  {supported ? localizedString("enabled") : localizedString("disabled")}));
    // Each returned value is compared with the result of runModal below, so the branches do not
    // depend on button positions.
    const int enable = alert.addButtonWithTitle(localizedString("Enable Markdown Dashed Lists"));
    const int disable = alert.addButtonWithTitle(localizedString("Disable Markdown Dashed Lists"));
    const int cancel = alert.addButtonWithTitle(localizedString("Cancel"));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    alert.setShowsSuppressionButton(true);
    alert.setSuppressionButtonTitle(localizedString("Make this the global default for all projects."));
    alert.setShowsHelp(true);
    alert.setHelpAnchor(QStringLiteral("markdown/#markdown-dashed-lists"));
    alert.setDelegate(platform::applicationDelegate());
    const int choice = alert.runModal();
    // Cancel ends here, so a ticked checkbox has no effect without an Enable or Disable choice.
    if (choice != enable && choice != disable)
        return;
    project->setMarkdownDashedListSupported(choice == enable);
    // The alert's suppression checkbox serves as the "global default" option; nothing here reads
    // it to skip the alert next time.
    if (alert.suppressionButtonState()) {
        auto& defaults = platform::UserDefaults::standardUserDefaults();
        // Removed rather than stored as off, so the registered default holds again.
        if (choice == enable)
            defaults.setBoolForKey(true, tavlocore::kTXPreferencesMarkdownDashedLists);
        else
            defaults.removeObjectForKey(tavlocore::kTXPreferencesMarkdownDashedLists);
    }
    // Both refreshes run even when the choice equals the project's present state, as `supported`
    // feeds only the message.
    refreshTextFigures();
    if (CanvasHost* canvasHost = host())
        canvasHost->deleteAllIdeaSpacePreviews();
}

} // namespace canvas
