// The content index is written on a thread of its own: what it writes is
// found after it went idle, a close while it waits to write ends and leaves
// the idea space to be indexed again, and an idea space left half-written
// is indexed again rather than trusted.
#include "FigureQueryTestSupport.h"

#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/search/TXContentIndexWriter.h"

#include <QFile>

#include <sqlite3.h>

using namespace figurequerytest;

namespace {

// The index file read as another program would, beside the project's own
// connections.
class IndexFile {
public:
    explicit IndexFile(const QString& path)
    {
        // SQLite creates a missing file instead of failing to open it, so a wrong path would not
        // be noticed here. It shows up at the first statement, which then finds no such table.
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &m_database), SQLITE_OK);
    }
    // Closing succeeds because the helpers finalize their statements before they return; SQLite
    // refuses to close a connection that still has one open. A transaction left open on this
    // connection is rolled back by the close.
    ~IndexFile() { sqlite3_close(m_database); }

    // No busy timeout is set on this connection, so a lock held elsewhere makes the call return
    // false at once instead of waiting.
    bool execute(const char* sql) { return sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // For SQL without a parameter: the bind in prepared() is then out of range, and its result is
    // ignored. A failed read gives an empty text, which converts to 0.
    int count(const char* sql) { return text(sql, QString()).toInt(); }
    // The stamp of the idea space when it is marked complete, else empty.
    QString completeStamp(const QString& space) { return text("SELECT stamp FROM spaces WHERE uuid=?1 AND complete=1;", space); }
    // count(*) yields a row even for an unknown space, so that reads as 0. A read that fails also
    // gives 0, through the empty text.
    int figureRows(const QString& space) { return text("SELECT count(*) FROM figures WHERE space=?1;", space).toInt(); }
    bool runWith(const char* sql, const QString& space)
    {
        sqlite3_stmt* statement = prepared(sql, space);
        // SQLITE_DONE means that the statement ran to its end, not that it matched a row: an
        // UPDATE for an unknown uuid is true as well.
        const bool done = statement && sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_finalize(statement);
        return done;
    }

private:
    // The caller owns the returned statement and must finalize it. SQL that does not compile
    // records a failure and gives null, which both callers check before stepping and can still
    // pass to sqlite3_finalize.
    sqlite3_stmt* prepared(const char* sql, const QString& space)
    {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_database, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
        const QByteArray bytes = space.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy. The bytes are gone when this function
        // returns, while the statement is stepped later by the caller.
        sqlite3_bind_text(statement, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return statement;
    }
    QString text(const char* sql, const QString& space)
    {
        sqlite3_stmt* statement = prepared(sql, space);
        QString value;
        if (statement && sqlite3_step(statement) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        // The column's text belongs to the statement and dies with it, so it has been copied into
        // value before this. No row leaves value empty, which is how completeStamp reports a space
        // that is not complete.
        sqlite3_finalize(statement);
        return value;
    }

    sqlite3* m_database = nullptr;
};

// The titles are sorted, so comparisons ignore the order of the results but still notice a missing
// or doubled one. With usesIndex false the same text gives the answer that the index is measured
// against.
QStringList foundTitles(const std::shared_ptr<TXProject>& project, const QString& text, bool usesIndex = true)
{
    auto query = fixtureQuery(project, usesIndex);
    EXPECT_TRUE(query->findFiguresWithQuery(text)) << text.toStdString();
    QStringList found = titles(query->resultingFigures());
    found.sort();
    return found;
}

// An idea space of more records than the writer puts in one transaction.
QString addLargeIdeaSpace(TXProject& project, int figures)
{
    // The drawing is added but not saved here; the callers save the project afterwards, and that
    // save is what brings the new figures to the index.
    auto drawing = project.organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Large"), nullptr, -1);
    TXFigureList list;
    for (int i = 0; i < figures; ++i) {
        auto text = TXTextFigure::create();
        // A hundred figures to a row, in cells of 120 by 60 that the 100 by 40 boxes do not fill,
        // so none overlap. Figure 4005 lands at column 5, row 40: x 600, y 2400.
        text->setBounds(QRectF((i % 100) * 120.0, (i / 100) * 60.0, 100, 40));
        text->setActiveText(TXAttributedString(QStringLiteral("large figure %1").arg(i)));
        list.push_back(text);
    }
    drawing->topLayer()->addFigures(list);
    return drawing->assetUUID();
}

} // namespace

TEST(ScaleTwoTest, ContentIndexRecordsWrittenByItsThreadAreFoundOnceIdle)
{
    GeneratedProject generated(4);
    ASSERT_TRUE(generated.waitForIndex());
    // Two full slices and a rest, so one transaction cannot hold them. The search for figure 4005
    // below needs at least 4006 figures, which holds as long as a slice has 1998 records or more:
    // 1998 * 2 + 10 = 4006.
    const int large = TXContentIndexWriter::kRecordsPerSlice * 2 + 10;
    const QString largeSpace = addLargeIdeaSpace(*generated.project, large);
    ASSERT_TRUE(generated.project->saveOnSuccessClearEdits(true));
    TXContentIndex* index = generated.project->contentIndex();
    // Handed to the writer at the save: current at once, the records in
    // memory answering until the writer reports them written.
    EXPECT_FALSE(index->isIdle());
    EXPECT_TRUE(index->isIdeaSpaceCurrent(largeSpace));
    EXPECT_EQ(foundTitles(generated.project, QStringLiteral("\"large figure 4005\"")),
              QStringList{QStringLiteral("large figure 4005")});

    ASSERT_TRUE(generated.waitForIndex());
    {
        // The block ends this connection before the project is reloaded, so nothing of the test's
        // own has the file open while it is read again.
        IndexFile file(index->indexPath());
        EXPECT_EQ(file.completeStamp(largeSpace), generated.project->storedDrawingStamp(largeSpace));
        EXPECT_EQ(file.figureRows(largeSpace), large);
        for (const QString& space : generated.spaceUUIDs)
            EXPECT_EQ(file.completeStamp(space), generated.project->storedDrawingStamp(space));
    }
    generated.reload();
    ASSERT_TRUE(generated.project);
    // The index is asked for again from the project as it is after the reload; the pointer taken
    // earlier belongs to the time before it.
    index = generated.project->contentIndex();
    EXPECT_TRUE(index->isIdeaSpaceCurrent(largeSpace));
    for (const QString& space : generated.spaceUUIDs)
        EXPECT_TRUE(index->isIdeaSpaceCurrent(space));
    // Comparing with a query that bypasses the index needs no list of expected titles, and covers
    // both the large space and the generated ones.
    for (const QString& text : {QStringLiteral("\"large figure 4005\""), QStringLiteral("\"large figure 17\""),
                                QStringLiteral("apple"), QStringLiteral("#status/urgent")})
        EXPECT_EQ(foundTitles(generated.project, text), foundTitles(generated.project, text, false)) << text.toStdString();
}

TEST(ScaleTwoTest, ContentIndexClosedWhileItsWriterWaitsEndsAndTheIdeaSpaceIsIndexedAgain)
{
    GeneratedProject generated(2);
    ASSERT_TRUE(generated.waitForIndex());
    const QString space = generated.spaceUUIDs.front();
    const QString indexPath = generated.project->contentIndex()->indexPath();
    ASSERT_FALSE(indexPath.isEmpty());
    const QString before = generated.project->storedDrawingStamp(space);

    // Another writer holds the database: the index's writer waits for it.
    IndexFile other(indexPath);
    // IMMEDIATE takes the write lock now. A plain BEGIN would take it at the first write, and this
    // connection makes none, so the index's writer would not be held up.
    ASSERT_TRUE(other.execute("BEGIN IMMEDIATE;"));
    TXOrganizerItemManager* organizer = generated.project->organizerItemManager();
    auto drawing = organizer->loadDrawingWithAsset(generated.project->assetLibrary()->assetWithUUID(space));
    ASSERT_TRUE(drawing);
    drawing->topLayer()->figures().front()->setActiveText(TXAttributedString(QStringLiteral("zebra crossing")));
    ASSERT_TRUE(generated.project->saveOnSuccessClearEdits(true));
    const QString after = generated.project->storedDrawingStamp(space);
    // The stamps must differ, or the checks below could not tell an index left at the old state
    // from one written anew.
    ASSERT_NE(after, before);
    // Unlike a check that races with the writer, this one is certain while the other connection
    // keeps its lock.
    EXPECT_FALSE(generated.project->contentIndex()->isIdle());
    organizer->closeDrawing(drawing);
    drawing.reset();
    // A query does not wait for the held-up writer: it reads the drawing.
    EXPECT_EQ(foundTitles(generated.project, QStringLiteral("zebra")), QStringList{QStringLiteral("zebra crossing")});
    // The close waits a moment at most for the other writer's lock.
    generated.project->close();
    // The lock is given up after the close, so the writer had no chance to commit before it.
    // ROLLBACK fails when no transaction is open, so its success also shows that the lock was held
    // until here.
    EXPECT_TRUE(other.execute("ROLLBACK;"));
    EXPECT_EQ(other.completeStamp(space), before) << "nothing was written after the close";

    generated.project = projecttest::reopen(generated.path);
    ASSERT_TRUE(generated.project);
    // The row in the file is still marked complete, but with the stamp from before the edit. The
    // stored drawing has moved on to the newer one, so being complete is not enough to be current.
    EXPECT_FALSE(generated.project->contentIndex()->isIdeaSpaceCurrent(space));
    EXPECT_EQ(foundTitles(generated.project, QStringLiteral("zebra")), QStringList{QStringLiteral("zebra crossing")});
    ASSERT_TRUE(generated.waitForIndex());
    EXPECT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(space));
    // The same outside connection is used again. Its transaction has ended, so it no longer blocks
    // the writer and it sees what was committed since.
    EXPECT_EQ(other.completeStamp(space), after);
    EXPECT_EQ(foundTitles(generated.project, QStringLiteral("zebra")), QStringList{QStringLiteral("zebra crossing")});
}

