// The style galleries' previews: one generation per key and revisions,
// two at most at once, completions in joining order and only for receivers
// that still live, stale or failed pictures never kept, a style's pictures
// lost by its exact prefix; and the gallery's operations that make the
// sample, the preview identity and the page's own requests.
#include "GallerySourceListTestSupport.h"

#include "project/GalleryController.h"
#include "project/GalleryStylePreviewManager.h"

#include "controls/ImageView.h"
#include "controls/lists/CollectionViewItemBase.h"
#include "controls/lists/HVCollectionView.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/styles/TXStyleNotifications.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

using project::GalleryController;
using project::GalleryStylePreviewManager;

namespace {

// Renderings wait at the gate until the test opens it, counting how many
// run at once.
class GatedRenderer {
public:
    // The returned function keeps a pointer to this object, so the object must outlive every
    // rendering started with it. With fail set, each rendering passes the gate and then throws.
    GalleryStylePreviewManager::Renderer renderer(bool fail = false)
    {
        return [this, fail](const tavlocore::TXStyleable&, const QVariantMap& style) {
            // Counted before the gate, so a rendering that is waiting there already shows in
            // running() and started().
            const int now = ++m_running;
            ++m_started;
            // Raises the maximum without a lock. When the exchange fails, seen is reloaded with
            // the stored value and the test is made again: with now at 2 and seen at 1, another
            // thread storing 2 first makes seen 2 and ends the loop.
            int seen = m_mostAtOnce.load();
            while (now > seen && !m_mostAtOnce.compare_exchange_weak(seen, now)) {
            }
            {
                std::unique_lock lock(m_mutex);
                // The predicate covers spurious wake-ups and also a gate opened earlier, which
                // lets a late rendering straight through.
                m_opened.wait(lock, [this] { return m_open; });
            }
            // Lowered before the throw, so a failing rendering leaves the count as balanced as a
            // successful one.
            --m_running;
            if (fail)
                throw std::runtime_error("the pen ran dry");
            QImage image(4, 4, QImage::Format_ARGB32);
            // The picture takes its colour from the style, so one pixel tells which request's
            // style was drawn.
            image.fill(QColor(style.value(QStringLiteral("colour")).toString()));
            return image;
        };
    }
    // The gate stays open for good; a test that has to hold renderings back again needs another
    // GatedRenderer. Opening it twice changes nothing.
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_opened.notify_all();
    }
    int running() const { return m_running; }
    int started() const { return m_started; }
    int mostAtOnce() const { return m_mostAtOnce; }

private:
    // Guards m_open alone. The counters are atomic because the test reads them while pool threads
    // change them.
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
    std::atomic<int> m_running{0};
    std::atomic<int> m_started{0};
    std::atomic<int> m_mostAtOnce{0};
};

// Runs the event loop until the condition holds or five seconds pass. It serves to wait for a
// state reached while the gate is shut, when waiting for idle could not end. The condition is
// evaluated once more at the end, so one met at the last moment still counts.
bool spinUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return done();
}

// Goes through the notification rather than a method of the manager, so these tests also cover its
// subscription.
void postStyleModified(const QString& uuid)
{
    tavlocore::postStyleNotification(tavlocore::kTXStyleManagerStyleModified,
                                     {{tavlocore::kTXStyleManagerStyleUUIDKey, uuid}});
}

class GalleryStylePreviewManagerTest : public testing::Test {
protected:
    void TearDown() override
    {
        // A test that stopped early may have left renderings at the gate. It must open before the
        // wait, which otherwise could not finish.
        gate.open();
        manager.waitForIdle();
    }

    // A fresh sample, as the gallery's class operation makes one.
    static std::shared_ptr<const tavlocore::TXStyleable> sample() { return tavlocore::TXBaseShape::create(); }

    // The key has to match the one GatedRenderer reads for its fill.
    static QVariantMap styleOfColour(const char* colour)
    {
        return {{QStringLiteral("colour"), QString::fromLatin1(colour)}};
    }

    // Asks for the key; the answer lands in `into` (a null image for none).
    void request(const QString& key, std::vector<QImage>& into, QObject* receiver = nullptr,
                 const char* colour = "red")
    {
        // The style UUID is cut from the key up to the first bar, so the two agree:
        // "A|Shape||Shape|-1" gives "A". The completion keeps a reference to the caller's vector,
        // which must live until the answer has come.
        manager.requestImageForCacheKeyStyleUUIDStyleStyleableObjectCompletion(
            key, key.section(u'|', 0, 0), styleOfColour(colour), sample(), receiver,
            [&into](const QImage& image) { into.push_back(image); });
    }

    // Declared before the manager and therefore destroyed after it, since the manager's renderer
    // may point to the gate.
    GatedRenderer gate;
    GalleryStylePreviewManager manager;
};

// The gate stays shut while the second request is made, so the first generation is certain to be
// still under way and can be joined.
TEST_F(GalleryStylePreviewManagerTest, JoinedRequestsRenderOnceAndLaterOnesComeFromTheCache)
{
    manager.setRenderer(gate.renderer());
    std::vector<QImage> first;
    std::vector<QImage> second;
    // The key is the style UUID, a bar and the preview identifier, which has bars of its own: "A"
    // and "Shape||Shape|-1" give "A|Shape||Shape|-1".
    const QString key = GalleryStylePreviewManager::cacheKeyForStyleUUIDPreviewIdentifier(
        QStringLiteral("A"), QStringLiteral("Shape||Shape|-1"));
    EXPECT_EQ(key, QStringLiteral("A|Shape||Shape|-1"));
    request(key, first);
    request(key, second);
    EXPECT_EQ(manager.generationsStarted(), 1) << "the second joins the first";
    EXPECT_EQ(manager.generationsUnderWay(), 1);
    // With a generation under way for the current look, a further caller would join it, so making
    // a sample would be wasted work.
    EXPECT_FALSE(manager.needsSampleForKey(key, QStringLiteral("A")));
    gate.open();
    manager.waitForIdle();
    EXPECT_EQ(gate.started(), 1);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first.front().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(second.front(), first.front());
    EXPECT_EQ(manager.generationsUnderWay(), 0);

    std::vector<QImage> third;
    // The vector is checked before any event runs: an answer given inside the call would show up
    // here. The counts below stay at 1, which proves that the cache replied.
    request(key, third);
    EXPECT_TRUE(third.empty()) << "even a cached answer comes on a later turn";
    manager.waitForIdle();
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third.front().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(manager.generationsStarted(), 1);
    EXPECT_EQ(gate.started(), 1);
}

