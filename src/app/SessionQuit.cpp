/*
 * Turns termination signals and the session manager's logout request into one call of a single
 * handler. The signal handler writes the signal number into a pipe; a notifier on the main event
 * loop reads it back, maps it to a reason and delivers it. A reason that comes before a handler
 * exists is kept and delivered after install. The state is global to the process.
 */
#include "app/SessionQuit.h"

#include "platform/Log.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace app {

namespace {

int g_pipe[2] = {-1, -1};
bool g_installed = false;
bool g_catchingSignals = false;
// A signal that came before the handler: it still ends the program.
QString g_waitingReason;

SessionQuit::Handler& handler()
{
    static SessionQuit::Handler current;
    return current;
}

// Runs in signal context, where only async-signal-safe calls such as write are allowed. errno is
// restored because the interrupted code may be about to read it.
void onSignal(int signalNumber)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void deliver(const QString& reason, bool finishBeforeReturning)
{
    if (reason.isEmpty())
        return;
    // Without a handler the first reason is kept and later ones are dropped.
    if (handler())
        handler()(reason, finishBeforeReturning);
    else if (g_waitingReason.isEmpty())
        g_waitingReason = reason;
}

bool installSignals()
{
    // O_NONBLOCK keeps the signal handler from hanging on a full pipe and lets the read loop below
    // end once the pipe is empty. The pipe must exist before sigaction, as the handler writes to
    // it.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        platform::logLine(QStringLiteral("Quit"), QStringLiteral("Cannot make the signal pipe: %1").arg(errno));
        return false;
    }
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, qGuiApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qGuiApp, [] {
        unsigned char byte = 0;
        // SIGTERM, for example, arrives as byte 15 and is delivered as "shut".
        while (::read(g_pipe[0], &byte, 1) == 1)
            deliver(SessionQuit::reasonForSignal(byte), false);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    return true;
}

} // namespace

void SessionQuit::catchSignals()
{
    if (g_catchingSignals || !qGuiApp)
        return;
    g_catchingSignals = installSignals();
}

void SessionQuit::install(Handler newHandler)
{
    handler() = std::move(newHandler);
    if (handler() && !g_waitingReason.isEmpty() && qGuiApp)
        // On the next turn, as a signal arriving now would be.
        QMetaObject::invokeMethod(
            qGuiApp,
            [] {
                // Taking the reason empties it, so a second queued call finds nothing and deliver
                // returns at once.
                const QString reason = std::exchange(g_waitingReason, QString());
                deliver(reason, false);
            },
            Qt::QueuedConnection);
    if (g_installed || !qGuiApp)
        return;
    g_installed = true;
    catchSignals();
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp,
                     [](QSessionManager&) { deliver(QStringLiteral("logo"), true); });
}

bool SessionQuit::isInstalled()
{
    return g_installed;
}

QString SessionQuit::reasonForSignal(int signalNumber)
{
    switch (signalNumber) {
    case SIGTERM:
        return QStringLiteral("shut");
    case SIGINT:
        return QStringLiteral("quia");
    default:
        return {};
    }
}

} // namespace app
