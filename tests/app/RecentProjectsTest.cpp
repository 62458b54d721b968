/*
 * Checks the document controller's list of recent projects, which lives in a file of bookmarks and
 * is handed out as URLs. The file is written some time after the call that changes the list, so
 * the tests wait for a notification before they compare the file and the URLs with what they
 * expect. The list has to be made ready before projects are noted, and makeReady then empties the
 * record of notifications so that later counts start from zero. The last test covers the mode that
 * keeps the system list alone.
 */
#include "DocumentControllerFixture.h"

#include "app/RecentProjectsFile.h"
#include "platform/Bookmark.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>

using tavlo::test::DocumentControllerTestBase;
using tavlo::test::TestProjectDocument;

namespace {

class RecentProjectsTest : public DocumentControllerTestBase {
protected:
    RecentProjectsTest()
    {
        for (const QString& name : {app::kRecentProjectsReadyNotification, app::kRecentProjectsNewURLNotification,
                                    app::kRecentProjectsDidChangeNotification})
            platform::NotificationCenter::defaultCenter().addObserver(
                this, name, nullptr, [this](const platform::Notification& notification) {
                    // Names are kept in order of arrival, so a test can check the sequence as well
                    // as the number.
                    posted << notification.name;
                    if (notification.name == app::kRecentProjectsNewURLNotification)
                        notedURLs << notification.userInfo.value(QStringLiteral("URL")).toUrl();
                });
    }
    // The observers capture this fixture and must not outlive it.
    ~RecentProjectsTest() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }

    QString filePath() const { return controller->recentDocumentsURL().toLocalFile(); }
    // Reads the file anew through a separate object, so it shows what is on disk and not what the
    // controller holds in memory.
    QList<QByteArray> storedItems() const { return app::RecentProjectsFile(filePath()).loadBookmarks(); }

    // Comparing these with the stored items relies on a path giving the same bookmark bytes each
    // time.
    QList<QByteArray> bookmarksOf(const QStringList& paths) const
    {
        QList<QByteArray> bookmarks;
        for (const QString& location : paths)
            bookmarks << platform::bookmarkDataForPath(location);
        return bookmarks;
    }

    QList<QUrl> urlsOf(const QStringList& paths) const
    {
        QList<QUrl> urls;
        for (const QString& location : paths)
            urls << QUrl::fromLocalFile(location);
        return urls;
    }

    // Waits until the notification has been posted that often.
    void waitFor(const QString& name, int count = 1)
    {
        // The count is the total since posted was last cleared, not the number still to come: a
        // second change is awaited with 2.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return posted.count(name) >= count; }, 30.0))
            << name.toStdString();
    }

    void makeReady()
    {
        controller->readyRecents();
        waitFor(app::kRecentProjectsReadyNotification);
        // Drops the ready notice, so tests that compare the whole list see just what they caused.
        posted.clear();
    }

    QString package(const char* name)
    {
        const QString location = path(QString::fromLatin1(name));
        makePackage(location);
        return location;
    }

    QStringList posted;
    QList<QUrl> notedURLs;
};

TEST_F(RecentProjectsTest, FirstLaunchMigratesTheSystemListMostRecentFirst)
{
    const QString a = package("A.tavlo"), b = package("B.tavlo"), c = package("C.tavlo");
    // Naming the base class bypasses the controller's own override, so the projects enter the
    // system list and not the file. They are noted as a, b, c, which is why c, b, a is expected
    // below.
    for (const QString& location : {a, b, c})
        controller->platform::DocumentControllerBase::noteNewRecentDocumentURL(QUrl::fromLocalFile(location));
    // The migration is about a launch without a file, so its absence is made sure of first.
    ASSERT_FALSE(QFile::exists(filePath()));

    controller->readyRecents();
    waitFor(app::kRecentProjectsReadyNotification);
    EXPECT_EQ(posted, QStringList{app::kRecentProjectsReadyNotification});
    EXPECT_EQ(storedItems(), bookmarksOf({c, b, a}));
    EXPECT_EQ(controller->safeRecentDocumentURLs(), urlsOf({c, b, a}));

    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // The header of a binary property list; an XML one would also parse below, so the format is
    // checked by itself.
    EXPECT_TRUE(data.startsWith("bplist00"));
    const QVariantMap root = platform::propertyListFromData(data).toMap();
    // QVariantMap sorts its keys, hence the alphabetical order.
    EXPECT_EQ(root.keys(), (QStringList{"items", "schemaVersion"}));
    EXPECT_EQ(root.value(QStringLiteral("schemaVersion")).toLongLong(), 1);
}

