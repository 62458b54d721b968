/*
 * Checks that ProjectCenter keeps category memberships and the tags on project files in step, both
 * ways: tags written from category titles, and memberships made from tags read off disk. The
 * fixture uses real packages in a test folder but one shared center, so whatever a test adds to
 * the center stays there until TearDown takes it out. Tests build tagged packages, call the
 * center, then read the tags back from disk and ask the center what it tracks. Tag writes are
 * counted from log lines that a sink collects between SetUp and TearDown. The folder search
 * reports its end by notification, so its test has to run the event loop.
 */
#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectcenter/ProjectCenterFinderTagSearch.h"

#include "platform/ExtendedAttributes.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "support/EventLoopWait.h"
#include "support/FolderFixture.h"
#include "support/KeptDefaults.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QScopeGuard>
#include <QUuid>

#include <mutex>

#include <unistd.h>

namespace {

using galleries::ProjectCenter;
using galleries::ProjectCenterCategoryPtr;
using galleries::ProjectCenterProjectPtr;

const QString kPrefixKey = QStringLiteral("Project Category Tag Prefix");

ProjectCenter& center()
{
    // The center is shared by the whole test process, so state left by one test is visible to the
    // next.
    return ProjectCenter::sharedProjectCenter();
}

// Gives each test tagged packages, unique category titles and a count of tag writes, and
// afterwards removes from the shared center what the test put there.
class ProjectCenterFinderTagsTest : public tavlo::test::FolderFixture {
protected:
    // Writes one tag to a probe folder to learn whether tags work here. Only the status
    // Unsupported skips the test; a write that fails for another reason lets it go on, so a real
    // error shows up as a failure. A skip returns before the log sink is set, and TearDown still
    // runs, finding its lists empty.
    void SetUp() override
    {
        QDir().mkpath(path("probe"));
        platform::ExtendedAttributeStatus status = platform::ExtendedAttributeStatus::Ok;
        if (!platform::setFileTagNames(path("probe"), {"probe"}, nullptr, &status)
            && status == platform::ExtendedAttributeStatus::Unsupported)
            GTEST_SKIP() << "the test folder's file system keeps no user attributes, so no tags";
        platform::setLogSink([this](const QString& line) {
            // The lock lets a line be logged on one thread while tagWrites counts on another.
            std::lock_guard lock(m_logMutex);
            m_logLines << line;
        });
    }

    void TearDown() override
    {
        // The sink goes first because its lambda holds this fixture's pointer and appends to
        // m_logLines; a line logged after the fixture is destroyed would write to dead memory. It
        // also means the removals below are not recorded.
        platform::setLogSink({});
        for (const ProjectCenterCategoryPtr& category : m_madeCategories)
            center().removeCategory(category);
        // Catches categories that the code under test made from a tag, which the tests never added
        // through category(). Matching ignores case because a tag may carry the title in other
        // letters, as with the upper-cased Clients tag.
        for (const ProjectCenterCategoryPtr& category : center().categories())
            if (m_titles.contains(category->title(), Qt::CaseInsensitive))
                center().removeCategory(category);
        // Projects are recognised by their path lying under the test folder, so projects tracked
        // for other places stay.
        for (const ProjectCenterProjectPtr& project : center().allProjectsCategory()->projects())
            if (project->projectURL().toLocalFile().startsWith(m_folder.path()))
                center().removeProject(project);
    }

    // A project package carrying these tags.
    QUrl package(const QString& relative, const QStringList& tags = {})
    {
        const QString location = path(relative);
        EXPECT_TRUE(QDir().mkpath(location));
        // Without tags nothing is written at all, so the package has no tag attribute instead of
        // an empty one.
        if (!tags.isEmpty())
            EXPECT_TRUE(platform::setFileTagNames(location, tags));
        return QUrl::fromLocalFile(location);
    }

    // Reads the file itself instead of asking ProjectCenter, so a test sees the stored form, such
    // as the replaced comma in a title.
    static QStringList tagsOf(const QUrl& url) { return platform::fileTagNames(url.toLocalFile()); }

    // A title no other test uses, made into a category the test removes.
    QString title(const QString& base)
    {
        // Adds eight hex digits, giving for example "Work 3f9a01bc". WithoutBraces matters: with
        // braces, the first of the eight characters would be the brace.
        const QString unique = base + QLatin1Char(' ') + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
        // Recorded even if no category is ever made, so that TearDown finds one created from a tag
        // with this title.
        m_titles << unique;
        return unique;
    }

