/*
 * Sorts and groups search results by numeric codes, working on plain value records instead of the
 * results themselves. Sorting yields a list of indexes into the values, and grouping walks that
 * list, so members keep the sorted order inside their group. The figure functions at the end turn
 * figures into values, run these steps and use the indexes to pick the figures again. Values and
 * figures must therefore stay in step, position by position. The context supplies the current
 * moment, tag names and resources.
 */
#include "tavlocore/search/TXSearchUtilities.h"

#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/query/TXQueryText.h"

#include "platform/Localization.h"

#include <QCollator>
#include <QFileInfo>
#include <QHash>
#include <QTimeZone>

#include <algorithm>

namespace tavlocore {

namespace {

QDateTime nowOf(const TXSearchContext& context)
{
    return context.now.isValid() ? context.now : QDateTime::currentDateTime();
}

// The calendar day of a moment as seen in the time zone of `now`. With `now` two hours ahead of
// UTC, a moment at 23:30 UTC already belongs to the next day.
QDate dayOf(const QDateTime& moment, const QDateTime& now)
{
    if (now.timeSpec() == Qt::LocalTime)
        return moment.toLocalTime().date();
    return moment.toTimeZone(now.timeZone()).date();
}

// Start until the task has started, then due.
QDateTime actionDate(const TXSearchValues& values, const QDateTime& now)
{
    // Whole days are compared, so a task that starts later today already counts as started. With a
    // start in two days and a due date in five, the start is used until its day comes, then the
    // due date. Without a due date the start is used even when past.
    if (values.startDate.isValid() && dayOf(values.startDate, now) > dayOf(now, now))
        return values.startDate;
    return values.dueDate.isValid() ? values.dueDate : values.startDate;
}

// The date a code stands for, or an invalid one if it names no date. Grouping 2 and sorting 3 both
// read the start date; 11 means the same in both.
QDateTime dateForCode(const TXSearchValues& values, int code, bool grouping, const QDateTime& now)
{
    // Grouping codes are one below the sort codes for the same date.
    const int sortCode = grouping && code >= 2 && code <= 6 ? code + 1 : code;
    switch (sortCode) {
    case 3:
        return values.startDate;
    case 4:
        return values.dueDate;
    case 5:
        return values.doneDate;
    case 6:
        return values.addedDate;
    case 7:
        return values.modifiedDate;
    case 11:
        return actionDate(values, now);
    default:
        return {};
    }
}

// The tag of the named set an item carries first, by name.
QString tagNameInSet(const TXSearchValues& values, const QString& setName, const TXSearchContext& context)
{
    // Set names are compared in compact form. An item with several tags of the set counts only
    // under the first in its own order, and without a lookup each item counts as untagged.
    const QString wanted = TXQueryText::compactName(setName);
    for (const QString& uuid : values.tagUUIDs) {
        if (!context.tagLookup)
            break;
        const std::optional<TXQueryTagName> tag = context.tagLookup(uuid);
        if (tag && TXQueryText::compactName(tag->setName) == wanted)
            return tag->name;
    }
    return {};
}

bool usuallyAscending(int sortBy)
{
    switch (sortBy) {
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 16:
        return false;
    default:
        return true;
    }
}

// Negative when `a` goes first; items without a value go last either way.
int compareValues(const TXSearchValues& a, const TXSearchValues& b, int sortBy, const QString& parameter,
                  bool ascending, const TXSearchContext& context, const QCollator& collator, const QDateTime& now)
{
    const int sign = ascending ? 1 : -1;
    // The test for a missing text returns before `sign` is applied, which keeps empty texts last
    // in falling order too. The date case below does the same with invalid dates.
    const auto text = [&](const QString& x, const QString& y) {
        if (x.isEmpty() != y.isEmpty())
            return x.isEmpty() ? 1 : -1;
        return sign * collator.compare(x, y);
    };
    // Ratings 2 and 5 in falling order: sign is -1 and 2 < 5, so the result is 1 and the 5 goes
    // first. Zero is an ordinary number here, last when falling and first when rising.
    const auto number = [&](qint64 x, qint64 y) { return x == y ? 0 : (x < y ? -sign : sign); };
    switch (sortBy) {
    case 1:
        return number(a.organizerOrder, b.organizerOrder);
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 11: {
        const QDateTime x = dateForCode(a, sortBy, false, now);
        const QDateTime y = dateForCode(b, sortBy, false, now);
        if (x.isValid() != y.isValid())
            return x.isValid() ? -1 : 1;
        return x == y ? 0 : (x < y ? -sign : sign);
    }
    case 8:
        return number(a.rating, b.rating);
    case 9:
        return number(a.priority, b.priority);
    case 10:
        return number(a.percentComplete, b.percentComplete);
    case 12:
        return text(a.projectName, b.projectName);
    case 13:
        return text(tagNameInSet(a, parameter, context), tagNameInSet(b, parameter, context));
    case 14:
        return text(a.title, b.title);
    case 15:
        return text(a.kind, b.kind);
    case 16:
        return a.relevance == b.relevance ? 0 : (a.relevance < b.relevance ? -sign : sign);
    // An unknown code makes all items equal, leaving the order to the second key or the input.
    default:
        return 0;
    }
}

QString localized(const char* english)
{
    return platform::localizedString(english);
}

// The date ranges of a date grouping, today's at index 1.
std::vector<QString> dateGroupTitles()
{
    return {localized("Before Today"), localized("Today"), localized("Tomorrow"), localized("Within a Week"),
            localized("Later"), localized("No Date")};
}

// Returns a position in dateGroupTitles, so the two must change together. Calendar days count, not
// hours: at 23:00, a date two hours ahead is "Tomorrow". Seven days ahead is still "Within a
// Week", eight is "Later".
int dateGroupIndex(const QDateTime& date, const QDateTime& now)
{
    if (!date.isValid())
        return 5;
    const qint64 days = dayOf(now, now).daysTo(dayOf(date, now));
    if (days < 0)
        return 0;
    if (days == 0)
        return 1;
    if (days == 1)
        return 2;
    return days <= 7 ? 3 : 4;
}

QString levelTitle(int code, int level)
{
    if (code == 7)
        return level == 0 ? localized("No Rating") : localized("Rating %1").arg(level);
    return level == 0 ? localized("No Priority") : localized("Priority %1").arg(level);
}

QString progressTitle(int percent)
{
    if (percent <= 0)
        return localized("Not Started");
    return percent >= 100 ? localized("Complete") : localized("In Progress");
}

} // namespace

std::vector<qsizetype> TXSearchUtilities::sortedIndexes(const std::vector<TXSearchValues>& values, int sortBy,
                                                        const QString& sortByParameter, int subSortBy,
                                                        const TXSearchContext& context, std::optional<bool> ascending)
{
    std::vector<qsizetype> order(values.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    // No sorting at all, so the second key is ignored as well.
    if (sortBy == 2 || sortBy <= 0)
        return order;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // Read once for the whole sort. If midnight passed between two comparisons, action dates could
    // change and the comparisons would contradict each other, which std::stable_sort does not
    // allow.
    const QDateTime now = nowOf(context);
    const bool rising = ascending.value_or(usuallyAscending(sortBy));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
        const TXSearchValues& a = values[size_t(x)];
        const TXSearchValues& b = values[size_t(y)];
        int result = compareValues(a, b, sortBy, sortByParameter, rising, context, collator, now);
        // The second key takes its usual direction even when `ascending` is given, which applies
        // to the first key only. Both keys share one parameter, so a tag set used as either key is
        // the one named there. Items still equal keep their input order, as the sort is stable.
        if (result == 0 && subSortBy > 0 && subSortBy != sortBy)
            result = compareValues(a, b, subSortBy, sortByParameter, usuallyAscending(subSortBy), context, collator,
                                   now);
        return result < 0;
    });
    return order;
}

