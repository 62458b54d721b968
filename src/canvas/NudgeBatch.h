#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <memory>

namespace tavlocore {
class TXBaseDrawing;
} // namespace tavlocore

namespace canvas {

// While a batch is open on a drawing, the canvas's nudges find the attached
// lines and stuck figures they bring along in the lists the batch took when
// it opened, instead of walking the whole drawing at every nudge: for a
// command that nudges many times and attaches or sticks nothing meanwhile.
// Batches nest; main thread only.
class NudgeBatch {
public:
    explicit NudgeBatch(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing);
    ~NudgeBatch();
    NudgeBatch(const NudgeBatch&) = delete;
    NudgeBatch& operator=(const NudgeBatch&) = delete;

    // The innermost open batch on the drawing, or null.
    static const NudgeBatch* current(const tavlocore::TXBaseDrawing* drawing);

    const tavlocore::TXFigureList& attachedLines() const { return m_attachedLines; }
    // Figures at any depth that are stuck to another figure.
    const tavlocore::TXFigureList& stuckFigures() const { return m_stuckFigures; }

private:
    const tavlocore::TXBaseDrawing* m_drawing;
    const NudgeBatch* m_outer;
    tavlocore::TXFigureList m_attachedLines;
    tavlocore::TXFigureList m_stuckFigures;
};

} // namespace canvas
