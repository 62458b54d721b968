// Per-project summaries: the record a figure list makes (no-dates filter,
// next due, next start, the most significant date), the tooltip, one record
// per package whatever its spelling, one load for many reads, and results
// dropped once a project began to open.
#include "galleries/projectcenter/ProjectCenterDataManager.h"

#include "hvcore/PathHelpers.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/project/TXProjectFiles.h"
#include "tavlocore/tasks/TXProxyFigure.h"
#include "tavlocore/text/TXAttributedString.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QUuid>

#include <mutex>
#include <thread>

using galleries::ProjectCenterDataManager;
using galleries::ProjectCenterProjectData;
using galleries::ProjectCenterTagMetadata;
using galleries::ProjectCenterTagMetadataSnapshot;
using tavlocore::TXProxyFigure;
using namespace tavlocore::projectfiles;

namespace {

// Defaults switch for the manager's log lines; LogCapture turns it on and removes it again.
const QString kLogKey = QStringLiteral("Project Center Log");

QString newUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Days from now at noon; nullopt for no date.
QDateTime dayFromNow(std::optional<int> days)
{
    if (!days)
        return {};
    // Noon is taken in local time, well away from both midnights, so the local day stays the one
    // asked for after the trip through UTC. The tooltip test relies on that when it converts back.
    return QDateTime(QDate::currentDate().addDays(*days), QTime(12, 0)).toUTC();
}

// The tables below fill this by position: {"late box", -1, 5, 0, true} started yesterday, is due
// in five days, has 0 percent done and shows a checkbox. Left-out values mean no date, nothing
// done, no checkbox and no tags.
struct Task {
    QString title;
    std::optional<int> startDays;
    std::optional<int> dueDays;
    int percent = 0;
    bool checkbox = false;
    QStringList tags;
};

QVariantMap entryOf(const Task& task)
{
    // New UUIDs are drawn on each call, so two entries made from one Task are different figures.
    // Missing dates, 0 percent, a hidden checkbox and an empty tag list are left out of the entry
    // instead of being written as such.
    QVariantMap entry{{kProxyFigureUUID, newUUID()}, {kProxyAssetUUID, newUUID()}, {kProxyTitle, task.title}};
    if (task.startDays)
        entry.insert(kProxyStartDate, dayFromNow(task.startDays));
    if (task.dueDays)
        entry.insert(kProxyDueDate, dayFromNow(task.dueDays));
    if (task.percent)
        entry.insert(kProxyPercentComplete, qint64(task.percent));
    if (task.checkbox)
        entry.insert(kProxyCheckmarkVisible, true);
    if (!task.tags.isEmpty()) {
        QVariantList tags;
        for (const QString& tag : task.tags)
            tags.append(tag);
        entry.insert(kProxyTagUUIDs, tags);
    }
    return entry;
}

TXProxyFigure figureOf(const Task& task)
{
    // The package path leads nowhere, as the figure is built from the entry alone. The result is
    // dereferenced at once, so entryOf() has to give an entry that the proxy reader accepts.
    return *TXProxyFigure::proxyFigureWithPropertyList(entryOf(task), QStringLiteral("/nowhere.tavlo"), QString());
}

QList<TXProxyFigure> figuresOf(const QList<Task>& tasks)
{
    QList<TXProxyFigure> figures;
    for (const Task& task : tasks)
        figures.append(figureOf(task));
    return figures;
}

// A package that holds a summary and nothing else.
QString writePackage(const QString& folder, const QString& name, const QList<Task>& tasks)
{
    const QString package = folder + QLatin1Char('/') + name + QStringLiteral(".tavlo");
    // EXPECT and not ASSERT, since GoogleTest's ASSERT macros cannot leave a function that returns
    // a value.
    EXPECT_TRUE(QDir().mkpath(package));
    QVariantList entries;
    for (const Task& task : tasks)
        entries.append(entryOf(task));
    // This one file is enough for a load to give a record with figures. The project UUID is new
    // for each package.
    EXPECT_TRUE(platform::writePropertyListFile(package + QLatin1Char('/') + tavlocore::kTXPackageProjectProxyName,
                                                QVariantMap{{kProxyInterestingFigures, entries},
                                                            {kProxyProjectUUID, newUUID()}}));
    return package;
}

// Log lines of the Project Center, from any thread.
class LogCapture {
public:
    LogCapture()
    {
        platform::UserDefaults::standardUserDefaults().setBoolForKey(true, kLogKey);
        // The manager may log from its queue's thread while the test counts, so the lines are kept
        // under a mutex. The sink holds this object's address and must not outlive it.
        platform::setLogSink([this](const QString& line) {
            std::lock_guard lock(m_mutex);
            m_lines.append(line);
        });
    }
    ~LogCapture()
    {
        // The sink goes first, before the members it writes to are destroyed.
        platform::setLogSink({});
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kLogKey);
    }
    // Counts the lines that contain the text, not how often it occurs within a line.
    int count(const QString& text) const
    {
        std::lock_guard lock(m_mutex);
        int found = 0;
        for (const QString& line : m_lines)
            found += line.contains(text) ? 1 : 0;
        return found;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

// The folder is new for each test, but the manager is one object shared by the whole process.
// reset() drops its records and keeps its generations, so the tests compare a generation with an
// earlier reading and not with a fixed number.
class ProjectCenterDataManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        manager().reset();
    }
    void TearDown() override
    {
        // Finished before the reset: a load still under way could otherwise store its record
        // afterwards, and as reset() leaves the generations alone, it would still pass as current.
        settle();
        manager().reset();
    }

