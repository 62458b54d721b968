/*
 * Runs queries against a prepared project and compares the titles found with the titles expected.
 * A text goes into findOrganizerAssetsWithQuery, which parses it, picks the items of the scope,
 * filters and sorts them, and leaves them in resultingItems or sets an error. The tables cover
 * matching, dates, sorting, literal text and scopes; the later tests follow one query object
 * through failures, removed sections and random input. Tests build their own QueryProject, so
 * changes made to its items do not reach the next test.
 */
#include "QueryTestSupport.h"

using namespace querytest;

namespace {

// Joining the titles makes a mismatch print both lists in full, and makes order and duplicates
// count in the comparison.
QString all(const QStringList& list)
{
    return list.join(QStringLiteral(" | "));
}

struct ResultCase {
    const char* text;
    QStringList expected;
};

// Each case gets a new query, so no text, result or error carries over from the row before. A text
// that is refused ends the helper at that row, because a failed ASSERT returns from the function
// it stands in; a wrong result is recorded and the later rows still run.
void expectResults(const QueryProject& fixture, const std::vector<ResultCase>& cases, bool ordered)
{
    for (const ResultCase& c : cases) {
        auto query = fixture.query();
        TXError error;
        ASSERT_TRUE(query->findOrganizerAssetsWithQuery(QString::fromUtf8(c.text), &error))
            << c.text << ": " << error.localizedDescription.toStdString();
        QStringList found = titles(query->resultingItems());
        QStringList expected = c.expected;
        // Where order is not the point, both lists are sorted first. A title found twice would
        // still fail.
        if (!ordered) {
            found.sort();
            expected.sort();
        }
        EXPECT_EQ(all(found), all(expected)) << "query: " << c.text;
    }
}

} // namespace

TEST(TXQueryResultsTest, TermsMatchTitlesNotesTagsKindsAndMeta)
{
    QueryProject fixture;
    // The test stops here if the project could not be set up, before anything below uses it.
    ASSERT_TRUE(fixture.project);
    // Terms are joined by "and": "#urgent #active" finds nothing, although each tag is in use on
    // some item. A tag named with a set has to belong to it, so "#lifeareas/active" is empty while
    // "#status/active" finds the Roadmap. Words or tags that nothing has give an empty result, not
    // an error. A journal entry also counts as an ideaspace, which is why Morning Apple Thoughts
    // is in both kinds, and the dot in "ext=.txt" is optional.
    const std::vector<ResultCase> cases = {
        // Words and phrases, all required, ignoring case and diacritics.
        {"apple", {"Apple Pie Recipes", "Apple Alias", "Morning Apple Thoughts"}},
        {"APPLE pie", {"Apple Pie Recipes"}},
        {"pie apple", {"Apple Pie Recipes"}},
        {"\"pie recipes\"", {"Apple Pie Recipes"}},
        {"\"recipes pie\"", {}},
        {"\"  Pie   RECIPES \"", {"Apple Pie Recipes"}},
        {"creme brulee", {"Crème Brûlée"}},
        {"CRÈME", {"Crème Brûlée"}},
        {"cafe", {"Apple Pie Recipes"}},
        {"grandma's", {"Apple Pie Recipes"}},
        {"2027", {"Roadmap 2027"}},
        {"10:30", {}},
        {"foo=bar", {}},
        {"zebra", {}},
        // Tags through the lookup; a tag the lookup does not know is no tag.
        {"#urgent", {"Apple Pie Recipes"}},
        {"#URGENT", {"Apple Pie Recipes"}},
        {"#status/", {"Apple Pie Recipes", "Roadmap 2027"}},
        {"#lifeareas/", {"Roadmap 2027"}},
        {"#status/active", {"Roadmap 2027"}},
        {"#lifeareas/active", {}},
        {"#unknown", {}},
        {"#urgent #active", {}},
        // Meta flags and labels.
        {"#meta/noted", {"Apple Pie Recipes"}},
        {"#meta/tagged", {"Apple Pie Recipes", "Roadmap 2027", "Crème Brûlée"}},
        {"#meta/pinned", {"Garden Plan"}},
        {"#meta/labeled", {"Garden Plan"}},
        {"#meta/checked", {}},
        {"#Label/VeryImportant", {"Garden Plan"}},
        {"#Label/Other", {}},
        // Kinds.
        {"kind=ideaspace",
         {"Apple Pie Recipes", "Roadmap 2027", "Regex .* [a \\ x", "Garden Plan", "Crème Brûlée",
          "Morning Apple Thoughts"}},
        {"kind=journal", {"Morning Apple Thoughts"}},
        {"kind=odoc", {"Report", "Oven Manual"}},
        {"kind=ofolder", {"Projects", "2026", "12"}},
        {"kind=oalias", {"Apple Alias"}},
        {"KIND=OALIAS", {"Apple Alias"}},
        {"kind=image", {}},
        {"ext=pdf", {"Report"}},
        {"ext=.txt", {"Oven Manual"}},
        // Terms combine.
        {"apple kind=ideaspace added>-1w", {"Apple Pie Recipes", "Morning Apple Thoughts"}},
        {"#status/ roadmap", {"Roadmap 2027"}},
        {"kind=odoc manual", {"Oven Manual"}},
        // Options alone leave every item of the scope.
        {"include:instances kind=oalias", {"Apple Alias"}},
    };
    expectResults(fixture, cases, false);
}

