/*
 * Drives the shared image manager with a fake thumbnail generator and a hand-moved clock, checking
 * which picture a record ends with, how often a notification is posted and how many generations
 * were asked for. The fixture puts both in place before a test and takes them out after it. A
 * typical test makes a record, pumps the Qt event loop until a condition holds, then releases held
 * answers or advances the clock. The manager outlives each test, so its cache is emptied first and
 * its loading slots are awaited last. The closing tests check the cache key, eviction and limits
 * without the fixture.
 */
#include "galleries/projectcenter/ProjectCenterImageManager.h"
#include "galleries/projectcenter/ProjectCenterProject.h"
#include "hvcore/TintedImages.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/NotificationCenter.h"
#include "platform/ThumbnailGenerator.h"
#include "tavlocore/render/TXThumbnailGenerator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using galleries::ProjectCenterImageCache;
using galleries::ProjectCenterImageManager;
using galleries::ProjectCenterProject;
using galleries::ProjectCenterProjectPtr;
using platform::ThumbnailRepresentation;
using platform::ThumbnailRequest;

namespace {

// The icon shown in the meantime has no text under this key, so an empty value tells it apart from
// a generated picture.
const QString kPathText = QStringLiteral("path");

// Stands for the desktop's thumbnailer: counts generations and answers with
// a picture that names the file it was made of, at once or when told.
class TestThumbnailGenerator : public platform::ThumbnailGenerator {
public:
    TestThumbnailGenerator() : ThumbnailGenerator(ImageDataReader{}) {}

    // Records the request before looking at the hold flag, so a held request counts as a
    // generation too. Unheld requests are answered on the calling thread before this returns.
    void generateBestRepresentation(const ThumbnailRequest& request,
                                    std::function<void(ThumbnailRepresentation)> completion) const override
    {
        std::unique_lock lock(m_mutex);
        m_generated.push_back(request.path);
        if (m_hold) {
            m_pending.push_back({request.path, std::move(completion)});
            return;
        }
        // The completion runs without the lock: it may lead back into this generator, and locking
        // a std::mutex twice on one thread is undefined.
        lock.unlock();
        completion({pictureOf(request.path), {}});
    }

    static QImage pictureOf(const QString& path)
    {
        QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::darkCyan);
        image.setText(kPathText, path);
        return image;
    }

    void setHold(bool hold)
    {
        std::lock_guard lock(m_mutex);
        m_hold = hold;
    }
    int generations() const
    {
        std::lock_guard lock(m_mutex);
        return int(m_generated.size());
    }
    // Counts requests still waiting for an answer, while generations() counts those already
    // answered as well.
    int held() const
    {
        std::lock_guard lock(m_mutex);
        return int(m_pending.size());
    }
    // Answers the held request for that path (the oldest when empty).
    void answer(const QString& path = {})
    {
        // The completion is moved out under the lock and called after it is released, for the same
        // reason as in generateBestRepresentation.
        std::function<void(ThumbnailRepresentation)> completion;
        QString answered;
        {
            std::lock_guard lock(m_mutex);
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
                if (path.isEmpty() || it->path == path) {
                    // Copied before the erase, which destroys the entry; with an empty argument
                    // this is the sole record of whose picture to send.
                    answered = it->path;
                    completion = std::move(it->completion);
                    m_pending.erase(it);
                    break;
                }
            }
        }
        // Stays empty when no held request matches, and then the call does nothing.
        if (completion)
            completion({pictureOf(answered), {}});
    }
    void answerAll()
    {
        // The count is read afresh on each pass, so requests that an answer sets off while holding
        // is on are answered as well.
        while (held() > 0)
            answer();
    }

private:
    struct Pending {
        QString path;
        std::function<void(ThumbnailRepresentation)> completion;
    };
    mutable std::mutex m_mutex;
    // Mutable because the overridden method is const and still has to record its calls.
    mutable std::vector<QString> m_generated;
    mutable std::vector<Pending> m_pending;
    bool m_hold = false;
};

