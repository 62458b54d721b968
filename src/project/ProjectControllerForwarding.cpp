// The organizer, section and clipboard commands the window controller hands
// on, and its own commands of the add button, importing, templates and
// Sleuth.
#include "project/ProjectController.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/text/HVTextView.h"
#include "hvcore/Alerts.h"
#include "organizer/OrganizerController.h"
#include "platform/ActionDispatch.h"
#include "platform/FilePanels.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Responder.h"
#include "platform/ToolbarItem.h"
#include "platform/UserDefaults.h"
#include "project/NavigationController.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectToolbar.h"
#include "project/ProjectWindowParts.h"
#include "project/ShelfController.h"
#include "project/SubContentController.h"
#include "project/TextObjects.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSet>

#include <memory>

namespace project {

namespace {

// Selectors that the organizer gets wherever the focus is, as long as it responds to them and
// organizerFileAndMailActionNeedsFocus() does not claim them. The strings are compared exactly, so
// each must match the one its forwarding method passes, with the trailing colon.
const QSet<QString>& plainForwardedActions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QSet<QString> actions{
        QStringLiteral("addIdeaSpace:"),
        QStringLiteral("addIdeaSpaceWithCurrentStyle:"),
        QStringLiteral("addIdeaSpaceWithDefaultStyle:"),
        QStringLiteral("addFolder:"),
        QStringLiteral("addDivider:"),
        QStringLiteral("addSection:"),
        QStringLiteral("renameSelectedOrganizerItem:"),
        QStringLiteral("deleteSelectedOrganizerItems:"),
        QStringLiteral("indentSelectedOrganizerItems:"),
        QStringLiteral("outdentSelectedOrganizerItems:"),
        QStringLiteral("setOrganizerItemColorLabel:"),
        QStringLiteral("spreadPDF:"),
        QStringLiteral("renameSelectedSection:"),
        QStringLiteral("deleteSelectedSections:"),
        QStringLiteral("saveAsIdeaSpaceStyle:"),
        QStringLiteral("saveAsIdeaSpaceTemplate:"),
        QStringLiteral("saveContentsAsStencils:"),
        QStringLiteral("expandSelectedOrganizerItems:"),
        QStringLiteral("expandAllOrganizerItems:"),
        QStringLiteral("collapseSelectedOrganizerItems:"),
        QStringLiteral("collapseAllOrganizerItems:"),
        QStringLiteral("takePreviewSizeFrom:"),
        QStringLiteral("toggleSections:"),
        QStringLiteral("toggleJournal:"),
        QStringLiteral("toggleArchive:"),
        QStringLiteral("toggleTrash:"),
        QStringLiteral("toggleFilter:"),
        QStringLiteral("toggleOrganizerFlagsColumn:"),
        QStringLiteral("toggleOrganizerCountColumn:"),
        QStringLiteral("gotoHome:"),
        QStringLiteral("gotoOrganizerItemAtCountNumber:"),
        QStringLiteral("copyAsJumpTarget:"),
        QStringLiteral("copyAsExternalHyperlink:"),
        QStringLiteral("copyAsMarkdownHyperlink:"),
        QStringLiteral("addFolderFromSelection:"),
        QStringLiteral("addRTFDDocument:"),
        QStringLiteral("archiveSelectedOrganizerItems:"),
        QStringLiteral("archiveSelectedSections:"),
        QStringLiteral("togglePinSelectedOrganizerItems:"),
        QStringLiteral("setSectionColorLabel:"),
        QStringLiteral("takeSortByFrom:"),
        QStringLiteral("takeSectionSortByFrom:"),
        QStringLiteral("takeJournalSortYearsFrom:"),
        QStringLiteral("takeJournalSortMonthsFrom:"),
        QStringLiteral("takeJournalDateFormatFrom:"),
        QStringLiteral("saveSmartFilter:"),
        QStringLiteral("smartFilterHandleDoubleClick:"),
        QStringLiteral("deleteSelectedSmartFilter:"),
        QStringLiteral("showTypingPopupMenu:"),
    };
    return actions;
}

// Selectors that the organizer gets only while one of its two outlines has the focus. Being in
// this set is what ties an action to the focus: if copy: stood in the plain set alone, a copy made
// while a canvas has the focus would be taken by the organizer.
const QSet<QString>& clipboardForwardedActions()
{
    static const QSet<QString> actions{
        QStringLiteral("cut:"),       QStringLiteral("copy:"),  QStringLiteral("copyAsPNG:"),
        QStringLiteral("copyAsJPG:"), QStringLiteral("copyAsPDF:"), QStringLiteral("paste:"),
        QStringLiteral("delete:"),    QStringLiteral("duplicate:"), QStringLiteral("pasteAsAlias:"),
        // The organizer's changes are undone while an outline has the focus.
        QStringLiteral("undo:"),      QStringLiteral("redo:"),
    };
    return actions;
}

// This preference is read with a default of true, so Option-click offers the default style until
// the user turns it off, provided that the section has such a default.
const QString kAddButtonOptionCanAddDefaultKey = QStringLiteral("Add Button Option Can Add Default");

// What the add button does with these modifier keys: the receiver and its
// action, or nothing for the add-item popover.
struct AddRoute {
    // Can be null when the masters or the organizer controller is not there. The route still
    // exists then, which is different from having no route at all.
    QObject* receiver = nullptr;
    QString action;
};

// The one place that maps keys to actions. The click in addOrganizerItem() and the check in
// canAddOrganizerItem() both ask it, so a change here reaches both. The visible masters panel
// takes the button over from the organizer, and in either case a click without modifier keys gives
// no route.
std::optional<AddRoute> addRoute(const ProjectController& controller, Qt::KeyboardModifiers keys)
{
    const bool option = keys.testFlag(Qt::AltModifier);
    const bool shift = keys.testFlag(Qt::ShiftModifier);
    if (controller.isMastersVisible()) {
        QObject* masters = controller.mastersController();
        // Option is tested before Shift and there is no case for the pair, so Shift-Option adds an
        // idea space here, while in the organizer it adds a folder.
        if (option)
            return AddRoute{masters, QStringLiteral("addIdeaSpace:")};
        if (shift)
            return AddRoute{masters, QStringLiteral("addIdeaSpaceWithCurrentStyle:")};
        return std::nullopt;
    }
    QObject* organizer = controller.organizer();
    // The pair has to be tested before the single keys. Otherwise Shift-Option would end in the
    // Shift branch and add an idea space instead of a folder.
    if (option && shift)
        return AddRoute{organizer, QStringLiteral("addFolder:")};
    if (shift)
        return AddRoute{organizer, QStringLiteral("addIdeaSpaceWithCurrentStyle:")};
    // Only this branch depends on more than the keys: the preference and the active section's
    // default template choose between the two actions.
    if (option)
        return AddRoute{organizer, controller.addButtonOptionAddsDefault() ? QStringLiteral("addIdeaSpaceWithDefaultStyle:")
                                                                          : QStringLiteral("addIdeaSpace:")};
    return std::nullopt;
}

} // namespace

