/*
 * Builds small support folders on disk, runs the delegate's migration, backup and cleanup on them,
 * and compares names and contents afterwards. A file made without explicit content holds its own
 * relative path, so after a copy or move the text still tells where it came from. The version, the
 * support folder override, the settings and XDG_DATA_HOME belong to the whole process; tests set
 * them as a case needs and the fixture resets them. The steps build on each other: migration makes
 * the current folders, backup copies them, and cleanup clears what older versions left.
 */
#include "app/AppDelegate.h"

#include "hvcore/Folders.h"
#include "hvcore/Version.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "support/FolderFixture.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using Tree = QStringList;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Removed before each test as well as after it, so a value left by an interrupted run cannot steer
// the next one. A further setting that a test stores belongs in this list too.
const char* const kKeys[] = {"Backup App Support Frequency", "Cleanup Old App Support Files",
                             "Personal Repository Folder"};

// Each test has its own data home: the standard support folder and the home
// trash lie in the test's folder.
class AppSupportFilesTest : public tavlo::test::FolderFixture {
protected:
    void SetUp() override
    {
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        QDir().mkpath(path("data"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
        for (const char* key : kKeys)
            defaults().removeObjectForKey(QString::fromLatin1(key));
        platform::setLogSink([this](const QString& line) { logLines << line; });
    }

    void TearDown() override
    {
        // The sink captures this fixture, so it may not outlive it.
        platform::setLogSink({});
        for (const char* key : kKeys)
            defaults().removeObjectForKey(QString::fromLatin1(key));
        hvcore::setApplicationSupportFolderOverride({});
        hvcore::setApplicationVersionForTesting({}, {});
        qputenv("XDG_DATA_HOME", m_savedDataHome);
    }

    QString support() const { return path("data/Tavlo"); }
    QString inSupport(const QString& relative) const { return support() + QLatin1Char('/') + relative; }
    // This and personal() ask again at each call, because the answers change with the version and
    // the override a test has set. support() is the fixed standard place, so the two can lie in
    // different trees.
    static QString current() { return hvcore::applicationVersionSupportFolder(); }
    static QString personal() { return tavlocore::TXRepositoryManager::repositoryManager().personalPath(); }

    // Files get their own relative path as content unless given one.
    void make(const QString& folder, const QStringList& relativePaths)
    {
        for (const QString& relative : relativePaths) {
            const QString full = folder + QLatin1Char('/') + relative;
            // A final slash asks for an empty folder: "Repository/" makes just the folder,
            // "Projects.plist" a file.
            if (relative.endsWith(QLatin1Char('/')))
                QDir().mkpath(full);
            else
                write(full, relative.toUtf8());
        }
    }

    // Every item below the folder, hidden ones too, folders with a final "/".
    static Tree tree(const QString& folder)
    {
        Tree items;
        // The System flag lets in items that are neither files nor folders, such as pipes and
        // broken links, so leftovers of that kind show up in a comparison as well.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString item = it.next();
            const QString relative = QDir(folder).relativeFilePath(item);
            items << (it.fileInfo().isDir() ? relative + QLatin1Char('/') : relative);
        }
        // The iterator promises no order. This sort puts capitals before small letters, so
        // expected trees must be written that way: styles.plist comes after Untitled/u.
        items.sort();
        return items;
    }

    QStringList trashed() const
    {
        // Gives the top items by name, not what is inside them. A trash folder that was never made
        // gives an empty list.
        return QDir(path("data/Trash/files")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    static void setAgeInDays(const QString& item, int days)
    {
        // Cutting off the fraction of a second makes the item a little older rather than younger,
        // so an age of 5 days is enough for a limit of 5 days.
        const qint64 seconds = QDateTime::currentDateTime().addDays(-days).toSecsSinceEpoch();
        struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(item).constData(), times, 0), 0);
    }

    void launchSteps()
    {
        // The order matters: the backup has to see the migrated folder, and the cleanup by default
        // runs only once the folders exist, which the migration brings about.
        delegate.migrateAppSupportFiles();
        delegate.backupAppSupportFiles();
        delegate.possiblyCleanupOldAppSupportFiles();
    }

    app::AppDelegate delegate;
    QStringList logLines;

private:
    QByteArray m_savedDataHome;
};

TEST_F(AppSupportFilesTest, ThePreviousFolderIsTheNewestVersionFolderFromElevenUp)
{
    // Version folders count from 11 up to the running version, that one included: 12.0 with
    // folders 11 and 12 gives Version 12. A lone Version 10 is too old, so the support folder
    // itself is the answer. At 1.0, Version 11 is newer than the program and Version 1 too old,
    // which again leaves the support folder.
    const struct {
        const char* version;
        QStringList folders; // inside the support folder; empty list: no support folder
        bool supportExists;
        QString expected; // relative to the support folder; "." the folder itself, "" none
    } cases[] = {
        {"13.0", {"Version 11/", "Version 12/"}, true, "Version 12"},
        {"12.0", {"Version 11/", "Version 12/"}, true, "Version 12"},
        {"12.0", {"Version 10/"}, true, "."},
        {"12.0", {}, true, "."},
        {"12.0", {}, false, ""},
        {"1.0", {"Version 11/", "Version 1/"}, true, "."},
    };
    for (const auto& testCase : cases) {
        // Folders of the row before would count as earlier versions, so each row starts from
        // nothing. For an empty list make adds nothing, and the support folder can stay missing.
        QDir(support()).removeRecursively();
        if (testCase.supportExists)
            QDir().mkpath(support());
        make(support(), testCase.folders);
        hvcore::setApplicationVersionForTesting(QString::fromLatin1(testCase.version), QStringLiteral("1"));
        const QString expected = testCase.expected.isEmpty() ? QString()
            : testCase.expected == QStringLiteral(".")       ? support()
                                                             : inSupport(testCase.expected);
        EXPECT_EQ(delegate.previousAppSupportFolderAllowOverride(true), expected)
            << testCase.version << " " << testCase.folders.join(',').toStdString();
    }
}

TEST_F(AppSupportFilesTest, APreviousVersionFolderIsCopiedWholeWithoutItsWelcomeProjects)
{
    hvcore::setApplicationVersionForTesting(QStringLiteral("13.0"), QStringLiteral("1"));
    // Names close to the welcome projects try the filter from both sides: the numbered "Welcome to
    // Tavlo 2.tavlo" is left out, "Welcome to Tavlo notes.txt" is copied. Own Item.txt is no known
    // name and still comes along, since a version folder is not copied by a list of names.
    make(inSupport("Version 12"), {"Repository/Libraries/a.txt", "ProjectCenter.plist", "Scripts/s.js",
                                   "Getting Started.tavlo/x", "Welcome to Tavlo.tavlo/x",
                                   "Welcome to Tavlo 2.tavlo/x", "Welcome to Tavlo notes.txt", "__MACOSX/y",
                                   "Saved Searches/one.plist", "Own Item.txt"});

    delegate.migrateAppSupportFiles();

    ASSERT_EQ(current(), inSupport("Version 13"));
    EXPECT_EQ(tree(current()),
              (Tree{"Own Item.txt", "ProjectCenter.plist", "Repository/", "Repository/Libraries/",
                    "Repository/Libraries/a.txt", "Repository/Saved Searches/",
                    "Repository/Saved Searches/one.plist", "Scripts/", "Scripts/s.js", "Welcome to Tavlo notes.txt"}))
        << "copied whole: no item renamed, the saved searches moved to the personal folder";
    // The text still names the place in Version 12, so this is the old file moved one level down
    // and not a new one.
    EXPECT_EQ(read(current() + "/Repository/Saved Searches/one.plist"), "Saved Searches/one.plist");
    EXPECT_TRUE(QFileInfo::exists(inSupport("Version 12/Getting Started.tavlo/x"))) << "the source stays";
    EXPECT_TRUE(logLines.contains(QStringLiteral("Migrated %1 to %2").arg(inSupport("Version 12"), current())))
        << logLines.join('\n').toStdString();
}

TEST_F(AppSupportFilesTest, WithTwoEarlierVersionsTheNewestIsCopiedAndTheOlderGoesToTheTrash)
{
    hvcore::setApplicationVersionForTesting(QStringLiteral("14.0"), QStringLiteral("1"));
    make(support(), {"Version 12/Projects.plist", "Version 12 Backup/Projects.plist", "Version 13/Repository/",
                     "Version 13/Projects.plist", "Version 13 Backup/Projects.plist", "Version 11 Backup/"});
    write(inSupport("Version 13/Projects.plist"), "thirteen");

    launchSteps();

    EXPECT_EQ(read(inSupport("Version 14/Projects.plist")), "thirteen");
    // Version 13 stays as the newest earlier version, but its backup goes, since only the running
    // version keeps one. Version 11 Backup goes too, although its folder was already gone.
    EXPECT_EQ(QDir(support()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"Version 13", "Version 14", "Version 14 Backup"}));
    EXPECT_EQ(trashed(), (QStringList{"Version 11 Backup", "Version 12", "Version 12 Backup", "Version 13 Backup"}));
    EXPECT_EQ(read(inSupport("Version 14 Backup/Projects.plist")), "thirteen");
}

