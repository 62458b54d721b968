/*
 * Checks which repository folders the manager lists, in what order, and how it creates the default
 * projects inside one. The path tests work on plain strings and touch no folders. The folder tests
 * run in a temporary directory and pass the manager a factory callback, which builds a package at
 * the path it is given; the manager then puts the finished package under its final name. What the
 * callback was asked for and what is left on disk show whether existing projects are spared and
 * failures cleaned up.
 */
#include "tavlocore/repositories/TXRepositoryManager.h"

#include "hvcore/Folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using tavlocore::TXRepositoryManager;

namespace {

class TXRepositoryManagerFolders : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }
    QString path(const QString& relative) const { return m_root.filePath(relative); }
    // Hidden entries are included, so a working folder left behind by the manager would show up
    // even if its name starts with a dot.
    QStringList entries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_root;
};

// Makes a package folder with one file, as a project would.
bool makePackage(const QString& packagePath)
{
    if (!QDir().mkpath(packagePath))
        return false;
    QFile file(packagePath + QStringLiteral("/Project.plist"));
    // Reports success only when the byte was really written, since the manager acts on what the
    // factory returns.
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

TEST(TXRepositoryManagerPaths, SearchOrderIsBundledPersonalExternal)
{
    // Of the five external entries two survive: the empty one, the relative one and the one that
    // repeats the personal folder are dropped. The personal path is given with a trailing slash
    // and listed without it, so the repeat is recognised although the two strings differ.
    const TXRepositoryManager manager(QStringLiteral("/res/Repository"), QStringLiteral("/home/a/Repository/"),
                                      {QStringLiteral("/ext/one"), QString(), QStringLiteral("relative/two"),
                                       QStringLiteral("/home/a/Repository"), QStringLiteral("/ext/three")});
    EXPECT_EQ(manager.personalPath(), QStringLiteral("/home/a/Repository"));
    EXPECT_EQ(manager.allRepositoryPathsIncludingExternal(false),
              (QStringList{QStringLiteral("/res/Repository"), QStringLiteral("/home/a/Repository")}));
    EXPECT_EQ(manager.allRepositoryPathsIncludingExternal(true),
              (QStringList{QStringLiteral("/res/Repository"), QStringLiteral("/home/a/Repository"),
                           QStringLiteral("/ext/one"), QStringLiteral("/ext/three")}));

    // An empty bundled path adds no entry to the search order, not even an empty one.
    const TXRepositoryManager noBundled(QString(), QStringLiteral("/p"));
    EXPECT_EQ(noBundled.allRepositoryPathsIncludingExternal(true), QStringList{QStringLiteral("/p")});
}

TEST(TXRepositoryManagerPaths, ProjectAndFilePathsOfARepository)
{
    const TXRepositoryManager manager(QString(), QStringLiteral("/p/Repository"));
    EXPECT_EQ(manager.ideaSpaceTemplatesPathForRepository(QStringLiteral("/p/Repository")),
              QStringLiteral("/p/Repository/Idea Space Templates.tavlo"));
    EXPECT_EQ(manager.stencilsPathForRepository(QStringLiteral("/p/Repository/")),
              QStringLiteral("/p/Repository/Stencils.tavlo"));
    // An empty or relative repository gives an empty path instead of one that would resolve
    // against the current directory. Likewise, a manager without a personal folder gives empty
    // URLs.
    EXPECT_TRUE(manager.stencilsPathForRepository(QString()).isEmpty());
    EXPECT_TRUE(manager.ideaSpaceTemplatesPathForRepository(QStringLiteral("Repository")).isEmpty());
    EXPECT_EQ(manager.personalEmojiFileURL(), QUrl::fromLocalFile(QStringLiteral("/p/Repository/Emoji.plist")));
    EXPECT_TRUE(TXRepositoryManager(QString(), QString()).personalEmojiFileURL().isEmpty());
    EXPECT_EQ(manager.personalMasterMarkdownStylesFileURL(),
              QUrl::fromLocalFile(QStringLiteral("/p/Repository/Master Markdown Styles.txt")));
    EXPECT_TRUE(TXRepositoryManager(QString(), QString()).personalMasterMarkdownStylesFileURL().isEmpty());
}

TEST(TXRepositoryManagerPaths, SharedManagerFollowsTheApplicationFolders)
{
    const TXRepositoryManager& shared = TXRepositoryManager::repositoryManager();
    EXPECT_EQ(shared.personalPath(), hvcore::applicationVersionSupportFolder() + "/Repository");
    EXPECT_EQ(shared.bundledPath(), QDir::cleanPath(hvcore::applicationVersionResourcesFolder()));
    // Holds only while the shared manager has no external repositories, so a test that adds some
    // has to take them out again.
    EXPECT_EQ(shared.allRepositoryPathsIncludingExternal(true), (QStringList{shared.bundledPath(), shared.personalPath()}));

    const QString moved = QDir::homePath() + "/Elsewhere/Tavlo";
    // The reference was taken before the override and still reports the new place, so the path is
    // worked out when asked for. The override applies to the whole process and would otherwise
    // reach later tests.
    hvcore::setApplicationSupportFolderOverride(moved);
    EXPECT_TRUE(shared.personalPath().startsWith(moved + "/")) << shared.personalPath().toStdString();
    hvcore::setApplicationSupportFolderOverride(QString());
}

TEST_F(TXRepositoryManagerFolders, WithoutAFactoryOnlyTheFolderIsMade)
{
    // None of the parent folders a and b exists yet, so the call has to make the whole chain.
    TXRepositoryManager manager(QString(), path(QStringLiteral("a/b/Repository")));
    ASSERT_TRUE(manager.createDefaultProjectsForRepository(manager.personalPath()));
    EXPECT_TRUE(QFileInfo(manager.personalPath()).isDir());
    EXPECT_TRUE(entries(manager.personalPath()).isEmpty());
    EXPECT_TRUE(manager.createDefaultProjectsForRepository(manager.personalPath())) << "repeating is harmless";
}

TEST_F(TXRepositoryManagerFolders, FactoryMakesMissingProjectsUnderTheirFinalNames)
{
    TXRepositoryManager manager(QString(), path(QStringLiteral("Repository")));
    const QString repository = manager.personalPath();
    // With Stencils.tavlo already there, only the templates project is missing, and the factory
    // must be asked once.
    ASSERT_TRUE(makePackage(manager.stencilsPathForRepository(repository)));

    QStringList asked;
    // The lambda records each path in a local by reference, so the list has to outlive the
    // manager's use of the factory.
    manager.setProjectFactory([&asked](const QString& p) {
        asked.append(p);
        return makePackage(p);
    });
    ASSERT_TRUE(manager.createDefaultProjectsForRepository(repository));

    ASSERT_EQ(asked.size(), 1) << "an existing project is left alone";
    // The path asked for ends in the final file name but is not the final path: the package is
    // built in another folder and then moved, so a half-built one does not appear under its real
    // name.
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("/Idea Space Templates.tavlo")));
    EXPECT_NE(asked[0], manager.ideaSpaceTemplatesPathForRepository(repository)) << "made aside, then moved";
    EXPECT_TRUE(QFileInfo::exists(manager.ideaSpaceTemplatesPathForRepository(repository) + "/Project.plist"));
    // Exactly the two projects remain; the place where the package was built is gone.
    EXPECT_EQ(entries(repository),
              (QStringList{QStringLiteral("Idea Space Templates.tavlo"), QStringLiteral("Stencils.tavlo")}));

    // Both projects exist now, so a second run succeeds without calling the factory.
    asked.clear();
    EXPECT_TRUE(manager.createDefaultProjectsForRepository(repository));
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(TXRepositoryManagerFolders, FailedFactoryLeavesNoPartialProject)
{
    TXRepositoryManager manager(QString(), path(QStringLiteral("Repository")));
    const QString repository = manager.personalPath();
    int calls = 0;
    manager.setProjectFactory([&calls](const QString& p) {
        ++calls;
        // The first one half-writes and fails; the second claims success
        // without writing anything.
        if (calls == 1) {
            QDir().mkpath(p);
            return false;
        }
        // The return value is not enough: a factory that reports success but leaves no package
        // counts as failed too.
        return true;
    });
    QString error;
    EXPECT_FALSE(manager.createDefaultProjectsForRepository(repository, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(calls, 2) << "a failure does not keep the other project from being tried";
    // The folder made by the first call has to be cleared away, and the second call leaves nothing
    // to move.
    EXPECT_TRUE(entries(repository).isEmpty()) << entries(repository).join(", ").toStdString();
}

TEST_F(TXRepositoryManagerFolders, UnusableRepositoryPaths)
{
    // The braces matter: with parentheses, this line would declare a function that takes two
    // function parameters instead of creating a manager.
    TXRepositoryManager manager{QString(), QString()};
    // The factory claims success, so a refusal of the empty and relative paths comes with an error
    // text about the call itself, not from a factory that reported failure.
    manager.setProjectFactory([](const QString&) { return true; });
    for (const QString& repository : {QString(), QStringLiteral("relative/Repository")}) {
        QString error;
        EXPECT_FALSE(manager.createDefaultProjectsForRepository(repository, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // A plain file stands where the repository folder should be, so the folder cannot be made and
    // the call has to fail.
    QFile file(path(QStringLiteral("NotAFolder")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(manager.createDefaultProjectsForRepository(file.fileName()));
}