// Tests the condition before the deadline, so one that already holds returns true without running
// any event. A timeout returns false and fails nothing by itself; the caller has to assert on the
// result.
bool pumpUntil(const std::function<bool()>& condition, int milliseconds = 5000)
{
    // Measures real time, so waiting here leaves the manual clock where it was.
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Lets queued main-thread work run without moving the test clock.
void pumpFor(int milliseconds)
{
    // The condition cannot hold, so the whole time is spent and the false result means nothing.
    pumpUntil([] { return false; }, milliseconds);
}

// Gives the path of the file the shown thumbnail was made of, or an empty string while the icon or
// no picture is shown.
QString picturePath(const ProjectCenterProjectPtr& project)
{
    return project->projectImage().text(kPathText);
}

// Gives each test its own folder, clock and generator around the one shared manager. Whatever a
// test leaves in that manager would reach the next, which decides the order of the steps in
// TearDown.
class ProjectCenterImageManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        platform::Clock::setCurrent(&m_clock);
        // Read before the fake replaces it, so that TearDown can put it back.
        m_previousGenerator = platform::ThumbnailGenerator::shared();
        platform::ThumbnailGenerator::setShared(m_generator);
        // The launch test turns this on and clears it in its last line; if it stops early, the
        // next test still starts with the flag off.
        manager().setLaunchInProgress(false);
        manager().imageCache().removeAllObjects();
        platform::NotificationCenter::defaultCenter().addObserver(
            this, galleries::kProjectCenterProjectImageModifiedNotification, nullptr,
            [this](const platform::Notification& notification) {
                // Keeps the bare address for comparing and does not read through it, so a record
                // may be freed while its posts are still counted.
                m_posts.push_back(notification.object);
                // Once one post arrives on another thread this stays false, whatever follows.
                m_postedOnMainThread = m_postedOnMainThread && QThread::currentThread() == qApp->thread();
            });
    }

    void TearDown() override
    {
        // Nothing of this test may still be waiting when the next one starts.
        m_generator->setHold(false);
        // Holding is switched off first, so a request set off by one of these answers is served at
        // once instead of queueing.
        m_generator->answerAll();
        // Polled while events are pumped, because the work that frees a slot may be waiting for
        // this very thread.
        EXPECT_TRUE(pumpUntil([] { return ProjectCenterImageManager::sharedManager().waitForLoadingSlots(0); }));
        pumpFor(20);
        // The observer's lambda captures this fixture, so it has to go before the fixture is
        // destroyed. The pump above lets queued posts arrive first.
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        platform::ThumbnailGenerator::setShared(m_previousGenerator);
        // The clock is a member of the fixture; the global pointer to it must not outlive it.
        platform::Clock::setCurrent(nullptr);
    }

    static ProjectCenterImageManager& manager() { return ProjectCenterImageManager::sharedManager(); }

    // A package is a folder here, left empty. Asking twice for one name gives the same folder, as
    // mkpath also succeeds on an existing path.
    QString package(const QString& name)
    {
        const QString path = m_folder.path() + QLatin1Char('/') + name + QStringLiteral(".tavlo");
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    // Making the record already starts its image request; several tests call nothing else before
    // they wait for a generation.
    ProjectCenterProjectPtr project(const QString& name)
    {
        return ProjectCenterProject::projectCenterProjectWithURL(QUrl::fromLocalFile(package(name)));
    }

    // Waits for the request to end, whether by an answer, a cancel or a timeout; the picture has
    // to be checked separately.
    bool settled(const ProjectCenterProjectPtr& record)
    {
        return pumpUntil([&] { return !manager().isRequestActive(record->uuid()); });
    }

    int postsFor(const ProjectCenterProjectPtr& record) const
    {
        return int(std::count(m_posts.begin(), m_posts.end(), record.get()));
    }

    QTemporaryDir m_folder;
    // Moves only through advance(), so timeouts and delays are hit to the millisecond however long
    // the pumping takes.
    platform::ManualClock m_clock{1000};
    std::shared_ptr<TestThumbnailGenerator> m_generator = std::make_shared<TestThumbnailGenerator>();
    std::shared_ptr<platform::ThumbnailGenerator> m_previousGenerator;
    std::vector<const void*> m_posts;
    // Also true when nothing was posted, so the tests check it together with a count of posts.
    bool m_postedOnMainThread = true;
};

