// The one-time alerts after launching: the projects-folder offer with its
// backups folder, and the note-app question.
#include "support/DesktopAddressRecorder.h"

#include "app/AppDelegate.h"
#include "hvcore/Constants.h"
#include "hvcore/Version.h"
#include "platform/UserDefaults.h"
#include "support/AlertResponder.h"
#include "support/FolderFixture.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using tavlo::test::AlertResponder;

const QString kBackupsEnabledKey = QStringLiteral("Backup Projects Enabled");

class LaunchAlertsTest : public tavlo::test::FolderFixture {
protected:
    // The responder is shared by the whole process, so answers or alerts left by an earlier test
    // would be taken for this one's.
    void SetUp() override
    {
        AlertResponder::shared().reset();
        // What's New was seen: its window would wait for the user.
        defaults().setIntegerForKey(qint64(hvcore::majorVersion()), QStringLiteral("Max Major Version"));
    }
    void TearDown() override { AlertResponder::shared().reset(); }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // Titles in the order the alerts came up, so a comparison checks their order as well as their
    // number.
    QStringList alertTitles() const
    {
        QStringList titles;
        for (const auto& asked : AlertResponder::shared().alerts())
            titles << asked.request.messageText;
        return titles;
    }

    app::AppDelegate delegate;
    // Collects the addresses handed to the desktop, so a test can compare them.
    tavlo::test::DesktopAddressRecorder desktop;
};

TEST_F(LaunchAlertsTest, AProjectsFolderTurnsBackupsOnWithoutAsking)
{
    ASSERT_FALSE(tavlocore::TXProject::projectsFolder().isEmpty()) << "a projects folder is there by default";
    delegate.showDelayedAlertsAtLaunch();
    EXPECT_TRUE(delegate.didShowDelayedAlertsAtLaunch());
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
    // The value has to be stored, not merely read as true through some default. Tests further down
    // rely on the difference between a missing setting and a false one.
    ASSERT_TRUE(defaults().objectForKey(kBackupsEnabledKey).isValid());
    EXPECT_TRUE(defaults().boolForKey(kBackupsEnabledKey));
    // Backups on without a folder would be reported at every open.
    EXPECT_EQ(tavlocore::TXProject::projectBackupsURL().toLocalFile(),
              QDir(tavlocore::TXProject::projectsFolder()).filePath(QStringLiteral("Backups")));
}

TEST_F(LaunchAlertsTest, BackupsTurnedOnByAnEarlierLaunchWithoutAFolderGetOneInTheProjectsFolder)
{
    // The three settings this test changes. They are read before the first change and put back at
    // the end.
    const QStringList keys{kBackupsEnabledKey, tavlocore::kTXProjectProjectsFolderKey,
                           tavlocore::kTXProjectBackupsFolderKey};
    QVariantList before;
    for (const QString& key : keys)
        before << defaults().objectForKey(key);
    const QString projects = path(QStringLiteral("Projects"));
    tavlocore::TXProject::setProjectsURL(QUrl::fromLocalFile(projects));
    // Backups on, a projects folder set and no backups folder: together these are the state that
    // the launch has to complete.
    tavlocore::TXProject::setProjectBackupsURL(QUrl());
    defaults().setBoolForKey(true, kBackupsEnabledKey);

    delegate.showDelayedAlertsAtLaunch();
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
    EXPECT_EQ(tavlocore::TXProject::projectBackupsURL().toLocalFile(),
              QDir(projects).filePath(QStringLiteral("Backups")));

    // An invalid value means that the key was absent, so it is removed again. Storing the invalid
    // value instead might not bring back the absence. The checks above do not end the test when
    // they fail, so this loop is still reached.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (before.at(i).isValid())
            defaults().setObjectForKey(before.at(i), keys.at(i));
        else
            defaults().removeObjectForKey(keys.at(i));
    }
}

// How the user answers the offer, and where the folders end up.
struct OfferCase {
    // Used as the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // The return code of the button pressed in the offer. The first button leads on to the folder
    // panel, the second ends the matter.
    int answer;
    // Relative to the test's folder; empty cancels the panel. "{repository}"
    // stands for the personal repository.
    const char* chosen;
    // A backups folder set before the offer comes; empty for none.
    const char* backupsBefore;
    // Titles of the alerts expected after the offer, in order. The test answers each with its
    // first button.
    QStringList alertsAfterTheOffer;
    // This and the next path are relative like the chosen one, and empty when no folder is to be
    // set.
    const char* projectsAfter;
    const char* backupsAfter;
    // False also where an existing backups folder was kept: choosing a projects folder turns
    // backups on just when the backups folder is made along with it.
    bool backupsEnabled;
};

