// Task lists read saved projects unopened: the project's summary alone,
// from any thread; a protected project tells nothing. Status colours rank a
// date against today.
#include "TXProjectTestSupport.h"

#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tasks/TXProxyFigure.h"
#include "tavlocore/tasks/TXProxyProject.h"

#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>

#include <thread>

using namespace tavlocore;
using namespace projecttest;

namespace {

// Given in UTC, so the comparison with the date read back is between two fixed instants and does
// not depend on the time zone of the machine.
const QDateTime kDue = QDateTime(QDate(2031, 5, 6), QTime(15, 0), Qt::UTC);

// Does the read on a second thread, as a task list may. The join comes before the return, so the
// reader has finished with the captured local when its value is handed back and no lock is needed.
std::shared_ptr<TXProxyProject> readOffTheMainThread(const QString& path)
{
    std::shared_ptr<TXProxyProject> read;
    std::thread reader([&] { read = TXProxyProject::proxyProjectForProjectAtPath(path); });
    reader.join();
    return read;
}

// The shape is a task with a checkbox; the text is due on kDue.
void makeTasks(SavedProject& saved)
{
    // The shape gets no date, which is why its proxy is later expected to have an invalid due
    // date.
    saved.shape->setCheckmarkVisible(true);
    saved.shape->setPriority(2);
    // The tag itself goes into the project's asset library and the shape holds only its UUID. The
    // first test expects the name back from the summary alone, so saving has to put tag names
    // there as well.
    saved.shape->setTagUUIDs({saved.project->assetLibrary()->addTagWithName(QStringLiteral("Big Idea"))->uuid()});
    // Two lines of text, of which only the first, "Send the report", is expected as the proxy's
    // title.
    saved.text->setActiveText(TXAttributedString(QStringLiteral("Send the report\nwith figures")));
    saved.text->setUseDueDate(true);
    saved.text->setDueDate(kDue);
    saved.text->setPercentComplete(40);
}

// Looks a figure up by UUID, so the tests do not depend on the order of the list. The result
// points into the caller's list and holds only while that list lives unchanged; it is null when no
// figure matches.
const TXProxyFigure* proxyWithUUID(const QList<TXProxyFigure>& figures, const QString& uuid)
{
    for (const TXProxyFigure& figure : figures) {
        if (figure.figureUUID() == uuid)
            return &figure;
    }
    return nullptr;
}

// Saves and closes a project with two tasks, then reads it at two paths: the package itself and a
// folder that holds nothing but a copy of the summary. Equal results from both show that no other
// part of the package is needed.
TEST(TXProxyProject, ASavedProjectsTasksAreReadFromItsSummaryAlone)
{
    SavedProject saved;
    makeTasks(saved);
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    // The UUIDs are noted before close(), as the comparisons come after the project is closed.
    const QString projectUUID = saved.project->uuid();
    const QString shapeUUID = saved.shape->uuid();
    const QString textUUID = saved.text->uuid();
    saved.project->close();

    // Only the summary goes along: nothing else of the package is needed.
    const QString copy = packagetest::packagePath(QStringLiteral("Summary Only"));
    ASSERT_TRUE(QDir().mkpath(copy));
    ASSERT_TRUE(QFile::copy(saved.path + QLatin1Char('/') + kTXPackageProjectProxyName,
                            copy + QLatin1Char('/') + kTXPackageProjectProxyName));

    for (const QString& path : {saved.path, copy}) {
        const auto proxy = readOffTheMainThread(path);
        ASSERT_TRUE(proxy) << path.toStdString();
        EXPECT_EQ(proxy->projectUUID(), projectUUID);
        const QList<TXProxyFigure> figures = proxy->interestingProxyFigures();
        // The two figures that makeTasks() changed, and nothing else from the project.
        ASSERT_EQ(figures.size(), 2);
        const TXProxyFigure* text = proxyWithUUID(figures, textUUID);
        const TXProxyFigure* shape = proxyWithUUID(figures, shapeUUID);
        // Both lookups may give null, so they are checked before the pointers are used below.
        ASSERT_TRUE(text && shape);
        EXPECT_EQ(text->title(), QStringLiteral("Send the report"));
        EXPECT_EQ(text->dueDate(), kDue);
        EXPECT_EQ(text->percentComplete(), 40);
        EXPECT_EQ(text->drawingUUID(), saved.ideaSpaceUUID);
        EXPECT_EQ(text->ideaSpaceName(), QStringLiteral("Ideas"));
        EXPECT_TRUE(shape->isCheckmarkVisible());
        EXPECT_EQ(shape->priority(), 2);
        EXPECT_EQ(shape->tagNames(), QStringList{QStringLiteral("Big Idea")});
        EXPECT_FALSE(shape->dueDate().isValid());
        // Both summaries hold the same bytes, yet each proxy reports the folder it was read from.
        // The path therefore has to come from the argument of the read, not from the stored
        // summary.
        EXPECT_EQ(shape->projectPath(), QDir::cleanPath(path));
        // The link opens the figure in its project.
        const std::optional<TXBaseJumpTarget> target = TXBaseJumpTarget::jumpTargetFromHyperlink(shape->linkURL());
        ASSERT_TRUE(target);
        EXPECT_EQ(target->figureUUID(), shapeUUID);
        EXPECT_EQ(target->organizerItemAssetUUID(), saved.ideaSpaceUUID);
    }
}

// Uses the same tasks as the test above, so the difference in outcome comes from how the project
// was created. Saving must still succeed, but reading gives no proxy at all rather than one with
// an empty list.
TEST(TXProxyProject, AProtectedProjectTellsNothing)
{
    SavedProject saved(QStringLiteral("Sealed"), QStringLiteral("secret"));
    makeTasks(saved);
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.project->close();
    EXPECT_FALSE(readOffTheMainThread(saved.path));
    // A refused read alone would not show what the file holds, so the raw bytes are searched for
    // the text's title too.
    const QByteArray summary = packagetest::fileBytes(saved.path + QLatin1Char('/') + kTXPackageProjectProxyName);
    EXPECT_FALSE(summary.contains("Send the report"));
}

// Summaries of other projects come from outside: only known keys with the
// right types count, and what does not read gives no project.
TEST(TXProxyProject, DamagedSummariesAreRefusedEntryByEntry)
{
    const QString path = packagetest::packagePath(QStringLiteral("Foreign"));
    ASSERT_TRUE(QDir().mkpath(path));
    const QString file = path + QLatin1Char('/') + kTXPackageProjectProxyName;
    // Truncating makes each call replace the whole summary, and the QFile closes at the end of the
    // lambda, so the bytes are written out before the next read. The lambda returns nothing, as
    // ASSERT_TRUE requires, and a failed open leaves only the lambda, not the test.
    const auto writeSummary = [&](const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };

    // Three inputs that give no project at all: a package that does not exist, bytes that do not
    // parse, and a property list whose figures are the number 7 instead of a list.
    EXPECT_FALSE(TXProxyProject::proxyProjectForProjectAtPath(packagetest::packagePath(QStringLiteral("Missing"))));
    writeSummary(QByteArrayLiteral("not a property list"));
    EXPECT_FALSE(TXProxyProject::proxyProjectForProjectAtPath(path));
    writeSummary(platform::dataFromPropertyList(QVariantMap{{QStringLiteral("Interesting Figures"), 7}}));
    EXPECT_FALSE(TXProxyProject::proxyProjectForProjectAtPath(path));

    const QString figure = QStringLiteral("0A8F0B6C-3B2D-4E59-9C0E-6C1D8B3A2F10");
    const QString ideaSpace = QStringLiteral("1B8F0B6C-3B2D-4E59-9C0E-6C1D8B3A2F11");
    // Only the first entry can be kept: both its UUIDs are well formed, though its other values
    // are of the wrong type or out of range. The second has a malformed UUID and the third is no
    // dictionary, so both are dropped without spoiling the rest.
    const QVariantList entries{
        QVariantMap{{QStringLiteral("UUID"), figure},
                    {QStringLiteral("Asset UUID"), ideaSpace},
                    {QStringLiteral("Title"), 12},
                    {QStringLiteral("Priority"), qint64(99)},
                    {QStringLiteral("Percent Complete"), qint64(-5)},
                    {QStringLiteral("Due Date"), QStringLiteral("tomorrow")},
                    {QStringLiteral("Tag UUIDs"), QVariantList{QStringLiteral("A"), qint64(3)}}},
        QVariantMap{{QStringLiteral("UUID"), QStringLiteral("no uuid")}, {QStringLiteral("Asset UUID"), ideaSpace}},
        QStringLiteral("not an entry"),
    };
    writeSummary(platform::dataFromPropertyList(QVariantMap{{QStringLiteral("Interesting Figures"), entries}}));
    const auto proxy = TXProxyProject::proxyProjectForProjectAtPath(path);
    ASSERT_TRUE(proxy);
    ASSERT_EQ(proxy->interestingProxyFigures().size(), 1);
    // Held by value, so it does not depend on how long the list behind the call lives.
    const TXProxyFigure read = proxy->interestingProxyFigures().first();
    EXPECT_EQ(read.figureUUID(), figure);
    EXPECT_TRUE(read.title().isEmpty());
    // A number out of range is brought to the nearest bound: priority 99 becomes 5 and -5 percent
    // becomes 0. A value of the wrong type counts as unset instead, as with the title 12 and the
    // date "tomorrow".
    EXPECT_EQ(read.priority(), 5);
    EXPECT_EQ(read.percentComplete(), 0);
    EXPECT_FALSE(read.dueDate().isValid());
    // The tag list is filtered element by element: "A" stays and the number 3 goes.
    EXPECT_EQ(read.tagUUIDs(), QStringList{QStringLiteral("A")});
}

// Idea spaces in memory show their tasks as they stand, the others as last
// saved.
TEST(TXProxyProject, AnOpenProjectsTasksIncludeUnsavedChanges)
{
    SavedProject saved;
    makeTasks(saved);
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.reload();
    ASSERT_TRUE(saved.project);
    // The test has loaded no drawing since the reload, so these two are the tasks as last saved.
    EXPECT_EQ(saved.project->interestingProxyFigures().size(), 2);

    saved.drawing = saved.project->organizerItemManager()->loadDrawingWithAsset(saved.ideaSpace());
    ASSERT_TRUE(saved.drawing);
    // The start date alone makes this shape a task; it gets no checkbox, priority or tag. Nothing
    // is saved after it is added, so a count of 3, the two saved tasks and this one, needs the
    // drawing in memory to be consulted.
    auto later = TXBaseShape::create();
    saved.drawing->topLayer()->addFigure(later);
    later->setUseStartDate(true);
    later->setStartDate(kDue);
    const QList<TXProxyFigure> figures = saved.project->interestingProxyFigures();
    ASSERT_EQ(figures.size(), 3);
    ASSERT_TRUE(proxyWithUUID(figures, later->uuid()));
    EXPECT_EQ(proxyWithUUID(figures, later->uuid())->startDate(), kDue);
    saved.project->close();
}

// One row of the table below: a date and the colour index from 0 to 5 it must give. The name
// becomes part of the test's name, so it has to be unique among the rows and use only letters,
// digits and underscores.
struct StatusCase {
    const char* name;
    QDateTime date;
    int index;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StatusCase. Failures then show the row's name instead of its raw bytes.
void PrintTo(const StatusCase& row, std::ostream* os)
{
    *os << row.name;
}

// Now: Wednesday 2031-05-07, 10:00 local time.
const QDateTime kNow(QDate(2031, 5, 7), QTime(10, 0));

class TXProxyProjectStatus : public ::testing::TestWithParam<StatusCase> { };

TEST_P(TXProxyProjectStatus, DatesRankAgainstToday)
{
    const StatusCase& row = GetParam();
    EXPECT_EQ(TXProxyProject::statusColorIndexForDateRelativeTo(row.date, kNow), row.index);
}

// Ranking goes by calendar day, not by hours: 00:01 and 23:59 on the day of kNow both give 1,
// though the first is already past. The next day gives 2, the rows at two and seven days give 3,
// the one at eight days gives 4, and an invalid date gives 5.
INSTANTIATE_TEST_SUITE_P(
    Rows, TXProxyProjectStatus,
    ::testing::Values(StatusCase{"LongAgo", kNow.addYears(-3), 0}, StatusCase{"Yesterday", kNow.addDays(-1), 0},
                      StatusCase{"EarlierToday", QDateTime(kNow.date(), QTime(0, 1)), 1},
                      StatusCase{"LaterToday", QDateTime(kNow.date(), QTime(23, 59)), 1},
                      StatusCase{"Tomorrow", kNow.addDays(1), 2},
                      StatusCase{"InTwoDays", kNow.addDays(2), 3}, StatusCase{"InAWeek", kNow.addDays(7), 3},
                      StatusCase{"InEightDays", kNow.addDays(8), 4}, StatusCase{"NoDate", QDateTime(), 5}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

// The rows above run as Rows/TXProxyProjectStatus, so this plain test can share the suite's name.
// These calls rank against the real clock, hence dates a whole year away, for which the moment of
// the run makes no difference.
TEST(TXProxyProjectStatus, EveryIndexHasAColour)
{
    const QList<QColor> colors = TXProxyProject::statusColors();
    ASSERT_EQ(colors.size(), 6);
    EXPECT_EQ(TXProxyProject::statusColorIndexForDate(QDateTime()), 5);
    EXPECT_EQ(TXProxyProject::statusColorIndexForDate(QDateTime::currentDateTime().addYears(-1)), 0);
    EXPECT_EQ(TXProxyProject::statusColorIndexForDate(QDateTime::currentDateTime().addYears(1)), 4);
    // The colour lookup has to agree with the index: no date gives index 5, the last of the six
    // colours.
    EXPECT_EQ(TXProxyProject::statusColorForDate(QDateTime()), colors.at(5));
    for (const QColor& color : colors)
        EXPECT_TRUE(color.isValid());
}

} // namespace
