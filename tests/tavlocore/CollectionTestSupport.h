#pragma once

#include "FigureTestContext.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <memory>

namespace collectiontest {

// A text figure of the given size, somewhere out of the way.
inline std::shared_ptr<tavlocore::TXTextFigure> sized(double width, double height)
{
    auto figure = tavlocore::TXTextFigure::create();
    figure->setBounds(QRectF(500, 500, width, height));
    return figure;
}

// A collection with the layout, its title 80×20, at (100, 50) in a drawing.
template <typename Layout>
struct CollectionFixture : DrawingFixture {
    CollectionFixture()
        : layout(Layout::collectionLayout())
        , collection(tavlocore::TXCollectionFigure::create(QString(), layout))
    {
        collection->rootFigure()->setBounds(QRectF(0, 0, 80, 20));
        add(collection);
        context->quietly([&] { collection->moveToPoint(QPointF(100, 50)); });
    }

    // Items added at the top level, outside any undo step.
    void addItems(const tavlocore::TXFigureList& items)
    {
        context->quietly([&] {
            collection->beginStructureChanges();
            for (const auto& item : items)
                collection->addChildFigure(item, nullptr);
            collection->endStructureChanges();
        });
    }

    std::shared_ptr<Layout> layout;
    std::shared_ptr<tavlocore::TXCollectionFigure> collection;
};

} // namespace collectiontest
