/*
 * Exercises FileSystem's calls for testing, creating, copying, moving and removing items on a real
 * folder, and looks at the outcome through Qt and plain POSIX calls. The copy and move tests share
 * makeTree, whose tag ends up in the file contents so that old and new can be told apart. A
 * refused or failed operation is checked on both sides: the call returns false, and what was there
 * before is unchanged. Listing the parent folder afterwards shows whether a staging item was left.
 */
#include "platform/FileSystem.h"

#include "support/FolderFixture.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using platform::FileSystem;

namespace {

class FileSystemTest : public tavlo::test::FolderFixture {
protected:

    // The target is stored as given and not resolved, so a relative one counts from the folder
    // that holds the link, and it need not exist.
    static void link(const QString& target, const QString& at)
    {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0);
    }

    static QString readLink(const QString& at)
    {
        char buffer[4096];
        // readlink adds no terminating zero, so the text is built from the returned length. A
        // failure gives a null string.
        const ssize_t n = ::readlink(QFile::encodeName(at).constData(), buffer, sizeof buffer);
        return n < 0 ? QString() : QString::fromLocal8Bit(buffer, n);
    }

    static bool isLink(const QString& at)
    {
        struct stat st;
        // lstat looks at the link itself; stat would follow it and report on the target, or fail
        // for a dangling link.
        return ::lstat(QFile::encodeName(at).constData(), &st) == 0 && S_ISLNK(st.st_mode);
    }

    // A tree with a file, a nested folder, a link inside and one leading out.
    void makeTree(const QString& root, const QByteArray& tag)
    {
        // The files are written before the links, because symlink needs the folder that will hold
        // the link to exist.
        write(root + "/top.txt", "top " + tag);
        // The tag comes after 300000 filler bytes, so a copy that loses its tail differs from the
        // source.
        write(root + "/Sub/deep.bin", QByteArray(300000, 'x') + tag);
        link("Sub/deep.bin", root + "/inner-link");
        // Nothing is created at this target, so a copy that tried to follow the link would have
        // nothing to read.
        link("../outside", root + "/Sub/outer-link");
    }

    QStringList entriesBeside(const QString& item) const
    {
        // Hidden entries are included so that a leftover with a dotted name shows up as well. The
        // list comes sorted by name, which the comparisons rely on.
        return QDir(QFileInfo(item).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

};

TEST_F(FileSystemTest, ExistenceTestsFollowLinksExceptExistsNoFollow)
{
    write(path("file"), "x");
    QDir().mkpath(path("folder"));
    link("file", path("good-link"));
    link("nothing-here", path("dangling-link"));

    // The dangling link is the row that sets the calls apart: following it finds nothing, while
    // the link itself is there.
    const struct {
        const char* name;
        bool exists, isDirectory, existsNoFollow;
    } cases[] = {
        {"file", true, false, true},
        {"folder", true, true, true},
        {"good-link", true, false, true},
        {"dangling-link", false, false, true},
        {"missing", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileSystem::exists(path(c.name)), c.exists);
        EXPECT_EQ(FileSystem::isDirectory(path(c.name)), c.isDirectory);
        EXPECT_EQ(FileSystem::existsNoFollow(path(c.name)), c.existsNoFollow);
    }
    EXPECT_FALSE(FileSystem::exists(QString()));
}

TEST_F(FileSystemTest, FileTimesAreInUTCAndMissingFilesAnswerFalse)
{
    write(path("dated"), "x");
    // The first entry is the access time, the second the modification time. 250000000 nanoseconds
    // are 250 milliseconds, hence the 1700000000250 expected below.
    const struct timespec times[2] = {{1700000000, 0}, {1700000000, 250000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path("dated")).constData(), times, 0), 0);
    QDateTime created;
    QDateTime modified;
    ASSERT_TRUE(FileSystem::fileTimes(path("dated"), &created, &modified));
    EXPECT_EQ(modified, QDateTime::fromMSecsSinceEpoch(1700000000250LL, Qt::UTC));
    // Comparing two QDateTime values compares moments, whatever their time zones, so UTC has to be
    // checked separately.
    EXPECT_EQ(modified.timeSpec(), Qt::UTC);
    // Not every file system records a creation time, so an invalid one is accepted.
    if (created.isValid()) {
        EXPECT_LE(created.toMSecsSinceEpoch(), QDateTime::currentMSecsSinceEpoch());
    }
    EXPECT_FALSE(FileSystem::fileTimes(path("missing"), &created, &modified));
    EXPECT_FALSE(FileSystem::fileTimes(QString(), nullptr, nullptr));
}

TEST_F(FileSystemTest, CreateDirectoryMakesIntermediatesAndRefusesAFile)
{
    QString error;
    EXPECT_TRUE(FileSystem::createDirectory(path("a/b/c"), &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path("a/b/c")).isDir());
    EXPECT_TRUE(FileSystem::createDirectory(path("a/b"), &error)) << "an existing folder is success";

    write(path("plain"), "x");
    // A plain file cannot hold a folder, and the message must name the path that was in the way.
    EXPECT_FALSE(FileSystem::createDirectory(path("plain/below"), &error));
    EXPECT_TRUE(error.contains("plain")) << error.toStdString();
}

TEST_F(FileSystemTest, CopiesTreeWithContentModesTimesAndLinksAsLinks)
{
    makeTree(path("source"), "v1");
    ::chmod(QFile::encodeName(path("source/top.txt")).constData(), 0640);
    // A time far in the past, so that a copy merely stamped with the current time would be
    // noticed.
    const struct timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path("source/top.txt")).constData(), times, 0), 0);

    QString error;
    ASSERT_TRUE(FileSystem::copyItem(path("source"), path("copy"), &error)) << error.toStdString();

    EXPECT_EQ(read(path("copy/top.txt")), "top v1");
    EXPECT_EQ(read(path("copy/Sub/deep.bin")), QByteArray(300000, 'x') + "v1");
    EXPECT_TRUE(isLink(path("copy/inner-link")));
    EXPECT_EQ(readLink(path("copy/inner-link")), "Sub/deep.bin");
    EXPECT_TRUE(isLink(path("copy/Sub/outer-link")));
    EXPECT_EQ(readLink(path("copy/Sub/outer-link")), "../outside");
    EXPECT_EQ(QFileInfo(path("copy/top.txt")).lastModified().toSecsSinceEpoch(), 1'000'000'000);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path("copy/top.txt")).constData(), &st), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entriesBeside(path("copy")), (QStringList{"copy", "source"})) << "no staging folder is left";
}

