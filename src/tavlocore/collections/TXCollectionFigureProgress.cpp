/*
 * Brings percentages that follow children up to date, for the marked items first and the
 * collection itself last.
 */
#include "tavlocore/collections/TXCollectionFigure.h"

namespace tavlocore {

void TXCollectionFigure::updateProgressOfFiguresFollowingChildren()
{
    // Undo and redo put each figure's own progress back.
    if (isUndoingOrRedoing())
        return;
    // Collected first, so that no figure is updated while `m_nodes` is being walked.
    TXFigureList following;
    m_nodes.forEach([&](const TXCollectionNode& node) {
        if (node.figure && node.figure->isPercentCompleteToFromChildren())
            following.push_back(node.figure);
    });
    for (const auto& figure : following)
        figure->updatePercentCompleteFromChildren();
    updatePercentCompleteFromChildren();
}

} // namespace tavlocore
