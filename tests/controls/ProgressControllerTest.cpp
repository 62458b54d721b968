/*
 * Checks the progress controller from the plain setters up to a full modal run. The first tests
 * look at what the setters do to the window's texts, bar and Cancel button, and what hiding it
 * releases; one then drives it from a worker thread while the main thread runs an event loop. The
 * modal tests use a work object whose step does one unit and schedules the next in the modal panel
 * mode, until the total is reached or the run is cancelled. It must then tell the controller that
 * the activity ended.
 */
#include "controls/ProgressController.h"
#include "controls/ProgressIndicator.h"
#include "controls/ProgressWindow.h"
#include "platform/ModalSessions.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include <memory>

using controls::ProgressController;
using controls::ProgressIndicator;

namespace {

// Holds the work of a modal activity: counts the steps it was called for
// and follows the work-method protocol.
class ModalWork : public QObject {
    Q_OBJECT
public:
    // One round of the work: check for the end, do a unit, schedule the next round. It is
    // invokable because the controller is handed just the object and the selector text "step:".
    Q_INVOKABLE void step(QObject* sender)
    {
        auto* progress = qobject_cast<ProgressController*>(sender);
        ++calls;
        // Once false it stays false, so a single step outside a modal session is still known at
        // the end.
        modalDuringStep = modalDuringStep && platform::ModalSessions::shared().isModal();
        // The end is checked before any work, so finishing takes a call of its own. Returning
        // without scheduling another step is what stops the chain.
        if (progress->isCancelled() || progress->stepsCompleted() >= progress->stepsToComplete()) {
            progress->activityDidEnd(this);
            return;
        }
        // Set before the count goes up, hence the + 1: with 0 steps completed it reads "Step 1".
        progress->setMessage(QStringLiteral("Step %1").arg(progress->stepsCompleted() + 1));
        progress->incrementStepsCompleted();
        // With cancelAfter at 0 this never happens, and the work runs to its total.
        if (cancelAfter && progress->stepsCompleted() == cancelAfter) {
            // The user presses Cancel between two steps.
            QMetaObject::invokeMethod(progress->cancelButton(), "click", Qt::QueuedConnection);
        }
        // Returning to the loop between steps lets the queued Cancel click arrive. The mode ties
        // the next step to a modal session; outside one it stays pending.
        platform::RunLoop::main().performAfterDelay(
            this, QStringLiteral("step:"), 0, [this, progress] { step(progress); }, {},
            platform::RunLoopMode::ModalPanel);
    }

