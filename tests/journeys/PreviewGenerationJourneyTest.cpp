// Idea-space previews made while a project is open: the automatic run on
// the clock with its slow-down and pause, the manual run behind the progress
// window with Cancel and the requests that queue behind it, closing during
// a run, and a canvas that stays usable while a large idea space renders.
#include "CanvasJourneyFixture.h"

#include "controls/ProgressWindow.h"
#include "platform/Log.h"
#include "project/PreviewRenderWorker.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <QPushButton>

namespace tavlo::journeys {
namespace {

using tavlocore::TXAssetPointer;

// Watches the progress windows the manual runs show, once per window.
class ProgressWindowWatcher : public QObject {
public:
    // Each callback gets the window and its running number, starting at 1. The callbacks in these
    // tests hold references to locals of the test body, so the watcher has to be declared after
    // what it captures.
    explicit ProgressWindowWatcher(std::function<void(controls::ProgressWindow*, int)> shown)
        : m_shown(std::move(shown))
    {
        // Filtering on the application catches windows the manual run creates by itself, which a
        // test has no pointer to beforehand. The application must exist before a watcher is built.
        qApp->installEventFilter(this);
    }
    ~ProgressWindowWatcher() override { qApp->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    // Show reaches the filter while the call that opened the window is still on the stack. A
    // request made in the callback therefore falls inside the run, which is how the tests below
    // queue or cancel work without a timer.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<controls::ProgressWindow*>(watched);
        // The mark lives on the window, not here, so a window that is hidden and shown again is
        // counted once, while a new window brings a new count.
        if (window && event->type() == QEvent::Show && !window->property("previewsSeen").toBool()) {
            window->setProperty("previewsSeen", true);
            m_shown(window, ++m_count);
        }
        // Passing the event on lets the window finish showing as usual.
        return false;
    }

private:
    std::function<void(controls::ProgressWindow*, int)> m_shown;
    int m_count = 0;
};

class PreviewGenerationJourney : public CanvasJourney {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the defaults and the log sink are
        // changed only while the base fixture stands.
        CanvasJourney::SetUp();
        defaults().setBoolForKey(true, QStringLiteral("Preview Generator Log"));
        // The sink captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        platform::setLogSink([this](const QString& line) { log.append(line); });
    }

    void TearDown() override
    {
        // Some tests end with a render under way: the quick and moderate throttle cases stop just
        // after the second step began. The worker finishes first, then its result is delivered,
        // and only then does the sink go, so late log lines still find a live fixture.
        project::PreviewRenderWorker::shared().waitForIdle();
        QApplication::processEvents();
        platform::setLogSink({});
        defaults().removeObjectForKey(QStringLiteral("Preview Generator Log"));
        // The Markdown test leaves "onClose" under this key. Left in place, it would keep the
        // question from being asked in a later test.
        defaults().removeObjectForKey(QStringLiteral("Regenerate Previews Master Markdown Changed"));
        CanvasJourney::TearDown();
    }

