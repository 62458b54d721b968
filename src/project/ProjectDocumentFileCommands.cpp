// The File menu's commands that give a project another name or place, or a
// copy of its own: Duplicate, Rename… and Move To….
#include "project/ProjectDocument.h"

#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "platform/Alert.h"
#include "platform/DocumentControllerBase.h"
#include "platform/FilePanels.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "tavlocore/project/TXProject.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>

namespace project {

namespace {

// Expects a bare name: the extension is appended without looking at what the name ends in.
QString packageName(const QString& name)
{
    return name + QLatin1Char('.') + tavlocore::TXProject::projectFileExtension();
}

// Nothing moves onto an existing item: a folder package would merge into it.
bool refuseExistingItem(const QString& path)
{
    if (!platform::FileSystem::existsNoFollow(path))
        return false;
    hvcore::HVRunWarningAlert(platform::localizedString("Cannot Move Project"),
                              platform::localizedString("An item named “%1” already exists in “%2”.")
                                  .arg(QFileInfo(path).fileName(),
                                       hvcore::stringByAbbreviatingWithTildeInPath(QFileInfo(path).absolutePath())));
    // True tells the caller to stop; the user has already been told why, so callers simply return.
    return true;
}

} // namespace

// Writes the project to a new untitled path, then has the document controller open a document from
// that copy. The empty first URL gives the new document no file of its own, only contents.
void ProjectDocument::duplicateDocument(QObject*)
{
    platform::DocumentControllerBase* documents = platform::DocumentControllerBase::sharedDocumentController();
    if (!m_project || !documents)
        return;
    const QString copy = tavlocore::TXProject::fileNameForUntitledProject();
    // The folder for untitled projects may not exist yet. The result is not looked at here; the
    // write below has its own error to present.
    QDir().mkpath(QFileInfo(copy).absolutePath());
    // A Save To writes the package as it is now under an identity of its
    // own and leaves this document as it was.
    platform::Error error;
    if (!writeSafelyToURLOfTypeForSaveOperation(QUrl::fromLocalFile(copy), fileType(),
                                                platform::SaveOperationType::SaveTo, &error)) {
        if (error)
            documents->presentError(error);
        return;
    }
    // The name is made now and captured by value, since the completion handler may run after this
    // document has changed its name or closed.
    const QString name = platform::localizedString("%1 copy").arg(displayName());
    QPointer<platform::DocumentControllerBase> guard(documents);
    documents->reopenDocumentForURLWithContentsOfURLDisplayCompletionHandler(
        QUrl(), QUrl::fromLocalFile(copy), true,
        [guard, name](platform::Document* duplicate, bool, const platform::Error& openError) {
            if (duplicate)
                duplicate->setDisplayName(name);
            else if (openError && guard)
                guard->presentError(openError);
        });
}

// A rename is a move within the same folder, so it needs a project that already has a file.
void ProjectDocument::renameDocument(QObject*)
{
    if (!m_project || fileURL().isEmpty())
        return;
    auto* field = new QLineEdit(displayName());
    field->setMinimumWidth(280);
    field->selectAll();
    platform::Alert alert;
    alert.setMessageText(platform::localizedString("Rename Project"));
    alert.setInformativeText(platform::localizedString("Enter a new name for “%1”.").arg(displayName()));
    alert.setAccessoryView(field);
    alert.addButtonWithTitle(platform::localizedString("Rename"));
    alert.addButtonWithTitle(platform::localizedString("Cancel"));
    const int answer = alert.runModal();
    // The text is read before the field is deleted, and the field is deleted before the first
    // return that follows.
    const QString name = field->text().trimmed();
    delete field;
    // Cancel, a blank name and an unchanged one all end quietly. For a project shown as "Song",
    // typing " Song " is trimmed to "Song" and nothing moves.
    if (answer != platform::AlertFirstButtonReturn || name.isEmpty() || name == displayName())
        return;
    // A slash would turn the name into a path: "a/b" would point into a folder "a" instead of
    // renaming the package.
    if (name.contains(QLatin1Char('/')) || name == QStringLiteral(".") || name == QStringLiteral("..")) {
        hvcore::HVRunWarningAlert(platform::localizedString("Cannot Rename Project"),
                                  platform::localizedString("“%1” cannot be used as a name: it may not contain “/”.")
                                      .arg(name));
        return;
    }
    const QString target = QFileInfo(fileURL().toLocalFile()).absolutePath() + QLatin1Char('/') + packageName(name);
    if (refuseExistingItem(target))
        return;
    moveToURLReportingErrors(QUrl::fromLocalFile(target));
}

void ProjectDocument::moveDocument(QObject*)
{
    if (!m_project || fileURL().isEmpty())
        return;
    platform::OpenPanel panel;
    panel.setTitle(platform::localizedString("Move To"));
    panel.setPrompt(platform::localizedString("Move"));
    panel.setCanChooseFiles(false);
    panel.setCanChooseDirectories(true);
    panel.setCanCreateDirectories(true);
    panel.setDirectoryURL(QUrl::fromLocalFile(QFileInfo(fileURL().toLocalFile()).absolutePath()));
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return;
    // The package keeps its file name and only the folder changes. Cleaning the path drops a
    // trailing slash, so exactly one separator is put in.
    const QString target = QDir::cleanPath(panel.URL().toLocalFile()) + QLatin1Char('/')
                           + QFileInfo(fileURL().toLocalFile()).fileName();
    // The comparison with the present place comes first: otherwise choosing the folder the project
    // is already in would report the project itself as the item in the way.
    if (QDir::cleanPath(target) == QDir::cleanPath(fileURL().toLocalFile()) || refuseExistingItem(target))
        return;
    moveToURLReportingErrors(QUrl::fromLocalFile(target));
}

// Shared end of Rename and Move To. The caller has already checked that nothing lies at the
// target.
void ProjectDocument::moveToURLReportingErrors(const QUrl& url)
{
    // Taken before the move, because the lockfile step needs the old place and fileURL() names the
    // new one once the move has succeeded.
    const QUrl before = fileURL();
    QPointer<ProjectDocument> self(this);
    moveToURLCompletionHandler(url, [self, before](const platform::Error& error) {
        // The handler may run after the document is gone; the QPointer is then null and there is
        // nothing left to update.
        if (!self)
            return;
        // After a failed move the lockfile and the list of recent documents stay as they are.
        if (error) {
            hvcore::HVRunCriticalAlert(platform::localizedString("Cannot Move Project"),
                                       error.localizedDescription.isEmpty()
                                           ? platform::localizedString("The project could not be moved.")
                                           : error.localizedDescription);
            return;
        }
        // The lockfile lies beside the package, so it follows it.
        self->moveOwnLockfileFromURL(before);
        if (auto* documents = platform::DocumentControllerBase::sharedDocumentController())
            documents->noteNewRecentDocument(self);
        
    });
}

} // namespace project
