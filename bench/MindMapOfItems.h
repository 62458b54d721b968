/*
 * Builds one mind map in the caller's layer: the first items become main ideas and the later ones
 * are dealt out among them in turn, inside a single pair of structure change calls.
 */
#pragma once

// The mind map the scale benchmarks share: N text items under N/100 main
// ideas, added to the layer and laid out once.
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <algorithm>
#include <memory>
#include <vector>

inline std::shared_ptr<tavlocore::TXCollectionFigure> addMindMapOfItems(tavlocore::TXBaseLayer& layer, int items)
{
    using namespace tavlocore;
    auto map = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    layer.addFigure(map);
    map->beginStructureChanges();
    // The ideas are counted among the items: 1000 items give 10 ideas and 990 children. The
    // minimum of 1 keeps `tops` filled for the modulo below, where item 25 of 1000 goes under idea
    // 5.
    const int ideas = std::max(1, items / 100);
    std::vector<std::shared_ptr<TXBaseFigure>> tops;
    for (int index = 0; index < items; ++index) {
        auto item = TXTextFigure::create();
        item->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(index)));
        item->setBounds(QRectF(0, 0, 90, 20));
        if (index < ideas) {
            map->addChildFigure(item, nullptr);
            tops.push_back(item);
        } else {
            map->addChildFigure(item, tops[size_t(index) % tops.size()]);
        }
    }
    map->endStructureChanges();
    return map;
}