    // A saved project with the idea spaces "Ideas", "Two" and "Three" of
    // `figures` shapes each, opened in a window in front. The runs take them
    // in the library's order, which the tests do not rely on.
    void openProject(int figures = 3)
    {
        const QString path = folder.filePath(QStringLiteral("Previews.tavlo"));
        ASSERT_TRUE(makeProjectPackage(path, [figures](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            // "Ideas" is not made here because the new package already holds it. The two added
            // drawings are closed at once and filled in the next loop, together with "Ideas".
            for (const char* title : {"Two", "Three"})
                organizer->closeDrawing(
                    organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1));
            for (const TXAssetPointer& asset :
                 project.assetLibrary()->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace)) {
                auto drawing = organizer->loadDrawingWithAsset(asset);
                for (int i = 0; i < figures; ++i) {
                    auto shape = tavlocore::TXBaseShape::create();
                    shape->setupWithDefaultStyle();
                    // Shapes stand in rows of 100, 12 apart and 10 wide, so they never overlap.
                    // Shape 0 covers (20, 20) to (30, 30), and shape 250 falls in column 50 of row
                    // 2, at (620, 44). The click in the last test relies on this.
                    shape->setBounds(QRectF(20 + (i % 100) * 12, 20 + (i / 100) * 12, 10, 10));
                    drawing->topLayer()->addFigure(shape);
                }
                organizer->saveDrawingOnSuccessClearEdits(drawing, true, nullptr);
                organizer->closeDrawing(drawing);
            }
        }));
        launch({QUrl::fromLocalFile(path)});
        controller = frontController();
        ASSERT_TRUE(controller);
        document = controller->projectDocument();
        activate(controller->window());
    }

    // Gives the first idea space with exactly this title, or null when there is none.
    TXAssetPointer ideaSpace(const char* title) const
    {
        for (const TXAssetPointer& asset :
             document->project()->assetLibrary()->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace))
            if (asset->title() == QLatin1String(title))
                return asset;
        return nullptr;
    }

    // The worker's result comes in; run-loop performs stay where the clock is.
    static void receiveRender()
    {
        // Waiting comes before processing events: the other way round, the events could be handled
        // before the worker had a result to deliver.
        project::PreviewRenderWorker::shared().waitForIdle();
        QApplication::processEvents();
    }

    // Turns log lines into short entries in the order they were logged. "Generating preview for
    // idea space Two (...)" gives "preview" from its second word and "Two" from the text between "
    // for idea space " and " (", joined as "preview Two". A title that itself contains " (" would
    // be cut short.
    QStringList generated() const
    {
        QStringList lines;
        for (const QString& line : log)
            if (line.startsWith(QStringLiteral("Generating ")))
                lines.append(line.section(QLatin1Char(' '), 1, 1) + QLatin1Char(' ')
                             + line.section(QStringLiteral(" for idea space "), 1).section(QStringLiteral(" ("), 0, 0));
        return lines;
    }

    // Grows for the whole test and is never cleared, so counts taken from generated() are running
    // totals.
    QStringList log;
    // Set by openProject and not owned here. Closing the project can leave both pointers dangling,
    // so a test that closes must not use them afterwards.
    project::ProjectController* controller = nullptr;
    project::ProjectDocument* document = nullptr;
};

struct ThrottleCase {
    const char* name;
    // Time the test clock is moved between the start of a render and the receipt of its result.
    qint64 renderMilliseconds;
    // -1: automatic runs pause for the session.
    qint64 nextStepAfterMilliseconds;
};

// GoogleTest finds this overload by argument-dependent lookup and names the case in failure
// messages instead of dumping the bytes of the struct.
void PrintTo(const ThrottleCase& row, std::ostream* os)
{
    *os << row.name;
}

class PreviewThrottleJourney : public PreviewGenerationJourney, public testing::WithParamInterface<ThrottleCase> {};

