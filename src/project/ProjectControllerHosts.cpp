/*
 * Joins the window controller to the parts inside it. The canvas, the navigation and the organizer
 * each reach the window through a host object, whose methods hand the call to m_controller or to a
 * controller it gives out. Parts that can be absent are tested for null, and the call then does
 * nothing or returns a fallback. m_controller itself is used without a test, so a host must not be
 * called after its controller is gone. Jumps within the project go to the navigation controller,
 * while those that may open another project go to the shared document services first.
 */
#include "project/ProjectController.h"

#include "organizer/OrganizerController.h"
#include "project/ProjectControllerHosts.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectWindowFront.h"
#include "project/ProjectWindowParts.h"
#include "canvas/IdeaSpaceView.h"
#include "project/InspectorRefreshParts.h"
#include "project/NavigationController.h"
#include "project/ShelfController.h"
#include "project/StatusBarController.h"
#include "project/FigureMiniMetaDatesViewController.h"
#include "project/FigureMiniMetaTagsViewController.h"

#include "platform/ActionDispatch.h"
#include "platform/Menus.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/project/TXProject.h"
#include "project/SubContentController.h"

#include <QKeyEvent>
#include <QMenu>

namespace project {

// Navigation goes through the window's history keeper.

bool ProjectController::gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target)
{
    // A jump that names no pane is made in the primary one, whichever pane is active.
    return gotoJumpTargetInPrimaryView(target, true);
}

// False stands for two cases: the window has no navigation controller, or the controller did not
// make the jump.
bool ProjectController::gotoJumpTargetInPrimaryView(const tavlocore::TXBaseJumpTarget& target, bool primary)
{
    return m_navigationController && m_navigationController->gotoJumpTargetInPrimaryView(target, primary);
}

bool ProjectController::gotoJumpTargetInActiveView(const tavlocore::TXBaseJumpTarget& target, bool active)
{
    return m_navigationController && m_navigationController->gotoJumpTargetInActiveView(target, active);
}

// True means only that there was a navigation controller to take the target. Unlike the two goto
// methods above, this one passes back no result of the jump itself.
bool ProjectController::openJumpTarget(const tavlocore::TXBaseJumpTarget& target)
{
    if (!m_navigationController)
        return false;
    m_navigationController->openJumpTarget(target);
    return true;
}

namespace {

// Accepts any object, as menu callbacks pass a plain QObject. A null sender or one that is not a
// menu is ignored.
void clearSubmenu(QObject* sender)
{
    if (auto* menu = qobject_cast<QMenu*>(sender))
        menu->clear();
}

} // namespace

// The custom variables of the project and the repositories, by name; each
// item inserts its variable where the text is typed.
void ProjectController::fillInsertCustomVariableMenu(QObject* sender)
{
    // The menu is emptied before the tests below. A window without a project or variable manager
    // therefore shows an empty menu and not the items of an earlier filling.
    clearSubmenu(sender);
    auto* menu = qobject_cast<QMenu*>(sender);
    const tavlocore::TXCustomVariableManager* variables = m_project ? m_project->customVariableManager() : nullptr;
    if (!menu || !variables)
        return;
    QStringList names;
    // Nameless variables are left out, and a name that occurs twice gives one item at its first
    // place: A, B, A becomes A, B. The item carries only the name, so a second one could not be
    // told from the first.
    for (const tavlocore::TXCustomVariable& variable : variables->customVariablesWithScope(0))
        if (!variable.name().isEmpty() && !names.contains(variable.name()))
            names.append(variable.name());
    // The name serves both as the title and as the represented object, from which the receiver can
    // learn which variable was chosen. The target is null, so no particular receiver is fixed
    // here.
    for (const QString& name : names)
        platform::addItemWithTitleActionTargetRepresentedObject(menu, name, QStringLiteral("insertCustomVariable:"),
                                                                nullptr, name);
}

// Null when there is no active pane or when it shows something other than an idea space. The pane
// kind has to be tested because panes of other kinds have a content view too. The result is a
// plain widget, so callers that need the canvas cast it and test again.
QWidget* ProjectController::activeIdeaSpaceView() const
{
    SubContentController* pane = m_contentController ? m_contentController->activeSubContentController() : nullptr;
    if (!pane || pane->paneKind() != ContentPaneKind::IdeaSpace)
        return nullptr;
    return pane->actualContentView();
}

