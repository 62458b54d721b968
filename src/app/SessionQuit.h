#pragma once

#include <QString>

#include <functional>

namespace app {

// The ways the session ends the program, handed on as quit-event reasons:
// the session manager's commit request at logout ("logo"), SIGTERM at
// shutdown ("shut") and SIGINT ("quia"). Signals come through a self-pipe,
// so the handler runs on the main thread, never in the signal handler. At
// logout the session ends once the request returns, so the handler is told
// to finish the quit before it returns.
class SessionQuit {
public:
    using Handler = std::function<void(const QString& reason, bool finishBeforeReturning)>;

    // Needs the application object. A second install replaces the handler.
    static void install(Handler handler);
    static bool isInstalled();

    // Catches the signals from now on, before any handler is installed; one
    // that comes first waits for the handler. Needs the application object.
    static void catchSignals();

    // The reason a signal gives, empty for one that is not handled.
    static QString reasonForSignal(int signalNumber);
};

} // namespace app