    // Creates the category right away and remembers the object for TearDown. Pass a result of
    // title(), so that it can't meet a category of the same name in the shared center.
    ProjectCenterCategoryPtr category(const QString& unique)
    {
        ProjectCenterCategoryPtr made = center().addCategoryWithTitle(unique);
        m_madeCategories << made;
        return made;
    }

    // The count runs from SetUp on and is never reset, so tests compare it before and after a
    // step. It depends on the exact wording of the log message: if that text changes, the count
    // stays at zero. A failed attempt can count too, as the test of failed writes shows.
    int tagWrites()
    {
        std::lock_guard lock(m_logMutex);
        int writes = 0;
        for (const QString& line : m_logLines)
            writes += line.contains(QLatin1String("Finder Tags now associated with project")) ? 1 : 0;
        return writes;
    }

    // A null category answers false, so the result of categoryForTitle can be passed straight in
    // and a missing category fails the expectation instead of crashing.
    static bool holds(const ProjectCenterCategoryPtr& category, const ProjectCenterProjectPtr& project)
    {
        return category && category->containsProject(project);
    }

    // Looks through the tracked projects without asking the center for a project at that URL, so
    // the check itself can't cause one to be registered. Paths are compared as text, so a path
    // through a link does not match its target.
    static ProjectCenterProjectPtr trackedAt(const QUrl& url)
    {
        for (const ProjectCenterProjectPtr& project : center().trackedProjects())
            if (project->projectURL().toLocalFile() == url.toLocalFile())
                return project;
        return nullptr;
    }

    // Lists the user defaults these tests write: the prefix, the reapply switch and the search
    // scope. A test that writes another setting should add its key here.
    tavlo::test::KeptDefaults m_kept{{kPrefixKey, QStringLiteral("Verify Finder Tags Can Reapply"),
                                      galleries::kFinderTagSearchScopeKey}};
    // Titles handed out by title(), whether or not a category with that title exists.
    QStringList m_titles;
    QList<ProjectCenterCategoryPtr> m_madeCategories;

private:
    // Guards m_logLines, which the log sink fills and tagWrites reads.
    std::mutex m_logMutex;
    QStringList m_logLines;
};

TEST_F(ProjectCenterFinderTagsTest, CategoryTagsAreThePrefixAndTheTitleAndOtherTagsAreTheirOwnTitle)
{
    struct Case {
        const char* prefix; // null: the setting absent
        const char* title;
        const char* tag;
    };
    const QList<Case> cases = {
        {nullptr, "Clients", "Tavlo Clients"},
        {"Proj: ", "Clients", "Proj: Clients"},
        // Without text every tag would be a category tag.
        {"", "Clients", "Tavlo Clients"},
        {"  ", "Clients", "Tavlo Clients"},
    };
    // Each prefix is checked in both directions: with "Proj: ", the title Clients gives the tag
    // "Proj: Clients", and that tag gives back Clients. A tag without the prefix, Urgent, comes
    // back whole.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.prefix ? test.prefix : "<absent>");
        if (test.prefix)
            platform::UserDefaults::standardUserDefaults().setObjectForKey(QString::fromUtf8(test.prefix), kPrefixKey);
        else
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(kPrefixKey);
        EXPECT_EQ(ProjectCenter::finderTagForCategoryTitle(test.title), QString::fromUtf8(test.tag));
        EXPECT_EQ(ProjectCenter::categoryTitleForFinderTag(test.tag), QString::fromUtf8(test.title));
        EXPECT_EQ(ProjectCenter::categoryTitleForFinderTag("Urgent"), "Urgent");
    }
    // The last case left a blank prefix set; removing it puts the checks below on the default,
    // "Tavlo ".
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(kPrefixKey);
    // Case-sensitive: "tavlo Clients" is no category tag.
    EXPECT_EQ(ProjectCenter::categoryTitleForFinderTag("tavlo Clients"), "tavlo Clients");
    // Of the four tags two start with the exact prefix, and they come back in the file's order
    // with the prefix still on.
    const QUrl file = package("Plan.tavlo", {"Urgent", "tavlo Clients", "Tavlo Work", "Tavlo Home"});
    EXPECT_EQ(ProjectCenter::categoryFinderTagsAssociatedWithProjectAtURL(file),
              QStringList({"Tavlo Work", "Tavlo Home"}));
    // A null URL and a package without tags both give an empty list, not an error.
    EXPECT_TRUE(ProjectCenter::finderTagsAssociatedWithProjectAtURL(QUrl()).isEmpty());
    EXPECT_TRUE(ProjectCenter::finderTagsAssociatedWithProjectAtURL(package("Untagged.tavlo")).isEmpty());
}

