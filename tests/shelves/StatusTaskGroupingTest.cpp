// The tasks pane's grouped tree and what the status widget is given.
#include "shelves/status/StatusTaskGrouping.h"

#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "tavlocore/project/TXProjectFiles.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>

#include <gtest/gtest.h>

using namespace shelves;
using namespace tavlocore;
using namespace tavlocore::projectfiles;

namespace {

// A fixed offset of one hour from UTC has no daylight saving rule and ignores the machine's own
// zone, so the day boundaries behind the date groups stay the same on every computer.
const QTimeZone kZone(3600);
// Noon leaves twelve hours on either side, so the fixture's offsets of one day land clearly on the
// neighbouring dates: 20 December for "started", 22 December for "alpha".
const QDateTime kNow(QDate(2026, 12, 21), QTime(12, 0), kZone);

// The title and both UUIDs are inserted after the given values are copied, so an entry under one
// of those keys in values would be overwritten.
TXProxyFigure proxy(const QString& title, const QVariantMap& values)
{
    QVariantMap entry = values;
    entry.insert(kProxyTitle, title);
    const QUuid space = QUuid::fromString(QStringLiteral("{0C5E8A31-7D2B-4E19-A6F4-3B8D9C1E2F70}"));
    // A version 5 UUID is computed from the namespace and the name, so a title yields the same
    // figure UUID in every run. Two figures with equal titles would share one.
    entry.insert(kProxyFigureUUID, QUuid::createUuidV5(space, title).toString(QUuid::WithoutBraces).toUpper());
    entry.insert(kProxyAssetUUID, space.toString(QUuid::WithoutBraces).toUpper());
    const std::optional<TXProxyFigure> figure =
        TXProxyFigure::proxyFigureWithPropertyList(entry, QStringLiteral("/projects/Garden.tavlo"), QStringLiteral("G"));
    // An ASSERT macro needs a function returning void, so a failure is only recorded here, with
    // the title. The default figure returned then keeps the empty optional from being
    // dereferenced.
    EXPECT_TRUE(figure) << title.toStdString();
    return figure.value_or(TXProxyFigure());
}

QVariantList tags(std::initializer_list<const char*> uuids)
{
    QVariantList list;
    for (const char* uuid : uuids)
        list.append(QString::fromLatin1(uuid));
    return list;
}

// Every figure carries a tag of "Flags" and of "Phases"; only "plain" is no task.
std::vector<TXProxyFigure> fixture()
{
    return {
        proxy(QStringLiteral("alpha"), {{kProxyDueDate, kNow.addDays(1)}, {kProxyRating, qint64(5)},
                                        {kProxyTagUUIDs, tags({"T-RED", "T-GREEN", "T-NOW"})}}),
        proxy(QStringLiteral("plain"), {{kProxyRating, qint64(3)}, {kProxyResourceNames, QVariantList{QStringLiteral("Anna")}},
                                        {kProxyTagUUIDs, tags({"T-BLUE", "T-GREEN", "T-NOW"})}}),
        proxy(QStringLiteral("todo"), {{kProxyCheckmarkVisible, true}, {kProxyPriority, qint64(2)},
                                       {kProxyTagUUIDs, tags({"T-RED", "T-NOW"})}}),
        proxy(QStringLiteral("started"), {{kProxyStartDate, kNow.addDays(-1)},
                                          {kProxyResourceNames, QVariantList{QStringLiteral("Ben")}},
                                          {kProxyTagUUIDs, tags({"T-BLUE", "T-NOW"})}}),
    };
}

TXSearchContext context()
{
    TXSearchContext context;
    context.now = kNow;
    // Each answer pairs the tag's name with the name of its set, and the set name decides which
    // tags a grouping uses: "Flags" gathers red and blue, "Colours" only green.
    context.tagLookup = [](const QString& uuid) -> std::optional<TXQueryTagName> {
        if (uuid == QLatin1String("T-RED"))
            return TXQueryTagName{QStringLiteral("red"), QStringLiteral("Flags")};
        if (uuid == QLatin1String("T-BLUE"))
            return TXQueryTagName{QStringLiteral("blue"), QStringLiteral("Flags")};
        if (uuid == QLatin1String("T-GREEN"))
            return TXQueryTagName{QStringLiteral("green"), QStringLiteral("Colours")};
        if (uuid == QLatin1String("T-NOW"))
            return TXQueryTagName{QStringLiteral("now"), QStringLiteral("Phases")};
        return std::nullopt;
    };
    return context;
}

StatusTaskGroupingInput input(const StatusTaskChoice& groupBy, const StatusTaskGroupingSettings& settings = {})
{
    StatusTaskGroupingInput input;
    input.figures = fixture();
    input.groupBy = groupBy;
    // Sorting by title makes the order inside a group predictable, which the tests comparing item
    // lists rely on. A test that needs another order replaces this field afterwards.
    input.sortBy = {kStatusSortByTitle, {}};
    input.settings = settings;
    input.context = context();
    return input;
}

StatusTaskChoice byTagSet(const QString& name)
{
    return {kStatusGroupByTagSet, TXAssetTagSet::assetTagSetWithName(name)};
}

QStringList groupTitles(const StatusGroupedTasks& tree)
{
    QStringList titles;
    for (const auto& group : tree.groups)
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

QStringList shownTitles(const StatusGroupedTasks& tree)
{
    // Flattening and sorting removes the influence of the groups, so groupings that spread the
    // same tasks differently can be compared with one alphabetical list.
    QStringList titles = itemTitles(tree.allItems());
    titles.sort();
    return titles;
}

// The settings are taken by value, so the caller's copy keeps its own flag and its other fields
// pass through unchanged.
StatusTaskGroupingSettings withUntagged(StatusTaskGroupingSettings settings = {})
{
    settings.includeUntaggedGrouping = true;
    return settings;
}

// Comparing with the localized text keeps the tests independent of the language in use. It is
// looked up during static initialization, before a test runs.
const QString kUntagged = platform::localizedString("Untagged");

} // namespace

TEST(StatusTaskGroupingTest, TaskTestTakesStartDueOrCheckmark)
{
    EXPECT_EQ(itemTitles(taskFilteredTaskFigures(fixture())),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("todo"), QStringLiteral("started")}));
    EXPECT_TRUE(taskFilteredTaskFigures({}).empty());
}