TEST_F(GalleryStylePreviewManagerTest, CompletionsRunInTheOrderTheyJoined)
{
    manager.setRenderer(gate.renderer());
    std::vector<int> order;
    QObject receiver;
    const QString key = QStringLiteral("A|Shape||Shape|-1");
    // Callers 1 and 3 have a receiver, 2 and 4 have none. All four join one generation, so
    // delivery that treated the two kinds apart would break the order 1, 2, 3, 4.
    for (int caller = 1; caller <= 4; ++caller)
        manager.requestImageForCacheKeyStyleUUIDStyleStyleableObjectCompletion(
            key, QStringLiteral("A"), styleOfColour("red"), sample(), caller % 2 ? &receiver : nullptr,
            [&order, caller](const QImage& image) {
                EXPECT_FALSE(image.isNull());
                order.push_back(caller);
            });
    gate.open();
    manager.waitForIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

// An empty function leaves nobody to hear the answer, so not even a generation may start.
TEST_F(GalleryStylePreviewManagerTest, ANullCompletionAsksForNothing)
{
    manager.setRenderer(gate.renderer());
    manager.requestImageForCacheKeyStyleUUIDStyleStyleableObjectCompletion(
        QStringLiteral("A|Shape||Shape|-1"), QStringLiteral("A"), styleOfColour("red"), sample(), nullptr, {});
    EXPECT_EQ(manager.generationsStarted(), 0);
    EXPECT_EQ(manager.generationsUnderWay(), 0);
}

TEST_F(GalleryStylePreviewManagerTest, AtMostTwoRenderingsRunAtOnceAtLowPriority)
{
    manager.setRenderer(gate.renderer());
    EXPECT_EQ(manager.renderingPool().objectName(), QStringLiteral("GalleryStylePreviewGeneration"));
    EXPECT_EQ(manager.renderingPool().threadPriority(), QThread::LowPriority);
    EXPECT_EQ(manager.renderingPool().maxThreadCount(), 2);
    std::vector<QImage> answers;
    // Six different styles give six keys, so none joins another: two run and four queue.
    for (int style = 0; style < 6; ++style)
        request(QStringLiteral("S%1|Shape||Shape|-1").arg(style), answers);
    ASSERT_TRUE(spinUntil([&] { return gate.running() == 2; }));
    // Gives a third rendering time to start if the limit did not hold, before the count is read
    // again.
    QThread::msleep(30);
    EXPECT_EQ(gate.running(), 2) << "the others wait their turn";
    gate.open();
    manager.waitForIdle();
    // The maximum covers the whole run, including the four that followed once the gate was open.
    EXPECT_EQ(gate.mostAtOnce(), 2);
    EXPECT_EQ(answers.size(), 6u);
    EXPECT_EQ(manager.cachedImageCount(), 6);
}

TEST_F(GalleryStylePreviewManagerTest, ACompletionForAReceiverThatWentDoesNothing)
{
    manager.setRenderer(gate.renderer());
    auto* leaving = new QObject;
    QObject staying;
    std::vector<QImage> toLeaving;
    std::vector<QImage> toStaying;
    const QString key = QStringLiteral("A|Shape||Shape|-1");
    // Both requests join one generation, so the loss of one receiver must not cost the other its
    // picture.
    request(key, toLeaving, leaving);
    request(key, toStaying, &staying);
    delete leaving;
    gate.open();
    manager.waitForIdle();
    EXPECT_TRUE(toLeaving.empty());
    ASSERT_EQ(toStaying.size(), 1u);
    EXPECT_FALSE(toStaying.front().isNull());

    // A cached answer too waits for its turn, and for its receiver.
    auto* alsoLeaving = new QObject;
    // Nothing is rendered this time: the answer is already cached, and the receiver goes in the
    // gap between the request and its later delivery.
    request(key, toLeaving, alsoLeaving);
    delete alsoLeaving;
    manager.waitForIdle();
    EXPECT_TRUE(toLeaving.empty());
}

TEST_F(GalleryStylePreviewManagerTest, AStyleLosesExactlyTheEntriesOfItsPrefix)
{
    gate.open();
    manager.setRenderer(gate.renderer());
    // Chosen to catch loose matching for "A": "AB" shares its first letter, "B|A" has it in second
    // place, and "a" differs in case. Only the first two keys belong to style "A".
    const QStringList keys{QStringLiteral("A|Shape||Shape|-1"), QStringLiteral("A|Text||Text|0"),
                           QStringLiteral("AB|Shape||Shape|-1"), QStringLiteral("B|A|Shape|-1"),
                           QStringLiteral("a|Shape||Shape|-1")};
    // One notification, the style it names and the keys that have to vanish; every other key must
    // stay.
    struct Case {
        const char* notification;
        QString uuid;
        QStringList gone;
    };
    const QString modified = tavlocore::kTXStyleManagerStyleModified;
    const QString removed = tavlocore::kTXStyleManagerStyleRemoved;
    const std::vector<Case> cases{
        {"modified", QStringLiteral("A"), {keys[0], keys[1]}},
        {"removed", QStringLiteral("A"), {keys[0], keys[1]}},
        {"modified", QStringLiteral("AB"), {keys[2]}},
        {"removed", QStringLiteral("B"), {keys[3]}},
        {"modified", QString(), {}},
        {"modified", QStringLiteral("Missing"), {}},
    };
    // Each round asks for all five keys again, so whatever the previous change removed is drawn
    // anew and every round starts from a full cache.
    for (const Case& change : cases) {
        std::vector<QImage> answers;
        for (const QString& key : keys)
            request(key, answers);
        manager.waitForIdle();
        ASSERT_EQ(manager.cachedImageCount(), int(keys.size()));
        // Read before the change because revisions add up over the rounds; the check below expects
        // exactly one more.
        const quint64 before = manager.revisionOfStyle(change.uuid);
        tavlocore::postStyleNotification(qstrcmp(change.notification, "modified") == 0 ? modified : removed,
                                         {{tavlocore::kTXStyleManagerStyleUUIDKey, change.uuid}});
        // Compares both ways: a listed key must have lost its picture and an unlisted one must
        // still have it.
        for (const QString& key : keys)
            EXPECT_EQ(manager.imageForCacheKey(key).isNull(), change.gone.contains(key))
                << change.notification << " " << change.uuid.toStdString() << ": " << key.toStdString();
        if (!change.uuid.isEmpty())
            EXPECT_EQ(manager.revisionOfStyle(change.uuid), before + 1);
    }
    // A removed style's revision stays, so that nothing drawn before it
    // went is ever taken for its look.
    EXPECT_EQ(manager.revisionOfStyle(QStringLiteral("A")), 2u);

    // A refresh names no style: it empties the whole cache and shows as one step of the cache's
    // own revision.
    const quint64 cacheBefore = manager.cacheRevision();
    tavlocore::postStyleNotification(tavlocore::kTXStyleManagerStylesRefreshed);
    EXPECT_EQ(manager.cachedImageCount(), 0);
    EXPECT_EQ(manager.cacheRevision(), cacheBefore + 1);
}

TEST_F(GalleryStylePreviewManagerTest, AChangeDuringARenderingDeliversNoneAndKeepsNothing)
{
    const QString key = QStringLiteral("Blue|Shape||Shape|-1");
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Each change has to make the running generation stale, whether it concerns the one style or
    // all of them.
    const std::vector<Case> cases{
        {"style modified", [] { postStyleModified(QStringLiteral("Blue")); }},
        {"style removed",
         [] {
             tavlocore::postStyleNotification(tavlocore::kTXStyleManagerStyleRemoved,
                                              {{tavlocore::kTXStyleManagerStyleUUIDKey, QStringLiteral("Blue")}});
         }},
        {"styles refreshed", [] { tavlocore::postStyleNotification(tavlocore::kTXStyleManagerStylesRefreshed); }},
    };
    for (const Case& change : cases) {
        // A new gate for each round, since an opened one does not shut again. The wait for idle
        // further down ends its renderings before it goes out of scope.
        GatedRenderer gated;
        manager.setRenderer(gated.renderer());
        // Empties the cache, so the blue picture of the previous round cannot answer the first
        // request of this one.
        manager.stylesRefreshed();
        std::vector<QImage> before;
        std::vector<QImage> after;
        // Red stands for the old look and blue, below, for the new one; the pixel shows later
        // which was kept.
        request(key, before, nullptr, "red");
        // The rendering is under way when the style changes.
        ASSERT_TRUE(spinUntil([&] { return gated.running() == 1; })) << change.name;
        change.change();
        // The old generation for this very key is still at the gate, yet it was started for an
        // earlier revision and can no longer be joined.
        EXPECT_TRUE(manager.needsSampleForKey(key, QStringLiteral("Blue"))) << change.name;
        const int started = manager.generationsStarted();
        request(key, after, nullptr, "blue");
        EXPECT_EQ(manager.generationsStarted(), started + 1) << change.name << ": a new look draws afresh";
        // Lets both renderings go, in either order. The stale red one must not overwrite the blue
        // one, even if it finishes last.
        gated.open();
        manager.waitForIdle();
        // The first caller is still answered, with a null image, rather than being left to wait or
        // given the outdated picture.
        ASSERT_EQ(before.size(), 1u) << change.name;
        EXPECT_TRUE(before.front().isNull()) << change.name;
        ASSERT_EQ(after.size(), 1u) << change.name;
        EXPECT_EQ(after.front().pixelColor(0, 0), QColor(Qt::blue)) << change.name;
        EXPECT_EQ(manager.imageForCacheKey(key).pixelColor(0, 0), QColor(Qt::blue)) << change.name;
        EXPECT_EQ(manager.cachedImageCount(), 1) << change.name;
    }
    // The last round's renderer points to a gate that no longer exists, so it is dropped before
    // the test ends.
    manager.setRenderer({});
}

TEST_F(GalleryStylePreviewManagerTest, AChangeAfterTheRenderingButBeforeItsDeliveryStillDeliversNone)
{
    gate.open();
    manager.setRenderer(gate.renderer());
    const QString key = QStringLiteral("Blue|Shape||Shape|-1");
    std::vector<QImage> answers;
    request(key, answers);
    // The rendering finishes and queues its delivery; the change comes first.
    ASSERT_TRUE(spinUntil([&] { return gate.started() == 1; }));
    // Blocks without running events, so a delivery queued for this thread cannot slip in before
    // the change below. The pool is exposed as const, hence the cast.
    const_cast<QThreadPool&>(manager.renderingPool()).waitForDone();
    // Arrives between the finished rendering and its delivery: the revision has moved on, so the
    // caller gets a null image instead of the picture.
    postStyleModified(QStringLiteral("Blue"));
    manager.waitForIdle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers.front().isNull());
    EXPECT_TRUE(manager.imageForCacheKey(key).isNull()) << "what was stored went with the change";
}