TEST(ScaleTwoTest, ContentIndexIdeaSpaceLeftHalfWrittenIsIndexedAgainNotTrusted)
{
    GeneratedProject generated(3);
    ASSERT_TRUE(generated.waitForIndex());
    const QString cut = generated.spaceUUIDs.at(1);
    const QString indexPath = generated.project->contentIndex()->indexPath();
    // The temporary connection is closed at the end of this statement, before the project itself
    // is closed.
    const int rows = IndexFile(indexPath).figureRows(cut);
    // Three rows are deleted below; with more than three the space is left partly filled, not
    // empty.
    ASSERT_GT(rows, 3);
    generated.project->close();
    {
        // As a crash between two slices leaves it: the first rows in, the
        // space not yet marked complete.
        IndexFile file(indexPath);
        ASSERT_TRUE(file.runWith("UPDATE spaces SET complete=0 WHERE uuid=?1;", cut));
        ASSERT_TRUE(file.runWith("DELETE FROM figures WHERE id IN (SELECT id FROM figures WHERE space=?1 LIMIT 3);", cut));
    }
    generated.project = projecttest::reopen(generated.path);
    ASSERT_TRUE(generated.project);
    EXPECT_FALSE(generated.project->contentIndex()->isIdeaSpaceCurrent(cut));
    // The cut space's neighbour was complete and stays so: the decision to index again is made for
    // a single idea space, not for the whole file.
    EXPECT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(generated.spaceUUIDs.at(0)));
    // Asked before the index has caught up, so the answers must be right although three rows are
    // missing from the file.
    for (const QString& text : {QStringLiteral("apple"), QStringLiteral("1"), QStringLiteral("#status/urgent")})
        EXPECT_EQ(foundTitles(generated.project, text), foundTitles(generated.project, text, false)) << text.toStdString();
    ASSERT_TRUE(generated.waitForIndex());
    EXPECT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(cut));
    // The rows that survived must be replaced, not added to. Had there been 10 rows, 7 would be
    // left, and indexing again has to end at 10, not 17.
    EXPECT_EQ(IndexFile(indexPath).figureRows(cut), rows);
    EXPECT_EQ(IndexFile(indexPath).completeStamp(cut), generated.project->storedDrawingStamp(cut));
}

