#pragma once

#include <memory>

namespace tavlocore {
class TXBaseLayer;
}

namespace inspector {

// One row of the layers popover: a layer of the shown idea space, and
// whether it comes from the idea space's master template.
class LayerItem {
public:
    // An item of a layer of the idea space's own.
    static LayerItem itemWithLayer(std::shared_ptr<tavlocore::TXBaseLayer> layer);

    const std::shared_ptr<tavlocore::TXBaseLayer>& layer() const { return m_layer; }
    void setLayer(std::shared_ptr<tavlocore::TXBaseLayer> layer) { m_layer = std::move(layer); }
    bool isInheritedFromMasterTemplate() const { return m_inheritedFromMasterTemplate; }
    void setInheritedFromMasterTemplate(bool inherited) { m_inheritedFromMasterTemplate = inherited; }

private:
    std::shared_ptr<tavlocore::TXBaseLayer> m_layer;
    bool m_inheritedFromMasterTemplate = false;
};

} // namespace inspector
