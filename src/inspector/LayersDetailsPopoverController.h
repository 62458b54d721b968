#pragma once

#include "inspector/InspectorPopoverController.h"

#include <QListWidget>
#include <QPointer>

#include <memory>

namespace canvas {
class IdeaSpaceView;
}

namespace tavlocore {
class TXBaseLayer;
}

namespace inspector {

// The layers popover of the layers module: the active idea space's layers
// from the top layer down, the active one marked; a click on a row makes
// that layer the active one.
class LayersDetailsPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    LayersDetailsPopoverController();

    // Re-reads the idea space's layers and its active layer.
    void refresh() override;

    QListWidget* layersList() const { return m_layersList; }
    // The layer a row stands for.
    static std::shared_ptr<tavlocore::TXBaseLayer> layerOfItem(const QListWidgetItem* item);
    // Whether the row is marked as the active layer.
    static bool isActiveItem(const QListWidgetItem* item);

protected:
    QWidget* loadView() override;

private:
    canvas::IdeaSpaceView* ideaSpaceView() const;
    void layerClicked(QListWidgetItem* item);

    QPointer<QListWidget> m_layersList;
};

} // namespace inspector
