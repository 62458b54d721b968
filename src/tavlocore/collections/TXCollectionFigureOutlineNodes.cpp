#include "tavlocore/collections/TXCollectionFigure.h"

#include <QSet>

namespace tavlocore {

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

std::vector<const TXCollectionNode*> TXCollectionFigure::rootBranchNodesFromNodesInArray(
    const std::vector<const TXCollectionNode*>& nodes)
{
    const QSet<const TXCollectionNode*> given(nodes.begin(), nodes.end());
    std::vector<const TXCollectionNode*> roots;
    for (const TXCollectionNode* node : nodes) {
        if (!node)
            continue;
        bool underAnother = false;
        for (const TXCollectionNode* up = node->parent; up && !underAnother; up = up->parent)
            underAnother = given.contains(up);
        if (!underAnother)
            roots.push_back(node);
    }
    return roots;
}

std::shared_ptr<TXBaseFigure> TXCollectionFigure::figureAtIndexUnderNode(int index,
                                                                         const std::shared_ptr<TXBaseFigure>& node) const
{
    const TXCollectionNode* parent = node ? nodeForFigure(node.get()) : &figureHierarchy();
    if (!parent || index < 0 || size_t(index) >= parent->children.size())
        return nullptr;
    return parent->children[size_t(index)]->figure;
}

} // namespace tavlocore
