/*
 * Opens the collapsed ancestors of a figure, then has the containing collection do the same for
 * this collection, and so on outwards.
 */
#include "tavlocore/collections/TXCollectionFigure.h"

namespace tavlocore {

void TXCollectionFigure::makeSureFigureVisible(const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!figure || levelForFigure(figure) < 0)
        return;
    // Collected before any is opened, so a structure change is begun only if something is
    // collapsed.
    TXFigureList closed;
    for (auto above = parentOfFigure(figure); above; above = parentOfFigure(above)) {
        if (isFigureCollapsed(above))
            closed.push_back(above);
    }
    if (!closed.empty()) {
        beginStructureChanges();
        for (const auto& ancestor : closed)
            setFigureCollapsed(ancestor, false);
        endStructureChanges();
    }
    if (const auto outer = containingCollection())
        outer->makeSureFigureVisible(shared_from_this());
}

} // namespace tavlocore