// The same test for the primary pane, whether or not it is the active one. With text in the active
// secondary pane, this can return a canvas while activeIdeaSpaceView() returns null.
QWidget* ProjectController::primaryIdeaSpaceView() const
{
    SubContentController* pane = m_contentController ? m_contentController->primarySubContentController() : nullptr;
    if (!pane || pane->paneKind() != ContentPaneKind::IdeaSpace)
        return nullptr;
    return pane->actualContentView();
}

// ContentHost.

void ProjectController::refreshInspectorWithInspectableController(SubContentController* controller)
{
    // Passes false for the immediate flag. A caller that cannot wait uses the longer method itself
    // with true.
    refreshInspectorWithInspectableControllerImmediately(controller, false);
}

void ProjectController::activateSelectionTool()
{
    // Sent by name through the dispatcher, with the controller as both receiver and sender, so it
    // ends in the same action that other senders of this selector reach.
    platform::sendAction(QStringLiteral("activateSelectionTool:"), this, this);
}

bool ProjectController::selectOrganizerAssetWithUUID(const QString& uuid)
{
    return m_organizerController && m_organizerController->selectOrganizerAssetWithUUID(uuid);
}

// Null without an organizer, so callers have to test the result before using it.
tavlocore::TXAssetPointer ProjectController::currentlySelectedOrganizerAsset() const
{
    return m_organizerController ? m_organizerController->currentlySelectedOrganizerAsset() : nullptr;
}

void ProjectController::gotoTodayInJournalCreateNewIfDefaultSetShowGalleryIfNoDefault(bool createNew,
                                                                                       bool showGallery)
{
    if (m_organizerController)
        m_organizerController->gotoTodayInJournalCreateNewIfDefaultSetShowGalleryIfNoDefault(createNew, showGallery);
}

// False without an organizer. addButtonOptionAddsDefault() then looks at the root asset and not at
// the journal.
bool ProjectController::isJournalActive() const
{
    return m_organizerController && m_organizerController->isJournalActive();
}

void ProjectController::setSplitterButtonState(bool) {}

// CanvasHost.

canvas::CanvasHost* ProjectController::contentCanvasHost() const
{
    return m_canvasHost;
}

// A message sent while the window has no status bar is dropped and not kept for later.
void ProjectCanvasHost::displayStatusBarMessage(const QString& message)
{
    if (StatusBarController* statusBar = m_controller->statusBarController())
        statusBar->displayStatusBarMessage(message);
}

void ProjectCanvasHost::refreshInspectorImmediately(bool immediately)
{
    // The canvas names no controller to inspect, so null is passed and only the question of
    // urgency is decided here.
    m_controller->refreshInspectorWithInspectableControllerImmediately(nullptr, immediately);
}

bool ProjectCanvasHost::shouldStreamToMarked() const
{
    return m_controller->shouldStreamToMarked();
}

void ProjectCanvasHost::streamTextToMarked(const QString& text)
{
    m_controller->streamTextToMarked(text);
}

// This switch is held by the window controller, while setInspectorIgnoresRefreshes() sets one on
// the inspector itself. They are separate calls, so code that turns on both has to turn off both.
void ProjectCanvasHost::setIgnoreInspectorRefreshRequests(bool ignore)
{
    m_controller->setIgnoreInspectorRefreshRequests(ignore);
}

bool ProjectCanvasHost::ignoresInspectorRefreshRequests() const
{
    return m_controller->ignoreInspectorRefreshRequests();
}

void ProjectCanvasHost::setInspectorIgnoresRefreshes(bool ignore)
{
    // Nothing is remembered when there is no inspector, so one that appears later does not learn
    // of this setting from here.
    if (InspectorController* inspector = m_controller->inspectorController())
        inspector->setIgnoresRefreshes(ignore);
}

void ProjectCanvasHost::refreshInspectorWithSameSelection()
{
    if (InspectorController* inspector = m_controller->inspectorController())
        inspector->refreshWithSameSelection();
}

bool ProjectCanvasHost::hasActiveInspectorPopover() const
{
    // A missing inspector counts as having no open popover, so callers can ask without testing for
    // the inspector first.
    InspectorController* inspector = m_controller->inspectorController();
    return inspector && inspector->hasActivePopover();
}

void ProjectCanvasHost::closeActiveInspectorPopover()
{
    if (InspectorController* inspector = m_controller->inspectorController())
        inspector->closeActivePopover();
}