// Each write keeps the other tags where they were, and a write that would
// change nothing is not made.
TEST_F(ProjectCenterFinderTagsTest, UrgentSurvivesEveryWriteInItsPlace)
{
    const QUrl file = package("Plan.tavlo", {"Red", "Urgent", "Tavlo Old"});
    // One change to the shared file, the full tag list expected afterwards, and whether a write
    // should have been logged.
    struct Step {
        const char* name;
        std::function<void()> change;
        QStringList tags;
        bool writes;
    };
    // The steps build on each other: each starts from the tags the previous one left, so moving or
    // dropping one changes what the later ones must expect. New tags go to the end, and a rename
    // takes the old tag out and appends the new one, which is why Work comes before New after Old
    // is renamed. Renaming a tag the file lacks still adds the new one, as with Late. The set step
    // replaces the whole list, other tags included.
    const QList<Step> steps = {
        {"add two", [&] { ProjectCenter::addFinderTagsForCategoryTitles({"Clients", "Work"}, file); },
         {"Red", "Urgent", "Tavlo Old", "Tavlo Clients", "Tavlo Work"}, true},
        {"add one it has", [&] { ProjectCenter::addFinderTagsForCategoryTitles({"Clients"}, file); },
         {"Red", "Urgent", "Tavlo Old", "Tavlo Clients", "Tavlo Work"}, false},
        {"add nothing", [&] { ProjectCenter::addFinderTagsForCategoryTitles({}, file); },
         {"Red", "Urgent", "Tavlo Old", "Tavlo Clients", "Tavlo Work"}, false},
        {"remove", [&] { ProjectCenter::removeFinderTagForCategoryTitle("Clients", file); },
         {"Red", "Urgent", "Tavlo Old", "Tavlo Work"}, true},
        {"remove one it lacks", [&] { ProjectCenter::removeFinderTagForCategoryTitle("Clients", file); },
         {"Red", "Urgent", "Tavlo Old", "Tavlo Work"}, false},
        {"rename", [&] { ProjectCenter::renameFinderTagWithCategoryTitle("Old", "New", file); },
         {"Red", "Urgent", "Tavlo Work", "Tavlo New"}, true},
        {"rename onto a tag it has", [&] { ProjectCenter::renameFinderTagWithCategoryTitle("Gone", "Work", file); },
         {"Red", "Urgent", "Tavlo Work", "Tavlo New"}, true},
        {"rename one it lacks", [&] { ProjectCenter::renameFinderTagWithCategoryTitle("Gone", "Late", file); },
         {"Red", "Urgent", "Tavlo Work", "Tavlo New", "Tavlo Late"}, true},
        {"set", [&] { EXPECT_TRUE(ProjectCenter::setFinderTagsToProjectAtURL({"Tavlo A", "Urgent"}, file)); },
         {"Tavlo A", "Urgent"}, true},
        {"remove the category tags", [&] { ProjectCenter::removeCategoryFinderTagsForProjectAtURL(file); },
         {"Urgent"}, true},
        {"remove the category tags it lacks", [&] { ProjectCenter::removeCategoryFinderTagsForProjectAtURL(file); },
         {"Urgent"}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Taken anew for each step, because the count includes the writes of the steps before it.
        const int before = tagWrites();
        step.change();
        EXPECT_EQ(tagsOf(file), step.tags);
        EXPECT_EQ(tagWrites() - before, step.writes ? 1 : 0);
    }
}

TEST_F(ProjectCenterFinderTagsTest, ATitleWithACommaKeepsOneTagAndGivesBackItsTitle)
{
    const QUrl file = package("Plan.tavlo", {"Urgent"});
    ProjectCenter::addFinderTagsForCategoryTitles({"A, B"}, file);
    // The comma is stored as the full-width U+FF0C, so the title stays a single tag on disk;
    // reading through ProjectCenter turns it back into a plain comma.
    EXPECT_EQ(tagsOf(file), QStringList({"Urgent", QStringLiteral("Tavlo A\uFF0C B")}));
    EXPECT_EQ(ProjectCenter::categoryFinderTagsAssociatedWithProjectAtURL(file), QStringList{"Tavlo A, B"});
    // Adding the same title again must find the stored form equal to the wanted one; comparing the
    // plain comma with the full-width one would write a second time.
    const int before = tagWrites();
    ProjectCenter::addFinderTagsForCategoryTitles({"A, B"}, file);
    EXPECT_EQ(tagWrites(), before);
    ProjectCenter::removeFinderTagForCategoryTitle("A, B", file);
    EXPECT_EQ(tagsOf(file), QStringList{"Urgent"});
}

TEST_F(ProjectCenterFinderTagsTest, AFailedWriteIsLoggedAndAnsweredNo)
{
    const QUrl gone = QUrl::fromLocalFile(path("Gone.tavlo"));
    EXPECT_FALSE(ProjectCenter::setFinderTagsToProjectAtURL({"Tavlo Work"}, gone));
    EXPECT_FALSE(ProjectCenter::setFinderTagsToProjectAtURL({"Tavlo Work"}, QUrl()));
    // Exactly one of the two refused calls reaches the log line that tagWrites looks for.
    EXPECT_EQ(tagWrites(), 1);
}

TEST_F(ProjectCenterFinderTagsTest, ATaggedFileJoinsItsCategoriesAndTheAllProjectsOne)
{
    // Three titles for three outcomes: a category that already exists, one that may be created,
    // and one whose creation is not allowed.
    const QString clients = title("Clients");
    const QString fresh = title("Fresh");
    const QString refused = title("Refused");
    const ProjectCenterCategoryPtr clientsCategory = category(clients);
    // The tag's title in another case finds the category.
    const QUrl file = package("Plan.tavlo", {"Urgent", "Tavlo " + clients.toUpper(), "Tavlo " + fresh});
    const QUrl other = package("Other.tavlo", {"Tavlo " + refused});
    const QUrl plain = package("Plain.tavlo", {"Urgent"});

    // The first flag allows missing categories to be created, the second allows memberships
    // without a matching tag to be removed.
    center().associateCategoriesUsingFinderTagsForFiles(QList<QUrl>{file}, true, false);
    // The same call also takes plain paths; this goes through that overload.
    center().associateCategoriesUsingFinderTagsForFiles(QStringList{other.toLocalFile(), plain.toLocalFile()},
                                                        false, false);

    const ProjectCenterProjectPtr project = trackedAt(file);
    ASSERT_TRUE(project);
    EXPECT_TRUE(center().allProjectsCategory()->containsProject(project));
    EXPECT_TRUE(holds(clientsCategory, project));
    const ProjectCenterCategoryPtr made = center().categoryForTitle(fresh);
    ASSERT_TRUE(made);
    // Finding the category by title may ignore case, so its own title is compared exactly as well.
    EXPECT_EQ(made->title(), fresh);
    EXPECT_TRUE(holds(made, project));
    // Creating not allowed: tracked, but in no new category.
    EXPECT_FALSE(center().categoryForTitle(refused));
    const ProjectCenterProjectPtr otherProject = trackedAt(other);
    ASSERT_TRUE(otherProject);
    // Being tracked alone does not count as being in a category here.
    EXPECT_TRUE(center().categoriesContainingProject(otherProject).isEmpty());
    // No category tags: not tracked at all.
    EXPECT_FALSE(trackedAt(plain));
    // The sync puts no tags on the files.
    EXPECT_EQ(tagsOf(file), QStringList({"Urgent", "Tavlo " + clients.toUpper(), "Tavlo " + fresh}));
    // The titles are the categories' own, not the upper-cased text of the tag, and the
    // all-projects category is left out although the project is in it. They are compared as sets
    // because their order doesn't matter here.
    const QStringList titles = center().categoryTitlesAssociatedWithProject(project);
    EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()), QSet<QString>({clients, fresh}));
}

