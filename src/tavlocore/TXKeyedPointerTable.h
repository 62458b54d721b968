#pragma once

#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <utility>

namespace tavlocore {

// Values by a key each value carries itself, for tables with an entry per
// figure: a slot holds the value's address and one byte of its key's hash,
// no copy of the key, and a look-up reads the key from the value. A value's
// key must not change while it is in the table.
//
// Traits give `static Key keyOf(const Value&)` and `static size_t hashOf(Key)`.
template <typename Value, typename Traits>
class TXKeyedPointerTable {
public:
    using Key = decltype(Traits::keyOf(std::declval<const Value&>()));

    TXKeyedPointerTable() = default;
    TXKeyedPointerTable(const TXKeyedPointerTable&) = delete;
    TXKeyedPointerTable& operator=(const TXKeyedPointerTable&) = delete;

    Value* find(Key key) const
    {
        if (m_size == 0)
            return nullptr;
        const size_t slot = slotFor(key, Traits::hashOf(key));
        return m_tags[slot] ? m_values[slot] : nullptr;
    }

    // The value held under the value's key once this returns: the value
    // itself, or the other one that already had its key.
    Value* insert(Value& value)
    {
        if (!fits(m_size + 1, m_capacity))
            rehash(std::max(kSmallestCapacity, m_capacity * 2));
        const size_t hash = Traits::hashOf(Traits::keyOf(value));
        const size_t slot = slotFor(Traits::keyOf(value), hash);
        if (m_tags[slot])
            return m_values[slot];
        m_tags[slot] = tagOf(hash);
        m_values[slot] = &value;
        ++m_size;
        return &value;
    }

    // Removes the value when it is the one held under its key.
    bool remove(const Value& value)
    {
        if (m_size == 0)
            return false;
        size_t hole = slotFor(Traits::keyOf(value), Traits::hashOf(Traits::keyOf(value)));
        if (!m_tags[hole] || m_values[hole] != &value)
            return false;
        // Later values of the same probe run move back into the hole, so
        // that no look-up stops at it before reaching them.
        for (size_t next = (hole + 1) & mask(); m_tags[next]; next = (next + 1) & mask()) {
            const size_t home = Traits::hashOf(Traits::keyOf(*m_values[next])) & mask();
            if (((next - home) & mask()) < ((next - hole) & mask()))
                continue;
            m_tags[hole] = m_tags[next];
            m_values[hole] = m_values[next];
            hole = next;
        }
        m_tags[hole] = 0;
        m_values[hole] = nullptr;
        --m_size;
        return true;
    }

    void clear()
    {
        m_values.reset();
        m_tags.reset();
        m_capacity = 0;
        m_size = 0;
    }

    qsizetype size() const { return m_size; }

    // Makes room for this many values in all.
    void reserve(qsizetype count)
    {
        size_t capacity = std::max(kSmallestCapacity, m_capacity);
        while (!fits(count, capacity))
            capacity *= 2;
        if (capacity != m_capacity)
            rehash(capacity);
    }

    // Every value, in no particular order; the table must not change meanwhile.
    template <typename Visit>
    void forEach(Visit visit) const
    {
        for (size_t slot = 0; slot < m_capacity; ++slot) {
            if (m_tags[slot])
                visit(*m_values[slot]);
        }
    }

private:
    static constexpr size_t kSmallestCapacity = 16;

    // Linear probing stays short up to four fifths full.
    static bool fits(qsizetype count, size_t capacity) { return size_t(count) * 5 <= capacity * 4; }
    // 0 marks an empty slot; a used one holds 1 to 255 from the hash.
    static unsigned char tagOf(size_t hash) { return static_cast<unsigned char>(hash >> (8 * sizeof(size_t) - 8) | 1); }
    size_t mask() const { return m_capacity - 1; }

    // The slot holding the key's value, or the empty slot where it would go.
    size_t slotFor(Key key, size_t hash) const
    {
        const unsigned char tag = tagOf(hash);
        for (size_t slot = hash & mask();; slot = (slot + 1) & mask()) {
            const unsigned char held = m_tags[slot];
            if (held == 0 || (held == tag && Traits::keyOf(*m_values[slot]) == key))
                return slot;
        }
    }

    void rehash(size_t capacity)
    {
        Q_ASSERT(std::has_single_bit(capacity));
        auto values = std::make_unique<Value*[]>(capacity);
        auto tags = std::make_unique<unsigned char[]>(capacity);
        const size_t wrap = capacity - 1;
        for (size_t old = 0; old < m_capacity; ++old) {
            if (!m_tags[old])
                continue;
            size_t slot = Traits::hashOf(Traits::keyOf(*m_values[old])) & wrap;
            while (tags[slot])
                slot = (slot + 1) & wrap;
            tags[slot] = m_tags[old];
            values[slot] = m_values[old];
        }
        m_values = std::move(values);
        m_tags = std::move(tags);
        m_capacity = capacity;
    }

    std::unique_ptr<Value*[]> m_values;
    std::unique_ptr<unsigned char[]> m_tags;
    size_t m_capacity = 0;
    qsizetype m_size = 0;
};

} // namespace tavlocore
