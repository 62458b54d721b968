// Jump targets of DocumentController: a "tavlo" link or a target made in the
// program becomes its project's window, showing the target, wherever the
// project went since the target was made.
#include "app/AppDelegate.h"
#include "app/DocumentController.h"

#include "app/OpenItemAlerts.h"
#include "app/ProjectIdentifierSearch.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/Folders.h"
#include "hvcore/PathHelpers.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/ProjectWindowFront.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/package/TXPackageFormat.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace app {

namespace {

using tavlocore::TXBaseJumpTarget;

// Read with a fallback of true, so the home folder rebasing below runs unless the setting turns it
// off.
const QString kProjectMappingRelativePathsKey = QStringLiteral("Project Mapping Relative Paths");

// Prefers the link the target was made from, so that an alert quotes it in its own form; a target
// without one is encoded into a link first.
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

// The disk is looked at afresh on each call, because the lookup steps change the target's URL in
// between. A URL that is not a local file counts as missing.
bool projectExists(const TXBaseJumpTarget& target)
{
    return target.projectURL().isLocalFile() && hvcore::fileExistsAtURL(target.projectURL());
}

// A path under another user's home folder ("/Users/<name>/…", as made on
// another computer, or "/home/<name>/…") at the same place under ours.
QString pathRebasedOntoHome(const QString& path)
{
    // An empty result means there is nothing to rebase. The added slash keeps "/home/abc" from
    // passing as a path inside "/home/ab".
    const QString home = hvcore::actualHomeDirectory();
    if (path == home || path.startsWith(home + QLatin1Char('/')))
        return {};
    if (!path.startsWith(QLatin1String("/Users/")) && !path.startsWith(QLatin1String("/home/")))
        return {};
    // "/Users/x/Docs/p" splits into "", "Users", "x", "Docs" and "p"; dropping three parts leaves
    // "Docs/p" to put under our home.
    const QStringList rest = path.split(QLatin1Char('/')).mid(3);
    // "/Users/x" alone leaves no parts, and a ".." could climb out of the home folder again, so
    // both are turned down.
    if (rest.isEmpty() || rest.contains(QStringLiteral("..")))
        return {};
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + rest.join(QLatin1Char('/')));
}

// Where the panel starts: as near the project's last place as still exists.
QString nearestExistingFolder(const QString& projectPath)
{
    QString folder = projectPath.isEmpty() ? QString() : QFileInfo(projectPath).path();
    // Each round drops one path component: with only "/a" left on disk, "/a/b/c/p" starts at
    // "/a/b/c" and ends at "/a".
    while (!folder.isEmpty() && folder != QLatin1String("/") && !QFileInfo(folder).isDir())
        folder = QFileInfo(folder).path();
    // Reaching the root means that no nearer folder survives, and the home folder is the more
    // useful start.
    return folder.isEmpty() || folder == QLatin1String("/") ? QDir::homePath() : folder;
}

} // namespace

bool DocumentController::openTavloHyperlink(const QUrl& link)
{
    return openTavloHyperlinkReplacingProjectController(link, nullptr);
}

// A null controller means that no particular window was chosen to take the project. False comes
// back after the alert for an unreadable link, but also when the project could not be found at
// once.
bool DocumentController::openTavloHyperlinkReplacingProjectController(const QUrl& link,
                                                                     project::ProjectController* controller)
{
    const std::optional<TXBaseJumpTarget> target = TXBaseJumpTarget::jumpTargetFromHyperlink(link);
    if (!target) {
        alertCannotOpenLink(platform::localizedString("The link “%1” does not name a place Tavlo can go to.")
                                .arg(displayTextForURL(link)));
        return false;
    }
    return openJumpTargetReplacingProjectController(*target, controller);
}

bool DocumentController::openJumpTarget(const TXBaseJumpTarget& target)
{
    return openJumpTargetReplacingProjectController(target, nullptr);
}