TEST_F(ProjectCenterImageManagerTest, twoRequestsForOneRecordMakeOneGeneration)
{
    // Held answers keep the first request open while the later ones arrive; otherwise they could
    // be served from the cache and prove nothing about merging.
    m_generator->setHold(true);
    const ProjectCenterProjectPtr record = project(QStringLiteral("Alpha"));
    manager().requestImageForProject(record);
    record->refreshImage();

    ASSERT_TRUE(pumpUntil([&] { return m_generator->generations() == 1; }));
    // The icon shows while the thumbnail is made.
    EXPECT_FALSE(record->projectImage().isNull());
    EXPECT_TRUE(picturePath(record).isEmpty());
    // Gives a wrongly started second generation time to show up before the count is checked again.
    pumpFor(50);
    EXPECT_EQ(m_generator->generations(), 1);

    m_generator->answer();
    ASSERT_TRUE(settled(record));
    EXPECT_EQ(picturePath(record), record->projectURL().toLocalFile());
    EXPECT_EQ(postsFor(record), 1);
    EXPECT_TRUE(m_postedOnMainThread);
    EXPECT_EQ(m_generator->generations(), 1);
}

TEST_F(ProjectCenterImageManagerTest, aMovedRecordEndsWithItsNewFilesPicture)
{
    // Whichever answer comes first, the old file's never shows.
    for (const bool oldAnswersFirst : {true, false}) {
        SCOPED_TRACE(oldAnswersFirst ? "old answer first" : "new answer first");
        m_generator->setHold(true);
        const ProjectCenterProjectPtr record = project(QStringLiteral("Before"));
        const QString before = record->projectURL().toLocalFile();
        // The old file's generation must be under way before the move, or there would be no old
        // answer to drop.
        ASSERT_TRUE(pumpUntil([&] { return m_generator->held() == 1; }));

        const QString after = package(QStringLiteral("After"));
        record->setProjectURL(QUrl::fromLocalFile(after));
        ASSERT_TRUE(pumpUntil([&] { return m_generator->held() == 2; }));

        // With true the order is Before, then After; with false it is After, then Before. The
        // pause between lets the first answer take full effect. Both orders must end with After's
        // picture and one post.
        m_generator->answer(oldAnswersFirst ? before : after);
        pumpFor(30);
        m_generator->answer(oldAnswersFirst ? after : before);
        ASSERT_TRUE(settled(record));
        pumpFor(30);
        EXPECT_EQ(picturePath(record), after);
        EXPECT_EQ(postsFor(record), 1);
        // The next round uses the same names. Were After kept, its unchanged path and time would
        // find the picture cached in this round, and the second held request would not come.
        QDir(before).removeRecursively();
        QDir(after).removeRecursively();
    }
}

TEST_F(ProjectCenterImageManagerTest, aCacheHitSetsThePictureAtOnceAndPostsNothing)
{
    const ProjectCenterProjectPtr first = project(QStringLiteral("Cached"));
    ASSERT_TRUE(pumpUntil([&] { return postsFor(first) == 1; }));
    ASSERT_TRUE(settled(first));

    // Another record of the same file, and a refresh of the first.
    const ProjectCenterProjectPtr second =
        ProjectCenterProject::projectCenterProjectWithURL(first->projectURL());
    // Checked without pumping: the picture has to be there when the record's factory returns.
    EXPECT_EQ(picturePath(second), first->projectURL().toLocalFile());
    first->refreshImage();
    pumpFor(30);

    EXPECT_EQ(postsFor(second), 0);
    EXPECT_EQ(postsFor(first), 1);
    EXPECT_EQ(m_generator->generations(), 1);
    EXPECT_FALSE(manager().isRequestActive(second->uuid()));
}