void PrintTo(const OfferCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProjectsFolderOfferTest : public LaunchAlertsTest, public testing::WithParamInterface<OfferCase> {
protected:
    // An empty text has to stay empty here. Passed to path() it would give the test's own folder,
    // and a case that expects no folder would compare with a real one.
    QString place(const char* relative) const
    {
        const QString text = QString::fromUtf8(relative);
        if (text == QLatin1String("{repository}"))
            return tavlocore::TXRepositoryManager::repositoryManager().personalPath();
        return text.isEmpty() ? QString() : path(text);
    }
};

TEST_P(ProjectsFolderOfferTest, TheAnswerSetsTheFoldersAndTheOfferDoesNotReturn)
{
    const OfferCase& c = GetParam();
    // The user said they want no projects folder.
    tavlocore::TXProject::setProjectsURL(QUrl());
    // The offer depends on this: with a projects folder set, backups are turned on without a
    // question, as the first test shows.
    ASSERT_TRUE(tavlocore::TXProject::projectsFolder().isEmpty());
    if (*c.backupsBefore) {
        QDir().mkpath(place(c.backupsBefore));
        tavlocore::TXProject::setProjectBackupsURL(QUrl::fromLocalFile(place(c.backupsBefore)));
    }
    // Done for all the cases, but it matters just for the one that chooses Blocked, where a file
    // already has the name the backups folder needs.
    write(path(QStringLiteral("Blocked/Backups")), "a file where the folder would go");
    // Answers are queued in the order of the alerts, so the one for the offer goes in before those
    // for the alerts that follow it.
    AlertResponder::shared().queueAlertAnswer(c.answer);
    // A panel answer is queued just when a panel will come. With Later none does, and the answer
    // would be left over.
    if (c.answer == platform::AlertFirstButtonReturn) {
        const QString chosen = place(c.chosen);
        if (chosen.isEmpty()) {
            AlertResponder::shared().queuePanelCancel();
        } else {
            // The chosen folder has to exist, as it would for a user picking it in the panel. For
            // the repository, which is there already, this changes nothing.
            QDir().mkpath(chosen);
            AlertResponder::shared().queueChosenPath(chosen);
        }
    }
    for (qsizetype i = 0; i < c.alertsAfterTheOffer.size(); ++i)
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);

    delegate.showDelayedAlertsAtLaunch();

    const auto& alerts = AlertResponder::shared().alerts();
    // One for the offer itself. For the refused repository this makes two: the offer and the
    // Invalid Path alert.
    ASSERT_EQ(alerts.size(), 1 + c.alertsAfterTheOffer.size());
    const platform::AlertRequest& offer = alerts.first().request;
    EXPECT_EQ(offer.messageText, QStringLiteral("Tavlo Projects Folder"));
    EXPECT_EQ(offer.informativeText,
              QStringLiteral("If you specify a default folder for your Tavlo projects, Tavlo can automatically make "
                             "periodic backups for you. You can also do this later in Tavlo's Preferences."));
    EXPECT_EQ(offer.style, platform::AlertStyle::Informational);
    // Nothing answers "Show Preferences" yet, so it is not offered.
    EXPECT_EQ(offer.buttonTitles(), (QStringList{QStringLiteral("Choose Folder..."), QStringLiteral("Later")}));
    EXPECT_EQ(offer.effectiveKeyEquivalents(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Escape)}));
    EXPECT_EQ(alertTitles().mid(1), c.alertsAfterTheOffer);

    const auto& panels = AlertResponder::shared().panels();
    ASSERT_EQ(panels.size(), c.answer == platform::AlertFirstButtonReturn ? 1 : 0);
    if (!panels.isEmpty()) {
        const platform::PanelRequest& panel = panels.first().request;
        EXPECT_EQ(panel.title, QStringLiteral("Projects Folder"));
        EXPECT_EQ(panel.prompt, QStringLiteral("Choose"));
        EXPECT_EQ(panel.message, QStringLiteral("Choose the default folder for your Tavlo projects, such as a folder "
                                                "titled \"Tavlo\" located within Documents."));
        EXPECT_TRUE(panel.canChooseDirectories);
        EXPECT_FALSE(panel.canChooseFiles);
        EXPECT_FALSE(panel.allowsMultipleSelection);
        EXPECT_TRUE(panel.canCreateDirectories);
    }

    EXPECT_EQ(tavlocore::TXProject::projectsFolder(), place(c.projectsAfter));
    EXPECT_EQ(tavlocore::TXProject::projectBackupsURL().toLocalFile(), place(c.backupsAfter));
    // The setting alone is not enough; the folder has to be there on disk.
    if (*c.backupsAfter) {
        EXPECT_TRUE(QFileInfo(place(c.backupsAfter)).isDir());
    }
    // The default here is true, so a missing setting would read as true. An expected false
    // therefore proves that the refusal was stored, which keeps the offer from returning.
    EXPECT_EQ(defaults().boolForKeyWithDefault(kBackupsEnabledKey, true), c.backupsEnabled);

    // Answered once, the offer does not come at the next launch.
    AlertResponder::shared().reset();
    // The responder was just cleared, so an alert found now comes from this second call.
    delegate.showDelayedAlertsAtLaunch();
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

