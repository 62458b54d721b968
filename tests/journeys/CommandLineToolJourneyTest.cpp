// The command-line companion from a project window's menu bar, in a fresh
// home: Tavlo › Install Tavlo CLI… puts the shipped tavlo-actions into
// ~/.local/bin; an older copy there is offered an update, also by the
// alert a moment after launching; a companion that is not the one the
// manifest names is refused.
#include "JourneyFixture.h"

#include "app/CommandLineTool.h"
#include "hvcore/Digest.h"
#include "support/EventLoopWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace tavlo::journeys {
namespace {

// Installs, updates and refuses the command-line companion through the application menu and
// scripted alert answers, then checks the file in ~/.local/bin. Each test first prepares what the
// check will find (no copy, an older script, or a manifest named in the environment) and only then
// calls launchWithProjectWindow(), which waits until the check has its answer. Alert answers are
// queued before the step that raises the alerts, and waitUntil() bridges the work done off the
// main thread. TearDown() clears the defaults, the variable and the directory.
const QString kInstallTitle = QStringLiteral("Install Tavlo CLI…");
// applicationMenuItem() compares titles exactly, so the ellipsis has to be the single character
// "…"; three dots would not match.
const QString kUpdateTitle = QStringLiteral("Update Tavlo CLI…");

// Every test gets a new fixture, and with it a new temporary folder holding the project; what lies
// in the home directory, the defaults and the environment is shared and has to be undone by hand.
class CommandLineToolJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        // The first launch's offer of a projects folder is not this journey's.
        defaults().setBoolForKey(true, QStringLiteral("Backup Projects Enabled"));
        ASSERT_TRUE(makeProjectPackage(folder.filePath(QStringLiteral("Notes.tavlo"))));
    }

    void TearDown() override
    {
        JourneyFixture::TearDown();
        // The environment belongs to the whole process, so it is reset here, where it also happens
        // after a test that stopped at an ASSERT.
        qunsetenv("TAVLO_CLI_APPCAST_URL");
        for (const QString& key : {app::kCLILastPromptedVersionKey, app::kSuppressCLIUpdateAlertsKey,
                                   QStringLiteral("Backup Projects Enabled")})
            defaults().removeObjectForKey(key);
        // Takes away the whole directory and not just the companion, so these tests must run with
        // a home of their own, never a user's real one.
        QDir(localBin()).removeRecursively();
    }

    static QString localBin() { return QDir::homePath() + QStringLiteral("/.local/bin"); }
    static QString installedCopy() { return localBin() + QStringLiteral("/tavlo-actions"); }

    // Launches with the project's window in front; the companion's check
    // runs on its own a moment later, off the main thread, and is waited for.
    QMenuBar* launchWithProjectWindow()
    {
        launch();
        project::ProjectController* controller = openProjectWindow(folder.filePath(QStringLiteral("Notes.tavlo")));
        EXPECT_TRUE(controller);
        if (!controller)
            return nullptr;
        // Checked right after the window opens: the check has neither started nor finished, so
        // opening a window cannot be waiting on it.
        EXPECT_FALSE(delegate().tavloCLIUpdateCheckInProgress() || delegate().tavloCLIUpdateStateKnown())
            << "the first window does not wait for the check";
        // Half a second gets the check going, and the wait covers the time it takes. The second
        // test advances two more seconds before it expects the update alert.
        advance(0.5);
        waitUntil([this] { return delegate().tavloCLIUpdateStateKnown(); });
        // waitUntil() gives up without a word, so the outcome is checked once more here.
        EXPECT_TRUE(delegate().tavloCLIUpdateStateKnown());
        // Null when the window has no menu bar; applicationMenuItem() accepts that and answers
        // null in turn.
        return controller->window()->findChild<QMenuBar*>();
    }

    // The condition is tested before the clock, so one that already holds returns at once. Running
    // out of time records no failure; callers have to check the outcome themselves. settle()
    // between the tests of the condition lets results from other threads arrive.
    void waitUntil(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < test::kPatientWaitMilliseconds)
            settle();
    }

    // The item of the menu bar's application menu so titled, validated as
    // the menu opens; null when the menu does not hold it.
    static platform::MenuItem* applicationMenuItem(QMenuBar* bar, const QString& title)
    {
        if (!bar || bar->actions().isEmpty() || !bar->actions().first()->menu())
            return nullptr;
        QMenu* menu = bar->actions().first()->menu();
        // The menu is never really opened, so the signal is sent by hand to let whatever listens
        // for the opening bring the items up to date.
        emit menu->aboutToShow();
        for (QAction* entry : menu->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(entry); item && item->text() == title) {
                // Brings the item's state up to date before it is returned, so that callers can
                // rely on isEnabled().
                platform::updateMenuItem(item);
                return item;
            }
        return nullptr;
    }

    // Runs the program and returns its output without the line end: "tavlo 1.0.0\n" becomes "tavlo
    // 1.0.0". A program that does not start, does not finish in time or exits with an error gives
    // a null string, which fails the caller's comparison.
    static QString versionAnswer(const QString& program)
    {
        QProcess process;
        process.start(program, {QStringLiteral("version")});
        if (!process.waitForFinished(test::kPatientWaitMilliseconds) || process.exitCode() != 0)
            return QString();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // Must run before launching, since the check reads the version of whatever is installed by
    // then. It returns void because it uses ASSERT; a failure there leaves only this helper, not
    // the test.
    static void writeOlderCopy()
    {
        QDir().mkpath(localBin());
        QFile file(installedCopy());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A script that answers any argument, "version" included, with the same line, from which
        // the application is expected to read 0.9.0.
        file.write("#!/bin/sh\necho 'tavlo 0.9.0'\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    // The titles in the order the alerts were asked. Comparing the whole list also catches an
    // alert too many or in the wrong place.
    QStringList alertMessages() const
    {
        QStringList messages;
        for (const auto& asked : test::AlertResponder::shared().alerts())
            messages << asked.request.messageText;
        return messages;
    }

    // The order counts: AlertFirstButtonReturn chooses the first title in this list.
    static QStringList buttonTitles(const platform::AlertRequest& request)
    {
        QStringList titles;
        for (const platform::AlertButton& button : request.buttons)
            titles << button.title;
        return titles;
    }

    QTemporaryDir folder;
};

TEST_F(CommandLineToolJourneyTest, InstallingTheShippedCompanionFromTheMenuBar)
{
    ASSERT_FALSE(QFileInfo::exists(installedCopy()));
    QMenuBar* bar = launchWithProjectWindow();
    ASSERT_TRUE(bar);
    platform::MenuItem* install = applicationMenuItem(bar, kInstallTitle);
    ASSERT_TRUE(install) << "after the check the item shows";
    EXPECT_TRUE(install->isEnabled());
    EXPECT_EQ(install->tag(), 1034);
    const QList<QAction*> entries = bar->actions().first()->menu()->actions();
    const qsizetype at = entries.indexOf(install);
    // indexOf() gives -1 for a missing item, and position 0 has nothing above it; both would make
    // at - 1 an invalid index.
    ASSERT_GT(at, 0);
    auto* above = qobject_cast<platform::MenuItem*>(entries.at(at - 1));
    ASSERT_TRUE(above);
    EXPECT_EQ(above->action(), QStringLiteral("checkForUpdates:")) << "right below Check for Updates…";

    // Both answers are queued before the trigger, so that each alert finds its answer waiting.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn); // "Install"
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn); // where it went
    install->trigger();
    // The second alert marks the end of the installation; checking the file earlier could find it
    // missing or incomplete.
    waitUntil([this] { return test::AlertResponder::shared().alerts().size() >= 2; });

    ASSERT_EQ(alertMessages(), (QStringList{QStringLiteral("Tavlo CLI"), QStringLiteral("Tavlo CLI Installed")}));
    const platform::AlertRequest confirmation = test::AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(buttonTitles(confirmation),
              (QStringList{QStringLiteral("Install"), QStringLiteral("Cancel"), QStringLiteral("Learn More")}));
    const QString told = test::AlertResponder::shared().alerts().last().request.informativeText;
    EXPECT_TRUE(told.contains(installedCopy())) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("PATH"))) << told.toStdString();

    ASSERT_TRUE(QFileInfo(installedCopy()).isFile());
    struct stat info;
    // lstat() looks at the entry itself. isFile() also accepts a link to a file, but a symbolic
    // link's own mode on Linux is 0777, so 0755 shows that a real copy was made.
    ASSERT_EQ(::lstat(QFile::encodeName(installedCopy()).constData(), &info), 0);
    // The mask 07777 keeps the set-user, set-group and sticky bits as well, so none of them may be
    // set either.
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    EXPECT_EQ(versionAnswer(installedCopy()), QStringLiteral("tavlo 1.0.0"));
    QFile shipped(QStringLiteral(TAVLO_ACTIONS_PATH));
    QFile installed(installedCopy());
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly) && installed.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed.readAll(), shipped.readAll());

    EXPECT_EQ(delegate().tavloCLIInstalledVersion, QStringLiteral("1.0.0"));
    // With the installed version equal to the offered one, neither title is left in the menu.
    EXPECT_FALSE(applicationMenuItem(bar, kInstallTitle)) << "the item goes away";
    EXPECT_FALSE(applicationMenuItem(bar, kUpdateTitle));
}