TEST_F(ProjectCenterImageManagerTest, aFileChangedOnDiskGetsANewThumbnail)
{
    const ProjectCenterProjectPtr record = project(QStringLiteral("Changed"));
    ASSERT_TRUE(pumpUntil([&] { return postsFor(record) == 1; }));
    ASSERT_TRUE(settled(record));
    const QString path = record->projectURL().toLocalFile();
    QDateTime modified;
    ASSERT_TRUE(platform::FileSystem::fileTimes(path, nullptr, &modified));
    // Nothing inside the package changes. The time is part of the cache key, so thirty seconds
    // more is enough to miss the old entry.
    ASSERT_TRUE(platform::FileSystem::setModificationTime(path, modified.addSecs(30)));

    record->refreshImage();

    ASSERT_TRUE(pumpUntil([&] { return postsFor(record) == 2; }));
    EXPECT_EQ(m_generator->generations(), 2);
}

TEST_F(ProjectCenterImageManagerTest, requestsThatCannotBeServedDoNothing)
{
    const ProjectCenterProjectPtr unplaced = std::make_shared<ProjectCenterProject>();
    struct Case {
        const char* name;
        ProjectCenterProjectPtr record;
    };
    for (const Case& c : {Case{"no record", nullptr}, Case{"no location", unplaced}}) {
        SCOPED_TRACE(c.name);
        manager().requestImageForProject(c.record);
        pumpFor(30);
        // For the null record there is nothing to inspect; the test is that the call returns, and
        // the totals below cover both cases.
        if (c.record) {
            EXPECT_TRUE(c.record->projectImage().isNull());
            EXPECT_FALSE(manager().isRequestActive(c.record->uuid()));
        }
    }
    EXPECT_EQ(m_generator->generations(), 0);
    EXPECT_TRUE(m_posts.empty());
}

TEST_F(ProjectCenterImageManagerTest, aMissingFileShowsTheQuestionMarkAndMakesNoThumbnail)
{
    const ProjectCenterProjectPtr record = ProjectCenterProject::projectCenterProjectWithURL(
        QUrl::fromLocalFile(m_folder.path() + QStringLiteral("/Gone.tavlo")));
    pumpFor(30);

    // QImage compares by content, so this holds for equal pixels and needs no shared image.
    EXPECT_EQ(record->projectImage(), hvcore::questionMarkIcon());
    EXPECT_EQ(record->projectImage().size(), QSize(hvcore::kQuestionMarkIconSide, hvcore::kQuestionMarkIconSide));
    EXPECT_NE(record->projectImage(), ProjectCenterImageManager::projectFileIcon());
    EXPECT_FALSE(manager().isRequestActive(record->uuid()));
    EXPECT_EQ(m_generator->generations(), 0);
    EXPECT_EQ(postsFor(record), 0);
}

TEST_F(ProjectCenterImageManagerTest, aRequestFromAnotherThreadBehavesLikeOneFromTheMainThread)
{
    const ProjectCenterProjectPtr record = project(QStringLiteral("Threaded"));
    ASSERT_TRUE(pumpUntil([&] { return postsFor(record) == 1; }));
    ASSERT_TRUE(settled(record));
    // With the picture still cached the request would be a hit, which posts nothing, and the wait
    // for a second post would time out.
    manager().imageCache().removeAllObjects();

    // The thread has ended before the main thread pumps, so the rest of the work cannot depend on
    // its being alive.
    std::thread([&] { manager().requestImageForProject(record); }).join();

    ASSERT_TRUE(pumpUntil([&] { return postsFor(record) == 2; }));
    EXPECT_EQ(m_generator->generations(), 2);
    EXPECT_EQ(picturePath(record), record->projectURL().toLocalFile());
    EXPECT_TRUE(m_postedOnMainThread);
}

