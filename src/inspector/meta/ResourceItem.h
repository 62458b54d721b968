#pragma once

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/meta/TXResource.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace inspector {

// One row of the Resources tab: a project resource and what the selected
// figures share of it.
class ResourceItem {
public:
    static ResourceItem itemWithResource(const tavlocore::TXResource& resource);

    tavlocore::TXResource resource;
    // 1: every selected figure is assigned; 0: none is; -1: they differ.
    qint8 assigned = 0;
    // The figures' common percent complete for the resource; 0 when they
    // differ or none is assigned.
    quint32 percentComplete = 0;

    // A typed percent as a row takes it: the whole number it begins with
    // (0 for none), held within 0–100.
    static quint32 percentCompleteOfTypedText(const QString& text);

    // The rows of the resources for the figures, in the resources' order.
    static std::vector<ResourceItem> itemsForFigures(const QList<tavlocore::TXResource>& resources,
                                                     const std::vector<std::shared_ptr<tavlocore::TXBaseFigure>>& figures);
    // The order of the column "assigned", "name" or "percentComplete":
    // ties of the other two fall to the names. Another column keeps the order.
    static void sortItems(std::vector<ResourceItem>& items, const QString& columnIdentifier, bool descending);
};

} // namespace inspector
