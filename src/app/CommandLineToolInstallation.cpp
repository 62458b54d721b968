// Installing the companion: the shipped copy goes into ~/.local/bin; a
// download named by a signed feed is only saved into Downloads and shown.
// Nothing downloaded is ever opened or run.
#include "app/AppDelegate.h"

#include "app/DesktopAddresses.h"
#include "hvcore/Alerts.h"
#include "hvcore/Constants.h"
#include "platform/Alert.h"
#include "platform/FileViewer.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

namespace app {

namespace {

// The limit for both kinds of source: the read of a local program and the progress of a download.
// 256 × 1024 × 1024 is 268,435,456 bytes; a copy of exactly that size still passes.
constexpr qint64 kMaximumInstallerBytes = 256 * 1024 * 1024;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

QUrl makerPage(const char* path)
{
    return QUrl(hvcore::quenfarSecureHomeURL() + QLatin1String(path));
}

// What a worker hands back to the main thread. An empty path means failure, and the message then
// holds the reason.
struct InstallOutcome {
    QString path;
    QString message;
};

// Worker: the shipped program, checked against the manifest, into the folder.
InstallOutcome installFromFile(const QString& source, const QString& expectedSHA256, const QString& folder)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return {QString(), platform::localizedString("Unable to download the Tavlo CLI installer.")};
    // One byte more than the limit is asked for, so a file that is too large shows as 268,435,457
    // bytes and is refused without reading the rest of it. A failed read gives empty data and ends
    // the same way.
    const QByteArray data = file.read(kMaximumInstallerBytes + 1);
    if (data.isEmpty() || data.size() > kMaximumInstallerBytes)
        return {QString(), platform::localizedString("Unable to download the Tavlo CLI installer.")};
    // The bytes checked are the bytes installed: the file is not read a second time, so a change
    // on disk after this point has no effect.
    if (const QString failure = CLIChecksumFailure(data, expectedSHA256); !failure.isEmpty())
        return {QString(), failure};
    InstallOutcome outcome;
    outcome.path = CLIInstallProgram(data, folder, &outcome.message);
    return outcome;
}

} // namespace

// Asks before an install that is no update. "Learn More" opens the documentation and still answers
// false, so the user has to choose the menu item again to go on.
bool AppDelegate::confirmTavloCLIInstallOrDownloadWithButtonTitle(const QString& title)
{
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Tavlo CLI"), title, platform::localizedString("Cancel"),
        platform::localizedString("Learn More"),
        platform::localizedString("Tavlo CLI is a command-line tool that lets you automate Tavlo from Terminal, "
                                  "scripts, and AI assistants."));
    alert.setAlertStyle(platform::AlertStyle::Informational);
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_Escape));
    const int answer = alert.runModal();
    if (answer == platform::AlertThirdButtonReturn)
        openAddressOnDesktop(makerPage("tavlo/cli/docs/"));
    return answer == platform::AlertFirstButtonReturn;
}

void AppDelegate::showTavloCLIErrorWithMessage(const QString& message)
{
    hvcore::HVRunCriticalAlert(platform::localizedString("Unable to Install Tavlo CLI"),
                               message.isEmpty() ? platform::localizedString("An unknown error occurred.") : message,
                               platform::localizedString("OK"));
}

