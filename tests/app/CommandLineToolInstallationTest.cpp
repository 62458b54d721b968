// What the companion's menu item and the launch alert decide, from the
// state a check left: confirmation, the Homebrew hint, the minimums, the
// download page, and when the alert after launching comes.
#include "support/DesktopAddressRecorder.h"

#include "app/AppDelegate.h"
#include "app/updates/SignedFeedFetcher.h"
#include "platform/UserDefaults.h"
#include "support/AlertResponder.h"
#include "support/EventLoopWait.h"
#include "support/LocalFeedServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using tavlo::test::AlertResponder;

// Sets the delegate's update state by hand and queues alert answers, so each test covers a
// decision without a feed being read. An answer has to be queued before the call that raises its
// alert.
class CommandLineToolInstallationTest : public testing::Test {
protected:
    void SetUp() override { AlertResponder::shared().reset(); }
    void TearDown() override
    {
        // The responder and the user defaults outlive the fixture, so a queued answer, a
        // suppression or a skipped version left here would reach the next test.
        AlertResponder::shared().reset();
        defaults().removeObjectForKey(app::kSuppressCLIUpdateAlertsKey);
        defaults().removeObjectForKey(app::kCLILastPromptedVersionKey);
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // As a check leaves it: a feed read, a copy installed or not.
    void knownState(bool updateAvailable, quint64 source, const QString& installed = QStringLiteral("1.0.0"))
    {
        // The latest version is fixed at 2.0.0 and the availability flag is set separately, so a
        // test states whether an update exists instead of having it computed. An empty installed
        // version stands for no copy at all.
        delegate.setTavloCLIUpdateStateKnown(true);
        delegate.setTavloCLIMenuShouldShow(true);
        delegate.setTavloCLIUpdateAvailable(updateAvailable);
        delegate.setTavloCLIInstallSource(source);
        delegate.tavloCLIInstalledVersion = installed;
        delegate.tavloCLILatestVersion = QStringLiteral("2.0.0");
    }

    // Titles of the alerts raised since the last reset, in order; comparing the whole list also
    // catches an alert too many.
    QStringList alertTitles() const
    {
        QStringList titles;
        for (const auto& asked : AlertResponder::shared().alerts())
            titles << asked.request.messageText;
        return titles;
    }

    app::AppDelegate delegate;
    // Collects the addresses the delegate hands to the desktop, so tests can check which page
    // would open.
    tavlo::test::DesktopAddressRecorder desktop;
};

TEST_F(CommandLineToolInstallationTest, AFirstInstallationAsksAndCancelDoesNothing)
{
    // No installed version and no update make this a first installation, which asks for
    // confirmation; the second button is Cancel.
    knownState(false, app::CLIInstallSourceOther, QString());
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    delegate.installOrUpdateTavloCLI(nullptr);
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Tavlo CLI")});
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_FALSE(delegate.tavloCLIDownloadingInstaller());

    // "Learn More" opens the documentation and installs nothing.
    AlertResponder::shared().queueAlertAnswer(platform::AlertThirdButtonReturn);
    delegate.installOrUpdateTavloCLI(nullptr);
    // The recorder was empty after Cancel, so the one address comes from the second call.
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened.first().path().endsWith(QStringLiteral("/tavlo/cli/docs/")));
}

TEST_F(CommandLineToolInstallationTest, AHomebrewCopyIsToldTheCommandAndNothingIsFetched)
{
    knownState(true, app::CLIInstallSourceHomebrew);
    // With a download address set, the absence of a download has to come from the Homebrew source
    // and not from a missing address.
    delegate.tavloCLIDownloadURLString = QStringLiteral("https://example.com/tavlo-cli.tar.gz");
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    delegate.installOrUpdateTavloCLI(nullptr);
    ASSERT_EQ(alertTitles(), QStringList{QStringLiteral("Update Tavlo CLI")});
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.informativeText,
              QStringLiteral("Tavlo CLI appears to be installed with Homebrew. To update it, run:\n\nbrew upgrade "
                             "quenfar/tap/tavlo"));
    EXPECT_FALSE(delegate.tavloCLIDownloadingInstaller());
}

