#pragma once

#include "tavlocore/search/TXGroupedItems.h"
#include "tavlocore/search/TXSearchUtilities.h"
#include "tavlocore/tags/TXAssetTagSet.h"
#include "tavlocore/tasks/TXProxyFigure.h"

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace platform {
class UserDefaults;
}

namespace tavlocore {
class TXResourceManager;
}

namespace shelves {

// The grouped task tree of the tasks pane: groups with a label holding their
// proxy figures, in the grouping's order.
using StatusGroupedTasks = tavlocore::TXGroupedItems<tavlocore::TXProxyFigure>;

// Grouping codes of the tasks pane (the core grouping's numbers).
inline constexpr int kStatusGroupByStartDate = 2;
inline constexpr int kStatusGroupByDueDate = 3;
inline constexpr int kStatusGroupByRating = 7;
inline constexpr int kStatusGroupByPriority = 8;
inline constexpr int kStatusGroupByTagSet = 10;
inline constexpr int kStatusGroupByActionDate = 11;
inline constexpr int kStatusGroupByResources = 12;
// Every grouping is sorted by title second.
inline constexpr int kStatusSortByTitle = 14;

// The represented objects of the grouping and sort items.
inline const QString kStatusLocalProjectTags = QStringLiteral("LocalProjectTags");
inline const QString kStatusLocalProjectResources = QStringLiteral("LocalProjectResources");

inline const QString kStatusTagSetsHideAllEmptyGroupsKey = QStringLiteral("Status Tag Sets Hide All Empty Groups");
inline const QString kStatusTagSetsHideEmptyGroupsKey = QStringLiteral("Status Tag Sets Hide Empty Groups");
inline const QString kStatusTagSetsHideEmptyGroupsDefault = QStringLiteral("Flags");

// What a pop-up item carries besides its code: nothing, one of the two
// strings above (or another one), or a tag set.
using StatusItemObject = std::variant<std::monostate, QString, tavlocore::TXAssetTagSetPointer>;

struct StatusTaskChoice {
    int code = 0;
    StatusItemObject object;

    bool hasObject() const { return !std::holds_alternative<std::monostate>(object); }
};

// The settings that trim tag-set groupings.
struct StatusTaskGroupingSettings {
    // The core preference that asks for a group of the tasks without a tag of
    // the set.
    bool includeUntaggedGrouping = false;
    bool hideAllEmptyTagSetGroups = false;
    // Split at every ","; names are compared exactly, blanks included.
    QString tagSetsHidingEmptyGroups = kStatusTagSetsHideEmptyGroupsDefault;
};

// The two shelf keys, with their defaults when not set; the untagged-group
// preference is left as given.
StatusTaskGroupingSettings statusTaskGroupingSettingsFromDefaults(const platform::UserDefaults& defaults,
                                                                  bool includeUntaggedGrouping);

// Everything one grouping reads, taken on the main thread.
struct StatusTaskGroupingInput {
    std::vector<tavlocore::TXProxyFigure> figures;
    StatusTaskChoice groupBy;
    StatusTaskChoice sortBy;
    // What "LocalProjectTags" and "LocalProjectResources" stand for.
    tavlocore::TXAssetTagSetPointer projectTagSet;
    const tavlocore::TXResourceManager* resourceManager = nullptr;
    StatusTaskGroupingSettings settings;
    // Today and the tag names (the open project's lookup).
    tavlocore::TXSearchContext context;
};

// A figure with a start date, else a due date, else a visible checkmark.
bool statusIsTaskFigure(const tavlocore::TXProxyFigure& figure);
// Those that pass, in order.
std::vector<tavlocore::TXProxyFigure> taskFilteredTaskFigures(const std::vector<tavlocore::TXProxyFigure>& figures);

// Both touch only the tree given, on any thread. Only the groups are looked
// at; groups emptied by the second stay.
void removeEmptyGroupingsFromTree(StatusGroupedTasks& tree);
void removeNonTaskItemsFromGroupedResults(StatusGroupedTasks& tree);

// Whether the settings take the empty groups away from a grouping by the
// named tag set.
bool statusTagSetHidesEmptyGroups(const QString& tagSetName, const StatusTaskGroupingSettings& settings);

// The tree of the tasks pane: date, rating and priority groupings show only
// tasks (with all their groups, empty ones included); tag-set and resource
// groupings show every figure.
StatusGroupedTasks taskGroupResults(const StatusTaskGroupingInput& input);

// What the status widget is given after every applied grouping.
struct StatusWidgetData {
    StatusGroupedTasks tree;
    QString categoryName;
    int groupField = 0;
    int sortField = 0;
};

// The scope item the tasks pane searched: its title, whether it carries a
// category, and its tag (0 is "This Project").
struct StatusTaskScope {
    QString title;
    bool hasCategory = false;
    qint64 tag = 0;
};

// The name is the scope's title ("Status" without one), and the open
// project's name under "This Project" when it has one.
StatusWidgetData statusWidgetData(const StatusGroupedTasks& tree, const StatusTaskScope& scope,
                                  const QString& projectName, int groupBy, int sortBy);

} // namespace shelves
