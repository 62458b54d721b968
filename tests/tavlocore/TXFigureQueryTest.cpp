// Queries over figures: every form of the query text, the content index
// answering for idea spaces that are not loaded, and unsaved edits.
#include "FigureQueryTestSupport.h"

#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/query/TXQueryPattern.h"

#include <QDir>
#include <QFile>

using namespace figurequerytest;

namespace {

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

struct Answer {
    QStringList identities;
    QStringList groupTitles;
    std::vector<size_t> groupSizes;
    bool operator==(const Answer&) const = default;
};

Answer answer(const std::shared_ptr<TXProject>& project, const QString& text, bool usesIndex)
{
    auto query = fixtureQuery(project, usesIndex);
    TXError error;
    EXPECT_TRUE(query->findFiguresWithQuery(text, &error)) << text.toStdString() << ": "
                                                            << error.localizedDescription.toStdString();
    Answer result{identities(query->resultingFigures()), {}, {}};
    for (const auto& group : query->resultingGroupedItems().groups) {
        result.groupTitles.append(group.title);
        result.groupSizes.push_back(group.items.size());
    }
    return result;
}

void expectIndexedEqualsScan(const std::shared_ptr<TXProject>& project, const char* when)
{
    for (const QString& text : kQueries) {
        const Answer indexed = answer(project, text, true);
        const Answer scanned = answer(project, text, false);
        EXPECT_EQ(indexed.identities, scanned.identities) << when << ": " << text.toStdString();
        EXPECT_EQ(indexed.groupTitles, scanned.groupTitles) << when << ": " << text.toStdString();
        EXPECT_EQ(indexed.groupSizes, scanned.groupSizes) << when << ": " << text.toStdString();
    }
}

} // namespace

TEST(TXFigureQueryTest, EachFormFindsTheFiguresItDescribes)
{
    GeneratedProject generated(7);
    struct Case {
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
            auto query = fixtureQuery(generated.project, usesIndex);
            TXError error;
            ASSERT_TRUE(query->findFiguresWithQuery(c.text, &error)) << error.localizedDescription.toStdString();
            QStringList found = titles(query->resultingFigures());
            if (!c.text.contains(QLatin1String("sort:")) && !c.text.contains(QLatin1String("limit:")))
                found.sort();
            EXPECT_EQ(found, c.titles) << c.text.toStdString() << (usesIndex ? " (index)" : " (scan)");
        }
    }
}

TEST(TXFigureQueryTest, IndexedQueriesEqualADirectScanWithUnsavedEdits)
{
    GeneratedProject generated;
    generated.reload();
    ASSERT_TRUE(generated.project);
    // Kept current at the save: every idea space answers from the index.
    for (const QString& uuid : generated.spaceUUIDs)
        EXPECT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(uuid));
    EXPECT_TRUE(QFile::exists(generated.project->contentIndex()->indexPath()));
    expectIndexedEqualsScan(generated.project, "saved");

    // Edits not yet saved count: the loaded idea space answers from memory.
    TXOrganizerItemManager* organizer = generated.project->organizerItemManager();
    auto drawing = organizer->loadDrawingWithAsset(generated.project->assetLibrary()->assetWithUUID(generated.spaceUUIDs.at(4)));
    ASSERT_TRUE(drawing);
    auto edited = drawing->topLayer()->figures().front();
    edited->setActiveText(TXAttributedString(QStringLiteral("zebra crossing")));
    edited->setRating(5);
    auto query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("zebra rating=5")));
    EXPECT_EQ(identities(query->resultingFigures()), QStringList{edited->uuid()});
    expectIndexedEqualsScan(generated.project, "edited");

    // Saved, the edit reaches the index; closed, the index still answers it.
    ASSERT_TRUE(generated.project->saveOnSuccessClearEdits(true));
    EXPECT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(generated.spaceUUIDs.at(4)));
    organizer->closeDrawing(drawing);
    drawing.reset();
    const QString editedUUID = edited->uuid();
    edited.reset();
    generated.reload();
    query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("zebra")));
    EXPECT_EQ(identities(query->resultingFigures()), QStringList{editedUUID});
}