TEST_F(ProjectCenterFinderTagsTest, WithRemovingAllowedAFileTaggedOnlyALeavesItsOtherCategories)
{
    const ProjectCenterCategoryPtr a = category(title("A"));
    const ProjectCenterCategoryPtr b = category(title("B"));
    const ProjectCenterCategoryPtr c = category(title("C"));
    const QUrl file = package("Plan.tavlo", {"Urgent"});
    const QUrl untagged = package("Untagged.tavlo");
    const ProjectCenterProjectPtr project = center().projectForURL(file);
    const ProjectCenterProjectPtr kept = center().projectForURL(untagged);
    for (const ProjectCenterCategoryPtr& member : {a, b, c}) {
        center().addProjectToCategory(project, member);
        center().addProjectToCategory(kept, member);
    }
    // Without all three memberships in place the removal checks below would prove nothing, so the
    // test stops here if one is missing.
    ASSERT_TRUE(holds(a, project) && holds(b, project) && holds(c, project));
    // Tags are set after the memberships, so the files start from known tags whatever joining a
    // category wrote to them.
    ASSERT_TRUE(platform::setFileTagNames(file.toLocalFile(), {"Urgent", "Tavlo " + a->title()}));
    platform::setFileTagNames(untagged.toLocalFile(), {});

    // Removing not allowed: nothing leaves.
    center().associateCategoriesUsingFinderTagsForFiles(QList<QUrl>{file, untagged}, true, false);
    EXPECT_TRUE(holds(a, project) && holds(b, project) && holds(c, project));

    // Same files and tags as before with removal now allowed, so the flag alone accounts for B and
    // C losing the project.
    center().associateCategoriesUsingFinderTagsForFiles(QList<QUrl>{file, untagged}, true, true);
    EXPECT_TRUE(holds(a, project));
    EXPECT_FALSE(holds(b, project));
    EXPECT_FALSE(holds(c, project));
    EXPECT_TRUE(center().allProjectsCategory()->containsProject(project));
    // The category's own removal leaves the file's tags alone.
    EXPECT_EQ(tagsOf(file), QStringList({"Urgent", "Tavlo " + a->title()}));
    // A file without category tags keeps its memberships.
    EXPECT_TRUE(holds(a, kept) && holds(b, kept) && holds(c, kept));
    EXPECT_EQ(center().categoryTitlesAssociatedWithProject(project), QStringList{a->title()});
}

