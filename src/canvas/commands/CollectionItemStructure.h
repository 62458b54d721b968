#pragma once

#include <memory>

namespace tavlocore {
class TXBaseFigure;
} // namespace tavlocore

namespace canvas {

class IdeaSpaceView;

// The figure that takes the selection when the one selected item of a
// collection is deleted: its next sibling, else its previous one, else its
// parent; null for any other selection.
std::shared_ptr<tavlocore::TXBaseFigure> itemSelectedAfterDeletingSelection(const IdeaSpaceView& view);

} // namespace canvas