TEST_F(GalleryStylePreviewManagerTest, AFailedRenderingIsLoggedAndCompletesWithNone)
{
    QStringList logged;
    // The sink refers to a local list and is therefore taken off again before the checks, which
    // may leave the test early.
    platform::setLogSink([&logged](const QString& line) { logged.append(line); });
    manager.setRenderer(gate.renderer(true));
    gate.open();
    std::vector<QImage> answers;
    std::vector<QImage> joined;
    request(QStringLiteral("Broken|Shape||Shape|-1"), answers);
    // Joins the failing generation, which shows that a failure reaches every caller who waits, not
    // just the first.
    request(QStringLiteral("Broken|Shape||Shape|-1"), joined);
    manager.waitForIdle();
    platform::setLogSink({});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers.front().isNull());
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_TRUE(joined.front().isNull());
    EXPECT_EQ(manager.cachedImageCount(), 0) << "a later display asks again";
    EXPECT_TRUE(logged.contains(QStringLiteral("Unable to generate a preview for style Broken: the pen ran dry")))
        << logged.join(u'\n').toStdString();
}

TEST_F(GalleryStylePreviewManagerTest, WithoutASampleTheRequestStillCompletesWithNone)
{
    manager.setRenderer(gate.renderer());
    std::vector<QImage> answers;
    // The object is null, as when no sample could be made. The caller still hears once, with a
    // null image, and the renderer is not called.
    manager.requestImageForCacheKeyStyleUUIDStyleStyleableObjectCompletion(
        QStringLiteral("A|Odd||||-1"), QStringLiteral("A"), styleOfColour("red"), nullptr, nullptr,
        [&answers](const QImage& image) { answers.push_back(image); });
    manager.waitForIdle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers.front().isNull());
    EXPECT_EQ(gate.started(), 0);
    EXPECT_EQ(manager.cachedImageCount(), 0);
}

