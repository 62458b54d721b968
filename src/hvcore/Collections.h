#pragma once

#include <QList>
#include <QVariant>

#include <concepts>
#include <utility>
#include <vector>

namespace hvcore {

// The element at `index`, or a default-constructed value (an invalid
// QVariant for a QVariantList) when the index lies outside the list;
// negative indices and unsigned ones past the end included.
template <typename T, std::integral Index>
T safeObjectAtIndex(const QList<T>& list, Index index)
{
    if (std::cmp_less(index, 0) || std::cmp_greater_equal(index, list.size()))
        return T{};
    return list.at(qsizetype(index));
}

template <typename T, typename Allocator, std::integral Index>
T safeObjectAtIndex(const std::vector<T, Allocator>& vector, Index index)
{
    if (std::cmp_less(index, 0) || std::cmp_greater_equal(index, vector.size()))
        return T{};
    return vector[size_t(index)];
}

} // namespace hvcore
