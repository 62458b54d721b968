// The style galleries' previews: one rendering per key, two at most at
// once, completions only for receivers that still live, and pictures lost
// when their style changes; and the gallery's class operations that make
// the sample and the preview identity.
#include "project/GalleryController.h"
#include "project/GalleryStylePreviewManager.h"

#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/styles/TXStyleNotifications.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <condition_variable>
#include <mutex>

using project::GalleryController;
using project::GalleryStylePreviewManager;

namespace {

// Renderings wait at the gate until the test opens it, counting how many
// run at once.
class GatedRenderer {
public:
    GalleryStylePreviewManager::Renderer renderer(bool fail = false)
    {
        return [this, fail](const tavlocore::TXStyleable&, const QVariantMap& style) {
            const int now = ++m_running;
            int seen = m_mostAtOnce.load();
            while (now > seen && !m_mostAtOnce.compare_exchange_weak(seen, now)) {
            }
            {
                std::unique_lock lock(m_mutex);
                m_opened.wait(lock, [this] { return m_open; });
            }
            --m_running;
            if (fail)
                throw std::runtime_error("the pen ran dry");
            QImage image(4, 4, QImage::Format_ARGB32);
            image.fill(QColor(style.value(QStringLiteral("colour")).toString()));
            return image;
        };
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_opened.notify_all();
    }
    int running() const { return m_running; }
    int mostAtOnce() const { return m_mostAtOnce; }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
    std::atomic<int> m_running{0};
    std::atomic<int> m_mostAtOnce{0};
};

class GalleryStylePreviewManagerTest : public testing::Test {
protected:
    void TearDown() override
    {
        gate.open();
        manager.waitForIdle();
    }

    // A fresh sample, as the gallery's class operation makes one.
    static std::shared_ptr<const tavlocore::TXStyleable> sample() { return tavlocore::TXBaseShape::create(); }

    static QVariantMap styleOfColour(const char* colour)
    {
        return {{QStringLiteral("colour"), QString::fromLatin1(colour)}};
    }

    // Asks for the key; the answer lands in `into` (a null image for none).
    void request(const QString& key, std::vector<QImage>& into, QObject* receiver = nullptr,
                 const char* colour = "red")
    {
        manager.requestImageForKey(key, key.section(u'|', 0, 0), styleOfColour(colour), sample(), receiver,
                                   [&into](const QImage& image) { into.push_back(image); });
    }

    static bool spinUntil(const std::function<bool()>& done)
    {
        QDeadlineTimer deadline(5000);
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        return done();
    }

