/*
 * Checks the search that finds a project package by the identifier kept in an extended attribute
 * of its folder. The tests lay out folder trees, tag packages in them, start a searcher on a scope
 * of folders and limits, and run the event loop until the one report arrives. An empty path in the
 * report means not found, and the captured log tells why a walk ended early. Two further tests
 * cover the standard scope and the reading of the identifier from a saved package. Tests that need
 * the attributes are skipped where the file system keeps none.
 */
#include "app/ProjectIdentifierSearch.h"

#include "platform/ExtendedAttributes.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "support/EventLoopWait.h"
#include "support/FolderFixture.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>

#include <unistd.h>

namespace {

using app::ProjectIdentifierSearch;
using app::ProjectSearchScope;

const QString kIdentifier = QStringLiteral("7F3A09C2-5B1E-4D7A-9C11-2E8B6A4F0D35");

struct Report {
    QString identifier;
    QString path;
};

// Lays out tagged packages, runs searches to their report and keeps the log lines written
// meanwhile. The sink is called on whichever thread logs, so the lines are guarded by a mutex.
class ProjectIdentifierSearchTest : public tavlo::test::FolderFixture {
protected:
    void SetUp() override
    {
        platform::setLogSink([this](const QString& line) {
            std::lock_guard lock(m_logMutex);
            m_logLines << line;
        });
    }

    // The sink captures this fixture, so it has to go before the fixture does; a later log line
    // would otherwise reach a destroyed object.
    void TearDown() override { platform::setLogSink({}); }

    // Returns a copy taken under the lock, so a caller can go through it while further lines
    // arrive.
    QStringList logLines()
    {
        std::lock_guard lock(m_logMutex);
        return m_logLines;
    }

    // A folder package carrying the identifier attribute, as a save leaves it.
    QString makeTaggedPackage(const QString& relative, const QString& identifier = kIdentifier)
    {
        const QString package = path(relative);
        EXPECT_TRUE(QDir().mkpath(package));
        write(package + QStringLiteral("/Manifest.plist"), "not read by the search");
        platform::ExtendedAttributeStatus status = platform::ExtendedAttributeStatus::Ok;
        platform::setExtendedAttribute(package, project::kProjectIdentifierAttribute, identifier.toUtf8(), nullptr,
                                       &status);
        // The flag is checked by each test after its layout. Without that, every expectation of
        // not found would hold on such a file system for the wrong reason.
        if (status == platform::ExtendedAttributeStatus::Unsupported)
            m_attributesUnsupported = true;
        return package;
    }

    // Leaves the limits at the defaults of the scope; a test that needs others sets them on the
    // result.
    ProjectSearchScope scopeOf(const QStringList& relativeFolders) const
    {
        ProjectSearchScope scope;
        for (const QString& relative : relativeFolders)
            scope.folders << path(relative);
        return scope;
    }

    // Runs one search to its report; the reports it made, on the main thread.
    QList<Report> search(const QString& identifier, const ProjectSearchScope& scope)
    {
        ProjectIdentifierSearch searcher;
        QList<Report> reports;
        // With no context object the lambda runs on the thread that emits the signal, so the check
        // inside shows that the report is emitted on the main thread and not on another one.
        QObject::connect(&searcher, &ProjectIdentifierSearch::searchFinished,
                         [&](const QString& found, const QString& at) {
                             EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                             reports.append({found, at});
                         });
        searcher.startSearchForIdentifier(identifier, scope);
        // The search has to count as running here even if its walk has already ended, because the
        // report is delivered only once the event loop below runs.
        EXPECT_TRUE(searcher.isSearching());
        EXPECT_TRUE(tavlo::test::runEventLoopUntil([&] { return !reports.isEmpty(); }));
        EXPECT_FALSE(searcher.isSearching());
        return reports;
    }