TEST_F(AppSupportFilesTest, TheOldestLayoutIsCarriedItemByItemAndGatheredLater)
{
    // This build's own version: below 11, so the support folder itself is the source.
    make(support(), {"ProjectCenter.plist", "Saved Searches/s.plist", "Tag Sets.plist", "styles.plist",
                     "Color Swatches.plist", "Repositories/r.txt", "Flags/f", "Untitled/u", "Stencil Usage.plist",
                     "Getting Started.tavlo/g", "Not Ours.txt"});

    // Items of this layout are picked by name and partly renamed: Repositories becomes
    // Repository/Libraries and styles.plist becomes Styles.plist. Flags, the welcome project and
    // Not Ours.txt are not carried over.
    delegate.migrateAppSupportFiles();

    ASSERT_EQ(personal(), current() + "/Repository");
    EXPECT_EQ(tree(current()),
              (Tree{"Projects.plist", "Repository/", "Repository/Color Swatches.plist", "Repository/Libraries/",
                    "Repository/Libraries/r.txt", "Repository/Saved Searches/", "Repository/Saved Searches/s.plist",
                    "Repository/Styles.plist", "Repository/Tags.plist", "Stencil Usage.plist", "Untitled/",
                    "Untitled/u"}));
    EXPECT_EQ(read(current() + "/Projects.plist"), "ProjectCenter.plist");
    EXPECT_EQ(read(personal() + "/Tags.plist"), "Tag Sets.plist");

    // Must follow the migration, because it moves away the very files the migration reads.
    delegate.possiblyCleanupOldAppSupportFiles();
    // Old items are gathered whether or not they were carried over, so Flags and Getting
    // Started.tavlo are here too. Not Ours.txt is no known name and stays where it is.
    EXPECT_EQ(tree(inSupport("PreVersion 11")),
              (Tree{"Color Swatches.plist", "Flags/", "Flags/f", "Getting Started.tavlo/", "Getting Started.tavlo/g",
                    "ProjectCenter.plist", "Repositories/", "Repositories/r.txt", "Saved Searches/",
                    "Saved Searches/s.plist", "Stencil Usage.plist", "Untitled/", "Untitled/u", "styles.plist"}));
    // The global tag sets of this version are kept in the support folder itself.
    EXPECT_EQ(QDir(support()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"Not Ours.txt", "PreVersion 11", "Tag Sets.plist", "Version 1"}));
    EXPECT_TRUE(trashed().isEmpty());
}