    static ProjectCenterDataManager& manager() { return ProjectCenterDataManager::sharedDataManager(); }

    // Queue and main-thread follow-ups both done.
    static void settle()
    {
        // The order matters: queued work hands its result to the main loop when it is done, so
        // running the loop first could miss it.
        manager().waitForQueuedWork();
        platform::RunLoop::main().runForSeconds(0.05);
    }

    // Reading a record that is not there queues its load, so this poll also starts one when none
    // is under way. It gives false after ten seconds. The URL must not be empty, since an empty
    // one has no record to dereference.
    static bool waitForRecord(const QUrl& url)
    {
        return platform::RunLoop::main().runUntil(
            [&] { return !manager().projectDataForProjectURL(url)->isPlaceholder(); }, 10.0);
    }

    // Canonical, so that paths built from it still compare equal when the temporary folder is
    // reached through a link.
    QString folder() const { return QDir(m_folder.path()).canonicalPath(); }

    QTemporaryDir m_folder;
};

// Gives a missing figure a name, so the table below can expect it like a title.
QString nextStartTitle(const ProjectCenterProjectData& data)
{
    return data.nextStartFigure ? data.nextStartFigure->title() : QStringLiteral("(none)");
}

} // namespace

TEST(ProjectCenterDataManagerTitles, LongTitlesAreCutAfter46Characters)
{
    // Fifty characters is the longest title shown whole. One more gives the first 46 and three
    // dots, 49 in all, so a title of 47 to 50 characters is not cut.
    const QString fifty(50, QLatin1Char('a'));
    const QString fiftyOne = QString(46, QLatin1Char('b')) + QStringLiteral("cdefg");
    // The emoji takes two UTF-16 units, at positions 45 and 46 counted from 0, so the string is 51
    // long and the cut after 46 would split the pair. The whole emoji is dropped and 45 letters
    // remain.
    const QString emojiAtCut = QString(45, QLatin1Char('c')) + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("wxyz");
    const struct {
        QString title;
        // A title of nothing but white space is shown like an empty one, with the localized
        // placeholder.
        QString shown;
    } cases[] = {
        {fifty, fifty},
        {fiftyOne, QString(46, QLatin1Char('b')) + QStringLiteral("...")},
        {QString(200, QLatin1Char('d')), QString(46, QLatin1Char('d')) + QStringLiteral("...")},
        {QStringLiteral("Short"), QStringLiteral("Short")},
        {QString(), platform::localizedString("<no title>")},
        {QStringLiteral(" \n\t"), platform::localizedString("<no title>")},
        // The cut never leaves half a character.
        {emojiAtCut, QString(45, QLatin1Char('c')) + QStringLiteral("...")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectCenterDataManager::tooltipTitle(c.title), c.shown) << c.title.toStdString();
}

TEST(ProjectCenterDataManagerRecords, NextStartFollowsTheRuleInStartOrder)
{
    const struct {
        const char* name;
        // Decides about a checkbox task whose start has passed. With it off, "late box" from
        // yesterday is passed over for "later", two days ahead; with it on, "late box" is taken. A
        // past start without a checkbox counts even when it is off, and a start today is not past.
        bool warn;
        bool includeUndated;
        QList<Task> tasks;
        // Work with a percentage above 0 has begun and is no longer next to start: "half" starts
        // tomorrow but is at 50, so "fresh" in three days is taken. A task without a start date
        // can be chosen by its due date alone.
        const char* nextStart;
        // The size of the record's list, which is wider than the choice of the next start: begun
        // tasks stay in it. Tasks without dates are listed only when includeUndated is set, and
        // then rank behind dated ones, even if they came first in the input.
        int listed;
    } cases[] = {
        {"warn off passes a past unticked checkbox",
         false,
         false,
         {{"late box", -1, 5, 0, true}, {"later", 2, 5, 0, true}},
         "later",
         2},
        {"warn on takes it", true, false, {{"late box", -1, 5, 0, true}, {"later", 2, 5, 0, true}}, "late box", 2},
        {"started work is skipped", false, false, {{"half", 1, 5, 50, false}, {"fresh", 3, 6, 0, false}}, "fresh", 2},
        {"a past start without checkbox counts", false, false, {{"past plain", -3, 5, 0, false}}, "past plain", 1},
        {"today counts", false, false, {{"today box", 0, 5, 0, true}}, "today box", 1},
        {"due alone counts", false, false, {{"due only", std::nullopt, 4, 0, true}}, "due only", 1},
        {"all begun: none", true, false, {{"a", 1, 2, 10, true}, {"b", 2, 3, 90, false}}, "(none)", 2},
        {"undated left out", false, false, {{"undated", std::nullopt, std::nullopt, 0, true}}, "(none)", 0},
        {"undated kept", false, true, {{"undated", std::nullopt, std::nullopt, 0, true}}, "undated", 1},
        {"dated first", false, true, {{"undated", std::nullopt, std::nullopt, 0, false}, {"dated", 4, 8}}, "dated", 2},
    };
    for (const auto& c : cases) {
        const ProjectCenterProjectData data =
            ProjectCenterDataManager::projectDataForFigures(figuresOf(c.tasks), c.warn, c.includeUndated);
        // Fatal, because the next line dereferences the list; a missing one ends the whole table
        // and not just this row.
        ASSERT_TRUE(data.proxyFigures) << c.name;
        EXPECT_EQ(data.proxyFigures->size(), c.listed) << c.name;
        EXPECT_EQ(nextStartTitle(data), QString::fromUtf8(c.nextStart)) << c.name;
        EXPECT_FALSE(data.isEncrypted) << c.name;
    }
}

TEST(ProjectCenterDataManagerRecords, NextDueIsTheEarliestDueDate)
{
    // "near" is due in three days and wins over "far" in nine, although "far" starts sooner and
    // comes first. "no due" cannot be chosen, however early it starts.
    const ProjectCenterProjectData data = ProjectCenterDataManager::projectDataForFigures(
        figuresOf({{"no due", 1}, {"far", 1, 9}, {"near", 2, 3}}), true, false);
    ASSERT_TRUE(data.nextDueFigure);
    EXPECT_EQ(data.nextDueFigure->title(), QStringLiteral("near"));
    EXPECT_FALSE(ProjectCenterDataManager::projectDataForFigures({}, true, false).nextDueFigure);
}

TEST_F(ProjectCenterDataManagerTest, MostSignificantIsWhicheverComesFirstAndATieGoesToTheStart)
{
    const struct {
        const char* name;
        QList<Task> tasks;
        // The next start and the next due are found separately, then compared by date. In "start
        // before due" the start of "starts" in one day beats the due date of "other" in four. In
        // "due before start" the due date in three days beats the start in five. "due alone" is at
        // 20 percent, so it has no claim as a next start and counts by its due date.
        const char* figure;
        std::optional<int> days;
    } cases[] = {
        {"start equal to due", {{"both", 2, 2}}, "both", 2},
        {"start before due", {{"starts", 1, 6}, {"other", 3, 4}}, "starts", 1},
        {"due before start", {{"soon due", 5, 7}, {"due first", std::nullopt, 3}}, "due first", 3},
        {"due alone", {{"due only", std::nullopt, 4, 20}}, "due only", 4},
        {"nothing dated", {}, nullptr, std::nullopt},
    };
    int index = 0;
    for (const auto& c : cases) {
        // These packages are not on disk, so the URL is written with its closing slash from the
        // start; one is added only for a package that exists.
        const QUrl url = QUrl::fromLocalFile(folder() + QStringLiteral("/Significant %1.tavlo/").arg(index++));
        // Storing a record first lets the reads below answer at once, without a load.
        manager().storeInterestingProxyFigures(figuresOf(c.tasks), url);
        const std::optional<TXProxyFigure> figure = manager().mostSignificantProxyFigureForProjectURL(url);
        EXPECT_EQ(figure ? figure->title() : QString(), c.figure ? QString::fromUtf8(c.figure) : QString()) << c.name;
        // Without a dated task both sides are an invalid QDateTime, and two of those compare
        // equal.
        EXPECT_EQ(manager().mostSignificantDateForProjectURL(url), dayFromNow(c.days)) << c.name;
    }
}

TEST_F(ProjectCenterDataManagerTest, TooltipNamesTheFolderAndTheNextTasks)
{
    const QUrl plain = QUrl::fromLocalFile(folder() + QStringLiteral("/Plain.tavlo/"));
    // An empty list is still a record: the tooltip is then the folder line alone, not a wait for a
    // load.
    manager().storeInterestingProxyFigures(QList<TXProxyFigure>(), plain);
    EXPECT_EQ(manager().tooltipTextForProjectURL(plain), hvcore::friendlyPath(folder()));

    const QUrl busy = QUrl::fromLocalFile(folder() + QStringLiteral("/Busy.tavlo/"));
    manager().storeInterestingProxyFigures(figuresOf({{"Write", 1, 4}}), busy);
    const QLocale locale;
    // Put together from the same localized pieces and the same locale as the tooltip, so the test
    // holds in other languages. The one task fills both lines, starting in one day and due in
    // four.
    const QString expected = hvcore::friendlyPath(folder()) + QStringLiteral("\n")
                             + platform::localizedString("Next to start: ") + QStringLiteral("Write")
                             + platform::localizedString(" on ")
                             + locale.toString(dayFromNow(1).toLocalTime().date(), QLocale::ShortFormat)
                             + QStringLiteral("\n") + platform::localizedString("Next due: ") + QStringLiteral("Write")
                             + platform::localizedString(" on ")
                             + locale.toString(dayFromNow(4).toLocalTime().date(), QLocale::ShortFormat);
    EXPECT_EQ(manager().tooltipTextForProjectURL(busy), expected);
    // An empty URL gives a null string, which is more than an empty one.
    EXPECT_TRUE(manager().tooltipTextForProjectURL(QUrl()).isNull());
}

TEST_F(ProjectCenterDataManagerTest, APackageWithOrWithoutItsSlashIsOneRecord)
{
    // Written to disk because the slash is added only to a folder that exists; the URL of
    // Gone.tavlo below comes back as it was.
    const QString package = writePackage(folder(), QStringLiteral("Slash"), {});
    const QUrl bare = QUrl::fromLocalFile(package);
    const QUrl slashed = QUrl::fromLocalFile(package + QLatin1Char('/'));
    EXPECT_EQ(ProjectCenterDataManager::normalizedProjectURL(bare), slashed);
    EXPECT_EQ(ProjectCenterDataManager::normalizedProjectURL(slashed), slashed);
    EXPECT_TRUE(ProjectCenterDataManager::normalizedProjectURL(QUrl()).isEmpty());
    // A file that is not there gets no slash.
    const QUrl missing = QUrl::fromLocalFile(folder() + QStringLiteral("/Gone.tavlo"));
    EXPECT_EQ(ProjectCenterDataManager::normalizedProjectURL(missing), missing);

    // Read under one spelling and raised under the other: a difference of one shows that both
    // share a counter.
    const quint64 before = manager().projectDataGenerationForProjectURL(slashed);
    manager().incrementProjectDataGenerationForProjectURL(bare);
    EXPECT_EQ(manager().projectDataGenerationForProjectURL(slashed), before + 1);

    // Stored without the slash and read with it, so the record has to be filed under the
    // normalized URL.
    manager().storeInterestingProxyFigures(figuresOf({{"One", 1, 2}}), bare);
    const std::optional<ProjectCenterProjectData> data = manager().projectDataForProjectURL(slashed);
    ASSERT_TRUE(data && data->proxyFigures);
    EXPECT_EQ(data->proxyFigures->size(), 1);
    // An empty URL gives no record at all, where a real one without data would give a placeholder.
    EXPECT_FALSE(manager().projectDataForProjectURL(QUrl()));
}

TEST_F(ProjectCenterDataManagerTest, TwoReadsQueueOneLoad)
{
    const QString package = writePackage(folder(), QStringLiteral("Twice"), {{"Plan", 1, 3}, {"Ship", 2, 5}});
    const QUrl url = QUrl::fromLocalFile(package);
    QList<QUrl> updated;
    auto& center = platform::NotificationCenter::defaultCenter();
    // The callback writes to a local list, so the observer is removed at the end, before that list
    // goes away.
    const platform::ObserverToken token = center.addObserver(
        this, galleries::kProjectDataUpdatedNotification, nullptr, [&](const platform::Notification& notification) {
            updated.append(notification.userInfo.value(galleries::kProjectDataUpdatedURLKey).toUrl());
        });
    // Capturing starts before the first read, because that read is what queues the load.
    LogCapture log;
    const std::optional<ProjectCenterProjectData> first = manager().projectDataForProjectURL(url);
    // The second read uses the other spelling while the first load is still open. The main loop
    // has not run yet, so both reads get placeholders, and the load already queued has to serve
    // both.
    const std::optional<ProjectCenterProjectData> second =
        manager().projectDataForProjectURL(QUrl::fromLocalFile(package + QLatin1Char('/')));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isPlaceholder());
    EXPECT_TRUE(second->isPlaceholder());
    ASSERT_TRUE(waitForRecord(url));
    // A second load would have time to finish and post here, which the count of notifications
    // below would show.
    settle();
    EXPECT_EQ(log.count(QStringLiteral("queued load")), 1);
    const std::optional<QList<TXProxyFigure>> figures = manager().interestingProxyFiguresForProjectURL(url);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->size(), 2);
    // "Plan" is due in three days, "Ship" in five.
    EXPECT_EQ(manager().nextDueProxyFigureForProjectURL(url)->title(), QStringLiteral("Plan"));
    EXPECT_FALSE(manager().isProjectURLEncrypted(url));
    // Posted on the main thread with the URL the load stored under.
    ASSERT_EQ(updated.size(), 1);
    // Listeners get the normalized URL, with the slash, although the load was first asked for
    // without it. They must compare in that form.
    EXPECT_EQ(updated.first(), QUrl::fromLocalFile(package + QLatin1Char('/')));
    center.removeObserverToken(token);
}