// Goes through the refusals in order and starts the work last. The early returns leave the
// downloading flag alone, as it is set later, in downloadAndOpenTavloCLIInstallerFromURLString.
void AppDelegate::installOrUpdateTavloCLI(QObject*)
{
    if (m_tavloCLIDownloadingInstaller)
        return;
    // An update goes ahead without this question: the user already picked "Update Tavlo CLI…" in
    // the menu or "Install Update" in the alert.
    if (!m_tavloCLIUpdateAvailable && !confirmTavloCLIInstallOrDownloadWithButtonTitle(platform::localizedString("Install")))
        return;
    // A copy under Homebrew is updated by Homebrew; writing another into ~/.local/bin would leave
    // two copies side by side. Without a pending update this branch is passed over.
    if (m_tavloCLIInstallSource == CLIInstallSourceHomebrew && m_tavloCLIUpdateAvailable) {
        hvcore::HVRunInformationalAlert(platform::localizedString("Update Tavlo CLI"),
                                        platform::localizedString("Tavlo CLI appears to be installed with Homebrew. "
                                                                  "To update it, run:\n\nbrew upgrade quenfar/tap/tavlo"),
                                        platform::localizedString("OK"));
        return;
    }
    if (!CLIApplicationMeetsMinimumVersion(tavloCLIMinimumTavloVersion, tavloCLIMinimumTavloShortVersionString)) {
        showTavloCLIErrorWithMessage(
            platform::localizedString("This Tavlo CLI installer requires %1 or later. You are running %2.")
                .arg(CLIRequiredVersionDescription(tavloCLIMinimumTavloVersion, tavloCLIMinimumTavloShortVersionString),
                     CLICurrentVersionDescription()));
        return;
    }
    // applyTavloCLIState leaves this address empty when the feed could not be read, so "Install
    // Tavlo CLI…" then leads to the download page on the web.
    if (tavloCLIDownloadURLString.trimmed().isEmpty()) {
        openAddressOnDesktop(makerPage("tavlo/cli/download"));
        return;
    }
    downloadAndOpenTavloCLIInstallerFromURLString(tavloCLIDownloadURLString);
}

// Sends the address down one of two ways. A local file is checked and installed on a worker, then
// finishTavloCLIInstall takes over; a remote one is downloaded, checked and saved on a worker,
// then finishTavloCLIDownload shows it. Both ways end on the main thread, where the members and
// the menu may be touched.
void AppDelegate::downloadAndOpenTavloCLIInstallerFromURLString(const QString& address)
{
    if (!CLIApplicationMeetsMinimumVersion(tavloCLIMinimumTavloVersion, tavloCLIMinimumTavloShortVersionString)) {
        showTavloCLIErrorWithMessage(
            platform::localizedString("This Tavlo CLI installer requires %1 or later. You are running %2.")
                .arg(CLIRequiredVersionDescription(tavloCLIMinimumTavloVersion, tavloCLIMinimumTavloShortVersionString),
                     CLICurrentVersionDescription()));
        return;
    }
    const QUrl given(address.trimmed());
    if (address.trimmed().isEmpty() || !given.isValid()) {
        openAddressOnDesktop(makerPage("tavlo/cli/download"));
        return;
    }
    // The source is the one the last fetchTavloCLIAppcastWithCompletion recorded, so the address
    // is judged by the feed that named it.
    const QUrl url = CLIResolvedDownloadURL(m_tavloCLIAppcastSource, address);
    if (url.isEmpty()) {
        // A local file only from a local feed, https only from a signed one.
        showTavloCLIErrorWithMessage(
            platform::localizedString("The CLI update information names a download address that Tavlo does not "
                                      "accept: %1")
                .arg(given.toDisplayString()));
        return;
    }
    // From here on each way out has to reach finishTavloCLIInstall or finishTavloCLIDownload,
    // which clear the flag. If one did not, the menu item would stay disabled under "Downloading
    // Tavlo CLI…" and installOrUpdateTavloCLI would return at once until the program restarts.
    m_tavloCLIDownloadingInstaller = true;
    updateTavloCLIApplicationMenuItem();
    const QString expected = tavloCLIInstallerSHA256;

    if (url.isLocalFile()) {
        using Watcher = QFutureWatcher<InstallOutcome>;
        auto* watcher = new Watcher(this);
        // Connected before setFuture, so a worker that ends quickly cannot finish unnoticed. With
        // `this` as context the slot runs on the main thread and is dropped if the delegate goes
        // away.
        connect(watcher, &Watcher::finished, this, [this, watcher] {
            watcher->deleteLater();
            const InstallOutcome outcome = watcher->result();
            finishTavloCLIInstall(outcome.path, outcome.message);
        });
        watcher->setFuture(QtConcurrent::run([source = url.toLocalFile(), expected, folder = CLILocalBinFolder()] {
            return installFromFile(source, expected, folder);
        }));
        return;
    }

    if (!m_tavloCLINetwork) {
        m_tavloCLINetwork = new QNetworkAccessManager(this);
        // Redirects are followed, but not from https down to plain http.
        m_tavloCLINetwork->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(60000);
    QNetworkReply* reply = m_tavloCLINetwork->get(request);
    // The transfer timeout above ends a connection that has gone silent for 60 seconds; a server
    // that sends a few bytes now and then would escape it. This timer ends the whole download
    // after 300 seconds. It belongs to the reply and goes with it.
    auto* overall = new QTimer(reply);
    overall->setSingleShot(true);
    connect(overall, &QTimer::timeout, reply, &QNetworkReply::abort);
    overall->start(300000);
    // A declared length over the limit stops the download early. With no declared length the total
    // is -1 and the count of received bytes decides. abort() makes the reply finish with an error,
    // so the slot below still clears the flag.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaximumInstallerBytes || total > kMaximumInstallerBytes)
            reply->abort();
    });
    const QString latest = tavloCLILatestVersion;
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, latest, expected] {
        reply->deleteLater();
        // A missing status reads as 0 and is let through by the test below; of the others only 200
        // to 299 pass, so a 304 is reported as an error.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray data = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
        if (reply->error() != QNetworkReply::NoError || data.isEmpty()) {
            const QString reason = reply->error() != QNetworkReply::NoError ? reply->errorString() : QString();
            finishTavloCLIDownload(QString(), reason.isEmpty()
                                                  ? platform::localizedString("Unable to download the Tavlo CLI installer.")
                                                  : reason);
            return;
        }
        if (status != 0 && (status < 200 || status > 299)) {
            finishTavloCLIDownload(QString(),
                                   platform::localizedString("The CLI download server returned HTTP %1.").arg(status));
            return;
        }
        using Watcher = QFutureWatcher<InstallOutcome>;
        auto* watcher = new Watcher(this);
        connect(watcher, &Watcher::finished, this, [this, watcher] {
            watcher->deleteLater();
            const InstallOutcome outcome = watcher->result();
            finishTavloCLIDownload(outcome.path, outcome.message);
        });
        // Checksum and writing run on a worker, since both can take a while on a large file.
        // Capturing the data costs no copy of the bytes, as QByteArray shares them.
        watcher->setFuture(QtConcurrent::run([data, url, latest, expected, folder = CLIDownloadsFolder()] {
            InstallOutcome outcome;
            outcome.path = CLISaveDownloadedInstaller(data, url, latest, expected, folder, &outcome.message);
            return outcome;
        }));
    });
}

