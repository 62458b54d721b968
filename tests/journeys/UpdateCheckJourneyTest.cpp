// The user asks, from a project window's menu bar, whether a newer Tavlo
// exists: Tavlo › Check for Updates… reads the signed feed and tells; it
// installs nothing.
#include "JourneyFixture.h"

#include "app/updates/UpdateChecker.h"
#include "hvcore/Version.h"
#include "support/EventLoopWait.h"
#include "support/LocalFeedServer.h"

#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Asks for updates through the menu bar and checks the alert that answers, with feeds the tests
// write themselves: one from a local server with a signature, one from a file. SetUp fixes the
// running build at 12, so a feed with build 14 offers an update and one with build 12 does not.
// The feed's place goes into the environment before launch, and the answer is read from the alert
// responder, whose list grows during a test. The version is put into the XML as it stands, so it
// must hold no markup characters.
QByteArray feed(int build, const char* version)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tavloUpdates>\n  <release><build>" + QByteArray::number(build)
        + "</build><version>" + version
        + "</version><releaseNotes>https://tavlo.example/notes</releaseNotes></release>\n</tavloUpdates>\n";
}

class UpdateCheckJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        hvcore::setApplicationVersionForTesting(QStringLiteral("1.2.0"), QStringLiteral("12"));
    }

    // The environment variable and the version override belong to the whole process, so they are
    // cleared here to keep them from reaching later tests. The base fixture is taken down last, in
    // the reverse of SetUp.
    void TearDown() override
    {
        qunsetenv(app::updates::kAppcastURLEnvironmentVariable);
        hvcore::setApplicationVersionForTesting(QString(), QString());
        JourneyFixture::TearDown();
    }

    // A project's window, in front.
    QMainWindow* projectWindow()
    {
        // Gives null when the package cannot be made or its window does not open, and the tests
        // assert on that.
        const QString location = folder.filePath(QStringLiteral("Plans.tavlo"));
        if (!makeProjectPackage(location))
            return nullptr;
        project::ProjectController* controller = openProjectWindow(location);
        return controller ? qobject_cast<QMainWindow*>(controller->window()) : nullptr;
    }

    // The window's Tavlo menu, opened as a click on its title opens it.
    static QMenu* openTavloMenu(QMainWindow* window)
    {
        // Menu titles may hold an ampersand that marks the shortcut letter. It is removed from a
        // copy of the text, so the menu itself is unchanged.
        for (QAction* top : window->menuBar()->actions())
            if (top->menu() && top->text().remove(QLatin1Char('&')) == QLatin1String("Tavlo")) {
                // popup() returns at once, where exec() would block until the menu closes. Events
                // are then processed so that the menu is on screen before an entry is clicked.
                top->menu()->popup(QPoint(0, 0));
                QApplication::processEvents();
                return top->menu();
            }
        return nullptr;
    }

    // The title must match in full, with the single ellipsis character and not three dots; null
    // means there is no such entry.
    static QAction* entry(QMenu* menu, const QString& title)
    {
        for (QAction* action : menu->actions())
            if (action->text().remove(QLatin1Char('&')) == title)
                return action;
        return nullptr;
    }

    // Clicks "Check for Updates…" in the open menu; false when it cannot be chosen.
    bool clickCheckForUpdates(QMenu* menu)
    {
        QAction* check = entry(menu, QStringLiteral("Check for Updates…"));
        EXPECT_TRUE(check) << "the item is in the Tavlo menu";
        if (!check || !check->isEnabled())
            return false;
        // A true result means that the click was sent, not that the check has finished;
        // waitForAlerts is there for that.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(check).center());
        settle();
        return true;
    }

    // Waits, on the wall clock, for the answer the check gives.
    bool waitForAlerts(qsizetype count)
    {
        // The count is the total since the test began, not the number of new alerts. The deadline
        // ends the wait if no answer comes, and the result then tells whether the count was
        // reached.
        QDeadlineTimer deadline(test::kPatientWaitMilliseconds);
        while (test::AlertResponder::shared().alerts().size() < count && !deadline.hasExpired())
            settle();
        return test::AlertResponder::shared().alerts().size() >= count;
    }

    QTemporaryDir folder;
};