namespace {

// A result as its row shows it, for comparing two runs.
QStringList rowsOf(const std::vector<TXQueryFigureRow>& rows)
{
    // The order of the rows is kept, unlike in foundTitles, so that the sorted queries are
    // compared by their order too.
    QStringList result;
    for (const TXQueryFigureRow& row : rows)
        result.append(QStringList{row.figureUUID, row.ideaSpaceUUID, row.title, row.kind}.join(QLatin1Char('|')));
    return result;
}

QStringList groupedRowsOf(const TXGroupedItems<TXQueryFigureRow>& grouped)
{
    // A group becomes its title, a colon and its rows, so the order of the groups counts, and a
    // group without rows still shows as its title.
    QStringList result;
    for (const auto& group : grouped.groups)
        result.append(group.title + QLatin1Char(':') + rowsOf(group.items).join(QLatin1Char(',')));
    return result;
}

} // namespace

TEST(ScaleTwoTest, ContentIndexAnswersAFigureQueryWithoutReadingTheIdeaSpaces)
{
    GeneratedProject generated(5, {}, QStringLiteral("Rows"));
    // The reload leaves no idea space loaded, which the checks on loadedDrawings() start from.
    generated.reload();
    ASSERT_TRUE(generated.project);
    TXOrganizerItemManager* organizer = generated.project->organizerItemManager();
    for (const QString& space : generated.spaceUUIDs)
        ASSERT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(space));
    for (const QString& text :
         {QStringLiteral("apple"), QStringLiteral("#status/urgent"), QStringLiteral("groceries"),
          QStringLiteral("kind=list"), QStringLiteral("rating>2 sort:rating"), QStringLiteral("space group:rating"), QStringLiteral("apple group:kind"),
          QStringLiteral("=^blocks"), QStringLiteral("limit:3 pie")}) {
        // This holds in later turns because the drawings read by the turn before were let go along
        // with its queries, which end with the loop body.
        ASSERT_TRUE(organizer->loadedDrawings().empty()) << text.toStdString();
        auto indexed = fixtureQuery(generated.project);
        ASSERT_TRUE(indexed->findFiguresWithQuery(text)) << text.toStdString();
        // Must be checked before the reading query runs and before resultingFigures() is called,
        // since both load idea spaces.
        EXPECT_TRUE(organizer->loadedDrawings().empty()) << text.toStdString() << ": the rows read no idea space";
        auto read = fixtureQuery(generated.project, false);
        ASSERT_TRUE(read->findFiguresWithQuery(text));
        // Two empty answers would agree with each other, so the text has to find something for the
        // comparisons to mean anything.
        EXPECT_FALSE(read->resultingFigureRows().empty()) << text.toStdString();
        EXPECT_EQ(rowsOf(indexed->resultingFigureRows()), rowsOf(read->resultingFigureRows())) << text.toStdString();
        EXPECT_EQ(groupedRowsOf(indexed->resultingGroupedRows()), groupedRowsOf(read->resultingGroupedRows()))
            << text.toStdString();
        // Asked for, the figures are those a reading query finds.
        EXPECT_EQ(identities(indexed->resultingFigures()), identities(read->resultingFigures())) << text.toStdString();
        EXPECT_EQ(titles(indexed->resultingFigures()), titles(read->resultingFigures())) << text.toStdString();
        EXPECT_EQ(identities(indexed->resultingGroupedItems().allItems()), identities(read->resultingGroupedItems().allItems()))
            << text.toStdString();
    }

    // Only the idea space holding the result is read for its figure.
    auto query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("\"apple pie 2\"")));
    ASSERT_EQ(query->resultingFigureRows().size(), 1u);
    EXPECT_EQ(query->resultingFigureRows().front().ideaSpaceUUID, generated.spaceUUIDs.at(2));
    EXPECT_TRUE(organizer->loadedDrawings().empty());
    // Asking for the figures themselves is what loads their idea space; up to the line above the
    // rows had been enough.
    EXPECT_EQ(titles(query->resultingFigures()), QStringList{QStringLiteral("apple pie 2")});
    const auto loaded = organizer->loadedDrawings();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.front()->assetUUID(), generated.spaceUUIDs.at(2));
}

