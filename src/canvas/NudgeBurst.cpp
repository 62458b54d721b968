/*
 * Remembers the undo step, selection and time of the last nudge, so that continuesWith() can tell
 * whether the next one joins that step; noteNudge() then records the new state.
 */
#include "canvas/NudgeBurst.h"

#include "platform/Clock.h"
#include "platform/UndoManager.h"

namespace canvas {

bool NudgeBurst::continuesWith(const platform::UndoManager* undo, const tavlocore::TXFigureList& selection) const
{
    if (!undo || m_undo != undo || undo->groupingLevel() != 0 || undo->stepSerial() != m_stepSerial)
        return false;
    const qint64 since = platform::Clock::current().nowMilliseconds() - m_lastNudgeMilliseconds;
    // A negative time means the clock was set back; exactly 1000 ms still continues.
    if (since < 0 || since > kPauseMilliseconds || selection.size() != m_selection.size())
        return false;
    for (std::size_t i = 0; i < selection.size(); ++i) {
        // A deleted figure locks to null and so matches no live one; order counts too.
        if (m_selection[i].lock() != selection[i])
            return false;
    }
    return true;
}

void NudgeBurst::noteNudge(const platform::UndoManager* undo, const tavlocore::TXFigureList& selection)
{
    m_undo = undo;
    m_stepSerial = undo ? undo->stepSerial() : 0;
    m_selection.assign(selection.begin(), selection.end());
    m_lastNudgeMilliseconds = platform::Clock::current().nowMilliseconds();
}

void NudgeBurst::end()
{
    m_undo = nullptr;
    m_selection.clear();
}

} // namespace canvas