std::vector<TXSearchUtilities::Group> TXSearchUtilities::groupedIndexes(const std::vector<TXSearchValues>& values,
                                                                        int groupBy, const QString& groupByParameter,
                                                                        int groupingFlags,
                                                                        const std::vector<qsizetype>& order,
                                                                        const TXSearchContext& context)
{
    std::vector<Group> groups;
    if (groupBy <= 0) {
        // Ungrouped results still form one group, without a title, that holds the whole order.
        groups.push_back({{}, std::nullopt, order});
        return groups;
    }
    const QDateTime now = nowOf(context);
    const bool includeUntagged = (groupingFlags & kTXSearchGroupingIncludeUntagged) != 0;
    // Groups made as members come, in the order of their first member.
    QHash<QString, size_t> byTitle;
    // The map holds positions, not pointers, because a push_back may move the groups. For the same
    // reason the returned reference is good only until the next group is added. Sorting the groups
    // makes the positions stale, so this must not be called after a sort.
    const auto named = [&](const QString& title) -> Group& {
        auto it = byTitle.find(title);
        if (it == byTitle.end()) {
            it = byTitle.insert(title, groups.size());
            groups.push_back({title, std::nullopt, {}});
        }
        return groups[it.value()];
    };
    switch (groupBy) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 11:
        // All ranges are created before any member is placed, since dateGroupIndex addresses them
        // by position.
        for (const QString& title : dateGroupTitles())
            groups.push_back({title, std::nullopt, {}});
        for (qsizetype index : order)
            groups[size_t(dateGroupIndex(dateForCode(values[size_t(index)], groupBy, true, now), now))]
                .members.push_back(index);
        return groups;
    case 7:
    case 8:
        for (int level = 5; level >= 0; --level)
            groups.push_back({levelTitle(groupBy, level), std::nullopt, {}});
        for (qsizetype index : order) {
            const TXSearchValues& item = values[size_t(index)];
            // Values outside 0 to 5 are clamped. Level 5 sits at index 0, so a rating of 4 goes to
            // index 1 and one of 7 joins the 5s.
            const int level = qBound(0, groupBy == 7 ? item.rating : item.priority, 5);
            groups[size_t(5 - level)].members.push_back(index);
        }
        return groups;
    case 10: {
        for (qsizetype index : order) {
            const QString tag = tagNameInSet(values[size_t(index)], groupByParameter, context);
            if (!tag.isEmpty())
                named(tag).members.push_back(index);
        }
        std::sort(groups.begin(), groups.end(),
                  [](const Group& a, const Group& b) { return a.title.localeAwareCompare(b.title) < 0; });
        // Added after the sort so that it stays last whatever its translated title, and added even
        // when it has no members. Without the flag, untagged items appear in no group.
        if (includeUntagged) {
            Group untagged{localized("Untagged"), std::nullopt, {}};
            for (qsizetype index : order) {
                if (tagNameInSet(values[size_t(index)], groupByParameter, context).isEmpty())
                    untagged.members.push_back(index);
            }
            groups.push_back(std::move(untagged));
        }
        return groups;
    }
    case 12: {
        QHash<QString, size_t> byResource;
        Group unassigned{localized("Unassigned"), std::nullopt, {}};
        for (qsizetype index : order) {
            const TXSearchValues& item = values[size_t(index)];
            // UUIDs are preferred, and names serve only when there are none. An item joins the
            // group of each of its keys, so it can appear in several groups.
            QStringList keys = item.resourceUUIDs;
            const bool byName = keys.isEmpty();
            if (byName)
                keys = item.resourceNames;
            if (keys.isEmpty())
                unassigned.members.push_back(index);
            for (const QString& key : keys) {
                auto it = byResource.find(key);
                if (it == byResource.end()) {
                    std::optional<TXResource> resource;
                    // A name is no UUID, so it is not looked up. A UUID that finds no resource
                    // becomes the title itself. Groups are kept by key, so two resources with the
                    // same name stay apart.
                    if (context.resourceManager && !byName)
                        resource = context.resourceManager->resourceWithUUID(key);
                    it = byResource.insert(key, groups.size());
                    groups.push_back({resource ? resource->name() : key, resource, {}});
                }
                groups[it.value()].members.push_back(index);
            }
        }
        std::sort(groups.begin(), groups.end(),
                  [](const Group& a, const Group& b) { return a.title.localeAwareCompare(b.title) < 0; });
        if (includeUntagged)
            groups.push_back(std::move(unassigned));
        return groups;
    }
    default:
        break;
    }
    // Left are organizer path, kind, first letter and progress. Any other code leaves the title
    // empty and gathers all items in one untitled group.
    for (qsizetype index : order) {
        const TXSearchValues& item = values[size_t(index)];
        QString title;
        if (groupBy == 1)
            title = item.organizerPath;
        else if (groupBy == 9)
            title = item.kind;
        else if (groupBy == 13)
            title = item.title.trimmed().left(1).toUpper();
        else if (groupBy == 14)
            title = progressTitle(item.percentComplete);
        named(title).members.push_back(index);
    }
    // Organizer and progress groups are not sorted by title: they stand in the order of their
    // first member, and so follow the chosen sort.
    if (groupBy == 9 || groupBy == 13) {
        std::sort(groups.begin(), groups.end(),
                  [](const Group& a, const Group& b) { return a.title.localeAwareCompare(b.title) < 0; });
    }
    return groups;
}