    GatedRenderer gate;
    GalleryStylePreviewManager manager;
};

TEST_F(GalleryStylePreviewManagerTest, OneRenderingPerKeyAndLaterRequestsComeFromTheCache)
{
    manager.setRenderer(gate.renderer());
    std::vector<QImage> first;
    std::vector<QImage> second;
    const QString key = GalleryStylePreviewManager::cacheKeyForStyleUUIDPreviewIdentifier(
        QStringLiteral("A"), QStringLiteral("Shape||Shape|-1"));
    EXPECT_EQ(key, QStringLiteral("A|Shape||Shape|-1"));
    request(key, first);
    request(key, second);
    EXPECT_EQ(manager.renderingsStarted(), 1) << "the second only waits";
    EXPECT_FALSE(manager.needsSampleForKey(key));
    gate.open();
    manager.waitForIdle();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first.front().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(second.front(), first.front());

    std::vector<QImage> third;
    request(key, third);
    EXPECT_TRUE(third.empty()) << "even a cached answer comes on a later turn";
    manager.waitForIdle();
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third.front().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(manager.renderingsStarted(), 1);
}

TEST_F(GalleryStylePreviewManagerTest, AtMostTwoRenderingsRunAtOnceAtLowPriority)
{
    manager.setRenderer(gate.renderer());
    EXPECT_EQ(manager.renderingPool().objectName(), QStringLiteral("GalleryStylePreviewGeneration"));
    EXPECT_EQ(manager.renderingPool().threadPriority(), QThread::LowPriority);
    std::vector<QImage> answers;
    for (int style = 0; style < 6; ++style)
        request(QStringLiteral("S%1|Shape||Shape|-1").arg(style), answers);
    ASSERT_TRUE(spinUntil([&] { return gate.running() == 2; }));
    QThread::msleep(30);
    EXPECT_EQ(gate.running(), 2) << "the others wait their turn";
    gate.open();
    manager.waitForIdle();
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
    request(key, toLeaving, alsoLeaving);
    delete alsoLeaving;
    manager.waitForIdle();
    EXPECT_TRUE(toLeaving.empty());
}

TEST_F(GalleryStylePreviewManagerTest, AStyleChangedOrRemovedLosesItsPicturesAndARefreshLosesAll)
{
    gate.open();
    manager.setRenderer(gate.renderer());
    std::vector<QImage> answers;
    const QString blue = QStringLiteral("Blue|Shape||Shape|-1");
    const QString blueText = QStringLiteral("Blue|Text||Text|0");
    const QString green = QStringLiteral("Green|Shape||Shape|-1");
    const QString blueish = QStringLiteral("Blueish|Shape||Shape|-1");
    for (const QString& key : {blue, blueText, green, blueish})
        request(key, answers);
    manager.waitForIdle();
    ASSERT_EQ(manager.cachedImageCount(), 4);

    const QString greenUUID = QStringLiteral("Green");
    tavlocore::postStyleNotification(tavlocore::kTXStyleManagerStyleModified,
                                     {{tavlocore::kTXStyleManagerStyleUUIDKey, QStringLiteral("Blue")}});
    EXPECT_TRUE(manager.cachedImageForKey(blue).isNull());
    EXPECT_TRUE(manager.cachedImageForKey(blueText).isNull()) << "every preview identity of the style";
    EXPECT_FALSE(manager.cachedImageForKey(green).isNull());
    EXPECT_FALSE(manager.cachedImageForKey(blueish).isNull()) << "a UUID that begins alike is another style";

    tavlocore::postStyleNotification(tavlocore::kTXStyleManagerStyleRemoved,
                                     {{tavlocore::kTXStyleManagerStyleUUIDKey, greenUUID}});
    EXPECT_TRUE(manager.cachedImageForKey(green).isNull());
    EXPECT_FALSE(manager.cachedImageForKey(blueish).isNull());

    tavlocore::postStyleNotification(tavlocore::kTXStyleManagerStylesRefreshed);
    EXPECT_EQ(manager.cachedImageCount(), 0);
}

TEST_F(GalleryStylePreviewManagerTest, ARenderingOfAStyleChangedMeanwhileAnswersNoneAndIsNotKept)
{
    manager.setRenderer(gate.renderer());
    std::vector<QImage> before;
    std::vector<QImage> after;
    const QString key = QStringLiteral("Blue|Shape||Shape|-1");
    request(key, before, nullptr, "red");
    tavlocore::postStyleNotification(tavlocore::kTXStyleManagerStyleModified,
                                     {{tavlocore::kTXStyleManagerStyleUUIDKey, QStringLiteral("Blue")}});
    EXPECT_TRUE(manager.needsSampleForKey(key)) << "a new request draws the new look";
    request(key, after, nullptr, "blue");
    EXPECT_EQ(manager.renderingsStarted(), 2);
    gate.open();
    manager.waitForIdle();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_TRUE(before.front().isNull());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.front().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(manager.cachedImageForKey(key).pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(GalleryStylePreviewManagerTest, AFailedRenderingIsLoggedAndCompletesWithNone)
{
    QStringList logged;
    platform::setLogSink([&logged](const QString& line) { logged.append(line); });
    manager.setRenderer(gate.renderer(true));
    gate.open();
    std::vector<QImage> answers;
    request(QStringLiteral("Broken|Shape||Shape|-1"), answers);
    manager.waitForIdle();
    platform::setLogSink({});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers.front().isNull());
    EXPECT_EQ(manager.cachedImageCount(), 0) << "a later display asks again";
    EXPECT_TRUE(logged.contains(QStringLiteral("Unable to generate a preview for style Broken: the pen ran dry")))
        << logged.join(u'\n').toStdString();
}

TEST(GalleryControllerStylePreviewsTest, TheIdentityNamesClassLayoutSpecificStyleAndDisplay)
{
    const auto shape = tavlocore::TXBaseShape::create();
    const auto text = tavlocore::TXTextFigure::create();
    const auto otherText = tavlocore::TXTextFigure::create();
    const auto drawing = tavlocore::TXBaseDrawing::create();
    const auto list = tavlocore::TXCollectionFigure::create(QString(), 
        tavlocore::TXCollectionLayout::layoutForKind(tavlocore::TXCollectionLayoutKind::List));
    const auto map = tavlocore::TXCollectionFigure::create(QString(), 
        tavlocore::TXCollectionLayout::layoutForKind(tavlocore::TXCollectionLayoutKind::Mindmap));

    const QStringList textParts = GalleryController::stylePreviewIdentifierForStyleableObject(text.get()).split(u'|');
    ASSERT_EQ(textParts.size(), 4);
    EXPECT_FALSE(textParts[0].isEmpty());
    EXPECT_TRUE(textParts[1].isEmpty()) << "no collection";
    EXPECT_EQ(textParts[2], text->keyForSpecificStyle());
    EXPECT_EQ(textParts[3], QString::number(text->displayingAs()));
    EXPECT_EQ(GalleryController::stylePreviewIdentifierForStyleableObject(otherText.get()),
              GalleryController::stylePreviewIdentifierForStyleableObject(text.get()));

    const QStringList drawingParts =
        GalleryController::stylePreviewIdentifierForStyleableObject(drawing.get()).split(u'|');
    ASSERT_EQ(drawingParts.size(), 4);
    EXPECT_TRUE(drawingParts[2].isEmpty());
    EXPECT_EQ(drawingParts[3], QStringLiteral("-1"));

    const QStringList listParts = GalleryController::stylePreviewIdentifierForStyleableObject(list.get()).split(u'|');
    const QStringList mapParts = GalleryController::stylePreviewIdentifierForStyleableObject(map.get()).split(u'|');
    EXPECT_FALSE(listParts[1].isEmpty());
    EXPECT_NE(listParts[1], mapParts[1]) << "each layout draws its own preview";
    EXPECT_NE(GalleryController::stylePreviewIdentifierForStyleableObject(shape.get()),
              GalleryController::stylePreviewIdentifierForStyleableObject(text.get()));
    EXPECT_TRUE(GalleryController::stylePreviewIdentifierForStyleableObject(nullptr).isEmpty());
}

TEST(GalleryControllerStylePreviewsTest, APreviewIsDrawnFromASampleAndTheObjectStaysAsItWas)
{
    GalleryStylePreviewManager& shared = GalleryStylePreviewManager::sharedPreviewManager();
    const auto shape = tavlocore::TXBaseShape::create();
    shape->setupWithDefaultStyle();
    shape->setBounds(QRectF(10, 10, 80, 40));
    const QColor before = shape->fillColor();
    const QVariantMap style{{tavlocore::kTXStyleFillColor, QColor(Qt::magenta)}};
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QObject receiver;
    std::vector<QImage> answers;
    GalleryController::requestImageForStyleUUIDForStyleForStyleableObjectCompletion(
        uuid, style, shape.get(), &receiver, [&answers](const QImage& image) { answers.push_back(image); });
    shared.waitForIdle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers.front().isNull());
    EXPECT_EQ(shape->fillColor(), before) << "only the sample took the style";
    EXPECT_EQ(GalleryController::cachedImageForStyleUUIDForStyleableObject(uuid, shape.get()), answers.front());

    // Without a UUID, a style or an object: none, on a later turn.
    struct Case {
        QString uuid;
        QVariantMap style;
        const tavlocore::TXStyleable* object;
    };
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

} // namespace