// Offsets are whole days, so with the clock at 21 December "-1w" is 14 December. Report was added
// on that day: "added>=-1w" finds it and "added>-1w" does not. "-1m" is a cut at 21 November, and
// "added>-1m" and "added<=-1m" split the folders between them with none in both. An item that
// lacks the date or number asked for matches neither direction, so "due<1w" and "progress<100" are
// empty.
TEST(TXQueryResultsTest, RelativeDatesCountLocalDaysFromTheClock)
{
    QueryProject fixture;
    ASSERT_TRUE(fixture.project);
    // Now is 21 December 2026, noon.
    const std::vector<ResultCase> cases = {
        {"added=0d", {"Roadmap 2027", "Crème Brûlée"}},
        {"added<=0d kind=odoc", {"Report", "Oven Manual"}},
        {"added=-1d", {"Apple Pie Recipes"}},
        {"added<0d kind=ideaspace",
         {"Apple Pie Recipes", "Regex .* [a \\ x", "Garden Plan", "Morning Apple Thoughts"}},
        // The past week ends on the day a week ago; ">=" takes that day in.
        {"added>-1w", {"Apple Pie Recipes", "Roadmap 2027", "Garden Plan", "Crème Brûlée", "Apple Alias",
                       "Morning Apple Thoughts"}},
        {"added>=-1w kind=odoc", {"Report"}},
        {"added>-2w kind=ofolder", {}},
        {"added>-1m kind=ofolder", {"Projects", "12"}},
        {"added<=-1m", {"Regex .* [a \\ x", "Oven Manual", "2026"}},
        {"added<-1y", {"Oven Manual"}},
        {"added>0d", {}},
        {"added<1w kind=odoc", {"Report", "Oven Manual"}},
        // Milestones compare moments.
        {"added>=kickoff", {"Apple Pie Recipes", "Roadmap 2027", "Crème Brûlée", "Morning Apple Thoughts"}},
        {"added=kickoff", {"Morning Apple Thoughts"}},
        // Organizer items have no start, due or done dates.
        {"due<1w", {}},
        {"start>=-1m", {}},
        {"progress<100", {}},
    };
    expectResults(fixture, cases, false);
}

