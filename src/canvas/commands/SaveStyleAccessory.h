#pragma once

#include "controls/saving/SaveRepositoryAccessory.h"

#include <QString>

namespace canvas {

class IdeaSpaceView;

// Where a saved style or stencil goes.
using SaveStyleDestination = controls::SaveRepositoryChoice;

// The shared save accessory with the canvas as the delegate of its name
// field and the target of its radio buttons.
class SaveStyleAccessory : public controls::SaveRepositoryAccessory {
public:
    SaveStyleAccessory(IdeaSpaceView& view, const QString& proposedName);

    SaveStyleDestination destination() const { return choice(); }
    void selectDestination(SaveStyleDestination destination) { selectChoice(destination); }
};

} // namespace canvas
