#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writePlain(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class AtomicFile : public testing::Test {
protected:
    void TearDown() override { platform::setAtomicWriteBeforeRenameHook({}); }

    QTemporaryDir folder;
    QString path = folder.filePath("notes.plist");
};

} // namespace

TEST_F(AtomicFile, CreatesANewFileWithTheUmaskApplied)
{
    const mode_t previous = ::umask(027);
    QString error;
    const bool written = platform::writeFileAtomically(path, "first", &error);
    ::umask(previous);
    ASSERT_TRUE(written) << error.toStdString();
    EXPECT_EQ(contents(path), "first");
    EXPECT_EQ(modeOf(path), mode_t(0640));
    EXPECT_EQ(entries(folder.path()), QStringList{"notes.plist"});
}

TEST_F(AtomicFile, ReplacesContentsAndKeepsPermissions)
{
    for (const mode_t mode : {mode_t(0600), mode_t(0755)}) {
        writePlain(path, "old contents that are longer");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        ASSERT_TRUE(platform::writeFileAtomically(path, "new"));
        EXPECT_EQ(contents(path), "new");
        EXPECT_EQ(modeOf(path), mode);
    }
    ASSERT_TRUE(platform::writeFileAtomically(path, QByteArray()));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(AtomicFile, AFailureBeforeTheRenameLeavesTheOldFileAndNoTemporary)
{
    writePlain(path, "old");
    QString seenTemporary;
    QByteArray seenContents;
    platform::setAtomicWriteBeforeRenameHook([&](const QString& temporary) {
        seenTemporary = temporary;
        seenContents = contents(temporary);
        return false;
    });

    QString error;
    EXPECT_FALSE(platform::writeFileAtomically(path, "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(entries(folder.path()), QStringList{"notes.plist"});
    // The complete new file waited in the same folder, so the rename is atomic.
    EXPECT_EQ(QFileInfo(seenTemporary).absolutePath(), QFileInfo(path).absolutePath());
    EXPECT_EQ(seenContents, "new");
}

TEST_F(AtomicFile, ReplacesASymbolicLinkInsteadOfWritingThroughIt)
{
    const QString target = folder.filePath("target");
    writePlain(target, "target stays");
    ASSERT_TRUE(QFile::link(target, path));
    ASSERT_TRUE(platform::writeFileAtomically(path, "replaced"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(contents(path), "replaced");
    EXPECT_EQ(contents(target), "target stays");
}

TEST_F(AtomicFile, ReportsUnwritableDestinations)
{
    const QString directory = folder.filePath("a folder");
    ASSERT_TRUE(QDir().mkdir(directory));
    const QString cases[] = {QString(), folder.filePath("missing/notes.plist"), directory};
    for (const QString& destination : cases) {
        QString error;
        EXPECT_FALSE(platform::writeFileAtomically(destination, "data", &error)) << destination.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(QFileInfo(directory).isDir());
    EXPECT_EQ(entries(folder.path()), QStringList{"a folder"});
}