void ProjectCanvasHost::updateFigureHelperMouseLocation(const QPointF& windowPoint, canvas::IdeaSpaceView* view,
                                                        bool insideView)
{
    m_controller->updateFigureHelperMouseLocationForIdeaSpaceViewIsInsideIdeaSpaceView(windowPoint, view, insideView);
}

bool ProjectCanvasHost::isActivePane() const
{
    return m_controller->activeIdeaSpaceView() != nullptr;
}

// A missing document counts as read-only, since there would be nothing to take the changes.
// ProjectOrganizerHost answers in the same way.
bool ProjectCanvasHost::isReadOnly() const
{
    const ProjectDocument* document = m_controller->projectDocument();
    return !document || document->isReadOnly();
}

// The three zoom commands are sent to the controller as named actions and not called as methods,
// and the sender given by the canvas goes with them.
void ProjectCanvasHost::zoomIn(QObject* sender)
{
    platform::sendAction(QStringLiteral("zoomIn:"), m_controller, sender);
}

void ProjectCanvasHost::zoomOut(QObject* sender)
{
    platform::sendAction(QStringLiteral("zoomOut:"), m_controller, sender);
}

void ProjectCanvasHost::zoomToFit(QObject* sender)
{
    platform::sendAction(QStringLiteral("zoomToFit:"), m_controller, sender);
}

void ProjectCanvasHost::validateControls()
{
    m_controller->validateControls();
}

// The integer argument is ignored, so every call ends in the same selection tool action.
void ProjectCanvasHost::activateSelectionTool(int)
{
    m_controller->activateSelectionTool();
}

QObject* ProjectCanvasHost::organizerController() const
{
    return m_controller->organizerController();
}

bool ProjectCanvasHost::selectOrganizerAssetWithUUID(const QString& uuid)
{
    return m_controller->selectOrganizerAssetWithUUID(uuid);
}

// Mini popovers.

canvas::FigureMiniMetaTagsViewControllerBase* ProjectCanvasHost::figureMiniMetaTagsViewController() const
{
    return m_controller->figureMiniMetaTagsViewController();
}

canvas::FigureMiniMetaDatesViewControllerBase* ProjectCanvasHost::figureMiniMetaDatesViewController() const
{
    return m_controller->figureMiniMetaDatesViewController();
}

// Wikilinks and jump editing.

bool ProjectCanvasHost::gotoJumpTargetInActiveView(const tavlocore::TXBaseJumpTarget& target, bool active)
{
    return m_controller->gotoJumpTargetInActiveView(target, active);
}

// The completion is moved into the services and cannot be used here afterwards. Without services
// no panel opens and the completion is not called, so a caller must not depend on it to finish its
// own work.
void ProjectCanvasHost::showJumpPanelWithQueryText(const QString& query, JumpPanelCompletion completion)
{
    if (ProjectWindowServices* services = ProjectWindowServices::shared())
        services->showJumpPanelForProjectControllerWithQueryTextCompletionHandler(m_controller, query,
                                                                                   std::move(completion));
}

bool ProjectCanvasHost::isSearchVisible() const
{
    return m_controller->isSearchVisible();
}

void ProjectCanvasHost::cancelSearch()
{
    m_controller->cancelSearch();
}

// The second argument is ignored. An empty optional means that no colour is known for the element,
// either because there are no services or because they have none.
std::optional<QColor> ProjectCanvasHost::themeColorForElementInherit(const QString& element, bool) const
{
    ProjectWindowServices* services = ProjectWindowServices::shared();
    return services ? services->themeColorForElement(element) : std::nullopt;
}

void ProjectCanvasHost::deleteAllIdeaSpacePreviews()
{
    m_controller->deleteAllIdeaSpacePreviews(nullptr);
}

// Jump targets and linked idea spaces.

canvas::IdeaSpaceView* ProjectCanvasHost::primaryIdeaSpaceView() const
{
    // The window gives out a plain widget. The cast yields null both for a missing view and for
    // one of another class, so callers need a single test.
    return qobject_cast<canvas::IdeaSpaceView*>(m_controller->primaryIdeaSpaceView());
}

bool ProjectCanvasHost::gotoJumpTargetInPrimaryView(const tavlocore::TXBaseJumpTarget& target, bool primary)
{
    return m_controller->gotoJumpTargetInPrimaryView(target, primary);
}

