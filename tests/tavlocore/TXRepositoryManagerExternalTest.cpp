/*
 * Checks the list of external repository folders: adding, reloading, reordering and removing. The
 * first test works on real folders through the shared manager, whose list is also written to the
 * user defaults, so its fixture has to clear both afterwards. The move and removal tests build
 * managers of their own from fixed paths, which need not exist and which leave the user defaults
 * untouched.
 */
#include "tavlocore/repositories/TXRepositoryManager.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

using tavlocore::TXRepositoryManager;

const QString kStoredKey = QStringLiteral("External Repositories");

class TXRepositoryManagerExternal : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }
    // The shared manager outlives the test, so its list is emptied through its own method, one
    // first row at a time. The stored key goes last, after the removals have changed the list.
    void TearDown() override
    {
        TXRepositoryManager& shared = TXRepositoryManager::repositoryManager();
        while (!shared.friendlyExternalPaths().isEmpty())
            shared.removeExternalRepositoriesAtIndexes({0});
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kStoredKey);
    }

    // The path is cleaned so that it compares equal, as a string, to what the manager lists.
    QString folder(const QString& name)
    {
        const QString path = QDir::cleanPath(root.filePath(name));
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    QTemporaryDir root;
};

TEST_F(TXRepositoryManagerExternal, TheStoredListFindsAMovedFolderAndKeepsOneThatIsAway)
{
    TXRepositoryManager& shared = TXRepositoryManager::repositoryManager();
    const QString kept = folder(QStringLiteral("Kept"));
    const QString moving = folder(QStringLiteral("Moving"));
    const QString away = folder(QStringLiteral("Away"));
    for (const QString& path : {kept, moving, away})
        ASSERT_TRUE(shared.addExternalRepositoryURL(QUrl::fromLocalFile(path)));
    EXPECT_TRUE(shared.addExternalRepositoryURL(QUrl::fromLocalFile(kept))) << "listed once";
    // A folder that does not exist and a URL that is not a local file are both refused.
    EXPECT_FALSE(shared.addExternalRepositoryURL(QUrl::fromLocalFile(root.filePath(QStringLiteral("None")))));
    EXPECT_FALSE(shared.addExternalRepositoryURL(QUrl(QStringLiteral("https://example.com/repository"))));
    ASSERT_EQ(shared.friendlyExternalPaths(), (QStringList{kept, moving, away}));

    // One folder is renamed and another deleted behind the manager's back. The reload must find
    // the renamed one at its new path, keep the deleted one under its old path, and leave the
    // order unchanged.
    const QString moved = root.filePath(QStringLiteral("Moved"));
    ASSERT_TRUE(QDir().rename(moving, moved));
    ASSERT_TRUE(QDir(away).removeRecursively());
    shared.loadExternalRepositories();

    EXPECT_EQ(shared.friendlyExternalPaths(), (QStringList{kept, moved, away}));
    EXPECT_TRUE(shared.isExternalRepository(moved));
    const QVariantList stored = platform::UserDefaults::standardUserDefaults().arrayForKey(kStoredKey);
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored.at(1).toMap().value(QStringLiteral("Path")).toString(), moved) << "the bookmark is renewed";
}

// The target counts rows as they stand before the move. Dropping row 0 at 3 takes A out, which
// shifts the target to 2 and gives B, C, A, D. Moving rows 0 and 2 to 4 shifts it by two and gives
// B, D, A, C.
struct MoveCase {
    const char* name;
    QList<int> rows;
    int to;
    QStringList expected;
};

class TXRepositoryManagerMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(TXRepositoryManagerMoves, RowsMoveToThePlaceOfTheDropRow)
{
    TXRepositoryManager manager(QString(), QString(), {"/r/A", "/r/B", "/r/C", "/r/D"});
    manager.moveExternalRepositoriesFromIndexesToIndex(GetParam().rows, GetParam().to);
    QStringList names;
    for (const QString& path : manager.friendlyExternalPaths())
        names << path.section(u'/', -1);
    EXPECT_EQ(names, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, TXRepositoryManagerMoves,
    ::testing::Values(MoveCase{"FirstBelowThird", {0}, 3, {"B", "C", "A", "D"}},
                      MoveCase{"LastToTop", {3}, 0, {"D", "A", "B", "C"}},
                      MoveCase{"TwoToTheEnd", {0, 2}, 4, {"B", "D", "A", "C"}},
                      MoveCase{"OntoItsOwnPlace", {1}, 1, {"A", "B", "C", "D"}},
                      MoveCase{"OutOfRangeRowsIgnored", {7, -1}, 0, {"A", "B", "C", "D"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TXRepositoryManagerRemovals, RowsAreRemovedWhateverTheirOrder)
{
    TXRepositoryManager manager(QString(), QString(), {"/r/A", "/r/B", "/r/C", "/r/D"});
    // Row 3 is named twice but removed once, and 9 is out of range. Removing row 0 first must not
    // shift what 3 refers to: A and D go, B and C stay.
    manager.removeExternalRepositoriesAtIndexes({3, 0, 3, 9});
    EXPECT_EQ(manager.friendlyExternalPaths(), (QStringList{"/r/B", "/r/C"}));
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().objectForKey(kStoredKey).isValid())
        << "a manager of fixed folders stores nothing";
}

} // namespace