TEST_F(ProjectCenterFinderTagsTest, BackupsAreNeverRegistered)
{
    tavlocore::TXProject::setProjectBackupsURL(QUrl::fromLocalFile(path("Backups")));
    // The backups folder is a process-wide setting; the guard clears it even when an ASSERT leaves
    // the test early.
    const auto restore = qScopeGuard([] { tavlocore::TXProject::setProjectBackupsURL(QUrl()); });
    const QString work = title("Work");
    const QUrl backup = package("Backups/Plan 2027-01-01.tavlo", {"Tavlo " + work});
    const QUrl deeper = package("Backups/Old/Plan.tavlo", {"Tavlo " + work});
    // Only the same letters at the start: no backup.
    const QUrl beside = package("Backups Old/Plan.tavlo", {"Tavlo " + work});
    // Linked points to the Backups folder, so a path through it names a backup without having
    // Backups in its text. Comparing path strings alone would miss it.
    ASSERT_EQ(::symlink(QFile::encodeName(path("Backups")).constData(), QFile::encodeName(path("Linked")).constData()),
              0);
    const QUrl throughLink = QUrl::fromLocalFile(path("Linked/Plan 2027-01-01.tavlo"));

    center().associateCategoriesUsingFinderTagsForFiles(QList<QUrl>{backup, deeper, throughLink}, true, true);
    EXPECT_FALSE(trackedAt(backup));
    EXPECT_FALSE(trackedAt(deeper));
    EXPECT_FALSE(trackedAt(throughLink));
    // Creating was allowed in the call, so a missing category means the backups' tags were not
    // used at all.
    EXPECT_FALSE(center().categoryForTitle(work));

    // The flags and tag are the same as for the backups; only the location differs, and this
    // package is registered.
    center().associateCategoriesUsingFinderTagsForFiles(QList<QUrl>{beside}, true, true);
    EXPECT_TRUE(trackedAt(beside));
    EXPECT_TRUE(center().categoryForTitle(work));
}

