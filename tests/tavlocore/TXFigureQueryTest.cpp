// Queries over figures: every form of the query text, the content index
// answering for idea spaces that are not loaded, and unsaved edits.
#include "FigureQueryTestSupport.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/query/TXQueryPattern.h"

#include <QCborArray>
#include <QCborValue>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

using namespace figurequerytest;

namespace {

// Each text here is run twice by expectIndexedEqualsScan, once through the index and once by
// reading the drawings, and the two answers are compared. No expected result is stored, so a new
// form can be added as one line, but it must parse, because answer() expects every query to
// succeed.
const QStringList kQueries = {
    QStringLiteral("apple"),
    QStringLiteral("\"pie 1\""),
    QStringLiteral("ple"),
    QStringLiteral("#urgent"),
    QStringLiteral("#status/"),
    QStringLiteral("#status/active"),
    QStringLiteral("rating=5"),
    QStringLiteral("priority>=3"),
    QStringLiteral("progress<100"),
    QStringLiteral("#meta/checked"),
    QStringLiteral("#meta/rated #meta/prioritized"),
    QStringLiteral("due<1w"),
    QStringLiteral("due<=0d include:nocheckbox"),
    QStringLiteral("@anna"),
    QStringLiteral("@*"),
    QStringLiteral("^blocks"),
    QStringLiteral("^*"),
    QStringLiteral("=^blocks"),
    QStringLiteral("=^*"),
    QStringLiteral("kind=list"),
    QStringLiteral("kind=text groceries"),
    QStringLiteral("kind=ideaspace"),
    QStringLiteral("/\\bmac[0-9]"),
    QStringLiteral("/first.*second"),
    QStringLiteral("space sort:title"),
    QStringLiteral("sort:rating limit:7"),
    QStringLiteral("report sort:due"),
    QStringLiteral("group:rating"),
    QStringLiteral("brulee group:kind"),
    QStringLiteral("group:#status"),
    QStringLiteral("group:due include:nocheckbox"),
    QString(),
};

// The part of a query's outcome that must not depend on where it was read from. groupTitles and
// groupSizes run in step: entry n of both describes the same group.
struct Answer {
    QStringList identities;
    QStringList groupTitles;
    std::vector<size_t> groupSizes;
    bool operator==(const Answer&) const = default;
};

// Runs one text on a query object made for this call, so results of an earlier run cannot leak
// into the comparison.
Answer answer(const std::shared_ptr<TXProject>& project, const QString& text, bool usesIndex)
{
    auto query = fixtureQuery(project, usesIndex);
    TXError error;
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and can only be used
    // in a void function. After a failure the function goes on and returns whatever the query
    // holds.
    EXPECT_TRUE(query->findFiguresWithQuery(text, &error)) << text.toStdString() << ": "
                                                            << error.localizedDescription.toStdString();
    Answer result{identities(query->resultingFigures()), {}, {}};
    for (const auto& group : query->resultingGroupedItems().groups) {
        result.groupTitles.append(group.title);
        result.groupSizes.push_back(group.items.size());
    }
    return result;
}

// The direct scan serves as the reference for the index. A mistake shared by both ways stays
// unnoticed here; the tests with written-out titles cover that. The when text names the state of
// the project in the failure message, as the same list runs in several states.
void expectIndexedEqualsScan(const std::shared_ptr<TXProject>& project, const char* when)
{
    for (const QString& text : kQueries) {
        const Answer indexed = answer(project, text, true);
        const Answer scanned = answer(project, text, false);
        // The three parts are compared one by one so that a failure tells whether the figures, the
        // group names or only the group sizes differ.
        EXPECT_EQ(indexed.identities, scanned.identities) << when << ": " << text.toStdString();
        EXPECT_EQ(indexed.groupTitles, scanned.groupTitles) << when << ": " << text.toStdString();
        EXPECT_EQ(indexed.groupSizes, scanned.groupSizes) << when << ": " << text.toStdString();
    }
}

} // namespace