TEST_F(AppSupportFilesTest, ALaterRowIsOnlyAFallbackForAnEarlierOne)
{
    // Several old names lead to one destination, and the earlier name wins: with Projects.plist
    // and ProjectCenter.plist both present, the result holds the text "Projects.plist". The older
    // name is used when it stands alone.
    const struct {
        QStringList sourceItems;
        QString destination; // relative to the current folder
        QByteArray expected;
    } cases[] = {
        {{"Projects.plist", "ProjectCenter.plist"}, "Projects.plist", "Projects.plist"},
        {{"ProjectCenter.plist"}, "Projects.plist", "ProjectCenter.plist"},
        {{"Tags.plist", "Tag Sets.plist"}, "Repository/Tags.plist", "Tags.plist"},
        {{"Tag Sets.plist"}, "Repository/Tags.plist", "Tag Sets.plist"},
        {{"Libraries/l", "Repositories/r"}, "Repository/Libraries/l", "Libraries/l"},
        {{"Repositories/r"}, "Repository/Libraries/r", "Repositories/r"},
    };
    for (const auto& testCase : cases) {
        QDir(support()).removeRecursively();
        make(support(), testCase.sourceItems);
        delegate.migrateAppSupportFiles();
        EXPECT_EQ(read(current() + "/" + testCase.destination), testCase.expected)
            << testCase.sourceItems.join(',').toStdString();
        // One file means that the fallback folder was not merged in: with Libraries/l and
        // Repositories/r present, r must not turn up beside l.
        if (testCase.destination.contains("Libraries"))
            EXPECT_EQ(QDir(personal() + "/Libraries").entryList(QDir::Files).size(), 1);
    }
}

