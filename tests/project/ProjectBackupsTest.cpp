/*
 * Runs the project backup code against real folders in a temporary fixture, with a hand-set clock
 * and a host that only records what it is told. Each test writes a package, usually gives an older
 * backup a chosen modification time, then asks for a backup and looks at what the backup folder
 * holds. In zip mode that call only returns a job, and the test must run the job itself before the
 * new zips appear. The settings live in the shared user defaults and the folder locations in
 * static project state, so both are set again before each fixture test.
 */
#include "project/ProjectBackups.h"

#include "hvcore/Folders.h"
#include "hvcore/PathHelpers.h"
#include "platform/Bookmark.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/ZipArchive.h"
#include "support/FolderFixture.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

using project::ProjectBackups;

// Stands in for the application around the backup code and keeps what it was told, so a test can
// check alerts and saved preferences without any window.
class RecordingHost : public project::ProjectBackupsHost {
public:
    // The path is ignored: the same preferences answer for whichever project is asked about.
    QVariantMap projectPreferencesForProjectAtPath(const QString&) override { return preferences; }
    void saveProjectPreferencesForProjectAtPath(const QVariantMap& values, const QString& path) override
    {
        // Saved values replace the whole map, so a later read through this host sees what the
        // backup code stored.
        preferences = values;
        savedFor = path;
    }
    // Only the latest message survives, which is why tests can compare it with a single string.
    void setProgressMessage(const QString& message) override { progress = message; }
    void showErrorMessage(const QString& title, const QString& message) override
    {
        // Title and text are joined as "title: text", so one entry shows both, such as "Project
        // Backup Error: Unable to backup ...".
        alerts.append(title + QStringLiteral(": ") + message);
    }

    QVariantMap preferences;
    QString savedFor;
    QString progress;
    QStringList alerts;
};

// Milliseconds in a day, 86,400,000, the unit of the clock's readings.
const qint64 kDay = 24 * 3600 * 1000;

// Starts each test with backups enabled, a frequency of one day, plain copies and no trash; a test
// then changes only the setting it is about.
class ProjectBackupsTest : public tavlo::test::FolderFixture {
protected:
    void SetUp() override
    {
        projects = path("Projects");
        backups = path("Backups");
        // Only the projects folder is made. The backup folder stays absent until a test writes
        // into it or a backup creates it.
        QDir().mkpath(projects);
        tavlocore::TXProject::setProjectsURL(QUrl::fromLocalFile(projects));
        tavlocore::TXProject::setProjectBackupsURL(QUrl::fromLocalFile(backups));
        defaults().setBoolForKey(true, QStringLiteral("Backup Projects Enabled"));
        // Tests that change these must not leave them to the next.
        defaults().setIntegerForKey(1, QStringLiteral("Backup Projects Frequency"));
        defaults().setBoolForKey(false, QStringLiteral("Backup Projects Any Folder"));
        defaults().setBoolForKey(false, QStringLiteral("Zip Backups"));
        defaults().setBoolForKey(false, QStringLiteral("Project Trash Old Backup"));
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // Writes a package that is always named Plan.tavlo, so packages made in different folders
    // compete for the same backup name. The library, when asked for, is a sibling folder and not
    // part of the package.
    QString makePackage(const QString& folder, const QString& content = QStringLiteral("v1"),
                        bool library = false)
    {
        const QString package = folder + QStringLiteral("/Plan.tavlo");
        write(package + QStringLiteral("/Contents.plist"), content.toUtf8());
        if (library)
            write(folder + QStringLiteral("/Plan.tavloLibrary/asset.png"), "img");
        return package;
    }

    std::optional<project::ProjectBackupZipJob> backup(const QString& package)
    {
        // A new object is built for each call, so anything remembered between two backups has to
        // live outside it. The clock is passed by address and belongs to the fixture.
        return ProjectBackups(host, &clock).backupProject(QUrl::fromLocalFile(package));
    }

    // Sets the modification time to the absolute time ms, not to an age: for two days old, pass
    // the clock's now minus 2 * kDay. Call it after the last write into a folder, since adding an
    // entry moves the folder's own time forward.
    static void age(const QString& item, qint64 ms)
    {
        // The access time is left alone, and the modification time is cut to whole seconds.
        struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(ms / 1000), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(item).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }

    QString projects;
    QString backups;
    RecordingHost host;
    // Noon, so whole-day steps never cross a calendar boundary twice.
    platform::ManualClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0)).toMSecsSinceEpoch()};
};

