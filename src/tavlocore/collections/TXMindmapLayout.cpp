/*
 * Turns a tree of collection nodes into frames, connectors and overall bounds, and keeps the
 * settings that steer this. layoutCollection flattens the open part of the tree into one pre-order
 * list, sums subtree sizes from the back, hands directions down from the front, measures branches
 * from the back again, and then places children from their parents' frames outward. Each pass
 * relies on the one before, so their order is fixed. The set of boundary UUIDs is shared by
 * measuring, placing and the bounds, and boundaryRects later reads the same set against the
 * figures' current bounds. The setters bring values into range before changeValue, while
 * readSettings and remapFigureUUIDs assign the members directly.
 */
#include "tavlocore/collections/TXMindmapLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionTextItem.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/collections/TXLayoutSettings.h"

#include <QCborArray>
#include <QStringList>

#include <cmath>

namespace tavlocore {

std::shared_ptr<TXMindmapLayout> TXMindmapLayout::collectionLayout()
{
    return std::make_shared<TXMindmapLayout>();
}

// The copy takes the boundary UUIDs along unchanged, so they still name the source's items until
// remapFigureUUIDs translates them.
std::shared_ptr<TXCollectionLayout> TXMindmapLayout::clone() const
{
    return std::make_shared<TXMindmapLayout>(*this);
}

// Acts only while the title has empty bounds, so a title that already has a size keeps it. The
// size is measured from a text item built from the title's current text, and the position is the
// collection's top left corner.
void TXMindmapLayout::setupWithDefaultContent()
{
    const auto owner = collection();
    const auto root = owner ? owner->rootFigure() : nullptr;
    if (!root || !root->bounds().isEmpty())
        return;
    const QSizeF size = makeCollectionTextItem(root->activeText().string())->bounds().size();
    root->setBounds(QRectF(owner->bounds().topLeft(), size));
}

// Out-of-range styles are clamped, not refused: 0 becomes 1 and 12 becomes 8. The switch and
// comparisons in layoutCollection can therefore count on a value from 1 to 8.
void TXMindmapLayout::setArrangementStyle(int style)
{
    changeValue(m_arrangementStyle, qBound(1, style, 8), &TXMindmapLayout::setArrangementStyle);
}

void TXMindmapLayout::setLineStyle(int style)
{
    changeValue(m_lineStyle, qBound(0, style, 3), &TXMindmapLayout::setLineStyle);
}

void TXMindmapLayout::setLineThickness(int thickness)
{
    // Bounded before the rounding, so a huge value from a file cannot overflow.
    const int bounded = qBound(100, thickness, 300);
    // Adding 50 before the integer division rounds to the nearest hundred: 249 gives 299 / 100 *
    // 100 = 200, and 250 gives 300.
    changeValue(m_lineThickness, qBound(100, (bounded + 50) / 100 * 100, 300), &TXMindmapLayout::setLineThickness);
}

// NaN and infinities are ignored and the old value stays, because one such number would spread
// through the sums of layoutCollection into the frames that follow. Negative values become 0.
void TXMindmapLayout::setHorizontalSpacing(double spacing)
{
    if (std::isfinite(spacing))
        changeValue(m_horizontalSpacing, qMax(0.0, spacing), &TXMindmapLayout::setHorizontalSpacing);
}

void TXMindmapLayout::setBranchSpacing(double spacing)
{
    if (std::isfinite(spacing))
        changeValue(m_branchSpacing, qMax(0.0, spacing), &TXMindmapLayout::setBranchSpacing);
}

bool TXMindmapLayout::figureDrawsBoundary(const std::shared_ptr<TXBaseFigure>& figure) const
{
    return figure && m_boundaries.contains(figure->uuid());
}

void TXMindmapLayout::setFigureDrawsBoundary(const std::shared_ptr<TXBaseFigure>& figure, bool drawsBoundary)
{
    // The title has no branch of its own to bound.
    auto owner = collection();
    if (!figure || !owner || !owner->isFigureInHierarchy(figure) || owner->isRootFigure(figure))
        return;
    // The change is made on a copy, so m_boundaries is still the old set when changeValue receives
    // it together with the new one.
    QSet<QString> boundaries = m_boundaries;
    if (drawsBoundary)
        boundaries.insert(figure->uuid());
    else
        boundaries.remove(figure->uuid());
    setBoundaryFigureUUIDs(boundaries);
}

// Takes the UUIDs as given, without checking them against the hierarchy. One that matches no item
// has no effect on the layout, since the nodes are looked up in this set and not the other way
// round.
void TXMindmapLayout::setBoundaryFigureUUIDs(const QSet<QString>& uuids)
{
    changeValue(m_boundaries, uuids, &TXMindmapLayout::setBoundaryFigureUUIDs);
}

void TXMindmapLayout::remapFigureUUIDs(const QHash<QString, QString>& mapping)
{
    // Registers nothing: the items' UUIDs change only on copies outside a drawing.
    QSet<QString> boundaries;
    // A UUID without an entry in the mapping is kept. The result goes into a new set so that
    // mappings cannot chain: with A to B and B to C, the set {A, B} becomes {B, C}, and the new B
    // is not mapped again.
    for (const QString& uuid : std::as_const(m_boundaries))
        boundaries.insert(mapping.value(uuid, uuid));
    m_boundaries = boundaries;
}

namespace {

// The boundary of a branch from the frames its items stand in: the
// branch's own boundaries inside it widen it.
QRectF branchBoundary(const TXCollectionNode& branch, const QSet<QString>& boundaries,
                      const std::function<QRectF(const TXCollectionNode&)>& frameOf)
{
    // An explicit stack replaces recursion, so a very deep map cannot exhaust the call stack. The
    // flag tells the two visits of a node apart: false on the way down, true once its children
    // have their rectangles in inner.
    std::vector<std::pair<const TXCollectionNode*, bool>> pending{{&branch, false}};
    QHash<const TXCollectionNode*, QRectF> inner;
    while (!pending.empty()) {
        // The pair is copied out, not bound by reference, because pop_back destroys the element
        // and emplace_back may move the storage.
        auto [node, childrenDone] = pending.back();
        pending.pop_back();
        if (!childrenDone && !node->collapsed() && !node->children.empty()) {
            pending.emplace_back(node, true);
            for (const auto& child : node->children)
                pending.emplace_back(child.get(), false);
            continue;
        }
        // Reached by leaves and collapsed nodes on their first visit and by open parents on their
        // second. A collapsed node counts with its own frame alone, as its children are not shown.
        QRectF united = frameOf(*node);
        if (!node->collapsed()) {
            for (const auto& child : node->children)
                united = united.united(inner.value(child.get()));
        }
        // The branch itself is left out here because its padding is added once at the end. With a
        // padding of 6, an item with its own boundary inside a bounded branch ends up at least 12
        // from the outer line, so the two lines do not coincide.
        if (node != &branch && boundaries.contains(node->figure->uuid()))
            united.adjust(-kTXMindmapBoundaryPadding, -kTXMindmapBoundaryPadding, kTXMindmapBoundaryPadding,
                          kTXMindmapBoundaryPadding);
        inner.insert(node, united);
    }
    const double padding = kTXMindmapBoundaryPadding;
    return inner.value(&branch).adjusted(-padding, -padding, padding, padding);
}

// Every boundary node below the root, parents before their children.
std::vector<const TXCollectionNode*> boundaryNodes(const TXCollectionNode& root, const QSet<QString>& boundaries)
{
    std::vector<const TXCollectionNode*> found;
    if (boundaries.isEmpty())
        return found;
    std::vector<const TXCollectionNode*> pending;
    // Children are pushed in reverse because the stack hands out the last one first; this way they
    // come out in their own order.
    for (auto it = root.children.rbegin(); it != root.children.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        const TXCollectionNode* node = pending.back();
        pending.pop_back();
        if (boundaries.contains(node->figure->uuid()))
            found.push_back(node);
        if (node->collapsed())
            continue;
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            pending.push_back(it->get());
    }
    return found;
}

} // namespace

// Reads the figures' present bounds, so the result matches the layout only once the computed
// frames have been applied to the figures.
std::vector<QRectF> TXMindmapLayout::boundaryRects(const TXCollectionFigure& collection) const
{
    std::vector<QRectF> rects;
    for (const TXCollectionNode* node : boundaryNodes(collection.figureHierarchy(), m_boundaries))
        rects.push_back(
            branchBoundary(*node, m_boundaries, [](const TXCollectionNode& item) { return item.figure->bounds(); }));
    return rects;
}

namespace {

namespace key {
// These numbers are the map keys that writeSettings stores under and readSettings looks up.
// Renumbering one would make settings already written lose that value or take it for another.
inline constexpr int kArrangementStyle = 3;
inline constexpr int kLineStyle = 4;
inline constexpr int kLineThickness = 5;
inline constexpr int kHorizontalSpacing = 6;
inline constexpr int kBranchSpacing = 7;
inline constexpr int kBoundaries = 8;
} // namespace key

constexpr int kMaximumUUIDLength = 64;

} // namespace

void TXMindmapLayout::writeSettings(QCborMap& settings) const
{
    const TXMindmapLayout defaults;
    layoutsettings::putInteger(settings, key::kArrangementStyle, m_arrangementStyle, defaults.m_arrangementStyle);
    layoutsettings::putInteger(settings, key::kLineStyle, m_lineStyle, defaults.m_lineStyle);
    layoutsettings::putInteger(settings, key::kLineThickness, m_lineThickness, defaults.m_lineThickness);
    layoutsettings::putNumber(settings, key::kHorizontalSpacing, m_horizontalSpacing, defaults.m_horizontalSpacing);
    layoutsettings::putNumber(settings, key::kBranchSpacing, m_branchSpacing, defaults.m_branchSpacing);
    if (!m_boundaries.isEmpty()) {
        QStringList uuids(m_boundaries.cbegin(), m_boundaries.cend());
        // A QSet has no defined order, so the list is sorted to make equal sets give equal output.
        uuids.sort();
        settings.insert(key::kBoundaries, QCborArray::fromStringList(uuids));
    }
}

// Sets the members without the setters, so the rounding of the thickness to full hundreds is
// repeated here. The boundary set is cleared first, so that settings without a list leave no
// boundaries behind from an earlier state.
void TXMindmapLayout::readSettings(const QCborMap& settings)
{
    const TXMindmapLayout defaults;
    m_arrangementStyle = layoutsettings::readInteger(settings, key::kArrangementStyle, defaults.m_arrangementStyle, 1, 8);
    m_lineStyle = layoutsettings::readInteger(settings, key::kLineStyle, defaults.m_lineStyle, 0, 3);
    const int thickness = layoutsettings::readInteger(settings, key::kLineThickness, defaults.m_lineThickness, 100, 300);
    m_lineThickness = qBound(100, (thickness + 50) / 100 * 100, 300);
    m_horizontalSpacing =
        layoutsettings::readNumber(settings, key::kHorizontalSpacing, defaults.m_horizontalSpacing, 0, 10000);
    m_branchSpacing = layoutsettings::readNumber(settings, key::kBranchSpacing, defaults.m_branchSpacing, 0, 10000);
    m_boundaries.clear();
    const QCborValue boundaries = settings.value(key::kBoundaries);
    const QCborArray uuids = boundaries.isArray() ? boundaries.toArray() : QCborArray();
    // The limit counts the entries looked at, not those accepted, so a long list of unusable
    // entries also ends the loop. Entries that are no string or are too long are skipped one by
    // one, without giving up the rest.
    for (qsizetype i = 0; i < uuids.size() && i < layoutsettings::kMaximumListLength; ++i) {
        if (uuids.at(i).isString() && uuids.at(i).toString().size() <= kMaximumUUIDLength)
            m_boundaries.insert(uuids.at(i).toString());
    }
}

namespace {

// Which way a branch grows from its parent.
enum class Direction { Right, Left, Down, Up };

bool isAcross(Direction direction)
{
    return direction == Direction::Right || direction == Direction::Left;
}

// The extent of a figure along the line its siblings form.
double bandExtent(const QSizeF& size, Direction direction)
{
    return isAcross(direction) ? size.height() : size.width();
}

} // namespace

// Outside radial maps the answer depends on the style alone, so the vertical styles and outlines
// answer true as well. In a radial map an item takes the side of its top-level ancestor; the title
// and figures without a node count as right.
bool TXMindmapLayout::isNodeRightOfRoot(const std::shared_ptr<TXBaseFigure>& figure) const
{
    if (m_arrangementStyle == kTXMindmapArrangementLeft)
        return false;
    if (m_arrangementStyle != kTXMindmapArrangementRadial)
        return true;
    auto owner = collection();
    const TXCollectionNode* node = owner ? owner->nodeForFigure(figure.get()) : nullptr;
    if (!node || !node->parent)
        return true;
    // Climbs until the parent is the root, which is the one node without a parent.
    while (node->parent && node->parent->parent)
        node = node->parent;
    const auto& top = node->parent->children;
    // Rounds up, so the right side gets the odd one: of 5 branches, 0 to 2 go right and 3 and 4
    // left. layoutCollection splits with the same formula, and the two must agree.
    const size_t rightCount = (top.size() + 1) / 2;
    for (size_t i = 0; i < top.size(); ++i) {
        if (top[i].get() == node)
            return i < rightCount;
    }
    return true;
}

TXCollectionLayoutResult TXMindmapLayout::layoutCollection(const TXCollectionFigure& collection) const
{
    TXCollectionLayoutResult result;
    const TXCollectionNode& root = collection.figureHierarchy();
    const bool outline = m_arrangementStyle == kTXMindmapArrangementRightDown;
    const bool tree = m_arrangementStyle == kTXMindmapArrangementTree;
    // The root counts as open even when collapsed, so its first level is laid out regardless.
    auto isOpen = [&root](const TXCollectionNode* node) { return !node->collapsed() || node == &root; };

    // The direction of every node's children.
    Direction rootDirection = Direction::Right;
    switch (m_arrangementStyle) {
    case kTXMindmapArrangementLeft: rootDirection = Direction::Left; break;
    case kTXMindmapArrangementTopDown:
    case kTXMindmapArrangementOrgChart:
    case kTXMindmapArrangementTree: rootDirection = Direction::Down; break;
    case kTXMindmapArrangementBottomUp: rootDirection = Direction::Up; break;
    default: break;
    }
    const size_t rightCount = (root.children.size() + 1) / 2;
    auto childDirection = [&](const TXCollectionNode* parent, size_t index, Direction inherited) {
        // Only the root's children can differ in direction; deeper nodes inherit, which keeps a
        // whole branch on one side.
        if (parent == &root && m_arrangementStyle == kTXMindmapArrangementRadial)
            return index < rightCount ? Direction::Right : Direction::Left;
        return inherited;
    };

    // The nodes laid out (those under open ones) in pre-order, so that a
    // node's own nodes follow it: what the passes below keep of each lies
    // at its position, and a big map costs no table look-ups.
    struct Placed {
        const TXCollectionNode* node;
        // Position of the parent in placed, or -1 for the root. Indices are used because the
        // vector may move its entries while it grows.
        int parent;
        // This node and all laid out below it.
        int count;
        // The side of its parent this node stands on, which is also the direction its own children
        // inherit.
        Direction direction;
        // Room the whole branch needs along the line of its siblings, boundary padding included.
        double branchExtent;
        double outlineHeight;
        double outlineWidth;
        QRectF frame;
    };
    std::vector<Placed> placed;
    {
        std::vector<std::pair<const TXCollectionNode*, int>> pending{{&root, -1}};
        while (!pending.empty()) {
            const auto [node, parent] = pending.back();
            pending.pop_back();
            placed.push_back(Placed{node, parent, 1, rootDirection, 0, 0, 0, QRectF()});
            if (isOpen(node)) {
                const int index = int(placed.size()) - 1;
                for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
                    pending.emplace_back(child->get(), index);
            }
        }
    }
    const qsizetype laidOut = qsizetype(placed.size());
    result.frames.reserve(laidOut);
    result.connectors.reserve(size_t(laidOut));
    // Visits the children of the node at `index`, in their order.
    auto forEachChild = [&placed](int index, const auto& visit) {
        // The subtree of a node fills count consecutive places, so adding a child's count leads to
        // its next sibling. For a root with A (A1, A2) and B the counts are 5, 3, 1, 1, 1, and the
        // root's children are found at 1 and 1 + 3 = 4.
        const int end = index + placed[size_t(index)].count;
        size_t position = 0;
        for (int child = index + 1; child < end; child += placed[size_t(child)].count)
            visit(child, position++);
    };
    // Going backwards, each node's count is complete before it is added to its parent, as
    // descendants lie at higher positions. The loop stops before 0 because the root has no parent
    // to add to. forEachChild gives right results only after this.
    for (int index = int(placed.size()) - 1; index > 0; --index)
        placed[size_t(placed[size_t(index)].parent)].count += placed[size_t(index)].count;
    // Runs forwards, since a parent's direction must be settled before its children inherit it.
    for (int index = 0; index < int(placed.size()); ++index) {
        const Placed& parent = placed[size_t(index)];
        forEachChild(index, [&](int child, size_t position) {
            placed[size_t(child)].direction = childDirection(parent.node, position, parent.direction);
        });
    }

    // Extents, children before parents: a branch along the band axis, and
    // an outline's height and width.
    for (int index = int(placed.size()) - 1; index >= 0; --index) {
        Placed& entry = placed[size_t(index)];
        const TXCollectionNode* node = entry.node;
        const QSizeF size = node->figure->bounds().size();
        double children = 0;
        double outlineHeight = size.height();
        double outlineWidth = size.width();
        // A collapsed node below the root has a count of 1 although its children list may be
        // filled, so it is measured as a leaf. The test also keeps size() - 1 below from wrapping
        // around on an empty list.
        if (entry.count > 1) {
            forEachChild(index, [&](int child, size_t) {
                const Placed& inner = placed[size_t(child)];
                children += inner.branchExtent;
                // An outline's height adds up while its width is the widest line. A 100 x 20 item
                // over two 80 x 20 leaves, with spacings 40 and 10, is 20 + 30 + 30 = 80 high and
                // max(100, 40 + 80) = 120 wide.
                outlineHeight += m_branchSpacing + inner.outlineHeight;
                outlineWidth = std::max(outlineWidth, m_horizontalSpacing + inner.outlineWidth);
            });
            children += m_branchSpacing * double(node->children.size() - 1);
        }
        // A boundary takes room on both sides of its branch.
        const double boundary = node != &root && m_boundaries.contains(node->figure->uuid())
                                    ? 2 * kTXMindmapBoundaryPadding
                                    : 0.0;
        entry.outlineHeight = outlineHeight + boundary;
        entry.outlineWidth = outlineWidth + boundary;
        // In a tree, the first level's branches are as wide as their outlines.
        const bool treeBranch = tree && node->parent == &root;
        // The larger of item and children decides. For a 20 high item growing right with two 30
        // high leaves and a spacing of 10, the children need 70, so the branch takes 70, or 82
        // with a boundary.
        entry.branchExtent = boundary + (treeBranch ? outlineWidth : std::max(bandExtent(size, entry.direction), children));
    }

    const QRectF rootFrame = root.figure->bounds();
    placed[0].frame = rootFrame;
    // A hidden title adds nothing to the bounds, though its frame still anchors the map. The root
    // gets no entry in result.frames, because place is called for children only.
    QRectF united = isTitleVisible() ? rootFrame : QRectF();
    auto place = [&](int parent, int child, const QRectF& frame, const QPointF& start, const QPointF& end) {
        const TXCollectionNode* childNode = placed[size_t(child)].node;
        placed[size_t(child)].frame = frame;
        result.frames.insert(childNode->figure->uuid(), frame);
        united = united.isNull() ? frame : united.united(frame);
        // With the title hidden, lines from the root would start at nothing visible, so they are
        // left out.
        if (parent != 0 || isTitleVisible())
            result.connectors.push_back(
                TXLayoutConnector{placed[size_t(parent)].node->figure.get(), childNode->figure.get(), start, end});
    };

    auto boundaryPadding = [&](int index) {
        return m_boundaries.contains(placed[size_t(index)].node->figure->uuid()) ? kTXMindmapBoundaryPadding : 0.0;
    };
    std::vector<int> parents{0};
    std::vector<int> group;
    while (!parents.empty()) {
        const int parent = parents.back();
        parents.pop_back();
        if (placed[size_t(parent)].count == 1)
            continue;
        const QRectF parentFrame = placed[size_t(parent)].frame;
        // Outlines: each child below the one before, indented.
        if (outline || (tree && parent != 0)) {
            double y = parentFrame.bottom() + m_branchSpacing;
            const double x = parentFrame.left() + m_horizontalSpacing;
            forEachChild(parent, [&](int child, size_t) {
                // The item moves down by the padding, and outlineHeight already holds twice the
                // padding, so the same room remains below the branch. The connector leaves the
                // parent's bottom edge halfway along the indent.
                const QRectF frame(QPointF(x, y + boundaryPadding(child)),
                                   placed[size_t(child)].node->figure->bounds().size());
                place(parent, child, frame, QPointF(parentFrame.left() + m_horizontalSpacing / 2, parentFrame.bottom()),
                      QPointF(frame.left(), frame.center().y()));
                parents.push_back(child);
                y += placed[size_t(child)].outlineHeight + m_branchSpacing;
            });
            continue;
        }
        // Bands: the children side by side along the band axis, the group
        // centred on the parent; radial maps have a group on each side.
        for (const Direction side : {Direction::Right, Direction::Left, Direction::Down, Direction::Up}) {
            group.clear();
            forEachChild(parent, [&](int child, size_t) {
                if (placed[size_t(child)].direction == side)
                    group.push_back(child);
            });
            if (group.empty())
                continue;
            double total = m_branchSpacing * double(group.size() - 1);
            for (const int child : group)
                total += placed[size_t(child)].branchExtent;
            const bool across = isAcross(side);
            // Branches of 70 and 30 with a spacing of 10 total 110. Around a parent centre of 200
            // the band starts at 145, the second branch at 225, and the band ends at 255, equally
            // far from the centre.
            double bandStart = (across ? parentFrame.center().y() : parentFrame.center().x()) - total / 2;
            for (const int child : group) {
                const QSizeF size = placed[size_t(child)].node->figure->bounds().size();
                const double band = placed[size_t(child)].branchExtent;
                // A tree's first level stands at the left of its outline's band.
                const double offset = tree ? boundaryPadding(child) : (band - bandExtent(size, side)) / 2;
                QPointF origin;
                QPointF start;
                QPointF end;
                // The horizontal spacing is the gap between parent and child in all four
                // directions, also for rows above and below. Left and Up subtract the child's size
                // too, because a frame is placed by its top left corner.
                switch (side) {
                case Direction::Right:
                    origin = QPointF(parentFrame.right() + m_horizontalSpacing, bandStart + offset);
                    start = QPointF(parentFrame.right(), parentFrame.center().y());
                    break;
                case Direction::Left:
                    origin = QPointF(parentFrame.left() - m_horizontalSpacing - size.width(), bandStart + offset);
                    start = QPointF(parentFrame.left(), parentFrame.center().y());
                    break;
                case Direction::Down:
                    origin = QPointF(bandStart + offset, parentFrame.bottom() + m_horizontalSpacing);
                    start = QPointF(parentFrame.center().x(), parentFrame.bottom());
                    break;
                case Direction::Up:
                    origin = QPointF(bandStart + offset, parentFrame.top() - m_horizontalSpacing - size.height());
                    start = QPointF(parentFrame.center().x(), parentFrame.top());
                    break;
                }
                const QRectF frame(origin, size);
                switch (side) {
                case Direction::Right: end = QPointF(frame.left(), frame.center().y()); break;
                case Direction::Left: end = QPointF(frame.right(), frame.center().y()); break;
                case Direction::Down: end = QPointF(frame.center().x(), frame.top()); break;
                case Direction::Up: end = QPointF(frame.center().x(), frame.bottom()); break;
                }
                place(parent, child, frame, start, end);
                parents.push_back(child);
                bandStart += band + m_branchSpacing;
            }
        }
    }
    // Happens when the title is hidden and nothing else has been placed; the root's frame then
    // stands in, so that the bounds keep a position.
    if (united.isNull())
        united = rootFrame;
    // Boundaries reach beyond the item frames, so they must widen the bounds before the margin is
    // added. The frames just computed are used, as the figures themselves have not been moved yet.
    if (!m_boundaries.isEmpty()) {
        QHash<const TXCollectionNode*, QRectF> frames;
        frames.reserve(laidOut);
        for (const Placed& entry : placed)
            frames.insert(entry.node, entry.frame);
        for (const TXCollectionNode* node : boundaryNodes(root, m_boundaries)) {
            if (frames.contains(node))
                united = united.united(branchBoundary(*node, m_boundaries, [&frames](const TXCollectionNode& item) {
                    return frames.value(&item);
                }));
        }
    }
    result.bounds = united.adjusted(-margin(), -margin(), margin(), margin());
    return result;
}

} // namespace tavlocore
