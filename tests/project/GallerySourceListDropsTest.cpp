// Gallery items dropped onto the source list's groups: what each drop is
// answered, and what accepting it does to the libraries.
#include "GallerySourceListTestSupport.h"

#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include <QLabel>

using gallery_test::GallerySourceListFixture;

namespace {

// Simulates drags onto the source list and checks two things for each: the action validation
// offers, and what accepting the drop changes in the libraries. SetUp fills the personal library
// with two collections and three templates, then opens the page. A test builds a drag from a
// source object, asset identifiers, a repository and the key of the group dragged from, and hands
// it to validate or accept together with the key of the target row. Keys are plain strings, so a
// node has to be looked up again after a drop that rebuilds the lists.
class GallerySourceListDrops : public GallerySourceListFixture {
protected:
    void SetUp() override
    {
        GallerySourceListFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        a = addCollectionTag(personal, QStringLiteral("A"));
        b = addCollectionTag(personal, QStringLiteral("B"));
        baking = bakingTag();
        plain = addTemplate(personal, QStringLiteral("Plain"));
        other = addTemplate(personal, QStringLiteral("Other"));
        // The only one of the three personal templates that gets a tag, so collection A starts
        // with one item and the counter checked after a drop builds on that.
        inA = addTemplate(personal, QStringLiteral("In A"));
        libraryOf(personal).associateAssetWithTag(inA, a);
        eclair = ideaSpaceTitled(bundled, QStringLiteral("Éclair"));
        // The tests dereference these pointers without checking, so a missing built-in tag or
        // template has to stop the test here.
        ASSERT_TRUE(baking && eclair);
        // Opened last, so that the tree is built when A and B already exist and their keys lead to
        // rows.
        openPage();
    }

    // Returned as a bare QObject so that a test can put null, a label or another view in the same
    // place as the drag's source.
    QObject* grid() const { return page->galleryCollectionView(); }
    QString personalKey(const std::shared_ptr<tavlocore::TXAssetTag>& tag) const
    {
        return collectionKey(QStringLiteral("Personal"), tag);
    }
    // Goes through the library's whole asset list, so a nested idea space such as "Inside" counts
    // like a top-level one. The type check keeps other assets with the same title out.
    int ideaSpaceCount(project::ProjectDocument* document, const QString& title)
    {
        int count = 0;
        for (const auto& asset : libraryOf(document).assets())
            count += asset->isTypeOfOrganizerIdeaSpace() && asset->title() == title ? 1 : 0;
        return count;
    }
    std::shared_ptr<tavlocore::TXAssetTag> a, b, baking;
    tavlocore::TXAssetPointer plain, other, inA, eclair;
};

} // namespace

// Every row drags the same personal template, even where the drag names the bundled repository or
// collection A. The answers therefore turn on repository, source key and target; validation does
// not look the item up in the group it is said to come from.
TEST_F(GallerySourceListDrops, ValidationFollowsTheGroupsOnBothEnds)
{
    const QString untagged = QStringLiteral("[Personal] <templates> {untagged}");
    const QString templates = QStringLiteral("[Personal] <templates>");
    const QString bundledTemplates = QStringLiteral("[Bundled] <templates>");
    struct DropCase {
        const char* name;
        QString sourceRepository;
        QString sourceKey;
        QString target;
        Qt::DropAction answer;
    };
    // Inside one library, leaving "Untagged" for a collection is a move, because the item stops
    // being untagged; from a collection or the whole group it is a copy, because the item stays
    // there too. Drops from the bundled library are copies, and templates and styles never mix.
    const QList<DropCase> cases = {
        {"untagged onto a collection moves", personalPath(), untagged, personalKey(a), Qt::MoveAction},
        {"one collection onto another copies", personalPath(), personalKey(a), personalKey(b), Qt::CopyAction},
        {"the whole group onto a collection copies", personalPath(), templates, personalKey(b), Qt::CopyAction},
        {"a collection onto itself", personalPath(), personalKey(a), personalKey(a), Qt::IgnoreAction},
        {"onto its own library's group", personalPath(), personalKey(a), templates, Qt::IgnoreAction},
        {"onto its own library's untagged", personalPath(), personalKey(a), untagged, Qt::IgnoreAction},
        {"built-in onto a personal collection", bundledPath(), bundledTemplates, personalKey(a), Qt::CopyAction},
        {"built-in onto the personal group", bundledPath(), bundledTemplates, templates, Qt::CopyAction},
        {"built-in onto the masters", bundledPath(), bundledTemplates, QStringLiteral("[Masters] <templates>"),
         Qt::CopyAction},
        {"personal onto the built-in repository", personalPath(), templates, bundledTemplates, Qt::IgnoreAction},
        {"onto a repository row", bundledPath(), bundledTemplates, QStringLiteral("Personal"), Qt::IgnoreAction},
        {"templates onto styles", bundledPath(), bundledTemplates, QStringLiteral("[Personal] <styles>"),
         Qt::IgnoreAction},
        {"styles onto templates", bundledPath(), QStringLiteral("[Bundled] <styles>"), templates, Qt::IgnoreAction},
        {"styles onto other styles copy", bundledPath(), QStringLiteral("[Bundled] <styles>"),
         QStringLiteral("[Masters] <styles>"), Qt::CopyAction},
        {"styles onto their own group", personalPath(), QStringLiteral("[Personal] <styles>"),
         QStringLiteral("[Personal] <styles>"), Qt::IgnoreAction},
        {"styles onto the built-in styles", personalPath(), QStringLiteral("[Personal] <styles>"),
         QStringLiteral("[Bundled] <styles>"), Qt::IgnoreAction},
        {"a group key the list does not have", personalPath(), QStringLiteral("[Personal] <templates> {tag=X}>"),
         personalKey(b), Qt::IgnoreAction},
        {"a key of another repository than named", bundledPath(), untagged, personalKey(a), Qt::IgnoreAction},
    };
    for (const DropCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto dragged = drag(grid(), {plain->uuid()}, row.sourceRepository, row.sourceKey);
        EXPECT_EQ(validate(*dragged, row.target), row.answer);
    }
}