// Runs every case against an empty backup folder, so the presence of the copy alone tells the
// decision. A refusal here is a normal outcome and must raise no alert.
TEST_F(ProjectBackupsTest, DecidesWhetherAProjectIsBackedUp)
{
    struct Case {
        const char* name;
        const char* folder; // relative to the fixture, or "appsupport"
        bool anyFolder;
        QVariantMap preferences;
        qint64 frequency;
        bool expected;
    };
    // Projects2 begins with the same letters as Projects, so comparing paths as bare text would
    // wrongly count it as inside. The project's own frequency of 0 wins over both its own Backup
    // preference and the general frequency of 1.
    const QList<Case> cases{
        {"inside projects folder", "Projects/A", false, {}, 1, true},
        {"outside projects folder", "Elsewhere", false, {}, 1, false},
        {"outside, any folder", "Elsewhere", true, {}, 1, true},
        {"outside, own Backup pref", "Elsewhere", false, {{"Backup", true}}, 1, true},
        {"own Backup pref off", "Projects/A", false, {{"Backup", false}}, 1, false},
        {"sibling named like projects folder", "Projects2", false, {}, 1, false},
        {"frequency 0 turns off", "Projects/A", false, {}, 0, false},
        {"own frequency 0", "Projects/A", false, {{"Backup", true}, {"Backup Frequency", 0}}, 1, false},
        {"in application support", "appsupport", true, {}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The word appsupport is a marker for a folder outside the fixture; the other values are
        // joined to the fixture's path.
        const QString folder = QString::fromLatin1(c.folder) == QLatin1String("appsupport")
            ? hvcore::applicationSupportFolder() + QStringLiteral("/P")
            : path(QString::fromLatin1(c.folder));
        // Without this, a copy left by an earlier case would make a refusal look like a backup, or
        // be too young to be replaced.
        QDir(backups).removeRecursively();
        defaults().setBoolForKey(c.anyFolder, QStringLiteral("Backup Projects Any Folder"));
        defaults().setIntegerForKey(c.frequency, QStringLiteral("Backup Projects Frequency"));
        host.preferences = c.preferences;
        backup(makePackage(folder));
        EXPECT_EQ(QFileInfo::exists(backups + QStringLiteral("/Plan.tavlo/Contents.plist")), c.expected);
        EXPECT_TRUE(host.alerts.isEmpty());
    }
}

// SetUp leaves the any-folder setting off, so Elsewhere would be refused if a projects folder were
// set. With none set there is nothing to be outside of, and the backup goes ahead.
TEST_F(ProjectBackupsTest, EmptyProjectsFolderExcludesNothing)
{
    tavlocore::TXProject::setProjectsURL(QUrl());
    backup(makePackage(path("Elsewhere")));
    EXPECT_TRUE(QFileInfo::exists(backups + QStringLiteral("/Plan.tavlo/Contents.plist")));
}

// Pins the boundary as inclusive: with a frequency of 3, a backup 2 days old stays and one exactly
// 3 days old is replaced.
TEST_F(ProjectBackupsTest, ReplacesABackupOnlyWhenItIsOldEnough)
{
    defaults().setIntegerForKey(3, QStringLiteral("Backup Projects Frequency"));
    const QString package = makePackage(path("Projects/A"), QStringLiteral("new"));
    for (const auto& [days, replaced] : QList<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}, {3, true}, {5, true}}) {
        SCOPED_TRACE(days);
        write(backups + QStringLiteral("/Plan.tavlo/Contents.plist"), "old");
        // The time goes on the package folder itself, after the file inside is written, because
        // that write would otherwise reset it.
        age(backups + QStringLiteral("/Plan.tavlo"), clock.nowMilliseconds() - days * kDay);
        backup(package);
        EXPECT_EQ(read(backups + QStringLiteral("/Plan.tavlo/Contents.plist")), replaced ? "new" : "old");
        // The next round needs a backup folder with nothing left from this one.
        QDir(backups).removeRecursively();
    }
}

