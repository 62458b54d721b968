// The subtitles of open-mode grid items by the chosen subtitle: none, the
// file's dates as the relative date formatter writes them, or the status of
// the project's most significant task, on a fixed today.
#include "galleries/projectcenter/ProjectCenterDataManager.h"
#include "galleries/projectgallery/ProjectGalleryController.h"
#include "hvcore/HVRelativeDateFormatter.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "tavlocore/project/TXProjectFiles.h"
#include "tavlocore/tasks/TXProxyFigure.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>

using galleries::ProjectGalleryController;
using tavlocore::TXProxyFigure;
using namespace tavlocore::projectfiles;

namespace {

// The subtitles' today is the summaries' own, which reads the wall clock
// for what is still to come; the subtitle clock holds it at noon.
const QDate kToday = QDate::currentDate();

QDateTime onDay(int daysFromToday, int hour = 9, int minute = 0)
{
    return QDateTime(kToday.addDays(daysFromToday), QTime(hour, minute), QTimeZone::systemTimeZone());
}

QString newUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Builds a task through the same property list factory that takes stored entries. An invalid date
// or a percentage of 0 leaves its key out of the entry, so a task with nothing done is tested as
// one without a percentage.
TXProxyFigure taskFigure(const QString& package, const QDateTime& start, const QDateTime& due, int percent)
{
    QVariantMap entry{{kProxyFigureUUID, newUUID()}, {kProxyAssetUUID, newUUID()}, {kProxyTitle, QStringLiteral("Task")}};
    if (start.isValid())
        entry.insert(kProxyStartDate, start.toUTC());
    if (due.isValid())
        entry.insert(kProxyDueDate, due.toUTC());
    if (percent)
        entry.insert(kProxyPercentComplete, qint64(percent));
    const std::optional<TXProxyFigure> figure = TXProxyFigure::proxyFigureWithPropertyList(entry, package, newUUID());
    // ASSERT_TRUE needs a function returning void, so a failed build is recorded here and an empty
    // figure lets the caller go on.
    EXPECT_TRUE(figure);
    return figure.value_or(TXProxyFigure());
}

// Gives each test a package folder with a known modification time and a gallery that reads a clock
// held at noon. The fixture does not own the gallery and lends it the address of its own clock, so
// that pointer must be withdrawn before the fixture goes away.
class ProjectGallerySubtitleTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        gallery = ProjectGalleryController::controllerForOpeningProjects(false);
        ASSERT_TRUE(gallery);
        gallery->setSubtitleClock(&clock);
        package = folder.filePath(QStringLiteral("Plan.tavlo"));
        // The package is a directory, and it must exist before its modification time can be set to
        // yesterday at 14:05.
        ASSERT_TRUE(QDir().mkpath(package));
        ASSERT_TRUE(platform::FileSystem::setModificationTime(package, onDay(-1, 14, 5)));
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even when an assertion in SetUp failed, so the gallery may
        // still be null here. Otherwise the subtitle choice goes back to 1 and the clock is
        // detached while it is still alive.
        if (gallery) {
            subtitleBy(1);
            gallery->setSubtitleClock(nullptr);
        }
    }

    // As the Subtitle menu's item of that tag does.
    void subtitleBy(int tag)
    {
        platform::MenuItem item;
        item.setTag(tag);
        gallery->setSubtitleBy(&item);
        // Reads the choice back as stored. For tag 7 this means the number itself is kept, though
        // the subtitle then reads as for 1. A failure here leaves this helper but not the calling
        // test.
        ASSERT_EQ(gallery->subtitleGalleryBy(), quint64(tag));
    }

    // Expected texts come from the same formatter with both styles short and the same clock, so
    // the comparisons hold whatever the locale writes for a date.
    static QString relative(const QDateTime& date, const platform::Clock& clock)
    {
        hvcore::HVRelativeDateFormatter formatter(hvcore::HVRelativeDateFormatter::Style::Short,
                                                  hvcore::HVRelativeDateFormatter::Style::Short);
        formatter.setClock(&clock);
        return formatter.stringFromDate(date);
    }

    QTemporaryDir folder;
    QString package;
    // Must outlive the gallery's use of it, which TearDown ends by passing a null clock.
    platform::ManualClock clock{QDateTime(kToday, QTime(12, 0), QTimeZone::systemTimeZone()).toMSecsSinceEpoch()};
    ProjectGalleryController* gallery = nullptr;
};

} // namespace