TEST_F(ProjectCenterDataManagerTest, ALoadQueuedBeforeTheProjectOpensIsDropped)
{
    const QString package = writePackage(folder(), QStringLiteral("Opening"), {{"Old task", 1, 3}});
    const QUrl url = QUrl::fromLocalFile(package);
    LogCapture log;
    manager().loadInterestingProxyFiguresIfNecessaryAtProjectURL(url);
    // Read, its names still to be put in on the main thread.
    manager().waitForQueuedWork();
    // Opening moves the project to a new generation while the load is halfway: its reading is
    // done, but the main loop has not run, so nothing is stored yet. When settle() lets it go on,
    // it carries the old generation and is refused.
    manager().projectWillOpenAtURL(url);
    settle();
    EXPECT_EQ(log.count(QStringLiteral("skipped stale store")), 1);
    EXPECT_TRUE(manager().projectDataForProjectURL(url)->isPlaceholder());
    // A reload queued now is current again.
    manager().reloadInterestingProxyFiguresAtProjectURL(url);
    // The reload starts after the opening and so carries the current generation.
    ASSERT_TRUE(waitForRecord(url));
    EXPECT_EQ(manager().interestingProxyFiguresForProjectURL(url)->size(), 1);
}

TEST_F(ProjectCenterDataManagerTest, AnOpenProjectsRescanGivesTheRecord)
{
    const QString path = folder() + QStringLiteral("/Open.tavlo");
    tavlocore::TXError error;
    const std::shared_ptr<tavlocore::TXProject> project =
        tavlocore::TXProject::projectAtPathWithPassword(path, QString(), &error);
    ASSERT_TRUE(project);
    const auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(
        QStringLiteral("Ideas"), nullptr, -1);
    const auto text = tavlocore::TXTextFigure::create();
    text->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Saved task")));
    // The due date gets the figure into the record, since tasks without dates may be left out, and
    // makes it the next due one, which is how the test reads it back.
    text->setUseDueDate(true);
    text->setDueDate(dayFromNow(3));
    drawing->topLayer()->addFigure(text);
    // The saved file says "Saved task" while the open project will say "Edited task", so the title
    // found later tells which of the two was read.
    ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error));
    const QUrl url = project->locationURL();

    platform::ManualClock clock;
    // Delays now run only as far as advance() takes them. The clock is a local object and has to
    // be replaced before it goes out of scope.
    platform::Clock::setCurrent(&clock);
    manager().loadInterestingProxyFiguresIfNecessaryAtProjectURL(url);
    manager().waitForQueuedWork();
    // Makes the load above stale, so the saved title cannot get into the record; projectOpening()
    // then asks for a scan of the project in memory.
    manager().projectWillOpenAtURL(url);
    manager().projectOpening(project.get());
    // An unsaved change is what the rescan reads.
    text->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Edited task")));
    // Runs the real loop while the manual clock stands still: the dropped load has its chance, but
    // the scan is not due yet, so the record is still a placeholder.
    settle();
    EXPECT_TRUE(manager().projectDataForProjectURL(url)->isPlaceholder());
    // Two seconds are enough for the delayed scan to run.
    clock.advance(2000);
    const std::optional<TXProxyFigure> due = manager().nextDueProxyFigureForProjectURL(url);
    ASSERT_TRUE(due);
    EXPECT_EQ(due->title(), QStringLiteral("Edited task"));

    // Closing stores what the project holds then, and drops earlier reads.
    text->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Closing task")));
    // The record is there as soon as this returns, without a settle() or a step of the clock.
    manager().projectClosing(project.get());
    EXPECT_EQ(manager().nextDueProxyFigureForProjectURL(url)->title(), QStringLiteral("Closing task"));
    // Long enough for a scan left over from before the closing to run; none may replace the
    // record.
    clock.advance(5000);
    EXPECT_EQ(manager().nextDueProxyFigureForProjectURL(url)->title(), QStringLiteral("Closing task"));
    // Back to the usual clock before the local one is destroyed.
    platform::Clock::setCurrent(nullptr);
    project->close();
}

