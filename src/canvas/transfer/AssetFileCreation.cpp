#include "canvas/IdeaSpaceView.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include <QFileInfo>

namespace canvas {

using namespace tavlocore;

TXAssetList IdeaSpaceView::createAssetsFromFilesFileTransferOperation(const QStringList& paths, int operation)
{
    const auto owner = project();
    const auto library = owner ? owner->assetLibrary() : nullptr;
    TXAssetList assets;
    if (!library || isReadOnly())
        return assets;
    for (const QString& path : paths) {
        // Only regular files: a pipe or a device would stall the canvas.
        if (!QFileInfo(path).isFile())
            continue;
        if (auto asset = library->addAssetFromPathFileTransferOperation(path, operation))
            assets.append(std::move(asset));
    }
    return assets;
}

} // namespace canvas
