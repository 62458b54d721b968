#pragma once

#include "tavlocore/collections/TXCollectionFigure.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace inspector {

// Each distinct parent of the items once, in the items' order; the title
// has none.
inline tavlocore::TXFigureList distinctParentsOf(const tavlocore::TXFigureList& items)
{
    tavlocore::TXFigureList parents;
    for (const auto& item : items) {
        const auto collection = item ? item->containingCollection() : nullptr;
        const auto parent = collection ? collection->parentOfFigure(item) : nullptr;
        if (parent && std::find(parents.begin(), parents.end(), parent) == parents.end())
            parents.push_back(parent);
    }
    return parents;
}

// The collections of the figures lay out once, at the end, rather than
// once for every figure changed.
class StructureChangeBatch {
public:
    explicit StructureChangeBatch(const tavlocore::TXFigureList& figures)
    {
        for (const auto& figure : figures) {
            auto collection = figure ? figure->containingCollection() : nullptr;
            if (collection && std::find(m_collections.begin(), m_collections.end(), collection) == m_collections.end()) {
                collection->beginStructureChanges();
                m_collections.push_back(std::move(collection));
            }
        }
    }
    ~StructureChangeBatch()
    {
        for (const auto& collection : m_collections)
            collection->endStructureChanges();
    }
    StructureChangeBatch(const StructureChangeBatch&) = delete;
    StructureChangeBatch& operator=(const StructureChangeBatch&) = delete;

private:
    std::vector<std::shared_ptr<tavlocore::TXCollectionFigure>> m_collections;
};

} // namespace inspector