// A plain copy two days old is due at a frequency of one day. The zip beside it neither delays the
// copy nor is removed by it.
TEST_F(ProjectBackupsTest, CopyModeReplacesThePlainCopyAndLeavesAnOldZip)
{
    const QString package = makePackage(path("Projects/A"), QStringLiteral("new"), true);
    write(backups + QStringLiteral("/Plan.tavlo/Contents.plist"), "old");
    write(backups + QStringLiteral("/Plan.tavlo.zip"), "old zip");
    age(backups + QStringLiteral("/Plan.tavlo"), clock.nowMilliseconds() - 2 * kDay);
    // A young zip is not the tested item in copy mode.
    EXPECT_FALSE(backup(package).has_value());
    EXPECT_EQ(read(backups + QStringLiteral("/Plan.tavlo/Contents.plist")), "new");
    EXPECT_EQ(read(backups + QStringLiteral("/Plan.tavloLibrary/asset.png")), "img");
    EXPECT_EQ(read(backups + QStringLiteral("/Plan.tavlo.zip")), "old zip");
    // The new copy must carry the backup clock's time, not that of the source or the machine,
    // because the next run judges its age from this. Whole seconds are compared, so file system
    // precision does not matter.
    EXPECT_EQ(QFileInfo(backups + QStringLiteral("/Plan.tavlo")).lastModified().toMSecsSinceEpoch() / 1000,
              clock.nowMilliseconds() / 1000);
    // The three are the package, its library and the untouched zip. Hidden entries are counted
    // too, so a leftover temporary item would fail the test.
    EXPECT_EQ(QDir(backups).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
    EXPECT_EQ(host.progress, QStringLiteral("Backing up project..."));
}

// Follows zip mode through both of its stages: backup() prepares a job, and runZipJob() writes the
// zips and clears the older backups, plain and zipped.
TEST_F(ProjectBackupsTest, ZipModeLeavesOnlyTheNewZips)
{
    defaults().setBoolForKey(true, QStringLiteral("Zip Backups"));
    defaults().setBoolForKey(true, QStringLiteral("Project Trash Old Backup"));
    const QString package = makePackage(path("Projects/A"), QStringLiteral("new"), true);
    write(backups + QStringLiteral("/Plan.tavlo/Contents.plist"), "old plain");
    write(backups + QStringLiteral("/Plan.tavlo.zip"), "old zip");
    // In zip mode the zip is the item whose age counts, so this one is made old while the plain
    // copy keeps the time it was written.
    age(backups + QStringLiteral("/Plan.tavlo.zip"), clock.nowMilliseconds() - 2 * kDay);

    const auto job = backup(package);
    ASSERT_TRUE(job.has_value());
    // Until the zipping is done the previous backup stays in place.
    EXPECT_EQ(read(backups + QStringLiteral("/Plan.tavlo.zip")), "old zip");

    const project::ProjectBackupZipResult result = ProjectBackups::runZipJob(*job);
    EXPECT_TRUE(result.failures.isEmpty()) << result.failures.join(QLatin1Char('\n')).toStdString();
    // The exact listing also proves that the old plain copy is gone and that no temporary file
    // remains.
    EXPECT_EQ(QDir(backups).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Plan.tavlo.zip"), QStringLiteral("Plan.tavloLibrary.zip")}));
    EXPECT_FALSE(QFileInfo::exists(job->stagingFolder));

    const QString out = path("out");
    // The archive holds the package folder itself and not just its contents, so unpacking into out
    // gives out/Plan.tavlo.
    ASSERT_TRUE(platform::ZipArchive::unzip(backups + QStringLiteral("/Plan.tavlo.zip"), out));
    EXPECT_EQ(read(out + QStringLiteral("/Plan.tavlo/Contents.plist")), "new");
    // The replaced items went to the trash, not away.
    const QString trashFiles = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Trash/files");
    EXPECT_TRUE(QDir(trashFiles).entryList().contains(QStringLiteral("Plan.tavlo.zip")));
}

// There is no Plan.tavlo.zip yet, so nothing holds the backup off. The project has no library, and
// a library zip left from earlier would no longer match the new backup, so it has to go.
TEST_F(ProjectBackupsTest, ZipModeWithoutLibraryDropsAStaleLibraryBackup)
{
    defaults().setBoolForKey(true, QStringLiteral("Zip Backups"));
    const QString package = makePackage(path("Projects/A"));
    write(backups + QStringLiteral("/Plan.tavloLibrary.zip"), "old library");
    const auto job = backup(package);
    ASSERT_TRUE(job.has_value());
    ProjectBackups::runZipJob(*job);
    EXPECT_EQ(QDir(backups).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Plan.tavlo.zip")});
}

// Builds the job by hand to force a failure that backup() would not normally set up.
TEST_F(ProjectBackupsTest, FailedZipFallsBackToAPlainCopy)
{
    const QString staged = path("staging/Plan.tavlo");
    write(staged + QStringLiteral("/Contents.plist"), "new");
    write(backups + QStringLiteral("/Plan.tavlo.zip"), "old zip");
    project::ProjectBackupZipJob job;
    job.stagingFolder = path("staging");
    job.backupFolder = backups;
    job.trashOldBackup = false;
    // The job holds only a pointer, so the clock has to outlive it; here the fixture owns it.
    job.clock = &clock;
    // The third path lies in a folder that does not exist, so the zip cannot be written there. The
    // staged copy is then put in place under the last path, as a plain package.
    job.items.append({path("Projects/A/Plan.tavlo"), staged, path("missing/folder/Plan.tavlo.zip"),
                      backups + QStringLiteral("/Plan.tavlo.zip"), backups + QStringLiteral("/Plan.tavlo"),
                      QStringLiteral("project")});

    const project::ProjectBackupZipResult result = ProjectBackups::runZipJob(job);
    // A fallback that succeeds is not a failure; the written path shows which form the backup
    // took.
    EXPECT_TRUE(result.failures.isEmpty());
    EXPECT_EQ(result.writtenPaths, QStringList{backups + QStringLiteral("/Plan.tavlo")});
    EXPECT_EQ(read(backups + QStringLiteral("/Plan.tavlo/Contents.plist")), "new");
    // The old zip goes once the plain copy has taken its place, so two backups of different ages
    // do not stand side by side.
    EXPECT_FALSE(QFileInfo::exists(backups + QStringLiteral("/Plan.tavlo.zip")));
    EXPECT_FALSE(QFileInfo::exists(job.stagingFolder));
}

// In both modes the copy breaks inside backup() itself, so no job comes back even with zipping on.
TEST_F(ProjectBackupsTest, FailedCopyKeepsThePreviousBackup)
{
    for (bool zip : {false, true}) {
        SCOPED_TRACE(zip);
        defaults().setBoolForKey(zip, QStringLiteral("Zip Backups"));
        const QString package = makePackage(path("Projects/A"));
        // Special files are refused by the copy.
        ASSERT_EQ(::mkfifo(QFile::encodeName(package + QStringLiteral("/pipe")).constData(), 0600), 0);
        const QString old = backups + (zip ? QStringLiteral("/Plan.tavlo.zip") : QStringLiteral("/Plan.tavlo/Contents.plist"));
        write(old, "old");
        // Four days is past the frequency of one, so the backup is really tried and not skipped as
        // too young. The zip is aged as a file, the plain copy through its folder.
        age(zip ? old : backups + QStringLiteral("/Plan.tavlo"), clock.nowMilliseconds() - 4 * kDay);

        EXPECT_FALSE(backup(package).has_value());
        EXPECT_EQ(read(old), "old");
        ASSERT_EQ(host.alerts.size(), 1);
        EXPECT_TRUE(host.alerts[0].startsWith(QStringLiteral("Project Backup Error: Unable to backup ")));
        // Only the old backup remains, so the partial copy was cleared away, hidden or not.
        EXPECT_EQ(QDir(backups).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
        host.alerts.clear();
        // The next round makes the same pipe again, and mkfifo fails when the name exists.
        QFile::remove(package + QStringLiteral("/pipe"));
        QDir(backups).removeRecursively();
    }
}

// The text depends on what is missing: first the backup folder alone, then the projects folder as
// well.
TEST_F(ProjectBackupsTest, MissingBackupFolderAlerts)
{
    tavlocore::TXProject::setProjectBackupsURL(QUrl());
    backup(makePackage(path("Projects/A")));
    ASSERT_EQ(host.alerts.size(), 1);
    EXPECT_EQ(host.alerts[0], QStringLiteral("Project Backup Error: Projects cannot be backed up until a backup "
                                             "folder is specified in Tavlo's Settings."));

    host.alerts.clear();
    tavlocore::TXProject::setProjectsURL(QUrl());
    backup(makePackage(path("Projects/A")));
    ASSERT_EQ(host.alerts.size(), 1);
    EXPECT_TRUE(host.alerts[0].contains(QStringLiteral("default projects folder and backup folder")));
}

// The two calls use separate ProjectBackups objects, so the memory of having told the user
// outlasts one object. A different folder in the second case gives a fresh alert.
TEST_F(ProjectBackupsTest, ABackupFolderThatCannotBeMadeIsToldOnceAndBackupsStayOn)
{
    struct Case {
        const char* name;
        const char* blocker; // a file where the folder or its parent would go
        const char* folder;
    };
    const QList<Case> cases{
        {"a file in the folder's place", "Blocked", "Blocked"},
        {"a file in its parent's place", "Parent", "Parent/Backups"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(path(QString::fromLatin1(c.blocker)), "not a folder");
        const QString folder = path(QString::fromLatin1(c.folder));
        tavlocore::TXProject::setProjectBackupsURL(QUrl::fromLocalFile(folder));
        host.alerts.clear();

        EXPECT_FALSE(backup(makePackage(path("Projects/A"))).has_value());
        EXPECT_FALSE(backup(makePackage(path("Projects/B"))).has_value());
        ASSERT_EQ(host.alerts.size(), 1) << "told once, not at every open";
        EXPECT_TRUE(host.alerts[0].startsWith(QStringLiteral("Project Backup Error: ")));
        // The alert shows the path with the home folder shortened to a tilde, so the expected text
        // is shortened the same way.
        EXPECT_TRUE(host.alerts[0].contains(hvcore::stringByAbbreviatingWithTildeInPath(QDir::cleanPath(folder))))
            << host.alerts[0].toStdString();
        EXPECT_TRUE(host.alerts[0].contains(QStringLiteral("is not a folder"))) << "the reason is given";
        EXPECT_TRUE(defaults().boolForKey(QStringLiteral("Backup Projects Enabled")))
            << "the next launch tries again";
    }
}

TEST_F(ProjectBackupsTest, AMissingBackupFolderIsMadeByTheFirstBackup)
{
    const QString nested = path("Later/Backups");
    tavlocore::TXProject::setProjectBackupsURL(QUrl::fromLocalFile(nested));
    backup(makePackage(path("Projects/A")));
    EXPECT_TRUE(host.alerts.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(nested + QStringLiteral("/Plan.tavlo/Contents.plist")));
}

// The any-folder setting is on, so the only ground left for refusing is that the package already
// lies in the backup folder.
TEST_F(ProjectBackupsTest, ProjectOpenedFromTheBackupFolderIsNotBackedUp)
{
    defaults().setBoolForKey(true, QStringLiteral("Backup Projects Any Folder"));
    const QString package = makePackage(backups + QStringLiteral("/Inner"));
    backup(package);
    EXPECT_FALSE(QFileInfo::exists(backups + QStringLiteral("/Plan.tavlo")));
    EXPECT_TRUE(host.alerts.isEmpty());

    // A folder that only starts with the same letters is not inside.
    backup(makePackage(path("Backups-old")));
    EXPECT_TRUE(QFileInfo::exists(backups + QStringLiteral("/Plan.tavlo/Contents.plist")));
}

// Backups are filed by package name alone, so the project in B overwrites the one from A. The
// ageing is needed, or the first backup would be too young to replace.
TEST_F(ProjectBackupsTest, SameFileNameSharesOneSlot)
{
    backup(makePackage(path("Projects/A"), QStringLiteral("first")));
    age(backups + QStringLiteral("/Plan.tavlo"), clock.nowMilliseconds() - 2 * kDay);
    backup(makePackage(path("Projects/B"), QStringLiteral("second")));
    EXPECT_EQ(read(backups + QStringLiteral("/Plan.tavlo/Contents.plist")), "second");
}

// The bookmark follows the folder through a rename. The backup has to land in the renamed folder,
// and a bookmark made for the new path has to be saved back to the project's preferences.
TEST_F(ProjectBackupsTest, StaleBookmarkIsRefreshedAndUsed)
{
    const QString own = path("Own");
    QDir().mkpath(own);
    const QByteArray bookmark = platform::bookmarkDataForPath(own);
    ASSERT_FALSE(bookmark.isEmpty());
    ASSERT_TRUE(QDir().rename(own, path("Renamed")));
    host.preferences = {{"Backup Folder Bookmark", bookmark}};

    backup(makePackage(path("Projects/A")));
    EXPECT_TRUE(QFileInfo::exists(path("Renamed/Plan.tavlo/Contents.plist")));
    // The project's own folder takes the place of the general one; it is not an extra destination.
    EXPECT_FALSE(QFileInfo::exists(backups + QStringLiteral("/Plan.tavlo")));
    const QByteArray fresh = host.preferences.value(QStringLiteral("Backup Folder Bookmark")).toByteArray();
    ASSERT_FALSE(fresh.isEmpty());
    // Starts as true, so the check below passes only if resolving the fresh bookmark really clears
    // it.
    bool stale = true;
    EXPECT_EQ(platform::resolveBookmarkData(fresh, &stale), QDir::cleanPath(path("Renamed")));
    EXPECT_FALSE(stale);
    EXPECT_EQ(host.savedFor, QDir::cleanPath(path("Projects/A/Plan.tavlo")));
}

// Needs neither settings nor clock, so it stands outside the fixture. Both ways are checked only
// for the item being gone from its place.
TEST(ProjectBackupsRemove, TrashesOrDeletes)
{
    QTemporaryDir dir;
    for (bool trash : {true, false}) {
        const QString file = dir.path() + QStringLiteral("/item");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.close();
        ProjectBackups::removeFileAtURLAttemptTrashFirst(QUrl::fromLocalFile(file), trash);
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    // A missing item is no error.
    ProjectBackups::removeFileAtURLAttemptTrashFirst(QUrl::fromLocalFile(dir.path() + QStringLiteral("/none")), true);
}

} // namespace
