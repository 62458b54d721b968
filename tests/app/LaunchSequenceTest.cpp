/*
 * Runs the application delegate's launch under a manual clock and records the steps it reports
 * together with their times. The fixture seeds the user defaults so that no window waits for an
 * answer; a test then changes defaults, version or resources folder before it launches, because
 * the launch steps read them. Immediate steps run inside the two delegate calls, while later ones
 * need the event queue and an advance of the clock. The results are read from the recorded steps,
 * the fake documents, the alerts, the log lines and the files on disk.
 */
#include "FakeDocuments.h"
#include "ModalWindowAnswer.h"

#include "app/AppDelegate.h"
#include "app/Application.h"
#include "app/ApplicationResources.h"
#include "app/DisplayEULAController.h"
#include "app/MainMenu.h"
#include "app/ThemeManager.h"
#include "app/URLCache.h"
#include "galleries/projectcenter/ProjectCenter.h"
#include "hvcore/Folders.h"
#include "hvcore/HVSettings.h"
#include "hvcore/Version.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/ModalSessions.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "support/AlertResponder.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QMenu>
#include <QTemporaryDir>
#include <QUuid>

#include <limits>

namespace {

// One reported launch step and the clock reading, in milliseconds, at the moment it was reported.
// Comparing both fields lets a test check order and delay in a single comparison.
struct Step {
    QString name;
    qint64 at;
    bool operator==(const Step& other) const { return name == other.name && at == other.at; }
};

// GoogleTest uses this to print a failed comparison, for example as projectCenterLoad@11000
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Step& step)
{
    return out << qPrintable(step.name) << "@" << step.at;
}

// A delegate whose exit and Welcome project are visible to the test.
class RecordingDelegate : public app::AppDelegate {
public:
    // Counts instead of opening, so a test can tell one opening from none or from two.
    void openWelcomeToTavlo(QObject*) override { ++welcomeOpened; }
    int welcomeOpened = 0;
    // -1 means that no exit was asked for. Zero would not do as the start value, because refusing
    // the agreement exits with status 0.
    int exitStatus = -1;

protected:
    // This returns to its caller, so the test process survives and the launch code has to stop by
    // itself after asking for the exit.
    void exitImmediately(int status) override { exitStatus = status; }
};