// With the flag set, the services are told which window may be replaced, and null tells them that
// none is. Without services the window's own navigation opens the target, and the flag has no
// effect.
void ProjectCanvasHost::openJumpTargetReplacingThisWindow(const tavlocore::TXBaseJumpTarget& target, bool replacing)
{
    if (ProjectDocumentServices* services = ProjectDocumentServices::shared())
        services->openJumpTargetReplacingProjectController(target, replacing ? m_controller : nullptr);
    else
        m_controller->openJumpTarget(target);
}

// Calls the organizer directly and not through a forwarded action, because the canvas needs the
// new drawing back. The result is null when there is no organizer.
std::shared_ptr<tavlocore::TXBaseDrawing> ProjectCanvasHost::addIdeaSpaceAndSelect(bool select)
{
    organizer::OrganizerController* organizer = m_controller->organizer();
    return organizer ? organizer->addIdeaSpaceAndSelect(select) : nullptr;
}

// Like addIdeaSpaceAndSelect(), this gives null without an organizer, so the drawing has to be
// tested before use.
std::shared_ptr<tavlocore::TXBaseDrawing> ProjectCanvasHost::addIdeaSpaceWithCurrentStyleAndSelect(bool select)
{
    organizer::OrganizerController* organizer = m_controller->organizer();
    return organizer ? organizer->addIdeaSpaceWithCurrentStyleAndSelect(select) : nullptr;
}

void ProjectCanvasHost::updateIdeaSpacePreview(const std::shared_ptr<tavlocore::TXAsset>& asset)
{
    m_controller->updateIdeaSpacePreview(asset);
}

// Opening figures.

void ProjectCanvasHost::selectFirstOrganizerItem()
{
    // The canvas has no menu item or button to name as the sender, so null is passed here and in
    // the methods below. The pane to act on is found by the controller, which asks which one is
    // active.
    m_controller->selectFirstOrganizerItem(nullptr);
}

void ProjectCanvasHost::selectLastOrganizerItem()
{
    m_controller->selectLastOrganizerItem(nullptr);
}

void ProjectCanvasHost::selectPreviousOrganizerItem()
{
    m_controller->selectPreviousOrganizerItem(nullptr);
}

void ProjectCanvasHost::selectNextOrganizerItem()
{
    m_controller->selectNextOrganizerItem(nullptr);
}

void ProjectCanvasHost::goBackwardInHistory()
{
    m_controller->goBackwardInHistory(nullptr);
}

void ProjectCanvasHost::goForwardInHistory()
{
    m_controller->goForwardInHistory(nullptr);
}

void ProjectCanvasHost::fixBrokenAssetAliases(const QList<std::shared_ptr<tavlocore::TXAsset>>& assets)
{
    if (ProjectDocument* document = m_controller->projectDocument())
        document->fixBrokenAssetAliases(assets);
}

// Only the result Opened counts as true. Every other result and a missing navigation controller
// read as not opened, so the caller cannot tell the reasons apart.
bool ProjectCanvasHost::openApplicationLink(const QUrl& url)
{
    const NavigationController* navigation = m_controller->navigationController();
    return navigation && navigation->urlOpener().openApplicationLink(url) == NavigationURLOpener::Result::Opened;
}

// A failure of the desktop is told to the user.
bool ProjectCanvasHost::openOutsideURL(const QUrl& url)
{
    NavigationController* navigation = m_controller->navigationController();
    return navigation && navigation->openOutsideURL(url);
}

// Asset and file commands.

void ProjectCanvasHost::scheduleDocumentAutosaving()
{
    // Without a document there is no file to save to, and the request is dropped.
    if (ProjectDocument* document = m_controller->projectDocument())
        document->scheduleAutosaving();
}

void ProjectCanvasHost::showLibrary()
{
    m_controller->showLibrary(nullptr);
}

// NavigationHost.

std::shared_ptr<tavlocore::TXProject> ProjectNavigationHost::navigationProject() const
{
    return m_controller->project();
}

ContentController* ProjectNavigationHost::navigationContentController() const
{
    return m_controller->contentController();
}

// Wikilinks are the active canvas's to resolve.
bool ProjectNavigationHost::handleWikilinkJumpTarget(const tavlocore::TXBaseJumpTarget& target)
{
    // Only the active pane is asked. If it does not show a canvas the answer is false, even when
    // the other pane shows one.
    auto* view = qobject_cast<canvas::IdeaSpaceView*>(m_controller->activeIdeaSpaceView());
    return view && view->handleWikilinkJumpTarget(target);
}

