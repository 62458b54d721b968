/*
 * Checks how the projects open at one quit come back at the next launch. The user defaults carry a
 * list of bookmarks from one run to the other; they outlive the controller, which relaunch()
 * replaces. Tests have the controller write that list or put bookmarks there themselves, then call
 * openLastOpenedDocuments() and look at the open documents, the windows or the alerts. Opening
 * finishes later, so waitForOpens() has to come before documents are counted, and drain() before
 * the effects of a later turn are checked.
 */
#include "DocumentControllerFixture.h"

#include "hvcore/Version.h"
#include "platform/Bookmark.h"
#include "platform/Trash.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QDir>

using tavlo::test::AlertResponder;
using tavlo::test::DocumentControllerTestBase;
using tavlo::test::TestDocumentController;
using tavlo::test::TestProjectDocument;

namespace {

// Holds a list of bookmark data in the order in which the projects are to be reopened.
const QString kLastOpenedProjects = QStringLiteral("LastOpenedProjects");

class LastOpenedProjectsTest : public DocumentControllerTestBase {
protected:
    // Reopening is on and the untitled project is off, so a document that appears comes from the
    // record unless a test says otherwise.
    LastOpenedProjectsTest()
    {
        defaults().setBoolForKey(true, tavlocore::kTXPreferencesGeneralOpenPreviousProject);
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }
    // Two tests put another version in place for the whole process. Undoing it here works even
    // when an assertion ends such a test early.
    ~LastOpenedProjectsTest() override { hvcore::setApplicationVersionForTesting(QString(), QString()); }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // Quits this run and starts the next one with a fresh controller.
    void relaunch()
    {
        defaults().synchronize();
        // The old controller is destroyed before the new one is made. A plain assignment would
        // build the second while the first still exists, which two separate runs would not do.
        controller.reset();
        controller = std::make_unique<TestDocumentController>();
        // The new controller knows nothing of the fixture's repositories until it is told.
        controller->setRepositoryManager(&repositories);
    }

    QStringList openPaths() const
    {
        QStringList paths;
        for (platform::Document* document : controller->documents())
            paths << document->fileURL().toLocalFile();
        return paths;
    }

    // Compares where the bookmarks lead now, not their bytes, so a project that was renamed shows
    // up under its new path. The order of the record is kept.
    QStringList resolvedRecord() const
    {
        QStringList paths;
        for (const QVariant& bookmark : defaults().arrayForKey(kLastOpenedProjects))
            paths << platform::resolveBookmarkData(bookmark.toByteArray());
        return paths;
    }

