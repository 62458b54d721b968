#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <memory>

namespace tavlocore {

class TXLineFigure;

// The lines of a drawing with an end attached to a figure, by the UUID the
// end names, so that moving a figure finds its lines without walking every
// line. Sized like the drawing's other per-figure tables: a slot holds the
// line's address with the end in its lowest bit and the UUID's hash, no copy
// of the UUID; a look-up reads it from the line, and growing or removing
// reads no line at all. An end's UUID must not change while the line is in
// the table.
class TXLineAttachments {
public:
    TXLineAttachments() = default;
    TXLineAttachments(const TXLineAttachments&) = delete;
    TXLineAttachments& operator=(const TXLineAttachments&) = delete;

    // Under the UUIDs of its attached ends.
    void add(TXLineFigure& line);
    // Under the same UUIDs as when it was added.
    void remove(const TXLineFigure& line);

    // Each line with an end attached to the UUID, once per such end; the
    // table must not change meanwhile.
    template <typename Visit>
    void forEachLineAttachedTo(const QString& uuid, Visit visit) const
    {
        if (m_size == 0)
            return;
        const quint32 hash = hashOf(uuid);
        for (size_t slot = hash & mask(); m_ends[slot]; slot = (slot + 1) & mask()) {
            if (m_hashes[slot] == hash && uuidOf(m_ends[slot]) == uuid)
                visit(*lineOf(m_ends[slot]));
        }
    }

    qsizetype size() const { return m_size; }

private:
    static constexpr size_t kSmallestCapacity = 16;

    static quint32 hashOf(const QString& uuid);
    static bool fits(qsizetype count, size_t capacity) { return size_t(count) * 5 <= capacity * 4; }
    static TXLineFigure* lineOf(quintptr end) { return reinterpret_cast<TXLineFigure*>(end & ~quintptr(1)); }
    static const QString& uuidOf(quintptr end);
    size_t mask() const { return m_capacity - 1; }

    void insertEnd(quintptr end);
    void removeEnd(quintptr end);
    void rehash(size_t capacity);

    // An empty slot holds no end.
    std::unique_ptr<quintptr[]> m_ends;
    std::unique_ptr<quint32[]> m_hashes;
    size_t m_capacity = 0;
    qsizetype m_size = 0;
};

} // namespace tavlocore
