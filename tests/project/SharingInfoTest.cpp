/*
 * Exercises the stored record of shares in three ways: reading and writing its file, editing and
 * filtering the map it holds, and letting a project controller record shares into it. The first
 * fixture supplies a temporary folder and a path inside it. The second redirects the application
 * support folder there, so the controller and the direct file calls meet at one path. The
 * controller tests also change process-wide defaults and logging, which teardown resets.
 */
#include "project/SharingInfo.h"

#include "hvcore/Folders.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

// Selector and target stay the same unless a test passes another selector, so two calls with one
// title give equal entries. The repeated "A" below relies on this.
QVariantMap share(const QString& title, const char* selector = "mailDocumentAsPDF:")
{
    return {{project::kRecentShareTitleKey, title},
            {project::kRecentShareSelectorKey, QString::fromLatin1(selector)},
            {project::kRecentShareTargetKey, project::kRecentShareProjectTarget}};
}

// Keeps the order recentSharesOf returns, so comparing the titles checks the order of the entries
// as well as which ones are there.
QStringList titlesOf(const QVariantMap& info)
{
    QStringList titles;
    for (const QVariant& entry : project::recentSharesOf(info))
        titles.append(entry.toMap().value(project::kRecentShareTitleKey).toString());
    return titles;
}

// Opening with WriteOnly truncates, so whatever the path held before is gone. Writing raw bytes
// lets a test plant contents that are not valid JSON.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SharingInfoTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, so no test runs against a
        // folder that was not created.
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(project::kSharingInfoFileName);
    }

    // Deletes its contents when the fixture is destroyed. googletest builds a new fixture per
    // test, so no file carries over to the next one.
    QTemporaryDir folder;
    QString path;
};

TEST_F(SharingInfoTest, AMissingFileIsEmptyAndADamagedOneCountsAsEmpty)
{
    EXPECT_FALSE(project::readSharingInfoFile(path).exists);
    EXPECT_FALSE(project::readSharingInfoFile(path).damaged);
    // Cut-off JSON, two valid values that are not objects, an empty file, and one that is too
    // large. The last is whitespace followed by a valid object, so its size, 12 bytes over the
    // limit, is the one thing that can condemn it.
    const QByteArray damaged[] = {"{\"recents\": [", "[1, 2]", "\"text\"", "",
                                  QByteArray(project::kMaxSharingInfoFileBytes + 10, ' ') + "{}"};
    for (const QByteArray& bytes : damaged) {
        // Shortened because the oversized entry would otherwise fill the failure message.
        SCOPED_TRACE(bytes.left(20).toStdString());
        ASSERT_TRUE(writeBytes(path, bytes));
        const project::SharingInfoFile read = project::readSharingInfoFile(path);
        EXPECT_TRUE(read.damaged);
        EXPECT_TRUE(read.info.isEmpty());
    }
}

TEST_F(SharingInfoTest, ADamagedFileIsSetAsideBeforeTheNextWrite)
{
    ASSERT_TRUE(writeBytes(path, "{ broken"));
    ASSERT_TRUE(project::writeSharingInfoFile(path, {{QStringLiteral("kept"), 1}}));
    EXPECT_EQ(readBytes(path + QStringLiteral(".damaged")), QByteArray("{ broken"));
    EXPECT_EQ(project::readSharingInfoFile(path).info.value(QStringLiteral("kept")).toInt(), 1);
    // A second damaged file does not replace the first one set aside.
    ASSERT_TRUE(writeBytes(path, "[]"));
    // An empty map still counts as a sound file, so the write after this one must set nothing
    // aside.
    ASSERT_TRUE(project::writeSharingInfoFile(path, {}));
    EXPECT_EQ(readBytes(path + QStringLiteral(".damaged")), QByteArray("{ broken"));
    EXPECT_EQ(readBytes(path + QStringLiteral(".damaged-2")), QByteArray("[]"));
    // A sound file is simply replaced.
    ASSERT_TRUE(project::writeSharingInfoFile(path, {{QStringLiteral("other"), true}}));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".damaged-3")));
}

