// A new user's home: the projects folder made at launch with its backups,
// a backup folder that cannot be written, a project saved under a name that
// stays in Open Recent, and the update setting as the user left it.
#include "JourneyFixture.h"

#include "app/MainMenu.h"
#include "app/preferences/HVPreferencesController.h"
#include "app/updates/UpdateChecker.h"
#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "project/ProjectDocument.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

using test::AlertResponder;

// Runs whole launches against a temporary home and checks the outcome on disk, in the defaults and
// among the recorded alerts and panels. SetUp points the projects folder into the temporary folder
// and clears the backup and update keys, so a test that wants other preferences sets them before
// it calls launch(). The delayed launch step, the backups and the recents list finish later than
// the call that starts them, so there are helpers that wait for each. Answers to dialogs are
// queued in AlertResponder before the action that raises the dialog.
const QString kBackupsEnabledKey = QStringLiteral("Backup Projects Enabled");
const QString kBackupErrorTitle = QStringLiteral("Project Backup Error");

class RecentAndBackupsJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        // A failed ASSERT leaves SetUp here, before an unusable path goes into the defaults;
        // GoogleTest then skips the test body but still runs TearDown.
        ASSERT_TRUE(folder.isValid());
        // A fresh home: nothing asked yet, the projects folder not made.
        for (const QString& key : {kBackupsEnabledKey, tavlocore::kTXProjectBackupsFolderKey,
                                   app::updates::kCheckForUpdatesKey, app::updates::kAppcastEarlyAccessKey})
            defaults().removeObjectForKey(key);
        // Only the path is stored. If the folder exists after launch(), the launch made it.
        defaults().setObjectForKey(projectsFolder(), tavlocore::kTXProjectProjectsFolderKey);
        // With this off, the projects in a test are the ones it opens itself. The Save As test
        // turns it on and then expects exactly one project.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        defaults().setBoolForKey(false, QStringLiteral("Preview Update On Project Open"));
    }

    void TearDown() override
    {
        // Nothing of this folder is left for the next launch to reopen.
        if (session)
            closeAll();
        // A backup may still be writing into the temporary folder, which is deleted when the
        // fixture is destroyed, after TearDown. Waiting first keeps the two apart.
        project::ProjectDocument::waitForBackups();
        JourneyFixture::TearDown();
    }

    static QStringList touchedKeys()
    {
        // kept is given just these names, so a key that SetUp or a test starts to change has to be
        // added here too.
        return {kBackupsEnabledKey,
                tavlocore::kTXProjectBackupsFolderKey,
                tavlocore::kTXProjectProjectsFolderKey,
                app::updates::kCheckForUpdatesKey,
                app::updates::kAppcastEarlyAccessKey,
                tavlocore::kTXPreferencesGeneralOpenUntitled,
                QStringLiteral("Preview Update On Project Open")};
    }

    // Where Documents/Tavlo would be, inside the test's own folder.
    QString projectsFolder() const { return folder.filePath(QStringLiteral("Documents/Tavlo")); }

    // The delayed launch step has run.
    void passTheLaunchAlerts()
    {
        advance(3.0);
        // A failed ASSERT in a helper ends the helper, not the test that called it; the test runs
        // on with the failure recorded.
        ASSERT_TRUE(delegate().didShowDelayedAlertsAtLaunch());
    }

    // Picks alerts by title and returns their detail texts in the order asked, so an alert about
    // something else does not count as a backup alert.
    QStringList backupAlerts() const
    {
        QStringList messages;
        for (const auto& asked : AlertResponder::shared().alerts())
            if (asked.request.messageText == kBackupErrorTitle)
                messages << asked.request.informativeText;
        return messages;
    }

    // Goes into failure messages, so that a wrong count also tells which alerts came up.
    QStringList alertTitles() const
    {
        QStringList titles;
        for (const auto& asked : AlertResponder::shared().alerts())
            titles << asked.request.messageText;
        return titles;
    }

    // Gives the package's path, or an empty string when the package could not be made.
    QString packageInProjects(const QString& name)
    {
        const QString location = QDir(projectsFolder()).filePath(name);
        return makeProjectPackage(location) ? location : QString();
    }

    void closeAll()
    {
        // A document without a project controller is passed over. The events are settled once,
        // after the last window was told to close.
        for (project::ProjectDocument* document : projects())
            if (project::ProjectController* controller = document->projectController())
                controller->close();
        settle();
    }

    // The recents are kept on a queue of their own; their answer comes later.
    bool waitUntilRecentsHold(const QString& location)
    {
        QDeadlineTimer deadline(test::kPatientWaitMilliseconds);
        const QUrl url = QUrl::fromLocalFile(location);
        while (!documents().existingRecentProjectURLs().contains(url) && !deadline.hasExpired())
            settle();
        // Asked once more after the loop, so an entry that arrives during the last settle() counts
        // even though the deadline has passed.
        return documents().existingRecentProjectURLs().contains(url);
    }

    // Declared before kept and so destroyed after it. QTemporaryDir deletes the directory with
    // everything in it when it goes.
    QTemporaryDir folder;
    // Before SetUp changes any of them.
    KeptDefaults kept{touchedKeys()};
};

