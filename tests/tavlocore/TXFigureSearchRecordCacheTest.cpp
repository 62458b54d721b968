// Search records kept between queries over loaded idea spaces: every edit a
// query can see is seen by the next search, with the records already kept.
#include "FigureQueryTestSupport.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/query/TXFigureSearchRecord.h"
#include "tavlocore/query/TXFigureSearchRecordCache.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <functional>

using namespace figurequerytest;

namespace {

// Three idea spaces, loaded as for editing.
struct Board {
    Board()
    {
        // With no project the drawings stay empty, and the test stops at its own check of
        // board.project.
        if (!project)
            return;
        // Loaded in the order of spaceUUIDs, so a position in drawings and a position in
        // spaceUUIDs mean the same idea space.
        for (const QString& uuid : generated.spaceUUIDs)
            drawings.push_back(
                project->organizerItemManager()->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(uuid)));
    }
    ~Board()
    {
        // Gives back each load made in the constructor. If the project is null there are no
        // drawings, so it is not dereferenced.
        for (const auto& loaded : drawings)
            project->organizerItemManager()->closeDrawing(loaded);
    }

    // at() throws for an idea space that was not loaded instead of reading past the end.
    std::shared_ptr<TXBaseDrawing> drawing(int space) const { return drawings.at(size_t(space)); }
    // Space 1's figure j (text figures first, in the order they were added).
    std::shared_ptr<TXBaseFigure> figure(int j) const { return drawing(1)->topLayer()->figures().at(size_t(j)); }

    // Must stay ahead of project, which is initialized from it; members are built in the order
    // they are declared.
    GeneratedProject generated{3};
    std::shared_ptr<TXProject> project = generated.project;
    std::vector<std::shared_ptr<TXBaseDrawing>> drawings;
};

// One row of the edit table. The query runs before the edit, so that records exist, and again
// after it, when they must have followed the change.
struct Edit {
    const char* name;
    QString query;
    // Run before the records are kept; may be empty.
    std::function<void(Board&)> prepare;
    // Gets nothing from prepare but the board, so whatever it needs, such as an asset's UUID, it
    // reads from the figure again.
    std::function<void(Board&)> edit;
    // Whether space 1's figure 1 (the edited one) is found afterwards.
    bool foundAfter;
    // The idea space it is found in, when found.
    int spaceAfter = 1;
};

// Where the query found the figure: the index of its idea space, -1 when not found.
int spaceOfResult(const Board& board, const std::shared_ptr<TXQuery>& query, const QString& figureUUID)
{
    // Looks at the rows, which name figure and idea space by UUID, so it also tells a moved figure
    // from one still listed in its old place.
    for (const TXQueryFigureRow& row : query->resultingFigureRows()) {
        if (row.figureUUID == figureUUID)
            return int(board.generated.spaceUUIDs.indexOf(row.ideaSpaceUUID));
    }
    return -1;
}

// Runs a text over the whole project and returns the query for a look at its rows.
std::shared_ptr<TXQuery> projectQuery(const std::shared_ptr<TXProject>& project, const QString& text)
{
    auto query = TXQuery::queryProject(project);
    // With the index off, the loaded drawings and their kept records have to answer, and those are
    // what is tested here.
    query->setUsesContentIndex(false);
    // A fixed time keeps the due terms from depending on the day the test runs.
    query->setNowProvider([] { return kNow; });
    EXPECT_TRUE(query->findFiguresWithQuery(text)) << text.toStdString();
    return query;
}

// The kept records say what records made afresh say, for every loaded idea space.
void expectKeptRecordsCurrent(const Board& board, const char* when)
{
    for (int space = 0; space < board.generated.spaceUUIDs.size(); ++space) {
        const auto drawing = board.drawing(space);
        ASSERT_TRUE(drawing);
        // Asking the cache brings its records up to date for the drawing. The static function of
        // the same name makes them from nothing and is the reference.
        const auto kept = TXFigureSearchRecordCache::ofDrawing(*drawing)->recordsOfDrawing(*drawing, *board.project);
        EXPECT_TRUE(*kept == TXFigureSearchRecord::recordsOfDrawing(*drawing, *board.project))
            << when << ", space " << space;
    }
}

// The tag is returned so that the test can put it on a figure by UUID and rename it later.
std::shared_ptr<TXAssetTag> projectTag(Board& board, const QString& setName, const QString& name)
{
    auto set = TXAssetTagSet::assetTagSetWithName(setName);
    auto tag = TXAssetTag::assetTagWithNameImage(name);
    set->addTag(tag);
    board.project->addProjectTagSet(set);
    return tag;
}

} // namespace

