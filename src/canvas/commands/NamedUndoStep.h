#pragma once

#include "platform/Localization.h"
#include "platform/UndoManager.h"

#include <functional>

namespace canvas {

// The change as one undo step with the name (an English text, localized);
// without an undo manager the change simply runs.
inline void asOneStep(platform::UndoManager* undo, const char* name, const std::function<void()>& change)
{
    if (undo)
        undo->beginUndoGrouping();
    change();
    if (undo) {
        undo->setActionName(platform::localizedString(name));
        undo->endUndoGrouping();
    }
}

} // namespace canvas
