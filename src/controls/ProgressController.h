#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <atomic>
#include <mutex>

class QEventLoop;
class QLabel;
class QPushButton;

namespace controls {

class ProgressIndicator;
class ProgressWindow;

// Drives the progress window, either around work the caller does on the
// main thread in one go (showWindow, advance, hideWindow) or as a modal
// activity whose work method runs step by step inside the modal session.
// The setters, showWindow, hideWindow and updateUI may be called from any
// thread: the window work runs on the main thread and the caller waits.
class ProgressController : public QObject {
    Q_OBJECT
public:
    explicit ProgressController(QObject* parent = nullptr);
    ~ProgressController() override;

    // Main thread: the window, loaded on first use.
    ProgressWindow* window();
    bool isWindowLoaded() const { return m_windowLoaded; }
    QLabel* titleText() const;
    QLabel* messageText() const;
    ProgressIndicator* progressIndicator() const;
    QPushButton* cancelButton() const;

    bool cancelEnabled() const;
    void setCancelEnabled(bool enabled);
    bool isCancelled() const { return m_cancelled; }
    void setCancelled(bool cancelled) { m_cancelled = cancelled; }
    QString title() const;
    void setTitle(const QString& title);
    QString message() const;
    void setMessage(const QString& message);
    // 0 means the amount of work is unknown (indeterminate bar). A new value
    // resets stepsCompleted to 0; the value already held changes nothing.
    quint64 stepsToComplete() const;
    void setStepsToComplete(quint64 steps);
    quint64 stepsCompleted() const;
    void setStepsCompleted(quint64 steps);
    void incrementStepsCompletedBy(quint64 steps);
    void incrementStepsCompleted();
    // The caller's state for the length of an activity.
    QVariant stateData() const;
    void setStateData(const QVariant& data);

    // The Cancel button's action: only sets isCancelled.
    Q_INVOKABLE void cancelActivity(QObject* sender);

    void showWindow();
    void hideWindow();

    // Main thread: schedules `selector` (an action taking the controller)
    // on the target in the modal-panel mode, then runs the window modally
    // until activityDidEnd ends it. A run asked for while one is up is
    // ignored.
    void runModalActivityWithTargetSelector(QObject* target, const QString& selector);
    Q_INVOKABLE void activityDidEnd(QObject* sender);
    bool isRunningModal() const { return m_modalLoop != nullptr; }

    // Refreshes the window from the fields and redraws it at once.
    void updateUI();

protected:
    virtual void windowDidLoad();

private:
    void refreshOnMainThread();
    void refreshControls();
    void stopAnimationAndOrderOut();

    mutable std::mutex m_mutex;
    bool m_cancelEnabled = false;
    QString m_title;
    QString m_message;
    quint64 m_stepsToComplete = 0;
    quint64 m_stepsCompleted = 0;
    QVariant m_stateData;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_windowLoaded{false};

    QPointer<ProgressWindow> m_window;
    QEventLoop* m_modalLoop = nullptr;
};

} // namespace controls