// Compares each form with titles written out by hand, by index and by scan, so an error common to
// both ways shows up as well.
TEST(TXFigureQueryTest, EachFormFindsTheFiguresItDescribes)
{
    GeneratedProject generated(7);
    struct Case {
        // Must be listed in QStringList::sort order unless the text has sort: or limit:. That
        // order is case sensitive with capitals first, so "Banana split 6" and "Crème brûlée 0"
        // come before "first then second 3".
        QString text;
        QStringList titles;
    };
    // Space i, figure j shows kWords[(i + j) % 7] + " i".
    const std::vector<Case> cases = {
        {QStringLiteral("apple 1"), {QStringLiteral("apple pie 1")}},
        {QStringLiteral("\"pie 3\""), {QStringLiteral("apple pie 3")}},
        {QStringLiteral("creme 2"), {QStringLiteral("Crème brûlée 2")}},
        {QStringLiteral("kind=list groceries 4"), {QStringLiteral("Groceries 4")}},
        {QStringLiteral("/^MAC10.notes.[56]$"), {QStringLiteral("mac10 notes 5"), QStringLiteral("mac10 notes 6")}},
        {QStringLiteral("#status/active first"), {QStringLiteral("first then second 3")}},
        {QStringLiteral("#status/active"),
         {QStringLiteral("Banana split 6"), QStringLiteral("Crème brûlée 0"), QStringLiteral("first then second 3")}},
        {QStringLiteral("^blocks"), {QStringLiteral("Crème brûlée 1")}},
        {QStringLiteral("=^blocks"), {QStringLiteral("apple pie 0")}},
        {QStringLiteral("@anna 2"), {QStringLiteral("plain 2")}},
        {QStringLiteral("due<=0d 5 include:nocheckbox"), {QStringLiteral("Banana split 5")}},
        {QStringLiteral("due<=0d 5"), {}},
        {QStringLiteral("rating=5 sort:title"),
         {QStringLiteral("first then second 2"), QStringLiteral("first then second 5"), QStringLiteral("mac10 notes 5")}},
        {QStringLiteral("kind=ideaspace space 3"), {QStringLiteral("Space 3")}},
        {QStringLiteral("space limit:2"), {QStringLiteral("Space 0"), QStringLiteral("Space 1")}},
        {QStringLiteral("sort:title limit:3 apple"),
         {QStringLiteral("apple pie 0"), QStringLiteral("apple pie 1"), QStringLiteral("apple pie 2")}},
    };
    for (const Case& c : cases) {
        for (const bool usesIndex : {true, false}) {
            // A new query for each way of reading, so the scan cannot pass on results left by the
            // indexed run.
            auto query = fixtureQuery(generated.project, usesIndex);
            TXError error;
            ASSERT_TRUE(query->findFiguresWithQuery(c.text, &error)) << error.localizedDescription.toStdString();
            QStringList found = titles(query->resultingFigures());
            // Without these terms no order is promised, so both sides are put in the same one.
            // With them the order is part of what is tested, and sorting here would hide a wrong
            // one: "space limit:2" has to give "Space 0" and then "Space 1".
            if (!c.text.contains(QLatin1String("sort:")) && !c.text.contains(QLatin1String("limit:")))
                found.sort();
            EXPECT_EQ(found, c.titles) << c.text.toStdString() << (usesIndex ? " (index)" : " (scan)");
        }
    }
}

// Follows one edit through three states: everything saved, changed only in memory, and saved with
// the idea space closed. In the first two the whole query list is also compared with a scan.
TEST(TXFigureQueryTest, IndexedQueriesEqualADirectScanWithUnsavedEdits)
{
    GeneratedProject generated;
    generated.reload();
    ASSERT_TRUE(generated.project);
    // Kept current at the save: every idea space answers from the index.
    for (const QString& uuid : generated.spaceUUIDs)
        EXPECT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(uuid));
    // A project without a password has its index in a file; a protected one gives an empty path
    // instead.
    EXPECT_TRUE(QFile::exists(generated.project->contentIndex()->indexPath()));
    expectIndexedEqualsScan(generated.project, "saved");

    // Edits not yet saved count: the loaded idea space answers from memory.
    TXOrganizerItemManager* organizer = generated.project->organizerItemManager();
    // This load is paired with closeDrawing further down. While the drawing is loaded, its figures
    // in memory take precedence over what the index last saw.
    auto drawing = organizer->loadDrawingWithAsset(generated.project->assetLibrary()->assetWithUUID(generated.spaceUUIDs.at(4)));
    ASSERT_TRUE(drawing);
    auto edited = drawing->topLayer()->figures().front();
    // Text and rating are both changed before the query, which asks for both. Finding the figure
    // therefore needs the two unsaved values together, not just one of them.
    edited->setActiveText(TXAttributedString(QStringLiteral("zebra crossing")));
    edited->setRating(5);
    auto query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("zebra rating=5")));
    EXPECT_EQ(identities(query->resultingFigures()), QStringList{edited->uuid()});
    // Repeats the comparison with one idea space answering from memory and the others from the
    // index, which checks that the two sources are merged without losing or doubling figures.
    expectIndexedEqualsScan(generated.project, "edited");

    // Saved, the edit reaches the index; closed, the index still answers it.
    ASSERT_TRUE(generated.project->saveOnSuccessClearEdits(true));
    // No wait for background work comes before this check: the save itself has to bring the index
    // up to date.
    EXPECT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(generated.spaceUUIDs.at(4)));
    // Closing the drawing and dropping the test's own pointers makes sure the last query cannot be
    // answered from a drawing still in memory.
    organizer->closeDrawing(drawing);
    drawing.reset();
    // Copied before the figure is released, because the UUID is what the result is compared with
    // after the reload.
    const QString editedUUID = edited->uuid();
    edited.reset();
    generated.reload();
    // The earlier query was made for the project as it was before the reload, so a new one is
    // needed.
    query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("zebra")));
    EXPECT_EQ(identities(query->resultingFigures()), QStringList{editedUUID});
}

