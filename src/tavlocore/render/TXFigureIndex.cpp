#include "tavlocore/render/TXFigureIndex.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/render/TXBoxTree.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/render/TXFigureFlags.h"
#include "tavlocore/render/TXFigureIndexAhead.h"
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/render/TXRenderGeometry.h"
#include "tavlocore/render/TXTextLayoutCache.h"

#include "platform/NotificationCenter.h"
#include "platform/SideBySide.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <vector>

namespace tavlocore {

namespace {

constexpr qreal kCellSize = 128;
// Long lines and connectors lie in a grid of larger cells: each crosses a
// few dozen of them, not hundreds of small ones, and a query looks at the
// ones that cross its cell.
constexpr qreal kPathCellSize = 1024;
// Figures that would cover more cells than this are kept apart and looked at
// by every query.
constexpr qint64 kMaximumCellsPerFigure = 64;
// A line or connector takes only the cells along its path, so a long one
// may take many more before it is kept apart.
constexpr qint64 kMaximumCellsPerPath = 4096;
// A path whose box covers more cells than this is placed along the path.
constexpr qint64 kMaximumCellsOfAPathBox = 4;
// A slanted segment of a long line is cut into this many boxes at most, so
// that its boxes stay narrow beside the board it crosses.
constexpr qreal kMaximumBoxesPerSegment = 32;

struct CellRange {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    qint64 count() const { return right < left || bottom < top ? 0 : qint64(right - left + 1) * (bottom - top + 1); }

