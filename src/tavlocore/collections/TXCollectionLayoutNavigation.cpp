/*
 * Finds the figure a keyboard step leads to and grows selections, for lists, mind maps and grids.
 * The base class supplies two shared rules, one walking the outline order and one comparing the
 * centres of figures, and both work on the same list of navigable figures. Lists turn arrows into
 * outline steps, mind maps use the centres for arrows and the outline for the other directions,
 * and grids count rows and columns instead. Nothing is remembered between calls: each answer comes
 * from the collection as it stands.
 */
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXGridLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"


#include <cmath>
#include <limits>

namespace tavlocore {

namespace {

// A centre this close to the start's, along the direction, lies beside it, not beyond.
inline constexpr double kBesideTolerance = 0.5;

// Compares addresses, not contents. Callers use the result both as a position and, by its sign, as
// a membership test.
int indexOfFigure(const TXFigureList& figures, const TXBaseFigure* figure)
{
    for (size_t i = 0; i < figures.size(); ++i) {
        if (figures[i].get() == figure)
            return int(i);
    }
    return -1;
}

// How far `to` lies from `from` along the direction, and sideways.
std::pair<double, double> distancesInDirection(const QPointF& from, const QPointF& to, int direction)
{
    const QPointF d = to - from;
    // Scene y grows downwards, so up negates it. From (0, 0) to (30, -40), up gives 40 along and
    // 30 sideways, while left gives -30 along, meaning the figure lies the other way. The sideways
    // part keeps its sign; the caller takes the absolute value.
    switch (direction) {
    case kTXNavigationLeft: return {-d.x(), d.y()};
    case kTXNavigationRight: return {d.x(), d.y()};
    case kTXNavigationUp: return {-d.y(), d.x()};
    default: return {d.y(), d.x()};
    }
}

} // namespace

std::shared_ptr<TXBaseFigure> TXCollectionLayout::figureInDirectionOfFigure(int,
                                                                            const std::shared_ptr<TXBaseFigure>&) const
{
    return nullptr;
}

TXFigureList TXCollectionLayout::extendSelectedFiguresInDirection(const TXFigureList& figures, int) const
{
    return figures;
}

TXFigureList TXCollectionLayout::navigableFigures(const TXCollectionFigure& collection) const
{
    TXFigureList result;
    // The title has to come first: Previous from the first item then reaches it, and ranges in
    // lists can start with it.
    if (isTitleVisible() && collection.rootFigure())
        result.push_back(collection.rootFigure());
    const TXFigureList items = collection.allVisibleChildrenRecursively();
    result.insert(result.end(), items.begin(), items.end());
    return result;
}

std::shared_ptr<TXBaseFigure> TXCollectionLayout::outlineFigureInDirectionOfFigure(
    const TXCollectionFigure& collection, int direction, const std::shared_ptr<TXBaseFigure>& figure) const
{
    if (!figure)
        return nullptr;
    const TXFigureList navigable = navigableFigures(collection);
    const int index = indexOfFigure(navigable, figure.get());
    // A figure folded away under a collapsed parent, or a hidden title, has no place in the order
    // and so no neighbours.
    if (index < 0)
        return nullptr;
    switch (direction) {
    case kTXNavigationPrevious:
        return index > 0 ? navigable[size_t(index - 1)] : nullptr;
    case kTXNavigationNext:
        return size_t(index + 1) < navigable.size() ? navigable[size_t(index + 1)] : nullptr;
    case kTXNavigationParent: {
        const auto parent = collection.parentOfFigure(figure);
        // The parent must itself be navigable, so a step never lands on a title that is not shown.
        return parent && indexOfFigure(navigable, parent.get()) >= 0 ? parent : nullptr;
    }
    case kTXNavigationFirstChild:
    case kTXNavigationLastChild: {
        // Children folded away under a collapsed figure are not stepped into.
        if (collection.isFigureCollapsed(figure))
            return nullptr;
        const TXFigureList children = collection.childrenOfFigure(figure);
        if (children.empty())
            return nullptr;
        return direction == kTXNavigationFirstChild ? children.front() : children.back();
    }
    // The arrow directions 0 to 3 end here; a layout translates them first or sends them to the
    // nearest-figure rule.
    default:
        return nullptr;
    }
}

std::shared_ptr<TXBaseFigure> TXCollectionLayout::nearestFigureInDirectionOfFigure(
    const TXCollectionFigure& collection, int direction, const std::shared_ptr<TXBaseFigure>& figure) const
{
    if (!figure || direction < kTXNavigationLeft || direction > kTXNavigationDown)
        return nullptr;
    const TXFigureList navigable = navigableFigures(collection);
    if (indexOfFigure(navigable, figure.get()) < 0)
        return nullptr;
    const QPointF start = figure->bounds().center();
    std::shared_ptr<TXBaseFigure> best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (const auto& candidate : navigable) {
        if (candidate == figure)
            continue;
        const auto [along, sideways] = distancesInDirection(start, candidate->bounds().center(), direction);
        // Drops figures behind the start, whose distance is negative, as well as those level with
        // it: a neighbour in the same row whose centre is 0.3 lower is not reached by down.
        if (along <= kBesideTolerance)
            continue;
        // Favours figures straight ahead: one 100 along and 10 sideways scores 120 and beats one
        // 60 along and 40 sideways, which scores 140.
        const double score = along + 2.0 * std::abs(sideways);
        // Strictly less, so on equal scores the figure earlier in outline order wins.
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

// Lists

std::shared_ptr<TXBaseFigure> TXListLayout::figureInDirectionOfFigure(int direction,
                                                                     const std::shared_ptr<TXBaseFigure>& figure) const
{
    const auto owner = collection();
    if (!owner)
        return nullptr;
    // A list is one column, so up and down walk the outline across nesting levels, while left and
    // right move between levels. Directions from 4 on pass through unchanged.
    switch (direction) {
    case kTXNavigationUp: direction = kTXNavigationPrevious; break;
    case kTXNavigationDown: direction = kTXNavigationNext; break;
    case kTXNavigationLeft: direction = kTXNavigationParent; break;
    case kTXNavigationRight: direction = kTXNavigationFirstChild; break;
    default: break;
    }
    return outlineFigureInDirectionOfFigure(*owner, direction, figure);
}

TXFigureList TXListLayout::extendSelectedFiguresInDirection(const TXFigureList& figures, int direction) const
{
    const auto owner = collection();
    if (!owner || (direction != kTXNavigationUp && direction != kTXNavigationDown))
        return figures;
    // The selection is treated as one unbroken range of the outline. Figures at 2 and 5 extended
    // down give 2 to 6, with 3 and 4 filled in. Selected figures that are not navigable are left
    // out, unless none is navigable, when the selection comes back untouched.
    const TXFigureList navigable = navigableFigures(*owner);
    int first = -1;
    int last = -1;
    for (const auto& figure : figures) {
        const int index = indexOfFigure(navigable, figure.get());
        if (index < 0)
            continue;
        first = first < 0 ? index : std::min(first, index);
        last = std::max(last, index);
    }
    if (first < 0)
        return figures;
    if (direction == kTXNavigationUp)
        first = std::max(0, first - 1);
    else
        last = std::min(int(navigable.size()) - 1, last + 1);
    // The end iterator is exclusive, hence the extra one. The result is in outline order, whatever
    // order the selection had.
    return TXFigureList(navigable.begin() + first, navigable.begin() + last + 1);
}

// Mind maps

std::shared_ptr<TXBaseFigure> TXMindmapLayout::figureInDirectionOfFigure(int direction,
                                                                         const std::shared_ptr<TXBaseFigure>& figure) const
{
    const auto owner = collection();
    if (!owner)
        return nullptr;
    if (direction >= kTXNavigationLeft && direction <= kTXNavigationDown)
        return nearestFigureInDirectionOfFigure(*owner, direction, figure);
    return outlineFigureInDirectionOfFigure(*owner, direction, figure);
}

TXFigureList TXMindmapLayout::extendSelectedFiguresInDirection(const TXFigureList& figures, int direction) const
{
    const auto owner = collection();
    if (!owner || figures.empty())
        return figures;
    // Grows from the last figure of the selection, and the new one is appended, so repeated calls
    // continue from where the previous one arrived. Directions above 3 find nothing here and leave
    // the selection alone.
    const auto next = nearestFigureInDirectionOfFigure(*owner, direction, figures.back());
    // Without the membership test, stepping back towards a selected figure would list it twice.
    if (!next || indexOfFigure(figures, next.get()) >= 0)
        return figures;
    TXFigureList result = figures;
    result.push_back(next);
    return result;
}

std::shared_ptr<TXBaseFigure> TXGridLayout::figureInDirectionOfFigure(int direction,
                                                                      const std::shared_ptr<TXBaseFigure>& figure) const
{
    const int row = indexOfRowWithFigure(figure);
    const int column = indexOfColumnWithFigure(figure);
    const int columns = numberOfColumns();
    // Rejects a figure that has no cell, before its indexes are used for arithmetic.
    if (row < 0 || column < 0 || columns <= 0)
        return nullptr;
    switch (direction) {
    case kTXNavigationLeft: return column > 0 ? figureAtRowColumn(row, column - 1) : nullptr;
    case kTXNavigationRight: return column + 1 < columns ? figureAtRowColumn(row, column + 1) : nullptr;
    case kTXNavigationUp: return row > 0 ? figureAtRowColumn(row - 1, column) : nullptr;
    case kTXNavigationDown: return row + 1 < numberOfRows() ? figureAtRowColumn(row + 1, column) : nullptr;
    // Previous and next read the grid row by row and cross row ends: with 3 columns, next from row
    // 0, column 2 goes to row 1, column 0, and previous goes back. Both stop at the first and last
    // cell instead of wrapping round.
    case kTXNavigationPrevious:
        if (column > 0)
            return figureAtRowColumn(row, column - 1);
        return row > 0 ? figureAtRowColumn(row - 1, columns - 1) : nullptr;
    case kTXNavigationNext:
        if (column + 1 < columns)
            return figureAtRowColumn(row, column + 1);
        return row + 1 < numberOfRows() ? figureAtRowColumn(row + 1, 0) : nullptr;
    default: return nullptr;
    }
}

} // namespace tavlocore
