#include "canvas/commands/AssetFileSwap.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include "hvcore/PathHelpers.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/UndoManager.h"

namespace canvas {

using namespace tavlocore;

bool swapAssetFileUndoably(platform::UndoManager* undo, const std::shared_ptr<TXAsset>& asset, const QString& newPath,
                           int operation, const QString& undoActionName, const std::function<void()>& refresh)
{
    const auto library = asset ? asset->library() : nullptr;
    if (!library || library->isReadOnly() || newPath.isEmpty())
        return false;
    const QString current = asset->fileURL();
    QString restorePath = current;
    int restoreOperation = kTXFileTransferOperationAlias;
    if (!asset->isFileAnAlias()) {
        QString error;
        const QString folder = library->createSwapFolder(&error);
        const QString backup =
            folder.isEmpty() ? QString() : folder + QLatin1Char('/') + hvcore::lastPathComponent(current);
        // Files are streamed, never read whole.
        if (current.isEmpty() || backup.isEmpty() || !platform::FileSystem::copyItem(current, backup, &error)) {
            platform::logLine(QStringLiteral("Swap"),
                              QStringLiteral("Swap file, error backing up file from %1 to %2: %3")
                                  .arg(current, backup, error));
            return false;
        }
        restorePath = backup;
        restoreOperation = kTXFileTransferOperationCopy;
    }
    if (!asset->swapForFilePathFileTransferOperation(newPath, operation))
        return false;
    if (undo) {
        undo->registerUndoWithTarget(nullptr, [undo, asset, restorePath, restoreOperation, undoActionName, refresh]() {
            swapAssetFileUndoably(undo, asset, restorePath, restoreOperation, undoActionName, refresh);
        });
        undo->setActionName(undoActionName);
    }
    if (refresh)
        refresh();
    return true;
}

} // namespace canvas
