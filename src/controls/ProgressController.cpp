/*
 * Holds the state of a long-running activity and mirrors it in a progress window. Setters that
 * affect the display write a field under the mutex, release it and call updateUI(), which
 * refreshes the window on the main thread while the caller waits. The refresh copies the fields
 * under the same mutex before touching any widget. A modal run spins a nested event loop that
 * activityDidEnd() or the destructor ends.
 */
#include "controls/ProgressController.h"

#include "controls/ProgressIndicator.h"
#include "controls/ProgressWindow.h"
#include "platform/ActionDispatch.h"
#include "platform/ModalSessions.h"
#include "platform/RunLoop.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <utility>

namespace controls {

ProgressController::ProgressController(QObject* parent)
    : QObject(parent)
{
}

ProgressController::~ProgressController()
{
    // The loop lives on the stack of the modal run, which is still active here. After exit() that
    // call returns, finds its guarded pointer null and leaves the members alone.
    if (m_modalLoop)
        m_modalLoop->exit();
    delete m_window.data();
}

ProgressWindow* ProgressController::window()
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (!m_window) {
        m_window = new ProgressWindow;
        // The click goes through action dispatch by name, with this controller as the target.
        connect(m_window->cancelButton(), &QPushButton::clicked, this,
                [this] { platform::sendAction(QStringLiteral("cancelActivity:"), this, m_window->cancelButton()); });
        m_windowLoaded = true;
        // Called after m_window is set, since refreshControls() does nothing without a window.
        windowDidLoad();
    }
    return m_window;
}

QLabel* ProgressController::titleText() const
{
    // Unlike window(), this and the three accessors below do not load the window; they return null
    // until it exists.
    return m_window ? m_window->titleText() : nullptr;
}

QLabel* ProgressController::messageText() const
{
    return m_window ? m_window->messageText() : nullptr;
}

ProgressIndicator* ProgressController::progressIndicator() const
{
    return m_window ? m_window->progressIndicator() : nullptr;
}

QPushButton* ProgressController::cancelButton() const
{
    return m_window ? m_window->cancelButton() : nullptr;
}

void ProgressController::windowDidLoad()
{
    // Fills a new window with values set before it existed. An override that does not call this
    // version leaves them out until the next refresh.
    refreshControls();
}

bool ProgressController::cancelEnabled() const
{
    std::lock_guard lock(m_mutex);
    return m_cancelEnabled;
}

void ProgressController::setCancelEnabled(bool enabled)
{
    {
        std::lock_guard lock(m_mutex);
        m_cancelEnabled = enabled;
    }
    // The lock must be released by now: the refresh takes the same non-recursive mutex, possibly
    // on another thread that this one waits for, and holding it would deadlock. The other setters
    // follow the same order.
    updateUI();
}

QString ProgressController::title() const
{
    std::lock_guard lock(m_mutex);
    return m_title;
}

void ProgressController::setTitle(const QString& title)
{
    {
        std::lock_guard lock(m_mutex);
        m_title = title;
    }
    updateUI();
}

QString ProgressController::message() const
{
    std::lock_guard lock(m_mutex);
    return m_message;
}

void ProgressController::setMessage(const QString& message)
{
    {
        std::lock_guard lock(m_mutex);
        m_message = message;
    }
    updateUI();
}

quint64 ProgressController::stepsToComplete() const
{
    std::lock_guard lock(m_mutex);
    return m_stepsToComplete;
}

void ProgressController::setStepsToComplete(quint64 steps)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stepsToComplete == steps)
            return;
        m_stepsToComplete = steps;
        // Reset under the same lock as the total, so a refresh cannot pair a new total with an old
        // count. After 10 of 10 steps, a new total of 40 would otherwise start at a quarter.
        m_stepsCompleted = 0;
    }
    updateUI();
}

quint64 ProgressController::stepsCompleted() const
{
    std::lock_guard lock(m_mutex);
    return m_stepsCompleted;
}

void ProgressController::setStepsCompleted(quint64 steps)
{
    {
        std::lock_guard lock(m_mutex);
        // The count is stored as given, even above the total; the bar limits what it draws.
        m_stepsCompleted = steps;
    }
    updateUI();
}

void ProgressController::incrementStepsCompletedBy(quint64 steps)
{
    // Read and write under one lock, so two threads never lose a step.
    {
        std::lock_guard lock(m_mutex);
        m_stepsCompleted += steps;
    }
    updateUI();
}

void ProgressController::incrementStepsCompleted()
{
    incrementStepsCompletedBy(1);
}

QVariant ProgressController::stateData() const
{
    std::lock_guard lock(m_mutex);
    return m_stateData;
}

void ProgressController::setStateData(const QVariant& data)
{
    // Destroying the old value may run code of its own, which could call back into this controller
    // and meet the mutex.
    QVariant previous;
    {
        std::lock_guard lock(m_mutex);
        previous = std::exchange(m_stateData, data);
    }
    // `previous` is released here, outside the lock.
}

void ProgressController::cancelActivity(QObject*)
{
    // Nothing is interrupted: the work has to ask isCancelled() between steps. The flag outlives
    // the activity, so setCancelled(false) is needed before the controller is used again.
    m_cancelled = true;
}

