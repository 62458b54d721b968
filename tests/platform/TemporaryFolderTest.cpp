/*
 * Checks how TemporaryFolder picks and guards its root, and how it makes unique folders below that
 * root or at a given template path. The helpers look at a path with lstat, so they judge the entry
 * itself and not what a link leads to. Two tests work on the real root below QDir::tempPath(), and
 * one of them deletes it to see it made again. The planted-root test instead puts something at the
 * fixed name in a fresh QTemporaryDir and then calls prepareRootIn() on it. A refused folder shows
 * as an empty string, with the reason in the error argument.
 */
#include "platform/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using platform::TemporaryFolder;

namespace {

// Zero stands for a path that cannot be read. It carries no file type bits, so S_ISDIR() fails on
// it and a missing path counts as not private.
mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

bool isPrivateFolder(const QString& path)
{
    const mode_t mode = modeOf(path);
    // The permission bits must match exactly: 0755 fails for being too open, and 0500 fails too
    // because the owner could not write.
    return S_ISDIR(mode) && (mode & 0777) == 0700;
}

QString fixedRootIn(const QString& base)
{
    // Repeats the naming rule under test: user id 1000 and base /tmp give /tmp/tavlo-1000. A
    // change of the rule has to be made here as well.
    return base + QStringLiteral("/tavlo-%1").arg(::getuid());
}

TEST(TemporaryFolder, RootIsAPrivateFolderInTheTemporaryFolderAndStaysTheSame)
{
    QString error;
    const QString root = TemporaryFolder::root(&error);
    ASSERT_FALSE(root.isEmpty()) << error.toStdString();
    EXPECT_EQ(root, fixedRootIn(QDir::tempPath()));
    EXPECT_TRUE(isPrivateFolder(root));
    EXPECT_EQ(TemporaryFolder::root(), root);

    // Removed behind our back (a cleaner emptied /tmp): made again.
    ASSERT_TRUE(QDir(root).removeRecursively());
    EXPECT_EQ(TemporaryFolder::root(), root);
    EXPECT_TRUE(isPrivateFolder(root));
}

TEST(TemporaryFolder, UniqueFoldersAreNewAndPrivate)
{
    QString error;
    const QString first = TemporaryFolder::createUniqueFolder("Tavlo Archive XXXXXX", &error);
    const QString second = TemporaryFolder::createUniqueFolder("Tavlo Archive XXXXXX", &error);
    ASSERT_FALSE(first.isEmpty()) << error.toStdString();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).path(), TemporaryFolder::root());
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith("Tavlo Archive "));
    // The X's are replaced one for one, so the name keeps the template's length.
    EXPECT_EQ(QFileInfo(first).fileName().size(), QStringLiteral("Tavlo Archive XXXXXX").size());
    EXPECT_TRUE(isPrivateFolder(first));
}

TEST(TemporaryFolder, RefusesTemplatesThatAreNoSingleNameOrLackTheXs)
{
    // The first two hold a slash, ".." is a name but leads upwards, and "TavloXXX" has three X's
    // where the accepted templates have six.
    const char* bad[] = {"../escape XXXXXX", "sub/dir XXXXXX", "..", "TavloXXX", ""};
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        // A fresh string for each name, so a message left by the one before cannot pass for this
        // one's.
        QString error;
        EXPECT_TRUE(TemporaryFolder::createUniqueFolder(name, &error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    // The parent folder is missing here. It is not made on the way; the call fails and says why.
    EXPECT_TRUE(TemporaryFolder::createUniqueFolderAtTemplatePath(QDir::tempPath() + "/no-such/TavloXXXXXX", &error)
                    .isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(TemporaryFolder, TemplatePathsWorkInAnyExistingFolder)
{
    QTemporaryDir base(QDir::tempPath() + "/base-XXXXXX");
    const QString made = TemporaryFolder::createUniqueFolderAtTemplatePath(base.path() + "/TavloXXXXXX");
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(QFileInfo(made).path(), base.path());
    EXPECT_TRUE(isPrivateFolder(made));
}

// What another user could have put at the predictable name beforehand.
TEST(TemporaryFolder, RootPlantedAsALinkOrOpenFolderIsNotTrusted)
{
    QTemporaryDir base(QDir::tempPath() + "/base-XXXXXX");
    QTemporaryDir elsewhere(QDir::tempPath() + "/elsewhere-XXXXXX");
    const QString fixed = fixedRootIn(base.path());
    // The link leads to a private folder of the same user, so a check that followed it would find
    // nothing to object to.
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(), QFile::encodeName(fixed).constData()), 0);

    const QString root = TemporaryFolder::prepareRootIn(base.path());
    ASSERT_FALSE(root.isEmpty());
    EXPECT_NE(root, fixed);
    // The substitute keeps the fixed name as its prefix, followed by a dash and a further part.
    EXPECT_TRUE(root.startsWith(fixed + "-"));
    EXPECT_TRUE(isPrivateFolder(root));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());

    // A folder of ours that is merely too open is tightened and used.
    QTemporaryDir other(QDir::tempPath() + "/base-XXXXXX");
    const QString open = fixedRootIn(other.path());
    // The umask trims the mode given to mkdir, so the chmod after it is what makes the folder open
    // to everybody.
    ASSERT_EQ(::mkdir(QFile::encodeName(open).constData(), 0777), 0);
    ::chmod(QFile::encodeName(open).constData(), 0777);
    EXPECT_EQ(TemporaryFolder::prepareRootIn(other.path()), open);
    EXPECT_TRUE(isPrivateFolder(open));

    // Another user's folder, where we can make one (as root).
    QTemporaryDir fourth(QDir::tempPath() + "/base-XXXXXX");
    const QString foreign = fixedRootIn(fourth.path());
    ASSERT_EQ(::mkdir(QFile::encodeName(foreign).constData(), 0700), 0);
    // Giving a folder away needs privileges. In an ordinary run chown fails and these checks are
    // skipped.
    if (::chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0) {
        const QString chosen = TemporaryFolder::prepareRootIn(fourth.path());
        EXPECT_NE(chosen, foreign);
        EXPECT_TRUE(isPrivateFolder(chosen));
    }

    // A file in the way.
    QTemporaryDir third(QDir::tempPath() + "/base-XXXXXX");
    QFile blocker(fixedRootIn(third.path()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString replacement = TemporaryFolder::prepareRootIn(third.path());
    EXPECT_TRUE(replacement.startsWith(fixedRootIn(third.path()) + "-"));
    EXPECT_TRUE(isPrivateFolder(replacement));
}

} // namespace