TEST_F(CommandLineToolJourneyTest, AnOlderCopyIsOfferedAnUpdateInTheMenuAndAfterLaunching)
{
    writeOlderCopy();
    QMenuBar* bar = launchWithProjectWindow();
    ASSERT_TRUE(bar);
    EXPECT_EQ(delegate().tavloCLIInstalledVersion, QStringLiteral("0.9.0"));
    platform::MenuItem* update = applicationMenuItem(bar, kUpdateTitle);
    ASSERT_TRUE(update);
    EXPECT_TRUE(update->isEnabled());
    EXPECT_FALSE(applicationMenuItem(bar, kInstallTitle));

    // A moment after launching: the alert; "Install Update" asks nothing more.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // This second answer is for the "Tavlo CLI Installed" alert that follows the update.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // Nothing is triggered in the menu here; the passing of time alone has to bring up the offer.
    advance(2.0);
    waitUntil([this] { return test::AlertResponder::shared().alerts().size() >= 2; });

    ASSERT_EQ(alertMessages(), (QStringList{QStringLiteral("A Tavlo CLI Update Is Available"),
                                            QStringLiteral("Tavlo CLI Installed")}));
    const platform::AlertRequest offer = test::AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(buttonTitles(offer), (QStringList{QStringLiteral("Install Update"), QStringLiteral("Skip This Version")}));
    EXPECT_EQ(offer.informativeText,
              QStringLiteral("Tavlo CLI 1.0.0 is available. You currently have version 0.9.0 installed. Updating "
                             "keeps the command-line tool compatible with Tavlo."));
    // The offered version is remembered even though the user accepted it and did not skip it.
    EXPECT_EQ(defaults().stringForKey(app::kCLILastPromptedVersionKey), QStringLiteral("1.0.0"));
    EXPECT_EQ(versionAnswer(installedCopy()), QStringLiteral("tavlo 1.0.0"));
    EXPECT_FALSE(applicationMenuItem(bar, kUpdateTitle));
}