TEST(TXQueryResultsTest, ModifiedDatesUseTheSameDays)
{
    QueryProject fixture;
    ASSERT_TRUE(fixture.project);
    // Every item was just changed; ten days later all of them lie before today.
    const QDateTime later = QDateTime::currentDateTime().addDays(10);
    // The items lie 10 days back: before today, outside the 7 days of "-1w", and inside the month
    // of "-1m".
    for (const auto& [text, expectAll] : {std::pair{"modified<0d", true}, std::pair{"modified>-1w", false},
                                         std::pair{"modified>=-1m", true}}) {
        auto query = fixture.query();
        // The modified dates come from the real clock, so this query gets a clock relative to it
        // instead of the fixed December day. The moment is captured by value and stays the same
        // for the whole search.
        query->setNowProvider([later] { return later; });
        ASSERT_TRUE(query->findOrganizerAssetsWithQuery(QString::fromLatin1(text)));
        // The expected number is taken from the scope itself, so adding items to the project does
        // not break this test.
        EXPECT_EQ(query->resultingItems().size(), expectAll ? query->organizerAssetsInScope().size() : 0) << text;
    }
}

TEST(TXQueryResultsTest, SortTermsOrderTheResults)
{
    QueryProject fixture;
    ASSERT_TRUE(fixture.project);
    // The sort is stable, so items that tie keep their outline order. "sort:#Status" compares the
    // names of the tags: the Roadmap has active and the Apple Pie urgent, so the Roadmap comes
    // first. The limit is applied after sorting: "sort:title limit:2" gives Apple Pie Recipes and
    // Crème Brûlée, whereas the first two in outline order would be Apple Pie Recipes and Roadmap
    // 2027.
    const std::vector<ResultCase> cases = {
        {"kind=ideaspace sort:title",
         {"Apple Pie Recipes", "Crème Brûlée", "Garden Plan", "Morning Apple Thoughts", "Regex .* [a \\ x",
          "Roadmap 2027"}},
        // Dates sort newest first.
        {"kind=ideaspace sort:added",
         {"Crème Brûlée", "Roadmap 2027", "Apple Pie Recipes", "Morning Apple Thoughts", "Garden Plan",
          "Regex .* [a \\ x"}},
        {"sort:title kind=odoc", {"Oven Manual", "Report"}},
        {"apple sort:kind", {"Apple Pie Recipes", "Morning Apple Thoughts", "Apple Alias"}},
        // Without sort: and with sort:organizer, outline order.
        {"kind=ideaspace",
         {"Apple Pie Recipes", "Roadmap 2027", "Regex .* [a \\ x", "Garden Plan", "Crème Brûlée",
          "Morning Apple Thoughts"}},
        {"kind=ideaspace sort:organizer",
         {"Apple Pie Recipes", "Roadmap 2027", "Regex .* [a \\ x", "Garden Plan", "Crème Brûlée",
          "Morning Apple Thoughts"}},
        // A second key breaks ties of the first.
        {"kind=ideaspace sort:kind sort:title",
         {"Apple Pie Recipes", "Crème Brûlée", "Garden Plan", "Regex .* [a \\ x", "Roadmap 2027",
          "Morning Apple Thoughts"}},
        // Items with a tag of the set first, by tag name; the others keep their order.
        {"kind=ideaspace sort:#Status",
         {"Roadmap 2027", "Apple Pie Recipes", "Regex .* [a \\ x", "Garden Plan", "Crème Brûlée",
          "Morning Apple Thoughts"}},
        {"kind=ideaspace sort:title limit:2", {"Apple Pie Recipes", "Crème Brûlée"}},
        {"limit:100 kind=odoc", {"Report", "Oven Manual"}},
    };
    expectResults(fixture, cases, true);
}

TEST(TXQueryResultsTest, UserTextIsMatchedLiterallyNeverAsAPattern)
{
    QueryProject fixture;
    ASSERT_TRUE(fixture.project);
    const std::vector<ResultCase> cases = {
        {".*", {"Regex .* [a \\ x"}},
        {"[a", {"Regex .* [a \\ x"}},
        {"\\", {"Regex .* [a \\ x"}},
        {"\".* [a \\\\\"", {}},
        {"\".* [a \\\"", {"Regex .* [a \\ x"}},
        {"p.e", {}},
        {"ap*le", {}},
        {"a|b", {}},
        {"$", {}},
        {"(?i)apple", {}},
        {"((((((((((((((((((((((((((((((((((((((((apple", {}},
    };
    expectResults(fixture, cases, false);
}