// On failure the flag is cleared at once. On success it stays set while the installed tool is
// searched for again, so the item remains disabled until the new version is known.
void AppDelegate::finishTavloCLIInstall(const QString& installedPath, const QString& message)
{
    if (installedPath.isEmpty()) {
        m_tavloCLIDownloadingInstaller = false;
        updateTavloCLIApplicationMenuItem();
        showTavloCLIErrorWithMessage(message);
        return;
    }
    // The item follows what the new copy answers, asked as the launch asked.
    using Watcher = QFutureWatcher<std::optional<CLIInstalledTool>>;
    auto* watcher = new Watcher(this);
    connect(watcher, &Watcher::finished, this, [this, watcher, installedPath] {
        watcher->deleteLater();
        // The flag and the state change before the menu item is redrawn, because its title, its
        // enabling and its presence are read from them. The alert comes last, so the menu is
        // already right while it is up.
        m_tavloCLIDownloadingInstaller = false;
        applyTavloCLIInstalledTool(watcher->result());
        updateTavloCLIApplicationMenuItem();
        const QString folder = QFileInfo(installedPath).absolutePath();
        const QString where = CLIFolderIsOnSearchPath(folder, qEnvironmentVariable("PATH"))
                                  ? platform::localizedString("%1 is on your PATH, so a terminal runs it as %2.")
                                        .arg(QDir::toNativeSeparators(folder), kCLIProgramName)
                                  : platform::localizedString("%1 is not on your PATH: add it there to run %2 by "
                                                              "name, or run it as %3.")
                                        .arg(QDir::toNativeSeparators(folder), kCLIProgramName,
                                             QDir::toNativeSeparators(installedPath));
        hvcore::HVRunInformationalAlert(platform::localizedString("Tavlo CLI Installed"),
                                        platform::localizedString("Tavlo CLI was installed as %1.\n\n%2")
                                            .arg(QDir::toNativeSeparators(installedPath), where),
                                        platform::localizedString("OK"));
    });
    watcher->setFuture(QtConcurrent::run(
        [locations = m_tavloCLIToolLocations] { return CLIFindInstalledTool(locations); }));
}

