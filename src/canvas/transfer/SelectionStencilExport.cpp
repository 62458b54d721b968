// The selection carried out of the project as files: a stencil project,
// saved or mailed, the first figure's style mailed, and the files behind
// the asset figures copied into a folder.
#include "canvas/transfer/SelectionStencilExport.h"

#include "canvas/CanvasHost.h"
#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/ShareableStyle.h"
#include "canvas/commands/StencilCopies.h"

#include "controls/text/MailNameAlert.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/MailMessage.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/FilePanels.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/TemporaryFolder.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleFile.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QDir>
#include <QFileInfo>

namespace canvas {

using namespace tavlocore;
using platform::localizedFormat;
using platform::localizedString;

namespace {

// A sender that is null or not a platform::MenuItem counts as tag 0, so the mail commands then
// write to no one in particular. Only tag 1 addresses the draft to the maker.
qint64 senderTag(QObject* sender)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    return item ? item->tag() : 0;
}

// The name asked for a mailed stencil or style: "Mail" goes on only while
// the field holds text (the canvas's "Required" rule); empty on Cancel.
QString runNameAlert(IdeaSpaceView& view, const QString& message, const QString& informativeText,
                     const QString& proposedName)
{
    // The alert hands its text changes back to the canvas view, whose controlTextDidChange handles
    // them. The lambda holds the view by reference, so the view has to outlive the alert.
    return controls::runMailNameAlert(message, informativeText, proposedName, &view,
                                      [&view](const platform::Notification& notification) {
                                          view.controlTextDidChange(notification);
                                      });
}

// A new private folder for a mailed file; empty, after telling the user,
// when none can be made.
QString mailedFilePath(const QString& name, const QString& extension, const char* failureTitle)
{
    QString error;
    // Each mail gets a folder of its own, so two mails under the same name do not meet, and the
    // file name needs no number added to stay unique.
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("TavloXXXXXX"), &error);
    // The limit of 200 applies to the name before the dot and the extension are added, so a long
    // name cannot cost the file its extension.
    const QString fileName =
        hvcore::fileSafeTruncatedToMaxLength(name, 200, localizedString("Untitled")) + QLatin1Char('.') + extension;
    // A missing folder must stay an empty path. QDir reads an empty name as the current directory,
    // and the file would be placed there.
    const QString path = folder.isEmpty() ? QString() : QDir(folder).filePath(fileName);
    // The path is created only when there is a folder, so `error` still holds the reason of
    // whichever of the two steps failed first.
    if (path.isEmpty() || !hvcore::createPathToFile(path, &error)) {
        hvcore::HVRunWarningAlert(localizedString(failureTitle),
                                  localizedFormat("The file \"%@\" could not be written: %@", {fileName, error}));
        return QString();
    }
    return path;
}

// The alert shows the last part of the path alone; for a mailed file the rest is a temporary
// folder that means nothing to the user.
void reportUnwrittenFile(const char* title, const QString& path, const QString& reason)
{
    hvcore::HVRunWarningAlert(localizedString(title), localizedFormat("The file \"%@\" could not be written: %@",
                                                                      {QFileInfo(path).fileName(), reason}));
}

// The draft with the file; a draft that could not be made is told, with
// the reason.
void createDraft(const QString& subject, const QString& attachment, const QString& recipient, const QString& body,
                 const char* failure)
{
    // Only the path of the attachment is handed over, so the callers write the file completely
    // before they come here.
    const auto message = hvcore::HVMailMessage::mailMessage();
    message->setSubject(subject);
    message->setAttachment(attachment);
    // An empty recipient leaves the address unset for the user to fill in. That is the case for
    // ordinary mails, and also when the maker's address comes out empty.
    if (!recipient.isEmpty())
        message->setRecipient(recipient);
    message->setBody(body);
    QString error;
    if (!message->createMessage(&error))
        hvcore::HVRunCriticalAlert(localizedString("Error"),
                                   error.isEmpty() ? localizedString(failure)
                                                   : localizedString(failure) + QLatin1Char('\n') + error);
}

// The stencil at the URL through the window; false when it was not
// written, the user told unless the window already did.
bool writeStencil(IdeaSpaceView& view, const TXFigureList& figures, const QUrl& url, const QString& title,
                  const char* logFormat, const char* failureTitle)
{
    QString error;
    // The host is tested before it is used, as the view may have none. A view without a host falls
    // through to the failure branch with `error` still empty.
    if (view.host() && view.host()->writeFigureStencilToURL(figures, url, title, &error))
        return true;
    platform::logLine(QString(), QString::fromLatin1(logFormat).arg(url.toLocalFile()));
    // An empty `error` from an existing host means that the window has shown its own message, so a
    // second alert is held back. A missing host leaves `error` empty as well, which is why it is
    // tested separately and given a text of its own. The log line above is written in all these
    // cases.
    if (!view.host() || !error.isEmpty())
        reportUnwrittenFile(failureTitle, url.toLocalFile(),
                            error.isEmpty() ? localizedString("The project window is not available.") : error);
    return false;
}

} // namespace