TEST_F(GallerySourceListDrops, OnlyDropsOfTheProgramsGalleryGridsOntoRowsCount)
{
    const QString untagged = QStringLiteral("[Personal] <templates> {untagged}");
    // The accepted drag that the refusals below vary one part at a time. If it were not a move to
    // begin with, their IgnoreAction would prove nothing.
    ASSERT_EQ(validate(*drag(grid(), {plain->uuid()}, personalPath(), untagged), personalKey(a)), Qt::MoveAction);

    // Between rows.
    EXPECT_EQ(validate(*drag(grid(), {plain->uuid()}, personalPath(), untagged), personalKey(a), 0), Qt::IgnoreAction);
    // From outside the program, from another view, or naming no item.
    QLabel elsewhere;
    // The casts give the braced list a single element type, which the loop needs in order to
    // deduce it.
    for (QObject* source : {static_cast<QObject*>(nullptr), static_cast<QObject*>(&elsewhere),
                            static_cast<QObject*>(page->galleryGroupOutlineView())}) {
        EXPECT_EQ(validate(*drag(source, {plain->uuid()}, personalPath(), untagged), personalKey(a)), Qt::IgnoreAction);
    }
    EXPECT_EQ(validate(*drag(grid(), {}, personalPath(), untagged), personalKey(a)), Qt::IgnoreAction);
    // More identifiers than any gallery shows are refused whole.
    QStringList many;
    // Runs from 0 to 10000 inclusive, which makes 10001 entries. They all repeat one identifier,
    // so it is the length of the list that is limited, not the number of distinct items.
    for (int index = 0; index <= 10000; ++index)
        many.append(plain->uuid());
    EXPECT_EQ(validate(*drag(grid(), many, personalPath(), untagged), personalKey(a)), Qt::IgnoreAction);
    // Down to exactly 10000 entries, the largest drag still accepted.
    many.removeLast();
    EXPECT_EQ(validate(*drag(grid(), many, personalPath(), untagged), personalKey(a)), Qt::MoveAction);

    // A grid of a page of another kind names its groups alike.
    project::GalleryController stencils(&host);
    stencils.setShowingIdeaSpaces(false);
    stencils.view();
    // Identifier, repository and both keys equal those of the accepted drag above, so the refusal
    // can only come from the grid the drag started in.
    EXPECT_EQ(validate(*drag(stencils.galleryCollectionView(), {plain->uuid()}, personalPath(), untagged),
                       personalKey(a)),
              Qt::IgnoreAction);
}

