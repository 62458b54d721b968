#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QRectF>

#include <memory>
#include <vector>

class QMimeData;

namespace platform {
class UndoManager;
}

namespace tavlocore {
class TXAssetFigure;
class TXBaseLayer;
class TXCollectionFigure;
} // namespace tavlocore

namespace canvas {

class IdeaSpaceView;

// What the canvas's menu validation reads once per item, before any action
// is looked at, so that every family answers from the same moment.
struct MenuValidationSnapshot {
    const QMimeData* pasteboard = nullptr;
    platform::UndoManager* undoManager = nullptr;
    std::shared_ptr<tavlocore::TXBaseLayer> innerLayer;
    std::shared_ptr<tavlocore::TXCollectionFigure> collectionContext;
    bool pinboardContext = false;
    std::shared_ptr<tavlocore::TXCollectionFigure> selectedCollection;
    tavlocore::TXFigureList selection;
    tavlocore::TXFigureList unlockedSelection;
    // Groups opened, only the figures with an asset, in order.
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> assetSelection;
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> unlockedAssetSelection;
    QRectF scribbleSelection;

    int selectionCount() const { return int(selection.size()); }
    int unlockedCount() const { return int(unlockedSelection.size()); }
    bool hasScribbleSelection() const { return !scribbleSelection.isNull(); }

    static MenuValidationSnapshot take(const IdeaSpaceView& view);
};

} // namespace canvas
