/*
 * Measures elapsed time as the difference of two readings of the current clock, so 1500
 * milliseconds come back as 1.5.
 */
#include "hvcore/Stopwatch.h"

#include "platform/Clock.h"

namespace hvcore {

HVStopwatch::HVStopwatch()
{
    restart();
}

void HVStopwatch::restart()
{
    m_startMilliseconds = platform::Clock::current().nowMilliseconds();
}

double HVStopwatch::elapsedSeconds() const
{
    return double(platform::Clock::current().nowMilliseconds() - m_startMilliseconds) / 1000.0;
}

} // namespace hvcore