// A render of 200 ms lets the next step follow at the next turn of the run loop, one of 990 ms
// holds it back for 250 ms, and one of 1000 ms ends the automatic runs for the session.
TEST_P(PreviewThrottleJourney, TheTimeAnIdeaSpaceTookSetsTheNextStep)
{
    const ThrottleCase& row = GetParam();
    openProject();
    ASSERT_FALSE(document->isPreviewUpdateInProgress());
    clock.advance(2000);
    ASSERT_TRUE(document->isPreviewUpdateInProgress());
    ASSERT_TRUE(controller->automaticPreviewUpdateQueue());
    // One of the three idea spaces has left the queue and is being rendered, so two wait.
    EXPECT_EQ(controller->automaticPreviewUpdateQueue()->size(), 2);

    // The clock moves before the result is received, so the step is measured as having taken this
    // long. Received first, it would appear to have taken no time.
    clock.advance(row.renderMilliseconds);
    receiveRender();
    ASSERT_EQ(generated().size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    // The entry reads like "preview Two", and the part after the first space is the title. It is
    // taken from the log because the library's order decides which idea space comes first.
    const QString first = generated().constFirst().section(QLatin1Char(' '), 1);
    EXPECT_FALSE(ideaSpace(first.toUtf8().constData())->doesPreviewImageFileNeedUpdating());
    if (row.nextStepAfterMilliseconds < 0) {
        EXPECT_TRUE(document->isAutomaticPreviewUpdatePausedForSession());
        EXPECT_FALSE(document->isPreviewUpdateInProgress());
        EXPECT_EQ(log.filter(QStringLiteral("Pausing automatic preview generation after idea space %1 (").arg(first))
                      .size(),
                  1);
        // The figure can be matched exactly because the duration comes from the test clock: 1000
        // ms is written as 1.00.
        EXPECT_EQ(log.filter(QStringLiteral("took 1.00 seconds")).size(), 1);
        // Paused for the session: arming again does nothing.
        controller->scheduleAutomaticPreviewUpdate();
        clock.advance(5000);
        // After 5000 ms, well past the 2000 ms that started the first run, the same two idea
        // spaces are still waiting.
        EXPECT_EQ(controller->assetsNeedingPreviewUpdateThumbnailsOnly(false).size(), 2);
        return;
    }
    // For the moderate case the clock stops at 249 ms with the queue untouched, and the single
    // millisecond below completes the 250. The quick case skips this, since its delay of 0 would
    // move the clock by -1.
    if (row.nextStepAfterMilliseconds > 0) {
        clock.advance(row.nextStepAfterMilliseconds - 1);
        ASSERT_TRUE(controller->automaticPreviewUpdateQueue());
        EXPECT_EQ(controller->automaticPreviewUpdateQueue()->size(), 2);
    }
    // The next step waits for its turn of the run loop.
    clock.advance(1);
    ASSERT_TRUE(controller->automaticPreviewUpdateQueue());
    EXPECT_EQ(controller->automaticPreviewUpdateQueue()->size(), 1);
}

// 990 and 1000 stand on either side of the point where the runs pause. The names become part of
// the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Durations, PreviewThrottleJourney,
                         testing::Values(ThrottleCase{"Quick", 200, 0}, ThrottleCase{"Moderate", 990, 250},
                                         ThrottleCase{"Slow", 1000, -1}),
                         [](const testing::TestParamInfo<ThrottleCase>& info) { return std::string(info.param.name); });

TEST_F(PreviewGenerationJourney, TheAutomaticRunDoesEveryIdeaSpaceOnceAndRewritesThePackageThumbnail)
{
    openProject();
    clock.advance(2000);
    // Each pass takes in one result and lets the next step begin. Advancing by 0 runs what is due
    // without letting time pass, so no render counts as slow and the throttle stays out of the
    // way.
    for (int step = 0; step < 3; ++step) {
        receiveRender();
        clock.advance(0);
    }
    receiveRender();
    EXPECT_FALSE(document->isPreviewUpdateInProgress());
    QStringList made = generated();
    // Sorted because the order of the idea spaces is the library's own.
    made.sort();
    EXPECT_EQ(made, (QStringList{"preview Ideas", "preview Three", "preview Two"}));
    EXPECT_TRUE(controller->assetsNeedingPreviewUpdateThumbnailsOnly(false).isEmpty());
    // Nothing left: a second run finds nothing and changes nothing.
    controller->scheduleAutomaticPreviewUpdate();
    clock.advance(2000);
    EXPECT_FALSE(document->isPreviewUpdateInProgress());
    EXPECT_EQ(generated().size(), 3);
}

