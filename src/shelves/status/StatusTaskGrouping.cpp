/*
 * Groups and sorts a project's figures for the status list and packs the result for display. The
 * chosen sort and group items are first resolved to what the core search takes, then the core
 * builds the tree, and empty groups are dropped where the settings ask for it. Settings are read
 * once into a struct and passed along, so the grouping itself does not consult the defaults.
 */
#include "shelves/status/StatusTaskGrouping.h"

#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <algorithm>

namespace shelves {

using tavlocore::TXAssetTagSetPointer;
using tavlocore::TXProxyFigure;
using tavlocore::TXSearchUtilities;

namespace {

// An item's object as the core grouping takes it: a tag set goes by its
// name, the resources through the context.
struct ResolvedObject {
    QString parameter;
    TXAssetTagSetPointer tagSet;
    bool resources = false;
};

// The two local placeholders stand for the current project's own tags and resources and are
// swapped for them here. Any other text passes through as the parameter, and an item without an
// object gives an empty result.
ResolvedObject resolved(const StatusItemObject& object, const StatusTaskGroupingInput& input)
{
    ResolvedObject result;
    if (const QString* text = std::get_if<QString>(&object)) {
        if (*text == kStatusLocalProjectTags)
            result.tagSet = input.projectTagSet;
        else if (*text == kStatusLocalProjectResources)
            result.resources = true;
        else
            result.parameter = *text;
    } else if (const TXAssetTagSetPointer* set = std::get_if<TXAssetTagSetPointer>(&object)) {
        result.tagSet = *set;
    }
    // This runs after both branches, so a project's tag set and an explicitly chosen one are
    // treated alike. A project without a tag set leaves the parameter empty.
    if (result.tagSet)
        result.parameter = result.tagSet->name();
    return result;
}

} // namespace

StatusTaskGroupingSettings statusTaskGroupingSettingsFromDefaults(const platform::UserDefaults& defaults,
                                                                  bool includeUntaggedGrouping)
{
    StatusTaskGroupingSettings settings;
    settings.includeUntaggedGrouping = includeUntaggedGrouping;
    settings.hideAllEmptyTagSetGroups = defaults.boolForKeyWithDefault(kStatusTagSetsHideAllEmptyGroupsKey, false);
    settings.tagSetsHidingEmptyGroups =
        defaults.stringForKeyWithDefault(kStatusTagSetsHideEmptyGroupsKey, kStatusTagSetsHideEmptyGroupsDefault);
    return settings;
}

// One of the three is enough: a figure with only a due date counts, one with only a priority does
// not.
bool statusIsTaskFigure(const TXProxyFigure& figure)
{
    return figure.startDate().isValid() || figure.dueDate().isValid() || figure.isCheckmarkVisible();
}

std::vector<TXProxyFigure> taskFilteredTaskFigures(const std::vector<TXProxyFigure>& figures)
{
    std::vector<TXProxyFigure> tasks;
    tasks.reserve(figures.size());
    std::copy_if(figures.begin(), figures.end(), std::back_inserter(tasks), statusIsTaskFigure);
    return tasks;
}

void removeEmptyGroupingsFromTree(StatusGroupedTasks& tree)
{
    std::erase_if(tree.groups, [](const StatusGroupedTasks::Group& group) { return group.items.empty(); });
}

// Groups that lose their last item stay in the tree, so removeEmptyGroupingsFromTree has to run
// after this to drop them.
void removeNonTaskItemsFromGroupedResults(StatusGroupedTasks& tree)
{
    for (StatusGroupedTasks::Group& group : tree.groups)
        std::erase_if(group.items, [](const TXProxyFigure& figure) { return !statusIsTaskFigure(figure); });
}

bool statusTagSetHidesEmptyGroups(const QString& tagSetName, const StatusTaskGroupingSettings& settings)
{
    if (settings.hideAllEmptyTagSetGroups)
        return true;
    // Names are compared whole and with case, so the list "Phase,Owner" matches "Owner" but
    // neither "Own" nor "owner".
    return settings.tagSetsHidingEmptyGroups.split(QLatin1Char(',')).contains(tagSetName);
}

StatusGroupedTasks taskGroupResults(const StatusTaskGroupingInput& input)
{
    const ResolvedObject sortObject = resolved(input.sortBy.object, input);
    const ResolvedObject groupObject = resolved(input.groupBy.object, input);
    const int groupBy = input.groupBy.code;
    const int flags = groupBy == kStatusGroupByTagSet && input.settings.includeUntaggedGrouping
        ? tavlocore::kTXSearchGroupingIncludeUntagged
        : 0;

    // The context is a copy, so adding the resource manager affects this run only and leaves the
    // caller's input as it was.
    tavlocore::TXSearchContext context = input.context;
    if (sortObject.resources || groupObject.resources)
        context.resourceManager = input.resourceManager;

    // Items without an object are the date, rating and priority groupings.
    const std::vector<TXProxyFigure> figures =
        input.groupBy.hasObject() ? input.figures : taskFilteredTaskFigures(input.figures);
    // For a grouping with an object, figures that are no tasks are passed in too and are not
    // filtered out here.
    StatusGroupedTasks tree =
        TXSearchUtilities::groupFiguresByGroupingGroupByParameterGroupingFlagsSortBySortByParameterSubSortBy(
            figures, groupBy, groupObject.parameter, flags, input.sortBy.code, sortObject.parameter,
            kStatusSortByTitle, context);

    // A resolved tag set can be hidden by its name or by the global setting. Without one there is
    // no name to look up, so only the global setting counts.
    if (groupBy == kStatusGroupByTagSet && groupObject.tagSet
        && statusTagSetHidesEmptyGroups(groupObject.tagSet->name(), input.settings))
        removeEmptyGroupingsFromTree(tree);
    else if (groupBy == kStatusGroupByTagSet && !groupObject.tagSet && input.settings.hideAllEmptyTagSetGroups)
        removeEmptyGroupingsFromTree(tree);
    return tree;
}

StatusWidgetData statusWidgetData(const StatusGroupedTasks& tree, const StatusTaskScope& scope, const QString& projectName,
                                  int groupBy, int sortBy)
{
    StatusWidgetData data;
    data.tree = tree;
    data.groupField = groupBy;
    data.sortField = sortBy;
    data.categoryName = scope.title.isEmpty() ? platform::localizedString("Status") : scope.title;
    // The project name wins even over a scope title when neither a category nor a tag is chosen.
    // With title "Today" and project "Plan", the result is "Plan", but with a category it stays
    // "Today".
    if (!scope.hasCategory && scope.tag == 0 && !projectName.isEmpty())
        data.categoryName = projectName;
    return data;
}

} // namespace shelves