TEST_F(CommandLineToolInstallationTest, ATooOldTavloIsToldWhatItNeeds)
{
    knownState(true, app::CLIInstallSourcePackage);
    // The running program is 1.0.0, build 1, so both minimums, build 99 and version 9.0.0, are out
    // of reach. The alert must name both pairs, and the download address shows that the check
    // comes before the fetch.
    delegate.tavloCLIMinimumTavloVersion = QStringLiteral("99");
    delegate.tavloCLIMinimumTavloShortVersionString = QStringLiteral("9.0.0");
    delegate.tavloCLIDownloadURLString = QStringLiteral("https://example.com/tavlo-cli.tar.gz");
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    delegate.installOrUpdateTavloCLI(nullptr);
    ASSERT_EQ(alertTitles(), QStringList{QStringLiteral("Unable to Install Tavlo CLI")});
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.informativeText,
              QStringLiteral("This Tavlo CLI installer requires Tavlo 9.0.0 / build 99 or later. You are running "
                             "Tavlo 1.0.0 / build 1."));
    EXPECT_FALSE(delegate.tavloCLIDownloadingInstaller());
}

TEST_F(CommandLineToolInstallationTest, WithoutADownloadTheDownloadPageOpens)
{
    knownState(true, app::CLIInstallSourcePackage);
    // No download address was set, so the delegate falls back to the download page. No answer is
    // queued either, because an update skips the confirmation that a first installation needs.
    delegate.installOrUpdateTavloCLI(nullptr);
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty()) << "an update asks nothing";
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened.first().path().endsWith(QStringLiteral("/tavlo/cli/download")));
}

TEST_F(CommandLineToolInstallationTest, TheLaunchAlertComesOnlyForAnOlderPackagedCopyNotYetOffered)
{
    // The first row meets all the conditions and the others change one value each, so a failure
    // points at one condition. The last two rows differ in the version skipped earlier: 2.0.0
    // equals the latest and silences the alert, 1.5.0 does not.
    const struct {
        const char* name;
        bool known;
        bool update;
        quint64 source;
        const char* installed;
        bool suppressed;
        const char* lastPrompted;
        bool shown;
    } rows[] = {
        {"offered", true, true, app::CLIInstallSourcePackage, "1.0.0", false, "", true},
        {"not checked yet", false, true, app::CLIInstallSourcePackage, "1.0.0", false, "", false},
        {"up to date", true, false, app::CLIInstallSourcePackage, "1.0.0", false, "", false},
        {"Homebrew", true, true, app::CLIInstallSourceHomebrew, "1.0.0", false, "", false},
        {"elsewhere on PATH", true, true, app::CLIInstallSourceOther, "1.0.0", false, "", false},
        {"not installed", true, true, app::CLIInstallSourcePackage, "", false, "", false},
        {"suppressed", true, true, app::CLIInstallSourcePackage, "1.0.0", true, "", false},
        {"skipped this version", true, true, app::CLIInstallSourcePackage, "1.0.0", false, "2.0.0", false},
        {"skipped another version", true, true, app::CLIInstallSourcePackage, "1.0.0", false, "1.5.0", true},
    };
    for (const auto& row : rows) {
        AlertResponder::shared().reset();
        knownState(row.update, row.source, QLatin1String(row.installed));
        // Has to follow knownState, which sets the flag to true.
        delegate.setTavloCLIUpdateStateKnown(row.known);
        defaults().setBoolForKey(row.suppressed, app::kSuppressCLIUpdateAlertsKey);
        // Both settings are written for each row, because showing the alert stores the offered
        // version. The 2.0.0 left by the first row would otherwise carry over into later ones.
        defaults().setObjectForKey(QLatin1String(row.lastPrompted), app::kCLILastPromptedVersionKey);
        if (row.shown)
            AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
        // The return value tells whether an alert was shown, and the alert count below confirms it
        // independently.
        EXPECT_EQ(delegate.showTavloCLIUpdateAlertIfNeeded(), row.shown) << row.name;
        EXPECT_EQ(AlertResponder::shared().alerts().size(), row.shown ? 1 : 0) << row.name;
    }
}