// --- masters panel ---
// The window opened a master itself: the panel only shows it, opening nothing.
void ProjectNavigationHost::showMasterIdeaSpaces()
{
    m_controller->showMasters(m_controller);
    // The masters controller is fetched after the panel has been shown, so one that the call
    // brings into being is found as well. Tab 0 stands for the idea spaces and tab 1 in the next
    // method for the stencils, so both numbers depend on the order of the panel's tabs.
    if (MastersController* masters = m_controller->mastersController())
        masters->reflectTab(0);
}

void ProjectNavigationHost::showMasterStencils()
{
    m_controller->showMasters(m_controller);
    if (MastersController* masters = m_controller->mastersController())
        masters->reflectTab(1);
}

// Does not open the panel. If it is not visible yet, showMasterIdeaSpaces() or
// showMasterStencils() has to come first for the selection to be seen.
void ProjectNavigationHost::selectMasterAsset(const tavlocore::TXAssetPointer& asset)
{
    if (MastersController* masters = m_controller->mastersController())
        masters->reflectAsset(asset);
}
// --- end of masters panel ---

void ProjectNavigationHost::hideMasters()
{
    m_controller->hideMasters(m_controller);
}

bool ProjectNavigationHost::selectOrganizerAssetWithUUID(const QString& uuid)
{
    return m_controller->selectOrganizerAssetWithUUID(uuid);
}

void ProjectNavigationHost::refreshWindowTitle()
{
    m_controller->refreshWindowTitle();
}

bool ProjectNavigationHost::hasActiveSearchQuery() const
{
    // The search shelf is looked up by name and not taken from the selected module as in
    // searchForText(). A query therefore still counts while another shelf module is in front.
    auto* search = qobject_cast<SearchShelfController*>(
        m_controller->shelfController() ? m_controller->shelfController()->controllerWithName(kSearchShelfName)
                                        : nullptr);
    return search && search->hasActiveQuery();
}

// Without a document there is nothing edited, so the answer is false, whereas isDocumentUntitled()
// below answers true in that case.
bool ProjectNavigationHost::isDocumentEdited() const
{
    const ProjectDocument* document = m_controller->projectDocument();
    return document && document->isDocumentEdited();
}

bool ProjectNavigationHost::isDocumentUntitled() const
{
    const ProjectDocument* document = m_controller->projectDocument();
    // A document without a file URL counts as untitled whatever its own flag says, because it has
    // no file that could be saved to or reopened.
    return !document || document->isUntitled() || document->fileURL().isEmpty();
}

// Saves at once and reports through the completion before returning, so the caller's next step
// runs inside this call. A missing document is reported as not saved.
void ProjectNavigationHost::saveDocumentWithCompletion(std::function<void(bool saved)> completion)
{
    ProjectDocument* document = m_controller->projectDocument();
    // Has to come before the autosave, since anything it brings into the project later than that
    // would not be in the file written.
    m_controller->prepareForProjectSave();
    const bool saved = document && document->forceAutosaveNow();
    // Calling an empty std::function throws, so a caller that wants no report can pass one only
    // because of this test.
    if (completion)
        completion(saved);
}

// A project open in a window already comes to the front there; any other
// takes this window's place.
void ProjectNavigationHost::showJumpTargetInDocument(platform::Document* document,
                                                     const tavlocore::TXBaseJumpTarget& target)
{
    // The cast gives null for a null document and for one of another class, and both are ignored.
    auto* next = qobject_cast<ProjectDocument*>(document);
    if (!next)
        return;
    // Repository projects (templates, stencils) keep windows of their own.
    ProjectDocumentServices* services = ProjectDocumentServices::shared();
    // A document without a window is a candidate for this one, unless it belongs to a repository.
    // Without services no document is recognised as a repository's, so the first condition alone
    // decides.
    if (next->windowControllers().isEmpty() && !(services && services->isRepositoryDocument(next))) {
        if (m_controller->showProjectOfDocumentInThisWindow(next)) {
            // The jump comes after the project has been exchanged, because its target lies in the
            // new project and not in the one shown before.
            m_controller->gotoJumpTarget(target);
            return;
        }
        // The window keeps its project; the other one opened for it goes again.
        if (next->windowControllers().isEmpty()) {
            // The windows are counted again, since the failed attempt may have left the document
            // with one. Only a document still without a window is closed, and any other goes on to
            // the step below.
            next->closeDocument();
            return;
        }
    }
    // Reached by documents that already have a window and by repository projects. The jump is made
    // by the controller of that window and not by this one, and it is dropped if no controller
    // comes back.
    if (ProjectController* controller = bringProjectWindowToFront(next))
        controller->gotoJumpTarget(target);
}

