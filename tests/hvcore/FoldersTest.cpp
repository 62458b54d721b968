/*
 * Checks where the application's support, cache, resource and temporary folders lie, and how an
 * override and the version change those paths. Expected paths are built from the XDG variables and
 * HOME, so these must be set before the tests run. The override and the version are global state
 * that the fixture puts back after each test.
 */
#include "hvcore/Folders.h"

#include "hvcore/Version.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <sys/stat.h>

namespace {

QString environment(const char* name)
{
    // cleanPath drops a trailing slash and doubled slashes, so that a variable such as /tmp/data/
    // still compares equal to the helpers' paths.
    return QDir::cleanPath(QString::fromLocal8Bit(std::getenv(name)));
}

class FoldersTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Without this reset, a moved folder or the version 34 would carry over into the next test
        // of the same process.
        hvcore::setApplicationSupportFolderOverride({});
        hvcore::setApplicationVersionForTesting({}, {});
    }
};

TEST_F(FoldersTest, StandardLocationsFollowTheXDGFoldersAndAreNotCreated)
{
    const QString data = environment("XDG_DATA_HOME");
    EXPECT_EQ(hvcore::applicationSupportFolder(), data + "/Tavlo");
    EXPECT_EQ(hvcore::applicationSupportFolderAllowOverride(false), data + "/Tavlo");
    EXPECT_EQ(hvcore::applicationSupportFolderURL(), QUrl::fromLocalFile(data + "/Tavlo"));
    EXPECT_EQ(hvcore::applicationVersionSupportFolder(), data + "/Tavlo/Version 1");
    EXPECT_EQ(hvcore::applicationCachesFolder(), environment("XDG_CACHE_HOME") + "/Tavlo");
    EXPECT_EQ(hvcore::applicationVersionResourcesFolder(), environment("XDG_CACHE_HOME") + "/Tavlo/Resources");
    EXPECT_EQ(hvcore::libraryFolder(), data);
    EXPECT_EQ(hvcore::actualHomeDirectory(), environment("HOME"));
    EXPECT_FALSE(hvcore::isSandboxed());
    // Asking for a path must have no side effect: these run after the calls above and would find a
    // folder that one of them had made.
    EXPECT_FALSE(QFileInfo::exists(hvcore::applicationSupportFolder()));
    EXPECT_FALSE(QFileInfo::exists(hvcore::applicationVersionResourcesFolder()));
}

TEST_F(FoldersTest, VersionFolderFollowsTheMajorVersion)
{
    // The part before the first dot names the folder, so 34.1 gives "Version 34"; the second
    // argument doesn't show in the path.
    hvcore::setApplicationVersionForTesting("34.1", "3401");
    EXPECT_EQ(hvcore::applicationVersionSupportFolder(), environment("XDG_DATA_HOME") + "/Tavlo/Version 34");
}

TEST_F(FoldersTest, OverrideMovesTheFolderInForceOnly)
{
    const QString standard = environment("XDG_DATA_HOME") + "/Tavlo";
    const QString moved = QDir::tempPath() + "/Moved Support";
    hvcore::setApplicationSupportFolderOverride(moved);

    EXPECT_EQ(hvcore::applicationSupportFolder(), moved);
    EXPECT_EQ(hvcore::applicationSupportFolderAllowOverride(true), moved);
    // Passing false skips the override and gives the standard place, even while an override is in
    // force.
    EXPECT_EQ(hvcore::applicationSupportFolderAllowOverride(false), standard);
    EXPECT_EQ(hvcore::applicationSupportFolderURLAllowOverride(false), QUrl::fromLocalFile(standard));
    EXPECT_EQ(hvcore::applicationVersionSupportFolder(), moved + "/Version 1");
    EXPECT_EQ(hvcore::applicationVersionSupportFolderAllowOverride(false), standard + "/Version 1");
    EXPECT_EQ(hvcore::applicationVersionSupportFolderURL(), QUrl::fromLocalFile(moved + "/Version 1"));

    // An empty path removes the override, after which both ways of asking agree again.
    hvcore::setApplicationSupportFolderOverride({});
    EXPECT_EQ(hvcore::applicationVersionSupportFolder(), hvcore::applicationVersionSupportFolderAllowOverride(false));
}

TEST_F(FoldersTest, TemporaryDirectoryIsThePrivateRoot)
{
    const QString temporary = hvcore::temporaryDirectory();
    ASSERT_FALSE(temporary.isEmpty());
    EXPECT_TRUE(temporary.startsWith(QDir::tempPath() + "/"));
    struct stat st;
    // lstat does not follow symbolic links, so a link at this path would fail the folder test
    // below even if it led to a folder.
    ASSERT_EQ(::lstat(QFile::encodeName(temporary).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask keeps the nine permission bits; 0700 leaves access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

} // namespace