// Tells whether an action belongs to one of the three groups that are handed on, without looking
// at the focus or at whether an organizer exists. Whether it would be delivered at this moment is
// answered by organizerTakesForwardedAction().
bool ProjectController::isOrganizerForwardedAction(const QString& action)
{
    return plainForwardedActions().contains(action) || clipboardForwardedActions().contains(action)
        || isOrganizerFileAndMailAction(action);
}

// Decides whether the organizer would get the action now. It must exist and respond to the action,
// and for clipboard actions and some file and mail actions one of its outlines must have the focus
// as well. With the focus in a canvas, addFolder: can pass while copy: is refused. Membership of
// the plain set is not tested, so a new action that needs the focus has to be added to one of the
// groups that ask for it.
bool ProjectController::organizerTakesForwardedAction(const QString& action) const
{
    if (!m_organizerController || !platform::respondsToAction(m_organizerController, action))
        return false;
    // Actions outside the groups tied to the focus are settled here, before the first responder is
    // looked up.
    if (!clipboardForwardedActions().contains(action) && !organizerFileAndMailActionNeedsFocus(action))
        return true;
    const QObject* focus = platform::firstResponder();
    // The focus is compared by identity with the two outlines. A widget inside an outline that
    // holds the focus itself is not the outline, so the organizer does not take the action then.
    // No focus at all also gives false.
    return focus && (focus == m_organizerController->sectionsOutlineView()
                     || focus == m_organizerController->organizerOutlineView());
}