TEST_F(GalleryStylePreviewManagerTest, ChangesFromAnotherThreadWhileRenderingLeaveItConsistent)
{
    // No gate here: renderings have to start and finish while the other thread keeps changing
    // styles.
    manager.setRenderer([](const tavlocore::TXStyleable&, const QVariantMap&) {
        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(Qt::green);
        return image;
    });
    std::atomic<bool> stop{false};
    std::thread changer([&] {
        // Every fifth turn refreshes everything and the others change one of the seven styles
        // asked for below: turn 0 refreshes, turns 1 to 4 change S1 to S4, turn 5 refreshes, turn
        // 6 changes S6.
        for (int turn = 0; !stop; ++turn) {
            if (turn % 5 == 0)
                manager.stylesRefreshed();
            else
                manager.styleChanged(QStringLiteral("S%1").arg(turn % 7));
            std::this_thread::yield();
        }
    });
    // Counts calls and not pictures, because a change at the wrong moment may rightly turn an
    // answer into a null image.
    int answered = 0;
    const int asked = 200;
    // 200 requests over seven keys ask for each key 28 or 29 times, so joining, cached answers and
    // stale generations can all occur.
    for (int n = 0; n < asked; ++n)
        manager.requestImageForCacheKeyStyleUUIDStyleStyleableObjectCompletion(
            QStringLiteral("S%1|Shape||Shape|-1").arg(n % 7), QStringLiteral("S%1").arg(n % 7), styleOfColour("green"),
            sample(), nullptr, [&answered](const QImage&) { ++answered; });
    // Idle has to be reached while the changes go on. Only then is the thread stopped, and it is
    // joined before the manager can go away.
    manager.waitForIdle();
    stop = true;
    changer.join();
    EXPECT_EQ(answered, asked) << "every caller hears once";
    EXPECT_EQ(manager.generationsUnderWay(), 0);
}

TEST(GalleryControllerStylePreviewsTest, TheIdentityNamesClassLayoutSpecificStyleAndDisplay)
{
    const auto shape = tavlocore::TXBaseShape::create();
    const auto text = tavlocore::TXTextFigure::create();
    const auto otherText = tavlocore::TXTextFigure::create();
    const auto drawing = tavlocore::TXBaseDrawing::create();
    const auto list = tavlocore::TXCollectionFigure::create(
        QString(), tavlocore::TXCollectionLayout::layoutForKind(tavlocore::TXCollectionLayoutKind::List));
    const auto map = tavlocore::TXCollectionFigure::create(
        QString(), tavlocore::TXCollectionLayout::layoutForKind(tavlocore::TXCollectionLayoutKind::Mindmap));

    // Splitting at the bars gives four parts: class, collection layout, specific-style fragment
    // and display. Empty parts keep their place, so the positions hold for every kind of object.
    const QStringList textParts = GalleryController::stylePreviewIdentifierForStyleableObject(text.get()).split(u'|');
    ASSERT_EQ(textParts.size(), 4);
    EXPECT_EQ(textParts[0], QStringLiteral("TXTextFigure"));
    EXPECT_TRUE(textParts[1].isEmpty()) << "no collection";
    EXPECT_EQ(textParts[2], text->keyFragmentForSpecificStyle());
    EXPECT_EQ(textParts[3], QString::number(text->displayingAs()));
    // Two separate figures with the same traits share one identifier, and so one cached preview
    // per style.
    EXPECT_EQ(GalleryController::stylePreviewIdentifierForStyleableObject(otherText.get()),
              GalleryController::stylePreviewIdentifierForStyleableObject(text.get()));

    // Plain figures and idea spaces end in "|-1".
    for (const tavlocore::TXStyleable* plain :
         {static_cast<const tavlocore::TXStyleable*>(shape.get()), static_cast<const tavlocore::TXStyleable*>(drawing.get()),
          static_cast<const tavlocore::TXStyleable*>(list.get())}) {
        // For these the third part is empty and the last is -1, as they have neither a
        // specific-style fragment nor a display of their own.
        const QString identifier = GalleryController::stylePreviewIdentifierForStyleableObject(plain);
        EXPECT_TRUE(identifier.endsWith(QStringLiteral("|-1"))) << identifier.toStdString();
        const QStringList parts = identifier.split(u'|');
        ASSERT_EQ(parts.size(), 4);
        EXPECT_TRUE(parts[2].isEmpty()) << identifier.toStdString();
    }

    const QStringList listParts = GalleryController::stylePreviewIdentifierForStyleableObject(list.get()).split(u'|');
    const QStringList mapParts = GalleryController::stylePreviewIdentifierForStyleableObject(map.get()).split(u'|');
    EXPECT_FALSE(listParts[1].isEmpty());
    EXPECT_NE(listParts[1], mapParts[1]) << "each layout draws its own preview";
    EXPECT_NE(GalleryController::stylePreviewIdentifierForStyleableObject(shape.get()),
              GalleryController::stylePreviewIdentifierForStyleableObject(text.get()));
    // An empty identifier is the answer for no object.
    EXPECT_TRUE(GalleryController::stylePreviewIdentifierForStyleableObject(nullptr).isEmpty());

    // Asset figures of one class differ by their specific-style fragment
    // and their display.
    const auto keyed = tavlocore::TXTextFigure::create();
    // Same class and display as the plain text figure; the fragment alone has to tell them apart.
    keyed->setOverrideKeyFragmentForSpecificStyle(QStringLiteral("Image"));
    EXPECT_NE(GalleryController::stylePreviewIdentifierForStyleableObject(keyed.get()),
              GalleryController::stylePreviewIdentifierForStyleableObject(text.get()));
    // Left with the display it was created with, while its twin is switched to preview.
    const auto asIcon = tavlocore::TXAssetFigure::create();
    const auto asPreview = tavlocore::TXAssetFigure::create();
    asPreview->setDisplayingAs(tavlocore::kTXDisplayingAsPreview);
    EXPECT_NE(GalleryController::stylePreviewIdentifierForStyleableObject(asIcon.get()),
              GalleryController::stylePreviewIdentifierForStyleableObject(asPreview.get()));
}