TEST_F(SharingInfoTest, RecentSharesMoveToTheTopOnceAndKeepTheLatest)
{
    QVariantMap info{{QStringLiteral("custom"), QVariantList{}}, {QStringLiteral("other"), QStringLiteral("kept")}};
    // The list grows from A to B, A. The second A then moves to the top instead of appearing
    // twice, giving A, B.
    for (const char* title : {"A", "B", "A"})
        info = project::sharingInfoWithRecentShare(info, share(QString::fromLatin1(title)), 5);
    EXPECT_EQ(titlesOf(info), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // With a limit of 5, adding E fills the list as E, D, C, A, B. F then pushes out B, the
    // oldest.
    for (const char* title : {"C", "D", "E", "F"})
        info = project::sharingInfoWithRecentShare(info, share(QString::fromLatin1(title)), 5);
    EXPECT_EQ(titlesOf(info), (QStringList{"F", "E", "D", "C", "A"}));
    EXPECT_EQ(info.value(QStringLiteral("other")).toString(), QStringLiteral("kept"));
}

TEST_F(SharingInfoTest, CustomActionsAreOfferedByTypeSortedByTitle)
{
    // "beta" is listed before "Alpha", so the expected order can come only from sorting. Gamma
    // gives its types as a plain string instead of a list and is not offered; the entry that is no
    // object is passed over.
    const QVariantMap info{{project::kSharingCustomKey,
                            QVariantList{
                                QVariantMap{{"title", "beta"}, {"types", QStringList{"project", "figure"}}},
                                QVariantMap{{"title", "Alpha"}, {"types", QStringList{"project"}}},
                                QVariantMap{{"title", "Gamma"}, {"types", QStringLiteral("project")}},
                                QStringLiteral("not an object"),
                                QVariantMap{{"title", "Delta"}, {"types", QStringList{"ideaspace"}}},
                            }}};
    const auto titles = [&info](const char* type) {
        QStringList result;
        for (const QVariant& action : project::customSharingActionsForType(info, QString::fromLatin1(type)))
            result.append(action.toMap().value(QStringLiteral("title")).toString());
        return result;
    };
    EXPECT_EQ(titles("project"), (QStringList{"Alpha", "beta"}));
    EXPECT_EQ(titles("figure"), (QStringList{"beta"}));
    EXPECT_EQ(titles("ideaspace"), (QStringList{"Delta"}));
}

class RememberSharesTest : public SharingInfoTest {
protected:
    // The override must be set before the path is asked for, or the path would lie outside the
    // temporary folder. The parent folder is made here because some tests write the file before a
    // controller does.
    void SetUp() override
    {
        SharingInfoTest::SetUp();
        hvcore::setApplicationSupportFolderOverride(folder.path());
        path = project::ProjectController::sharingInfoPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
    }
    void TearDown() override
    {
        hvcore::setApplicationSupportFolderOverride(QString());
        defaults().removeObjectForKey(QStringLiteral("Sharing Max Recent"));
        platform::setLogSink({});
    }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
};

TEST_F(RememberSharesTest, TheFileIsReadAgainAndMergedBeforeAShareIsRecorded)
{
    project::ProjectController window;
    window.loadSharingInfo();
    window.rememberLastSharingInfo(share(QStringLiteral("Mail Idea Space As PDF")));
    // Meanwhile the user adds a custom action by hand.
    QVariantMap edited = project::readSharingInfoFile(path).info;
    // The window's copy in memory does not have this action. Saving that copy without reading the
    // file again would erase it.
    edited.insert(project::kSharingCustomKey,
                  QVariantList{QVariantMap{{"title", "Post"}, {"types", QStringList{"project"}}, {"link", "x:y"}}});
    ASSERT_TRUE(project::writeSharingInfoFile(path, edited));
    window.rememberLastSharingInfo(share(QStringLiteral("Print Project...")));
    const QVariantMap stored = project::readSharingInfoFile(path).info;
    EXPECT_EQ(titlesOf(stored), (QStringList{"Print Project...", "Mail Idea Space As PDF"}));
    EXPECT_EQ(stored.value(project::kSharingCustomKey).toList().size(), 1);
    EXPECT_EQ(window.sharingInfo(), stored);
}

TEST_F(RememberSharesTest, MaxZeroLeavesTheFileUntouched)
{
    ASSERT_TRUE(project::writeSharingInfoFile(path, {{project::kSharingRecentsKey, QVariantList{share("Old")}}}));
    // Raw bytes are compared, so a rewrite that kept the same entries but changed the formatting
    // would also be noticed.
    const QByteArray before = readBytes(path);
    defaults().setIntegerForKey(0, QStringLiteral("Sharing Max Recent"));
    project::ProjectController window;
    window.loadSharingInfo();
    window.rememberLastSharingInfo(share(QStringLiteral("New")));
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(titlesOf(window.sharingInfo()), QStringList{"Old"});
}

TEST_F(RememberSharesTest, AFailedWriteIsLoggedAndTheShareStaysInMemory)
{
    QStringList lines;
    platform::setLogSink([&lines](const QString& line) { lines.append(line); });
    // Returning false stops the write before the temporary file takes the final name, which is why
    // nothing exists at the path afterwards.
    platform::setAtomicWriteBeforeRenameHook([](const QString&) { return false; });
    project::ProjectController window;
    window.rememberLastSharingInfo(share(QStringLiteral("Mail Project As PDF")));
    // The hook is process-wide, so it is cleared as soon as the one write it should stop has been
    // tried.
    platform::setAtomicWriteBeforeRenameHook({});
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(titlesOf(window.sharingInfo()), QStringList{"Mail Project As PDF"});
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().contains(QStringLiteral("saveSharingInfo=")));
}

} // namespace