// A query must not leave idea spaces loaded for editing, not even the one that its results come
// from.
TEST(TXFigureQueryTest, OnlyIdeaSpacesHoldingResultsAreRead)
{
    GeneratedProject generated;
    generated.reload();
    ASSERT_TRUE(generated.project);
    auto query = fixtureQuery(generated.project);
    // The quoted phrase includes the number of the idea space, so just one figure in one idea
    // space can match.
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("\"apple pie 3\"")));
    // Fatal on purpose: front() below is undefined on an empty result.
    ASSERT_EQ(query->resultingFigures().size(), 1u);
    // The figures of the one idea space read stay reachable through the query.
    const auto drawing = query->resultingFigures().front()->drawing();
    ASSERT_TRUE(drawing);
    // The number in the title is the index of the idea space, so "apple pie 3" has to come from
    // entry 3.
    EXPECT_EQ(drawing->assetUUID(), generated.spaceUUIDs.at(3));
    // No other idea space was kept in memory: the query held only that one.
    size_t held = 0;
    for (const QString& uuid : generated.spaceUUIDs) {
        const auto asset = generated.project->assetLibrary()->assetWithUUID(uuid);
        // The use count tells how many loads for editing are outstanding. Reading a drawing for a
        // query must not add to it.
        if (generated.project->organizerItemManager()->useCountOfDrawingWithAsset(asset) > 0)
            ++held;
    }
    // Zero and not one: the idea space holding the result is counted in the loop too, and the
    // query's own hold on it is no use for editing.
    EXPECT_EQ(held, 0u) << "a query loads nothing for editing";
}

// Each round goes through the same steps: close, spoil the file, reopen, query while nothing is
// indexed, then let the rebuild finish and look again.
TEST(TXFigureQueryTest, ADamagedOrMissingIndexIsRebuiltInTheBackground)
{
    GeneratedProject generated;
    // Kept in a local because the file is replaced while the project is closed, and because the
    // rebuilt index has to end up at this same path.
    const QString indexPath = generated.project->contentIndex()->indexPath();
    ASSERT_FALSE(indexPath.isEmpty());
    // The first entry is written in place of the database. The second is empty, which the loop
    // takes as "write nothing", so the index file is missing altogether.
    const std::vector<QByteArray> damages = {
        QByteArray("this is not a database at all"),
        QByteArray(),
    };
    for (const QByteArray& damage : damages) {
        // Closed first, so that the files are not swapped underneath an open database connection.
        generated.project->close();
        // SQLite keeps recent changes in the -wal file and its shared memory in -shm. If they were
        // left behind, old content could be applied to the new main file and the damage would not
        // be the one intended.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(indexPath + suffix);
        if (!damage.isEmpty()) {
            ASSERT_TRUE(packagetest::writeBytes(indexPath, damage));
        }
        generated.project = projecttest::reopen(generated.path);
        ASSERT_TRUE(generated.project);
        // The first query reads the drawings and leaves the rebuild to the
        // background: nothing is indexed before the run loop turns.
        auto first = fixtureQuery(generated.project);
        ASSERT_TRUE(first->findFiguresWithQuery(QStringLiteral("apple")));
        // Compared with a scan of the same text, so a partly built index that returned too few
        // figures would be caught.
        EXPECT_EQ(first->resultingFigures().size(),
                  answer(generated.project, QStringLiteral("apple"), false).identities.size());
        // Not idle means the first query has asked for the rebuild. Together with the loop below
        // it shows that the work is waiting and has not been done during the query.
        EXPECT_FALSE(generated.project->contentIndex()->isIdle());
        for (const QString& uuid : generated.spaceUUIDs)
            EXPECT_FALSE(generated.project->contentIndex()->isIdeaSpaceCurrent(uuid));
        // Right away the answers are complete, read from the drawings.
        expectIndexedEqualsScan(generated.project, damage.isEmpty() ? "missing" : "damaged");
        // The rebuild gets its chance to run here, so checks on the state before it have to stay
        // above this line.
        ASSERT_TRUE(generated.waitForIndex());
        for (const QString& uuid : generated.spaceUUIDs)
            EXPECT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(uuid));
        // The rebuild replaces the spoiled file in place and does not move to another name.
        EXPECT_EQ(generated.project->contentIndex()->indexPath(), indexPath);
    }
}