TEST_F(PreviewGenerationJourney, RequestsMadeDuringAManualRunFollowItInOrderOnceEach)
{
    openProject();
    const TXAssetPointer ideas = ideaSpace("Ideas");
    const TXAssetPointer two = ideaSpace("Two");
    const TXAssetPointer three = ideaSpace("Three");
    // The first window belongs to the run for "Ideas". The four requests made there return false
    // and lead to three further runs, because the second full run merges with the one already
    // queued. Although thumbnails were requested first, their run is expected last.
    ProgressWindowWatcher watcher([&](controls::ProgressWindow*, int count) {
        if (count == 1) {
            // Thumbnails, a full preview run and one idea space, asked for
            // while the first run is under way.
            EXPECT_FALSE(controller->updateThumbnails());
            EXPECT_FALSE(controller->updatePreviews());
            EXPECT_FALSE(controller->updatePreviewsThumbnailsOnlyOnlyAsset(false, two));
            EXPECT_FALSE(controller->updatePreviews());
        } else if (count == 3) {
            // An edit during the single idea space's run leaves a thumbnail
            // for the thumbnail run to do.
            auto drawing = document->project()->organizerItemManager()->loadDrawingWithAsset(three);
            // "Three" had its preview made in the full run just before, so this edit is what puts
            // it out of date again and gives the thumbnail run something to do.
            drawing->topLayer()->figures().front()->setBounds(QRectF(1, 1, 30, 30));
            document->project()->organizerItemManager()->closeDrawing(drawing);
        }
    });
    // The call returns after the queued runs have finished too, which is why the window count can
    // be checked on the next line.
    EXPECT_TRUE(controller->updatePreviewsThumbnailsOnlyOnlyAsset(false, ideas));
    EXPECT_EQ(watcher.count(), 4);
    // The single idea space, the full run (the other two), the idea space
    // asked for, then the thumbnail left to do.
    QStringList made = generated();
    ASSERT_EQ(made.size(), 5);
    // Entries 1 and 2 are the full run and are sorted by themselves, because their order is the
    // library's. The entries around them must keep their exact places.
    QStringList fullRun = made.mid(1, 2);
    fullRun.sort();
    EXPECT_EQ(made.constFirst(), QStringLiteral("preview Ideas"));
    EXPECT_EQ(fullRun, (QStringList{"preview Three", "preview Two"}));
    EXPECT_EQ(made.mid(3), (QStringList{"preview Two", "thumbnail Three"}));
    EXPECT_FALSE(document->isPreviewUpdateInProgress());
}

TEST_F(PreviewGenerationJourney, CancelStopsAfterTheCurrentIdeaSpaceAndDropsQueuedRequests)
{
    openProject();
    ProgressWindowWatcher watcher([&](controls::ProgressWindow* window, int) {
        EXPECT_EQ(window->cancelButton()->isVisible(), true);
        // The click lands while the window is being shown, before the first idea space is done.
        // That one is still completed, and the thumbnail request made after the click never gets a
        // window.
        window->cancelButton()->click();
        EXPECT_FALSE(controller->updateThumbnails());
    });
    // A cancelled run returns false, where the completed one in the test above returns true.
    EXPECT_FALSE(controller->updatePreviews());
    EXPECT_EQ(watcher.count(), 1);
    EXPECT_EQ(generated().size(), 1);
    EXPECT_EQ(log.filter(QStringLiteral("Aborting preview generation because the user cancelled")).size(), 1);
    EXPECT_EQ(controller->assetsNeedingPreviewUpdateThumbnailsOnly(false).size(), 2);
    EXPECT_FALSE(document->isPreviewUpdateInProgress());
}

TEST_F(PreviewGenerationJourney, TheMenuCommandRegeneratesEveryPreview)
{
    openProject();
    ASSERT_TRUE(choose(QStringLiteral("generateMissingIdeaSpacePreviews:")));
    // The manual run is over when the menu command returns, so no receiveRender is needed before
    // counting.
    EXPECT_EQ(generated().size(), 3);
    EXPECT_TRUE(controller->assetsNeedingPreviewUpdateThumbnailsOnly(false).isEmpty());
    // Nothing missing now; regenerating redoes all of them. The user is
    // back in the window once the progress window has gone.
    activate(controller->window());
    ASSERT_TRUE(choose(QStringLiteral("generateMissingIdeaSpacePreviews:")));
    EXPECT_EQ(generated().size(), 3);
    activate(controller->window());
    ASSERT_TRUE(choose(QStringLiteral("regenerateAllIdeaSpacePreviews:")));
    // The total is 3 from the first command, 0 from the second and 3 from the regeneration.
    EXPECT_EQ(generated().size(), 6);
}