TEST_F(GallerySourceListDrops, UntaggedOntoACollectionMovesTheTemplatesIntoIt)
{
    // The whole group is selected, not the group dragged from or the target, so the last check can
    // tell a kept selection from one that followed the drop.
    select(QStringLiteral("[Personal] <templates>"));
    const auto dragged =
        drag(grid(), {plain->uuid(), other->uuid()}, personalPath(), QStringLiteral("[Personal] <templates> {untagged}"));
    ASSERT_TRUE(accept(*dragged, personalKey(a)));
    EXPECT_TRUE(libraryOf(personal).isAssetAssociatedWithTag(plain, a));
    EXPECT_TRUE(libraryOf(personal).isAssetAssociatedWithTag(other, a));
    // One template was in A already and two arrive, so 1 + 2 = 3. The node is looked up after the
    // drop because the rebuild replaces the old ones.
    EXPECT_EQ(page->counterForItem(node(personalKey(a))), 3u);
    EXPECT_EQ(page->selectedKeyInSourceList(), QStringLiteral("[Personal] <templates>"))
        << "the lists are rebuilt with the same group selected";
}

// The accepting side of a copy within one library: the same asset gains the second tag and keeps
// the first.
TEST_F(GallerySourceListDrops, OneCollectionOntoAnotherLeavesBothTags)
{
    const auto dragged = drag(grid(), {inA->uuid()}, personalPath(), personalKey(a));
    ASSERT_TRUE(accept(*dragged, personalKey(b)));
    EXPECT_TRUE(libraryOf(personal).isAssetAssociatedWithTag(inA, a));
    EXPECT_TRUE(libraryOf(personal).isAssetAssociatedWithTag(inA, b));
}

TEST_F(GallerySourceListDrops, BuiltInTemplatesAreCopiedIntoThePersonalCollectionWithoutTheirTags)
{
    const int before = libraryOf(personal).count();
    const auto dragged = drag(grid(), {eclair->uuid()}, bundledPath(), QStringLiteral("[Bundled] <templates>"));
    ASSERT_TRUE(accept(*dragged, personalKey(b)));
    // Fatal, because the lookup by title that follows needs exactly one match to be sure it
    // returns the copy.
    ASSERT_EQ(ideaSpaceCount(personal, QStringLiteral("Éclair")), 1);
    const auto copy = ideaSpaceTitled(personal, QStringLiteral("Éclair"));
    EXPECT_NE(copy->uuid(), eclair->uuid());
    EXPECT_TRUE(libraryOf(personal).isAssetAssociatedWithTag(copy, b));
    EXPECT_FALSE(libraryOf(personal).findTagWithName(QStringLiteral("Baking"))) << "the built-in collections stay out";
    EXPECT_EQ(ideaSpaceCount(personal, QStringLiteral("Inside")), 1) << "what lies below comes along";
    // Only "more than before" is asked, since the number of assets that come along depends on what
    // lies below the template.
    EXPECT_GT(libraryOf(personal).count(), before);
    // The built-in library is as it was.
    EXPECT_EQ(ideaSpaceCount(bundled, QStringLiteral("Éclair")), 1);
    EXPECT_TRUE(libraryOf(bundled).isAssetAssociatedWithTag(eclair, baking));
}

TEST_F(GallerySourceListDrops, BuiltInTemplatesDroppedOnTheMastersBecomeMasters)
{
    auto* organizer = window->organizerItemManager();
    // Counted before the drop, so the test holds however many masters the window starts with.
    const int masters = int(organizer->organizerAssetsUnderParentAsset(organizer->masterIdeaspacesRootAsset()).size());
    const auto dragged = drag(grid(), {eclair->uuid()}, bundledPath(), QStringLiteral("[Bundled] <templates>"));
    ASSERT_TRUE(accept(*dragged, QStringLiteral("[Masters] <templates>")));
    const auto after = organizer->organizerAssetsUnderParentAsset(organizer->masterIdeaspacesRootAsset());
    ASSERT_EQ(int(after.size()), masters + 1);
    // The new master goes to the end of the list. The size check above makes sure there is a last
    // element to read.
    EXPECT_EQ(after.last()->title(), QStringLiteral("Éclair"));
}

// Uses an identifier that belongs to no bundled template. Validation still offers a copy, so only
// accepting finds out that there is nothing to import.
TEST_F(GallerySourceListDrops, ACrossLibraryDropThatImportsNothingAnswersNoAndStillRebuilds)
{
    // Kept only to compare addresses after the rebuild; the test never reads through it.
    const project::GallerySourceNode* before = node(personalKey(a));
    const auto dragged = drag(grid(), {QStringLiteral("0F6A1D0C-0000-4000-8000-000000000000")}, bundledPath(),
                              QStringLiteral("[Bundled] <templates>"));
    ASSERT_EQ(validate(*dragged, personalKey(a)), Qt::CopyAction);
    EXPECT_FALSE(accept(*dragged, personalKey(a)));
    EXPECT_NE(node(personalKey(a)), before) << "the lists are rebuilt";
    EXPECT_TRUE(node(personalKey(a)));
}
