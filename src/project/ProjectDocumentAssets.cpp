/*
 * Repairs or deletes broken asset aliases by asking the user, and turns pasted or dropped content
 * into assets of the project's library. The repair goes through the assets in order, and one
 * answer can be kept for the rest; while its file panel runs, a file-level pointer lets the
 * file-type pop-up reach that panel. The import takes local files first and falls back to the
 * pasteboard's image, which passes through a temporary file. Neither path changes a read-only
 * project.
 */
#include "project/ProjectDocument.h"

#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "platform/Alert.h"
#include "platform/AtomicFile.h"
#include "platform/FilePanels.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/TemporaryFolder.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QUuid>

namespace project {

namespace {

// None means that no answer is remembered yet, so the question must be asked; the other three
// stand for the alert's buttons.
enum class AliasAnswer { None, Cancel, Fix, Delete };

// Takes off only a last extension of "alias": "Photo.png.alias" becomes "Photo.png", while
// "Photo.png" stays as it is.
QString withoutAliasExtension(const QString& name)
{
    return hvcore::pathExtension(name) == QLatin1String("alias") ? hvcore::stringByDeletingPathExtension(name) : name;
}

// The panel the file-type pop-up belongs to, while it runs.
platform::OpenPanel* g_repairPanel = nullptr;

const QString kPNGType = QStringLiteral("image/png");

// The pasteboard's image as PNG: its own PNG data when that is a readable
// image, else its image in whatever format it came, encoded; empty when it
// holds no image.
QByteArray pngDataOfPasteboardImage(const QMimeData& pasteboard)
{
    if (pasteboard.hasFormat(kPNGType)) {
        // Decoding here is only a test; the original bytes are handed on, so a readable PNG is not
        // encoded a second time. Data that fails the test falls through to the general image
        // below.
        const QByteArray data = pasteboard.data(kPNGType);
        if (!QImage::fromData(data, "PNG").isNull())
            return data;
    }
    if (!pasteboard.hasImage())
        return {};
    const QImage image = qvariant_cast<QImage>(pasteboard.imageData());
    QByteArray encoded;
    QBuffer buffer(&encoded);
    // The checks run in this order, so a null image never reaches the encoder. A failure gives the
    // same empty result as a pasteboard without an image.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return encoded;
}

// The library only takes files, so the data becomes one for the moment the
// library needs to make its own copy.
std::shared_ptr<tavlocore::TXAsset> addAssetFromDataWithFileName(tavlocore::TXAssetLibrary& library,
                                                                  const QByteArray& data, const QString& fileName)
{
    QString problem;
    // A folder of its own for each call lets the file carry the plain name the library is to see,
    // so two pastes that both use "Pasted Image.png" do not collide.
    const QString folder =
        platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Paste XXXXXX"), &problem);
    if (folder.isEmpty()) {
        platform::logLine(QStringLiteral("Paste"), QStringLiteral("No folder for pasted data: %1").arg(problem));
        return nullptr;
    }
    const QString path = folder + QLatin1Char('/') + fileName;
    std::shared_ptr<tavlocore::TXAsset> asset;
    // It must be a copy, whatever operation the paste asked for, because the source file is
    // deleted a few lines further down.
    if (platform::writeFileAtomically(path, data, &problem))
        asset = library.addAssetFromPathFileTransferOperation(path, tavlocore::kTXFileTransferOperationCopy);
    else
        platform::logLine(QStringLiteral("Paste"), QStringLiteral("Pasted data not written: %1").arg(problem));
    // Runs after a failed write too, and only once the library has finished with the file.
    platform::FileSystem::removeItem(folder);
    return asset;
}

} // namespace

// Asks about each broken alias in turn. Stopping midway, by Cancel, a declined deletion or a
// cancelled panel, leaves the remaining assets untouched but keeps the repairs and deletions
// already made.
void ProjectDocument::fixBrokenAssetAliases(const QList<std::shared_ptr<tavlocore::TXAsset>>& assets)
{
    if (!m_project || m_project->isReadOnly())
        return;
    AliasAnswer remembered = AliasAnswer::None;
    for (const auto& asset : assets) {
        // Null entries and aliases that still resolve are passed over without a question.
        if (!asset || !asset->needsUserAssistanceToResolve())
            continue;
        AliasAnswer answer = remembered;
        if (answer == AliasAnswer::None) {
            // Decoded for display only: "My%20Photo.png.alias" is shown as "My Photo.png". The
            // file panel below works with the undecoded name.
            const QString displayName = QUrl::fromPercentEncoding(withoutAliasExtension(asset->fileName()).toUtf8());
            const QString lastKnown = asset->fileURL();
            const QString location =
                lastKnown.isEmpty() ? QString()
                                    : platform::localizedString(" Last known location: \"%1\"").arg(lastKnown);
            platform::Alert alert =
                platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
                    platform::localizedString("Fix Broken Alias"), platform::localizedString("Cancel"),
                    platform::localizedString("Fix Alias..."), platform::localizedString("Delete Alias..."),
                    platform::localizedString("The alias to \"%1\" can't be opened, because the original item can't "
                                              "be found.%2")
                        .arg(displayName, location));
            alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
            alert.setAlertStyle(platform::AlertStyle::Critical);
            // With a single asset there is nothing left for an answer to carry over to, so the
            // checkbox appears from two assets up.
            if (assets.size() >= 2) {
                alert.setShowsSuppressionButton(true);
                alert.setSuppressionButtonTitle(
                    platform::localizedString("Use this response for any other selected broken aliases"));
                alert.setSuppressionButtonState(false);
            }
            const int code = alert.runModal();
            // Any code other than the second or third button counts as Cancel, the choice that
            // changes nothing.
            answer = code == platform::AlertSecondButtonReturn  ? AliasAnswer::Fix
                     : code == platform::AlertThirdButtonReturn ? AliasAnswer::Delete
                                                                : AliasAnswer::Cancel;
            // The confirmation belongs to the asking branch, so a remembered Delete removes the
            // later aliases without confirming each one.
            if (answer == AliasAnswer::Delete) {
                const bool plural = assets.size() >= 2;
                const int confirmed = hvcore::HVRunCriticalAlert(
                    plural ? platform::localizedString("Delete Broken Aliases")
                           : platform::localizedString("Delete Broken Alias"),
                    plural ? platform::localizedString("Are you sure you wish to delete these aliases? The assets "
                                                       "themselves will remain, just their alias associations will "
                                                       "be removed.")
                           : platform::localizedString("Are you sure you wish to delete this alias? The asset itself "
                                                       "will remain, just its alias association will be removed."),
                    platform::localizedString("Cancel"), platform::localizedString("Delete"));
                if (confirmed != platform::AlertSecondButtonReturn)
                    return;
            }
            // Reached only after a deletion has been confirmed, so a declined one is never
            // remembered.
            if (alert.showsSuppressionButton() && alert.suppressionButtonState())
                remembered = answer;
        }

        if (answer == AliasAnswer::Cancel)
            return;
        if (answer == AliasAnswer::Delete) {
            asset->deleteAlias();
            continue;
        }
        const QString name = withoutAliasExtension(asset->fileName());
        // A remembered Fix skips the alert but still opens a panel for each alias, since each
        // needs a target of its own.
        platform::OpenPanel panel;
        panel.setCanChooseFiles(true);
        panel.setCanChooseDirectories(true);
        panel.setAllowsMultipleSelection(false);
        panel.setTitle(platform::localizedString("Fix Alias"));
        panel.setPrompt(platform::localizedString("Fix Alias"));
        panel.setMessage(platform::localizedString("Fix the alias to \"%1\".").arg(name));
        const QString extension = hvcore::pathExtension(name);
        if (!extension.isEmpty()) {
            panel.setAllowedFileTypes({extension});
            auto* popUp = new QComboBox;
            popUp->addItem(platform::localizedString("Show \".%1\" files").arg(extension));
            popUp->addItem(platform::localizedString("Show all files"));
            // The object name carries the extension to takeAllowedExtensionsFrom, which has only
            // the sender to read it from.
            popUp->setObjectName(extension);
            popUp->setFixedSize(300, 20);
            // Connected after the items are added, so the index change caused by the first item
            // does not call the slot.
            QObject::connect(popUp, &QComboBox::currentIndexChanged, this,
                             [this, popUp](int) { takeAllowedExtensionsFrom(popUp); });
            panel.setAccessoryView(popUp);
        }
        // The panel lives on this stack frame, so the pointer is set just for the modal run and
        // cleared before the panel goes away.
        g_repairPanel = &panel;
        const int result = panel.runModal();
        g_repairPanel = nullptr;
        if (result != platform::ModalResponseOK || panel.URLs().isEmpty())
            return;
        asset->setFileAliasToURL(panel.URLs().constFirst().toLocalFile());
    }
}

