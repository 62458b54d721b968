// The library lookups the galleries narrow templates and stencils with:
// by type and tag (none, untagged, one tag) and below an asset by type.
#include "tavlocore/library/TXAssetLibrary.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// Titles keep the order of the list, so a test can check that order or sort the titles first.
// Every entry must be non-null, as each one is dereferenced.
QStringList titlesOf(const TXAssetList& assets)
{
    QStringList titles;
    for (const TXAssetPointer& asset : assets)
        titles.append(asset->title());
    return titles;
}

class GalleryLookups : public ::testing::Test {
protected:
    // A fatal failure in here makes googletest skip the test body, so the tests can use these
    // members without checking them again.
    void SetUp() override
    {
        project = TXProject::projectInMemory();
        ASSERT_TRUE(project);
        library = project->assetLibrary();
        manager = project->organizerItemManager();
        ASSERT_TRUE(library && manager);
        // The tree is A at the top level, with B and C inside Section. B alone carries the Journal
        // tag, so each filter gives a different set of titles.
        section = manager->createSectionWithTitleParentAtIndex(QStringLiteral("Section"), nullptr, -1);
        a = ideaSpace(QStringLiteral("A"), nullptr);
        b = ideaSpace(QStringLiteral("B"), section);
        c = ideaSpace(QStringLiteral("C"), section);
        collection = library->addTagWithNameWithCustomKeyValue(QStringLiteral("Journal"),
                                                               QStringLiteral("collection"), true);
        ASSERT_TRUE(collection);
        library->associateAssetWithTag(b, collection);
    }

    // Creates a drawing only to obtain its asset. The asset is looked up while the drawing is
    // still open; after closing, it stays in the library and is what the tests work with.
    TXAssetPointer ideaSpace(const QString& title, const TXAssetPointer& parent)
    {
        auto drawing = manager->createDrawingWithTitleParentAtIndex(title, parent, -1);
        EXPECT_TRUE(drawing);
        TXAssetPointer asset = library->assetWithUUID(drawing->assetUUID());
        manager->closeDrawing(drawing);
        return asset;
    }

    std::shared_ptr<TXProject> project;
    std::shared_ptr<TXAssetLibrary> library;
    // A plain pointer that the fixture doesn't own. It is valid only while the project is alive,
    // which the shared pointer above ensures.
    TXOrganizerItemManager* manager = nullptr;
    TXAssetPointer section, a, b, c;
    TXAssetTagPointer collection;
};

TEST_F(GalleryLookups, TagFilterNarrowsByTypeAndTag)
{
    const QString type = kTXAssetTypeOrganizerIdeaSpace;
    struct Case {
        TXTagFilter filter;
        QStringList titles;
    };
    // B has the tag, so it drops out of "untagged" and is the sole match for its tag. An unknown
    // tag matches nothing and doesn't fall back to all assets.
    const Case cases[] = {
        {TXTagFilter::none(), {"A", "B", "C"}},
        {TXTagFilter::untagged(), {"A", "C"}},
        {TXTagFilter::tag(collection->uuid()), {"B"}},
        {TXTagFilter::tag(QStringLiteral("no such tag")), {}},
        // An empty identifier is a tag that no asset carries, not "untagged".
        {TXTagFilter::tag(QString()), {}},
    };
    for (const Case& test : cases) {
        // Sorted because this lookup is tested for which assets it finds, not for their order.
        QStringList all = titlesOf(library->assetsOfTypeWithTagUUID(type, test.filter));
        all.sort();
        EXPECT_EQ(test.titles, all) << int(test.filter.kind) << test.filter.uuid.toStdString();
    }
    // Only the type asked for: the section never passes.
    EXPECT_TRUE(library->assetsOfTypeWithTagUUID(kTXAssetTypeOrganizerSection, TXTagFilter::tag(collection->uuid()))
                    .isEmpty());
}