TEST_F(RecentProjectsTest, EmptySystemListWritesNoFileButStillGetsReady)
{
    // No value means the list is not known yet. Once ready, the same call answers a list that
    // happens to be empty, and callers can tell the two apart.
    EXPECT_FALSE(controller->recentProjectURLs().has_value());
    makeReady();
    EXPECT_FALSE(QFile::exists(filePath()));
    ASSERT_TRUE(controller->recentProjectURLs().has_value());
    EXPECT_TRUE(controller->recentProjectURLs()->isEmpty());
}

TEST_F(RecentProjectsTest, NotingKeepsOrderRemovesDuplicatesAndRespectsTheLimit)
{
    controller->limit = 3;
    const QString a = package("A.tavlo"), b = package("B.tavlo"), c = package("C.tavlo"), d = package("D.tavlo");
    makeReady();

    int changes = 0;
    // Each is closed again, so that opening it anew notes it anew.
    for (const QString& location : {a, b, c, a}) {
        open(location)->close();
        waitFor(app::kRecentProjectsDidChangeNotification, ++changes);
    }
    // The list grows as a, then b a, then c b a; noting a again moves it to the front and gives a
    // c b, with no second entry.
    EXPECT_EQ(storedItems(), bookmarksOf({a, c, b}));
    EXPECT_EQ(controller->safeRecentDocumentURLs(), urlsOf({a, c, b}));

    open(d);
    waitFor(app::kRecentProjectsDidChangeNotification, ++changes);
    // Adding d would make d a c b; the limit of 3 drops b, the oldest.
    EXPECT_EQ(storedItems(), bookmarksOf({d, a, c}));
    EXPECT_EQ(controller->safeRecentDocumentURLs(), urlsOf({d, a, c}));

    // The new-URL notice comes at once, the change after the file was written.
    const QStringList expected = {app::kRecentProjectsNewURLNotification, app::kRecentProjectsDidChangeNotification};
    // Five opens give five pairs. They do not interleave because the loop waits for each change
    // before it opens the next project.
    EXPECT_EQ(posted, expected + expected + expected + expected + expected);
    EXPECT_EQ(notedURLs, urlsOf({a, b, c, a, d}));
}

TEST_F(RecentProjectsTest, ResolutionDropsDeletedProjectsAndRefreshesMovedOnes)
{
    const QString kept = package("Kept.tavlo"), gone = package("Gone.tavlo"), moved = package("Moved.tavlo");
    // Written before makeReady, so the controller finds these three bookmarks when it loads the
    // list.
    app::RecentProjectsFile(filePath()).saveBookmarks(bookmarksOf({kept, gone, moved}));
    ASSERT_TRUE(QDir().rename(moved, path(QStringLiteral("Renamed.tavlo"))));
    ASSERT_TRUE(QDir(gone).removeRecursively());

    makeReady();
    const QString renamed = path(QStringLiteral("Renamed.tavlo"));
    // The bookmark of the renamed package still leads to it, so it stays in its place under the
    // new path, while the deleted one is dropped.
    EXPECT_EQ(controller->safeRecentDocumentURLs(), urlsOf({kept, renamed}));
    EXPECT_EQ(storedItems(), bookmarksOf({kept, renamed}));
    // Starts as true, so the false checked below must have come from the call. It shows that the
    // stored bookmark was made anew for the new path.
    bool stale = true;
    EXPECT_EQ(platform::resolveBookmarkData(storedItems().value(1), &stale), renamed);
    EXPECT_FALSE(stale);
}

