// The Project Center registry and its file: lookups, membership, removing
// categories, relaunching from "Projects.plist", coalesced writes, damaged
// files and the recent projects.
#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectcenter/ProjectCenterImageManager.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "support/DocumentServicesStandIn.h"
#include "support/KeptDefaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <thread>

#include <unistd.h>

namespace {

using galleries::ProjectCenter;
using galleries::ProjectCenterCategory;
using galleries::ProjectCenterCategoryPtr;
using galleries::ProjectCenterProject;
using galleries::ProjectCenterProjectPtr;

const QString kTrackedProjectsKey = QStringLiteral("Tracked Projects");
const QString kCategoriesKey = QStringLiteral("Categories");

// Answers the recent list from a plain field that a test fills. The base class makes the object
// the shared document services while it exists, which its test asserts first.
class RecentProjectsStandIn : public tavlo::test::DocumentServicesStandIn {
public:
    QList<QUrl> existingRecentProjectURLs() const override { return recents; }
    QList<QUrl> recents;
};

// Works on the one shared center, but with a registry file in a temporary folder. A launch is
// imitated by reading that file again in the same process, so the center has to be emptied between
// tests by reading with no file there.
class ProjectCenterRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // A null value means the variable was not set, which TearDown tells apart from one set to
        // an empty string.
        m_dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("data"))));
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("projects"))));
        // The tests write and delete this path directly, so no test body runs unless it lies in
        // the temporary folder.
        ASSERT_TRUE(ProjectCenter::registryFilePath().startsWith(folder.path()));
        // Neither the files' tags nor the summaries take part here.
        for (const char* key : {"Project Center Verify Finder Tags", "Project Center Verify Categories",
                                "Project Center On Launch Load All Tracked"})
            platform::UserDefaults::standardUserDefaults().setBoolForKey(false, QString::fromLatin1(key));
        // Set before load(), so that writes scheduled from there on wait for this clock and not
        // for real time.
        platform::Clock::setCurrent(&clock);
        // Change notifications and coalesced writes from here on.
        center().load();
        relaunch();
    }

    void TearDown() override
    {
        // Runs every write still waiting before the file is deleted; one that came later would
        // create it again. The reread after the deletion then leaves the center empty for the next
        // test.
        clock.advance(10'000);
        QFile::remove(ProjectCenter::registryFilePath());
        relaunch();
        // The clock goes away with the fixture, so the global pointer is cleared once nothing here
        // needs the time any more.
        platform::Clock::setCurrent(nullptr);
        if (m_dataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_dataHome);
    }

    static ProjectCenter& center() { return ProjectCenter::sharedProjectCenter(); }

    // What a new launch reads; the run's pending writes are done first.
    void relaunch()
    {
        // A coalesced write waits for the next turn of the clock, and one millisecond is enough to
        // run it. Without this step the read could miss the latest changes.
        clock.advance(1);
        // Success is also expected where the file is absent or damaged. The assertion leaves just
        // this helper; the calling test goes on after a failure.
        ASSERT_TRUE(center().readCategories());
    }

    QString package(const QString& name)
    {
        const QString path = folder.filePath(QStringLiteral("projects/") + name + QStringLiteral(".tavlo"));
        QDir().mkpath(path);
        // Opening for writing creates an empty Project.plist, so the package is a folder with
        // something in it.
        QFile contents(path + QStringLiteral("/Project.plist"));
        contents.open(QIODevice::WriteOnly);
        return path;
    }

    // Reads the file from disk and not the center's state. A root that is not a dictionary comes
    // out as an empty map.
    static QVariantMap writtenFile()
    {
        return platform::readPropertyListFile(ProjectCenter::registryFilePath()).toMap();
    }

    // Keeps the order of the file; an entry without a uuid gives an empty string instead of being
    // skipped.
    static QStringList trackedUUIDsInFile()
    {
        QStringList uuids;
        for (const QVariant& form : writtenFile().value(kTrackedProjectsKey).toList())
            uuids.append(form.toMap().value(QStringLiteral("UUID")).toString());
        return uuids;
    }

    // Order is kept, so comparing with a list of titles also checks the order of the projects.
    static QStringList titles(const QList<ProjectCenterProjectPtr>& projects)
    {
        QStringList names;
        for (const ProjectCenterProjectPtr& project : projects)
            names.append(project->title());
        return names;
    }

    // Being categorized means belonging to the built-in category of all projects. It is narrower
    // than being tracked: a project can leave that category and still be found by its uuid.
    static bool isCategorized(const ProjectCenterProjectPtr& project)
    {
        return center().allProjectsCategory()->containsProject(project);
    }

    // Goes around the center, which learns of the new contents when relaunch() reads them.
    static void writeRegistryFile(const QByteArray& data)
    {
        QDir().mkpath(QFileInfo(ProjectCenter::registryFilePath()).path());
        QFile file(ProjectCenter::registryFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
    }

    QTemporaryDir folder;
    platform::ManualClock clock;
    // Names the defaults this suite changes: three are switched off in SetUp, the last one in the
    // test of the recent projects.
    tavlo::test::KeptDefaults kept{{QStringLiteral("Project Center Verify Finder Tags"),
                                    QStringLiteral("Project Center Verify Categories"),
                                    QStringLiteral("Project Center On Launch Load All Tracked"),
                                    QStringLiteral("Project Center Load Prior Recents")}};

private:
    QByteArray m_dataHome;
};

TEST_F(ProjectCenterRegistryTest, ProjectForURLTracksEachPackageOnce)
{
    const QUrl url = QUrl::fromLocalFile(package(QStringLiteral("Plan")));
    const ProjectCenterProjectPtr project = center().projectForURL(url);
    ASSERT_TRUE(project);
    // Compares pointers: the second lookup must return the very record made by the first, not an
    // equal one.
    EXPECT_EQ(center().projectForURL(url), project);
    EXPECT_EQ(center().projectForUUID(project->uuid()), project);
    EXPECT_TRUE(isCategorized(project));
    // Still one after two lookups, so a repeated lookup adds no second membership.
    EXPECT_EQ(center().allProjectsCategory()->projects().size(), 1);
    // The file need not exist.
    EXPECT_TRUE(center().projectForURL(QUrl::fromLocalFile(folder.filePath(QStringLiteral("Gone.tavlo")))));

    // An empty URL, a web address and a relative path each give no record; an absolute file path
    // is accepted even when nothing is there.
    const struct {
        const char* name;
        QUrl url;
    } refused[] = {
        {"none", QUrl()},
        {"not a file", QUrl(QStringLiteral("https://example.com/Plan.tavlo"))},
        {"a relative path", QUrl::fromLocalFile(QStringLiteral("projects/Plan.tavlo"))},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(center().projectForURL(c.url)) << c.name;
}

TEST_F(ProjectCenterRegistryTest, LookupsFromOtherThreadsMakeOneRecordPerPackage)
{
    const QUrl url = QUrl::fromLocalFile(package(QStringLiteral("Shared")));
    // Sized before the threads start and not resized after. Each thread writes its own element, so
    // the vector itself needs no lock.
    std::vector<ProjectCenterProjectPtr> answers(8);
    std::vector<std::thread> threads;
    // The index is captured by value, as the loop changes it while earlier threads may still be
    // running.
    for (size_t i = 0; i < answers.size(); ++i)
        threads.emplace_back([&, i] { answers[i] = center().projectForURL(url); });
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_TRUE(answers.front());
    for (const ProjectCenterProjectPtr& answer : answers)
        EXPECT_EQ(answer, answers.front());
    // Equal answers alone would not rule out a spare record left in the registry by a lost race,
    // so the totals are checked too.
    EXPECT_EQ(center().trackedProjects().size(), 1);
    EXPECT_EQ(center().projectForUUID(answers.front()->uuid()), answers.front());
    EXPECT_EQ(center().allProjectsCategory()->projects().size(), 1);
}

TEST_F(ProjectCenterRegistryTest, CategoriesAreFoundByUUIDAndByTitleInAnyCase)
{
    const ProjectCenterCategoryPtr work = center().addCategoryWithTitle(QStringLiteral("Work"));
    // The built-in categories have fixed words as their uuids, and these differ from the titles
    // tried in the table below.
    EXPECT_EQ(center().categoryForUUID(QStringLiteral("All Projects")), center().allProjectsCategory());
    EXPECT_EQ(center().categoryForUUID(QStringLiteral("Most Recent")), center().mostRecentCategory());
    EXPECT_EQ(center().categoryForUUID(work->uuid()), work);
    EXPECT_FALSE(center().categoryForUUID(QString()));
    EXPECT_FALSE(center().categoryForUUID(QStringLiteral("7F0C8A70-0000-0000-0000-000000000000")));

    // The whole title has to match, with case ignored: Wor finds nothing, and neither does an
    // empty title.
    const struct {
        const char* asked;
        bool found;
    } cases[] = {
        {"work", true}, {"WORK", true}, {"Work", true}, {"Wor", false}, {"", false},
        // The built-in ones are never among the titled.
        {"Recently Opened", false}, {"All Categorized Projects", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(center().categoryForTitle(QString::fromUtf8(c.asked)), c.found ? work : nullptr) << c.asked;
}

TEST_F(ProjectCenterRegistryTest, LeavingTheLastCategoryDropsAProjectFromAllCategorizedProjects)
{
    const struct {
        const char* name;
        // Puts the project into a second place: Home in the first two rows, but Work in the rows
        // from Recently Opened, where no other category was given.
        bool alsoHome;
        bool fromRecent;
        bool stillCategorized;
    } cases[] = {
        {"Work was its last category", false, false, false},
        {"Home still holds it", true, false, true},
        {"from Recently Opened, no category holds it", false, true, false},
        {"from Recently Opened, Work holds it", true, true, true},
    };
    // Numbers the packages so that each case has a path of its own and does not meet an earlier
    // case's record.
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectCenterCategoryPtr work = center().addCategoryWithTitle(QStringLiteral("Work"));
        const ProjectCenterCategoryPtr home = center().addCategoryWithTitle(QStringLiteral("Home"));
        const QUrl url = QUrl::fromLocalFile(package(QStringLiteral("Case %1").arg(++number)));
        const ProjectCenterProjectPtr project = center().projectForURL(url);
        if (c.fromRecent) {
            // Membership in Recently Opened does not count as a category. With nothing else
            // holding the project, leaving it also ends its place among all projects.
            center().mostRecentCategory()->addProject(project);
            if (c.alsoHome)
                center().addProjectToCategory(project, work);
            center().removeProjectFromCategory(project, center().mostRecentCategory());
        } else {
            center().addProjectToCategory(project, work);
            if (c.alsoHome)
                center().addProjectToCategory(project, home);
            center().removeProjectFromCategory(project, work);
            EXPECT_FALSE(work->containsProject(project));
        }
        EXPECT_EQ(isCategorized(project), c.stillCategorized);
        // Dropping out of the categories does not forget the record at once; it is left out when
        // the file is written.
        EXPECT_EQ(center().projectForUUID(project->uuid()), project) << "stays tracked this run";
        // And so after a relaunch.
        relaunch();
        // projectForURL makes a record for any absolute file path, so its answer is true in every
        // row. What decides is whether the old uuid is still in the file.
        EXPECT_EQ(bool(center().projectForURL(url)) && trackedUUIDsInFile().contains(project->uuid()),
                  c.stillCategorized);
        QFile::remove(ProjectCenter::registryFilePath());
        relaunch();
    }
}

TEST_F(ProjectCenterRegistryTest, ARemovedPackagedCategoryReturnsHidden)
{
    const QString packagedUUID = QStringLiteral("0D7C3C84-5A48-4E55-9B47-3C3E0A6D1F10");
    // The category is planted through the file, because one made with addCategoryWithTitle counts
    // as the user's own and would be removed for good.
    writeRegistryFile(platform::dataFromPropertyList(QVariantMap{
        {kCategoriesKey,
         QVariantMap{{packagedUUID, QVariantMap{{QStringLiteral("UUID"), packagedUUID},
                                                {QStringLiteral("Title"), QStringLiteral("Clients")},
                                                {QStringLiteral("Packaged"), true},
                                                {QStringLiteral("Projects"), QVariantList()}}}}}}));
    relaunch();
    const ProjectCenterCategoryPtr clients = center().categoryForUUID(packagedUUID);
    ASSERT_TRUE(clients);
    ASSERT_TRUE(clients->isCategoryPackaged());
    const ProjectCenterCategoryPtr mine = center().addCategoryWithTitle(QStringLiteral("Mine"));
    const QString mineUUID = mine->uuid();

    // The same call has two outcomes: the packaged category is kept as hidden, the user's own one
    // disappears. The test's pointers keep both objects alive for the checks.
    center().removeCategory(clients);
    center().removeCategory(mine);
    EXPECT_TRUE(clients->isCategoryHidden());
    EXPECT_EQ(center().userDeletedCategories(), QList<ProjectCenterCategoryPtr>{clients});
    EXPECT_TRUE(center().categories().isEmpty());
    // The clock has not moved since the removals, so this shows they write at once and do not wait
    // for the next turn.
    const QVariantMap written = writtenFile().value(kCategoriesKey).toMap();
    EXPECT_EQ(written.keys(), QStringList{packagedUUID}) << "a user-made category leaves the file";
    EXPECT_EQ(written.value(packagedUUID).toMap().value(QStringLiteral("Hidden")), QVariant(true));
    // The entry now carries Hidden without Packaged, so the relaunch below has to recognise it by
    // the hidden mark alone.
    EXPECT_FALSE(written.value(packagedUUID).toMap().contains(QStringLiteral("Packaged")));

    relaunch();
    ASSERT_EQ(center().userDeletedCategories().size(), 1);
    EXPECT_EQ(center().userDeletedCategories().first()->uuid(), packagedUUID);
    EXPECT_TRUE(center().categories().isEmpty());
    // A hidden category is reached through userDeletedCategories(); lookups by uuid and by title
    // both pass over it.
    EXPECT_FALSE(center().categoryForUUID(packagedUUID));
    EXPECT_FALSE(center().categoryForTitle(QStringLiteral("Clients")));
    EXPECT_FALSE(center().categoryForUUID(mineUUID));
}

TEST_F(ProjectCenterRegistryTest, ARecordWhoseBookmarkAndPathFailIsGoneAfterARelaunch)
{
    const ProjectCenterCategoryPtr work = center().addCategoryWithTitle(QStringLiteral("Work"));
    const QString gone = package(QStringLiteral("Gone"));
    const QString kept = package(QStringLiteral("Kept"));
    const QString moved = package(QStringLiteral("Moved"));
    // Only the uuids are kept, since the relaunch builds new records and the old pointers would
    // say nothing about them.
    const QString goneUUID = center().addProjectWithURLToCategory(QUrl::fromLocalFile(gone), work)->uuid();
    const QString keptUUID = center().addProjectWithURLToCategory(QUrl::fromLocalFile(kept), work)->uuid();
    const QString movedUUID = center().addProjectWithURLToCategory(QUrl::fromLocalFile(moved), work)->uuid();
    // Written while all three packages are still in place, so that the file holds a usable
    // bookmark for each before one is deleted and one renamed.
    ASSERT_TRUE(center().writeCategories());
    ASSERT_TRUE(QDir(gone).removeRecursively());
    const QString renamed = folder.filePath(QStringLiteral("projects/Renamed.tavlo"));
    ASSERT_TRUE(QDir().rename(moved, renamed));

    relaunch();
    EXPECT_FALSE(center().projectForUUID(goneUUID));
    ASSERT_TRUE(center().projectForUUID(keptUUID));
    ASSERT_TRUE(center().projectForUUID(movedUUID));
    EXPECT_EQ(center().projectForUUID(movedUUID)->projectURL(), QUrl::fromLocalFile(renamed))
        << "the bookmark follows a renamed package";
    const ProjectCenterCategoryPtr reread = center().categoryForTitle(QStringLiteral("Work"));
    ASSERT_TRUE(reread);
    // The title follows the new place as well: the record added as Moved now reads Renamed, in its
    // old position after Kept.
    EXPECT_EQ(titles(reread->projects()), (QStringList{"Kept", "Renamed"}));

    // The stale bookmark asks for a write on the next turn.
    const quint64 writes = center().writeCount();
    // Reading alone wrote nothing. The turn of the clock runs the one write, which drops the
    // deleted package and keeps the renamed one under its old uuid.
    clock.advance(1);
    EXPECT_EQ(center().writeCount(), writes + 1);
    EXPECT_FALSE(trackedUUIDsInFile().contains(goneUUID));
    EXPECT_TRUE(trackedUUIDsInFile().contains(movedUUID));
}

TEST_F(ProjectCenterRegistryTest, AnEmptyRegistryWritesNothing)
{
    // The center does not read this text, as no relaunch follows. It is there to show that
    // refusing to write also leaves the existing file untouched.
    writeRegistryFile("what was here");
    const quint64 writes = center().writeCount();
    EXPECT_FALSE(center().writeCategories());
    EXPECT_EQ(center().writeCount(), writes);
    QFile file(ProjectCenter::registryFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("what was here"));
}

TEST_F(ProjectCenterRegistryTest, TenChangesInOneTurnWriteOnce)
{
    const ProjectCenterCategoryPtr work = center().addCategoryWithTitle(QStringLiteral("Work"));
    // Counted after the category was added, because adding one writes by itself and would spoil
    // the sum.
    const quint64 writes = center().writeCount();
    QStringList added;
    for (int i = 0; i < 10; ++i) {
        added.append(QStringLiteral("Project %1").arg(i));
        center().addProjectWithURLToCategory(QUrl::fromLocalFile(package(added.last())), work);
    }
    EXPECT_EQ(center().writeCount(), writes) << "nothing is written within the turn";
    clock.advance(1);
    EXPECT_EQ(center().writeCount(), writes + 1);
    // A long step would run any further write left waiting; the count must stay at one for all ten
    // additions.
    clock.advance(5000);
    EXPECT_EQ(center().writeCount(), writes + 1);
    relaunch();
    // The order of adding survives the file, Project 0 to Project 9. The lower-case title relies
    // on the lookup ignoring case.
    EXPECT_EQ(titles(center().categoryForTitle(QStringLiteral("work"))->projects()), added);
}

TEST_F(ProjectCenterRegistryTest, AChangeMadeJustBeforeTheQuitIsWritten)
{
    // A launch of its own, so the quit is watched.
    center().setup();
    center().load();
    galleries::ProjectCenterImageManager::sharedManager().setLaunchInProgress(false);
    const ProjectCenterCategoryPtr work = center().addCategoryWithTitle(QStringLiteral("Work"));
    // The category's own write is already counted here, so the one expected below belongs to the
    // project added next.
    const quint64 writes = center().writeCount();
    center().addProjectWithURLToCategory(QUrl::fromLocalFile(package(QStringLiteral("Last"))), work);
    // The clock stands still: only the quit can write it.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    // The exit has to come from inside the running loop, hence the timer: calling exit before exec
    // would have no effect. Leaving the loop is what makes Qt announce the quit.
    QCoreApplication::exec();
    EXPECT_EQ(center().writeCount(), writes + 1);
    // The addition had also scheduled a write for the next turn. Had the quit not dropped it, this
    // step would write a second time.
    clock.advance(1);
    EXPECT_EQ(center().writeCount(), writes + 1) << "the waiting write was dropped";
    relaunch();
    EXPECT_EQ(titles(center().categoryForTitle(QStringLiteral("Work"))->projects()), QStringList{"Last"});
}

TEST_F(ProjectCenterRegistryTest, RenamingACategoryResortsTheCategoriesAndWritesOnTheNextTurn)
{
    const ProjectCenterCategoryPtr alpha = center().addCategoryWithTitle(QStringLiteral("Alpha"));
    const ProjectCenterCategoryPtr beta = center().addCategoryWithTitle(QStringLiteral("Beta"));
    QStringList originals;
    // The lambda refers to the local list, so the observer has to be removed before the test
    // returns.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("Category Name Changed"), nullptr, [&](const platform::Notification& notification) {
            originals.append(notification.userInfo.value(QStringLiteral("categoryOriginalTitle")).toString());
        });
    const quint64 writes = center().writeCount();
    // Alpha becomes Zulu and must move behind Beta. Beta is then set to its own title, which posts
    // all the same.
    alpha->setTitle(QStringLiteral("Zulu"));
    beta->setTitle(QStringLiteral("Beta"));
    EXPECT_EQ(originals, (QStringList{"Alpha", "Beta"})) << "the same title posts as well";
    EXPECT_EQ(center().categories(), (QList<ProjectCenterCategoryPtr>{beta, alpha}));
    // Both renames fall into one turn of the clock and share one write.
    clock.advance(1);
    EXPECT_EQ(center().writeCount(), writes + 1);
    // A category without a title tells nothing.
    auto untitled = std::make_shared<ProjectCenterCategory>();
    // There is no original title to report here, so the count of two from above must not change.
    untitled->setTitle(QStringLiteral("First"));
    EXPECT_EQ(originals.size(), 2);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(ProjectCenterRegistryTest, ATrashedProjectNeverJoinsRecentlyOpened)
{
    RecentProjectsStandIn documents;
    // Constructing the local object was enough to install it. It has to stay in scope for as long
    // as the center asks for recent projects.
    ASSERT_EQ(project::ProjectDocumentServices::shared(), &documents);
    // Follows the desktop trash layout: a folder named after the user's id, with the trashed items
    // under files.
    const QString trash = folder.filePath(QStringLiteral(".Trash-%1/files").arg(getuid()));
    QDir().mkpath(trash);
    const QUrl trashed = QUrl::fromLocalFile(trash + QStringLiteral("/Trashed.tavlo"));
    QDir().mkpath(trashed.toLocalFile());
    const QUrl recent = QUrl::fromLocalFile(package(QStringLiteral("Recent")));
    const QUrl newer = QUrl::fromLocalFile(package(QStringLiteral("Newer")));
    // The trashed package is offered twice, first through this list and then as a newly opened
    // document, and must be refused both ways.
    documents.recents = {recent, trashed};

    center().addProjectsFromOpenRecentList();
    center().newRecentDocument(trashed);
    center().newRecentDocument(newer);
    EXPECT_EQ(titles(center().mostRecentCategory()->projects()), (QStringList{"Recent", "Newer"}));
    EXPECT_FALSE(center().trackedProjects().contains(QString())) << "no record without a uuid";
    // It must not linger as a tracked record either, which a check of Recently Opened alone would
    // not show.
    for (const ProjectCenterProjectPtr& project : center().trackedProjects())
        EXPECT_NE(project->projectURL(), trashed);

    // Switched off, the list is not read.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(false, QStringLiteral("Project Center Load Prior Recents"));
    // The relaunch empties Recently Opened, so anything found there afterwards could only come
    // from the list that is now switched off.
    relaunch();
    center().addProjectsFromOpenRecentList();
    EXPECT_TRUE(center().mostRecentCategory()->projects().isEmpty());
}

// Outside input: each of these reads as no file at all, and the next write
// first moves it aside, unchanged.
TEST_F(ProjectCenterRegistryTest, ADamagedFileReadsAsAbsentAndIsKeptAsideBeforeTheNextWrite)
{
    const QString uuid = QStringLiteral("6A0B7E4C-35E4-4F6B-A0F2-97A52B1C2D31");
    // Twelve wraps around one empty dictionary make thirteen levels, and the root dictionary of
    // the file adds one more.
    QVariant deep = QVariantMap();
    for (int i = 0; i < 12; ++i)
        deep = QVariantMap{{QStringLiteral("x"), deep}};
    // Each row has a fault in the structure, and the whole file is refused for it, not just the
    // faulty entry. The last row is one byte over the limit: 16 times 1024 times 1024, plus 1.
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"not a property list", "<plist><dict><key>Tracked"},
        {"a list at the root", platform::dataFromPropertyList(QVariantList{QStringLiteral("x")})},
        {"\"Tracked Projects\" not a list",
         platform::dataFromPropertyList(QVariantMap{{kTrackedProjectsKey, QStringLiteral("x")}})},
        {"a tracked project not a dictionary",
         platform::dataFromPropertyList(QVariantMap{{kTrackedProjectsKey, QVariantList{qint64(3)}}})},
        {"\"Categories\" a list", platform::dataFromPropertyList(QVariantMap{{kCategoriesKey, QVariantList()}})},
        {"a member uuid that is a number",
         platform::dataFromPropertyList(QVariantMap{
             {kCategoriesKey, QVariantMap{{uuid, QVariantMap{{QStringLiteral("Title"), QStringLiteral("W")},
                                                             {QStringLiteral("Projects"), QVariantList{1}}}}}}})},
        {"nested too deep", platform::dataFromPropertyList(QVariantMap{{kCategoriesKey, deep}})},
        {"larger than 16 MiB", QByteArray((16 << 20) + 1, ' ')},
    };
    const QString aside = QFileInfo(ProjectCenter::registryFilePath()).dir().filePath(QStringLiteral("Projects (damaged).plist"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty result would mean the property list could not be built, and the case would then
        // test an empty file instead.
        ASSERT_FALSE(c.data.isEmpty());
        writeRegistryFile(c.data);
        relaunch();
        EXPECT_TRUE(center().categories().isEmpty());
        EXPECT_TRUE(center().trackedProjects().isEmpty());
        // Adding a category writes at once, and that write is what moves the damaged file aside.
        center().addCategoryWithTitle(QStringLiteral("Work"));
        QFile kept(aside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // Compared as a plain bool, so a failure does not print up to 16 MiB of data.
        EXPECT_EQ(kept.readAll() == c.data, true) << "kept as it was";
        EXPECT_EQ(writtenFile().value(kCategoriesKey).toMap().size(), 1);
        // The copy and the new file both go, so the next case cannot pass on what this one left
        // behind.
        QFile::remove(aside);
        QFile::remove(ProjectCenter::registryFilePath());
        relaunch();
    }
}

// Unlike a broken structure, a wrong value inside a well-formed entry costs only that value or
// that entry; the rest of the file is still read.
TEST_F(ProjectCenterRegistryTest, ValuesOfTheWrongKindAreIgnored)
{
    const QString plan = package(QStringLiteral("Plan"));
    const QString uuid = QStringLiteral("1B2C3D4E-5F60-4718-8293-A4B5C6D7E8F9");
    const auto form = [](const QVariantMap& values) { return QVariant(values); };
    // Of the three records one survives: the first has a valid uuid and an absolute path. The
    // second has a relative path, and the third neither a uuid nor a path that is text.
    writeRegistryFile(platform::dataFromPropertyList(QVariantMap{
        {kTrackedProjectsKey,
         QVariantList{
             form({{QStringLiteral("UUID"), uuid},
                   {QStringLiteral("LastKnownPath"), plan},
                   {QStringLiteral("StatusShouldIgnoreTasks"), QStringLiteral("YES")},
                   {QStringLiteral("Bookmark"), QStringLiteral("not data")}}),
             // A relative path names nothing.
             form({{QStringLiteral("UUID"), QStringLiteral("2B2C3D4E-5F60-4718-8293-A4B5C6D7E8F9")},
                   {QStringLiteral("LastKnownPath"), QStringLiteral("projects/Plan.tavlo")}}),
             form({{QStringLiteral("UUID"), QStringLiteral("not a uuid")},
                   {QStringLiteral("LastKnownPath"), qint64(7)}}),
         }},
        {kCategoriesKey,
         QVariantMap{{QStringLiteral("any"),
                      QVariantMap{{QStringLiteral("UUID"), QStringLiteral("Most Recent")},
                                  {QStringLiteral("Title"), QStringLiteral("Work")},
                                  {QStringLiteral("Hidden"), QStringLiteral("YES")},
                                  {QStringLiteral("Projects"),
                                   QVariantList{uuid, QStringLiteral("3B2C3D4E-5F60-4718-8293-A4B5C6D7E8F9")}}}}}}}));
    relaunch();
    ASSERT_EQ(center().trackedProjects().size(), 1);
    const ProjectCenterProjectPtr project = center().projectForUUID(uuid);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->projectURL(), QUrl::fromLocalFile(plan)) << "the last known path without a bookmark";
    // The text YES is not taken as true; neither this flag nor the category's Hidden accepts a
    // string.
    EXPECT_FALSE(project->statusShouldIgnoreTasks());
    ASSERT_EQ(center().categories().size(), 1);
    const ProjectCenterCategoryPtr work = center().categories().first();
    // The category is kept but under another uuid. Otherwise a file could put its own category in
    // the place of Recently Opened.
    EXPECT_NE(work->uuid(), QStringLiteral("Most Recent")) << "a built-in uuid is not taken";
    EXPECT_FALSE(work->isCategoryHidden());
    EXPECT_EQ(work->projects(), QList<ProjectCenterProjectPtr>{project}) << "an unknown member is dropped";
}

TEST_F(ProjectCenterRegistryTest, RecordsWriteTheirFormsAsTheyReadThem)
{
    const QString plan = package(QStringLiteral("Plan"));
    const ProjectCenterProjectPtr project = center().projectForURL(QUrl::fromLocalFile(plan));
    QVariantMap written = project->propertyListRepresentation();
    // A flag that is off is left out of the form, and the reading side takes its absence as off,
    // which is checked further down.
    EXPECT_FALSE(written.contains(QStringLiteral("StatusShouldIgnoreTasks")));
    EXPECT_EQ(written.value(QStringLiteral("UUID")), QVariant(project->uuid()));
    EXPECT_EQ(written.value(QStringLiteral("Bookmark")).typeId(), QMetaType::QByteArray);
    project->setStatusShouldIgnoreTasks(true);
    written = project->propertyListRepresentation();
    EXPECT_EQ(written.value(QStringLiteral("StatusShouldIgnoreTasks")), QVariant(true));

    // Built directly from the form and not through the center, so it is a second object with the
    // same uuid and path. The duplicate check below needs exactly that.
    const ProjectCenterProjectPtr reread = ProjectCenterProject::projectCenterProjectWithPropertyList(written);
    EXPECT_EQ(reread->uuid(), project->uuid());
    EXPECT_EQ(reread->projectURL(), project->projectURL());
    EXPECT_TRUE(reread->statusShouldIgnoreTasks());
    written.remove(QStringLiteral("StatusShouldIgnoreTasks"));
    EXPECT_FALSE(ProjectCenterProject::projectCenterProjectWithPropertyList(written)->statusShouldIgnoreTasks());

    // Members are unique by path, and an index at the end inserts nothing.
    auto category = ProjectCenterCategory::projectCenterCategoryWithTitle(QStringLiteral("Work"));
    EXPECT_TRUE(category->addProject(project));
    // The object differs from the member already there, so comparing pointers would let it in.
    EXPECT_FALSE(category->addProject(reread)) << "the same path";
    // With one member the index is 1, just past the last. The project itself is new, so it is the
    // index that gets it refused; addProject is the way to append.
    EXPECT_FALSE(category->addProjectAtIndex(center().projectForURL(QUrl::fromLocalFile(package(QStringLiteral("B")))),
                                             unsigned(category->projects().size())));
    EXPECT_EQ(category->projects().size(), 1);

    // Without a location a record writes what it read, and its title falls
    // back on the last known path.
    auto lost = ProjectCenterProject::projectCenterProjectWithPropertyList(
        {{QStringLiteral("UUID"), QStringLiteral("4B2C3D4E-5F60-4718-8293-A4B5C6D7E8F9")},
         {QStringLiteral("LastKnownPath"), folder.filePath(QStringLiteral("Lost:Found.tavlo"))}});
    // There is no bookmark and nothing at the last known path, so the record exists without a
    // location.
    EXPECT_TRUE(lost->projectURL().isEmpty());
    // The suffix is dropped and the colon of the file name is shown as a slash.
    EXPECT_EQ(lost->title(), QStringLiteral("Lost/Found"));
    // With no location to build a fresh form from, the stored one is handed back unchanged, so
    // writing does not lose what was read.
    EXPECT_EQ(lost->propertyListRepresentation(), lost->oldPropertyListRepresentation());
    EXPECT_EQ(std::make_shared<ProjectCenterProject>()->title(), QStringLiteral("Unknown Project"));
}

} // namespace
