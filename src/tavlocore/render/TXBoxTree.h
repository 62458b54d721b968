#pragma once

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace tavlocore {

// Numbered boxes in a packed tree (sorted into tiles, sixteen to a node),
// loaded all at once, with the few added since kept in a list that every
// query reads. Its size is that of the boxes, however far they reach. Boxes
// are kept as floats rounded outwards, so a query finds at least what it
// would find with the exact ones.
class TXBoxTree {
public:
    struct Box {
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
        int value = 0;
        std::uint32_t stamp = 0;
    };

    static Box boxOf(const QRectF& rect, int value, std::uint32_t stamp)
    {
        const QRectF r = rect.normalized();
        return {down(r.left()), down(r.top()), up(r.right()), up(r.bottom()), value, stamp};
    }

    void clear()
    {
        m_leaves.clear();
        m_levels.clear();
        m_added.clear();
        m_bounds = QRectF();
    }

    size_t addedCount() const { return m_added.size(); }

    // Around the boxes of the last load.
    QRectF loadedBounds() const { return m_bounds; }

    void add(const Box& box) { m_added.push_back(box); }

    // Every box, loaded and added, that passes `keep`.
    template <typename Keep>
    std::vector<Box> boxesKept(Keep&& keep) const
    {
        std::vector<Box> boxes;
        boxes.reserve(m_leaves.size() + m_added.size());
        for (const auto* list : {&m_leaves, &m_added}) {
            for (const Box& box : *list) {
                if (keep(box))
                    boxes.push_back(box);
            }
        }
        return boxes;
    }

    void load(std::vector<Box> boxes)
    {
        clear();
        m_leaves = std::move(boxes);
        tile(m_leaves);
        const std::vector<Box>* below = &m_leaves;
        while (below->size() > kFanout) {
            std::vector<Box> level;
            level.reserve(below->size() / kFanout + 1);
            for (size_t first = 0; first < below->size(); first += kFanout) {
                const size_t last = std::min(below->size(), first + kFanout);
                Box around = (*below)[first];
                for (size_t i = first + 1; i < last; ++i)
                    grow(around, (*below)[i]);
                level.push_back(around);
            }
            m_levels.push_back(std::move(level));
            below = &m_levels.back();
        }
        if (!below->empty()) {
            Box around = below->front();
            for (const Box& box : *below)
                grow(around, box);
            m_bounds = QRectF(QPointF(around.left, around.top), QPointF(around.right, around.bottom));
        }
    }

    // Calls `visit(box)` for each box that meets the rectangle (touching
    // counts).
    template <typename Visit>
    void visit(const QRectF& rect, Visit&& visit) const
    {
        const Box probe = boxOf(rect, 0, 0);
        for (const Box& box : m_added) {
            if (meets(box, probe))
                visit(box);
        }
        if (m_leaves.empty())
            return;
        // Node `n` of level `l` covers nodes n * kFanout ... of the level below.
        struct Step {
            int level;
            size_t node;
        };
        std::vector<Step> pending;
        const int top = int(m_levels.size()) - 1;
        const auto levelAt = [this](int level) -> const std::vector<Box>& {
            return level < 0 ? m_leaves : m_levels[size_t(level)];
        };
        const std::vector<Box>& roots = levelAt(top);
        for (size_t n = 0; n < roots.size(); ++n)
            pending.push_back({top, n});
        while (!pending.empty()) {
            const Step step = pending.back();
            pending.pop_back();
            const Box& box = levelAt(step.level)[step.node];
            if (!meets(box, probe))
                continue;
            if (step.level < 0) {
                visit(box);
                continue;
            }
            const std::vector<Box>& below = levelAt(step.level - 1);
            const size_t first = step.node * kFanout;
            const size_t last = std::min(below.size(), first + kFanout);
            for (size_t i = first; i < last; ++i)
                pending.push_back({step.level - 1, i});
        }
    }

private:
    static constexpr size_t kFanout = 16;

    static float down(qreal value)
    {
        float f = float(value);
        if (qreal(f) > value)
            f = std::nextafter(f, -std::numeric_limits<float>::infinity());
        return f;
    }

    static float up(qreal value)
    {
        float f = float(value);
        if (qreal(f) < value)
            f = std::nextafter(f, std::numeric_limits<float>::infinity());
        return f;
    }

    static bool meets(const Box& a, const Box& b)
    {
        return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    }

    static void grow(Box& around, const Box& box)
    {
        around.left = std::min(around.left, box.left);
        around.top = std::min(around.top, box.top);
        around.right = std::max(around.right, box.right);
        around.bottom = std::max(around.bottom, box.bottom);
    }

    // Into vertical slices by their centres across, each slice by its
    // centres down, so that neighbours share nodes.
    static void tile(std::vector<Box>& boxes)
    {
        if (boxes.size() <= kFanout)
            return;
        const auto across = [](const Box& a, const Box& b) { return a.left + a.right < b.left + b.right; };
        const auto downwards = [](const Box& a, const Box& b) { return a.top + a.bottom < b.top + b.bottom; };
        std::sort(boxes.begin(), boxes.end(), across);
        const size_t nodes = (boxes.size() + kFanout - 1) / kFanout;
        const size_t slices = size_t(std::ceil(std::sqrt(double(nodes))));
        const size_t perSlice = slices * kFanout;
        for (size_t first = 0; first < boxes.size(); first += perSlice) {
            const auto last = boxes.begin() + qsizetype(std::min(boxes.size(), first + perSlice));
            std::sort(boxes.begin() + qsizetype(first), last, downwards);
        }
    }

    std::vector<Box> m_leaves;
    // Each level's nodes over the one below, up to a few roots.
    std::vector<std::vector<Box>> m_levels;
    std::vector<Box> m_added;
    QRectF m_bounds;
};

} // namespace tavlocore