// All the one-line commands in this file end here. The test is made again at the moment of
// sending, because the focus can have moved since a menu was validated. An action that is not
// taken is dropped without a message, and the sender is handed on unchanged.
void ProjectController::forwardToOrganizer(const QString& action, QObject* sender)
{
    if (organizerTakesForwardedAction(action))
        platform::sendAction(action, m_organizerController, sender);
}

// This and the similar methods below differ only in the selector. It has to be spelled as the
// organizer knows it, since a wrong name fails the test for a response and the command then does
// nothing.
void ProjectController::addIdeaSpace(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("addIdeaSpace:"), sender);
}

void ProjectController::addIdeaSpaceWithCurrentStyle(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("addIdeaSpaceWithCurrentStyle:"), sender);
}

void ProjectController::addIdeaSpaceWithDefaultStyle(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("addIdeaSpaceWithDefaultStyle:"), sender);
}

void ProjectController::addFolder(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("addFolder:"), sender);
}

void ProjectController::addDivider(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("addDivider:"), sender);
}

void ProjectController::addSection(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("addSection:"), sender);
}

void ProjectController::renameSelectedOrganizerItem(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("renameSelectedOrganizerItem:"), sender);
}

void ProjectController::deleteSelectedOrganizerItems(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("deleteSelectedOrganizerItems:"), sender);
}

void ProjectController::indentSelectedOrganizerItems(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("indentSelectedOrganizerItems:"), sender);
}

void ProjectController::outdentSelectedOrganizerItems(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("outdentSelectedOrganizerItems:"), sender);
}

void ProjectController::setOrganizerItemColorLabel(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("setOrganizerItemColorLabel:"), sender);
}

void ProjectController::spreadPDF(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("spreadPDF:"), sender);
}

void ProjectController::renameSelectedSection(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("renameSelectedSection:"), sender);
}

void ProjectController::deleteSelectedSections(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("deleteSelectedSections:"), sender);
}

void ProjectController::saveAsIdeaSpaceStyle(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("saveAsIdeaSpaceStyle:"), sender);
}

void ProjectController::saveAsIdeaSpaceTemplate(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("saveAsIdeaSpaceTemplate:"), sender);
}

void ProjectController::saveContentsAsStencils(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("saveContentsAsStencils:"), sender);
}

void ProjectController::expandSelectedOrganizerItems(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("expandSelectedOrganizerItems:"), sender);
}

void ProjectController::expandAllOrganizerItems(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("expandAllOrganizerItems:"), sender);
}

void ProjectController::collapseSelectedOrganizerItems(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("collapseSelectedOrganizerItems:"), sender);
}

void ProjectController::collapseAllOrganizerItems(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("collapseAllOrganizerItems:"), sender);
}

void ProjectController::takePreviewSizeFrom(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("takePreviewSizeFrom:"), sender);
}

void ProjectController::toggleSections(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("toggleSections:"), sender);
}

void ProjectController::toggleJournal(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("toggleJournal:"), sender);
}

void ProjectController::toggleArchive(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("toggleArchive:"), sender);
}

void ProjectController::toggleTrash(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("toggleTrash:"), sender);
}

void ProjectController::toggleFilter(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("toggleFilter:"), sender);
}

void ProjectController::toggleOrganizerFlagsColumn(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("toggleOrganizerFlagsColumn:"), sender);
}

void ProjectController::toggleOrganizerCountColumn(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("toggleOrganizerCountColumn:"), sender);
}

void ProjectController::gotoHome(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("gotoHome:"), sender);
}

void ProjectController::gotoOrganizerItemAtCountNumber(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("gotoOrganizerItemAtCountNumber:"), sender);
}

void ProjectController::copyAsJumpTarget(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("copyAsJumpTarget:"), sender);
}

void ProjectController::copyAsExternalHyperlink(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("copyAsExternalHyperlink:"), sender);
}