TEST_F(CommandLineToolInstallationTest, SkippingOrSuppressingKeepsTheAlertAway)
{
    knownState(true, app::CLIInstallSourcePackage);
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    ASSERT_TRUE(delegate.showTavloCLIUpdateAlertIfNeeded());
    const platform::AlertRequest request = AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(request.messageText, QStringLiteral("A Tavlo CLI Update Is Available"));
    EXPECT_TRUE(request.showsSuppressionButton);
    EXPECT_EQ(request.suppressionButtonTitle, QStringLiteral("Don't notify me about future Tavlo CLI updates"));
    // The offered version is remembered even though the user declined it. Latest and last prompted
    // are now both 2.0.0, so the next call returns false without an alert.
    EXPECT_EQ(defaults().stringForKey(app::kCLILastPromptedVersionKey), QStringLiteral("2.0.0"));
    EXPECT_FALSE(delegate.showTavloCLIUpdateAlertIfNeeded());
    EXPECT_TRUE(desktop.opened.isEmpty()) << "skipping installs nothing";

    // A new version comes; the box ticked keeps every later one away.
    delegate.tavloCLILatestVersion = QStringLiteral("2.1.0");
    // The second argument ticks the suppression box. Version 2.1.0 differs from the stored 2.0.0,
    // so this alert is still due.
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn, true);
    ASSERT_TRUE(delegate.showTavloCLIUpdateAlertIfNeeded());
    EXPECT_TRUE(defaults().boolForKey(app::kSuppressCLIUpdateAlertsKey));
    // Version 3.0.0 has not been offered before, so the suppression setting alone can hold this
    // alert back.
    delegate.tavloCLILatestVersion = QStringLiteral("3.0.0");
    EXPECT_FALSE(delegate.showTavloCLIUpdateAlertIfNeeded());
}

TEST_F(CommandLineToolInstallationTest, ReleaseNotesOpenAndTheQuestionStands)
{
    knownState(true, app::CLIInstallSourcePackage);
    delegate.tavloCLIReleaseNotesURLString = QStringLiteral("https://example.com/cli/notes");
    // The third button opens the notes and the alert comes again, so one call uses two answers:
    // notes first, then the second button to finish. With one answer queued the repeated question
    // would have none.
    AlertResponder::shared().queueAlertAnswer(platform::AlertThirdButtonReturn);
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    ASSERT_TRUE(delegate.showTavloCLIUpdateAlertIfNeeded());
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 2);
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/cli/notes"))});
}

// The companion's feed from an https address: signed under the project's
// key or refused before it is read.
class CommandLineToolSignedFeedTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The delegate verifies feeds against this fixture's own key. Plain http has to be allowed
        // explicitly for the local server, since feed addresses with that scheme are otherwise
        // refused.
        AlertResponder::shared().reset();
        delegate.tavloCLIFeedFetcher().setPublicKeyForTesting(key.publicKey());
        delegate.setTavloCLIAllowPlainHttpForTesting(true);
        // Nothing installed, whatever this machine holds.
        app::CLIToolLocations nowhere;
        // Neither name exists in the temporary folder, so the package query cannot start and the
        // local folder holds no copy.
        nowhere.packageQueryProgram = folder.filePath(QStringLiteral("no-dpkg-query"));
        nowhere.localBinFolder = folder.filePath(QStringLiteral("no-bin"));
        delegate.setTavloCLIToolLocations(nowhere);
    }
    void TearDown() override
    {
        // The variable belongs to the whole process and would redirect the feed of later tests.
        qunsetenv("TAVLO_CLI_APPCAST_URL");
        AlertResponder::shared().reset();
    }

    void check()
    {
        // The address must be in the environment before the refresh starts, and the body must
        // already be on the server.
        qputenv("TAVLO_CLI_APPCAST_URL", server.url(QStringLiteral("/cli/appcast.json")).toEncoded());
        delegate.refreshTavloCLIUpdateStateIfNeeded();
        // The answer arrives through the event loop, so the wait pumps events in slices of up to
        // 10 ms instead of sleeping. It ends as soon as the state is known, and the deadline
        // matters only when the check never finishes.
        QDeadlineTimer deadline(tavlo::test::kPatientWaitMilliseconds);
        while (!delegate.tavloCLIUpdateStateKnown() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // A fatal assertion leaves this helper but not the calling test, which goes on with its
        // own checks.
        ASSERT_TRUE(delegate.tavloCLIUpdateStateKnown());
        EXPECT_FALSE(delegate.tavloCLIUpdateCheckInProgress());
    }

    QTemporaryDir folder;
    tavlo::test::FeedSigningKey key;
    tavlo::test::LocalFeedServer server;
    app::AppDelegate delegate;
    tavlo::test::DesktopAddressRecorder desktop;
};

// The checksum has the required 64 hex digits and the version is valid, so the local download
// address is the one thing left to refuse.
const QByteArray kSignedFeed = R"({"latest_version": "2.0.0",
    "sha256": "9ccf7aced6a6a379826590a8e41520dc43560a132fd69529abf6bc1e2cf478f3",
    "download_url": "file:///usr/bin/tavlo-actions"})";