TEST_F(RecentAndBackupsJourneyTest, AFreshHomeBacksUpAProjectInItsProjectsFolderWithoutAnAlert)
{
    launch();
    EXPECT_TRUE(QFileInfo(projectsFolder()).isDir()) << "the projects folder is made at launch";
    passTheLaunchAlerts();
    // SetUp removed this key, so the true value does not come from the test: a fresh home has
    // backups on without being asked.
    EXPECT_TRUE(defaults().boolForKey(kBackupsEnabledKey));

    const QString location = packageInProjects(QStringLiteral("Plan.tavlo"));
    ASSERT_TRUE(openProjectWindow(location));
    // Opening the window does not wait for the backup. Without this line both the alert check and
    // the look for the zip could come too early.
    project::ProjectDocument::waitForBackups();
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty()) << alertTitles().join(u", ").toStdString();
    const QString backups = QDir(projectsFolder()).filePath(QStringLiteral("Backups"));
    // With no backup folder set, the backup goes to Backups inside the projects folder, under the
    // whole file name with .zip added: Plan.tavlo becomes Plan.tavlo.zip.
    EXPECT_TRUE(QFileInfo::exists(QDir(backups).filePath(QStringLiteral("Plan.tavlo.zip"))))
        << "the Backups folder is made by the first backup";
}

TEST_F(RecentAndBackupsJourneyTest, ABackupFolderThatCannotBeWrittenIsToldOnceAndBackupsStayOn)
{
    const QString blocked = folder.filePath(QStringLiteral("Blocked"));
    {
        // A plain file holds the folder's place, so making the directory fails whatever rights the
        // test runs with. The inner block closes the file before the launch.
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a file where the folder would go");
    }
    defaults().setObjectForKey(blocked, tavlocore::kTXProjectBackupsFolderKey);
    defaults().setBoolForKey(true, kBackupsEnabledKey);
    launch();
    passTheLaunchAlerts();
    const QString first = packageInProjects(QStringLiteral("First.tavlo"));
    const QString second = packageInProjects(QStringLiteral("Second.tavlo"));

    // One answer for two opens, since the second failed backup is expected to stay silent.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(openProjectWindow(first));
    closeAll();
    ASSERT_TRUE(openProjectWindow(second));

    const QStringList told = backupAlerts();
    ASSERT_EQ(told.size(), 1) << "one alert for two opens: " << alertTitles().join(u", ").toStdString();
    // The alert shows the path in its shortened form, so the expected text goes through the same
    // helper.
    EXPECT_TRUE(told.first().contains(hvcore::stringByAbbreviatingWithTildeInPath(blocked))) << told.first().toStdString();
    EXPECT_TRUE(defaults().boolForKey(kBackupsEnabledKey)) << "the next launch tries again";
}