// Covers damage that the stamp does not reveal: the index calls the idea space current, yet its
// records cannot be used. The query has to notice this while reading them and turn to the drawing.
TEST(TXFigureQueryTest, DamagedRecordsAreAnsweredFromTheirDrawings)
{
    GeneratedProject generated(4);
    // The records must exist before they can be garbled, so the background work is finished first.
    ASSERT_TRUE(generated.waitForIndex());
    const QString indexPath = generated.project->contentIndex()->indexPath();
    const QString damagedSpace = generated.spaceUUIDs.at(2);
    // The file is changed through a separate SQLite connection, so the project lets go of its own
    // beforehand.
    generated.project->close();
    // One idea space's records garbled on disk, its stamp left current.
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(indexPath).constData(), &database), SQLITE_OK);
    sqlite3_stmt* update = nullptr;
    // Replaces the record in every row of one idea space and touches nothing else. The other idea
    // spaces keep usable records, so the later comparison covers both kinds side by side.
    ASSERT_EQ(sqlite3_prepare_v2(database, "UPDATE figures SET record = x'9f00ff' WHERE space = ?1;", -1, &update,
                                 nullptr),
              SQLITE_OK);
    const QByteArray space = damagedSpace.toUtf8();
    // Parameters count from 1 in SQLite. SQLITE_TRANSIENT makes it take its own copy of the text,
    // so the binding does not depend on how long the byte array lives.
    sqlite3_bind_text(update, 1, space.constData(), int(space.size()), SQLITE_TRANSIENT);
    // An UPDATE returns no rows, so a single step runs it to the end and gives SQLITE_DONE.
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    // Guards the test itself: with no row matched nothing would be damaged, and all that follows
    // would pass without proving anything.
    EXPECT_GT(sqlite3_changes(database), 0);
    // Finalized before the close, because sqlite3_close refuses with SQLITE_BUSY while a statement
    // is still open and would leave the connection behind.
    sqlite3_finalize(update);
    sqlite3_close(database);

    generated.project = projecttest::reopen(generated.path);
    ASSERT_TRUE(generated.project);
    // A precondition for the rest: were the idea space not current, the query would skip its
    // records and never meet the damaged ones.
    ASSERT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(damagedSpace));
    auto query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("\"apple pie 2\"")));
    EXPECT_EQ(titles(query->resultingFigures()), QStringList{QStringLiteral("apple pie 2")})
        << "the damaged idea space is read instead";
    // Runs before the wait below, so the whole query list meets the damage as the last query left
    // it, without a finished repair to lean on.
    expectIndexedEqualsScan(generated.project, "damaged records");
    ASSERT_TRUE(generated.waitForIndex());
    EXPECT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(damagedSpace));
    // Asked again after the background work, to show that the idea space still gives its figure
    // once the index has settled.
    query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("\"apple pie 2\"")));
    EXPECT_EQ(titles(query->resultingFigures()), QStringList{QStringLiteral("apple pie 2")});
}

// Figures' text must not reach the disk in readable form through the index of a project with a
// password, so the index has no file and has to be filled again each time the project is opened.
TEST(TXFigureQueryTest, AProtectedProjectKeepsItsIndexInMemory)
{
    GeneratedProject generated(3, QStringLiteral("secret"), QStringLiteral("Protected"));
    ASSERT_TRUE(generated.project);
    // Opening succeeds although the path below is empty: an empty path means an index without a
    // file, not a failed one.
    EXPECT_TRUE(generated.project->contentIndex()->open());
    EXPECT_TRUE(generated.project->contentIndex()->indexPath().isEmpty());
    auto query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("apple")));
    EXPECT_FALSE(query->resultingFigures().empty());
    generated.reload();
    ASSERT_TRUE(generated.project);
    query = fixtureQuery(generated.project);
    // The index of the earlier session went away with the project, so this answer cannot rest on
    // anything kept from before the reload.
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("banana")));
    EXPECT_FALSE(query->resultingFigures().empty());
    // Looks for file names containing the project's UUID. It comes last so that it covers
    // building, querying and reloading alike.
    EXPECT_TRUE(QDir(TXContentIndex::indexFolder()).entryList(QDir::Files).filter(generated.project->uuid()).isEmpty());
}

