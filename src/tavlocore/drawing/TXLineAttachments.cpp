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

size_t TXLineAttachments::hashOf(const QString& uuid)
{
    return qHash(uuid, QHashSeed::globalSeed());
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
    if (!fits(m_size + 1, m_capacity))
        rehash(std::max(kSmallestCapacity, m_capacity * 2));
    const size_t hash = hashOf(uuidOf(end));
    size_t slot = hash & mask();
    while (m_tags[slot]) {
        // Entered once only, however often it is added.
        if (m_ends[slot] == end)
            return;
        slot = (slot + 1) & mask();
    }
    m_tags[slot] = tagOf(hash);
    m_ends[slot] = end;
    ++m_size;
}

void TXLineAttachments::removeEnd(quintptr end)
{
    if (m_size == 0)
        return;
    size_t hole = hashOf(uuidOf(end)) & mask();
    while (m_tags[hole] && m_ends[hole] != end)
        hole = (hole + 1) & mask();
    if (!m_tags[hole])
        return;
    // Later ends of the same probe run move back into the hole, so that no
    // look-up stops at it before reaching them.
    for (size_t next = (hole + 1) & mask(); m_tags[next]; next = (next + 1) & mask()) {
        const size_t home = hashOf(uuidOf(m_ends[next])) & mask();
        if (((next - home) & mask()) < ((next - hole) & mask()))
            continue;
        m_tags[hole] = m_tags[next];
        m_ends[hole] = m_ends[next];
        hole = next;
    }
    m_tags[hole] = 0;
    m_ends[hole] = 0;
    --m_size;
}

void TXLineAttachments::rehash(size_t capacity)
{
    Q_ASSERT(std::has_single_bit(capacity));
    auto ends = std::make_unique<quintptr[]>(capacity);
    auto tags = std::make_unique<unsigned char[]>(capacity);
    const size_t wrap = capacity - 1;
    for (size_t old = 0; old < m_capacity; ++old) {
        if (!m_tags[old])
            continue;
        size_t slot = hashOf(uuidOf(m_ends[old])) & wrap;
        while (tags[slot])
            slot = (slot + 1) & wrap;
        tags[slot] = m_tags[old];
        ends[slot] = m_ends[old];
    }
    m_ends = std::move(ends);
    m_tags = std::move(tags);
    m_capacity = capacity;
}

} // namespace tavlocore
