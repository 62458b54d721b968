#include "project/ProjectDocument.h"

#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/ExtendedAttributes.h"
#include "platform/FilePanels.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/Trash.h"
#include "platform/UserDefaults.h"
#include "platform/WindowController.h"
#include "project/DocumentPaneSaving.h"
#include "project/ProjectController.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUuid>
#include <QWidget>

namespace project {

namespace {

constexpr int kNoPermissionError = 513;

platform::Error saveError(int code, const QString& message, const QString& path,
                          const QString& underlying = QString())
{
    platform::Error error = platform::Error::make(platform::kCocoaErrorDomain, code, message);
    error.filePath = path;
    error.underlyingDescription = underlying;
    return error;
}

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

bool samePath(const QString& a, const QString& b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// A name beside `path` that nothing uses, for the item being replaced.
QString asideSiblingOf(const QString& path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".replaced-")
           + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool isInSyncedFolder(const QString& path)
{
    const QStringList prefixes =
        defaults().stringForKey(tavlocore::kTXPreferencesProjectAutoLockfilePrefixes).split(QLatin1Char(';'));
    for (const QString& prefix : prefixes) {
        if (!hvcore::containsText(prefix))
            continue;
        if (hvcore::isPathInsideFolder(path, hvcore::stringByExpandingTildeInPath(prefix.trimmed())))
            return true;
    }
    return false;
}

} // namespace

bool ProjectDocument::writeSafelyToURLOfTypeForSaveOperation(const QUrl& url, const QString&,
                                                             platform::SaveOperationType operation,
                                                             platform::Error* error)
{
    using Operation = platform::SaveOperationType;
    // A note still in its window is part of what the user saves.
    for (ProjectController* controller : projectControllers())
        controller->saveOpenNote();
    QString target = url.isEmpty() ? QString() : QDir::cleanPath(url.toLocalFile());
    if (m_project && m_project->isReadOnly()) {
        // Nothing to write in place; a copy elsewhere is the package as it is.
        const bool copying = (operation == Operation::SaveAs || operation == Operation::SaveTo)
                             && !samePath(target, m_project->location());
        return !copying || copyReadOnlyPackageToPath(target, error);
    }

    if (tavlocore::TXProject::isFolderContainingFileSandboxRestricted(target))
        m_useExternalAssetLibraryOnNextSave = 0;
    const bool external = m_useExternalAssetLibraryOnNextSave != 0;
    m_useExternalAssetLibraryOnNextSave = 0;
    if (error)
        *error = {};
    const bool suppressAlerts = m_saveAlertSuppressionCount > 0;

    if (operation == Operation::Autosave && !autosavesInPlace()) {
        target = currentFilePath();
        operation = Operation::AutosaveInPlace;
    }
    if (target.isEmpty()) {
        if (error)
            *error = saveError(platform::kFileWriteUnknownError,
                               platform::localizedString("Tavlo could not create the project at this location."),
                               target);
        return false;
    }

    if (!m_project) {
        // The first write of a new project creates it.
        tavlocore::TXError createError;
        auto created = tavlocore::TXProject::projectAtPathWithPassword(target, QString(), &createError);
        if (created && !created->saveOnSuccessClearEdits(true, &createError))
            created.reset();
        if (!created) {
            if (error)
                *error = saveError(platform::kFileWriteUnknownError,
                                   platform::localizedString("Tavlo could not create the project at this location."),
                                   target, createError.localizedDescription);
            return false;
        }
        m_project = std::move(created);
    }

    const QString location = m_project->location();
    const bool untitled = isUntitled();
    auto* services = ProjectDocumentServices::shared();
    const bool repositoryDocument = services && services->isRepositoryDocument(this);

    if (operation == Operation::Autosave)
        operation = samePath(target, location) ? Operation::AutosaveInPlace : Operation::SaveTo;
    Operation effective = operation;
    if (samePath(target, location) && (operation == Operation::SaveAs || operation == Operation::SaveTo))
        effective = Operation::Save;

    // Documents edited in panes are files of the project: they go first,
    // and a project saved without them would not be what the user sees.
    for (ProjectController* controller : projectControllers()) {
        QString failedPath;
        if (!saveEditedDocumentPanes(controller->contentController(), &failedPath)
            || !saveModifiedLivePDFViewers(controller->window(), &failedPath)) {
            if (error)
                *error = saveError(platform::kFileWriteUnknownError,
                                   platform::localizedFormat("Tavlo could not save the document “%@”.",
                                                             {QFileInfo(failedPath).fileName()}),
                                   failedPath);
            return false;
        }
    }
    if (effective == Operation::SaveAs && untitled && !repositoryDocument)
        showSyncedFolderWarningIfNeeded(target, suppressAlerts);

    if (effective == Operation::SaveAs || effective == Operation::SaveTo) {
        if (!writeCopyToPath(target, effective, external, suppressAlerts, error))
            return false;
        // The document now stands for the new package, so the lockfile
        // goes there; a copy saved elsewhere is nobody's open project.
        if (effective == Operation::SaveAs)
            moveOwnLockfileFromURL(QUrl::fromLocalFile(location));
        // The untitled package now lives on under its name; the old one
        // would only pile up in the untitled projects.
        if (effective == Operation::SaveAs && untitled && !repositoryDocument
            && tavlocore::TXProject::isValidUntitledFileName(location)) {
            QString trashError;
            if (!platform::trashItem(location, nullptr, &trashError))
                platform::logLine(QString(), QStringLiteral("Unable to move the untitled project %1 to the Trash: %2")
                                                 .arg(location, trashError));
            setAutosavedContentsFileURL(QUrl());
        }
    } else {
        writeIdentifierAttributes(target, m_project->uuid());
        tavlocore::TXError inPlaceError;
        if (!m_project->saveOnSuccessClearEdits(true, &inPlaceError)) {
            if (error)
                *error = saveError(platform::kFileWriteUnknownError,
                                   platform::localizedString("Tavlo could not save the project changes."), target,
                                   inPlaceError.localizedDescription);
            return false;
        }
        // A new package carries its identity only once it exists.
        writeIdentifierAttributes(target, m_project->uuid());
        rememberProjectLocation();
    }
    finishSuccessfulWrite();
    return true;
}

bool ProjectDocument::writeCopyToPath(const QString& path, platform::SaveOperationType operation, bool external,
                                      bool suppressAlerts, platform::Error* error)
{
    const QString location = m_project->location();
    const auto fail = [&](const platform::Error& failure, bool critical) {
        if (error)
            *error = failure;
        if (!suppressAlerts) {
            ++m_saveFailureAlertsShown;
            if (critical)
                hvcore::HVRunCriticalAlert(platform::localizedString("File Error"), failure.localizedDescription);
            else
                hvcore::HVRunWarningAlert(platform::localizedString("File Error"), failure.localizedDescription);
        }
        return false;
    };

    // What stands at the target is set aside, not removed, until the copy
    // is complete, so a failed save loses nothing.
    QString aside;
    if (platform::FileSystem::existsNoFollow(path)) {
        aside = asideSiblingOf(path);
        QString moveError;
        if (!platform::FileSystem::moveItem(path, aside, &moveError)) {
            aside.clear();
            platform::logLine(QString(), QStringLiteral("Unable to save file to %1").arg(path));
            if (!ProjectDocumentServices::shared()
                || !ProjectDocumentServices::shared()->isRepositoryDocument(this))
                return fail(saveError(kNoPermissionError,
                                      platform::localizedString("Cannot save changes. A file exists at this "
                                                                "location which cannot be removed."),
                                      path, moveError),
                            true);
        }
    }
    const QString libraryTarget = tavlocore::TXProject::pathForExternalAssetLibraryFolderForProjectAtPath(path);
    QString libraryAside;
    const auto restore = [&] {
        platform::FileSystem::removeItem(path);
        if (!aside.isEmpty())
            platform::FileSystem::moveItem(aside, path);
        if (!libraryAside.isEmpty()) {
            platform::FileSystem::removeItem(libraryTarget);
            platform::FileSystem::moveItem(libraryAside, libraryTarget);
        }
    };

    if (isUntitled() && !platform::FileSystem::exists(location)) {
        tavlocore::TXError firstError;
        m_project->saveOnSuccessClearEdits(false, &firstError);
    }
    QString copyError;
    if (!platform::FileSystem::copyItem(location, path, &copyError)) {
        restore();
        platform::logLine(QString(), QStringLiteral("Unable to copy project from %1 to %2").arg(location, path));
        return fail(saveError(platform::kFileWriteUnknownError,
                              platform::localizedString("Cannot copy project to this location."), path, copyError),
                    true);
    }

    const QString uuid = m_project->uuid();
    m_project->resetUUID();
    writeIdentifierAttributes(path, m_project->uuid());
    const auto restoreIdentity = [&] {
        m_project->setUUID(uuid);
        m_project->setLocation(location);
    };

    const QString librarySource = tavlocore::TXProject::pathForExternalAssetLibraryFolderForProjectAtPath(location);
    if (platform::FileSystem::isDirectory(librarySource)) {
        if (platform::FileSystem::existsNoFollow(libraryTarget)) {
            libraryAside = asideSiblingOf(libraryTarget);
            if (!platform::FileSystem::moveItem(libraryTarget, libraryAside))
                libraryAside.clear();
        }
        QString libraryError;
        if (!platform::FileSystem::copyItem(librarySource, libraryTarget, &libraryError)) {
            restoreIdentity();
            restore();
            platform::logLine(QString(), QStringLiteral("Unable to copy project external asset library from %1 to %2")
                                             .arg(librarySource, libraryTarget));
            return fail(saveError(platform::kFileWriteUnknownError,
                                  platform::localizedString("Cannot copy project external asset library to this "
                                                            "location."),
                                  libraryTarget, libraryError),
                        false);
        }
    }

    m_project->setLocation(path);
    m_project->setEdited(true);
    tavlocore::TXError copySaveError;
    if (!m_project->saveOnSuccessClearEdits(operation == platform::SaveOperationType::SaveAs, &copySaveError)) {
        restoreIdentity();
        restore();
        return fail(saveError(platform::kFileWriteUnknownError,
                              platform::localizedString("Cannot save changes to the new file name."), path,
                              copySaveError.localizedDescription),
                    true);
    }
    if (!aside.isEmpty())
        platform::FileSystem::removeItem(aside);
    if (!libraryAside.isEmpty())
        platform::FileSystem::removeItem(libraryAside);

    rememberProjectLocation();
    if (external)
        m_project->setUseExternalAssetLibraryFolder(true);
    if (operation == platform::SaveOperationType::SaveTo) {
        // The open document still stands for the package it came from.
        restoreIdentity();
        m_project->setEdited(true);
    }
    return true;
}

bool ProjectDocument::copyReadOnlyPackageToPath(const QString& path, platform::Error* error)
{
    if (error)
        *error = {};
    const QString location = m_project->location();
    QString copyError;
    if (path.isEmpty() || !platform::FileSystem::copyItemReplacing(location, path, &copyError)) {
        platform::logLine(QString(), QStringLiteral("Unable to copy project from %1 to %2").arg(location, path));
        if (error)
            *error = saveError(platform::kFileWriteUnknownError,
                               platform::localizedString("Cannot copy project to this location."), path, copyError);
        return false;
    }
    const QString librarySource = tavlocore::TXProject::pathForExternalAssetLibraryFolderForProjectAtPath(location);
    if (platform::FileSystem::isDirectory(librarySource)) {
        const QString libraryTarget = tavlocore::TXProject::pathForExternalAssetLibraryFolderForProjectAtPath(path);
        if (!platform::FileSystem::copyItemReplacing(librarySource, libraryTarget, &copyError)) {
            if (error)
                *error = saveError(platform::kFileWriteUnknownError,
                                   platform::localizedString("Cannot copy project external asset library to this "
                                                             "location."),
                                   libraryTarget, copyError);
            return false;
        }
    }
    return true;
}

void ProjectDocument::showSyncedFolderWarningIfNeeded(const QString& path, bool suppressAlerts)
{
    if (suppressAlerts || !isInSyncedFolder(path)
        || defaults().boolForKey(QStringLiteral("DisableSyncedFolderSaveWarning")))
        return;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Using Cloud Synced Folders"), QString(), QString(), QString(),
        platform::localizedString("When using synced folders between machines, make sure all changes completely sync "
                                  "up to the cloud before disconnecting from the Internet, and then completely sync "
                                  "down before launching Tavlo."));
    alert.setAlertStyle(platform::AlertStyle::Warning);
    alert.setShowsSuppressionButton(true);
    alert.setSuppressionButtonState(true);
    alert.runModal();
    if (alert.suppressionButtonState())
        defaults().setBoolForKey(true, QStringLiteral("DisableSyncedFolderSaveWarning"));
}

void ProjectDocument::writeIdentifierAttributes(const QString& path, const QString& uuid) const
{
    if (uuid.isEmpty() || !platform::FileSystem::exists(path))
        return;
    const QByteArray identifier = uuid.toUtf8();
    // Packages on file systems without user attributes simply go without.
    platform::setExtendedAttribute(path, kProjectIdentifierAttribute, identifier);
    platform::setExtendedAttribute(path, kSpotlightIdentifierAttribute, identifier);
}

void ProjectDocument::finishSuccessfulWrite()
{
    m_changedSinceOpening = true;
    syncCategoriesUsingFinderTags();
    if (!autosavesInPlace())
        for (platform::WindowController* controller : windowControllers())
            if (controller->window())
                controller->window()->setWindowModified(false);
    if (auto* services = ProjectDocumentServices::shared())
        services->refreshWidgetDataForProjectAtPath(m_project->location());
}

// On the next turn, once the save has completed: a Save As has then moved
// the document to its new file, which is the one to follow.
void ProjectDocument::syncCategoriesUsingFinderTags()
{
    platform::RunLoop::main().performOnMainQueue([document = QPointer<ProjectDocument>(this)] {
        if (!document || document->fileURL().isEmpty())
            return;
        if (auto* services = ProjectDocumentServices::shared())
            services->associateCategoriesUsingFinderTagsForFiles(
                {document->fileURL()},
                defaults().boolForKeyWithDefault(QStringLiteral("Can Create Categories Based On Finder Tags"), true),
                defaults().boolForKeyWithDefault(
                    QStringLiteral("Can Remove Category Associations Based On Finder Tags"), false));
    });
}

bool ProjectDocument::prepareSavePanel(platform::PanelRequest& request)
{
    request.directoryURL = tavlocore::TXProject::projectsURL();
    request.allowedFileTypes = {tavlocore::TXProject::projectFileExtension()};
    m_useExternalAssetLibraryOnNextSave =
        defaults().boolForKeyWithDefault(QStringLiteral("Use External Asset Library"), false) ? 1 : 0;
    auto* checkbox = new QCheckBox(platform::localizedString("Use external asset library"));
    checkbox->setToolTip(platform::localizedString(
        "Store the project's asset library in an external folder outside the project file package instead of inside."));
    checkbox->setChecked(m_useExternalAssetLibraryOnNextSave != 0);
    checkbox->setFixedHeight(24);
    QObject::connect(checkbox, &QCheckBox::toggled, this,
                     [this, checkbox](bool) { takeUseExternalAssetLibraryFrom(checkbox); });
    request.accessoryView = checkbox;
    return true;
}

void ProjectDocument::takeUseExternalAssetLibraryFrom(QObject* sender)
{
    auto* checkbox = qobject_cast<QCheckBox*>(sender);
    m_useExternalAssetLibraryOnNextSave = checkbox && checkbox->isChecked() ? 1 : 0;
}

void ProjectDocument::saveDocumentAs(QObject*)
{
    runSaveDialog(platform::SaveOperationType::SaveAs);
}

void ProjectDocument::saveDocumentTo(QObject*)
{
    runSaveDialog(platform::SaveOperationType::SaveTo);
}

void ProjectDocument::runSaveDialog(platform::SaveOperationType operation)
{
    platform::SavePanel panel;
    platform::PanelRequest request = panel.request();
    prepareSavePanel(request);
    panel.setDirectoryURL(request.directoryURL);
    panel.setAllowedFileTypes(request.allowedFileTypes);
    panel.setNameFieldStringValue(displayName());
    panel.setAccessoryView(request.accessoryView);
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return;
    QUrl url = panel.URL();
    const QString extension = QStringLiteral(".") + tavlocore::TXProject::projectFileExtension();
    if (!url.toLocalFile().endsWith(extension))
        url = QUrl::fromLocalFile(url.toLocalFile() + extension);
    QPointer<ProjectDocument> self(this);
    const quint64 alertsBefore = m_saveFailureAlertsShown;
    saveToURLOfTypeForSaveOperationCompletionHandler(
        url, fileType(), operation, [self, alertsBefore](const platform::Error& error) {
            // A failure the write told already is not told twice.
            if (self && error && self->m_saveAlertSuppressionCount == 0
                && self->m_saveFailureAlertsShown == alertsBefore)
                hvcore::HVRunCriticalAlert(platform::localizedString("File Error"), error.localizedDescription);
        });
}

void ProjectDocument::moveToURLCompletionHandler(const QUrl& url, std::function<void(const platform::Error&)> handler)
{
    const auto finish = [handler](const platform::Error& error) {
        if (handler)
            handler(error);
    };
    if (!m_project || url.isEmpty()) {
        finish(saveError(platform::kFileWriteUnknownError, platform::localizedString("The project could not be moved."),
                         url.toLocalFile()));
        return;
    }
    const QString target = QDir::cleanPath(url.toLocalFile());
    const QString library = m_project->pathForExternalAssetLibraryFolder();
    const QString libraryTarget = tavlocore::TXProject::pathForExternalAssetLibraryFolderForProjectAtPath(target);
    const bool movesLibrary = !library.isEmpty() && platform::FileSystem::isDirectory(library);
    QString moveError;
    if (movesLibrary && !platform::FileSystem::moveItem(library, libraryTarget, &moveError)) {
        platform::logLine(QString(), QStringLiteral("Error moving library folder from \"%1\" to \"%2\": %3")
                                         .arg(hvcore::stringByAbbreviatingWithTildeInPath(library),
                                              hvcore::stringByAbbreviatingWithTildeInPath(libraryTarget), moveError));
        finish(saveError(platform::kFileWriteUnknownError, moveError, libraryTarget));
        return;
    }
    const QString source = m_project->location();
    if (!platform::FileSystem::moveItem(source, target, &moveError)) {
        // The package stays, so its library goes back beside it.
        if (movesLibrary)
            platform::FileSystem::moveItem(libraryTarget, library);
        finish(saveError(platform::kFileWriteUnknownError, moveError, target));
        return;
    }
    setFileURL(QUrl::fromLocalFile(target));
    rememberProjectLocation();
    finish({});
}

} // namespace project