// Runs one query object again and again with different group terms. Every run has to replace the
// grouping of the run before it, up to the last one, which has none.
TEST(TXFigureQueryTest, GroupedResultsFollowTheGroupTerm)
{
    GeneratedProject generated(8);
    auto query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("group:rating")));
    EXPECT_EQ(query->resultingGroupBy(), 7);
    EXPECT_FALSE(query->resultingGroupByTitle().isEmpty());
    const auto& groups = query->resultingGroupedItems().groups;
    // One group for each rating from 5 down to 0.
    ASSERT_EQ(groups.size(), 6u);
    for (size_t level = 0; level < groups.size(); ++level) {
        for (const auto& figure : groups[level].items)
            EXPECT_EQ(figure->rating(), 5 - int(level));
    }
    // Equal counts show that grouping neither drops a figure nor puts one into two groups.
    EXPECT_EQ(query->resultingGroupedItems().allItems().size(), query->resultingFigures().size());

    // Space i's task is due i - 6 days from today: today's group is at index 1.
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("group:due include:nocheckbox due>-100d")));
    // Fetched anew after the second run; groups from the rating query is not read any more from
    // here on.
    const auto& dated = query->resultingGroupedItems().groups;
    ASSERT_EQ(dated.size(), 6u);
    // With eight idea spaces the days run from 0 - 6 = -6 to 7 - 6 = 1. Spaces 0 to 5 are overdue
    // and make 6 in the first group, space 6 is due today, space 7 tomorrow. The later groups are
    // empty but still present.
    const std::vector<size_t> sizes = {6, 1, 1, 0, 0, 0};
    for (size_t index = 0; index < sizes.size(); ++index)
        EXPECT_EQ(dated[index].items.size(), sizes[index]) << index;
    ASSERT_EQ(dated[1].items.size(), 1u);
    // The 6 in the title confirms the arithmetic: idea space 6 is the one with 6 - 6 = 0 days
    // left.
    EXPECT_EQ(titles(dated[1].items), QStringList{QStringLiteral("Crème brûlée 6")});

    // Groups by the tags of one set, under the tag's name alone, without the set. Figures that
    // have no tag of the set are gathered under "Untagged" at the end.
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("group:#status")));
    QStringList tagGroups;
    for (const auto& group : query->resultingGroupedItems().groups)
        tagGroups.append(group.title);
    EXPECT_EQ(tagGroups, (QStringList{QStringLiteral("active"), QStringLiteral("urgent"), QStringLiteral("Untagged")}));
    // The typing menu's "Group" items include "Title" and "Progress", which
    // have codes past the twelve that widgets know.
    struct Beyond {
        QString text;
        int code;
        // Written in sorted order, since the found titles are sorted before the comparison; the
        // order of the groups is not tested here.
        QStringList groups;
    };
    // Grouping by title uses the first letter as a capital: "apple pie" goes under "A" and "Crème
    // brûlée" under "C". For progress, checked figures give only "Complete", and progress<100
    // leaves just the two groups short of it.
    const std::vector<Beyond> beyond = {
        {QStringLiteral("apple group:title"), 13, {QStringLiteral("A")}},
        {QStringLiteral("brulee group:title"), 13, {QStringLiteral("C")}},
        {QStringLiteral("#meta/checked group:progress"), 14, {QStringLiteral("Complete")}},
        {QStringLiteral("progress<100 group:progress"),
         14,
         {QStringLiteral("In Progress"), QStringLiteral("Not Started")}},
    };
    for (const Beyond& b : beyond) {
        ASSERT_TRUE(query->findFiguresWithQuery(b.text)) << b.text.toStdString();
        EXPECT_EQ(query->resultingGroupBy(), b.code) << b.text.toStdString();
        QStringList found;
        for (const auto& group : query->resultingGroupedItems().groups)
            found.append(group.title);
        found.sort();
        EXPECT_EQ(found, b.groups) << b.text.toStdString();
    }

    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("apple")));
    // Code 0 stands for no grouping. As the run before had code 14, this also shows that the code
    // is reset.
    EXPECT_EQ(query->resultingGroupBy(), 0);
    ASSERT_EQ(query->resultingGroupedItems().groups.size(), 1u);
    // An ungrouped query still fills the grouped items, with one group holding everything, so
    // callers can walk the groups in either case.
    EXPECT_EQ(query->resultingGroupedItems().groups.front().items.size(), query->resultingFigures().size());
}

TEST(TXFigureQueryTest, FoundTextIsGivenForHighlighting)
{
    GeneratedProject generated(2);
    auto query = fixtureQuery(generated.project);
    // Four kinds of term in one text. Only the word and the phrase are reported as strings, with
    // their capitals kept and the quotes taken off; the pattern is reported separately without its
    // slash, and the tag not at all.
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("#urgent Apple \"pie 1\" /p[i]e")));
    EXPECT_EQ(query->resultingTextStrings(), (QStringList{QStringLiteral("Apple"), QStringLiteral("pie 1")}));
    // The singular form gives the first of the strings.
    EXPECT_EQ(query->resultingTextString(), QStringLiteral("Apple"));
    EXPECT_EQ(query->resultingTextRegExString(), QStringLiteral("p[i]e"));
    // A run without text terms has to clear what the previous one reported, or old words would
    // stay highlighted.
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("#urgent")));
    EXPECT_TRUE(query->resultingTextStrings().isEmpty());
    EXPECT_TRUE(query->resultingTextRegExString().isEmpty());
}

