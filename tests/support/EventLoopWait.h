#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace tavlo::test {

// How long a test waits for work it does not drive itself (another process,
// the web engine, a worker thread) before it fails: long enough for a
// machine busy with other builds. A hang still ends at CTest's time-out.
inline constexpr int kPatientWaitMilliseconds = 300000;

// Runs the event loop until the condition holds or the time is up; answers
// the condition. Unlike a wait that sleeps between its turns, it lets work
// that comes in many small steps (a web page's) run at full speed.
inline bool runEventLoopUntil(const std::function<bool()>& condition, int milliseconds = kPatientWaitMilliseconds)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer elapsed;
    elapsed.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition() || elapsed.elapsed() >= milliseconds)
            loop.quit();
    });
    poll.start(5);
    loop.exec();
    return condition();
}

} // namespace tavlo::test