TEST(StatusTaskGroupingTest, DateRatingAndPriorityGroupingsShowOnlyTasks)
{
    const QStringList tasks{QStringLiteral("alpha"), QStringLiteral("started"), QStringLiteral("todo")};
    for (const int code : {kStatusGroupByActionDate, kStatusGroupByStartDate, kStatusGroupByDueDate,
                           kStatusGroupByRating, kStatusGroupByPriority}) {
        // Hiding every empty group concerns tag sets only.
        StatusTaskGroupingSettings settings;
        // Three tasks in six groups leave at least three groups empty, so the count of six below
        // would fail if this setting reached beyond tag sets.
        settings.hideAllEmptyTagSetGroups = true;
        const StatusGroupedTasks tree = taskGroupResults(input({code, {}}, settings));
        EXPECT_EQ(shownTitles(tree), tasks) << code;
        EXPECT_EQ(tree.groups.size(), 6u) << code;
    }
}

TEST(StatusTaskGroupingTest, DueDateHidesANonTaskThatATagSetOrResourcesShow)
{
    // The same four figures go through three groupings. Here "started" joins the last group too,
    // because its start date does not count as a due date.
    const StatusGroupedTasks byDue = taskGroupResults(input({kStatusGroupByDueDate, {}}));
    EXPECT_FALSE(shownTitles(byDue).contains(QStringLiteral("plain")));
    // The to-do without dates stands under "No Date".
    EXPECT_EQ(itemTitles(byDue.groups[5].items), (QStringList{QStringLiteral("started"), QStringLiteral("todo")}));

    const StatusGroupedTasks byFlags = taskGroupResults(input(byTagSet(QStringLiteral("Flags"))));
    EXPECT_EQ(groupTitles(byFlags), (QStringList{QStringLiteral("blue"), QStringLiteral("red")}));
    EXPECT_EQ(itemTitles(byFlags.groups[0].items), (QStringList{QStringLiteral("plain"), QStringLiteral("started")}));

    const StatusGroupedTasks byResources =
        taskGroupResults(input({kStatusGroupByResources, kStatusLocalProjectResources}));
    EXPECT_EQ(groupTitles(byResources), (QStringList{QStringLiteral("Anna"), QStringLiteral("Ben")}));
    EXPECT_EQ(itemTitles(byResources.groups[0].items), QStringList{QStringLiteral("plain")});
}

TEST(StatusTaskGroupingTest, RatingAndPriorityKeepAllSixGroupsForDrops)
{
    struct Case {
        int code;
        // Expected item titles by group position; an empty list stands for a group that must exist
        // without items.
        std::vector<QStringList> groups;
    };
    // Both rows fit the position 5 minus value: rating 5 gives 0, priority 2 gives 3, and no value
    // gives 5. "plain" has rating 3 but is no task, so position 2 stays empty.
    const std::vector<Case> cases = {
        {kStatusGroupByRating, {{QStringLiteral("alpha")}, {}, {}, {}, {}, {QStringLiteral("started"), QStringLiteral("todo")}}},
        {kStatusGroupByPriority, {{}, {}, {}, {QStringLiteral("todo")}, {}, {QStringLiteral("alpha"), QStringLiteral("started")}}},
    };
    for (const Case& c : cases) {
        const StatusGroupedTasks tree = taskGroupResults(input({c.code, {}}));
        // This must stop the test on a mismatch, since the loop below indexes the tree with the
        // expected count.
        ASSERT_EQ(tree.groups.size(), c.groups.size()) << c.code;
        for (size_t index = 0; index < c.groups.size(); ++index)
            EXPECT_EQ(itemTitles(tree.groups[index].items), c.groups[index]) << c.code << " group " << index;
    }
}