TEST_F(ProjectCenterImageManagerTest, aThumbnailIsAwaitedTenSecondsThenTheSlotIsFreed)
{
    m_generator->setHold(true);
    const ProjectCenterProjectPtr record = project(QStringLiteral("Slow"));
    ASSERT_TRUE(pumpUntil([&] { return m_generator->held() == 1; }));
    pumpFor(30);
    const QImage icon = record->projectImage();

    // One millisecond short of the limit: 9999 leaves the request active and its slot taken, and
    // the next 1 makes 10000 and ends it.
    m_clock.advance(9999);
    pumpFor(30);
    EXPECT_TRUE(manager().isRequestActive(record->uuid()));
    EXPECT_FALSE(manager().waitForLoadingSlots(0));

    m_clock.advance(1);
    // Asked right after the advance, without pumping: the request ends with the clock step itself.
    EXPECT_FALSE(manager().isRequestActive(record->uuid()));
    EXPECT_TRUE(pumpUntil([] { return ProjectCenterImageManager::sharedManager().waitForLoadingSlots(0); }));

    // The late answer is dropped; a new request tries again.
    m_generator->answer();
    pumpFor(30);
    EXPECT_EQ(record->projectImage(), icon);
    EXPECT_EQ(postsFor(record), 0);
    m_generator->setHold(false);
    // A second generation shows that the timed-out request left nothing in the cache and does not
    // block a new one.
    record->refreshImage();
    ASSERT_TRUE(pumpUntil([&] { return postsFor(record) == 1; }));
    EXPECT_EQ(m_generator->generations(), 2);
}

TEST_F(ProjectCenterImageManagerTest, aCancelledOrFreedRecordGetsNoLateThumbnail)
{
    m_generator->setHold(true);
    const ProjectCenterProjectPtr cancelled = project(QStringLiteral("Cancelled"));
    ProjectCenterProjectPtr freed = project(QStringLiteral("Freed"));
    // Taken while the record lives and used later only to compare with the posted addresses.
    const void* freedAddress = freed.get();
    ASSERT_TRUE(pumpUntil([&] { return m_generator->held() == 2; }));

    manager().cancelImageRequestForProject(cancelled);
    // Drops the test's own reference while the generator still holds the completion, so the answer
    // arrives after the owner has let go.
    freed.reset();
    m_generator->answerAll();

    EXPECT_TRUE(pumpUntil([] { return ProjectCenterImageManager::sharedManager().waitForLoadingSlots(0); }));
    pumpFor(30);
    EXPECT_TRUE(picturePath(cancelled).isEmpty());
    EXPECT_EQ(postsFor(cancelled), 0);
    EXPECT_EQ(std::count(m_posts.begin(), m_posts.end(), freedAddress), 0);
}

TEST_F(ProjectCenterImageManagerTest, duringLaunchThumbnailWorkWaitsTheLaunchDelay)
{
    manager().setLaunchInProgress(true);
    const ProjectCenterProjectPtr record = project(QStringLiteral("Launch"));
    EXPECT_FALSE(record->projectImage().isNull());
    pumpFor(30);
    EXPECT_EQ(m_generator->generations(), 0);

    // 99 milliseconds must start nothing; the 1 added below completes the delay of 100.
    m_clock.advance(99);
    pumpFor(30);
    EXPECT_EQ(m_generator->generations(), 0);
    m_clock.advance(1);
    ASSERT_TRUE(pumpUntil([&] { return postsFor(record) == 1; }));
    manager().setLaunchInProgress(false);
}

