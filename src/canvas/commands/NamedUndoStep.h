#pragma once

#include "platform/UndoStep.h"

#include <functional>

namespace canvas {

// The change as one undo step with the name (an English text, localized);
// without an undo manager the change simply runs.
inline void asOneStep(platform::UndoManager* undo, const char* name, const std::function<void()>& change)
{
    platform::UndoStep step(undo, name);
    change();
}

} // namespace canvas
