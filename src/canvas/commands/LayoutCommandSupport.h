#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QString>

#include <functional>
#include <memory>

namespace tavlocore {
class TXCollectionFigure;
} // namespace tavlocore

namespace canvas {

class IdeaSpaceView;

// What the alignment, distribution and sizing commands share.

// The pinboard that holds the selected figures, or null: its rectangle
// stands in for the idea space's.
std::shared_ptr<tavlocore::TXCollectionFigure> selectionPinboard(const IdeaSpaceView& view);

// A line with an end attached to a figure: it follows that figure and
// takes no part in distribution or width changes.
bool isConnectedLine(const tavlocore::TXBaseFigure& figure);
tavlocore::TXFigureList withoutConnectedLines(tavlocore::TXFigureList figures);

// The change as one undo step named `actionName` (a step that changes
// nothing leaves the undo stack as it was); lines attached to the figures
// then come back onto them, and the handles and inspector follow. Nothing
// in a read-only project.
void changeFiguresAsOneStep(IdeaSpaceView& view, const tavlocore::TXFigureList& figures, const char* actionName,
                            const std::function<void()>& change);

} // namespace canvas
