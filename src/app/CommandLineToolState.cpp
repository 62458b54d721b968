// What the companion's menu item rests on: the installed copy, the feed,
// and the comparison of the two.
#include "app/AppDelegate.h"

#include "app/MainMenu.h"
#include "app/updates/SignedFeedFetcher.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QFutureWatcher>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

namespace app {

namespace {

const QString kInstallOrUpdateAction = QStringLiteral("installOrUpdateTavloCLI:");
const QString kCheckForUpdatesAction = QStringLiteral("checkForUpdates:");
constexpr int kTavloCLIMenuItemTag = 1034;
// Holds for the local file and, through the fetcher's limits, for the signed feed: 1,048,576
// bytes.
constexpr qint64 kMaximumFeedBytes = 1024 * 1024;

// A feed, or none with the reason in the message. Both kinds of source end in this form, so one
// completion serves them.
struct FeedReading {
    std::optional<CLIAppcast> feed;
    QString message;
};

FeedReading readLocalFeed(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, platform::localizedString("Unable to download CLI update information.")};
    // One byte over the limit tells a feed that is too large (1,048,577 bytes read) from one that
    // just fits; the rest of a larger file is left unread.
    const QByteArray data = file.read(kMaximumFeedBytes + 1);
    if (data.isEmpty())
        return {std::nullopt, platform::localizedString("Unable to download CLI update information.")};
    if (data.size() > kMaximumFeedBytes)
        return {std::nullopt, platform::localizedString("The CLI update information is too large.")};
    FeedReading reading;
    reading.feed = CLIAppcastFromData(data, &reading.message);
    return reading;
}

// The first entry with this action, whatever its target. Separators and plain actions fail the
// cast but keep their place in the count, so the index fits an insertion into the same menu.
int indexOfItemWithAction(const QMenu* menu, const QString& action)
{
    const QList<QAction*> entries = menu->actions();
    for (int index = 0; index < entries.size(); ++index)
        if (auto* item = qobject_cast<platform::MenuItem*>(entries.at(index)); item && item->action() == action)
            return index;
    return -1;
}

// Below Check for Updates…; without it, at the end of the commands, above
// the separator before Quit.
int insertionIndex(const QMenu* menu)
{
    // For About, Check for Updates…, a separator and Quit, the check is at 1 and the answer is 2.
    if (const int check = indexOfItemWithAction(menu, kCheckForUpdatesAction); check >= 0)
        return check + 1;
    // For About, Settings, a separator and Quit, Quit is at 3 and the answer is 2, the separator's
    // place. The test for quit > 0 keeps the look at the entry before it inside the list; without
    // Quit the item goes last.
    const int quit = indexOfItemWithAction(menu, QStringLiteral("applicationQuit:"));
    if (quit > 0 && menu->actions().at(quit - 1)->isSeparator())
        return quit - 1;
    return quit >= 0 ? quit : int(menu->actions().size());
}

} // namespace

std::optional<CLIInstalledTool> AppDelegate::tavloCLIInstalledVersionInfo() const
{
    return CLIFindInstalledTool(m_tavloCLIToolLocations);
}

std::optional<CLIAppcast> AppDelegate::tavloCLIAppcastFromData(const QByteArray& data, QString* errorMessage)
{
    return CLIAppcastFromData(data, errorMessage);
}

