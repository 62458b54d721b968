/*
 * Builds a layer row item; its inherited flag stays false until a caller sets it.
 */
#include "inspector/LayerItem.h"

#include "tavlocore/drawing/TXBaseLayer.h"

namespace inspector {

LayerItem LayerItem::itemWithLayer(std::shared_ptr<tavlocore::TXBaseLayer> layer)
{
    LayerItem item;
    item.setLayer(std::move(layer));
    return item;
}

} // namespace inspector
