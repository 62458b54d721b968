// Where the flags row of a figure goes.
#include "tavlocore/render/TXFigureFlags.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <algorithm>

namespace tavlocore {

namespace {

// How the row lies along each axis: beyond the figure's edge, flush with
// it, or centred on the figure.
enum class Side { Before, Start, Centre, End, After };

// The two axes are placed independently and y grows downwards, so {End, Before} means flush right
// and above the figure.
struct Anchor {
    Side horizontal;
    Side vertical;
};

// Going round anticlockwise from the right: above, the row starts flush
// left at 90 degrees (where flags have always been) and ends flush right
// at 60, so each step moves it one place further round.
Anchor anchorForLocation(int location)
{
    // An unlisted location shares the place of 90 degrees, so there is an anchor for whatever
    // number the figure holds.
    switch (location) {
    case kTXFlagLocationAt0: return {Side::After, Side::Centre};
    case kTXFlagLocationAt30: return {Side::After, Side::Start};
    case kTXFlagLocationAt60: return {Side::End, Side::Before};
    case kTXFlagLocationAt120: return {Side::Before, Side::Before};
    case kTXFlagLocationAt150: return {Side::Before, Side::Start};
    case kTXFlagLocationAt180: return {Side::Before, Side::Centre};
    case kTXFlagLocationAt210: return {Side::Before, Side::End};
    case kTXFlagLocationAt240: return {Side::Before, Side::After};
    case kTXFlagLocationAt270: return {Side::Start, Side::After};
    case kTXFlagLocationAt300: return {Side::End, Side::After};
    case kTXFlagLocationAt330: return {Side::After, Side::End};
    case kTXFlagLocationAt90:
    default: return {Side::Start, Side::Before};
    }
}

// Inside the outline there is no beyond: the row keeps to the edge.
Side inside(Side side)
{
    // Start, Centre and End pass through unchanged. Several locations therefore fall together
    // inside: 90, 120 and 150 degrees all become {Start, Start}, the top left corner.
    return side == Side::Before ? Side::Start : side == Side::After ? Side::End : side;
}

// The gap counts only outside the edges. With low 100, high 200, length 48 and gap 2 the results
// are 50, 100, 126, 152 and 202 in enum order. A row longer than the figure overhangs: at length
// 120, Centre gives 90 and End gives 80.
qreal place(Side side, qreal low, qreal high, qreal length, qreal gap)
{
    switch (side) {
    case Side::Before: return low - gap - length;
    case Side::Start: return low;
    case Side::Centre: return (low + high - length) / 2;
    case Side::End: return high - length;
    case Side::After: return high + gap;
    }
    return low;
}

bool restrictsEnclosing(const TXBaseFigure& figure)
{
    // A container that is no collection is passed over, but the walk goes on through it, so a
    // restricting layout at any depth counts.
    for (auto container = figure.containingFigure(); container; container = container->containingFigure()) {
        if (!container->isCollection())
            continue;
        const TXCollectionLayout* layout = static_cast<const TXCollectionFigure&>(*container).layout();
        if (layout && layout->doesRestrictEnclosingAdornments())
            return true;
    }
    return false;
}

} // namespace

TXFlagPlacement TXFigureFlags::placementOfFigure(const TXBaseFigure& figure)
{
    TXFlagPlacement placement{figure.flagLocation(), figure.isCheckboxFlagOnLeft(), false};
    if (const auto collection = figure.containingCollection()) {
        const TXCollectionLayout* layout = collection->layout();
        // The collection's root figure keeps its own placement; other figures take the override,
        // and only when both layout queries agree.
        const bool isItem = collection->rootFigure().get() != &figure;
        if (isItem && layout && layout->supportsUserOverrideFlagLocation()
            && layout->forceFlagLocationForContainedFigures()) {
            placement.location = layout->flagLocationForContainedFiguresOverride();
            placement.checkboxOnLeft = layout->checkboxFlagOnLeftForContainedFiguresOverride();
        }
    }
    placement.withinShape =
        figure.doesShapeEncloseAdornments() && figure.canShapeEncloseAdornments() && !restrictsEnclosing(figure);
    return placement;
}

QRectF TXFigureFlags::rowRect(const QRectF& bounds, const TXFlagPlacement& placement, int count, qreal size,
                              qreal penWidth)
{
    // Without this a count of 0 would give a width of -2. Three flags of 16 make 3 * 16 + 2 * 2 =
    // 52.
    if (count <= 0)
        return {};
    return rowRectOfWidth(bounds, placement, count * size + (count - 1) * kFlagSpacing, size, penWidth);
}

QRectF TXFigureFlags::rowRectOfWidth(const QRectF& bounds, const TXFlagPlacement& placement, qreal width, qreal size,
                                     qreal penWidth)
{
    if (width <= 0)
        return {};
    const qreal height = size;
    Anchor anchor = anchorForLocation(placement.location);
    QRectF frame = bounds;
    if (placement.withinShape) {
        anchor = {inside(anchor.horizontal), inside(anchor.vertical)};
        // A pen centred on the outline covers half its width inside, so a pen of 4 gives 2 + 2 =
        // 4. The inset also supplies the spacing, as inside() leaves no side for which place()
        // adds the gap.
        const qreal inset = std::max<qreal>(0, penWidth) / 2 + kFlagSpacing;
        frame = bounds.adjusted(inset, inset, -inset, -inset);
    }
    const qreal x = place(anchor.horizontal, frame.left(), frame.right(), width, kFlagSpacing);
    const qreal y = place(anchor.vertical, frame.top(), frame.bottom(), height, kFlagSpacing);
    return QRectF(x, y, width, height);
}

} // namespace tavlocore
