#pragma once

#include "tavlocore/meta/TXResource.h"

#include <QString>

#include <optional>
#include <vector>

namespace tavlocore {

// Results in two levels: groups with a title (or a resource, for grouping by
// resources) holding their items. Results that are not grouped form one
// group without a title.
template <typename Item>
struct TXGroupedItems {
    struct Group {
        QString title;
        std::optional<TXResource> resource;
        std::vector<Item> items;
    };
    bool grouped = false;
    std::vector<Group> groups;

    // Every item, group by group.
    std::vector<Item> allItems() const
    {
        std::vector<Item> items;
        for (const Group& group : groups)
            items.insert(items.end(), group.items.begin(), group.items.end());
        return items;
    }
};

} // namespace tavlocore