QString TXSearchUtilities::titleOfGrouping(int groupBy, const QString& groupByParameter)
{
    // These are grouping codes: 4 is the done date here, but the due date when sorting.
    switch (groupBy) {
    case 1:
        return localized("Organizer Location");
    case 2:
        return localized("Start Date");
    case 3:
        return localized("Due Date");
    case 4:
        return localized("Done Date");
    case 5:
        return localized("Date Added");
    case 6:
        return localized("Date Modified");
    case 7:
        return localized("Rating");
    case 8:
        return localized("Priority");
    case 9:
        return localized("Kind");
    case 10:
        return groupByParameter.isEmpty() ? localized("Tag Set") : groupByParameter;
    case 11:
        return localized("Start/Due Date");
    case 12:
        return localized("Resources");
    case 13:
        return localized("Title");
    case 14:
        return localized("Progress");
    default:
        return {};
    }
}

// Kind, added and modified dates, resource UUIDs and relevance keep their defaults. Grouping
// figures by date added thus puts them all under "No Date". The organizer order is filled in by
// valuesOf.
TXSearchValues TXSearchUtilities::valuesOfProxyFigure(const TXProxyFigure& figure)
{
    TXSearchValues values;
    values.title = figure.title();
    values.organizerPath = figure.sectionName().isEmpty()
        ? figure.ideaSpaceName()
        : figure.sectionName() + QStringLiteral(" › ") + figure.ideaSpaceName();
    values.projectName = QFileInfo(figure.projectPath()).completeBaseName();
    values.startDate = figure.startDate();
    values.dueDate = figure.dueDate();
    values.doneDate = figure.doneDate();
    values.rating = figure.rating();
    values.priority = figure.priority();
    values.percentComplete = figure.percentComplete();
    values.tagUUIDs = figure.tagUUIDs();
    values.resourceNames = figure.resourceNames();
    return values;
}

