// Mails of the organizer's selection: the selected idea space's style or
// the idea space as a template, made here; the items as a project and the
// idea spaces as a PDF, made by the window.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"

#include "controls/text/MailNameAlert.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/Folders.h"
#include "hvcore/MailMessage.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleFile.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QUuid>

namespace organizer {

using platform::localizedFormat;
using platform::localizedString;

namespace {

// Tag 1 on a platform menu item chooses the mail to the maker. Any other sender, null included,
// means an ordinary mail.
bool toMaker(QObject* sender)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    return item && item->tag() == 1;
}

// "<temporary folder>/<unique string>/<name>.<extension>", its folders made;
// the name made one safe file name. Empty when the folders cannot be made.
QString mailedFilePath(const QString& name, const QString& extension)
{
    // The unique folder lets two mails of the same name exist side by side without renaming the
    // attachment, whose file name the recipient sees.
    const QString folder = hvcore::stringByAppendingPathComponent(
        hvcore::temporaryDirectory(), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    // The limit of 200 applies to the name alone. The extension is added afterwards, so a long
    // name cannot cut it off.
    const QString path = hvcore::stringByAppendingPathComponent(
        folder, hvcore::fileSafeTruncatedToMaxLength(name, 200, localizedString("Untitled")) + QLatin1Char('.')
                    + extension);
    return hvcore::createPathToFile(path) ? path : QString();
}

void createMessage(const QString& subject, const QString& attachment, const QString& body, const QString& recipient)
{
    const auto message = hvcore::HVMailMessage::mailMessage();
    message->setSubject(subject);
    message->setBody(body);
    message->setAttachment(attachment);
    // An empty recipient is not passed on, which leaves the address to the user.
    if (!recipient.isEmpty())
        message->setRecipient(recipient);
    // The mail program's answer is told, as for the other mails.
    QString error;
    if (!message->createMessage(&error))
        hvcore::HVRunWarningAlert(localizedString("Mail Error"), error);
}

} // namespace

// Null unless the first selected item is itself an idea space; an alias is not followed to its
// target here, as selectedOrganizerIdeaSpacesAndAliases does.
std::shared_ptr<tavlocore::TXBaseDrawing> OrganizerController::selectedIdeaSpaceDrawing() const
{
    const tavlocore::TXAssetPointer asset = assetForNode(selectedOrganizerNode());
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!asset || !manager || !asset->isTypeOfOrganizerIdeaSpace())
        return nullptr;
    return manager->weakDrawingWithAsset(asset);
}

QString OrganizerController::runMailNameAlert(const QString& message, const QString& informativeText,
                                              const QString& proposedName)
{
    // The alert's text changes are passed to this controller's controlTextDidChange while the
    // alert is up.
    const QString name = controls::runMailNameAlert(message, informativeText, proposedName, this,
                                                    [this](const platform::Notification& notification) {
                                                        controlTextDidChange(notification);
                                                    });
    // A name without text becomes the empty string, which mailAsStyle and mailAsTemplate both take
    // as the sign to stop.
    return hvcore::containsText(name) ? name : QString();
}

// Finds the style, asks for a name, exports the style to a temporary file and attaches that file
// to a new message. Each step that yields nothing ends the command before a message is made.
void OrganizerController::mailAsStyle(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = selectedIdeaSpaceDrawing();
    const std::shared_ptr<tavlocore::TXProject> current = project();
    if (!drawing || !current)
        return;
    tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
    const QString group = drawing->keyForStyleGroup();
    const QString uuid = drawing->styleUUID();
    std::optional<QVariantMap> found;
    if (!uuid.isEmpty())
        found = styles.styleWithUUIDInGroupIncludeMastersInProject(uuid, group, current.get());
    // The stored style with the drawing's UUID comes first. The drawing's current style steps in
    // when there is no UUID, when the UUID is not found, or when the stored style is empty.
    const QVariantMap style = found && !found->isEmpty() ? *found : drawing->currentStyle();
    if (style.isEmpty())
        return;
    const QString groupName = drawing->displayableKeyForStyleGroup();
    QString proposed = uuid.isEmpty() ? QString()
                                      : styles.nameOfStyleWithUUIDInGroupIncludeMastersInProject(uuid, group,
                                                                                                 current.get());
    // The name field starts with the stored style's name, or with the group's name when there is
    // none.
    if (proposed.isEmpty())
        proposed = groupName;
    // The lower-case form is for use within sentences; the title of the alert keeps the group name
    // as displayed.
    const QString kind = groupName.toLower();
    const QString name =
        runMailNameAlert(localizedFormat("Mail %@ Style", {groupName}),
                         localizedFormat("Please enter a name for this %@ style that you wish to share.", {kind}),
                         proposed);
    if (name.isEmpty())
        return;
    const QString path = mailedFilePath(name, tavlocore::kTXStyleFileExtension);
    // The order matters: with an empty path the export is not attempted at all.
    if (path.isEmpty()
        || !styles.exportStyleForGroupWithUUIDWithNameToFile(style, group, QString(), name, path))
        return;
    const bool maker = toMaker(sender);
    const QString body = maker
        ? localizedFormat("Hi Quenfar,\r\rHere is a %@ style that I wanted to share with the Tavlo community.\r\r",
                          {kind})
        : localizedFormat("Here is a %@ style that I wanted to share with you. Simply double-click the attachment to "
                          "install it within Tavlo as a personal style.\r\rEnjoy!\r\r",
                          {kind});
    // The address is filled in only for the mail to the maker, and only with a project controller
    // to supply it. Otherwise the empty string makes createMessage leave the recipient unset.
    createMessage(localizedFormat("Tavlo %@ style", {kind}), path, body,
                  maker && m_projectController ? m_projectController->makerFeedbackAddress() : QString());
}

