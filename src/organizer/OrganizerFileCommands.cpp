// The files and web links of organizer documents taken outside the
// organizer: opened, shown in the file manager or the project library,
// copied to the desktop, mailed, and linked files taken into the project.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"

#include "hvcore/Alerts.h"
#include "hvcore/EmbedWithinProjectAlert.h"
#include "hvcore/FileHandOver.h"
#include "platform/FileViewer.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "platform/OpenWithApplications.h"
#include "platform/PanelPresenter.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/project/TXProject.h"

#include <QMenu>

namespace organizer {

using platform::localizedFormat;
using platform::localizedString;

namespace {

// The project library listens for it (the canvas posts the same name).
const QString kRevealAssetsInProjectLibrary = QStringLiteral("RevealAssetsInProjectLibrary");

} // namespace

// An empty string stands both for no asset and for an asset without a file, so callers need only
// one isEmpty test before they act.
QString OrganizerController::filePathOfAsset(const tavlocore::TXAssetPointer& asset)
{
    return asset && asset->hasFile() ? asset->fileURL() : QString();
}

// The file itself goes to the host as a local file URL, and the host does the opening. With no
// selected file or no host the command ends silently.
void OrganizerController::openWithFinder(QObject*)
{
    const QString path = filePathOfAsset(assetForNode(selectedOrganizerNode()));
    if (!path.isEmpty() && m_projectController)
        m_projectController->openOutsideURL(QUrl::fromLocalFile(path));
}

void OrganizerController::openWith(QObject* sender)
{
    // The application travels in the represented object of the menu item that sent the command.
    // Any other sender, or a represented object that is not exactly a QString, gives an empty
    // application, and the command ends below without an alert.
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    const QString application =
        item && item->representedObject().typeId() == QMetaType::QString ? item->representedObject().toString()
                                                                          : QString();
    const QString path = filePathOfAsset(assetForNode(selectedOrganizerNode()));
    if (application.isEmpty() || path.isEmpty())
        return;
    QString error;
    if (!platform::launchApplicationWithURLs(application, {QUrl::fromLocalFile(path)}, &error))
        hvcore::HVRunWarningAlert(localizedString("Open With Error"), error);
}

// The entries are given this controller as target and "openWith:" as action, so a chosen entry
// comes back through openWith. Without a file the menu is left as it was.
void OrganizerController::fillOpenWithMenu(QMenu* menu)
{
    const QString path = filePathOfAsset(assetForNode(selectedOrganizerNode()));
    if (menu && !path.isEmpty())
        platform::fillOpenWithMenuForURLsWithActionTarget(menu, {QUrl::fromLocalFile(path)}, QStringLiteral("openWith:"),
                                                          this);
}

void OrganizerController::revealInFinder(QObject*)
{
    const QString path = filePathOfAsset(assetForNode(selectedOrganizerNode()));
    if (path.isEmpty())
        return;
    // The lambda captures a copy of the host pointer, not the controller. A missing host does not
    // stop the command: the opener then returns false, and selectFileInFileViewer still gets its
    // try.
    OrganizerHost* window = m_projectController;
    const platform::FolderOpener openFolder = [window](const QUrl& folder) {
        return window && window->openOutsideURL(folder);
    };
    if (!platform::selectFileInFileViewer(path, openFolder))
        hvcore::HVRunWarningAlert(localizedString("File Not Found"),
                                  localizedString("Tavlo was unable to locate the requested file."));
}

void OrganizerController::revealInLibrary(QObject*)
{
    const tavlocore::TXAssetPointer asset = assetForNode(selectedOrganizerNode());
    const std::shared_ptr<tavlocore::TXProject> current = project();
    if (!asset || !m_projectController || !current)
        return;
    m_projectController->showLibrary();
    // The notification carries the address of this local list, so the pointer is valid only until
    // this method returns. A receiver that needs the assets later must copy them.
    const tavlocore::TXAssetList assets{asset};
    if (platform::NotificationCenter* center = current->notificationCenter())
        center->postNotificationName(kRevealAssetsInProjectLibrary, &assets);
}

void OrganizerController::copyToDesktop(QObject*)
{
    QStringList paths;
    // Assets without a file are left out one by one, so a mixed selection still works: three
    // assets of which one has no file give two paths.
    for (const tavlocore::TXAssetPointer& asset : assetsForNodes(selectedOrganizerNodes()))
        if (const QString path = filePathOfAsset(asset); !path.isEmpty())
            paths.append(path);
    hvcore::copyFilesToDesktop(paths);
}

void OrganizerController::mailAsAttachment(QObject*)
{
    const QList<HVTreeNode*> nodes = selectedOrganizerNodes();
    if (nodes.isEmpty())
        return;
    QStringList paths;
    for (const tavlocore::TXAssetPointer& asset : assetsForNodes(nodes))
        if (const QString path = filePathOfAsset(asset); !path.isEmpty())
            paths.append(path);
    hvcore::mailFilesAsAttachment(paths);
}

void OrganizerController::openInBrowser(QObject*)
{
    // This goes by the asset's URL and not by its file path, so an asset without a file can be
    // opened too. A missing asset becomes an empty URL, which the one test below also catches.
    const tavlocore::TXAssetPointer asset = assetForNode(selectedOrganizerNode());
    const QUrl url = asset ? asset->URL() : QUrl();
    if (!url.isEmpty() && m_projectController)
        m_projectController->openOutsideURL(url);
}

void OrganizerController::embedWithinProject(QObject*)
{
    // These checks come before the question, so nobody is asked to confirm an embedding that a
    // read-only project would not allow.
    const tavlocore::TXAssetPointer asset = assetForNode(selectedOrganizerNode());
    if (!asset || !m_projectController || m_projectController->isReadOnly())
        return;
    if (!hvcore::confirmEmbeddingWithinProject())
        return;
    // The alias is severed only after the confirmation. A false result is the one outcome reported
    // to the user, with the asset's title put in place of %@.
    if (!asset->severAlias())
        hvcore::HVRunWarningAlert(
            localizedString("Unable to embed asset."),
            localizedFormat("The file '%@' could not be copied into this Tavlo project.", {asset->title()}));
}

void OrganizerController::importNoteTakerNTML(QObject*) {}

} // namespace organizer
