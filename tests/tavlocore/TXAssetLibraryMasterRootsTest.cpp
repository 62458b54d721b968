/*
 * Checks two sets of yes-or-no questions: whether a UUID names the library section that holds the
 * master idea spaces or the master stencils, and whether a path lies in one of the two personal
 * projects. The library tests build real assets through a project's manager and then ask the
 * library about their UUIDs. The path tests only construct a TXRepositoryManager from made-up
 * folders and create nothing on disk, so the answers have to come from the path text. Both tables
 * list near misses beside the matches, since a loose comparison would still pass the plain cases.
 */
#include "LibraryTestSupport.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

using namespace tavlocore;

TEST(TXAssetLibraryMasterRoots, OnlyTheSectionHoldingTheMastersIsTheirRootParent)
{
    librarytest::Project project;
    auto& m = *project.manager;
    // One asset goes under each kind of parent, so the table can show that a master is not itself
    // a root parent, although its section is.
    const auto master = m.createDrawingWithTitleParentAtIndex(QStringLiteral("Master"), m.masterIdeaspacesRootAsset(), -1);
    const auto stencil = m.createDrawingWithTitleParentAtIndex(QStringLiteral("Stencil"), m.masterStencilsRootAsset(), -1);
    const auto space = m.createDrawingWithTitleParentAtIndex(QStringLiteral("Space"), m.defaultParentAsset(), -1);
    // The table below dereferences all three pointers, so a failed creation has to end the test
    // here.
    ASSERT_TRUE(master && stencil && space);

    struct Case {
        const char* what;
        QString uuid;
        bool ideaspaceRoot;
        bool stencilRoot;
    };
    // No row is true in both columns: each section answers only for its own kind of master. The
    // lower-case row shows that UUIDs are compared by exact case, and the empty row that a null
    // string gives false.
    const Case cases[] = {
        {"master idea spaces section", kTXAssetLibraryMasterIdeaspacesAssetUUID, true, false},
        {"master stencils section", kTXAssetLibraryMasterStencilsAssetUUID, false, true},
        {"a master idea space", master->assetUUID(), false, false},
        {"a master stencil", stencil->assetUUID(), false, false},
        {"an idea space", space->assetUUID(), false, false},
        {"the outline root", kTXAssetLibraryRootAssetUUID, false, false},
        {"the trash", kTXAssetLibraryTrashAssetUUID, false, false},
        {"lower-case root UUID", kTXAssetLibraryMasterIdeaspacesAssetUUID.toLower(), false, false},
        {"empty", QString(), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(project.library->isRootMasterIdeaspaceParentOfAssetWithUUID(c.uuid), c.ideaspaceRoot) << c.what;
        EXPECT_EQ(project.library->isRootMasterStencilParentOfAssetWithUUID(c.uuid), c.stencilRoot) << c.what;
    }
}

TEST(TXAssetLibraryMasterRoots, ALibraryWithoutTheRootsHasNone)
{
    // This library is created straight from a context, without the Project helper, so nothing has
    // put the root sections into it. Matching the well-known UUID is therefore not enough; the
    // section has to exist in the library.
    const auto context = std::make_shared<librarytest::TestContext>();
    const auto library = TXAssetLibrary::create(context);
    EXPECT_FALSE(library->isRootMasterIdeaspaceParentOfAssetWithUUID(kTXAssetLibraryMasterIdeaspacesAssetUUID));
    EXPECT_FALSE(library->isRootMasterStencilParentOfAssetWithUUID(kTXAssetLibraryMasterStencilsAssetUUID));
}

TEST(TXRepositoryManagerPersonalProjects, PathsAreThePersonalProjectsOrInsideThem)
{
    const TXRepositoryManager manager(QStringLiteral("/res/Repository"), QStringLiteral("/home/a/Repository"),
                                      {QStringLiteral("/ext/one")});
    struct Case {
        const char* path;
        bool templates;
        bool stencils;
    };
    // The project folder itself, a trailing slash and anything below it count. "Stencils.tavlo 2"
    // and "Idea Space Templates.tavlo.bak" begin with the same text but are other folders, so a
    // match has to end at a separator. Dot segments are resolved first:
    // "/home/a/Other/../Repository/Stencils.tavlo" becomes a path in the personal repository. The
    // same project names under the first or third constructor argument do not count, nor does a
    // relative path.
    const Case cases[] = {
        {"/home/a/Repository/Idea Space Templates.tavlo", true, false},
        {"/home/a/Repository/Idea Space Templates.tavlo/", true, false},
        {"/home/a/Repository/Idea Space Templates.tavlo/Project.plist", true, false},
        {"/home/a/Repository/./Idea Space Templates.tavlo", true, false},
        {"/home/a/Repository/Stencils.tavlo", false, true},
        {"/home/a/Repository/Stencils.tavlo/Idea Spaces/1.plist", false, true},
        {"/home/a/Repository/Stencils.tavlo 2", false, false},
        {"/home/a/Repository/Idea Space Templates.tavlo.bak", false, false},
        {"/home/a/Repository", false, false},
        {"/home/a/Repository 2/Stencils.tavlo", false, false},
        {"/res/Repository/Stencils.tavlo", false, false},
        {"/res/Repository/Idea Space Templates.tavlo", false, false},
        {"/ext/one/Stencils.tavlo", false, false},
        {"/home/a/Other/../Repository/Stencils.tavlo", false, true},
        {"home/a/Repository/Stencils.tavlo", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(manager.isPersonalIdeaSpaceTemplatesPath(path), c.templates) << c.path;
        EXPECT_EQ(manager.isPersonalStencilsPath(path), c.stencils) << c.path;
    }
}

TEST(TXRepositoryManagerPersonalProjects, NoPersonalRepositoryHasNoPersonalProjects)
{
    // With an empty personal folder, simply joining it to the project name would give
    // "/Stencils.tavlo", and the paths below would match by accident. The empty folder has to be
    // ruled out before any comparison.
    const TXRepositoryManager manager(QStringLiteral("/res/Repository"), QString());
    EXPECT_FALSE(manager.isPersonalIdeaSpaceTemplatesPath(QStringLiteral("/Idea Space Templates.tavlo")));
    EXPECT_FALSE(manager.isPersonalStencilsPath(QStringLiteral("/Stencils.tavlo")));
    EXPECT_FALSE(manager.isPersonalStencilsPath(QStringLiteral("/res/Repository/Stencils.tavlo")));
}
