/*
 * Moves figures one place up or down among their siblings, past a neighbour that is not moving
 * itself. The given figures are reduced to outermost nodes, some may be exchanged for their
 * parents, and the resulting moves are then carried out as one structure change. Neighbouring
 * figures that move together keep their order.
 */
#include "tavlocore/collections/TXCollectionFigure.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace tavlocore {

void TXCollectionFigure::moveFiguresAboveSiblingsCanMoveParents(const TXFigureList& figures, bool canMoveParents)
{
    moveFiguresAmongSiblings(figures, canMoveParents, true);
}

void TXCollectionFigure::moveFiguresBelowSiblingsCanMoveParents(const TXFigureList& figures, bool canMoveParents)
{
    moveFiguresAmongSiblings(figures, canMoveParents, false);
}

void TXCollectionFigure::moveFiguresAmongSiblings(const TXFigureList& figures, bool canMoveParents, bool above)
{
    if (!canChange())
        return;
    // An item moves with its own items, so only the outermost ones count.
    std::vector<const TXCollectionNode*> nodes = rootBranchNodesFromNodesInArray(nodesForFigures(figures));
    // The steps below read `node->parent` without checking, so nodes without a parent have to go
    // here.
    std::erase_if(nodes, [this](const TXCollectionNode* node) { return node == m_root.get() || !node->parent; });
    // An item that is already at the end of its siblings hands the move to its parent, one level
    // up at most and never to the root. The first child of P moved up thus moves P itself.
    if (canMoveParents) {
        for (const TXCollectionNode*& node : nodes) {
            const auto& siblings = node->parent->children;
            const bool atEnd = (above ? siblings.front() : siblings.back()).get() == node;
            if (atEnd && node->parent != m_root.get())
                node = node->parent;
        }
        std::vector<const TXCollectionNode*> unique;
        for (const TXCollectionNode* node : nodes) {
            if (std::find(unique.begin(), unique.end(), node) == unique.end())
                unique.push_back(node);
        }
        // Reduced once more, since a parent that has just come in may hold other nodes of the
        // list: with the first and third child of P moving up, the first turns into P and the
        // third then travels inside it.
        nodes = rootBranchNodesFromNodesInArray(unique);
    }
    if (nodes.empty())
        return;

    // The moves are worked out on copies of the sibling lists first, in the
    // order in which the tree then takes them one by one.
    const QSet<const TXCollectionNode*> moving(nodes.begin(), nodes.end());
    std::vector<const TXCollectionNode*> parents;
    for (const TXCollectionNode* node : nodes) {
        if (std::find(parents.begin(), parents.end(), node->parent) == parents.end())
            parents.push_back(node->parent);
    }
    struct Move {
        std::shared_ptr<TXBaseFigure> figure;
        std::shared_ptr<TXBaseFigure> parent;
        int index;
    };
    std::vector<Move> moves;
    for (const TXCollectionNode* parent : parents) {
        std::vector<const TXCollectionNode*> order;
        for (const auto& child : parent->children)
            order.push_back(child.get());
        const std::shared_ptr<TXBaseFigure> parentFigure = parent == m_root.get() ? nullptr : parent->figure;
        const int count = int(order.size());
        const auto step = [&](int from, int to) {
            if (moving.contains(order[size_t(from)]) && !moving.contains(order[size_t(to)])) {
                std::swap(order[size_t(from)], order[size_t(to)]);
                moves.push_back({order[size_t(to)]->figure, parentFigure, to});
            }
        };
        // Walking from the end being moved towards keeps a block together. With a, b, c and the
        // last two moving up, b swaps with a and then c swaps with a, giving b, c, a; the other
        // way round c would stay behind a. With b and c already in front, b has no step to take
        // and c faces b, so nothing is recorded.
        if (above) {
            for (int index = 1; index < count; ++index)
                step(index, index - 1);
        } else {
            for (int index = count - 2; index >= 0; --index)
                step(index, index + 1);
        }
    }
    if (moves.empty())
        return;
    beginStructureChanges();
    // Indexes count the siblings left once the item is taken out, so each
    // move lands on its neighbour's place.
    for (const Move& move : moves)
        insertFigureUnderFigureAtIndex(move.figure, move.parent, move.index);
    endStructureChanges();
}

} // namespace tavlocore