// What the shared manager's renderer saw of the samples it drew.
struct SeenSample {
    // Kept for comparing with the caller's object and not to be dereferenced: nothing here keeps
    // the sample alive after its rendering.
    const tavlocore::TXStyleable* address = nullptr;
    QString identifier;
    QString text;
    QString keyFragment;
    // Stays at -1 for a sample that is no asset figure.
    int displayingAs = -1;
    tavlocore::TXCollectionLayoutKind layoutKind = tavlocore::TXCollectionLayoutKind::Unknown;
    const void* layout = nullptr;
    bool onMainThread = true;
};

// The shared manager outlives each test, so every test puts a recording renderer in and takes it
// out again.
class SharedManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        GalleryStylePreviewManager::sharedManager().setRenderer(
            [this](const tavlocore::TXStyleable& sample, const QVariantMap&) {
                // The facts are copied out while the sample is being drawn, on the pool, and
                // checked later by the test.
                SeenSample seen;
                seen.address = &sample;
                seen.identifier = GalleryController::stylePreviewIdentifierForStyleableObject(&sample);
                seen.onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
                // The casts are independent of each other: a text figure counts both as a base
                // figure and as an asset figure, and so fills text, fragment and display.
                if (const auto* figure = dynamic_cast<const tavlocore::TXBaseFigure*>(&sample))
                    seen.text = figure->activeProcessedPlainText();
                if (const auto* asset = dynamic_cast<const tavlocore::TXAssetFigure*>(&sample)) {
                    seen.keyFragment = asset->keyFragmentForSpecificStyle();
                    seen.displayingAs = asset->displayingAs();
                }
                // A collection without a layout leaves the kind at Unknown and the pointer null.
                if (const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(&sample);
                    collection && collection->layout()) {
                    seen.layoutKind = collection->layout()->layoutKind();
                    seen.layout = collection->layout();
                }
                {
                    // Two samples may be drawn at once, so the list is appended to under the lock.
                    std::lock_guard lock(m_mutex);
                    m_seen.push_back(seen);
                }
                QImage image(3, 3, QImage::Format_ARGB32);
                image.fill(Qt::magenta);
                return image;
            });
    }
    void TearDown() override
    {
        // The renderer refers to this fixture, so running renderings must end before it is
        // replaced and the fixture goes.
        GalleryStylePreviewManager::sharedManager().waitForIdle();
        GalleryStylePreviewManager::sharedManager().setRenderer({});
    }

    // Returns a copy made under the lock, which the test can walk through without holding it.
    std::vector<SeenSample> seen()
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

    // Pictures in the shared cache survive from test to test; a new style UUID keeps an earlier
    // one from answering in place of a rendering.
    static QString freshUUID() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

    std::mutex m_mutex;
    std::vector<SeenSample> m_seen;
};