// Saving installs nothing, so the installed version is not asked for again and the item returns to
// its former title.
void AppDelegate::finishTavloCLIDownload(const QString& savedPath, const QString& message)
{
    m_tavloCLIDownloadingInstaller = false;
    updateTavloCLIApplicationMenuItem();
    if (savedPath.isEmpty()) {
        showTavloCLIErrorWithMessage(message);
        return;
    }
    // Shown, never opened: the user decides what to do with it.
    platform::selectFileInFileViewer(savedPath, [](const QUrl& folder) { return QDesktopServices::openUrl(folder); });
}

void AppDelegate::showTavloCLIReleaseNotes(QObject*)
{
    const QUrl address(tavloCLIReleaseNotesURLString.trimmed());
    if (!tavloCLIReleaseNotesURLString.trimmed().isEmpty() && address.isValid())
        openAddressOnDesktop(address);
}

// Answers whether the alert was shown. A false also covers a state not yet known, so it does not
// mean that there is no update. Copies from Homebrew or elsewhere get no alert and are left to the
// menu item.
bool AppDelegate::showTavloCLIUpdateAlertIfNeeded()
{
    if (!m_tavloCLIUpdateStateKnown || !m_tavloCLIUpdateAvailable || m_tavloCLIInstallSource != CLIInstallSourcePackage
        || tavloCLIInstalledVersion.isEmpty() || tavloCLILatestVersion.isEmpty()
        || defaults().boolForKey(kSuppressCLIUpdateAlertsKey)
        || defaults().stringForKey(kCLILastPromptedVersionKey) == tavloCLILatestVersion)
        return false;
    const QUrl notes(tavloCLIReleaseNotesURLString.trimmed());
    const bool hasNotes = !tavloCLIReleaseNotesURLString.trimmed().isEmpty() && notes.isValid();
    bool suppress = false;
    int answer = 0;
    // "Release Notes…" opens them and leaves the question standing.
    do {
        // Each round builds a new alert, so the state of the checkbox is carried over in
        // `suppress`.
        platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
            platform::localizedString("A Tavlo CLI Update Is Available"), platform::localizedString("Install Update"),
            platform::localizedString("Skip This Version"),
            hasNotes ? platform::localizedString("Release Notes…") : QString(),
            platform::localizedString("Tavlo CLI %1 is available. You currently have version %2 installed. Updating "
                                      "keeps the command-line tool compatible with Tavlo.")
                .arg(tavloCLILatestVersion, tavloCLIInstalledVersion));
        alert.setAlertStyle(platform::AlertStyle::Informational);
        alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_Escape));
        alert.setShowsSuppressionButton(true);
        alert.setSuppressionButtonTitle(platform::localizedString("Don't notify me about future Tavlo CLI updates"));
        alert.setSuppressionButtonState(suppress);
        answer = alert.runModal();
        suppress = alert.suppressionButtonState();
        if (answer == platform::AlertThirdButtonReturn)
            showTavloCLIReleaseNotes(nullptr);
    } while (answer == platform::AlertThirdButtonReturn);
    // Recorded whatever the answer, and before any install begins. With 2.0.1 installed and 2.1.0
    // in the feed the alert comes up once; after that the stored "2.1.0" keeps it away until the
    // feed names another version, even if the install failed.
    defaults().setObjectForKey(tavloCLILatestVersion, kCLILastPromptedVersionKey);
    if (suppress)
        defaults().setBoolForKey(true, kSuppressCLIUpdateAlertsKey);
    if (answer == platform::AlertFirstButtonReturn)
        installOrUpdateTavloCLI(nullptr);
    return true;
}

} // namespace app