TEST_F(ProjectCenterDataManagerTest, ChangesTellOnlyFromTheMainThread)
{
    const QString path = folder() + QStringLiteral("/Notified.tavlo");
    tavlocore::TXError error;
    const std::shared_ptr<tavlocore::TXProject> project =
        tavlocore::TXProject::projectAtPathWithPassword(path, QString(), &error);
    ASSERT_TRUE(project);
    const auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(
        QStringLiteral("Ideas"), nullptr, -1);
    const auto text = tavlocore::TXTextFigure::create();
    text->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Told")));
    text->setUseDueDate(true);
    text->setDueDate(dayFromNow(2));
    drawing->topLayer()->addFigure(text);
    const QUrl url = project->locationURL();
    platform::ManualClock clock;
    platform::Clock::setCurrent(&clock);
    // The scans the figures' making asked for are done with.
    clock.advance(5000);
    // Writes a placeholder over what those scans stored, so that a real record found later must
    // come from a new one.
    manager().setProjectData(ProjectCenterProjectData(), url);

    const platform::Notification notice{tavlocore::kTXProjectSearchableFiguresChanged, project.get(), {}};
    // Observers run on the thread that posts. It is joined at once, so the thread is the one thing
    // that differs from the posts further down.
    std::thread poster([&] { platform::NotificationCenter::defaultCenter().post(notice); });
    poster.join();
    settle();
    // Far longer than the delay of a scan, so one that had been asked for would have run by now.
    clock.advance(5000);
    EXPECT_TRUE(manager().projectDataForProjectURL(url)->isPlaceholder());

    // On the main thread a burst of changes gives one scan after the delay.
    platform::NotificationCenter::defaultCenter().post(notice);
    clock.advance(1000);
    platform::NotificationCenter::defaultCenter().post(notice);
    // The second post starts the wait again. This is 2500 ms after the first post but 1500 after
    // the second, and nothing is stored yet; 600 ms later, at 2100 after the second, the scan has
    // run. Counted from the first post it would have come already.
    clock.advance(1500);
    EXPECT_TRUE(manager().projectDataForProjectURL(url)->isPlaceholder());
    clock.advance(600);
    const std::optional<TXProxyFigure> due = manager().nextDueProxyFigureForProjectURL(url);
    ASSERT_TRUE(due);
    EXPECT_EQ(due->title(), QStringLiteral("Told"));
    platform::Clock::setCurrent(nullptr);
    project->close();
}