// The stored user default wins over the built-in address. Trimming comes last, so a stored value
// of spaces alone gives an empty address, and createDraft then sets no recipient.
QString makerFeedbackAddress()
{
    return platform::UserDefaults::standardUserDefaults()
        .stringForKeyWithDefault(kFeedbackEmailAddressKey, kDefaultFeedbackEmailAddress)
        .trimmed();
}

void IdeaSpaceView::exportAsStencil(QObject*)
{
    // The figures are collected before the panel opens, and this same list is written afterwards.
    // With nothing selected no panel appears.
    const TXFigureList figures = selectedFiguresBackToFront();
    if (figures.empty())
        return;
    platform::SavePanel panel;
    panel.setTitle(localizedString("Export Stencil"));
    panel.setPrompt(localizedString("Export"));
    panel.setMessage(localizedString("Export the selected figures as a Tavlo figure stencil."));
    panel.setAllowedFileTypes({TXProject::projectFileExtension()});
    panel.setCanCreateDirectories(true);
    // writeStencil logs and reports the target through toLocalFile, which is empty for a URL that
    // is not a local file, so such a URL ends the command like Cancel.
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return;
    // The stencil's title is the chosen file name without its extension. The result can be
    // ignored, because nothing follows and a failure has already been told to the user.
    writeStencil(*this, figures, panel.URL(), hvcore::fileNameOnly(panel.URL()),
                 "exportAsStencil: Unable to create file %1", "Unable to Export Stencil");
}

// Runs in a fixed order: ask for the name, write the stencil into a temporary folder, then make
// the draft around that file. The helpers tell the user about their own failures, so the early
// returns here stay silent.
void IdeaSpaceView::mailAsStencil(QObject* sender)
{
    const TXFigureList figures = selectedFiguresBackToFront();
    if (figures.empty())
        return;
    // The kind is asked for only when exactly one figure is selected. With several it stays empty,
    // and the texts for that case do not use it.
    const bool single = figures.size() == 1;
    const QString kind = single ? figures.front()->displayableKeyForStyleGroup() : QString();
    const QString name = runNameAlert(
        *this, single ? localizedFormat("Mail %@ Stencil", {kind}) : localizedString("Mail Complex Stencil"),
        localizedString("Please enter a name for this stencil that you wish to share."),
        proposedStencilNameForFigures(figures));
    if (name.isEmpty())
        return;
    // The path is tested before writeStencil is called, since mailedFilePath answers an empty one
    // after showing its alert. The stencil's title is the name as typed, not the file-safe form
    // used on disk.
    const QString path = mailedFilePath(name, TXProject::projectFileExtension(), "Unable to Mail Stencil");
    if (path.isEmpty()
        || !writeStencil(*this, figures, QUrl::fromLocalFile(path), name, "mailAsStencil: Unable to create file %1",
                         "Unable to Mail Stencil"))
        return;
    // The subject takes its name from the file, so it matches the attachment even where the typed
    // name had to be changed or cut. One figure of kind "Shape" in a file called "Trip" gives
    // "Tavlo shape stencil: Trip".
    const QString fileName = hvcore::fileNameOnly(path);
    const QString subject = single ? localizedFormat("Tavlo %@ stencil: %@", {kind.toLower(), fileName})
                                   : localizedFormat("Tavlo figure stencil: %@", {fileName});
    // The tag settles two things together, the greeting in the body and the recipient of the
    // draft, so both have to follow the same flag.
    const bool toMaker = senderTag(sender) == 1;
    const QString body = toMaker
        ? localizedString("Hi Quenfar,\r\rHere is a stencil that I wanted to share with the Tavlo community.\r\r")
        : localizedString("Here is a stencil that I wanted to share with you.\r\rSimply drag it to your desktop and "
                          "double-click to uncompress. Then open the resulting project file in Tavlo and check it "
                          "out.Then open the resulting project file in Tavlo and check it out.\r\rIf you like it, "
                          "right-click on it within the Organizer and choose Save Contents As Figure Stencils to add "
                          "to your own stencil collection.\r\r");
    createDraft(subject, path, toMaker ? makerFeedbackAddress() : QString(), body,
                "Tavlo was unable to mail the stencil.");
}

