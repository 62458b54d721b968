// Grouping and sorting of task lists' proxy figures, and search criteria
// over organizer items.
#include "TXProjectTestSupport.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProjectFiles.h"
#include "tavlocore/search/TXSearchCriteria.h"
#include "tavlocore/search/TXSearchUtilities.h"

#include <QTimeZone>
#include <QUuid>

using namespace tavlocore;
using namespace tavlocore::projectfiles;

namespace {

const QTimeZone kZone(3600);
// A fixed time in a zone one hour ahead of UTC keeps the day groups the same whenever and wherever
// the tests run.
const QDateTime kNow(QDate(2026, 12, 21), QTime(12, 0), kZone);

// Makes a figure by filling a property list and parsing it. The figure's id is a version 5 UUID
// hashed from the title, so equal titles give equal ids on each run. A list that does not parse
// fails the test but yields a default figure, which lets the caller go on.
TXProxyFigure proxy(const QString& title, const QVariantMap& values)
{
    QVariantMap entry = values;
    entry.insert(kProxyTitle, title);
    const QUuid space = QUuid::fromString(QStringLiteral("{6B0F4D2A-1C3E-4F5A-8B7C-9D0E1F2A3B4C}"));
    entry.insert(kProxyFigureUUID, QUuid::createUuidV5(space, title).toString(QUuid::WithoutBraces).toUpper());
    entry.insert(kProxyAssetUUID, space.toString(QUuid::WithoutBraces).toUpper());
    const std::optional<TXProxyFigure> figure =
        TXProxyFigure::proxyFigureWithPropertyList(entry, QStringLiteral("/projects/Plans.tavlo"), QStringLiteral("P"));
    EXPECT_TRUE(figure) << title.toStdString();
    return figure.value_or(TXProxyFigure());
}

QStringList groupTitles(const TXGroupedItems<TXProxyFigure>& grouped)
{
    QStringList titles;
    for (const auto& group : grouped.groups)
        titles.append(group.title);
    return titles;
}

QStringList itemTitles(const std::vector<TXProxyFigure>& figures)
{
    QStringList titles;
    for (const TXProxyFigure& figure : figures)
        titles.append(figure.title());
    return titles;
}

// Two tag ids resolve, both to the set "Colour"; other ids give no name. The fixed time is what
// the date groupings measure from.
TXSearchContext context()
{
    TXSearchContext context;
    context.now = kNow;
    context.tagLookup = [](const QString& uuid) -> std::optional<TXQueryTagName> {
        if (uuid == QLatin1String("T-RED"))
            return TXQueryTagName{QStringLiteral("red"), QStringLiteral("Colour")};
        if (uuid == QLatin1String("T-BLUE"))
            return TXQueryTagName{QStringLiteral("blue"), QStringLiteral("Colour")};
        return std::nullopt;
    };
    return context;
}

// The list stands in order of due date with the undated figure last, which differs from title
// order, so a missing title sort shows. Only "late" and "today" carry tags, and "today" has blue
// before red. Only "tomorrow" and "someday" have a start date, one past and one to come.
std::vector<TXProxyFigure> tasks()
{
    return {
        proxy(QStringLiteral("late"), {{kProxyDueDate, kNow.addDays(-3)}, {kProxyRating, qint64(5)}, {kProxyPriority, qint64(1)},
                                       {kProxyTagUUIDs, QVariantList{QStringLiteral("T-RED")}}}),
        proxy(QStringLiteral("today"), {{kProxyDueDate, kNow.addSecs(3600)}, {kProxyRating, qint64(2)}, {kProxyPriority, qint64(5)},
                                        {kProxyTagUUIDs, QVariantList{QStringLiteral("T-BLUE"), QStringLiteral("T-RED")}}}),
        proxy(QStringLiteral("tomorrow"), {{kProxyDueDate, kNow.addDays(1)}, {kProxyStartDate, kNow.addDays(-1)}}),
        proxy(QStringLiteral("next week"), {{kProxyDueDate, kNow.addDays(6)}, {kProxyRating, qint64(5)}}),
        proxy(QStringLiteral("someday"), {{kProxyStartDate, kNow.addDays(30)}, {kProxyDueDate, kNow.addDays(40)}}),
        proxy(QStringLiteral("undated"), {{kProxyResourceNames, QVariantList{QStringLiteral("Anna")}}}),
    };
}

} // namespace

