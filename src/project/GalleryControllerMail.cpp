// Sharing the grid's templates, stencils and styles by mail: a project or a
// style file in a private folder of its own, handed to the mail program.
#include "project/GalleryController.h"

#include "canvas/transfer/SelectionStencilExport.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/MailMessage.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/RunLoop.h"
#include "platform/TemporaryFolder.h"
#include "platform/ZipArchive.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QPointer>
#include <QThreadPool>

namespace project {

using platform::localizedFormat;
using platform::localizedString;

namespace {

// Callers pass the title after fileSafe, so the test also covers a title that this step left
// empty. Without it the file name would be the bare extension.
QString nameOrUntitled(const QString& name)
{
    return name.isEmpty() ? localizedString("Untitled") : name;
}

// The file's path in a new private folder; empty, with the reason, when no
// folder can be made.
QString pathInNewPrivateFolder(const QString& fileName, QString* error)
{
    // A new folder for each message lets the attachment keep a readable name: two messages that
    // both carry a "Styles" file use the same file name in different folders.
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Mail XXXXXX"), error);
    if (folder.isEmpty())
        return QString();
    const QString path = hvcore::stringByAppendingPathComponent(folder, fileName);
    // An empty result is the one sign of failure for both steps, the folder and the path inside
    // it. Callers test the path and take the reason from error.
    return hvcore::createPathToFile(path, error) ? path : QString();
}

// A new project at the path holding copies of the assets, without tags.
bool writeTemplateProject(const tavlocore::TXAssetList& assets, const QString& path, QString* error)
{
    // The list must not be empty, since front() is read unchecked; the caller has already returned
    // in that case. The first asset's project serves as the source of the whole package. If it
    // can't be reached, the function returns false without a reason, and the alert then shows the
    // file name alone.
    const auto library = assets.front()->library();
    const auto source = library ? library->project() : nullptr;
    if (!source)
        return false;
    // The document is a local object that no window shows here. Once it is set up, every path
    // leads through closeDocument() below.
    ProjectDocument document;
    platform::Error made;
    if (!document.initWithType(kProjectDocumentType, &made) || !document.project()) {
        *error = made.localizedDescription;
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    platform::Error saving;
    // The project is written twice: here while still empty, which settles it at the path, and
    // again after the import, so that the file takes in the assets. If this first write fails, the
    // import is not tried.
    bool written = document.writeSafelyToURLOfTypeForSaveOperation(url, tavlocore::TXProject::projectFileExtension(),
                                                                   platform::SaveOperationType::SaveAs, &saving);
    if (written) {
        // The package is cut from the source project, freed of tags and only then pointed at the
        // new project. That has to happen before the import, which would otherwise not be directed
        // at the new document.
        const auto package = tavlocore::TXProjectPackage::packageForProjectContainingAssets(source, assets);
        package->filterToExcludeAllTags();
        package->setProject(document.project());
        tavlocore::TXError importing;
        written = package->importOrganizerItemsUnderParentAssetAtIndex(nullptr, -1, &importing);
        // The import reports through a different error type. Its text is moved into saving so that
        // the single assignment after closeDocument() can report whichever step failed.
        if (!written)
            saving.localizedDescription = importing.localizedDescription;
        else
            written = document.writeSafelyToURLOfTypeForSaveOperation(url, document.fileType(),
                                                                      platform::SaveOperationType::SaveTo, &saving);
    }
    // Reached on success and on failure alike, so a step added above must not return early once
    // the document is set up.
    document.closeDocument();
    if (!written)
        *error = saving.localizedDescription;
    return written;
}

// The message is not made; what was written stays in its folder.
void alertUnableToPrepare(const QString& fileName, const QString& reason)
{
    // With a reason, the text is the file name, a blank line and the reason; with an empty reason
    // it is the file name without trailing line breaks.
    hvcore::HVRunCriticalAlert(localizedString("Unable to prepare the message."),
                               reason.isEmpty() ? fileName : fileName + QStringLiteral("\n\n") + reason);
}

// Templates and styles both end here, and the attachment must already be complete on disk. A
// failure is shown to the user and not returned, so a caller can't act on it.
void createMessage(const QString& subject, const QString& body, bool toFriend, const QString& attachment)
{
    const auto message = hvcore::HVMailMessage::mailMessage();
    message->setSubject(subject);
    message->setBody(body);
    // For a friend the recipient stays unset, to be filled in by the user; the other case is
    // addressed in advance.
    if (!toFriend)
        message->setRecipient(canvas::makerFeedbackAddress());
    message->setAttachment(attachment);
    QString problem;
    if (!message->createMessage(&problem))
        hvcore::HVRunWarningAlert(localizedString("Mail Error"), problem);
}

} // namespace

void GalleryController::sendAllTemplatesToFriend(QObject*)
{
    // The flags are toFriend and all, in that order, and they are the whole difference between the
    // four template commands. The sender is ignored.
    sendTemplateToFriendVsQuenfarAllVsJustSelected(true, true);
}

void GalleryController::sendAllTemplatesToQuenfar(QObject*)
{
    sendTemplateToFriendVsQuenfarAllVsJustSelected(false, true);
}

void GalleryController::sendTemplateToFriend(QObject*)
{
    // With all false the items come from the action selection. If it holds no usable template, the
    // shared method returns without an alert.
    sendTemplateToFriendVsQuenfarAllVsJustSelected(true, false);
}

void GalleryController::sendTemplateToQuenfar(QObject*)
{
    sendTemplateToFriendVsQuenfarAllVsJustSelected(false, false);
}

void GalleryController::sendStyleToFriend(QObject*)
{
    sendStyleToFriendVsQuenfar(true);
}

void GalleryController::sendStyleToQuenfar(QObject*)
{
    sendStyleToFriendVsQuenfar(false);
}

void GalleryController::sendTemplateToFriendVsQuenfarAllVsJustSelected(bool toFriend, bool all)
{
    // Taken even when all are sent, so that the next command finds the selection.
    const GalleryDataItemList picked = consumeGalleryActionItems();
    const GalleryDataItemList& items = all ? m_galleryDataItems : picked;
    tavlocore::TXAssetList assets;
    QString singleTitle;
    int sent = 0;
    for (const GalleryDataItemPointer& item : items) {
        // Items of another kind, and templates whose asset or library is missing, are passed over,
        // so a mixed selection still sends what it can. The counter sent counts templates, not
        // assets: one template with three children adds four assets but leaves sent at 1.
        const auto templated = std::dynamic_pointer_cast<GalleryTemplateOrStencilDataItem>(item);
        const auto library = templated && templated->asset ? templated->asset->library() : nullptr;
        if (!library)
            continue;
        assets.append(templated->asset);
        assets.append(library->childrenOfAssetRecursively(templated->asset, false));
        singleTitle = templated->title;
        ++sent;
    }
    if (assets.isEmpty())
        return;

    // A title names the file just when a single template was picked: one stencil titled "Arrow"
    // gives "Arrow.tavlo", while two picked, or a send-all of a grid holding one, get the general
    // name. singleTitle keeps the last title seen, so it has a meaning only while sent is 1.
    const QString name = sent == 1 && !all
                             ? nameOrUntitled(hvcore::fileSafe(singleTitle))
                             : localizedString(m_showingIdeaSpaces ? "Idea Space Templates" : "Figure Stencils");
    const QString fileName = localizedFormat("%@.tavlo", {name});
    QString problem;
    const QString path = pathInNewPrivateFolder(fileName, &problem);
    if (path.isEmpty() || !writeTemplateProject(assets, path, &problem)) {
        runModalKeepingPopoverOpen([&] {
            alertUnableToPrepare(fileName, problem);
            return 0;
        });
        return;
    }

    const QString subject = hvcore::fileNameOnly(path);
    const QString kind = m_displayableKeyForStyleGroup.toLower();
    QString body;
    if (m_showingIdeaSpaces)
        body = toFriend ? localizedString("Here are some idea space templates that I wanted to share with you.\r\r"
                                          "Simply drag it to your desktop and double-click to uncompress. Then open "
                                          "the resulting project file in Tavlo and check it out.\r\rIf you like it, "
                                          "right-click on it within the Organizer and choose Save As Idea Space "
                                          "Template to add to your own template collection.\r\rEnjoy!\r\r")
                        : localizedString("Hi Quenfar,\r\rHere are some idea space templates that I wanted to share "
                                          "with the Tavlo community.\r\r");
    else
        body = toFriend ? localizedFormat("Here are some %@ stencils that I wanted to share with you.\r\rSimply drag "
                                          "it to your desktop and double-click to uncompress. Then open the resulting "
                                          "project file in Tavlo and check it out.\r\rIf you like it, right-click on "
                                          "it within the Organizer and choose Save Contents As Figure Stencils to add "
                                          "to your own stencil collection.\r\rEnjoy!\r\r",
                                          {kind})
                        : localizedFormat("Hi Quenfar,\r\rHere are some %@ stencils that I wanted to share with the "
                                          "Tavlo community!\r\r",
                                          {kind});

    // A package is a folder, which mail carries zipped; packing it is disk
    // work, done off the main thread. The mail program is asked afterwards.
    QPointer<GalleryController> self(this);
    // The job works on copies of the strings and merely carries self along; the pointer is tested
    // on the main queue. The controller may be destroyed while the zip is being written, and a
    // captured this would then dangle.
    QThreadPool::globalInstance()->start([self, path, fileName, subject, body, toFriend] {
        QString error;
        // The suffix is added to the full name, so "Arrow.tavlo" becomes "Arrow.tavlo.zip", next
        // to the package in the same private folder.
        const QString zip = path + QStringLiteral(".zip");
        const bool zipped = platform::ZipArchive::zipItem(path, zip, true, &error);
        platform::RunLoop::main().performOnMainQueue([self, zipped, zip, fileName, subject, body, toFriend, error] {
            if (!zipped) {
                // The user hears of the failure either way. While the controller lives, its
                // popover is held open around the alert; afterwards the alert is shown alone.
                if (self)
                    self->runModalKeepingPopoverOpen([&] {
                        alertUnableToPrepare(fileName, error);
                        return 0;
                    });
                else
                    alertUnableToPrepare(fileName, error);
                return;
            }
            // This is a free function that needs nothing from the controller, so the message still
            // comes up when the grid has been closed in the meantime.
            createMessage(subject, body, toFriend, zip);
        });
    });
}

void GalleryController::sendStyleToFriendVsQuenfar(bool toFriend)
{
    const GalleryDataItemList items = consumeGalleryActionItems();
    QStringList uuids;
    for (const GalleryDataItemPointer& item : items)
        if (!item->uuid.isEmpty())
            uuids.append(item->uuid);
    if (uuids.isEmpty())
        return;

    // The test counts the picked items, not the identifiers: with two picked, one of them without
    // an identifier, the file is called "Styles" although one style is exported.
    const auto single = items.size() == 1 ? std::dynamic_pointer_cast<GalleryStyleDataItem>(items.front()) : nullptr;
    const QString name =
        single ? nameOrUntitled(hvcore::fileSafe(tavlocore::TXStyleManager::nameFromStylePackage(single->stylePackage)))
               : localizedString("Styles");
    const QString fileName = localizedFormat("%@.tavloStyle", {name});
    QString problem;
    const QString path = pathInNewPrivateFolder(fileName, &problem);
    ProjectController* controller = embeddedGalleryDelegate() ? embeddedGalleryDelegate()->projectController() : nullptr;
    const std::shared_ptr<tavlocore::TXProject> project = controller ? controller->project() : nullptr;
    tavlocore::TXError exporting;
    if (path.isEmpty()
        || !tavlocore::TXStyleManager::styleManager().exportStylesForGroupProjectWithUUIDsToFile(
            m_keyForStyleGroup, project.get(), uuids, path, &exporting)) {
        // The export has its own error type and is not run when the path is empty, so the same
        // test decides which of the two reasons applies.
        const QString reason = path.isEmpty() ? problem : exporting.localizedDescription;
        runModalKeepingPopoverOpen([&] {
            alertUnableToPrepare(fileName, reason);
            return 0;
        });
        return;
    }

    const QString kind = m_displayableKeyForStyleGroup.toLower();
    const QString subject = m_showingIdeaSpaces ? localizedString("Tavlo idea space styles")
                                                : localizedFormat("Tavlo %@ styles", {kind});
    QString body;
    if (m_showingIdeaSpaces)
        body = toFriend ? localizedString("Here are some idea space styles that I wanted to share with you. Simply "
                                          "double-click the attachment to install them within Tavlo as personal "
                                          "styles.\r\rEnjoy!\r\r")
                        : localizedString("Hi Quenfar,\r\rHere are some idea space styles that I wanted to share with "
                                          "the Tavlo community.\r\r");
    else
        body = toFriend ? localizedFormat("Here are some %@ styles that I wanted to share with you. Simply "
                                          "double-click the attachment to install them within Tavlo as personal "
                                          "styles.\r\rEnjoy!\r\r",
                                          {kind})
                        : localizedFormat("Hi Quenfar,\r\rHere are some %@ styles that I wanted to share with the "
                                          "Tavlo community.\r\r",
                                          {kind});
    // The style file is attached just as it was exported. There is no zip step, so this method
    // finishes on the calling thread.
    createMessage(subject, body, toFriend, path);
}

} // namespace project