void ProjectController::copyAsMarkdownHyperlink(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("copyAsMarkdownHyperlink:"), sender);
}

// From here to duplicate() the selectors are in the clipboard set, so these commands do nothing
// unless the sections outline or the organizer outline has the focus.
void ProjectController::cut(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("cut:"), sender);
}

void ProjectController::copy(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("copy:"), sender);
}

void ProjectController::copyAsPNG(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("copyAsPNG:"), sender);
}

void ProjectController::copyAsJPG(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("copyAsJPG:"), sender);
}

void ProjectController::copyAsPDF(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("copyAsPDF:"), sender);
}

void ProjectController::paste(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("paste:"), sender);
}

// The method needs the underscore because delete is a C++ keyword. The selector keeps the plain
// name, which is also the one listed in the clipboard set.
void ProjectController::delete_(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("delete:"), sender);
}

void ProjectController::duplicate(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("duplicate:"), sender);
}

// Sections, items and history -------------------------------------------------

void ProjectController::selectPreviousSection(QObject*)
{
    // Calls the organizer directly, so neither the focus nor a response to a selector is tested as
    // in forwardToOrganizer(). The sender is not passed on.
    if (m_organizerController)
        m_organizerController->selectPreviousSection(nullptr);
}

void ProjectController::selectNextSection(QObject*)
{
    if (m_organizerController)
        m_organizerController->selectNextSection(nullptr);
}

// Without an organizer there is no section to go to, so the answer is false. The same holds for
// the next section.
bool ProjectController::canGoPreviousSection() const
{
    return m_organizerController && m_organizerController->canGoPreviousSection();
}

bool ProjectController::canGoNextSection() const
{
    return m_organizerController && m_organizerController->canGoNextSection();
}

// The organizer is told which pane is meant: the flag is true while the primary pane is active and
// false while the other one is. The step back is therefore judged for the pane the user works in.
// Both controllers are needed, the one to answer and the other to supply the flag.
bool ProjectController::canGoPrevious() const
{
    return m_organizerController && m_contentController
           && m_organizerController->canGoPreviousInPrimaryView(m_contentController->primarySubContentIsActive());
}

bool ProjectController::canGoNext() const
{
    return m_organizerController && m_contentController
           && m_organizerController->canGoNextInPrimaryView(m_contentController->primarySubContentIsActive());
}

// The four item commands from here on work on the active pane, chosen by the same flag that
// canGoPrevious() and canGoNext() use. A command and its validation therefore speak of the same
// pane. Nothing happens unless both controllers exist.
void ProjectController::selectFirstOrganizerItem(QObject*)
{
    if (m_organizerController && m_contentController)
        m_organizerController->selectFirstOrganizerItemInPrimaryView(m_contentController->primarySubContentIsActive());
}

void ProjectController::selectLastOrganizerItem(QObject*)
{
    if (m_organizerController && m_contentController)
        m_organizerController->selectLastOrganizerItemInPrimaryView(m_contentController->primarySubContentIsActive());
}

void ProjectController::selectPreviousOrganizerItem(QObject*)
{
    if (m_organizerController && m_contentController)
        m_organizerController->selectPreviousOrganizerItemInPrimaryView(
            m_contentController->primarySubContentIsActive());
}

void ProjectController::selectNextOrganizerItem(QObject*)
{
    if (m_organizerController && m_contentController)
        m_organizerController->selectNextOrganizerItemInPrimaryView(m_contentController->primarySubContentIsActive());
}

// The history belongs to the navigation controller and not to the organizer, so the organizer's
// focus and its selectors play no part here.
void ProjectController::goBackwardInHistory(QObject* sender)
{
    if (m_navigationController)
        m_navigationController->goBackwardInHistory(sender);
}

void ProjectController::goForwardInHistory(QObject* sender)
{
    if (m_navigationController)
        m_navigationController->goForwardInHistory(sender);
}

bool ProjectController::canGoBackwardInHistory() const
{
    return m_navigationController && m_navigationController->canGoBackwardInHistory();
}

bool ProjectController::canGoForwardInHistory() const
{
    return m_navigationController && m_navigationController->canGoForwardInHistory();
}

