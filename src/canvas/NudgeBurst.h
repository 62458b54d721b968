#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace platform {
class UndoManager;
} // namespace platform

namespace canvas {

// Arrow-key nudges pressed in a row are one "Move" to undo, as one drag is:
// a nudge continues the burst while the step of the last nudge is still the
// last undo step, the same figures are selected and it follows the last
// within a pause. Any other change, an undo, another selection or a pause
// ends the burst.
class NudgeBurst {
public:
    static constexpr qint64 kPauseMilliseconds = 1000;

    bool continuesWith(const platform::UndoManager* undo, const tavlocore::TXFigureList& selection) const;
    // After a nudge that made or joined a step.
    void noteNudge(const platform::UndoManager* undo, const tavlocore::TXFigureList& selection);
    void end();

private:
    QPointer<const platform::UndoManager> m_undo;
    quint64 m_stepSerial = 0;
    std::vector<std::weak_ptr<tavlocore::TXBaseFigure>> m_selection;
    qint64 m_lastNudgeMilliseconds = 0;
};

} // namespace canvas