TEST(TXFigureQueryTest, ABadPatternIsAnErrorAndFindsNothing)
{
    GeneratedProject generated(2);
    auto query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("apple")));
    // There must be results at this point, so that the empty result after the failure proves they
    // were cleared.
    ASSERT_FALSE(query->resultingFigures().empty());
    TXError error;
    EXPECT_FALSE(query->findFiguresWithQuery(QStringLiteral("apple /(unclosed"), &error));
    EXPECT_EQ(error.code, kTXQueryErrorBadPattern);
    // Counted from 1 in the whole query text: "apple" takes 1 to 5, the space 6, the slash 7 and
    // the open parenthesis 8. Counted within the pattern alone it would be 1.
    EXPECT_TRUE(error.localizedDescription.contains(QLatin1String("position 8")))
        << error.localizedDescription.toStdString();
    EXPECT_TRUE(query->resultingFigures().empty());
    // The error stays on the query as well, for callers that passed no error pointer.
    EXPECT_EQ(query->lastError().code, kTXQueryErrorBadPattern);
}

TEST(TXFigureQueryTest, NestedRepetitionRunsInLinearTime)
{
    // A backtracking engine would not finish these in the life of the test.
    TXError error;
    // The run of letters can be divided between the inner and the outer repetition in
    // exponentially many ways, and a backtracking engine would try them all before giving up.
    const auto pattern = TXQueryPattern::patternWithStringError(QStringLiteral("(a+)+$"), 1, &error);
    ASSERT_TRUE(pattern) << error.localizedDescription.toStdString();
    // The final "!" keeps $ from matching after the letters, which forces the slow case: no match,
    // known only after every possibility is ruled out.
    const QString text = QString(1000000, QLatin1Char('a')) + QLatin1Char('!');
    EXPECT_FALSE(pattern->matches(text));
    // The same length without the "!" does match, so the refusal above is not a limit on the
    // length of the text.
    EXPECT_TRUE(pattern->matches(QString(1000000, QLatin1Char('a'))));
    const auto nested = TXQueryPattern::patternWithStringError(QStringLiteral("(x+x+)+y"), 1, &error);
    ASSERT_TRUE(nested);
    // There is no "y" at all, so each way of dividing the letters would have to fail.
    EXPECT_FALSE(nested->matches(QString(200000, QLatin1Char('x'))));
    const auto first = nested->firstMatchIn(QStringLiteral("ééxxy"));
    ASSERT_TRUE(first);
    // Start and length, counted in QChar units: the two "é" take one unit each, so "xxy" starts at
    // 2 and is 3 long. Counted in UTF-8 bytes it would start at 4.
    EXPECT_EQ(*first, std::make_pair(qsizetype(2), qsizetype(3)));
}

// matchesFigure decides about a single figure without running the query again, and it has to agree
// with the run in both directions: true for each figure found, false for the others.
TEST(TXFigureQueryTest, MatchingOneFigureAgreesWithTheResults)
{
    // What the active search dims is what its run did not find.
    GeneratedProject generated(4);
    std::vector<std::shared_ptr<TXBaseDrawing>> drawings;
    for (const QString& uuid : generated.spaceUUIDs)
        drawings.push_back(generated.project->organizerItemManager()->loadDrawingWithAsset(
            generated.project->assetLibrary()->assetWithUUID(uuid)));
    for (const QString& text : {QStringLiteral("=^blocks"), QStringLiteral("@anna"), QStringLiteral("/first.*second"),
                                QStringLiteral("#status/ rating<3"), QStringLiteral("kind=list")}) {
        auto query = fixtureQuery(generated.project);
        ASSERT_TRUE(query->findFiguresWithQuery(text));
        const QStringList found = identities(query->resultingFigures());
        // Without a single hit, a matchesFigure that returned false for everything would pass.
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        for (const auto& drawing : drawings) {
            for (const auto& figure : drawing->figures())
                EXPECT_EQ(query->matchesFigure(*figure), found.contains(figure->uuid())) << text.toStdString();
        }
    }
}