TEST_F(FileSystemTest, CopyOfALinkCopiesTheLinkItself)
{
    QDir().mkpath(path("real"));
    link("real", path("alias"));
    // The alias leads to a folder, so a copy that followed it would make a folder here instead of
    // a link.
    ASSERT_TRUE(FileSystem::copyItem(path("alias"), path("alias-copy")));
    EXPECT_TRUE(isLink(path("alias-copy")));
    EXPECT_EQ(readLink(path("alias-copy")), "real");
}

TEST_F(FileSystemTest, CopyRefusesExistingDestinationMissingSourceAndCopyIntoItself)
{
    write(path("source/file"), "new");
    write(path("existing/file"), "old");
    QString error;

    EXPECT_FALSE(FileSystem::copyItem(path("source"), path("existing"), &error));
    EXPECT_EQ(read(path("existing/file")), "old");

    // Cleared so that the message checked below can only come from the next call.
    error.clear();
    EXPECT_FALSE(FileSystem::copyItem(path("nothing"), path("copy"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("copy")));

    error.clear();
    // The destination lies inside the source, so the copy would be adding to the very tree it
    // reads.
    EXPECT_FALSE(FileSystem::copyItem(path("source"), path("source/inner"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("source/inner")));
}

TEST_F(FileSystemTest, CopyReplacingSwapsInTheCompleteCopy)
{
    makeTree(path("source"), "new");
    // This file exists only in the old target. Its absence afterwards shows that the target was
    // replaced and not merged.
    write(path("target/only-in-old"), "old");
    QString error;
    ASSERT_TRUE(FileSystem::copyItemReplacing(path("source"), path("target"), &error)) << error.toStdString();
    EXPECT_EQ(read(path("target/top.txt")), "top new");
    EXPECT_FALSE(QFileInfo::exists(path("target/only-in-old")));
    EXPECT_EQ(entriesBeside(path("target")), (QStringList{"source", "target"}));

    // A file may replace a folder and the other way round.
    write(path("single"), "file");
    ASSERT_TRUE(FileSystem::copyItemReplacing(path("single"), path("target")));
    EXPECT_EQ(read(path("target")), "file");
    ASSERT_TRUE(FileSystem::copyItemReplacing(path("source"), path("target")));
    EXPECT_EQ(read(path("target/top.txt")), "top new");

    // With nothing in the way it is a plain copy.
    ASSERT_TRUE(FileSystem::copyItemReplacing(path("single"), path("fresh")));
    EXPECT_EQ(read(path("fresh")), "file");
}

TEST_F(FileSystemTest, FailedCopyReplacingKeepsTheOldItemAndLeavesNothingBehind)
{
    makeTree(path("source"), "new");
    // A pipe cannot be copied, so the copy fails after most files are done.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("source/Sub/zz-pipe")).constData(), 0600), 0);
    write(path("target/keep.txt"), "old");

    QString error;
    EXPECT_FALSE(FileSystem::copyItemReplacing(path("source"), path("target"), &error));
    EXPECT_TRUE(error.contains("zz-pipe")) << error.toStdString();
    // The old item must survive whole, and the next check makes sure that none of the files
    // already copied were mixed into it.
    EXPECT_EQ(read(path("target/keep.txt")), "old");
    EXPECT_FALSE(QFileInfo::exists(path("target/top.txt")));
    EXPECT_EQ(entriesBeside(path("target")), (QStringList{"source", "target"}));

    // The same failure with no old item: the destination must not appear at all, not even as a
    // partial copy.
    EXPECT_FALSE(FileSystem::copyItem(path("source"), path("copy")));
    EXPECT_FALSE(FileSystem::existsNoFollow(path("copy")));
}

TEST_F(FileSystemTest, CopyKeepsUserExtendedAttributes)
{
    write(path("tagged/file"), "x");
    const QByteArray folder = QFile::encodeName(path("tagged"));
    // Some file systems refuse attributes in the user namespace; the test then has nothing to
    // check.
    if (::setxattr(folder.constData(), "user.test.id", "ABC", 3, 0) != 0)
        GTEST_SKIP() << "no user extended attributes here";
    ASSERT_TRUE(FileSystem::copyItem(path("tagged"), path("copy")));
    // getxattr writes the three bytes without a terminator, so the zeroed buffer is what ends the
    // string for the comparison below.
    char value[16] = {};
    EXPECT_EQ(::getxattr(QFile::encodeName(path("copy")).constData(), "user.test.id", value, sizeof value), 3);
    EXPECT_STREQ(value, "ABC");
}

TEST_F(FileSystemTest, MoveRenamesAndRefusesAnExistingDestination)
{
    makeTree(path("source"), "m");
    write(path("existing"), "keep");
    QString error;

    ASSERT_TRUE(FileSystem::moveItem(path("source"), path("moved"), &error)) << error.toStdString();
    EXPECT_FALSE(FileSystem::existsNoFollow(path("source")));
    EXPECT_EQ(read(path("moved/top.txt")), "top m");
    EXPECT_TRUE(isLink(path("moved/inner-link")));

    // After a refusal both sides must be intact: the existing file keeps its content and the moved
    // tree stays where it was.
    EXPECT_FALSE(FileSystem::moveItem(path("moved"), path("existing"), &error));
    EXPECT_EQ(read(path("existing")), "keep");
    EXPECT_TRUE(QFileInfo::exists(path("moved/top.txt")));

    EXPECT_FALSE(FileSystem::moveItem(path("nothing"), path("elsewhere"), &error));
    EXPECT_FALSE(FileSystem::moveItem(path("moved"), path("moved/inside"), &error));
    EXPECT_TRUE(QFileInfo::exists(path("moved/top.txt")));
}

TEST_F(FileSystemTest, MoveAcrossFileSystemsCopiesThenRemoves)
{
    struct stat here, shm;
    // The second file system must exist, be writable and have another device number. On the same
    // device a plain rename would do, and the copying path would not be reached.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(QFile::encodeName(m_folder.path()).constData(), &here) != 0
        || here.st_dev == shm.st_dev || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second writable file system";
    QTemporaryDir other(QStringLiteral("/dev/shm/tavlo-fs-XXXXXX"));
    ASSERT_TRUE(other.isValid());
    makeTree(path("source"), "x");

    QString error;
    ASSERT_TRUE(FileSystem::moveItem(path("source"), other.path() + "/moved", &error)) << error.toStdString();
    EXPECT_FALSE(FileSystem::existsNoFollow(path("source")));
    EXPECT_EQ(read(other.path() + "/moved/top.txt"), "top x");
    EXPECT_EQ(readLink(other.path() + "/moved/Sub/outer-link"), "../outside");
}

TEST_F(FileSystemTest, RemoveTakesTheTreeButNeverWhatLinksPointAt)
{
    write(path("outside/precious"), "keep");
    write(path("tree/a/b/file"), "x");
    link(path("outside"), path("tree/a/to-outside"));
    ::chmod(QFile::encodeName(path("tree/a/b")).constData(), 0500);

    QString error;
    // Folder b was given mode 0500, and deleting an entry needs write permission on its folder.
    // For an ordinary user this succeeds only if the mode is changed before the file is deleted.
    ASSERT_TRUE(FileSystem::removeItem(path("tree"), &error)) << error.toStdString();
    EXPECT_FALSE(FileSystem::existsNoFollow(path("tree")));
    EXPECT_EQ(read(path("outside/precious")), "keep");

    // Here the item to remove is itself a link to a folder; the link goes and the folder's content
    // stays.
    link(path("outside"), path("lone-link"));
    ASSERT_TRUE(FileSystem::removeItem(path("lone-link")));
    EXPECT_TRUE(QFileInfo::exists(path("outside/precious")));

    // Removing what is not there counts as a failure with a message, not as work already done.
    EXPECT_FALSE(FileSystem::removeItem(path("never-there"), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