TEST_F(PreviewGenerationJourney, ChangedMarkdownStylesAskOnceAndRegenerateWhenTheProjectCloses)
{
    // A remembered answer would suppress the question, so the key is cleared before the project
    // opens.
    defaults().removeObjectForKey(QStringLiteral("Regenerate Previews Master Markdown Changed"));
    openProject();
    // With every preview brought up to date first, the three found out of date further down can
    // only come from the style change.
    ASSERT_TRUE(choose(QStringLiteral("generateMissingIdeaSpacePreviews:")));
    ASSERT_EQ(generated().size(), 3);
    test::AlertResponder& responder = test::AlertResponder::shared();
    // The answer is queued beforehand because the alert is raised and answered while the
    // notification is being posted.
    responder.queueAlertAnswer(platform::AlertFirstButtonReturn, true);
    document->project()->notificationCenter()->postNotificationName(tavlocore::kTXProjectMarkdownStylesChanged,
                                                                    document->project().get());
    ASSERT_EQ(responder.alerts().size(), 1);
    const platform::AlertRequest& asked = responder.alerts().constFirst().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Markdown Styles Changes"));
    EXPECT_EQ(defaults().stringForKey(QStringLiteral("Regenerate Previews Master Markdown Changed")),
              QStringLiteral("onClose"));
    EXPECT_TRUE(document->previewUpdateOnCloseNeeded());
    EXPECT_EQ(controller->assetsNeedingPreviewUpdateThumbnailsOnly(false).size(), 3);
    // Remembered: a second change asks nothing.
    document->project()->notificationCenter()->postNotificationName(tavlocore::kTXProjectMarkdownStylesChanged,
                                                                    document->project().get());
    EXPECT_EQ(responder.alerts().size(), 1);

    // Closing carries out the postponed regeneration: three previews on top of the first three
    // make six.
    controller->close();
    settle();
    EXPECT_TRUE(projects().isEmpty());
    EXPECT_EQ(generated().size(), 6);
}

TEST_F(PreviewGenerationJourney, ClosingDuringARunWaitsForTheCurrentIdeaSpaceThenCloses)
{
    openProject();
    clock.advance(2000);
    ASSERT_TRUE(document->isPreviewUpdateInProgress());
    // Closing may delete the window and the controller. These pointers then turn null, so the
    // checks after settle() can still read them.
    QPointer<QWidget> window = controller->window();
    QPointer<project::ProjectController> closing = controller;
    closing->close();
    // A second request while the first is pending must neither close the window early nor disturb
    // the wait.
    closing->close();
    EXPECT_TRUE(window && window->isVisible());
    receiveRender();
    settle();
    EXPECT_TRUE(!closing || !window || !window->isVisible());
    EXPECT_TRUE(projects().isEmpty());
    // The idea space being rendered is finished, and the two still queued are dropped.
    EXPECT_EQ(generated().size(), 1);
}

TEST_F(PreviewGenerationJourney, TheCanvasTakesAClickWhileALargeIdeaSpaceRenders)
{
    openProject(4000);
    auto* view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(view);
    clock.advance(2000);
    ASSERT_TRUE(document->isPreviewUpdateInProgress());
    // An idea space counts as out of date until its result has been received, so the one being
    // rendered is still among the three.
    ASSERT_EQ(controller->assetsNeedingPreviewUpdateThumbnailsOnly(false).size(), 3);

    // Handled at once: the click does not wait for the render on the worker,
    // which may finish before or after it, as the machine goes.
    QTest::mouseClick(view, Qt::LeftButton, {}, at(view, QPointF(25, 25)));
    // The point (25, 25) is the middle of the first shape, and no other shape reaches it, so
    // exactly one is selected.
    EXPECT_EQ(view->selectedFigures().size(), 1u);
    receiveRender();
    EXPECT_LT(controller->assetsNeedingPreviewUpdateThumbnailsOnly(false).size(), 3);
}

} // namespace
} // namespace tavlo::journeys