    // Returns the path of the one report. Any other number of reports gives a text such as "<0
    // reports>", which equals no expected path, so the caller's comparison fails and shows the
    // count.
    QString foundPath(const QString& identifier, const ProjectSearchScope& scope)
    {
        const QList<Report> reports = search(identifier, scope);
        if (reports.size() != 1)
            return QStringLiteral("<%1 reports>").arg(reports.size());
        EXPECT_EQ(reports.first().identifier, identifier);
        return reports.first().path;
    }

    // Many folders, so a walk over them is still running when the test acts.
    void makeWideTree(const QString& relative, int folders)
    {
        // Each index adds two nested folders, so a count of 300 makes 600 folders, from f0/g to
        // f299/g.
        for (int index = 0; index < folders; ++index)
            QDir().mkpath(path(QStringLiteral("%1/f%2/g").arg(relative).arg(index)));
    }

    // The condition never holds, so the loop runs for the full time. Tests use it to give an
    // unwanted report the chance to arrive before they check that there is none.
    static void runEventLoopFor(int milliseconds)
    {
        tavlo::test::runEventLoopUntil([] { return false; }, milliseconds);
    }

    bool m_attributesUnsupported = false;

private:
    std::mutex m_logMutex;
    QStringList m_logLines;
};

TEST_F(ProjectIdentifierSearchTest, FindsOnlyPackagesThatCanBeOpenedFromWhereTheyLie)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The folders in the table pass through path(), which takes them relative to the fixture's
    // folder, so the data home is expressed that way too.
    const QString trashRelative = QDir(path(QString())).relativeFilePath(dataHome);
    // The trash folder of a volume carries the user's number in its name, such as .Trash-1000 for
    // user 1000, so the name has to be built for the user who runs the test.
    const QString uid = QString::number(::getuid());

