#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace canvas {

// The private copy a file drag out of the window hands over, made on a
// worker thread while the drag is under way, so that a large file does not
// hold up the interface. The copy counts as ready only once the main thread
// has heard that it is complete; a drop before that gets nothing.
class FileDragOutCopy : public std::enable_shared_from_this<FileDragOutCopy> {
public:
    // Starts copying `source` to `destination` (in a private folder that
    // exists already).
    static std::shared_ptr<FileDragOutCopy> start(const QString& source, const QString& destination);
    // A copy that is complete already (made at the press).
    static std::shared_ptr<FileDragOutCopy> completed(const QString& destination);

    const QString& destination() const { return m_destination; }
    bool isReady() const { return m_state == State::Ready; }
    bool hasFailed() const { return m_state == State::Failed; }
    const QString& error() const { return m_error; }

    // Main thread: told the reason when the copy fails, and each time a
    // drop asks for the file before it is ready.
    void setFailureHandler(std::function<void(const QString& error)> handler) { m_onFailure = std::move(handler); }
    void setNotReadyHandler(std::function<void()> handler) { m_onNotReady = std::move(handler); }
    void noteAskedBeforeReady() const;

    // The worker stops at its next chunk and removes what it wrote.
    void cancel() { m_cancelled = true; }

    enum class State { Copying, Ready, Failed };
    explicit FileDragOutCopy(QString destination, State state);

private:
    void copy(const QString& source);
    void finish(const QString& error);

    QString m_destination;
    State m_state;
    QString m_error;
    std::atomic<bool> m_cancelled = false;
    std::function<void(const QString&)> m_onFailure;
    std::function<void()> m_onNotReady;
};

} // namespace canvas
