#include "tavlocore/collections/TXCollectionFigure.h"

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

} // namespace tavlocore