TEST_F(GalleryLookups, FromAssetsKeepsTheirOrderAndOnlyThem)
{
    // The list is out of alphabetical order and holds a section and a null entry. Both must be
    // skipped, the section for its type, and the rest must come back as C, A, B. That is why these
    // results aren't sorted before comparing.
    const TXAssetList given{c, section, a, nullptr, b};
    EXPECT_EQ((QStringList{"C", "A", "B"}),
              titlesOf(library->assetsOfTypeWithTagUUIDFromAssets(kTXAssetTypeOrganizerIdeaSpace, TXTagFilter::none(),
                                                                  given)));
    EXPECT_EQ((QStringList{"C", "A"}),
              titlesOf(library->assetsOfTypeWithTagUUIDFromAssets(kTXAssetTypeOrganizerIdeaSpace,
                                                                  TXTagFilter::untagged(), given)));
}

TEST_F(GalleryLookups, IdentifiersOfDeletedTagsLeaveAnAssetUntagged)
{
    // With false as the second argument the tag goes, but assets keep its identifier. "Untagged"
    // therefore can't mean an empty identifier list: it has to ignore identifiers whose tag no
    // longer exists, or B would be in neither group.
    library->removeTagRemoveTagAssociations(collection, false);
    ASSERT_FALSE(b->tagUUIDs().isEmpty()) << "the stale identifier stays on the asset";
    QStringList untagged = titlesOf(library->assetsOfTypeWithTagUUID(kTXAssetTypeOrganizerIdeaSpace,
                                                                     TXTagFilter::untagged()));
    untagged.sort();
    EXPECT_EQ((QStringList{"A", "B", "C"}), untagged);
}

TEST_F(GalleryLookups, ChildrenByTypeAtAnyDepthWithExclusions)
{
    const TXAssetPointer root = library->assetWithUUID(kTXAssetLibraryRootAssetUUID);
    ASSERT_TRUE(root);
    // Nested sits below B, which is itself an idea space inside Section. It is found only if the
    // walk goes through both.
    const TXAssetPointer nested = ideaSpace(QStringLiteral("Nested"), b);
    const QStringList ideaSpaces{kTXAssetTypeOrganizerIdeaSpace};
    QStringList deep = titlesOf(
        library->childrenOfAssetRecursivelyIncludeTypesRecursionExlusionTypes(root, true, ideaSpaces, {}));
    deep.sort();
    EXPECT_EQ((QStringList{"A", "B", "C", "Nested"}), deep);
    // Not below idea spaces: they are listed, what they hold is not.
    QStringList shallow = titlesOf(library->childrenOfAssetRecursivelyIncludeTypesRecursionExlusionTypes(
        root, true, ideaSpaces, ideaSpaces));
    shallow.sort();
    // B is listed but not entered, so Nested is missing. Sections aren't excluded here, which is
    // why B and C are still reached.
    EXPECT_EQ((QStringList{"A", "B", "C"}), shallow);
    // Nor below sections: an excluded type is walked past, not into.
    EXPECT_TRUE(library->childrenOfAssetRecursivelyIncludeTypesRecursionExlusionTypes(
                    section, true, ideaSpaces, {kTXAssetTypeOrganizerIdeaSpace, kTXAssetTypeOrganizerSection})
                    .contains(b));
    // The exclusion applies to assets met on the way, not to the starting one. Starting at the
    // section, B is found although sections are excluded; starting at the root, the section is
    // met, not entered, and B stays out.
    EXPECT_FALSE(library->childrenOfAssetRecursivelyIncludeTypesRecursionExlusionTypes(
                     root, true, ideaSpaces, {kTXAssetTypeOrganizerSection})
                     .contains(b));
    // Every type when none is named: the same assets as the plain walk.
    EXPECT_EQ(library->childrenOfAssetRecursively(root, true),
              library->childrenOfAssetRecursivelyIncludeTypesRecursionExlusionTypes(root, true, {}, {}));
    // The same must hold with the recursion flag off.
    EXPECT_EQ(library->childrenOfAssetRecursively(section, false),
              library->childrenOfAssetRecursivelyIncludeTypesRecursionExlusionTypes(section, false, {}, {}));
    // A null starting asset gives an empty list.
    EXPECT_TRUE(library->childrenOfAssetRecursivelyIncludeTypesRecursionExlusionTypes(nullptr, true, {}, {}).isEmpty());
}

} // namespace