    // One row of the table. Its folders and packages are relative to the fixture's folder and are
    // resolved in the loop below, while prepare receives the absolute path of root.
    struct Situation {
        const char* name;
        QStringList packages;           // tagged with the identifier
        QStringList untaggedPackages;   // tagged with another identifier
        QStringList folders;            // walked, in this order
        QStringList excluded;
        QString identifier;
        // Counted from the walked folder, whose direct entries are at depth 1. In
        // root/1/2/3/Moved.tavlo the package is at depth 4, so a bound of 4 finds it and a bound
        // of 3 does not.
        int maximumDepth;
        QString expected;               // relative; empty: not found
        std::function<void(const QString& root)> prepare;
    };
    // The same identifier as the one on the package, with most of its letters in lower case, so it
    // is found only if the comparison ignores case.
    const QString mixedCase = QStringLiteral("7f3a09c2-5b1e-4D7A-9c11-2e8b6a4f0d35");
    // Rows that expect an empty path mostly do hold a package with the right identifier, placed
    // where the search must not go. The rows with two such packages show which one wins when both
    // are present.
    const QList<Situation> situations = {
        {"found deep down in mixed case", {"root/a/b/c/Moved.tavlo"}, {"root/a/Other.tavlo"}, {"root"}, {},
         mixedCase, 24, "root/a/b/c/Moved.tavlo", {}},
        {"another identifier is no match", {}, {"root/Other.tavlo"}, {"root"}, {}, kIdentifier, 24, {}, {}},
        {"an empty identifier matches nothing", {}, {}, {"root"}, {}, QString(), 24, {},
         [this](const QString&) { makeTaggedPackage(QStringLiteral("root/Empty.tavlo"), QString()); }},
        {"the home trash is never entered", {trashRelative + "/Trash/files/Moved.tavlo"}, {}, {trashRelative}, {},
         kIdentifier, 24, {}, {}},
        {"a folder in the trash is no place to start", {trashRelative + "/Trash/files/f/Moved.tavlo"}, {},
         {trashRelative + "/Trash/files/f"}, {}, kIdentifier, 24, {}, {}},
        {"a volume trash is never entered", {"root/.Trash-" + uid + "/files/Moved.tavlo"}, {}, {"root"}, {},
         kIdentifier, 24, {}, {}},
        {"the copy outside the trash is the one found",
         {trashRelative + "/Trash/files/Moved.tavlo", "later/Moved.tavlo"}, {}, {trashRelative, "later"}, {},
         kIdentifier, 24, "later/Moved.tavlo", {}},
        {"the backups folder is never entered", {"root/Backups/2026/Moved.tavlo"}, {}, {"root"}, {"root/Backups"},
         kIdentifier, 24, {}, {}},
        {"a folder inside the backups is no place to start", {"root/Backups/2026/Moved.tavlo"}, {},
         {"root/Backups/2026"}, {"root/Backups"}, kIdentifier, 24, {}, {}},
        {"never inside another project", {"root/Outer.tavlo/Inner.tavlo"}, {"root/Outer.tavlo"}, {"root"}, {},
         kIdentifier, 24, {}, {}},
        {"never inside a library package", {"root/Assets.tavloLibrary/Inner.tavlo"}, {}, {"root"}, {}, kIdentifier,
         24, {}, {}},
        {"hidden folders are skipped", {"root/.cache/Moved.tavlo", "root/a/.Moved.tavlo"}, {}, {"root"}, {},
         kIdentifier, 24, {}, {}},
        {"links are not followed", {"outside/Moved.tavlo"}, {}, {"root"}, {}, kIdentifier, 24, {},
         [this](const QString& root) {
             // The only package of this row lies in outside, so root does not exist yet and the
             // links could not be created in it.
             QDir().mkpath(root);
             QFile::link(path(QStringLiteral("outside")), root + QStringLiteral("/link"));
             QFile::link(path(QStringLiteral("outside/Moved.tavlo")), root + QStringLiteral("/Linked.tavlo"));
         }},
        {"a link loop ends", {}, {}, {"root"}, {}, kIdentifier, 24, {},
         [this](const QString& root) {
             QDir().mkpath(root + QStringLiteral("/a/b"));
             // One link leads back to root and the other to a, so a walk that followed them would
             // go round until one of its limits stopped it.
             QFile::link(root, root + QStringLiteral("/a/b/up"));
             QFile::link(root + QStringLiteral("/a"), root + QStringLiteral("/a/b/again"));
         }},
        {"deeper than the bound is not searched", {"root/1/2/3/Moved.tavlo"}, {}, {"root"}, {}, kIdentifier, 3, {},
         {}},
        {"at the bound is searched", {"root/1/2/3/Moved.tavlo"}, {}, {"root"}, {}, kIdentifier, 4,
         "root/1/2/3/Moved.tavlo", {}},
        {"the folders are walked in order", {"second/Moved.tavlo", "first/x/Moved.tavlo"}, {}, {"first", "second"},
         {}, kIdentifier, 24, "first/x/Moved.tavlo", {}},
        {"the folders are walked in order, reversed", {"second/Moved.tavlo", "first/x/Moved.tavlo"}, {},
         {"second", "first"}, {}, kIdentifier, 24, "second/Moved.tavlo", {}},
        {"missing folders are passed over", {"present/Moved.tavlo"}, {}, {"missing", "present"}, {}, kIdentifier,
         24, "present/Moved.tavlo", {}},
        {"a package may itself be a folder to walk", {"root/Moved.tavlo"}, {}, {"root/Moved.tavlo"}, {},
         kIdentifier, 24, "root/Moved.tavlo", {}},
    };