TEST_F(ProjectCenterImageManagerTest, theProgramsGeneratorReadsThePackagesSavedPicture)
{
    // The fake is taken out before the program's generator is installed. TearDown puts back the
    // one found in SetUp, not this one.
    platform::ThumbnailGenerator::setShared(nullptr);
    ASSERT_TRUE(tavlocore::installThumbnailGenerator());
    const QString path = package(QStringLiteral("Saved"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/QuickLook")));
    // 1024 by 768 fitted into 256 is a quarter of each side, hence the 256 by 192 expected below.
    QImage saved(1024, 768, QImage::Format_ARGB32);
    saved.fill(Qt::magenta);
    ASSERT_TRUE(saved.save(path + QStringLiteral("/QuickLook/Thumbnail.png"), "PNG"));

    const ProjectCenterProjectPtr record = ProjectCenterProject::projectCenterProjectWithURL(QUrl::fromLocalFile(path));

    ASSERT_TRUE(pumpUntil([&] { return postsFor(record) == 1; }));
    const QImage picture = record->projectImage();
    // Fitted to 256 points at the screen's scale, in proportion.
    const qreal scale = picture.devicePixelRatio();
    EXPECT_EQ(picture.width(), qRound(256 * scale));
    EXPECT_EQ(picture.height(), qRound(192 * scale));
    EXPECT_EQ(QColor(picture.pixel(picture.width() / 2, picture.height() / 2)), QColor(Qt::magenta));
    // The cost is four bytes for each point, 196608 here, and does not grow with the screen's
    // scale although the picture's pixels do.
    EXPECT_EQ(manager().imageCache().totalCost(), 256 * 192 * 4);
}

TEST(ProjectCenterImageManagerKey, isThePathAndTheModificationTimeInSeconds)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.path() + QStringLiteral("/Key.tavlo");
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_TRUE(platform::FileSystem::setModificationTime(path, QDateTime::fromMSecsSinceEpoch(1700000000250)));

    // 1700000000250 milliseconds are 1700000000.25 seconds, written with six decimals. A path with
    // no file gets zero as its time instead of an empty key.
    EXPECT_EQ(ProjectCenterImageManager::cacheKeyForProjectPath(path), path + QStringLiteral("_1700000000.250000"));
    const QString gone = folder.path() + QStringLiteral("/Gone.tavlo");
    EXPECT_EQ(ProjectCenterImageManager::cacheKeyForProjectPath(gone), gone + QStringLiteral("_0.000000"));
}

TEST(ProjectCenterImageCache, dropsTheLeastRecentlyUsedPastEitherLimit)
{
    const QImage picture = TestThumbnailGenerator::pictureOf(QStringLiteral("x"));
    struct Step {
        char op; // 's' set, 'g' get
        const char* key;
        qint64 cost;
    };
    // Under the cost limit 4 + 4 + 4 = 12 exceeds 10, so a goes and 8 remain. A cost of 11 can
    // never fit and is refused without pushing a out. Replacing 4 by 6 and adding 4 gives exactly
    // 10, which is still allowed.
    const struct {
        const char* name;
        qint64 countLimit;
        qint64 costLimit;
        std::vector<Step> steps;
        QStringList kept;
        qint64 totalCost;
    } cases[] = {
        {"count", 2, 1000, {{'s', "a", 1}, {'s', "b", 1}, {'s', "c", 1}}, {"b", "c"}, 2},
        {"a read keeps an entry", 2, 1000, {{'s', "a", 1}, {'s', "b", 1}, {'g', "a", 0}, {'s', "c", 1}}, {"a", "c"}, 2},
        {"cost", 10, 10, {{'s', "a", 4}, {'s', "b", 4}, {'s', "c", 4}}, {"b", "c"}, 8},
        {"too costly for the whole cache", 10, 10, {{'s', "a", 4}, {'s', "big", 11}}, {"a"}, 4},
        {"a replaced entry counts once", 10, 10, {{'s', "a", 4}, {'s', "a", 6}, {'s', "b", 4}}, {"a", "b"}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectCenterImageCache cache(c.countLimit, c.costLimit);
        for (const Step& step : c.steps) {
            if (step.op == 's')
                cache.setObjectForKey(picture, QString::fromLatin1(step.key), step.cost);
            else
                cache.objectForKey(QString::fromLatin1(step.key));
        }
        QStringList kept;
        // These reads change the order of use as well, but no set follows, so they can evict
        // nothing. The fixed key order makes the list comparable.
        for (const char* key : {"a", "b", "c", "big"})
            if (!cache.objectForKey(QString::fromLatin1(key)).isNull())
                kept << QString::fromLatin1(key);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(cache.totalCost(), c.totalCost);
    }
}

TEST(ProjectCenterImageManagerLimits, defaultToTwoHundredEntriesAndFiftyMegabytes)
{
    EXPECT_EQ(ProjectCenterImageManager::sharedManager().imageCache().countLimit(), 200);
    // 52428800 is 50 times 1024 times 1024.
    EXPECT_EQ(ProjectCenterImageManager::sharedManager().imageCache().totalCostLimit(), 52428800);
}

} // namespace
