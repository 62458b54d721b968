#include "controls/HVClipView.h"

#include <cmath>

namespace controls {

HVClipView::HVClipView(QWidget* parent)
    : ClipView(parent)
{
}

QRectF HVClipView::constrainBoundsRect(const QRectF& proposedBounds) const
{
    QRectF result = ClipView::constrainBoundsRect(proposedBounds);
    if (!m_centeringEnabled || !documentView())
        return result;
    const QRectF document = documentFrame();
    // A negative origin puts the document in the middle; floor keeps it on
    // whole points.
    if (proposedBounds.width() >= document.width())
        result.moveLeft(std::floor((proposedBounds.width() - document.width()) * -0.5));
    if (proposedBounds.height() >= document.height())
        result.moveTop(std::floor((proposedBounds.height() - document.height()) * -0.5));
    return result;
}

} // namespace controls
