#pragma once

#include <QtGlobal>

namespace hvcore {

// Elapsed time on the run loop's clock (platform::Clock::current()), so a
// test's manual clock decides what a measured piece of work took.
class HVStopwatch {
public:
    HVStopwatch();
    void restart();
    double elapsedSeconds() const;

private:
    qint64 m_startMilliseconds = 0;
};

} // namespace hvcore
