// The marks where printed pages break, over the drawing.
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "platform/PrintInfo.h"
#include "platform/UserDefaults.h"

#include <QPainter>

#include <cmath>

namespace canvas {

namespace {

// Lines closer than this would cover the idea space.
constexpr double kSmallestPageSide = 8;

} // namespace

void IdeaSpaceView::drawPageBreaksInRect(QPainter& painter, const QRectF& rect) const
{
    const auto shown = drawing();
    if (!shown || !platform::UserDefaults::standardUserDefaults().boolForKey(tavlocore::kTXPreferencesIdeaspaceShowPageBreaks))
        return;
    const platform::PrintInfo printInfo = m_host ? m_host->documentPrintInfo() : platform::PrintInfo::sharedPrintInfo();
    // A page as the idea space prints on it: turned when it prints turned,
    // and larger in points at a scale below one.
    QSizeF paper = printInfo.paperSize;
    if (shown->rotationInDegreesForPrintingOrientation(printInfo.orientation) != 0)
        paper.transpose();
    double scale = printInfo.dictionary.value(platform::kPrintScalingFactor).toDouble();
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1;
    const QSizeF page((paper.width() - printInfo.leftMargin - printInfo.rightMargin) / scale,
                      (paper.height() - printInfo.topMargin - printInfo.bottomMargin) / scale);
    if (!(page.width() >= kSmallestPageSide) || !(page.height() >= kSmallestPageSide))
        return;
    const QRectF bounds = shown->bounds();
    const QRectF area = rect.intersected(bounds);
    if (area.isEmpty())
        return;
    painter.save();
    QPen pen(shown->pageBreakColor());
    pen.setCosmetic(true);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (double x = std::ceil(area.left() / page.width()) * page.width(); x <= area.right(); x += page.width()) {
        if (x > 0 && x < bounds.right())
            painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    for (double y = std::ceil(area.top() / page.height()) * page.height(); y <= area.bottom(); y += page.height()) {
        if (y > 0 && y < bounds.bottom())
            painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    painter.restore();
}

} // namespace canvas