TEST_F(SharedManagerTest, TheSampleIsANewObjectOfTheClassWithItsDisplayTraits)
{
    const auto text = tavlocore::TXTextFigure::create();
    // Text of the caller's own, which must not turn up in the sample; the fragment and the
    // display, in contrast, must be taken over.
    text->setActiveText(tavlocore::TXAttributedString(QStringLiteral("My own words"), text->activeTextAttributes()));
    text->setOverrideKeyFragmentForSpecificStyle(QStringLiteral("Image"));
    const auto asset = tavlocore::TXAssetFigure::create();
    asset->setDisplayingAs(tavlocore::kTXDisplayingAsPreview);
    const auto list = tavlocore::TXCollectionFigure::create(
        QString(), tavlocore::TXCollectionLayout::layoutForKind(tavlocore::TXCollectionLayoutKind::List));
    const auto drawing = tavlocore::TXBaseDrawing::create();
    const QVariantMap style{{tavlocore::kTXStyleFillColor, QColor(Qt::magenta)}};
    QObject receiver;
    int answered = 0;
    // One style picture for each of the four kinds, every one under its own UUID, so none joins or
    // reuses another.
    for (const tavlocore::TXStyleable* object :
         {static_cast<const tavlocore::TXStyleable*>(text.get()), static_cast<const tavlocore::TXStyleable*>(asset.get()),
          static_cast<const tavlocore::TXStyleable*>(list.get()), static_cast<const tavlocore::TXStyleable*>(drawing.get())})
        GalleryController::requestImageForStyleUUIDForStyleForStyleableObjectCompletion(
            freshUUID(), style, object, &receiver, [&answered](const QImage& image) {
                EXPECT_FALSE(image.isNull());
                ++answered;
            });
    GalleryStylePreviewManager::sharedManager().waitForIdle();
    EXPECT_EQ(answered, 4);
    // Two draw at once: the samples are told apart by their preview
    // identities, each that of the object it stands for.
    std::map<QString, SeenSample> samples;
    for (const SeenSample& sample : seen()) {
        EXPECT_FALSE(sample.onMainThread) << "drawn only on the pool";
        samples[sample.identifier] = sample;
    }
    ASSERT_EQ(samples.size(), 4u);
    // A missing identity is reported as a failure here and answered with an empty record, so the
    // checks below go on without touching the end of the map.
    const auto of = [&samples](const tavlocore::TXStyleable& object) {
        const auto found = samples.find(GalleryController::stylePreviewIdentifierForStyleableObject(&object));
        EXPECT_NE(found, samples.end()) << GalleryController::stylePreviewIdentifierForStyleableObject(&object).toStdString();
        return found == samples.end() ? SeenSample() : found->second;
    };

    // A different address shows that a new object was drawn and not the caller's.
    EXPECT_NE(of(*text).address, text.get());
    EXPECT_TRUE(of(*text).text.isEmpty()) << "the caller's own text stays out of the shared preview";
    EXPECT_EQ(of(*text).keyFragment, QStringLiteral("Image"));

    EXPECT_NE(of(*asset).address, asset.get());
    EXPECT_EQ(of(*asset).displayingAs, tavlocore::kTXDisplayingAsPreview);

    EXPECT_NE(of(*list).address, list.get());
    EXPECT_EQ(of(*list).layoutKind, tavlocore::TXCollectionLayoutKind::List);
    // Same kind but another layout object, so that the pool thread does not share the caller's
    // layout.
    EXPECT_NE(of(*list).layout, static_cast<const void*>(list->layout())) << "a fresh layout of the same kind";

    EXPECT_NE(of(*drawing).address, drawing.get());
}

TEST_F(SharedManagerTest, APreviewIsDrawnFromASampleAndTheObjectStaysAsItWas)
{
    GalleryStylePreviewManager& shared = GalleryStylePreviewManager::sharedManager();
    // Takes out the recording renderer set in SetUp, so the manager's own drawing is used and
    // really applies the style to a figure.
    shared.setRenderer({});
    const auto shape = tavlocore::TXBaseShape::create();
    shape->setupWithDefaultStyle();
    shape->setBounds(QRectF(10, 10, 80, 40));
    // Remembered to show that drawing with a magenta fill leaves the caller's shape as it was.
    const QColor before = shape->fillColor();
    const QVariantMap style{{tavlocore::kTXStyleFillColor, QColor(Qt::magenta)}};
    const QString uuid = freshUUID();
    QObject receiver;
    std::vector<QImage> answers;
    GalleryController::requestImageForStyleUUIDForStyleForStyleableObjectCompletion(
        uuid, style, shape.get(), &receiver, [&answers](const QImage& image) { answers.push_back(image); });
    EXPECT_TRUE(answers.empty());
    shared.waitForIdle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers.front().isNull());
    EXPECT_EQ(shape->fillColor(), before) << "only the sample took the style";
    // The lookup goes by style UUID and preview identity, and finds the same picture that was
    // delivered.
    EXPECT_EQ(GalleryController::cachedImageForStyleUUIDForStyleableObject(uuid, shape.get()), answers.front());

    // Without a UUID, a style or an object: none, on a later turn.
    struct Case {
        QString uuid;
        QVariantMap style;
        const tavlocore::TXStyleable* object;
    };
    // Each case leaves out one of the three. The second uses the UUID just drawn: an empty style
    // gives a null image although a picture is cached for it.
    for (const Case& missing : {Case{QString(), style, shape.get()}, Case{uuid, QVariantMap(), shape.get()},
                                Case{uuid, style, nullptr}}) {
        std::vector<QImage> none;
        GalleryController::requestImageForStyleUUIDForStyleForStyleableObjectCompletion(
            missing.uuid, missing.style, missing.object, &receiver,
            [&none](const QImage& image) { none.push_back(image); });
        EXPECT_TRUE(none.empty());
        shared.waitForIdle();
        ASSERT_EQ(none.size(), 1u);
        EXPECT_TRUE(none.front().isNull());
    }
}

// A host that answers nothing optional.
class BareHost : public project::EmbeddedGalleryControllerDelegate {
public:
    // Null, so the pages of these tests have to work without a project window.
    project::ProjectController* projectController() const override { return nullptr; }
    void closeWindow() override {}
};

// Made by hand and put in no page's list, which is what the tests on unlisted items depend on.
std::shared_ptr<project::GalleryStyleDataItem> styleItem(const QString& uuid)
{
    auto item = std::make_shared<project::GalleryStyleDataItem>();
    item->uuid = uuid;
    item->title = QStringLiteral("Style");
    item->style = {{tavlocore::kTXStyleFillColor, QColor(Qt::cyan)}};
    return item;
}

TEST_F(SharedManagerTest, APageWithNeitherIdeaSpacesNorAFilterClassRequestsNothing)
{
    BareHost host;
    std::unique_ptr<GalleryController> page(GalleryController::embeddedGalleryControllerWithDelegate(&host));
    ASSERT_FALSE(page->showingIdeaSpaces());
    ASSERT_TRUE(page->galleryFilterFigureClass().isNull());
    EXPECT_FALSE(page->stylePreviewTemplate());
    // The shared manager counts across tests, so the number is compared with its value just before
    // the request.
    const int started = GalleryStylePreviewManager::sharedManager().generationsStarted();
    const auto item = styleItem(freshUUID());
    page->requestImageForStyleDataItem(item);
    // The mark is not set when nothing was asked for; otherwise the item would look as if it were
    // waiting for good.
    EXPECT_FALSE(item->loadingImage);
    GalleryStylePreviewManager::sharedManager().waitForIdle();
    EXPECT_EQ(GalleryStylePreviewManager::sharedManager().generationsStarted(), started);
    EXPECT_TRUE(seen().empty());
    EXPECT_TRUE(item->image.isNull());
}