TEST(StatusTaskGroupingTest, EmptyTagSetGroupsGoByTheSettings)
{
    // Every figure carries a tag of "Flags" and of "Phases", so their untagged
    // groups are empty.
    struct Case {
        const char* setName;
        bool hideAll;
        const char* hiddenNames;
        bool keepsEmptyGroup;
    };
    // The hide-all flag wins over the list of names: with "Flags" listed, "Phases" keeps its empty
    // group until the flag is set. Without the flag only listed sets lose theirs, so an empty list
    // keeps the group even for "Flags".
    const Case cases[] = {
        {"Flags", false, "Flags", false},
        {"Phases", false, "Flags", true},
        {"Phases", true, "Flags", false},
        // Exact names: the blank after the comma belongs to the second name.
        {"Flags", false, "Flags, Phases", false},
        {"Phases", false, "Flags, Phases", true},
        {"Phases", false, "Flags,Phases", false},
        {"Flags", false, "", true},
    };
    for (const Case& c : cases) {
        StatusTaskGroupingSettings settings;
        settings.hideAllEmptyTagSetGroups = c.hideAll;
        settings.tagSetsHidingEmptyGroups = QString::fromLatin1(c.hiddenNames);
        // The untagged group has to be requested, otherwise it would be missing in every case and
        // the rows that keep it could not pass.
        const StatusGroupedTasks tree = taskGroupResults(input(byTagSet(QString::fromLatin1(c.setName)), withUntagged(settings)));
        EXPECT_EQ(groupTitles(tree).contains(kUntagged), c.keepsEmptyGroup)
            << c.setName << " / " << c.hiddenNames << " / " << c.hideAll;
        // Hiding an empty group must not cost a figure; all four stay, "plain" included, because a
        // tag set grouping does not filter for tasks.
        EXPECT_EQ(shownTitles(tree).size(), 4) << c.setName;
    }
}

TEST(StatusTaskGroupingTest, UntaggedGroupOnlyForTagSetsWithThePreference)
{
    const StatusGroupedTasks colours = taskGroupResults(input(byTagSet(QStringLiteral("Colours")), withUntagged()));
    EXPECT_EQ(groupTitles(colours), (QStringList{QStringLiteral("green"), kUntagged}));
    EXPECT_EQ(itemTitles(colours.groups[1].items), (QStringList{QStringLiteral("started"), QStringLiteral("todo")}));

    EXPECT_EQ(groupTitles(taskGroupResults(input(byTagSet(QStringLiteral("Colours"))))),
              QStringList{QStringLiteral("green")});
    // Resources take the same flag in the core grouping; the pane never asks.
    const StatusGroupedTasks resources =
        taskGroupResults(input({kStatusGroupByResources, kStatusLocalProjectResources}, withUntagged()));
    EXPECT_FALSE(groupTitles(resources).contains(platform::localizedString("Unassigned")));
}

TEST(StatusTaskGroupingTest, LocalProjectTagsStandForTheProjectTagSet)
{
    // This choice names no tag set itself, so projectTagSet has to be filled in before grouping.
    StatusTaskGroupingInput local = input({kStatusGroupByTagSet, kStatusLocalProjectTags}, withUntagged());
    local.projectTagSet = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Flags"));
    // Named "Flags", its empty group goes as well.
    EXPECT_EQ(groupTitles(taskGroupResults(local)), (QStringList{QStringLiteral("blue"), QStringLiteral("red")}));

    // Sorting by a tag set: "green" first, untagged last, titles second.
    StatusTaskGroupingInput sorted = input({kStatusGroupByRating, {}});
    sorted.sortBy = {13, TXAssetTagSet::assetTagSetWithName(QStringLiteral("Colours"))};
    // The due date makes "beta" a task, and the missing rating puts it in the last group, where it
    // is the only figure tagged "green".
    sorted.figures.push_back(proxy(QStringLiteral("beta"), {{kProxyDueDate, kNow}, {kProxyTagUUIDs, tags({"T-GREEN"})}}));
    EXPECT_EQ(itemTitles(taskGroupResults(sorted).groups[5].items),
              (QStringList{QStringLiteral("beta"), QStringLiteral("started"), QStringLiteral("todo")}));
}

