/*
 * Gives the selected unlocked figures one common width, the smallest or the largest among them, as
 * one step. Both commands run the same helper, which measures all the figures before it resizes
 * the first.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/LayoutCommandSupport.h"

#include <algorithm>
#include <limits>

namespace canvas {

using namespace tavlocore;

namespace {

void matchWidths(IdeaSpaceView& view, bool toSmallest)
{
    TXFigureList figures = view.selectedUnlockedFigures();
    std::stable_sort(figures.begin(), figures.end(), sortFiguresFromTopToBottom);
    figures = withoutConnectedLines(std::move(figures));
    if (figures.size() < 2)
        return;
    double target = toSmallest ? std::numeric_limits<double>::max() : 0.0;
    for (const auto& figure : figures) {
        const double width = figure->bounds().width();
        target = toSmallest ? std::min(target, width) : std::max(target, width);
    }
    changeFiguresAsOneStep(view, figures, "Resize Figures", [&] {
        for (const auto& figure : figures) {
            // Such a figure has still counted towards the target; it just keeps its own width.
            if (!figure->canBeUserResized())
                continue;
            const QRectF bounds = figure->bounds();
            const double width = bounds.width();
            if (toSmallest ? !(width > target) : !(width < target))
                continue;
            // For a target of 200, a proportional figure of 100 by 50 gets deltas of 100 and 50 /
            // 100 * 100 = 50, making it 200 by 100. The test for a width above zero keeps the
            // division defined.
            const double deltaWidth = target - width;
            const double deltaHeight =
                figure->isSizedProportionally() && width > 0 ? bounds.height() / width * deltaWidth : 0.0;
            figure->startUserResize();
            figure->resizeByDeltaWidthDeltaHeight(deltaWidth, deltaHeight);
            figure->stopUserResize();
        }
    });
}

} // namespace

void IdeaSpaceView::resizeToSmallestWidth(QObject*)
{
    matchWidths(*this, true);
}

void IdeaSpaceView::resizeToLargestWidth(QObject*)
{
    matchWidths(*this, false);
}

} // namespace canvas