// Grouping 7 goes by rating and 8 by priority. The group index counts down from the top value:
// index 0 holds 5 and index 5 holds 0, so "today", rated 2, belongs at index 3.
TEST(TXSearchUtilitiesTest, RatingAndPriorityGiveAllSixGroupsFiveDownToZero)
{
    for (const int grouping : {7, 8}) {
        const auto grouped = TXSearchUtilities::groupFiguresByGroupingGroupByParameterGroupingFlagsSortBySortByParameterSubSortBy(
            tasks(), grouping, {}, 0, 14, {}, 0, context());
        ASSERT_EQ(grouped.groups.size(), 6u) << grouping;
        for (size_t index = 0; index < 6; ++index) {
            for (const TXProxyFigure& figure : grouped.groups[index].items)
                EXPECT_EQ(grouping == 7 ? figure.rating() : figure.priority(), 5 - int(index)) << grouping;
        }
        EXPECT_EQ(grouped.allItems().size(), tasks().size());
    }
    const auto byRating = TXSearchUtilities::groupFiguresByGroupingGroupByParameterGroupingFlagsSortBySortByParameterSubSortBy(
        tasks(), 7, {}, 0, 14, {}, 0, context());
    // Titles sort inside each group.
    EXPECT_EQ(itemTitles(byRating.groups[0].items), (QStringList{QStringLiteral("late"), QStringLiteral("next week")}));
    // No figure is rated 4, yet the group keeps its place, so an index can be turned into a value.
    EXPECT_TRUE(byRating.groups[1].items.empty());
}

TEST(TXSearchUtilitiesTest, DateGroupingsPutTodayAtIndexOne)
{
    // Expects one list of titles per group in index order; an empty list stands for a group that
    // exists without figures.
    struct Case {
        int grouping;
        std::vector<QStringList> expected;
    };
    // Grouping 3 reads the due date and 2 the start date. For 11, "tomorrow" began a day ago, so
    // its due date counts, while "someday" still has its start 30 days ahead; the groups come out
    // as for 3. Under 2, "tomorrow" is at index 0 for its past start and "someday" at index 4, and
    // the four figures without a start date share the last group in title order.
    const std::vector<Case> cases = {
        {3, {{QStringLiteral("late")}, {QStringLiteral("today")}, {QStringLiteral("tomorrow")},
             {QStringLiteral("next week")}, {QStringLiteral("someday")}, {QStringLiteral("undated")}}},
        // Action date: start until the task has started, then due.
        {11, {{QStringLiteral("late")}, {QStringLiteral("today")}, {QStringLiteral("tomorrow")},
              {QStringLiteral("next week")}, {QStringLiteral("someday")}, {QStringLiteral("undated")}}},
        {2, {{QStringLiteral("tomorrow")}, {}, {}, {}, {QStringLiteral("someday")},
             {QStringLiteral("late"), QStringLiteral("next week"), QStringLiteral("today"), QStringLiteral("undated")}}},
    };
    for (const Case& c : cases) {
        const auto grouped = TXSearchUtilities::groupFiguresByGroupingGroupByParameterGroupingFlagsSortBySortByParameterSubSortBy(
            tasks(), c.grouping, {}, 0, 14, {}, 0, context());
        ASSERT_EQ(grouped.groups.size(), c.expected.size()) << c.grouping;
        for (size_t index = 0; index < c.expected.size(); ++index)
            EXPECT_EQ(itemTitles(grouped.groups[index].items), c.expected[index]) << c.grouping << " group " << index;
        EXPECT_FALSE(grouped.groups[1].title.isEmpty());
    }
}

TEST(TXSearchUtilitiesTest, TagSetsAndResourcesGroupByName)
{
    // With no flags, figures without a tag of the set are left out, so just "late" and "today"
    // remain. Groups come in name order.
    const auto withoutUntagged = TXSearchUtilities::groupFiguresByGroupingGroupByParameterGroupingFlagsSortBySortByParameterSubSortBy(
        tasks(), 10, QStringLiteral("Colour"), 0, 14, {}, 0, context());
    EXPECT_EQ(groupTitles(withoutUntagged), (QStringList{QStringLiteral("blue"), QStringLiteral("red")}));
    EXPECT_EQ(itemTitles(withoutUntagged.groups[1].items), (QStringList{QStringLiteral("late")}))
        << "an item joins the group of its first tag of the set";
    const auto withUntagged = TXSearchUtilities::groupFiguresByGroupingGroupByParameterGroupingFlagsSortBySortByParameterSubSortBy(
        tasks(), 10, QStringLiteral("Colour"), kTXSearchGroupingIncludeUntagged, 14, {}, 0, context());
    ASSERT_EQ(withUntagged.groups.size(), 3u);
    EXPECT_EQ(withUntagged.groups[2].items.size(), 4u);
    // Grouping 12 goes by resource name, and the flag works here too: one figure names Anna, the
    // other five go to the last group.
    const auto byResource = TXSearchUtilities::groupFiguresByGroupingGroupByParameterGroupingFlagsSortBySortByParameterSubSortBy(
        tasks(), 12, {}, kTXSearchGroupingIncludeUntagged, 14, {}, 0, context());
    ASSERT_EQ(byResource.groups.size(), 2u);
    EXPECT_EQ(byResource.groups[0].title, QStringLiteral("Anna"));
    EXPECT_EQ(itemTitles(byResource.groups[0].items), QStringList{QStringLiteral("undated")});
    EXPECT_EQ(byResource.groups[1].items.size(), 5u);
}