// Own commands ------------------------------------------------------------------

void ProjectController::addOrganizerItem(QObject* sender)
{
    // The modifier keys are read from the keyboard at this moment, since the action brings only a
    // sender and no event. Holding Shift and Option while the masters are hidden gives the
    // organizer and addFolder:, and holding neither gives no route.
    const std::optional<AddRoute> route = addRoute(*this, QGuiApplication::queryKeyboardModifiers());
    if (!route) {
        showAddOrganizerItemPopover();
        return;
    }
    // A route without a receiver sends nothing, and the popover does not open in its place,
    // because it belongs only to clicks that have no route.
    if (route->receiver)
        platform::sendAction(route->action, route->receiver, sender);
}

// True when the preference allows it and the active section has a default template. It both picks
// the action in addRoute() and words the tooltip. The click asks afresh each time, but the tooltip
// is fixed text, so refreshDueToDefaultIdeaSpace() has to run after a change of the default or of
// the preference.
bool ProjectController::addButtonOptionAddsDefault() const
{
    if (!platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kAddButtonOptionCanAddDefaultKey, true))
        return false;
    // Without a project or its item manager there is no default to look up. The answer is false,
    // and Option-click then sends addIdeaSpace:.
    tavlocore::TXOrganizerItemManager* manager = m_project ? m_project->organizerItemManager() : nullptr;
    if (!manager)
        return false;
    // The journal has a default of its own, apart from the one kept for the root asset. A default
    // set for the journal therefore counts only while the journal is active.
    return manager->hasDefaultIdeaSpaceStyleTemplateUUIDForSectionAsset(isJournalActive() ? manager->journalAsset()
                                                                                           : manager->rootAsset());
}

// Writes the add button's whole tooltip anew, although only its third line depends on the default
// template.
void ProjectController::refreshDueToDefaultIdeaSpace()
{
    platform::ToolbarItem* add = toolbarItemWithIdentifier(kToolbarAddItem);
    // The toolbar may hold no add button, and then there is no tooltip to write.
    if (!add)
        return;
    // The lines describe the organizer branch of addRoute(). If the keys are changed there, these
    // texts have to change with them.
    const QStringList lines{
        platform::localizedString("Add new Organizer item"),
        platform::localizedString("Shift-click for same style"),
        addButtonOptionAddsDefault() ? platform::localizedString("Option-click for default idea space")
                                     : platform::localizedString("Option-click for blank idea space"),
        platform::localizedString("Shift-Option-click for new folder"),
    };
    add->setToolTip(lines.join(QLatin1Char('\n')));
}

// The button has a single enabled state for every kind of click, so each of the four key
// combinations must be usable. One action that its receiver does not answer is enough to make the
// result false, even if a plain click would open the popover.
bool ProjectController::canAddOrganizerItem() const
{
    // All four combinations are tried, whatever keys are held now, as the user can press others
    // before clicking.
    const Qt::KeyboardModifiers combinations[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier,
                                                  Qt::ShiftModifier | Qt::AltModifier};
    for (Qt::KeyboardModifiers keys : combinations) {
        // No route is the popover, which is always there.
        const std::optional<AddRoute> route = addRoute(*this, keys);
        if (route && !platform::respondsToAction(route->receiver, route->action))
            return false;
    }
    return true;
}

// The search has to be shown before the selected module is asked for, because the text goes to
// that module. If the selected module is not the search shelf, or there is no shelf controller,
// the cast gives null and no search is started.
void ProjectController::searchForText(const QString& text)
{
    showSearch(nullptr);
    if (auto* search = qobject_cast<SearchShelfController*>(
            m_shelfController ? m_shelfController->selectedShelfModuleController() : nullptr))
        search->performSearchWithText(text);
}

