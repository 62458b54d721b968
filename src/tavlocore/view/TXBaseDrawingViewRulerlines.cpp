/*
 * Marks the edges of a rectangle with two lines on each ruler of the enclosing scroll view. A
 * ruler moves a line by its old location, so the view remembers in two arrays where each line was
 * last put.
 */
#include "tavlocore/view/TXBaseDrawingView.h"

#include "controls/HVRulerView.h"
#include "controls/HVZoomScrollView.h"

namespace tavlocore {

namespace {

using controls::HVRulerView;

// Moves the ruler's two lines from where they are to the new locations and
// remembers the new ones.
void moveLines(HVRulerView* ruler, std::array<double, 2>& shown, const std::array<double, 2>& wanted)
{
    for (size_t index = 0; index < shown.size(); ++index) {
        if (shown[index] == wanted[index])
            continue;
        // Without a ruler only the memory is updated, so both stay in step for the next call.
        if (ruler)
            ruler->moveRulerlineFromLocationToLocation(shown[index], wanted[index]);
        shown[index] = wanted[index];
    }
}

} // namespace

// Returns early while the rulers are hidden, leaving the remembered locations as they are.
void TXBaseDrawingView::drawRulerlinesWithRect(const QRectF& rect)
{
    controls::HVZoomScrollView* scrollView = enclosingScrollView();
    if (!scrollView || !scrollView->rulersVisible())
        return;
    if (HVRulerView* ruler = scrollView->hasHorizontalRuler() ? scrollView->horizontalRulerView() : nullptr)
        moveLines(ruler, m_horizontalRulerlines,
                  {ruler->locationForDocumentCoordinate(rect.left()), ruler->locationForDocumentCoordinate(rect.right())});
    if (HVRulerView* ruler = scrollView->hasVerticalRuler() ? scrollView->verticalRulerView() : nullptr)
        moveLines(ruler, m_verticalRulerlines,
                  {ruler->locationForDocumentCoordinate(rect.top()), ruler->locationForDocumentCoordinate(rect.bottom())});
}

// Hiding is a move to kNoRulerlineLocation; repeated calls find nothing to move.
void TXBaseDrawingView::hideRulerlines()
{
    constexpr std::array<double, 2> none{HVRulerView::kNoRulerlineLocation, HVRulerView::kNoRulerlineLocation};
    controls::HVZoomScrollView* scrollView = enclosingScrollView();
    // The rulers are kept while hidden, so their lines go even then.
    moveLines(scrollView ? scrollView->horizontalRulerView() : nullptr, m_horizontalRulerlines, none);
    moveLines(scrollView ? scrollView->verticalRulerView() : nullptr, m_verticalRulerlines, none);
}

} // namespace tavlocore
