#pragma once

#include <QObject>

namespace platform {

// Counts the modal windows, alerts and panels that are up. Default-mode run
// loop work waits while the depth is above zero.
class ModalSessions : public QObject {
    Q_OBJECT
public:
    static ModalSessions& shared();

    int depth() const { return m_depth; }
    bool isModal() const { return m_depth > 0; }

    void begin();
    void end();
    // Ends every modal alert and panel that is up now, each with the answer
    // it gives when dismissed (its cancel button). Alerts shown later run
    // as usual.
    void abandonAll();

signals:
    void depthChanged(int depth);
    void abandonRequested();

private:
    ModalSessions() = default;
    int m_depth = 0;
};

// Marks a modal session for the lifetime of the scope.
class ModalSessionScope {
public:
    ModalSessionScope() { ModalSessions::shared().begin(); }
    ~ModalSessionScope() { ModalSessions::shared().end(); }
    ModalSessionScope(const ModalSessionScope&) = delete;
    ModalSessionScope& operator=(const ModalSessionScope&) = delete;
};

} // namespace platform