// Lets the user choose files and adds them to the project's asset library. A read-only document or
// a missing project ends it before the panel opens, so nobody picks files that could not be added.
void ProjectController::importAsset(QObject*)
{
    ProjectDocument* document = projectDocument();
    if (!document || document->isReadOnly() || !m_project)
        return;
    // The panel is shared with the completion handler, which reads the chosen URLs after this
    // method has returned. A local object would be gone by then.
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(true);
    QPointer<ProjectController> self(this);
    // The sheet can outlast this controller, so the handler holds a QPointer, which becomes null
    // when the controller is destroyed.
    panel->beginSheetModalForWindow(window(), [self, panel](int result) {
        // The project is tested again, as it may have gone while the sheet was open. A cancelled
        // panel also ends here.
        if (!self || !self->m_project || result != platform::ModalResponseOK)
            return;
        const std::shared_ptr<tavlocore::TXAssetLibrary> library = self->m_project->assetLibrary();
        if (!library)
            return;
        // A project that embeds by default gets a copy of the file, any other an alias to it. The
        // choice is made once and holds for all the files picked in this panel.
        const int operation = self->m_project->isEmbeddingByDefault() ? tavlocore::kTXFileTransferOperationCopy
                                                                      : tavlocore::kTXFileTransferOperationAlias;
        // Every file is handled by itself: if the second of three fails, it is logged and the
        // third is still tried. A URL that is not a local file is skipped by the first half of the
        // condition and leaves no log line.
        for (const QUrl& url : panel->URLs()) {
            if (url.isLocalFile() && !library->addAssetFromPathFileTransferOperation(url.toLocalFile(), operation))
                platform::logLine(QStringLiteral("Import"),
                                  QStringLiteral("%1 was not added to the project").arg(url.toLocalFile()));
        }
    });
}

// Opens a save panel in the personal template folder and writes a copy of the document to the
// place chosen. A failed write is reported once, either by the save itself or by the alert at the
// end.
void ProjectController::saveDocumentAsTemplate(QObject*)
{
    ProjectDocument* document = projectDocument();
    if (!document)
        return;
    const QString personal = ProjectDocumentServices::repositories().personalPath();
    // An empty personal path gives an empty folder, which skips both creating the folder and
    // setting it as the panel's start. Without this test the path would become /Project Templates
    // at the root of the disk.
    const QString folder = personal.isEmpty() ? QString() : personal + QStringLiteral("/Project Templates");
    QString problem;
    // The folder is created before the panel is pointed at it. A failure is logged and does not
    // end the command, so the user can still choose another place.
    if (!folder.isEmpty() && !platform::FileSystem::createDirectory(folder, &problem))
        platform::logLine(QStringLiteral("Templates"), QStringLiteral("No folder %1: %2").arg(folder, problem));

    // Shared with the completion handler for the same reason as the panel in importAsset().
    auto panel = std::make_shared<platform::SavePanel>();
    panel->setCanCreateDirectories(true);
    panel->setAllowedFileTypes({tavlocore::TXProject::projectFileExtension()});
    panel->setMessage(
        platform::localizedString("Templates must be saved in this template folder or within a subfolder."));
    panel->setPrompt(platform::localizedString("Save Template"));
    if (!folder.isEmpty())
        panel->setDirectoryURL(QUrl::fromLocalFile(folder));
    panel->setNameFieldStringValue(document->displayName());
    // The document is watched here and not the controller, because the save needs nothing from the
    // window once the sheet has been answered.
    QPointer<ProjectDocument> weakDocument(document);
    panel->beginSheetModalForWindow(window(), [weakDocument, panel](int result) {
        if (!weakDocument || result != platform::ModalResponseOK || panel->URL().isEmpty())
            return;
        // A save-to: the open project stays where it is.
        const quint64 alertsBefore = weakDocument->saveFailureAlertsShown();
        // The number of alerts shown is noted just before the save and compared in the completion.
        // If it was 2 before and is 3 afterwards, the save has already told the user and no second
        // alert follows. The URL, the weak pointer and the number are captured by value, so the
        // completion does not depend on this handler's locals.
        weakDocument->saveToURLOfTypeForSaveOperationCompletionHandler(
            panel->URL(), weakDocument->fileType(), platform::SaveOperationType::SaveTo,
            [url = panel->URL(), weakDocument, alertsBefore](const platform::Error& error) {
                // The write may have told the failure itself.
                if (!error || !weakDocument || weakDocument->saveFailureAlertsShown() != alertsBefore)
                    return;
                // An error can come without a text, and a general sentence then fills the place of
                // the reason.
                const QString reason = error.localizedDescription.isEmpty()
                                           ? platform::localizedString("The project could not be written there.")
                                           : error.localizedDescription;
                // Both values go into one arg() call, which fills the placeholders in a single
                // pass. With two calls in a row, a file name that contains %2 would have the
                // reason put into it.
                hvcore::HVRunCriticalAlert(platform::localizedString("Could Not Save Template"),
                                           platform::localizedString("The template “%1” was not saved.\n\n%2")
                                               .arg(url.toLocalFile(), reason));
            });
    });
}