// OrganizerHost.

std::shared_ptr<tavlocore::TXProject> ProjectOrganizerHost::project() const
{
    return m_controller->project();
}

bool ProjectOrganizerHost::isReadOnly() const
{
    const ProjectDocument* document = m_controller->projectDocument();
    return !document || document->isReadOnly();
}

bool ProjectOrganizerHost::isOrganizerVisible() const
{
    return m_controller->isOrganizerVisible();
}

void ProjectOrganizerHost::showOrganizer(QObject* sender)
{
    m_controller->showOrganizer(sender);
}

// Null both when there is no content controller and when the pane has no asset to give, so the two
// cases look the same to the organizer.
tavlocore::TXAssetPointer ProjectOrganizerHost::primaryAsset() const
{
    ContentController* content = m_controller->contentController();
    return content ? content->primarySubContentAsset() : nullptr;
}

tavlocore::TXAssetPointer ProjectOrganizerHost::secondaryAsset() const
{
    ContentController* content = m_controller->contentController();
    return content ? content->secondarySubContentAsset() : nullptr;
}

bool ProjectOrganizerHost::primarySubContentIsActive() const
{
    ContentController* content = m_controller->contentController();
    // Without a content controller the primary pane counts as active, so the answer is true where
    // the other fallbacks here are false or empty.
    return !content || content->primarySubContentIsActive();
}

// The target is optional, and an empty one is passed on as it is and not filtered out. Nothing is
// returned, so the organizer does not learn whether the jump was made.
void ProjectOrganizerHost::gotoJumpTargetInPrimaryView(const std::optional<tavlocore::TXBaseJumpTarget>& target,
                                                       bool primary)
{
    if (NavigationController* navigation = m_controller->navigationController())
        navigation->gotoJumpTargetInPrimaryView(target, primary);
}

// Follows the same path as ProjectCanvasHost::openJumpTargetReplacingThisWindow(), so a change to
// one of them probably belongs in the other too.
void ProjectOrganizerHost::openJumpTargetInOtherProject(const tavlocore::TXBaseJumpTarget& target,
                                                        bool replacingThisWindow)
{
    if (ProjectDocumentServices* services = ProjectDocumentServices::shared())
        services->openJumpTargetReplacingProjectController(target, replacingThisWindow ? m_controller : nullptr);
    else
        m_controller->openJumpTarget(target);
}

void ProjectOrganizerHost::refreshWindowTitle()
{
    m_controller->refreshWindowTitle();
}

void ProjectOrganizerHost::refreshDueToDefaultIdeaSpace()
{
    m_controller->refreshWindowTitle();
    // The Option line of the add button's tooltip depends on the default template, so it has to be
    // written again when the default changes.
    m_controller->refreshDueToDefaultIdeaSpace();
}

void ProjectOrganizerHost::refreshInspectorImmediately(bool immediately)
{
    m_controller->refreshInspectorWithInspectableControllerImmediately(nullptr, immediately);
}

// The controller's answer becomes the accepted state of the event. A key it does not handle is
// marked as ignored, which lets Qt offer it to the parent widget. The event must not be null.
void ProjectOrganizerHost::keyDown(QKeyEvent* event)
{
    event->setAccepted(m_controller->keyDown(event));
}

void ProjectOrganizerHost::keyUp(QKeyEvent* event)
{
    event->setAccepted(m_controller->keyUp(event));
}

std::optional<QColor> ProjectOrganizerHost::themeColorForElement(const QString& element) const
{
    ProjectWindowServices* services = ProjectWindowServices::shared();
    return services ? services->themeColorForElement(element) : std::nullopt;
}

// Only colours are looked up in the theme for the organizer. For strings, and for integers below,
// the empty optional says that there is no value, whatever the element.
std::optional<QString> ProjectOrganizerHost::themeStringForElement(const QString&) const
{
    return std::nullopt;
}

std::optional<int> ProjectOrganizerHost::themeIntegerForElement(const QString&) const
{
    return std::nullopt;
}

} // namespace project

// --- calendar and contact stores ---
namespace project {

// Null when there are no shared services, so the canvas has to test the pointer before asking for
// contacts.
const platform::ContactStore* ProjectCanvasHost::contactStore() const
{
    ProjectWindowServices* services = ProjectWindowServices::shared();
    return services ? services->contactStore() : nullptr;
}

} // namespace project
// --- end of calendar and contact stores ---
