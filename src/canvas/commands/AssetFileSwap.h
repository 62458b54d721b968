#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace platform {
class UndoManager;
}

namespace tavlocore {
class TXAsset;
}

namespace canvas {

// The one undoable swap of an asset's file: an embedded file is first copied
// into a swap folder of the project (kept until the project closes), an
// alias's old target is noted; once the asset has taken the new file, the
// swap back is registered (which, run by undo, registers the redo) and the
// step is named. A failed backup or swap changes nothing and registers
// nothing. `undo` may be null (nothing is registered then). `refresh` runs
// after each swap, undone and redone ones too.
bool swapAssetFileUndoably(platform::UndoManager* undo, const std::shared_ptr<tavlocore::TXAsset>& asset,
                           const QString& newPath, int operation, const QString& undoActionName,
                           const std::function<void()>& refresh = {});

} // namespace canvas
