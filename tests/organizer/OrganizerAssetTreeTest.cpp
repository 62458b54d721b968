/*
 * Checks the reduced tree that is built from a list of organizer items, which holds those items
 * and the parents leading to them. Each test builds a fixture project, passes in some of its
 * assets, and turns the resulting tree into one line of text, so that nesting and order are
 * compared together.
 */
#include "OrganizerTestSupport.h"

#include "organizer/OrganizerAssetTree.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <gtest/gtest.h>

using namespace organizertest;

namespace {

// The tree as "title(children)" in order, the root's own name left out.
QString shape(const organizer::HVTreeNode& node)
{
    QStringList children;
    for (int i = 0; i < node.numberOfChildren(); ++i)
        children.append(shape(*node.childAtIndex(i)));
    const QString title = node.asset() ? node.asset()->title() : QString();
    // A leaf gives just its title. The root has no asset, so its text starts with the bracket, and
    // a root without children gives an empty string.
    return children.isEmpty() ? title : title + "(" + children.join(", ") + ")";
}

TEST(OrganizerAssetTree, KeepsThePathsToTheGivenItemsInOutlineOrder)
{
    FixtureProject f;
    ASSERT_TRUE(f.project);
    const struct {
        const char* name;
        QList<TXAssetPointer> items;
        const char* tree;
    } cases[] = {
        {"leaves in reverse order", {f.banana, f.orchard}, "(Notes(Projects(Apple Orchard), Banana Bread))"},
        {"a folder and its child", {f.beta, f.folder}, "(Notes(Projects(Beta)))"},
        {"two sections", {f.pie, f.manager->organizerAssetsUnderParentAsset(f.plans).value(0)},
         "(Plans(Plan One), Notes(Apple Pie))"},
        {"nothing", {}, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto tree = organizer::treeFromOrganizerAssets(*f.manager, test.items);
        ASSERT_TRUE(tree);
        EXPECT_FALSE(tree->asset());
        EXPECT_EQ(shape(*tree), test.tree);
    }
}

TEST(OrganizerAssetTree, AnItemOutsideTheOutlineStandsAtTheEnd)
{
    FixtureProject f;
    ASSERT_TRUE(f.project);
    // Added to the library only, so it has no parent in the outline. It is given first, yet must
    // follow Notes directly under the root.
    const auto loose = f.library->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeOrganizerIdeaSpace, "Loose");
    const auto tree = organizer::treeFromOrganizerAssets(*f.manager, {loose, f.tart});
    EXPECT_EQ(shape(*tree), "(Notes(Apple Tart), Loose)");
}

} // namespace