// For a figure that shows an asset, the #meta terms look at the asset. The test first checks this
// from saved content and then with an asset changed after the save.
TEST(TXFigureQueryTest, NotesLabelsAndPinsOfFiguresAreTheirAssets)
{
    GeneratedProject generated(2);
    TXOrganizerItemManager* organizer = generated.project->organizerItemManager();
    const auto library = generated.project->assetLibrary();
    auto drawing = organizer->loadDrawingWithAsset(library->assetWithUUID(generated.spaceUUIDs.front()));
    ASSERT_TRUE(drawing);
    // Four figures showing assets, each carrying one thing, and a shape,
    // which has no asset to carry any.
    struct Figure {
        const char* name;
        // Sets one property on the asset, so each #meta term can be met by one entry and no other.
        std::function<void(TXAsset&)> give;
        std::shared_ptr<TXAssetFigure> figure;
    };
    // The note of the last entry is only white space. It is missing from the expected results of
    // #meta/noted, because a blank note counts as none.
    std::vector<Figure> made = {
        {"noted", [](TXAsset& asset) { asset.setNote(TXAttributedString(QStringLiteral("Call back"))); }, nullptr},
        {"labeled", [](TXAsset& asset) { asset.setUnsignedAttributeForKey(3, kTXAssetAttributeIdeaspaceImageIndex); },
         nullptr},
        {"pinned", [](TXAsset& asset) { asset.setBoolAttributeForKey(true, kTXAssetAttributePinned); }, nullptr},
        {"blank note", [](TXAsset& asset) { asset.setNote(TXAttributedString(QStringLiteral("  \n"))); }, nullptr},
    };
    for (Figure& entry : made) {
        const auto asset = TXAsset::create(kTXAssetTypeFigureWebURL);
        asset->setTitle(QString::fromLatin1(entry.name));
        ASSERT_TRUE(library->addAsset(asset));
        // Applied once the library has the asset; the figure then refers to it by UUID and carries
        // none of these properties itself.
        entry.give(*asset);
        entry.figure = TXAssetFigure::create();
        entry.figure->setAssetUUID(asset->uuid());
        // The shared word "carrier" lets the queries below pick out these figures and leave out
        // whatever the generated project contains.
        entry.figure->setActiveText(TXAttributedString(QStringLiteral("carrier %1").arg(QLatin1String(entry.name))));
        entry.figure->setBounds(QRectF(10, 400, 100, 40));
        drawing->topLayer()->addFigure(entry.figure);
    }
    auto shape = TXBaseShape::create();
    shape->setBounds(QRectF(200, 400, 50, 50));
    drawing->topLayer()->addFigure(shape);
    ASSERT_TRUE(generated.project->saveOnSuccessClearEdits(true));
    // The save has to come first, since the content is needed after the reload. Then the drawing,
    // the figures and the shape are all let go, so that nothing loaded can answer for the index.
    organizer->closeDrawing(drawing);
    drawing.reset();
    for (Figure& entry : made)
        entry.figure.reset();
    shape.reset();
    generated.reload();
    ASSERT_TRUE(generated.project);
    EXPECT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(generated.spaceUUIDs.front()));

    struct Case {
        QString text;
        QStringList titles;
    };
    // Terms are combined with "and": one figure is noted and another pinned, but none is both, so
    // the last case finds nothing.
    const std::vector<Case> cases = {
        {QStringLiteral("#meta/noted carrier"), {QStringLiteral("carrier noted")}},
        {QStringLiteral("#meta/labeled carrier"), {QStringLiteral("carrier labeled")}},
        {QStringLiteral("#meta/pinned carrier"), {QStringLiteral("carrier pinned")}},
        {QStringLiteral("#meta/syncfile"), {}},
        {QStringLiteral("#meta/noted #meta/pinned"), {}},
    };
    for (const Case& c : cases) {
        for (const bool usesIndex : {true, false}) {
            auto query = fixtureQuery(generated.project, usesIndex);
            TXError error;
            ASSERT_TRUE(query->findFiguresWithQuery(c.text, &error)) << error.localizedDescription.toStdString();
            EXPECT_EQ(titles(query->resultingFigures()), c.titles)
                << c.text.toStdString() << (usesIndex ? " (index)" : " (scan)");
        }
    }

    // The asset's note counts as it is now, though the idea space answers
    // from the index as last saved.
    for (const TXAssetPointer& asset : generated.project->assetLibrary()->assets()) {
        // Found by title, as the loop that made the assets kept no pointer to them. The change is
        // not saved.
        if (asset->title() == QLatin1String("pinned"))
            asset->setNote(TXAttributedString(QStringLiteral("Pinned and noted")));
    }
    auto query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("#meta/noted carrier sort:title")));
    EXPECT_EQ(titles(query->resultingFigures()),
              (QStringList{QStringLiteral("carrier noted"), QStringLiteral("carrier pinned")}));
    // A changed note on an asset does not make the idea space out of date, so the query above has
    // to combine the index's records with the asset's present note.
    EXPECT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(generated.spaceUUIDs.front()));
}

// A query that asks for notes lists the note text. Once it also searches for words, a phrase or a
// pattern, the title is shown again; kind and sort terms make no difference.
TEST(TXFigureQueryTest, AQueryForNotesShowsTheNoteInsteadOfTheTitle)
{
    GeneratedProject generated(1);
    const auto library = generated.project->assetLibrary();
    const auto space = library->assetWithUUID(generated.spaceUUIDs.front());
    // Set on the idea space's own asset, the only thing with a note in this project.
    space->setNote(TXAttributedString(QStringLiteral("Ask about the budget")));
    struct Case {
        QString text;
        QString keyPath;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("#meta/noted"), kTXQueryDisplayTextKeyPathNote},
        {QStringLiteral("kind=ideaspace #meta/noted sort:title"), kTXQueryDisplayTextKeyPathNote},
        {QStringLiteral("#meta/noted space"), QString()},
        {QStringLiteral("#meta/noted \"space 0\""), QString()},
        {QStringLiteral("#meta/noted /^Space"), QString()},
        {QStringLiteral("kind=ideaspace"), QString()},
    };
    for (const Case& c : cases) {
        auto query = fixtureQuery(generated.project);
        ASSERT_TRUE(query->findFiguresWithQuery(c.text)) << c.text.toStdString();
        EXPECT_EQ(query->resultingDisplayTextKeyPath(), c.keyPath) << c.text.toStdString();
        // The idea space's organizer item alone.
        ASSERT_EQ(query->resultingFigures().size(), 1u) << c.text.toStdString();
        // An empty text tells the caller to show the title as usual.
        EXPECT_EQ(query->resultingDisplayTextForFigure(*query->resultingFigures().front()),
                  c.keyPath.isEmpty() ? QString() : QStringLiteral("Ask about the budget"))
            << c.text.toStdString();
    }
    // A figure without a note shows its title.
    auto query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("#meta/noted")));
    // Belongs to no project and has no note, so it gives an empty text even while the query is
    // showing notes.
    auto plain = TXTextFigure::create();
    EXPECT_TRUE(query->resultingDisplayTextForFigure(*plain).isEmpty());
}

