/*
 * Goes back and forth between figures and the outline nodes that hold them, and cuts branches out
 * of the hierarchy. Figures are turned into nodes, sorted into index order first where the order
 * counts, and then reduced to the outermost nodes so that an item is not taken again beside the
 * branch it lies in. The node pointers handed out belong to the hierarchy and must not be kept
 * across changes to it. Extracted trees hold figures instead of nodes, and their figures can later
 * be exchanged for others by UUID.
 */
#include "tavlocore/collections/TXCollectionFigure.h"

#include <QSet>

#include <algorithm>

namespace tavlocore {

// First in index order, whatever the order of `figures`; an empty list gives null.
const TXCollectionNode* TXCollectionFigure::firstNodeGivenFigures(const TXFigureList& figures) const
{
    const TXFigureList ordered = sortFiguresInIndexOrder(figures);
    return ordered.empty() ? nullptr : nodeForFigure(ordered.front().get());
}

const TXCollectionNode* TXCollectionFigure::lastNodeGivenFigures(const TXFigureList& figures) const
{
    const TXFigureList ordered = sortFiguresInIndexOrder(figures);
    return ordered.empty() ? nullptr : nodeForFigure(ordered.back().get());
}

// Null figures and figures without a node are left out, so the result may be shorter than
// `figures` and positions in the two need not match. Order and duplicates are kept.
std::vector<const TXCollectionNode*> TXCollectionFigure::nodesForFigures(const TXFigureList& figures) const
{
    std::vector<const TXCollectionNode*> nodes;
    nodes.reserve(figures.size());
    for (const auto& figure : figures) {
        if (const TXCollectionNode* node = figure ? nodeForFigure(figure.get()) : nullptr)
            nodes.push_back(node);
    }
    return nodes;
}

TXFigureList TXCollectionFigure::figuresForNodes(const std::vector<const TXCollectionNode*>& nodes)
{
    TXFigureList figures;
    figures.reserve(nodes.size());
    for (const TXCollectionNode* node : nodes) {
        if (node && node->figure)
            figures.push_back(node->figure);
    }
    return figures;
}

// Keeps the nodes that have no other given node above them, in the given order. A node listed
// twice stays in twice, since it is not its own ancestor.
std::vector<const TXCollectionNode*> TXCollectionFigure::rootBranchNodesFromNodesInArray(
    const std::vector<const TXCollectionNode*>& nodes)
{
    const QSet<const TXCollectionNode*> given(nodes.begin(), nodes.end());
    std::vector<const TXCollectionNode*> roots;
    for (const TXCollectionNode* node : nodes) {
        if (!node)
            continue;
        bool underAnother = false;
        // The climb goes all the way up, as the nodes between may not be given: with A over B over
        // C and only A and C given, C passes B, meets A and is dropped.
        for (const TXCollectionNode* up = node->parent; up && !underAnother; up = up->parent)
            underAnother = given.contains(up);
        if (!underAnother)
            roots.push_back(node);
    }
    return roots;
}

std::vector<const TXCollectionNode*> TXCollectionFigure::rootBranchNodesFromFiguresInArray(
    const TXFigureList& figures) const
{
    return rootBranchNodesFromNodesInArray(nodesForFigures(figures));
}

// Leaves the work to the layout, which makes its changes through this collection again; without a
// layout nothing happens.
void TXCollectionFigure::removeFiguresAtIndexesToNodeReplaceWithPlaceholders(const QList<int>& indexes,
                                                                             const std::shared_ptr<TXBaseFigure>& node,
                                                                             bool replaceWithPlaceholders)
{
    if (m_layout)
        m_layout->removeFiguresAtIndexesToNodeReplaceWithPlaceholders(indexes, node, replaceWithPlaceholders);
}

// Each outermost figure found inside `tree` brings its whole branch along, including items that
// are not in `figures`.
TXFigureHierarchyTree TXCollectionFigure::extractTreeContainingFiguresWithEntireHierarchyTree(
    const TXFigureList& figures, const TXCollectionNode& tree) const
{
    // The nodes inside `tree` only.
    std::vector<const TXCollectionNode*> nodes;
    for (const TXCollectionNode* node : nodesForFigures(sortFiguresInIndexOrder(figures))) {
        // The climb starts at the node itself, so the figure of `tree` counts as inside it.
        for (const TXCollectionNode* up = node; up; up = up->parent) {
            if (up == &tree) {
                nodes.push_back(node);
                break;
            }
        }
    }
    TXFigureHierarchyTree extracted;
    for (const TXCollectionNode* branch : rootBranchNodesFromNodesInArray(nodes)) {
        // The pointer to `extracted.back()` holds only until the next entry is added, which is why
        // each branch is walked to its end before the next one is begun.
        extracted.push_back(TXFigureTreeEntry{branch->figure, {}});
        // Node and entry side by side, without recursion: outlines may be deep.
        std::vector<std::pair<const TXCollectionNode*, TXFigureTreeEntry*>> pending{{branch, &extracted.back()}};
        while (!pending.empty()) {
            auto [from, into] = pending.back();
            pending.pop_back();
            into->children.reserve(from->children.size());
            for (const auto& child : from->children)
                into->children.push_back(TXFigureTreeEntry{child->figure, {}});
            // Pointers to the new entries are taken only when the list has its full length, so
            // that no later growth can move them.
            for (size_t i = 0; i < from->children.size(); ++i)
                pending.emplace_back(from->children[i].get(), &into->children[i]);
        }
    }
    return extracted;
}

TXFigureList TXCollectionFigure::expandedFiguresOfFigures(const TXFigureList& figures) const
{
    TXFigureList expanded;
    // Needed because a figure given twice comes through as two equal branches; only its first
    // appearance is kept.
    QSet<const TXBaseFigure*> taken;
    for (const TXCollectionNode* branch : rootBranchNodesFromNodesInArray(nodesForFigures(sortFiguresInIndexOrder(figures)))) {
        TXFigureList run{branch->figure};
        const TXFigureList below = childrenOfFigureRecursively(branch->figure, true);
        run.insert(run.end(), below.begin(), below.end());
        for (const auto& figure : run) {
            if (!taken.contains(figure.get())) {
                taken.insert(figure.get());
                expanded.push_back(figure);
            }
        }
    }
    return expanded;
}

// Exchanges the figures of `tree` in place: an entry's UUID is looked up in `mappings`, and the
// mapped UUID among `figures` and the figures within them. If A maps to A1 and B to B1 but only A1
// is among the figures, A's entry now holds A1 and B's entry is removed with everything under it.
void TXCollectionFigure::updateHierarchyWithUUIDMappingsForFigures(TXFigureHierarchyTree& tree,
                                                                   const QHash<QString, QString>& mappings,
                                                                   const TXFigureList& figures)
{
    QHash<QString, std::shared_ptr<TXBaseFigure>> byUUID;
    for (const auto& figure : flattenFigures(figures))
        byUUID.insert(figure->uuid(), figure);
    std::vector<TXFigureHierarchyTree*> pending{&tree};
    while (!pending.empty()) {
        TXFigureHierarchyTree* level = pending.back();
        pending.pop_back();
        std::erase_if(*level, [&](TXFigureTreeEntry& entry) {
            const QString uuid = entry.figure ? mappings.value(entry.figure->uuid()) : QString();
            entry.figure = uuid.isEmpty() ? nullptr : byUUID.value(uuid);
            return !entry.figure;
        });
        // Comes after the removal, because erasing shifts the remaining entries and would leave
        // earlier pointers to their children wrong.
        for (TXFigureTreeEntry& entry : *level)
            pending.push_back(&entry.children);
    }
}

// A null `node` stands for the top level. A node outside the hierarchy or an index out of range
// gives null.
std::shared_ptr<TXBaseFigure> TXCollectionFigure::figureAtIndexUnderNode(int index,
                                                                         const std::shared_ptr<TXBaseFigure>& node) const
{
    const TXCollectionNode* parent = node ? nodeForFigure(node.get()) : &figureHierarchy();
    if (!parent || index < 0 || size_t(index) >= parent->children.size())
        return nullptr;
    return parent->children[size_t(index)]->figure;
}

} // namespace tavlocore