TEST_F(SharedManagerTest, AnIdeaSpacePageRequestsOnceAndLeavesAnItemNoLongerListedAlone)
{
    BareHost host;
    std::unique_ptr<GalleryController> page(GalleryController::embeddedGalleryControllerWithDelegate(&host));
    page->setShowingIdeaSpaces(true);
    const std::shared_ptr<tavlocore::TXStyleable> first = page->stylePreviewTemplate();
    ASSERT_TRUE(dynamic_cast<tavlocore::TXBaseDrawing*>(first.get()));
    EXPECT_NE(first, page->stylePreviewTemplate()) << "a fresh one each time";
    // The sample is a throwaway drawing and has no undo manager to record changes in.
    EXPECT_FALSE(static_cast<tavlocore::TXBaseDrawing&>(*first).undoManager());

    // The item is in no list the page shows: it is not touched, but it may
    // be asked for again.
    const auto item = styleItem(freshUUID());
    page->requestImageForStyleDataItem(item);
    EXPECT_TRUE(item->loadingImage);
    // Made while loadingImage is still set, and for that reason ignored.
    page->requestImageForStyleDataItem(item);
    GalleryStylePreviewManager::sharedManager().waitForIdle();
    EXPECT_EQ(seen().size(), 1u) << "a loading item is not asked for twice";
    // The picture is dropped because the item is not listed, but the mark is cleared, or the item
    // could not be requested again.
    EXPECT_FALSE(item->loadingImage);
    EXPECT_TRUE(item->image.isNull());

    // An item with a picture is not asked for.
    const auto shown = styleItem(freshUUID());
    // Any image that is not null will do; its pixels do not matter.
    shown->image = QImage(2, 2, QImage::Format_ARGB32);
    page->requestImageForStyleDataItem(shown);
    EXPECT_FALSE(shown->loadingImage);
    GalleryStylePreviewManager::sharedManager().waitForIdle();
    EXPECT_EQ(seen().size(), 1u);
}

TEST_F(SharedManagerTest, AFigurePageSamplesItsFilterClassWithTheTemplateFiguresTraits)
{
    BareHost host;
    std::unique_ptr<GalleryController> page(GalleryController::embeddedGalleryControllerWithDelegate(&host));
    // A name, a test whether a layout belongs to the class, and a maker of new layouts. The
    // sample's list layout can come from the maker.
    const project::GalleryLayoutClass listLayout{
        QStringLiteral("TXListLayout"),
        [](const tavlocore::TXCollectionLayout& layout) {
            return layout.layoutKind() == tavlocore::TXCollectionLayoutKind::List;
        },
        [] { return tavlocore::TXCollectionLayout::layoutForKind(tavlocore::TXCollectionLayoutKind::List); }};

    // The last argument is empty: no figure class is excluded.
    page->setupForFiguresOfClassLayoutClassDisallowedFigureClass(
        project::GalleryFigureClass::of<tavlocore::TXCollectionFigure>(QStringLiteral("TXCollectionFigure")), listLayout,
        {});
    const auto collectionSample = page->stylePreviewTemplate();
    const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(collectionSample.get());
    ASSERT_TRUE(collection);
    ASSERT_TRUE(collection->layout());
    EXPECT_EQ(collection->layout()->layoutKind(), tavlocore::TXCollectionLayoutKind::List);
    const auto again = page->stylePreviewTemplate();
    EXPECT_NE(again, collectionSample) << "a fresh one each time";
    // The layout is new along with the figure, so two samples never draw with a common layout
    // object.
    EXPECT_NE(static_cast<const tavlocore::TXCollectionFigure&>(*again).layout(), collection->layout());

    // The layout filter only goes to a collection figure.
    page->setupForFiguresOfClassLayoutClassDisallowedFigureClass(
        project::GalleryFigureClass::of<tavlocore::TXBaseShape>(QStringLiteral("TXBaseShape")), listLayout, {});
    // The same layout filter is still passed, but a shape has no layout to take it, so the sample
    // is a plain shape.
    const auto shapeSample = page->stylePreviewTemplate();
    const auto* shape = dynamic_cast<const tavlocore::TXBaseFigure*>(shapeSample.get());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->kind(), tavlocore::TXFigureKind::Shape);

    // The figure the page was set up for lends its display traits (plain
    // figures' pages show text figures).
    const auto asset = tavlocore::TXTextFigure::create();
    asset->setDisplayingAs(tavlocore::kTXDisplayingAsPreview);
    asset->setOverrideKeyFragmentForSpecificStyle(QStringLiteral("Image"));
    // Replaces the shape filter set above; from here on the samples follow this figure.
    page->setupForFigure(asset);
    const auto assetSample = page->stylePreviewTemplate();
    const auto* sampleAsset = dynamic_cast<const tavlocore::TXAssetFigure*>(assetSample.get());
    ASSERT_TRUE(sampleAsset);
    EXPECT_NE(sampleAsset, asset.get());
    EXPECT_EQ(sampleAsset->keyFragmentForSpecificStyle(), QStringLiteral("Image"));
    EXPECT_EQ(sampleAsset->displayingAs(), tavlocore::kTXDisplayingAsPreview);
    // Equal identities mean that the page and a direct request for the figure use the same cache
    // entry.
    EXPECT_EQ(GalleryController::stylePreviewIdentifierForStyleableObject(sampleAsset),
              GalleryController::stylePreviewIdentifierForStyleableObject(asset.get()))
        << "the page's previews are those of the figure it was set up for";

    // The page's request draws such a sample on the pool.
    const auto item = styleItem(freshUUID());
    page->requestImageForStyleDataItem(item);
    EXPECT_TRUE(item->loadingImage);
    GalleryStylePreviewManager::sharedManager().waitForIdle();
    EXPECT_FALSE(item->loadingImage);
    // One rendering in all: the samples made above by stylePreviewTemplate were not drawn.
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen().front().displayingAs, tavlocore::kTXDisplayingAsPreview);
}

