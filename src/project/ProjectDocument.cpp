#include "project/ProjectDocument.h"

#include "hvcore/Folders.h"
#include "platform/ExtendedAttributes.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QWidget>

namespace project {

namespace {

platform::Error platformError(const tavlocore::TXError& error, const char* fallback)
{
    if (!error)
        return platform::Error::make(platform::kCocoaErrorDomain, platform::kFileReadUnknownError,
                                     platform::localizedString(fallback));
    return platform::Error::make(error.domain, error.code,
                                 error.localizedDescription.isEmpty() ? platform::localizedString(fallback)
                                                                      : error.localizedDescription);
}

// NSFileNoSuchFileError
constexpr int kNoSuchFileError = 4;

} // namespace

ProjectDocument::ProjectDocument(QObject* parent) : platform::Document(parent)
{
    setHasUndoManager(false);
}

ProjectDocument::~ProjectDocument()
{
    stopObservingProject();
}

bool ProjectDocument::autosavesInPlace()
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
        QStringLiteral("Use Modern Document Model"), true);
}

bool ProjectDocument::initWithType(const QString& type, platform::Error* error)
{
    if (!platform::Document::initWithType(type, error))
        return false;
    setAutosavedContentsFileURL(QUrl::fromLocalFile(tavlocore::TXProject::fileNameForUntitledProject()));
    platform::Error writeError;
    if (!writeCurrentFileImmediatelyWithError(&writeError))
        platform::logLine(QString(), QStringLiteral("Error saving brand new project document."));
    if (m_project)
        projectDidLoad();
    return true;
}

bool ProjectDocument::initForURLWithContentsOfURLOfType(const QUrl& url, const QUrl& contentsURL, const QString& type,
                                                        platform::Error* error)
{
    m_recoveredAutosavedUntitled = url.isEmpty();
    return platform::Document::initForURLWithContentsOfURLOfType(url, contentsURL, type, error);
}

bool ProjectDocument::readFromURLOfType(const QUrl& url, const QString&, platform::Error* error)
{
    tavlocore::TXError openError;
    auto project = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(url.toLocalFile(), QString(), false,
                                                                           &openError);
    if (!project) {
        if (error)
            *error = platformError(openError, "The project could not be opened.");
        return false;
    }
    m_project = std::move(project);
    projectDidLoad();
    return true;
}

bool ProjectDocument::canConcurrentlyReadDocumentsOfType(const QString&) const
{
    // TXProject is made and used on the main thread only.
    return false;
}

void ProjectDocument::setFileURL(const QUrl& url)
{
    platform::Document::setFileURL(url);
    if (m_project && !url.isEmpty())
        m_project->setLocation(url.toLocalFile());
}

std::shared_ptr<tavlocore::TXAssetLibrary> ProjectDocument::assetLibrary() const
{
    return m_project ? m_project->assetLibrary() : nullptr;
}

bool ProjectDocument::isUntitled() const
{
    return m_project && m_project->isUntitled();
}

bool ProjectDocument::isReadOnly() const
{
    return m_project && m_project->isReadOnly();
}

QUrl ProjectDocument::currentFileURL() const
{
    return !fileURL().isEmpty() ? fileURL() : autosavedContentsFileURL();
}

QString ProjectDocument::currentFilePath() const
{
    const QUrl url = currentFileURL();
    return url.isEmpty() ? QString() : url.toLocalFile();
}

bool ProjectDocument::isDocumentEdited() const
{
    return platform::Document::isDocumentEdited() || isUntitled();
}

bool ProjectDocument::hasUnautosavedChanges() const
{
    return platform::Document::hasUnautosavedChanges();
}

void ProjectDocument::projectEditedStateChanged()
{
    if (!m_project)
        return;
    updateChangeCount(m_project->isEdited() ? platform::DocumentChangeType::ChangeDone
                                            : platform::DocumentChangeType::ChangeCleared);
}

void ProjectDocument::projectDidLoad()
{
    if (auto* services = ProjectDocumentServices::shared())
        services->rememberProjectURLForJumpTarget(
            tavlocore::TXBaseJumpTarget::jumpTargetWithProjectURL(m_project->locationURL()));
    projectEditedStateChanged();
    observeProject();
}

