/*
 * Exercises the file helpers on real files: existence tests on URLs, creating folders, replacing
 * copies, zip archives, unique folders and the trash. The fixture supplies the scratch folder, and
 * its path(), write() and read() keep most of the work inside it. Helpers that can fail report
 * through their return value, and several also fill an error text.
 */
#include "hvcore/FileHelpers.h"

#include "hvcore/Folders.h"

#include "support/FolderFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/Trash.h"

namespace {

class FileHelpersTest : public tavlo::test::FolderFixture {};

TEST_F(FileHelpersTest, ExistenceTestsTakeOnlyLocalFileURLs)
{
    write(path("file.txt"), "x");
    EXPECT_TRUE(hvcore::fileExistsAtURL(QUrl::fromLocalFile(path("file.txt"))));
    EXPECT_TRUE(hvcore::fileExistsAtURL(QUrl::fromLocalFile(m_folder.path())));
    EXPECT_FALSE(hvcore::fileExistsAtURL(QUrl::fromLocalFile(path("missing"))));
    // The path part of this URL does exist on disk, so the answer shows that the scheme is checked
    // and not just the path.
    EXPECT_FALSE(hvcore::fileExistsAtURL(QUrl("https://example.com" + path("file.txt"))));
    EXPECT_FALSE(hvcore::fileExistsAtURL(QUrl()));
    EXPECT_TRUE(hvcore::directoryExistsAtURL(QUrl::fromLocalFile(m_folder.path())));
    EXPECT_FALSE(hvcore::directoryExistsAtURL(QUrl::fromLocalFile(path("file.txt"))));
    EXPECT_TRUE(hvcore::directoryExistsAtPath(m_folder.path()));
}

TEST_F(FileHelpersTest, CreatePathAndPathToFile)
{
    EXPECT_TRUE(hvcore::createPath(path("a/b/c")));
    EXPECT_TRUE(QFileInfo(path("a/b/c")).isDir());
    EXPECT_TRUE(hvcore::createPathToFile(path("x/y/Info.plist")));
    EXPECT_TRUE(QFileInfo(path("x/y")).isDir());
    // The last part of the path is taken as a file name: its folders are made, the file itself is
    // not.
    EXPECT_FALSE(QFileInfo::exists(path("x/y/Info.plist")));
    EXPECT_TRUE(hvcore::createPathToFile("bare-name.txt")) << "a name without folder needs nothing";
}

TEST_F(FileHelpersTest, CopyPathExReplacesWhatIsThere)
{
    write(path("new/item.txt"), "new");
    write(path("old/item.txt"), "old");
    write(path("old/stale.txt"), "stale");
    QString error;
    // The target is replaced as a whole, not merged, which is why stale.txt must be gone
    // afterwards.
    ASSERT_TRUE(hvcore::copyPathExToPath(path("new"), path("old"), &error)) << error.toStdString();
    EXPECT_EQ(read(path("old/item.txt")), "new");
    EXPECT_FALSE(QFileInfo::exists(path("old/stale.txt")));
    // A copy whose source is missing has to fail before it touches the target; otherwise the old
    // content would be lost with nothing to put in its place.
    EXPECT_FALSE(hvcore::copyPathExToPath(path("absent"), path("old"), &error));
    EXPECT_EQ(read(path("old/item.txt")), "new");
}

TEST_F(FileHelpersTest, ZipOfAFolderUnzipsToTheFolderItself)
{
    write(path("Welcome to Tavlo.tavlo/Contents.plist"), "plist");
    QString error;
    ASSERT_TRUE(hvcore::createZipFileAtPathWithContentsOfDirectory(path("w.zip"), path("Welcome to Tavlo.tavlo"),
                                                                    &error))
        << error.toStdString();
    // The archive keeps the folder's own name as its top entry, so the content comes out one level
    // below the destination and not directly in it.
    ASSERT_TRUE(hvcore::unzipFileAtPathToDestination(path("w.zip"), path("out"), &error)) << error.toStdString();
    EXPECT_EQ(read(path("out/Welcome to Tavlo.tavlo/Contents.plist")), "plist");
    EXPECT_FALSE(hvcore::unzipFileAtPathToDestination(path("missing.zip"), path("out2"), &error));
}

TEST_F(FileHelpersTest, UniqueDirectoriesFromTemplatePaths)
{
    const QString made =
        hvcore::createUniqueDirectoryAtTemplatePath(hvcore::temporaryDirectory() + "/Tavlo Archive XXXXXX");
    ASSERT_FALSE(made.isEmpty());
    EXPECT_TRUE(QFileInfo(made).isDir());
    // The first folder still exists when the same template is used again, so the second call has
    // to arrive at another name.
    EXPECT_NE(made, hvcore::createUniqueDirectoryAtTemplatePath(hvcore::temporaryDirectory() + "/Tavlo Archive XXXXXX"));
    QString error;
    // Without the run of X there is nothing to vary in the name; the call then returns an empty
    // path and explains itself in the error text.
    EXPECT_TRUE(hvcore::createUniqueDirectoryAtTemplatePath(path("no X here"), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(FileHelpersTest, TrashTestOnURLs)
{
    write(path("doomed.txt"), "x");
    QString inTrash;
    // The place in the trash is reported back through the second argument, and the test below uses
    // that path because the original one no longer names the file.
    ASSERT_TRUE(platform::trashItem(path("doomed.txt"), &inTrash));
    EXPECT_TRUE(hvcore::isFileURLInTrash(QUrl::fromLocalFile(inTrash)));
    EXPECT_FALSE(hvcore::isFileURLInTrash(QUrl::fromLocalFile(m_folder.path())));
    EXPECT_FALSE(hvcore::isFileURLInTrash(QUrl("https://example.com/Trash/files/x")));
}

} // namespace