TEST_F(AppSupportFilesTest, ExistingItemsAreNeverOverwritten)
{
    hvcore::setApplicationVersionForTesting(QStringLiteral("12.0"), QStringLiteral("1"));
    // The current folder is there, the personal folder not: the migration runs.
    make(support(), {"Version 11/Projects.plist", "Version 11/Repository/Tags.plist"});
    write(inSupport("Version 12/Projects.plist"), "mine");
    // Lies beside the place of the personal folder, not in it, and has to be moved in once that
    // folder is made.
    write(inSupport("Version 12/Sleuth/s"), "current");

    // Version 12 exists and is itself the newest version folder, so Version 11 is no source at
    // all. That is why Tags.plist stays missing although the new personal folder has none.
    delegate.migrateAppSupportFiles();

    EXPECT_EQ(read(inSupport("Version 12/Projects.plist")), "mine");
    EXPECT_FALSE(QFileInfo::exists(personal() + "/Tags.plist")) << "the current folder is the newest";
    EXPECT_EQ(read(personal() + "/Sleuth/s"), "current") << "moved into the new personal folder";
    EXPECT_FALSE(QFileInfo::exists(inSupport("Version 12/Sleuth")));

    // With the standard folder missing the migration runs again, but the
    // personal folder keeps its own.
    const QString moved = path("moved");
    // Sleuth will exist both outside and inside the personal folder, Saved Searches only outside
    // it. The first must therefore stay put, while the second can be moved in.
    make(moved + "/Version 12", {"Sleuth/s", "Saved Searches/q"});
    write(moved + "/Version 12/Repository/Sleuth/s", "personal");
    hvcore::setApplicationSupportFolderOverride(moved);
    // Still the standard folder, although current() now gives the one below "moved", whose
    // personal folder is in place.
    QDir(inSupport("Version 12")).removeRecursively();

    delegate.migrateAppSupportFiles();

    EXPECT_EQ(read(personal() + "/Sleuth/s"), "personal");
    EXPECT_EQ(read(moved + "/Version 12/Sleuth/s"), "Sleuth/s") << "left where it was";
    EXPECT_EQ(read(personal() + "/Saved Searches/q"), "Saved Searches/q");
    EXPECT_TRUE(QFileInfo::exists(inSupport("Version 12"))) << "the standard folder was made";
}

TEST_F(AppSupportFilesTest, AMovedSupportFolderGivesTheStandardFolderItsMappingAndProjects)
{
    hvcore::setApplicationVersionForTesting(QStringLiteral("12.0"), QStringLiteral("1"));
    const QString moved = path("moved/Tavlo");
    make(moved + "/Version 11", {"ProjectMapping.plist", "Projects.plist", "Repository/"});
    write(moved + "/Version 11/ProjectMapping.plist", "moved mapping");
    write(moved + "/Version 11/Projects.plist", "moved projects");
    // The standard side has a mapping but no Projects.plist, so one file can come from the
    // previous standard folder while the other has to be fetched from the moved one. The differing
    // texts tell which source was used.
    write(inSupport("Version 11/ProjectMapping.plist"), "standard mapping");
    hvcore::setApplicationSupportFolderOverride(moved);

    delegate.migrateAppSupportFiles();

    // The argument false asks for the folder without the override, where current() gives the moved
    // one.
    const QString standard = hvcore::applicationVersionSupportFolderAllowOverride(false);
    ASSERT_EQ(standard, inSupport("Version 12"));
    ASSERT_EQ(current(), moved + "/Version 12");
    EXPECT_EQ(read(standard + "/ProjectMapping.plist"), "standard mapping") << "the previous standard folder first";
    EXPECT_EQ(read(standard + "/Projects.plist"), "moved projects") << "else from the current folder";
    // These two files are everything the standard folder receives; the personal folder is made in
    // the moved one.
    EXPECT_EQ(tree(standard), (Tree{"ProjectMapping.plist", "Projects.plist"}));
    EXPECT_EQ(read(current() + "/ProjectMapping.plist"), "moved mapping");

    // Both versioned folders get a backup of their own.
    delegate.backupAppSupportFiles();
    EXPECT_EQ(read(standard + " Backup/ProjectMapping.plist"), "standard mapping");
    EXPECT_EQ(read(current() + " Backup/ProjectMapping.plist"), "moved mapping");
    // The personal folder lies inside the current one and is saved along with it, so a backup of
    // its own would be a second copy.
    EXPECT_FALSE(QFileInfo::exists(personal() + " Backup"));
}