TEST_F(ProjectCenterDataManagerTest, AnUnreadablePackageIsEncryptedAndAMissingOneEmpty)
{
    const QString unreadable = folder() + QStringLiteral("/Sealed.tavlo");
    // An empty folder with a package's name: there is a package, but no summary that can be read
    // from it.
    ASSERT_TRUE(QDir().mkpath(unreadable));
    const QUrl sealedURL = QUrl::fromLocalFile(unreadable);
    manager().loadInterestingProxyFiguresIfNecessaryAtProjectURL(sealedURL);
    ASSERT_TRUE(waitForRecord(sealedURL));
    EXPECT_TRUE(manager().isProjectURLEncrypted(sealedURL));
    // No list at all, which a caller can tell from the empty list of a project without tasks.
    EXPECT_FALSE(manager().interestingProxyFiguresForProjectURL(sealedURL));

    const QUrl missing = QUrl::fromLocalFile(folder() + QStringLiteral("/Missing.tavlo"));
    manager().loadInterestingProxyFiguresIfNecessaryAtProjectURL(missing);
    // A package that is gone still gets a real record, so the wait ends and readers are not left
    // with a placeholder: not encrypted, and an empty list.
    ASSERT_TRUE(waitForRecord(missing));
    EXPECT_FALSE(manager().isProjectURLEncrypted(missing));
    const std::optional<QList<TXProxyFigure>> figures = manager().interestingProxyFiguresForProjectURL(missing);
    ASSERT_TRUE(figures);
    EXPECT_TRUE(figures->isEmpty());
    EXPECT_TRUE(manager().tooltipTextForProjectURL(missing) == hvcore::friendlyPath(folder()));
}