TEST(TXQueryResultsTest, ScopesChooseWhereTheQueryLooks)
{
    QueryProject fixture;
    ASSERT_TRUE(fixture.project);
    // defaultScope applies when the text names no scope of its own; section and item are what the
    // section and ideaspace scopes start from.
    struct ScopeCase {
        quint32 defaultScope;
        TXAssetPointer section;
        TXAssetPointer item;
        const char* text;
        QStringList expected;
    };
    // Home holds Garden Plan, Crème Brûlée and Apple Alias, and the Oven Manual lies in a section
    // inside it, so it shows whether nested sections are searched. With no current section,
    // default scope 1 falls back to the project, and so does the unknown number 99.
    // "scope:ideaspace" with no current item finds nothing instead. The trashed item turns up with
    // "scope:trash" but not in a search of the project.
    const std::vector<ScopeCase> cases = {
        {0, fixture.home, nullptr, "apple", {"Apple Pie Recipes", "Apple Alias", "Morning Apple Thoughts"}},
        // 1: the current section and the sections inside it.
        {1, fixture.home, nullptr, "apple", {"Apple Alias"}},
        {1, fixture.home, nullptr, "kind=odoc", {"Oven Manual"}},
        {1, nullptr, nullptr, "kind=odoc", {"Report", "Oven Manual"}},
        // 2: the current section alone.
        {2, fixture.home, nullptr, "kind=odoc", {}},
        {2, fixture.work, nullptr, "kind=odoc", {"Report"}},
        {99, fixture.home, nullptr, "kind=odoc", {"Report", "Oven Manual"}},
        // The text's scope wins over the default.
        {1, fixture.home, nullptr, "scope:project apple", {"Apple Pie Recipes", "Apple Alias", "Morning Apple Thoughts"}},
        {0, fixture.work, nullptr, "scope:section apple", {"Apple Pie Recipes"}},
        {0, fixture.home, nullptr, "scope:section/", {"Garden Plan", "Crème Brûlée", "Apple Alias", "Oven Manual"}},
        {0, fixture.home, nullptr, "scope:section", {"Garden Plan", "Crème Brûlée", "Apple Alias"}},
        {0, nullptr, nullptr, "scope:trash", {"Old Apple Idea"}},
        {0, nullptr, nullptr, "scope:journal", {"2026", "12", "Morning Apple Thoughts"}},
        {0, nullptr, nullptr, "scope:archive", {}},
        {0, nullptr, fixture.projects, "scope:ideaspace/", {"Projects", "Roadmap 2027", "Report"}},
        {0, nullptr, fixture.projects, "scope:ideaspace", {"Projects"}},
        {0, nullptr, nullptr, "scope:ideaspace", {}},
    };
    for (const ScopeCase& c : cases) {
        auto query = fixture.query(c.defaultScope);
        query->setCurrentSectionAsset(c.section);
        query->setCurrentOrganizerAsset(c.item);
        ASSERT_TRUE(query->findOrganizerAssetsWithQuery(QString::fromUtf8(c.text))) << c.text;
        // Nothing is sorted here, so the results must also come in outline order.
        EXPECT_EQ(all(titles(query->resultingItems())), all(c.expected))
            << "scope " << c.defaultScope << ", query: " << c.text;
    }
}

// The same query object is used before and after the removal, so it has to notice that the section
// it was given is gone.
TEST(TXQueryResultsTest, ARemovedCurrentSectionNoLongerNarrowsTheScope)
{
    QueryProject fixture;
    ASSERT_TRUE(fixture.project);
    auto query = fixture.query(2);
    query->setCurrentSectionAsset(fixture.kitchen);
    ASSERT_TRUE(query->findOrganizerAssetsWithQuery(QStringLiteral("kind=odoc")));
    EXPECT_EQ(all(titles(query->resultingItems())), QStringLiteral("Oven Manual"));
    // Removal takes two steps: the section is detached from its parent and then taken out of the
    // library.
    ASSERT_TRUE(fixture.manager->removeChildSectionAssetFromParentAsset(fixture.kitchen, fixture.home));
    fixture.library->removeAsset(fixture.kitchen);
    ASSERT_TRUE(query->findOrganizerAssetsWithQuery(QStringLiteral("kind=odoc")));
    // Report lies outside the removed kitchen, so finding it shows that the search went back to
    // the whole project. The Oven Manual left with its section.
    EXPECT_EQ(all(titles(query->resultingItems())), QStringLiteral("Report"));
}

