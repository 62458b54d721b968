/*
 * Routes the New, Open and Recent commands to project documents and answers questions about the
 * documents that are open. New commands end in an installed gallery hook, an untitled document or
 * a copied template; the template path goes through the same reopening method as other reopened
 * contents. Openings and reopenings have their completion wrapped, so that documentOpenFinished
 * follows it, even for a refused reopen. The lookups walk the base class's document list afresh at
 * each call and differ in whether they leave out repository documents. The duplicate check runs a
 * modal alert, during which documents may close.
 */
#include "app/DocumentController.h"

#include "app/RecentProjectsFile.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "platform/ActionDispatch.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/ModalSessions.h"
#include "platform/SerialQueue.h"
#include "platform/UndoManager.h"
#include "platform/WindowController.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QHash>
#include <QWidget>

#include <sys/time.h>

namespace app {

namespace {

// Holds 0 to 3, the row of the command table in newDocument(); a missing value counts as 0.
const QString kAddTabOptionKey = QStringLiteral("Add Tab Option");
const QString kIgnoreDuplicateIdentifiersKey = QStringLiteral("Ignore Duplicate Project Identifiers");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

} // namespace

DocumentController::DocumentController(QObject* parent) : platform::DocumentControllerBase(parent)
{
    // The type registered here is the one makeDocumentInstanceOfType() accepts, so the two have to
    // change together.
    setDocumentTypes({project::kProjectDocumentType}, {tavlocore::TXProject::projectFileExtension()});
}

DocumentController::~DocumentController()
{
    // A link still being looked for goes with the controller.
    if (m_spotlightJumpTarget)
        QApplication::restoreOverrideCursor();
    // Documents ask the controller about repositories while they go.
    m_recentsQueue.reset();
    // The loop runs over its own list, so a document that leaves the controller's list while it is
    // deleted does not disturb it. Deleting here rather than in the base destructor keeps this
    // class's overrides and members usable for the documents' last questions.
    const QList<platform::Document*> open = documents();
    for (platform::Document* document : open)
        delete document;
}

// Null when there is no shared controller or it is of another class.
DocumentController* DocumentController::sharedDocumentController()
{
    return qobject_cast<DocumentController*>(platform::DocumentControllerBase::sharedDocumentController());
}

// A manager that was set is borrowed: the destructor does not delete it, so it has to outlive its
// use here.
tavlocore::TXRepositoryManager& DocumentController::repositoryManager() const
{
    return m_repositoryManager ? *m_repositoryManager : tavlocore::TXRepositoryManager::repositoryManager();
}

// Asks the window system for the keys held at this moment, not for the state at the last event Qt
// handled. Being virtual, it can be replaced where no real keyboard is involved.
Qt::KeyboardModifiers DocumentController::currentModifierFlags() const
{
    return QGuiApplication::queryKeyboardModifiers();
}

platform::Document* DocumentController::makeDocumentInstanceOfType(const QString& type)
{
    if (type != project::kProjectDocumentType)
        return nullptr;
    return new project::ProjectDocument;
}

// MARK: Creating projects

void DocumentController::newDocument(QObject* sender)
{
    // The cast to unsigned lets one comparison below catch both ends: a stored -1 becomes a huge
    // number, is greater than 3 and makes an empty document, just as 4 does.
    const quint64 option = static_cast<quint64>(defaults().integerForKeyWithDefault(kAddTabOptionKey, 0));
    const Qt::KeyboardModifiers modifiers = currentModifierFlags();
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    enum Column { None, Option, OptionShift };
    // Shift counts only together with Alt; Shift alone stays in the first column.
    const Column column = !alt ? None : (shift ? OptionShift : Option);
    using Command = void (DocumentController::*)(QObject*);
    // Rows are the stored option and columns follow the order of the Column enum, so neither can
    // be reordered alone. With option 1, a plain New makes a blank idea space, Alt opens the
    // idea-space gallery and Alt with Shift the project gallery.
    static const Command table[4][3] = {
        {&DocumentController::newDocumentFromIdeaSpaceGallery, &DocumentController::newDocumentWithBlankIdeaSpace,
         &DocumentController::newDocumentFromGallery},
        {&DocumentController::newDocumentWithBlankIdeaSpace, &DocumentController::newDocumentFromIdeaSpaceGallery,
         &DocumentController::newDocumentFromGallery},
        {&DocumentController::newDocumentFromGallery, &DocumentController::newDocumentWithBlankIdeaSpace,
         &DocumentController::newDocumentFromIdeaSpaceGallery},
        {&DocumentController::newEmptyDocument, &DocumentController::newDocumentWithBlankIdeaSpace,
         &DocumentController::newDocumentFromIdeaSpaceGallery},
    };
    if (option > 3) {
        newEmptyDocument(sender);
        return;
    }
    (this->*table[option][column])(sender);
}

void DocumentController::newDocumentWithBlankIdeaSpace(QObject*)
{
    platform::Error ignored;
    // Opened without display, because the project is filled in before any window is made for it.
    auto* document = qobject_cast<project::ProjectDocument*>(openUntitledDocumentAndDisplay(false, &ignored));
    if (!document)
        return;
    // The order matters: the window controllers are made over a project that is already set up,
    // and only then shown.
    document->setupUntitledProject();
    document->makeWindowControllers();
    document->showWindows();
}

void DocumentController::newEmptyDocument(QObject*)
{
    // An alert needs both a missing document and a filled-in error; a null result without an error
    // passes silently.
    platform::Error error;
    if (!newEmptyDocumentAndDisplay(true, &error) && error)
        presentError(error);
}

project::ProjectDocument* DocumentController::newEmptyDocumentAndDisplay(bool display, platform::Error* error)
{
    return qobject_cast<project::ProjectDocument*>(openUntitledDocumentAndDisplay(display, error));
}

void DocumentController::newDocumentFromGallery(QObject* sender)
{
    // Without an installed project gallery, the command still makes a project.
    if (!m_galleryHooks.newProjectViaProjectGallery) {
        newDocumentWithBlankIdeaSpace(sender);
        return;
    }
    m_galleryHooks.newProjectViaProjectGallery();
}

void DocumentController::openDocumentFromGallery(QObject*)
{
    // Does nothing without the hook, unlike the New commands, which fall back to a blank project;
    // validateMenuItem() disables the item in that case.
    if (m_galleryHooks.openProjectViaProjectGallery)
        m_galleryHooks.openProjectViaProjectGallery();
}

void DocumentController::newDocumentFromIdeaSpaceGallery(QObject* sender)
{
    // Without an installed idea-space gallery, New still makes a project.
    if (!m_galleryHooks.newDocumentFromIdeaSpaceGallery) {
        newDocumentWithBlankIdeaSpace(sender);
        return;
    }
    m_galleryHooks.newDocumentFromIdeaSpaceGallery();
}

void DocumentController::newDocumentFromTemplateFile(const QString& templatePath)
{
    const QString path = tavlocore::TXProject::fileNameForUntitledProject();
    hvcore::createPathToFile(path);
    // The tests stop at the first failure, so a copy is tried only for a template that exists. An
    // empty path, a missing file and a failed copy all end in the same alert.
    if (templatePath.isEmpty() || !QFileInfo::exists(templatePath)
        || !hvcore::copyPathExToPath(templatePath, path)) {
        hvcore::HVRunCriticalAlert(platform::localizedString("Error Creating Project"),
                                   platform::localizedString(
                                       "Tavlo was unable to create a new project from that template."));
        platform::logLine(QString(), QStringLiteral("Unable to create a new project (%1) from template (%2).")
                                         .arg(path, templatePath));
        return;
    }
    // Linux keeps no settable creation date; access and modification become now.
    ::utimes(QFile::encodeName(path).constData(), nullptr);
    // The document location is empty and the copy is passed as the contents, so the copy's path
    // also enters the list of reopened locations.
    reopenDocumentForURLWithContentsOfURLDisplayCompletionHandler(
        QUrl(), QUrl::fromLocalFile(path), true, [](platform::Document* opened, bool, const platform::Error&) {
            auto* document = qobject_cast<project::ProjectDocument*>(opened);
            if (!document)
                return;
            // The copied file still carries the template's identifier. Without a new one, two
            // projects made from one template would share it, and documentForUUID() could answer
            // with the wrong one.
            if (document->project())
                document->project()->resetUUID();
            document->scheduleAutosaving();
            // Clearing the history last drops what the steps above may have recorded, so Undo
            // starts with the user's own first change.
            if (document->undoManager())
                document->undoManager()->removeAllActions();
        });
}

// MARK: Opening

platform::DocumentOpenCompletion DocumentController::announcingFinish(platform::DocumentOpenCompletion completion)
{
    // The controller is held weakly and tested only after the completion has run, since it may be
    // gone when the opening ends or go during the completion itself.
    return [self = QPointer<DocumentController>(this), completion = std::move(completion)](
               platform::Document* document, bool alreadyOpen, const platform::Error& error) {
        if (completion)
            completion(document, alreadyOpen, error);
        if (self)
            emit self->documentOpenFinished();
    };
}

void DocumentController::openDocumentWithContentsOfURLDisplayCompletionHandler(
    const QUrl& url, bool display, platform::DocumentOpenCompletion completion)
{
    platform::DocumentControllerBase::openDocumentWithContentsOfURLDisplayCompletionHandler(
        url, display, announcingFinish(std::move(completion)));
}

void DocumentController::openRecentDocument(QObject* sender)
{
    // Any sender other than a menu item is ignored, as the location travels in the item's
    // represented object.
    if (auto* item = qobject_cast<platform::MenuItem*>(sender))
        openProjectAtURLReportingFailure(item->representedObject().toUrl());
}

bool DocumentController::validateMenuItem(platform::MenuItem* item)
{
    // Items are told apart by the name of their action, so renaming one of these slots means
    // changing its string here too. Unlisted actions stay enabled.
    const QString action = platform::actionName(item->action());
    if (action == QLatin1String("openDocumentFromGallery"))
        return bool(m_galleryHooks.openProjectViaProjectGallery);
    if (action == QLatin1String("openRecentDocument"))
        return !item->representedObject().toUrl().isEmpty();
    if (action == QLatin1String("clearRecentDocuments"))
        return !existingRecentProjectURLs().isEmpty();
    return true;
}

void DocumentController::reopenDocumentForURLWithContentsOfURLDisplayCompletionHandler(
    const QUrl& url, const QUrl& contentsURL, bool display, platform::DocumentOpenCompletion completion)
{
    // Wrapped before the duplicate test, so that a refused reopen emits documentOpenFinished as
    // well and nobody waiting for the signal is left hanging.
    completion = announcingFinish(std::move(completion));
    if (!m_reopenedDocumentURLs)
        m_reopenedDocumentURLs.emplace();
    // An empty contents location is neither looked up nor recorded, so it can be passed
    // repeatedly.
    if (!contentsURL.isEmpty() && m_reopenedDocumentURLs->contains(contentsURL)) {
        platform::logLine(QString(),
                          QStringLiteral("reopenDocumentForURL attempting to re-open a document (%1) that is already open.")
                              .arg(contentsURL.toLocalFile()));
        // The refusal is reported as a user cancellation with no message, which
        // openProjectAtURLReportingFailure() leaves without an alert.
        if (completion)
            completion(nullptr, false,
                       platform::Error::make(platform::kCocoaErrorDomain, platform::kUserCancelledError, QString()));
        return;
    }
    // Recorded before the opening starts, so a second request for the same contents is refused
    // even while the first is still under way.
    if (!contentsURL.isEmpty())
        m_reopenedDocumentURLs->append(contentsURL);
    platform::DocumentControllerBase::reopenDocumentForURLWithContentsOfURLDisplayCompletionHandler(
        url, contentsURL, display, std::move(completion));
}

// MARK: Queries

QList<project::ProjectDocument*> DocumentController::nonRepositoryDocuments() const
{
    QList<project::ProjectDocument*> result;
    for (platform::Document* document : documents())
        if (auto* projectDocument = qobject_cast<project::ProjectDocument*>(document))
            if (!isRepositoryDocument(projectDocument))
                result.append(projectDocument);
    return result;
}

// Three steps, each reached only when the one before finds nothing: the current document, the
// documents of visible windows, then the first project that is no repository.
project::ProjectDocument* DocumentController::activeProjectDocument() const
{
    if (auto* current = qobject_cast<project::ProjectDocument*>(currentDocument()))
        return current;
    // Qt keeps no front-to-back order: the active window first, then the
    // other visible top-level windows.
    QList<QWidget*> windows;
    // The active window is put in front by hand; the loop below skips it when it meets it again.
    if (QApplication::activeWindow())
        windows.append(QApplication::activeWindow());
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !windows.contains(window))
            windows.append(window);
    for (QWidget* window : windows) {
        auto* document = qobject_cast<project::ProjectDocument*>(documentForWindow(window));
        if (document && !isRepositoryDocument(document))
            return document;
    }
    // On an empty list value(0) gives null instead of failing, so callers have to expect null.
    return nonRepositoryDocuments().value(0);
}