TEST_F(RecentProjectsTest, DamagedFileReadsAsEmpty)
{
    struct Case {
        const char* name;
        QByteArray content;
    };
    // One entry of the wrong type beside a good one: the text is skipped and the bytes are kept,
    // so a bad entry does not cost the whole list.
    const QByteArray notData = platform::dataFromPropertyList(
        QVariantMap{{"items", QVariantList{QStringLiteral("text"), QByteArray("bookmark")}}});
    const QList<Case> cases = {
        {"not a property list", "garbage"},
        {"root is an array", platform::dataFromPropertyList(QVariantList{QByteArray("x")})},
        {"items not an array", platform::dataFromPropertyList(QVariantMap{{"items", 3}})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        write(filePath(), test.content);
        EXPECT_TRUE(storedItems().isEmpty());
    }
    write(filePath(), notData);
    EXPECT_EQ(storedItems(), QList<QByteArray>{QByteArray("bookmark")});
}

TEST_F(RecentProjectsTest, ClearingLeavesAnEmptyItemsArray)
{
    const QString a = package("A.tavlo");
    makeReady();
    open(a);
    waitFor(app::kRecentProjectsDidChangeNotification);
    controller->clearRecentDocuments(nullptr);
    // The first change came from opening the project, the second from clearing.
    waitFor(app::kRecentProjectsDidChangeNotification, 2);
    // Clearing keeps the file and empties it, unlike a start with an empty list, which writes
    // none.
    EXPECT_TRUE(QFile::exists(filePath()));
    EXPECT_TRUE(storedItems().isEmpty());
    EXPECT_TRUE(controller->safeRecentDocumentURLs().isEmpty());
    EXPECT_TRUE(controller->recentDocumentURLs().isEmpty());
}

TEST_F(RecentProjectsTest, UntitledAndRepositoryProjectsAreNeverNoted)
{
    makeReady();
    loadRepositories();
    controller->newDocumentWithBlankIdeaSpace(nullptr);
    // Goes over the six repository projects and the untitled one, and notes them directly, so the
    // refusal must lie in the controller and not in who calls it.
    for (platform::Document* document : controller->documents())
        controller->noteNewRecentDocument(document);
    // An absence cannot be awaited by name, so pending work is let through before the lists are
    // checked.
    drain();
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_TRUE(controller->recentDocumentURLs().isEmpty());
    EXPECT_FALSE(QFile::exists(filePath()));
}

TEST_F(RecentProjectsTest, NativeModeGetsReadyAfterTheWholeSecondsOfTheDelay)
{
    platform::ManualClock clock;
    platform::Clock::setCurrent(&clock);
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setBoolForKey(true, QStringLiteral("Recents Use Native"));
    defaults.setDoubleForKey(1.5, QStringLiteral("Project Center Load Delay"));
    const QString a = package("A.tavlo");

    controller->readyRecents();
    // Native mode has no file to read or write, hence no queue.
    EXPECT_EQ(controller->recentsQueue(), nullptr);
    clock.advance(999);
    EXPECT_TRUE(posted.isEmpty());
    // The delay of 1.5 seconds counts as 1: nothing is posted at 999 ms and the notice comes at
    // 1000 ms, not at 1500.
    clock.advance(1);
    EXPECT_EQ(posted, QStringList{app::kRecentProjectsReadyNotification});

    // Only the system list is kept.
    open(a);
    EXPECT_EQ(controller->safeRecentDocumentURLs(), urlsOf({a}));
    EXPECT_FALSE(QFile::exists(filePath()));
    // The clock is a local variable, so it must be uninstalled before it goes out of scope.
    platform::Clock::setCurrent(nullptr);
}

} // namespace
