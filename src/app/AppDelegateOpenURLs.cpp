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
#include "platform/PanelPresenter.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "search/QuickFindController.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrlQuery>

#include <optional>

namespace app {

namespace {

const QString kFileScheme = QStringLiteral("file");
const QString kStyleExtension = QStringLiteral("tavloStyle");
const QString kDefaultsHostPrefix = QStringLiteral("defaults-");
// Tested after applicationOpenURLs has let the host through on "defaults-", so the host
// "defaults-write" has to pass both tests.
const QString kDefaultsWriteHostPrefix = QStringLiteral("defaults-write");
const QString kDefaultsDeleteHostSuffix = QStringLiteral("defaults-delete");
const QString kSearchHostPrefix = QStringLiteral("search");
const QString kSearchQueryItemName = QStringLiteral("query");
// The hyphenated form without braces: 32 hex digits and 4 hyphens.
constexpr qsizetype kUUIDLength = 36;

// Names and values percent-decoded, names trimmed; items without a name
// are left out.
QList<std::pair<QString, QString>> namedQueryItems(const QUrl& url)
{
    // A list of pairs, not a map, keeps the link's order and lets a name occur twice: "?a=1&a=2"
    // gives two items and the callers act on both. QUrlQuery leaves a "+" as a plus sign, so a
    // space has to come as "%20".
    QList<std::pair<QString, QString>> items;
    for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        // A name of blanks alone trims to nothing and is dropped. The value stays as sent and may
        // be empty: "%20Key=%20v" gives "Key" and " v".
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            items.append({trimmed, value});
    }
    return items;
}

// Any web page can hand us a settings link, so a link may not point the
// program at other addresses, scripts, templates or files and folders:
// those keys are changed from the Change Advanced Setting… editor only.
bool isAdvancedSettingKeyRefusedFromLinks(const QString& key)
{
    // The keys this program reads for such things carry one of these words
    // ("Tavlo CLI Appcast URL", "Mathjax URL String", "Projects Folder",
    // "Export Filename Template", "Journal Entry Date Format", ...).
    static const QRegularExpression steeringWord(
        QStringLiteral("\\b(URLs?|Appcasts?|Feeds?|Address(es)?|Scripts?|Templates?|Formats?|Filenames?|Folders?|"
                       "Paths?|Director(y|ies)|Locations?)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // The few that carry none.
    static const QStringList named = {tavlocore::kTXPreferencesProjectAutoLockfilePrefixes};
    // The word boundaries match whole words only: "Projects Folder" is refused for "Folder", while
    // a key with "Formatting" is not caught by "Formats?". Case does not matter in either test.
    return steeringWord.match(key).hasMatch() || named.contains(key, Qt::CaseInsensitive);
}

void alertRefusedFromLink(const QString& key)
{
    // Purely informative: the caller has skipped the write before this alert runs, so its answer
    // is not used.
    hvcore::HVRunWarningAlert(
        platform::localizedString("Setting Not Changed"),
        platform::localizedString("The “%1” setting names an address, a script, a template or a file or folder, "
                                  "so a link cannot change it. You can change it yourself with “Change Advanced "
                                  "Setting…” in the Tavlo menu.")
            .arg(key));
}

void importStyleFile(const QString& path)
{
    // The result only picks the alert; nothing is retried or undone here.
    if (tavlocore::TXStyleManager::styleManager().importStylesFromFile(path))
        hvcore::HVRunInformationalAlert(platform::localizedString("Style Successfully Imported"),
                                        platform::localizedString("The new style has been successfully imported."));
    else
        hvcore::HVRunWarningAlert(platform::localizedString("Style Import Error"),
                                  platform::localizedString("Unable to import style."));
}

void alertUnknownForm(const QUrl& url)
{
    // A missing local file is reported as missing, whatever its extension. For other schemes
    // isLocalFile() is false, so the disk is not consulted.
    if (url.isLocalFile() && !hvcore::fileExistsAtURL(url))
        alertItemNotFound(url);
    else
        hvcore::HVRunWarningAlert(cannotOpenItemTitle(),
                                  platform::localizedString("Tavlo does not know how to open “%1”.")
                                      .arg(displayTextForURL(url)));
}

// What openAsset needs: the project to open and, if known, the organizer item to go to in it.
struct AssetLocation {
    // Worked out from the asset's path alone; whether a project exists there is not checked at
    // this stage.
    QString projectPath;
    // Empty when the asset folder's name carries none.
    QString assetUUID;
};

// An asset file lies in "<title><UUID>/" inside a subfolder of the
// project's "Library" or of "<name>.tavloLibrary" beside the project.
std::optional<AssetLocation> assetLocationForPath(const QString& path)
{
    // A first look at the text: a path with neither form is turned away before it is taken apart.
    // The leading dot and the closing slash make the extension end a folder name instead of lying
    // somewhere within one.
    const QString inPackageLibrary =
        u'.' + tavlocore::kTXProjectFileExtension + u'/' + tavlocore::kTXPackageLibraryFolderName + u'/';
    const QString inLibraryFolder = u'.' + tavlocore::kTXAssetLibraryFolderExtension + u'/';
    if (!path.contains(inPackageLibrary) && !path.contains(inLibraryFolder))
        return std::nullopt;
    AssetLocation location;
    // Example, with "x" for the project extension: "/P/Plan.x/Library/Images/Photo<UUID>/file"
    // gives the asset folder "/P/Plan.x/Library/Images/Photo<UUID>".
    const QString assetFolder = hvcore::stringByDeletingLastPathComponent(path);
    const QString folderName = hvcore::lastPathComponent(assetFolder);
    // The UUID is taken by length alone: of a 41-character name the first 5 are the title and the
    // last 36 the UUID. A name of 36 characters or fewer leaves it empty, and the project is then
    // opened without a jump.
    if (folderName.size() > kUUIDLength)
        location.assetUUID = folderName.right(kUUIDLength).toUpper();
    // Two levels up from the asset folder: first the subfolder, then the library itself,
    // "/P/Plan.x/Library" in the example above.
    const QString library =
        hvcore::stringByDeletingLastPathComponent(hvcore::stringByDeletingLastPathComponent(assetFolder));
    // The text test may have matched higher up in the path, so the library folder's own name
    // decides. "/P/Plan.x/Library" loses its last component and gives "/P/Plan.x"; a library
    // folder beside the project changes its extension for the project's, which also gives
    // "/P/Plan.x".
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
    // Made even when the UUID is empty; the callback below checks for that before it jumps.
    const tavlocore::TXBaseJumpTarget target =
        tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(location->assetUUID);
    // The target is captured by value, so the callback does not depend on this function still
    // running when the project has opened.
    documents.openProjectAtURLReportingFailure(QUrl::fromLocalFile(location->projectPath),
                                               [target](project::ProjectDocument* document, bool) {
                                                   project::ProjectController* controller =
                                                       document->projectController();
                                                   // Without a controller or a UUID the project is
                                                   // simply left open where it is.
                                                   if (controller && !target.organizerItemAssetUUID().isEmpty())
                                                       controller->gotoJumpTarget(target);
                                               });
}

void openFileURL(DocumentController& documents, const QUrl& given)
{
    // A folder package may come with a trailing "/".
    const QString path = QDir::cleanPath(given.toLocalFile());
    // Rebuilt from the cleaned path, so that the project opener and the alert get the same form
    // the extension was read from.
    const QUrl url = QUrl::fromLocalFile(path);
    const QString extension = hvcore::pathExtension(path);
    // An asset file outside a library is dropped in silence by openAsset, whereas an extension
    // that matches none of these ends in an alert.
    if (extension == tavlocore::kTXAssetFileExtension)
        openAsset(documents, path);
    else if (extension == kStyleExtension)
        importStyleFile(path);
    else if (extension == tavlocore::kTXProjectFileExtension)
        documents.openProjectAtURLReportingFailure(url);
    else
        alertUnknownForm(url);
}

} // namespace

void AppDelegate::handleSearchCustomURL(const QUrl& url)
{
    for (const auto& [name, value] : namedQueryItems(url)) {
        // The name must match exactly, case included. An empty value is skipped, so a bare
        // "?query=" does not bring up the panel.
        if (name != kSearchQueryItemName || value.isEmpty())
            continue;
        // A search needs an active project with a controller. Each step passes a null on to the
        // next, and the link then has no effect.
        DocumentController* documents = DocumentController::sharedDocumentController();
        project::ProjectDocument* document = documents ? documents->activeProjectDocument() : nullptr;
        project::ProjectController* controller = document ? document->projectController() : nullptr;
        if (controller)
            search::QuickFindController::showPanelForProjectControllerWithQueryText(controller, value);
    }
}

void AppDelegate::handleDefaultsCustomURL(const QUrl& url)
{
    const QString host = url.host();
    if (host.startsWith(kDefaultsWriteHostPrefix)) {
        // Refusal is per item: with "?Some%20Key=1&Projects%20Folder=/tmp" the first setting is
        // changed, the second only brings an alert, and later items would still be handled.
        for (const auto& [key, value] : namedQueryItems(url)) {
            if (isAdvancedSettingKeyRefusedFromLinks(key))
                alertRefusedFromLink(key);
            else
                changeAdvancedPreferenceKeyValueSilently(key, value, false);
        }
    } else if (host.endsWith(kDefaultsDeleteHostSuffix)) {
        // Only the names count here; a value is ignored, so "?Some%20Key" is enough.
        for (const auto& item : namedQueryItems(url)) {
            const QString& key = item.first;
            // Each key is confirmed on its own. Cancel keeps that one and goes on to the next.
            const int choice = hvcore::HVRunWarningAlert(
                platform::localizedString("Delete Preference"),
                platform::localizedString("Are you sure you wish to delete the \"%1\" preference which will reset it "
                                          "to its default value?")
                    .arg(key),
                platform::localizedString("Delete"), platform::localizedString("Cancel"));
            if (choice == platform::AlertFirstButtonReturn)
                platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
        }
    }
}

void AppDelegate::applicationOpenURLs(const QList<QUrl>& urls)
{
    // Without a document controller the whole list is dropped, settings and search links included.
    DocumentController* documents = DocumentController::sharedDocumentController();
    if (!documents)
        return;
    for (const QUrl& url : urls) {
        // The order of the tests matters: files first, then foreign schemes, so the host is looked
        // at only for the program's own scheme. A "defaults-" host that is neither write nor
        // delete still goes to the defaults handler, which does nothing with it. Hosts with no
        // known prefix are left to the document controller as hyperlinks.
        if (url.scheme() == kFileScheme)
            openFileURL(*documents, url);
        else if (url.scheme() != QLatin1String(tavlocore::TXBaseJumpTarget::kScheme))
            alertUnknownForm(url);
        else if (url.host().startsWith(kDefaultsHostPrefix))
            handleDefaultsCustomURL(url);
        else if (url.host().startsWith(kSearchHostPrefix))
            handleSearchCustomURL(url);
        else
            documents->openTavloHyperlink(url);
    }
}

} // namespace app