TEST_F(ProjectGallerySubtitleTest, NoneShowsNothingEvenWithoutALocation)
{
    subtitleBy(0);
    EXPECT_EQ(gallery->subTitleForProjectURL(QUrl()), QString());
    // QString compares null and empty as equal, so the line above cannot tell them apart; this one
    // requires an empty string that is not null.
    EXPECT_FALSE(gallery->subTitleForProjectURL(QUrl()).isNull());
    EXPECT_EQ(gallery->subTitleForProjectURL(QUrl::fromLocalFile(package)), QString());
}

TEST_F(ProjectGallerySubtitleTest, DatesComeFromTheFileAndAMissingFileShowsNothing)
{
    // This path is named but not created, which gives the missing file case.
    const QString gone = folder.filePath(QStringLiteral("Gone.tavlo"));
    QDateTime created;
    // The creation time cannot be chosen by the test, so it is read from the file system and
    // formatted for the expected text.
    ASSERT_TRUE(platform::FileSystem::fileTimes(package, &created, nullptr));
    const QString yesterday = relative(onDay(-1, 14, 5), clock);
    // Without this check, both sides could agree on a plain date and the relative wording would go
    // untested.
    EXPECT_TRUE(yesterday.startsWith(platform::localizedString("Yesterday"))) << yesterday.toStdString();
    const struct {
        int by;
        QString present;
    } cases[] = {
        {1, yesterday},
        {2, relative(created, clock)},
        // A stored value that names no subtitle reads as last modified.
        {7, yesterday},
    };
    // Each choice is tried with three locations: an existing package gives its date, a missing one
    // gives an empty text, and an empty URL gives the message about not finding the project.
    for (const auto& c : cases) {
        subtitleBy(c.by);
        EXPECT_EQ(gallery->subTitleForProjectURL(QUrl::fromLocalFile(package)), c.present) << c.by;
        EXPECT_EQ(gallery->subTitleForProjectURL(QUrl::fromLocalFile(gone)), QString()) << c.by;
        EXPECT_EQ(gallery->subTitleForProjectURL(QUrl()), platform::localizedString("Unable to find project")) << c.by;
    }
}

TEST_F(ProjectGallerySubtitleTest, StatusTellsTheMostSignificantTaskOfTheSummary)
{
    subtitleBy(3);
    // The data manager is shared, so what is stored here outlasts the loop; tasks are filed under
    // the package's URL, the same one the subtitle is asked for.
    auto& summaries = galleries::ProjectCenterDataManager::sharedDataManager();
    const QUrl url = QUrl::fromLocalFile(package);
    const struct {
        const char* what;
        QDateTime start;
        QDateTime due;
        int percent;
        const char* expected;
    } cases[] = {
        {"started today, due tomorrow, 30 %", onDay(0), onDay(1), 30, "Task is due tomorrow!"},
        {"started today, due tomorrow, 0 %", onDay(0), onDay(1), 0, "Task will start today!"},
        {"started 3 days ago, nothing done", onDay(-3), QDateTime(), 0, "Task started 3 days ago!"},
        {"due in 2 days", QDateTime(), onDay(2), 0, "Task is due in 2 days"},
    };
    for (const auto& c : cases) {
        // Each list holds one task, so no ranking between tasks is involved and the text follows
        // from its dates and percentage. A new list has to replace the one before it: the same
        // dates give the due text at 30 percent and the start text at 0.
        summaries.storeInterestingProxyFigures(QList<TXProxyFigure>{taskFigure(package, c.start, c.due, c.percent)},
                                               url);
        EXPECT_EQ(gallery->subTitleForProjectURL(url), QString::fromUtf8(c.expected)) << c.what;
    }
    // An empty list takes the last task away again, and a project without tasks shows no status.
    // That differs from an empty URL, which still gives the message.
    summaries.storeInterestingProxyFigures(QList<TXProxyFigure>(), url);
    EXPECT_EQ(gallery->subTitleForProjectURL(url), QString());
    EXPECT_EQ(gallery->subTitleForProjectURL(QUrl()), platform::localizedString("Unable to find project"));
}