void ProjectDocument::observeProject()
{
    stopObservingProject();
    if (!m_project || !m_project->notificationCenter())
        return;
    m_editedObserver = m_project->notificationCenter()->addObserver(
        this, tavlocore::kTXProjectEditedStateChanged, nullptr,
        [this](const platform::Notification&) { projectEditedStateChanged(); });
}

void ProjectDocument::stopObservingProject()
{
    if (m_editedObserver && m_project && m_project->notificationCenter())
        m_project->notificationCenter()->removeObserverToken(m_editedObserver);
    m_editedObserver = 0;
}

void ProjectDocument::setupUntitledProject()
{
    if (!m_project)
        return;
    if (auto* organizer = m_project->organizerItemManager()) {
        if (auto drawing = organizer->createDrawingWithTitleParentAtIndex(platform::localizedString("Untitled"),
                                                                          nullptr, 0))
            organizer->closeDrawing(drawing);
    }
    platform::Error error;
    if (!writeCurrentFileImmediatelyWithError(&error))
        platform::logLine(QString(), QStringLiteral("Error setting up untitled project document"));
    updateChangeCount(platform::DocumentChangeType::ChangeCleared);
}

void ProjectDocument::makeWindowControllers()
{
    auto* controller = new ProjectController;
    if (controller->window())
        controller->window()->setWindowTitle(displayName());
    addWindowController(controller);
}

QList<ProjectController*> ProjectDocument::projectControllers() const
{
    QList<ProjectController*> controllers;
    for (platform::WindowController* controller : windowControllers())
        if (auto* projectController = qobject_cast<ProjectController*>(controller))
            controllers.append(projectController);
    return controllers;
}

ProjectController* ProjectDocument::projectController() const
{
    const QList<ProjectController*> controllers = projectControllers();
    const QWidget* main = QApplication::activeWindow();
    for (ProjectController* controller : controllers)
        if (main && controller->window() == main)
            return controller;
    return controllers.value(0);
}

void ProjectDocument::forceAutosaveWithCompletionHandler(std::function<void(const platform::Error&)> handler)
{
    // Handlers always run on a later turn, in the default mode.
    auto deliver = [handler](const platform::Error& error) {
        if (!handler)
            return;
        platform::RunLoop::main().performAfterDelay(nullptr, QStringLiteral("forceAutosaveCompletion"), 0.0,
                                                    [handler, error] { handler(error); });
    };
    QUrl url = isUntitled() ? autosavedContentsFileURL() : fileURL();
    if (url.isEmpty())
        url = currentFileURL();
    if (url.isEmpty()) {
        deliver(platform::Error::make(
            platform::kCocoaErrorDomain, kNoSuchFileError,
            platform::localizedString("The project “%1” has no file location and could not be saved.")
                .arg(displayName())));
        return;
    }
    const auto operation = isUntitled()       ? platform::SaveOperationType::Autosave
                           : autosavesInPlace() ? platform::SaveOperationType::AutosaveInPlace
                                                : platform::SaveOperationType::Save;
    saveToURLOfTypeForSaveOperationCompletionHandler(url, fileType(), operation, deliver);
}

bool ProjectDocument::forceAutosaveNowWithError(platform::Error* error)
{
    if (error)
        *error = {};
    auto done = std::make_shared<bool>(false);
    auto stored = std::make_shared<platform::Error>();
    forceAutosaveWithCompletionHandler([done, stored](const platform::Error& saveError) {
        *stored = saveError;
        *done = true;
    });
    platform::RunLoop::main().runUntil([done] { return *done; }, -1.0, 0.05);
    if (error)
        *error = *stored;
    return !stored->isError();
}

QString ProjectDocument::recoveryFolder()
{
    return hvcore::applicationSupportFolder() + QStringLiteral("/Recovered Projects");
}

