#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QString>

namespace canvas {

// The bundle figures are in: none, one identifier (compared as text) or a
// mix of several.
struct SelectionBundle {
    QString uuid;
    bool mixed = false;
    // The figures that took part; the walk stops at a mix.
    int count = 0;
    bool exists() const { return !uuid.isEmpty() && !mixed; }
};

// With `eligibleOnly`, only figures that can be in a bundle take part.
SelectionBundle bundleOfFigures(const tavlocore::TXFigureList& figures, bool eligibleOnly);

} // namespace canvas
