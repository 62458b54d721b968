/*
 * Checks loading of drawings that are large enough to be decoded on another thread. A request
 * either returns its drawing at once or reports itself as pending and calls back later from the
 * event loop, so the tests have to process events before they can expect a call. Requests for the
 * same item join the load already running, which the count of storage reads makes visible. Closed
 * windows, closed projects and unreadable data must each end without a wrong call.
 */
#include "LibraryTestSupport.h"

#include "support/EventLoopWait.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace tavlocore;
using librarytest::Project;

namespace {

// An idea space stored large enough to be decoded in the background.
struct LargeIdeaSpace : Project {
    static constexpr int kFigures = 4000;

    LargeIdeaSpace()
    {
        // Held only by this local, so the drawing is released when the constructor ends. If it
        // stayed in use, a later request would be given the loaded one and nothing would run in
        // the background.
        const auto created = manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Large"), nullptr, -1);
        item = library->assetWithUUID(created->assetUUID());
        for (int index = 0; index < kFigures; ++index) {
            auto note = TXTextFigure::create();
            // Sixty notes to a row: number 61 is in column 1 of row 1, at (120, 60).
            note->setBounds(QRectF((index % 60) * 120.0, (index / 60) * 60.0, 100, 40));
            note->setActiveText(TXAttributedString(QStringLiteral("Note number %1").arg(index)));
            created->topLayer()->addFigure(note);
        }
        EXPECT_TRUE(manager->saveDrawingOnSuccessClearEdits(created, true));
        // Guards the premise of the tests: below this size a load would not be pending.
        EXPECT_GE(storage->stored.value(item->uuid()).size(), TXOrganizerItemManager::kBackgroundLoadBytes);
        // Forgets reads made while setting up, so the tests count only their own.
        storage->reads = 0;
    }

    // Runs the event loop until the condition holds.
    static bool waitFor(const std::function<bool()>& condition)
    {
        QDeadlineTimer deadline(tavlo::test::kPatientWaitMilliseconds);
        // Callbacks are delivered only while events are processed, so sleeping here would wait in
        // vain. The deadline turns a call that never comes into a failure instead of a hang.
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asked once more, since the last turn may have fulfilled the condition just as time ran
        // out.
        return condition();
    }

    TXAssetPointer item;
};

} // namespace

// Two requests for the same item, one without and one with a context object, are served by a
// single load, and both receive the same drawing object, not two decoded copies.
TEST(TXOrganizerDrawingLoadTest, RequestsDuringABackgroundLoadShareItsOneRead)
{
    LargeIdeaSpace space;
    std::vector<std::shared_ptr<TXBaseDrawing>> handed;
    const auto record = [&handed](const std::shared_ptr<TXBaseDrawing>& drawing) { handed.push_back(drawing); };
    const auto first = space.manager->loadDrawingWithAssetInBackground(space.item, nullptr, record);
    EXPECT_TRUE(first.pending);
    EXPECT_FALSE(first.drawing);
    EXPECT_TRUE(space.manager->isLoadingDrawingWithAsset(space.item));
    QObject context;
    const auto second = space.manager->loadDrawingWithAssetInBackground(space.item, &context, record);
    EXPECT_TRUE(second.pending) << "the second request waits for the same load";

    ASSERT_TRUE(LargeIdeaSpace::waitFor([&] { return handed.size() == 2; }));
    ASSERT_TRUE(handed[0]);
    EXPECT_EQ(handed[0], handed[1]);
    EXPECT_EQ(handed[0]->numberOfFigures(), LargeIdeaSpace::kFigures);
    EXPECT_EQ(handed[0]->assetUUID(), space.item->uuid());
    EXPECT_EQ(space.storage->reads, 1);
    EXPECT_FALSE(space.manager->isLoadingDrawingWithAsset(space.item));
    EXPECT_EQ(space.manager->useCountOfDrawingWithAsset(space.item), 0) << "a background load counts no use";
    // The drawing is still held in handed, so a direct load finds it and the read count stays at
    // one.
    EXPECT_EQ(space.manager->loadDrawingWithAsset(space.item), handed[0]);
    EXPECT_EQ(space.storage->reads, 1);
}

// A direct load cannot return without a drawing, so it waits for the load under way instead of
// starting its own. The request that was waiting is still answered, but later, so its callback
// never runs in the middle of someone else's call.
TEST(TXOrganizerDrawingLoadTest, ALoadOnTheMainThreadWaitsForTheBackgroundOne)
{
    LargeIdeaSpace space;
    std::shared_ptr<TXBaseDrawing> handed;
    bool called = false;
    ASSERT_TRUE(space.manager
                    ->loadDrawingWithAssetInBackground(space.item, nullptr,
                                                       [&](const std::shared_ptr<TXBaseDrawing>& drawing) {
                                                           handed = drawing;
                                                           called = true;
                                                       })
                    .pending);
    const auto loaded = space.manager->loadDrawingWithAsset(space.item);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->numberOfFigures(), LargeIdeaSpace::kFigures);
    EXPECT_EQ(space.storage->reads, 1) << "nothing is read twice";
    EXPECT_FALSE(called) << "the waiting request hears of it from the event loop, not inside the load";
    ASSERT_TRUE(LargeIdeaSpace::waitFor([&] { return called; }));
    EXPECT_EQ(handed, loaded);
}