TEST_F(AppSupportFilesTest, AChosenPersonalRepositoryFolderIsTheSourceOfThePersonalFolder)
{
    hvcore::setApplicationVersionForTesting(QStringLiteral("12.0"), QStringLiteral("1"));
    make(support(), {"Version 11/Projects.plist"});
    // A version folder inside the chosen one is taken whole, Anything.txt included, and
    // Libraries/outer beside it is ignored. Without one the chosen folder is read as the old
    // layout: Tag Sets.plist becomes Tags.plist and Anything.txt is left out.
    const struct {
        QStringList chosenItems;
        Tree expected;
    } cases[] = {
        {{"Version 11/Anything.txt", "Version 11/Libraries/l", "Libraries/outer"},
         {"Anything.txt", "Libraries/", "Libraries/l"}},
        {{"Libraries/outer", "Anything.txt", "Tag Sets.plist"}, {"Libraries/", "Libraries/outer", "Tags.plist"}},
    };
    for (const auto& testCase : cases) {
        QDir(path("chosen")).removeRecursively();
        // Otherwise the second row would meet the personal folder that the first one made.
        QDir(inSupport("Version 12")).removeRecursively();
        make(path("chosen"), testCase.chosenItems);
        defaults().setObjectForKey(path("chosen"), QStringLiteral("Personal Repository Folder"));
        delegate.migrateAppSupportFiles();
        EXPECT_EQ(tree(personal()), testCase.expected) << testCase.chosenItems.join(',').toStdString();
    }
}

TEST_F(AppSupportFilesTest, ABackupIsRenewedOnceItIsAsOldAsTheFrequency)
{
    // Without a setting the frequency is 5 days: a backup aged 4 days stays and one aged 5 is
    // renewed, so reaching the limit is enough. Zero switches backups off, both for a first one
    // and for one that is 30 days old.
    const struct {
        int ageInDays; // -1: no backup yet
        QVariant frequency;
        bool renewed;
    } cases[] = {
        {4, QVariant(), false}, {5, QVariant(), true}, {-1, QVariant(), true},  {-1, 0, false},
        {30, 0, false},         {1, 2, false},         {2, 2, true},           {0, 1, false},
    };
    for (const auto& testCase : cases) {
        QDir(support()).removeRecursively();
        make(current(), {"Repository/", "Projects.plist"});
        write(current() + "/Projects.plist", "new");
        const QString backup = current() + " Backup";
        if (testCase.ageInDays >= 0) {
            write(backup + "/Projects.plist", "old");
            // Has to follow the write, because creating a file in the folder renews the folder's
            // modification time.
            setAgeInDays(backup, testCase.ageInDays);
        }
        if (testCase.frequency.isValid())
            defaults().setObjectForKey(testCase.frequency, QStringLiteral("Backup App Support Frequency"));
        else
            defaults().removeObjectForKey(QStringLiteral("Backup App Support Frequency"));

        delegate.backupAppSupportFiles();

        const std::string label = std::to_string(testCase.ageInDays) + " days, frequency "
            + testCase.frequency.toString().toStdString();
        if (testCase.renewed) {
            EXPECT_EQ(read(backup + "/Projects.plist"), "new") << label;
            // The next decision goes by the age of this folder, so a renewed backup must carry a
            // fresh time. The 60 seconds leave room for a slow run.
            EXPECT_LE(QFileInfo(backup).lastModified().secsTo(QDateTime::currentDateTime()), 60) << label;
        } else {
            // With no backup at the start, the file must still be missing, which shows that none
            // was made.
            EXPECT_EQ(read(backup + "/Projects.plist"), testCase.ageInDays >= 0 ? "old" : "<missing>") << label;
        }
        EXPECT_FALSE(QFileInfo::exists(personal() + " Backup")) << "the personal folder lies in the current one";
        // Hidden items are counted as well, so a temporary copy left beside the backup would be
        // noticed.
        EXPECT_EQ(QDir(support()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                  QFileInfo::exists(backup) ? 2 : 1)
            << label;
    }
}

TEST_F(AppSupportFilesTest, AFailedBackupKeepsTheLastGoodOne)
{
    make(current(), {"Repository/", "Projects.plist"});
    // A pipe cannot be copied, whoever runs the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(current() + "/pipe").constData(), 0600), 0);
    const QString backup = current() + " Backup";
    write(backup + "/Projects.plist", "old");
    // Ten days is past the default frequency of 5, so a renewal is really tried and not just
    // skipped.
    setAgeInDays(backup, 10);

    delegate.backupAppSupportFiles();

    // The old text can survive only if the last backup is not given up before the new copy is
    // complete.
    EXPECT_EQ(read(backup + "/Projects.plist"), "old");
    EXPECT_EQ(QDir(support()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"Version 1", "Version 1 Backup"}))
        << "no partial copy is left";
    ASSERT_EQ(logLines.size(), 1);
    // Just the start of the line is fixed, because the reason that follows can differ between
    // systems.
    EXPECT_TRUE(logLines.first().startsWith(QStringLiteral("Unable to backup \"%1\": ").arg(current())))
        << logLines.first().toStdString();
}