    void unite(const CellRange& other)
    {
        if (other.count() == 0)
            return;
        if (count() == 0) {
            *this = other;
            return;
        }
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
};

bool isFiniteRect(const QRectF& r)
{
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) && std::isfinite(r.bottom());
}

int cellCoordinate(qreal value, qreal cellSize)
{
    const qreal cell = std::floor(value / cellSize);
    return int(qBound<qreal>(-1e9, cell, 1e9));
}

CellRange cellRangeOf(const QRectF& r, qreal cellSize)
{
    const QRectF n = r.normalized();
    return {cellCoordinate(n.left(), cellSize), cellCoordinate(n.top(), cellSize), cellCoordinate(n.right(), cellSize),
            cellCoordinate(n.bottom(), cellSize)};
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

bool meetsAny(const std::vector<QRectF>& pieces, const QRectF& rect)
{
    return std::any_of(pieces.begin(), pieces.end(), [&rect](const QRectF& piece) { return meets(piece, rect); });
}

// The corners a line runs through when it runs straight between them; empty
// for curves.
QVector<QPointF> cornersOfLine(const TXLineFigure& line)
{
    const QVector<QPointF>& points = line.points();
    if (line.lineType() == kTXLineTypeCurved && points.size() > 2)
        return {};
    if (line.lineType() != kTXLineTypeOrthogonal)
        return points;
    QVector<QPointF> corners;
    for (int i = 0; i < points.size(); ++i) {
        if (i > 0)
            corners.append(QPointF(points[i].x(), points[i - 1].y()));
        corners.append(points[i]);
    }
    return corners;
}

// Whether the segment meets the rectangle (clipped against its sides).
bool segmentMeetsRect(QPointF a, QPointF b, const QRectF& rect)
{
    qreal enter = 0;
    qreal leave = 1;
    const QPointF delta = b - a;
    const auto clip = [&](qreal towards, qreal room) {
        if (towards == 0)
            return room >= 0;
        const qreal t = room / towards;
        if (towards < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return enter <= leave;
    };
    return clip(-delta.x(), a.x() - rect.left()) && clip(delta.x(), rect.right() - a.x())
        && clip(-delta.y(), a.y() - rect.top()) && clip(delta.y(), rect.bottom() - a.y());
}

// How far a line's drawing bounds reach past its path's box.
qreal marginOfLine(const QRectF& pathBox, const QRectF& drawingBounds)
{
    return std::max({qreal(0), pathBox.left() - drawingBounds.left(), pathBox.top() - drawingBounds.top(),
                     drawingBounds.right() - pathBox.right(), drawingBounds.bottom() - pathBox.bottom()});
}

// What a path paints, as boxes no longer than a path cell along it, each grown by
// `margin` and kept inside `within`: a long diagonal covers the cells it
// crosses, not its whole bounding box.
void appendPiecesOfPolyline(const QVector<QPointF>& polyline, qreal margin, const QRectF& within,
                            std::vector<QRectF>& pieces)
{
    auto add = [&](const QPointF& a, const QPointF& b) {
        const QRectF piece = QRectF(a, b).normalized().adjusted(-margin, -margin, margin, margin) & within;
        if (!piece.isNull())
            pieces.push_back(piece);
    };
    if (polyline.size() == 1)
        add(polyline.front(), polyline.front());
    for (int i = 1; i < polyline.size(); ++i) {
        const QPointF a = polyline[i - 1];
        const QPointF b = polyline[i];
        const qreal length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (!std::isfinite(length))
            continue;
        const int parts = std::max(1, int(std::ceil(std::min<qreal>(length / kPathCellSize, 1e6))));
        for (int part = 0; part < parts; ++part)
            add(a + (b - a) * (qreal(part) / parts), a + (b - a) * (qreal(part + 1) / parts));
    }
}

void appendPiecesOfPath(const QPainterPath& path, qreal margin, const QRectF& within, std::vector<QRectF>& pieces)
{
    for (const QPolygonF& polygon : path.toSubpathPolygons())
        appendPiecesOfPolyline(polygon, margin, within, pieces);
}

QRectF boxOfPoints(const QVector<QPointF>& points)
{
    qreal left = points.front().x(), right = left, top = points.front().y(), bottom = top;
    for (const QPointF& point : points) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// A line's painted area: its path grown by as much as its drawing bounds
// reach past the path (pen, shadow, handles), its decorations and its flags,
// all inside its drawing bounds.
std::vector<QRectF> piecesOfLine(const TXLineFigure& line, const QRectF& drawingBounds)
{
    std::vector<QRectF> pieces;
    const bool decorated = !line.headDecoration().isEmpty() || !line.tailDecoration().isEmpty();
    const QVector<QPointF> corners = decorated ? QVector<QPointF>() : cornersOfLine(line);
    if (!corners.isEmpty()) {
        appendPiecesOfPolyline(corners, marginOfLine(boxOfPoints(corners), drawingBounds), drawingBounds, pieces);
    } else {
        const QPainterPath path = line.bezierPath();
        const qreal margin = marginOfLine(path.boundingRect(), drawingBounds);
        appendPiecesOfPath(path, margin, drawingBounds, pieces);
        const QPainterPath decorations = txrender::decorationOutline(line);
        if (!decorations.isEmpty())
            pieces.push_back(decorations.boundingRect().adjusted(-margin, -margin, margin, margin) & drawingBounds);
    }
    const QRectF flags = TXFigureFlags::flagAreaOfFigure(line);
    if (!flags.isEmpty())
        pieces.push_back(flags & drawingBounds);
    return pieces;
}

// Whether the line paints in the rectangle as its pieces have it; a plain
// line of straight segments is answered from its corners, without paths.
bool lineMeetsRect(const TXLineFigure& line, const QRectF& drawingBounds, const QRectF& rect)
{
    const bool decorated = !line.headDecoration().isEmpty() || !line.tailDecoration().isEmpty();
    const QVector<QPointF> corners = decorated ? QVector<QPointF>() : cornersOfLine(line);
    if (corners.isEmpty())
        return meetsAny(piecesOfLine(line, drawingBounds), rect);
    const QRectF box = boxOfPoints(corners);
    const qreal margin = marginOfLine(box, drawingBounds);
    const QRectF reach = rect.adjusted(-margin, -margin, margin, margin);
    if (corners.size() == 1 && reach.contains(corners.front()))
        return true;
    for (int i = 1; i < corners.size(); ++i) {
        if (segmentMeetsRect(corners[i - 1], corners[i], reach))
            return true;
    }
    const QRectF flags = TXFigureFlags::flagAreaOfFigure(line);
    return !flags.isEmpty() && meets(flags, rect);
}

// Where one entry of a grid lies: the range of cells around it (all of them
// for a box, those its path crosses for a path), or apart from the cells.
struct Placement {
    CellRange range;
    bool large = false;
};

Placement placementOfBox(const QRectF& bounds, qreal cellSize)
{
    Placement placement;
    if (!isFiniteRect(bounds)) {
        placement.large = true;
        return placement;
    }
    placement.range = cellRangeOf(bounds, cellSize);
    placement.large = placement.range.count() > kMaximumCellsPerFigure;
    return placement;
}

// The path cells a path takes, found by walking each segment cell by cell
// (the part of the segment in each cell, grown by the margin, covers the
// cells it reaches), all inside the cells of `within`.
class PathCells {
public:
    explicit PathCells(const QRectF& within)
        : m_within(cellRangeOf(within, kPathCellSize))
    {
    }

    void addBox(const QRectF& box)
    {
        if (!isFiniteRect(box) || full())
            return;
        CellRange range = cellRangeOf(box, kPathCellSize);
        range.left = std::max(range.left, m_within.left);
        range.top = std::max(range.top, m_within.top);
        range.right = std::min(range.right, m_within.right);
        range.bottom = std::min(range.bottom, m_within.bottom);
        if (range.count() > 4 * kMaximumCellsPerPath) {
            m_tooMany = true;
            return;
        }
        for (int x = range.left; x <= range.right; ++x) {
            for (int y = range.top; y <= range.bottom; ++y)
                m_keys.push_back(cellKey(x, y));
        }
    }

    void addSegment(QPointF a, QPointF b, qreal margin)
    {
        if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
            return;
        const QPointF delta = b - a;
        const auto grown = [margin](QPointF from, QPointF to) {
            return QRectF(from, to).normalized().adjusted(-margin, -margin, margin, margin);
        };
        const qreal size = kPathCellSize;
        const qreal crossings = std::abs(delta.x()) / size + std::abs(delta.y()) / size;
        if (crossings < 1 || crossings > 8 * kMaximumCellsPerPath) {
            // Within a cell or two: its box is as good; far too long: it
            // ends up apart anyway.
            addBox(grown(a, b));
            return;
        }
        // Cell by cell along the segment: where it leaves the current cell
        // across a vertical and a horizontal side.
        int cellX = cellCoordinate(a.x(), size);
        int cellY = cellCoordinate(a.y(), size);
        const int stepX = delta.x() > 0 ? 1 : -1;
        const int stepY = delta.y() > 0 ? 1 : -1;
        const qreal inf = std::numeric_limits<qreal>::infinity();
        const auto nextSide = [size](int cell, int step, qreal from, qreal towards) {
            if (towards == 0)
                return std::numeric_limits<qreal>::infinity();
            const qreal side = (step > 0 ? cell + 1 : cell) * size;
            return std::max<qreal>(0, (side - from) / towards);
        };
        qreal leaveX = nextSide(cellX, stepX, a.x(), delta.x());
        qreal leaveY = nextSide(cellY, stepY, a.y(), delta.y());
        const qreal acrossX = delta.x() != 0 ? size / std::abs(delta.x()) : inf;
        const qreal acrossY = delta.y() != 0 ? size / std::abs(delta.y()) : inf;
        qreal t = 0;
        while (t < 1 && !full()) {
            const qreal next = std::min({leaveX, leaveY, qreal(1)});
            addBox(grown(a + delta * t, a + delta * next));
            t = next;
            if (leaveX <= leaveY) {
                cellX += stepX;
                leaveX += acrossX;
            } else {
                cellY += stepY;
                leaveY += acrossY;
            }
        }
    }

    void addPolyline(const QPolygonF& polyline, qreal margin)
    {
        if (polyline.size() == 1)
            addBox(grown(polyline.front(), margin));
        for (int i = 1; i < polyline.size(); ++i)
            addSegment(polyline[i - 1], polyline[i], margin);
    }

    void addPath(const QPainterPath& path, qreal margin)
    {
        for (const QPolygonF& polygon : path.toSubpathPolygons())
            addPolyline(polygon, margin);
    }

    // Each once, sorted; none when there are too many (then apart).
    std::vector<quint64> take(const QRectF& bounds, Placement& placement)
    {
        placement = Placement();
        if (!isFiniteRect(bounds)) {
            placement.large = true;
            return {};
        }
        placement.range = cellRangeOf(bounds, kPathCellSize);
        std::sort(m_keys.begin(), m_keys.end());
        m_keys.erase(std::unique(m_keys.begin(), m_keys.end()), m_keys.end());
        if (m_tooMany || qint64(m_keys.size()) > kMaximumCellsPerPath) {
            m_keys.clear();
            placement.large = true;
        }
        return std::move(m_keys);
    }

private:
    static QRectF grown(QPointF point, qreal margin)
    {
        return QRectF(point, point).adjusted(-margin, -margin, margin, margin);
    }

    bool full() const { return m_tooMany || qint64(m_keys.size()) > 4 * kMaximumCellsPerPath; }

    CellRange m_within;
    std::vector<quint64> m_keys;
    bool m_tooMany = false;
};

// What a line paints, read from the figure: its corners when it runs
// straight between them (else its path's polygons) grown by the margin,
// and boxes for its decorations and flags. Finding its cells from this
// touches no figure, so many lines are done at once.
struct PathOfLine {
    QVector<QPointF> corners;
    QList<QPolygonF> polygons;
    qreal margin = 0;
    std::vector<QRectF> boxes;
    QRectF bounds;
};

PathOfLine pathOfLine(const TXLineFigure& line, const QRectF& drawingBounds)
{
    PathOfLine path;
    path.bounds = drawingBounds;
    const bool decorated = !line.headDecoration().isEmpty() || !line.tailDecoration().isEmpty();
    path.corners = decorated ? QVector<QPointF>() : cornersOfLine(line);
    if (!path.corners.isEmpty()) {
        path.margin = marginOfLine(boxOfPoints(path.corners), drawingBounds);
    } else {
        const QPainterPath bezier = line.bezierPath();
        path.margin = marginOfLine(bezier.boundingRect(), drawingBounds);
        path.polygons = bezier.toSubpathPolygons();
        const QPainterPath decorations = txrender::decorationOutline(line);
        if (!decorations.isEmpty())
            path.boxes.push_back(
                decorations.boundingRect().adjusted(-path.margin, -path.margin, path.margin, path.margin));
    }
    const QRectF flags = TXFigureFlags::flagAreaOfFigure(line);
    if (!flags.isEmpty())
        path.boxes.push_back(flags);
    return path;
}

// Boxes that hold every spot where the line meets a rectangle as
// `lineMeetsRect` has it: each segment grown by the margin (a slanted one
// cut into a few), its decorations and flags, and the middle of its bounds
// (a rectangle around the bounds meets the line). A hair larger than
// exact: the cuts are rounded. False when a part is not finite.
bool boxesOfPath(const PathOfLine& path, std::vector<QRectF>& boxes)
{
    bool finite = isFiniteRect(path.bounds);
    const auto addSegment = [&](QPointF a, QPointF b) {
        const QPointF delta = b - a;
        const qreal across = std::min(std::abs(delta.x()), std::abs(delta.y()));
        const qreal reach = std::abs(a.x()) + std::abs(a.y()) + std::abs(b.x()) + std::abs(b.y());
        if (!std::isfinite(across) || !std::isfinite(reach)) {
            finite = false;
            return;
        }
        const qreal m = path.margin + 1e-3 + 1e-9 * reach;
        const int parts = int(std::clamp<qreal>(std::ceil(across / kPathCellSize), 1, kMaximumBoxesPerSegment));
        for (int part = 0; part < parts; ++part)
            boxes.push_back(QRectF(a + delta * (qreal(part) / parts), a + delta * (qreal(part + 1) / parts))
                                .normalized()
                                .adjusted(-m, -m, m, m));
    };
    const auto addPolyline = [&](const QVector<QPointF>& polyline) {
        if (polyline.size() == 1)
            addSegment(polyline.front(), polyline.front());
        for (int i = 1; i < polyline.size(); ++i)
            addSegment(polyline[i - 1], polyline[i]);
    };
    addPolyline(path.corners);
    for (const QPolygonF& polygon : path.polygons)
        addPolyline(polygon);
    for (const QRectF& box : path.boxes) {
        if (isFiniteRect(box))
            boxes.push_back(box);
        else
            finite = false;
    }
    if (finite)
        boxes.push_back(QRectF(path.bounds.center(), path.bounds.center()));
    return finite;
}

// A uniform grid over entries numbered from 0.
struct Grid {
    explicit Grid(qreal size)
        : cellSize(size)
    {
    }

    qreal cellSize;
    QHash<quint64, std::vector<int>> cells;
    std::vector<int> large;
    // The cells any entry was placed in since the last clear (it only
    // grows), so that a query reaching far beyond the entries looks at the
    // occupied part alone.
    CellRange occupied;
    std::vector<quint32> seen;
    quint32 generation = 0;

    void clear()
    {
        cells.clear();
        large.clear();
        occupied = CellRange();
        seen.clear();
        generation = 0;
    }

    // Into the cells of its range, or only those of `keys` when given.
    void insert(int index, const Placement& placement, const std::vector<quint64>& keys = {})
    {
        if (size_t(index) >= seen.size())
            seen.resize(size_t(index) + 1, 0);
        if (placement.large) {
            large.push_back(index);
            return;
        }
        if (!keys.empty()) {
            for (const quint64 key : keys)
                cells[key].push_back(index);
        } else {
            for (int x = placement.range.left; x <= placement.range.right; ++x) {
                for (int y = placement.range.top; y <= placement.range.bottom; ++y)
                    cells[cellKey(x, y)].push_back(index);
            }
        }
        occupied.unite(placement.range);
    }

    void remove(int index, const Placement& placement)
    {
        auto drop = [index](std::vector<int>& list) {
            list.erase(std::remove(list.begin(), list.end(), index), list.end());
        };
        if (placement.large) {
            drop(large);
            return;
        }
        auto dropFrom = [&](quint64 key) {
            auto it = cells.find(key);
            if (it == cells.end())
                return;
            drop(*it);
            if (it->empty())
                cells.erase(it);
        };
        // A path took only some cells of its range; the others miss it.
        for (int x = placement.range.left; x <= placement.range.right; ++x) {
            for (int y = placement.range.top; y <= placement.range.bottom; ++y)
                dropFrom(cellKey(x, y));
        }
    }

    // The entries that pass `test` among those placed near the rectangle,
    // in stacking order. Entries 0 to `count` - 1 exist; their number is
    // their stacking order unless `order` gives it (entry -> place) with
    // `sequence` (place -> entry).
    template <typename Test>
    std::vector<int> query(const QRectF& rect, int count, Test&& test, const std::vector<int>* order = nullptr,
                           const std::vector<int>* sequence = nullptr)
    {
        const auto inOrder = [order](std::vector<int>& found) {
            if (order)
                std::sort(found.begin(), found.end(),
                          [order](int a, int b) { return (*order)[size_t(a)] < (*order)[size_t(b)]; });
            else
                std::sort(found.begin(), found.end());
        };
        std::vector<int> found;
        if (!isFiniteRect(rect))
            return found;
        CellRange range = cellRangeOf(rect, cellSize);
        range.left = std::max(range.left, occupied.left);
        range.top = std::max(range.top, occupied.top);
        range.right = std::min(range.right, occupied.right);
        range.bottom = std::min(range.bottom, occupied.bottom);
        if (cells.empty()) {
            for (const int index : large) {
                if (test(index))
                    found.push_back(index);
            }
            inOrder(found);
            return found;
        }
        if (range.count() > qint64(cells.size())) {
            if (sequence) {
                for (const int index : *sequence) {
                    if (test(index))
                        found.push_back(index);
                }
                return found;
            }
            for (int i = 0; i < count; ++i) {
                if (test(i))
                    found.push_back(i);
            }
            return found;
        }
        if (seen.size() < size_t(count))
            seen.resize(size_t(count), 0);
        if (++generation == 0) {
            std::fill(seen.begin(), seen.end(), 0);
            generation = 1;
        }
        auto consider = [&](int index) {
            if (seen[size_t(index)] == generation)
                return;
            seen[size_t(index)] = generation;
            if (test(index))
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
        inOrder(found);
        return found;
    }
};

bool isLine(const TXBaseFigure& figure)
{
    return figure.kind() == TXFigureKind::Line;
}

// What a connector paints: its path grown by half its pen, with room for
// smoothing.
QRectF boundsOfConnector(const TXLayoutConnector& connector, int style, qreal margin)
{
    return TXFigureRenderer::connectorPath(connector, style).boundingRect().adjusted(-margin, -margin, margin,
                                                                                    margin);
}

} // namespace

// The items and connectors of one top-level collection, measured while the
// collection's contents stood at `offset`: a move of the whole collection
// shifts what the queries ask by the difference instead of touching every
// entry.
struct TXFigureIndexCollectionContents {
    struct Item {
        std::shared_ptr<TXBaseFigure> figure;
        QRectF bounds;
        Placement placement;
        // Drawn (not under a collapsed item); the title is drawn apart.
        bool drawn = false;
    };
    struct Connector {
        TXLayoutConnector connector;
        QRectF bounds;
        Placement placement;
        bool alongPath = false;
    };

    QPointF offset;
    int connectorStyle = 0;
    qreal connectorMargin = 0;
    // The title first, then the items depth first: the order of the
    // collection's figures, back to front.
    std::vector<Item> items;
    QHash<const TXBaseFigure*, int> itemByFigure;
    std::vector<Connector> connectors;
    QHash<const TXBaseFigure*, std::vector<int>> connectorsByItem;
    Grid itemGrid{kCellSize};
    Grid connectorGrid{kPathCellSize};

    explicit TXFigureIndexCollectionContents(const TXCollectionFigure& collection)
        : offset(collection.contentsOffset())
    {
        const TXCollectionNode& top = collection.figureHierarchy();
        std::vector<std::pair<const TXCollectionNode*, bool>> pending;
        if (top.figure)
            addItem(top.figure, false);
        for (auto it = top.children.rbegin(); it != top.children.rend(); ++it)
            pending.emplace_back(it->get(), !top.collapsed());
        while (!pending.empty()) {
            const auto [node, drawn] = pending.back();
            pending.pop_back();
            if (node->figure)
                addItem(node->figure, drawn);
            for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
                pending.emplace_back(it->get(), drawn && !node->collapsed());
        }
        refreshConnectorSettings(collection);
        setConnectors(collection.connectors(), QPointF());
    }

    void addItem(const std::shared_ptr<TXBaseFigure>& figure, bool drawn)
    {
        Item item{figure, TXFigureRenderer::drawingBoundsOfFigure(*figure), {}, drawn};
        item.placement = placementOfBox(item.bounds, kCellSize);
        const int index = int(items.size());
        itemByFigure.insert(figure.get(), index);
        itemGrid.insert(index, item.placement);
        items.push_back(std::move(item));
    }

    void refreshConnectorSettings(const TXCollectionFigure& collection)
    {
        const QPen pen = TXFigureRenderer::connectorPenOfCollection(collection);
        connectorStyle = TXFigureRenderer::connectorStyleOfCollection(collection);
        connectorMargin = pen.widthF() / 2 + 2;
    }

    // A short connector by its box, a long one along its path.
    void placeConnector(int index)
    {
        Connector& connector = connectors[size_t(index)];
        connector.placement = placementOfBox(connector.bounds, kPathCellSize);
        connector.alongPath = !connector.placement.large
            ? connector.placement.range.count() > kMaximumCellsOfAPathBox
            : isFiniteRect(connector.bounds);
        if (!connector.alongPath) {
            connectorGrid.insert(index, connector.placement);
            return;
        }
        PathCells cells(connector.bounds);
        cells.addPath(TXFigureRenderer::connectorPath(connector.connector, connectorStyle), connectorMargin);
        const std::vector<quint64> keys = cells.take(connector.bounds, connector.placement);
        connectorGrid.insert(index, connector.placement, keys);
    }

    // Connectors as they now run, the collection's contents having moved
    // by `moved` since they were measured.
    void setConnectors(const std::vector<TXLayoutConnector>& now, const QPointF& moved)
    {
        connectors.clear();
        connectorsByItem.clear();
        connectorGrid.clear();
        const QPointF shift = -moved;
        connectors.reserve(now.size());
        for (const TXLayoutConnector& present : now) {
            TXLayoutConnector stored = present;
            stored.start += shift;
            stored.end += shift;
            const int index = int(connectors.size());
            connectors.push_back({stored, boundsOfConnector(stored, connectorStyle, connectorMargin), {}, false});
            placeConnector(index);
            connectorsByItem[stored.parent].push_back(index);
            connectorsByItem[stored.child].push_back(index);
        }
    }

    // How far the collection's contents moved since they were measured.
    QPointF shiftSinceMeasured(const TXCollectionFigure& collection) const
    {
        return collection.contentsOffset() - offset;
    }

    // The item's new place: the area it and its connectors covered before
    // and cover now, in the present frame, with the item's own old and new
    // drawing bounds.
    QRectF itemDidChange(const TXCollectionFigure& collection, int index, QRectF& was, QRectF& now)
    {
        const QPointF shift = shiftSinceMeasured(collection);
        Item& item = items[size_t(index)];
        now = TXFigureRenderer::drawingBoundsOfFigure(*item.figure);
        was = item.bounds.translated(shift);
        QRectF area = was.united(now);
        const QRectF stored = now.translated(-shift);
        if (stored != item.bounds) {
            itemGrid.remove(index, item.placement);
            item.bounds = stored;
            item.placement = placementOfBox(stored, kCellSize);
            itemGrid.insert(index, item.placement);
        }
        const std::vector<TXLayoutConnector>& present = collection.connectors();
        const auto related = connectorsByItem.constFind(item.figure.get());
        bool consistent = present.size() == connectors.size();
        if (consistent && related != connectorsByItem.constEnd()) {
            for (const int c : *related) {
                const TXLayoutConnector& was = connectors[size_t(c)].connector;
                const TXLayoutConnector& is = present[size_t(c)];
                if (was.parent != is.parent || was.child != is.child) {
                    consistent = false;
                    break;
                }
                if (was.start + shift == is.start && was.end + shift == is.end)
                    continue;
                Connector& connector = connectors[size_t(c)];
                area |= connector.bounds.translated(shift);
                connectorGrid.remove(c, connector.placement);
                connector.connector.start = is.start - shift;
                connector.connector.end = is.end - shift;
                connector.bounds = boundsOfConnector(connector.connector, connectorStyle, connectorMargin);
                placeConnector(c);
                area |= connector.bounds.translated(shift);
            }
        }
        if (!consistent) {
            // Connectors came or went: every one is compared.
            for (const Connector& connector : connectors)
                area |= connector.bounds.translated(shift);
            setConnectors(present, shift);
            for (const Connector& connector : connectors)
                area |= connector.bounds.translated(shift);
        }
        return area;
    }
};

struct TXFigureIndex::Private {
    struct Entry {
        std::shared_ptr<TXBaseFigure> figure;
        QRectF bounds;
        Placement placement;
        // A long line, by the boxes along its path.
        bool alongPath = false;
        // Collections: what they hold, made on the first query that reaches
        // inside; null until then and after any change the entry cannot follow.
        std::unique_ptr<TXFigureIndexCollectionContents> contents;
        // Collections: where their contents stood, and their own bounds,
        // when `bounds` was measured.
        QPointF measuredOffset;
        QRectF measuredCollectionBounds;
        // Long lines: the stamp their boxes carry (0 when they have none)
        // and how many they have; or apart, looked at by every query.
        std::uint32_t pathStamp = 0;
        size_t pathBoxCount = 0;
        bool pathApart = false;
    };

    std::shared_ptr<TXBaseDrawing> drawing;
    mutable std::mutex mutex;
    mutable bool stale = true;
    // Figures came, went or changed places in the layers since the lists
    // were last compared.
    mutable bool listsChanged = false;
    // Until the first build there is nothing to compare with.
    mutable bool built = false;
    // Entries keep their number while they stay (the grids hold it); a
    // free one has no figure and waits in `freeEntries` to be taken again.
    mutable std::vector<Entry> entries;
    mutable std::vector<int> freeEntries;
    // Back to front: the entries in stacking order, and each entry's place
    // in it (-1 when free).
    mutable std::vector<int> sequence;
    mutable std::vector<int> placeOfEntry;
    // The figure at each place, side by side, for comparing with the layers.
    mutable std::vector<const TXBaseFigure*> figureAtPlace;
    // Each entry stands at the place of its number (so after a build):
    // answers need no sorting by place.
    mutable bool entriesInOrder = true;
    mutable QHash<const TXBaseFigure*, int> entryByFigure;
    mutable Grid grid{kCellSize};
    // Long lines by the boxes along their paths, a box standing for its
    // entry while it carries the entry's stamp; and those kept apart.
    mutable TXBoxTree pathBoxes;
    mutable std::vector<int> pathsApart;
    mutable std::uint32_t lastPathStamp = 0;
    mutable size_t livePathBoxes = 0;
    mutable size_t deadPathBoxes = 0;
    mutable std::vector<quint32> pathSeen;
    mutable quint32 pathGeneration = 0;
    mutable QHash<QString, QRectF> changed;
    // Containers whose items changed since they were last measured: their
    // bounds hold everything the items covered meanwhile, and they are
    // measured again before the next query, once for all those changes.
    mutable QSet<int> unmeasured;
    mutable int wholeBuilds = 0;

    void noteChanged(const QString& uuid, const QRectF& rect) const
    {
        if (rect.isNull() || !built)
            return;
        QRectF& slot = changed[uuid];
        slot = slot.isNull() ? rect : slot.united(rect);
    }


    // Bounds first; a line placed along its path meets only where its path runs.
    bool entryMeets(int index, const QRectF& rect) const
    {
        const Entry& entry = entries[size_t(index)];
        if (!meets(entry.bounds, rect))
            return false;
        if (!isLine(*entry.figure) || rect.contains(entry.bounds))
            return true;
        return lineMeetsRect(static_cast<const TXLineFigure&>(*entry.figure), entry.bounds, rect);
    }

    // Boxes and short lines by their bounds, long lines along their path.
    static bool isPlacedAlongPath(const Entry& entry)
    {
        return isLine(*entry.figure) && isFiniteRect(entry.bounds)
            && cellRangeOf(entry.bounds, kCellSize).count() > kMaximumCellsOfAPathBox;
    }

    // Every entry of the sequence into empty grids; the cells of long lines
    // are found on several threads, each line's alone, so the grids come out
    // the same however the work is shared.
    void clearPaths() const
    {
        pathBoxes.clear();
        pathsApart.clear();
        livePathBoxes = 0;
        deadPathBoxes = 0;
    }

    // The long line's boxes, stamped as its own, onto `boxes`; a line whose
    // path is not finite is kept apart instead.
    void boxesOfEntry(int index, std::vector<TXBoxTree::Box>& boxes) const
    {
        std::vector<QRectF> rects;
        const bool finite = pathRectsOfEntry(index, rects);
        stampBoxesOfEntry(index, finite, rects, boxes);
    }

    // Reads the entry's line alone.
    bool pathRectsOfEntry(int index, std::vector<QRectF>& rects) const
    {
        const Entry& entry = entries[size_t(index)];
        return boxesOfPath(pathOfLine(static_cast<const TXLineFigure&>(*entry.figure), entry.bounds), rects);
    }

    void stampBoxesOfEntry(int index, bool finite, const std::vector<QRectF>& rects,
                           std::vector<TXBoxTree::Box>& boxes) const
    {
        Entry& entry = entries[size_t(index)];
        if (++lastPathStamp == 0)
            lastPathStamp = 1;
        entry.pathStamp = lastPathStamp;
        entry.pathApart = !finite;
        entry.pathBoxCount = finite ? rects.size() : 0;
        if (!finite) {
            pathsApart.push_back(index);
            return;
        }
        for (const QRectF& rect : rects)
            boxes.push_back(TXBoxTree::boxOf(rect, index, entry.pathStamp));
        livePathBoxes += rects.size();
    }

    bool isLiveBox(const TXBoxTree::Box& box) const
    {
        if (size_t(box.value) >= entries.size())
            return false;
        const Entry& entry = entries[size_t(box.value)];
        return entry.figure && entry.alongPath && entry.pathStamp == box.stamp;
    }

    // Every entry of the sequence into empty grids and an empty tree.
    void placeAll() const
    {
        std::vector<int> paths;
        for (const int index : sequence) {
            Entry& entry = entries[size_t(index)];
            entry.alongPath = isPlacedAlongPath(entry);
            if (!entry.alongPath) {
                entry.placement = placementOfBox(entry.bounds, kCellSize);
                grid.insert(index, entry.placement);
                continue;
            }
            paths.push_back(index);
        }
        // Each line's boxes come from that line alone, so they are found side
        // by side; their stamps are given in order, as one by one.
        std::vector<std::vector<QRectF>> rects(paths.size());
        std::vector<char> finite(paths.size(), 0);
        platform::runBlocksSideBySide(paths.size(), 256, 2, [&](size_t begin, size_t end) {
            for (size_t path = begin; path < end; ++path)
                finite[path] = pathRectsOfEntry(paths[path], rects[path]) ? 1 : 0;
        });
        std::vector<TXBoxTree::Box> boxes;
        for (size_t path = 0; path < paths.size(); ++path)
            stampBoxesOfEntry(paths[path], finite[path] != 0, rects[path], boxes);
        pathBoxes.load(std::move(boxes));
    }

    void place(int index) const
    {
        Entry& entry = entries[size_t(index)];
        entry.alongPath = isPlacedAlongPath(entry);
        if (!entry.alongPath) {
            entry.placement = placementOfBox(entry.bounds, kCellSize);
            grid.insert(index, entry.placement);
            return;
        }
        std::vector<TXBoxTree::Box> boxes;
        boxesOfEntry(index, boxes);
        for (const TXBoxTree::Box& box : boxes)
            pathBoxes.add(box);
        // The boxes added since the load are read by every query, and those
        // of lines that moved on stay until the tree is loaded again.
        if (pathBoxes.addedCount() > std::max<size_t>(256, livePathBoxes / 16)
            || deadPathBoxes > std::max<size_t>(1024, livePathBoxes)) {
            pathBoxes.load(pathBoxes.boxesKept([this](const TXBoxTree::Box& box) { return isLiveBox(box); }));
            deadPathBoxes = 0;
        }
    }

    void unplace(int index) const
    {
        Entry& entry = entries[size_t(index)];
        if (!entry.alongPath) {
            grid.remove(index, entry.placement);
            return;
        }
        if (entry.pathApart)
            pathsApart.erase(std::remove(pathsApart.begin(), pathsApart.end(), index), pathsApart.end());
        livePathBoxes -= std::min(livePathBoxes, entry.pathBoxCount);
        deadPathBoxes += entry.pathBoxCount;
        entry.pathStamp = 0;
        entry.pathBoxCount = 0;
        entry.pathApart = false;
    }

    // The long lines that pass `test` among those whose boxes meet the
    // rectangle, in stacking order.
    template <typename Test>
    std::vector<int> pathCandidates(const QRectF& rect, Test&& test) const
    {
        std::vector<int> found;
        if (!isFiniteRect(rect))
            return found;
        if (pathSeen.size() < entries.size())
            pathSeen.resize(entries.size(), 0);
        if (++pathGeneration == 0) {
            std::fill(pathSeen.begin(), pathSeen.end(), 0);
            pathGeneration = 1;
        }
        const auto consider = [&](int index) {
            if (pathSeen[size_t(index)] == pathGeneration)
                return;
            pathSeen[size_t(index)] = pathGeneration;
            if (test(index))
                found.push_back(index);
        };
        const QRectF all = pathBoxes.loadedBounds();
        if (4 * (rect & all).width() * (rect & all).height() >= all.width() * all.height()) {
            // Much of the board: the lines one by one, fewer than their boxes.
            for (const int index : sequence) {
                if (entries[size_t(index)].alongPath)
                    consider(index);
            }
        } else {
            pathBoxes.visit(rect, [&](const TXBoxTree::Box& box) {
                if (isLiveBox(box))
                    consider(box.value);
            });
        }
        for (const int index : pathsApart)
            consider(index);
        if (entriesInOrder)
            std::sort(found.begin(), found.end());
        else
            std::sort(found.begin(), found.end(),
                      [this](int a, int b) { return placeOfEntry[size_t(a)] < placeOfEntry[size_t(b)]; });
        return found;
    }

    void measure(Entry& entry) const
    {
        entry.bounds = TXFigureRenderer::drawingBoundsOfFigure(*entry.figure);
        if (entry.figure->isCollection()) {
            const auto& collection = static_cast<const TXCollectionFigure&>(*entry.figure);
            entry.measuredOffset = collection.contentsOffset();
            entry.measuredCollectionBounds = collection.bounds();
        }
    }

    // The visible layers' figures, back to front.
    std::vector<const std::shared_ptr<TXBaseFigure>*> figuresInOrder() const
    {
        std::vector<const std::shared_ptr<TXBaseFigure>*> figures;
        size_t count = 0;
        for (const auto& layer : drawing->layers())
            count += layer->isHidden() ? 0 : layer->figures().size();
        figures.reserve(count);
        for (const auto& layer : drawing->layers()) {
            if (layer->isHidden())
                continue;
            for (const auto& figure : layer->figures()) {
                if (figure)
                    figures.push_back(&figure);
            }
        }
        return figures;
    }

    // A new entry for the figure, measured and placed, at no place yet.
    int addEntry(const std::shared_ptr<TXBaseFigure>& figure, bool placed = true, bool measured = true) const
    {
        int index;
        if (!freeEntries.empty()) {
            index = freeEntries.back();
            freeEntries.pop_back();
            entries[size_t(index)] = Entry{figure, {}, {}, false, nullptr, {}, {}};
        } else {
            index = int(entries.size());
            entries.push_back(Entry{figure, {}, {}, false, nullptr, {}, {}});
            placeOfEntry.push_back(-1);
        }
        if (measured)
            measure(entries[size_t(index)]);
        entryByFigure.insert(figure.get(), index);
        if (placed)
            place(index);
        return index;
    }

    void removeEntry(int index) const
    {
        Entry& entry = entries[size_t(index)];
        unplace(index);
        noteChanged(entry.figure->uuid(), entry.bounds);
        entryByFigure.remove(entry.figure.get());
        unmeasured.remove(index);
        entry = Entry();
        placeOfEntry[size_t(index)] = -1;
        freeEntries.push_back(index);
    }

    void rebuild() const
    {
        QHash<QString, QRectF> before;
        before.reserve(entryByFigure.size());
        for (const Entry& entry : entries) {
            if (entry.figure)
                before.insert(entry.figure->uuid(), entry.bounds);
        }
        const auto figures = figuresInOrder();
        entries.clear();
        entries.reserve(figures.size());
        freeEntries.clear();
        entryByFigure.clear();
        entryByFigure.reserve(qsizetype(figures.size()));
        grid.clear();
        clearPaths();
        sequence.clear();
        sequence.reserve(figures.size());
        figureAtPlace.clear();
        figureAtPlace.reserve(figures.size());
        placeOfEntry.clear();
        placeOfEntry.reserve(figures.size());
        for (const auto* figure : figures) {
            // A figure twice in the lists is indexed once, at its first place.
            if (entryByFigure.contains(figure->get()))
                continue;
            const int index = addEntry(*figure, false, false);
            placeOfEntry[size_t(index)] = int(sequence.size());
            sequence.push_back(index);
            figureAtPlace.push_back(figure->get());
        }
        // Each figure is read alone, so they are measured side by side.
        platform::runBlocksSideBySide(sequence.size(), 512, 4, [this](size_t begin, size_t end) {
            for (size_t place = begin; place < end; ++place)
                measure(entries[size_t(sequence[place])]);
        });
        for (const int index : sequence) {
            const Entry& entry = entries[size_t(index)];
            const auto* figure = &entry.figure;
            const auto old = before.constFind((*figure)->uuid());
            if (old == before.constEnd()) {
                noteChanged((*figure)->uuid(), entry.bounds);
            } else {
                if (*old != entry.bounds)
                    noteChanged((*figure)->uuid(), old->united(entry.bounds));
                before.erase(old);
            }
        }
        placeAll();
        entriesInOrder = true;
        // What left the index (removed, or on a layer now hidden).
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            noteChanged(it.key(), it.value());
        unmeasured.clear();
        stale = false;
        listsChanged = false;
        built = true;
        ++wholeBuilds;
    }

    // The layers' lists against the entries: figures that stayed keep their
    // entry and its measure (their changes came one by one), those that
    // came are measured, those that left are dropped, and every entry takes
    // its new place. Many comings and goings at once rebuild instead.
    void followLists() const
    {
        listsChanged = false;
        const auto figures = figuresInOrder();
        const size_t now = figures.size();
        const size_t was = sequence.size();
        size_t front = 0;
        while (front < now && front < was && figureAtPlace[front] == figures[front]->get())
            ++front;
        size_t back = 0;
        while (back < now - front && back < was - front && figureAtPlace[was - 1 - back] == figures[now - 1 - back]->get())
            ++back;
        if (front + back == now && now == was)
            return;
        // Between the unchanged front and back: which entries stay.
        std::vector<int> middle;
        middle.reserve(now - front - back);
        std::vector<bool> stays(entries.size(), false);
        size_t coming = 0;
        for (size_t i = front; i < now - back; ++i) {
            const auto found = entryByFigure.constFind(figures[i]->get());
            // A figure twice in the lists is indexed once, at its first place.
            if (found != entryByFigure.constEnd() && !stays[size_t(*found)]) {
                stays[size_t(*found)] = true;
                middle.push_back(*found);
            } else if (found == entryByFigure.constEnd()) {
                middle.push_back(-1);
                ++coming;
            } else {
                middle.push_back(-2);
            }
        }
        size_t leaving = 0;
        for (size_t i = front; i < was - back; ++i)
            leaving += stays[size_t(sequence[i])] ? 0 : 1;
        const size_t limit = std::max<size_t>(64, was / 8);
        if (coming + leaving > limit) {
            rebuild();
            return;
        }
        for (size_t i = front; i < was - back; ++i) {
            if (!stays[size_t(sequence[i])])
                removeEntry(sequence[i]);
        }
        std::vector<int> order;
        order.reserve(now);
        order.insert(order.end(), sequence.begin(), sequence.begin() + qsizetype(front));
        for (size_t i = 0; i < middle.size(); ++i) {
            int index = middle[i];
            if (index == -2)
                continue;
            if (index == -1) {
                const auto& figure = *figures[front + i];
                index = addEntry(figure);
                noteChanged(figure->uuid(), entries[size_t(index)].bounds);
            }
            order.push_back(index);
        }
        order.insert(order.end(), sequence.end() - qsizetype(back), sequence.end());
        sequence = std::move(order);
        figureAtPlace.resize(sequence.size());
        for (size_t place = front; place < sequence.size(); ++place) {
            placeOfEntry[size_t(sequence[place])] = int(place);
            figureAtPlace[place] = entries[size_t(sequence[place])].figure.get();
        }
        // The front kept its places; it was in order if everything was.
        const size_t unsure = entriesInOrder ? front : 0;
        entriesInOrder = freeEntries.empty() && entries.size() == sequence.size();
        for (size_t place = unsure; entriesInOrder && place < sequence.size(); ++place)
            entriesInOrder = sequence[place] == int(place);
    }

    void ensureCurrent() const
    {
        if (stale)
            rebuild();
        else if (listsChanged)
            followLists();
    }

    // Before a query: the containers whose items changed take their bounds.
    void measureUnmeasured() const
    {
        for (const int index : std::as_const(unmeasured)) {
            Entry& entry = entries[size_t(index)];
            const QRectF before = entry.bounds;
            // The cells are still those of the last measurement.
            unplace(index);
            measure(entry);
            if (entry.bounds != before)
                noteChanged(entry.figure->uuid(), before.united(entry.bounds));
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
    std::shared_ptr<TXBaseFigure> outermost(const std::shared_ptr<TXBaseFigure>& changedFigure) const
    {
        auto figure = changedFigure;
        while (figure) {
            auto container = figure->containingFigure();
            if (!container)
                break;
            figure = container;
        }
        return figure;
    }

    // The figure of the collection's own tree that holds the changed one
    // (the changed one itself for an item or the title).
    static std::shared_ptr<TXBaseFigure> itemHolding(std::shared_ptr<TXBaseFigure> figure,
                                                     const TXBaseFigure* collection)
    {
        while (figure) {
            auto container = figure->containingFigure();
            if (!container || container.get() == collection)
                return figure;
            figure = container;
        }
        return nullptr;
    }

    // An item or member changed; true when the collection's contents took it.
    bool itemDidChange(int index, const std::shared_ptr<TXBaseFigure>& figure)
    {
        Entry& entry = entries[size_t(index)];
        if (!entry.contents || !figure)
            return false;
        const auto& collection = static_cast<const TXCollectionFigure&>(*entry.figure);
        const auto item = itemHolding(figure, entry.figure.get());
        const auto found = item ? entry.contents->itemByFigure.constFind(item.get())
                                : entry.contents->itemByFigure.constEnd();
        if (found == entry.contents->itemByFigure.constEnd()) {
            entry.contents.reset();
            return false;
        }
        QRectF was;
        QRectF now;
        const QRectF area = entry.contents->itemDidChange(collection, *found, was, now);
        noteChanged(figure->uuid(), area);
        if (item != figure)
            noteChanged(item->uuid(), area);
        noteChanged(entry.figure->uuid(), area);
        // An item that reached no side of its collection's measured bounds
        // and stays within them leaves those bounds as they are: measuring
        // a large collection again costs a pass over all its items.
        const QRectF& measured = entry.bounds;
        const bool inside = was.left() > measured.left() && was.top() > measured.top()
            && was.right() < measured.right() && was.bottom() < measured.bottom() && measured.contains(now);
        if (inside && !unmeasured.contains(index))
            return true;
        entry.bounds = entry.bounds.united(area);
        unmeasured.insert(index);
        return true;
    }

    // A collection that moved as a whole since its bounds were measured
    // (nothing else changed its size): by how much.
    static bool movedAsAWhole(const Entry& entry, QPointF& shift)
    {
        if (!entry.figure->isCollection())
            return false;
        const auto& collection = static_cast<const TXCollectionFigure&>(*entry.figure);
        shift = collection.contentsOffset() - entry.measuredOffset;
        return !shift.isNull() && collection.bounds() == entry.measuredCollectionBounds.translated(shift);
    }

    void figureDidChange(const QString& uuid)
    {
        TXTextLayoutCache::shared().invalidateFigure(uuid);
        std::lock_guard lock(mutex);
        if (!stale && listsChanged)
            followLists();
        if (stale)
            return; // the rebuild compares every figure anyway
        const auto figure = drawing->findFigureWithUUID(uuid);
        const auto top = outermost(figure);
        if (top && top->isHidden())
            return; // hidden layers are not indexed
        const auto found = top ? entryByFigure.constFind(top.get()) : entryByFigure.constEnd();
        if (found == entryByFigure.constEnd()) {
            stale = true;
            return;
        }
        const int index = *found;
        Entry& entry = entries[size_t(index)];
        if (uuid != top->uuid()) {
            if (itemDidChange(index, figure))
                return;
            // An item or member: measuring its container for each of them
            // would measure a large collection once per item of its layout.
            if (figure)
                entry.bounds = entry.bounds.united(TXFigureRenderer::drawingBoundsOfFigure(*figure));
            noteChanged(top->uuid(), entry.bounds);
            noteChanged(uuid, entry.bounds);
            unmeasured.insert(index);
            return;
        }
        const bool wasUnmeasured = unmeasured.remove(index);
        const QRectF before = entry.bounds;
        QPointF shift;
        if (!wasUnmeasured && movedAsAWhole(entry, shift)) {
            // Its items and connectors went along: the contents follow by
            // their offset, the bounds by the same shift.
            entry.bounds = before.translated(shift);
            entry.measuredOffset += shift;
            entry.measuredCollectionBounds.translate(shift);
        } else {
            // Anything else may have changed what it holds.
            entry.contents.reset();
            measure(entry);
        }
        noteChanged(top->uuid(), before.united(entry.bounds));
        // A line's path may change within the same bounds.
        if (entry.bounds == before && !wasUnmeasured && !entry.alongPath)
            return;
        unplace(index);
        place(index);
    }

    // Lines take no part: the long ones lie in the path grid, which is
    // not looked at, and the short ones are passed over before any geometry.
    std::vector<int> candidatesExceptLines(const QRectF& rect) const
    {
        const std::vector<int>* order = entriesInOrder ? nullptr : &placeOfEntry;
        const std::vector<int>* places = entriesInOrder ? nullptr : &sequence;
        return grid.query(
            rect, int(entries.size()),
            [&](int index) {
                const Entry& entry = entries[size_t(index)];
                return entry.figure && !entry.alongPath && !isLine(*entry.figure) && entryMeets(index, rect);
            },
            order, places);
    }

    // Meeting any of the rectangles, back to front, each once.
    TXFigureList figuresIntersectingRects(const std::vector<QRectF>& rects, bool withLines) const
    {
        std::lock_guard lock(mutex);
        ensureQueryable();
        std::vector<int> found;
        for (const QRectF& rect : rects) {
            const std::vector<int> some = withLines ? candidates(rect) : candidatesExceptLines(rect);
            found.insert(found.end(), some.begin(), some.end());
        }
        std::sort(found.begin(), found.end(),
                  [this](int a, int b) { return placeOfEntry[size_t(a)] < placeOfEntry[size_t(b)]; });
        found.erase(std::unique(found.begin(), found.end()), found.end());
        TXFigureList figures;
        figures.reserve(found.size());
        for (const int index : found)
            figures.push_back(entries[size_t(index)].figure);
        return figures;
    }

    std::vector<int> candidates(const QRectF& rect) const
    {
        const int count = int(entries.size());
        const std::vector<int>* order = entriesInOrder ? nullptr : &placeOfEntry;
        const std::vector<int>* places = entriesInOrder ? nullptr : &sequence;
        const std::vector<int> boxes = grid.query(
            rect, count, [&](int index) { return !entries[size_t(index)].alongPath && entryMeets(index, rect); },
            order, places);
        const std::vector<int> paths =
            pathCandidates(rect, [&](int index) { return entries[size_t(index)].alongPath && entryMeets(index, rect); });
        if (paths.empty())
            return boxes;
        std::vector<int> found;
        found.reserve(boxes.size() + paths.size());
        std::merge(boxes.begin(), boxes.end(), paths.begin(), paths.end(), std::back_inserter(found),
                   [this](int a, int b) { return placeOfEntry[size_t(a)] < placeOfEntry[size_t(b)]; });
        return found;
    }

    // The contents of a top-level collection drawn and hit through the
    // index; null when it is not one.
    TXFigureIndexCollectionContents* contentsOf(const TXCollectionFigure& collection) const
    {
        if (collection.rotationAngleInDegrees() != 0 || collection.containingFigure())
            return nullptr;
        const auto found = entryByFigure.constFind(&collection);
        if (found == entryByFigure.constEnd())
            return nullptr;
        Entry& entry = entries[size_t(*found)];
        if (entry.figure.get() != &collection)
            return nullptr;
        if (!entry.contents)
            entry.contents = std::make_unique<TXFigureIndexCollectionContents>(collection);
        return entry.contents.get();
    }
};

TXFigureIndex::Built::Built() = default;
TXFigureIndex::Built::~Built() = default;
TXFigureIndex::Built::Built(Built&& other) noexcept = default;
TXFigureIndex::Built& TXFigureIndex::Built::operator=(Built&& other) noexcept = default;

TXFigureIndex::Built TXFigureIndex::buildAhead(const std::shared_ptr<TXBaseDrawing>& drawing)
{
    Built built;
    if (!drawing)
        return built;
    built.d = std::make_unique<Private>();
    Private& index = *built.d;
    index.drawing = drawing;
    index.rebuild();
    // What the first paint of a collection reaches inside for.
    for (const int place : index.sequence) {
        const auto& figure = index.entries[size_t(place)].figure;
        if (figure->isCollection())
            index.contentsOf(static_cast<const TXCollectionFigure&>(*figure));
    }
    index.wholeBuilds = 0;
    index.drawing.reset();
    return built;
}

TXFigureIndex::TXFigureIndex(std::shared_ptr<TXBaseDrawing> drawing)
    : d(std::make_unique<Private>())
{
    d->drawing = std::move(drawing);
    if (!d->drawing)
        return;
    if (std::optional<TXFigureIndexAhead::Taken> taken = TXFigureIndexAhead::take(*d->drawing)) {
        std::shared_ptr<TXBaseDrawing> own = std::move(d->drawing);
        d = std::move(taken->built.d);
        d->drawing = std::move(own);
        // What changed while it waited, as if it had followed all along.
        d->listsChanged = taken->figureListsChanged;
        for (const QString& uuid : taken->changedFigureUUIDs)
            d->figureDidChange(uuid);
    }
    platform::NotificationCenter* centre = d->drawing->notificationCenter();
    centre->addObserver(this, kTXDrawingChanged, d->drawing.get(), [this](const platform::Notification& note) {
        const QString uuid = note.userInfo.value(kTXDrawingChangedFigureUUIDKey).toString();
        if (!uuid.isEmpty()) {
            d->figureDidChange(uuid);
            return;
        }
        if (note.userInfo.value(kTXDrawingChangedFiguresUnchangedKey).toBool())
            return;
        if (note.userInfo.value(kTXDrawingChangedFigureListsKey).toBool()) {
            std::lock_guard lock(d->mutex);
            d->listsChanged = true;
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
    return d->drawing ? d->figuresIntersectingRects(rects, true) : TXFigureList();
}

TXFigureList TXFigureIndex::figuresExceptLinesIntersectingRects(const std::vector<QRectF>& rects) const
{
    return d->drawing ? d->figuresIntersectingRects(rects, false) : TXFigureList();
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

bool TXFigureIndex::collectionContentsToDrawInRect(const TXCollectionFigure& collection, const QRectF& rect,
                                                   TXFigureList& items, std::vector<int>& connectors) const
{
    if (!d->drawing)
        return false;
    std::lock_guard lock(d->mutex);
    d->ensureQueryable();
    TXFigureIndexCollectionContents* contents = d->contentsOf(collection);
    if (!contents)
        return false;
    const QPointF shift = contents->shiftSinceMeasured(collection);
    // Connectors laid out again without any item moving.
    if (contents->connectors.size() != collection.connectors().size())
        contents->setConnectors(collection.connectors(), shift);
    const QRectF area = rect.translated(-shift);
    const int count = int(contents->items.size());
    for (const int index : contents->itemGrid.query(area, count, [&](int i) {
             const auto& item = contents->items[size_t(i)];
             return item.drawn && meets(item.bounds, area);
         }))
        items.push_back(contents->items[size_t(index)].figure);
    connectors = contents->connectorGrid.query(area, int(contents->connectors.size()), [&](int i) {
        const auto& connector = contents->connectors[size_t(i)];
        if (!meets(connector.bounds, area))
            return false;
        if (!connector.alongPath || area.contains(connector.bounds))
            return true;
        std::vector<QRectF> pieces;
        appendPiecesOfPath(TXFigureRenderer::connectorPath(connector.connector, contents->connectorStyle),
                           contents->connectorMargin, connector.bounds, pieces);
        return meetsAny(pieces, area);
    });
    return true;
}

bool TXFigureIndex::collectionFiguresNearRect(const TXCollectionFigure& collection, const QRectF& rect,
                                              TXFigureList& figures) const
{
    if (!d->drawing)
        return false;
    std::lock_guard lock(d->mutex);
    d->ensureQueryable();
    TXFigureIndexCollectionContents* contents = d->contentsOf(collection);
    if (!contents)
        return false;
    const QPointF shift = contents->shiftSinceMeasured(collection);
    const QRectF area = rect.translated(-shift);
    for (const int index : contents->itemGrid.query(area, int(contents->items.size()), [&](int i) {
             return meets(contents->items[size_t(i)].bounds, area);
         }))
        figures.push_back(contents->items[size_t(index)].figure);
    return true;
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

int TXFigureIndex::wholeBuildCount() const
{
    std::lock_guard lock(d->mutex);
    return d->wholeBuilds;
}

} // namespace tavlocore