void IdeaSpaceView::mailAsStyle(QObject* sender)
{
    const TXFigureList figures = selectedFiguresBackToFront();
    if (figures.empty())
        return;
    // The list runs from back to front, so with several figures selected the rearmost one supplies
    // the style. A figure that yields no shareable style ends the command without a message.
    const std::optional<ShareableStyle> shared = shareableStyleOf(*figures.front(), project().get());
    if (!shared)
        return;
    const QString kind = shared->groupName.toLower();
    const QString name =
        runNameAlert(*this, localizedFormat("Mail %@ Style", {shared->groupName}),
                     localizedFormat("Please enter a name for this %@ style that you wish to share.", {kind}),
                     shared->name);
    if (name.isEmpty())
        return;
    const QString path = mailedFilePath(name, kTXStyleFileExtension, "Unable to Mail Style");
    if (path.isEmpty())
        return;
    TXError error;
    // The style goes out under the name typed in the alert; shared->name served only as the
    // proposal. The draft is made after this call has succeeded, so no mail refers to a file that
    // was not written.
    if (!TXStyleManager::styleManager().exportStyleForGroupWithUUIDWithNameToFile(shared->style, shared->group,
                                                                                 QString(), name, path, &error)) {
        reportUnwrittenFile("Unable to Mail Style", path, error.localizedDescription);
        return;
    }
    const bool toMaker = senderTag(sender) == 1;
    const QString body = toMaker
        ? localizedFormat("Hi Quenfar,\r\rHere is a %@ style that I wanted to share with the Tavlo community.\r\r",
                          {kind})
        : localizedFormat("Here is a %@ style that I wanted to share with you. Simply double-click the attachment to "
                          "install it within Tavlo as a personal style.\r\rEnjoy!\r\r",
                          {kind});
    createDraft(localizedFormat("Tavlo %@ style", {kind}), path, toMaker ? makerFeedbackAddress() : QString(), body,
                "Tavlo was unable to mail the style.");
}

QStringList IdeaSpaceView::assetFilesOfSelection() const
{
    QStringList files;
    // A figure that is no asset figure, an asset figure without an asset and an asset without a
    // file all end up as an empty string, which the test at the end of the loop drops. A file used
    // by two figures is listed twice.
    for (const auto& figure : flattenFigures(selectedFiguresBackToFront())) {
        const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(figure.get());
        const std::shared_ptr<TXAsset> asset = assetFigure ? assetFigure->asset() : nullptr;
        const QString file = asset ? asset->fileURL() : QString();
        // The file name is tested rather than the whole path, because exportAsAssets builds the
        // destination from it. A path ending in "/" has no file name and is left out too.
        if (!QFileInfo(file).fileName().isEmpty())
            files.append(file);
    }
    return files;
}

void IdeaSpaceView::exportAsAssets(QObject*)
{
    // The files are gathered first, so the folder panel opens only when there is something to
    // copy.
    const QStringList files = assetFilesOfSelection();
    if (files.isEmpty())
        return;
    platform::OpenPanel panel;
    panel.setTitle(localizedString("Export Assets"));
    panel.setPrompt(localizedString("Export"));
    panel.setMessage(localizedString("Export the assets associated with the selected figures."));
    panel.setCanChooseFiles(false);
    panel.setCanChooseDirectories(true);
    panel.setAllowsMultipleSelection(false);
    panel.setCanCreateDirectories(true);
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return;
    const QString folder = panel.URL().toLocalFile();
    QStringList failures;
    for (const QString& file : files) {
        // The free name is looked up right before each copy, not for all files in advance. Two
        // files called "a.png" from different folders would otherwise be given the same
        // destination, as the first would not be there yet.
        const QString destination =
            QDir(folder).filePath(hvcore::uniqueFileNameInFolder(folder, QFileInfo(file).fileName()));
        QString error;
        // A failed copy is noted and the loop goes on, so one unreadable file does not hold back
        // the rest. Each failure becomes a line with the file's name and the reason, and a single
        // alert shows them together.
        if (!platform::FileSystem::copyItem(file, destination, &error)) {
            platform::logLine(QString(), QStringLiteral("Unable to export asset file: %1").arg(error));
            failures.append(localizedFormat("\"%@\": %@", {QFileInfo(file).fileName(), error}));
        }
    }
    // The others were copied; the user hears which ones were not.
    if (!failures.isEmpty())
        hvcore::HVRunWarningAlert(localizedString("Unable to Export Assets"),
                                  localizedString("These files could not be copied:") + QLatin1Char('\n')
                                      + failures.join(QLatin1Char('\n')));
}

} // namespace canvas