// Owns what a launch needs and connects it to process-wide hooks in SetUp. Those hooks keep
// pointers to members of this object, so TearDown has to disconnect them before the members are
// destroyed.
class LaunchSequenceTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::Clock::setCurrent(&clock);
        // Set again for each test, which undoes the empty folder that the missing-archive test
        // leaves behind.
        app::setApplicationResourcesFolder(QStringLiteral(TAVLO_RESOURCES_PATH));
        tavlo::test::AlertResponder::shared().reset();
        menu = std::make_unique<app::MainMenu>(&delegate);
        app::MainMenu::setMainMenu(menu.get());
        // The time is read when the step is reported, so a delayed step carries the time at which
        // it ran and not the time at which it was scheduled.
        delegate.setLaunchStepObserver(
            [this](const QString& name) { steps.push_back({name, clock.nowMilliseconds()}); });
        // With the current agreement date stored, the agreement window stays away. The agreement
        // tests overwrite or remove this value.
        defaults().setObjectForKey(app::kAgreementDate, QStringLiteral("DisplayedEULA"));
        // What's New was seen: its window would wait for the user.
        defaults().setIntegerForKey(qint64(hvcore::majorVersion()), QStringLiteral("Max Major Version"));
        // The sink captures this fixture and writes to logLines, so it must not outlive the test.
        platform::setLogSink([this](const QString& line) { logLines << line; });
    }
    // Members are destroyed after this returns. The log sink, the main menu and the current clock
    // are therefore reset here, while the objects they point to still exist.
    void TearDown() override
    {
        platform::setLogSink({});
        app::MainMenu::setMainMenu(nullptr);
        platform::Clock::setCurrent(nullptr);
    }

    platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // Runs both halves of the launch back to back. Tests that need something to happen in between,
    // such as window restoration, call the two delegate methods themselves.
    void launch()
    {
        delegate.applicationWillFinishLaunching();
        delegate.applicationDidFinishLaunching();
    }

    // The main queue runs first, then the delayed steps by the clock.
    void runFor(qint64 milliseconds)
    {
        // Moving the clock first would stamp the queued menu set-up with the later time, while the
        // order test expects it at 10,000.
        QCoreApplication::processEvents();
        clock.advance(milliseconds);
    }

    // Gives the names from index first to the end. An index at or past the end gives an empty
    // list, so a wrapped size() - 3 fails the comparison instead of reading out of range.
    std::vector<QString> namesFrom(size_t first) const
    {
        std::vector<QString> names;
        for (size_t i = first; i < steps.size(); ++i)
            names.push_back(steps[i].name);
        return names;
    }

    // Gives the steps reported after countLaunch, which is the last immediate one. If countLaunch
    // never ran the result is empty, so a launch that broke off cannot pass for one with delayed
    // steps.
    std::vector<Step> stepsAfterLaunch() const
    {
        std::vector<Step> later;
        const auto start = std::find_if(steps.begin(), steps.end(),
                                        [](const Step& step) { return step.name == QStringLiteral("countLaunch"); });
        if (start != steps.end())
            later.assign(start + 1, steps.end());
        return later;
    }

    bool ran(const QString& name) const
    {
        return std::any_of(steps.begin(), steps.end(), [&](const Step& step) { return step.name == name; });
    }

    // Times in the tests are this start plus the delay: a step one second after launch is stamped
    // 11,000.
    platform::ManualClock clock{10'000};
    // Declared before the delegate, so it is constructed earlier and destroyed later than the
    // delegate.
    tavlo::test::FakeDocuments documents;
    RecordingDelegate delegate;
    std::unique_ptr<app::MainMenu> menu;
    std::vector<Step> steps;
    QStringList logLines;
};