// Each row starts on a board of its own, keeps records, makes one edit and searches again. The
// table has edits on the figure, on its asset, and on which drawing holds it.
TEST(TXFigureSearchRecordCacheTest, EveryEditIsSeenByTheNextSearch)
{
    // Space 1's figure 1 shows "Crème brûlée 1".
    const std::vector<Edit> edits = {
        {"text", QStringLiteral("zebra"), {},
         [](Board& b) { static_cast<TXAssetFigure&>(*b.figure(1)).setActiveText(TXAttributedString(QStringLiteral("Zebra 1"))); },
         true},
        {"text no longer there", QStringLiteral("brulee 1"), {},
         [](Board& b) { static_cast<TXAssetFigure&>(*b.figure(1)).setActiveText(TXAttributedString(QStringLiteral("Zebra 1"))); },
         false},
        {"note", QStringLiteral("walrus"), {},
         [](Board& b) { b.figure(1)->setOwnNote(TXAttributedString(QStringLiteral("a walrus"))); }, true},
        {"tag added on the figure", QStringLiteral("#status/active"), {},
         [](Board& b) { b.figure(1)->addTagUUID(kActive); }, true},
        {"tag removed from the figure", QStringLiteral("#urgent"),
         [](Board& b) { b.figure(1)->addTagUUID(kUrgent); }, [](Board& b) { b.figure(1)->removeTagUUID(kUrgent); },
         false},
        {"tag added on the asset", QStringLiteral("#status/active"),
         [](Board& b) {
             const auto asset = b.project->assetLibrary()->addAssetOfTypeWithTitle(kTXAssetTypeFigureText, QStringLiteral("Held"));
             // The figure has to refer to the asset before the records are kept; otherwise the
             // change of asset would be seen and not the tag.
             static_cast<TXAssetFigure&>(*b.figure(1)).setAssetUUID(asset->uuid());
         },
         [](Board& b) {
             const QString uuid = static_cast<TXAssetFigure&>(*b.figure(1)).assetUUID();
             // Touches only the asset. The drawing and its figure do not change, so a cache that
             // watched the drawing alone would miss it.
             b.project->assetLibrary()->assetWithUUID(uuid)->setTagUUIDs({kActive});
         },
         true},
        {"tag removed from the asset", QStringLiteral("#status/active"),
         [](Board& b) {
             const auto asset = b.project->assetLibrary()->addAssetOfTypeWithTitle(kTXAssetTypeFigureText, QStringLiteral("Held"));
             asset->setTagUUIDs({kActive});
             static_cast<TXAssetFigure&>(*b.figure(1)).setAssetUUID(asset->uuid());
         },
         [](Board& b) {
             const QString uuid = static_cast<TXAssetFigure&>(*b.figure(1)).assetUUID();
             // The list replaces the earlier one, so an empty list removes the tag.
             b.project->assetLibrary()->assetWithUUID(uuid)->setTagUUIDs({});
         },
         false},
        {"priority", QStringLiteral("priority=5"), {}, [](Board& b) { b.figure(1)->setPriority(5); }, true},
        {"due date", QStringLiteral("due<=0d include:nocheckbox brulee"), {},
         [](Board& b) {
             b.figure(1)->setUseDueDate(true);
             // One day before the fixed time, so due<=0d holds. The figure has no checkbox, which
             // is why the query includes such figures.
             b.figure(1)->setDueDate(kNow.addDays(-1));
         },
         true},
        {"moved to another idea space", QStringLiteral("brulee 1"), {},
         [](Board& b) {
             // Held in a local while it changes drawings. Once it is removed, figure(1) gives its
             // neighbour, so it could not be looked up a second time.
             const auto figure = b.figure(1);
             b.drawing(1)->topLayer()->removeFigure(figure);
             b.drawing(2)->topLayer()->addFigure(figure);
         },
         true, 2},
        {"deleted", QStringLiteral("brulee 1"), {},
         [](Board& b) { b.drawing(1)->topLayer()->removeFigure(b.figure(1)); }, false},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        Board board;
        ASSERT_TRUE(board.project);
        ASSERT_TRUE(board.drawing(1));
        // An empty std::function throws when called, so rows without a preparation are skipped.
        if (e.prepare)
            e.prepare(board);
        // Read before the edit, since moving or deleting the figure shifts the positions in the
        // layer.
        const QString uuid = board.figure(1)->uuid();
        // Kept once before the edit.
        projectQuery(board.project, e.query);
        fixtureQuery(board.project, false)->findFiguresWithQuery(e.query);
        e.edit(board);
        const auto query = fixtureQuery(board.project, false);
        ASSERT_TRUE(query->findFiguresWithQuery(e.query));
        // The expected idea space is 1, or 2 for the move; -1 means that the figure must not be
        // found.
        EXPECT_EQ(spaceOfResult(board, query, uuid), e.foundAfter ? e.spaceAfter : -1);
        // Goes through all three idea spaces, so after the move both the one left and the one
        // entered are checked.
        expectKeptRecordsCurrent(board, e.name);
    }
}