    int calls = 0;
    quint64 cancelAfter = 0;
    bool modalDuringStep = true;
};

// The payload is shared so that a weak pointer can tell when its last owner has let go.
struct Released {
    std::shared_ptr<int> payload = std::make_shared<int>(7);
};

TEST(ProgressControllerTest, ASetterLoadsTheWindowAndRefreshesIt)
{
    ProgressController progress;
    // The window is not made with the controller but by the first setter that needs it.
    EXPECT_FALSE(progress.isWindowLoaded());
    progress.setTitle(QStringLiteral("Exporting"));
    EXPECT_TRUE(progress.isWindowLoaded());
    EXPECT_EQ(progress.titleText()->text(), QStringLiteral("Exporting"));
    // Nil texts show as empty lines; Cancel starts hidden and disabled.
    EXPECT_EQ(progress.messageText()->text(), QString());
    // The window is not shown yet, so isVisible would be false for any button in it; isHidden
    // tells whether the button itself was hidden.
    EXPECT_TRUE(progress.cancelButton()->isHidden());
    EXPECT_FALSE(progress.cancelButton()->isEnabled());
    progress.setCancelEnabled(true);
    EXPECT_FALSE(progress.cancelButton()->isHidden());
    EXPECT_TRUE(progress.cancelButton()->isEnabled());
}

TEST(ProgressControllerTest, ZeroStepsShowAnAnimatedIndeterminateBar)
{
    ProgressController progress;
    progress.setMessage(QStringLiteral("Preparing"));
    ProgressIndicator* bar = progress.progressIndicator();
    EXPECT_TRUE(bar->isIndeterminate());
    EXPECT_TRUE(bar->isAnimating());

    progress.setStepsToComplete(4);
    EXPECT_FALSE(bar->isIndeterminate());
    EXPECT_FALSE(bar->isAnimating());
    EXPECT_DOUBLE_EQ(bar->maxValue(), 4.0);
    // The count may pass the total. The bar's doubleValue keeps the 6 while its drawn value stops
    // at the maximum.
    progress.incrementStepsCompletedBy(6);
    // Beyond the total the bar is simply full.
    EXPECT_DOUBLE_EQ(bar->doubleValue(), 6.0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(ProgressControllerTest, ANewTotalResetsTheCountAndTheSameTotalChangesNothing)
{
    ProgressController progress;
    progress.setStepsToComplete(10);
    progress.setStepsCompleted(3);
    // The same total again keeps the 3 steps already counted; the 20 below is a new total and sets
    // the count back to 0.
    progress.setStepsToComplete(10);
    EXPECT_EQ(progress.stepsCompleted(), 3u);
    progress.setStepsToComplete(20);
    EXPECT_EQ(progress.stepsCompleted(), 0u);
    EXPECT_DOUBLE_EQ(progress.progressIndicator()->doubleValue(), 0.0);
}

TEST(ProgressControllerTest, CancelOnlySetsTheFlag)
{
    ProgressController progress;
    progress.setCancelEnabled(true);
    progress.showWindow();
    progress.cancelButton()->click();
    EXPECT_TRUE(progress.isCancelled());
    EXPECT_TRUE(progress.window()->isVisible());
    // Hiding does not clear the cancel flag, so it can still be asked for after the window is
    // gone.
    progress.hideWindow();
    EXPECT_FALSE(progress.window()->isVisible());
    EXPECT_TRUE(progress.isCancelled());
}

TEST(ProgressControllerTest, HidingReleasesTheStateAndStopsTheBar)
{
    ProgressController progress;
    Released state;
    std::weak_ptr<int> watch = state.payload;
    progress.setStateData(QVariant::fromValue(state.payload));
    // Drops the test's own reference. The controller now holds the last one, so the weak pointer
    // expires when hiding releases it.
    state.payload.reset();
    progress.showWindow();
    EXPECT_TRUE(progress.progressIndicator()->isAnimating());
    progress.hideWindow();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(progress.progressIndicator()->isAnimating());
    EXPECT_FALSE(progress.window()->isVisible());
}

// A worker thread drives the window while the main thread runs its loop.
TEST(ProgressControllerTest, AWorkerThreadCanDriveTheWindow)
{
    ProgressController progress;
    progress.setStepsToComplete(200);
    // The thread uses the controller by reference, so it must have finished before the controller
    // goes out of scope; the wait below sees to that.
    std::unique_ptr<QThread> worker(QThread::create([&progress] {
        progress.setTitle(QStringLiteral("Spreading pages"));
        progress.showWindow();
        for (int i = 0; i < 200; ++i) {
            progress.setMessage(QStringLiteral("Page %1").arg(i + 1));
            progress.incrementStepsCompleted();
        }
        // Set just before hiding, so the empty state checked at the end shows that hiding from a
        // worker releases it too.
        progress.setStateData(42);
        progress.hideWindow();
    }));
    QEventLoop loop;
    // Connected before the thread starts, or a quick worker could finish unnoticed and the loop
    // would never quit.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();

    EXPECT_EQ(progress.stepsCompleted(), 200u);
    EXPECT_EQ(progress.titleText()->text(), QStringLiteral("Spreading pages"));
    EXPECT_EQ(progress.messageText()->text(), QStringLiteral("Page 200"));
    EXPECT_DOUBLE_EQ(progress.progressIndicator()->doubleValue(), 200.0);
    EXPECT_FALSE(progress.stateData().isValid());
    EXPECT_FALSE(progress.window()->isVisible());
}

TEST(ProgressControllerTest, AModalActivityRunsItsStepsInsideTheSession)
{
    ProgressController progress;
    ModalWork work;
    progress.setStepsToComplete(5);
    progress.setStateData(QStringLiteral("items"));
    // Does not return until the work has reported its end, so the checks below see the finished
    // state.
    progress.runModalActivityWithTargetSelector(&work, QStringLiteral("step:"));

    EXPECT_EQ(progress.stepsCompleted(), 5u);
    // Five calls that each complete a step, and a sixth that finds 5 of 5 and ends the activity.
    EXPECT_EQ(work.calls, 6);
    EXPECT_TRUE(work.modalDuringStep);
    EXPECT_FALSE(platform::ModalSessions::shared().isModal());
    EXPECT_FALSE(progress.isRunningModal());
    EXPECT_FALSE(progress.window()->isVisible());
    // The end of a modal activity releases the state and hides the window, just as hideWindow
    // does.
    EXPECT_FALSE(progress.stateData().isValid());
    EXPECT_EQ(progress.messageText()->text(), QStringLiteral("Step 5"));
}

TEST(ProgressControllerTest, AModalActivityStopsAtCancel)
{
    ProgressController progress;
    ModalWork work;
    work.cancelAfter = 2;
    progress.setStepsToComplete(100);
    progress.setCancelEnabled(true);
    progress.runModalActivityWithTargetSelector(&work, QStringLiteral("step:"));

    EXPECT_TRUE(progress.isCancelled());
    // The bounds are loose on purpose: the click is queued after the second step, and a further
    // step may run before it is delivered.
    EXPECT_LT(progress.stepsCompleted(), 100u);
    EXPECT_GE(progress.stepsCompleted(), 2u);
    EXPECT_FALSE(progress.window()->isVisible());
    EXPECT_FALSE(platform::ModalSessions::shared().isModal());
}

TEST(ProgressControllerTest, TheFirstStepWaitsForTheModalSession)
{
    ProgressController progress;
    ModalWork work;
    progress.setStepsToComplete(1);
    // Outside a modal session the step does not run.
    platform::RunLoop::main().performAfterDelay(&work, QStringLiteral("step:"), 0, [&] { work.step(&progress); }, {},
                                                platform::RunLoopMode::ModalPanel);
    // Turns the loop once with no modal session open; a step that ignored its mode would run here.
    platform::RunLoop::main().runForSeconds(0);
    EXPECT_EQ(work.calls, 0);
    // The pending request refers to the work and the controller by reference, so it must be
    // withdrawn before both go out of scope.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(&work);
}

} // namespace

#include "ProgressControllerTest.moc"
