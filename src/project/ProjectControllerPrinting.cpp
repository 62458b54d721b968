/*
 * Decides what a print command applies to and hands the result on for printing. printDocument
 * tries the active notes window first, then the documents selected in the organizer, and falls
 * through to printProject, which asks for a scope. updatedPrintInfo stands apart from that path
 * and brings the panes and the inspector up to date with changed print settings.
 */
#include "project/ProjectController.h"

#include "project/ProjectDocument.h"
#include "project/SubContentController.h"

#include "controls/text/AttributedStringPrinting.h"
#include "controls/text/HVTextView.h"
#include "organizer/OrganizerController.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"

#include "tavlocore/figures/TXBaseFigure.h"

#include <QApplication>

namespace project {

void ProjectController::printDocument(QObject* sender)
{
    ProjectDocument* document = projectDocument();
    if (!document)
        return;
    // With the notes window key, its note is what the user sees to print.
    if (QWidget* notesWindow = QApplication::activeWindow();
        notesWindow && notesWindow->objectName() == QLatin1String("TavloNotes")) {
        if (const auto* notes = notesWindow->findChild<controls::HVTextView*>(QStringLiteral("notesView")))
            controls::printAttributedString(notes->attributedString(), false, notesWindow);
        // Returns even when no text view was found, so printing from the notes window does not
        // fall through to the project.
        return;
    }
    if (m_organizerController) {
        const tavlocore::TXAssetList documents = m_organizerController->selectedOrganizerDocumentAssets();
        if (!documents.isEmpty()) {
            document->printDocumentAssets(documents);
            return;
        }
    }
    printProject(sender);
}

void ProjectController::printProject(QObject* sender)
{
    ProjectDocument* document = projectDocument();
    if (!document)
        return;
    // A sender that is not a menu item, or a null one, counts as tag 0.
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    const tavlocore::TXAssetList scope = promptForAssets(
        platform::localizedString("What do you want to print?"), QString(), platform::localizedString("Print All"),
        platform::localizedString("Print Selected"), platform::localizedString("Cancel"), false,
        tavlocore::kTXRestrictionNoPrint, item ? item->tag() : 0);
    if (scope.isEmpty())
        return;
    // Comes after the scope check, so a prompt that yields nothing leaves the current tool alone.
    activateSelectionTool(nullptr);
    document->printIdeaSpaceAssetsForWindowToFileName(scope, window(), QString());
}

void ProjectController::updatedPrintInfo(const platform::PrintInfo&)
{
    if (m_contentController) {
        for (SubContentController* pane :
             {m_contentController->primarySubContentController(), m_contentController->secondarySubContentController()}) {
            // Either pane may be null, and panes of other kinds are not repainted.
            if (pane && pane->paneKind() == ContentPaneKind::IdeaSpace)
                if (QWidget* view = pane->actualContentView())
                    view->update();
        }
    }
    refreshInspectorWithInspectableController(static_cast<QObject*>(nullptr));
}

} // namespace project