TEST_F(SharedManagerTest, APageThatWentHearsNothing)
{
    BareHost host;
    auto* page = GalleryController::embeddedGalleryControllerWithDelegate(&host);
    page->setShowingIdeaSpaces(true);
    // Shared by the test, so the item can still be examined after the page is gone.
    const auto item = styleItem(freshUUID());
    page->requestImageForStyleDataItem(item);
    ASSERT_TRUE(item->loadingImage);
    // Deleted between request and delivery. The page is the receiver, so its completion is dropped
    // instead of running on a destroyed object.
    delete page;
    GalleryStylePreviewManager::sharedManager().waitForIdle();
    EXPECT_TRUE(item->loadingImage) << "no one is left to clear it";
    EXPECT_TRUE(item->image.isNull());
}

// The page's own style grid: the items shown ask for their previews, and a
// preview reaches its item and the grid's cell only while the item is still
// listed.
class GalleryPageStylePreviews : public gallery_test::GallerySourceListFixture {
protected:
    void TearDown() override
    {
        // The wait comes first, so that outstanding previews are delivered while the page still
        // exists; the base fixture closes it afterwards.
        GalleryStylePreviewManager::sharedManager().waitForIdle();
        gallery_test::GallerySourceListFixture::TearDown();
    }

    void addMasterStyles(project::GalleryController& shown, int count)
    {
        auto& styles = tavlocore::TXStyleManager::styleManager();
        // Starts from the full style of a real drawing and changes the fill alone, so each added
        // look is complete.
        auto look = tavlocore::TXBaseDrawing::createWithDefaultLayer()->currentStyle();
        for (int n = 0; n < count; ++n) {
            // Hues of 0, 40, 80 and so on make the looks differ. Qt takes hues from 0 to 359, so
            // up to nine styles stay in range.
            look.insert(tavlocore::kTXStyleFillColor, QColor::fromHsv(n * 40, 180, 220));
            // An empty UUID means that the style was not added. The fatal check ends this helper,
            // not the calling test.
            ASSERT_FALSE(styles
                             .addMasterStyleToProjectInGroupWithNameWithStyle(
                                 *window->project(), shown.keyForStyleGroup(), QStringLiteral("Look %1").arg(n), look)
                             .isEmpty());
        }
    }

    static QString mastersStyles()
    {
        return QStringLiteral("[%1] <styles>").arg(project::GalleryController::mastersTitle());
    }

    // Null both for an index out of range and for an item that is no style, so callers check the
    // result before using it.
    static std::shared_ptr<project::GalleryStyleDataItem> styleAt(const project::GalleryController& shown, int index)
    {
        return std::dynamic_pointer_cast<project::GalleryStyleDataItem>(shown.galleryAllDataItems().value(index));
    }
};

TEST_F(GalleryPageStylePreviews, AShownStyleGetsItsPreviewInItsItemAndItsCell)
{
    project::GalleryController& shown = openPage(true, project::GalleryContentStyles, project::GalleryCompletionApplyStyle);
    addMasterStyles(shown, 3);
    // The styles were added after the page opened, so its source list is read again before the
    // masters' row is selected.
    shown.refresh();
    select(mastersStyles());
    ASSERT_EQ(shown.galleryAllDataItems().size(), 3);
    // Lays out the grid, so that the cells exist and the items shown ask for their previews
    // without any request by the test.
    shown.galleryCollectionView()->tile();
    GalleryStylePreviewManager::sharedManager().waitForIdle();

    for (int index = 0; index < 3; ++index) {
        const auto item = styleAt(shown, index);
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->loadingImage);
        ASSERT_FALSE(item->image.isNull()) << item->title.toStdString();
        // The template is a new object each time; the cached picture is found because its
        // identity, not its address, makes the key.
        EXPECT_EQ(item->image, GalleryController::cachedImageForStyleUUIDForStyleableObject(
                                   item->uuid, shown.stylePreviewTemplate().get()));
        // The picture has to reach the cell as well as the item, as the grid shows what its cell
        // holds.
        controls::CollectionViewItemBase* cell = shown.galleryCollectionView()->itemAtIndexPath({0, index});
        ASSERT_TRUE(cell && cell->imageView());
        EXPECT_EQ(cell->imageView()->image(), item->image) << item->title.toStdString();
    }
}

TEST_F(GalleryPageStylePreviews, APreviewForAListReloadedMeanwhileLeavesTheNewItemsToAskAgain)
{
    project::GalleryController& shown = openPage(true, project::GalleryContentStyles, project::GalleryCompletionApplyStyle);
    addMasterStyles(shown, 2);
    shown.refresh();
    select(mastersStyles());
    ASSERT_EQ(shown.galleryAllDataItems().size(), 2);
    const auto before = styleAt(shown, 0);
    ASSERT_TRUE(before);
    // Asked for directly, so a request by the old item is outstanding when the list is replaced.
    shown.requestImageForStyleDataItem(before);
    // The list is made anew before the preview comes.
    shown.reloadImageBrowser();
    ASSERT_EQ(shown.galleryAllDataItems().size(), 2);
    const auto after = styleAt(shown, 0);
    ASSERT_TRUE(after);
    // Same place and style but another object: the pending answer belongs to an item that is no
    // longer listed.
    ASSERT_NE(after, before);
    GalleryStylePreviewManager::sharedManager().waitForIdle();
    // The old item's mark is cleared even so; just the picture is withheld from it.
    EXPECT_FALSE(before->loadingImage);
    EXPECT_TRUE(before->image.isNull()) << "an item no longer listed is not touched";
    // The new item takes the cached picture the next time it is asked for.
    shown.requestImageForStyleDataItem(after);
    GalleryStylePreviewManager::sharedManager().waitForIdle();
    EXPECT_FALSE(after->image.isNull());
}

} // namespace
