/*
 * Keeps a hash table of attached line ends, keyed by the uuid of the figure each end is attached
 * to. An entry is the line's address with the end in its lowest bit, and zero marks an empty slot.
 * Collisions move on to the next slot, wrapping round. The uuid is read from the line itself, so a
 * line must be removed before its attachment changes or it is destroyed.
 */
#include "tavlocore/drawing/TXLineAttachments.h"

#include "tavlocore/figures/TXLineFigure.h"

#include <QHash>

#include <algorithm>
#include <bit>

namespace tavlocore {

namespace {

// The line is at least two-byte aligned: its lowest bit is free for the end.
constexpr quintptr kHeadEnd = 1;

quintptr endOf(const TXLineFigure& line, bool head)
{
    return reinterpret_cast<quintptr>(&line) | (head ? kHeadEnd : 0);
}

} // namespace

quint32 TXLineAttachments::hashOf(const QString& uuid)
{
    return quint32(qHash(uuid, QHashSeed::globalSeed()));
}

const QString& TXLineAttachments::uuidOf(quintptr end)
{
    return lineOf(end)->attachedFigureUUIDOfEnd((end & kHeadEnd) != 0);
}

void TXLineAttachments::add(TXLineFigure& line)
{
    for (const bool head : {false, true}) {
        if (line.isEndAttached(head))
            insertEnd(endOf(line, head));
    }
}

void TXLineAttachments::remove(const TXLineFigure& line)
{
    for (const bool head : {false, true}) {
        if (line.isEndAttached(head))
            removeEnd(endOf(line, head));
    }
}

void TXLineAttachments::insertEnd(quintptr end)
{
    // Room is made before probing, because the loop below ends only at an empty slot or at the
    // same end.
    if (!fits(m_size + 1, m_capacity))
        rehash(std::max(kSmallestCapacity, m_capacity * 2));
    const quint32 hash = hashOf(uuidOf(end));
    size_t slot = hash & mask();
    while (m_ends[slot]) {
        // Entered once only, however often it is added.
        if (m_ends[slot] == end)
            return;
        slot = (slot + 1) & mask();
    }
    m_ends[slot] = end;
    m_hashes[slot] = hash;
    ++m_size;
}

void TXLineAttachments::removeEnd(quintptr end)
{
    // An empty table may have no slots at all to probe.
    if (m_size == 0)
        return;
    size_t hole = hashOf(uuidOf(end)) & mask();
    while (m_ends[hole] && m_ends[hole] != end)
        hole = (hole + 1) & mask();
    if (!m_ends[hole])
        return;
    // Later ends of the same probe run move back into the hole, so that no
    // look-up stops at it before reaching them.
    for (size_t next = (hole + 1) & mask(); m_ends[next]; next = (next + 1) & mask()) {
        const size_t home = m_hashes[next] & mask();
        // An end stays if its home slot lies after the hole. With 8 slots and the hole at 7, an
        // end in slot 0 with home 7 is 1 away from both, so it moves.
        if (((next - home) & mask()) < ((next - hole) & mask()))
            continue;
        m_ends[hole] = m_ends[next];
        m_hashes[hole] = m_hashes[next];
        hole = next;
    }
    m_ends[hole] = 0;
    m_hashes[hole] = 0;
    --m_size;
}

void TXLineAttachments::rehash(size_t capacity)
{
    Q_ASSERT(std::has_single_bit(capacity));
    auto ends = std::make_unique<quintptr[]>(capacity);
    auto hashes = std::make_unique<quint32[]>(capacity);
    const size_t wrap = capacity - 1;
    for (size_t old = 0; old < m_capacity; ++old) {
        if (!m_ends[old])
            continue;
        // The stored hash gives the new slot without reading the line.
        size_t slot = m_hashes[old] & wrap;
        while (ends[slot])
            slot = (slot + 1) & wrap;
        ends[slot] = m_ends[old];
        hashes[slot] = m_hashes[old];
    }
    m_ends = std::move(ends);
    m_hashes = std::move(hashes);
    m_capacity = capacity;
}

} // namespace tavlocore