TEST_F(RecentAndBackupsJourneyTest, AnUntitledProjectSavedAsIsInOpenRecentAfterARelaunch)
{
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesGeneralOpenUntitled);
    launch();
    passTheLaunchAlerts();
    ASSERT_EQ(projects().size(), 1);
    ASSERT_TRUE(projects().first()->isUntitled());
    pasteText(QStringLiteral("worth a name"));

    const QString named = QDir(projectsFolder()).filePath(QStringLiteral("Named.tavlo"));
    AlertResponder::shared().queueChosenPath(named);
    ASSERT_TRUE(choose(QStringLiteral("saveDocumentAs:")));
    ASSERT_FALSE(AlertResponder::shared().panels().isEmpty());
    EXPECT_EQ(AlertResponder::shared().panels().last().request.directoryURL, QUrl::fromLocalFile(projectsFolder()))
        << "Save As starts in the projects folder";
    ASSERT_EQ(projects().first()->currentFilePath(), named);
    // The entry has to be in the list before the quit below, or the relaunch could miss it for
    // reasons of timing alone.
    EXPECT_TRUE(waitUntilRecentsHold(named));
    // Closed, so the next launch does not reopen it: only the list offers it.
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    ASSERT_TRUE(projects().isEmpty());

    ASSERT_TRUE(choose(QStringLiteral("applicationQuit:")));
    EXPECT_TRUE(delegate().hasTerminated());
    // The relaunch happens within one process: hasTerminated() is read first, then the old session
    // is dropped and its pending work drained before launch() runs again.
    session.reset();
    drain();

    // Otherwise the second launch would open an untitled project again.
    defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    launch();
    EXPECT_TRUE(waitUntilRecentsHold(named));
    // The menu shows the name without its extension: Named.tavlo is listed as Named.
    EXPECT_TRUE(openRecentTitles().contains(QStringLiteral("Named"))) << openRecentTitles().join(u", ").toStdString();
    EXPECT_TRUE(backupAlerts().isEmpty());
}

TEST_F(RecentAndBackupsJourneyTest, FileOpenStartsInTheProjectsFolder)
{
    launch();
    // The cancelled panel opens nothing, but its request is still recorded, and the starting
    // folder is read from that.
    AlertResponder::shared().queuePanelCancel();
    ASSERT_TRUE(choose(QStringLiteral("openDocument:")));
    ASSERT_FALSE(AlertResponder::shared().panels().isEmpty());
    EXPECT_EQ(AlertResponder::shared().panels().last().request.directoryURL, QUrl::fromLocalFile(projectsFolder()));
}

TEST_F(RecentAndBackupsJourneyTest, TheGeneralPaneOfAFreshHomeShowsUpdateChecksOffAndTurnsThemOn)
{
    launch();
    ASSERT_TRUE(choose(QStringLiteral("showPreferencePanel:")));
    QWidget* window = app::preferences::HVPreferencesController::sharedPreferencesController().window();
    ASSERT_TRUE(window && window->isVisible());
    auto* updates = window->findChild<QComboBox*>(QStringLiteral("checkForUpdatesPopUp"));
    ASSERT_TRUE(updates);
    // SetUp removed the update key, so this also shows that a missing value is presented as off.
    EXPECT_EQ(updates->currentText(), QStringLiteral("Check for Tavlo updates only when asked"));

    // Chosen as a user does: the list opened, the entry taken with Return.
    const int automatic = updates->findText(QStringLiteral("Automatically check for Tavlo updates"));
    // findText gives -1 when no entry has this text.
    ASSERT_GE(automatic, 0);
    QTest::mouseClick(updates, Qt::LeftButton);
    settle();
    ASSERT_TRUE(updates->view()->isVisible());
    // This moves only the highlight in the open list; the combo box takes the entry when Return is
    // pressed.
    updates->view()->setCurrentIndex(updates->model()->index(automatic, 0));
    QTest::keyClick(updates->view(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(defaults().boolForKey(app::updates::kCheckForUpdatesKey));
    // Turning on the checks must leave the early access key absent, not merely false, which is why
    // the object is asked for and not the bool.
    EXPECT_FALSE(defaults().objectForKey(app::updates::kAppcastEarlyAccessKey).isValid());
    window->close();
}

} // namespace
} // namespace tavlo::journeys
