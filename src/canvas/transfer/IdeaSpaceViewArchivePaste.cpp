/*
 * Pastes copied figures through the canvas's transfer commands, inside one undo group that is
 * named only when the paste succeeds.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/CanvasTransferCommands.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"

namespace canvas {

bool IdeaSpaceView::pasteFigureArchiveFromPasteboard(const QMimeData* pasteboard)
{
    CanvasTransferCommands* commands = transferCommands();
    if (!commands || !pasteboard)
        return false;
    platform::UndoManager* undo = undoManager();
    // A paste that brings nothing leaves no step.
    if (undo)
        undo->beginUndoGrouping();
    const bool pasted = commands->pasteFigureArchiveFromPasteboard(pasteboard);
    if (undo) {
        if (pasted) {
            // Undo runs a group's actions in reverse, so this one, registered last, clears the
            // selection before the paste itself is undone.
            undo->registerUndoWithTarget(this, [this]() { clearSelection(); });
            undo->setActionName(platform::localizedString("Paste"));
        }
        undo->endUndoGrouping();
    }
    return pasted;
}

} // namespace canvas
