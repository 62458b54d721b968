// How large an idea space wants to be.
#include "tavlocore/drawing/TXBaseDrawing.h"

#include "tavlocore/drawing/TXBaseScribble.h"

#include "platform/PrintInfo.h"

#include <algorithm>

namespace tavlocore {

QRectF TXBaseDrawing::minimumRealizedBounds() const
{
    QRectF content = minimumDrawingBounds();
    if (m_scribble) {
        const QRectF ink = m_scribble->minimumBounds();
        content = content.isNull() ? ink : (ink.isNull() ? content : content.united(ink));
    }
    return content;
}

QSizeF TXBaseDrawing::desiredSizeWithPrintInfoScreenCanShrinkWithInitialDrawingSize(const platform::PrintInfo&,
                                                                                   const QScreen*, bool canShrink,
                                                                                   const QSizeF& initialSize) const
{
    QSizeF desired = initialSize;
    const QRectF content = minimumRealizedBounds();
    if (!content.isNull())
        desired = desired.expandedTo(QSizeF(std::max(0.0, content.right()), std::max(0.0, content.bottom())));
    if (!canShrink)
        desired = desired.expandedTo(m_size);
    return desired;
}

QSizeF TXBaseDrawing::desiredSizeWithPrintInfoScreenCanShrink(const platform::PrintInfo& printInfo,
                                                              const QScreen* screen, bool canShrink) const
{
    return desiredSizeWithPrintInfoScreenCanShrinkWithInitialDrawingSize(
        printInfo, screen, canShrink, defaultSizeWithPrintInfoScreen(printInfo, screen));
}

QSizeF TXBaseDrawing::defaultSizeWithPrintInfoScreen(const platform::PrintInfo&, const QScreen*) const
{
    return kTXDefaultDrawingSize;
}

} // namespace tavlocore