TEST_F(ProjectCenterDataManagerTest, StaleStoresAreRefusedAndResetKeepsGenerations)
{
    const QUrl url = QUrl::fromLocalFile(folder() + QStringLiteral("/Generations.tavlo/"));
    const quint64 generation = manager().projectDataGenerationForProjectURL(url);
    const ProjectCenterProjectData data = ProjectCenterDataManager::projectDataForFigures(figuresOf({{"x", 1}}), true, false);
    // The third argument asks for the check, the fourth is the generation the data was gathered
    // under. They match here, so the store goes through.
    EXPECT_TRUE(manager().setProjectData(data, url, true, generation));
    manager().incrementProjectDataGenerationForProjectURL(url);
    // The number was read before the increment and is one behind now. The refused store leaves the
    // earlier record as it was.
    EXPECT_FALSE(manager().setProjectData(ProjectCenterProjectData(), url, true, generation));
    EXPECT_EQ(manager().projectDataForProjectURL(url), data);
    // An empty URL is refused even without the check.
    EXPECT_FALSE(manager().setProjectData(data, QUrl()));

    // Begins after the stores, so the one load counted below is the one queued by the first read
    // after the reset.
    LogCapture log;
    manager().reset();
    // The counter goes on across a reset. If it began anew, a load from before could find its old
    // number current again.
    EXPECT_EQ(manager().projectDataGenerationForProjectURL(url), generation + 1);
    EXPECT_TRUE(manager().projectDataForProjectURL(url)->isPlaceholder());
    EXPECT_EQ(log.count(QStringLiteral("queued load")), 1);
}