TEST_F(AppSupportFilesTest, TheCleanupRunsByDefaultOnlyWhenAllFoldersExist)
{
    // A stored setting wins over the default in both directions: true runs the cleanup without the
    // folders, false stops it with them present. With no setting, the folders decide.
    const struct {
        bool foldersExist;
        QVariant setting;
        bool runs;
    } cases[] = {
        {true, QVariant(), true}, {false, QVariant(), false}, {false, true, true}, {true, false, false},
    };
    for (const auto& testCase : cases) {
        QDir(support()).removeRecursively();
        // Serves as the probe: Flags belongs to the oldest layout, so finding it in PreVersion 11
        // means that the cleanup ran.
        make(support(), {"Flags/f"});
        // This one entry makes the current folder and the personal folder inside it.
        if (testCase.foldersExist)
            make(current(), {"Repository/"});
        if (testCase.setting.isValid())
            defaults().setObjectForKey(testCase.setting, QStringLiteral("Cleanup Old App Support Files"));
        else
            defaults().removeObjectForKey(QStringLiteral("Cleanup Old App Support Files"));
        delegate.possiblyCleanupOldAppSupportFiles();
        EXPECT_EQ(QFileInfo::exists(inSupport("PreVersion 11/Flags/f")), testCase.runs)
            << testCase.foldersExist << " " << testCase.setting.toString().toStdString();
    }
}

TEST_F(AppSupportFilesTest, TheCleanupKeepsTheCurrentAndNewestEarlierFoldersAndGathersOnlyOnce)
{
    hvcore::setApplicationVersionForTesting(QStringLiteral("13.0"), QStringLiteral("1"));
    // Version 12 stays as the newest earlier version and Version 11 goes. Version 10 lies below
    // the range that counts, and "Version 12 Notes.txt" merely begins like a version folder, so
    // both are left alone.
    make(support(), {"Version 13/Repository/", "Version 13 Backup/", "Version 12/", "Version 11/", "Version 10/",
                     "PreVersion 11/Flags/old", "Flags/new", "Version 12 Notes.txt"});

    delegate.cleanupOldAppSupportFiles();

    EXPECT_EQ(QDir(support()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"Flags", "PreVersion 11", "Version 10", "Version 12", "Version 12 Notes.txt",
                           "Version 13", "Version 13 Backup"}))
        << "an existing gathering folder means nothing is moved";
    EXPECT_EQ(trashed(), QStringList{"Version 11"});
    // Flags/new is not here, so the two Flags folders were not merged.
    EXPECT_EQ(tree(inSupport("PreVersion 11")), (Tree{"Flags/", "Flags/old"}));
}

TEST_F(AppSupportFilesTest, ATodaysSupportFolderIsLeftAlone)
{
    // With the current and personal folders present the cleanup does run, and it has to find
    // nothing old among these names, not even Tag Sets.plist, which the oldest layout used as
    // well.
    make(support(), {"Version 1/Repository/Tags.plist", "Version 1/Projects.plist", "Version 1 Backup/Projects.plist",
                     "Untitled Projects/Plan.tavlo/p", "Recovered Projects/", "Settings.plist", "RecentDocuments.plist",
                     "Tag Sets.plist", "Brushes.plist", "Themes.plist"});
    const Tree before = tree(support());
    // One day is below the default frequency of 5, so no backup is due.
    setAgeInDays(current() + " Backup", 1);

    launchSteps();

    EXPECT_EQ(tree(support()), before);
    EXPECT_TRUE(trashed().isEmpty());
    // A migration or a failed backup would leave a line here, so an empty log shows that neither
    // took place.
    EXPECT_TRUE(logLines.isEmpty()) << logLines.join('\n').toStdString();
}

} // namespace