TEST(StatusTaskGroupingTest, TreeTrimmingTouchesOnlyTheFirstLevelOrTheTasks)
{
    // A tag set grouping is used because it lets "plain" into the tree, which gives the trimming
    // something to remove.
    StatusGroupedTasks tree = taskGroupResults(input(byTagSet(QStringLiteral("Flags"))));
    const std::vector<TXProxyFigure> all = fixture();
    tree.groups.push_back({QStringLiteral("only plain"), std::nullopt, {all[1]}});
    tree.groups.push_back({QStringLiteral("empty"), std::nullopt, {}});

    // Items go but groups stay, even one that becomes empty, such as "only plain". Order matters
    // to a caller who wants no empty groups: removing them first would take only "empty" and leave
    // "only plain" behind.
    removeNonTaskItemsFromGroupedResults(tree);
    EXPECT_EQ(groupTitles(tree), (QStringList{QStringLiteral("blue"), QStringLiteral("red"),
                                              QStringLiteral("only plain"), QStringLiteral("empty")}));
    EXPECT_EQ(itemTitles(tree.groups[0].items), QStringList{QStringLiteral("started")});
    EXPECT_TRUE(tree.groups[2].items.empty());

    removeEmptyGroupingsFromTree(tree);
    EXPECT_EQ(groupTitles(tree), (QStringList{QStringLiteral("blue"), QStringLiteral("red")}));
    EXPECT_EQ(itemTitles(tree.groups[1].items), (QStringList{QStringLiteral("alpha"), QStringLiteral("todo")}));
}

TEST(StatusTaskGroupingTest, WidgetNameFollowsTheScope)
{
    struct Case {
        StatusTaskScope scope;
        const char* projectName;
        QString expected;
    };
    // The project name replaces the scope's title only in the first row. An empty project name, a
    // 1 as the third value or true as the second keeps the title, and an empty title falls back to
    // the localized "Status".
    const std::vector<Case> cases = {
        {{QStringLiteral("This Project"), false, 0}, "Garden", QStringLiteral("Garden")},
        {{QStringLiteral("This Project"), false, 0}, "", QStringLiteral("This Project")},
        {{QStringLiteral("This Project's Current Section"), false, 1}, "Garden", QStringLiteral("This Project's Current Section")},
        {{QStringLiteral("Clients"), true, 0}, "Garden", QStringLiteral("Clients")},
        {{QString(), true, 0}, "Garden", platform::localizedString("Status")},
    };
    const StatusGroupedTasks tree = taskGroupResults(input({kStatusGroupByDueDate, {}}));
    for (const Case& c : cases) {
        const StatusWidgetData data = statusWidgetData(tree, c.scope, QString::fromLatin1(c.projectName),
                                                       kStatusGroupByDueDate, 4);
        EXPECT_EQ(data.categoryName, c.expected) << c.scope.title.toStdString();
        EXPECT_EQ(data.groupField, kStatusGroupByDueDate);
        EXPECT_EQ(data.sortField, 4);
        // The tree is handed on with its groups in order, the empty ones of the due date grouping
        // included.
        EXPECT_EQ(groupTitles(data.tree), groupTitles(tree));
    }
}

TEST(StatusTaskGroupingTest, SettingsReadFromDefaults)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The defaults live in a file of their own, apart from the user's. The folder is declared
    // first and so destroyed last, after the object that uses the file.
    platform::UserDefaults defaults(folder.filePath(QStringLiteral("defaults.plist")));
    // The untagged preference comes from the second argument, while the other two values are read
    // from the defaults and here show what applies when nothing is stored.
    StatusTaskGroupingSettings unset = statusTaskGroupingSettingsFromDefaults(defaults, true);
    EXPECT_TRUE(unset.includeUntaggedGrouping);
    EXPECT_FALSE(unset.hideAllEmptyTagSetGroups);
    EXPECT_EQ(unset.tagSetsHidingEmptyGroups, QStringLiteral("Flags"));

    defaults.setBoolForKey(true, kStatusTagSetsHideAllEmptyGroupsKey);
    defaults.setObjectForKey(QStringLiteral("Phases,Flags"), kStatusTagSetsHideEmptyGroupsKey);
    const StatusTaskGroupingSettings set = statusTaskGroupingSettingsFromDefaults(defaults, false);
    EXPECT_FALSE(set.includeUntaggedGrouping);
    EXPECT_TRUE(set.hideAllEmptyTagSetGroups);
    // "Colours" is not in the stored list, so this answer rests on the hide-all flag alone.
    EXPECT_TRUE(statusTagSetHidesEmptyGroups(QStringLiteral("Colours"), set));
    EXPECT_EQ(set.tagSetsHidingEmptyGroups, QStringLiteral("Phases,Flags"));
}
