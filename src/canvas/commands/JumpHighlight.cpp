// The flash over a figure that a jump reached: the visible canvas dimmed
// but for the figure's shape, which glows, for half a second.
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/render/TXRenderGeometry.h"

#include "controls/IdeaSpaceOverlayView.h"
#include "platform/RunLoop.h"

#include <QPainterPath>
#include <QTransform>

namespace canvas {

using namespace tavlocore;

namespace {

constexpr double kHighlightDuration = 0.5;

// The figure's outline in its unrotated bounds; figures without a shape of
// their own show their bounds.
QPainterPath outlineOfFigure(const TXBaseFigure& figure)
{
    if (const auto* shape = dynamic_cast<const TXBaseShape*>(&figure))
        return shape->fillBezierPath();
    QPainterPath path;
    path.addRect(figure.bounds());
    return path;
}

} // namespace

void IdeaSpaceView::highlightFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    const QRectF visible = visibleRect();
    if (!figure || visible.isEmpty())
        return;
    const double scale = scaleFactor();
    QPainterPath mask = txrender::rotationTransform(*figure).map(outlineOfFigure(*figure));
    mask.translate(-visible.topLeft());
    mask = QTransform::fromScale(scale, scale).map(mask);
    const QRectF onWidget = convertRectToWidget(visible);
    const QRectF onScreen(mapToGlobal(onWidget.topLeft()), onWidget.size());
    controls::IdeaSpaceOverlayView* overlay =
        controls::IdeaSpaceOverlayView::overlayViewWithParentRectWithMask(this, onScreen, mask);
    // An overlay whose window closed first went with it, and its request too.
    platform::RunLoop::main().performAfterDelay(overlay, QStringLiteral("orderOut"), kHighlightDuration, [overlay] {
        overlay->hide();
        overlay->deleteLater();
    });
}

} // namespace canvas