TEST_F(CommandLineToolSignedFeedTest, ASignedFeedIsReadButMayNotNameALocalFile)
{
    server.putSigned(QStringLiteral("/cli/appcast.json"), kSignedFeed, key);
    check();
    // The check itself succeeds: the disallowed address does not spoil the feed and is refused
    // only when an installation is tried.
    EXPECT_EQ(delegate.tavloCLIAppcastSource().kind, app::CLIAppcastSource::SignedFeed);
    EXPECT_TRUE(delegate.tavloCLIUpdateCheckError.isEmpty()) << delegate.tavloCLIUpdateCheckError.toStdString();
    EXPECT_EQ(delegate.tavloCLILatestVersion, QStringLiteral("2.0.0"));
    EXPECT_TRUE(delegate.tavloCLIMenuShouldShow());
    // Version 2.0.0 is known, but with no copy installed there is nothing to update; the menu item
    // still shows, to offer a first installation.
    EXPECT_FALSE(delegate.tavloCLIUpdateAvailable());

    // Two alerts follow, so two answers are queued: the first confirms the installation, the
    // second closes the failure message, which must name the refused address.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    delegate.installOrUpdateTavloCLI(nullptr);
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 2);
    EXPECT_EQ(AlertResponder::shared().alerts().last().request.messageText,
              QStringLiteral("Unable to Install Tavlo CLI"));
    EXPECT_TRUE(AlertResponder::shared().alerts().last().request.informativeText.contains(
        QStringLiteral("file:///usr/bin/tavlo-actions")));
    EXPECT_FALSE(delegate.tavloCLIDownloadingInstaller());
}

TEST_F(CommandLineToolSignedFeedTest, ABadlySignedOrDamagedFeedChangesNothing)
{
    tavlo::test::FeedSigningKey stranger;
    // The first row has a valid body under the wrong key. The other two are signed correctly and
    // fail on content: a checksum one digit short, and valid JSON that is an array instead of an
    // object.
    const struct {
        const char* name;
        QByteArray body;
        bool signedByUs;
    } rows[] = {
        {"signed by another key", kSignedFeed, false},
        {"63-digit checksum", R"({"latest_version": "2.0.0", "sha256": ")" + QByteArray(63, 'a') + R"("})", true},
        {"an array", R"(["latest_version", "2.0.0"])", true},
    };
    for (const auto& row : rows) {
        AlertResponder::shared().reset();
        server.putSigned(QStringLiteral("/cli/appcast.json"), row.body, row.signedByUs ? key : stranger);
        // A new delegate for each row, so the empty version and checksum checked below cannot hide
        // behind values from an earlier row, and the check runs again.
        app::AppDelegate fresh;
        fresh.tavloCLIFeedFetcher().setPublicKeyForTesting(key.publicKey());
        fresh.setTavloCLIAllowPlainHttpForTesting(true);
        app::CLIToolLocations nowhere;
        nowhere.packageQueryProgram = folder.filePath(QStringLiteral("no-dpkg-query"));
        fresh.setTavloCLIToolLocations(nowhere);
        qputenv("TAVLO_CLI_APPCAST_URL", server.url(QStringLiteral("/cli/appcast.json")).toEncoded());
        fresh.refreshTavloCLIUpdateStateIfNeeded();
        QDeadlineTimer deadline(tavlo::test::kPatientWaitMilliseconds);
        while (!fresh.tavloCLIUpdateStateKnown() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(fresh.tavloCLIUpdateStateKnown()) << row.name;
        // The error is stored for later use, and no alert is raised for it. The version and
        // checksum stay empty as a pair, so nothing of a refused feed is kept.
        EXPECT_FALSE(fresh.tavloCLIUpdateCheckError.isEmpty()) << row.name;
        EXPECT_TRUE(fresh.tavloCLILatestVersion.isEmpty()) << row.name;
        EXPECT_TRUE(fresh.tavloCLIInstallerSHA256.isEmpty()) << row.name;
        EXPECT_TRUE(fresh.tavloCLIMenuShouldShow()) << row.name;
        EXPECT_FALSE(fresh.tavloCLIUpdateAvailable()) << row.name;
        EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty()) << "the check is silent: " << row.name;
    }
    // One request for each of the three rows proves that the feeds were really fetched and then
    // refused, not skipped.
    EXPECT_EQ(server.requestedPaths().count(QStringLiteral("/cli/appcast.json")), 3);
}

} // namespace