// Tries the cheap ways to find the project first: open documents, the rebased path, then the
// project map. Only after these come the file panel or the search by identifier. True means the
// target was handed on during this call, not that the project has opened; false can also mean that
// a search is still running.
bool DocumentController::openJumpTargetReplacingProjectController(const TXBaseJumpTarget& given,
                                                                  project::ProjectController* controller)
{
    // A working copy, since the steps below rewrite its URL while the caller's target stays as
    // given.
    TXBaseJumpTarget target = given;
    // An open project with the target's identifier is the one it means,
    // wherever the target thought it was.
    if (!target.projectUUID().isEmpty() && !projectExists(target))
        if (project::ProjectDocument* open = documentForUUID(target.projectUUID()))
            target.setProjectURL(open->fileURL());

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
        // No active project and an active project without a window end in the same alert.
        project::ProjectController* window = current ? current->projectController() : nullptr;
        if (!window) {
            alertCannotOpenLink(platform::localizedString("The link “%1” points into the current project, and no "
                                                          "project is open.")
                                    .arg(linkText(target)));
            return false;
        }
        // Alt shows the target in the other pane.
        window->gotoJumpTargetInActiveView(target, !currentModifierFlags().testFlag(Qt::AltModifier));
        return true;
    }

    // The rebased path is taken only if a file is there. Otherwise the old URL stays, for the map
    // lookup and the panel's starting folder.
    if (!projectExists(target) && target.projectURL().isLocalFile()
        && platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kProjectMappingRelativePathsKey,
                                                                                true)) {
        const QString rebased = pathRebasedOntoHome(QDir::cleanPath(target.projectURL().toLocalFile()));
        if (!rebased.isEmpty() && hvcore::fileExistsAtURL(QUrl::fromLocalFile(rebased)))
            target.setProjectURL(QUrl::fromLocalFile(rebased));
    }
    if (!projectExists(target)) {
        bool stale = false;
        const QUrl recalled = recallProjectURLForJumpTargetIsStale(target, &stale);
        // A recalled place is used only while its file exists; the map may still name a file
        // deleted since.
        if (recalled.isLocalFile() && hvcore::fileExistsAtURL(recalled)) {
            // Has to come before the remembering, which makes its new bookmark from the target's
            // current URL.
            target.setProjectURL(recalled);
            if (stale)
                rememberProjectURLForJumpTarget(target);
        }
    }
    if (projectExists(target)) {
        continueOpenJumpTargetReplacingProjectController(target, controller);
        return true;
    }
    // Without an identifier there is nothing to search for, so this goes straight to the file
    // panel. The result is false even if the user picks a project there.
    if (target.projectUUID().isEmpty()) {
        continueOpenJumpTargetReplacingProjectController(target, controller);
        return false;
    }

    // Searched for off the main thread; the next link replaces this search.
    if (!m_spotlightJumpTargetQuery) {
        m_spotlightJumpTargetQuery = new ProjectIdentifierSearch(this);
        connect(m_spotlightJumpTargetQuery, &ProjectIdentifierSearch::searchFinished, this,
                &DocumentController::spotlightJumpTargetQueryFinished);
    }
    // Override cursors stack up, and the finish handler takes off just one. A search that replaces
    // a pending one must therefore not push a second.
    if (!m_spotlightJumpTarget)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    // Stored before the search starts, because the finish handler ignores a result when no target
    // is pending.
    m_spotlightJumpTarget = std::make_unique<TXBaseJumpTarget>(target);
    m_spotlightProjectController = controller;
    m_spotlightJumpTargetQuery->startSearchForIdentifier(
        target.projectUUID(), ProjectSearchScope::standardScope(existingRecentProjectURLs()));
    return false;
}

void DocumentController::spotlightJumpTargetQueryFinished(const QString& identifier, const QString& path)
{
    // Drops the late result of a replaced search: if a link to B came while A was sought, A's
    // identifier no longer matches, and the busy cursor stays until B is answered.
    if (!m_spotlightJumpTarget || m_spotlightJumpTarget->projectUUID() != identifier)
        return;
    // The pending state is copied out and cleared before going on, since the next step may run a
    // modal panel. A search begun meanwhile then keeps its own state and cursor.
    TXBaseJumpTarget target = *m_spotlightJumpTarget;
    QPointer<project::ProjectController> controller = m_spotlightProjectController;
    m_spotlightJumpTarget.reset();
    m_spotlightProjectController = nullptr;
    QApplication::restoreOverrideCursor();
    // An empty path means nothing was found; the target keeps its old URL, and the next step asks
    // the user if the file is still missing.
    if (!path.isEmpty())
        target.setProjectURL(QUrl::fromLocalFile(path));
    continueOpenJumpTargetReplacingProjectController(target, controller);
}

// The last step of each lookup that needs a project file. It asks for a file that is still
// missing, then prefers a document already open, then the given controller, and opens the project
// itself only when neither is there.
void DocumentController::continueOpenJumpTargetReplacingProjectController(const TXBaseJumpTarget& given,
                                                                         project::ProjectController* controller)
{
    TXBaseJumpTarget target = given;
    if (!projectExists(target)) {
        QString name = hvcore::friendlyPath(target.lastKnownProjectPath());
        // Without the leading slash, "/p" becomes "p" and gets the "titled" message, while "/a/p"
        // becomes "a/p" and, still holding a slash, gets the "previously located at" one.
        if (name.startsWith(QLatin1Char('/')))
            name.remove(0, 1);
        platform::OpenPanel panel;
        panel.setTitle(platform::localizedString("Unable To Find Project"));
        panel.setPrompt(platform::localizedString("Open"));
        panel.setAllowsMultipleSelection(false);
        panel.setCanChooseFiles(true);
        panel.setCanChooseDirectories(false);
        panel.setAllowedFileTypes({tavlocore::kTXProjectFileExtension});
        panel.setDirectoryURL(QUrl::fromLocalFile(nearestExistingFolder(target.lastKnownProjectPath())));
        panel.setMessage(name.contains(QLatin1Char('/'))
                             ? platform::localizedString("Find the project previously located at \"%1\".").arg(name)
                             : platform::localizedString("Find the project titled \"%1\".").arg(name));
        // Cancelling ends the jump without an alert, as the user has just chosen to stop.
        if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
            return;
        target.setProjectURL(panel.URL());
    }
    // Checked before the controller, so a project that is open is shown in its own window. The
    // cast gives null both for no document and for one of another kind.
    if (auto* open = qobject_cast<project::ProjectDocument*>(documentForURL(target.projectURL()))) {
        showJumpTargetInDocument(open, target);
        return;
    }
    if (controller) {
        controller->openJumpTarget(target);
        return;
    }
    // The completion may run after this call has returned, so it holds a guarded pointer to this
    // object and its own copy of the target.
    QPointer<DocumentController> self(this);
    openProjectAtURLReportingFailure(target.projectURL(),
                                     [self, target](project::ProjectDocument* document, bool alreadyOpen) {
                                         project::ProjectController* window = document->projectController();
                                         if (!self || !window)
                                             return;
                                         window->showWindow(nullptr);
                                         // Alt shows a project that was open already in the other pane.
                                         const bool option =
                                             self->currentModifierFlags().testFlag(Qt::AltModifier);
                                         // The flag is false only for a project that was already
                                         // open with Alt held; a project opened just now gets true
                                         // whatever the key.
                                         window->gotoJumpTargetInActiveView(target, !alreadyOpen || !option);
                                     });
}

} // namespace app