// With Projects chosen and no backups folder set, the result is Projects, Projects/Backups and
// backups on. With Elsewhere set before, that folder stays and backups remain off. A repository is
// refused and leaves both folders unset, while Blocked is kept as the projects folder although its
// backups folder cannot be made.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProjectsFolderOfferTest,
    testing::Values(
        OfferCase{"Later", platform::AlertSecondButtonReturn, "", "", {}, "", "", false},
        OfferCase{"ChooseMakesTheBackupsFolder", platform::AlertFirstButtonReturn, "Projects", "", {}, "Projects",
                  "Projects/Backups", true},
        OfferCase{"ChooseKeepsABackupsFolderThatIsSet", platform::AlertFirstButtonReturn, "Projects", "Elsewhere",
                  {}, "Projects", "Elsewhere", false},
        OfferCase{"CancelThePanel", platform::AlertFirstButtonReturn, "", "", {}, "", "", false},
        OfferCase{"ARepositoryFolderIsRefused", platform::AlertFirstButtonReturn, "{repository}", "",
                  {QStringLiteral("Invalid Path")}, "", "", false},
        OfferCase{"ABackupsFolderThatCannotBeMadeLeavesBackupsOff", platform::AlertFirstButtonReturn, "Blocked", "",
                  {QStringLiteral("Cannot Create Backups Folder")}, "Blocked", "", false}),
    [](const testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST_F(LaunchAlertsTest, TheNoteAppQuestionComesOnceAndOnlyWithTheLastRunRecord)
{
    // Backups are already decided, so the projects-folder offer stays away and an alert in this
    // test can be just the question.
    defaults().setBoolForKey(true, kBackupsEnabledKey);
    // The major version is part of the key. At version 27 it would be "Version 27 Last Run Info",
    // so a record of another version does not count.
    const QString record = QStringLiteral("Version %1 Last Run Info").arg(hvcore::majorVersion());

    // Without the record, which nothing in this program writes: no question.
    delegate.showDelayedAlertsAtLaunch();
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
    // A launch without the record does not use up the question, so it can still come at a later
    // launch that has one.
    EXPECT_FALSE(defaults().boolForKey(QStringLiteral("Asked About Snipora")));

    defaults().setObjectForKey(QVariantMap{{QStringLiteral("Launched"), true}}, record);
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    delegate.showDelayedAlertsAtLaunch();
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& question = AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(question.messageText, QStringLiteral("Quenfar Snipora"));
    EXPECT_EQ(question.buttonTitles(),
              (QStringList{QStringLiteral("Tell me about Snipora!"), QStringLiteral("No thanks, not right now")}));
    EXPECT_TRUE(defaults().boolForKey(QStringLiteral("Asked About Snipora")));
    // The first button opens exactly one page, its address built from the home address and the
    // page's name.
    EXPECT_EQ(desktop.opened, (QList<QUrl>{QUrl(hvcore::quenfarSecureHomeURL() + QStringLiteral("snipora"))}));

    // The record is still in place, so it is the stored mark of having asked that keeps the
    // question away.
    AlertResponder::shared().reset();
    delegate.showDelayedAlertsAtLaunch();
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty()) << "asked once";
}

} // namespace