    QString package(const char* name)
    {
        const QString location = path(QString::fromLatin1(name));
        makePackage(location);
        return location;
    }
};

TEST_F(LastOpenedProjectsTest, TwoProjectsOpenAtQuitAreReopenedInOrderAtTheNextLaunch)
{
    const QString first = package("First.tavlo"), second = package("Second.tavlo");
    open(first, true);
    open(second, true);
    controller->recordCurrentlyOpenedProjects();
    EXPECT_EQ(resolvedRecord(), (QStringList{first, second}));

    relaunch();
    // Shows that the new controller starts empty, so the documents found below were opened from
    // the record.
    EXPECT_TRUE(controller->documents().isEmpty());
    controller->openLastOpenedDocuments();
    waitForOpens();
    drain();
    EXPECT_EQ(openPaths(), (QStringList{first, second}));
    // value(0) gives null for a document without a window controller, which fails the check
    // instead of reading past the end of the list.
    for (platform::Document* document : controller->documents())
        EXPECT_TRUE(document->windowControllers().value(0) && document->windowControllers().first()->window()->isVisible());
}

TEST_F(LastOpenedProjectsTest, RecordingSkipsRepositoriesAndKeepsUntitledProjectsWithALocation)
{
    // Loaded repositories are documents of the controller as well, so the record has to tell them
    // from the user's projects.
    loadRepositories();
    const QString titled = package("Titled.tavlo");
    open(titled);
    controller->newDocumentWithBlankIdeaSpace(nullptr);
    auto* untitled = controller->nonRepositoryDocuments().last();
    // Only untitled work is kept: an empty new project goes when it closes.
    controller->recordCurrentlyOpenedProjects();
    EXPECT_EQ(resolvedRecord(), QStringList{titled});
    // The edit is what makes the untitled project worth keeping. It has no place chosen by the
    // user, so its current file path goes into the record, after the titled project.
    untitled->project()->setEdited(true);
    controller->recordCurrentlyOpenedProjects();
    EXPECT_EQ(resolvedRecord(), (QStringList{titled, untitled->currentFilePath()}));
}

TEST_F(LastOpenedProjectsTest, RecordingRemovesTheLegacyListsUnlessTold)
{
    for (bool remove : {true, false}) {
        SCOPED_TRACE(remove);
        defaults().setBoolForKey(remove, QStringLiteral("Remove Old LastOpenedProjects"));
        // The contents are no real bookmark, which does not matter, because just the presence of
        // the keys is counted. Both rounds fill all 27, so the second does not depend on what the
        // first removed.
        for (int number = 1; number <= 27; ++number)
            defaults().setObjectForKey(QVariantList{QByteArray("x")}, QStringLiteral("LastOpenedProjects %1").arg(number));
        controller->recordCurrentlyOpenedProjects();
        int left = 0;
        for (int number = 1; number <= 27; ++number)
            left += defaults().objectForKey(QStringLiteral("LastOpenedProjects %1").arg(number)).isValid() ? 1 : 0;
        EXPECT_EQ(left, remove ? 0 : 27);
        // No project is open in this test, yet the record is written, as an empty list.
        EXPECT_TRUE(defaults().objectForKey(kLastOpenedProjects).isValid());
    }
}

TEST_F(LastOpenedProjectsTest, NothingOpensWhenTheSystemRestoresShiftIsHeldOrTheSettingIsOff)
{
    const QString recorded = package("Recorded.tavlo");
    defaults().setObjectForKey(QVariantList{platform::bookmarkDataForPath(recorded)}, kLastOpenedProjects);
    // On for all the cases, so that an empty result shows the untitled project was held back too
    // and not merely switched off.
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesGeneralOpenUntitled);
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const QList<Case> cases = {
        {"window restoration", [] { defaults().setBoolForKey(true, QStringLiteral("NSQuitAlwaysKeepsWindows")); }},
        {"shift", [this] { controller->modifiers = Qt::ShiftModifier; }},
        {"setting off", [] { defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenPreviousProject); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The new controller forgets the modifier keys, and the two settings go back to their
        // normal values before arrange changes one thing. Without this, the restoration setting of
        // the first case would also hide the result of the shift case.
        relaunch();
        defaults().removeObjectForKey(QStringLiteral("NSQuitAlwaysKeepsWindows"));
        defaults().setBoolForKey(true, tavlocore::kTXPreferencesGeneralOpenPreviousProject);
        test.arrange();
        controller->openLastOpenedDocuments();
        waitForOpens();
        drain();
        // No untitled project either.
        EXPECT_TRUE(controller->documents().isEmpty());
    }
}

TEST_F(LastOpenedProjectsTest, TrashedProjectOpensNothingButAnUntitledProject)
{
    const QString trashed = package("Trashed.tavlo");
    const QString missing = package("Missing.tavlo");
    // The bookmarks are made while both packages still exist. Afterwards one goes to the trash and
    // the other is deleted outright, which are two different ways for a project to be gone.
    defaults().setObjectForKey(
        QVariantList{platform::bookmarkDataForPath(trashed), platform::bookmarkDataForPath(missing)},
        kLastOpenedProjects);
    ASSERT_TRUE(platform::trashItem(trashed));
    ASSERT_TRUE(QDir(missing).removeRecursively());

    for (bool openUntitled : {false, true}) {
        SCOPED_TRACE(openUntitled);
        relaunch();
        defaults().setBoolForKey(openUntitled, tavlocore::kTXPreferencesGeneralOpenUntitled);
        controller->openLastOpenedDocuments();
        waitForOpens();
        drain();
        ASSERT_EQ(controller->documents().size(), openUntitled ? 1 : 0);
        if (openUntitled) {
            auto* document = dynamic_cast<TestProjectDocument*>(controller->documents().first());
            ASSERT_NE(document, nullptr);
            EXPECT_TRUE(document->isUntitled());
            EXPECT_TRUE(controller->atLeastOneVisibleDocumentWindow());
        }
    }
    // Projects that are gone are passed over silently, unlike one that is still there but cannot
    // be read.
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

TEST_F(LastOpenedProjectsTest, RepositoryAndAlreadyOpenProjectsAreNotOpenedAgain)
{
    loadRepositories();
    const QString mine = package("Mine.tavlo");
    open(mine);
    // Counted after the repositories and the project are open, so one more document would mean
    // that something was opened twice.
    const int before = controller->documents().size();
    defaults().setObjectForKey(
        QVariantList{platform::bookmarkDataForPath(templatesPath("Personal")), platform::bookmarkDataForPath(mine)},
        kLastOpenedProjects);
    controller->openLastOpenedDocuments();
    waitForOpens();
    drain();
    EXPECT_EQ(controller->documents().size(), before);
}

TEST_F(LastOpenedProjectsTest, ProjectThatFailsToOpenWarnsOnceAndTheOthersStillOpen)
{
    const QString broken = path(QStringLiteral("Broken.tavlo"));
    // A bare folder without a manifest: the bookmark resolves, but loading fails. It comes first
    // in the record, so the good project opens only if the failure does not end the run through
    // the list.
    QDir().mkpath(broken);
    const QString good = package("Good.tavlo");
    defaults().setObjectForKey(QVariantList{platform::bookmarkDataForPath(broken), platform::bookmarkDataForPath(good)},
                               kLastOpenedProjects);
    // The reopening says which project stayed closed and, from the project,
    // what is wrong with it: one alert.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    controller->openLastOpenedDocuments();
    waitForOpens();
    drain();
    EXPECT_EQ(openPaths(), QStringList{good});
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const auto& request = AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(request.messageText, QStringLiteral("Error Opening Project"));
    // Compared up to the opening bracket, because the text after it is the project's own reason.
    // That part is checked just for naming the missing manifest.
    EXPECT_TRUE(request.informativeText.startsWith(
        QStringLiteral("Tavlo was unable to open previously opened project at location %1 (").arg(broken)))
        << request.informativeText.toStdString();
    EXPECT_TRUE(request.informativeText.contains(QStringLiteral("Manifest.plist"))) << request.informativeText.toStdString();
    EXPECT_EQ(request.style, platform::AlertStyle::Warning);
}

TEST_F(LastOpenedProjectsTest, LegacyListOfVersion26IsReadAtVersion27AndStaleBookmarksAreWrittenBack)
{
    hvcore::setApplicationVersionForTesting(QStringLiteral("27.0"), QStringLiteral("2700"));
    const QString before = package("Before.tavlo");
    defaults().setObjectForKey(QVariantList{platform::bookmarkDataForPath(before)},
                               QStringLiteral("LastOpenedProjects 26"));
    const QString after = path(QStringLiteral("After.tavlo"));
    // The rename comes after the bookmark was made, which makes the bookmark stale while it still
    // leads to the project.
    ASSERT_TRUE(QDir().rename(before, after));

    controller->openLastOpenedDocuments();
    waitForOpens();
    drain();
    EXPECT_EQ(openPaths(), QStringList{after});
    // The result is under the current key, not the numbered one it was read from, and its bookmark
    // is a fresh one.
    EXPECT_EQ(resolvedRecord(), QStringList{after});
    bool stale = true;
    platform::resolveBookmarkData(defaults().arrayForKey(kLastOpenedProjects).value(0).toByteArray(), &stale);
    EXPECT_FALSE(stale);
}

TEST_F(LastOpenedProjectsTest, LegacyListsAreIgnoredAtOtherVersions)
{
    // The list belongs to the version just before, as in the test above, but at version 28 that is
    // not enough for it to be read.
    hvcore::setApplicationVersionForTesting(QStringLiteral("28.0"), QStringLiteral("2800"));
    const QString legacy = package("Legacy.tavlo");
    defaults().setObjectForKey(QVariantList{platform::bookmarkDataForPath(legacy)},
                               QStringLiteral("LastOpenedProjects 27"));
    controller->openLastOpenedDocuments();
    waitForOpens();
    drain();
    EXPECT_TRUE(controller->documents().isEmpty());
}

TEST_F(LastOpenedProjectsTest, FullScreenSettingSendsReopenedWindowsToFullScreenOnTheNextTurn)
{
    const QString first = package("First.tavlo"), second = package("Second.tavlo");
    defaults().setObjectForKey(QVariantList{platform::bookmarkDataForPath(first), platform::bookmarkDataForPath(second)},
                               kLastOpenedProjects);
    for (bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen);
        // Starts both rounds without documents, so the count of two is not mixed with windows from
        // the round before.
        relaunch();
        defaults().setBoolForKey(fullScreen, QStringLiteral("Full Screen"));
        controller->openLastOpenedDocuments();
        waitForOpens();
        ASSERT_EQ(controller->documents().size(), 2);
        // Checked before drain(), while the windows are still normal. The switch waits for the
        // next turn of the event loop, which drain() then runs.
        for (platform::Document* document : controller->documents())
            EXPECT_FALSE(document->windowControllers().first()->window()->isFullScreen());
        drain();
        for (platform::Document* document : controller->documents())
            EXPECT_EQ(document->windowControllers().first()->window()->isFullScreen(), fullScreen);
    }
}

} // namespace