TEST(ProjectCenterDataManagerTags, NamesComeFromTheSnapshotOnlyWhenEveryTagIsKnown)
{
    const QString known = newUUID();
    const QString plain = newUUID();
    const QString unknown = newUUID();
    ProjectCenterTagMetadataSnapshot snapshot;
    // The second value is the name shown when there is one, so "Status/Urgent" is expected and not
    // "Urgent". The tag below has none and falls back to its first value, "Idea".
    snapshot.insert(known, ProjectCenterTagMetadata{QStringLiteral("Urgent"), QStringLiteral("Status/Urgent"),
                                                    QStringLiteral("!")});
    snapshot.insert(plain, ProjectCenterTagMetadata{QStringLiteral("Idea"), std::nullopt, std::nullopt});

    QList<TXProxyFigure> figures = figuresOf({{"none", 1}, {"all", 1, {}, 0, false, {known, plain}},
                                              {"some", 1, {}, 0, false, {known, unknown}}});
    for (TXProxyFigure& figure : figures) {
        // Marks that show afterwards whether the refresh wrote to a figure or left it alone.
        figure.setTagNames({QStringLiteral("before")});
        figure.setTagEmojis({QStringLiteral("*")});
    }
    // Three outcomes: a figure without tags has its lists emptied; one whose tags are all known
    // gets names in the order of its tags, and emojis just for the tags that have one; one with an
    // unknown tag keeps what it had, so no partial list appears.
    ProjectCenterDataManager::refreshTagNamesForProxyFigures(figures, snapshot);
    EXPECT_EQ(figures[0].tagNames(), QStringList());
    EXPECT_EQ(figures[0].tagEmojis(), QStringList());
    EXPECT_EQ(figures[1].tagNames(), (QStringList{QStringLiteral("Status/Urgent"), QStringLiteral("Idea")}));
    EXPECT_EQ(figures[1].tagEmojis(), QStringList{QStringLiteral("!")});
    EXPECT_EQ(figures[2].tagNames(), QStringList{QStringLiteral("before")});
    EXPECT_EQ(figures[2].tagEmojis(), QStringList{QStringLiteral("*")});

    // A set, so the tag carried by two figures appears once; tags without metadata are included.
    EXPECT_EQ(ProjectCenterDataManager::tagUUIDsForProxyFigures(figures), (QSet<QString>{known, plain, unknown}));
    EXPECT_TRUE(ProjectCenterDataManager::sharedDataManager().sharedTagMetadataSnapshotForTagUUIDs({}).isEmpty());
    // Tags the shared sets do not know have no entry.
    EXPECT_TRUE(ProjectCenterDataManager::sharedDataManager().sharedTagMetadataSnapshotForTagUUIDs({unknown}).isEmpty());
}
