// Mailing out of the project window: the items as a project of their own,
// the idea spaces as a PDF, and the project's statistics.
#include "project/ProjectController.h"

#include "controls/ProgressController.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/MailMessage.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/RunLoop.h"
#include "platform/TemporaryFolder.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "project/SubProjectExtraction.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPointer>

namespace project {

namespace {

// Names the worker both when the modal activity starts it and when it queues its own next pass.
const QString kMailDocumentWorker = QStringLiteral("mailDocumentWorker:");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// A sender that is not a platform menu item gives 0, and so does null, which qobject_cast accepts.
qint64 senderTag(QObject* sender)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    return item ? item->tag() : 0;
}

// With the reason when one is known, such as why the attachment was not written.
void showMailError(const QString& reason = QString())
{
    QString message = platform::localizedString("Tavlo was unable to mail the document.");
    if (!reason.isEmpty())
        message += QStringLiteral("\n\n") + reason;
    hvcore::HVRunCriticalAlert(platform::localizedString("Error"), message);
}

// A name without any visible character becomes "Untitled".
QString nameOrUntitled(const QString& name)
{
    return hvcore::containsText(name) ? name : platform::localizedString("Untitled");
}

// A new folder of our own in the private temporary folder; empty with the
// reason when none can be made.
QString newPrivateFolder(QString* error = nullptr)
{
    return platform::TemporaryFolder::createUniqueFolder(QStringLiteral("TavloXXXXXX"), error);
}

} // namespace

// The sender's menu tag goes to the prompt. An empty answer ends in mailDocumentWithAssets without
// a message.
void ProjectController::mailDocument(QObject* sender)
{
    mailDocumentWithAssets(promptForAssets(
        platform::localizedString("What do you want to mail?"), QString(), platform::localizedString("Mail All"),
        platform::localizedString("Mail Selected"), platform::localizedString("Cancel"), false,
        tavlocore::kTXRestrictionNoExport, senderTag(sender)));
}

// Sets up a modal activity in two steps and leaves the work to mailDocumentWorker. The state data
// carries the assets, since the worker receives nothing but the progress object.
void ProjectController::mailDocumentWithAssets(const tavlocore::TXAssetList& assets)
{
    if (assets.isEmpty())
        return;
    auto* progress = new controls::ProgressController(this);
    progress->setTitle(platform::localizedString("Mail Tavlo Project"));
    // One step for the project package and one for the message; the worker tells from the
    // completed count which is due.
    progress->setStepsToComplete(2);
    progress->setCancelEnabled(true);
    progress->setStateData(QVariant::fromValue(assets));
    progress->runModalActivityWithTargetSelector(this, kMailDocumentWorker);
    // Deletion waits for the event loop, so the object is not destroyed under a call that is still
    // on the stack.
    progress->deleteLater();
}

// Does one step per call and then queues itself again. The first pass finds 0 steps completed,
// writes the package and leaves 1; the second creates the message and leaves 2; the third finds 2
// of 2 and ends the activity. A failed step ends it sooner, and a cancel is noticed only at the
// start of a pass.
void ProjectController::mailDocumentWorker(QObject* sender)
{
    auto* progress = qobject_cast<controls::ProgressController*>(sender);
    if (!progress)
        return;
    // The delayed calls may run after either object has gone, so they hold guarded pointers
    // instead of plain ones.
    QPointer<controls::ProgressController> guardedProgress(progress);
    QPointer<ProjectController> self(this);
    const auto endActivity = [&] {
        // The end is queued instead of called directly, so the current pass can return first. It
        // asks for the modal panel mode because the activity was started modally.
        platform::RunLoop::main().performAfterDelay(
            progress, QStringLiteral("activityDidEnd:"), 0,
            [guardedProgress, self] {
                if (guardedProgress)
                    guardedProgress->activityDidEnd(self);
            },
            {}, platform::RunLoopMode::ModalPanel);
    };
    if (progress->isCancelled() || progress->stepsCompleted() >= progress->stepsToComplete()) {
        endActivity();
        return;
    }

    if (progress->stepsCompleted() == 0) {
        progress->setMessage(platform::localizedString("Creating project"));
        progress->updateUI();
        const auto scope = progress->stateData().value<tavlocore::TXAssetList>();
        const ProjectDocument* document = projectDocument();
        // A single asset lends its title, several take the document's file name. One asset titled
        // Plan gives a package named Plan with the project extension; several assets without a
        // document give Untitled.
        const QString name = nameOrUntitled(
            scope.size() == 1 ? hvcore::fileSafe(scope.front()->title())
                              : (document ? hvcore::fileNameOnly(document->fileURL()) : QString()));
        const QString folder = newPrivateFolder();
        const QString packagePath =
            folder.isEmpty() ? QString()
                             : hvcore::stringByAppendingPathComponent(
                                   folder, name + QLatin1Char('.') + tavlocore::TXProject::projectFileExtension());
        // The order of the tests matters: without a folder no path is created, and without the
        // path nothing is extracted.
        const bool extracted = !packagePath.isEmpty() && hvcore::createPathToFile(packagePath)
                               && extractSubProject(m_project, scope, packagePath);
        // From here on the state data holds the package path instead of the asset list. The next
        // pass reads it as a string, so this must be set before that pass is queued.
        progress->setStateData(packagePath);
        progress->incrementStepsCompleted();
        if (!extracted) {
            showMailError();
            endActivity();
            return;
        }
    } else {
        progress->setMessage(platform::localizedString("Creating email message"));
        progress->updateUI();
        const QString packagePath = progress->stateData().toString();
        const auto message = hvcore::HVMailMessage::mailMessage();
        message->setSubject(
            platform::localizedFormat("Tavlo project to review: %@", {hvcore::fileNameOnly(packagePath)}));
        message->setAttachment(packagePath);
        // The body is text stored in the preferences; with the setting off the message keeps
        // whatever body it started with.
        if (defaults().boolForKey(tavlocore::kTXPreferencesExportIncludeTextInProjectMailing))
            message->setBody(defaults().stringForKey(tavlocore::kTXPreferencesExportTextForProjectMailing));
        const bool created = message->createMessage();
        progress->incrementStepsCompleted();
        if (!created) {
            showMailError();
            endActivity();
            return;
        }
    }
    // The window redraws and its Cancel button is read before the next step.
    platform::RunLoop::main().performAfterDelay(
        this, kMailDocumentWorker, 0,
        [guardedProgress, self] {
            // If either object has gone, the chain of passes simply stops.
            if (guardedProgress && self)
                self->mailDocumentWorker(guardedProgress);
        },
        {}, platform::RunLoopMode::ModalPanel);
}