QString ProjectDocument::writeRecoveryCopyWithError(platform::Error* error)
{
    if (error)
        *error = {};
    const auto project = m_project;
    if (!project || project->isClosed()) {
        if (error)
            *error = platform::Error::make(tavlocore::kTXProjectErrorDomain, 1,
                                           platform::localizedString("The project is not open."));
        return {};
    }
    if (!QDir().mkpath(recoveryFolder())) {
        if (error)
            *error = platform::Error::make(tavlocore::kTXProjectErrorDomain, 2,
                                           platform::localizedString("The recovery folder cannot be created."));
        return {};
    }
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString path = QStringLiteral("%1/%2 (Recovered %3).%4")
                             .arg(recoveryFolder(), project->name(), stamp, tavlocore::TXProject::projectFileExtension());

    // A copy with its own identity, so it never passes for the original;
    // the original keeps its unsaved changes and its location.
    const QString location = project->location();
    const QString uuid = project->uuid();
    project->setLocation(path);
    project->resetUUID();
    tavlocore::TXError saveError;
    const bool written = project->saveOnSuccessClearEdits(false, &saveError);
    project->setUUID(uuid);
    project->setLocation(location);
    if (!written) {
        if (error)
            *error = saveError;
        return {};
    }
    return path;
}

bool ProjectDocument::writeCurrentFileImmediatelyWithError(platform::Error* error)
{
    return writeSafelyToURLOfTypeForSaveOperation(currentFileURL(), fileType(),
                                                  platform::SaveOperationType::AutosaveInPlace, error);
}

bool ProjectDocument::writeSafelyToURLOfTypeForSaveOperation(const QUrl& url, const QString&,
                                                             platform::SaveOperationType operation,
                                                             platform::Error* error)
{
    const QString path = url.isEmpty() ? QString() : url.toLocalFile();
    if (path.isEmpty()) {
        if (error)
            *error = platform::Error::make(
                platform::kCocoaErrorDomain, kNoSuchFileError,
                platform::localizedString("The project “%1” has no file location and could not be saved.")
                    .arg(displayName()));
        return false;
    }
    tavlocore::TXError saveError;
    if (!m_project) {
        // The first write of a new project creates it.
        m_project = tavlocore::TXProject::projectAtPathWithPassword(path, QString(), &saveError);
        if (m_project && !m_project->saveOnSuccessClearEdits(true, &saveError))
            m_project.reset();
        if (!m_project) {
            if (error)
                *error = platformError(saveError, "The project could not be saved.");
            return false;
        }
    } else {
        // A copy elsewhere would move the open project.
        if (operation == platform::SaveOperationType::SaveTo && path != m_project->location()) {
            if (error)
                *error = platform::Error::make(platform::kCocoaErrorDomain, platform::kFileWriteUnknownError,
                                               platform::localizedString("The project could not be saved."));
            return false;
        }
        if (path != m_project->location())
            m_project->setLocation(path);
        if (!m_project->saveOnSuccessClearEdits(true, &saveError)) {
            if (error)
                *error = platformError(saveError, "The project could not be saved.");
            return false;
        }
    }
    writeIdentifierAttributes(path);
    if (auto* services = ProjectDocumentServices::shared())
        services->rememberProjectURLForJumpTarget(
            tavlocore::TXBaseJumpTarget::jumpTargetWithProjectURL(m_project->locationURL()));
    return true;
}

void ProjectDocument::writeIdentifierAttributes(const QString& path) const
{
    if (!m_project || m_project->uuid().isEmpty())
        return;
    const QByteArray identifier = m_project->uuid().toUtf8();
    // Packages on file systems without user attributes simply go without.
    platform::setExtendedAttribute(path, QStringLiteral("com.quenfar.tavlo:identifier#S"), identifier);
    platform::setExtendedAttribute(path, QStringLiteral("com.apple.metadata:kMDItemIdentifier"), identifier);
}

void ProjectDocument::deferUntilPreviewUpdateCompletes(std::function<void()> block)
{
    if (block)
        m_deferredPreviewUpdateCompletionBlocks.append(std::move(block));
}

QList<std::function<void()>> ProjectDocument::takeDeferredPreviewUpdateCompletionBlocks()
{
    return std::exchange(m_deferredPreviewUpdateCompletionBlocks, {});
}

void ProjectDocument::closeDocument()
{
    stopObservingProject();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    platform::NotificationCenter::defaultCenter().postNotificationName(kProjectDocumentClosingNotification, this);
    if (m_project)
        m_project->close();
    m_project.reset();
    close();
}

void ProjectDocument::close()
{
    if (auto* services = ProjectDocumentServices::shared())
        if (services->isRepositoryDocument(this) && !services->closingRepositories())
            return;
    platform::Document::close();
}

} // namespace project