namespace {

std::vector<TXSearchValues> valuesOf(const std::vector<TXProxyFigure>& figures)
{
    std::vector<TXSearchValues> values;
    values.reserve(figures.size());
    for (size_t i = 0; i < figures.size(); ++i) {
        values.push_back(TXSearchUtilities::valuesOfProxyFigure(figures[i]));
        // The position in the incoming list stands in for the organizer order, so sort code 1
        // rising keeps the figures as they came.
        values.back().organizerOrder = qint64(i);
    }
    return values;
}

} // namespace

TXGroupedItems<TXProxyFigure> TXSearchUtilities::groupFiguresByGroupingGroupByParameterGroupingFlagsSortBySortByParameterSubSortBy(
    const std::vector<TXProxyFigure>& figures, int groupBy, const QString& groupByParameter, int groupingFlags,
    int sortBy, const QString& sortByParameter, int subSortBy, const TXSearchContext& context)
{
    const std::vector<TXSearchValues> values = valuesOf(figures);
    const std::vector<qsizetype> order = sortedIndexes(values, sortBy, sortByParameter, subSortBy, context);
    TXGroupedItems<TXProxyFigure> result;
    result.grouped = groupBy > 0;
    for (const Group& group : groupedIndexes(values, groupBy, groupByParameter, groupingFlags, order, context)) {
        typename TXGroupedItems<TXProxyFigure>::Group out{group.title, group.resource, {}};
        // Figures are copied, so one with two resources appears in both groups.
        for (qsizetype index : group.members)
            out.items.push_back(figures[size_t(index)]);
        result.groups.push_back(std::move(out));
    }
    return result;
}

std::vector<TXProxyFigure> TXSearchUtilities::sortFiguresSortBySortByParameterSubSortBy(
    const std::vector<TXProxyFigure>& figures, int sortBy, const QString& sortByParameter, int subSortBy,
    const TXSearchContext& context)
{
    std::vector<TXProxyFigure> sorted;
    for (qsizetype index : sortedIndexes(valuesOf(figures), sortBy, sortByParameter, subSortBy, context))
        sorted.push_back(figures[size_t(index)]);
    return sorted;
}

} // namespace tavlocore
