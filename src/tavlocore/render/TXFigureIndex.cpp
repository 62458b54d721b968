#include "tavlocore/render/TXFigureIndex.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/render/TXTextLayoutCache.h"

#include "platform/NotificationCenter.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace tavlocore {

namespace {

constexpr qreal kCellSize = 128;
// Figures that would cover more cells than this are kept apart and looked at
// by every query.
constexpr qint64 kMaximumCellsPerFigure = 64;

struct CellRange {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    qint64 count() const { return right < left || bottom < top ? 0 : qint64(right - left + 1) * (bottom - top + 1); }
};

bool isFiniteRect(const QRectF& r)
{
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) && std::isfinite(r.bottom());
}

int cellCoordinate(qreal value)
{
    const qreal cell = std::floor(value / kCellSize);
    return int(qBound<qreal>(-1e9, cell, 1e9));
}

CellRange cellRangeOf(const QRectF& r)
{
    const QRectF n = r.normalized();
    return {cellCoordinate(n.left()), cellCoordinate(n.top()), cellCoordinate(n.right()), cellCoordinate(n.bottom())};
}

quint64 cellKey(int x, int y)
{
    return (quint64(quint32(x)) << 32) | quint32(y);
}

// Touching counts, so that a point (a zero-size rectangle) meets what lies on it.
bool meets(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

} // namespace

struct TXFigureIndex::Private {
    struct Entry {
        std::shared_ptr<TXBaseFigure> figure;
        QRectF bounds;
        CellRange cells;
        bool large = false;
    };

    std::shared_ptr<TXBaseDrawing> drawing;
    mutable std::mutex mutex;
    mutable bool stale = true;
    // Until the first build there is nothing to compare with.
    mutable bool built = false;
    // In back-to-front order: an entry's position is its stacking order.
    mutable std::vector<Entry> entries;
    mutable QHash<QString, int> entryByUUID;
    mutable QHash<quint64, std::vector<int>> cells;
    mutable std::vector<int> large;
    // The cells any entry was placed in since the last build (it only
    // grows), so that a query reaching far beyond the figures looks at
    // the occupied part alone.
    mutable CellRange occupied;
    mutable std::vector<quint32> seen;
    mutable quint32 generation = 0;
    mutable QHash<QString, QRectF> changed;
    // Containers whose items changed since they were last measured: their
    // bounds hold everything the items covered meanwhile, and they are
    // measured again before the next query, once for all those changes.
    mutable QSet<int> unmeasured;

    void noteChanged(const QString& uuid, const QRectF& rect) const
    {
        if (rect.isNull() || !built)
            return;
        QRectF& slot = changed[uuid];
        slot = slot.isNull() ? rect : slot.united(rect);
    }

    void place(int index) const
    {
        Entry& entry = entries[size_t(index)];
        entry.cells = isFiniteRect(entry.bounds) ? cellRangeOf(entry.bounds) : CellRange();
        entry.large = !isFiniteRect(entry.bounds) || entry.cells.count() > kMaximumCellsPerFigure;
        if (entry.large) {
            large.push_back(index);
            return;
        }
        for (int x = entry.cells.left; x <= entry.cells.right; ++x) {
            for (int y = entry.cells.top; y <= entry.cells.bottom; ++y)
                cells[cellKey(x, y)].push_back(index);
        }
        if (occupied.count() == 0) {
            occupied = entry.cells;
        } else {
            occupied.left = std::min(occupied.left, entry.cells.left);
            occupied.top = std::min(occupied.top, entry.cells.top);
            occupied.right = std::max(occupied.right, entry.cells.right);
            occupied.bottom = std::max(occupied.bottom, entry.cells.bottom);
        }
    }

    void unplace(int index) const
    {
        const Entry& entry = entries[size_t(index)];
        auto drop = [index](std::vector<int>& list) {
            list.erase(std::remove(list.begin(), list.end(), index), list.end());
        };
        if (entry.large) {
            drop(large);
            return;
        }
        for (int x = entry.cells.left; x <= entry.cells.right; ++x) {
            for (int y = entry.cells.top; y <= entry.cells.bottom; ++y) {
                auto it = cells.find(cellKey(x, y));
                if (it == cells.end())
                    continue;
                drop(*it);
                if (it->empty())
                    cells.erase(it);
            }
        }
    }