TEST(ScaleTwoTest, ContentIndexGathersABoundedNumberOfFiguresInEachTurn)
{
    GeneratedProject generated(1, {}, QStringLiteral("Gathered"));
    // With the bound kept, this takes at least four turns. Figure 3001, searched for at the end,
    // needs 3002 figures, so the bound must be at least 999: 999 * 3 + 7 = 3004.
    const int figures = TXContentIndex::kMostFiguresPerTurn * 3 + 7;
    const QString space = addLargeIdeaSpace(*generated.project, figures);
    ASSERT_TRUE(generated.project->saveOnSuccessClearEdits(true));
    ASSERT_TRUE(generated.waitForIndex());
    const QString indexPath = generated.project->contentIndex()->indexPath();
    generated.project->close();
    // The rows stay and just the mark is cleared, so after the reopening the space must be
    // gathered in the background, not through a save.
    ASSERT_TRUE(IndexFile(indexPath).runWith("UPDATE spaces SET complete=0 WHERE uuid=?1;", space));

    generated.project = projecttest::reopen(generated.path);
    ASSERT_TRUE(generated.project);
    TXContentIndex* index = generated.project->contentIndex();
    ASSERT_FALSE(index->isIdeaSpaceCurrent(space));
    index->scheduleBackgroundWork();
    ASSERT_TRUE(generated.waitForIndex());
    EXPECT_TRUE(index->isIdeaSpaceCurrent(space));
    // A count of 0 would satisfy the upper bound without any gathering, so it is ruled out first.
    EXPECT_GT(index->mostFiguresGatheredInATurn(), 0);
    EXPECT_LE(index->mostFiguresGatheredInATurn(), TXContentIndex::kMostFiguresPerTurn);
    EXPECT_EQ(IndexFile(indexPath).figureRows(space), figures);
    EXPECT_EQ(foundTitles(generated.project, QStringLiteral("\"large figure 3001\"")),
              QStringList{QStringLiteral("large figure 3001")});
}