TEST_F(ProjectCenterFinderTagsTest, TheStartUpChecksAddMissingTagsOrReapplyThemAndFollowTheTags)
{
    const ProjectCenterCategoryPtr work = category(title("Work"));
    const ProjectCenterCategoryPtr home = category(title("Home"));
    const QUrl file = package("Plan.tavlo");
    const ProjectCenterProjectPtr project = center().projectForURL(file);
    center().addProjectToCategory(project, work);
    center().addProjectToCategory(project, home);
    const QStringList both = {"Tavlo " + work->title(), "Tavlo " + home->title()};
    QStringList titles = {work->title(), home->title()};
    // The titles follow the order of the center's category list, not the order of joining. The
    // unique endings make that order unknown beforehand, so the expectation is worked out from the
    // positions.
    EXPECT_EQ(center().categoryTitlesAssociatedWithProject(project),
              center().categories().indexOf(work) < center().categories().indexOf(home)
                  ? titles
                  : QStringList({home->title(), work->title()}));

    // Only adding: a stray category tag stays.
    ASSERT_TRUE(platform::setFileTagNames(file.toLocalFile(), {"Tavlo Stray", "Urgent"}));
    // With the switch absent, the check may add missing tags but not take any away.
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("Verify Finder Tags Can Reapply"));
    center().verifyFinderTagsForProjects({project});
    QStringList tags = tagsOf(file);
    // The two existing tags keep their places at the front; the two membership tags follow in
    // either order.
    EXPECT_EQ(tags.mid(0, 2), QStringList({"Tavlo Stray", "Urgent"}));
    EXPECT_EQ(QSet<QString>(tags.begin() + 2, tags.end()), QSet<QString>(both.begin(), both.end()));

    // Reapplying: the category tags are exactly the memberships.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(true, QStringLiteral("Verify Finder Tags Can Reapply"));
    center().verifyFinderTagsForProjects({project});
    tags = tagsOf(file);
    // The stray category tag stood first; once it is gone, Urgent moves up to the front and the
    // two membership tags come after it.
    EXPECT_EQ(tags.first(), "Urgent");
    EXPECT_EQ(QSet<QString>(tags.begin() + 1, tags.end()), QSet<QString>(both.begin(), both.end()));
    // The tags already match the memberships, so reapplying them must not write again.
    const int before = tagWrites();
    center().reapplyCategoryFinderTagsForProject(project);
    EXPECT_EQ(tagWrites(), before);

    // The category check follows the tags of the tracked files.
    const QString fromTag = title("From Tag");
    ASSERT_TRUE(platform::setFileTagNames(file.toLocalFile(), tags + QStringList{"Tavlo " + fromTag}));
    // The default-constructed project has no file set here; it goes along to check that such an
    // entry doesn't disturb the one with tags.
    center().verifyCategoriesForProjects({project, std::make_shared<galleries::ProjectCenterProject>()});
    EXPECT_TRUE(holds(center().categoryForTitle(fromTag), project));
}