project::ProjectDocument* DocumentController::documentForUUID(const QString& uuid) const
{
    // Without this test an empty identifier would match the first project that has none.
    // Repository documents do take part in this search.
    if (uuid.isEmpty())
        return nullptr;
    for (platform::Document* document : documents()) {
        auto* projectDocument = qobject_cast<project::ProjectDocument*>(document);
        if (projectDocument && projectDocument->project() && projectDocument->project()->uuid() == uuid)
            return projectDocument;
    }
    return nullptr;
}

bool DocumentController::atLeastOneVisibleDocumentWindow() const
{
    // Windows of repository documents count here too, and one visible window ends the search.
    for (platform::Document* document : documents())
        for (platform::WindowController* controller : document->windowControllers())
            if (controller->window() && controller->window()->isVisible())
                return true;
    return false;
}

// MARK: Duplicate identifiers

void DocumentController::checkDuplicateProjectUUIDs()
{
    // Set by the alert's checkbox at the end of this method; once true, no document is examined
    // again.
    if (defaults().boolForKeyWithDefault(kIgnoreDuplicateIdentifiersKey, false))
        return;
    // Maps each identifier to the latest document seen with it.
    QHash<QString, project::ProjectDocument*> byIdentifier;
    project::ProjectDocument* first = nullptr;
    project::ProjectDocument* second = nullptr;
    for (platform::Document* document : documents()) {
        auto* projectDocument = qobject_cast<project::ProjectDocument*>(document);
        if (!projectDocument || isRepositoryDocument(projectDocument) || projectDocument->isUntitled())
            continue;
        if (hvcore::lastPathComponent(projectDocument->fileURL().toLocalFile()).startsWith(QStringLiteral("Welcome to Tavlo")))
            continue;
        const QString identifier = projectDocument->project() ? projectDocument->project()->uuid() : QString();
        if (identifier.isEmpty())
            continue;
        // Null means the identifier is new. Equal file names are taken as no conflict, and the
        // later document replaces the stored one. Given A, another A in a second folder and then
        // B, all with one identifier, the two A's pass and the pair asked about is the second A
        // and B.
        project::ProjectDocument* stored = byIdentifier.value(identifier);
        if (!stored) {
            byIdentifier.insert(identifier, projectDocument);
        } else if (hvcore::fileNameOnly(stored->fileURL()) == hvcore::fileNameOnly(projectDocument->fileURL())) {
            byIdentifier.insert(identifier, projectDocument);
        } else {
            first = stored;
            second = projectDocument;
            // One pair is settled per call; further duplicates come up when the check runs again.
            break;
        }
    }
    if (!first)
        return;
    const QString firstName = hvcore::fileNameOnly(first->fileURL());
    const QString secondName = hvcore::fileNameOnly(second->fileURL());
    // Button order carries meaning below: the first ignores, the second resets the first project
    // and the third resets the second project.
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Duplicate Project Identifiers"), platform::localizedString("Ignore"),
        platform::localizedString("Reset %1").arg(firstName), platform::localizedString("Reset %1").arg(secondName),
        platform::localizedString("Both \"%1\" and \"%2\" have the same project identifier. One should be reset to "
                                  "ensure proper linking and syncing.")
            .arg(firstName, secondName));
    alert.setAlertStyle(platform::AlertStyle::Informational);
    alert.setShowsSuppressionButton(true);
    alert.setSuppressionButtonTitle(platform::localizedString("Ignore duplicate project identifiers"));
    // The alert runs its own event loop, in which either document may be closed and deleted; the
    // guards turn null then. The plain pointers are not used after it.
    QPointer<project::ProjectDocument> firstGuard(first);
    QPointer<project::ProjectDocument> secondGuard(second);
    // An alert ended by a quit or a signal answers its last button; that is
    // no choice of the user's, so nothing is reset.
    bool abandoned = false;
    // The handler writes to a local variable and has no context object, so it has to be
    // disconnected before this method returns; no return may be put between here and the
    // disconnect.
    const QMetaObject::Connection abandoning = QObject::connect(
        &platform::ModalSessions::shared(), &platform::ModalSessions::abandonRequested, [&abandoned] { abandoned = true; });
    const int answer = alert.runModal();
    QObject::disconnect(abandoning);
    // Leaves before the checkbox is read too, so an abandoned alert changes neither identifiers
    // nor settings.
    if (abandoned)
        return;
    if (answer == platform::AlertSecondButtonReturn && firstGuard && firstGuard->project())
        firstGuard->project()->resetUUID();
    else if (answer == platform::AlertThirdButtonReturn && secondGuard && secondGuard->project())
        secondGuard->project()->resetUUID();
    // Read after whichever button was pressed, so ticking the box while resetting a project also
    // silences later checks.
    if (alert.suppressionButtonState())
        defaults().setBoolForKey(true, kIgnoreDuplicateIdentifiersKey);
}

} // namespace app
