#include "platform/Bookmark.h"

#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVariantMap>

namespace {

class BookmarkTest : public testing::Test {
protected:
    QString path(const QString& relative) const { return m_folder.path() + QLatin1Char('/') + relative; }

    static void write(const QString& file, const QByteArray& content)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    // A new file put in place by rename, as safe saves do: a new inode at the
    // old path while the old one still existed.
    void replaceBySafeSave(const QString& file)
    {
        write(file + ".new", "replacement");
        ASSERT_EQ(::rename(QFile::encodeName(file + ".new").constData(), QFile::encodeName(file).constData()), 0);
    }

    QTemporaryDir m_folder{QDir::tempPath() + "/bookmark-XXXXXX"};
};

TEST_F(BookmarkTest, ResolvesUnchangedFilesAndFoldersFresh)
{
    write(path("notes.txt"), "x");
    QDir().mkpath(path("Plan.tavlo"));
    for (const char* name : {"notes.txt", "Plan.tavlo"}) {
        SCOPED_TRACE(name);
        QString error;
        const QByteArray data = platform::bookmarkDataForPath(path(name), &error);
        ASSERT_FALSE(data.isEmpty()) << error.toStdString();
        bool stale = true;
        EXPECT_EQ(platform::resolveBookmarkData(data, &stale, &error), path(name));
        EXPECT_FALSE(stale);
    }
}

TEST_F(BookmarkTest, RecordsTheAbsolutePath)
{
    write(path("relative.txt"), "x");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    const QByteArray data = platform::bookmarkDataForPath("./sub/../relative.txt");
    QDir::setCurrent(previous);
    EXPECT_EQ(platform::resolveBookmarkData(data), QFileInfo(path("relative.txt")).absoluteFilePath());
}

TEST_F(BookmarkTest, RenamedItemIsFoundAndStale)
{
    QDir().mkpath(path("Old Name.tavlo"));
    const QByteArray data = platform::bookmarkDataForPath(path("Old Name.tavlo"));
    ASSERT_TRUE(QDir().rename(path("Old Name.tavlo"), path("New Name.tavlo")));

    bool stale = false;
    QString error;
    EXPECT_EQ(platform::resolveBookmarkData(data, &stale, &error), path("New Name.tavlo")) << error.toStdString();
    EXPECT_TRUE(stale);

    // A fresh bookmark of the answer resolves fresh.
    const QByteArray renewed = platform::bookmarkDataForPath(path("New Name.tavlo"));
    EXPECT_EQ(platform::resolveBookmarkData(renewed, &stale), path("New Name.tavlo"));
    EXPECT_FALSE(stale);
}

TEST_F(BookmarkTest, ReplacedFileAnswersThePathStale)
{
    write(path("doc.txt"), "original");
    const QByteArray data = platform::bookmarkDataForPath(path("doc.txt"));
    replaceBySafeSave(path("doc.txt"));

    bool stale = false;
    EXPECT_EQ(platform::resolveBookmarkData(data, &stale), path("doc.txt"));
    EXPECT_TRUE(stale);
}

TEST_F(BookmarkTest, ReplacedFileWhoseOriginalWasMovedAsideAnswersTheOriginal)
{
    write(path("doc.txt"), "original");
    const QByteArray data = platform::bookmarkDataForPath(path("doc.txt"));
    ASSERT_TRUE(QFile::rename(path("doc.txt"), path("doc.txt~")));
    write(path("doc.txt"), "new one");

    bool stale = false;
    EXPECT_EQ(platform::resolveBookmarkData(data, &stale), path("doc.txt~"));
    EXPECT_TRUE(stale);
}

TEST_F(BookmarkTest, MissingItemsAreErrors)
{
    QString error;
    EXPECT_TRUE(platform::bookmarkDataForPath(path("never.txt"), &error).isEmpty());
    EXPECT_TRUE(error.contains("never.txt")) << error.toStdString();

    write(path("gone.txt"), "x");
    const QByteArray data = platform::bookmarkDataForPath(path("gone.txt"));
    ASSERT_TRUE(QFile::remove(path("gone.txt")));
    bool stale = true;
    error.clear();
    EXPECT_EQ(platform::resolveBookmarkData(data, &stale, &error), QString());
    EXPECT_FALSE(stale);
    EXPECT_TRUE(error.contains("gone.txt")) << error.toStdString();
}

TEST_F(BookmarkTest, DamagedDataIsAnErrorNeverACrash)
{
    write(path("real.txt"), "x");
    const QByteArray good = platform::bookmarkDataForPath(path("real.txt"));
    ASSERT_FALSE(good.isEmpty());
    const auto plist = [](const QVariant& value) {
        return platform::dataFromPropertyList(value, platform::PropertyListFormat::Binary);
    };
    const QVariantMap valid{{"TavloBookmark", 1}, {"Path", path("real.txt")}, {"Device", 1}, {"Inode", 2}};
    const auto with = [&](const QString& key, const QVariant& value) {
        QVariantMap changed = valid;
        if (value.isValid())
            changed[key] = value;
        else
            changed.remove(key);
        return plist(changed);
    };

    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"noise", QByteArray(300, '\x07')},
        {"truncated", good.left(good.size() / 2)},
        {"too long", good + QByteArray(70 * 1024, 0)},
        {"not a dictionary", plist(QVariantList{1, 2})},
        {"no version", with("TavloBookmark", QVariant())},
        {"newer version", with("TavloBookmark", 2)},
        {"version as text", with("TavloBookmark", "1")},
        {"no path", with("Path", QVariant())},
        {"relative path", with("Path", "real.txt")},
        {"unclean path", with("Path", m_folder.path() + "/x/../real.txt")},
        {"inode as text", with("Inode", "2")},
        {"no device", with("Device", QVariant())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        bool stale = true;
        EXPECT_EQ(platform::resolveBookmarkData(c.data, &stale, &error), QString());
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(stale);
    }
}

} // namespace
