/*
 * Checks moving items to the trash and telling whether a path lies in one. The fixture makes items
 * in a temporary folder, but trashItem() moves them into the real home trash of the account
 * running the tests. The path tests ask isInTrash() about home and volume trashes, mostly with
 * paths that are not made here, and about a link that leads into the trash.
 */
#include "platform/Trash.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

QString homeTrash()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
}

class TrashTest : public testing::Test {
protected:
    // A folder gets a subfolder, so moving it has to take its content along. A file is closed at
    // the end of its block, so its content is written before the path is handed out.
    QString make(const QString& name, bool folder = false)
    {
        const QString path = m_folder.path() + QLatin1Char('/') + name;
        if (folder) {
            QDir().mkpath(path + "/inside");
        } else {
            QFile file(path);
            // An ASSERT returns without a value and would not compile in a function that returns a
            // QString.
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("content");
        }
        return path;
    }

    QTemporaryDir m_folder{QDir::tempPath() + "/trash-XXXXXX"};
};

TEST_F(TrashTest, MovesFilesAndFoldersIntoTheHomeTrash)
{
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder" : "file");
        const QString item = make(folder ? "Old Project.tavlo" : "notes.txt", folder);
        QString resulting, error;
        ASSERT_TRUE(platform::trashItem(item, &resulting, &error)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(item));
        EXPECT_TRUE(QFileInfo::exists(resulting));
        // The resulting path has its links resolved, so the expected folder is resolved too; a
        // home reached through a link would otherwise differ.
        EXPECT_EQ(QFileInfo(resulting).path(), QFileInfo(homeTrash() + "/files").canonicalFilePath());
        // The record takes the item's name in the trash, which need not be its old one. An item
        // kept as notes.txt has notes.txt.trashinfo.
        EXPECT_TRUE(QFileInfo::exists(homeTrash() + "/info/" + QFileInfo(resulting).fileName() + ".trashinfo"));
        EXPECT_TRUE(platform::isInTrash(resulting));
        EXPECT_FALSE(platform::isInTrash(item));
    }
}

TEST_F(TrashTest, SameNameTwiceGetsTwoPlaces)
{
    QString first, second;
    ASSERT_TRUE(platform::trashItem(make("twice.txt"), &first));
    // The first move freed the path, so the same name can be made and trashed again. Both must
    // survive, so the second needs another name in the trash.
    ASSERT_TRUE(platform::trashItem(make("twice.txt"), &second));
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second));
}

TEST_F(TrashTest, MissingItemIsAnError)
{
    QString resulting = "unchanged", error;
    EXPECT_FALSE(platform::trashItem(m_folder.path() + "/ghost", &resulting, &error));
    // A failed call leaves the resulting path as it was, so callers cannot take it as a sign of
    // success.
    EXPECT_EQ(resulting, "unchanged");
    EXPECT_TRUE(error.contains("ghost")) << error.toStdString();
}

TEST(TrashPaths, KnowsTheHomeAndVolumeTrashes)
{
    const QString uid = QString::number(::getuid());
    const QString home = homeTrash();
    // What lies below "files" counts, at any depth, but not "files" itself, the records in "info",
    // or "filesX", which merely begins alike. On a volume the user id follows .Trash- or is a
    // folder in .Trash, and another id does not count.
    const struct {
        QString path;
        bool inTrash;
    } cases[] = {
        {home + "/files/a.txt", true},
        {home + "/files/Folder/deep/b.txt", true},
        {home + "/files", false},
        {home + "/info/a.txt.trashinfo", false},
        {home + "/filesX/a", false},
        {"/media/stick/.Trash-" + uid + "/files/a", true},
        {"/media/stick/.Trash/" + uid + "/files/a/b", true},
        {"/media/stick/.Trash-" + uid + "/files", false},
        {"/media/stick/.Trash-" + uid + "/info/a.trashinfo", false},
        {"/media/stick/.Trash-99999999/files/a", false},
        {QDir::homePath() + "/Documents/Trash/files/a", false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(platform::isInTrash(c.path), c.inTrash);
    }
}

TEST(TrashPaths, LinksIntoTheTrashCountByWhereTheyLead)
{
    QDir().mkpath(homeTrash() + "/files/Kept");
    QTemporaryDir folder(QDir::tempPath() + "/trash-XXXXXX");
    const QString alias = folder.path() + "/alias";
    ASSERT_TRUE(QFile::link(homeTrash() + "/files/Kept", alias));
    // Nothing called "item" is made, so the link has to be resolved through the part of the path
    // that exists.
    EXPECT_TRUE(platform::isInTrash(alias + "/item"));
}

} // namespace