// Switches the running panel's filter: index 1 passes an empty list for all files, any other index
// the one stored extension. Does nothing when no repair panel is running or the sender is not a
// combo box.
void ProjectDocument::takeAllowedExtensionsFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!popUp || !g_repairPanel)
        return;
    g_repairPanel->setAllowedFileTypes(popUp->currentIndex() == 1 ? QStringList() : QStringList{popUp->objectName()});
}

// The value is made at the first call and then stays the same for the life of the process, so a
// drag started by another running instance does not match.
QByteArray ProjectDocument::localLibraryDragToken()
{
    // Outside programs can put any type on a drag; only this process knows
    // the value its own library writes.
    static const QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    return token;
}

// Returns the assets that were made, which can be fewer than the files offered. The list is empty
// without a pasteboard or library, or when the document is read-only.
QList<std::shared_ptr<tavlocore::TXAsset>> ProjectDocument::readAssetsFromPasteboardFileTransferOperation(
    const QMimeData* pasteboard, int operation)
{
    QList<std::shared_ptr<tavlocore::TXAsset>> made;
    const auto library = assetLibrary();
    if (!pasteboard || !library || isReadOnly())
        return made;
    // A missing format reads as empty data, which never equals the token, so an unmarked drag
    // counts as coming from outside.
    const bool fromLocalLibrary = pasteboard->data(kFromLocalLibraryIndicatorType) == localLibraryDragToken();
    // A move takes the file away from the local-files library only; files
    // dragged from elsewhere are copied and stay where they are.
    const int effective =
        operation == tavlocore::kTXFileTransferOperationMove && !fromLocalLibrary ? tavlocore::kTXFileTransferOperationCopy
                                                                                 : operation;
    for (const QUrl& url : pasteboard->urls()) {
        if (!url.isLocalFile())
            continue;
        // A file the library does not take is left out, and the loop goes on with the next one.
        if (auto asset = library->addAssetFromPathFileTransferOperation(url.toLocalFile(), effective))
            made.append(asset);
    }
    // An image without a file (a copy from a browser or an image editor) is
    // always embedded: there is no file an alias could point to.
    if (made.isEmpty()) {
        const QByteArray png = pngDataOfPasteboardImage(*pasteboard);
        if (!png.isEmpty())
            if (auto asset = addAssetFromDataWithFileName(
                    *library, png, platform::localizedString("Pasted Image") + QStringLiteral(".png")))
                made.append(asset);
    }
    // Tests the requested operation, and only after at least one asset was made; otherwise the
    // local-files library has no reason to query again.
    if (operation == tavlocore::kTXFileTransferOperationMove && fromLocalLibrary && !made.isEmpty())
        platform::NotificationCenter::defaultCenter().postNotificationName(kLocalLibraryForceRefreshQueryNotification,
                                                                           nullptr);
    return made;
}

} // namespace project