    for (const Situation& situation : situations) {
        SCOPED_TRACE(situation.name);
        // Most rows use the same identifier, so a package left over from the row before could be
        // found in place of the one expected, or where none is expected.
        QDir(path(QString())).removeRecursively();
        QDir().mkpath(path(QString()));
        // The trash is reached through the data home, so it is cleared by its own path as well.
        QDir(dataHome + QStringLiteral("/Trash")).removeRecursively();
        QDir().mkpath(dataHome);
        for (const QString& package : situation.packages)
            makeTaggedPackage(package);
        for (const QString& package : situation.untaggedPackages)
            makeTaggedPackage(package, QStringLiteral("00000000-0000-0000-0000-000000000000"));
        if (situation.prepare)
            situation.prepare(path(QStringLiteral("root")));
        // Checked after prepare, since that can tag packages too. Skipping returns from the whole
        // test, not just from this row.
        if (m_attributesUnsupported)
            GTEST_SKIP() << "the file system keeps no extended attributes";
        ProjectSearchScope scope = scopeOf(situation.folders);
        for (const QString& excluded : situation.excluded)
            scope.excludedFolders << path(excluded);
        scope.maximumDepth = situation.maximumDepth;
        // For an empty string path() gives the fixture's folder itself, so not found has to stay
        // an empty string here.
        const QString expected = situation.expected.isEmpty() ? QString() : path(situation.expected);
        EXPECT_EQ(foundPath(situation.identifier, scope).toStdString(), expected.toStdString());
    }
    QDir(dataHome + QStringLiteral("/Trash")).removeRecursively();
}