    void rebuild() const
    {
        QHash<QString, QRectF> before;
        before.reserve(entryByUUID.size());
        for (const Entry& entry : entries)
            before.insert(entry.figure->uuid(), entry.bounds);
        entries.clear();
        entryByUUID.clear();
        cells.clear();
        large.clear();
        occupied = CellRange();
        for (const auto& layer : drawing->layers()) {
            if (layer->isHidden())
                continue;
            for (const auto& figure : layer->figures()) {
                if (!figure)
                    continue;
                entries.push_back({figure, TXFigureRenderer::drawingBoundsOfFigure(*figure), {}, false});
                const int index = int(entries.size()) - 1;
                entryByUUID.insert(figure->uuid(), index);
                place(index);
                const auto old = before.constFind(figure->uuid());
                if (old == before.constEnd()) {
                    noteChanged(figure->uuid(), entries.back().bounds);
                } else {
                    if (*old != entries.back().bounds)
                        noteChanged(figure->uuid(), old->united(entries.back().bounds));
                    before.erase(old);
                }
            }
        }
        // What left the index (removed, or on a layer now hidden).
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            noteChanged(it.key(), it.value());
        seen.assign(entries.size(), 0);
        generation = 0;
        unmeasured.clear();
        stale = false;
        built = true;
    }

    void ensureCurrent() const
    {
        if (stale)
            rebuild();
    }

    // Before a query: the containers whose items changed take their bounds.
    void measureUnmeasured() const
    {
        for (const int index : std::as_const(unmeasured)) {
            Entry& entry = entries[size_t(index)];
            const QRectF now = TXFigureRenderer::drawingBoundsOfFigure(*entry.figure);
            if (now != entry.bounds)
                noteChanged(entry.figure->uuid(), entry.bounds.united(now));
            // The cells are still those of the last measurement.
            unplace(index);
            entry.bounds = now;
            place(index);
        }
        unmeasured.clear();
    }

    void ensureQueryable() const
    {
        ensureCurrent();
        measureUnmeasured();
    }

    // The top-level figure that holds the changed one.
    std::shared_ptr<TXBaseFigure> outermost(const QString& uuid) const
    {
        auto figure = drawing->findFigureWithUUID(uuid);
        while (figure) {
            auto container = figure->containingFigure();
            if (!container)
                break;
            figure = container;
        }
        return figure;
    }

    void figureDidChange(const QString& uuid)
    {
        TXTextLayoutCache::shared().invalidateFigure(uuid);
        std::lock_guard lock(mutex);
        if (stale)
            return; // the rebuild compares every figure anyway
        const auto top = outermost(uuid);
        if (top && top->isHidden())
            return; // hidden layers are not indexed
        const auto found = top ? entryByUUID.constFind(top->uuid()) : entryByUUID.constEnd();
        if (found == entryByUUID.constEnd() || entries[size_t(*found)].figure != top) {
            stale = true;
            return;
        }
        const int index = *found;
        Entry& entry = entries[size_t(index)];
        if (uuid != top->uuid()) {
            // An item or member: measuring its container for each of them
            // would measure a large collection once per item of its layout.
            const auto figure = drawing->findFigureWithUUID(uuid);
            if (figure)
                entry.bounds = entry.bounds.united(TXFigureRenderer::drawingBoundsOfFigure(*figure));
            noteChanged(top->uuid(), entry.bounds);
            noteChanged(uuid, entry.bounds);
            unmeasured.insert(index);
            return;
        }
        const bool wasUnmeasured = unmeasured.remove(index);
        const QRectF now = TXFigureRenderer::drawingBoundsOfFigure(*top);
        const QRectF covered = entry.bounds.united(now);
        noteChanged(top->uuid(), covered);
        if (uuid != top->uuid())
            noteChanged(uuid, covered);
        if (now == entry.bounds && !wasUnmeasured)
            return;
        unplace(index);
        entry.bounds = now;
        place(index);
    }

