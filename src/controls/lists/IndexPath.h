#pragma once

#include <QHashFunctions>

#include <compare>
#include <set>

namespace controls {

// An item of a collection view: its section and its index there.
struct IndexPath {
    int section = 0;
    int item = 0;

    auto operator<=>(const IndexPath&) const = default;
};

inline size_t qHash(const IndexPath& path, size_t seed = 0)
{
    return qHashMulti(seed, path.section, path.item);
}

// Ordered by section, then item.
using IndexPathSet = std::set<IndexPath>;

} // namespace controls