TEST_F(ProjectIdentifierSearchTest, BoundsEndTheWalkWithNotFoundAndSayWhy)
{
    makeWideTree(QStringLiteral("root"), 300);
    // Below root, zz is at depth 1, deep at 2, er at 3 and the package at 4, so the depth bound of
    // 3 ends just above it.
    makeTaggedPackage(QStringLiteral("root/zz/deep/er/Moved.tavlo"));
    if (m_attributesUnsupported)
        GTEST_SKIP() << "the file system keeps no extended attributes";

    struct Bound {
        const char* name;
        qint64 maximumEntries;
        // Zero is a limit that has run out at the start, not the absence of a limit.
        int timeLimitMilliseconds;
        int maximumDepth;
        const char* logged;
    };
    // Each row tightens one limit and leaves the other two wide, so the line that is logged has to
    // name the limit that ended the walk.
    const QList<Bound> bounds = {
        {"entries", 50, 20'000, 24, "after 50 entries"},
        {"time", 2'000'000, 0, 24, "after 0 ms"},
        {"depth", 2'000'000, 20'000, 3, "deeper than 3"},
    };
    for (const Bound& bound : bounds) {
        SCOPED_TRACE(bound.name);
        ProjectSearchScope scope = scopeOf({QStringLiteral("root")});
        scope.maximumEntries = bound.maximumEntries;
        scope.timeLimitMilliseconds = bound.timeLimitMilliseconds;
        scope.maximumDepth = bound.maximumDepth;
        // The log grows over the whole test, so only the lines after this count belong to the
        // current search. There has to be exactly one of them, naming the limit and the
        // identifier.
        const int before = logLines().size();
        EXPECT_EQ(foundPath(kIdentifier, scope), QString());
        const QStringList lines = logLines().mid(before);
        ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lines.first().startsWith(QStringLiteral("[Project Search] "))) << lines.first().toStdString();
        EXPECT_TRUE(lines.first().contains(QLatin1String(bound.logged))) << lines.first().toStdString();
        EXPECT_TRUE(lines.first().contains(kIdentifier));
    }
    // Within its bounds the same walk finds it, and says nothing.
    const int before = logLines().size();
    // This scope keeps the default limits, which shows that the package can be reached and that
    // the limits alone made the searches above fail.
    EXPECT_EQ(foundPath(kIdentifier, scopeOf({QStringLiteral("root")})),
              path(QStringLiteral("root/zz/deep/er/Moved.tavlo")));
    EXPECT_EQ(logLines().size(), before);
}

TEST_F(ProjectIdentifierSearchTest, ReplacedAndCancelledSearchesReportNothing)
{
    makeWideTree(QStringLiteral("slow"), 2000);
    makeTaggedPackage(QStringLiteral("quick/Moved.tavlo"));
    if (m_attributesUnsupported)
        GTEST_SKIP() << "the file system keeps no extended attributes";
    // No package carries this identifier, so a report from a replaced search would be recognized
    // by its identifier as well as by the extra count.
    const QString other = QStringLiteral("11111111-2222-3333-4444-555555555555");

    ProjectIdentifierSearch searcher;
    QList<Report> reports;
    QObject::connect(&searcher, &ProjectIdentifierSearch::searchFinished,
                     [&](const QString& identifier, const QString& at) { reports.append({identifier, at}); });

    // Replaced at once, and replaced after the walk ended but before its
    // report was delivered.
    searcher.startSearchForIdentifier(other, scopeOf({QStringLiteral("slow")}));
    searcher.startSearchForIdentifier(other, scopeOf({QStringLiteral("quick")}));
    // Sleeping blocks the main thread without running its event loop. The short walk has time to
    // end, but its report cannot be delivered before the next start replaces the search.
    QThread::msleep(100);
    searcher.startSearchForIdentifier(kIdentifier, scopeOf({QStringLiteral("slow"), QStringLiteral("quick")}));
    ASSERT_TRUE(tavlo::test::runEventLoopUntil([&] { return !reports.isEmpty(); }));
    // The wait above ended with the first report, so the loop runs on for a while to let a second
    // one show up before the count is checked.
    runEventLoopFor(200);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().identifier.toStdString(), kIdentifier.toStdString());
    EXPECT_EQ(reports.first().path.toStdString(), path(QStringLiteral("quick/Moved.tavlo")).toStdString());

    // Cancelled while walking, and cancelled after the walk ended but before
    // its report was delivered.
    reports.clear();
    searcher.startSearchForIdentifier(kIdentifier, scopeOf({QStringLiteral("slow"), QStringLiteral("quick")}));
    searcher.cancel();
    EXPECT_FALSE(searcher.isSearching());
    searcher.startSearchForIdentifier(kIdentifier, scopeOf({QStringLiteral("quick")}));
    QThread::msleep(100);
    // The walk has had time to end by now, so the cancel must also hold back a report that is only
    // waiting for the event loop, which runs next.
    searcher.cancel();
    runEventLoopFor(300);
    EXPECT_TRUE(reports.isEmpty());

    // A search destroyed while it walks reports nothing and leaves nothing
    // running into freed memory.
    {
        ProjectIdentifierSearch doomed;
        QObject::connect(&doomed, &ProjectIdentifierSearch::searchFinished,
                         [&](const QString& identifier, const QString& at) { reports.append({identifier, at}); });
        doomed.startSearchForIdentifier(other, scopeOf({QStringLiteral("slow")}));
        // The second start can leave a replaced walk going beside the current one, so the
        // destructor has to cope with both.
        doomed.startSearchForIdentifier(kIdentifier, scopeOf({QStringLiteral("slow")}));
    }
    // The list outlives the searcher, so a report still queued after the destruction would be
    // delivered here and seen.
    runEventLoopFor(100);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ProjectIdentifierSearchTest, StandardScopeLooksWhereProjectsAreKeptAndLeavesOutTheBackups)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    tavlocore::TXProject::setProjectsURL(QUrl::fromLocalFile(path(QStringLiteral("Projects"))));
    tavlocore::TXProject::setProjectBackupsURL(QUrl::fromLocalFile(path(QStringLiteral("Backups"))));
    // Runs on every way out of the test, so the folders set above do not carry over into later
    // tests.
    const auto restore = qScopeGuard([&] {
        defaults.removeObjectForKey(tavlocore::kTXProjectProjectsFolderKey);
        tavlocore::TXProject::setProjectBackupsURL(QUrl());
    });

    // The Work folder holds two of the recent projects but is listed once, Old.tavlo adds nothing
    // because its folder is already the projects folder, and the web address names no local folder
    // and is dropped. The home folder comes last, after the likelier places.
    const ProjectSearchScope scope = ProjectSearchScope::standardScope(
        {QUrl::fromLocalFile(path(QStringLiteral("Work/Plan.tavlo"))),
         QUrl::fromLocalFile(path(QStringLiteral("Projects/Old.tavlo"))), QUrl(QStringLiteral("https://example.com/x")),
         QUrl::fromLocalFile(path(QStringLiteral("Work/Other.tavlo")))});
    EXPECT_EQ(scope.folders, QStringList({path(QStringLiteral("Projects")), path(QStringLiteral("Work")),
                                          QDir::cleanPath(QDir::homePath())}));
    EXPECT_EQ(scope.excludedFolders, QStringList{path(QStringLiteral("Backups"))});
    EXPECT_EQ(scope.timeLimitMilliseconds, 20'000);
}