    // Entries whose bounds meet the rectangle, in stacking order.
    std::vector<int> candidates(const QRectF& rect) const
    {
        std::vector<int> found;
        if (!isFiniteRect(rect))
            return found;
        CellRange range = cellRangeOf(rect);
        range.left = std::max(range.left, occupied.left);
        range.top = std::max(range.top, occupied.top);
        range.right = std::min(range.right, occupied.right);
        range.bottom = std::min(range.bottom, occupied.bottom);
        if (range.count() > qint64(cells.size())) {
            for (int i = 0; i < int(entries.size()); ++i) {
                if (meets(entries[size_t(i)].bounds, rect))
                    found.push_back(i);
            }
            return found;
        }
        if (++generation == 0) {
            std::fill(seen.begin(), seen.end(), 0);
            generation = 1;
        }
        auto consider = [&](int index) {
            if (seen[size_t(index)] == generation)
                return;
            seen[size_t(index)] = generation;
            if (meets(entries[size_t(index)].bounds, rect))
                found.push_back(index);
        };
        for (int x = range.left; x <= range.right; ++x) {
            for (int y = range.top; y <= range.bottom; ++y) {
                const auto it = cells.constFind(cellKey(x, y));
                if (it == cells.constEnd())
                    continue;
                for (const int index : *it)
                    consider(index);
            }
        }
        for (const int index : large)
            consider(index);
        std::sort(found.begin(), found.end());
        return found;
    }
};

TXFigureIndex::TXFigureIndex(std::shared_ptr<TXBaseDrawing> drawing)
    : d(std::make_unique<Private>())
{
    d->drawing = std::move(drawing);
    if (!d->drawing)
        return;
    platform::NotificationCenter* centre = d->drawing->notificationCenter();
    centre->addObserver(this, kTXDrawingChanged, d->drawing.get(), [this](const platform::Notification& note) {
        const QString uuid = note.userInfo.value(kTXDrawingChangedFigureUUIDKey).toString();
        if (!uuid.isEmpty()) {
            d->figureDidChange(uuid);
            return;
        }
        invalidate();
    });
    centre->addObserver(this, kTXDrawingLayersChanged, d->drawing.get(),
                        [this](const platform::Notification&) { invalidate(); });
}

TXFigureIndex::~TXFigureIndex()
{
    if (d->drawing)
        d->drawing->notificationCenter()->removeObserver(this);
}

std::shared_ptr<TXBaseDrawing> TXFigureIndex::drawing() const
{
    return d->drawing;
}

TXFigureList TXFigureIndex::figuresIntersectingRects(const std::vector<QRectF>& rects) const
{
    TXFigureList figures;
    if (!d->drawing)
        return figures;
    std::lock_guard lock(d->mutex);
    d->ensureQueryable();
    std::vector<int> found;
    for (const QRectF& rect : rects) {
        const std::vector<int> some = d->candidates(rect);
        found.insert(found.end(), some.begin(), some.end());
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    figures.reserve(found.size());
    for (const int index : found)
        figures.push_back(d->entries[size_t(index)].figure);
    return figures;
}

TXFigureList TXFigureIndex::figuresIntersectingRect(const QRectF& rect) const
{
    TXFigureList figures;
    if (!d->drawing)
        return figures;
    std::lock_guard lock(d->mutex);
    d->ensureQueryable();
    const std::vector<int> found = d->candidates(rect);
    figures.reserve(found.size());
    for (const int index : found)
        figures.push_back(d->entries[size_t(index)].figure);
    return figures;
}

std::shared_ptr<TXBaseFigure> TXFigureIndex::topmostFigureAtPoint(QPointF point, qreal tolerance,
                                                                  bool includeLocked) const
{
    if (!d->drawing)
        return nullptr;
    tolerance = qMax<qreal>(0, tolerance);
    const QRectF probe(point.x() - tolerance, point.y() - tolerance, 2 * tolerance, 2 * tolerance);
    std::lock_guard lock(d->mutex);
    d->ensureQueryable();
    const std::vector<int> found = d->candidates(probe);
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        const auto& figure = d->entries[size_t(*it)].figure;
        if (!includeLocked && figure->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true))
            continue;
        if (TXFigureRenderer::figureContainsPoint(*figure, point, tolerance))
            return figure;
    }
    return nullptr;
}

TXFigureList TXFigureIndex::figuresInsideRect(const QRectF& rect) const
{
    TXFigureList figures;
    if (!d->drawing)
        return figures;
    const QRectF area = rect.normalized();
    std::lock_guard lock(d->mutex);
    d->ensureQueryable();
    for (const int index : d->candidates(area)) {
        const auto& figure = d->entries[size_t(index)].figure;
        if (area.contains(figure->realizedBounds()))
            figures.push_back(figure);
    }
    return figures;
}

QRectF TXFigureIndex::changedRectForFigureUUID(const QString& uuid)
{
    std::lock_guard lock(d->mutex);
    if (d->drawing)
        d->ensureCurrent();
    return d->changed.take(uuid);
}

void TXFigureIndex::invalidate()
{
    std::lock_guard lock(d->mutex);
    d->stale = true;
}

} // namespace tavlocore