TEST_F(CommandLineToolJourneyTest, ACompanionThatIsNotTheOneTheManifestNamesIsRefused)
{
    // A manifest of its own, from the environment, whose checksum is of other bytes.
    const QString wrong = hvcore::SHA256AsHexString("some other program");
    QFile shipped(QStringLiteral(TAVLO_ACTIONS_PATH));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // The checksum of the program that really is downloaded; the message has to name it next to
    // the manifest's.
    const QString actual = hvcore::SHA256AsHexString(shipped.readAll());
    const QString manifest = folder.filePath(QStringLiteral("appcast.json"));
    QFile file(manifest);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The address is that of the real program on disk, so the download itself succeeds and only
    // the checksum differs. Passing both values to one arg() call fills them in a single pass, so
    // a percent sequence in the address cannot be taken for a placeholder.
    file.write(QStringLiteral("{\"latest_version\": \"1.0.0\", \"sha256\": \"%1\", \"download_url\": \"%2\"}")
                   .arg(wrong, QUrl::fromLocalFile(QStringLiteral(TAVLO_ACTIONS_PATH)).toString())
                   .toUtf8());
    file.close();
    // Set before launching, because the check that follows the launch already reads the manifest.
    qputenv("TAVLO_CLI_APPCAST_URL", QFile::encodeName(manifest));

    QMenuBar* bar = launchWithProjectWindow();
    platform::MenuItem* install = applicationMenuItem(bar, kInstallTitle);
    ASSERT_TRUE(install);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    install->trigger();
    waitUntil([this] { return test::AlertResponder::shared().alerts().size() >= 2; });

    ASSERT_EQ(alertMessages(), (QStringList{QStringLiteral("Tavlo CLI"), QStringLiteral("Unable to Install Tavlo CLI")}));
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.informativeText,
              QStringLiteral("The installer checksum did not match. Expected %1 but downloaded %2.").arg(wrong, actual));
    // A refused program must leave nothing behind, not even a file that is not executable.
    EXPECT_FALSE(QFileInfo::exists(installedCopy()));
    // Nothing changed: the offer stands, enabled again.
    platform::MenuItem* again = applicationMenuItem(bar, kInstallTitle);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isEnabled());
}

} // namespace
} // namespace tavlo::journeys