void ProgressController::updateUI()
{
    // A worker thread blocks here until the main thread has run the refresh, so the main thread
    // must not be waiting for that worker at the same time.
    platform::RunLoop::main().performOnMainThreadSync([this] { refreshOnMainThread(); });
}

void ProgressController::refreshOnMainThread()
{
    // The first update from any setter thus creates the window, though it stays hidden until it is
    // shown.
    if (!m_window) {
        // Loading refreshes the controls.
        window();
        return;
    }
    refreshControls();
}

void ProgressController::refreshControls()
{
    if (!m_window)
        return;
    QString title;
    QString message;
    quint64 toComplete = 0;
    quint64 completed = 0;
    bool cancelEnabled = false;
    {
        // One lock around all the copies gives a consistent set, and the widgets are then changed
        // without holding it.
        std::lock_guard lock(m_mutex);
        title = m_title;
        message = m_message;
        toComplete = m_stepsToComplete;
        completed = m_stepsCompleted;
        cancelEnabled = m_cancelEnabled;
    }
    m_window->titleText()->setText(title);
    m_window->messageText()->setText(message);
    ProgressIndicator* bar = m_window->progressIndicator();
    // Stopping first clears the animation flag when the total becomes known; only the unknown case
    // starts it again.
    bar->stopAnimation();
    if (toComplete != 0) {
        bar->setIndeterminate(false);
        bar->setMaxValue(static_cast<double>(toComplete));
        bar->setDoubleValue(static_cast<double>(completed));
    } else {
        bar->setIndeterminate(true);
        bar->startAnimation();
    }
    m_window->cancelButton()->setEnabled(cancelEnabled);
    m_window->cancelButton()->setHidden(!cancelEnabled);
    // Drawn now, not at the next turn: the caller's loop may keep the main
    // thread busy until the work is done.
    if (m_window->isVisible())
        m_window->repaint();
}

void ProgressController::showWindow()
{
    platform::RunLoop::main().performOnMainThreadSync([this] {
        ProgressWindow* shown = window();
        // The texts may have changed the needed height, so the size is settled before the window
        // is centred.
        shown->adjustSize();
        if (QScreen* screen = shown->screen() ? shown->screen() : QGuiApplication::primaryScreen()) {
            // The frame includes the title bar, and move() places the frame's top-left corner, so
            // the whole window is centred. With no screen at all it stays where it is.
            QRect frame = shown->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            shown->move(frame.topLeft());
        }
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
}

void ProgressController::stopAnimationAndOrderOut()
{
    // Ending an activity whose window was never loaded does not load one just to hide it.
    if (!m_window)
        return;
    m_window->progressIndicator()->stopAnimation();
    m_window->hide();
}

void ProgressController::hideWindow()
{
    setStateData(QVariant());
    platform::RunLoop::main().performOnMainThreadSync([this] { stopAnimationAndOrderOut(); });
}

void ProgressController::runModalActivityWithTargetSelector(QObject* target, const QString& selector)
{
    Q_ASSERT(QThread::currentThread() == thread());
    // There is room for one loop pointer only, so a nested run would overwrite the one
    // activityDidEnd() needs.
    if (m_modalLoop)
        return;
    QPointer<QObject> receiver(target);
    // The activity may delete the controller while the loop runs, so both ends are held by guarded
    // pointers.
    QPointer<ProgressController> self(this);
    // Scheduled ahead of the loop because exec() below does not return until the activity is over.
    platform::RunLoop::main().performAfterDelay(
        target, selector, 0,
        [receiver, self, selector] {
            if (receiver && self)
                platform::sendAction(selector, receiver, self);
        },
        {}, platform::RunLoopMode::ModalPanel);

    ProgressWindow* modal = window();
    // Qt applies a changed modality only when a window is shown anew, so a visible window is
    // hidden around the change.
    if (modal->windowModality() != Qt::ApplicationModal) {
        const bool wasVisible = modal->isVisible();
        modal->hide();
        modal->setWindowModality(Qt::ApplicationModal);
        if (wasVisible)
            modal->show();
    }
    modal->show();
    modal->raise();
    modal->activateWindow();

    QEventLoop loop;
    m_modalLoop = &loop;
    {
        // The scope matches the loop exactly: the session is over before the window is hidden and
        // made non-modal.
        platform::ModalSessionScope session;
        loop.exec();
    }
    // If the controller was deleted meanwhile, even resetting the loop pointer would write to
    // freed memory. Otherwise it must be cleared before the local loop goes out of scope.
    if (self) {
        m_modalLoop = nullptr;
        if (m_window) {
            m_window->hide();
            // Restored so that a later showWindow() does not block the other windows.
            m_window->setWindowModality(Qt::NonModal);
        }
    }
}

void ProgressController::activityDidEnd(QObject*)
{
    setStateData(QVariant());
    // Touches the window directly instead of going through the run loop as hideWindow() does, so
    // this call belongs on the main thread.
    stopAnimationAndOrderOut();
    // This only asks the loop to stop; the calling action finishes first, then the modal run
    // resumes after exec().
    if (m_modalLoop)
        m_modalLoop->exit();
}

} // namespace controls