TEST(TXSearchUtilitiesTest, SortCodesOrderTheFigures)
{
    struct Case {
        int sortBy;
        int subSortBy;
        QStringList expected;
    };
    // Code 4 sorts by due date, 3 by start date, 8 by rating from high to low and 14 by title;
    // figures without the date in question come last. These are not the grouping numbers, where 8
    // is priority. The sub-sort settles ties: "late" and "next week" are both rated 5, and 14 puts
    // "late" first. Code 2 keeps the given order.
    const std::vector<Case> cases = {
        {4, 0, {QStringLiteral("late"), QStringLiteral("today"), QStringLiteral("tomorrow"), QStringLiteral("next week"),
                QStringLiteral("someday"), QStringLiteral("undated")}},
        {3, 14, {QStringLiteral("tomorrow"), QStringLiteral("someday"), QStringLiteral("late"), QStringLiteral("next week"),
                 QStringLiteral("today"), QStringLiteral("undated")}},
        {8, 14, {QStringLiteral("late"), QStringLiteral("next week"), QStringLiteral("today"), QStringLiteral("someday"),
                 QStringLiteral("tomorrow"), QStringLiteral("undated")}},
        {14, 0, {QStringLiteral("late"), QStringLiteral("next week"), QStringLiteral("someday"), QStringLiteral("today"),
                 QStringLiteral("tomorrow"), QStringLiteral("undated")}},
        {2, 0, itemTitles(tasks())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(itemTitles(TXSearchUtilities::sortFiguresSortBySortByParameterSubSortBy(tasks(), c.sortBy, {},
                                                                                            c.subSortBy, context())),
                  c.expected)
            << c.sortBy;
    }
}

TEST(TXSearchCriteriaTest, EveryExpressionMustHold)
{
    projecttest::SavedProject saved(QStringLiteral("Criteria"));
    const auto library = saved.project->assetLibrary();
    // The title has an accent and a capital that the search text "report" lacks, and the file name
    // ends in capitals, so the cases also cover loose matching.
    const auto report = library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerDocument, QStringLiteral("Quarterly Réport"));
    TXAssetFile file;
    file.fileName = QStringLiteral("q3.PDF");
    report->setFile(file);
    report->setAddedDate(QDateTime(QDate(2026, 12, 1), QTime(12, 0)));
    const auto ideas = saved.ideaSpace();
    ideas->setAddedDate(QDateTime(QDate(2026, 12, 20), QTime(12, 0)));
    const TXAssetList all{report, ideas};

    struct Expression {
        int lvalue;
        int operation;
        QVariant rvalue;
    };
    struct Case {
        std::vector<Expression> expressions;
        TXAssetList expected;
    };
    const QDate day(2026, 12, 20);
    // Code 0 looks in the title. Code 4 looks at the kind of item, where 13 takes a
    // comma-separated list and one fitting entry is enough. Code 200 compares the added date: for
    // 20 December, 10 finds the report of 1 December and 11 the item added that day. In the
    // seventh case ".pdf" fits just the report, which was not added that day, so nothing is left.
    // With no expressions, both items pass.
    const std::vector<Case> cases = {
        {{{0, 2, QStringLiteral("report")}}, {report}},
        {{{4, 13, QStringLiteral("OrganizerIdeaSpace, .txt")}}, {ideas}},
        {{{4, 13, QStringLiteral(".pdf")}}, {report}},
        {{{200, 10, day}}, {report}},
        {{{200, 11, day}}, {ideas}},
        {{{200, 12, day}, {0, 2, QStringLiteral("quarterly")}}, {report}},
        {{{200, 11, QDateTime(day, QTime(23, 0))}, {4, 13, QStringLiteral(".pdf")}}, {}},
        {{}, all},
    };
    for (const Case& c : cases) {
        // Expressions add up in a criteria object, so each case starts with a new one.
        TXSearchCriteria criteria = TXSearchCriteria::searchCriteria();
        for (const Expression& e : c.expressions)
            EXPECT_TRUE(criteria.addExpressionWithLValueOperationRValue(e.lvalue, e.operation, e.rvalue));
        EXPECT_EQ(criteria.findWithinObjects(all), c.expected) << criteria.expressionCount();
    }
    // Unknown codes and values of the wrong kind are refused.
    TXSearchCriteria criteria;
    // Code 0 and operation 13 both work above but not as a pair, the word "today" is text where 11
    // was given dates, and 77 is an unknown code.
    EXPECT_FALSE(criteria.addExpressionWithLValueOperationRValue(0, 13, QStringLiteral("x")));
    EXPECT_FALSE(criteria.addExpressionWithLValueOperationRValue(201, 11, QStringLiteral("today")));
    EXPECT_FALSE(criteria.addExpressionWithLValueOperationRValue(77, 2, QStringLiteral("x")));
    // A refused expression leaves no trace. As criteria without expressions match everything, a
    // caller has to heed the returned false.
    EXPECT_EQ(criteria.expressionCount(), 0);
}