// Builds a small project of its own in the temporary folder, carries the idea space into it by way
// of a package, gives it the chosen name, and mails the saved file. The open project serves only
// as the source.
void OrganizerController::mailAsTemplate(QObject* sender)
{
    const tavlocore::TXAssetPointer ideaSpace = assetForNode(selectedOrganizerNode());
    const std::shared_ptr<tavlocore::TXProject> current = project();
    if (!ideaSpace || !ideaSpace->isTypeOfOrganizerIdeaSpace() || !current || !current->assetLibrary())
        return;
    const QString name = runMailNameAlert(localizedString("Mail Idea Space Template"),
                                          localizedString("Please enter a name for this template that you wish to share."),
                                          ideaSpace->title());
    if (name.isEmpty())
        return;
    const QString path = mailedFilePath(name, tavlocore::TXProject::projectFileExtension());
    tavlocore::TXError error;
    // An empty path gives no project, so that a failed folder and a failed project end in the same
    // branch below.
    const std::shared_ptr<tavlocore::TXProject> copy =
        path.isEmpty() ? nullptr : tavlocore::TXProject::projectAtPathWithPassword(path, QString(), &error);
    // The new project is saved once while still empty, so a file that cannot be written is noticed
    // before the packaging begins.
    if (!copy || !copy->saveOnSuccessClearEdits(true, &error)) {
        platform::logLine(QString(), QStringLiteral("mailAsTemplate: Unable to create file %1").arg(path));
        // The project may exist although its save failed, and then it still has to be closed.
        if (copy)
            copy->close();
        return;
    }

    // The idea space with what belongs to it, but not the items below it.
    tavlocore::TXAssetList assets{ideaSpace};
    // The false matches the aim of leaving the source as it is: children are only collected here,
    // and those that are organizer items in their own right are passed over.
    for (const tavlocore::TXAssetPointer& child : current->assetLibrary()->childrenOfAssetRecursively(ideaSpace, false))
        if (!child->isTypeOfOrganizerContentItem())
            assets.append(child);
    const auto outgoing = tavlocore::TXProjectPackage::packageForProjectContainingAssets(current, assets);
    // The two projects exchange the assets as archive data: one package is made from the open
    // project, the other reads that data on behalf of the new one.
    const auto incoming = tavlocore::TXProjectPackage::packageForProjectFromData(copy, outgoing->archive(), &error);
    bool imported = false;
    if (incoming) {
        // Has to precede the import, so that the tags are already excluded when the items are
        // brought in.
        incoming->filterToExcludeAllTags();
        // Handlers such as organizerItemAdded return early while notifications are ignored, so the
        // items arriving in the new project cause no reload of this organizer.
        performIgnoringNotifications([&] { imported = incoming->importOrganizerItemsUnderParentAssetAtIndex(nullptr, -1, &error); });
    }
    if (imported) {
        // Only the first imported idea space takes the chosen name; the loop stops there.
        for (const tavlocore::TXAssetPointer& asset : incoming->importedAssets())
            if (asset->isTypeOfOrganizerIdeaSpace()) {
                asset->setTitle(name);
                break;
            }
    }
    // The result is kept so that the project is closed after success and failure alike. Both steps
    // come before the message, which attaches the finished file.
    const bool saved = copy->saveOnSuccessClearEdits(true, &error);
    copy->close();
    if (!saved) {
        platform::logLine(QString(), QStringLiteral("mailAsTemplate: Unable to save file %1").arg(path));
        return;
    }
    const bool maker = toMaker(sender);
    const QString body = maker
        ? localizedString("Hi Quenfar,\r\rHere is an idea space template that I wanted to share with the Tavlo "
                          "community.\r\r")
        : localizedString("Here is an idea space template that I wanted to share with you.\r\rSimply drag it to your "
                          "desktop and double-click to uncompress. Then open the resulting project file in Tavlo and "
                          "check it out.\r\rIf you like it, right-click on it within the Organizer and choose Save As "
                          "Idea Space Template to add to your own template collection.\r\rEnjoy\r\r");
    // The subject takes its name from the path, so it shows the name as made fit for a file, which
    // can differ from what was typed.
    createMessage(localizedFormat("Tavlo idea space template: %@", {hvcore::fileNameOnly(path)}), path, body,
                  maker && m_projectController ? m_projectController->makerFeedbackAddress() : QString());
}

// The manager turns the selection into the assets to send, and the window makes the project and
// the mail. The sender is not consulted, so there is no variant for the maker.
void OrganizerController::mailAsTavloProject(QObject*)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager || !m_projectController)
        return;
    m_projectController->mailDocumentWithAssets(
        manager->publicOrganizerAssetsFromSelectedOrganizerAssetsWithoutRestriction(selectedOrganizerAssets(), 2));
}

void OrganizerController::mailAsPDF(QObject*)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager || !m_projectController)
        return;
    // Differs from mailAsTavloProject in asking the manager for drawing assets, since only those
    // can become pages.
    m_projectController->mailDocumentAsPDFWithAssets(
        manager->publicDrawingAssetsFromSelectedOrganizerAssetsWithoutRestriction(selectedOrganizerAssets(), 2));
}

} // namespace organizer