void AppDelegate::fetchTavloCLIAppcastWithCompletion(CLIAppcastCompletion completion)
{
    // Kept for downloadAndOpenTavloCLIInstallerFromURLString, which resolves and judges the
    // download address against it. Source and feed values therefore have to come from the same
    // fetch.
    m_tavloCLIAppcastSource = CLIChooseAppcastSource(
        qEnvironmentVariable(kCLIAppcastURLEnvironmentVariable.toLatin1().constData()),
        platform::UserDefaults::standardUserDefaults().stringForKey(kCLIAppcastURLKey), CLIShippedManifestPath(),
        m_tavloCLIAllowPlainHttp);
    const CLIAppcastSource source = m_tavloCLIAppcastSource;
    auto finish = [completion](const FeedReading& reading) {
        if (completion)
            completion(reading.feed, reading.message);
    };
    switch (source.kind) {
    case CLIAppcastSource::Refused:
        // Answered from the event loop, as the local reading is, so the caller's code after the
        // call runs before its completion.
        QTimer::singleShot(0, this, [finish] {
            finish({std::nullopt,
                    platform::localizedString("The CLI update information must come from an https address.")});
        });
        return;
    case CLIAppcastSource::LocalFile: {
        auto* watcher = new QFutureWatcher<FeedReading>(this);
        connect(watcher, &QFutureWatcher<FeedReading>::finished, this, [watcher, finish] {
            watcher->deleteLater();
            finish(watcher->result());
        });
        watcher->setFuture(QtConcurrent::run([path = source.url.toLocalFile()] { return readLocalFeed(path); }));
        return;
    }
    case CLIAppcastSource::SignedFeed: {
        // The signature is checked before a byte of the feed is parsed.
        updates::SignedFeedFetcher::Limits limits;
        limits.maximumBytes = kMaximumFeedBytes;
        limits.timeoutMilliseconds = 30000;
        tavloCLIFeedFetcher().fetch(source.url, false, limits, [finish](const updates::FeedFetchResult& result) {
            if (!result.ok) {
                finish({std::nullopt, result.error.isEmpty()
                                          ? platform::localizedString("Unable to download CLI update information.")
                                          : result.error});
                return;
            }
            FeedReading reading;
            reading.feed = CLIAppcastFromData(result.body, &reading.message);
            finish(reading);
        });
        return;
    }
    }
}

updates::SignedFeedFetcher& AppDelegate::tavloCLIFeedFetcher()
{
    if (!m_tavloCLIFeedFetcher)
        m_tavloCLIFeedFetcher = new updates::SignedFeedFetcher(this);
    return *m_tavloCLIFeedFetcher;
}

// The choice of source and the fetcher hold the switch separately, so both are set; the fetcher is
// created here if need be.
void AppDelegate::setTavloCLIAllowPlainHttpForTesting(bool allow)
{
    m_tavloCLIAllowPlainHttp = allow;
    tavloCLIFeedFetcher().setAllowPlainHttpForTesting(allow);
}

// Runs in three steps: the search for the tool on a worker, the feed, then applyTavloCLIState with
// both. The two flags allow one check at a time and none once the state is known, and a failed
// reading counts as known too.
void AppDelegate::refreshTavloCLIUpdateStateIfNeeded()
{
    if (m_tavloCLIUpdateCheckInProgress || m_tavloCLIUpdateStateKnown)
        return;
    m_tavloCLIUpdateCheckInProgress = true;
    using Watcher = QFutureWatcher<std::optional<CLIInstalledTool>>;
    auto* watcher = new Watcher(this);
    connect(watcher, &Watcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const std::optional<CLIInstalledTool> record = watcher->result();
        // The feed may answer after the delegate is gone, so the completion holds a guarded
        // pointer and tests it.
        fetchTavloCLIAppcastWithCompletion(
            [self = QPointer<AppDelegate>(this), record](const std::optional<CLIAppcast>& feed, const QString& message) {
                if (self)
                    self->applyTavloCLIState(record, feed, message);
            });
    });
    watcher->setFuture(QtConcurrent::run(
        [locations = m_tavloCLIToolLocations] { return CLIFindInstalledTool(locations); }));
}

// Stores the feed's values first, since applyTavloCLIInstalledTool compares against them, and
// redraws the item last. Without a feed the empty defaults wipe the earlier values, so no old
// address or checksum stays in use.
void AppDelegate::applyTavloCLIState(const std::optional<CLIInstalledTool>& record,
                                     const std::optional<CLIAppcast>& feed, const QString& message)
{
    m_tavloCLIUpdateCheckInProgress = false;
    m_tavloCLIUpdateStateKnown = true;
    tavloCLIUpdateCheckError = message;
    const CLIAppcast values = feed.value_or(CLIAppcast());
    tavloCLILatestVersion = values.latestVersion;
    tavloCLIMinimumTavloVersion = values.minimumTavloVersion;
    tavloCLIMinimumTavloShortVersionString = values.minimumTavloShortVersionString;
    tavloCLIDownloadURLString = values.downloadURL;
    tavloCLIReleaseNotesURLString = values.releaseNotesURL;
    tavloCLIInstallerSHA256 = values.sha256;
    applyTavloCLIInstalledTool(record);
    updateTavloCLIApplicationMenuItem();
}