TEST(TXFigureQueryTest, OnlyIdeaSpacesHoldingResultsAreRead)
{
    GeneratedProject generated;
    generated.reload();
    ASSERT_TRUE(generated.project);
    auto query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("\"apple pie 3\"")));
    ASSERT_EQ(query->resultingFigures().size(), 1u);
    // The figures of the one idea space read stay reachable through the query.
    const auto drawing = query->resultingFigures().front()->drawing();
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->assetUUID(), generated.spaceUUIDs.at(3));
    // No other idea space was kept in memory: the query held only that one.
    size_t held = 0;
    for (const QString& uuid : generated.spaceUUIDs) {
        const auto asset = generated.project->assetLibrary()->assetWithUUID(uuid);
        if (generated.project->organizerItemManager()->useCountOfDrawingWithAsset(asset) > 0)
            ++held;
    }
    EXPECT_EQ(held, 0u) << "a query loads nothing for editing";
}

TEST(TXFigureQueryTest, ADamagedOrMissingIndexIsRebuiltInTheBackground)
{
    GeneratedProject generated;
    const QString indexPath = generated.project->contentIndex()->indexPath();
    ASSERT_FALSE(indexPath.isEmpty());
    const std::vector<QByteArray> damages = {
        QByteArray("this is not a database at all"),
        QByteArray(),
    };
    for (const QByteArray& damage : damages) {
        generated.project->close();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(indexPath + suffix);
        if (!damage.isEmpty()) {
            ASSERT_TRUE(packagetest::writeBytes(indexPath, damage));
        }
        generated.project = projecttest::reopen(generated.path);
        ASSERT_TRUE(generated.project);
        // Right away the answers are complete, read from the drawings.
        expectIndexedEqualsScan(generated.project, damage.isEmpty() ? "missing" : "damaged");
        ASSERT_TRUE(generated.waitForIndex());
        for (const QString& uuid : generated.spaceUUIDs)
            EXPECT_TRUE(generated.project->contentIndex()->isIdeaSpaceCurrent(uuid));
        EXPECT_EQ(generated.project->contentIndex()->indexPath(), indexPath);
    }
}

TEST(TXFigureQueryTest, AProtectedProjectKeepsItsIndexInMemory)
{
    GeneratedProject generated(3, QStringLiteral("secret"), QStringLiteral("Protected"));
    ASSERT_TRUE(generated.project);
    EXPECT_TRUE(generated.project->contentIndex()->open());
    EXPECT_TRUE(generated.project->contentIndex()->indexPath().isEmpty());
    auto query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("apple")));
    EXPECT_FALSE(query->resultingFigures().empty());
    generated.reload();
    ASSERT_TRUE(generated.project);
    query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("banana")));
    EXPECT_FALSE(query->resultingFigures().empty());
    EXPECT_TRUE(QDir(TXContentIndex::indexFolder()).entryList(QDir::Files).filter(generated.project->uuid()).isEmpty());
}

