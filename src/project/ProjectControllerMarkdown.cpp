// The window's Markdown preview stream and its master Markdown style files.
#include "project/ProjectController.h"

#include "canvas/IdeaSpaceView.h"
#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "project/MarkdownPreview.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>

namespace project {

namespace {

// Tag for the log lines of this file, all of which concern style files that could not be made or
// opened.
const QString kLogTag = QStringLiteral("Markdown Styles");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

} // namespace

// Both conditions are read at each call, so a changed preference counts from the next stream on.
// The preference alone is not enough: without the installed flag the answer is false.
bool ProjectController::shouldStreamToMarked() const
{
    // The previewer runs inside the application whenever it is installed.
    return m_markedAppInstalled && defaults().boolForKey(kMarkedPreviewKey);
}

void ProjectController::streamTextToMarked(const QString& text)
{
    // A stream timed before streaming was switched off comes too late.
    if (!shouldStreamToMarked())
        return;
    MarkdownPreview& preview = MarkdownPreview::shared();
    // After a relaunch with streaming on, the first stream brings it back.
    if (!preview.isShown())
        preview.showPreview();
    // Text that fails containsText is replaced by an empty string, so the preview is emptied
    // instead of keeping the previous text.
    preview.setMarkdown(hvcore::containsText(text) ? text : QString());
}

void ProjectController::toggleStreamToMarked(QObject*)
{
    // The new state is the inverse of the stored one and is saved before the canvas is refreshed,
    // so shouldStreamToMarked already sees it.
    const bool streaming = !defaults().boolForKey(kMarkedPreviewKey);
    defaults().setBoolForKey(streaming, kMarkedPreviewKey);
    if (streaming)
        MarkdownPreview::shared().showPreview();
    else
        MarkdownPreview::shared().closePreview();
    // When the active view is not a canvas the cast gives null and no text is sent now.
    if (auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(activeIdeaSpaceView()))
        canvas->refreshMarkedPreview();
}

void ProjectController::editMarkdownStyleFile(QObject*)
{
    // The global variant below has no such check, because its file comes from the repositories and
    // not from this project.
    if (!m_project || isDocumentReadOnly())
        return;
    openMarkdownStyleFile(m_project->masterMarkdownStylesFileURL());
}

void ProjectController::editGlobalMarkdownStyleFile(QObject*)
{
    openMarkdownStyleFile(ProjectDocumentServices::repositories().personalMasterMarkdownStylesFileURL());
}

void ProjectController::openMarkdownStyleFile(const QUrl& url)
{
    if (!url.isLocalFile())
        return;
    const QString path = url.toLocalFile();
    // Opening for writing is enough to create an empty file. The existence check matters, since
    // WriteOnly would truncate a file that already holds styles.
    if (!QFileInfo::exists(path)) {
        // The editor is asked all the same when this fails.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            platform::logLine(kLogTag, QStringLiteral("%1 was not made: %2").arg(path, file.errorString()));
    }
    if (QDesktopServices::openUrl(url))
        return;
    platform::logLine(kLogTag, QStringLiteral("Unable to open %1").arg(path));
    hvcore::HVRunWarningAlert(platform::localizedString("Cannot Open Style File"),
                              platform::localizedString("Tavlo could not hand “%1” to a text editor.")
                                  .arg(QFileInfo(path).fileName()));
}

void ProjectController::importMarkdownStyleFile(QObject*)
{
    if (!m_project || isDocumentReadOnly())
        return;
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(false);
    panel->setTreatsFilePackagesAsDirectories(false);
    panel->setAllowedFileTypes({QStringLiteral("txt")});
    panel->setPrompt(platform::localizedString("Import"));
    panel->setMessage(platform::localizedString("Import a style file into this project for markdown styling."));
    QPointer<ProjectController> self(this);
    // The lambda holds its own reference to the panel, which keeps it alive after this method has
    // returned.
    panel->beginSheetModalForWindow(window(), [self, panel](int result) {
        // The controller or its project may be gone by the time the sheet ends, so both are tested
        // again before use.
        if (!self || !self->m_project || result != platform::ModalResponseOK || panel->URLs().size() != 1)
            return;
        // A local reference keeps the project alive until the undo group is closed.
        const std::shared_ptr<tavlocore::TXProject> project = self->m_project;
        platform::UndoManager* undo = project->undoManager();
        tavlocore::TXError error;
        undo->beginUndoGrouping();
        const bool imported = project->importMasterMarkdownStyleFile(panel->URLs().constFirst(), &error);
        // The group is closed on success and failure alike, and before the alert, so no group
        // stays open while the alert is shown.
        undo->endUndoGrouping();
        if (!imported)
            hvcore::HVRunWarningAlert(platform::localizedString("Cannot Import Style File"),
                                      error.localizedDescription);
    });
}

} // namespace project