TEST(TXFigureQueryTest, FiguresWithoutAnAssetAreFoundByTheNoteTheyKeep)
{
    GeneratedProject generated(2);
    TXOrganizerItemManager* organizer = generated.project->organizerItemManager();
    const auto library = generated.project->assetLibrary();
    auto drawing = organizer->loadDrawingWithAsset(library->assetWithUUID(generated.spaceUUIDs.front()));
    ASSERT_TRUE(drawing);
    auto shape = TXBaseShape::create();
    shape->setBounds(QRectF(200, 400, 50, 50));
    // A shape has no asset to hold the note, so setNote stores it in the figure itself, where
    // ownNote reads it.
    shape->setNote(TXAttributedString(QStringLiteral("Ask Sam about the zeppelin")));
    drawing->topLayer()->addFigure(shape);
    const QString shapeUUID = shape->uuid();
    ASSERT_EQ(shape->ownNote().string(), QStringLiteral("Ask Sam about the zeppelin")) << "a shape keeps its own";
    ASSERT_TRUE(generated.project->saveOnSuccessClearEdits(true));
    organizer->closeDrawing(drawing);
    drawing.reset();
    shape.reset();
    generated.reload();
    ASSERT_TRUE(generated.project);
    EXPECT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(generated.spaceUUIDs.front()));

    for (const bool usesIndex : {true, false}) {
        SCOPED_TRACE(usesIndex ? "index" : "scan");
        auto query = fixtureQuery(generated.project, usesIndex);
        // The word occurs nowhere but in the note, so this passes only if plain text search covers
        // notes too.
        ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("zeppelin")));
        EXPECT_EQ(identities(query->resultingFigures()), QStringList{shapeUUID});
        // Phrases ignore case in notes as well: "sam about" matches "Sam about".
        ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("\"sam about\" kind=figure")));
        EXPECT_EQ(identities(query->resultingFigures()), QStringList{shapeUUID});
        ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("#meta/noted")));
        // Fatal, because the next check takes the first result without looking.
        ASSERT_EQ(identities(query->resultingFigures()), QStringList{shapeUUID});
        EXPECT_EQ(query->resultingDisplayTextForFigure(*query->resultingFigures().front()),
                  QStringLiteral("Ask Sam about the zeppelin"));
    }
}

TEST(TXFigureQueryTest, ARecordKeepsItsNoteAndOneWrittenBeforeNotesReadsWithout)
{
    TXFigureSearchRecord record;
    record.figureUUID = QStringLiteral("F");
    record.kind = QStringLiteral("text");
    record.title = QStringLiteral("Budget");
    record.note = QStringLiteral("Before Friday");
    const std::optional<TXFigureSearchRecord> decoded = TXFigureSearchRecord::decoded(record.encoded(), QString());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->note, record.note);
    // The folded text was never set on the record above. It is worked out on decoding, from the
    // note as well as the title, and "Friday" becomes "friday".
    EXPECT_TRUE(decoded->foldedText.contains(QStringLiteral("friday")));

    QCborArray old = QCborValue::fromCbor(record.encoded()).toArray();
    // The note is the last entry of the encoded array, so leaving that entry out gives a record
    // from before notes were stored. It must decode, with an empty note and only the title in its
    // folded text.
    old.removeLast();
    const std::optional<TXFigureSearchRecord> older =
        TXFigureSearchRecord::decoded(QCborValue(old).toCbor(), QString());
    ASSERT_TRUE(older);
    EXPECT_TRUE(older->note.isEmpty());
    EXPECT_EQ(older->foldedText, QStringLiteral("budget"));

    QCborArray damaged = QCborValue::fromCbor(record.encoded()).toArray();
    // An entry that is absent at the end is accepted, one of the wrong type is not: the number
    // makes the whole record invalid, and it is not read with a gap.
    damaged[18] = 7;
    EXPECT_FALSE(TXFigureSearchRecord::decoded(QCborValue(damaged).toCbor(), QString()));
}