// Needs no fixture: it turns setting strings into a scope and writes no files or user defaults.
TEST(ProjectCenterFinderTagSearchScope, HomeComputerAFolderOrNothing)
{
    tavlocore::TXProject::setProjectBackupsURL(QUrl::fromLocalFile(QDir::homePath() + "/Backups"));
    const auto restore = qScopeGuard([] { tavlocore::TXProject::setProjectBackupsURL(QUrl()); });
    const QString home = QDir::homePath();
    const QStringList system = {"/proc", "/sys", "/dev", "/run"};
    struct Case {
        QString setting;
        QStringList folders;
        QStringList excluded;
    };
    // The words home and computer work in any case, and an empty setting means home. Other values
    // are folders: the trailing slash is dropped and a leading tilde becomes the home folder.
    const QList<Case> cases = {
        {"home", {home}, {}},
        {"Home", {home}, {}},
        {"HOME", {home}, {}},
        {"", {home}, {}},
        {"computer", {"/"}, system},
        {"Computer", {"/"}, system},
        {"/srv/projects/", {"/srv/projects"}, {}},
        {"~/Work", {home + "/Work"}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.setting.toStdString());
        const platform::FileSearchScope scope = galleries::finderTagSearchScope(test.setting);
        EXPECT_EQ(scope.folders, test.folders);
        // The backups folder is excluded in each scope and comes last: for computer the list is
        // /proc, /sys, /dev, /run and then Backups in the home folder.
        EXPECT_EQ(scope.excludedFolders, test.excluded + QStringList{QDir::cleanPath(home + "/Backups")});
        // The walk's bounds.
        EXPECT_EQ(scope.maximumDepth, 24);
        EXPECT_EQ(scope.maximumEntries, 2'000'000);
        // The time limit is 20 seconds; together with the depth and entry limits it keeps a walk
        // from the root folder from running on without end.
        EXPECT_EQ(scope.timeLimitMilliseconds, 20'000);
    }
}

TEST_F(ProjectCenterFinderTagsTest, TheSearchAddsCategoriesFromTheTaggedFilesItFindsAndSaysWhenDone)
{
    const ProjectCenterCategoryPtr kept = category(title("Kept"));
    const QString found = title("Found");
    // The upper-case extension and the extra folder level check that the search goes into
    // subfolders and ignores the extension's case.
    const QUrl tagged = package("Scope/a/Plan.TAVLO", {"Urgent", "Tavlo " + found});
    const QUrl member = package("Scope/Member.tavlo", {"Tavlo " + found});
    const ProjectCenterProjectPtr memberProject = center().projectForURL(member);
    center().addProjectToCategory(memberProject, kept);
    // Leaves the file with the Found tag alone, so its membership in Kept has no tag behind it and
    // would be lost if the search removed memberships.
    platform::setFileTagNames(member.toLocalFile(), {"Tavlo " + found});
    const QUrl plain = package("Scope/Plain.tavlo", {"Urgent"});
    const QUrl outside = package("Outside/Far.tavlo", {"Tavlo " + found});

    int finished = 0;
    // Registered before the search starts, so its end can't be missed. The lambda counts in a
    // local variable by reference.
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        this, galleries::kAddCategoriesFromFinderTagsFinishedNotification, nullptr,
        [&](const platform::Notification& notification) {
            EXPECT_EQ(notification.object, nullptr);
            EXPECT_TRUE(notification.userInfo.isEmpty());
            ++finished;
        });
    // Declared after the counter, so it is destroyed first and the observer is gone before the
    // variable it counts in.
    const auto stopObserving =
        qScopeGuard([token] { platform::NotificationCenter::defaultCenter().removeObserverToken(token); });

    platform::UserDefaults::standardUserDefaults().setObjectForKey(path("Scope"), galleries::kFinderTagSearchScopeKey);
    center().addCategoriesFromFinderTags();
    // The call returns with the search still running; its end arrives while the event loop runs
    // below.
    EXPECT_TRUE(center().isSearching());
    ASSERT_TRUE(tavlo::test::runEventLoopUntil([&] { return finished > 0; }));
    EXPECT_FALSE(center().isSearching());

    const ProjectCenterCategoryPtr made = center().categoryForTitle(found);
    ASSERT_TRUE(made);
    m_madeCategories << made;
    ASSERT_TRUE(trackedAt(tagged));
    EXPECT_TRUE(holds(made, trackedAt(tagged)));
    // The member was tracked before the search, and the project object held since then is the one
    // that joins, not a second object for the same file.
    EXPECT_TRUE(holds(made, memberProject));
    // The search never removes.
    EXPECT_TRUE(holds(kept, memberProject));
    EXPECT_FALSE(trackedAt(plain));
    EXPECT_FALSE(trackedAt(outside));

    // Nothing found still says so; a stopped search says nothing.
    platform::UserDefaults::standardUserDefaults().setObjectForKey(path("Empty"), galleries::kFinderTagSearchScopeKey);
    // The Empty folder is never created, so this search covers a scope that doesn't exist, and it
    // must still report its end.
    center().addCategoriesFromFinderTags();
    ASSERT_TRUE(tavlo::test::runEventLoopUntil([&] { return finished > 1; }));
    // Started and stopped without running the event loop in between, so the search has no chance
    // to report before it is stopped.
    center().addCategoriesFromFinderTags();
    center().stopSearch();
    EXPECT_FALSE(center().isSearching());
    // The condition never holds, so the loop runs for its full limit of 300, giving a late
    // notification time to arrive.
    tavlo::test::runEventLoopUntil([] { return false; }, 300);
    // One for the search in Scope and one for the search in Empty; the stopped one would make it
    // three.
    EXPECT_EQ(finished, 2);
}

} // namespace
