// The shared list of a library's idea spaces the gallery shows: narrowed by
// tag and figure filters, answered unchanged until the library changes.
#include "project/GalleryAssetLibraryCache.h"

#include "ProjectWindowTestSupport.h"
#include "project/GalleryController.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <gtest/gtest.h>

#include <functional>

using project::GalleryAssetLibraryCache;
using project::GalleryFigureClass;
using project::GalleryLayoutClass;
using tavlocore::TXCollectionLayoutKind;

namespace {

// The kind matters only through the layout set here; the figure itself stays bare. Returning the
// base type lets the result sit beside shapes and text figures in one TXFigureList.
std::shared_ptr<tavlocore::TXBaseFigure> collectionOfKind(TXCollectionLayoutKind kind)
{
    auto collection = tavlocore::TXCollectionFigure::create();
    collection->setLayout(tavlocore::TXCollectionLayout::layoutForKind(kind));
    return collection;
}

// Gets the filter value by running the controller's own classification on a layout from
// layoutForKind, the same source collectionOfKind uses. A stencil and a filter made from one kind
// therefore match without a class name being spelled out in each test.
GalleryLayoutClass layoutClassOfKind(TXCollectionLayoutKind kind)
{
    return project::GalleryController::galleryLayoutClassOfLayout(*tavlocore::TXCollectionLayout::layoutForKind(kind));
}

// The string passed here is what filterKey prints between the brackets, so it has to agree with
// the literals in FilterKeysNameEveryPart.
const GalleryFigureClass kCollectionClass =
    GalleryFigureClass::of<tavlocore::TXCollectionFigure>(QStringLiteral("TXCollectionFigure"));
const GalleryFigureClass kTextClass = GalleryFigureClass::of<tavlocore::TXTextFigure>(QStringLiteral("TXTextFigure"));

using Figures = std::function<tavlocore::TXFigureList()>;

// Googletest builds a new fixture for each test, so every test starts with an empty cache and its
// own projects. Nothing cached by one test can satisfy a query in another.
class GalleryCache : public tavlo::test::FolderFixture {
protected:
    // Runs before the fixture's members are destroyed, so the projects are closed while the cache
    // that may hold lists of their assets still exists.
    void TearDown() override
    {
        for (const auto& opened : projects)
            opened->close();
    }

