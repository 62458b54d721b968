#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class UndoManager;
}

namespace tavlocore {

class TXBaseDrawing;
class TXProject;

// How a style change reaches every idea space of a project that uses the
// style. Drawings in memory are all visited; the others are read only when
// their stored bytes hold the text (a style's UUID is stored as plain
// UTF-8), so an idea space that cannot use the style is never decoded.
// Main thread.
void forEachDrawingOfProjectMentioningText(TXProject& project, const QString& text,
                                           const std::function<void(const std::shared_ptr<TXBaseDrawing>&)>& visit);

// A change a project's save may release from memory (an idea space nobody
// has open) must stay undoable: this registers, in the open undo group, a
// step that holds the drawings for as long as undo or redo can reach it.
void keepDrawingsForUndo(platform::UndoManager* undoManager, std::vector<std::shared_ptr<TXBaseDrawing>> drawings);

} // namespace tavlocore