void ProjectController::mailDocumentAsPDF(QObject* sender)
{
    const qint64 tag = senderTag(sender);
    const tavlocore::TXAssetList scope = promptForAssets(
        platform::localizedString("What do you want to mail as PDF?"), QString(),
        platform::localizedString("Mail All"), platform::localizedString("Mail Selected"),
        platform::localizedString("Cancel"), true, tavlocore::kTXRestrictionNoExport, tag);
    if (scope.isEmpty() || !mailDocumentAsPDFWithAssets(scope))
        return;
    // Reached only after a message was created, so a failed attempt is not remembered. The menu
    // tag picks the wording: 2 gives Idea Space, any other value Project.
    const QString kind = platform::localizedString(tag == 2 ? "Idea Space" : "Project");
    if (defaults().boolForKeyWithDefault(QStringLiteral("Sharing Recent Mail %1 Image").arg(kind), true))
        rememberLastSharingInfo({{QStringLiteral("target"), QStringLiteral("project")},
                                 {QStringLiteral("tag"), tag},
                                 {QStringLiteral("selector"), QStringLiteral("mailDocumentAsPDF:")},
                                 {QStringLiteral("title"), platform::localizedFormat("Mail %@ As PDF", {kind})}});
}

// Returns true only once the message has been created, which mailDocumentAsPDF takes as its sign
// to remember the action. Unlike the project mailing it runs through in one call, without a
// progress panel.
bool ProjectController::mailDocumentAsPDFWithAssets(const tavlocore::TXAssetList& assets)
{
    ProjectDocument* document = projectDocument();
    if (assets.isEmpty() || !document)
        return false;
    // The wording follows the number of assets here, not the menu tag: a single asset is called an
    // idea space even if the command was meant for the whole project.
    const bool single = assets.size() == 1;
    const QString name = nameOrUntitled(single ? hvcore::fileSafe(assets.front()->title())
                                               : hvcore::fileNameOnly(document->fileURL()));
    const QString noun = platform::localizedString(single ? "idea space" : "project");
    QString problem;
    const QString folder = newPrivateFolder(&problem);
    if (folder.isEmpty()) {
        showMailError(problem);
        return false;
    }
    const QString pdfPath = hvcore::stringByAppendingPathComponent(folder, name + QStringLiteral(".pdf"));
    // No message goes out with an attachment that is not there.
    if (!document->printIdeaSpaceAssetsForWindowToFileName(assets, window(), pdfPath, &problem)) {
        // The folder was made for this PDF alone, so it goes together with anything a failed print
        // left in it. After a successful print it has to stay, because the attachment is given as
        // a path into it.
        platform::FileSystem::removeItem(folder);
        showMailError(problem);
        return false;
    }

    const auto message = hvcore::HVMailMessage::mailMessage();
    message->setSubject(platform::localizedFormat("Tavlo %@ to review: %@", {noun, hvcore::fileNameOnly(pdfPath)}));
    message->setAttachment(pdfPath);
    if (defaults().boolForKey(tavlocore::kTXPreferencesExportIncludeTextInPDFMailing))
        message->setBody(
            platform::localizedFormat("Attached is a Tavlo %@ in PDF format for you to review.", {noun})
            + QStringLiteral("\n\n")
            + platform::localizedString("To open this file you need either Preview or Adobe Acrobat Reader which "
                                        "can be downloaded from https://get.adobe.com/reader/.")
            + QStringLiteral("\n\n") + platform::localizedString("Thank you.") + QStringLiteral("\n\n\n"));
    if (!message->createMessage()) {
        showMailError();
        return false;
    }
    return true;
}

// Tries a mail message first and falls back to the clipboard, so the user still gets the
// statistics. The text is fetched once and serves both ways.
void ProjectController::mailProjectStatistics(QObject*)
{
    if (!m_project)
        return;
    const QString statistics = m_project->statistics();
    const ProjectDocument* document = projectDocument();
    const auto message = hvcore::HVMailMessage::mailMessage();
    // The document's file name comes first; the project's own name stands in only when there is no
    // document.
    message->setSubject(platform::localizedFormat(
        "Tavlo project statistics: %@",
        {nameOrUntitled(document ? hvcore::fileNameOnly(document->fileURL()) : m_project->name())}));
    message->setBody(statistics);
    if (message->createMessage())
        return;
    // The clipboard takes ownership of this object, so it must not be deleted here.
    auto* data = new QMimeData;
    data->setText(statistics);
    // Replaces whatever the clipboard held, which is why it waits until the message has failed.
    QApplication::clipboard()->setMimeData(data);
    hvcore::HVRunWarningAlert(platform::localizedString("Project Statistsics"),
                              platform::localizedString("Tavlo was unable to create a mail message with your project "
                                                        "statistics but they have been placed into your clipboard so "
                                                        "you can mail them manually."));
}

} // namespace project