    // A saved stencil project whose idea spaces hold these figures, by title.
    std::shared_ptr<tavlocore::TXAssetLibrary> stencils(const QString& name,
                                                        const std::vector<std::pair<QString, Figures>>& stencils)
    {
        // Failures are reported with EXPECT because ASSERT returns without a value and won't
        // compile in a function that returns one. A project that can't be made ends in a null
        // library, which is why callers assert the result first.
        tavlocore::TXError error;
        auto made = tavlocore::TXProject::projectAtPathWithPassword(path(name), QString(), &error);
        EXPECT_TRUE(made) << error.localizedDescription.toStdString();
        if (!made)
            return nullptr;
        // Kept before any stencil is added, so TearDown closes the project whatever the later
        // expectations report, and library->project() still has its project when a test asks for
        // it.
        projects.push_back(made);
        auto* organizer = made->organizerItemManager();
        // Each entry carries a factory rather than ready figures, so the figures are created here,
        // fresh for the drawing they go into. Titles are created in table order, and the
        // expectations below compare lists in that same order.
        for (const auto& [title, figures] : stencils) {
            auto drawing = organizer->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
            for (const auto& figure : figures())
                drawing->topLayer()->addFigure(figure);
            // Saved while the drawing is still open, then once more after the loop when all are
            // closed. Five stencils make six saves, and an empty table would still get one.
            EXPECT_TRUE(made->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
            organizer->closeDrawing(drawing);
        }
        EXPECT_TRUE(made->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
        return made->assetLibrary();
    }

    // Keeps order and duplicates, so comparing the result checks the sequence and the count as
    // well as the titles.
    static QStringList titlesOf(const tavlocore::TXAssetList& assets)
    {
        QStringList titles;
        for (const auto& asset : assets)
            titles.append(asset->title());
        return titles;
    }

    GalleryAssetLibraryCache cache;
    // Declared after the cache and so destroyed before it. The shared pointers keep the projects
    // alive for the whole test.
    std::vector<std::shared_ptr<tavlocore::TXProject>> projects;
};

TEST_F(GalleryCache, FilterKeysNameEveryPart)
{
    // Four empty filters still print all four parts, each as none. The parts follow the argument
    // order: tag, figure, layout, disallowed figure.
    EXPECT_EQ(QStringLiteral("tag filter=[none]figure filter=[none]layout filter=[none]disallowed figure filter=[none]"),
              GalleryAssetLibraryCache::filterKey({}, {}, {}, {}));
    // Untagged is a filter of its own and must not read like the absence of one: an empty tag
    // filter lists everything, while untagged() leaves out assets with a tag. If both gave the
    // same key, one would be answered with the other's list.
    EXPECT_EQ(QStringLiteral("tag filter=[untagged]figure filter=[TXCollectionFigure]layout filter=[TXListLayout]"
                             "disallowed figure filter=[TXTextFigure]"),
              GalleryAssetLibraryCache::filterKey(GalleryAssetLibraryCache::untagged(), kCollectionClass,
                                                  layoutClassOfKind(TXCollectionLayoutKind::List), kTextClass));
    // A tag enters the key by the text given to tagged(), so T-1 appears unchanged and two tags
    // with different texts get different keys.
    EXPECT_EQ(QStringLiteral("tag filter=[T-1]figure filter=[none]layout filter=[none]disallowed figure filter=[none]"),
              GalleryAssetLibraryCache::filterKey(GalleryAssetLibraryCache::tagged(QStringLiteral("T-1")), {}, {}, {}));
}

TEST_F(GalleryCache, NoLibraryAnswersNothing)
{
    // A null library is a valid question with an empty answer, so a caller need not check before
    // asking.
    EXPECT_TRUE(cache.ideaspaceAssetsInLibrary(nullptr, nullptr, nullptr, {}, {}, {}, {}).isEmpty());
}

TEST_F(GalleryCache, CollectionFilterListsOnlyOneFigureOfTheKindAndLayout)
{
    // One stencil for each way to pass or fail: the right kind and layout, the right kind with
    // another layout, two matching figures instead of one, no figure at all, and one figure of
    // another kind.
    const auto library = stencils(
        QStringLiteral("Stencils.tavlo"),
        {{QStringLiteral("One list"), [] { return tavlocore::TXFigureList{collectionOfKind(TXCollectionLayoutKind::List)}; }},
         {QStringLiteral("One mind map"),
          [] { return tavlocore::TXFigureList{collectionOfKind(TXCollectionLayoutKind::Mindmap)}; }},
         {QStringLiteral("Two lists"),
          [] {
              return tavlocore::TXFigureList{collectionOfKind(TXCollectionLayoutKind::List),
                                             collectionOfKind(TXCollectionLayoutKind::List)};
          }},
         {QStringLiteral("Empty"), [] { return tavlocore::TXFigureList{}; }},
         {QStringLiteral("One shape"), [] { return tavlocore::TXFigureList{tavlocore::TXBaseShape::create()}; }}});
    // Stops here on a failed setup. A null library is answered with an empty list, so the
    // expectations below would fail as if the filters were wrong.
    ASSERT_TRUE(library);
    // Of the five, Two lists drops out although both its figures match, because the filter wants
    // exactly one figure. One mind map fails on layout alone, which the next query shows by
    // leaving the layout open.
    EXPECT_EQ(QStringList{QStringLiteral("One list")},
              titlesOf(cache.ideaspaceAssetsInLibrary(library, nullptr, nullptr, {}, kCollectionClass,
                                                      layoutClassOfKind(TXCollectionLayoutKind::List), {})));
    // Any layout: both single collections, still not two, nor a shape.
    EXPECT_EQ((QStringList{QStringLiteral("One list"), QStringLiteral("One mind map")}),
              titlesOf(cache.ideaspaceAssetsInLibrary(library, nullptr, nullptr, {}, kCollectionClass, {}, {})));
    // Without figure filters every idea space is listed, the empty one too.
    EXPECT_EQ(5, cache.ideaspaceAssetsInLibrary(library, nullptr, nullptr, {}, {}, {}, {}).size());
}

TEST_F(GalleryCache, DisallowedKindKeepsOutOnlyALoneFigureOfIt)
{
    // With collections disallowed, Collection goes because its only figure is one. Collection and
    // text stays, since the collection is not alone there. Shape stays although the query asks for
    // text. Empty is missing too, though it holds nothing disallowed; it is listed only when no
    // figure filter is given.
    const auto library = stencils(
        QStringLiteral("Stencils.tavlo"),
        {{QStringLiteral("Collection"),
          [] { return tavlocore::TXFigureList{collectionOfKind(TXCollectionLayoutKind::List)}; }},
         {QStringLiteral("Collection and text"),
          [] {
              return tavlocore::TXFigureList{collectionOfKind(TXCollectionLayoutKind::List),
                                             tavlocore::TXTextFigure::create()};
          }},
         {QStringLiteral("Shape"), [] { return tavlocore::TXFigureList{tavlocore::TXBaseShape::create()}; }},
         {QStringLiteral("Empty"), [] { return tavlocore::TXFigureList{}; }}});
    ASSERT_TRUE(library);
    // The figure filter itself is not tested for other kinds than collections.
    EXPECT_EQ((QStringList{QStringLiteral("Collection and text"), QStringLiteral("Shape")}),
              titlesOf(cache.ideaspaceAssetsInLibrary(library, nullptr, nullptr, {}, kTextClass, {}, kCollectionClass)));
}

TEST_F(GalleryCache, SameListUntilTheLibraryChanges)
{
    const auto library = stencils(
        QStringLiteral("Stencils.tavlo"),
        {{QStringLiteral("List"), [] { return tavlocore::TXFigureList{collectionOfKind(TXCollectionLayoutKind::List)}; }}});
    ASSERT_TRUE(library);
    const GalleryLayoutClass list = layoutClassOfKind(TXCollectionLayoutKind::List);
    // Both queries pass the same library and the same filters, so they lead to one key and the
    // second must be answered from the first's entry.
    const auto first = cache.ideaspaceAssetsInLibrary(library, nullptr, nullptr, {}, kCollectionClass, list, {});
    const auto second = cache.ideaspaceAssetsInLibrary(library, nullptr, nullptr, {}, kCollectionClass, list, {});
    ASSERT_EQ(1, first.size());
    // constData reads the address without detaching a shared list, so equal addresses mean one
    // buffer. Comparing contents would also pass for a list that had been built again.
    EXPECT_EQ(first.constData(), second.constData()) << "the same list, not a copy";
    EXPECT_TRUE(cache.holdsListsForLibraryLocation(library->location()));

    // A new idea space in the library drops every list of it.
    auto* organizer = library->project()->organizerItemManager();
    // The idea space is added through the library's own project, behind the cache's back, and is
    // not saved by the test. The change alone has to reach the cache.
    auto drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("More"), nullptr, -1);
    organizer->closeDrawing(drawing);
    // Asked before the next query, so the cache must already have stopped reporting lists by then,
    // not merely replace them when queried again.
    EXPECT_FALSE(cache.holdsListsForLibraryLocation(library->location()));
    const auto third = cache.ideaspaceAssetsInLibrary(library, nullptr, nullptr, {}, kCollectionClass, list, {});
    // The first list is still held here, so its buffer can't be freed and its address reused.
    // Different addresses therefore prove that a new list was built.
    EXPECT_NE(first.constData(), third.constData());
    // More has no figures, so the collection filter skips it, and only the query without filters
    // shows it beside List: two in all.
    EXPECT_EQ(2, cache.ideaspaceAssetsInLibrary(library, nullptr, nullptr, {}, {}, {}, {}).size());

    // A tag change too, and the lists come back from the library as it is now.
    const auto before = cache.ideaspaceAssetsInLibrary(library, nullptr, nullptr, {}, {}, {}, {});
    auto tag = library->addTagWithNameWithCustomKeyValue(QStringLiteral("Journal"), tavlocore::kTXAssetTagCollectionKey,
                                                         true);
    // The unfiltered list was fetched just before, so the cache holds entries again when the tag
    // is added. Of the two idea spaces one now carries the tag, so the tagged and untagged queries
    // below must find one each.
    library->associateAssetWithTag(before.first(), tag);
    const auto tagged = cache.ideaspaceAssetsInLibrary(library, nullptr, nullptr,
                                                       GalleryAssetLibraryCache::tagged(tag->uuid()), {}, {}, {});
    EXPECT_EQ(QStringList{before.first()->title()}, titlesOf(tagged));
    EXPECT_EQ(1, cache.ideaspaceAssetsInLibrary(library, nullptr, nullptr, GalleryAssetLibraryCache::untagged(), {}, {}, {})
                     .size());
}

TEST_F(GalleryCache, ListsOfAnotherLibraryAtThePlaceAreNeverAnswered)
{
    // Two scratch projects share the empty location.
    const auto first = tavlocore::TXProject::projectInMemory();
    const auto second = tavlocore::TXProject::projectInMemory();
    // The test means something only if both libraries have the same location. With different ones
    // the lists would be kept apart by location alone.
    ASSERT_EQ(first->assetLibrary()->location(), second->assetLibrary()->location());
    auto drawing = first->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Only in first"),
                                                                                       nullptr, -1);
    first->organizerItemManager()->closeDrawing(drawing);
    // Fills the cache with a list of one for that location. The next query has the same location
    // and the same filters but another library, and must get an empty list rather than this one.
    EXPECT_EQ(1, cache.ideaspaceAssetsInLibrary(first->assetLibrary(), nullptr, nullptr, {}, {}, {}, {}).size());
    EXPECT_TRUE(cache.ideaspaceAssetsInLibrary(second->assetLibrary(), nullptr, nullptr, {}, {}, {}, {}).isEmpty());
}

TEST(GalleryCacheShared, OneInstance)
{
    // Compares addresses, since two equal but separate caches would not share their lists. The
    // tests here query caches of their own instead of this one.
    EXPECT_EQ(&GalleryAssetLibraryCache::sharedGalleryCache(), &GalleryAssetLibraryCache::sharedGalleryCache());
}

// The masters of the host's project narrow by tag through the same calls as a repository's library.
class GalleryMastersCache : public window_test::ProjectWindowFixture {};

TEST_F(GalleryMastersCache, MastersAndRepositoryNarrowAlike)
{
    project::ProjectDocument* document = openDocument();
    window_test::RecordingController* controller = openWindow(document);
    auto* organizer = document->organizerItemManager();
    auto library = document->project()->assetLibrary();
    const tavlocore::TXAssetPointer root = organizer->masterIdeaspacesRootAsset();
    ASSERT_TRUE(root);
    for (const char* title : {"Master A", "Master B"}) {
        auto drawing = organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), root, -1);
        organizer->closeDrawing(drawing);
    }
    auto tag = library->addTagWithNameWithCustomKeyValue(QStringLiteral("Themes"), tavlocore::kTXAssetTagCollectionKey,
                                                         true);
    // Taken from the organizer, not from the cache, so the tag is set on an asset the cache has
    // not yet been asked about. The expectations below count on the first one being Master A.
    const auto masters = organizer->organizerAssetsUnderParentAsset(root);
    ASSERT_EQ(2, masters.size());
    library->associateAssetWithTag(masters.first(), tag);

    GalleryAssetLibraryCache cache;
    // All three calls go to one cache with the same library, host and root, so only the tag part
    // of the key keeps their lists apart.
    auto titles = [&](const GalleryAssetLibraryCache::TagFilter& filter) {
        QStringList found;
        for (const auto& asset : cache.ideaspaceAssetsInLibrary(library, controller, root, filter, {}, {}, {}))
            found.append(asset->title());
        return found;
    };
    // The tag splits the two masters: both without a filter, Master A when asking for the tag,
    // Master B when asking for untagged. First lies outside the masters' root and appears in none
    // of them.
    EXPECT_EQ((QStringList{"Master A", "Master B"}), titles({}));
    EXPECT_EQ(QStringList{"Master A"}, titles(GalleryAssetLibraryCache::tagged(tag->uuid())));
    EXPECT_EQ(QStringList{"Master B"}, titles(GalleryAssetLibraryCache::untagged()));
    // As a repository's library (no host project): every idea space below the root, "First" too.
    GalleryAssetLibraryCache asRepository;
    QStringList all;
    for (const auto& asset : asRepository.ideaspaceAssetsInLibrary(library, nullptr, nullptr, GalleryAssetLibraryCache::untagged(),
                                                             {}, {}, {}))
        all.append(asset->title());
    // Sorted because only membership is checked here, not the order of First against the masters.
    // Master A is absent since it carries the tag.
    all.sort();
    EXPECT_EQ((QStringList{"First", "Master B"}), all);
}

} // namespace