TEST_F(LaunchSequenceTest, RunsTheStepsInOrderWithTheirDelays)
{
    launch();
    // The whole immediate sequence, in order. A step that is added, dropped or moved in the launch
    // code has to be changed here too, and countLaunch has to stay last for stepsAfterLaunch to
    // work.
    const std::vector<QString> expected{
        "registerDefaults", "allowMenuIcons", "prepareHTMLLocalResourcesFolder", "sharedRenderers",
        "observeWindowRestoration", "installQuitHandler", "userAgreement", "versionResourcesFolder",
        "applicationSupportFolder",
        "migrateAppSupportFiles", "backupAppSupportFiles", "settings", "projectsFolders", "sharedURLCache",
        "projectCenterSetup", "themeManagerSetup", "colorPanelShowsAlpha", "sharedPrintInfo", "readyRecents", "autosavingDelay",
        "sharedSISLManager", "menuDelegates", "previewOptionItems",
        // did finish
        "scheduleSetupMainMenuItems", "migrateScrapbookRepositoryToSnipora", "createDefaultProjectsForRepository",
        "loadAllProjectRepositories", "loadAuthorizedFolders", "loadHTMLRenderingServices", "sniporaHelper",
        "possiblyCleanupOldAppSupportFiles", "removeObsoleteDefaults", "removeMinorVersionItem",
        "updateInsertDateTimeMenus", "updateInsertVariable", "openWelcomeToTavlo", "openLastOpenedDocuments",
        "scheduleProjectCenterLoad", "restoreAllDetachedPopovers", "setupAppUpdateChecks", "startAutomationService",
        "widgetDataManagerStart", "countLaunch"};
    EXPECT_EQ(namesFrom(0), expected);
    // The clock has not moved yet, so a different time here would mean that a step advanced it.
    EXPECT_TRUE(std::all_of(steps.begin(), steps.end(), [](const Step& step) { return step.at == 10'000; }));
    // The fake sees its calls in the order of the steps above: the recents and the autosaving
    // delay come from the first half of the launch, the repositories and the last documents from
    // the second.
    EXPECT_EQ(documents.calls,
              (QStringList{"readyRecents", "setAutosavingDelay", "loadAllProjectRepositories", "openLastOpenedDocuments"}));

    // Five seconds reach past the longest delay in the list, which is three.
    runFor(5'000);
    // The menu set-up only waits for the event queue and keeps the launch time. The others follow
    // after 1,000, 2,000 and 3,000 milliseconds.
    const std::vector<Step> later{{"setupMainMenuItems", 10'000},
                                  {"projectCenterLoad", 11'000},
                                  {"showDelayedAlertsAtLaunch", 12'000},
                                  {"promptForReviewCheck", 13'000}};
    EXPECT_EQ(stepsAfterLaunch(), later);
    EXPECT_TRUE(galleries::ProjectCenter::sharedProjectCenter().hasLoaded());
    EXPECT_TRUE(delegate.didShowDelayedAlertsAtLaunch());
    EXPECT_TRUE(delegate.isQuitHandlerInstalled());
    EXPECT_TRUE(tavlo::test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(LaunchSequenceTest, DelayedStepsWaitWhileAModalWindowIsUp)
{
    launch();
    {
        // The session counts as modal until the closing brace, so the advance below it happens
        // with no modal window up.
        platform::ModalSessionScope modal;
        runFor(5'000);
        // The clock now stands at 15,000, past the three delays, yet the steps that depend on it
        // have been held back.
        EXPECT_TRUE(stepsAfterLaunch().size() == 1u) << "only the main-queue menu set-up runs";
    }
    // Advancing by nothing lets the overdue steps run without adding any time.
    clock.advance(0);
    // The three steps are overdue together, so this checks that they still run in the order of
    // their delays.
    const std::vector<QString> names = namesFrom(steps.size() - 3);
    EXPECT_EQ(names, (std::vector<QString>{"projectCenterLoad", "showDelayedAlertsAtLaunch", "promptForReviewCheck"}));
}

TEST_F(LaunchSequenceTest, ProjectCenterLoadDelayIsTakenWithoutRounding)
{
    // The setting is in seconds: 0.5 has to become 500 milliseconds. Rounding to whole seconds
    // would give 0 or 1,000 and fail one of the checks below.
    defaults().setFloatForKey(0.5f, QStringLiteral("Project Center Load Delay"));
    launch();
    // One millisecond short of the delay; the advance by 1 below then reaches it exactly.
    runFor(499);
    EXPECT_FALSE(ran(QStringLiteral("projectCenterLoad")));
    clock.advance(1);
    // Stops the test if the step is absent, since the next line reads index 1. Index 0 is the main
    // menu set-up.
    ASSERT_TRUE(ran(QStringLiteral("projectCenterLoad")));
    EXPECT_EQ(stepsAfterLaunch()[1], (Step{"projectCenterLoad", 10'500}));
}

TEST_F(LaunchSequenceTest, PreparesFoldersSettingsAndTheBuiltInRepository)
{
    launch();
    EXPECT_TRUE(QFileInfo(hvcore::applicationSupportFolder()).isDir());
    const QString settingsPath = QDir(hvcore::applicationSupportFolder()).filePath(QStringLiteral("Settings.plist"));
    const QVariantMap settings = platform::readPropertyListFile(settingsPath).toMap();
    const QString uuid = settings.value(QStringLiteral("Installation UUID")).toString();
    // fromString gives a null UUID for malformed or empty text, so this also catches a settings
    // file or key that is missing.
    EXPECT_FALSE(QUuid::fromString(uuid).isNull());
    EXPECT_EQ(uuid, uuid.toUpper());

    for (const QString& folder : {tavlocore::TXProject::projectsFolder(), tavlocore::TXProject::untitledProjectsFolder()})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << qPrintable(folder);

    // The unpacked folder has to carry the running bundle version in its Info.plist. The next test
    // shows what that is for: a folder whose version matches is not unpacked again.
    const QString resources = hvcore::applicationVersionResourcesFolder();
    EXPECT_TRUE(QFileInfo::exists(QDir(resources).filePath(app::kThemesFileName)));
    EXPECT_EQ(platform::readPropertyListFile(QDir(resources).filePath(QStringLiteral("Info.plist")))
                  .toMap()
                  .value(QStringLiteral("CFBundleVersion"))
                  .toString(),
              hvcore::applicationBundleVersion());
    EXPECT_TRUE(logLines.contains(QStringLiteral("Unzipping bundled Repository to %1").arg(resources)));
    EXPECT_FALSE(app::ThemeManager::sharedManager().bundledThemes().empty());
    // Nothing was counted before, so the first launch brings the counter to 1.
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("Review Prompt Times Launched")), 1);
}

TEST_F(LaunchSequenceTest, KeepsTheInstallationUUIDAndAMatchingResourcesFolder)
{
    const QString settingsPath = QDir(hvcore::applicationSupportFolder()).filePath(QStringLiteral("Settings.plist"));
    ASSERT_TRUE(QDir().mkpath(hvcore::applicationSupportFolder()));
    // The text is deliberately not a UUID: a newly generated one could never equal it, and keeping
    // it shows that the stored value is taken as it is.
    ASSERT_TRUE(platform::writePropertyListFile(settingsPath, QVariantMap{{"Installation UUID", "KEEP-ME"}}));
    const QString resources = hvcore::applicationVersionResourcesFolder();
    ASSERT_TRUE(QDir().mkpath(resources));
    // Only Info.plist is written, without a themes file. If the launch unpacked the archive over
    // this folder, the themes file would appear and give it away.
    ASSERT_TRUE(platform::writePropertyListFile(QDir(resources).filePath("Info.plist"),
                                                QVariantMap{{"CFBundleVersion", hvcore::applicationBundleVersion()}}));
    // An existing count goes on from where it was, so 41 becomes 42.
    defaults().setIntegerForKey(41, QStringLiteral("Review Prompt Times Launched"));

    launch();
    EXPECT_EQ(hvcore::HVSettings::shared().valueForKey("Installation UUID").toString(), QStringLiteral("KEEP-ME"));
    EXPECT_FALSE(QFileInfo::exists(QDir(resources).filePath(app::kThemesFileName))) << "a matching folder is kept";
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("Review Prompt Times Launched")), 42);
}

TEST_F(LaunchSequenceTest, AMissingArchiveShowsTheCriticalAlertAndLaunchingGoesOn)
{
    QTemporaryDir empty;
    app::setApplicationResourcesFolder(empty.path());
    // The alert comes up inside launch, so its answer has to be waiting before the call.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    launch();

    const auto& alerts = tavlo::test::AlertResponder::shared().alerts();
    // The lines below index the first alert, so an empty list must end the test here.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].request.style, platform::AlertStyle::Critical);
    EXPECT_EQ(alerts[0].request.messageText, QStringLiteral("Cannot Extract Bundled Repository"));
    EXPECT_EQ(alerts[0].request.buttonTitles(), QStringList{"OK"});
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(),
                            [](const QString& line) { return line.startsWith(QStringLiteral("Unable to unzip ")); }));
    // An Info.plist left behind could make the folder pass for a complete one of this version at
    // the next launch.
    EXPECT_FALSE(QFileInfo::exists(QDir(hvcore::applicationVersionResourcesFolder()).filePath("Info.plist")));
    // countLaunch closes the immediate sequence, so the failure did not cut the launch short.
    EXPECT_TRUE(ran(QStringLiteral("countLaunch")));
}

// A null stored pointer means that the key is absent, which differs from an empty text.
struct AgreementCase {
    const char* stored;
    bool asks;
};

// GoogleTest finds this by name to describe a case. The null pointer needs its own text, because
// streaming a null char pointer is undefined.
void PrintTo(const AgreementCase& c, std::ostream* out)
{
    *out << (c.stored ? c.stored : "(absent)");
}

// Matched by index with the values given to the suite below, so both lists must keep the same
// order. Names are needed because a test name may not contain the dashes and slashes of the dates.
const char* const kAgreementCaseNames[] = {"Current", "DayEarlier", "DayFirstWithSlashes", "Absent"};

class AgreementTest : public LaunchSequenceTest, public testing::WithParamInterface<AgreementCase> {};

// The stored value is compared as text: "19/05/2026" names the same day as "2026-05-19" but still
// brings up the window.
TEST_P(AgreementTest, AsksUnlessTheStoredDateIsTheAgreementDate)
{
    const AgreementCase& c = GetParam();
    if (c.stored)
        defaults().setObjectForKey(QString::fromLatin1(c.stored), QStringLiteral("DisplayedEULA"));
    else
        defaults().removeObjectForKey(QStringLiteral("DisplayedEULA"));
    // Has to exist before the delegate is called, because the modal window does not let that call
    // return until it is answered.
    tavlo::test::ModalWindowAnswer<app::DisplayEULAController> agree(
        [](app::DisplayEULAController& window) { QTest::mouseClick(window.agreeButton(), Qt::LeftButton); });

    // The first half of the launch is enough, since it contains the userAgreement step.
    delegate.applicationWillFinishLaunching();
    EXPECT_EQ(agree.answered(), c.asks ? 1 : 0);
    // Agreeing replaces an old or missing value with the current date. When nothing was asked, the
    // stored text must be left untouched.
    EXPECT_EQ(defaults().stringForKey(QStringLiteral("DisplayedEULA")),
              c.asks ? app::kAgreementDate : QString::fromLatin1(c.stored));
    EXPECT_EQ(delegate.exitStatus, -1);
}

INSTANTIATE_TEST_SUITE_P(Dates, AgreementTest,
                         testing::Values(AgreementCase{"2026-05-19", false}, AgreementCase{"2026-05-18", true},
                                         AgreementCase{"19/05/2026", true}, AgreementCase{nullptr, true}),
                         [](const testing::TestParamInfo<AgreementCase>& info) {
                             return std::string(kAgreementCaseNames[info.index]);
                         });

TEST_F(LaunchSequenceTest, RefusingTheAgreementEndsTheLaunchAndStoresNothing)
{
    defaults().removeObjectForKey(QStringLiteral("DisplayedEULA"));
    tavlo::test::ModalWindowAnswer<app::DisplayEULAController> disagree(
        [](app::DisplayEULAController& window) { QTest::mouseClick(window.disagreeButton(), Qt::LeftButton); });
    delegate.applicationWillFinishLaunching();
    EXPECT_EQ(disagree.answered(), 1);

    // Refusing is a normal end, hence status 0 and not an error code.
    EXPECT_EQ(delegate.exitStatus, 0);
    // The recorded exit returns here, so this shows that the launch stops by itself and reports no
    // step after the refusal.
    EXPECT_EQ(steps.back().name, QStringLiteral("userAgreement"));
    // With nothing stored, the next launch asks again, as the Absent case above does.
    EXPECT_FALSE(defaults().objectForKey(QStringLiteral("DisplayedEULA")).isValid());
    // The folder belongs to a step after userAgreement, so a refusal must leave no trace of it on
    // disk.
    EXPECT_FALSE(QFileInfo::exists(hvcore::applicationSupportFolder()));
}

// The stored number is compared on a scale of ten per major version: for version 34, 330 opens the
// project, while 340 and a later 350 do not.
struct WelcomeCase {
    qint64 stored; // < 0: absent
    int majorVersion;
    bool opens;
};

void PrintTo(const WelcomeCase& c, std::ostream* out)
{
    *out << "stored " << c.stored << ", major " << c.majorVersion;
}

class WelcomeTest : public LaunchSequenceTest, public testing::WithParamInterface<WelcomeCase> {};

TEST_P(WelcomeTest, OpensOncePerMajorVersion)
{
    const WelcomeCase& c = GetParam();
    // Gives "34.2.0" for major version 34. It comes before launch because the step reads the
    // version while it runs.
    hvcore::setApplicationVersionForTesting(QStringLiteral("%1.2.0").arg(c.majorVersion), QStringLiteral("900"));
    // A negative value is not written, so the key stays absent as on a first launch.
    if (c.stored >= 0)
        defaults().setIntegerForKey(c.stored, QStringLiteral("Displayed Welcome Project"));
    launch();
    hvcore::setApplicationVersionForTesting(QString(), QString());
    EXPECT_EQ(delegate.welcomeOpened, c.opens ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, WelcomeTest,
                         testing::Values(WelcomeCase{-1, 34, true}, WelcomeCase{340, 34, false},
                                         WelcomeCase{330, 34, true}, WelcomeCase{350, 34, false}),
                         [](const testing::TestParamInfo<WelcomeCase>& info) {
                             // A test name may not contain a minus sign, so the absent case gets a
                             // word; the others read like Stored340.
                             return info.param.stored < 0 ? std::string("FirstLaunch")
                                                          : "Stored" + std::to_string(info.param.stored);
                         });

TEST_F(LaunchSequenceTest, ShiftAtRestorationRestoresNothingAndTheLastProjectsReopen)
{
    delegate.applicationWillFinishLaunching();
    // Restoration falls between the two halves of the launch, so the second half can see whether
    // windows came back. With Shift held the handler answers false.
    EXPECT_FALSE(app::Application::restoreWindowWithIdentifierStateCompletionHandler(
        QStringLiteral("project"), {}, {}, Qt::ShiftModifier));
    delegate.applicationDidFinishLaunching();

    EXPECT_FALSE(delegate.didOSXRestoreWindows());
    // As no window was restored, the projects of the last session are opened the usual way.
    EXPECT_TRUE(documents.calls.contains(QStringLiteral("openLastOpenedDocuments")));
    EXPECT_EQ(delegate.welcomeOpened, 1);
}

TEST_F(LaunchSequenceTest, RestoredWindowsKeepTheLastProjectsClosedButNotTheWelcomeProject)
{
    delegate.applicationWillFinishLaunching();
    // Without Shift the restoration begins, and the delegate counts as restoring until the
    // notification below arrives.
    app::Application::restoreWindowWithIdentifierStateCompletionHandler(QStringLiteral("project"), {}, {}, {});
    EXPECT_TRUE(delegate.isOSXRestoringWindows());
    // Ends the restoration: the delegate changes from restoring to having restored, and the second
    // half of the launch relies on the latter.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        app::kApplicationDidFinishRestoringWindowsNotification);
    EXPECT_FALSE(delegate.isOSXRestoringWindows());
    EXPECT_TRUE(delegate.didOSXRestoreWindows());
    delegate.applicationDidFinishLaunching();

    // The restored windows already stand for the last session, so opening its documents again is
    // left out. The Welcome project depends on its own stored version and opens all the same.
    EXPECT_FALSE(documents.calls.contains(QStringLiteral("openLastOpenedDocuments")));
    EXPECT_EQ(delegate.welcomeOpened, 1);
}

TEST_F(LaunchSequenceTest, CompletesTheMainMenu)
{
    hvcore::setApplicationVersionForTesting(QStringLiteral("1.0.0"), QStringLiteral("900"));
    launch();
    // Called ahead of the ASSERT lines, which leave the test on failure and would skip it.
    hvcore::setApplicationVersionForTesting(QString(), QString());

    QMenu* help = menu->submenuOfItemWithTag(app::kMainMenuHelpTag);
    ASSERT_TRUE(help);
    EXPECT_EQ(platform::indexOfItemWithTag(help, app::kMainMenuMinorReleaseNotesTag), -1)
        << "a .0 version has no minor release notes";
    EXPECT_TRUE(platform::itemWithTargetAndAction(help, &delegate, QStringLiteral("gotoQuenfarOnTwitter:")));

    QMenu* organizer = menu->submenuOfItemWithTag(app::kMainMenuOrganizerTag);
    ASSERT_TRUE(organizer);
    const QList<QAction*> items = organizer->actions();
    // Guards the indexes below, which count back from the end as far as the third-last item.
    ASSERT_GE(items.size(), 3);
    // The two commands must stand at the very end of the menu, in this order, and the item just
    // before them has to be Alt-only as well.
    auto* generate = qobject_cast<platform::MenuItem*>(items.at(items.size() - 2));
    auto* regenerate = qobject_cast<platform::MenuItem*>(items.last());
    ASSERT_TRUE(generate && regenerate);
    EXPECT_EQ(generate->action(), QStringLiteral("generateMissingIdeaSpacePreviews:"));
    EXPECT_EQ(regenerate->action(), QStringLiteral("regenerateAllIdeaSpacePreviews:"));
    EXPECT_TRUE(generate->isOptionOnly() && regenerate->isOptionOnly());
    EXPECT_EQ(generate->target(), nullptr);
    EXPECT_TRUE(qobject_cast<platform::MenuItem*>(items.at(items.size() - 3))->isOptionOnly());
}

TEST_F(LaunchSequenceTest, KeepsTheMinorReleaseNotesOfAPointVersion)
{
    hvcore::setApplicationVersionForTesting(QStringLiteral("1.3.0"), QStringLiteral("900"));
    launch();
    hvcore::setApplicationVersionForTesting(QString(), QString());
    // indexOfItemWithTag gives -1 for a missing item, so 0 or more means that it is still there.
    EXPECT_GE(platform::indexOfItemWithTag(menu->submenuOfItemWithTag(app::kMainMenuHelpTag),
                                           app::kMainMenuMinorReleaseNotesTag),
              0);
}

TEST_F(LaunchSequenceTest, RemovesObsoleteDefaultsAndSetsUpTheSharedURLCache)
{
    defaults().setObjectForKey(QStringLiteral("x"), QStringLiteral("Version 14 Last Run Info"));
    defaults().setObjectForKey(QStringLiteral("x"), QStringLiteral("Announcement Last Check"));
    // Stored before the launch, because the cache is set up by one of its steps. A stored 0 must
    // stay 0 and not count as a missing setting.
    defaults().setIntegerForKey(0, QStringLiteral("URLCache Memory MB"));
    defaults().setIntegerForKey(0, QStringLiteral("URLCache Disk MB"));
    launch();
    EXPECT_FALSE(defaults().objectForKey(QStringLiteral("Version 14 Last Run Info")).isValid());
    EXPECT_FALSE(defaults().objectForKey(QStringLiteral("Announcement Last Check")).isValid());
    EXPECT_EQ(app::URLCache::sharedURLCache().memoryCapacity(), 0);
    EXPECT_EQ(app::URLCache::sharedURLCache().diskCapacity(), 0);
}

TEST(URLCacheCapacity, TurnsMegabytesIntoBytesWithoutWrapping)
{
    const qint64 max32 = std::numeric_limits<qint32>::max();
    // 2047 megabytes are 2,146,435,072 bytes and still fit a signed 32-bit number. 2048 would be
    // 2,147,483,648, one more than the maximum of 2,147,483,647, so from there on the capacity
    // stays at that maximum. Negative sizes become 0.
    const std::pair<qint64, qint64> cases[] = {
        {10, 10 << 20}, {0, 0}, {-5, 0}, {2047, qint64(2047) << 20}, {2048, max32}, {1'000'000, max32}};
    for (const auto& [megabytes, bytes] : cases)
        EXPECT_EQ(app::URLCache::capacityForMegabytes(megabytes), bytes) << megabytes;
}

} // namespace