// The installed copy against the feed this launch read.
void AppDelegate::applyTavloCLIInstalledTool(const std::optional<CLIInstalledTool>& record)
{
    tavloCLIInstalledVersion = record ? record->version : QString();
    m_tavloCLIInstallSource = record ? record->source : CLIInstallSourceOther;
    // An empty latest version counts as no feed: the item is then shown as an install, since there
    // is nothing to compare with.
    const bool haveFeed = !tavloCLILatestVersion.isEmpty();
    if (!haveFeed) {
        m_tavloCLIMenuShouldShow = true;
        m_tavloCLIUpdateAvailable = false;
    } else if (!CLIApplicationMeetsMinimumVersion(tavloCLIMinimumTavloVersion,
                                                  tavloCLIMinimumTavloShortVersionString)) {
        // This app is too old for the tool the feed offers, so the item is hidden rather than
        // leading to a refusal.
        m_tavloCLIMenuShouldShow = false;
        m_tavloCLIUpdateAvailable = false;
    } else if (tavloCLIInstalledVersion.isEmpty()) {
        m_tavloCLIMenuShouldShow = true;
        m_tavloCLIUpdateAvailable = false;
    } else if (CLICompareVersions(tavloCLIInstalledVersion, tavloCLILatestVersion) < 0) {
        // Digits compare as numbers: 2.0.9 installed against 2.0.10 in the feed is an update,
        // though as plain text 2.0.9 would be the later one.
        m_tavloCLIMenuShouldShow = true;
        m_tavloCLIUpdateAvailable = true;
    } else {
        m_tavloCLIMenuShouldShow = false;
        m_tavloCLIUpdateAvailable = false;
    }
}

void AppDelegate::updateTavloCLIApplicationMenuItem()
{
    if (MainMenu* mainMenu = MainMenu::mainMenu())
        updateTavloCLIMenuItemInMenuAllowRefresh(mainMenu->applicationMenu(), false);
}

QString AppDelegate::tavloCLIMenuTitle() const
{
    // Tested first, because an update stays marked as available while its installer is being
    // fetched.
    if (m_tavloCLIDownloadingInstaller)
        return platform::localizedString("Downloading Tavlo CLI…");
    if (m_tavloCLIUpdateAvailable)
        return platform::localizedString("Update Tavlo CLI…");
    return platform::localizedString("Install Tavlo CLI…");
}

// Adds, renames or removes the item to match the state, and can be called repeatedly: the item is
// looked up by target and action, so a second one is not inserted.
void AppDelegate::updateTavloCLIMenuItemInMenuAllowRefresh(QMenu* menu, bool allowRefresh)
{
    if (!menu)
        return;
    platform::MenuItem* item = platform::itemWithTargetAndAction(menu, this, kInstallOrUpdateAction);
    // The check ends later, so the lines below still work from the state as it is now;
    // applyTavloCLIState redraws the item when the answer is in.
    if (allowRefresh)
        refreshTavloCLIUpdateStateIfNeeded();
    // A running download keeps the item in the menu even when the other flag would hide it, so its
    // title still shows the work.
    if (m_tavloCLIUpdateStateKnown && (m_tavloCLIMenuShouldShow || m_tavloCLIDownloadingInstaller)) {
        if (!item) {
            item = new platform::MenuItem(tavloCLIMenuTitle(), kInstallOrUpdateAction, QString(), menu);
            item->setTarget(this);
            item->setTag(kTavloCLIMenuItemTag);
            platform::insertItemAtIndex(menu, item, insertionIndex(menu));
        } else {
            item->setTitle(tavloCLIMenuTitle());
        }
        item->setEnabled(!m_tavloCLIDownloadingInstaller);
        return;
    }
    if (item)
        platform::removeItem(menu, item);
}

} // namespace app