// The identifier in Project.plist, for file systems that keep no attributes.
TEST_F(ProjectIdentifierSearchTest, ProjectIdentifierIsReadFromTheSavedPackageWithoutChangingIt)
{
    // Creates, saves and closes a project and returns its identifier, or an empty string when it
    // could not be created. The return type is spelled out because the empty braces below give the
    // compiler nothing to deduce it from.
    const auto makeProject = [](const QString& location, const QString& password) -> QString {
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(location, password, &error);
        EXPECT_TRUE(project) << error.localizedDescription.toStdString();
        if (!project)
            return {};
        tavlocore::TXOrganizerItemManager* organizer = project->organizerItemManager();
        organizer->closeDrawing(organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Ideas"), nullptr, 0));
        EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
        const QString uuid = project->uuid();
        project->close();
        return uuid;
    };
    // Lists each entry below the folder with its path, size and modification time in milliseconds.
    // Two equal lists mean that nothing was added, removed, resized or touched in between, hidden
    // files included. The sorting is needed because QDirIterator promises no order.
    const auto snapshot = [](const QString& folder) {
        QStringList entries;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            entries << QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.size()).arg(
                info.lastModified().toMSecsSinceEpoch());
        }
        entries.sort();
        return entries;
    };

    const QString plain = path(QStringLiteral("Plain.tavlo"));
    const QString uuid = makeProject(plain, QString());
    ASSERT_FALSE(uuid.isEmpty());
    const QStringList before = snapshot(plain);
    EXPECT_EQ(tavlocore::TXProject::projectUUIDOfPackageAtPath(plain), uuid);
    EXPECT_EQ(snapshot(plain), before);

    const QString protectedPackage = path(QStringLiteral("Protected.tavlo"));
    ASSERT_FALSE(makeProject(protectedPackage, QStringLiteral("correct horse")).isEmpty());
    // The call takes no password, and for a protected package the expected answer is an empty
    // string.
    EXPECT_EQ(tavlocore::TXProject::projectUUIDOfPackageAtPath(protectedPackage), QString());

    QDir().mkpath(path(QStringLiteral("Empty.tavlo")));
    write(path(QStringLiteral("Broken.tavlo/Manifest.plist")), "not a property list");
    // An empty folder, a manifest that cannot be parsed and a path that does not exist all give
    // the same empty answer, so a caller cannot tell them apart by the result.
    for (const char* nothing : {"Empty.tavlo", "Broken.tavlo", "Missing.tavlo"})
        EXPECT_EQ(tavlocore::TXProject::projectUUIDOfPackageAtPath(path(QLatin1String(nothing))), QString()) << nothing;

    // A saved package carries the attribute too; the attribute decides.
    if (platform::setExtendedAttribute(plain, project::kProjectIdentifierAttribute, uuid.toLower().toUtf8())) {
        // The attribute was written in lower case while the project's own spelling is asked for,
        // so the comparison must ignore case here as well.
        EXPECT_TRUE(ProjectIdentifierSearch::packageMatchesIdentifier(plain, uuid));
        platform::setExtendedAttribute(plain, project::kProjectIdentifierAttribute, QByteArray());
        // The identifier can still be read from inside the package, so a false result shows that
        // the match does not fall back to it.
        EXPECT_FALSE(ProjectIdentifierSearch::packageMatchesIdentifier(plain, uuid));
    }
}

} // namespace