TEST_F(UpdateCheckJourneyTest, ASignedFeedWithANewerBuildIsToldFromTheMenuBar)
{
    test::FeedSigningKey key;
    test::LocalFeedServer server;
    const QByteArray newer = feed(14, "1.4.0");
    server.putSigned(QStringLiteral("/Tavlo1.xml"), newer, key);
    // Set before launch(), so that the application has this address from its start.
    qputenv(app::updates::kAppcastURLEnvironmentVariable, server.url(QStringLiteral("/Tavlo1.xml")).toEncoded());
    launch();
    // The project's site is stood in for by the local server and its key.
    auto* checker = qobject_cast<app::updates::UpdateChecker*>(delegate().updaterController());
    ASSERT_TRUE(checker);
    // The checker exists only once the application has launched, and it needs the test's public
    // key and leave to use plain HTTP before the first click.
    checker->fetcher().setPublicKeyForTesting(key.publicKey());
    checker->fetcher().setAllowPlainHttpForTesting(true);
    EXPECT_TRUE(server.requests().isEmpty()) << "no check at launch while \"Check For Updates\" is off";

    QMainWindow* window = projectWindow();
    ASSERT_TRUE(window);
    // Counted before the check, to show afterwards that it closed no project.
    const qsizetype open = projects().size();
    QMenu* menu = openTavloMenu(window);
    ASSERT_TRUE(menu);
    // Queued before the click, so that the alert finds its answer waiting when it appears.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(clickCheckForUpdates(menu));

    ASSERT_TRUE(waitForAlerts(1));
    const platform::AlertRequest& told = test::AlertResponder::shared().alerts().last().request;
    EXPECT_EQ(told.messageText, QStringLiteral("Tavlo 1.4.0 Is Available"));
    EXPECT_EQ(told.buttonTitles(), (QStringList{"OK", "Release Notes…"}));
    // The list is compared in order: the feed is fetched first, then its signature, with no other
    // request.
    EXPECT_EQ(server.requestedPaths(), (QStringList{"/Tavlo1.xml", "/Tavlo1.xml.sig"}));
    EXPECT_EQ(projects().size(), open) << "the projects stay open: nothing is installed";
    EXPECT_FALSE(delegate().hasTerminated());

    // The same feed, now wrongly signed, is refused.
    server.put(QStringLiteral("/Tavlo1.xml.sig"), test::FeedSigningKey().sign(newer));
    // The menu is opened anew, as the click needs it on screen. The signature served now was made
    // with a fresh key over the same bytes, so the key alone is what does not match.
    menu = openTavloMenu(window);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(clickCheckForUpdates(menu));
    // The first check's alert still counts, so the second answer makes two. Waiting for one would
    // succeed at once and read the old message.
    ASSERT_TRUE(waitForAlerts(2));
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.messageText,
              QStringLiteral("Could Not Check for Updates"));
}

TEST_F(UpdateCheckJourneyTest, ALocalFeedNamedByTheEnvironmentSaysUpToDate)
{
    const QString file = folder.filePath(QStringLiteral("Tavlo1.xml"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Build 12 equals the running build, so the feed holds nothing newer.
    out.write(feed(12, "1.2.0"));
    // Closing writes out what is still buffered, so the whole feed is on disk before the
    // application reads it.
    out.close();
    // The variable holds a bare file path here, not a URL as in the other test.
    qputenv(app::updates::kAppcastURLEnvironmentVariable, file.toUtf8());
    launch();

    QMainWindow* window = projectWindow();
    ASSERT_TRUE(window);
    QMenu* menu = openTavloMenu(window);
    ASSERT_TRUE(menu);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(clickCheckForUpdates(menu));

    ASSERT_TRUE(waitForAlerts(1));
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.messageText, QStringLiteral("You're Up to Date"));
    menu = openTavloMenu(window);
    EXPECT_TRUE(entry(menu, QStringLiteral("Check for Updates…"))->isEnabled()) << "ready for the next check";
    // Closes the pop-up opened just to read the entry's state, so that it is not left open when
    // the window is taken down.
    menu->hide();
}

} // namespace
} // namespace tavlo::journeys