TEST(TXQueryResultsTest, AFailedSearchLeavesNoResultsAndKeepsItsError)
{
    QueryProject fixture;
    ASSERT_TRUE(fixture.project);
    auto query = fixture.query();
    // A successful search comes first, so that there are old results which the failure has to
    // clear.
    ASSERT_TRUE(query->findOrganizerAssetsWithQuery(QStringLiteral("apple")));
    EXPECT_EQ(query->resultingItems().size(), 3);

    TXError error;
    EXPECT_FALSE(query->findOrganizerAssetsWithQuery(QStringLiteral("apple kind=spaceship"), &error));
    EXPECT_TRUE(query->resultingItems().isEmpty());
    EXPECT_EQ(error.code, kTXQueryErrorUnknownKind);
    EXPECT_EQ(query->lastError().code, kTXQueryErrorUnknownKind);
    // The refused text is kept as the query text, so it can still be shown and corrected.
    EXPECT_EQ(query->queryText(), QStringLiteral("apple kind=spaceship"));

    // A milestone the project does not have is named in the error.
    EXPECT_FALSE(query->findOrganizerAssetsWithQuery(QStringLiteral("added>=launch"), &error));
    // The name parses well and fails during the search, when it is looked up among the milestones
    // of the project.
    EXPECT_EQ(error.code, kTXQueryErrorUnknownMilestone);
    EXPECT_TRUE(error.localizedDescription.contains(QStringLiteral("launch")));
    EXPECT_TRUE(query->resultingItems().isEmpty());

    // error still holds the failure from before. Success must clear both it and lastError, or a
    // caller that tests the error would take this search for a failed one.
    ASSERT_TRUE(query->findOrganizerAssetsWithQuery(QStringLiteral("apple"), &error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(query->lastError());
    EXPECT_EQ(query->resultingItems().size(), 3);
}

TEST(TXQueryResultsTest, AQueryWithoutAProjectFiltersTheListItIsGiven)
{
    QueryProject fixture;
    ASSERT_TRUE(fixture.project);
    TXError error;
    auto query = TXQuery::queryWithStringError(QStringLiteral("kind=ideaspace sort:title"), &error);
    ASSERT_TRUE(query) << error.localizedDescription.toStdString();
    EXPECT_TRUE(query->organizerAssetsInScope().isEmpty());
    // Without a project there are no milestones to look up, so a text that parses still fails when
    // it is run.
    EXPECT_FALSE(query->findOrganizerAssetsWithQuery(QStringLiteral("added>=kickoff")));
    // The list takes the place of the scope: the trashed item is kept because it was handed in,
    // and the null entry is skipped.
    const TXAssetList list = {fixture.roadmap, fixture.report, fixture.applePie, nullptr, fixture.oldIdea};
    // The failed search replaced the query text, so it has to be set again before filtering.
    ASSERT_TRUE(query->setQueryStringError(QStringLiteral("kind=ideaspace sort:title"), &error));
    EXPECT_EQ(all(titles(query->filterOrganizerAssets(list))),
              QStringLiteral("Apple Pie Recipes | Old Apple Idea | Roadmap 2027"));
    EXPECT_TRUE(query->matchesAsset(fixture.roadmap));
    EXPECT_FALSE(query->matchesAsset(fixture.report));
    EXPECT_FALSE(query->matchesAsset(nullptr));
}

TEST(TXQueryResultsTest, ResultsFollowTheQueryTextAndSortCodes)
{
    QueryProject fixture;
    ASSERT_TRUE(fixture.project);
    auto query = fixture.query();
    // A new query already reports a sort code, before any text has been run.
    EXPECT_EQ(query->resultingSortBy(), 2);
    ASSERT_TRUE(query->findOrganizerAssetsWithQuery(QStringLiteral("sort:modified apple sort:title")));
    EXPECT_EQ(query->queryText(), QStringLiteral("sort:modified apple sort:title"));
    // The code is a single number and cannot show both keys, so the full order has to be read from
    // sortDescriptors.
    EXPECT_EQ(query->resultingSortBy(), 7);
    const std::vector<TXQuerySortDescriptor> expected = {{TXQuerySortKey::Modified, false, {}},
                                                         {TXQuerySortKey::Title, true, {}}};
    EXPECT_EQ(query->sortDescriptors(), expected);
    ASSERT_TRUE(query->findOrganizerAssetsWithQuery(QStringLiteral("sort:organizer")));
    // Asking for outline order by name gives a code different from that of a new query.
    EXPECT_EQ(query->resultingSortBy(), 1);
}

TEST(TXQueryResultsTest, AnAliasShowsItsTargetsLabelAndPin)
{
    QueryProject fixture;
    ASSERT_TRUE(fixture.project);
    // The alias now points at the Garden Plan, the item that is pinned and labelled. The alias
    // itself gets no pin or label, so it can be found by them only through its target.
    fixture.alias->setAliasTargetAssetUUID(fixture.garden->uuid());
    for (const char* text : {"#meta/pinned", "#meta/labeled", "#Label/VeryImportant"}) {
        auto query = fixture.query();
        ASSERT_TRUE(query->findOrganizerAssetsWithQuery(QString::fromLatin1(text))) << text;
        EXPECT_EQ(all(titles(query->resultingItems())), QStringLiteral("Garden Plan | Apple Alias")) << text;
    }
}

TEST(TXQueryResultsTest, ArbitraryTextNeverBreaksTheQuery)
{
    QueryProject fixture;
    ASSERT_TRUE(fixture.project);
    // Pieces of the syntax, run together in a fixed pseudo-random order.
    const QStringList pieces = {
        QStringLiteral("#"), QStringLiteral(":"), QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"),
        QStringLiteral("\""), QStringLiteral("`"), QStringLiteral("/"), QStringLiteral("@"), QStringLiteral("^"),
        QStringLiteral("-"), QStringLiteral("("), QStringLiteral("\\"), QStringLiteral("*"), QStringLiteral(" "),
        QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("é"), QStringLiteral("d"), QStringLiteral("kind"),
        QStringLiteral("added"), QStringLiteral("sort"), QStringLiteral("scope"), QStringLiteral("meta"),
        QStringLiteral("limit"), QStringLiteral("\u0301"), QStringLiteral("\U0001F600"), QStringLiteral("\t"),
    };
    // A fixed seed produces the same texts on each run, so a failure can be repeated.
    quint32 seed = 12345;
    // A linear congruential generator that relies on unsigned 32-bit wrap-around. The result is
    // taken from the upper bits, giving 0 to 32767, because the low bits of such a generator
    // repeat after a short cycle.
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    // One query serves all the rounds, so anything left over from one text would show up in the
    // next.
    auto query = fixture.query();
    for (int round = 0; round < 3000; ++round) {
        QString text;
        // A text has 0 to 11 pieces, so the empty text is tried too. Some pieces are awkward on
        // purpose: a combining accent with no letter of its own, and an emoji that takes two
        // QChars.
        const int length = int(next() % 12);
        for (int i = 0; i < length; ++i)
            text += pieces.at(int(next() % pieces.size()));
        TXError error;
        const bool ok = query->findOrganizerAssetsWithQuery(text, &error);
        // The return value and the error must agree in both directions: success leaves no error,
        // and failure sets one.
        EXPECT_EQ(ok, !error) << text.toStdString();
        if (!ok) {
            EXPECT_EQ(error.domain, kTXQueryErrorDomain) << text.toStdString();
            EXPECT_FALSE(error.localizedDescription.isEmpty()) << text.toStdString();
            EXPECT_TRUE(query->resultingItems().isEmpty()) << text.toStdString();
        }
    }
}