// With Shift held the search goes to this window's shelf. Otherwise the application delegate is
// asked, and nothing happens when there is none.
void ProjectController::showSleuth(QObject* sender)
{
    if (QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier)) {
        findInSleuthShelf(nullptr);
        return;
    }
    // The delegate is named as the receiver, which keeps the action from coming back to this
    // method of the same name.
    if (QObject* delegate = platform::applicationDelegate())
        platform::sendAction(QStringLiteral("showSleuth:"), delegate, sender);
}

// Finds the text view the user is working in within the active pane and returns its selected text.
// An empty optional means that there is no such view, which callers can tell apart from a text
// view whose selection is empty.
std::optional<QString> ProjectController::selectedText() const
{
    SubContentController* pane = m_contentController ? m_contentController->activeSubContentController() : nullptr;
    QWidget* view = pane ? pane->actualContentView() : nullptr;
    auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(view);
    // A canvas is not a text object itself, so the view is replaced: by the editor while a figure
    // is being edited, otherwise by the viewer of the single selected figure. Any other pane keeps
    // its own content view and is asked directly. The null test below covers a canvas that yields
    // neither.
    if (canvas)
        view = canvas->isFigureEditing() ? canvas->figureEditor()
                                         : canvas->viewerForFigure(canvas->singleSelectedAssetFigure());
    if (view && isTextObject(view))
        return selectedTextOfTextObject(view);
    // Figures have no searchable title yet, so a canvas without text being
    // edited has nothing to offer either.
    return std::nullopt;
}

// The organizer button is refreshed only when the changed asset is a section, so edits to other
// assets cost no more than this test.
void ProjectController::assetModified(const platform::Notification& notification)
{
    const auto* asset = notification.objectAs<tavlocore::TXAsset>();
    if (asset && asset->isTypeOfOrganizerSection())
        refreshOrganizerToolbarButton();
}

// The methods from here to takeJournalDateFormatFrom() use selectors from the plain set, so they
// do not ask for the focus through the clipboard set.
void ProjectController::addFolderFromSelection(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("addFolderFromSelection:"), sender);
}

void ProjectController::addRTFDDocument(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("addRTFDDocument:"), sender);
}

void ProjectController::archiveSelectedOrganizerItems(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("archiveSelectedOrganizerItems:"), sender);
}

void ProjectController::archiveSelectedSections(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("archiveSelectedSections:"), sender);
}

void ProjectController::togglePinSelectedOrganizerItems(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("togglePinSelectedOrganizerItems:"), sender);
}

void ProjectController::setSectionColorLabel(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("setSectionColorLabel:"), sender);
}

void ProjectController::takeSortByFrom(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("takeSortByFrom:"), sender);
}

void ProjectController::takeSectionSortByFrom(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("takeSectionSortByFrom:"), sender);
}

void ProjectController::takeJournalSortYearsFrom(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("takeJournalSortYearsFrom:"), sender);
}

void ProjectController::takeJournalSortMonthsFrom(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("takeJournalSortMonthsFrom:"), sender);
}

void ProjectController::takeJournalDateFormatFrom(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("takeJournalDateFormatFrom:"), sender);
}

// In the clipboard set, like paste(), so it needs the focus in one of the organizer's outlines.
void ProjectController::pasteAsAlias(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("pasteAsAlias:"), sender);
}

// Undo and redo reach the organizer only while one of its outlines has the focus. Elsewhere these
// two methods do nothing, so an undo meant for another view does not change the organizer.
void ProjectController::undo(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("undo:"), sender);
}

void ProjectController::redo(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("redo:"), sender);
}

} // namespace project