TEST(TXFigureSearchRecordCacheTest, NewFiguresAndRenamedTagsAreSeenByTheNextSearch)
{
    Board board;
    ASSERT_TRUE(board.project);
    const auto tag = projectTag(board, QStringLiteral("Insects"), QStringLiteral("wasp"));
    board.figure(1)->addTagUUID(tag->uuid());
    const QString uuid = board.figure(1)->uuid();
    EXPECT_EQ(spaceOfResult(board, projectQuery(board.project, QStringLiteral("#wasp")), uuid), 1);

    // A rename changes neither the figure nor its drawing, only the words its tag is found by.
    tag->setName(QStringLiteral("hornet"));
    EXPECT_EQ(spaceOfResult(board, projectQuery(board.project, QStringLiteral("#wasp")), uuid), -1);
    // The set is matched without regard to case: "insects" finds "Insects".
    EXPECT_EQ(spaceOfResult(board, projectQuery(board.project, QStringLiteral("#insects/hornet")), uuid), 1);

    auto newcomer = TXTextFigure::create();
    newcomer->setActiveText(TXAttributedString(QStringLiteral("newcomer")));
    board.drawing(0)->topLayer()->addFigure(newcomer);
    // 0 is the index of the first idea space, not a sign of failure, which would be -1.
    EXPECT_EQ(spaceOfResult(board, projectQuery(board.project, QStringLiteral("newcomer")), newcomer->uuid()), 0);
    expectKeptRecordsCurrent(board, "after the new figure");
}

// Counts how often a figure's own part of a record is made, to show that the kept ones are really
// used again. Correct results alone would not tell.
TEST(TXFigureSearchRecordCacheTest, UnchangedFiguresAreNotMadeAgain)
{
    Board board;
    ASSERT_TRUE(board.project);
    const auto drawing = board.drawing(1);
    const auto cache = TXFigureSearchRecordCache::ofDrawing(*drawing);
    projectQuery(board.project, QStringLiteral("apple"));
    const quint64 made = cache->ownPartsMade();
    EXPECT_GT(made, 0u);
    projectQuery(board.project, QStringLiteral("banana"));
    // A different text over unchanged figures makes nothing new: the records do not depend on the
    // query.
    EXPECT_EQ(cache->ownPartsMade(), made);

    // One figure's change makes that one again, and a collection's title
    // its collection.
    board.figure(0)->setRating(4);
    projectQuery(board.project, QStringLiteral("apple"));
    // Exactly one more: only the figure with the new rating is made again, not its whole drawing.
    EXPECT_EQ(cache->ownPartsMade(), made + 1);
    std::shared_ptr<TXCollectionFigure> list;
    for (const auto& figure : drawing->topLayer()->figures()) {
        // The check of the kind is what makes the static cast valid.
        if (figure->kind() == TXFigureKind::Collection)
            list = std::static_pointer_cast<TXCollectionFigure>(figure);
    }
    ASSERT_TRUE(list);
    // The title of a collection is the text of its root figure, so the edit is on another figure
    // than the one whose record has to change.
    static_cast<TXAssetFigure&>(*list->rootFigure()).setActiveText(TXAttributedString(QStringLiteral("Errands 1")));
    const auto query = projectQuery(board.project, QStringLiteral("kind=list errands"));
    ASSERT_EQ(query->resultingFigureRows().size(), 1u);
    EXPECT_EQ(query->resultingFigureRows().front().figureUUID, list->uuid());
    // A lower bound: one was made for the rating and at least one more for the title, and the test
    // leaves open whether changing the root takes several.
    EXPECT_GE(cache->ownPartsMade(), made + 2);
    expectKeptRecordsCurrent(board, "after the title changed");
}
