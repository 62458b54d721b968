/*
 * Two view commands that act on the current selection: one switches the drawing's focus on or off,
 * the other scales and scrolls the enclosing scroll view to fit the selected figures. The zoom
 * takes its upper limit from a user default. It has to scale first and scroll second, because the
 * scroll target is built from the visible size that the new scale leaves.
 */
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseShape.h"

#include "controls/HVZoomScrollView.h"
#include "platform/UserDefaults.h"

#include <QAbstractScrollArea>

#include <algorithm>
#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kZoomToSelectionMaxFactorKey = QStringLiteral("Zoom To Selection Max Factor");
constexpr double kDefaultZoomToSelectionMaxFactor = 4.0;
// Room left around the selection, in idea-space points.
constexpr double kZoomToSelectionMargin = 20.0;

// The setting is outside input: nothing above zero means none was chosen.
double zoomToSelectionMaxFactor()
{
    const double factor = platform::UserDefaults::standardUserDefaults().doubleForKeyWithDefault(
        kZoomToSelectionMaxFactorKey, kDefaultZoomToSelectionMaxFactor);
    return std::isfinite(factor) && factor > 0 ? factor : kDefaultZoomToSelectionMaxFactor;
}

QRectF withOriginNotNegative(QRectF rect)
{
    // moveTo keeps the size, so a rect starting at (-15, 40) slides to (0, 40) and loses none of
    // its width.
    rect.moveTo(std::max(0.0, rect.x()), std::max(0.0, rect.y()));
    return rect;
}

} // namespace

void IdeaSpaceView::focusOnSelected(QObject*)
{
    const auto drawing = this->drawing();
    if (!drawing)
        return;
    if (drawing->isFocusActive()) {
        drawing->clearFocus();
    } else {
        // An empty selection ends the command unless the collection reached through the selected
        // item is hierarchical.
        const auto collection = selectedCollectionFigureViaSelectedItem();
        if (!(collection && collection->isHierarchicalCollection()) && isNothingSelected())
            return;
        drawing->setFocusOnFigures(selectedFigures());
    }
    didChange();
}

void IdeaSpaceView::zoomToSelection(QObject*)
{
    const TXFigureList figures = selectedFigures();
    controls::HVZoomScrollView* scrollView = enclosingScrollView();
    if (figures.empty() || !scrollView)
        return;
    const QRectF area = withOriginNotNegative(TXBaseShape::realizedBoundsForShapes(figures).adjusted(
        -kZoomToSelectionMargin, -kZoomToSelectionMargin, kZoomToSelectionMargin, kZoomToSelectionMargin));
    const QPointF centre = area.center();
    const QSizeF room = scrollView->viewport()->size();
    // The tightest of the three wins, so the whole area fits: 400 by 100 in an 800 by 600 viewport
    // gives min(2, 6, 4) = 2 with the default limit.
    const double scale = std::min({room.width() / area.width(), room.height() / area.height(),
                                   zoomToSelectionMaxFactor()});
    scrollView->setScaleFactor(scale);
    if (CanvasHost* window = host())
        window->validateControls();
    const QSizeF visible = visibleRect().size();
    const QRectF centred(centre.x() - visible.width() / 2, centre.y() - visible.height() / 2, visible.width(),
                         visible.height());
    // Close to the top or left edge the slide back to zero wins over centring, so the selection
    // may sit off centre there.
    scrollRectToVisible(withOriginNotNegative(QRectF(centred.toAlignedRect())));
}

} // namespace canvas