TEST(TXOrganizerDrawingLoadTest, WhatNeedsNoWaiting)
{
    LargeIdeaSpace space;
    bool called = false;
    const auto note = [&called](const std::shared_ptr<TXBaseDrawing>&) { called = true; };
    const auto small = space.manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Small"), nullptr, -1);
    const auto smallItem = space.library->assetWithUUID(small->assetUUID());
    ASSERT_TRUE(space.manager->saveDrawingOnSuccessClearEdits(small, true));
    const std::weak_ptr<TXBaseDrawing> released = small;
    const auto smallLoad = space.manager->loadDrawingWithAssetInBackground(smallItem, nullptr, note);
    EXPECT_FALSE(smallLoad.pending) << "a small drawing is decoded at once";
    EXPECT_TRUE(smallLoad.drawing);

    // Keeping this pointer keeps the drawing loaded, which is what lets the next request be
    // answered without waiting.
    const auto loaded = space.manager->loadDrawingWithAsset(space.item);
    const auto again = space.manager->loadDrawingWithAssetInBackground(space.item, nullptr, note);
    EXPECT_FALSE(again.pending);
    EXPECT_EQ(again.drawing, loaded) << "a loaded drawing is handed out as it is";

    const auto folder = space.manager->createFolderWithTitleParentAtIndex(QStringLiteral("F"), nullptr, -1);
    // A folder has no drawing: the request is not pending, and its result is empty.
    const auto none = space.manager->loadDrawingWithAssetInBackground(folder, nullptr, note);
    EXPECT_FALSE(none.pending);
    EXPECT_FALSE(none.drawing);
    // Gives a callback that was queued by mistake the chance to run, so the check after it means
    // something.
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

// Two ways in which a requester can vanish: its context object is destroyed, or the whole project
// goes while the load is running.
TEST(TXOrganizerDrawingLoadTest, ALoadOutlivingItsRequestersIsDroppedSafely)
{
    auto space = std::make_unique<LargeIdeaSpace>();
    bool goneContextCalled = false;
    auto context = std::make_unique<QObject>();
    ASSERT_TRUE(space->manager
                    ->loadDrawingWithAssetInBackground(space->item, context.get(),
                                                       [&](const std::shared_ptr<TXBaseDrawing>&) {
                                                           goneContextCalled = true;
                                                       })
                    .pending);
    context.reset();
    bool otherCalled = false;
    // Joins the same load without a context. Once this one has been called the load is over, so
    // the silence of the first callback is final and not just early.
    space->manager->loadDrawingWithAssetInBackground(space->item, nullptr,
                                                     [&](const std::shared_ptr<TXBaseDrawing>&) { otherCalled = true; });
    ASSERT_TRUE(LargeIdeaSpace::waitFor([&] { return otherCalled; }));
    EXPECT_FALSE(goneContextCalled) << "a window closed meanwhile hears nothing";

    // The project closes while its idea space loads.
    space = std::make_unique<LargeIdeaSpace>();
    bool closedCalled = false;
    ASSERT_TRUE(space->manager
                    ->loadDrawingWithAssetInBackground(space->item, nullptr,
                                                       [&](const std::shared_ptr<TXBaseDrawing>&) { closedCalled = true; })
                    .pending);
    // Destroys the manager while its load may still be running on the pool's thread.
    space.reset();
    // First lets the worker finish, then delivers whatever it queued. The other way round, a late
    // result would go unseen and the check would prove nothing.
    QThreadPool::globalInstance()->waitForDone();
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_FALSE(closedCalled);
}

TEST(TXOrganizerDrawingLoadTest, ADamagedLargeDrawingIsReportedAsNone)
{
    LargeIdeaSpace space;
    // Just large enough to go to the background, but not decodable, so the failure arises there
    // and has to travel back through the callback.
    space.storage->stored.insert(space.item->uuid(), QByteArray(TXOrganizerItemManager::kBackgroundLoadBytes, 'x'));
    bool called = false;
    // Starts with a real drawing, so finding null afterwards proves that the callback passed null.
    std::shared_ptr<TXBaseDrawing> handed = TXBaseDrawing::createWithDefaultLayer();
    ASSERT_TRUE(space.manager
                    ->loadDrawingWithAssetInBackground(space.item, nullptr,
                                                       [&](const std::shared_ptr<TXBaseDrawing>& drawing) {
                                                           handed = drawing;
                                                           called = true;
                                                       })
                    .pending);
    ASSERT_TRUE(LargeIdeaSpace::waitFor([&] { return called; }));
    EXPECT_FALSE(handed);
    EXPECT_FALSE(space.manager->loadDrawingWithAsset(space.item)) << "the stored bytes stay unreadable";
}
