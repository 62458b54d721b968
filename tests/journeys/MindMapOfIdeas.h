/*
 * Builds a two-level collection figure for tests that need a map of a chosen size: the map joins
 * the layer first, then gets its text figures between one begin and end of structure changes, and
 * is moved last. With 2 ideas of 3 details each it holds 2 + 2 * 3 = 8 text figures.
 */
#pragma once

// A styled mind map of main ideas ("Idea 3") with details under each
// ("Detail 3.7"), added to the layer and laid out once, its map at (120, 80).
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <memory>

namespace tavlo::journeys {

inline std::shared_ptr<tavlocore::TXCollectionFigure> addMindMapOfIdeas(tavlocore::TXBaseLayer& layer, int ideas,
                                                                        int details)
{
    using namespace tavlocore;
    const auto item = [](const QString& name) {
        auto text = TXTextFigure::create();
        text->setupWithDefaultStyle();
        text->setBounds(QRectF(0, 0, 110, 20));
        text->setActiveText(TXAttributedString(name));
        return text;
    };
    auto map = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    map->setupWithDefaultStyle();
    layer.addFigure(map);
    map->beginStructureChanges();
    for (int i = 0; i < ideas; ++i) {
        auto idea = item(QStringLiteral("Idea %1").arg(i));
        // Without a parent the figure becomes a main idea; it has to be in the map before its
        // details name it as theirs.
        map->addChildFigure(idea, nullptr);
        for (int j = 0; j < details; ++j)
            map->addChildFigure(item(QStringLiteral("Detail %1.%2").arg(i).arg(j)), idea);
    }
    map->endStructureChanges();
    map->moveToPoint(QPointF(120, 80));
    return map;
}

} // namespace tavlo::journeys