TEST(ScaleTwoTest, ContentIndexFirstSaveAfterAnOpenRewritesOnlyTheChangedFigure)
{
    GeneratedProject generated(1, {}, QStringLiteral("FirstSave"));
    const QString space = addLargeIdeaSpace(*generated.project, 300);
    ASSERT_TRUE(generated.project->saveOnSuccessClearEdits(true));
    generated.reload();
    ASSERT_TRUE(generated.project);
    TXContentIndex* index = generated.project->contentIndex();
    // If the space were not current after the reload, writing it whole would be right and the
    // count of removals would say nothing.
    ASSERT_TRUE(index->isIdeaSpaceCurrent(space));
    const QString indexPath = index->indexPath();
    // Rows taken out of the index are counted beside it: an idea space
    // written again whole takes all of its rows out first.
    ASSERT_TRUE(IndexFile(indexPath).execute("CREATE TABLE removals(n INTEGER);"
                                             "CREATE TRIGGER counted AFTER DELETE ON figures "
                                             "BEGIN INSERT INTO removals VALUES(1); END;"));

    auto drawing = generated.project->organizerItemManager()->loadDrawingWithAsset(
        generated.project->assetLibrary()->assetWithUUID(space));
    ASSERT_TRUE(drawing);
    drawing->topLayer()->figures().at(42)->setActiveText(TXAttributedString(QStringLiteral("zebra crossing")));
    ASSERT_TRUE(generated.project->saveOnSuccessClearEdits(true));
    ASSERT_TRUE(generated.waitForIndex());
    EXPECT_TRUE(index->isIdeaSpaceCurrent(space));
    {
        IndexFile file(indexPath);
        EXPECT_EQ(file.figureRows(space), 300);
        // The trigger is part of the database file, so it also fires for deletions made by the
        // index's own connection. Writing the space whole would have counted 300 here.
        EXPECT_EQ(file.count("SELECT count(*) FROM removals;"), 0);
        EXPECT_EQ(file.completeStamp(space), generated.project->storedDrawingStamp(space));
    }
    drawing.reset();
    // The edited figure's new text, its old text, an untouched neighbour and a word shared by the
    // rest: a stale row or a lost one would make one of these differ.
    for (const QString& text : {QStringLiteral("zebra"), QStringLiteral("\"large figure 42\""),
                                QStringLiteral("\"large figure 43\""), QStringLiteral("large")})
        EXPECT_EQ(foundTitles(generated.project, text), foundTitles(generated.project, text, false)) << text.toStdString();
}