TEST(TXFigureQueryTest, GroupedResultsFollowTheGroupTerm)
{
    GeneratedProject generated(8);
    auto query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("group:rating")));
    EXPECT_EQ(query->resultingGroupBy(), 7);
    EXPECT_FALSE(query->resultingGroupByTitle().isEmpty());
    const auto& groups = query->resultingGroupedItems().groups;
    ASSERT_EQ(groups.size(), 6u);
    for (size_t level = 0; level < groups.size(); ++level) {
        for (const auto& figure : groups[level].items)
            EXPECT_EQ(figure->rating(), 5 - int(level));
    }
    EXPECT_EQ(query->resultingGroupedItems().allItems().size(), query->resultingFigures().size());

    // Space i's task is due i - 6 days from today: today's group is at index 1.
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("group:due include:nocheckbox due>-100d")));
    const auto& dated = query->resultingGroupedItems().groups;
    ASSERT_EQ(dated.size(), 6u);
    const std::vector<size_t> sizes = {6, 1, 1, 0, 0, 0};
    for (size_t index = 0; index < sizes.size(); ++index)
        EXPECT_EQ(dated[index].items.size(), sizes[index]) << index;
    ASSERT_EQ(dated[1].items.size(), 1u);
    EXPECT_EQ(titles(dated[1].items), QStringList{QStringLiteral("Crème brûlée 6")});

    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("group:#status")));
    QStringList tagGroups;
    for (const auto& group : query->resultingGroupedItems().groups)
        tagGroups.append(group.title);
    EXPECT_EQ(tagGroups, (QStringList{QStringLiteral("active"), QStringLiteral("urgent"), QStringLiteral("Untagged")}));
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("apple")));
    EXPECT_EQ(query->resultingGroupBy(), 0);
    ASSERT_EQ(query->resultingGroupedItems().groups.size(), 1u);
    EXPECT_EQ(query->resultingGroupedItems().groups.front().items.size(), query->resultingFigures().size());
}

TEST(TXFigureQueryTest, FoundTextIsGivenForHighlighting)
{
    GeneratedProject generated(2);
    auto query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("#urgent Apple \"pie 1\" /p[i]e")));
    EXPECT_EQ(query->resultingTextStrings(), (QStringList{QStringLiteral("Apple"), QStringLiteral("pie 1")}));
    EXPECT_EQ(query->resultingTextString(), QStringLiteral("Apple"));
    EXPECT_EQ(query->resultingTextRegExString(), QStringLiteral("p[i]e"));
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("#urgent")));
    EXPECT_TRUE(query->resultingTextStrings().isEmpty());
    EXPECT_TRUE(query->resultingTextRegExString().isEmpty());
}

TEST(TXFigureQueryTest, ABadPatternIsAnErrorAndFindsNothing)
{
    GeneratedProject generated(2);
    auto query = fixtureQuery(generated.project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("apple")));
    ASSERT_FALSE(query->resultingFigures().empty());
    TXError error;
    EXPECT_FALSE(query->findFiguresWithQuery(QStringLiteral("apple /(unclosed"), &error));
    EXPECT_EQ(error.code, kTXQueryErrorBadPattern);
    EXPECT_TRUE(error.localizedDescription.contains(QLatin1String("position 8")))
        << error.localizedDescription.toStdString();
    EXPECT_TRUE(query->resultingFigures().empty());
    EXPECT_EQ(query->lastError().code, kTXQueryErrorBadPattern);
}

TEST(TXFigureQueryTest, NestedRepetitionRunsInLinearTime)
{
    // A backtracking engine would not finish these in the life of the test.
    TXError error;
    const auto pattern = TXQueryPattern::patternWithStringError(QStringLiteral("(a+)+$"), 1, &error);
    ASSERT_TRUE(pattern) << error.localizedDescription.toStdString();
    const QString text = QString(1000000, QLatin1Char('a')) + QLatin1Char('!');
    EXPECT_FALSE(pattern->matches(text));
    EXPECT_TRUE(pattern->matches(QString(1000000, QLatin1Char('a'))));
    const auto nested = TXQueryPattern::patternWithStringError(QStringLiteral("(x+x+)+y"), 1, &error);
    ASSERT_TRUE(nested);
    EXPECT_FALSE(nested->matches(QString(200000, QLatin1Char('x'))));
    const auto first = nested->firstMatchIn(QStringLiteral("ééxxy"));
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, std::make_pair(qsizetype(2), qsizetype(3)));
}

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
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        for (const auto& drawing : drawings) {
            for (const auto& figure : drawing->figures())
                EXPECT_EQ(query->matchesFigure(*figure), found.contains(figure->uuid())) << text.toStdString();
        }
    }
}
