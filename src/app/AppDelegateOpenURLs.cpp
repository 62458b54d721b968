// Files and links handed to the application: by the command line, a later
// launch and the desktop. Each URL is handled on its own, in order; one that
// fails does not keep the others from opening.
#include "app/AppDelegate.h"

#include "app/DocumentController.h"
#include "app/OpenItemAlerts.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/package/TXPackageFormat.h"

#include <QDir>

#include <optional>

namespace app {

namespace {

const QString kFileScheme = QStringLiteral("file");
const QString kStyleExtension = QStringLiteral("tavloStyle");
const QString kDefaultsHostPrefix = QStringLiteral("defaults-");
const QString kSearchHostPrefix = QStringLiteral("search");
constexpr qsizetype kUUIDLength = 36;

// Forms whose receivers this version does not have yet.
void alertNotYet(const QString& message)
{
    hvcore::HVRunInformationalAlert(cannotOpenItemTitle(), message);
}

void alertUnknownForm(const QUrl& url)
{
    if (url.isLocalFile() && !hvcore::fileExistsAtURL(url))
        alertItemNotFound(url);
    else
        hvcore::HVRunWarningAlert(cannotOpenItemTitle(),
                                  platform::localizedString("Tavlo does not know how to open “%1”.")
                                      .arg(displayTextForURL(url)));
}

struct AssetLocation {
    QString projectPath;
    // Empty when the asset folder's name carries none.
    QString assetUUID;
};

// An asset file lies in "<title><UUID>/" inside a subfolder of the
// project's "Library" or of "<name>.tavloLibrary" beside the project.
std::optional<AssetLocation> assetLocationForPath(const QString& path)
{
    const QString inPackageLibrary =
        u'.' + tavlocore::kTXProjectFileExtension + u'/' + tavlocore::kTXPackageLibraryFolderName + u'/';
    const QString inLibraryFolder = u'.' + tavlocore::kTXAssetLibraryFolderExtension + u'/';
    if (!path.contains(inPackageLibrary) && !path.contains(inLibraryFolder))
        return std::nullopt;
    AssetLocation location;
    const QString assetFolder = hvcore::stringByDeletingLastPathComponent(path);
    const QString folderName = hvcore::lastPathComponent(assetFolder);
    if (folderName.size() > kUUIDLength)
        location.assetUUID = folderName.right(kUUIDLength).toUpper();
    const QString library =
        hvcore::stringByDeletingLastPathComponent(hvcore::stringByDeletingLastPathComponent(assetFolder));
    if (hvcore::lastPathComponent(library) == tavlocore::kTXPackageLibraryFolderName)
        location.projectPath = hvcore::stringByDeletingLastPathComponent(library);
    else if (hvcore::pathExtension(library) == tavlocore::kTXAssetLibraryFolderExtension)
        location.projectPath = hvcore::stringByAppendingPathExtension(hvcore::stringByDeletingPathExtension(library),
                                                                      tavlocore::kTXProjectFileExtension);
    else
        return std::nullopt;
    return location;
}

void openAsset(DocumentController& documents, const QString& path)
{
    const std::optional<AssetLocation> location = assetLocationForPath(path);
    // Outside a project's library there is nothing to open.
    if (!location)
        return;
    const tavlocore::TXBaseJumpTarget target =
        tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(location->assetUUID);
    documents.openProjectAtURLReportingFailure(QUrl::fromLocalFile(location->projectPath),
                                               [target](project::ProjectDocument* document, bool) {
                                                   project::ProjectController* controller =
                                                       document->projectController();
                                                   if (controller && !target.organizerItemAssetUUID().isEmpty())
                                                       controller->gotoJumpTarget(target);
                                               });
}

void openFileURL(DocumentController& documents, const QUrl& given)
{
    // A folder package may come with a trailing "/".
    const QString path = QDir::cleanPath(given.toLocalFile());
    const QUrl url = QUrl::fromLocalFile(path);
    const QString extension = hvcore::pathExtension(path);
    if (extension == tavlocore::kTXAssetFileExtension)
        openAsset(documents, path);
    else if (extension == kStyleExtension)
        alertNotYet(platform::localizedString("This version of Tavlo cannot import style files yet: “%1”.")
                        .arg(displayTextForURL(url)));
    else if (extension == tavlocore::kTXProjectFileExtension)
        documents.openProjectAtURLReportingFailure(url);
    else
        alertUnknownForm(url);
}

void openTavloURL(DocumentController& documents, const QUrl& url)
{
    const QString host = url.host();
    if (host.startsWith(kDefaultsHostPrefix))
        alertNotYet(platform::localizedString("This version of Tavlo cannot change settings from links yet: “%1”.")
                        .arg(displayTextForURL(url)));
    else if (host.startsWith(kSearchHostPrefix))
        alertNotYet(platform::localizedString("This version of Tavlo cannot search from links yet: “%1”.")
                        .arg(displayTextForURL(url)));
    else
        documents.openTavloHyperlink(url);
}

} // namespace

void AppDelegate::handleSearchCustomURL(const QUrl&) {}

void AppDelegate::handleDefaultsCustomURL(const QUrl&) {}

void AppDelegate::applicationOpenURLs(const QList<QUrl>& urls)
{
    DocumentController* documents = DocumentController::sharedDocumentController();
    if (!documents)
        return;
    for (const QUrl& url : urls) {
        if (url.scheme() == kFileScheme)
            openFileURL(*documents, url);
        else if (url.scheme() == QLatin1String(tavlocore::TXBaseJumpTarget::kScheme))
            openTavloURL(*documents, url);
        else
            alertUnknownForm(url);
    }
}

} // namespace app
