#pragma once

#include "tavlocore/query/TXQuery.h"
#include "tavlocore/search/TXGroupedItems.h"
#include "tavlocore/search/TXSearchValues.h"
#include "tavlocore/tasks/TXProxyFigure.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace tavlocore {

class TXResourceManager;

// Grouping flag: items without a tag of the grouped set (or without a
// resource) form a group of their own instead of being left out.
inline constexpr int kTXSearchGroupingIncludeUntagged = 1;

// What grouping and sorting need besides the items: today, tag names and
// resources.
struct TXSearchContext {
    // Days count in this moment's time zone; invalid means now, local time.
    QDateTime now;
    TXQueryTagLookup tagLookup;
    const TXResourceManager* resourceManager = nullptr;
};

// Grouping and sorting of results by the query's codes: grouping 0 none,
// 1 organizer location, 2 start, 3 due, 4 done, 5 added, 6 modified date,
// 7 rating, 8 priority, 9 kind, 10 tag set, 11 action date, 12 resources,
// 13 title, 14 progress; sorting 1 organizer, 2 none, 3 start, 4 due, 5 done,
// 6 added, 7 modified, 8 rating, 9 priority, 10 progress, 11 action date,
// 12 project name, 13 tag set, 14 title, 15 kind, 16 relevance.
class TXSearchUtilities {
public:
    struct Group {
        QString title;
        std::optional<TXResource> resource;
        std::vector<qsizetype> members; // indexes into the values
    };

    // The order of the values by the sort code, ties broken by the second
    // code and then by their own order. `ascending` null takes each key's
    // usual direction (dates to come, and text, rising; past dates, rating and
    // priority falling).
    static std::vector<qsizetype> sortedIndexes(const std::vector<TXSearchValues>& values, int sortBy,
                                                const QString& sortByParameter, int subSortBy,
                                                const TXSearchContext& context,
                                                std::optional<bool> ascending = std::nullopt);
    // The groups of the values, each sorted. Rating and priority give all six
    // groups, 5 down to 0, and date groupings all their ranges with today's
    // at index 1, empty ones included; other groupings give the groups that
    // have members.
    static std::vector<Group> groupedIndexes(const std::vector<TXSearchValues>& values, int groupBy,
                                             const QString& groupByParameter, int groupingFlags,
                                             const std::vector<qsizetype>& order, const TXSearchContext& context);
    // The title of a grouping code ("Due Date"); empty for 0.
    static QString titleOfGrouping(int groupBy, const QString& groupByParameter);

    static TXSearchValues valuesOfProxyFigure(const TXProxyFigure& figure);
    // Proxy figures in two levels; the tag set is named by its name.
    static TXGroupedItems<TXProxyFigure> groupFiguresByGroupingGroupByParameterGroupingFlagsSortBySortByParameterSubSortBy(
        const std::vector<TXProxyFigure>& figures, int groupBy, const QString& groupByParameter, int groupingFlags,
        int sortBy, const QString& sortByParameter, int subSortBy, const TXSearchContext& context);
    static std::vector<TXProxyFigure> sortFiguresSortBySortByParameterSubSortBy(
        const std::vector<TXProxyFigure>& figures, int sortBy, const QString& sortByParameter, int subSortBy,
        const TXSearchContext& context);
};

} // namespace tavlocore
